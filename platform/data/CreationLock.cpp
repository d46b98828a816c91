#include "platform/data/CreationLock.h"

#include "platform/automation/errors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostravel {

namespace {

/// From the lock file's lines: process number, program and host. Empty while it names nobody.
QString ownerOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.read(4096)).split('\n');
    if (lines.size() < 3 || lines[0].toLongLong() <= 0)
        return {};
    QString owner = "program " + lines[0];
    if (!lines[1].isEmpty())
        owner += " (" + lines[1] + ')';
    if (lines[2] != QSysInfo::machineHostName())
        owner += " on " + lines[2];
    return owner;
}

bool sameFile(int descriptor, const QString& path) {
    struct stat opened {};
    struct stat named {};
    return fstat(descriptor, &opened) == 0 && stat(QFile::encodeName(path).constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

[[noreturn]] void failWithErrno(const QString& what) {
    fail(Error::DatabaseFailed, errno == EACCES || errno == EPERM ? "no permission" : what + ": " + strerror(errno));
}

} // namespace

CreationLock::CreationLock(const QString& path, std::chrono::milliseconds patience, const Waiting& waiting)
    : path(path) {
    const QByteArray name = QFile::encodeName(path);
    QElapsedTimer waited;
    QString owner;
    bool announced = false;
    for (;;) {
        descriptor = open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (descriptor < 0)
            failWithErrno("cannot open " + path);
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            // An owner that has just finished removed the file after this one opened it.
            if (sameFile(descriptor, path))
                break;
        } else if (errno != EWOULDBLOCK) {
            const int cause = errno;
            close(descriptor);
            errno = cause;
            failWithErrno("cannot lock " + path);
        }
        close(descriptor);
        descriptor = -1;

        // Each owner gets the whole patience: a killed one's successor starts afresh.
        if (const QString holder = ownerOf(path); holder != owner || !waited.isValid()) {
            owner = holder;
            waited.start();
            announced = false;
        }
        // An owner writes itself into the file as soon as it has the lock; one that has not may have been stopped.
        const QString named = owner.isEmpty() ? "another program" : owner;
        if (!announced && (!owner.isEmpty() || waited.elapsed() >= 500)) {
            announced = true;
            if (waiting)
                waiting(named);
        } else if (waited.elapsed() >= patience.count()) {
            fail(Error::DatabaseFailed, QString("%1 has been making it for %2 seconds and still holds %3")
                                            .arg(named)
                                            .arg(double(patience.count()) / 1000)
                                            .arg(path));
        }
        QThread::msleep(50);
    }
    const QByteArray self = QString("%1\n%2\n%3\n")
                                .arg(QCoreApplication::applicationPid())
                                .arg(QCoreApplication::applicationName(), QSysInfo::machineHostName())
                                .toUtf8();
    if (ftruncate(descriptor, 0) != 0 || write(descriptor, self.constData(), size_t(self.size())) != self.size()) {
        const int cause = errno;
        release();
        errno = cause;
        failWithErrno("cannot write " + path);
    }
}

CreationLock::~CreationLock() {
    release();
}

void CreationLock::release() {
    if (descriptor < 0)
        return;
    // Removed while still locked, so that whoever opened it meanwhile sees that it is gone and opens it anew.
    unlink(QFile::encodeName(path).constData());
    close(descriptor);
    descriptor = -1;
}

} // namespace ostravel
