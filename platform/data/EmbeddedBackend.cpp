#include "platform/data/EmbeddedBackend.h"

#include "platform/automation/errors.h"
#include "platform/data/CreationLock.h"
#include "platform/data/SqlScript.h"
#include "platform/data/formats.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <sys/stat.h>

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

constexpr int busyTimeoutSeconds = 15;

/// SQLite's primary result codes.
enum class Refusal { Busy = 5, Locked = 6, Constraint = 19 };

class LockedByAnother : public Error {
public:
    LockedByAnother()
        : Error(DatabaseFailed, QString("Another program is using the database and has kept it locked for %1 seconds, "
                                        "so nothing was written. The entries are kept: try again.")
                                    .arg(busyTimeoutSeconds)
                                    .toStdString()) {}
};

std::function<void(bool)>& lockWaitSign() {
    static std::function<void(bool)> sign;
    return sign;
}

/// Says in words what a user can do about a statement that SQLite refused.
[[noreturn]] void failWith(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const auto refusal = Refusal(error.nativeErrorCode().toInt() & 0xff);
    if (refusal == Refusal::Busy || refusal == Refusal::Locked)
        throw LockedByAnother();
    if (refusal == Refusal::Constraint && text.startsWith("FOREIGN KEY", Qt::CaseInsensitive))
        throw MissingRow();
    fail(Error::DatabaseFailed, text);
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
    return FileIdentity{status.st_dev, status.st_ino};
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
    std::map<QString, QSqlQuery> prepared;
};

EmbeddedBackend::~EmbeddedBackend() = default;

EmbeddedBackend::EmbeddedBackend(const QString& path) {
    if (!QSqlDatabase::isDriverAvailable("QSQLITE"))
        fail(Error::DatabaseFailed, "Qt's SQLite driver is not installed.");
    if (!QFileInfo(path).isFile())
        fail(Error::DatabaseFailed, "The database file " + path + " does not exist.");
    database = std::make_unique<Database>();
    database->setDatabaseName(QFileInfo(path).absoluteFilePath());
    database->setConnectOptions(QString("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutSeconds * 1000));
    try {
        if (!database->open())
            fail(Error::DatabaseFailed, database->lastError().databaseText());
        run("SELECT count(*) FROM sqlite_schema");
    } catch (const Error& error) {
        fail(Error::DatabaseFailed, "Cannot open the database " + path + ": " + describe(error));
    }
    run("PRAGMA synchronous = FULL");
    run("PRAGMA foreign_keys = ON");
    opened = FileIdentity::of(database->databaseName());
}

bool EmbeddedBackend::create(const QString& path, const QStringList& scriptPaths, const DatabaseCreation& how) {
    const QString target = QFileInfo(path).absoluteFilePath();
    const auto cannotCreate = [&](const QString& reason) {
        fail(Error::DatabaseFailed, "Cannot create the database " + path + ": " + reason);
    };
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
        EmbeddedBackend backend(draft);
        backend.begin();
        for (const QString& scriptPath : scriptPaths) {
            try {
                backend.run(SqlScript::read(scriptPath), {});
            } catch (const Error& error) {
                fail(Error::DatabaseFailed, scriptPath + ": " + describe(error));
            }
        }
        backend.commit();
        backend.run("PRAGMA journal_mode = WAL");
    } catch (const Error&) {
        file.remove();
        throw;
    }
    if (!file.rename(target)) {
        file.remove();
        cannotCreate(file.errorString());
    }
    return true;
}

Recordset EmbeddedBackend::call(const QString& procedure, const QVariantList& arguments) {
    const SqlScript& script = findProcedure(procedure, arguments.size());
    if (inTransaction || !script.writes())
        return run(script, arguments);

    begin();
    try {
        const Recordset rows = run(script, arguments);
        commit();
        return rows;
    } catch (const Error&) {
        rollback();
        throw;
    }
}

Recordset EmbeddedBackend::query(const QString& sql, const QVariantList& arguments) {
    return run(toSqlite(sql), arguments);
}

void EmbeddedBackend::setLockWaitSign(std::function<void(bool waiting)> sign) {
    lockWaitSign() = std::move(sign);
}

void EmbeddedBackend::begin() {
    // Taking the write lock at once makes a second workstation wait here, instead of failing halfway through.
    // The first try does not wait, so that the user sees every wait.
    const auto setBusyTimeout = [this](int seconds) { run(QString("PRAGMA busy_timeout = %1").arg(seconds * 1000)); };
    setBusyTimeout(0);
    bool locked = false;
    try {
        run("BEGIN IMMEDIATE");
    } catch (const LockedByAnother&) {
        locked = true;
    } catch (const Error&) {
        setBusyTimeout(busyTimeoutSeconds);
        throw;
    }
    setBusyTimeout(busyTimeoutSeconds);
    if (locked) {
        const std::function<void(bool)> sign = lockWaitSign() ? lockWaitSign() : [](bool) {};
        sign(true);
        const auto endSign = qScopeGuard([&] { sign(false); });
        run("BEGIN IMMEDIATE");
    }
    inTransaction = true;
}

void EmbeddedBackend::commit() {
    // SQLite would go on writing into a file that no longer has a name, and the saved results would vanish with it.
    if (FileIdentity::of(database->databaseName()) != opened)
        fail(Error::DatabaseFailed, "The database file " + QDir::toNativeSeparators(database->databaseName()) +
                                        " was deleted or replaced while it was open, so nothing was written. "
                                        "The entries are kept.");
    run("COMMIT");
    inTransaction = false;
}

void EmbeddedBackend::rollback() {
    inTransaction = false;
    // This fails only when SQLite has rolled back already.
    database->rollback();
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

Recordset EmbeddedBackend::run(const QString& sql, const QVariantList& arguments) {
    const auto [entry, isNew] = database->prepared.try_emplace(sql, *database);
    QSqlQuery& query = entry->second;
    query.setForwardOnly(true);
    Recordset rows;
    if (!isNew || query.prepare(sql)) {
        for (int index = 0; index < arguments.size(); ++index)
            query.bindValue(index, arguments[index]);
        if (query.exec())
            rows = readRows(query);
    }
    if (const QSqlError error = query.lastError(); error.isValid()) {
        database->prepared.erase(entry);
        failWith(error);
    }
    query.finish();
    return rows;
}

} // namespace ostravel
