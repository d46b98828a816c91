#include "platform/ui/controls.h"

#include "platform/data/formats.h"
#include "platform/ui/look.h"
#include "platform/ui/messages.h"
#include "platform/ui/navigation.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSpinBox>
#include <QStylePainter>
#include <QTabBar>

#include <algorithm>
#include <limits>

namespace ostravel {

Label::Label(const QString& text) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

TextBox::TextBox() {
    setMaxLength(std::numeric_limits<int>::max());
}

void TextBox::setText(const QString& text) {
    QLineEdit::setText(text);
    if (!hasFocus())
        setCursorPosition(0);
}

MultiLineBox::MultiLineBox(int lines) : lines(lines) {
    setTabChangesFocus(true);
}

QString MultiLineBox::text() const {
    QString shown = document()->toRawText();
    // An untouched text goes back exactly as it came, whatever line ends it had.
    if (shown == assignedAsShown)
        return assigned;
    return shown.replace(QChar::ParagraphSeparator, "\r\n").replace(QChar::LineSeparator, "\r\n");
}

void MultiLineBox::setText(const QString& text) {
    setPlainText(text);
    assigned = text;
    assignedAsShown = document()->toRawText();
    if (hasFocus())
        moveCursor(QTextCursor::End);
}

QSize MultiLineBox::sizeHint() const {
    return {240, lines * fontMetrics().lineSpacing() + 12};
}

QSize MultiLineBox::minimumSizeHint() const {
    return {80, std::min(lines, 2) * fontMetrics().lineSpacing() + 12};
}

ComboBox::ComboBox(Style style) {
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setIconSize({0, 0});
    setMinimumContentsLength(10);
    setMaxVisibleItems(15);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (style == Typable) {
        setLineEdit(new TextBox);
        setInsertPolicy(NoInsert);
        setCompleter(nullptr);
    }
}

void ComboBox::setText(const QString& text) {
    if (!isEditable() && !text.isEmpty() && findText(text) < 0)
        addItem(text);
    setCurrentIndex(findText(text));
    if (isEditable())
        static_cast<TextBox*>(lineEdit())->setText(text);
}

void ComboBox::addItems(const QStringList& items) {
    const QString shown = text();
    const QSignalBlocker quiet(this);
    QComboBox::addItems(items);
    setText(shown);
}

void ComboBox::setItems(const QStringList& items) {
    const QString shown = text();
    const QSignalBlocker quiet(this);
    clear();
    QComboBox::addItems(items);
    setText(shown);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    // Down completes typed letters to the first item that starts with them.
    const bool typedOwnText = !text().isEmpty() && text() != itemText(currentIndex());
    const int match = typedOwnText ? findText(text(), Qt::MatchStartsWith) : -1;
    if (event->key() != Qt::Key_Down || event->modifiers() & Qt::AltModifier || match < 0)
        return QComboBox::keyPressEvent(event);
    setText(itemText(match));
    emit activated(match);
}

void ComboBox::wheelEvent(QWheelEvent* event) {
    // Scrolling a window must not change a result that passes under the pointer.
    event->ignore();
}

Button::Button(const QString& caption) : QPushButton(caption) {
    setAutoDefault(false);
    if (caption == "...")
        setFixedWidth(30);
}

void Button::lock() {
    locked = true;
    setEnabled(false);
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return QPushButton::keyPressEvent(event);
    if (!event->isAutoRepeat())
        click();
}

Frame::Frame(const QString& caption) {
    setCaption(caption);
}

QFont Frame::captionFont() const {
    QFont bold = font();
    bold.setBold(true);
    return bold;
}

QSize Frame::minimumSizeHint() const {
    return QGroupBox::minimumSizeHint().expandedTo({QFontMetrics(captionFont()).horizontalAdvance(caption()) + 12, 0});
}

bool Frame::event(QEvent* event) {
    // The access key leads to the first control. Qt's own choice depends on the order in which they were made.
    if (event->type() == QEvent::Shortcut && focusFirstStop(this, Qt::ShortcutFocusReason))
        return true;
    return QGroupBox::event(event);
}

void Frame::paintEvent(QPaintEvent*) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    option.fontMetrics = QFontMetrics(captionFont());
    option.palette.setColor(QPalette::WindowText, colours::accent);
    QStylePainter painter(this);
    painter.setFont(captionFont());
    painter.drawComplexControl(QStyle::CC_GroupBox, option);
}

