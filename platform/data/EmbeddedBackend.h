#pragma once

#include "platform/data/Backend.h"

#include <QSqlQuery>

#include <chrono>
#include <functional>

class QSqlError;

namespace ostravel {

struct SqlScript;

/// How EmbeddedBackend::create meets a file that exists or that another program is making.
struct DatabaseCreation {
    /// Whether a file that is there already, or that another program made meanwhile, is kept, not refused.
    bool keepExisting = false;
    /// How long to wait for another program that is making the same file.
    std::chrono::milliseconds patience{60'000};
    /// Told what the wait is for, as it begins and when another program takes over.
    std::function<void(const QString& message)> waiting;
};

/// A SQLite file that stands in for all the databases of a server.
/// Its procedures are the SqlScripts among the resources below ":/procedures".
class EmbeddedBackend : public Backend {
public:
    static constexpr QLatin1StringView scheme{"sqlite:"};

    /// The file must exist: a mistyped path never becomes an empty database.
    explicit EmbeddedBackend(const QString& path);
    ~EmbeddedBackend() override;

    /// Makes a database file from scripts. The file appears whole or not at all. Returns whether it was made here.
    static bool create(const QString& path, const QStringList& scriptPaths, const DatabaseCreation& how = {});

    /// Refuses unless Qt's SQLite driver, whose library gives `driverSourceId` as its `sqlite_source_id()`, runs on the
    /// SQLite library that this program calls: the program calls that library on the driver's handle.
    static void requireSqliteOfThisProgram(const QString& driverSourceId);

    Recordset call(const QString& procedure, const QVariantList& arguments) override;
    Recordset query(const QString& sql, const QVariantList& arguments) override;
    void begin() override;
    void commit() override;
    void rollback() override;

private:
    /// Whether a file of zero bytes is the new file that `create` makes, or is refused as no database.
    enum class EmptyFile { Refused, MadeAnew };
    EmbeddedBackend(const QString& path, EmptyFile emptyFile);

    void useRollbackJournal(const QString& path);
    Recordset inTransactionOfItsOwn(const std::function<Recordset()>& write);
    /// Fails unless the path still leads to the file that was opened.
    void requireOpenedFile() const;
    /// Fails unless the file still holds more than nothing: `writing` tells a write, whose refusal keeps the entries.
    void requireContents(bool writing) const;
    /// Fails for a statement that SQLite refused with `error`, in words that say why.
    [[noreturn]] void refuse(const QSqlError& error, bool writing, bool passedFileSizeLimit) const;
    Recordset run(const SqlScript& script, const QVariantList& arguments);
    Recordset run(const QString& sql, const QVariantList& arguments = {});

    struct Statement {
        QSqlQuery query;
        /// As SQLite tells it.
        bool changesRows = false;
    };
    /// The statement of `sql`, prepared once.
    Statement& prepare(const QString& sql);
    /// SQLite's busy handler: retries for as long as a save may wait, under the wait sign.
    static int waitForLock(void* backend, int attempt) noexcept;

    struct Database;
    std::unique_ptr<Database> database;
    /// Which file a path names, and by which name without links, so that a file moved, deleted or replaced under an
    /// open database is noticed.
    struct FileIdentity {
        static std::optional<FileIdentity> of(const QString& path);
        bool operator==(const FileIdentity&) const = default;
        quint64 device;
        quint64 inode;
        QString canonicalPath;
    };
    std::optional<FileIdentity> opened;
    const bool emptyFileIsNew;
    /// Where the authorizer notes whether the statement being prepared changes rows; none between prepares.
    bool* rowChangesOfPrepared = nullptr;
    bool inTransaction = false;
    std::optional<DatabaseWait> lockWait;
    std::chrono::steady_clock::time_point lockWaitBegan;
};

} // namespace ostravel
