#pragma once

#include "platform/data/DataSource.h"
#include "platform/data/Recordset.h"

/// As much of the server's side of TDS 7.4, the protocol of SQL Server, as the tests need.
/// The server's code page is Latin-1, so text that is not sent as Unicode fares as it would at a hospital.
namespace ostravel::tds {

enum MessageType : quint8 {
    Batch = 1,
    RemoteCall = 3,
    Response = 4,
    Attention = 6,
    Login = 16,
    PreLogin = 18,
};

struct Request {
    /// The procedure, or the text of a query.
    QString name;
    QVariantList arguments;
    /// The SQL type that each argument was sent as.
    QStringList types;
    bool isRemoteCall = false;
};

DataSource readLogin(const QByteArray& message);
Request readRequest(MessageType type, const QByteArray& message);

/// A column of a one-row result: its type and its value as they go over the wire, in hexadecimal.
struct RawColumn {
    QString name;
    QByteArray type;
    QByteArray value;
};

/// What the server says to one request, statement by statement.
class Reply {
public:
    Reply& count(int rows);
    /// Each column goes as bigint, float or nvarchar(max), whichever holds all its values.
    Reply& rows(const Recordset& rows);
    Reply& row(const QList<RawColumn>& columns);
    /// What a `print` gives.
    Reply& notice(const QString& text);
    /// A statement that fails, after which the procedure goes on.
    Reply& error(const QString& text);
    /// Makes the statement before it fail, after its rows, and ends the procedure.
    Reply& abort(const QString& text);
    Reply& loggedOn(const QString& database);

    QByteArray bytes(bool toRemoteCall = false) const;

private:
    struct Statement {
        QByteArray tokens;
        quint16 status;
        qint64 count = 0;
    };
    Reply& endStatement(quint16 status, qint64 count = 0);

    QList<Statement> statements;
    QByteArray pending;
    bool aborted = false;
};

QByteArray preLoginReply();
QByteArray attentionReply();

} // namespace ostravel::tds
