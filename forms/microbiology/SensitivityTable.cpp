/*
 * Edits sensitivity results in a grid with one row for each antibiotic and three columns for each
 * organism. A single text box floats over the current cell and writes each edit straight into it,
 * so the grid always holds the data and the box can be hidden at any time. Moving to another cell
 * or scrolling hides the box; EnterCell shows it again. Setup_Grid has to run first, because the
 * other methods count on its columns and on at least one row below the heading.
 */
#include "forms/microbiology/SensitivityTable.h"

#include "core/modMain.h"
#include "forms/microbiology/lists.h"

#include <QKeyEvent>

namespace ostravel {

namespace {

/// The last three are those of the first organism. The other organisms follow alike.
enum Column { Margin, Code, Description, Reference, Reading, Result };
constexpr int columnsPerOrganism = 3;
// Organism n, counted from 0, has its Reference, Reading and Result in columns 3 + 3n to 5 + 3n.
// The second one uses 6, 7 and 8.
constexpr int lastColumn = Description + columnsPerOrganism * SensitivityTable::organismCount;

constexpr char allowedCharacters[] = "1234567890.SIRMDCN*<>=+-/";

bool isLocked(int column) {
    return column < Reference;
}

} // namespace

SensitivityTable::SensitivityTable(Window& window, TextBox* txtAntibiotic)
    : txtInput(window.add<TextBox>("txtInput")), txtAntibiotic(txtAntibiotic) {
    setFixedCols(1);
    setVisibleRows(16);
    // As a child of the viewport, the box can take the rectangle of a cell as its own geometry.
    txtInput->setParent(viewport());
    txtInput->setAlignment(Qt::AlignHCenter);
    txtInput->hide();

    Click.add([this](int, int) { EnterCell(); });
    // textEdited reports only what the user types. Filling the box with setText does not write
    // back to a cell.
    on(txtInput, &QLineEdit::textEdited, [this] { setTextMatrix(Row(), Col(), txtInput->text()); });
    window.onKeyPress(txtInput, [](QChar& typed) { typed = Filter_Key(typed, allowedCharacters, true); });
    window.onKey(txtInput, Qt::Key_Return, [this] { Next_Row(false); });
    window.onKey(txtInput, Qt::Key_Down, [this] { Next_Row(false); });
    window.onKey(txtInput, Qt::Key_Up, [this] { Next_Row(true); });
    window.onKey(txtInput, Qt::Key_Right, [this] { Next_EnabledCol(true); });
    window.onKey(txtInput, Qt::Key_Left, [this] { Next_EnabledCol(false); });
    window.onKey(txtInput, Qt::Key_Escape, [this] { Commit_Cell(); });
    window.onKey(this, Qt::Key_F3, [this, txtAntibiotic] {
        Hide_Editor();
        txtAntibiotic->setFocus();
    });

    on(txtAntibiotic, &QLineEdit::textChanged, [this] { Find_Antibiotic(); });
    window.onGotFocus(txtAntibiotic, [txtAntibiotic] { txtAntibiotic->clear(); });
    window.onKey(txtAntibiotic, Qt::Key_Return, [this] {
        moveTo(Row(), Reference);
        EnterCell();
    });
}

void SensitivityTable::Setup_Grid(const Recordset& antibiotics) {
    bind(antibiotics);
    // An empty record set still gets one row, so that moveTo(1, Result) has a target.
    // Show_CellEditor refuses that row.
    setRows(std::max(Rows(), 2));
    setCols(lastColumn + 1);
    setColWidths({0, 500, 3800});
    // The third caption is the organism's number, which results() reads back from the heading.
    for (int organism = 0; organism < organismCount; ++organism)
        setRowTexts(0, {"Reference", "Reading", QString::number(organism + 1)},
                    Reference + organism * columnsPerOrganism);
    for (int column = Reference; column <= lastColumn; ++column) {
        setColWidth(column, 1000);
        setColAlignment(column, Qt::AlignHCenter);
    }
    for (int row = 1; row < Rows(); ++row)
        for (int column = Result; column <= lastColumn; column += columnsPerOrganism)
            cell(row, column)->setBackground(colours::shaded);
    fitColumnsToTexts();
    stretchColumn(Description);
    moveTo(1, Result);
}

void SensitivityTable::Show_FirstRow() {
    moveTo(1, Col());
}

// A click on the code or the description goes to the first organism's result in the same row.
void SensitivityTable::EnterCell() {
    if (isLocked(Col()))
        moveTo(Row(), Result);
    Show_CellEditor(TextMatrix(Row(), Col()), Col());
}

void SensitivityTable::Show_CellEditor(const QString& strText, int intCol) {
    // A row without a code is only the filler of an empty table: what was typed there would belong to no antibiotic.
    if (isLocked(intCol) || TextMatrix(Row(), Code).isEmpty())
        return;
    // Scrolling comes first: it moves the cell and also hides the box through scrollContentsBy.
    scrollTo(indexOf(Row(), intCol));
    txtInput->setGeometry(cellRect(Row(), intCol));
    txtInput->setText(strText);
    txtInput->show();
    setTabOrder(this, txtInput);
    txtInput->setFocus();
    // With everything selected, the next key replaces the old value.
    txtInput->selectAll();
}

void SensitivityTable::Hide_Editor() {
    // The table takes the focus before the box disappears, so that the arrow keys keep working in
    // it.
    if (txtInput->hasFocus())
        setFocus();
    // Otherwise its page would hand it the focus again on coming back.
    txtInput->clearFocus();
    txtInput->hide();
}

// Escape closes the box only on an empty text or a complete result, in either case: "r" or "S*"
// closes it, "12" leaves it open. The cell already holds the text, so nothing is undone.
void SensitivityTable::Commit_Cell() {
    if (QStringList{"S", "I", "R", "S*", "I*", "R*", ""}.contains(txtInput->text().toUpper()))
        Hide_Editor();
}

void SensitivityTable::Next_Row(bool bUp) {
    // Stops at the first and the last antibiotic instead of wrapping round.
    moveTo(std::clamp(Row() + (bUp ? -1 : 1), 1, Rows() - 1), Col());
    EnterCell();
}

// A step out of the editable columns goes to the first Reference of the next row, or of the same
// row when it is the last.
void SensitivityTable::Next_EnabledCol(bool bForward) {
    const int next = Col() + (bForward ? 1 : -1);
    if (isLocked(next) || next > lastColumn)
        moveTo(std::min(Row() + 1, Rows() - 1), Reference);
    else
        moveTo(Row(), next);
    EnterCell();
}

void SensitivityTable::Find_Antibiotic() {
    Hide_Editor();
    // Without a match the current row stays.
    const int row = findRow(*this, Description, txtAntibiotic->text()).value_or(Row());
    moveTo(row, Description);
    scrollTo(indexOf(row, Description));
    selectionModel()->select(indexOf(row, Description), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Empties the columns from the first Reference on; codes and descriptions remain.
void SensitivityTable::Clear_Results() {
    txtInput->clear();
    for (int row = 1; row < Rows(); ++row)
        setRowTexts(row, QStringList(organismCount * columnsPerOrganism), Reference);
}

// Lists organism by organism, and only rows that have a result; a reference or reading alone is
// left out. For the second organism the offset is 3: result from column 8, reference from 6,
// reading from 7, and the number "2" from the heading.
QList<QStringList> SensitivityTable::results() const {
    QList<QStringList> all;
    for (int offset = 0; Result + offset <= lastColumn; offset += columnsPerOrganism)
        for (int row = 1; row < Rows(); ++row)
            if (const QString result = TextMatrix(row, Result + offset); !result.isEmpty())
                all << QStringList{TextMatrix(row, Code), TextMatrix(row, Reference + offset),
                                   TextMatrix(0, Result + offset), TextMatrix(row, Reading + offset), result};
    return all;
}

// The box would otherwise stay over the old cell while its edits went to the new one.
void SensitivityTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    Hide_Editor();
    FlexGrid::currentChanged(current, previous);
}

void SensitivityTable::scrollContentsBy(int dx, int dy) {
    Hide_Editor();
    FlexGrid::scrollContentsBy(dx, dy);
}

// The grid handles the key first, and comparing the cell before and after shows whether it moved.
// Return and Enter open the box even when it did not.
void SensitivityTable::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    FlexGrid::keyPressEvent(event);
    if (currentIndex() != before || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        guarded([this] { EnterCell(); });
}

} // namespace ostravel
