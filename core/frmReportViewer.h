#pragma once

#include "platform/reporting/ReportView.h"
#include "platform/ui/Window.h"

namespace ostravel {

/// Shows the open report, to verify and print it or to go back to editing.
class frmReportViewer : public Window {
public:
    frmReportViewer();

    /// Verifies the request, and tells the user when that could not be done. False after an error.
    bool Verify_Results();
    bool ResultVerified() const { return resultVerified; }

    /// These two change nothing: there is no group tree, and the report is always shown first.
    bool ShowGroupTree = false;
    bool DirectPrint = false;
    bool WithVerification = false;

private:
    void Form_Load() override;
    void Form_Unload() override;
    void View_Report();
    void Print_Report(bool verifying);
    /// Verifies the request and runs `print` in one transaction, so that a print that fails verifies nothing.
    bool Verify_Results(const std::function<void()>& print);

    ReportView* crViewer1 = add<ReportView>("crViewer1");
    Label* lblPages = add<Label>("lblPages");
    bool resultVerified = false;
    bool requestVerified = false;
};

/// "Data was not saved! Error: [description]"
QString notSavedText(const QString& description);

/// What the print system lists a print of the open request as: its examination and its number. The caption stands in
/// only for an examination without a name.
QString printJobName(const QString& caption);

} // namespace ostravel
