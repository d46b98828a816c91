#pragma once

#include <QProcess>

namespace ostravel {

/// Starts the host program. Where the environment offers a display, each message box that the host shows is answered
/// by its default button, as its user would, and its title and text are added, a line each, to the file `messages`.
void startHost(QProcess& host, const QStringList& arguments, QProcessEnvironment environment, const QString& messages);

} // namespace ostravel
