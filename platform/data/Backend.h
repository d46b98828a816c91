#pragma once

#include "ostravel/automation.h"
#include "platform/data/DataSource.h"
#include "platform/data/Recordset.h"

#include <functional>
#include <memory>

namespace ostravel {

/// A write refused because a row that it refers to, such as its request, does not exist. The caller, who knows which
/// request it wrote for, tells the user.
class MissingRow : public Error {
public:
    MissingRow() : Error(DatabaseFailed, "A row that this change refers to does not exist.") {}
};

/// One kind of database behind a Connection. Every failure is an Error.
class Backend {
public:
    virtual ~Backend() = default;

    virtual Recordset call(const QString& procedure, const QVariantList& arguments) = 0;
    /// `sql` is Transact-SQL with a `?` for each argument.
    virtual Recordset query(const QString& sql, const QVariantList& arguments) = 0;
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

/// Sets what shows the user that this thread waits for a database: `sign` is called with true as a wait begins and
/// with false as it ends. Only the thread that sets it shows it. Returns the sign that it had before.
std::function<void(bool waiting)> setDatabaseWaitSign(std::function<void(bool waiting)> sign);

/// Shows this thread's database wait sign while it lives.
class DatabaseWait {
public:
    /// Neither throws: a sign that fails is left unshown, and the wait goes on.
    DatabaseWait() noexcept;
    ~DatabaseWait();
    DatabaseWait(const DatabaseWait&) = delete;
    DatabaseWait& operator=(const DatabaseWait&) = delete;

private:
    /// Until it is hidden again; none where it could not be shown.
    std::shared_ptr<const std::function<void(bool)>> sign;
};

/// A server of "sqlite:PATH" is an embedded database; any other is a SQL Server.
std::unique_ptr<Backend> openBackend(const DataSource& source);

} // namespace ostravel
