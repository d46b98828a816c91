#pragma once

#include "platform/data/Backend.h"

namespace ostravel {

/// An argument of a call. A list of texts stands for as many arguments; `nullptr` is SQL NULL, empty text never is.
struct Argument {
    Argument(const QString& text);
    Argument(const char* text) : Argument(QString(text)) {}
    Argument(const QStringList& texts);
    Argument(int number) : values{number} {}
    Argument(double number) : values{number} {}
    /// Goes as date-time text, to the minute.
    Argument(const QDateTime& moment);
    Argument(std::nullptr_t) : values{QVariant()} {}
    Argument(bool) = delete;

    QVariantList values;
};

using Arguments = std::vector<Argument>;

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void open(const DataSource& source);
    void open(const DataSource& source, std::unique_ptr<Backend> opened);
    void close();
    bool isOpen() const { return backend != nullptr; }

    /// Runs a stored procedure and returns the rows that it selects, if any.
    Recordset execute(const QString& procedure, const Arguments& arguments = {});
    /// Runs Transact-SQL that has a `?` for each argument. Outside text goes in the arguments, never in `sql`.
    Recordset query(const QString& sql, const Arguments& arguments = {});

    /// The connection that this thread opened first, when it leads to `source`, or else a new one.
    static std::shared_ptr<Connection> to(const DataSource& source);

private:
    friend class Transaction;
    Backend& openedBackend();

    DataSource dataSource;
    std::unique_ptr<Backend> backend;
};

/// Rolls back unless it was committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection& connection;
    bool committed = false;
};

/// Makes `text` stand for itself in a pattern of `like ? escape '\'`.
QString escapeLike(QString text);

} // namespace ostravel
