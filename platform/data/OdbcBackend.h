#pragma once

#include "platform/data/Backend.h"

namespace ostravel {

struct Timeouts {
    int logonSeconds = 15;
    int callSeconds = 30;
};

/// A SQL Server, reached through ODBC and FreeTDS. Qt's ODBC driver is of no use here: over FreeTDS it sends all text
/// in the server's code page and loses long values.
///
/// After a failure in a transaction, everything but the rollback fails too, since the server may have ended the
/// transaction and would commit each further call by itself. A lost connection is opened again by the next call that
/// is not part of a transaction.
class OdbcBackend : public Backend {
public:
    explicit OdbcBackend(DataSource source, Timeouts timeouts = {});
    ~OdbcBackend() override;

    Recordset call(const QString& procedure, const QVariantList& arguments) override;
    Recordset query(const QString& sql, const QVariantList& arguments) override;
    void begin() override;
    void commit() override;
    void rollback() override;

private:
    class Link;

    const DataSource source;
    const Timeouts timeouts;
    std::unique_ptr<Link> link;
    bool inTransaction = false;
    std::exception_ptr transactionFailure;
};

} // namespace ostravel
