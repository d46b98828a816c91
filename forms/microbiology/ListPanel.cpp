/*
 * Runs a floating search list that a window fills once with load() and then opens and closes as
 * needed. Typing moves the current row to the first match, and select() reports that row through
 * Selected. The widget passed to open() is remembered, so that close() can give it the focus back.
 */
#include "forms/microbiology/ListPanel.h"

#include "core/SharedState.h"
#include "forms/microbiology/lists.h"
#include "platform/data/formats.h"
#include "platform/ui/navigation.h"

#include <QToolButton>

namespace ostravel {

namespace {

constexpr QColor evenRow = bgr(12640511);
constexpr QColor oddRow = bgr(8438015);
constexpr QSize panelSize(380, 420);

} // namespace

ListPanel::ListPanel(Window& window, const Names& names, const char* query, Button* ownButton)
    : searchBox(window.add<TextBox>(names.search)), list(window.add<FlexGrid>(names.list)), query(query),
      frame(window.add<QFrame>(names.panel)) {
    auto* selectButton = window.add<Button>(names.select, "Select");
    auto* closeButton = window.add<QToolButton>(names.close);
    closeButton->setIcon(window.style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);

    QBoxLayout* body = column({"Type in the keyword to find :", row({grow(searchBox), ownButton}), grow(list),
                               row({stretch(), selectButton})});
    body->setContentsMargins(8, 0, 8, 8);
    fill(frame, column({titleBand({}, new Label(names.title), closeButton), grow(body)}));
    floatOver(window, frame);
    frame->resize(panelSize);

    on(searchBox, &QLineEdit::textChanged, [this] { search(); });
    window.onClick(selectButton, [this] { select(); });
    window.onClick(closeButton, [this] { close(); });
}

void ListPanel::load() {
    list->bind(cnLab().query(query));
    // Without a width the code is out of sight, but select() still reads it from the cell.
    list->setColWidth(Code, 0);
    list->stretchColumn(Description);
    for (int row = 1; row < list->Rows(); ++row)
        list->cell(row, Description)->setBackground(row % 2 ? oddRow : evenRow);
}

void ListPanel::open(QPoint place, QWidget* from) {
    opener = from;
    frame->move(place);
    frame->show();
    frame->raise();
    // Chains the panel's own stops, so that Tab walks through them in order.
    const QWidgetList stops = tabStops(frame);
    for (qsizetype index = 1; index < stops.size(); ++index)
        QWidget::setTabOrder(stops[index - 1], stops[index]);
    if (list->Rows() > 1)
        list->moveTo(1, Description);
    // Clearing may start search(), which ignores an empty key and so leaves the list at its top.
    searchBox->clear();
    searchBox->setFocus();
}

void ListPanel::close() {
    // The focus moves first, because Qt passes it to some other widget when the one that has it is
    // hidden.
    if (opener)
        opener->setFocus();
    frame->hide();
}

QString ListPanel::key() const {
    return trimBlanks(searchBox->text());
}

void ListPanel::search() {
    // An empty key would match any description. When nothing matches, the current row stays, and
    // select() would report it.
    if (const auto row = findRow(*list, Description, key()); row && !key().isEmpty()) {
        list->moveTo(*row, Description);
        list->scrollToItem(list->cell(*row, Description), QAbstractItemView::PositionAtTop);
    }
}

// With no row below the heading chosen, it closes without a report.
void ListPanel::select() {
    if (const int row = list->Row(); row > 0)
        Selected(list->TextMatrix(row, Code), list->TextMatrix(row, Description));
    close();
}

} // namespace ostravel
