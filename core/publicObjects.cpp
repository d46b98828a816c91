/*
 * Wraps the public classes so that a host can create them by identifier and call them by name.
 * Each wrapper converts the incoming Value arguments to the types its class takes and passes them
 * on.
 */
#include "ostravel/ostravel.h"
#include "platform/automation/NamedObject.h"

// The public classes as objects that are created by identifier and called by name.
namespace ostravel {

namespace {

// The wrapped classes take std::string; toStdString encodes the text as UTF-8.
std::string utf8(const Value& value) {
    return toText(value).toStdString();
}

class ResultEntryObject : public NamedObject {
public:
    ResultEntryObject() {
        addMethod("Show_ResultEntry", 1, 3, [this](const Values& arguments) {
            entry.Show_ResultEntry(utf8(arguments[0]), toShort(arguments[1]), toShort(arguments[2]), arguments[3]);
            return Value();
        });
        forward("Get_ExamID", &clsResultEntry::Get_ExamID, utf8);
        forward("VerifyMode", &clsResultEntry::VerifyMode, toBool);
        forward("EditMode", &clsResultEntry::EditMode, toBool);
        forward("EntryMode", &clsResultEntry::EntryMode, toShort);
        forward("EmployeeCode", &clsResultEntry::EmployeeCode, utf8);
        forward("EmployeeName", &clsResultEntry::EmployeeName, utf8);
        forward("Clerk", &clsResultEntry::Clerk, toBool);
        forward("CanVerify", &clsResultEntry::CanVerify, toBool);
    }

private:
    // Registers a setter that converts the value and hands it to the given member function of
    // `entry`. The lambda copies `member` and `convert`, because it is called long after forward
    // has returned.
    void forward(const QString& name, auto member, auto convert) {
        addSetter(name, [=, this](const Value& value) { (entry.*member)(convert(value)); });
    }

    clsResultEntry entry;
};

class ConnSettingsObject : public NamedObject {
public:
    ConnSettingsObject() {
        // ConnSettings is a temporary, so nothing is carried from one call to the next.
        addMethod("connStr", 1, 1, [](const Values& arguments) {
            return ConnSettings().connStr(regSQLval(toShort(arguments[0])), utf8(arguments[1]));
        });
    }
};

// These namespace-scope objects are constructed while the library loads, without any call from the
// host.
const ClassRegistration<ResultEntryObject> resultEntry("Ostravel.clsResultEntry");
const ClassRegistration<ConnSettingsObject> connSettings("Ostravel.ConnSettings");
const ClassRegistration<NamedObject> query("Ostravel.clsQuery");

} // namespace

} // namespace ostravel
