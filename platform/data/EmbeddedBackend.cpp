#include "platform/data/EmbeddedBackend.h"

#include "platform/automation/errors.h"
#include "platform/data/CreationLock.h"
#include "platform/data/SqlScript.h"
#include "platform/data/formats.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ostravel {

namespace {

QMultiHash<QString, SqlScript> readProcedures() {
    QMultiHash<QString, SqlScript> procedures;
    for (QDirIterator file(":/procedures", QDir::Files, QDirIterator::Subdirectories); file.hasNext();) {
        const SqlScript script = SqlScript::read(file.next());
        procedures.insert(script.name.toLower(), script);
    }
    return procedures;
}

const SqlScript& findProcedure(const QString& qualifiedName, qsizetype argumentCount) {
    static const QMultiHash<QString, SqlScript> procedures = readProcedures();
    const QString name = qualifiedName.section('.', -1);
    const auto [first, last] = procedures.equal_range(name.toLower());
    if (first == last)
        fail(Error::DatabaseFailed, "Could not find stored procedure '" + name + "'.");
    const auto found =
        std::find_if(first, last, [&](const SqlScript& script) { return script.accepts(argumentCount); });
    if (found == last)
        fail(Error::DatabaseFailed, QString("Procedure '%1' does not take %2 arguments.").arg(name).arg(argumentCount));
    return *found;
}

QVariant toStoredDateTime(const QVariant& argument) {
    if (argument.toString().trimmed().isEmpty())
        return {};
    const QDateTime moment = parseDateTime(argument.toString());
    if (!moment.isValid())
        fail(Error::DatabaseFailed, "'" + argument.toString() + "' is not a date and time.");
    return storedDateTimeText(moment);
}

/// Rewrites the little Transact-SQL that queries use: database prefixes, getdate, isnull and an outer top.
QString toSqlite(QString sql) {
    constexpr auto anyCase = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression prefix(R"(\b\w+\.(dbo)?\.)", anyCase);
    static const QRegularExpression top(R"(^\s*select\s+top\s+(\d+)\s(.*)$)",
                                        anyCase | QRegularExpression::DotMatchesEverythingOption);
    return sql.remove(prefix)
        .replace("getdate()", "datetime('now', 'localtime')", Qt::CaseInsensitive)
        .replace("isnull(", "ifnull(", Qt::CaseInsensitive)
        .replace(top, R"(select \2 limit \1)");
}

constexpr std::chrono::seconds busyTimeout{15};

/// SQLite's primary result codes.
enum class Refusal {
    Permission = 3,
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    Constraint = 19,
    NotADatabase = 26,
};
/// The extended code of a journal that could not be made because the folder cannot be written.
constexpr int readOnlyFolder = SQLITE_READONLY_DIRECTORY;

class LockedByAnother : public Error {
public:
    explicit LockedByAnother(bool writing)
        : Error(DatabaseFailed,
                (writing ? QString("Another program is using the database and has kept it locked for %1 seconds, so "
                                   "nothing was written. The entries are kept: try again.")
                         : QString("The database is busy: another program has kept it locked for %1 seconds. Try "
                                   "again."))
                    .arg(busyTimeout.count())
                    .toStdString()) {}
};

/// Keeps from this thread, while it lives, the signal that a write past the file-size limit raises and that would end
/// the program: the write fails instead.
class FileSizeLimitWatch {
public:
    FileSizeLimitWatch() {
        sigemptyset(&fileSize);
        sigaddset(&fileSize, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &fileSize, &before);
        sigset_t pending;
        sigpending(&pending);
        raisedBefore = sigismember(&pending, SIGXFSZ) == 1;
    }
    ~FileSizeLimitWatch() {
        takeSignal();
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    FileSizeLimitWatch(const FileSizeLimitWatch&) = delete;
    FileSizeLimitWatch& operator=(const FileSizeLimitWatch&) = delete;

    /// Takes back the signal of a write that has passed the limit since the watch began, and tells whether there was
    /// one. A second call finds none.
    bool takeSignal() {
        const timespec noWait{};
        return !raisedBefore && sigtimedwait(&fileSize, nullptr, &noWait) == SIGXFSZ;
    }

private:
    sigset_t fileSize;
    sigset_t before;
    bool raisedBefore;
};

/// Refuses a write for `cause`, which says what happened to the file.
[[noreturn]] void refuseWrite(const QString& cause) {
    fail(Error::DatabaseFailed, cause + ", so nothing was written. The entries are kept.");
}

/// Why no file can be made beside `path`: the error that the folder gives, or 0 when one can. The file that it makes to
/// find out has no name, so nothing of it is left, even if the program is killed meanwhile.
int whyNoFileBeside(const QString& path) {
    const int file =
        open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (file < 0)
        return errno == EOPNOTSUPP || errno == EISDIR ? 0 : errno;
    close(file);
    return 0;
}

/// Why a journal that a save cut short left beside the database file `path` keeps the file from being read; empty
/// when there is no such journal or it is not the cause. SQLite gave `code`; the folder `folderRefusal`.
QString whyTheJournalStays(int code, const QString& path, int folderRefusal) {
    const QString journal = path + "-journal";
    if (Refusal(code & 0xff) == Refusal::Corrupt || !QFileInfo::exists(journal))
        return {};
    const QString file = QDir::toNativeSeparators(path);
    const QString cutShort =
        " the journal " + QDir::toNativeSeparators(journal) + " that a save cut short left beside it";
    const bool closedFolder = folderRefusal == EACCES || folderRefusal == EPERM;
    // SQLite rolls the save back into the file, and then removes the journal, which it reads again while it is there.
    if (code == SQLITE_IOERR_DELETE && closedFolder)
        return "The database file " + file + " was restored from" + cutShort +
               ", but the journal could not then be removed, since the folder that holds them cannot be written. The "
               "file cannot be opened while the journal is there: make the folder writable for this program.";
    const QString restore = "The database file " + file + " must be restored from" + cutShort + ", but ";
    if (folderRefusal == EROFS)
        return restore + "the file system that holds them is read-only.";
    if (access(QFile::encodeName(path).constData(), W_OK) != 0)
        return restore + "this program may not write the database file.";
    if (access(QFile::encodeName(journal).constData(), W_OK) != 0)
        return restore + "this program may not write the journal.";
    if (closedFolder)
        return restore + "the folder that holds them cannot be written: make it writable for this program.";
    return {};
}

/// Why no file can be made at `path`, in words; empty when one can.
QString whyNoFileCanBeMadeAt(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    switch (const int refusal = whyNoFileBeside(path)) {
    case 0:
        return {};
    case ENOENT:
    case ENOTDIR: {
        QFileInfo nearest(folder);
        while (!nearest.exists() && !nearest.isRoot())
            nearest.setFile(nearest.absolutePath());
        if (!nearest.isDir())
            return QDir::toNativeSeparators(nearest.absoluteFilePath()) + ", on the way to it, is a file, not a folder";
        return "the folder " + QDir::toNativeSeparators(folder) + " does not exist";
    }
    case EACCES:
    case EPERM:
        return "this program may not make files in the folder " + QDir::toNativeSeparators(folder);
    case EROFS:
        return "the file system that holds the folder " + QDir::toNativeSeparators(folder) + " is read-only";
    default:
        return QDir::toNativeSeparators(folder) + ": " + QString::fromLocal8Bit(strerror(refusal));
    }
}

/// Why SQLite could not read the database file `path`, in words, where the words of SQLite (`text`) do not say it.
QString whyNotRead(int code, const QString& path, int folderRefusal, const QString& text) {
    const QString file = QDir::toNativeSeparators(path);
    if (const QString journal = whyTheJournalStays(code, path, folderRefusal); !journal.isEmpty())
        return journal;
    const auto refusal = Refusal(code & 0xff);
    switch (refusal) {
    case Refusal::Corrupt:
        return "The database file " + file + " is damaged.";
    case Refusal::NotADatabase:
        return "The file " + file + " is not a database.";
    case Refusal::IoError:
        return "The disk that holds the database file " + file + " reported an error.";
    case Refusal::CantOpen:
        if (access(QFile::encodeName(path).constData(), R_OK) != 0 && errno == EACCES)
            return "This program may not read the database file " + file + '.';
        return text;
    default:
        return text;
    }
}

/// Says in words what a user can do about a statement that SQLite refused. `writing` tells a statement of a write,
/// whose refusal has kept the entries, from a read.
[[noreturn]] void failWith(const QSqlError& error, const QString& path, bool writing, bool passedFileSizeLimit) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const int code = error.nativeErrorCode().toInt();
    const auto refusal = Refusal(code & 0xff);
    const QString file = QDir::toNativeSeparators(path);
    if (refusal == Refusal::Busy || refusal == Refusal::Locked)
        throw LockedByAnother(writing);
    if (refusal == Refusal::Constraint && text.startsWith("FOREIGN KEY", Qt::CaseInsensitive))
        throw MissingRow();
    // SQLite tells a file system that has turned read-only, as one does after an error of its disk, by what it meant to
    // do there: a journal that it could not make, a write that failed, even a page that it took for damaged.
    const bool fromTheDisk = refusal == Refusal::IoError || refusal == Refusal::ReadOnly ||
                             refusal == Refusal::CantOpen || refusal == Refusal::Corrupt ||
                             refusal == Refusal::Permission;
    const int folderRefusal = fromTheDisk ? whyNoFileBeside(path) : 0;
    if (!writing)
        fail(Error::DatabaseFailed, whyNotRead(code, path, folderRefusal, text));
    if (passedFileSizeLimit && (refusal == Refusal::IoError || refusal == Refusal::Full))
        refuseWrite("The database file " + file +
                    " would grow past the size that this program may write (its file-size limit)");
    if (folderRefusal == EROFS)
        refuseWrite("The file system that holds the database file " + file + " is read-only");
    switch (refusal) {
    case Refusal::Full:
        refuseWrite("The disk that holds the database file " + file + " is full");
    case Refusal::IoError:
        refuseWrite("The disk that holds the database file " + file + " reported an error while it was written");
    case Refusal::ReadOnly:
        if (code == readOnlyFolder)
            refuseWrite("The journal of the database file " + file +
                        " could not be made, since the folder that holds the file cannot be written");
        refuseWrite("The database file " + file + " can only be read, not written");
    case Refusal::CantOpen:
        refuseWrite("The journal of the database file " + file + " could not be made beside it");
    case Refusal::Permission:
        refuseWrite("This program may not write the database file " + file);
    case Refusal::Corrupt:
        refuseWrite("The database file " + file + " is damaged");
    case Refusal::NotADatabase:
        refuseWrite("The file " + file + " is not a database");
    default:
        fail(Error::DatabaseFailed, text);
    }
}

/// Whether `path` leads to a file of zero bytes, which SQLite would take for a database without tables, and would
/// make into one with the first write.
bool isEmptyFile(const QString& path) {
    struct stat status {};
    return stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0;
}

/// The first folder on the way to `path` that this program may not enter; empty when there is none.
QString closedFolderOnTheWayTo(const QString& path) {
    QString folder;
    for (const QString& name : QFileInfo(path).absolutePath().split('/', Qt::SkipEmptyParts)) {
        folder += '/' + name;
        if (access(QFile::encodeName(folder).constData(), X_OK) != 0 && errno == EACCES)
            return folder;
    }
    return {};
}

/// Whether this process holds the file open although its name has been removed.
bool isOpenThoughDeleted(const QString& path) {
    const QByteArray deleted = QFile::encodeName(path) + " (deleted)";
    for (QDirIterator link("/proc/self/fd", QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot); link.hasNext();) {
        char target[PATH_MAX];
        const ssize_t length = readlink(QFile::encodeName(link.next()).constData(), target, sizeof target);
        if (length > 0 && QByteArrayView(target, length) == deleted)
            return true;
    }
    return false;
}

sqlite3* handleOf(const QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !handle.constData())
        fail(Error::DatabaseFailed, "Qt's SQLite driver gives no handle of SQLite's own.");
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString driverSqliteSourceId(const QSqlDatabase& database) {
    QSqlQuery query(database);
    if (!query.exec("select sqlite_source_id()") || !query.next())
        fail(Error::DatabaseFailed, query.lastError().text());
    return query.value(0).toString();
}

/// Notes, as SQLite prepares a statement of the cache, whether it inserts, updates or deletes rows of the file.
/// `changesRows` leads to the flag of the statement being prepared, if any.
int noteRowChange(void* changesRows, int action, const char*, const char*, const char* database, const char*) noexcept {
    bool* const flag = *static_cast<bool**>(changesRows);
    if (flag && (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE) &&
        qstrcmp(database, "temp") != 0)
        *flag = true;
    return SQLITE_OK;
}

Recordset readRows(QSqlQuery& query) {
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int column = 0; column < record.count(); ++column)
        columns << record.fieldName(column);

