/*
 * Tests the client's data access through ODBC, with Listener as the server. The fixture connects
 * before each test; a test scripts answers, runs calls or a whole transaction, then checks the
 * rows or the error and the requests that arrived. No database lies behind the server, so a call
 * without a script succeeds and returns nothing. Taking the requests also clears them, so a check
 * sees just what came since the last.
 */
#include "platform/data/OdbcBackend.h"
#include "platform/data/formats.h"
#include "server/Listener.h"
#include "server/errorOf.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

using tds::Reply;

constexpr char begin[] = "begin transaction";
constexpr char commit[] = "commit transaction";
constexpr char rollback[] = "rollback transaction";
constexpr char lost[] = "The connection to the database server was lost.";

Recordset column(const QVariantList& values) {
    Recordset rows({"Result"});
    for (const QVariant& value : values)
        rows.append({value});
    return rows;
}

class ServerCalls : public testing::Test {
protected:
    ServerCalls() { connect({}); }

    void connect(Timeouts timeouts) {
        const DataSource source{server.address(), "LABORATORY", "lab", "secret"};
        // The server accepts a new client only after the last one has gone, so the old connection
        // has to end before the next can log on.
        connection.close();
        connection.open(source, std::make_unique<OdbcBackend>(source, timeouts));
        // Drops the logon, so that a test finds only its own requests.
        server.takeRequests();
    }

    // Runs two calls in a transaction and returns the error's text, which is empty if all went
    // well. If anything throws, the transaction is left uncommitted and rolls back at the end of
    // its scope.
    QString errorOfSave() {
        return errorOf([this] {
            Transaction transaction(connection);
            connection.execute("First");
            connection.execute("Second", {1});
            transaction.commit();
        });
    }

    // Declared before the connection and so destroyed after it, which leaves a server to talk to
    // while the connection closes.
    Listener server;
    Connection connection;
};

TEST_F(ServerCalls, ArgumentsArriveBoundInOrderAndAsTheirKind) {
    // A null string arrives as empty text, and only nullptr as null. The quoted question mark in
    // the statement is no marker, which leaves six for the six arguments.
    const Arguments arguments{"it's; --?", QString(), nullptr, -7, 0.1, "Peña"};
    connection.execute("Laboratory..Lab_Save", arguments);
    connection.query("select '?', ?, ?, ?, ?, ?, ?", arguments);

    const QList<tds::Request> requests = server.takeRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].name, "Laboratory..Lab_Save");
    EXPECT_EQ(requests[1].name, "select '?', @P1, @P2, @P3, @P4, @P5, @P6");
    for (const tds::Request& request : requests) {
        EXPECT_TRUE(request.arguments == (QVariantList{"it's; --?", "", QVariant(), -7, 0.1, "Peña"}));
        EXPECT_THAT(request.types, ElementsAre("varchar", "varchar", "varchar", "int", "float", "nvarchar"));
    }
}

