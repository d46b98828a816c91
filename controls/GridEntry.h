#pragma once

#include "platform/ui/FlexGrid.h"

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

private:
    class CellEditor;
    void openEditor(const QModelIndex& index);
    void closeCellEditor();
    void write(const QModelIndex& index, const QString& text);

    QSet<int> lockedColumns;
    CellEditor* editor = nullptr;
};

} // namespace ostravel