    Recordset rows(columns);
    while (!columns.isEmpty() && query.next()) {
        QVariantList values;
        values.reserve(columns.size());
        for (int column = 0; column < columns.size(); ++column)
            values << query.value(column);
        rows.append(std::move(values));
    }
    return rows;
}

} // namespace

std::optional<EmbeddedBackend::FileIdentity> EmbeddedBackend::FileIdentity::of(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino, QFileInfo(path).canonicalFilePath()};
}

/// A Qt connection of its own, which Qt forgets with it.
struct EmbeddedBackend::Database : QSqlDatabase {
    Database() : QSqlDatabase(addDatabase("QSQLITE", QUuid::createUuid().toString())) {}
    ~Database() {
        const QString name = connectionName();
        prepared.clear();
        QSqlDatabase::operator=({});
        removeDatabase(name);
    }

    /// By their text. Outside values are always bound, so there are only as many as the program has statements.
    std::map<QString, Statement> prepared;
};

EmbeddedBackend::~EmbeddedBackend() = default;

EmbeddedBackend::EmbeddedBackend(const QString& path) : EmbeddedBackend(path, EmptyFile::Refused) {}

EmbeddedBackend::EmbeddedBackend(const QString& path, EmptyFile emptyFile)
    : emptyFileIsNew(emptyFile == EmptyFile::MadeAnew) {
    if (!QSqlDatabase::isDriverAvailable("QSQLITE"))
        fail(Error::DatabaseFailed, "Qt's SQLite driver is not installed.");
    const auto cannotOpen = [&](const QString& reason) {
        fail(Error::DatabaseFailed, "Cannot open the database " + path + ": " + reason);
    };
    if (const QFileInfo file(path); !file.isFile()) {
        if (const QString closed = closedFolderOnTheWayTo(path); !closed.isEmpty())
            cannotOpen("this program may not enter the folder " + closed + ", which leads to it.");
        if (file.isDir())
            cannotOpen("it is a folder, not a database file.");
        if (file.exists())
            cannotOpen("it is a device, a pipe or a socket, not a database file.");
        if (const QString target = resolvedPath(path); file.isSymLink() && !target.isEmpty())
            fail(Error::DatabaseFailed, "The database file " + path + " does not exist: it is a link to " + target +
                                            ", which does not exist.");
        fail(Error::DatabaseFailed, "The database file " + path + " does not exist.");
    }
    if (!emptyFileIsNew && isEmptyFile(path))
        cannotOpen(
            "the file is empty (0 bytes). An empty file is not a laboratory database, and this program leaves it as "
            "it is.");
    database = std::make_unique<Database>();
    database->setDatabaseName(QFileInfo(path).absoluteFilePath());
    try {
        if (!database->open())
            failWith(database->lastError(), database->databaseName(), false, false);
        requireSqliteOfThisProgram(driverSqliteSourceId(*database));
        sqlite3* handle = handleOf(*database);
        sqlite3_busy_handler(handle, &EmbeddedBackend::waitForLock, this);
        // Once: setting an authorizer makes every prepared statement prepare again as it next runs.
        sqlite3_set_authorizer(handle, &noteRowChange, &rowChangesOfPrepared);
        run("SELECT count(*) FROM sqlite_schema");
    } catch (const Error& error) {
        fail(Error::DatabaseFailed, "Cannot open the database " + path + ": " + describe(error));
    }
    run("PRAGMA foreign_keys = ON");
    useRollbackJournal(path);
    opened = FileIdentity::of(database->databaseName());
}