TEST_F(ServerCalls, TextArrivesAndReturnsUnchanged) {
    QStringList texts{"", " a \r\n", "Peña", "µmol/L", "尿検査 𠮷", QString("Peña 𠮷検査µ\r\n").repeated(9000)};
    // Around the lengths at which text is read in parts, and at which it is sent as a long type.
    for (const int length : {2046, 2047, 2048, 4000, 4001, 100'000})
        texts << QString(length, 'x') << QString(length - 2, u'検') + "𠮷";

    for (const QString& text : std::as_const(texts)) {
        SCOPED_TRACE(text.left(10).toStdString() + " of length " + std::to_string(text.size()));
        server.answer("Echo", Reply().rows(column({text, QVariant()})));
        const Recordset rows = connection.execute("Echo", {text});
        const tds::Request request = server.takeRequests().at(0);
        EXPECT_TRUE(request.arguments == QVariantList{text});
        EXPECT_THAT(request.types, ElementsAre(Holds("varchar"))) << "ntext cannot be compared";
        EXPECT_TRUE(rows.at(0).text(0) == text);
        EXPECT_FALSE(rows.at(0).isNull(0));
        EXPECT_TRUE(rows.at(1).isNull(0));
    }
}

TEST_F(ServerCalls, ReadsTheServersColumnTypes) {
    // An empty text stands for null. Two cases guard precision: a real holds 4.1 only as about
    // 4.0999999 yet has to read 4.1, and a double would turn 123456789012345674 into
    // 123456789012345680.
    const QList<std::pair<tds::RawColumn, QString>> cases{
        {{"datetime", "6f 08", "08 03b40000 9c20e800"}, "03/04/2026 02:05:09 PM"},
        {{"smalldatetime", "6f 04", "04 03b4 2d00"}, "03/04/2026 12:45:00 AM"},
        {{"datetime2", "2a 00", "06 15c600 5e490b"}, "03/04/2026 02:05:09 PM"},
        {{"date", "28", "03 5e490b"}, "03/04/2026"},
        {{"time", "29 00", "03 15c600"}, "02:05:09 PM"},
        {{"set", "68 01", "01 01"}, "1"},
        {{"clear", "68 01", "01 00"}, "0"},
        {{"tinyint", "26 01", "01 ff"}, "255"},
        {{"decimal", "6a 05 09 03", "05 00 fa000000"}, "-0.25"},
        {{"whole", "6a 05 09 02", "05 01 10270000"}, "100"},
        {{"numeric", "6c 09 12 00", "09 01 4af330a64b9bb601"}, "123456789012345674"},
        {{"money", "6e 08", "08 00000000 4f61bc00"}, "1234.5679"},
        {{"float", "6d 08", "08 3d0ad7a3703df03f"}, "1.015"},
        {{"real", "6d 04", "04 33338340"}, "4.1"},
        {{"varchar", "a7 1400 0904d00034", "0600 5065f16120b5"}, "Peña µ"},
        {{"noDate", "6f 08", "00"}, ""},
        {{"noFloat", "6d 08", "00"}, ""},
        {{"noMoney", "6e 08", "00"}, ""},
    };
    QList<tds::RawColumn> columns;
    for (const auto& each : cases)
        columns << each.first;
    server.answer("Read", Reply().row(columns));

    const Record row = connection.execute("Read").at(0);
    for (const auto& [column, text] : cases) {
        EXPECT_EQ(row.text(column.name), text) << column.name.toStdString();
        EXPECT_EQ(row.isNull(column.name), text.isEmpty()) << column.name.toStdString();
    }
    EXPECT_EQ(row.dateTime("datetime"), wallClock({2026, 3, 4}, {14, 5, 9}));
    EXPECT_EQ(row.dateTime("time").time(), QTime(14, 5, 9));
    EXPECT_EQ(row.number("money"), 1234.5679);
    EXPECT_TRUE(row.flag("set"));
    EXPECT_FALSE(row.flag("clear"));
}

TEST_F(ServerCalls, ReadsTheFirstRowsWhateverSurroundsThem) {
    const Recordset other = column({"other"});
    // A first set without rows is still the answer, and "other" behind it must not take its place.
    for (const Recordset& wanted : {column({"a", "b"}), column({})}) {
        for (const Reply& reply :
             {Reply().count(1).count(0).rows(wanted), Reply().notice("Working").count(1).notice("Done").rows(wanted),
              Reply().rows(wanted).count(2).rows(other)}) {
            server.answer("Read", reply);
            server.answer("select", reply);
            // A braced list is evaluated from left to right, so "Read" is requested before
            // "select", as the script expects.
            for (const Recordset& rows : {connection.execute("Read"), connection.query("select 1")}) {
                EXPECT_EQ(rows.columns(), wanted.columns());
                EXPECT_EQ(rows.texts(0), wanted.texts(0));
            }
        }
    }
}

TEST_F(ServerCalls, AnErrorAnywhereInAnAnswerRollsBack) {
    const QString text = "Señal: no such request.";
    const Recordset rows = column({"a", "b"});
    // Errors come before, between and after counts and rows. An answer has to be read to its end,
    // as stopping at the first rows would miss those that follow them.
    const Reply replies[] = {
        Reply().error(text),
        Reply().abort(text),
        Reply().error(text).count(1).rows(rows),
        Reply().count(1).error(text).count(1),
        Reply().notice("Working").count(1).count(1).abort(text),
        Reply().rows(rows).abort(text),
        Reply().rows(column({})).abort(text),
        Reply().rows(rows).error(text),
        Reply().rows(rows).count(1).rows(rows).error(text).rows(rows),
    };
    for (const Reply& reply : replies) {
        SCOPED_TRACE(&reply - replies);
        server.answer("Second", reply);
        EXPECT_EQ(errorOfSave(), text);
        EXPECT_THAT(server.takeNames(), ElementsAre(begin, "First", "Second", rollback));
    }
    server.answer("commit", Reply().error(text));
    EXPECT_EQ(errorOfSave(), text);
    EXPECT_THAT(server.takeNames(), ElementsAre(begin, "First", "Second", commit, rollback));

    EXPECT_EQ(errorOfSave(), "");
    EXPECT_THAT(server.takeNames(), ElementsAre(begin, "First", "Second", commit));
}

TEST_F(ServerCalls, NothingGoesOutAfterAFailureInATransaction) {
    for (const Listener::Answer& answer : {Listener::Answer(Reply().abort("Deadlock")), {Listener::HangUp}}) {
        server.answer("First", answer);
        Transaction transaction(connection);
        const QString error = errorOf([&] { connection.execute("First"); });
        EXPECT_NE(error, "");
        server.takeRequests();

        EXPECT_EQ(errorOf([&] { connection.execute("Second"); }), error);
        EXPECT_EQ(errorOf([&] { transaction.commit(); }), error);
        // Checked while the transaction is still in scope, so that a rollback at its end is not
        // counted.
        EXPECT_THAT(server.takeNames(), IsEmpty());
    }
}

TEST_F(ServerCalls, AFailedRollbackEndsTheConnection) {
    server.answer("Second", Reply().error("No room"));
    server.answer("rollback", Reply().error("Cannot roll back"));
    // The caller gets the error that caused the rollback, not the one from the rollback itself.
    // The latter shows only in the new logon before the next save.
    EXPECT_EQ(errorOfSave(), "No room");
    server.takeRequests();
    EXPECT_EQ(errorOfSave(), "");
    EXPECT_THAT(server.takeNames(), ElementsAre("logon", begin, "First", "Second", commit));
}

TEST_F(ServerCalls, RowsThatBreakOffAreNoResult) {
    // 2000 values of five characters make at least 10,000 bytes, so the half that is sent exceeds
    // one packet of 4096 and the client has rows in hand when the connection breaks.
    server.answer("Read", Listener::BreakOff{Reply().rows(column(QVariantList(2000, "value")))});
    EXPECT_EQ(errorOf([&] { connection.execute("Read"); }), lost);

    // The next call opens the lost connection again, which is why a logon can fail here. The call
    // after that finds the script used up and gets through.
    server.answer("logon", Listener::HangUp);
    EXPECT_THAT(errorOf([&] { connection.execute("Read"); }), Holds("Cannot connect"));
    EXPECT_EQ(errorOf([&] { connection.execute("Read"); }), "");
}

TEST_F(ServerCalls, ACallThatIsNeverAnsweredTimesOut) {
    connect({.callSeconds = 2});
    server.answer("Second", Listener::Silence);
    EXPECT_EQ(errorOfSave(), "The database server did not answer in time.");
    // No logon among the names means that the connection outlived the timeout. An attention
    // message would not show, since the server answers it without recording it.
    EXPECT_THAT(server.takeNames(), ElementsAre(begin, "First", "Second", rollback));
    EXPECT_EQ(errorOfSave(), "");
}

} // namespace
} // namespace ostravel
