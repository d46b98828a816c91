/*
 * Records an arterial blood gas result: physical findings, seven measured values with their normal
 * values, a signing doctor and comments. All but the comments sit in one array of 23 text boxes,
 * divided into ranges by the enum. Normal values start from constants, may be replaced by the
 * laboratory's own on loading, and are replaced again by those of a saved result. The saved row
 * holds the comments between the boxes, so reading must take them out before the texts are handed
 * to the array.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

// Boxes 0 to 7 are findings, 8 to 14 measured values, 15 to 21 normal values, and 22 is the
// doctor. The measured and the normal range must both be as long as the parameters table.
enum Box { FirstFinding = 0, FirstMeasured = 8, FirstNormal = 15, Doctor = 22, BoxCount = 23 };

constexpr std::array findingCaptions{"BP", "HR", "PR", "WEIGHT", "TEMP", "FI02", "O2FLOW", "SITE"};

// The index of a parameter places both its boxes: PO2 has index 2, so it is measured in box 10 and
// has its normal value in box 17.
struct Parameter {
    const char* caption;
    /// Holds unless the laboratory keeps a normal value of its own.
    const char* normalValue;
};
constexpr Parameter parameters[] = {
    {"PH", "7.35 - 7.45"},  {"PCO2", "35 - 45 mmHg"}, {"PO2", "80 - 100 mmHg"},  {"HCO2", "21 - 28 mmHg"},
    {"BE", "O+/-2 mmol/L"}, {"O2Sat", "97%"},         {"O2CT", "17 - 21 ml/dl"},
};

/// The saved row has the boxes from position 1 on, with the comments in their midst.
constexpr int savedComments = 20;

class frmABG : public ResultForm {
public:
    frmABG();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override;

private:
    void Form_Load() override;
    void Init_Controls();
    QWidget* findings();
    QWidget* bloodGases();

    ControlArray<TextBox> txtResults = addArray<TextBox>("txtResults", BoxCount);
    MultiLineBox* rtfComments = add<MultiLineBox>("rtfComments");
};

frmABG::frmABG() : ResultForm("frmABG", {.flow = Flow::Simple, .longCaptions = true}) {
    setBody(column({
        header({
            {{"Sample  Number", txtAccNum}, {"Date Received", submitted}, {"Date Released", finished}},
            {{"Date \\ Time Reported", reported}},
        }),
        row({grow(findings(), 2), grow(bloodGases(), 3)}),
        fill(add<Frame>("Frame1", "SIGNATORY DOCTOR"), txtResults[Doctor]),
        grow(fill(add<Frame>("Frame5", "COMMENTS"), rtfComments)),
    }));
    setButtonTips("For Med Tech");
    // Enter runs down the measured values before it reaches any normal value.
    setTabOrder({txtResults.begin(), txtResults.end()});

    attachSampleNumberCheck(*this, txtAccNum, {submitted.date, SampleNumberRule::CheckOnly, "ACCESSION NUMBER"});
    moveOnWithEnter(*this, {submitted.date, submitted.time, finished.date, finished.time});
    moveOnWithEnter(*this, txtResults);
}

QWidget* frmABG::findings() {
    std::vector<Field> rows;
    for (int box = FirstFinding; box < FirstMeasured; ++box)
        rows.push_back({findingCaptions[box], txtResults[box]});
    auto* frame = add<Frame>("fraSub(0)");
    frame->setTitle("P&HYSICAL EXAMINATION");
    return fill(frame, fields(rows));
}

// Besides laying out the table, this writes the built-in normal values, which Init_Controls may
// replace later.
QWidget* frmABG::bloodGases() {
    std::vector<Items> rows{{heading("PARAMETERS"), heading("ACTUAL"), heading("NORMAL VALUE")}};
    for (int index = 0; index < std::ssize(parameters); ++index) {
        TextBox* normal = txtResults[FirstNormal + index];
        normal->setText(parameters[index].normalValue);
        rows.push_back({parameters[index].caption, grow(txtResults[FirstMeasured + index]), grow(normal)});
    }
    return fill(add<Frame>("Frame2", "MICROSCOPIC EXAMINATION"), table(rows));
}

void frmABG::Form_Load() {
    // Runs before the base load, so whatever the base writes to the same controls wins over the
    // presets.
    Init_Controls();
    ResultForm::Form_Load();
}

void frmABG::Init_Controls() {
    Preset_Pickers(toMinute(Get_ServerDate()));
    // Asks once for each normal value, with the box number, 15 to 21, as the key. Renumbering the
    // boxes would therefore ask for other values. When no row comes back, the built-in text stays.
    for (int box = FirstNormal; box < Doctor; ++box)
        if (const auto normal = cnLab().execute("Lab_Load_ABGValues", {"1", QString::number(box), ""}).first())
            txtResults[box]->setText(normal->text("ResultValue"));
}

void frmABG::Fill_Results() {
    const auto saved = Get_ResultHcodes();
    if (!saved)
        return;

    txtAccNum->setText(saved->text("AccessionNum"));
    reported.setValue(toMinute(saved->dateTime("ResultDate")));
    submitted.setValue(saved->dateTime("samplesubmitted"));
    finished.setValue(saved->dateTime("lratime"));
    rtfComments->setText(saved->text("result20"));
    // Reads 24 positions for 23 boxes and drops index 19, which is position 20, the comments.
    // Boxes 0 to 18 thus come from positions 1 to 19, and boxes 19 to 22 from positions 21 to 24.
    // Without the removal the last three normal values and the doctor would each be off by one.
    QStringList values = saved->texts(1, BoxCount + 1);
    values.removeAt(savedComments - 1);
    setTexts(txtResults, values);
}

bool frmABG::Save_Entries() {
    // Unlike the saved row, the procedure takes all the boxes in one run and the comments after
    // them. The reported time goes along as separate date and time texts.
    return Save_Skeleton({.finishedInLogbook = true}, [this](const SaveStep& step) {
        cnLab().execute("Laboratory..Lab_Save_ABG",
                        {step.mode, step.requestNum, step.submitted, step.finished, step.sampleNumber,
                         texts(txtResults), rtfComments->text(), dateText(reported.date->value()),
                         timeTextWithSeconds(reported.time->value())});
    });
}

void frmABG::Print_Result() {
    Show_ReportFile("LabPrint_abg.RPT", {state.strHospitalTitle, state.strHospitalAddress, state.strRequestNum},
                    state.strExamName);
}

const WindowRegistration<frmABG> registration("frmABG");

} // namespace

} // namespace ostravel
