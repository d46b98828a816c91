/*
 * Gives the windows shared helpers that enable controls, select text, filter keys, enlarge a
 * window and convert results between units. The helpers that enable controls look them up by
 * object name in the window passed in, so renaming a control breaks them at run time. User rights
 * and the form type come from sharedState(), which must be filled beforehand.
 */
#include "core/modMain.h"
#include "platform/automation/errors.h"
#include "platform/data/formats.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QScreen>

namespace ostravel {

namespace {

template <class Control>
Control& controlNamed(QWidget* window, const QString& name) {
    // A control that has the name but another type is treated like a missing one, because the cast
    // then yields null too.
    auto* control = dynamic_cast<Control*>(window->findChild<QWidget*>(name));
    if (!control)
        fail(Error::NoSuchMember, "Object doesn't support this property or method: " + name);
    return *control;
}

} // namespace

void Enable_MedTechFrame(QWidget* frm) {
    controlNamed<QWidget>(frm, "fraMedTech").setEnabled(!sharedState().blnClerk);
}

void Enable_Buttons(QWidget* frm, bool bEnable) {
    for (const char* name : {"cmdPrint", "cmdVerify", "cmdSave"})
        controlNamed<Button>(frm, name).setAvailable(bEnable);
}

void Select_Text() {
    const QWidget* window = frontWindow();
    QWidget* control = window ? window->focusWidget() : nullptr;
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->selectAll();
}

QChar Filter_Key(QChar KeyAscii, const QString& ValidateString, bool Editable) {
    // Backspace passes when Editable is set or the list itself contains it. A refused key beeps
    // and comes back as a null QChar.
    if (ValidateString.contains(KeyAscii, Qt::CaseInsensitive) || (Editable && KeyAscii == '\b'))
        return KeyAscii;
    QApplication::beep();
    return {};
}

void Resize_Form(QWidget* frm) {
    // An empty size must stop here, since the width and height are divisors below.
    if (frm->isMinimized() || frm->isMaximized() || frm->size().isEmpty())
        return;
    const QRect room = frm->screen()->availableGeometry();
    // Whole multiples only: in a room of 1920 by 1040, a window of 600 by 500 gets across 3 and
    // down 2, so it becomes 1800 by 1000 and its text doubles.
    const int across = std::max(room.width() / frm->width(), 1);
    const int down = std::max(room.height() / frm->height(), 1);
    frm->setGeometry({room.topLeft(), QSize(frm->width() * across, frm->height() * down).boundedTo(room.size())});

    // The layouts move and size the controls. Text grows only as far as both directions have room for it.
    QList<std::pair<QWidget*, QFont>> fonts;
    // All sizes are read before a font is set. Children inherit fonts from their parents, so
    // setting them in this loop could scale a child twice.
    for (QWidget* widget : frm->findChildren<QWidget*>() + QWidgetList{frm})
        fonts.emplaceBack(widget, widget->font())
            .second.setPixelSize(widget->fontInfo().pixelSize() * std::min(across, down));
    for (const auto& [widget, font] : fonts)
        widget->setFont(font);
}

QString Convert_Value(const QString& strFactor, const QString& strValue, const QString& strCode, Conversion direction) {
    const auto exam = cnLab().execute("sp_LabLoadExamEntry", {strCode}).first();
    const QString operation = exam ? exam->text("Operator") : QString();

    const std::optional<double> factor = parseNumber(strFactor);
    if (!factor || sharedState().strFormType == "7")
        return {};
    // A zero factor never reaches the division: the value comes back unchanged if the exam has no
    // operator, otherwise the result is empty.
    if (*factor == 0)
        return operation.isEmpty() ? strValue : QString();
    const std::optional<double> value = parseNumber(strValue);
    if (!value)
        return {};
    // With factor 2, value 10 and operator "*", ToConventional gives 20 and the other direction 5.
    // Any other operator, even an empty one, swaps the two.
    const bool multiplies = (operation == "*") == (direction == Conversion::ToConventional);
    return numberText(roundTo(multiplies ? *value * *factor : *value / *factor, 4));
}

} // namespace ostravel