void EmbeddedBackend::useRollbackJournal(const QString& path) {
    // A commit goes into the database file itself, and its journal lives only while the transaction does. A write-ahead
    // log would keep commits in files beside it, behind a memory-mapped index: once those files were deleted, or the
    // path led to the file through a link, a program that opened the path anew would not see them; and a full disk
    // would end the program with SIGBUS in the index. Nothing is memory-mapped, for the same reason.
    run("PRAGMA mmap_size = 0");
    const auto heldInWriteAheadMode = [&] {
        fail(Error::DatabaseFailed, "Cannot open the database " + path +
                                        ": an older program has it open in write-ahead mode. Close that program and "
                                        "try again.");
    };
    QString mode;
    try {
        mode = run("PRAGMA journal_mode = DELETE").texts(0).value(0);
    } catch (const LockedByAnother&) {
        // Leaving write-ahead mode takes the file for this program alone. SQLite refuses that at once, without waiting,
        // while another program keeps the file open in that mode, as every program that reads it then does.
        heldInWriteAheadMode();
    } catch (const Error& error) {
        fail(Error::DatabaseFailed, "Cannot open the database " + path + ": " + describe(error));
    }
    // SQLite may also keep the mode and say so.
    if (mode.compare("delete", Qt::CaseInsensitive) != 0)
        heldInWriteAheadMode();
    // EXTRA also makes lasting the removal of the journal, by which a transaction commits.
    run("PRAGMA synchronous = EXTRA");
}

