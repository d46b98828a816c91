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
    /// Verifies the request. With `print`, the pages that show the verification are printed first, and it is recorded
    /// once the print system has taken them: a print that fails verifies nothing, and the database is not held while
    /// the print system answers.
    bool Verify_Results(const std::function<void()>& print);
    /// Verifies the request and shows the pages as they then look; undoes the verification unless `record`.
    bool verify(bool record);
    /// Shows the pages without a verification that did not take place, and tells why.
    bool notVerified(const QString& text);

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
