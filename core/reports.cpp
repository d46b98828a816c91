/*
 * Opens, prepares and shows the one report that the shared state holds at a time. The order is
 * Open_Report, then Open_Subreport for each subreport, then Show_Report, which prints directly or
 * opens the viewer. Server and logon come from the state, so a request has to be loaded first.
 */
#include "core/frmReportViewer.h"
#include "core/modMain.h"
#include "platform/automation/errors.h"

#include <QFileInfo>

#include <dlfcn.h>

namespace ostravel {

namespace {

Report& openReport() {
    if (!sharedState().objReport)
        fail(Error::InvalidCall, "No report is open.");
    return *sharedState().objReport;
}

// Found while the library loads: the host may change its working folder later.
const QString componentFolder = [] {
    // Only the address of componentFolder is needed, so it can be used before the string has its
    // value. For a library at /opt/lab/lib.so the result is /opt/lab, with symbolic links
    // resolved.
    Dl_info library{};
    dladdr(&componentFolder, &library);
    return QFileInfo(QString::fromLocal8Bit(library.dli_fname)).canonicalPath();
}();

} // namespace

QString Component_Folder() {
    return componentFolder;
}

DataSource Stored_Logon(const QString& strDatabase) {
    const SharedState& state = sharedState();
    return {state.strDBServer, strDatabase, state.strDBUser, state.strDBPassword};
}

void Prepare_Report(Report& report, const QString& strDatabase, const QStringList& varParams) {
    report.name = sharedState().strHospitalName;
    report.title = sharedState().strHospitalTitle;
    report.printedBy = sharedState().strEmployeeName;
    report.connectTo(Stored_Logon(strDatabase));
    // The letterhead shows the address also when the window does not send it.
    report.setParameter("Address", sharedState().strHospitalAddress);
    report.setParameters(varParams);
}

void Open_Report(const QString& strReport, const QString& strDatabase, const QStringList& varParams) {
    SharedState& state = sharedState();
    state.blnBackToEdit = false;
    // The old report goes before the new one is opened, so if opening throws, no report is open
    // and a later Show_Report fails instead of showing the old one.
    state.objReport.reset();
    state.objReport = std::make_shared<Report>(Report::open(strReport));
    Prepare_Report(*state.objReport, strDatabase, varParams);
}

// A subreport gets its own logon and parameters; preparing the main report is a separate call.
void Open_Subreport(const QString& strSubreport, const QString& strDatabase, const QStringList& varParams) {
    Prepare_Report(openReport().subreport(strSubreport), strDatabase, varParams);
}

void Show_Report(bool bShowGroupTree, const QString& strCaption, bool bDirectPrint) {
    const Report& report = openReport();
    if (bDirectPrint) {
        printDirectly(report, printJobName(strCaption));
        // `report` refers to the object released here, so this has to follow the printing. The
        // viewer releases the report itself when it closes.
        sharedState().objReport.reset();
        return;
    }
    frmReportViewer viewer;
    viewer.ShowGroupTree = bShowGroupTree;
    viewer.DirectPrint = bDirectPrint;
    viewer.setWindowTitle(strCaption);
    viewer.showModal();
}

} // namespace ostravel
