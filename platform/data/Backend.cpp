#include "platform/data/Backend.h"

#include "platform/automation/errors.h"
#include "platform/data/EmbeddedBackend.h"
#include "platform/data/OdbcBackend.h"

namespace ostravel {

namespace {

thread_local std::function<void(bool)> databaseWaitSign;

} // namespace

std::function<void(bool waiting)> setDatabaseWaitSign(std::function<void(bool waiting)> sign) {
    return std::exchange(databaseWaitSign, std::move(sign));
}

DatabaseWait::DatabaseWait() : sign(databaseWaitSign) {
    if (sign)
        sign(true);
}

DatabaseWait::~DatabaseWait() {
    if (sign)
        sign(false);
}

std::unique_ptr<Backend> openBackend(const DataSource& source) {
    if (source.server.trimmed().isEmpty())
        fail(Error::DatabaseFailed, "No database server is set in the connection settings.");
    if (source.server.startsWith(EmbeddedBackend::scheme))
        return std::make_unique<EmbeddedBackend>(source.server.mid(EmbeddedBackend::scheme.size()));
    return std::make_unique<OdbcBackend>(source);
}

} // namespace ostravel
