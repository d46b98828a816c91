#pragma once

#include <atomic>
#include <functional>

namespace ostravel {

/// SQLite's own file system with a fault of the disk that a test turns on and off. While it lives it is the file
/// system of every database that is opened, so open the database anew after making it.
class FaultyDisk {
public:
    enum Fault {
        None,
        /// Writes reach the disk, but making them last fails, as a dying disk's do.
        FailedSync,
        /// No file can be made in the database's folder, so a transaction cannot make its journal.
        FolderNotWritable,
    };

    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    static std::atomic<Fault> fault;
    /// Runs before a file of the disk is asked for a lock, with SQLite's level of the lock, such as SQLITE_LOCK_SHARED.
    static std::function<void(int level)> beforeLock;
};

} // namespace ostravel
