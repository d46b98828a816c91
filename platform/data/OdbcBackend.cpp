/*
 * Runs SQL text and procedure calls on the server through ODBC and hands back rows held wholly in
 * memory. A call goes from query, which opens a link when there is none, to Link::run, which binds
 * the arguments, executes, and reads the results through readResult and readValue. Failed return
 * codes become errors in Handle::check, worded from the driver's diagnostics. The link,
 * inTransaction and transactionFailure are shared state: a failure outside a transaction drops the
 * link, while one inside is kept and thrown again until rollback clears it.
 */
#include "platform/data/OdbcBackend.h"

#include "platform/automation/errors.h"
#include "platform/data/formats.h"

#include <QRegularExpression>

#include <sqlext.h>

namespace ostravel {

namespace {

// Braces are added only where the value would be misread without them: "a;b" under PWD becomes
// PWD={a;b}; while "abc" stays PWD=abc;.
QString setting(const QString& name, const QString& value) {
    if (!value.contains(';') && !value.startsWith('{'))
        return name + '=' + value + ';';
    // FreeTDS ends a value in braces at the first "};", and has no escape for it.
    if (value.contains("};"))
        fail(Error::DatabaseFailed, "The database driver cannot take a connection setting that holds \"};\".");
    return name + "={" + value + "};";
}

QString odbcConnectionString(const DataSource& source) {
    // "db\SALES" yields Server=db\SALES; without a port, "db\SALES,1500" yields
    // Server=db;Port=1500; and plain "db" yields Server=db;Port=1433;.
    const QString name = source.server.section(',', 0, 0).trimmed();
    const QString port = source.server.section(',', 1).trimmed();
    const QString host = name.section('\\', 0, 0);
    // toUShort gives 0 for text that is no number and for values beyond 65535, so one comparison
    // rejects "abc", "0" and "70000".
    if (!port.isEmpty() && port.toUShort() == 0)
        fail(Error::DatabaseFailed, "The port must be a number from 1 to 65535.");

    // Given both a port and an instance, the port holds.
    const QString server = port.isEmpty() && name != host
                               ? setting("Server", name)
                               : setting("Server", host) + setting("Port", port.isEmpty() ? "1433" : port);
    const QString logon = source.user.isEmpty() ? setting("Trusted_Connection", "Yes")
                                                : setting("UID", source.user) + setting("PWD", source.password);
    // The language makes the server read dates as month/day/year, whatever the logon's own is. Each keyword is
    // spelled as the driver manager or the driver spells it: they ignore case by the locale's rules, by which a
    // Turkish workstation's "i" is no lower-case "I".
    return "DRIVER=FreeTDS;TDS_Version=7.4;ClientCharset=UTF-8;Language=us_english;TextSize=2147483647;" + server +
           setting("Database", source.database) + logon;
}

// The cast relies on SQLWCHAR being 16 bits wide, like QChar. The pointer leads into the string's
// own buffer, so the string must outlive the driver's use of it and stay unchanged meanwhile.
SQLWCHAR* wide(QString& text) {
    return reinterpret_cast<SQLWCHAR*>(text.data());
}

// ODBC takes integer attributes through the same pointer argument as strings, so the number itself
// travels as the pointer.
SQLPOINTER asAttribute(SQLLEN number) {
    return reinterpret_cast<SQLPOINTER>(number);
}

// Owns one ODBC handle and frees it when it ends. A handle must end before the parent that it was
// allocated from.
class Handle {
public:
    Handle(SQLSMALLINT kind, SQLHANDLE parent) : kind(kind) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(kind, parent, &handle)))
            fail(Error::DatabaseFailed, "The database driver has failed.");
    }
    // A connection has to be disconnected before it can be freed. On one that never got connected,
    // SQLDisconnect merely returns an error, which is ignored.
    ~Handle() {
        if (kind == SQL_HANDLE_DBC)
            SQLDisconnect(handle);
        SQLFreeHandle(kind, handle);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    operator SQLHANDLE() const { return handle; }

    /// Fails if the call on this handle has failed. False when it had no more data to give.
    bool check(SQLRETURN result) const {
        // SQL_SUCCEEDED also holds for success with notices, so warnings never raise an error
        // here.
        if (!SQL_SUCCEEDED(result) && result != SQL_NO_DATA)
            fail(Error::DatabaseFailed, failure());
        return result != SQL_NO_DATA;
    }

private:
    QString failure() const;

    const SQLSMALLINT kind;
    SQLHANDLE handle = SQL_NULL_HANDLE;
};

