/*
 * Enters results with their normal values in SI and conventional units, by hand or from an
 * instrument. Fill_Results loads the rows and then settles which column takes entries and whether
 * the result is locked. A multi-line box mirrors the current cell and writes back to it on
 * request. Saving copies the header into the shared state, freezes each filled row as a
 * RowStatement and runs these together; Save_Entries can run the same statements again. The order
 * of these steps matters, because the statements read the shared state and not the header's
 * controls.
 */
#include "common/ResultForm.h"
#include "core/frmMedTech.h"
#include "core/searches.h"
#include "forms/quantitative/NormalValuesGrid.h"
#include "forms/quantitative/PreviousResults.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

using enum NormalValuesGrid::Column;

constexpr std::pair<const char*, const char*> keyHints[] = {
    {"To change Normal Value - click on the item then press", "F3"},
    {"To change Reagent Value - click on the item then press", "F4"},
    {"To change Unit - click on the item then press", "F5"},
    {"To search for result template - click on the item then press", "F7"},
};

/// The first arguments of a row's save.
constexpr std::array savedColumns{RequestNum, Code,      SiResult, SiRange, SiUnit,  SiMin,  SiMax,
                                  ConvResult, ConvRange, ConvUnit, ConvMin, ConvMax, Factor, FormType};

/// The items of several examinations are read by charge slip.
ReagentOptions reagentOptions(const int* examCount) {
    return {.chargedColumn = "Reagent",
            .code = {"Exam Code", "ItemCode", 1000},
            .last = {"Machine Code", "MachineCode", 800},
            .itemsOf = [examCount] {
                // One examination asks with "1" and its code; any other count, 0 included, asks
                // with "4" and the reference number.
                return *examCount == 1 ? QStringList{"1", trimBlanks(sharedState().strExamCode)}
                                       : QStringList{"4", trimBlanks(sharedState().strRefNum)};
            }};
}

class frmWithNormalValues : public ResultForm {
public:
    frmWithNormalValues();

    void Fill_Results() override;
    /// Runs the statements of the last save again. The buttons use Save_ResultRows.
    bool Save_Entries() override;
    void Print_Result() override;

    static QChar ValiText(QChar KeyIn, const QString& ValidateString, bool Editable) {
        return Filter_Key(KeyIn, ValidateString, Editable);
    }

private:
    // Holds a row's values as they were when it was saved. Later changes in the grid do not reach
    // it, so a repeated run writes the same data.
    struct RowStatement {
        QString requestNum;
        Arguments arguments;

        void run() const { cnLab().execute("Lab_FormMaker_SaveResultWithNormalValues", arguments); }
    };

    void layOut();
    void attachKeys();
    void showEvent(QShowEvent* event) override;

    void Form_Load() override;
    void Apply_InstrumentLock();
    void Load_Methods() { Load_PickList(xcboMethod, "Lab_Load_MethodValues", state.strSectionID); }
    static bool Get_UseConventional();
    void Apply_EntryColumn();
    Recordset Read_Saved() const;
    void Fill_ResultValues();
    void Fill_InstrumentValues();
    void Choose_Instrument();
    void Load_AgeGroups();
    void Apply_AgeGroup();

    void Grid_KeyDown(const Key& key);
    void Open_Column(NormalValuesGrid::Column column, grdEntry::KeyFilter filter);
    void Search_ReagentValues();
    void Search_ResultTemplate();
    void Open_MultiLine();
    void Follow_Cell(const QString& caption);
    int multiLineColumn() const;
    void Take_MultiLine();
    void Close_MultiLine();

    bool Save_Result() override;
    bool Save_ResultRows();
    RowStatement rowStatement(int row) const;
    void Prepare_SignOff(frmMedTech& signOff) override { signOff.Enable_Verifier(blnVerifyOnSave); }
    void Finish_Flow() override;

    QWidget* Frame1 = add<QWidget>("Frame1");
    NormalValuesGrid* grid = add<NormalValuesGrid>("grdEntry");
    PreviousResults previous{*this};
    Frame* frEditResult = hidden(add<Frame>("frEditResult", "Result of:"));
    MultiLineBox* txtNewEntry = add<MultiLineBox>("txtNewEntry", 4);
    Button* cmdEnterEdit = add<Button>("cmdEnterEdit", "Enter");
    Button* cmdCloseEdit = add<Button>("cmdCloseEdit", "Close");
    /// The row in which F3 was pressed last.
    TextBox* txtEditCell = add<TextBox>("txtEditCell");
    MultiLineBox* txtRemarks = add<MultiLineBox>("txtRemarks");
    PickList* xcboMethod = add<PickList>("xcboMethod");
    QCheckBox* chkAge = add<QCheckBox>("chkAge", "Age Normal Values");
    QWidget* fraAge = hidden(add<QWidget>("fraAge"));
    ComboBox* cboAge = add<ComboBox>("cboAge", ComboBox::ListOnly);
    QCheckBox* chkInstrument = hidden(add<QCheckBox>("chkInstrument", "Manual"));
    Label* lblInstrumentName = hidden(add<Label>("lblInstrumentName"));
    Button* cmdMultiLine = add<Button>("cmdMultiLine", "For Multiline Result Click This or Press F6");
    Button* cmdTabular = add<Button>("cmdTabular", "&Previous Results");

