/*
 * Records a typhoid antibody test as a result text with a matching interpretation. The outcomes
 * table drives both the function keys in the result box and the printed list of those keys, so one
 * changed row updates both. Interpretation is a label, yet it holds data: Save_Entries stores its
 * text and Fill_Results puts it back without working it out again from the result.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

struct Outcome {
    Qt::Key key;
    const char* label;
    const char* result;
    const char* interpretation;
};
// Each key needs a row of its own, as the constructor attaches one handler per row. The label
// column gives the object name of the caption in the list of keys.
constexpr Outcome outcomes[] = {
    {Qt::Key_F1, "lblF1", "IgM (+) Positive only", "Acute Typhoid Fever"},
    {Qt::Key_F2, "lblF2", "IgM and IgG (+) Positive", "Acute Typhoid Fever (in the middle stage of infection)"},
    {Qt::Key_F3, "lblF3(0)", "IgG (+) Positive Only",
     "Implication for the presence of IgG antibodies include previous infection (in which case current fever may not "
     "be due to typhoid), or relapse or re-infection, therefore it is important that interpretation be made together "
     "with the clinical symptoms in order to diagnose if the patient is currently having typhoid."},
    {Qt::Key_F4, "lblF4(0)", "IgM and IgG (-) Negative", "Probably not Typhoid"},
};

class frmTyphidot : public ResultForm {
public:
    frmTyphidot();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override;

private:
    void Form_Load() override;
    QWidget* interpretation();
    QWidget* commonCodes();

    // A single box, although its object name carries an index.
    TextBox* txtResult = add<TextBox>("txtResult(0)");
    Label* Interpretation = add<Label>("Interpretation");
    MultiLineBox* rtfComments = add<MultiLineBox>("rtfComments");
};

frmTyphidot::frmTyphidot()
    : ResultForm("frmTyphidot", {.flow = Flow::Simple,
                                 .longCaptions = true,
                                 .marksSaveButton = true,
                                 .clearsOutcome = true,
                                 .reagents = ReagentOptions{}}) {
    setBody(column({
        header({
            sampleFields(),
            {{"Method", txtMethod}, reagents->field(), {"Date \\ Time Reported", reported}},
        }),
        fill(add<Frame>("fraSub(0)"),
             column({row({heading("RESULT"), grow(txtResult)}), row({grow(interpretation()), commonCodes()})})),
        grow(fill(add<Frame>("Frame5", "Remarks"), rtfComments)),
    }));
    setButtonTips({});

    attachSampleNumberCheck(*this, txtAccNum, {submitted.date, SampleNumberRule::CheckThenTab});
    moveOnWithEnter(*this, {submitted.date, submitted.time, finished.date, lra.date, lra.time, txtResult});
    for (const Outcome& outcome : outcomes)
        onKey(txtResult, outcome.key, [this, &outcome] {
            // Both texts change together here. Typing in the result box alone leaves the
            // interpretation as it was, since no handler in this form links the two. The captured
            // row belongs to a table that lasts as long as the program.
            txtResult->setText(outcome.result);
            Interpretation->setText(outcome.interpretation);
        });
}

QWidget* frmTyphidot::interpretation() {
    Interpretation->setWordWrap(true);
    Interpretation->setAlignment(Qt::AlignTop);
    Interpretation->setMargin(6);
    Interpretation->setAutoFillBackground(true);
    setColour(Interpretation, QPalette::Window, bgr(0x306000));
    setColour(Interpretation, QPalette::WindowText, Qt::yellow);
    // The minimum height leaves room for the wrapped text of the F3 row, by far the longest.
    return fill(add<Frame>("Frame1", "Interpretation"), withMinimumSize(Interpretation, 560, 90));
}

QWidget* frmTyphidot::commonCodes() {
    // The key's name comes from the key itself, so Qt::Key_F1 reads "F1" and cannot drift from the
    // handler.
    std::vector<Field> keys;
    for (const Outcome& outcome : outcomes)
        keys.push_back({heading(QKeySequence(outcome.key).toString()), add<Label>(outcome.label, outcome.result)});
    return fill(add<Frame>("Frame2(2)", "Common Codes"), fields(keys));
}

void frmTyphidot::Form_Load() {
    ResultForm::Form_Load();
    reagents->Load_Reagents();
}

void frmTyphidot::Fill_Results() {
    Load_ResultHeader();
    const QDateTime now = toMinute(Get_ServerDate());
    Preset_Pickers(now);
    // Without a saved record the result box starts with the specimen from state, and the
    // interpretation stays untouched until a key is pressed.
    const auto saved = Get_ResultHcodes();
    if (!saved)
        return txtResult->setText(state.strSpecimen);

    Show_Header(*saved);
    // Cuts the reported time to the minute, after Show_Header has run.
    reported.setValue(reported.toMinute());
    // A record that has no valid finishing date gets the server's time taken above.
    finished.setValue(state.dteDateFinished.isValid() ? toMinute(state.dteDateFinished) : now);
    txtResult->setText(saved->text(1));
    // The stored wording is shown, so a later change to the table does not alter old results.
    Interpretation->setText(saved->text("Result2"));
    rtfComments->setText(saved->text("result20"));
    txtMethod->setText(Saved_Method());
    reagents->Show_ChargedReagent();
}

bool frmTyphidot::Save_Entries() {
    return Save_Skeleton({.verifyBefore = false, .reSaveRecord = true}, [this](const SaveStep& step) {
        // The interpretation is sent as the label shows it, directly after the result.
        cnLab().execute("Laboratory..Lab_Save_Typhidot",
                        {step.mode, step.requestNum, step.submitted, step.lra, step.sampleNumber, txtResult->text(),
                         Interpretation->text(), rtfComments->text(), txtMethod->text(), step.finished});
    });
}

void frmTyphidot::Print_Result() {
    // The report is given the hospital's address and the request number, in that order, and a
    // title.
    Show_ReportFile("LabPrint_Typhidot.RPT", {state.strHospitalAddress, state.strRequestNum}, "typhidot Result");
}

const WindowRegistration<frmTyphidot> registration("frmTyphidot");

} // namespace

} // namespace ostravel
