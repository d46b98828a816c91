#pragma once

#include "platform/reporting/ReportView.h"
#include "platform/ui/Window.h"

namespace ostravel {

/// Shows the open report, to verify and print it or to go back to editing.
class frmReportViewer : public Window {
public:
    frmReportViewer();

    /// Verifies the request in a transaction of its own and shows the pages as they are then on record; tells the user
    /// when that could not be done. False after an error.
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
    /// With `verifying`, the printer is checked first, so that a printer that cannot take the job verifies nothing;
    /// then the verification is recorded, and the pages, laid out again from the record, are sent. No transaction is
    /// open while the print system is asked.
    void Print_Report(bool verifying);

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