void EmbeddedBackend::requireSqliteOfThisProgram(const QString& driverSourceId) {
    const QString programSourceId = sqlite3_sourceid();
    if (driverSourceId != programSourceId)
        fail(Error::DatabaseFailed,
             QString("Qt's SQLite driver runs on a SQLite library of its own (source %1), not on "
                     "the one that this program uses (source %2). Install a Qt SQLite driver "
                     "that is built on the system's SQLite library.")
                 .arg(driverSourceId, programSourceId));
}

bool EmbeddedBackend::create(const QString& path, const QStringList& scriptPaths, const DatabaseCreation& how) {
    const auto cannotCreate = [&](const QString& reason) {
        fail(Error::DatabaseFailed, "Cannot create the database " + path + ": " + reason);
    };
    const QString target = resolvedPath(path);
    if (target.isEmpty())
        cannotCreate("the links that lead to it go round in a circle");
    if (const QString refusal = whyNoFileCanBeMadeAt(target); !refusal.isEmpty())
        cannotCreate(QFileInfo(path).isSymLink() ? "it is a link to " + target + ", but " + refusal : refusal);
    // A program killed while it made the file leaves its draft behind, which the next one clears.
    std::optional<CreationLock> lock;
    try {
        lock.emplace(target + ".lock", how.patience, [&](const QString& owner) {
            if (how.waiting)
                how.waiting(QString("Waiting up to %1 seconds for %2, which is making the database %3.")
                                .arg(double(how.patience.count()) / 1000)
                                .arg(owner, path));
        });
    } catch (const Error& error) {
        cannotCreate(describe(error));
    }
    if (QFile::exists(target)) {
        if (how.keepExisting)
            return false;
        cannotCreate("it exists already");
    }
    const QString draft = target + ".draft";
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(draft + suffix);
    QFile file(draft);
    if (!file.open(QIODevice::WriteOnly))
        cannotCreate(file.errorString());
    file.close();
    try {
        EmbeddedBackend backend(draft, EmptyFile::MadeAnew);
        backend.begin();
        for (const QString& scriptPath : scriptPaths) {
            try {
                backend.run(SqlScript::read(scriptPath), {});
            } catch (const Error& error) {
                fail(Error::DatabaseFailed, scriptPath + ": " + describe(error));
            }
        }
        backend.commit();
    } catch (const Error&) {
        file.remove();
        throw;
    }
    if (!file.rename(target)) {
        file.remove();
        // A program that took no lock by this path, such as one that reached the folder through another mount.
        if (QFileInfo::exists(target)) {
            if (how.keepExisting)
                return false;
            cannotCreate("another program made it meanwhile");
        }
        cannotCreate(file.errorString());
    }
    return true;
}

