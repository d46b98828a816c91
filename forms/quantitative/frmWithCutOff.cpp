/*
 * Enters results that are read against a cut-off, a ratio or a threshold, and the Widal titres,
 * all in one grid. kindOf chooses the variant from the shared state when the window is built; the
 * variant then decides the grid's layout, the procedures that load and save, and the report.
 * During entry, key and change handlers keep the cell that depends on a result up to date through
 * Follow_Result. Most variants save one statement for each filled row, while Widal sends its whole
 * table in a single statement.
 */
#include "common/ResultForm.h"
#include "controls/GridEntry.h"
#include "forms/quantitative/cutOffRules.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

/// The columns of every layout but Widal. The short form has its unit and its remarks in the last two entry columns.
enum Column { Code, Exam, Result, Interpretation, Reference, Request, Unit = Interpretation, RowRemarks = Reference };

struct Layout {
    std::array<const char*, 5> headings;
    /// In twips. The request number and any column after it are hidden.
    std::array<int, 5> widths;
    // May exceed the five headings and widths; Setup_Grid gives the further columns no width.
    int columnCount;
    // Centring runs from Result up to this column. The short form stops at Unit, which leaves its
    // remarks uncentred.
    int lastCentred;
    std::optional<Column> locked;
};
constexpr Layout cutOffLayout{
    {"Code", "Exam", "Result", "Interpretation", "Cut-Off Value"}, {1000, 4300, 3050, 3050, 3050}, 6, Reference};
constexpr Layout anaLayout{
    {"Code", "Exam", "Ratio", "Result", ""}, {1000, 4300, 4300, 4300, 0}, 6, Reference, Reference};
constexpr Layout thresholdLayout{{"Code", "Exam", "Patient's Value", "Interpretation", "Threshold Value"},
                                 {500, 2000, 2000, 2000, 3000},
                                 7,
                                 Reference};
constexpr Layout shortFormLayout{
    {"Code", "Exam", "Result", "Unit", "Remarks"}, {500, 3000, 2700, 1000, 2500}, 6, Unit, Unit};

constexpr std::array widalHeadings{"ANTIGEN", "1:20", "1:40", "1:80", "1:160", "1:320"};
constexpr std::array widalAntigens{"Typhoid \"O\"", "Typhoid \"H\"", "ParaTyphoid \"A\"", "ParaTyphoid \"B\""};
constexpr int dilutions = 5;

constexpr std::array ratioLegend{std::array{"( - )", "NEGATIVE", "< 1.0"},
                                 std::array{"( +/- )", "EQUIVOCAL", "1.0 to 1.4"},
                                 std::array{"( + )", "POSITIVE", "> 1.4"}};

/// The columns of a read, in the order of the grid's. Null leaves a cell empty.
using Fields = std::array<const char*, 6>;
// Matching is by position: the first name fills Code, the last one Request. The names are those of
// the stored fields and need not resemble the headings.
constexpr Fields cutOffFields{"ItemID", "ExamName", "PatientValue", "CutOffValue", "Result", "RequestNum"};
constexpr Fields shortFormFields{"ExamId", "Exam", "Result", "Unit", "Remarks", "RequestNum"};
// A new examination brings its code, name, unit and request. The two nulls keep the result and the
// remarks empty for the user.
constexpr Fields newExamFields{"ExamId", "Exam", nullptr, "Unit", nullptr, "Lab#"};

// Form_Load uses the first four values as indexes into its list of layouts. Widal has no layout
// there and must stay last.
enum class Kind { CutOff, AnaRatio, Threshold, ShortForm, Widal };

Kind kindOf(const SharedState& state) {
    // For a profile, form type P, the value type takes the place of the form type. P with value
    // type D therefore gives the short form, just as form type D does.
    const QString& type = state.strFormType == "P" ? state.strValueType : state.strFormType;
    // Looks at the form type itself, so a profile with value type W does not become a Widal table;
    // it merely loses the proficiency number in Form_Load.
    if (state.strFormType == "W")
        return Kind::Widal;
    if (type == "D" || type == "I")
        return type == "D" ? Kind::ShortForm : Kind::Threshold;
    return state.strExamCode == anaCode ? Kind::AnaRatio : Kind::CutOff;
}

class frmWithCutOff : public ResultForm {
public:
    frmWithCutOff();

    void Fill_Results() override;
    bool Save_Entries() override;
    bool Save_Widal();
    void Print_Result() override;

private:
    QWidget* commonCodes();
    QWidget* ratioInterpretation();
    void Form_Load() override;
    void Setup_Grid(const Layout& layout);
    void Setup_Widal();

