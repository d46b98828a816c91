/*
 * Runs the window in which exam results are typed into one grid and saved row by row. The form
 * type, or the value type for a profile, decides whether rows hold text or are judged against
 * limits, and this choice governs the key filter, the flags and the save. Loading fills the grid
 * and then flags its rows; later changes flag the current row again. A save first copies the grid
 * into a list of SaveRow, rewrites the result summary from it, and then stores one row per step.
 */
#include "forms/examentry/ExamEntryForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

constexpr QColor flaggedRow = bgr(0xC0FFFF);
constexpr QColor plainRow = bgr(0xFFFFFF);

// A limit that cannot be read as a number is stored as zero.
QString limitText(const QString& limit) {
    return numberText(parseNumber(limit).value_or(0));
}

class frmNVExams : public ExamEntryForm {
public:
    frmNVExams();

    void Fill_Results() override { Show_ResultHeader(Has_LogbookRow(state.strRequestNum)); }
    bool Save_Entries() override;
    void Print_Result() override { Show_ExamReport(state.strExamName); }

private:
    void Form_Load() override;
    void Flag_Row(int row);
    void Filter_EntryKey(QChar& character) const;
    void Leave_LastRow(Key& key);
    void Insert_Template();
    QList<SaveRow> Build_SaveList() const;
    void Write_Summary(const QList<SaveRow>& rows) const;

    // These members are initialised in the order of their declaration, and the later ones use the
    // earlier. They read the state while the window is constructed, so the request must be in it
    // by then. A form type "P" with value type "9", for example, gives a profile with range rows.
    const bool isProfile = state.strFormType == "P";
    const QString rowType = isProfile ? state.strValueType : state.strFormType;
    const bool hasTextRows = rowType == "2" || rowType == "3";
    const bool hasRangeRows = rowType == "9";

    ExamEntry* grid = add<ExamEntry>("ExamEntry");
    QWidget* Frame1 = add<QWidget>("Frame1");
    QWidget* fraAll = hidden(add<QWidget>("fraAll"));
};

frmNVExams::frmNVExams()
    : ExamEntryForm("frmNVExams",
                    {.flow = Flow::GuardedWithPrintFlag,
                     .printVerifies = false,
                     .savePrints = false,
                     .savePrintButton = Presence::Hidden,
                     .medTechFrameHoldsButtons = false,
                     .instrumentLock = true,
                     .clearsOutcome = true},
                    "Processing") {
    auto* tip =
        add<Label>("Label2", "Press F4 to insert Result Templates. To Add Result Templates call MIS for instructions.");
    setColour(tip, QPalette::WindowText, colours::hint);
    QWidget* pctTips = fill(add<QWidget>("pctTips"),
                            row({picture(add<Label>("Image2"), QStyle::SP_MessageBoxInformation), tip, stretch()}));
    setEntries({{"Date Collected", finished}}, fill(Frame1, column({grow(grid), pctTips})),
               {fill(fraAll, hidden(cmdSavePrint))});
    setPreferredSize(15000, 0);
    txtAccNum->setText(" ");
    setButtonTips("For Clerk");

    grid->Change.add([this] { Flag_Row(grid->Row()); });
    onKeyPress(grid, [this](QChar& character) { Filter_EntryKey(character); });
    onKeyDown(grid, [this](Key& key) { Leave_LastRow(key); });
    onKey(grid, Qt::Key_F4, [this] { Insert_Template(); });
}

void frmNVExams::Form_Load() {
    ExamEntryForm::Form_Load();
    Lock_ForInstrument({Frame1});
    Load_Grid(grid, state.intEntryMode);
    // Row 0 holds the column headings, so results begin at row 1. Loaded rows are flagged here
    // because they too may lie outside their limits.
    for (int row = 1; row < grid->Rows(); ++row)
        Flag_Row(row);
    chkFinal->setVisible(state.strFormType == "6");
}

void frmNVExams::Flag_Row(int row) {
    if (!hasRangeRows)
        return;
    const QString flag = rangeFlag(grid->TextMatrix(row, ExamEntry::Result), grid->TextMatrix(row, ExamEntry::Low),
                                   grid->TextMatrix(row, ExamEntry::High));
    grid->setTextMatrix(row, ExamEntry::Flag, flag);
    // Plain is set explicitly, so that a row loses its colour once the result is corrected.
    grid->setRowColor(row, flag.isEmpty() ? plainRow : flaggedRow);
}

