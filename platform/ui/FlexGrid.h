#pragma once

#include "platform/data/Recordset.h"
#include "platform/ui/Event.h"

#include <QTableWidget>

namespace ostravel {

/// A grid of texts. Row 0 holds the headings and the data rows count from 1; widths are in twips.
/// A cell outside the grid is an error. The user moves about in it and cannot type into it.
class FlexGrid : public QTableWidget {
public:
    /// Starts with one empty data row.
    explicit FlexGrid(int columns = 2);

    /// The number of rows, the heading row included.
    int Rows() const { return rowCount() + 1; }
    void setRows(int rows) { setRowCount(std::max(rows - 1, 0)); }
    int Cols() const { return columnCount(); }
    void setCols(int columns);
    /// Leading columns that are shaded and stay in place when the others scroll.
    int FixedCols() const { return fixedColumns; }
    void setFixedCols(int count);

    QString TextMatrix(int row, int column) const;
    void setTextMatrix(int row, int column, const QString& text);
    /// Writes `texts` from column `first` on.
    void setRowTexts(int row, const QStringList& texts, int first = 0);
    /// Adds a last row and returns its number.
    int appendRow(const QStringList& texts = {});
    /// Empties every cell and heading.
    void Clear();
    /// Shows a recordset under its column names, after the fixed columns.
    void bind(const Recordset& records);

    /// The current cell. Its row is 0 only when there are no data rows.
    int Row() const { return rowCount() == 0 ? 0 : std::max(currentRow(), 0) + 1; }
    int Col() const { return currentColumn() < 0 ? std::min(fixedColumns, Cols() - 1) : currentColumn(); }
    void moveTo(int row, int column);

    /// A width of 0 hides the column. No column is narrower than its heading.
    void setColWidth(int column, int twips);
    void setColWidths(const QList<int>& twips);
    /// Widens each shown column that would cut off one of its texts.
    void fitColumnsToTexts();
    /// Lets this column take the width that the others leave.
    void stretchColumn(int column);
    void setColAlignment(int column, Qt::Alignment alignment);
    void setRowHeightTwips(int row, int twips);
    /// The item of a data cell, for its colours and font.
    QTableWidgetItem* cell(int row, int column);
    /// Where a data cell lies in the viewport.
    QRect cellRect(int row, int column) const;

    /// The height that the grid asks for.
    void setVisibleRows(int rows);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    /// The user has clicked or double-clicked the data cell at (row, column).
    Event<int, int> Click;
    Event<int, int> DblClick;

protected:
    QModelIndex indexOf(int row, int column) const { return model()->index(row - 1, column); }
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void showEvent(QShowEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Delegate;
    void requireCell(int row, int column) const;
    int fixedWidth() const;
    void placeFixedColumns();
    int heightFor(int rows) const;

    QTableView* fixedView = nullptr;
    QHash<int, Qt::Alignment> alignments;
    int fixedColumns = 0;
    int visibleRows = 6;
};

} // namespace ostravel
