/*
 * Shows, saves and prints the results of one laboratory panel: control and patient times, with
 * optional rows for INR, percent activity and mixing. The constructor lays out every row with the
 * optional ones hidden, and Form_Load reveals those that the exam code calls for. Fill_Results and
 * Save_Entries move the whole txtResult array in box order, so a position in Box is also the
 * position of the stored value.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

/// Boxes 3 and 4 are never shown.
enum Box { Method, ControlTime, PatientTime, WithMixing = 5, INR, Activity, BoxCount };

// Label3 gets one label per entry, in this order. WithMixing is 5 and entry 5 is "APTT w/ mixing";
// an entry put in ahead of it would give the optional rows the wrong captions.
constexpr std::array captions{
    "   TIME",           "Percent Activity",  "INR", "CONTROL", "PATIENT", "APTT w/ mixing", "INR:",
    "PERCENT ACTIVITY:", "Remarks/Comments:",
};
/// The captions of the three optional rows have the numbers of their boxes.
enum Caption { Time = 0, Control = 3, Patient = 4 };

class frmAPTT : public ResultForm {
public:
    frmAPTT();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override { Show_ReportFile("LabPrint_APTT.RPT"); }

private:
    void Form_Load() override;
    void Show_Row(Box box);
    QWidget* times();

    ControlArray<TextBox> txtResult = addArray<TextBox>("txtResult", BoxCount);
    ControlArray<Label> Label3 = addArray<Label>("Label3", captions.size());
    /// The band under the column captions.
    QWidget* Label4 = hidden(add<QWidget>("Label4"));
    MultiLineBox* rtfComments = add<MultiLineBox>("rtfComments", 4);
};

frmAPTT::frmAPTT()
    : ResultForm("frmAPTT", {.marksSaveButton = true, .clearsOutcome = true, .reagents = ReagentOptions{}}) {
    setBody(column({
        header({
            {{"Sample Number", txtAccNum}, {"Date Received", submitted}, {"Date Released", finished}},
            {{"Method", txtResult[Method]}, reagents->field()},
        }),
        hidden(panel(fields({{"Date \\ Time Reported", reported}, {"LRA Logbook Time", lra}}))),
        times(),
        grow(fill(add<Frame>("Frame5", "Remarks/Comments"), column({"REMARKS/COMMENTS", grow(rtfComments)}))),
    }));

    attachSampleNumberCheck(*this, txtAccNum, {submitted.date, SampleNumberRule::CheckThenTab});
    moveOnWithEnter(*this, {submitted.date, submitted.time, finished.date, lra.date, lra.time});
    moveOnWithEnter(*this, txtResult);
}

QWidget* frmAPTT::times() {
    setTexts(Label3, {captions.begin(), captions.end()});
    for (Label* label : std::as_const(Label3))
        setBold(label);
    Label4->setFixedHeight(3);
    Label4->setAutoFillBackground(true);
    setColour(Label4, QPalette::Window, Qt::darkCyan);

    std::vector<Items> rows{
        {{}, Label3[Control], Label3[Patient], stretch()},
        {span(Label4, 3)},
        {withMinimumSize(Label3[Time], 140), grow(txtResult[ControlTime]), grow(txtResult[PatientTime])},
    };
    // Only the order on screen is set here, boxes 6, 7 and 5. It can change without touching the
    // stored order.
    for (const Box box : {INR, Activity, WithMixing}) {
        Label3[box]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rows.push_back({{}, hidden(Label3[box]), hidden(txtResult[box])});
    }
    return fill(add<Frame>("fraSub(0)"), table(rows));
}

void frmAPTT::Show_Row(Box box) {
    Label3[box]->show();
    txtResult[box]->show();
}

void frmAPTT::Form_Load() {
    ResultForm::Form_Load();
    if (state.strExamCode == "84" || state.strExamCode == "516") {
        Show_Row(INR);
        Show_Row(Activity);
    }
    // A form of this kind keeps its first caption and the hidden band, gets no mixing row and
    // loads no reagents here. The INR and activity rows are already settled above.
    if (state.strFormType == "H" && state.strValueType == "1")
        return;
    if (state.strExamCode == "207")
        Show_Row(WithMixing);
    Label3[Time]->setText("TIME");
    Label4->show();
    reagents->Load_Reagents();
}

void frmAPTT::Fill_Results() {
    Load_ResultHeader();
    Preset_Pickers(toMinute(Get_ServerDate()));
    // Without a saved record the boxes stay as they are, and the pickers keep the server's time,
    // cut to the minute.
    const auto saved = Get_ResultHcodes();
    if (!saved)
        return;

    Show_Header(*saved);
    finished.setValue(toMinute(saved->dateTime("result20")));
    // Eight values, counted from 1, fill boxes 0 to 7, hidden ones included. The comments
    // therefore follow in Result9.
    setTexts(txtResult, saved->texts(1, BoxCount));
    rtfComments->setText(saved->text("Result9"));
    reagents->Show_ChargedReagent();
}

bool frmAPTT::Save_Entries() {
    return Save_Skeleton({.reSaveRecord = true}, [this](const SaveStep& step) {
        // Hidden boxes are sent too, so that each value keeps its place in the list.
        cnLab().execute("Laboratory..Lab_Save_APTT",
                        {step.mode, step.requestNum, step.submitted, step.lra, step.sampleNumber, texts(txtResult),
                         rtfComments->text(), step.finished});
    });
}

const WindowRegistration<frmAPTT> registration("frmAPTT");

} // namespace

} // namespace ostravel
