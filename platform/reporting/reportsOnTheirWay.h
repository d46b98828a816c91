#pragma once

#include <QByteArray>
#include <QString>

namespace ostravel {

/// A job that the print system has taken, to be followed until it has left it.
struct JobOnItsWay {
    QByteArray server;
    /// "name", or "name/instance".
    QString printer;
    int job = 0;
    QString jobName;
    bool resultIsVerified = false;
    /// The user has been told that it was not printed: it is cancelled once the print system answers.
    bool withdrawn = false;
};

/// Follows the job on a thread of its own, with connections of its own, and tells the user, from the window's thread,
/// of a failure.
void followOffTheWindowsThread(const JobOnItsWay& job);

} // namespace ostravel
