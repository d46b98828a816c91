/*
 * Logs on to a Listener that plays the database server and checks what reaches it and what the
 * user is told. Most tests go through errorOfLogon, which stores the settings and makes the result
 * entry object, so that the application reads them as it would in use. They then compare the error
 * text, or ask the listener for the last logon or for the names of the requests it took. Taking
 * names or requests empties the listener's record, so an empty list later proves that nothing more
 * arrived. The last two tests leave that path: one makes the backend directly, the other runs the
 * host as a process of its own.
 */
#include "platform/data/OdbcBackend.h"
#include "server/Listener.h"
#include "server/errorOf.h"
#include "support/HostProgram.h"
#include "support/LabTest.h"
#include "support/XServer.h"

#include <QProcess>
#include <QSettings>

namespace ostravel {
namespace {

/// Takes the whole way from the stored settings, and logs off again.
QString errorOfLogon(const QString& server, const QString& user = "lab", const QString& password = "secret") {
    storeSettings({{"Server", server}, {"User", user}, {"Password", password}});
    return errorOf([] { clsResultEntry(); });
}

TEST(ServerLogon, ThePasswordArrivesAsStored) {
    Listener server;
    // Semicolons and braces delimit values in an ODBC connection string, so these passwords test
    // the quoting. If "a;Database=master" were cut at its semicolon, the database below would no
    // longer be LABORATORY.
    for (const QString password : {"", "a;b}c", "a}b", "}}a;}", "{a}", " a ", "a;Database=master", "\"a\"'", "ñ検;="}) {
        EXPECT_EQ(errorOfLogon(server.address(), "la;b", password), "");
        const DataSource logon = server.lastLogon();
        EXPECT_THAT((QStringList{logon.database, logon.user, logon.password}),
                    ElementsAre("LABORATORY", "la;b", password));
    }
}

TEST(ServerLogon, ATurkishWorkstationLogsOn) {
    // Whose case rules pair "i" with "İ" and "ı" with "I", by which the driver matches the connection's keywords.
    const InLocale turkish("tr_TR.UTF-8");
    Listener server;
    EXPECT_EQ(errorOfLogon(server.address(), "lis", "gizli"), "");
    const DataSource logon = server.lastLogon();
    EXPECT_THAT((QStringList{logon.database, logon.user, logon.password}), ElementsAre("LABORATORY", "lis", "gizli"));
}

TEST(ServerLogon, AFailureSaysWhyAndNeverShowsThePassword) {
    Listener server;
    const QString cannotConnect = "Cannot connect to the database server " + server.address() + ": ";
    server.answer("logon", tds::Reply().error("Login failed for user 'lab'."));
    EXPECT_EQ(errorOfLogon(server.address(), "lab", "top;se}cret"), cannotConnect + "Login failed for user 'lab'.");

    // Drops the refused logon above, so that the empty list at the end covers the next two
    // attempts alone.
    server.takeRequests();
    EXPECT_EQ(errorOfLogon(server.address(), "lab", "top};Database=master"),
              cannotConnect + "The database driver cannot take a connection setting that holds \"};\".");
    // The address ends in the port, so the added letter spoils the number.
    EXPECT_THAT(errorOfLogon(server.address() + "x"), Holds("The port must be a number"));
    EXPECT_THAT(server.takeNames(), IsEmpty());
}

TEST(ServerLogon, FindsTheServerByHostPortOrInstance) {
    const QString host = Listener::host();
    // SQL Server's default port, for the case that names just the host. It has to be free on the
    // machine that runs the test.
    Listener usual({}, 1433);
    Listener named;
    named.announceAs("LIS");
    const QString port = named.address().section(',', 1);

    // In the last case the instance was not announced under that name, so the logon can succeed
    // only if the port given with it decides.
    const std::pair<QString, Listener*> cases[] = {
        {host, &usual}, {host + ", " + port, &named}, {host + "\\LIS", &named}, {host + "\\OTHER," + port, &named}};
    for (const auto& [server, reached] : cases) {
        EXPECT_EQ(errorOfLogon(server), "");
        // Taking the names clears them, so the listener that serves three cases shows a single
        // logon for each.
        EXPECT_THAT(reached->takeNames(), ElementsAre("logon")) << server.toStdString();
    }
}

TEST(ServerLogon, WithoutAUserItNeedsAKerberosTicket) {
    // An empty credential cache in memory and an empty configuration keep a ticket of whoever runs
    // the test from changing the outcome.
    qputenv("KRB5CCNAME", "MEMORY:empty");
    qputenv("KRB5_CONFIG", "/dev/null");
    Listener server;
    EXPECT_THAT(errorOfLogon(server.address(), ""), Holds("Cannot connect", "with integrated security"));
    EXPECT_THAT(server.takeNames(), IsEmpty()) << "The stored password must not be tried";
}

TEST(ServerLogon, ASilentServerTimesOut) {
    Listener server;
    server.answer("logon", Listener::Silence);
    EXPECT_THAT(errorOf([&] {
                    // Made directly in order to pass a limit of one second.
                    OdbcBackend({server.address(), "LABORATORY", "lab"}, {.logonSeconds = 1});
                }),
                Holds("Cannot connect", "did not answer in time"));
}

TEST(ServerLogon, TheHostReportsAnAbsentServerInOneLine) {
    // The listener is a temporary that is gone after this statement, which leaves an address where
    // nothing should answer.
    const QString address = Listener().address();
    storeSettings({{"Server", address}, {"User", "lab"}, {"Password", "top;se}cret"}});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the host at the folder of this process's settings file, so that it reads the settings
    // stored above.
    environment.insert("XDG_CONFIG_HOME", QFileInfo(QSettings("KOLVEN Current User").fileName()).path());
    // A display that someone could see, where the refusal is also shown in a box.
    const XServer display(QSize(1024, 768));
    // Without a display the host keeps the inherited environment, and the last check then expects
    // no box.
    if (!display.display().isEmpty()) {
        environment.insert("DISPLAY", display.display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
    }
    const QTemporaryDir folder;
    const QString messages = folder.filePath("messages.txt");
    QProcess host;
    startHost(host, {"50001"}, environment, messages);
    ASSERT_TRUE(host.waitForFinished());

    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 1);
    const QString refusal = "Cannot connect to the database server " + address +
                            ": The server was not found or did not accept the connection.";
    EXPECT_THAT(QString(host.readAllStandardError()).split('\n', Qt::SkipEmptyParts),
                ElementsAre("ostravel-host: " + refusal));
    QFile shown(messages);
    shown.open(QIODevice::ReadOnly);
    EXPECT_EQ(QString(shown.readAll()), display.display().isEmpty() ? "" : "Ostravel\n" + refusal + '\n');
}

} // namespace
} // namespace ostravel
