#include "platform/ui/Window.h"

#include "platform/ui/navigation.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

namespace ostravel {

namespace {

constexpr char skipsValidation[] = "skipsValidation";

bool causesValidation(const QWidget* control) {
    return control && !control->property(skipsValidation).toBool();
}

/// Puts `ordered` together at the place of the earliest of them.
QWidgetList withOrder(const QWidgetList& stops, const QWidgetList& ordered) {
    QWidgetList result;
    for (QWidget* stop : stops) {
        if (!ordered.contains(stop))
            result << stop;
        else if (!result.contains(stop))
            result << ordered;
    }
    return result;
}

/// Asks for the whole size of what it holds, and scrolls only when it gets less.
class BodyArea : public QScrollArea {
public:
    explicit BodyArea(QWidget* body) {
        setFrameShape(NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(body);
    }

    QSize sizeHint() const override { return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()); }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::event(event);
    }

    // The arrow keys that a control leaves unused must not scroll it out of sight.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

} // namespace

Window::Window(const QString& name, const QString& caption) : unplaced(hidden(new QWidget(this))) {
    setObjectName(name);
    setWindowTitle(caption);
    setFont(windowFont());
    // The palette is the application's for this class, so that every window shares one: a palette set on each
    // window would be copied into each of its controls, and the style would draw and keep their pictures anew.
    QPalette palette = windowPalette();
    palette.setResolveMask(0);
    if (QApplication::palette(staticMetaObject.className()) != palette)
        QApplication::setPalette(palette, staticMetaObject.className());
    onKeyDown(this, [this](Key& key) { key.consumed = turnPageByKey(key); });
}

Window::~Window() {
    qApp->removeEventFilter(this);
}

void Window::load() {
    if (!std::exchange(loaded, true))
        Form_Load();
}

void Window::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // Qt would measure a page afresh only once it is turned to, and the window would then be too small for it.
        const QWidgetList outerFirst = findChildren<QWidget*>();
        for (auto widget = outerFirst.rbegin(); widget != outerFirst.rend(); ++widget)
            if (QLayout* inside = (*widget)->layout())
                inside->activate();
        // Some controls know their size only now that they are shown. Each round tells one more level of layouts.
        for (int level = 0; level < 6; ++level)
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect room = screen()->availableGeometry();
        // Qt sizes a window that nobody has resized from what it measured before the load hid or showed parts.
        const QSize chosen = testAttribute(Qt::WA_Resized) ? size() : QSize(0, 0);
        resize(sizeHint().expandedTo(chosen).expandedTo(preferredSize).boundedTo(room.size()));
        if (top)
            move(room.topLeft() + QPoint((room.width() - width()) / 2, std::min(*top, room.height() - height())));
    }
    QDialog::showEvent(event);
    if (!event->spontaneous())
        placed = geometry().topLeft();
}

void Window::showModal() {
    load();
    // After every other handler of a turn, which may put the focus where a floating panel covers it.
    for (QTabWidget* tabs : findChildren<QTabWidget*>())
        connect(tabs, &QTabWidget::currentChanged, this, [tabs] { keepFocusInSight(tabs->currentWidget()); });
    stops = tabStops(this);
    for (const QWidgetList& order : tabOrders)
        stops = withOrder(stops, order);
    for (qsizetype index = 1; index < stops.size(); ++index)
        QWidget::setTabOrder(stops[index - 1], stops[index]);
    if (QWidget* first = focusWidget() ? nullptr : firstShownStop(stops))
        first->setFocus(Qt::TabFocusReason);

    qApp->installEventFilter(this);
    execInFront(*this);
    qApp->removeEventFilter(this);
}

void Window::done(int result) {
    if (!isHidden())
        guarded([this] { Form_Unload(); });
    QDialog::done(result);
}

