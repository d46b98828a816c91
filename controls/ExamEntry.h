#pragma once

#include "controls/GridEntry.h"
#include "platform/data/Connection.h"

#include <span>

namespace ostravel {

/// The exam-entry grid. It reads a request's rows, with their saved results, and takes typing in one column.
///
/// A row is an examination, or for form type "4" a line of the format. A format without a saved result arrives whole
/// in the first row. The last column holds the row's own request number.
class ExamEntry : public GridEntry {
public:
    enum ExamColumn { Code, Exam, Result, NormalValue, Flag, Low, High, Unit, Request };
    enum LineColumn { Line, Value };
    /// The entry mode that reads the other of a specific format's two columns.
    static constexpr int otherColumnMode = 4;

    ExamEntry();

    void LoadEntries(const QString& requestNum, int entryMode);
    /// Lays out what LoadEntries has read.
    void ShowEntries();
    void EndEdit() { closeCellEditor(); }

    /// The least height of a row, in twips. A row grows with its texts, up to a few lines.
    void setLineHeight(int twips);
    void setRowColor(int row, QColor colour);

    Connection* DataConnection = nullptr;

protected:
    QModelIndex indexAt(const QPoint& point) const override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct ColumnLayout;
    void showColumns(std::span<const ColumnLayout> columns, int entry);
    void fitRow(int index);
    void fitRows();

    QString formType;
    Recordset entries;
    int entryColumn = Result;
    int lineHeight;
};

} // namespace ostravel
