/*
 * Sets up the environment that Qt reads while a QApplication is being constructed, which is why
 * the application is made last. The screen's size goes into a JSON file in the temporary folder,
 * and the platform plugin is pointed at that file unless a real display is given.
 */
#include "support/HeadlessApplication.h"

#include "support/PrintSystem.h"

#include <QFile>

namespace ostravel {

HeadlessApplication::HeadlessApplication(int& argc, char** argv) {
    PrintSystem::isolate();
    // "1366x728" splits into "1366" and "728", the width and height.
    const QStringList size = qEnvironmentVariable("OSTRAVEL_SCREEN", "1366x728").split('x');
    QFile screens(folder.filePath("screens.json"));
    screens.open(QIODevice::WriteOnly);
    screens.write(QString(R"({"screens": [{"name": "test", "width": %1, "height": %2, "logicalDpi": 96}]})")
                      .arg(size.first(), size.last())
                      .toUtf8());
    // Closing flushes the text, so that the plugin finds the whole file.
    screens.close();
    // The desktop tests run this program again on a display of their own.
    if (const QByteArray display = qgetenv("OSTRAVEL_DESKTOP"); !display.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", display);
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
        if (!message.startsWith("This plugin does not support"))
            fprintf(stderr, "%s\n", qPrintable(message));
    });

    application.emplace(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

} // namespace ostravel
