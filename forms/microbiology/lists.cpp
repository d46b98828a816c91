/*
 * Finds a grid row by the start of a cell's text, and turns a frame into a boxed, opaque panel
 * over a window.
 */
#include "forms/microbiology/lists.h"

#include "platform/ui/navigation.h"

namespace ostravel {

std::optional<int> findRow(const FlexGrid& grid, int column, const QString& key) {
    // Row 0 is skipped as it holds no data. An empty key matches the first data row.
    for (int row = 1; row < grid.Rows(); ++row)
        if (grid.TextMatrix(row, column).startsWith(key, Qt::CaseInsensitive))
            return row;
    return std::nullopt;
}

void floatOver(QWidget& window, QFrame* frame) {
    frame->setParent(&window);
    frame->setFrameStyle(QFrame::Box);
    frame->setAutoFillBackground(true);
    frame->hide();
    floatOverWindow(frame);
}

} // namespace ostravel
