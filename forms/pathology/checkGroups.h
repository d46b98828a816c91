#pragma once

#include "platform/ui/Window.h"

// Groups of check boxes and option buttons, and the texts in which they are stored.
namespace ostravel {

using CheckGroup = ControlArray<QAbstractButton>;

CheckGroup addChecks(Window& window, const QString& name, const QStringList& captions);
/// Option buttons that exclude each other, whatever frame they share with others.
CheckGroup addOptions(Window& window, const QString& name, const QStringList& captions);

QBoxLayout* checkRow(const CheckGroup& buttons);
QBoxLayout* checkColumn(const CheckGroup& buttons);
/// Sets `item` in by so many steps, under the finding that it details.
QBoxLayout* indented(const Item& item, int steps = 1);

/// Unlike Qt's own, this also clears an option button, which leaves its group without a choice.
void setChecked(QAbstractButton* button, bool checked);

/// "0" for clear, "1" for ticked or chosen, "2" for a greyed check box.
QString digitOf(const QAbstractButton* button);
/// One digit for each button.
QString packDigits(const CheckGroup& buttons);
/// A missing or invalid digit leaves its button clear.
void unpackDigits(const CheckGroup& buttons, const QString& digits);

inline constexpr QChar fieldSeparator = u'|';

/// Whether a field of a separated text starts with a number that rounds to 1.
bool isTicked(const QString& field);

} // namespace ostravel
