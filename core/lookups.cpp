/*
 * Reaches search and viewer windows that live in other objects, calling them by method name.
 * Show_SearchForm goes through the object in objLabExams and wraps the answer, whose properties
 * are read by name; Search_Template builds on it. Show_ResultHistory creates its viewer afresh on
 * each call.
 */
#include "core/modMain.h"
#include "platform/automation/NamedObject.h"
#include "platform/automation/errors.h"
#include "platform/ui/messages.h"

namespace ostravel {

QString SearchResult::operator[](const char* property) const {
    return toText(object->invoke(property));
}

SearchResult Show_SearchForm(SearchKind kind, const QStringList& texts) {
    // The local shared_ptr keeps the object alive for the whole call, even if the shared state
    // lets go of it meanwhile.
    const std::shared_ptr<Object> search = sharedState().objLabExams;
    if (!search)
        fail(Error::InvalidCall, "The exam-code search is made with clsResultEntry, and there is none.");
    // The kind travels as its number, followed by the texts in order: Search_Template sends 28, ""
    // and the examination code.
    std::vector<Value> arguments{int(kind)};
    for (const QString& text : texts)
        arguments.push_back(textValue(text));
    return {toObject(search->invoke("showSearchForm", arguments))};
}

QString Search_Template(const QString& examCode) {
    try {
        return Show_SearchForm(SearchKind::Interpretation, {"", examCode})["Interpretation"];
    } catch (const Error&) {
        // A laboratory need not keep templates.
        return {};
    }
}

void Show_ResultHistory(const QString& IdNum, const QString& UserId, const QString& HospitalNumber,
                        const QString& CSNumber) {
    try {
        const auto viewer = createObject("Fenwarrow.labresultviewer");
        // The viewer takes its input through these calls, so they come before Show_Results.
        viewer->invoke("Idnumber", {textValue(IdNum)});
        viewer->invoke("UserId", {textValue(UserId)});
        viewer->invoke("HospitalNumber", {textValue(HospitalNumber)});
        viewer->invoke("CSNumber", {textValue(CSNumber)});
        viewer->invoke("ViewMode", {textValue("0")});
        viewer->invoke("Show_Results");
    } catch (const std::exception& error) {
        // Such as a database that another program keeps locked: the user can try again.
        showMessage("Unable to load Result Viewer. " + describe(error), QMessageBox::Warning);
    }
}

} // namespace ostravel
