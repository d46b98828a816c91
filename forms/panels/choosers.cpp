#include "forms/panels/choosers.h"

#include "common/entryRules.h"
#include "platform/data/formats.h"

#include <QApplication>
#include <QScopedValueRollback>

namespace ostravel {

namespace {

/// F4, or Alt+Down, opens a list or a calendar.
bool opensList(const Key& key) {
    return key.code == (key.modifiers.testFlag(Qt::AltModifier) ? Qt::Key_Down : Qt::Key_F4);
}

void pressF4(QWidget* control) {
    QKeyEvent open(QEvent::KeyPress, Qt::Key_F4, Qt::NoModifier);
    QApplication::sendEvent(control, &open);
}

QWidget* cover(Window& window, TextBox* box, QWidget* chooser) {
    constexpr int buttonWidth = 20;
    chooser->setFocusPolicy(Qt::ClickFocus);
    chooser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab})
        window.onKey(chooser, key, [=, &window] {
            box->setFocus(Qt::TabFocusReason);
            if (key == Qt::Key_Tab)
                window.sendTab();
        });

    auto* layers = new QGridLayout;
    layers->setSpacing(0);
    layers->addWidget(chooser, 0, 0, 1, 2);
    layers->addWidget(box, 0, 0);
    layers->setColumnStretch(0, 1);
    layers->setColumnMinimumWidth(1, buttonWidth);
    QWidget* both = panel(layers);
    both->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    box->raise();
    return both;
}

} // namespace

void writeChoices(Window& window, ComboBox* list, TextBox* box) {
    window.onChoose(list, [=] { box->setText(list->text()); });
}

void focusWithEnter(Window& window, QWidget* from, QWidget* to) {
    window.onKey(from, Qt::Key_Return, [to] { to->setFocus(Qt::TabFocusReason); });
}

QWidget* boxOnList(Window& window, TextBox* box, ComboBox* list) {
    writeChoices(window, list, box);
    // A closed list chooses by first letter, so text meant for another box would replace this one's value.
    window.onKeyPress(list, [](QChar& character) {
        if (character.isPrint())
            character = {};
    });
    window.onKeyDown(box, [list](Key& key) {
        key.consumed = opensList(key);
        if (key.consumed)
            list->showPopup();
    });
    return cover(window, box, list);
}

QWidget* boxOnCalendar(Window& window, TextBox* box, DatePicker* picker) {
    const auto write = [=] { box->setText(dateText(picker->date())); };
    on(picker, &QDateTimeEdit::dateChanged, write);
    picker->DropDown.add(write);
    focusWithEnter(window, picker, box);
    moveOnWithEnter(window, {box});
    // The picker opens its calendar for the key itself; opening by key tells of it as a click does.
    window.onKeyDown(picker, [picker, opening = std::make_shared<bool>(false)](Key& key) {
        if (*opening || !opensList(key))
            return;
        key.consumed = true;
        const QScopedValueRollback busy(*opening, true);
        pressF4(picker);
        if (QApplication::activePopupWidget())
            picker->DropDown();
    });
    window.onKeyDown(box, [picker](Key& key) {
        key.consumed = opensList(key);
        if (!key.consumed)
            return;
        picker->setFocus(Qt::OtherFocusReason);
        pressF4(picker);
    });
    return cover(window, box, picker);
}

} // namespace ostravel
