#include "controls/ExamEntry.h"

#include "platform/automation/errors.h"
#include "platform/ui/look.h"

#include <QHeaderView>

namespace ostravel {

struct ExamEntry::ColumnLayout {
    const char* heading;
    /// The column of the rows that were read, if any.
    const char* source;
    /// In twips; 0 hides the column.
    int width;
    bool hiddenWhenEmpty = false;
};

ExamEntry::ExamEntry() : lineHeight(verticalHeader()->defaultSectionSize() + 2) {
    setVerticalScrollMode(ScrollPerPixel);
    setVisibleRows(12);
    connect(this, &QTableWidget::itemChanged, [this](const QTableWidgetItem* item) { fitRow(item->row()); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &ExamEntry::fitRows);
}

void ExamEntry::LoadEntries(const QString& requestNum, int entryMode) {
    if (!DataConnection)
        fail(Error::InvalidCall, "The exam-entry grid has no connection.");
    formType = DataConnection->execute("Lab_Get_PatientInformation", {requestNum}).texts("FormType").value(0);
    entries = DataConnection->execute(formType == "4" ? "Lab_ExamEntry_GetLines" : "Lab_ExamEntry_GetRows",
                                      {requestNum, QString::number(entryMode)});
}

void ExamEntry::ShowEntries() {
    static constexpr ColumnLayout lineColumns[] = {
        {"Item", "LineText", 5000}, {"Result", "Result", 4000}, {"Request", "RequestNum", 0}};
    if (formType == "4")
        return showColumns(lineColumns, Value);

    const int rangeWidth = formType == "9" ? 1050 : 0;
    const ColumnLayout examColumns[] = {
        {"Code", "ExamID", 900},           {"Examination", "Exam", 3600},
        {"Result", "Result", 3000},        {"Normal Value", "NormalValue", 2100, true},
        {"Flag", nullptr, rangeWidth},     {"Low", "LowLimit", rangeWidth},
        {"High", "HighLimit", rangeWidth}, {"Unit", "Unit", 1400, true},
        {"Request", "RequestNum", 1300},
    };
    showColumns(examColumns, Result);
}

void ExamEntry::showColumns(std::span<const ColumnLayout> columns, int entry) {
    entryColumn = entry;
    Clear();
    setCols(int(columns.size()));
    setRows(entries.size() + 1);
    setFixedCols(entry);
    for (int column = 0; column < Cols(); ++column) {
        const ColumnLayout& layout = columns[column];
        const QStringList texts = layout.source ? entries.texts(layout.source) : QStringList();
        setTextMatrix(0, column, layout.heading);
        setColWidth(column, layout.hiddenWhenEmpty && texts.join("").isEmpty() ? 0 : layout.width);
        LockColumn(column, column != entry);
        for (int row = 1; row < Rows(); ++row)
            setTextMatrix(row, column, texts.value(row - 1));
    }
    setMultiLine(entry);
    stretchColumn(entry);
}

void ExamEntry::setLineHeight(int twips) {
    lineHeight = pixels(twips);
    fitRows();
}

void ExamEntry::setRowColor(int row, QColor colour) {
    for (int column = FixedCols(); column < Cols(); ++column)
        cell(row, column)->setBackground(colour);
}

void ExamEntry::fitRow(int index) {
    constexpr int padding = 6;
    // A long result scrolls inside its cell, so that the row's code and examination stay in sight beside it.
    constexpr int tallestRowLines = 6;
    const int tallest = std::max(lineHeight, tallestRowLines * fontMetrics().lineSpacing() + padding);
    setRowHeight(index, std::clamp(sizeHintForRow(index) + padding, lineHeight, tallest));
}

void ExamEntry::fitRows() {
    for (int index = 0; index < rowCount(); ++index)
        fitRow(index);
}

// A click or an arrow key always leads to the cell that takes typing, so no typed result goes nowhere.
QModelIndex ExamEntry::indexAt(const QPoint& point) const {
    return GridEntry::indexAt(point).siblingAtColumn(entryColumn);
}

QModelIndex ExamEntry::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    return GridEntry::moveCursor(action, modifiers).siblingAtColumn(entryColumn);
}

// The grid slides under the pointer when a click into it shrinks the remarks box. That must not pick another row.
void ExamEntry::mouseMoveEvent(QMouseEvent*) {}

} // namespace ostravel
