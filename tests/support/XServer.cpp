#include "support/XServer.h"

#include <QStandardPaths>

namespace ostravel {

XServer::XServer(QSize size) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty())
        return;
    const QString screen = QString("%1x%2x24").arg(size.width()).arg(size.height());
    // The server chooses a free display and writes its number once it takes connections.
    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp"});
    if (server.waitForReadyRead(10'000))
        name = ':' + QString(server.readAllStandardOutput()).trimmed();
}

XServer::~XServer() {
    server.kill();
    server.waitForFinished();
}

} // namespace ostravel