void Window::setContent(QWidget* band, const Item& body, const Item& foot) {
    QWidget* inside = panel(body);
    inside->layout()->setContentsMargins(8, 8, 8, 4);
    QBoxLayout* below = column({foot});
    below->setContentsMargins(8, 4, 8, 8);
    QBoxLayout* all = column({band ? Item(band) : Item(), grow(new BodyArea(inside)), below});
    all->setSpacing(0);
    setLayout(all);
}

void Window::setTabOrder(const QWidgetList& controls) {
    tabOrders.push_back(controls);
}

bool Window::focusNextPrevChild(bool next) {
    QWidget* from = focusWidget();
    // Qt also moves the focus away from a page that it hides; that must not turn back to it.
    if (!std::exchange(tabbing, false) || !from)
        return QDialog::focusNextPrevChild(next);
    return focusNextStop(from, next);
}

void Window::turnToPage(QTabWidget* tabs, int page) {
    if (page < 0 || !validate())
        return;
    if (auto* pages = dynamic_cast<Tabs*>(tabs))
        pages->turnTo(page);
    else
        tabs->setCurrentIndex(page);
    scrollIntoView(focusWidget());
}

bool Window::turnPageByKey(const Key& key) {
    const bool backward = key.code == Qt::Key_Backtab || key.modifiers.testFlag(Qt::ShiftModifier);
    if ((key.code != Qt::Key_Tab && key.code != Qt::Key_Backtab) || !key.modifiers.testFlag(Qt::ControlModifier))
        return false;
    QTabWidget* tabs = pagesAround(focusWidget());
    // A floating panel may cover the first fields of every page; the page keys turn the pages under it all the same.
    for (auto stop = stops.cbegin(); !tabs && stop != stops.cend(); ++stop)
        if (isOpenToKeys(*stop))
            tabs = pagesAround(*stop);
    if (!tabs)
        return false;
    turnToPage(tabs, pageAway(*tabs, backward ? -1 : 1));
    return true;
}

bool Window::turnPageByAccessKey(QWidget* receiver, const QShortcutEvent& event) {
    auto* bar = qobject_cast<QTabBar*>(receiver);
    auto* tabs = bar ? qobject_cast<QTabWidget*>(bar->parentWidget()) : nullptr;
    if (!tabs || event.isAmbiguous())
        return false;
    for (int page = 0; page < tabs->count(); ++page)
        if (QKeySequence::mnemonic(tabs->tabText(page)) == event.key() && tabs->isTabEnabled(page)) {
            turnToPage(tabs, page);
            return true;
        }
    return false;
}

void Window::setPreferredSize(int widthTwips, int heightTwips) {
    preferredSize = {pixels(widthTwips), pixels(heightTwips)};
}

void Window::onKeyDown(QWidget* widget, std::function<void(Key&)> handler) {
    handlers[widget].keyDown.add([handler = std::move(handler)](Key& key) {
        if (!key.consumed)
            handler(key);
    });
}

void Window::onKeyPress(QWidget* widget, std::function<void(QChar&)> handler) {
    handlers[widget].keyPress.add([handler = std::move(handler)](QChar& character) {
        if (!character.isNull())
            handler(character);
    });
}

void Window::onKey(QWidget* widget, Qt::Key code, std::function<void()> handler) {
    onKeyDown(widget, [code, handler = std::move(handler)](Key& key) {
        if (key.code == code) {
            key.consumed = true;
            handler();
        }
    });
}

void Window::onValidate(QWidget* control, std::function<bool()> accepts) {
    handlers[control].accepts = std::move(accepts);
}

void Window::skipValidation(QWidget* control) {
    control->setProperty(skipsValidation, true);
}

void Window::onClick(QAbstractButton* button, std::function<void()> handler) {
    on(button, &QAbstractButton::clicked, [this, button, handler = std::move(handler)] {
        // An access key presses the button without moving the focus to it.
        if (button->isCheckable() || !causesValidation(button) || validate())
            handler();
    });
}

void Window::onChoose(QComboBox* combo, std::function<void()> handler) {
    on(combo, &QComboBox::activated, std::move(handler));
}

