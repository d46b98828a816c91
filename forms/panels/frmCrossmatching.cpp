/*
 * Serves two kinds of work with one form: blood typing of a patient, and crossmatching of a donor
 * unit against that patient. The constructor builds the controls for both, and Form_Load hides the
 * frame that the form and value type rule out. The 28 txtResult boxes are the data, while most
 * lists and calendars only help to fill them. Fill_Results and Save_Entries address the boxes by
 * number and split them at different points, so a renumbered box has to be followed through Box,
 * phaseRows and both methods.
 */
#include "common/ResultForm.h"
#include "forms/panels/choosers.h"
#include "forms/windows.h"
#include "platform/ui/navigation.h"

namespace ostravel {

namespace {

// These are positions in txtResult, and through it in the stored values. The grading boxes that no
// code names singly, such as 7, 8 and 9, have their numbers in phaseRows. FirstAutocontrol and
// FirstNaClOrLiss also mark where loading and saving split the array.
enum Box {
    DonorType = 0,
    Component = 1,
    Volume = 2,
    SerialNumber = 3,
    MajorInterpretation = 4,
    Source = 5,
    SalineMinor = 6,
    TubingNumber = 10,
    AntiA = 13,
    AntiB = 14,
    AntiD = 15,
    ACells = 16,
    BCells = 17,
    FirstAutocontrol = 18,
    MinorInterpretation = 21,
    FirstNaClOrLiss = 22,
    BoxCount = 28,
};

// The row number is added to these names: the minor list of the first phase becomes "cboMin1". The
// order has to match the three columns of PhaseRow::boxes.
constexpr std::array sideLists{"cboMaj", "cboMin", "cboAuto"};

/// The boxes of one phase: major, minor and autocontrol. Its lists are numbered from 1, in the order of the phases.
struct PhaseRow {
    const char* caption;
    std::array<int, sideLists.size()> boxes;
};
// The order of the rows numbers the lists. Form_Load looks up "cboMin1" and expects it to belong
// to the saline minor box, 6, so the saline row has to stay first.
constexpr PhaseRow phaseRows[] = {
    {"Saline Phase :", {7, 6, 18}}, {"Thermo Phase (37 ) :", {8, 11, 19}},
    {"AHG Phase :", {9, 12, 20}},   {"NaCl :", {22, 24, 26}},
    {"LISS :", {23, 25, 27}},
};

const QStringList aboGroups{"A", "B", "O", "AB"};
const QStringList rhFactors{"POSITIVE", "NEGATIVE"};
const QStringList gradings{"4+", "3+", "2+", "1+", "0", "No Agglutination &/or Hemolysis", "N/A"};
const QStringList interpretations{"COMPATIBLE",        "INCOMPATIBLE",      "INCOMPATIBLE (1+)",
                                  "INCOMPATIBLE (2+)", "INCOMPATIBLE (3+)", "INCOMPATIBLE (4+)"};
const QStringList components{"WHOLE BLOOD",   "PLATELET CONCENTRATE", "CRYOPRECIPITATE",
                             "CRYOSUPERNATE", "WASHED RBC",           "PACKED RBC",
                             "PLASMA",        "FRESH FROZEN PLASMA",  "LEUKOREDUCED PRBC"};

class frmCrossmatching : public ResultForm {
public:
    frmCrossmatching();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override { Show_ReportFile("LabPrint_Crossmatch.RPT"); }

private:
    void Form_Load() override;
    void Preset_UnitDates(const QDateTime& now);
    void leadThroughComponentAndBack();
    // Decides which frame Form_Load hides, and whether Fill_Results disables the unit's pickers or
    // fills them.
    bool isBloodTyping() const { return state.strFormType == "X" && state.strValueType == "2"; }
    QString bloodTypeText(const QString& abo, const QString& rh) const;

