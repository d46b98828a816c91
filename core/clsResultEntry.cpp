#include "core/ResultWindow.h"
#include "core/modMain.h"
#include "ostravel/ostravel.h"
#include "platform/automation/errors.h"
#include "platform/reporting/printSystem.h"
#include "platform/ui/messages.h"

#include <QScopedValueRollback>

namespace ostravel {

clsResultEntry::clsResultEntry() {
    requireWindows();
    setDatabaseWaitSign(showWaitCursor);
    cnLab().open(
        DataSource::fromConnectionString(QString::fromStdString(ConnSettings().connStr(regString, labDatabase))));
    try {
        sharedState().objLabExams = createObject("Brindlequay.clslabexams");
    } catch (...) {
        cnLab().close();
        throw;
    }
}

clsResultEntry::~clsResultEntry() {
    // A host that ends with the object, as one started for a single request does, would take reports still on their
    // way to a printer with it, untold.
    awaitReportsOnTheirWay();
    cnLab().close();
    sharedState().objLabExams.reset();
}

void clsResultEntry::Show_ResultEntry(const std::string& RequestNum, short intResult, short, const Value&) {
    requireWindows();
    // A host's timer can call this while a window is open, which would then save under the wrong request.
    thread_local bool showing = false;
    if (showing)
        fail(Error::InvalidCall, "A result window is already open.");
    const QScopedValueRollback onlyOne(showing, true);

    SharedState& state = sharedState();
    if (!Load_Request(QString::fromStdString(RequestNum), intResult))
        return;
    if (const auto window = Choose_ResultWindow(state.strFormType, state.strValueType))
        window->Show_Request();
    else
        showMessage("Exam not yet formatted.", QMessageBox::Information, "Invalid Exam Format");
}

void clsResultEntry::Get_ExamID(const std::string& strGetExamID) {
    sharedState().strExamID = QString::fromStdString(strGetExamID);
}

void clsResultEntry::VerifyMode(bool bVerifyMode) {
    sharedState().blnVerifyMode = bVerifyMode;
}

void clsResultEntry::EditMode(bool bEditMode) {
    sharedState().blnEditMode = bEditMode;
}

void clsResultEntry::EntryMode(short iEntryMode) {
    sharedState().intHostEntryMode = sharedState().intEntryMode = iEntryMode;
}

void clsResultEntry::EmployeeCode(const std::string& sEmployeeCode) {
    sharedState().strEmployeeCode = QString::fromStdString(sEmployeeCode);
}

void clsResultEntry::EmployeeName(const std::string& sEmployeeName) {
    sharedState().strEmployeeName = QString::fromStdString(sEmployeeName);
}

void clsResultEntry::Clerk(bool bClerk) {
    sharedState().blnClerk = bClerk;
}

void clsResultEntry::CanVerify(bool WithRights) {
    sharedState().blnCanVerify = WithRights;
}

} // namespace ostravel
