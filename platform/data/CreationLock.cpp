#include "platform/data/CreationLock.h"

#include "platform/automation/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

/// The program that holds the lock on the open file, as the kernel tells it; else, as for a program on another
/// workstation, `owner`, what the file says.
QString holderOf(int descriptor, const QString& owner) {
    struct stat opened {};
    QFile locks("/proc/locks");
    if (fstat(descriptor, &opened) == 0 && locks.open(QIODevice::ReadOnly)) {
        // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:10952810 0 EOF"; the line of a program that waits has "->" first.
        const QByteArray file = QString("%1:%2:%3")
                                    .arg(major(opened.st_dev), 2, 16, QChar('0'))
                                    .arg(minor(opened.st_dev), 2, 16, QChar('0'))
                                    .arg(opened.st_ino)
                                    .toLatin1();
        for (const QByteArray& line : locks.readAll().split('\n'))
            if (const QList<QByteArray> fields = line.simplified().split(' ');
                fields.size() >= 6 && fields[1] == "FLOCK" && fields[5] == file)
                return "program " + fields[4];
    }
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

QString resolvedPath(const QString& path) {
    QFileInfo file(path);
    // As many links as the system itself follows.
    for (int followed = 0; file.isSymLink(); ++followed) {
        if (followed == 40)
            return {};
        file.setFile(file.symLinkTarget());
    }
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file.absoluteFilePath() : QDir(folder).filePath(file.fileName());
}

CreationLock::CreationLock(const QString& path, std::chrono::milliseconds patience, const Waiting& waiting)
    : path(path) {
    const QByteArray name = QFile::encodeName(path);
    QElapsedTimer waited;
    QString holder;
    bool announced = false;
    for (;;) {
        descriptor = open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (descriptor < 0)
            failWithErrno("cannot open " + path);
        if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            if (sameFile(descriptor, path))
                break;
            // An owner that has just finished removed the file after this one opened it. The lock on it is this
            // program's own, which says nothing of whoever holds the file that the path names now.
            close(descriptor);
            continue;
        }
        if (errno != EWOULDBLOCK) {
            const int cause = errno;
            close(descriptor);
            errno = cause;
            failWithErrno("cannot lock " + path);
        }
        // An owner writes itself into the file as soon as it has the lock; one that has not may have been stopped.
        const QString owner = ownerOf(path);
        // Each owner gets the whole patience: a killed one's successor starts afresh, whatever its file says.
        if (const QString now = holderOf(descriptor, owner); now != holder || !waited.isValid()) {
            holder = now;
            waited.start();
            announced = false;
        }
        close(descriptor);
        descriptor = -1;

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
