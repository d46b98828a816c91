/*
 * Shows the report held in the shared state and lets the user verify the request, print it, or do
 * both. The report must be open before the window is shown, and closing the window releases it.
 * Verify_Results commits first and renders the pages again afterwards; Print_Report chooses and
 * checks the printer before that step and prints after it. Whether the last attempt really
 * verified the request is in requestVerified, not in the return value of Verify_Results.
 */
#include "core/frmReportViewer.h"

#include "core/modMain.h"
#include "platform/automation/errors.h"

#include "platform/reporting/printSystem.h"

#include <QPrinter>
#include <QScreen>

namespace ostravel {

namespace {

constexpr char verificationTitle[] = "Result Verification.";

Button* coloured(Button* button, QColor colour) {
    setBold(button);
    setColour(button, QPalette::Button, colour);
    return withMinimumSize(button, pixels(1935), 28);
}

} // namespace

QString notSavedText(const QString& description) {
    return "Data was not saved! Error: [" + description + "]";
}

// For request 1001 with the examination "CBC" the job is "CBC, request 1001". Without an
// examination name the caption takes its place, and when that is empty too the job is "Request
// 1001".
QString printJobName(const QString& caption) {
    const SharedState& state = sharedState();
    // Many windows give their reports a caption that names no examination, or none at all.
    const QString report = state.strExamName.isEmpty() ? caption : state.strExamName;
    return report.isEmpty() ? "Request " + state.strRequestNum : report + ", request " + state.strRequestNum;
}

frmReportViewer::frmReportViewer() : Window("frmReportViewer", "View Report") {
    auto* cmdPrintOnly = add<Button>("cmdPrintOnly", "Print &Only");
    auto* cmdRelease = coloured(add<Button>("cmdRelease", "&Verify"), {0, 192, 0});
    auto* cmdverifyPrint = coloured(add<Button>("cmdverifyPrint", "&Print"), {0, 192, 0});
    auto* cmdEdit = coloured(add<Button>("cmdEdit", "&Back"), {255, 128, 0});
    auto* cmdClose = coloured(add<Button>("cmdClose", "&Close"), {255, 0, 0});
    add<Label>("lbltrigger");

    QBoxLayout* commands = row({cmdPrintOnly, lblPages, stretch(), cmdRelease, cmdverifyPrint, cmdEdit});
    commands->setContentsMargins(8, 6, 8, 0);
    setLayout(column({commands, grow(crViewer1)}));
    setTabOrder({crViewer1, cmdEdit, cmdRelease, cmdverifyPrint, cmdPrintOnly});
    // The size is given in twips, hence the factor. With 1080 pixels available, the window asks
    // for a height of 1020 pixels.
    setPreferredSize(0, (screen()->availableSize().height() - 60) * twipsPerPixel);

    cmdPrintOnly->setToolTip("Print without verifying");
    cmdRelease->setEnabled(May_Verify());
    onClick(cmdRelease, [this] {
        // Verify_Results also returns true when the request was refused without an error, so
        // requestVerified has to be asked before success is announced.
        if (Verify_Results() && requestVerified)
            showMessage("Result Successfully Verified!\r\nTo print result with Verifier press BACK button \r\n"
                        "then click Verify & Print again.",
                        QMessageBox::NoIcon, verificationTitle);
    });
    onClick(cmdverifyPrint, [this] { Print_Report(true); });
    onClick(cmdPrintOnly, [this] { Print_Report(false); });
    onClick(cmdEdit, [this] {
        // Open_Report sets this flag to false, so once the window has closed it tells Back from
        // the other ways out.
        sharedState().blnBackToEdit = true;
        unload();
    });
    onClick(cmdClose, [this] { unload(); });
    onKey(this, Qt::Key_Escape, [this] { unload(); });
}

void frmReportViewer::Form_Load() {
    resultVerified = true;
    View_Report();
}

void frmReportViewer::Form_Unload() {
    // Each showing uses up its report: Show_Report needs another Open_Report before it can run
    // again.
    sharedState().objReport.reset();
    if (resultVerified && WithVerification)
        sharedState().blnViewerVerified = true;
}

void frmReportViewer::View_Report() {
    crViewer1->setContent(sharedState().objReport->render());
    const int count = crViewer1->pages().count();
    lblPages->setText(count == 1 ? "1 page" : QString("%1 pages").arg(count));
}

void frmReportViewer::Print_Report(bool verifying) {
    PrintJob print(PrinterNeed::AnyPrinter);
    const std::unique_ptr<QPrinter> printer = crViewer1->askForPrinter(print, printJobName(windowTitle()));
    if (!printer)
        return;
    // Output to a PDF file has no printer that could be checked.
    if (printer->outputFormat() == QPrinter::NativeFormat) {
        try {
            print.checkPrinter(printer->printerName());
        } catch (const Error& error) {
            fail(Error::PrinterFailed, describe(error) + (verifying ? "\r\nNothing was verified." : ""));
        }
    }
    if (verifying && !Verify_Results())
        return;
    // Printing also goes on when Verify_Results returned true without verifying, as for a user who
    // may not verify; verifiedNow is then false.
    const bool verifiedNow = verifying && requestVerified;
    try {
        crViewer1->print(print, *printer, verifiedNow);
    } catch (const Error& error) {
        // Without a verification the error passes on unchanged. After one, the commit stands
        // although the print failed, so the message asks only for another print.
        if (!verifiedNow)
            throw;
        fail(Error::PrinterFailed, describe(error) + "\r\nThe result is verified: print its report again.");
    }
    unload();
}

bool frmReportViewer::Verify_Results() {
    const BusyPointer busy(this);
    // Cleared first and set only after the commit, so a failed attempt leaves false even when an
    // earlier one in this window succeeded.
    requestVerified = false;
    try {
        Transaction transaction(cnLab());
        const bool verified = Verify_Request(sharedState().strRequestNum);
        transaction.commit();
        requestVerified = verified;
    } catch (const std::exception& error) {
        showMessage(notSavedText(describe(error)), QMessageBox::Critical, verificationTitle);
        return false;
    }
    if (requestVerified) {
        // The pages show the verification as it is on record.
        try {
            // Has a try block of its own because the verification is already committed: an error
            // in rendering must not be reported as data that was not saved.
            View_Report();
        } catch (const std::exception& error) {
            fail(Error::InvalidCall,
                 "The result is verified, but its report could not be shown again: " + describe(error));
        }
    } else if (May_Verify()) {
        // This user may verify, so the missing logbook row is the reason that remains. A user who
        // may not verify gets no message here.
        showMessage("The result was not verified: the request is not in the logbook.", QMessageBox::Warning,
                    verificationTitle);
    }
    return true;
}

} // namespace ostravel
