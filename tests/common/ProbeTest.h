/*
 * Gives the tests a small result window and the fixture that opens it. openProbe goes through
 * openEmptyProbe, which closes earlier windows, loads request 50001 and shows the window, and then
 * enters a sample number. A save runs through Save_Skeleton, which calls back with the request
 * number and mode of a step.
 */
#pragma once

#include "common/ResultForm.h"
#include "support/LabTest.h"

namespace ostravel {

/// The least result window, with whatever options a test gives it. Its one statement is a summary of the pass.
class frmProbe : public ResultForm {
public:
    frmProbe(FormOptions form, SaveOptions save, SampleNumberRule::OnEnter onEnter)
        : ResultForm("frmProbe", std::move(form)), save(std::move(save)) {
        setBody(
            column({header({{{"Sample", txtAccNum}, {"Received", submitted}, {"LRA", lra}, {"Method", txtMethod}}})}));
        attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.date, .onEnter = onEnter});
    }

    void Fill_Results() override { Lock_ForInstrument({}); }
    void Print_Result() override { Show_ReportFile(reportFile); }
    bool Save_Entries() override {
        return Save_Skeleton(save, [](const SaveStep& step) {
            cnLab().execute("Lab_SaveDump_ResultSummary", {step.requestNum, step.mode});
        });
    }

    // Read when Print_Result runs, so a test can still change it while the window is open.
    QString reportFile = "LabPrint_Urinalysis.RPT";

private:
    SaveOptions save;
};

class ProbeTest : public LabTest {
protected:
    static constexpr char request[] = "50001";

    /// Opens the window with a sample number entered.
    void openProbe(const FormOptions& form, const SaveOptions& save = {}) {
        openEmptyProbe(form, save);
        type("S-1");
        // Emptied last, so that assertions on the log see what the test does and not the opening.
        calls.clear();
    }

    void openEmptyProbe(const FormOptions& form, const SaveOptions& save = {},
                        SampleNumberRule::OnEnter onEnter = SampleNumberRule::MoveOn) {
        closeAll();
        Load_Request(request);
        start([=] { frmProbe(form, save, onEnter).Show_Request(); });
    }
};

} // namespace ostravel