Recordset EmbeddedBackend::call(const QString& procedure, const QVariantList& arguments) {
    const SqlScript& script = findProcedure(procedure, arguments.size());
    if (inTransaction || !script.writes())
        return run(script, arguments);
    return inTransactionOfItsOwn([&] { return run(script, arguments); });
}

Recordset EmbeddedBackend::query(const QString& sql, const QVariantList& arguments) {
    const QString statement = toSqlite(sql);
    if (inTransaction || !prepare(statement).changesRows)
        return run(statement, arguments);
    // Its transaction begins with a statement of its own, which waits by itself.
    lockWait.reset();
    return inTransactionOfItsOwn([&] { return run(statement, arguments); });
}

Recordset EmbeddedBackend::inTransactionOfItsOwn(const std::function<Recordset()>& write) {
    // So that a write by itself meets the same checks and waits as one in a save.
    begin();
    try {
        const Recordset rows = write();
        commit();
        return rows;
    } catch (const Error&) {
        rollback();
        throw;
    }
}

void EmbeddedBackend::requireOpenedFile() const {
    // SQLite would go on writing into a file that no longer has a name, or whose name now leads elsewhere, so that
    // the saved results would vanish with it, or its journal would lie where no other program looks.
    if (const auto now = FileIdentity::of(database->databaseName()); !now || now != opened)
        refuseWrite("The database file " + QDir::toNativeSeparators(database->databaseName()) +
                    " was moved, deleted or replaced while it was open");
    requireContents(true);
}