    // The column for results, SiResult or ConvResult. It is where the cursor starts and where text
    // from the multi-line box goes when the current cell cannot take it.
    NormalValuesGrid::Column entryColumn = SiResult;
    int intExamCount = 0;
    QString instrumentID;
    QString instrumentReagent;
    // Filled by Save_ResultRows and kept afterwards, because Save_Entries has no other source for
    // its rows.
    std::vector<RowStatement> strRowStatements;
};

frmWithNormalValues::frmWithNormalValues()
    : ResultForm("frmWithNormalValues", {.flow = Flow::GuardedWithPrintFlag,
                                         .medTechFrameHoldsButtons = false,
                                         .instrumentLock = true,
                                         .reagents = reagentOptions(&intExamCount)}) {
    layOut();
    attachKeys();
    // Hidden, and without an action.
    add<Button>("cmdSavePrint", "&Save && Print");

    // An empty txtEditCell reads as 0, the heading row, so at first no examination is marked.
    grid->markedRow = [this] { return txtEditCell->text().toInt(); };
    grid->RowColChange.add([this] { Follow_Cell("Result of:"); });
    grid->Change.add([this] { Follow_Cell(grid->col() == SiResult ? "Edit Result of:" : "Result of:"); });
    onClick(cmdMultiLine, [this] { grid->col() == Code ? showMessage("Please select an exam.") : Open_MultiLine(); });
    onClick(cmdEnterEdit, [this] {
        // The text is taken before the box is closed. The Close button skips this step and so
        // drops what was typed.
        Take_MultiLine();
        Close_MultiLine();
    });
    onClick(cmdCloseEdit, [this] { Close_MultiLine(); });

    xcboMethod->DropDown.add([this] { Load_Methods(); });
    onClick(chkAge, [this] {
        // Unticking the box does nothing here; the normal values of the chosen age stay in the
        // grid.
        if (chkAge->isChecked())
            Load_AgeGroups();
    });
    onChoose(cboAge, [this] { Apply_AgeGroup(); });
    // Ticked means entry by hand. It is set before the handler is attached, and removing the tick
    // is what opens the search for an instrument.
    chkInstrument->setChecked(true);
    onClick(chkInstrument, [this] { chkInstrument->isChecked() ? lblInstrumentName->clear() : Choose_Instrument(); });
    onClick(cmdTabular, [this] { previous.Open(); });
    previous.Closed.add([this] {
        // The lock is applied once more after entry resumes, so that an instrument's locked result
        // does not become editable by closing the previous results.
        grid->Resume_Entry();
        Apply_InstrumentLock();
    });
}

void frmWithNormalValues::layOut() {
    std::vector<Field> hints;
    for (const auto& [text, key] : keyHints)
        hints.push_back({hint(text), heading(key)});
    cboAge->setMinimumContentsLength(16);
    fill(fraAge, row({"Age", grow(cboAge)}));
    fill(frEditResult, row({grow(txtNewEntry), column({cmdEnterEdit, cmdCloseEdit, stretch()})}));
    QBoxLayout* results = column({grid->unitCaptions(), grow(grid)});
    results->setSpacing(1);
    fill(Frame1, column({grow(results), previous.fraSelect, row({grow(frEditResult), grow(previous.fraPrevious, 2)})}));
    auto* txtProfNum = add<TextBox>("txtProfNum");

    setBody(column({
                header({sampleFields(),
                        {{"Method", xcboMethod},
                         reagents->field(),
                         {"Proficiency Cert. No.", txtProfNum},
                         {chkAge, row({grow(fraAge), chkInstrument, lblInstrumentName})}},
                        hints},
                       "fraMethod"),
                grow(Frame1),
                row({grow(group("Remarks", column({txtRemarks, stretch()})), 2), grow(reagents->frmReagent, 3)}),
            }),
            {cmdMultiLine, cmdTabular});
    setPreferredSize(20100, 10650);
    growWithFocus(*this, txtRemarks, {.atFirst = 285});
    // The results follow the moments, so that Enter alone leads from the sample number to the first of them.
    setTabOrder({lra.time, grid, txtNewEntry, cmdEnterEdit, cmdCloseEdit, txtRemarks});
}

