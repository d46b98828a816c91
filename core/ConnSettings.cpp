#include "core/SharedState.h"
#include "ostravel/ostravel.h"
#include "platform/automation/errors.h"

#include <QSettings>

namespace ostravel {

namespace {

QString storedSetting(const QString& name) {
    // Qt reads a value with a bare comma, such as "host,1433", as a list.
    return QSettings("KOLVEN Current User").value("Connection/" + name).toStringList().join(',');
}

} // namespace

DataSource storedDataSource(const QString& database) {
    return {storedSetting("Server"), database, storedSetting("User"), storedSetting("Password")};
}

std::string ConnSettings::connStr(regSQLval regType, const std::string& regSQLdb) const {
    switch (regType) {
    case regUser:
        return storedSetting("User").toStdString();
    case regPassword:
        return storedSetting("Password").toStdString();
    case regServer:
        return storedSetting("Server").toStdString();
    case regString:
        return storedDataSource(QString::fromStdString(regSQLdb)).connectionString().toStdString();
    case regLabDB:
        return storedSetting("Database").toStdString();
    }
    fail(Error::SubscriptOutOfRange, "Subscript out of range");
}

} // namespace ostravel