    void Form_KeyDown(Key& key);
    void Write_Interpretation(const QString& text);
    void Grid_KeyDown(Key& key);
    void Next_Cell();
    void Follow_Result();
    void Get_ThresholdValue(int row);

    void Fill_Rows(const Recordset& saved, const Fields& savedFields);
    void Fill_WithCutOff();
    void Fill_ShortForm();
    void Fill_Widal();
    void Save_Row(int row, const SaveStep& step);

    bool isProfileOf(const char* valueType) const { return isProfile && state.strValueType == valueType; }
    QString entryMode() const { return QString::number(state.intEntryMode); }
    QString cell(int row, Column column) const { return grdEntry->TextMatrix(row, column); }

    // This and the next two members are fixed when the window is built. Another examination in the
    // shared state later on would not change the layout or the keys.
    const Kind kind = kindOf(state);
    const bool isProfile = state.strFormType == "P";
    const Shortcuts& shortcuts = shortcutsOf(state.strExamCode);
    GridEntry* grdEntry = add<GridEntry>("grdEntry");
    MultiLineBox* txtRemarks = add<MultiLineBox>("txtRemarks");
    TextBox* txtProfNum = add<TextBox>("txtProfNum");
    Label* profNumCaption = add<Label>("Label2(1)", "Proficiency Cert. No.");
    // The first six labels name the keys, the next six show their texts, and nine from index 12 on
    // hold the ratio legend.
    ControlArray<Label> Label1 = addArray<Label>("Label1", 24);
};

frmWithCutOff::frmWithCutOff()
    : ResultForm("frmWithCutOff",
                 {.historyKey = !hasOwnKeys(sharedState().strExamCode), .reagents = ReagentOptions{}}) {
    setBody(column({
        header({sampleFields(), {{"Method", txtMethod}, reagents->field(), {profNumCaption, txtProfNum}}}, "fraMethod"),
        grow(row({grow(grdEntry), commonCodes(), ratioInterpretation()})),
        fill(add<Frame>("Frame2", "Note/Remarks"), txtRemarks),
        reagents->frmReagent,
    }));
    setPreferredSize(17700, 9600);
    growWithFocus(*this, txtRemarks, {.atFirst = 585, .withFocus = 945, .atRest = 945});
    setButtonTips("For Clerk");

    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.date, .enterBy = EnterBy::Character});
    moveOnWithEnter(*this,
                    {txtMethod, submitted.date, submitted.time, finished.date, finished.time, lra.date, lra.time});
    onKeyDown(this, [this](Key& key) { Form_KeyDown(key); });
    onKeyDown(grdEntry, [this](Key& key) { Grid_KeyDown(key); });
    onKeyPress(grdEntry, [this](QChar& character) {
        // Restricts the ratio to digits and the decimal point, so that interpretAnaRatio gets a
        // text it can read as a number.
        if (state.strExamCode == anaCode && grdEntry->Col() == Result)
            character = Filter_Key(character, "1234567890.", true);
    });
    grdEntry->Change.add([this] { Follow_Result(); });
}

QWidget* frmWithCutOff::commonCodes() {
    std::vector<Field> rows;
    for (int index = 0; index < std::ssize(shortcuts); ++index) {
        const Shortcut& shortcut = shortcuts[index];
        // Skipping a key without a result keeps the others at their own labels: F2 uses Label1 1
        // and 7, whether or not F1 is shown.
        if (!shortcut.result)
            continue;
        Label* key = Label1[index];
        Label* value = Label1[index + std::ssize(shortcuts)];
        key->setText(QString("F%1 =").arg(index + 1));
        setBold(key);
        value->setText(shortcut.legend ? shortcut.legend : shortcut.result);
        rows.push_back({key, value});
    }
    QWidget* frame = fill(add<Frame>("fraCommonCodes", "Common Codes"), fields(rows));
    // The frame is made even when no key has a text, and is then merely hidden.
    return rows.empty() ? hidden(frame) : frame;
}

QWidget* frmWithCutOff::ratioInterpretation() {
    std::vector<Items> rows;
    // Starts behind the labels of the keys, at 2 x 6 = 12, and the three lines of three texts take
    // 12 to 20.
    qsizetype index = 2 * std::ssize(shortcuts);
    for (const auto& line : ratioLegend) {
        rows.emplace_back();
        for (const char* text : line) {
            Label1[index]->setText(text);
            rows.back().push_back(Label1[index++]);
        }
    }
    QWidget* frame = fill(add<Frame>("frLegend", "Interpretation of Ratio"), table(rows));
    return state.strExamCode == anaCode ? frame : hidden(frame);
}