void frmNVExams::Filter_EntryKey(QChar& character) const {
    toCapital(character);
    // A profile gets this filter even if its rows hold text. Backspace and Enter are in the list
    // because they arrive as characters too, and would be refused otherwise.
    if ((hasRangeRows || isProfile) && !QStringView(u"1234567890.<>\b\r").contains(character))
        character = {};
}

void frmNVExams::Leave_LastRow(Key& key) {
    // Acts only on Enter without Ctrl in the last row; with 4 rows including the headings, that is
    // row 3. Other keys are left to the grid.
    if (!key.isEnter() || key.modifiers.testFlag(Qt::ControlModifier) || grid->Row() + 1 != grid->Rows())
        return;
    key.consumed = true;
    fraAll->show();
    cmdSave->setFocus();
}

void frmNVExams::Insert_Template() {
    const int row = grid->Row();
    if (row == 0)
        return;
    const QString text = Search_Template(grid->TextMatrix(row, ExamEntry::Code));
    if (text.isEmpty())
        return;
    // The edit is closed before the cell is read, since the template is appended to what the cell
    // holds.
    grid->EndEdit();
    grid->setTextMatrix(row, ExamEntry::Result, grid->TextMatrix(row, ExamEntry::Result) + "\r\n" + text);
    Flag_Row(row);
}

QList<SaveRow> frmNVExams::Build_SaveList() const {
    // More than two grid rows mean at least two results below the headings. Outside a profile,
    // each of these carries its own request number; a single result belongs to the current
    // request.
    const bool rowsHaveOwnRequests = !isProfile && grid->Rows() > 2;
    QList<SaveRow> rows;
    // List index 0 is grid row 1. No row may be skipped here, because Save_Entries uses the same
    // offset to find the exam's name.
    for (int index = 0; index + 1 < grid->Rows(); ++index) {
        const auto cell = [&](ExamEntry::ExamColumn column) { return grid->TextMatrix(index + 1, column); };
        SaveRow row{.requestNum = rowsHaveOwnRequests ? cell(ExamEntry::Request) : state.strRequestNum,
                    .examCode = cell(ExamEntry::Code),
                    .resultText = cell(ExamEntry::Result)};
        if (isProfile)
            row.position = QString::number(index);
        if (hasRangeRows) {
            row.lowLimit = limitText(cell(ExamEntry::Low));
            row.highLimit = limitText(cell(ExamEntry::High));
            row.unit = cell(ExamEntry::Unit);
            // A result of 5.4 is stored as a number and its text is emptied. One that does not
            // parse keeps its text and leaves the number empty.
            if (const auto number = parseNumber(row.resultText)) {
                row.numericResult = numberText(*number);
                row.resultText.clear();
            }
        }
        rows << row;
    }
    return rows;
}

void frmNVExams::Write_Summary(const QList<SaveRow>& rows) const {
    // The old summary is removed for range rows as well, although only text rows write a new one.
    Delete_ResultSummary();
    if (hasTextRows)
        for (const SaveRow& row : rows)
            Save_ResultSummary(row.resultText + "; Remarks: " + state.strRemarks);
}

bool frmNVExams::Save_Entries() {
    // Only row types "2", "3" and "9" pass; others are refused before anything is written.
    if (!hasTextRows && !hasRangeRows) {
        notSavedMessage("Results of this type of examination cannot be saved");
        return false;
    }
    const QList<SaveRow> rows = Build_SaveList();
    // One entry per row, repeats included: a profile with three rows lists its request three
    // times. That keeps the step index in line with the rows.
    QStringList requests;
    for (const SaveRow& row : rows)
        requests << row.requestNum;

    // The message is passed by reference, so the save sequence sees whichever one is set when a
    // failure occurs.
    FailureMessage failureMessage = notSavedMessage;
    const SaveOptions save{.prepare =
                               [&] {
                                   // If writing the summary throws, the line that restores the
                                   // message is not reached, and the failure is reported with this
                                   // one.
                                   failureMessage = errorMessage;
                                   Write_Summary(rows);
                                   failureMessage = notSavedMessage;
                               },
                           .requests = requests,
                           .failureMessage = std::ref(failureMessage)};
    return Execute_SaveList(save, rows.size(), [&](const SaveStep& step) {
        Save_Row(rows[step.index], "Saving " + grid->TextMatrix(step.index + 1, ExamEntry::Exam) + "...");
    });
}

const WindowRegistration<frmNVExams> registration("frmNVExams");

} // namespace

} // namespace ostravel
