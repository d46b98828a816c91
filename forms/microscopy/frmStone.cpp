/*
 * Records a stone analysis as ten pick lists and a remarks box. Loading presets the times and
 * fills the lists, a saved row then replaces those values, and saving hands them to one stored
 * procedure. The caption array sets how many lists there are, and its order is shared by the
 * screen, the saved row and the save call.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

// The position of a caption is also the index of its pick list. Inserting one in the middle shifts
// all later findings, both in the saved row and in the procedure's arguments.
constexpr std::array findingCaptions{
    "Appearance Before Pulverization : ",
    "Appearance After Pulverization : ",
    "Calcium : ",
    "Oxalate :",
    "Ammonium :",
    "Phosphate :",
    "Magnesium : ",
    "Uric Acid :",
    "Cystine :",
    "Size : ",
};

/// Positions in the saved row.
enum Saved { Findings = 1 };

class frmStone : public ResultForm {
public:
    frmStone();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override;
    /// Keeps the sign-off buttons of `myform` from a clerk.
    static void MT_Rights(QWidget* myform) { Enable_MedTechFrame(myform); }

private:
    void Form_Load() override;

    ControlArray<PickList> xCbo = addArray<PickList>("xCbo", findingCaptions.size());
    MultiLineBox* rtfComments = add<MultiLineBox>("rtfComments");
};

frmStone::frmStone() : ResultForm("frmStone", {.flow = Flow::Simple, .longCaptions = true, .apostropheGuard = false}) {
    setWindowTitle("Form1");
    std::vector<Field> rows;
    for (qsizetype index = 0; index < xCbo.size(); ++index)
        rows.push_back({findingCaptions[index], xCbo[index]});
    rows.push_back({"Remarks : ", rtfComments});
    setBody(column({
        header(
            {
                sampleFields(),
                {{"Method", txtMethod}, {"Date \\ Time Reported", reported}},
            },
            "Frame1"),
        grow(fill(add<Frame>("Frame3"), fields(rows))),
    }));

    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.time});
    moveOnWithEnter(*this, {txtMethod});
    moveOnWithEnter(*this, xCbo);
}

// Does the whole load itself and does not call the base Form_Load, so the rights check has to be
// made here.
void frmStone::Form_Load() {
    Preset_Pickers(Get_ServerDate());
    finished.setValue(finished.toMinute());
    Load_PickLists(xCbo, "Lab_Load_FecalysisValues");
    MT_Rights(this);
}

// Without a saved row this returns at once and leaves the values from Form_Load standing.
void frmStone::Fill_Results() {
    const auto saved = Get_ResultHcodes();
    if (!saved)
        return;

    Show_Header(*saved);
    finished.setValue(finished.toMinute());
    Load_ResultHeader();
    txtMethod->setText(Saved_Method());
    // The ten findings come from positions 1 to 10 of the row. The remarks are read by column name
    // and do not depend on that count.
    setTexts(xCbo, saved->texts(Saved::Findings, xCbo.size()));
    rtfComments->setText(saved->text("result20"));
}

bool frmStone::Save_Entries() {
    return Save_Skeleton({}, [this](const SaveStep& step) {
        cnLab().execute("Laboratory..Lab_Save_StoneAnalysis",
                        {step.mode, step.requestNum, step.submitted, step.lra, step.sampleNumber, texts(xCbo),
                         rtfComments->text(), txtMethod->text(), step.finished});
    });
}

void frmStone::Print_Result() {
    Show_ReportFile("LabPrint_StoneAnalysis.RPT", {state.strHospitalAddress, state.strRequestNum}, "");
}

const WindowRegistration<frmStone> registration("frmStone");

} // namespace

} // namespace ostravel