void frmWithCutOff::Form_Load() {
    ResultForm::Form_Load();
    constexpr const Layout* layouts[] = {&cutOffLayout, &anaLayout, &thresholdLayout, &shortFormLayout};
    // The grid needs its columns before Fill_Results can put rows into them.
    kind == Kind::Widal ? Setup_Widal() : Setup_Grid(*layouts[int(kind)]);
    Preset_Pickers(wallClockNow());
    if (Load_ResultHeader()) {
        Show_SharedHeader();
        // Saved remarks take precedence. The standard ANA paragraph is offered when no header is
        // found and the window is open neither for editing nor for verifying, so it cannot replace
        // remarks that someone cleared on purpose.
        txtRemarks->setText(state.strRemarks);
    } else if (state.strExamCode == anaCode && !state.blnEditMode && !state.blnVerifyMode) {
        txtRemarks->setText(anaParagraph());
    }
    reagents->Load_Reagents();
    if (isProfileOf("W")) {
        profNumCaption->hide();
        txtProfNum->hide();
    }
}

void frmWithCutOff::Setup_Grid(const Layout& layout) {
    grdEntry->setCols(layout.columnCount);
    // Result has index 2, so Code and Exam become the fixed columns and entry starts at Result.
    grdEntry->setFixedCols(Result);
    // The test for Request also protects the array: widths has five elements, while a layout may
    // have six or seven columns.
    for (int column = 0; column < layout.columnCount; ++column)
        grdEntry->setColWidth(column, column < Request ? layout.widths[column] : 0);
    for (int column = Result; column <= layout.lastCentred; ++column)
        grdEntry->setColAlignment(column, Qt::AlignHCenter);
    grdEntry->LockColumn(Request);
    if (layout.locked)
        grdEntry->LockColumn(*layout.locked);
    grdEntry->setRowTexts(0, QStringList(layout.headings.begin(), layout.headings.end()));
    // Has to follow the headings above, which would otherwise write over it.
    if (kind == Kind::CutOff && state.strValueType == "A")
        grdEntry->setTextMatrix(0, Reference, "Index Value");
    grdEntry->stretchColumn(Exam);
    if (kind == Kind::ShortForm)
        grdEntry->stretchColumn(RowRemarks);
}

void frmWithCutOff::Setup_Widal() {
    grdEntry->setCols(1 + dilutions);
    // Reduces the grid to its heading row before the antigens are appended, so that they end up in
    // rows 1 to 4, as loading and saving expect.
    grdEntry->setRows(1);
    grdEntry->setFixedCols(1);
    grdEntry->setColWidth(0, 2000);
    for (int column = 1; column <= dilutions; ++column) {
        grdEntry->stretchColumn(column);
        grdEntry->setColAlignment(column, Qt::AlignHCenter);
    }
    grdEntry->setRowTexts(0, QStringList(widalHeadings.begin(), widalHeadings.end()));
    for (const char* antigen : widalAntigens)
        grdEntry->appendRow({antigen});
}

// Entry

void frmWithCutOff::Form_KeyDown(Key& key) {
    // Enter is not consumed here, so it can still move on in the grid. A result that is no number
    // leaves the present interpretation alone.
    if (key.isEnter() && state.strExamCode == reactivityCode)
        if (const std::optional<QString> text = interpretReactivity(cell(grdEntry->Row(), Result)))
            Write_Interpretation(*text);

    // The codes of the function keys follow one another, so F1 gives 0 and F6 gives 5. Other keys
    // fall outside the range, and a key without a text returns before it is consumed and keeps its
    // usual effect.
    const int index = key.code - Qt::Key_F1;
    if (index < 0 || index >= std::ssize(shortcuts) || !shortcuts[index].result)
        return;
    // The grid would take F2 as the order to edit the cell.
    key.consumed = true;
    // When the cell does not accept the text, the interpretation is left alone too.
    if (!grdEntry->setCurrentText(shortcuts[index].result))
        return;
    // For examination 37, F1 puts POSITIVE into the current cell and "> 0.1 ng/mL" into the
    // interpretation of the same row.
    if (shortcuts[index].interpretation)
        Write_Interpretation(shortcuts[index].interpretation);
    Follow_Result();
}

void frmWithCutOff::Write_Interpretation(const QString& text) {
    // In the short form this index is the locked Unit column; the test keeps an interpretation
    // from replacing the unit.
    if (grdEntry->isOpenForEntry(grdEntry->Row(), Interpretation))
        grdEntry->setTextMatrix(grdEntry->Row(), Interpretation, text);
}

