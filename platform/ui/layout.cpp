/*
 * Turns nested lists of items into Qt layouts and puts them into frames, plain widgets, tab pages
 * and title bands. row() and column() share box(), fields() is laid out by table(), and every
 * container gets its layout through setContent(). Layouts and new widgets come back without a
 * parent; Qt takes them over once they are placed in a layout, container or tab widget, so each
 * may be placed only once.
 */
#include "platform/ui/layout.h"

#include "platform/ui/look.h"

namespace ostravel {

namespace {

constexpr int gap = 6;
constexpr int margin = 8;

// An item with no widget, layout or stretch adds nothing here, not even a gap, whereas table()
// still leaves its column free.
QBoxLayout* box(QBoxLayout::Direction direction, const Items& items) {
    auto* layout = new QBoxLayout(direction);
    layout->setContentsMargins({});
    layout->setSpacing(gap);
    for (const Item& item : items) {
        if (item.widget)
            layout->addWidget(item.widget, item.stretch);
        else if (item.layout)
            layout->addLayout(item.layout, item.stretch);
        else if (item.stretch)
            layout->addStretch(item.stretch);
    }
    return layout;
}

QWidget* setContent(QWidget* container, const Item& content, int inset) {
    // Otherwise every control inside would change its font and colours twice on its way into the window.
    if (!container->parentWidget()) {
        container->setFont(windowFont());
        container->setPalette(windowPalette());
    }
    // A layout becomes the container's own; a widget or a text is first wrapped in a column of
    // one. The container must not have a layout yet, since Qt would keep the old one.
    QLayout* layout = content.layout ? content.layout : column({content});
    layout->setContentsMargins(inset, inset, inset, inset);
    container->setLayout(layout);
    return container;
}

} // namespace

// The trailing stretch keeps the two pickers together at the start of the row. Its name is
// qualified because the member `stretch` hides the function here.
Item::Item(const PickerPair& pickers) : layout(row({pickers.date, pickers.time, Item(ostravel::stretch())})) {}

QBoxLayout* row(const Items& items) {
    return box(QBoxLayout::LeftToRight, items);
}

QBoxLayout* column(const Items& items) {
    return box(QBoxLayout::TopToBottom, items);
}

QBoxLayout* sideBySide(Items blocks) {
    for (Item& block : blocks)
        block = grow(block);
    QBoxLayout* layout = row(blocks);
    // Must follow row(), which has set the spacing to 6: the blocks stand 18 pixels apart.
    layout->setSpacing(3 * gap);
    return layout;
}

QGridLayout* table(const std::vector<Items>& rows) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins({});
    grid->setHorizontalSpacing(gap + 2);
    grid->setVerticalSpacing(gap - 2);
    int row = 0;
    bool hasTallItem = false;
    for (const Items& cells : rows) {
        int column = 0;
        for (const Item& item : cells) {
            if (item.widget)
                grid->addWidget(item.widget, row, column, 1, item.columnSpan);
            else if (item.layout)
                grid->addLayout(item.layout, row, column, 1, item.columnSpan);
            // A spanning item gives its share to its first column only, and the last growing item
            // in a column decides that column's share.
            if (item.stretch)
                grid->setColumnStretch(column, item.stretch);
            hasTallItem |= item.widget && item.widget->sizePolicy().expandingDirections() & Qt::Vertical;
            // After an item that spans 2 columns from column 0, the next one goes into column 2.
            column += item.columnSpan;
        }
        ++row;
    }
    // `row` is now the number of rows, so the stretch goes to the empty row below the last one. A
    // widget that can grow in height gets the spare height instead.
    if (!hasTallItem)
        grid->setRowStretch(row, 1);
    return grid;
}

QGridLayout* fields(const std::vector<Field>& fields) {
    std::vector<Items> rows;
    for (const Field& field : fields)
        rows.push_back({field.caption, grow(field.control)});
    return table(rows);
}

Frame* group(const QString& caption, const Item& content) {
    auto* frame = new Frame(caption);
    fill(frame, content);
    return frame;
}

Frame* groupWithKey(const QString& caption, const Item& content) {
    Frame* frame = group({}, content);
    frame->setTitle(caption);
    return frame;
}

QWidget* fill(QWidget* container, const Item& content) {
    return setContent(container, content, qobject_cast<QGroupBox*>(container) ? margin : 0);
}

QWidget* panel(const Item& content) {
    return fill(new QWidget, content);
}

Tabs* pages(Tabs* tabs, const std::vector<Page>& pages) {
    for (const Page& page : pages)
        tabs->addTab(setContent(new QWidget, page.content, margin), page.caption);
    return tabs;
}

Item grow(Item item, int share) {
    item.stretch = share;
    return item;
}

Item stretch() {
    return grow({});
}

Item span(Item item, int columns) {
    item.columnSpan = columns;
    return item;
}

Label* heading(const QString& text) {
    auto* label = new Label(text);
    setBold(label);
    setColour(label, QPalette::WindowText, colours::accent);
    return label;
}

Label* hint(const QString& text) {
    auto* label = new Label(text);
    setColour(label, QPalette::WindowText, colours::hint);
    return label;
}

QLabel* picture(QLabel* label, QStyle::StandardPixmap which) {
    label->setPixmap(label->style()->standardIcon(which).pixmap(20));
    return label;
}

QWidget* titleBand(const Item& picture, QLabel* title, const Item& details) {
    // Only size and weight are set, so the title still inherits the font family of its
    // surroundings.
    QFont large;
    large.setPixelSize(16);
    large.setBold(true);
    title->setFont(large);

    // A wrapping label takes the spare width itself, to run on within it; other details are pushed
    // to the end by a stretch. Word wrap must therefore be set before this call, as
    // runningDetails() does.
    const auto* label = qobject_cast<const QLabel*>(details.widget);
    QWidget* band = panel(label && label->wordWrap() ? row({picture, title, grow(details)})
                                                     : row({picture, title, stretch(), details}));
    band->layout()->setContentsMargins(margin + 2, gap, margin + 2, gap);
    // Without this Qt would not paint the band's own Window colour.
    band->setAutoFillBackground(true);
    band->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    QPalette palette;
    palette.setColor(QPalette::Window, colours::accent);
    palette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(palette);
    return band;
}

QLabel* runningDetails(QLabel* label) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace ostravel
