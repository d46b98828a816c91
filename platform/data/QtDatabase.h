#pragma once

#include "platform/data/Recordset.h"

#include <QSqlDatabase>

class QSqlQuery;

namespace ostravel {

/// A Qt database handle of its own, which is closed and forgotten with this object.
class QtDatabase {
public:
    explicit QtDatabase(const QString& driver);
    ~QtDatabase();
    QtDatabase(const QtDatabase&) = delete;
    QtDatabase& operator=(const QtDatabase&) = delete;

    QSqlDatabase& operator*() { return database; }
    QSqlDatabase* operator->() { return &database; }

private:
    QSqlDatabase database;
};

/// Reads the query's current result to its end.
Recordset readRows(QSqlQuery& query);

} // namespace ostravel