// Walks the handle's diagnostic records, which count from 1, until none is left. A timeout
// outranks everything and returns at once; real errors are joined; a connection failure or a
// leading notice is used only when there are no such errors.
QString Handle::failure() const {
    // Strips the leading tags that name the reporting layer: "[FreeTDS][SQL Server]Invalid object
    // name" becomes "Invalid object name".
    static const QRegularExpression origin(R"(^(\[(unixODBC|Driver Manager|FreeTDS|SQL Server)\])+)");
    QStringList errors;
    QString reasonWithoutErrors = "The database driver gave no reason.";
    for (SQLSMALLINT index = 1, length = 0;; ++index) {
        // The extra character is for the terminating null that the driver writes after the five of
        // the state.
        QString state(SQL_SQLSTATE_SIZE + 1, '\0');
        QString text(4096, '\0');
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(kind, handle, index, wide(state), nullptr, wide(text), text.size(), &length)))
            break;
        if (state.startsWith("HYT"))
            return "The database server did not answer in time.";
        const QString message = text.left(length).remove(origin).simplified();
        // Class 08 is about the connection, and class 01 holds notices.
        if (state.startsWith("08"))
            reasonWithoutErrors = "The server was not found or did not accept the connection.";
        else if (!state.startsWith("01"))
            errors << message;
        else if (index == 1)
            reasonWithoutErrors = message;
    }
    errors.removeDuplicates();
    return errors.isEmpty() ? reasonWithoutErrors : errors.join(' ');
}

/// An argument in the driver's form. The driver reads it in place when the statement runs.
struct Parameter {
    explicit Parameter(const QVariant& argument);

    SQLSMALLINT valueType = SQL_C_WCHAR;
    SQLSMALLINT sqlType = SQL_VARCHAR;
    // Counted in characters. Texts up to this length all declare the same size, so the declared
    // type does not vary with each text's length.
    SQLULEN size = 4000;
    QByteArray value;
    // The number of bytes in value, or SQL_NULL_DATA. The driver is given the address of this
    // field too and reads it at execution.
    SQLLEN length = 0;

private:
    template <class Number>
    void holdNumber(Number number, SQLSMALLINT asValue, SQLSMALLINT asSql) {
        value = QByteArray(reinterpret_cast<const char*>(&number), sizeof number);
        valueType = asValue;
        sqlType = asSql;
        // Numbers have a fixed width, so ODBC ignores the column size for them.
        size = 0;
    }
};

// Only int and double are sent as numbers; every other type goes as its text in UTF-16.
Parameter::Parameter(const QVariant& argument) {
    if (argument.typeId() == QMetaType::Int) {
        holdNumber(argument.toInt(), SQL_C_SLONG, SQL_INTEGER);
    } else if (argument.typeId() == QMetaType::Double) {
        holdNumber(argument.toDouble(), SQL_C_DOUBLE, SQL_DOUBLE);
    } else {
        const QString text = argument.toString();
        value = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * sizeof(SQLWCHAR));
        // Short ASCII stays varchar: a server that compares a varchar key with Unicode cannot seek in its index.
        if (SQLULEN(text.size()) > size) {
            sqlType = SQL_WLONGVARCHAR;
            size = text.size();
        } else if (std::ranges::any_of(text, [](QChar character) { return character.unicode() > 127; })) {
            sqlType = SQL_WVARCHAR;
        }
    }
    // Overrides whatever was stored above: a null int was held as 0 but is still sent as NULL.
    length = argument.isNull() ? SQL_NULL_DATA : value.size();
}

// Each SQLGetData call continues where the last one stopped and reports the bytes left before that
// call. A part holds 2047 characters besides its null, so 5000 characters report 10000, 5906 and
// 1812 bytes and arrive as 2047, 2047 and 906. SQL_NO_TOTAL means that the driver knows only that
// more is to come.
std::optional<QString> readText(const Handle& statement, SQLUSMALLINT column) {
    QString text("");
    SQLWCHAR part[2048];
    constexpr SQLLEN capacity = sizeof part - sizeof(SQLWCHAR);
    for (SQLLEN left = 0; statement.check(SQLGetData(statement, column, SQL_C_WCHAR, part, sizeof part, &left));) {
        if (left == SQL_NULL_DATA)
            return std::nullopt;
        const bool isLast = left != SQL_NO_TOTAL && left <= capacity;
        text.append(reinterpret_cast<const QChar*>(part), (isLast ? left : capacity) / sizeof(SQLWCHAR));
        if (isLast)
            break;
    }
    return text;
}