    ComboBox* addList(const QString& name, const QStringList& items);
    QWidget* graded(int box, const QString& listName);
    Item phaseCaption(const QString& caption);
    QWidget* bloodType();
    QWidget* gradingReactions();
    QLayout* donorUnit();
    QWidget* phases();

    ControlArray<TextBox> txtResult = addArray<TextBox>("txtResult", BoxCount);
    TextBox* txtBloodType = add<TextBox>("txtBloodType");
    TextBox* txtExtraction = add<TextBox>("txtExtraction");
    TextBox* txtExpiration = add<TextBox>("txtExpiration");
    PickerPair extraction = addPickers("DTextractionDate", "DTextractionTime");
    PickerPair expiration = addPickers("dtExpirationDate", "dtExpirationTime");
    ComboBox* cboComponent = addList("cboComponent", components);
    MultiLineBox* rtfRemarks = add<MultiLineBox>("rtfRemarks");
    Label* lblResult = add<Label>("lblResult(0)", "INTERPRETATION :");
    Frame* fraBloodTyping = add<Frame>("fraBloodTyping", "Agglutination Grading Reactions");
    Frame* fraCrossmatch = add<Frame>("fraCrossmatch(1)");
    /// Enter has led from the major interpretation to the component, and is to lead back.
    bool onComponentDetour = false;

