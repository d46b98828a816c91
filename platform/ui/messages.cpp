#include "platform/ui/messages.h"

#include "platform/automation/errors.h"
#include "platform/ui/look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

namespace ostravel {

namespace {

/// The hourglasses over windows that are shown now, the latest last.
std::vector<BusyPointer*> busyPointers;

/// How many hourglasses showWaitCursor shows, for each dialog that waits for the user, the innermost last; the first
/// counts those shown outside every dialog. Those of the outer ones are lifted while an inner dialog waits.
std::vector<int> waitsByDialog{0};

bool showsCursors() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance());
}

void showWaits(int count) {
    for (int wait = 0; wait < count; ++wait)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void liftWaits(int count) {
    for (int wait = 0; wait < count; ++wait)
        QGuiApplication::restoreOverrideCursor();
}

/// A held key and a double click count only in the window where they began. Their repeat would else answer the next
/// dialog unseen: choose the first row of a list, dismiss an error, or press the button that opens under the pointer.
class RepeatGuard : public QObject {
public:
    RepeatGuard() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress && receiver->isWindowType())
            return isStray(keyWindow, receiver, static_cast<QKeyEvent*>(event)->isAutoRepeat());
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && receiver->isWidgetType())
            return isStray(clickWindow, static_cast<QWidget*>(receiver)->window(), type == QEvent::MouseButtonDblClick);
        return false;
    }

private:
    static bool isStray(QPointer<QObject>& begunIn, QObject* window, bool repeats) {
        if (!repeats)
            begunIn = window;
        return window != begunIn;
    }

    QPointer<QObject> keyWindow;
    QPointer<QObject> clickWindow;
};

/// Stands centred over the window that it speaks for, inside the screen. Qt would place it by a guess at the size of a
/// window manager's frame, which a window without a border does not have.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (event->spontaneous() || !parentWidget())
            return;
        const QRect room = screen()->availableGeometry();
        QRect place(QPoint(), size());
        place.moveCenter(parentWidget()->window()->geometry().center());
        move(cornerInside(place, room));
    }
};

int showBox(const QString& text, QMessageBox::Icon icon, const QString& title, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton preset) {
    MessageBox box(icon, title.isEmpty() ? "Ostravel" : title, text, buttons, frontWindow());
    box.setDefaultButton(preset);
    box.setTextFormat(Qt::PlainText);
    box.setFont(windowFont());
    box.setPalette(windowPalette());
    box.setCursor(Qt::ArrowCursor);
    return execInFront(box);
}

} // namespace

void showMessage(const QString& text, QMessageBox::Icon icon, const QString& title) {
    showBox(text, icon, title, QMessageBox::Ok, QMessageBox::Ok);
}

bool askYesNo(const QString& text, QMessageBox::Icon icon, const QString& title, QMessageBox::StandardButton preset) {
    return showBox(text, icon, title, QMessageBox::Yes | QMessageBox::No, preset) == QMessageBox::Yes;
}

bool guarded(const std::function<void()>& handler) {
    QString description;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        description = describe(error);
    }
    showMessage(description, QMessageBox::Critical, "Error");
    return false;
}

QWidget* frontWindow() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

QPoint cornerInside(const QRect& place, const QRect& room) {
    return {std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())),
            std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height()))};
}

/// Takes every hourglass away while it lives, since the program then waits for the user, and shows them again after.
class WaitForUser {
public:
    WaitForUser() {
        // The latest first, so that each window gets back what it showed before its first hourglass.
        for (auto busy = busyPointers.rbegin(); busy != busyPointers.rend(); ++busy)
            if (!std::exchange((*busy)->lifted, true)) {
                (*busy)->lift();
                liftedHere.push_back(*busy);
            }
        if (!showsCursors())
            return;
        liftWaits(waitsByDialog.back());
        waitsByDialog.push_back(0);
    }
    ~WaitForUser() {
        if (showsCursors()) {
            const int stillShown = waitsByDialog.back();
            waitsByDialog.pop_back();
            showWaits(waitsByDialog.back());
            waitsByDialog.back() += stillShown;
        }
        for (BusyPointer* busy : busyPointers)
            if (std::ranges::find(liftedHere, busy) != liftedHere.end()) {
                busy->lifted = false;
                busy->show();
            }
    }
    WaitForUser(const WaitForUser&) = delete;
    WaitForUser& operator=(const WaitForUser&) = delete;

private:
    /// Those that an outer dialog has lifted stay lifted until it ends.
    std::vector<BusyPointer*> liftedHere;
};

int execInFront(QDialog& dialog) {
    const QPointer<QWidget> behind = frontWindow();
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    RepeatGuard guard;
    const WaitForUser answering;
    const int result = dialog.exec();
    if (behind && behind->isVisible())
        behind->activateWindow();
    return result;
}

void showWaitCursor(bool waiting) {
    if (!showsCursors())
        return;
    if (waiting) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitsByDialog.back();
        return;
    }
    // A wait that began before the dialog in front may end while it is open: its hourglass, lifted, is then not shown
    // again when the dialog ends.
    const auto ending =
        std::ranges::find_if(waitsByDialog.rbegin(), waitsByDialog.rend(), [](int waits) { return waits > 0; });
    if (ending == waitsByDialog.rend())
        return;
    if (ending == waitsByDialog.rbegin())
        QGuiApplication::restoreOverrideCursor();
    --*ending;
}

BusyPointer::BusyPointer(QWidget* window) : window(window), before(window->cursor()) {
    busyPointers.push_back(this);
    show();
}

BusyPointer::~BusyPointer() {
    std::erase(busyPointers, this);
    lift();
}

void BusyPointer::lift() {
    if (window)
        window->setCursor(before);
}

void BusyPointer::show() {
    if (window)
        window->setCursor(Qt::WaitCursor);
}

} // namespace ostravel
