#pragma once

#include <QMessageBox>
#include <QPointer>

#include <functional>

namespace ostravel {

/// Shows a message with an OK button. Without a title of its own it bears the component's name.
void showMessage(const QString& text, QMessageBox::Icon icon = QMessageBox::NoIcon, const QString& title = {});

/// Asks a question with the buttons Yes and No, of which Enter presses `preset`. Returns whether the answer is Yes.
bool askYesNo(const QString& text, QMessageBox::Icon icon, const QString& title = {},
              QMessageBox::StandardButton preset = QMessageBox::Yes);

/// Runs a handler that Qt has called, and shows its error instead of letting it pass through Qt.
/// Returns whether it ran to its end.
bool guarded(const std::function<void()>& handler);

/// Connects a handler to a Qt signal, guarded.
template <class Sender, class Signal>
void on(Sender* sender, Signal signal, std::function<void()> handler) {
    QObject::connect(sender, signal, sender, [handler = std::move(handler)] { guarded(handler); });
}

/// The window that takes the user's input now; null when there is none.
QWidget* frontWindow();

/// The top-left corner of `place` moved into `room` as little as it can be; its top-left part stays in sight.
QPoint cornerInside(const QRect& place, const QRect& room);

/// Shows a dialog modally, and then hands the keyboard back to the window that had it. No hourglass shows while the
/// dialog waits for the user; those that showed before come back after.
int execInFront(QDialog& dialog);

/// Shows the hourglass wherever the pointer is while the program waits for another program, such as the database or
/// the print system, and takes it away after. The sign for setDatabaseWaitSign on the user-interface thread.
void showWaitCursor(bool waiting);

/// Shows the hourglass wherever the pointer is while it lives.
class WaitCursor {
public:
    WaitCursor() { showWaitCursor(true); }
    ~WaitCursor() { showWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

/// Shows the hourglass over a window while it lives, but for the time that a dialog waits for the user's answer.
class BusyPointer {
public:
    explicit BusyPointer(QWidget* window);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    friend class WaitForUser;
    void lift();
    void show();

    QPointer<QWidget> window;
    QCursor before;
    bool lifted = false;
};

} // namespace ostravel