void frmWithCutOff::Grid_KeyDown(Key& key) {
    // Any other key first brings the current row up to date.
    if (!key.isEnter())
        return Follow_Result();
    key.consumed = true;
    // The threshold is fetched before Next_Cell, which may move to another row.
    if (kind == Kind::Threshold)
        Get_ThresholdValue(grdEntry->Row());
    Next_Cell();
}

/// Moves along the row, and from its last entry column to the start of the next.
void frmWithCutOff::Next_Cell() {
    const int row = grdEntry->Row();
    // Locked columns are passed over. With the cut-off layout Enter goes from Result to
    // Interpretation and Cut-Off Value, then to Result in the next row; with the ANA layout it
    // leaves the row after column 3.
    for (int column = grdEntry->Col() + 1; column < grdEntry->Cols(); ++column)
        if (grdEntry->isOpenForEntry(row, column))
            return grdEntry->moveTo(row, column);
    // In a profile of value type V, Enter does not go on to the next row. In the last row the
    // cursor stays where it is.
    if (row + 1 < grdEntry->Rows() && !isProfileOf("V"))
        grdEntry->moveTo(row + 1, grdEntry->FixedCols());
}

/// Brings up to date the cell that follows from the row's result, unless the user is typing into that cell.
void frmWithCutOff::Follow_Result() {
    const int row = grdEntry->Row();
    // The ANA case comes first, so an ANA profile has its ratio interpreted and no threshold
    // fetched.
    if (state.strExamCode == anaCode) {
        if (grdEntry->Col() != Interpretation)
            Write_Interpretation(interpretAnaRatio(cell(row, Result)));
    } else if (isProfile || state.strFormType == "I" || state.strValueType == "I") {
        // Leads to a database call, and this method runs on every change of the grid and on key
        // presses, so further work here would slow down typing.
        if (grdEntry->Col() != Reference)
            Get_ThresholdValue(row);
    }
}

void frmWithCutOff::Get_ThresholdValue(int row) {
    // If several records come back the last one stays; if none does, the cell keeps its text.
    for (const Record& threshold : cnLab().execute(
             "Lab_FormMaker_ThresholdValue", {state.strRequestNum, entryMode(), cell(row, Result), cell(row, Code)}))
        grdEntry->setTextMatrix(row, Reference, threshold.text("TValue"));
}

// Loading

void frmWithCutOff::Fill_Results() {
    // Comes before the rows are loaded, because a saved cut-off result carries its own method and
    // then replaces this one.
    txtMethod->setText(Saved_Method());
    if (kind == Kind::Widal)
        Fill_Widal();
    else
        kind == Kind::ShortForm ? Fill_ShortForm() : Fill_WithCutOff();
    grdEntry->fitColumnsToTexts();
    reagents->Show_ChargedReagent();
}

/// Shows the saved rows, or else the examinations to fill. Without either the grid keeps its one empty row.
void frmWithCutOff::Fill_Rows(const Recordset& saved, const Fields& savedFields) {
    const Recordset rows =
        saved.isEmpty() ? cnLab().execute("Lab_FormMaker_FillExams", {state.strRequestNum, entryMode()}) : saved;
    const Fields& fields = saved.isEmpty() ? newExamFields : savedFields;
    // Row 0 holds the headings, so three records need four rows. With no records the grid gets
    // two, which leaves one empty row to type into.
    grdEntry->setRows(std::max(rows.size(), 1) + 1);
    for (int row = 1; row <= rows.size(); ++row)
        for (int column = 0; column < std::ssize(fields); ++column)
            if (fields[column])
                grdEntry->setTextMatrix(row, column, rows.at(row - 1).text(fields[column]));
}

void frmWithCutOff::Fill_WithCutOff() {
    const Recordset saved = cnLab().execute("LABORATORY..Lab_GetResultWithCutOff", {state.strRequestNum});
    Fill_Rows(saved, cutOffFields);
    // Method and proficiency number are stored with each row but shown once, so the last row
    // decides. For a new result the loop does not run and the method from Fill_Results stays.
    for (const Record& row : saved) {
        txtMethod->setText(row.text("Method"));
        txtProfNum->setText(row.text("ProfNum"));
    }
}

void frmWithCutOff::Fill_ShortForm() {
    Fill_Rows(cnLab().execute("LABORATORY..Lab_FormMaker_GetResult_ShortForm", {state.strRequestNum, entryMode()}),
              shortFormFields);
}

