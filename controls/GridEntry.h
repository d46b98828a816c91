#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/controls.h"

#include <QSet>

namespace ostravel {

/// A grid whose cells take typing, except in fixed and locked columns.
///
/// Typing replaces a cell's text; F2 or a double-click edits it, and Escape takes the edit back. Enter moves down,
/// and out of the grid from the last row. A cell holds each change at once, so no entry waits in an open editor.
class GridEntry : public FlexGrid {
public:
    explicit GridEntry(int columns = 2);

    void LockColumn(int column, bool locked = true);
    /// The column's cells are edited as texts of several lines. Ctrl+Enter starts a new one.
    void setMultiLine(int column) { multiLineColumns.insert(column); }
    bool isOpenForEntry(int row, int column) const;

    QString CurrentText() const { return TextMatrix(Row(), Col()); }
    /// Writes the current cell if it is open for entry, and tells whether it was.
    bool setCurrentText(const QString& text);

    /// The user has changed the text of the current cell.
    Event<> Change;

protected:
    using FlexGrid::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeCellEditor();

private:
    template <class Input>
    class CellEditor;
    QWidget* editor() const;
    void placeEditor();
    void openEditor(const QModelIndex& index, QKeyEvent* firstKey = nullptr);
    void write(const QString& text);

    QSet<int> lockedColumns;
    QSet<int> multiLineColumns;
    QPersistentModelIndex editedIndex;
    QString textBefore;
    CellEditor<TextBox>* lineEditor;
    CellEditor<MultiLineBox>* textEditor;
};

} // namespace ostravel
