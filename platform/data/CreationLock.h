#pragma once

#include <QString>

#include <chrono>
#include <functional>

namespace ostravel {

/// The file that `path` names once every link on the way to it is followed, whether or not that file exists yet.
/// Programs that are given different paths to one file take one lock by it. Empty when the links lead round in a
/// circle.
QString resolvedPath(const QString& path);

/// A lock file that keeps two programs from making one file at once. The kernel holds the lock for as long as the
/// program that took it lives: a killed owner frees it at once, and a live one keeps it, even while it is stopped,
/// however old its file. What the file says of its owner tells the user whom they wait for; it tells one owner from the
/// next only where the kernel does not, as for a program on another workstation.
class CreationLock {
public:
    /// Told whom the wait is for as it begins, and again when another program takes the lock.
    using Waiting = std::function<void(const QString& owner)>;

    /// Takes the lock file `path`, waiting at most `patience` for the program that holds it.
    CreationLock(const QString& path, std::chrono::milliseconds patience, const Waiting& waiting);
    /// Removes the lock file.
    ~CreationLock();
    CreationLock(const CreationLock&) = delete;
    CreationLock& operator=(const CreationLock&) = delete;

private:
    void release();

    QString path;
    int descriptor = -1;
};

} // namespace ostravel