void frmWithCutOff::Fill_Widal() {
    const auto saved = Get_ResultHcodes();
    // Without a saved result the table stays as Setup_Widal made it, with the antigens and empty
    // titres.
    if (!saved)
        return;
    Load_ResultHeader();
    // The remarks stand at position 20, before the last titre.
    const QStringList titres = saved->texts(1, 19) << saved->text(21);
    for (int row = 1; row < grdEntry->Rows(); ++row)
        grdEntry->setRowTexts(row, titres.mid((row - 1) * dilutions, dilutions), 1);
    txtMethod->setText(state.strResultMethod);
    txtAccNum->setText(state.strAccessionNum);
    txtRemarks->setText(saved->text("result20"));
    submitted.setValue(saved->dateTime("samplesubmitted"));
    // A result without a logbook time gets the server's date, so that the field is not left blank.
    lra.setValue(toMinute(saved->isNull("lratime") ? Get_ServerDate() : saved->dateTime("lratime")));
    finished.setValue(toMinute(state.dteDateFinished));
}

// Saving and printing

bool frmWithCutOff::Save_Entries() {
    if (kind == Kind::Widal)
        return Save_Widal();
    // rows and requests grow together, and step.index points into both. If rows 1 and 3 have a
    // code, step 1 saves grid row 3. Adding to one list without the other would save a row under
    // the wrong request.
    QList<int> rows;
    QStringList requests;
    for (int row = 1; row < grdEntry->Rows(); ++row) {
        if (trimBlanks(cell(row, Code)).isEmpty())
            continue;
        rows << row;
        // A profile is saved entirely under the window's own request. Otherwise a row keeps the
        // request it was loaded with, and a blank one falls back on the window's.
        requests << (isProfile || trimBlanks(cell(row, Request)).isEmpty() ? state.strRequestNum : cell(row, Request));
    }
    return Save_Skeleton({.shareHeaderWithRemarks = txtRemarks->text(), .requests = requests, .verifyOwnRequest = true},
                         [&](const SaveStep& step) { Save_Row(rows[step.index], step); });
}

void frmWithCutOff::Save_Row(int row, const SaveStep& step) {
    if (kind == Kind::ShortForm)
        cnLab().execute("OstravelDLL_SaveIndividualResultEntries",
                        {step.requestNum, "", "", cell(row, Unit), "", cell(row, Result), QStringList(7),
                         state.strRemarks, step.sampleNumber, step.submitted, step.lra, "", row, cell(row, Code),
                         cell(row, RowRemarks), txtMethod->text(), step.finished});
    else
        cnLab().execute("Laboratory..Lab_SaveWithCutOff",
                        {step.sampleNumber, step.submitted, step.lra, step.requestNum, cell(row, Code),
                         state.strFormType, cell(row, Exam), cell(row, Result), cell(row, Interpretation),
                         cell(row, Reference), state.strRemarks, row, txtProfNum->text(), txtMethod->text(),
                         step.finished});
}

bool frmWithCutOff::Save_Widal() {
    // Collects the titres antigen by antigen and from the lowest dilution to the highest, the
    // order in which Fill_Widal hands them out again.
    QStringList titres;
    for (int row = 1; row < grdEntry->Rows(); ++row)
        for (int column = 1; column <= dilutions; ++column)
            titres << grdEntry->TextMatrix(row, column);
    return Save_Skeleton({}, [&](const SaveStep& step) {
        cnLab().execute("Lab_Save_Widal", {step.requestNum, step.submitted, step.lra, step.sampleNumber, titres,
                                           txtMethod->text(), txtRemarks->text(), txtMethod->text(), step.finished});
    });
}

void frmWithCutOff::Print_Result() {
    QStringList parameters{state.strHospitalAddress, state.strRequestNum};
    // Serves the cut-off and threshold forms and those ANA results that match no profile below.
    const char* file = "LabPrint_WithCutOff.RPT";
    if (kind == Kind::ShortForm) {
        file = "LabPrint_ShortFormWIthRemark.RPT";
        // The short form's report takes the entry mode as a third parameter; the others get the
        // two above.
        parameters << entryMode();
    } else if (kind == Kind::Widal) {
        // The kind is tested before the profile types, so a profile entered as a short form prints
        // the short-form report.
        file = "LabPrint_Widal.RPT";
    } else if (isProfileOf("V")) {
        file = "LabPrint_HIV.RPT";
    } else if (kind == Kind::AnaRatio && isProfileOf("5")) {
        file = "LabPrint_Ana Profile.rpt";
    }
    Show_ReportFile(file, parameters, "Laboratory Result");
}

const WindowRegistration<frmWithCutOff> registration("frmWithCutOff");

} // namespace

} // namespace ostravel