void frmWithNormalValues::attachKeys() {
    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.date, .enterBy = EnterBy::Character});
    onKeyPress(txtAccNum, toCapital);
    moveOnWithEnter(*this, {submitted.date, submitted.time, finished.date, finished.time, lra.date, lra.time});

    // F3 and F5 work from anywhere in the window. F3 pressed in the grid is also handled in
    // Grid_KeyDown, which notes the row.
    onKeyDown(this, [this](const Key& key) {
        if (key.code == Qt::Key_F3)
            Open_Column(SiRange, grdEntry::UpperCase);
        if (key.code == Qt::Key_F5)
            Open_Column(SiUnit, grdEntry::Unfiltered);
    });
    grid->KeyDown.add([this](const Key& key) { Grid_KeyDown(key); });
    grid->KeyPress.add([this](QChar& character) {
        // While the multi-line box is open, typing on a result continues there. Control characters
        // are left to the grid.
        if (grid->col() != SiResult || !frEditResult->isVisible() || !character.isPrint())
            return;
        txtNewEntry->setFocus();
        txtNewEntry->moveCursor(QTextCursor::End);
        // Puts the character at the end of the box and blanks it for the grid, which would
        // otherwise write it into the cell as well.
        txtNewEntry->insertPlainText(std::exchange(character, {}));
    });
}

void frmWithNormalValues::showEvent(QShowEvent* event) {
    ResultForm::showEvent(event);
    // The window system sends such an event when a minimised window comes back, for example.
    // Without this test the user would lose the current cell and the focus.
    if (event->spontaneous())
        return;
    // On being shown, the grid has gone to its first cell and taken the focus.
    guarded([this] { grid->setCol(entryColumn); });
    txtAccNum->setFocus();
}

// Loading

void frmWithNormalValues::Form_Load() {
    ResultForm::Form_Load();
    Load_Methods();
    grid->Setup_Grid();
    Preset_Pickers(wallClockNow());
    if (Load_ResultHeader()) {
        Show_SharedHeader();
        txtRemarks->setText(state.strRemarks);
    }
    reagents->Load_Reagents();
}

// The lock comes after the entry column on purpose: Apply_EntryColumn may open ConvResult, and a
// locked result has to close it again.
void frmWithNormalValues::Fill_Results() {
    Load_Methods();
    Fill_ResultValues();
    Apply_EntryColumn();
    Apply_InstrumentLock();
    reagents->Show_ChargedReagent();
}

void frmWithNormalValues::Apply_InstrumentLock() {
    // Without a lock nothing is changed, so this method does not reopen columns that were closed
    // before.
    if (!Lock_ForInstrument({Frame1, cmdTabular, cmdMultiLine, txtRemarks}))
        return;
    for (const int column : {SiResult, SiRange, SiUnit, ConvResult})
        grid->EnableColumn(column, false);
    // With the entry controls locked, printing is the next useful step.
    cmdPrint->setFocus();
}

bool frmWithNormalValues::Get_UseConventional() {
    const auto setUp =
        cnLab().query("select isnull(UseConventional, '0') as UseConventional from Laboratory..tbLabSetUp").first();
    // Without a set-up row, or with a value other than 1, entry stays with the SI units.
    return setUp && trimBlanks(setUp->text("UseConventional")) == "1";
}

void frmWithNormalValues::Apply_EntryColumn() {
    // Opens or closes ConvResult to suit the setting. SiResult is not closed here, even when the
    // conventional column is the one for entry.
    entryColumn = Get_UseConventional() ? ConvResult : SiResult;
    grid->EnableColumn(ConvResult, entryColumn == ConvResult);
}

Recordset frmWithNormalValues::Read_Saved() const {
    return cnLab().execute("LABORATORY..Lab_FormMaker_GetResult_ReagentValues", {state.strRequestNum});
}

void frmWithNormalValues::Fill_ResultValues() {
    // Must come first: the method and the instrument tested below are read from the shared state
    // that belongs to this header.
    Load_ResultHeader();
    xcboMethod->setText(state.strResultMethod);
    // A result that came from an instrument is shown by the instrument's own procedure, and the
    // rest of this method is skipped.
    if (!trimBlanks(state.strInstrumentID).isEmpty())
        return Fill_InstrumentValues();

    Recordset rows = Read_Saved();
    // Saved rows win. The examinations with their standard values are requested only when nothing
    // is saved yet.
    if (!rows.isEmpty()) {
        grid->Show_Saved(rows);
    } else {
        rows = cnLab().execute("Lab_FormMaker_FillReagentValues",
                               {state.strRequestNum, QString::number(state.intEntryMode)});
        grid->Show_New(rows);
    }
    // Decides how the reagent's items are looked up, through the pointer given to reagentOptions.
    intExamCount = rows.size();
}

