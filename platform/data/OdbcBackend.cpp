#include "platform/data/OdbcBackend.h"

#include "platform/automation/errors.h"

#include <QSqlError>
#include <QSqlQuery>

namespace ostravel {

namespace {

QString braced(QString value) {
    return '{' + value.replace("}", "}}") + '}';
}

QString odbcConnectionString(const DataSource& source) {
    const QString host = source.server.section(',', 0, 0).trimmed();
    const QString port = source.server.section(',', 1).trimmed();
    QStringList settings{"DRIVER={FreeTDS}", "TDS_Version=7.4", "ClientCharset=UTF-8", "SERVER=" + braced(host),
                         "DATABASE=" + braced(source.database)};
    if (!host.contains('\\') || !port.isEmpty())
        settings << "PORT=" + braced(port.isEmpty() ? "1433" : port);
    if (source.user.isEmpty())
        settings << "Trusted_Connection=Yes";
    else
        settings << "UID=" + braced(source.user) << "PWD=" + braced(source.password);
    return settings.join(';');
}

[[noreturn]] void failWith(const QSqlError& error) {
    fail(Error::DatabaseFailed, (error.databaseText().isEmpty() ? error.text() : error.databaseText()).simplified());
}

} // namespace

OdbcBackend::OdbcBackend(const DataSource& source) {
    database->setDatabaseName(odbcConnectionString(source));
    database->setConnectOptions("SQL_ATTR_ODBC_VERSION=SQL_OV_ODBC3;SQL_ATTR_LOGIN_TIMEOUT=15");
    check(database->open());
}

void OdbcBackend::check(bool succeeded) {
    if (!succeeded)
        failWith(database->lastError());
}

Recordset OdbcBackend::call(const QString& procedure, const QVariantList& arguments) {
    return query("{call " + procedure + '(' + QStringList(arguments.size(), "?").join(',') + ")}", arguments);
}

Recordset OdbcBackend::query(const QString& sql, const QVariantList& arguments) {
    QSqlQuery query(*database);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        failWith(query.lastError());
    for (const QVariant& argument : arguments)
        query.addBindValue(argument);
    if (!query.exec())
        failWith(query.lastError());

    // Row counts may come before the rows, and an error may come after them.
    Recordset rows;
    do {
        const Recordset result = readRows(query);
        if (rows.columns().isEmpty())
            rows = result;
    } while (!query.lastError().isValid() && query.nextResult());
    if (query.lastError().isValid())
        failWith(query.lastError());
    return rows;
}

void OdbcBackend::begin() {
    check(database->transaction());
}

void OdbcBackend::commit() {
    check(database->commit());
}

void OdbcBackend::rollback() {
    check(database->rollback());
}

} // namespace ostravel
