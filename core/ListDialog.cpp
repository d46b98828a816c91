#include "core/ListDialog.h"

#include <QHeaderView>

namespace ostravel {

ListDialog::ListDialog(const QString& name, const QString& caption, const QString& gridName)
    : Window(name, caption), grid(add<FlexGrid>(gridName)) {
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->DblClick.add([this](int, int) { Choose(); });
    onKey(grid, Qt::Key_Return, [this] { Choose(); });
}

void ListDialog::Choose() {
    const int row = grid->Row();
    bool filled = false;
    for (int column = 0; row > 0 && column < grid->Cols(); ++column)
        filled |= !grid->TextMatrix(row, column).isEmpty();
    if (filled)
        Take_Row(row);
    unload();
}

void ListDialog::searchFrom(TextBox* box, std::function<void(const QString&)> search) {
    onKey(box, Qt::Key_Return, [box, search = std::move(search)] { search(box->text()); });
    onKey(box, Qt::Key_Down, [this] { grid->setFocus(); });
}

void ListDialog::Show_Rows(const Recordset& rows, const QList<int>& widths) {
    if (rows.isEmpty())
        return;
    grid->bind(rows);
    grid->setColWidths(widths);
    grid->fitColumnsToTexts();
    grid->setFocus();
}

} // namespace ostravel