Tabs::Tabs() {
    setFocusPolicy(Qt::NoFocus);
    tabBar()->setFocusPolicy(Qt::NoFocus);
    setUsesScrollButtons(false);
    // Connected before any window's handler of the turn, which then has the last word.
    on(this, &QTabWidget::currentChanged, [this] {
        if (turning)
            focusFirstField();
    });
}

void Tabs::turnTo(int page) {
    if (page == currentIndex())
        return focusFirstField();
    const QScopedValueRollback busy(turning, true);
    setCurrentIndex(page);
}

void Tabs::focusFirstField() {
    // Where a floating panel covers every field of the page, the cursor goes to the panel, which can be seen.
    if (!focusFirstStop(currentWidget(), Qt::TabFocusReason))
        if (QWidget* panel = panelInFront(window()))
            focusFirstStop(panel, Qt::TabFocusReason);
}

bool opensDropDown(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::AltModifier))
        return key == Qt::Key_Down;
    return key == Qt::Key_F4;
}

namespace {

/// How the style lays out a date picker's field and calendar arrow.
QStyleOptionComboBox calendarButtonOption(const QWidget& picker) {
    QStyleOptionComboBox option;
    option.initFrom(&picker);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    return option;
}

bool isAltArrow(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::AltModifier) && (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down);
}

} // namespace

Picker::Picker(const QString& format) {
    // A picker holds either a date or a time of day, never both, so that daylight saving never moves its value.
    // The editor keeps its own time zone: with any other, Qt 6.4 narrows the range of a time of day to minutes.
    setLocale(QLocale::c());
    setDisplayFormat(format);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void Picker::finishTyping() {
    if (!lineEdit()->isModified())
        return;
    // Qt would drop a year of two digits.
    if (const QString year = sectionText(YearSection); year.size() == 2)
        setDate({2000 + year.toInt(), date().month(), date().day()});
    interpretText();
}

void Picker::keyPressEvent(QKeyEvent* event) {
    const bool isTyped = event->text().size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const QChar typed = isTyped ? event->text().at(0).toUpper() : QChar();
    if (typed.isDigit()) {
        // Qt refuses a digit that would make a part too long, or that replaces several parts.
        const Section part = lineEdit()->selectedText() == text() ? sectionAt(0) : currentSection();
        if (lineEdit()->hasSelectedText() || sectionText(part).size() == (part == YearSection ? 4 : 2))
            setSelectedSection(part);
    } else if (typed.isLetter()) {
        finishTyping();
        if (displayedSections().testFlag(AmPmSection) && (typed == 'A' || typed == 'P'))
            setTime({time().hour() % 12 + (typed == 'P' ? 12 : 0), time().minute(), time().second()});
        return;
    } else if (typed.isPrint()) {
        // A full part has moved on by itself. Qt would now skip the next one too.
        const int next = currentSectionIndex() + (lineEdit()->hasSelectedText() ? 0 : 1);
        finishTyping();
        return setSelectedSection(sectionAt(std::min(next, sectionCount() - 1)));
    } else if (isAltArrow(*event)) {
        return;
    } else if (event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete) {
        finishTyping();
    }
    QDateTimeEdit::keyPressEvent(event);
}

void Picker::focusOutEvent(QFocusEvent* event) {
    finishTyping();
    QDateTimeEdit::focusOutEvent(event);
}

void Picker::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

void Picker::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton || isButtonAt(point))
        return QDateTimeEdit::mousePressEvent(event);
    // Qt would step the part where the cursor stands for a press on the frame too.
    event->accept();
    const QRect field = lineEdit()->rect();
    const QPoint inField = lineEdit()->mapFrom(this, point);
    const QPoint nearest(std::clamp(inField.x(), field.left(), field.right()),
                         std::clamp(inField.y(), field.top(), field.bottom()));
    lineEdit()->setCursorPosition(lineEdit()->cursorPositionAt(nearest));
}