// For types of fixed size, which arrive in one call. The length is looked at only to tell NULL
// from a value.
template <class Value>
std::optional<Value> read(const Handle& statement, SQLUSMALLINT column, SQLSMALLINT valueType) {
    Value value{};
    SQLLEN length = 0;
    statement.check(SQLGetData(statement, column, valueType, &value, sizeof value, &length));
    return length == SQL_NULL_DATA ? std::nullopt : std::optional(value);
}

// Chooses the form in which a column is kept: floating types as double, dates as QDate, timestamps
// as QDateTime, times of day as text, and the rest as text. NULL becomes an invalid QVariant.
QVariant readValue(const Handle& statement, SQLUSMALLINT column, SQLSMALLINT sqlType) {
    constexpr SQLSMALLINT timeOfDay = -154;
    switch (sqlType) {
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        const auto number = read<double>(statement, column, SQL_C_DOUBLE);
        if (!number)
            return {};
        // A real of 4.1 would widen to 4.0999999.
        return sqlType == SQL_REAL ? QString::number(*number, 'g', 7).toDouble() : *number;
    }
    case timeOfDay:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP: {
        const auto moment = read<SQL_TIMESTAMP_STRUCT>(statement, column, SQL_C_TYPE_TIMESTAMP);
        if (!moment)
            return {};
        const QDate date(moment->year, moment->month, moment->day);
        const QTime time(moment->hour, moment->minute, moment->second);
        if (sqlType == timeOfDay)
            return timeTextWithSeconds(time);
        return sqlType == SQL_TYPE_DATE ? QVariant(date) : wallClock(date, time);
    }
    default: {
        // Decimals stay text, so no digits are lost to a double. "12.500" becomes "12.5", "12.00"
        // becomes "12", and "100" has no point and keeps its zeros.
        static const QRegularExpression trailingZeros(R"(\.0*$|\.\d*[1-9]\K0+$)");
        auto text = readText(statement, column);
        if (!text)
            return {};
        return sqlType == SQL_DECIMAL || sqlType == SQL_NUMERIC ? text->remove(trailingZeros) : *text;
    }
    }
}

/// Reads the statement's current result to its end. A row count has no columns.
Recordset readResult(const Handle& statement) {
    SQLSMALLINT count = 0;
    statement.check(SQLNumResultCols(statement, &count));
    QStringList names;
    QList<SQLSMALLINT> types(count);
    // ODBC counts columns from 1, the list of types from 0.
    for (SQLSMALLINT column = 1, length = 0; column <= count; ++column) {
        QString name(256, '\0');
        statement.check(SQLDescribeColW(statement, column, wide(name), name.size(), &length, &types[column - 1],
                                        nullptr, nullptr, nullptr));
        names << name.left(length);
    }

    Recordset rows(names);
    // Without columns there is no cursor, and SQLFetch would fail, so the count is tested first.
    while (count > 0 && statement.check(SQLFetch(statement))) {
        QVariantList values;
        // The columns are read from left to right, since ODBC drivers need not support SQLGetData
        // in any other order.
        for (SQLSMALLINT column = 1; column <= count; ++column)
            values << readValue(statement, column, types[column - 1]);
        rows.append(std::move(values));
    }
    return rows;
}

// The ODBC version must be set before a connection can be allocated from the environment.
struct Environment : Handle {
    Environment() : Handle(SQL_HANDLE_ENV, SQL_NULL_HANDLE) {
        check(SQLSetEnvAttr(*this, SQL_ATTR_ODBC_VERSION, asAttribute(SQL_OV_ODBC3), 0));
    }
};

} // namespace

/// One logon to the server. When it ends, the server rolls back whatever it has left open.
class OdbcBackend::Link {
public:
    Link(const DataSource& source, Timeouts timeouts);

    Recordset run(QString sql, const QVariantList& arguments = {});

private:
    bool isLost() const;

    const int callSeconds;
    // Declared before the connection, which is allocated from it: members are built in this order
    // and destroyed in reverse.
    const Environment environment;
    const Handle connection{SQL_HANDLE_DBC, environment};
};

