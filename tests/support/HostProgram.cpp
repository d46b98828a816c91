#include "support/HostProgram.h"

#include <QCoreApplication>

namespace ostravel {

void startHost(QProcess& host, const QStringList& arguments, QProcessEnvironment environment, const QString& messages) {
    const QString programs = QCoreApplication::applicationDirPath();
    if (!environment.value("DISPLAY").isEmpty() || !environment.value("WAYLAND_DISPLAY").isEmpty() ||
        !environment.value("QT_QPA_PLATFORM").isEmpty()) {
        // After whatever the test's own program has preloaded, such as a clock set to another day.
        const QString preloaded = environment.value("LD_PRELOAD");
        environment.insert("LD_PRELOAD",
                           (preloaded.isEmpty() ? "" : preloaded + ':') + programs + "/libmessage-reader.so");
        environment.insert("OSTRAVEL_MESSAGES", messages);
        // The address sanitizer's runtime comes after the reader, which it would otherwise refuse.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        // What a display without a screen says of a box, which no user sees.
        environment.insert("QT_LOGGING_RULES", "default.warning=false");
    }
    // The X libraries keep what they take for the whole run, which the leak checker of a sanitized build would report.
    if (!environment.value("DISPLAY").isEmpty())
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    host.setProcessEnvironment(environment);
    host.start(programs + "/ostravel-host", arguments);
}

} // namespace ostravel
