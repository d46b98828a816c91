#pragma once

#include "platform/ui/controls.h"

#include <QLayout>
#include <QStyle>

// A window's body is one nested expression of these. The tab order follows the order in which things are written.
namespace ostravel {

/// Something that has a place in a layout. A text becomes a label; `{}` is an empty place.
struct Item {
    Item() = default;
    template <std::derived_from<QWidget> Widget>
    Item(Widget* widget) : widget(widget) {}
    template <std::derived_from<QLayout> Layout>
    Item(Layout* layout) : layout(layout) {}
    Item(const QString& text) : widget(new Label(text)) {}
    Item(const char* text) : Item(QString(text)) {}
    Item(const PickerPair& pickers);

    QWidget* widget = nullptr;
    QLayout* layout = nullptr;
    int stretch = 0;
    int columnSpan = 1;
};

using Items = std::vector<Item>;

struct Field {
    Item caption;
    Item control;
};

QBoxLayout* row(const Items& items);
QBoxLayout* column(const Items& items);
/// Blocks of fields next to each other. They share the spare width, and stand further apart than a row's items.
QBoxLayout* sideBySide(Items blocks);
/// Rows of cells. Columns that hold a growing item share the spare width; spare height stays below the rows.
QGridLayout* table(const std::vector<Items>& rows);
/// Captions with their controls, one below the other.
QGridLayout* fields(const std::vector<Field>& fields);

Frame* group(const QString& caption, const Item& content);
/// The "&" of its caption marks an access key, which leads to its first control.
Frame* groupWithKey(const QString& caption, const Item& content);
/// Puts `content` into a frame or a plain widget that the window has made by name, and returns it.
QWidget* fill(QWidget* container, const Item& content);
/// A plain widget around `content`.
QWidget* panel(const Item& content);

struct Page {
    QString caption;
    Item content;
};
Tabs* pages(Tabs* tabs, const std::vector<Page>& pages);

/// Takes `share` parts of the spare room of its row or column.
Item grow(Item item, int share = 1);
/// Takes the spare room and shows nothing.
Item stretch();
/// Covers several columns of a table.
Item span(Item item, int columns);

Label* heading(const QString& text);
/// A remark to the user, such as what a function key does.
Label* hint(const QString& text);
/// Makes `label` show one of the style's own pictures, and returns it.
QLabel* picture(QLabel* label, QStyle::StandardPixmap which);
/// The coloured band at the top of a window.
QWidget* titleBand(const Item& picture, QLabel* title, const Item& details = {});
/// Details for a title band whose text can be long, such as a patient's name: they stand at the right and run on over
/// lines rather than widen the window past the screen.
QLabel* runningDetails(QLabel* label);

template <class Widget>
Widget* hidden(Widget* widget) {
    widget->hide();
    return widget;
}

template <class Widget>
Widget* withWidth(Widget* widget, int pixels) {
    widget->setFixedWidth(pixels);
    return widget;
}

template <class Widget>
Widget* withMinimumSize(Widget* widget, int width, int height = 0) {
    widget->setMinimumSize(width, height);
    return widget;
}

} // namespace ostravel
