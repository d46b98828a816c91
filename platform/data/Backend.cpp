#include "platform/data/Backend.h"

#include "platform/automation/errors.h"
#include "platform/data/EmbeddedBackend.h"
#include "platform/data/OdbcBackend.h"

namespace ostravel {

namespace {

/// Shared, so that a wait takes it without making a copy, which could fail for want of memory.
thread_local std::shared_ptr<const std::function<void(bool)>> databaseWaitSign;

} // namespace

std::function<void(bool waiting)> setDatabaseWaitSign(std::function<void(bool waiting)> sign) {
    const auto before = std::exchange(
        databaseWaitSign, sign ? std::make_shared<const std::function<void(bool)>>(std::move(sign)) : nullptr);
    return before ? *before : nullptr;
}

DatabaseWait::DatabaseWait() noexcept : sign(databaseWaitSign) {
    // The sign only tells the user of the wait, which goes on whatever became of it.
    try {
        if (sign)
            (*sign)(true);
    } catch (...) {
        sign.reset();
    }
}

DatabaseWait::~DatabaseWait() {
    try {
        if (sign)
            (*sign)(false);
    } catch (...) {
        // As above: the wait has ended all the same.
    }
}

std::unique_ptr<Backend> openBackend(const DataSource& source) {
    if (source.server.trimmed().isEmpty())
        fail(Error::DatabaseFailed, "No database server is set in the connection settings.");
    if (source.server.startsWith(EmbeddedBackend::scheme)) {
        const QString path = source.server.mid(EmbeddedBackend::scheme.size());
        if (path.isEmpty())
            fail(Error::DatabaseFailed, "No database file is set in the connection settings.");
        return std::make_unique<EmbeddedBackend>(path);
    }
    return std::make_unique<OdbcBackend>(source);
}

} // namespace ostravel
