/*
 * Passes procedure calls and queries to the one Backend that a Connection owns, after flattening
 * their arguments into a single list. Each use goes through openedBackend, which fails on a closed
 * connection. The first connection opened on a thread is remembered, so that Connection::to can
 * lend it out, until it closes.
 */
#include "platform/data/Connection.h"

#include "platform/automation/errors.h"
#include "platform/data/formats.h"

#include <QRegularExpression>

namespace ostravel {

namespace {

/// The connection that Connection::to offers for reuse.
thread_local Connection* firstOfThread = nullptr;

// A call with 1, a list of two texts and 5 yields four values, so the SQL needs four placeholders.
// An empty list adds none.
QVariantList flatten(const Arguments& arguments) {
    QVariantList values;
    for (const Argument& argument : arguments)
        values << argument.values;
    return values;
}

} // namespace

// Null text would otherwise go as NULL, for which a test such as `? = ''` is not true.
Argument::Argument(const QString& text) : values{text.isNull() ? QString("") : text} {}

Argument::Argument(const QStringList& texts) {
    for (const QString& text : texts)
        values << Argument(text).values;
}

Argument::Argument(const QDateTime& moment) : Argument(dateTimeText(moment)) {}

Connection::~Connection() {
    close();
}

void Connection::open(const DataSource& source) {
    // On an open connection no second backend is opened; the other overload then reports the
    // error.
    open(source, isOpen() ? nullptr : openBackend(source));
}

void Connection::open(const DataSource& source, std::unique_ptr<Backend> opened) {
    if (isOpen())
        fail(Error::ConnectionOpen, "Operation is not allowed when the object is open.");
    dataSource = source;
    backend = std::move(opened);
    if (!firstOfThread)
        firstOfThread = this;
}

void Connection::close() {
    backend.reset();
    if (firstOfThread == this)
        firstOfThread = nullptr;
}

Backend& Connection::openedBackend() {
    if (!isOpen())
        fail(Error::ConnectionClosed, "Operation is not allowed when the object is closed.");
    return *backend;
}

Recordset Connection::execute(const QString& procedure, const Arguments& arguments) {
    // Accepts name, db.owner.name and db..name, and nothing with spaces or punctuation that could
    // carry further SQL.
    static const QRegularExpression qualifiedName(R"(\A(\w+\.\w*\.)?\w+\z)");
    if (!qualifiedName.match(procedure).hasMatch())
        fail(Error::InvalidCall, "This is not the name of a procedure: " + procedure);
    return openedBackend().call(procedure, flatten(arguments));
}

Recordset Connection::query(const QString& sql, const Arguments& arguments) {
    return openedBackend().query(sql, flatten(arguments));
}

std::shared_ptr<Connection> Connection::to(const DataSource& source) {
    // The empty deleter leaves ownership where it was, so the pointer must not be used after that
    // connection is gone.
    if (firstOfThread && firstOfThread->dataSource.isSameAs(source))
        return {firstOfThread, [](Connection*) {}};
    auto connection = std::make_shared<Connection>();
    connection->open(source);
    return connection;
}

Transaction::Transaction(Connection& connection) : connection(connection) {
    connection.openedBackend().begin();
}

Transaction::~Transaction() {
    if (committed)
        return;
    try {
        connection.openedBackend().rollback();
    } catch (const std::exception&) {
        // The database has ended the transaction itself; the error that caused this is already on its way.
    }
}

void Transaction::commit() {
    connection.openedBackend().commit();
    // Set only after the commit succeeds, so one that throws is still followed by a rollback.
    committed = true;
}

// Turns 50%_a into 50\%\_a. One pass handles the backslash as well, so added ones are not escaped
// again.
QString escapeLike(QString text) {
    static const QRegularExpression special(R"(([\\%_\[]))");
    return text.replace(special, R"(\\1)");
}

} // namespace ostravel
