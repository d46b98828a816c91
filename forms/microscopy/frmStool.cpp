/*
 * Records a stool examination: eight picked findings, a free text for ova and parasites, and other
 * remarks. The enum order ties the pick lists to the saved row and to the save call, while the two
 * frames merely arrange them on screen. The release time takes the place of the logbook time both
 * when a result is read and when it is saved, so the two sides must change together.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

// The values are indexes into xCbo and follow the saved order. FindingCount is 8, so the findings
// fill positions 1 to 8 of the row and the ova text follows at 9. A new finding before
// FindingCount would run into that position.
enum Finding { Color, Consistency, Blood, Mucus, Parasites, OccultBlood, RBC, WBC, FindingCount };

/// Positions in the saved row.
enum Saved { Findings = 1, Ova = 9 };

class frmStool : public ResultForm {
public:
    frmStool();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override;

private:
    void Form_Load() override;

    ControlArray<PickList> xCbo = addArray<PickList>("xCbo", FindingCount);
    MultiLineBox* txtResult = add<MultiLineBox>("txtResult");
    MultiLineBox* rtfOthers = add<MultiLineBox>("rtfOthers");
};

frmStool::frmStool() : ResultForm("frmStool", {.flow = Flow::Simple, .longCaptions = true}) {
    QWidget* macroscopic = fill(add<Frame>("fraSub(0)", "MACROSCOPIC"), fields({{"Color", xCbo[Color]},
                                                                                {"Consistency", xCbo[Consistency]},
                                                                                {"Blood", xCbo[Blood]},
                                                                                {"Mucus", xCbo[Mucus]},
                                                                                {"Parasites", xCbo[Parasites]},
                                                                                {"Occ. Blood", xCbo[OccultBlood]}}));
    QWidget* microscopic =
        fill(add<Frame>("fraSub(1)", "MICROSCOPIC"),
             fields({{"RBC/hpf", xCbo[RBC]}, {"WBC/hpf", xCbo[WBC]}, {"Ova & Parasites", txtResult}}));
    setBody(column({
        header({
            {{"Sample Number", txtAccNum}, {"Date Recieved", submitted}, {"Date Released", finished}},
            {{"Date \\ Time Reported", reported}},
        }),
        row({grow(macroscopic), grow(microscopic)}),
        grow(group("OTHERS : ", rtfOthers)),
    }));
    setButtonTips("For Med Tech");

    attachSampleNumberCheck(
        *this, txtAccNum,
        {.thenFocus = submitted.date, .onEnter = SampleNumberRule::CheckOnly, .name = "ACCESSION NUMBER"});
    moveOnWithEnter(*this, {submitted.date, submitted.time});
    moveOnWithEnter(*this, {txtResult}, EnterBy::Character);
    moveOnWithEnter(*this, xCbo);
}

void frmStool::Form_Load() {
    ResultForm::Form_Load();
    // The server's time is cut to the minute before it reaches the pickers.
    Preset_Pickers(toMinute(Get_ServerDate()));
    Load_PickLists(xCbo, "Lab_Load_FecalysisValues");
}

// Show_Header goes first, because the lines after it adjust or replace times in the header. If no
// row is saved, the presets from Form_Load stay.
void frmStool::Fill_Results() {
    const auto saved = Get_ResultHcodes();
    if (!saved)
        return;

    Show_Header(*saved);
    reported.setValue(reported.toMinute());
    // "Date Released" is saved where the other windows save the LRA time.
    finished.setValue(saved->dateTime("lratime"));
    setTexts(xCbo, saved->texts(Saved::Findings, FindingCount));
    txtResult->setText(saved->text(Saved::Ova));
    rtfOthers->setText(saved->text("result20"));
}

bool frmStool::Save_Entries() {
    // The release time is passed fourth, where frmStone passes the logbook time. Fill_Results
    // reads it back from the lratime column.
    return Save_Skeleton({.finishedInLogbook = true}, [this](const SaveStep& step) {
        cnLab().execute("Laboratory..Lab_Save_StoolExam",
                        {step.mode, step.requestNum, step.submitted, step.finished, step.sampleNumber, texts(xCbo),
                         txtResult->text(), rtfOthers->text()});
    });
}

void frmStool::Print_Result() {
    Show_ReportFile("LabPrint_StoolExam.RPT", {state.strHospitalTitle, state.strHospitalAddress, state.strRequestNum},
                    "CYA Result");
}

const WindowRegistration<frmStool> registration("frmStool");

} // namespace

} // namespace ostravel
