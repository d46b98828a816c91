/*
 * Wraps a Qt connection registered under a random unique name, so that instances do not collide,
 * and copies query results into a Recordset.
 */
#include "platform/data/QtDatabase.h"

#include "platform/automation/errors.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

namespace ostravel {

QtDatabase::QtDatabase(const QString& driver) {
    if (!QSqlDatabase::isDriverAvailable(driver))
        fail(Error::DatabaseFailed, "The Qt database driver " + driver + " is not installed.");
    database = QSqlDatabase::addDatabase(driver, QUuid::createUuid().toString());
}

QtDatabase::~QtDatabase() {
    const QString name = database.connectionName();
    database.close();
    // Qt wants no handle to a connection left when it is removed, so the member is emptied first,
    // after its name was saved.
    database = {};
    QSqlDatabase::removeDatabase(name);
}

Recordset readRows(QSqlQuery& query) {
    const QSqlRecord record = query.record();
    QStringList columns;
    for (int column = 0; column < record.count(); ++column)
        columns << record.fieldName(column);

    Recordset rows(columns);
    // A statement that yields no columns has no rows to step through.
    while (!columns.isEmpty() && query.next()) {
        QVariantList values;
        values.reserve(columns.size());
        for (int column = 0; column < columns.size(); ++column)
            values << query.value(column);
        rows.append(std::move(values));
    }
    return rows;
}

} // namespace ostravel