void frmWithNormalValues::Fill_InstrumentValues() {
    const Recordset exams = cnLab().execute("Lab_FormMaker_FillInstrumentValues",
                                            {state.strRequestNum, instrumentID, QString::number(state.intEntryMode)});
    // Both record sets are read before the grid is set up anew, and Show_Instrument then brings
    // the saved values together with the instrument's examinations.
    const Recordset saved = Read_Saved();
    grid->Setup_Grid();
    grid->Show_Instrument(exams, saved);
    // The reagent test is part of the loop's condition: without a reagent no row is touched, and
    // the values of the instrument stay. Row 0 is the heading.
    for (int row = 1; row <= exams.size() && !trimBlanks(instrumentReagent).isEmpty(); ++row)
        grid->Fill_ReagentNValues(row, instrumentReagent);
}

void frmWithNormalValues::Choose_Instrument() {
    frmSearchInstrument search;
    search.showModal();
    // Leaving the search without a choice keeps the former instrument and the grid as they were.
    if (trimBlanks(search.InstrumentID).isEmpty())
        return;
    instrumentID = search.InstrumentID;
    instrumentReagent = search.ReagentCode;
    lblInstrumentName->setText(search.InstrumentName);
    lblInstrumentName->show();
    Fill_InstrumentValues();
    // Fill_InstrumentValues has set up the grid again, so the conventional column has to be opened
    // or closed anew.
    Apply_EntryColumn();
}

void frmWithNormalValues::Load_AgeGroups() {
    const BusyPointer busy(this);
    // The age field appears even if the examination has no age groups; the grid then keeps its
    // values.
    fraAge->show();
    const Recordset groups = cnLab().execute("Lab_BF_GetAgeNValues", {state.strExamCode, ""});
    if (groups.isEmpty())
        return;
    // Clearing first prevents double entries when the box is ticked a second time.
    cboAge->clear();
    cboAge->addItems(groups.texts("Age"));
    cboAge->setCurrentIndex(0);
    Apply_AgeGroup();
}

void frmWithNormalValues::Apply_AgeGroup() {
    // Groups count from 1 while the list counts from 0, so the first entry asks for group 1. The
    // chosen group is applied to every row, not just to the current one.
    for (int row = 1; row < grid->Rows(); ++row)
        grid->Fill_AgeNValues(row, cboAge->currentIndex() + 1);
}

// Entry

void frmWithNormalValues::Open_Column(NormalValuesGrid::Column column, grdEntry::KeyFilter filter) {
    // The keys reach the form even when the grid is disabled, so this keeps them from opening a
    // column of a locked result.
    if (!grid->isEnabled())
        return;
    grid->Open_Column(column, filter);
    grid->setCol(column);
}

void frmWithNormalValues::Grid_KeyDown(const Key& key) {
    switch (key.code) {
    case Qt::Key_F3:
        // Remembers the row for markedRow; opening the column itself is left to the form's key
        // handler.
        return txtEditCell->setText(QString::number(grid->Row()));
    case Qt::Key_F4:
        return Search_ReagentValues();
    case Qt::Key_F6:
        return Open_MultiLine();
    case Qt::Key_F7:
        return Search_ResultTemplate();
    }
}

void frmWithNormalValues::Search_ReagentValues() {
    const SearchResult reagent =
        Show_SearchForm(SearchKind::ReagentValues, {"", grid->currentText(Code), grid->currentText(RequestNum)});
    // A search that returns no code changes nothing in the row and ends with this warning.
    if (reagent["Code"].isEmpty())
        return showMessage("Invalid Reagent Code!", QMessageBox::Warning, "Invalid Code");
    grid->Take_ReagentValues(reagent);
    // The reagent field follows the row's new reagent only where the user could change it too. The
    // name is set first, since Get_ReagentCode works from the field.
    if (reagents->cboReagent->isEnabled() && reagents->cboReagent->isVisible()) {
        reagents->cboReagent->setText(reagent["Reagent"]);
        reagents->Get_ReagentCode();
    }
}

void frmWithNormalValues::Search_ResultTemplate() {
    // An empty answer leaves the present result in place.
    if (const QString text = Search_Template(grid->currentText(Code)); !text.isEmpty())
        grid->Take_Template(text);
}

