#include "forms/panels/choosers.h"

#include "common/entryRules.h"
#include "platform/data/formats.h"

namespace ostravel {

namespace {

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
        key.consumed = opensDropDown(key.code, key.modifiers);
        if (key.consumed)
            list->showPopup();
    });
    return cover(window, box, list);
}

QWidget* boxOnCalendar(Window& window, TextBox* box, DatePicker* picker) {
    // The box takes the focus in the picker's place, so that no key reaches the date behind it: the cursor stays in
    // the box while the calendar is open, and is there when it closes.
    window.onGotFocus(picker, [box](Qt::FocusReason reason) { box->setFocus(reason); });
    // Only a day taken writes the box; a calendar closed otherwise leaves it as it was, empty included. Either way its
    // text is selected, as a Tab into it leaves it. After a day taken, Enter has always led back to the box: it now
    // finds the cursor there, and leaves it there.
    const auto enterStays = std::make_shared<bool>(false);
    picker->CalendarClosed.add([=](bool dayTaken) {
        if (dayTaken)
            box->setText(dateText(picker->date()));
        *enterStays = dayTaken;
        box->selectAll();
    });
    window.onKeyDown(box, [=](Key& key) { key.consumed = std::exchange(*enterStays, false) && key.isEnter(); });
    window.onLostFocus(box, [=] { *enterStays = false; });
    moveOnWithEnter(window, {box});
    window.onKeyDown(box, [picker](Key& key) {
        key.consumed = opensDropDown(key.code, key.modifiers);
        if (key.consumed)
            picker->openCalendar();
    });
    return cover(window, box, picker);
}

} // namespace ostravel
