/*
 * Presents a table widget whose row numbers lie one above Qt's: row 0 is the horizontal header and
 * row n is the model's row n - 1, and the methods here translate between the two. Texts live in
 * the model's items, while column alignments and the count of fixed columns live in the grid,
 * where the delegate reads them at each drawing. Fixed columns scroll away in the grid itself; an
 * overlay view on the same model is laid over them. Geometry updates and scrolling both end by
 * placing that overlay again, so it follows changes of width, height and position.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/automation/errors.h"
#include "platform/ui/look.h"
#include "platform/ui/messages.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace ostravel {

namespace {

constexpr int rowPixels = 22;

void setUpView(QTableView* view) {
    view->verticalHeader()->hide();
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(rowPixels);
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setSectionsClickable(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab is left to move the focus out of the grid instead of from cell to cell.
    view->setTabKeyNavigation(false);
}

} // namespace

// Serves the grid and its overlay alike: both show the same model, so a column number means the
// same in either.
class FlexGrid::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = grid->alignments.value(index.column(), Qt::AlignLeft) | Qt::AlignVCenter;
        // Only the drawn text loses its carriage returns; the item keeps them.
        option->text.remove('\r');
        // A background set on the cell itself wins over the shading.
        if (index.column() < grid->fixedColumns && option->backgroundBrush.style() == Qt::NoBrush)
            option->backgroundBrush = colours::shaded;
    }

private:
    FlexGrid* grid;
};

FlexGrid::FlexGrid(int columns) : QTableWidget(1, 0) {
    setUpView(this);
    // The scroll bar must count in pixels, because scrollTo() subtracts a pixel distance from its
    // value.
    setHorizontalScrollMode(ScrollPerPixel);
    setItemDelegate(new Delegate(this));
    setCols(columns);
    connect(this, &QTableWidget::cellClicked,
            [this](int row, int column) { guarded([&] { Click(row + 1, column); }); });
    connect(this, &QTableWidget::cellDoubleClicked,
            [this](int row, int column) { guarded([&] { DblClick(row + 1, column); }); });
}

void FlexGrid::setCols(int columns) {
    const int before = columnCount();
    setColumnCount(columns);
    // Each new column gets a heading item at once: setTextMatrix() writes row 0 only through an
    // existing one, and would otherwise fall through to setItem() with row -1.
    for (int column = before; column < columns; ++column)
        setHorizontalHeaderItem(column, new QTableWidgetItem(""));
}

void FlexGrid::setFixedCols(int count) {
    fixedColumns = count;
    viewport()->update();
}

void FlexGrid::requireCell(int row, int column) const {
    if (row < 0 || row >= Rows() || column < 0 || column >= Cols())
        fail(Error::SubscriptOutOfRange, "Subscript out of range");
}

QString FlexGrid::TextMatrix(int row, int column) const {
    requireCell(row, column);
    const QTableWidgetItem* found = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
    return found ? found->text() : QString();
}

void FlexGrid::setTextMatrix(int row, int column, const QString& text) {
    requireCell(row, column);
    // Blank text creates no item, so an untouched cell has none and TextMatrix() reads it as
    // empty.
    if (QTableWidgetItem* found = row == 0 ? horizontalHeaderItem(column) : item(row - 1, column))
        found->setText(text);
    else if (!text.isEmpty())
        setItem(row - 1, column, new QTableWidgetItem(text));
}

QTableWidgetItem* FlexGrid::cell(int row, int column) {
    // The heading row is turned into -1 so that the check refuses it, as only data cells are
    // handed out here.
    requireCell(row == 0 ? -1 : row, column);
    if (!item(row - 1, column))
        setItem(row - 1, column, new QTableWidgetItem);
    return item(row - 1, column);
}

QRect FlexGrid::cellRect(int row, int column) const {
    return visualRect(indexOf(row, column));
}

void FlexGrid::setRowTexts(int row, const QStringList& texts, int first) {
    for (const QString& text : texts)
        setTextMatrix(row, first++, text);
}

int FlexGrid::appendRow(const QStringList& texts) {
    const int row = Rows();
    setRows(row + 1);
    setRowTexts(row, texts);
    return row;
}

void FlexGrid::Clear() {
    clearContents();
    // clearContents() leaves the headings, so they are overwritten with one empty string per
    // column. The numbers of rows and columns stay.
    setRowTexts(0, QStringList(Cols()));
}

void FlexGrid::bind(const Recordset& records) {
    Clear();
    // With 1 fixed column and 5 records of 3 columns, the grid gets 4 columns and 6 rows; record 0
    // goes to row 1, columns 1 to 3, and column 0 stays blank.
    setCols(fixedColumns + int(records.columns().size()));
    setRows(records.size() + 1);
    setRowTexts(0, records.columns(), fixedColumns);
    for (int row = 1; row < Rows(); ++row)
        setRowTexts(row, records.at(row - 1).texts(0, Cols() - fixedColumns), fixedColumns);
    if (!records.isEmpty())
        moveTo(1, fixedColumns);
}

void FlexGrid::moveTo(int row, int column) {
    requireCell(row, column);
    setCurrentIndex(indexOf(row, column));
}

void FlexGrid::setColWidth(int column, int twips) {
    // A negative width shows the column again at the width it already had.
    setColumnHidden(column, twips == 0);
    if (twips > 0)
        setColumnWidth(column, pixels(twips));
}

void FlexGrid::setColWidths(const QList<int>& twips) {
    for (int column = 0; column < std::min(int(twips.size()), Cols()); ++column)
        setColWidth(column, twips[column]);
}

void FlexGrid::fitColumnsToTexts() {
    constexpr int padding = 12;
    for (int column = 0; column < Cols(); ++column)
        for (int row = 1; row < Rows() && !isColumnHidden(column); ++row)
            if (const QString text = TextMatrix(row, column); !text.isEmpty())
                setColumnWidth(column, std::max(columnWidth(column), fontMetrics().size(0, text).width() + padding));
}

void FlexGrid::stretchColumn(int column) {
    horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
}

void FlexGrid::setColAlignment(int column, Qt::Alignment alignment) {
    // Data cells take this from the delegate at drawing time, so rows added later follow it too;
    // the heading has to be told separately.
    alignments[column] = alignment;
    if (QTableWidgetItem* heading = horizontalHeaderItem(column))
        heading->setTextAlignment(alignment | Qt::AlignVCenter);
    viewport()->update();
}

void FlexGrid::setRowHeightTwips(int row, int twips) {
    setRowHeight(row - 1, pixels(twips));
}

void FlexGrid::setVisibleRows(int rows) {
    visibleRows = rows;
    updateGeometry();
}

int FlexGrid::heightFor(int rows) const {
    // Counts rows at the default height, whatever heights single rows were given. A heading of 24,
    // 6 rows and a frame of 1 make 24 + 132 + 2 = 158 pixels.
    return horizontalHeader()->sizeHint().height() + rows * rowPixels + 2 * frameWidth();
}

QSize FlexGrid::sizeHint() const {
    return {300, heightFor(visibleRows)};
}

QSize FlexGrid::minimumSizeHint() const {
    return {120, heightFor(std::min(visibleRows, 3))};
}

int FlexGrid::fixedWidth() const {
    int width = 0;
    for (int column = 0; column < fixedColumns; ++column)
        width += columnWidth(column);
    return width;
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableWidget::scrollTo(index, hint);
    // Qt counts a cell under the overlay as visible. With fixed columns 80 wide and a cell
    // starting at 50, the grid scrolls back by 30; the bar stops at 0 by itself.
    if (const int covered = fixedWidth() - visualRect(index).left(); covered > 0 && index.isValid())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - covered);
}

void FlexGrid::showEvent(QShowEvent* event) {
    QTableWidget::showEvent(event);
    // Passes made while the grid was hidden returned early, so the widths and the overlay are
    // settled now.
    updateGeometries();
}

void FlexGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    if (!isVisible())
        return;
    for (int column = 0; column < Cols(); ++column) {
        if (isColumnHidden(column) || !horizontalHeaderItem(column) || TextMatrix(0, column).trimmed().isEmpty())
            continue;
        const int needed = horizontalHeader()->sectionSizeHint(column);
        // A stretched column gets its width from the header. Others are only widened, so a
        // repeated pass leaves them as they are.
        if (columnWidth(column) < needed && horizontalHeader()->sectionResizeMode(column) != QHeaderView::Stretch)
            setColumnWidth(column, needed);
    }
    placeFixedColumns();
}

void FlexGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    // Vertical scrolling matters as well, since the overlay has a scroll position of its own.
    placeFixedColumns();
}

/// While the grid is scrolled sideways, a second view of the same cells covers its left edge.
void FlexGrid::placeFixedColumns() {
    const bool needed = fixedColumns > 0 && horizontalScrollBar()->value() > 0;
    // The overlay is made when first needed, then kept and merely hidden while the grid stands at
    // its left edge.
    if (needed && !fixedView) {
        fixedView = new QTableView(this);
        setUpView(fixedView);
        fixedView->setModel(model());
        fixedView->setItemDelegate(new Delegate(this));
        fixedView->setFrameShape(NoFrame);
        fixedView->setFocusPolicy(Qt::NoFocus);
        // Clicks pass through to the grid beneath, which reports them.
        fixedView->setAttribute(Qt::WA_TransparentForMouseEvents);
        fixedView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fixedView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (!fixedView)
        return;
    fixedView->setVisible(needed);
    for (int column = 0; column < fixedColumns; ++column) {
        fixedView->setColumnWidth(column, columnWidth(column));
        fixedView->setColumnHidden(column, isColumnHidden(column));
    }
    // Rows must be equally high in both views, or the fixed cells would drift away from the rest
    // of their rows.
    for (int row = 0; row < rowCount(); ++row)
        fixedView->setRowHeight(row, rowHeight(row));
    fixedView->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    // Starts inside the frame and spans heading and viewport. Its width ends at the last fixed
    // column, which cuts off the model's other columns.
    fixedView->setGeometry(frameWidth(), frameWidth(), fixedWidth(),
                           horizontalHeader()->height() + viewport()->height());
    fixedView->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

} // namespace ostravel