bool Picker::isButtonAt(QPoint point) {
    if (calendarPopup()) {
        const QStyleOptionComboBox option = calendarButtonOption(*this);
        return style()->hitTestComplexControl(QStyle::CC_ComboBox, &option, point, this) == QStyle::SC_ComboBoxArrow;
    }
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QStyle::SubControl hit = style()->hitTestComplexControl(QStyle::CC_SpinBox, &option, point, this);
    return hit == QStyle::SC_SpinBoxUp || hit == QStyle::SC_SpinBoxDown;
}

DatePicker::DatePicker() : Picker("MM/dd/yyyy") {
    setCalendarPopup(true);
    setDate(wallClockNow().date());
}

QDate DatePicker::value() {
    finishTyping();
    return date();
}

void DatePicker::setValue(const QDateTime& moment) {
    if (moment.isValid())
        setDate(moment.date());
}

void DatePicker::openCalendar() {
    // Qt opens the calendar only for a click on its button.
    const QStyleOptionComboBox button = calendarButtonOption(*this);
    const QPoint centre =
        style()->subControlRect(QStyle::CC_ComboBox, &button, QStyle::SC_ComboBoxArrow, this).center();
    QMouseEvent click(QEvent::MouseButtonPress, centre, mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(this, &click);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if (!opensDropDown(event->key(), event->modifiers()))
        return Picker::keyPressEvent(event);
    finishTyping();
    openCalendar();
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    const QDate before = date();
    if (!calendarPopup)
        watchCalendar();
    Picker::mousePressEvent(event);
    if (QApplication::activePopupWidget() != calendarPopup || dateBeforeCalendar)
        return;
    dateBeforeCalendar = before;
    dayTaken = false;
}

void DatePicker::watchCalendar() {
    // Made here, so that it tells of a day taken before the popup closes on it.
    auto* calendar = new QCalendarWidget;
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    for (const auto taken : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(calendar, taken, this, [this] { dayTaken = true; });
    setCalendarWidget(calendar);
    calendarPopup = calendar->window();
    calendarPopup->installEventFilter(this);
    for (QWidget* part : calendar->findChildren<QWidget*>())
        part->installEventFilter(this);
}

void DatePicker::calendarClosed() {
    if (!dayTaken)
        setDate(*dateBeforeCalendar);
    dateBeforeCalendar.reset();
    guarded([this] { CalendarClosed(dayTaken); });
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == calendarPopup && event->type() == QEvent::Hide && dateBeforeCalendar)
        calendarClosed();
    if (event->type() != QEvent::KeyPress)
        return Picker::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.key() != Qt::Key_Escape && !opensDropDown(key.key(), key.modifiers()) && !isAltArrow(key))
        return Picker::eventFilter(watched, event);
    calendarPopup->close();
    return true;
}

TimePicker::TimePicker() : Picker("hh:mm:ss AP") {
    setWrapping(true);
    setValue(wallClockNow());
}

QTime TimePicker::value() {
    finishTyping();
    return time();
}

void TimePicker::setValue(const QDateTime& moment) {
    if (moment.isValid())
        setTime(moment.time().addMSecs(-moment.time().msec()));
}

QDateTime PickerPair::value() const {
    return wallClock(date->value(), time->value());
}

QDateTime PickerPair::toMinute() const {
    return ostravel::toMinute(value());
}

QString PickerPair::text() const {
    return dateText(date->value()) + ' ' + timeText(time->value());
}

void PickerPair::setValue(const QDateTime& moment) const {
    date->setValue(moment);
    time->setValue(moment);
}

void toCapital(QChar& character) {
    if (character != u'µ' && character != u'μ')
        character = character.toUpper();
}

} // namespace ostravel