void Window::onGotFocus(QWidget* control, std::function<void()> handler) {
    handlers[control].gotFocus.add([handler = std::move(handler)](Qt::FocusReason) { handler(); });
}

void Window::onGotFocus(QWidget* control, std::function<void(Qt::FocusReason)> handler) {
    handlers[control].gotFocus.add(std::move(handler));
}

void Window::onLostFocus(QWidget* control, std::function<void()> handler) {
    handlers[control].lostFocus.add(std::move(handler));
}

void Window::sendTab() {
    ++queuedTabs;
    // A key's own Tabs are sent before the next key is read, so that fast typing never lands in the wrong field.
    if (!dispatching)
        QTimer::singleShot(0, this, &Window::flushTabs);
}

void Window::flushTabs() {
    while (queuedTabs > 0) {
        --queuedTabs;
        const QScopedValueRollback sent(sendingTab, true);
        if (isVisible() && focusWidget())
            dispatchKey(focusWidget(), QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
    }
}

bool Window::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Expose && receiver == windowHandle())
        confirmPlace();
    if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress && type != QEvent::FocusIn &&
        type != QEvent::FocusOut && type != QEvent::Shortcut)
        return false;
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (!widget || widget->window() != this)
        return false;

    if (type == QEvent::Shortcut)
        return turnPageByAccessKey(widget, *static_cast<QShortcutEvent*>(event));
    if (type == QEvent::MouseButtonPress)
        return !settleFocus();
    if (type != QEvent::KeyPress) {
        const auto& focusEvent = *static_cast<QFocusEvent*>(event);
        if (focusEvent.gotFocus() && focusEvent.reason() == Qt::ShortcutFocusReason && leaveCoveredField(widget))
            return true;
        trackFocus(widget, focusEvent);
        return false;
    }
    if (delivering)
        return false;
    dispatchKey(widget, *static_cast<QKeyEvent*>(event));
    flushTabs();
    event->accept();
    return true;
}

void Window::dispatchKey(QWidget* receiver, const QKeyEvent& event) {
    const QScopedValueRollback busy(dispatching, true);
    const QPointer<QWidget> target = receiver;
    QList<const Handlers*> chain;
    for (const QWidget* widget = receiver; widget; widget = widget->parentWidget())
        if (const auto found = handlers.find(widget); found != handlers.end())
            chain.prepend(&found->second);

    Key key{event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key(), event.modifiers()};
    const bool isTab = key.code == Qt::Key_Tab || key.code == Qt::Key_Backtab;
    // Delete and the editing shortcuts carry control characters that nobody typed; AltGr arrives as Ctrl+Alt.
    const bool isShortcut = key.modifiers.testFlag(Qt::ControlModifier) != key.modifiers.testFlag(Qt::AltModifier);
    const bool isTyped =
        event.text().size() == 1 && !isTab && !isShortcut && key.code != Qt::Key_Delete && key.code != Qt::Key_Escape;
    const QChar typed = isTyped ? event.text().at(0) : QChar();
    QChar character = typed;

    const bool handled = guarded([&] {
        for (const Handlers* each : chain)
            each->keyDown(key);
        for (const Handlers* each : chain)
            if (!key.consumed)
                each->keyPress(character);
    });
    if (!handled || key.consumed || !target || (isTyped && character.isNull()))
        return;
    // An access key that no control claims would type its letter into the field: a result changed without a sign.
    const bool isUnclaimedAccessKey = key.modifiers.testFlag(Qt::AltModifier) &&
                                      !key.modifiers.testFlag(Qt::ControlModifier) && event.text().size() == 1 &&
                                      event.text().at(0).isPrint();
    if (isUnclaimedAccessKey)
        return;

    if (isTab && focusWidget() == unvalidated) {
        // A check may send the focus on itself; that stands in for a move forward.
        const bool forward = key.code == Qt::Key_Tab && !key.modifiers.testFlag(Qt::ShiftModifier);
        if (!validate() || (forward && focusWidget() != target))
            return;
        if (focusWidget() != target)
            target->setFocus();
    }
    const QScopedValueRollback moving(tabbing, isTab && !key.modifiers.testFlag(Qt::ControlModifier));
    if (character == typed)
        deliver(target, {QEvent::KeyPress, event.key(), event.modifiers(), event.text(), event.isAutoRepeat()});
    else
        deliver(target, {QEvent::KeyPress, character.toUpper().unicode(), event.modifiers(), character});
}

