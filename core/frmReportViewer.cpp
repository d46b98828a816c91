#include "core/frmReportViewer.h"

#include "core/modMain.h"
#include "platform/automation/errors.h"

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
    setPreferredSize(0, (screen()->availableSize().height() - 60) * twipsPerPixel);

    cmdPrintOnly->setToolTip("Print without verifying");
    cmdRelease->setEnabled(May_Verify());
    onClick(cmdRelease, [this] {
        if (Verify_Results() && requestVerified)
            showMessage("Result Successfully Verified!\r\nTo print result with Verifier press BACK button \r\n"
                        "then click Verify & Print again.",
                        QMessageBox::NoIcon, verificationTitle);
    });
    onClick(cmdverifyPrint, [this] { Print_Report(true); });
    onClick(cmdPrintOnly, [this] { Print_Report(false); });
    onClick(cmdEdit, [this] {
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
    const std::unique_ptr<QPrinter> printer = crViewer1->askForPrinter(printJobName(windowTitle()));
    if (!printer)
        return;
    if (!verifying)
        crViewer1->print(*printer);
    else if (!Verify_Results([&] { crViewer1->print(*printer); }))
        return;
    unload();
}

bool frmReportViewer::Verify_Results() {
    return Verify_Results({});
}

bool frmReportViewer::Verify_Results(const std::function<void()>& print) {
    const BusyPointer busy(this);
    requestVerified = false;
    try {
        verify(!print);
    } catch (const std::exception& error) {
        return notVerified(notSavedText(describe(error)));
    }
    if (print) {
        try {
            print();
        } catch (const std::exception& error) {
            const auto* failure = dynamic_cast<const Error*>(&error);
            if (!std::exchange(requestVerified, false))
                throw;
            View_Report();
            if (!failure || failure->number() != Error::PrinterFailed)
                throw;
            fail(Error::PrinterFailed, describe(error) + "\r\nNothing was verified.");
        }
        try {
            if (requestVerified && !verify(true))
                fail(Error::InvalidCall, "The request is no longer in the logbook.");
        } catch (const std::exception& error) {
            return notVerified(notSavedText(describe(error)) +
                               "\r\nThe printed copy shows a verification that is not on record.");
        }
    }
    if (!requestVerified && May_Verify())
        showMessage("The result was not verified: the request is not in the logbook.", QMessageBox::Warning,
                    verificationTitle);
    return true;
}

bool frmReportViewer::verify(bool record) {
    Transaction transaction(cnLab());
    requestVerified = Verify_Request(sharedState().strRequestNum);
    // The page shows its verifier.
    if (requestVerified)
        View_Report();
    if (record)
        transaction.commit();
    return requestVerified;
}

bool frmReportViewer::notVerified(const QString& text) {
    if (std::exchange(requestVerified, false))
        View_Report();
    showMessage(text, QMessageBox::Critical, verificationTitle);
    return false;
}

} // namespace ostravel