void EmbeddedBackend::requireContents(bool writing) const {
    // A failed copy or a full disk leaves such a file, which SQLite would read as a database without tables.
    if (emptyFileIsNew || !isEmptyFile(database->databaseName()))
        return;
    const QString emptied = "The database file " + QDir::toNativeSeparators(database->databaseName()) +
                            " has become empty (0 bytes) and holds no laboratory database";
    if (writing)
        refuseWrite(emptied);
    fail(Error::DatabaseFailed, emptied + '.');
}

void EmbeddedBackend::refuse(const QSqlError& error, bool writing, bool passedFileSizeLimit) const {
    requireContents(writing);
    failWith(error, database->databaseName(), writing, passedFileSizeLimit);
}

void EmbeddedBackend::begin() {
    requireOpenedFile();
    // Taking the write lock at once makes a second workstation wait here, instead of failing halfway through.
    inTransaction = true;
    try {
        run("BEGIN IMMEDIATE");
    } catch (const Error&) {
        inTransaction = false;
        throw;
    }
}

void EmbeddedBackend::commit() {
    requireOpenedFile();
    // The journal holds what the changed pages were until the commit is whole. Were its name gone, a program killed as
    // it commits would leave the file half written, and the commit would end in an error although it had lasted.
    if (isOpenThoughDeleted(opened->canonicalPath + "-journal"))
        refuseWrite("The journal of the database file " + QDir::toNativeSeparators(database->databaseName()) +
                    " was deleted while the save was written");
    run("COMMIT");
    inTransaction = false;
}