void Window::deliver(QWidget* receiver, QKeyEvent&& event) {
    const QScopedValueRollback direct(delivering, true);
    QApplication::sendEvent(receiver, &event);
}

void Window::confirmPlace() {
    // Qt learns where a window is from the X server's notice of each change, asking the server where the window then
    // stands. The notice of a window sized or moved between being made and being mapped can be read after the window
    // manager has taken the window into its frame but before it has placed the frame: Qt then takes the frame's
    // corner, and the window manager, which puts the window where it was asked to, says nothing more. Lists,
    // calendars and message boxes would open from that corner. Asked again now, the window manager tells the place.
    if (!placed)
        return;
    if (windowFlags().testFlag(Qt::FramelessWindowHint)) {
        if (windowHandle()->position() != *placed)
            windowHandle()->setPosition(*placed);
    } else {
        standFramedAt(QRect(*placed, size()).center());
    }
    placed.reset();
}

void Window::standFramedAt(QPoint centre) {
    // Qt placed the window before the window manager said how much its frame adds, and the frame would stand above
    // the screen over a window placed at its top.
    const QRect room = screen()->availableGeometry();
    const QMargins frame = windowHandle()->frameMargins();
    const QSize inside = size().boundedTo(room.size().shrunkBy(frame));
    if (inside != size())
        resize(inside);
    QRect outside = QRect(QPoint(), inside).marginsAdded(frame);
    outside.moveCenter(centre);
    windowHandle()->setFramePosition(cornerInside(outside, room));
}

void Window::trackFocus(QWidget* control, const QFocusEvent& event) {
    const Qt::FocusReason reason = event.reason();
    if (control == this || reason == Qt::PopupFocusReason || (reason == Qt::ActiveWindowFocusReason && unvalidated))
        return;
    // Qt moves the focus before it reports a click, so the control that was left is validated afterwards.
    const bool validatedLater = reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    if (event.gotFocus() && !validatedLater && causesValidation(control))
        unvalidated = control;
    if (event.gotFocus() && reason == Qt::ShortcutFocusReason)
        QTimer::singleShot(0, this, &Window::settleFocus);
    if (const auto found = handlers.find(control); found != handlers.end())
        guarded([&] { event.gotFocus() ? found->second.gotFocus(reason) : found->second.lostFocus(); });
}

bool Window::leaveCoveredField(QWidget* field) {
    // An access key that leads to a field under a floating panel leads to the panel, which the user can see.
    QWidget* panel = isInSight(field) ? nullptr : panelInFront(this);
    return panel && focusFirstStop(panel, Qt::ShortcutFocusReason);
}

bool Window::validate() {
    const QPointer<QWidget> control = unvalidated;
    const auto found = handlers.find(control);
    if (found == handlers.end() || !found->second.accepts || !control->isEnabled() || !control->isVisible())
        return true;

    bool accepted = false;
    guarded([&] { accepted = found->second.accepts(); });
    if (!accepted)
        control->setFocus();
    return accepted;
}

bool Window::settleFocus() {
    const QPointer<QWidget> clicked = focusWidget();
    if (clicked == unvalidated || !causesValidation(clicked))
        return true;
    if (!validate())
        return false;
    if (clicked && clicked != focusWidget())
        clicked->setFocus(Qt::MouseFocusReason);
    unvalidated = clicked;
    return true;
}

void Window::keyPressEvent(QKeyEvent* event) {
    // QDialog would close on Escape and press a default button on Enter.
    event->ignore();
}

} // namespace ostravel
