/*
 * Builds groups of buttons from their captions, lays them out, and turns their states into digit
 * strings and back. A button's place in its group is also its place in the string, so a changed
 * caption order changes the meaning of stored texts.
 */
#include "forms/pathology/checkGroups.h"

#include <QButtonGroup>
#include <QRegularExpression>

namespace ostravel {

namespace {

constexpr int indentStep = 20;

template <class Control>
CheckGroup addButtons(Window& window, const QString& name, const QStringList& captions) {
    CheckGroup buttons;
    for (Control* button : window.addArray<Control>(name, int(captions.size()))) {
        button->setText(captions[buttons.size()]);
        buttons << button;
    }
    return buttons;
}

Items thenSpareRoom(const CheckGroup& buttons) {
    Items items(buttons.begin(), buttons.end());
    items.push_back(stretch());
    return items;
}

// PartiallyChecked makes Qt switch the box to three states, so the first click turns grey into a
// tick; after that the box has two states again.
void setGreyed(QCheckBox* box) {
    box->setCheckState(Qt::PartiallyChecked);
    // The user's clicks only tick and clear.
    on(box, &QCheckBox::clicked, [box] { box->setTristate(false); });
}

} // namespace

CheckGroup addChecks(Window& window, const QString& name, const QStringList& captions) {
    return addButtons<QCheckBox>(window, name, captions);
}

// The window is the parent of the QButtonGroup and deletes it.
CheckGroup addOptions(Window& window, const QString& name, const QStringList& captions) {
    const CheckGroup buttons = addButtons<QRadioButton>(window, name, captions);
    auto* exclusive = new QButtonGroup(&window);
    for (QAbstractButton* button : buttons)
        exclusive->addButton(button);
    return buttons;
}

QBoxLayout* checkRow(const CheckGroup& buttons) {
    QBoxLayout* layout = row(thenSpareRoom(buttons));
    layout->setSpacing(14);
    return layout;
}

QBoxLayout* checkColumn(const CheckGroup& buttons) {
    return column(thenSpareRoom(buttons));
}

QBoxLayout* indented(const Item& item, int steps) {
    QBoxLayout* layout = row({item});
    layout->setContentsMargins(steps * indentStep, 0, 0, 0);
    return layout;
}

// Qt refuses to clear the chosen button of an exclusive group, so exclusiveness is lifted for that
// moment. Choosing needs no such step, and a check box has no group here.
void setChecked(QAbstractButton* button, bool checked) {
    QButtonGroup* exclusive = checked ? nullptr : button->group();
    if (exclusive)
        exclusive->setExclusive(false);
    button->setChecked(checked);
    if (exclusive)
        exclusive->setExclusive(true);
}

// Grey is tested first because isChecked() is also true for a partially checked box, which would
// then be stored as "1".
QString digitOf(const QAbstractButton* button) {
    const auto* box = qobject_cast<const QCheckBox*>(button);
    if (box && box->checkState() == Qt::PartiallyChecked)
        return "2";
    return button->isChecked() ? "1" : "0";
}

QString packDigits(const CheckGroup& buttons) {
    QString digits;
    for (const QAbstractButton* button : buttons)
        digits += digitOf(button);
    return digits;
}

// For four check boxes "102" gives ticked, clear, greyed, clear: past the end mid() returns an
// empty text. A "2" leaves an option button clear.
void unpackDigits(const CheckGroup& buttons, const QString& digits) {
    for (qsizetype index = 0; index < buttons.size(); ++index) {
        const QString digit = digits.mid(index, 1);
        setChecked(buttons[index], digit == "1");
        if (auto* box = qobject_cast<QCheckBox*>(buttons[index]); box && digit == "2")
            setGreyed(box);
    }
}

// "1.4x" counts as 1.4 and is ticked; "12" and "0.5" are not, nor is "-1", which does not match
// and so reads as 0.
bool isTicked(const QString& field) {
    static const QRegularExpression leadingNumber(R"(^\s*\+?\d*\.?\d+)");
    const double number = leadingNumber.match(field).captured().toDouble();
    return number > 0.5 && number < 1.5;
}

} // namespace ostravel
