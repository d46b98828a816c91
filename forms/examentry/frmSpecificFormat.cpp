/*
 * Runs the window for exams whose result is a set of text lines in two result columns, one grid
 * for each. Loading reads both grids in different entry modes and then splits multi-line cells
 * into single rows. Saving joins the rows of both grids into one list and writes them all in one
 * step of the save sequence.
 */
#include "forms/examentry/ExamEntryForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

constexpr int lineHeightTwips = 800;

/// Gives each line of the format text a row of its own, and drops the blank ones.
void Split_ResultLines(ExamEntry* grid) {
    // Accepts line ends with and without a carriage return, so that none is left at the end of a
    // line.
    static const QRegularExpression lineEnd("\r?\n");
    QList<QStringList> rows;
    for (int row = 1; row < grid->Rows(); ++row) {
        QString value = grid->TextMatrix(row, ExamEntry::Value);
        // The value goes to the first line that is not blank. A cell with the lines A, blank and B
        // and the value 5 becomes A with 5 and B with no value; both keep the text of the last
        // column.
        for (const QString& line : grid->TextMatrix(row, ExamEntry::Line).split(lineEnd))
            if (!trimBlanks(line).isEmpty())
                rows << QStringList{line, std::exchange(value, {}), grid->TextMatrix(row, grid->Cols() - 1)};
    }
    // The grid may be cut down to its headings only now, after all its cells have been copied.
    grid->setRows(1);
    for (const QStringList& texts : std::as_const(rows))
        grid->appendRow(texts);
    grid->setLineHeight(lineHeightTwips);
}

class frmSpecificFormat : public ExamEntryForm {
public:
    frmSpecificFormat();

    // Here the result of loading the header tells whether a saved result exists, so the header is
    // read again on each call.
    void Fill_Results() override { Show_ResultHeader(Load_ResultHeader()); }
    bool Save_Entries() override;
    void Print_Result() override { Show_ExamReport("Department of Laboratory Medicine"); }

private:
    void Form_Load() override;
    QList<SaveRow> Build_SaveList() const;

    ControlArray<ExamEntry> grids = addArray<ExamEntry>("ExamEntry", 2);
};

frmSpecificFormat::frmSpecificFormat()
    : ExamEntryForm("frmSpecificFormat", {.flow = Flow::Simple, .longCaptions = true, .historyKey = false},
                    "Saving Progress") {
    setEntries({{"Date Released", finished}, {"LRA Logbook Time", lra}},
               pages(add<Tabs>("SSTab1"), {{" Result Column &1", grids[1]}, {" Result Column &2", grids[0]}}));
    for (ExamEntry* grid : std::as_const(grids))
        grid->setVisibleRows(15);
    setButtonTips("For Med Tech");
    moveOnWithEnter(*this, {lra.date, lra.time});
}

void frmSpecificFormat::Form_Load() {
    ExamEntryForm::Form_Load();
    // In one and the same mode both grids would read one column, and the save would copy it over the other.
    Load_Grid(grids[0], state.intEntryMode == ExamEntry::otherColumnMode ? 0 : state.intEntryMode);
    Load_Grid(grids[1], ExamEntry::otherColumnMode);
    // Splitting needs loaded grids, and it must precede a save, which stores one record per grid
    // row.
    std::ranges::for_each(grids, Split_ResultLines);
}

QList<SaveRow> frmSpecificFormat::Build_SaveList() const {
    QList<SaveRow> rows;
    for (qsizetype index = 0; index < grids.size(); ++index)
        for (int row = 1; row < grids[index]->Rows(); ++row)
            rows << SaveRow{.requestNum = state.strRequestNum,
                            .examCode = state.strExamCode,
                            .resultText = grids[index]->TextMatrix(row, ExamEntry::Value),
                            .position = QString::number(rows.size()),
                            .lineText = grids[index]->TextMatrix(row, ExamEntry::Line),
                            .resultColumn = QString::number(index + 1)};
    return rows;
}

bool frmSpecificFormat::Save_Entries() {
    const QList<SaveRow> rows = Build_SaveList();
    // The step's index is not used, because this one callback writes the whole list. The options
    // name no requests, unlike a save with one request per row.
    return Execute_SaveList({}, rows.size(), [&](const SaveStep&) {
        Require_Rows(rows.size());
        for (const SaveRow& row : rows)
            Save_Row(row, "Saving Result ...");
    });
}

const WindowRegistration<frmSpecificFormat> registration("frmSpecificFormat");

} // namespace

} // namespace ostravel