    // Never shown.
    Label* lblQoute = add<Label>("lblQoute", "\"");
    ComboBox* cboMinor = addList("cboMinor", {"NEGATIVE", "POSITIVE"});
    ComboBox* cboMethod = addList("cboMethod", {"Tube Method"});
    std::array<QCheckBox*, 3> phaseChecks{add<QCheckBox>("chkSaline", "Saline Phase"),
                                          add<QCheckBox>("chkAlbum", "Albumin Phase"),
                                          add<QCheckBox>("chkGlobu", "Globulin Phase")};
};

frmCrossmatching::frmCrossmatching()
    : ResultForm("frmCrossmatching",
                 {.flow = Flow::GuardedWithPrintFlag, .clearsOutcome = true, .reagents = ReagentOptions{}}) {
    // phases() runs here, in the constructor, so the numbered grading lists exist by the time
    // Form_Load searches for one of them by name.
    fill(fraCrossmatch, column({heading("Crossmatching Details "), donorUnit(), phases()}));
    const Page details{"Blood Typing/Crossmatching  Details",
                       column({bloodType(), gradingReactions(), fraCrossmatch, stretch()})};
    const Page remarks{"Remarks", fill(add<Frame>("Frame5", "Remarks"), rtfRemarks)};
    setBody(column({
        header({{{"Sample Number", txtAccNum}, {"Date Received", submitted}, {"Date Released", finished}},
                {reagents->field()}},
               "fraMain"),
        hidden(panel(fields({{"LRA Logbook Time", lra}, {"Method", row({txtMethod, cboMethod})}}))),
        grow(pages(add<Tabs>("SSTab1"), {details, remarks})),
    }));

    writeChoices(*this, cboMethod, txtMethod);
    // Besides its own grading list, the saline minor box can also be written from cboMinor.
    // Whatever locks the box has to lock both lists.
    writeChoices(*this, cboMinor, txtResult[SalineMinor]);
    focusWithEnter(*this, cboMinor, txtResult[SalineMinor]);

    attachSampleNumberCheck(*this, txtAccNum, {submitted.date, SampleNumberRule::CheckThenTab});
    moveOnWithEnter(*this, {submitted.date, submitted.time, finished.date, finished.time, lra.date, lra.time,
                            txtBloodType, txtMethod});
    leadThroughComponentAndBack();
    moveOnWithEnter(*this, txtResult);
    // A search by object name has to use the name with the index from here on.
    cmdExam->setObjectName("cmdExam(0)");
}

void frmCrossmatching::leadThroughComponentAndBack() {
    // Enter in the major interpretation turns to the component list, and Enter there to its box. From the box, Enter
    // goes back on to the field after the interpretation: else the road would come round to the interpretation again
    // and never reach Save. These rules come before the general one, and keep Enter from it.
    onKey(txtResult[MajorInterpretation], Qt::Key_Return, [this] {
        // The flag has to be up before the focus moves, as the handlers below read it when focus
        // leaves the list and when Enter reaches the box.
        onComponentDetour = true;
        cboComponent->setFocus(Qt::TabFocusReason);
    });
    onKeyDown(txtResult[Component], [this](Key& key) {
        // Enter is taken only on the detour. A user who came to the component box in another way
        // gets the general rule, and other keys pass through untouched.
        key.consumed = key.isEnter() && onComponentDetour;
        if (key.consumed)
            focusNextStop(txtResult[MajorInterpretation], true);
    });
    // The detour survives only the step from the list to its own box. If focus goes anywhere else,
    // by mouse for example, the flag drops, and a later Enter in the component box acts normally.
    onLostFocus(cboComponent,
                [this] { onComponentDetour = onComponentDetour && focusWidget() == txtResult[Component]; });
    // This also ends a completed detour: when Enter sends focus on past the interpretation, the
    // component box loses focus and the flag is cleared for the next round.
    onLostFocus(txtResult[Component], [this] { onComponentDetour = false; });
}

ComboBox* frmCrossmatching::addList(const QString& name, const QStringList& items) {
    auto* list = add<ComboBox>(name, ComboBox::ListOnly);
    list->addItems(items);
    return list;
}

QWidget* frmCrossmatching::graded(int box, const QString& listName) {
    constexpr int longestGrading = 235;
    return withMinimumSize(boxOnList(*this, txtResult[box], addList(listName, gradings)), longestGrading);
}

QString frmCrossmatching::bloodTypeText(const QString& abo, const QString& rh) const {
    // The quotation mark is read from lblQoute, so that label is needed although it stays hidden.
    // For A and POSITIVE the result is "A" Rh: POSITIVE, with the marks around the group. The
    // patient's box and the donor list share this format.
    return lblQoute->text() + abo + lblQoute->text() + " Rh: " + rh;
}

QWidget* frmCrossmatching::bloodType() {
    ComboBox* cboABOGroup = addList("cboABOGroup", aboGroups);
    ComboBox* cboRhGroup = addList("cboRhGroup", rhFactors);
    for (ComboBox* list : {cboABOGroup, cboRhGroup})
        onChoose(list, [=, this] { txtBloodType->setText(bloodTypeText(cboABOGroup->text(), cboRhGroup->text())); });
    onKeyPress(txtBloodType, toCapital);

    QFont large;
    large.setPixelSize(26);
    large.setBold(true);
    txtBloodType->setFont(large);
    txtBloodType->setAlignment(Qt::AlignCenter);
    return fill(add<Frame>("fraSub(0)", "Patient's Blood Type"),
                row({grow(fields({{"ABO Group:", cboABOGroup}, {"Rh Group:", cboRhGroup}})), grow(txtBloodType, 2)}));
}

QWidget* frmCrossmatching::gradingReactions() {
    QLayout* forward = fields({{{}, heading("FORWARD")},
                               {"ANTI A :", graded(AntiA, "cboAntiA")},
                               {"ANTI B :", graded(AntiB, "cboAntiB")},
                               {"ANTI D :", graded(AntiD, "cboAntiD")}});
    QLayout* reverse = fields({{{}, heading("REVERSE")},
                               {"A Cells :", graded(ACells, "cboACells")},
                               {"B Cells :", graded(BCells, "cboBCells")}});
    return fill(fraBloodTyping, sideBySide({forward, reverse}));
}

QLayout* frmCrossmatching::donorUnit() {
    // The list starts empty and is filled from both tables: four groups times two factors give
    // eight entries, with the two factors of a group next to each other.
    ComboBox* cboDonor = addList("cboDonor", {});
    for (const QString& abo : aboGroups)
        for (const QString& rh : rhFactors)
            cboDonor->addItems({bloodTypeText(abo, rh)});
    focusWithEnter(*this, cboDonor, txtResult[DonorType]);
    focusWithEnter(*this, cboComponent, txtResult[Component]);
    // A date picker is a little higher than a box, and the rows of both columns are to stay level.
    for (TextBox* box : {txtResult[Component], txtResult[Volume], txtExtraction, txtExpiration})
        box->setMinimumHeight(extraction.date->sizeHint().height());

    return sideBySide({
        fields({{"Source : ", txtResult[Source]},
                {"Donor's Blood Type : ", boxOnList(*this, txtResult[DonorType], cboDonor)},
                {"Blood Component : ", boxOnList(*this, txtResult[Component], cboComponent)},
                {"Volume / Amount : ", txtResult[Volume]}}),
        fields({{"Donor's Serial No. : ", txtResult[SerialNumber]},
                {"Tubing No. : ", txtResult[TubingNumber]},
                {"Date of Extraction : ", boxOnCalendar(*this, txtExtraction, extraction.date)},
                {"Date of Expiration : ", boxOnCalendar(*this, txtExpiration, expiration.date)}}),
    });
}

/// The gap after a temperature holds a raised "o" as its degree sign.
Item frmCrossmatching::phaseCaption(const QString& caption) {
    // In "Thermo Phase (37 ) :" the gap is at 16. The text before it is "Thermo Phase (37", and
    // mid(17) drops the blank and leaves ") :", with the raised "o" set between the two. A caption
    // without " )" is returned unchanged.
    const qsizetype gap = caption.indexOf(" )");
    if (gap < 0)
        return caption;
    auto* degree = add<Label>("Label3", "o");
    QFont small;
    small.setPixelSize(9);
    degree->setFont(small);
    degree->setAlignment(Qt::AlignTop);
    degree->setContentsMargins(0, 2, 0, 0);
    QBoxLayout* parts = row({caption.left(gap), degree, caption.mid(gap + 1), stretch()});
    // Without spacing the three labels read as one caption.
    parts->setSpacing(0);
    return parts;
}

QWidget* frmCrossmatching::phases() {
    std::vector<Items> rows{{{}, heading("MAJOR"), heading("MINOR"), heading("AUTOCONTROL")}};
    // The first row holds the headings, so the phases are counted separately, from 1.
    for (int number = 1; const PhaseRow& phase : phaseRows) {
        // The reference stays valid because nothing is added to rows until all cells of this phase
        // are in place.
        Items& cells = rows.emplace_back(Items{phaseCaption(phase.caption)});
        for (size_t side = 0; side < sideLists.size(); ++side)
            cells.push_back(grow(graded(phase.boxes[side], sideLists[side] + QString::number(number))));
        ++number;
    }

    ComboBox* cboMajor = addList("cboMajor", interpretations);
    focusWithEnter(*this, cboMajor, txtResult[MajorInterpretation]);
    setBold(lblResult);
    rows.push_back({lblResult, boxOnList(*this, txtResult[MajorInterpretation], cboMajor),
                    boxOnList(*this, txtResult[MinorInterpretation], addList("cboMinorCM", interpretations))});
    return fill(add<Frame>("Phase", "Crossmatching"), table(rows));
}

void frmCrossmatching::Form_Load() {
    // The base class loads first, and the changes for this exam come after it. Both frames exist
    // at this point, and one of them is hidden.
    ResultForm::Form_Load();
    (isBloodTyping() ? fraCrossmatch : fraBloodTyping)->hide();
    reagents->Load_Reagents();
    if (state.strExamCode == "3") {
        lblResult->setText("Result: ");
        // For this exam the saline minor result has to stay as it is. The box has three ways in,
        // by typing, through cboMinor and through its grading list, and each one is closed.
        txtResult[SalineMinor]->setEnabled(false);
        cboMinor->setEnabled(false);
        // The list under the box would still write a value that nobody could take out again.
        findChild<QWidget*>("cboMin1")->setEnabled(false);
    }
}

void frmCrossmatching::Preset_UnitDates(const QDateTime& now) {
    // The calendars open on this day. Only a day taken in one writes its box.
    for (const PickerPair& pickers : {extraction, expiration})
        pickers.setValue(now);
}

void frmCrossmatching::Fill_Results() {
    // The blood type comes from state, not from the saved record, and is therefore filled in
    // before the check for one.
    txtBloodType->setText(state.strBloodType);
    const QDateTime now = toMinute(Get_ServerDate());
    Preset_Pickers(now);
    const auto saved = Get_ResultHcodes();
    if (!saved)
        return Preset_UnitDates(now);

    Show_Header(*saved);
    // The stored columns are not in one run. Boxes 0 to 17 come from the first 18 values, counted
    // from 1.
    QStringList values = saved->texts(1, FirstAutocontrol);
    // The other ten boxes continue at Result30: box 18 reads Result30, box 22 reads Result34 and
    // box 27 reads Result39. The loop stops when there are as many values as boxes.
    for (int column = 30; values.size() < BoxCount; ++column)
        values << saved->text("Result" + QString::number(column));
    setTexts(txtResult, values);
    rtfRemarks->setText(saved->text("result20"));
    txtMethod->setText(state.strMethod);
    if (isBloodTyping()) {
        // Blood typing involves no donor unit, so its dates and the phase checks are locked
        // instead of filled.
        for (QWidget* control : QWidgetList{extraction.date, extraction.time, expiration.date, expiration.time})
            control->setEnabled(false);
        for (QCheckBox* check : phaseChecks)
            check->setEnabled(false);
    } else {
        // Gives the date and time pickers a value first. Only the date pickers are then moved to
        // the saved days, so the time pickers keep the present time.
        Preset_UnitDates(wallClockNow());
        txtExtraction->setText(saved->text("result22"));
        txtExpiration->setText(saved->text("result26"));
        // The calendar opens on the saved day.
        for (const auto& [picker, box] : {std::pair{extraction.date, txtExtraction}, {expiration.date, txtExpiration}})
            picker->setValue(parseDateTime(box->text()));
        // Brings the list in line with the box, which was filled from the record above.
        cboComponent->setText(txtResult[Component]->text());
    }
    reagents->Show_ChargedReagent();
}

bool frmCrossmatching::Save_Entries() {
    // The box texts and flags are read once, before saving starts, and the step below uses these
    // copies by reference. Save_Skeleton must therefore run the step before it returns. The
    // remarks, method, blood type and unit dates are read in the step itself.
    const QStringList boxes = texts(txtResult);
    QStringList phaseFlags;
    for (const QCheckBox* check : phaseChecks)
        phaseFlags << (check->isChecked() ? "1" : "0");

    return Save_Skeleton({.verifyBefore = false, .reSaveRecord = true}, [&](const SaveStep& step) {
        // The boxes go out in two parts: 0 to 21 near the front, and the six NaCl and LISS boxes,
        // 22 to 27, at the very end. This split differs from the one used for loading, which falls
        // at box 18.
        cnLab().execute("Laboratory..Lab_Save_Crossmatching",
                        {step.mode, step.requestNum, step.submitted, step.lra, step.sampleNumber,
                         boxes.first(FirstNaClOrLiss), "", rtfRemarks->text(), txtMethod->text(), txtBloodType->text(),
                         step.finished, txtExtraction->text(), txtExpiration->text(), phaseFlags,
                         boxes.sliced(FirstNaClOrLiss)});
    });
}

const WindowRegistration<frmCrossmatching> registration("frmCrossmatching");

} // namespace

} // namespace ostravel