void EmbeddedBackend::rollback() {
    inTransaction = false;
    // This fails only when SQLite has rolled back already.
    const FileSizeLimitWatch fileSizeLimit;
    database->rollback();
    lockWait.reset();
}

Recordset EmbeddedBackend::run(const SqlScript& script, const QVariantList& arguments) {
    QVariantList values = arguments;
    values.resize(script.parameters.size());
    for (qsizetype index = 0; index < values.size(); ++index)
        if (script.parameters[index].isDateTime)
            values[index] = toStoredDateTime(values[index]);

    Recordset selected;
    for (const SqlScript::Statement& statement : script.statements) {
        QVariantList bound;
        for (const qsizetype parameter : statement.bindings)
            bound << values[parameter];
        const Recordset rows = run(statement.sql, bound);
        if (!statement.callee.isEmpty()) {
            for (const Record& row : rows)
                call(statement.callee, row.all());
        } else if (!rows.columns().isEmpty()) {
            selected = rows;
        }
    }
    return selected;
}

int EmbeddedBackend::waitForLock(void* backend, int /*attempt*/) noexcept {
    // Shows the wait sign from the first retry until the statement ends, whether it waits for a commit or for readers.
    // The limit counts from there too: SQLite begins its count of attempts anew each time that the statement meets the
    // lock again, as when it has read the tables before it runs.
    // Nothing may leave through SQLite, which would be left holding its locks halfway through a statement: what cannot
    // wait gives up, and the statement fails as busy.
    try {
        auto& self = *static_cast<EmbeddedBackend*>(backend);
        if (!self.lockWait) {
            self.lockWait.emplace();
            self.lockWaitBegan = std::chrono::steady_clock::now();
        }
        if (std::chrono::steady_clock::now() - self.lockWaitBegan >= busyTimeout)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return 1;
    } catch (...) {
        return 0;
    }
}

EmbeddedBackend::Statement& EmbeddedBackend::prepare(const QString& sql) {
    const auto [entry, isNew] = database->prepared.try_emplace(sql, Statement{QSqlQuery(*database)});
    Statement& statement = entry->second;
    if (!isNew)
        return statement;
    statement.query.setForwardOnly(true);
    rowChangesOfPrepared = &statement.changesRows;
    const bool prepared = statement.query.prepare(sql);
    rowChangesOfPrepared = nullptr;
    if (!prepared) {
        lockWait.reset();
        const QSqlError error = statement.query.lastError();
        database->prepared.erase(entry);
        refuse(error, inTransaction, false);
    }
    return statement;
}

Recordset EmbeddedBackend::run(const QString& sql, const QVariantList& arguments) {
    FileSizeLimitWatch fileSizeLimit;
    Statement& statement = prepare(sql);
    QSqlQuery& query = statement.query;
    for (int index = 0; index < arguments.size(); ++index)
        query.bindValue(index, arguments[index]);
    Recordset rows;
    if (query.exec())
        rows = readRows(query);
    lockWait.reset();
    if (const QSqlError error = query.lastError(); error.isValid()) {
        const bool writing = inTransaction || statement.changesRows;
        database->prepared.erase(sql);
        refuse(error, writing, fileSizeLimit.takeSignal());
    }
    query.finish();
    return rows;
}

} // namespace ostravel
