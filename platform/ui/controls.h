#pragma once

#include "platform/data/formats.h"
#include "platform/ui/Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <optional>

namespace ostravel {

/// Controls named `name(0)`, `name(1)` and so on.
template <class Control>
using ControlArray = QList<Control*>;

template <class Control>
QStringList texts(const ControlArray<Control>& controls) {
    QStringList all;
    for (const Control* control : controls)
        all << control->text();
    return all;
}

/// Controls beyond the end of `values` are emptied.
template <class Control>
void setTexts(const ControlArray<Control>& controls, const QStringList& values) {
    for (qsizetype index = 0; index < controls.size(); ++index)
        controls[index]->setText(values.value(index));
}

/// Shows its text as it is: never as markup, and with every "&".
class Label : public QLabel {
public:
    explicit Label(const QString& text = {});
};

class TextBox : public QLineEdit {
public:
    TextBox();

    /// Shows a long text from its start.
    void setText(const QString& text);
};

/// Plain text of several lines. Its text has CR LF line ends; Tab leaves it.
class MultiLineBox : public QPlainTextEdit {
public:
    /// `lines` is the height that it asks for.
    explicit MultiLineBox(int lines = 3);

    QString text() const;
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int lines;
    QString assigned;
    QString assignedAsShown;
};

/// Starts without a choice, also once it has items. It never completes what is typed: "1" must not become "1+".
class ComboBox : public QComboBox {
public:
    enum Style { Typable, ListOnly };
    explicit ComboBox(Style style = Typable);

    QString text() const { return currentText(); }
    /// Any text can be shown: a list-only combo adds one that it lacks.
    void setText(const QString& text);
    /// These leave the shown text alone.
    void addItems(const QStringList& items);
    void setItems(const QStringList& items);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

/// Enter presses it only while it has the focus.
class Button : public QPushButton {
public:
    explicit Button(const QString& caption = {});

    /// Disables it for good: setAvailable leaves it so.
    void lock();
    void setAvailable(bool available) { setEnabled(available && !locked); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool locked = false;
};

/// A frame with a bold caption, or none.
class Frame : public QGroupBox {
public:
    explicit Frame(const QString& caption = {});

    void setCaption(QString caption) { setTitle(caption.replace("&", "&&")); }
    QString caption() const { return title().replace("&&", "&"); }
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont captionFont() const;
};

/// Pages under tabs. The access key of a caption, or Ctrl+Tab, turns to a page; the tabs are no tab stop.
class Tabs : public QTabWidget {
public:
    Tabs();

    /// Shows `page` with the focus on its first field that can be seen, unless the window's own handler of the turn
    /// puts it elsewhere.
    void turnTo(int page);

private:
    void focusFirstField();

    bool turning = false;
};

/// F4, or Alt+Down, opens a list or a calendar.
bool opensDropDown(int key, Qt::KeyboardModifiers modifiers);

/// The base of the two pickers. One Tab leaves it; the arrow keys move between its parts, but Alt with an arrow
/// changes nothing.
/// A moment can be typed as it is written: "3/9/25", "8:10 am".
class Picker : public QDateTimeEdit {
public:
    /// Takes its own part of `moment`. An invalid moment changes nothing.
    virtual void setValue(const QDateTime& moment) = 0;

protected:
    explicit Picker(const QString& format);
    /// Makes the value agree with a part that is still being typed.
    void finishTyping();
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    /// A press on a date picker's arrow opens its calendar and one on a time picker's buttons steps it; a press
    /// anywhere else places the cursor, and changes nothing.
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool isButtonAt(QPoint point);
};

/// F4 or Alt+Down opens its calendar, unless the window gives the key another job. In the calendar Enter or a click
/// takes a day; a calendar closed otherwise (Escape, F4, Alt with an arrow, a click beside it) keeps the date that it
/// had before, though the arrows moved it on their way.
class DatePicker : public Picker {
public:
    DatePicker();

    QDate value();
    void setValue(const QDateTime& moment) override;
    /// Opens the calendar as a click on its button does.
    void openCalendar();

    /// The calendar has closed, with a day taken (possibly the one that was shown) or without one.
    Event<bool> CalendarClosed;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void watchCalendar();
    void calendarClosed();

    QWidget* calendarPopup = nullptr;
    std::optional<QDate> dateBeforeCalendar;
    bool dayTaken = false;
};

class TimePicker : public Picker {
public:
    TimePicker();

    QTime value();
    void setValue(const QDateTime& moment) override;
};

/// A date picker and a time picker that hold one moment between them.
struct PickerPair {
    DatePicker* date;
    TimePicker* time;

    QDateTime value() const;
    /// The value without its seconds.
    QDateTime toMinute() const;
    /// The date-time text of the value, to the minute.
    QString text() const;
    void setValue(const QDateTime& moment) const;
};

/// Upper-cases a typed character. "µ" stays: its capital reads as "M", which would turn micro into mega.
void toCapital(QChar& character);

} // namespace ostravel
