/*
 * Registers a copy of SQLite's default file system as the new default, so that databases opened
 * afterwards pass through it. Its open call hands the work to the real file system, then swaps the
 * file's method table for a copy whose sync and lock look at the static members first. Since that
 * state is shared, one instance may live at a time: a second would find the first as the default
 * and forward to itself.
 */
#include "support/FaultyDisk.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ostravel {

std::atomic<FaultyDisk::Fault> FaultyDisk::fault = FaultyDisk::None;
std::function<void(int level)> FaultyDisk::beforeLock;

namespace {

sqlite3_vfs* disk = nullptr;
sqlite3_vfs faulty;
/// The methods of the disk's files, and those with the faults. Every file of SQLite's own file system has the same.
const sqlite3_io_methods* fileMethods = nullptr;
sqlite3_io_methods faultyFileMethods;

int sync(sqlite3_file* file, int flags) {
    if (FaultyDisk::fault == FaultyDisk::FailedSync)
        return SQLITE_IOERR_FSYNC;
    return fileMethods->xSync(file, flags);
}

int lock(sqlite3_file* file, int level) {
    if (FaultyDisk::beforeLock)
        FaultyDisk::beforeLock(level);
    return fileMethods->xLock(file, level);
}

int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    // Opening the database itself still works, for the fault needs both flags. Null methods tell
    // SQLite that there is nothing to close.
    if (FaultyDisk::fault == FaultyDisk::FolderNotWritable && (flags & SQLITE_OPEN_CREATE) &&
        (flags & SQLITE_OPEN_MAIN_JOURNAL)) {
        // What SQLite answers when the folder denies it the file.
        file->pMethods = nullptr;
        return SQLITE_READONLY_DIRECTORY;
    }
    const int result = disk->xOpen(disk, name, file, flags, outFlags);
    if (result != SQLITE_OK || !file->pMethods)
        return result;
    // The method table is known only once a file has been opened.
    if (!fileMethods) {
        fileMethods = file->pMethods;
        faultyFileMethods = *fileMethods;
        faultyFileMethods.xSync = sync;
        faultyFileMethods.xLock = lock;
    }
    if (file->pMethods == fileMethods)
        file->pMethods = &faultyFileMethods;
    return result;
}

} // namespace

FaultyDisk::FaultyDisk() {
    disk = sqlite3_vfs_find(nullptr);
    if (!disk)
        throw std::logic_error("SQLite has no file system");
    faulty = *disk;
    faulty.zName = "faulty";
    faulty.xOpen = open;
    fault = None;
    sqlite3_vfs_register(&faulty, 1);
}

FaultyDisk::~FaultyDisk() {
    fault = None;
    beforeLock = {};
    sqlite3_vfs_unregister(&faulty);
}

} // namespace ostravel