// The try also covers the members' construction, so a failed handle allocation gets the same
// message. By the time the handler runs the members are gone, hence it uses only the parameters.
OdbcBackend::Link::Link(const DataSource& source, Timeouts timeouts) try : callSeconds(timeouts.callSeconds) {
    QString settings = odbcConnectionString(source);
    // The logon timeout takes effect only if it is set before connecting.
    connection.check(SQLSetConnectAttrW(connection, SQL_ATTR_LOGIN_TIMEOUT, asAttribute(timeouts.logonSeconds), 0));
    connection.check(
        SQLDriverConnectW(connection, nullptr, wide(settings), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
} catch (const Error& error) {
    fail(Error::DatabaseFailed,
         QString("Cannot connect to the database server %1%2: %3")
             .arg(source.server, source.user.isEmpty() ? " with integrated security" : "", describe(error)));
}

// If the driver cannot answer, dead keeps its initial value and the original error stands.
bool OdbcBackend::Link::isLost() const {
    SQLUINTEGER dead = SQL_CD_FALSE;
    SQLGetConnectAttrW(connection, SQL_ATTR_CONNECTION_DEAD, &dead, sizeof dead, nullptr);
    return dead == SQL_CD_TRUE;
}

// The statement is already freed when the handler runs, but the connection still exists and can be
// asked whether it is lost.
Recordset OdbcBackend::Link::run(QString sql, const QVariantList& arguments) try {
    // Built in full before anything is bound, because binding records addresses inside these
    // elements and a growing vector would move them. Being declared before the statement, it also
    // outlives it.
    std::vector<Parameter> parameters(arguments.begin(), arguments.end());
    const Handle statement(SQL_HANDLE_STMT, connection);
    statement.check(SQLSetStmtAttrW(statement, SQL_ATTR_QUERY_TIMEOUT, asAttribute(callSeconds), 0));
    for (SQLUSMALLINT number = 0; Parameter & each : parameters)
        statement.check(SQLBindParameter(statement, ++number, SQL_PARAM_INPUT, each.valueType, each.sqlType, each.size,
                                         0, each.value.data(), each.value.size(), &each.length));
    statement.check(SQLExecDirectW(statement, wide(sql), SQL_NTS));

    // Row counts may come before the rows, and an error may come after them.
    Recordset rows;
    // Keeps the first result that has columns and still reads the others to the end, so that a
    // late error surfaces. With a row count, then rows, then another count, the rows are returned.
    do {
        const Recordset result = readResult(statement);
        if (rows.columns().isEmpty())
            rows = result;
    } while (statement.check(SQLMoreResults(statement)));
    return rows;
} catch (const Error&) {
    if (isLost())
        fail(Error::DatabaseFailed, "The connection to the database server was lost.");
    throw;
}

// Connects at once, so an unreachable server fails the construction. The parameter has been moved
// from by then, which is why the link is given this->source.
OdbcBackend::OdbcBackend(DataSource source, Timeouts timeouts)
    : source(std::move(source)), timeouts(timeouts), link(std::make_unique<Link>(this->source, timeouts)) {}

// Defined here because unique_ptr needs the complete Link to delete it.
OdbcBackend::~OdbcBackend() = default;

// Two arguments give {call Name(?,?)}. The procedure's name goes into the text as it stands; only
// the arguments are bound.
Recordset OdbcBackend::call(const QString& procedure, const QVariantList& arguments) {
    return query("{call " + procedure + '(' + QStringList(arguments.size(), "?").join(',') + ")}", arguments);
}

Recordset OdbcBackend::query(const QString& sql, const QVariantList& arguments) {
    if (transactionFailure)
        std::rethrow_exception(transactionFailure);
    // Opening stays outside the try: if it fails, link is still empty and the next call tries
    // again.
    if (!link)
        link = std::make_unique<Link>(source, timeouts);
    try {
        // The server may make any statement wait for another's locks, and there is no telling which.
        const DatabaseWait wait;
        return link->run(sql, arguments);
    } catch (...) {
        // Some failures leave the driver unfit for use although its connection lives, so none is trusted after one.
        if (inTransaction)
            transactionFailure = std::current_exception();
        else
            link.reset();
        throw;
    }
}

void OdbcBackend::begin() {
    if (inTransaction)
        fail(Error::DatabaseFailed, "A transaction is already open.");
    query("begin transaction", {});
    // Set only after the server has agreed. A failed begin is thus handled as one outside a
    // transaction and drops the link.
    inTransaction = true;
}

// If the commit fails, the transaction still counts as open here, and further calls repeat the
// failure until rollback.
void OdbcBackend::commit() {
    query("commit transaction", {});
    inTransaction = false;
}

void OdbcBackend::rollback() {
    // The state is cleared first, so the transaction is over for this object even if the statement
    // below fails. That statement goes straight to the link, not through query, which could open a
    // new connection.
    inTransaction = false;
    transactionFailure = nullptr;
    try {
        if (link)
            link->run("rollback transaction");
    } catch (const Error&) {
        // The transaction has ended already, or does so with the link.
        link.reset();
    }
}

} // namespace ostravel
