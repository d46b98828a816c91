#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Window.h"

namespace ostravel {

/// A dialog in which the user chooses one row of a list, by double-click or Enter.
class ListDialog : public Window {
protected:
    ListDialog(const QString& name, const QString& caption, const QString& gridName);

    /// Takes over the values of a row. It is never called for an empty row.
    virtual void Take_Row(int row) = 0;
    /// Takes the current row, if there is one, and closes the dialog.
    void Choose();

    /// Enter in `box` runs `search` with its text; Down goes on to the list.
    void searchFrom(TextBox* box, std::function<void(const QString&)> search);
    /// Shows the rows, if there are any, and gives the list the focus.
    void Show_Rows(const Recordset& rows, const QList<int>& widths);

    FlexGrid* const grid;
};

} // namespace ostravel
