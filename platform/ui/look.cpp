#include "platform/ui/look.h"

#include "platform/automation/errors.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace ostravel {

QFont windowFont() {
    QFont font(QStringList{"Liberation Sans", "Arial"});
    font.setPixelSize(13);
    return font;
}

namespace {

QPalette makePalette() {
    QPalette palette(QColor(0xEC, 0xEF, 0xF3), colours::window);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x2F, 0x74, 0xB5));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Base, colours::window);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x50, 0x55, 0x5A));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x70, 0x75, 0x7A));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x90, 0x95, 0x9A));
    return palette;
}

} // namespace

QPalette windowPalette() {
    static const QPalette palette = makePalette();
    return palette;
}

void setBold(QWidget* widget) {
    QFont bold;
    bold.setBold(true);
    widget->setFont(bold);
}

void setColour(QWidget* widget, QPalette::ColorRole role, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    widget->setPalette(palette);
}

bool hasDisplay() {
    // Qt tries the platforms that QT_QPA_PLATFORM names, in turn, and ends the whole program where none starts. An X
    // display is found only by its name.
    const QStringList platforms = qEnvironmentVariable("QT_QPA_PLATFORM").split(';', Qt::SkipEmptyParts);
    if (platforms.isEmpty())
        return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return std::ranges::any_of(platforms, [](const QString& platform) {
        return platform.section(':', 0, 0) != "xcb" || !qEnvironmentVariableIsEmpty("DISPLAY");
    });
}

void requireWindows() {
    const bool showsWindows = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Qt would end the whole program for want of a display.
    if (!showsWindows && !hasDisplay())
        fail(Error::InvalidCall, "Windows cannot be shown: there is no display.");
    if (const QCoreApplication* application = QCoreApplication::instance()) {
        if (!showsWindows)
            fail(Error::InvalidCall, "Windows cannot be shown: the program's Qt application is not a QApplication.");
        if (application->thread() != QThread::currentThread())
            fail(Error::InvalidCall, "Windows cannot be shown on this thread: use the user-interface thread.");
        return;
    }
    if (gettid() != getpid())
        fail(Error::InvalidCall, "Windows cannot be shown on this thread: use the program's main thread.");

    static int argumentCount = 1;
    static char name[] = "Ostravel";
    static char* arguments[] = {name, nullptr};
    // It stays for the life of the program, since Qt does not start a second time reliably.
    new QApplication(argumentCount, arguments);
    QApplication::setQuitOnLastWindowClosed(false);
}

} // namespace ostravel