void frmWithNormalValues::Open_MultiLine() {
    // The cell is copied into the box only on opening. Doing so again on a second F6 would wipe
    // out what has been typed since.
    if (frEditResult->isHidden())
        Follow_Cell("Result of:");
    frEditResult->show();
    txtNewEntry->setFocus();
    txtNewEntry->moveCursor(QTextCursor::End);
}

/// The current column, or the result where the text could go nowhere, as from the examination's name.
int frmWithNormalValues::multiLineColumn() const {
    // With the cursor on the examination's name and SI entry in use, this gives SiResult. Reading
    // and writing both go through this method, so they always agree on the cell.
    return grid->takesText() || grid->col() == ConvRange ? grid->col() : entryColumn;
}

/// The multi-line box always shows the cell that it would write, and names its examination.
void frmWithNormalValues::Follow_Cell(const QString& caption) {
    frEditResult->setCaption(caption + grid->currentText(Exam));
    txtNewEntry->setText(grid->TextMatrix(grid->Row(), multiLineColumn()));
}

void frmWithNormalValues::Take_MultiLine() {
    // The text has to be saved before the move: changing the column calls Follow_Cell, which fills
    // the box with the contents of the cell.
    const QString text = txtNewEntry->text();
    grid->setCol(multiLineColumn());
    grid->setText(text);
}

void frmWithNormalValues::Close_MultiLine() {
    grid->Resume_Entry();
    frEditResult->hide();
}

// Saving and printing

frmWithNormalValues::RowStatement frmWithNormalValues::rowStatement(int row) const {
    QStringList cells;
    for (const int column : savedColumns)
        cells << grid->TextMatrix(row, column);
    // A row is marked as verified if the user asked for it or the window is in verify mode, and in
    // both cases only if May_Verify agrees.
    const bool verifies = (blnVerifyOnSave || state.blnVerifyMode) && May_Verify();
    return {grid->TextMatrix(row, RequestNum),
            {cells, QString::number(row), state.strAccessionNum, state.strRemarks, "",
             dateTimeText(state.dteSampleSubmitted) + ' ', state.dteLRATime, state.strLogbookArg, state.strEmployeeCode,
             verifies ? "Y" : "N", state.strResultMethod, state.dteDateFinished}};
}

bool frmWithNormalValues::Save_Result() {
    // Text still standing in the open box would be missing from the grid and thus from the save. A
    // box without changes is skipped, as it merely shows the cell.
    if (frEditResult->isVisible() && txtNewEntry->document()->isModified())
        Take_MultiLine();
    return Save_ResultRows();
}

bool frmWithNormalValues::Save_ResultRows() {
    // Together with the next line this passes the header on to the shared state, from which
    // rowStatement reads. Done after the loop, the rows would carry the old remarks and method.
    Share_Header(txtRemarks->text());
    state.strResultMethod = xcboMethod->text();
    // Removes the rows of an earlier save, which would otherwise be written again along with the
    // new ones.
    strRowStatements.clear();
    for (int row = 1; row < grid->Rows(); ++row)
        if (!trimBlanks(grid->TextMatrix(row, Code)).isEmpty())
            strRowStatements.push_back(rowStatement(row));

    return Save_Transaction(errorMessage, [this] {
        // The number of rows is checked before the first statement, inside the transaction.
        Require_Rows(std::ssize(strRowStatements));
        for (const RowStatement& statement : strRowStatements) {
            statement.run();
            // Stands inside the loop, so three saved rows charge the reagents three times.
            reagents->Charge_Reagents();
        }
    });
}

bool frmWithNormalValues::Save_Entries() {
    // Built in the order of the statements, so that step.index finds the statement that belongs to
    // each request. Without a previous save both lists are empty.
    QStringList requests;
    for (const RowStatement& statement : strRowStatements)
        requests << statement.requestNum;
    return Save_Skeleton({.requests = requests}, [this](const SaveStep& step) { strRowStatements[step.index].run(); });
}

void frmWithNormalValues::Finish_Flow() {
    cnLab().execute("BUILD_FILE..spBuild_LogUserUpdate",
                    {state.strEmployeeCode, "LB", "Saved Result. " + state.strRefNum + '-' + state.strRequestNum});
}

void frmWithNormalValues::Print_Result() {
    Show_ReportFile("LabPrint_With_NormalValues.RPT",
                    {state.strHospitalAddress, state.strRequestNum, state.strEmployeeName}, "Laboratory Result",
                    {"Conversion", "SI"}, {state.strRequestNum});
}

const WindowRegistration<frmWithNormalValues> registration("frmWithNormalValues");

} // namespace

} // namespace ostravel
