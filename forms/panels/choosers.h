#pragma once

#include "platform/ui/Window.h"

// A text box that lies on a list or a date picker and leaves only its button in sight. The box carries the value and
// is the tab stop; the user types into it, or lets the control below write it.
namespace ostravel {

/// Every choice in the list replaces the box's text.
void writeChoices(Window& window, ComboBox* list, TextBox* box);
/// Enter in `from` moves the focus to `to`.
void focusWithEnter(Window& window, QWidget* from, QWidget* to);

/// F4 and Alt+Down in the box open the list, as they do in any combo.
QWidget* boxOnList(Window& window, TextBox* box, ComboBox* list);
/// Only a day taken in the calendar writes the box. The box has the focus in the picker's place, while the calendar is
/// open and after it closes.
QWidget* boxOnCalendar(Window& window, TextBox* box, DatePicker* picker);

} // namespace ostravel
