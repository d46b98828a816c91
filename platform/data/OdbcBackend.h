#pragma once

#include "platform/data/Backend.h"
#include "platform/data/QtDatabase.h"

class QSqlError;

namespace ostravel {

/// A SQL Server, reached through ODBC and FreeTDS.
class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(const DataSource& source);

    Recordset call(const QString& procedure, const QVariantList& arguments) override;
    Recordset query(const QString& sql, const QVariantList& arguments) override;
    void begin() override;
    void commit() override;
    void rollback() override;

private:
    void check(bool succeeded);

    QtDatabase database{"QODBC"};
};

} // namespace ostravel
