#include "platform/ui/messages.h"

#include "platform/automation/errors.h"
#include "platform/ui/look.h"

#include <QApplication>

namespace ostravel {

void showMessage(const QString& text, QMessageBox::Icon icon, const QString& title) {
    QMessageBox box(icon, title.isEmpty() ? "Ostravel" : title, text, QMessageBox::Ok, frontWindow());
    box.setTextFormat(Qt::PlainText);
    box.setFont(windowFont());
    box.setPalette(windowPalette());
    box.setCursor(Qt::ArrowCursor);
    execInFront(box);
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

int execInFront(QDialog& dialog) {
    const QPointer<QWidget> behind = frontWindow();
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    const int result = dialog.exec();
    if (behind && behind->isVisible())
        behind->activateWindow();
    return result;
}

BusyPointer::BusyPointer(QWidget* window) : window(window), before(window->cursor()) {
    window->setCursor(Qt::WaitCursor);
}

BusyPointer::~BusyPointer() {
    if (window)
        window->setCursor(before);
}

} // namespace ostravel
