/*
 * Runs the ostravel-host program in child processes and checks its exit code, its two outputs, its
 * message boxes and the files it leaves behind. Some tests call createDemonstrationDatabase in the
 * test process instead, where the patience and the waiting messages can be set. The fixture gives
 * each test fresh folders, and the environment built from them keeps a host's settings, data and
 * temporary files inside those. Much of the code is about the lock file beside a database: a test
 * brings about a moment in its making, by stopping, killing or holding a lock, and then checks who
 * waits, who takes over and what stays in the folder.
 */
#include "database/demonstration.h"
#include "platform/automation/errors.h"
#include "server/errorOf.h"
#include "support/HostProgram.h"
#include "support/LabTest.h"
#include "support/XServer.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

#include <sqlite3.h>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/fanotify.h>
#include <sys/file.h>
#include <unistd.h>

namespace ostravel {
namespace {

// Fixture whose folders, and so the database and lock file paths, last for one test. run() waits
// for a host and stores what it said, while start() and startMaking() return at once, so that
// several hosts can be alive together. Tests that use the database path first create its folder
// with made.mkpath("."), since nothing here does it for them.
class Host : public testing::Test {
protected:
    /// The variables that name where the host shows its windows: none for a host without a display.
    using Display = std::map<QString, QString>;

    /// An X server's, as on a workstation; none where no X server can be started.
    Display seen() {
        // The server is started at the first call, so a test that shows no window does not pay for
        // one. Later calls in the same test reuse it.
        if (!xServer)
            xServer.emplace(QSize(1024, 768));
        if (xServer->display().isEmpty())
            return {};
        return {{"DISPLAY", xServer->display()}, {"QT_QPA_PLATFORM", "xcb"}};
    }

    // The folders replace those of the user who runs the tests, so a host neither sees nor changes
    // that user's settings and database.
    QProcessEnvironment environmentFor(const Display& display) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("TMPDIR", temporary.path());
        // Removed before the given display is put in. Otherwise an empty Display would still let
        // the host find the desktop that the tests themselves run on, and the cases without a
        // display would test nothing.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        for (const auto& [name, value] : display)
            environment.insert(name, value);
        return environment;
    }

    void start(QProcess& host, const QStringList& arguments, const Display& display) {
        startHost(host, arguments, environmentFor(display), messageFile());
    }

    /// Returns the exit code.
    int run(const QStringList& arguments, const Display& display = {}) {
        // The process lives as long as this call, so what it said has to be copied into the
        // fixture before returning. Each run overwrites what the run before it stored.
        QProcess host;
        start(host, arguments, display);
        EXPECT_TRUE(host.waitForFinished());
        output = host.readAllStandardOutput();
        errors = host.readAllStandardError();
        // A host that showed no message box may leave no such file, which counts as no messages.
        // The file is removed after reading, so that the next run in the same test does not report
        // old messages as its own.
        QFile shown(messageFile());
        messages = shown.open(QIODevice::ReadOnly) ? shown.readAll() : "";
        shown.remove();
        return host.exitCode();
    }

    QString messageFile() const { return home.filePath("messages.txt"); }

    /// A database in a folder of its own, so that every file that its making leaves is seen.
    QString database() const { return made.filePath("lab.db"); }
    QString lockFile() const { return database() + ".lock"; }
    QStringList files() const { return made.entryList(QDir::Files | QDir::Hidden); }
    QStringList leftInTemporary() const {
        return QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Returns without waiting, so the caller can watch the files or start further hosts. With no
    // display, whatever the host has to say comes on its error output.
    QProcess& startMaking(QProcess& host) {
        start(host, {"--database", database(), "--list"}, {});
        return host;
    }

    /// Stops a host while it makes the database, after it wrote itself into the lock file.
    void stopWhileMaking(QProcess& host) {
        // In a process group of its own: the system hangs up on the stopped members of a group that loses its last
        // parent outside it, as this program's group may when whoever started it ends.
        host.setChildProcessModifier([] { setpgid(0, 0); });
        // The time between writing the lock file and the appearance of the database is short and
        // cannot be hit for certain, so the whole start is tried up to 50 times, each time with
        // the database removed first.
        for (int attempt = 0; attempt < 50; ++attempt) {
            QFile::remove(database());
            startMaking(host);
            // A file that does not exist has size 0 too, so this waits both for the lock file to
            // appear and for its text. Waiting a millisecond for the end of the host doubles as
            // the pause between two looks.
            while (QFileInfo(lockFile()).size() == 0 && !host.waitForFinished(1)) {
            }
            const auto process = pid_t(host.processId());
            // An ended host has process number 0, and kill() with 0 would signal the whole process
            // group of the tests.
            if (process == 0)
                continue;
            kill(process, SIGSTOP);
            // The database is looked for after the stop, not before: the host may have finished it
            // between the last look and the signal. Once the host is stopped the answer can no
            // longer change.
            if (!QFile::exists(database()) && host.state() != QProcess::NotRunning)
                return;
            // Too late in this attempt. The host has to run on, since a stopped process would not
            // reach its end and the wait below would run into its limit.
            kill(process, SIGCONT);
            host.waitForFinished();
        }
        FAIL() << "The host was never caught making the database.";
    }

    // Shared check for a host started with --list: it ends with code 0 and prints a request from
    // the demonstration data, so it read a complete database. Its error output is added to the
    // failure text, where a refusal would explain itself.
    static void expectOpened(QProcess& host) {
        ASSERT_TRUE(host.waitForFinished());
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        EXPECT_THAT(QString(host.readAllStandardOutput()), Holds("50001\tH\tU\t501\tRoutine Urinalysis\n"));
    }

    /// The first line that a host writes to its error output.
    static QString firstLineSaid(QProcess& host) {
        // waitForReadyRead() and readAll() work on the chosen channel, so without this they would
        // wait for the list on the standard output.
        host.setReadChannel(QProcess::StandardError);
        QString said;
        // Text may arrive in pieces, hence the loop up to a line break. It also ends when the host
        // closes the channel or stays silent too long, and then returns what came so far. Whatever
        // arrives together with the line is returned as well.
        while (!said.contains('\n') && host.waitForReadyRead())
            said += host.readAll();
        return said;
    }

    std::optional<XServer> xServer;
    QTemporaryDir home;
    // Initialised from home, so it must stay declared after it: members are constructed in the
    // order of their declaration. A QDir only names a folder and does not create it.
    const QDir made{home.filePath("made")};
    /// The hosts' temporary folder, which they leave as they found it.
    QTemporaryDir temporary;
    QString output;
    QString errors;
    /// The title and the text of each message box that the host showed.
    QString messages;
};

TEST_F(Host, ListsTheDemonstrationRequestsAndStoresNoSettings) {
    ASSERT_EQ(run({"--list"}), 0);
    EXPECT_THAT(output, Holds("50001\tH\tU\t501\tRoutine Urinalysis\n"));
    // No --database was given, so the host chose the place itself, below the folder that
    // XDG_DATA_HOME names.
    EXPECT_TRUE(QFile::exists(home.filePath("data/ostravel/demonstration.db")));
    EXPECT_FALSE(QFile::exists(home.filePath("config")));

    ASSERT_EQ(run({"--help"}), 0);
    EXPECT_TRUE(output.startsWith("Usage: ostravel-host [options] [REQUEST]\n")) << output.toStdString();
    EXPECT_THAT(output, Holds("--no-verify-right"));
}

TEST_F(Host, RunsOnTheClockOfTheTest) {
    // A test run on a clock set to another day starts the host on that clock too: the demonstration requests that it
    // makes for today fall on the test's today.
    ASSERT_TRUE(made.mkpath("."));
    // Taken before the host starts, because the day that the host sees is compared with it
    // afterwards.
    const ClockDays days;
    ASSERT_EQ(run({"--database", database(), "--list"}), 0) << errors.toStdString();
    // Reads the file after the host has ended. The expected text is the day in ISO form followed
    // by 06:30:00, so a host on another clock would differ in the day.
    const QString requested = Connection::to({"sqlite:" + database()})
                                  ->query("select RequestDate from tbLabRequest where RequestNum = '30015'")
                                  .texts(0)
                                  .value(0);
    EXPECT_THAT(requested, days.hold<QString>([](QDate day) { return day.toString(Qt::ISODate) + " 06:30:00"; }));
}

TEST_F(Host, SaysInOneLineWhatIsWrong) {
    QFile notes(home.filePath("notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("This is no database, and it must stay as it is.");
    notes.close();

    // Only a window that is being filled reads this table.
    const QString damaged = home.filePath("damaged.db");
    createDemonstrationDatabase(damaged);
    Connection::to({"sqlite:" + damaged})->query("drop table tbLabResultHcodes");

    const QString circle = home.filePath("circle.db");
    // The links name each other, circle.db to round.db and round.db back to circle.db, so
    // following them reaches no file. The names are relative and count from the folder that holds
    // the links.
    QFile::link("round.db", circle);
    QFile::link("circle.db", home.filePath("round.db"));

    // Each case holds the arguments, whether the host gets a display, and a part of the expected
    // message. In the second case the full stop right after the number shows that the tab was cut
    // off, and the single space before it that the leading space was too. The last case asks for a
    // request that exists, so the absent display is all that is wrong.
    const std::tuple<QStringList, bool, const char*> cases[] = {
        {{"99999"}, true, "no request 99999"},
        {{" 99999\t"}, true, "no request 99999."},
        {{"--database", notes.fileName(), "50001"}, true, "not a database"},
        {{"--database", home.filePath("no/folder.db")}, true, "Cannot create the database"},
        {{"--database", circle}, true, "the links that lead to it go round in a circle"},
        {{"--database", "", "50001"}, true, "--database takes the name of a file."},
        {{"--panel", "x", "50001"}, true, "whole number"},
        {{"--database", damaged, "50001"}, true, "no such table: tbLabResultHcodes"},
        {{"--nonsense"}, true, "Unknown option"},
        {{"50001"}, false, "there is no display"},
    };
    // Fetched once for all cases. It is empty where no X server could be started, and then each
    // host runs without a display.
    const Display display = seen();
    for (const auto& [arguments, withDisplay, message] : cases) {
        EXPECT_EQ(run(arguments, withDisplay ? display : Display{}), 1);
        EXPECT_THAT(errors, Holds(message));
        // One line break in the whole output means one line, whatever else the host or its
        // libraries might have written.
        EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
        // Started from a desktop's menu, it has no terminal that anybody reads.
        const bool shown = withDisplay && !display.empty();
        // The box has the program's title and then the same message without the prefix for
        // terminals: "ostravel-host: X" and a line break on the error output become "Ostravel", a
        // line break, "X" and a line break. Without a display the messages must be empty.
        EXPECT_EQ(messages, shown ? "Ostravel\n" + errors.sliced(QString("ostravel-host: ").size()) : "");
    }
    // The text written above is 47 bytes long, so a host that had put a database in its place
    // would show here.
    EXPECT_EQ(notes.size(), 47);
    // Skipped at the end and not at the start, so that the exit codes and error lines are checked
    // even without an X server.
    if (display.empty())
        GTEST_SKIP() << "No X server could be started, so no message box was seen";
}

TEST_F(Host, ARefusalOnADisplayThatNobodySeesIsOnlyWrittenOutAndTheHostEndsAtOnce) {
    const QString notes = home.filePath("notes.db");
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("This is no database.");
    file.close();
    // With the X platform but no X display, the program has no display to show windows on.
    for (const QString& platform :
         {qEnvironmentVariable("QT_QPA_PLATFORM"), QString("offscreen"), QString("minimal"), QString("xcb")}) {
        SCOPED_TRACE(platform.toStdString());
        QProcessEnvironment environment = environmentFor({{"QT_QPA_PLATFORM", platform}});
        // The error output is compared as a whole below, so a warning that Qt itself writes about
        // the platform would break the comparison.
        environment.insert("QT_LOGGING_RULES", "default.warning=false");
        // Nothing answers a message box that it might show.
        QProcess host;
        // Set up by hand and not through start(), so no message file is handed over here: if the
        // host did show a box, it would stay open and the time limits below would catch it.
        host.setProcessEnvironment(environment);
        QElapsedTimer took;
        took.start();
        host.start(QCoreApplication::applicationDirPath() + "/ostravel-host", {"--database", notes, "50001"});
        // Two limits with different tasks: after 10 seconds a hanging host is killed, so that the
        // test can go on and report it, while a host that ends by itself must still do so within
        // 5.
        const bool ended = host.waitForFinished(10'000);
        if (!ended) {
            host.kill();
            host.waitForFinished();
        }
        ASSERT_TRUE(ended);
        EXPECT_LT(took.elapsed(), 5'000);
        EXPECT_EQ(host.exitCode(), 1);
        EXPECT_EQ(QString(host.readAllStandardError()),
                  "ostravel-host: Cannot open the database " + notes + ": The file " + notes + " is not a database.\n");
    }
}

TEST_F(Host, ADemonstrationDatabaseCutShortLeavesNothingAfterTheNextStart) {
    ASSERT_TRUE(made.mkpath("."));
    bool killed = false;
    // The kill has to fall between the first file that the making leaves in the folder and the
    // appearance of the database itself. That window is short, so up to 50 starts are tried until
    // one is hit.
    for (int attempt = 0; attempt < 50 && !killed; ++attempt) {
        QFile::remove(database());
        QProcess host;
        startMaking(host);
        while (!host.waitForFinished(1) && !killed) {
            if (!files().isEmpty() && !QFile::exists(database())) {
                host.kill();
                host.waitForFinished();
                // Looked at again after the kill, because the database may have been finished
                // between the check above and the signal. Such an attempt does not count as cut
                // short.
                killed = !QFile::exists(database());
            }
        }
    }
    ASSERT_TRUE(killed);
    // Without something left over, the clean folder after the next start would prove nothing.
    ASSERT_THAT(files(), testing::Not(IsEmpty()));

    ASSERT_EQ(run({"--database", database(), "--list"}), 0);
    EXPECT_THAT(output, Holds("50001\tH\tU\t501\tRoutine Urinalysis\n"));
    EXPECT_THAT(files(), ElementsAre("lab.db"));
    EXPECT_THAT(leftInTemporary(), IsEmpty());
}

TEST_F(Host, HostsStartedTogetherOnAMissingDatabaseAllOpenTheOneThatIsMade) {
    ASSERT_TRUE(made.mkpath("."));
    // Several rounds with two and with four hosts, because which host gets ahead differs from run
    // to run. The hosts are started before the first is awaited, so they compete for the lock.
    // Afterwards neither a lock file nor a draft may remain.
    for (const int together : {2, 4, 4}) {
        QFile::remove(database());
        std::vector<std::unique_ptr<QProcess>> hosts;
        // The vector holds pointers because a QProcess can be neither copied nor moved when the
        // vector grows.
        for (int index = 0; index < together; ++index)
            startMaking(*hosts.emplace_back(std::make_unique<QProcess>()));
        for (const auto& host : hosts)
            expectOpened(*host);
        EXPECT_THAT(files(), ElementsAre("lab.db"));
    }
}

TEST_F(Host, HostsStartedTogetherThroughLinksAndTheTargetAllOpenTheOneThatIsMade) {
    ASSERT_TRUE(made.mkpath("."));
    // Links that lead to the database before it is made.
    ASSERT_TRUE(QFile::link("lab.db", made.filePath("by-name.db")));
    // An absolute target, where the link above has a relative one. The next two lead over a second
    // link and through a linked folder, so five different paths stand for one database file.
    ASSERT_TRUE(QFile::link(database(), made.filePath("by-path.db")));
    ASSERT_TRUE(QFile::link("by-name.db", made.filePath("to-a-link.db")));
    ASSERT_TRUE(QFile::link(made.path(), home.filePath("folder")));
    const QString paths[] = {made.filePath("by-name.db"), made.filePath("by-path.db"), made.filePath("to-a-link.db"),
                             home.filePath("folder/lab.db"), home.filePath("folder/by-name.db")};
    for (int round = 0; round < 3; ++round) {
        for (const QString& path : paths) {
            SCOPED_TRACE(path.toStdString());
            // Removes the target and leaves the links, which now lead to nothing. Both hosts must
            // still work out the same file behind their paths, or they would take different locks
            // and make the database twice.
            QFile::remove(database());
            QProcess throughLink;
            start(throughLink, {"--database", path, "--list"}, {});
            QProcess direct;
            startMaking(direct);
            expectOpened(throughLink);
            expectOpened(direct);
            // The links are in the list because their target exists again: without QDir::System,
            // entryList() leaves out links that lead nowhere.
            EXPECT_THAT(files(), ElementsAre("by-name.db", "by-path.db", "lab.db", "to-a-link.db"));
        }
    }
}

TEST_F(Host, FollowersWaitForAStoppedCreatorAndSayForWhomThenOpenWhatItMadeOrMakeItIfItIsKilled) {
    ASSERT_TRUE(made.mkpath("."));
    // The same wait ends in two ways: the creator goes on and finishes, or it is killed and one of
    // the followers has to make the database.
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "continued");
        QProcess creator;
        stopWhileMaking(creator);
        // However old its lock file, a live creator keeps it.
        QFile lock(lockFile());
        // ReadWrite keeps the text in the file. WriteOnly alone would empty it, and with it the
        // name and number that the followers are to report.
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
        lock.close();

        QProcess followers[2];
        for (QProcess& follower : followers) {
            startMaking(follower);
            // Reading this line also makes sure that the follower has reached its wait before the
            // test goes on.
            EXPECT_EQ(firstLineSaid(follower), QString("ostravel-host: Waiting up to 60 seconds for program %1 "
                                                       "(ostravel-host), which is making the database %2.\n")
                                                   .arg(creator.processId())
                                                   .arg(database()));
        }
        // Two seconds without an end show that the follower really waits. The database must not
        // exist then either, since the creator is stopped and the lock keeps the others from
        // making it.
        EXPECT_FALSE(followers[0].waitForFinished(2000));
        EXPECT_FALSE(QFile::exists(database()));

        // The number is read while the creator still runs, as it is 0 afterwards. SIGKILL also
        // ends a stopped process, and the system then drops the lock that it held.
        kill(pid_t(creator.processId()), killed ? SIGKILL : SIGCONT);
        ASSERT_TRUE(creator.waitForFinished());
        EXPECT_EQ(creator.exitStatus(), killed ? QProcess::CrashExit : QProcess::NormalExit);
        for (QProcess& follower : followers)
            expectOpened(follower);
        EXPECT_THAT(files(), ElementsAre("lab.db"));
        EXPECT_THAT(leftInTemporary(), IsEmpty());
    }
}

TEST_F(Host, ALockFileLeftByAProgramThatHasGoneIsTakenOverAtOnce) {
    ASSERT_TRUE(made.mkpath("."));
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForFinished());
    const QString here = QSysInfo::machineHostName();
    // The text has the form that the host expects in a lock file: process number, program name and
    // machine, one per line. The last case names the test program itself, which is alive but holds
    // no lock on the file.
    const std::pair<const char*, QString> cases[] = {
        {"killed between making it and writing itself into it", ""},
        {"names a program that has ended", QString("%1\nostravel-host\n%2\n").arg(ended.processId()).arg(here)},
        {"names a live program that its number went to",
         QString("%1\nproduct-tests\n%2\n").arg(QCoreApplication::applicationPid()).arg(here)},
    };
    for (const auto& [left, text] : cases) {
        SCOPED_TRACE(left);
        QFile::remove(database());
        QFile lock(lockFile());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(text.toUtf8());
        lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
        // No flock() is taken here, and closing would drop it anyway. What remains is a file
        // without a holder, which must not delay anybody, whatever its text says.
        lock.close();
        QElapsedTimer waited;
        waited.start();
        ASSERT_EQ(run({"--database", database(), "--list"}), 0);
        // An empty error output means that the host did not even announce a wait. The limit of 10
        // seconds lies far below the 60 that a host is ready to wait.
        EXPECT_EQ(errors, "");
        EXPECT_LT(waited.elapsed(), 10'000);
        EXPECT_THAT(files(), ElementsAre("lab.db"));
    }
}

TEST_F(Host, AWaitForTheProgramThatHoldsTheLockIsBoundedAndSaysForWhom) {
    ASSERT_TRUE(made.mkpath("."));
    const QString link = home.filePath("link.db");
    ASSERT_TRUE(QFile::link(database(), link));
    // Each case holds the text of the lock file, the holder as the messages must name it, and the
    // path given to createDemonstrationDatabase. An empty text names nobody, hence "another
    // program".
    const std::tuple<const char*, QString, QString> cases[] = {
        // As a program on another workstation holds it.
        {"4242\nostravel-host\nward-7\n", "program 4242 (ostravel-host) on ward-7", database()},
        // As a program stopped before it wrote itself into it holds it.
        {"", "another program", database()},
        // The lock is that of the file that a link leads to.
        {"", "another program", link},
    };
    for (const auto& [text, owner, given] : cases) {
        SCOPED_TRACE((owner + " by " + given).toStdString());
        QFile lock(lockFile());
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(text);
        // Pushes the text out of QFile's buffer, since whoever opens the file separately would
        // otherwise read it as empty.
        lock.flush();
        // A flock() lock belongs to the opened file and not to the process, so it also blocks
        // createDemonstrationDatabase, which runs in this same process but opens the file anew.
        // LOCK_NB makes a lock held by somebody else fail here at once instead of hanging the
        // test.
        ASSERT_EQ(flock(lock.handle(), LOCK_EX | LOCK_NB), 0);

        QStringList said;
        const DatabaseCreation how{.keepExisting = true,
                                   .patience = std::chrono::milliseconds(700),
                                   .waiting = [&](const QString& message) { said << message; }};
        try {
            createDemonstrationDatabase(given, how);
            ADD_FAILURE() << "It did not wait.";
        } catch (const Error& error) {
            // The patience of 700 milliseconds appears as 0.7 seconds. The message repeats the
            // path as it was given, but the lock is that of the real file, also in the case with
            // the link.
            EXPECT_EQ(describe(error),
                      QString("Cannot create the database %1: %2 has been making it for 0.7 seconds and still holds %3")
                          .arg(given, owner, lockFile()));
        }
        EXPECT_THAT(
            said, ElementsAre(
                      QString("Waiting up to 0.7 seconds for %1, which is making the database %2.").arg(owner, given)));
        // After giving up, the waiting side has left no draft and has not removed the lock file of
        // the holder.
        EXPECT_THAT(files(), ElementsAre("lab.db.lock"));

        // Closing gives up the lock, though the file and its text stay. The first call then makes
        // the database and returns true; the second finds it and, with keepExisting, returns
        // false.
        lock.close();
        EXPECT_TRUE(createDemonstrationDatabase(given, how));
        EXPECT_FALSE(createDemonstrationDatabase(given, how));
        EXPECT_THAT(files(), ElementsAre("lab.db"));
        QFile::remove(database());
    }
}

TEST_F(Host, EachProgramThatHoldsTheLockInTurnIsGivenTheWholePatienceThoughItsFileSaysTheSame) {
    ASSERT_TRUE(made.mkpath("."));
    // Programs that write nothing into the file, one after the other.
    QProcess holders[2];
    // Both commands want the lock on one file, so the second gets it when the first ends: about
    // two seconds altogether. That is longer than the patience of 1.5 seconds below, so the making
    // succeeds only if the wait starts afresh for the second holder.
    for (QProcess& holder : holders)
        holder.start("flock", {lockFile(), "sleep", "1"});
    QElapsedTimer started;
    started.start();
    for (bool held = false; !held; QThread::msleep(1)) {
        ASSERT_LT(started.elapsed(), 5000) << "No holder took the lock";
        QFile lock(lockFile());
        // Failing to get the lock is the sign that a holder has it. If the probe does get it, the
        // lock goes again when the QFile is destroyed at the end of this pass.
        held = lock.open(QIODevice::ReadOnly) && flock(lock.handle(), LOCK_EX | LOCK_NB) != 0;
    }

    QStringList said;
    EXPECT_TRUE(createDemonstrationDatabase(database(), {.keepExisting = true,
                                                         .patience = std::chrono::milliseconds(1500),
                                                         .waiting = [&](const QString& message) { said << message; }}));
    const QString waiting =
        QString("Waiting up to 1.5 seconds for another program, which is making the database %1.").arg(database());
    // The same sentence twice, once for each holder, although the empty file gives no hint that
    // the holder changed.
    EXPECT_THAT(said, ElementsAre(waiting, waiting));
    for (QProcess& holder : holders)
        EXPECT_TRUE(holder.waitForFinished());
}

TEST_F(Host, AProgramThatHoldsTheLockIsGivenThePatienceOnceThoughItsFileSaysOtherwiseMeanwhile) {
    ASSERT_TRUE(made.mkpath("."));
    QFile lock(lockFile());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("4242\nostravel-host\nward-7\n");
    lock.flush();
    ASSERT_EQ(flock(lock.handle(), LOCK_EX | LOCK_NB), 0);

    QStringList said;
    // Called from within the wait, which makes it a sure moment to change the file while its lock
    // stays held. It acts on the first message only, so a wrongly repeated message would not
    // change the file again.
    const auto rewrite = [&](const QString& message) {
        said << message;
        if (said.size() == 1) {
            // Cutting the file to 0 also takes QFile's position back to the start, so the new text
            // begins at the first byte.
            lock.resize(0);
            lock.write("4343\nostravel-host\nward-8\n");
            lock.flush();
        }
    };
    // The error names the holder as the file describes it at the end, while the single message
    // names the one from the beginning. A second message would mean that the new text had started
    // the patience again.
    EXPECT_THAT(errorOf([&] {
                    createDemonstrationDatabase(database(),
                                                {.patience = std::chrono::milliseconds(700), .waiting = rewrite});
                }),
                Holds("program 4343 (ostravel-host) on ward-8 has been making it for 0.7 seconds"));
    EXPECT_THAT(said, ElementsAre(Holds("program 4242 (ostravel-host) on ward-7")));
}

TEST_F(Host, ADatabaseThatAProgramWithoutTheLockMadeMeanwhileIsKeptOrRefused) {
    ASSERT_TRUE(made.mkpath("."));
    const QString other = home.filePath("other.db");
    createDemonstrationDatabase(other);
    for (const bool keepExisting : {true, false}) {
        SCOPED_TRACE(keepExisting ? "kept" : "refused");
        QFile::remove(database());
        // Plays a program that ignores the lock. It waits for the draft, which shows that the
        // making is under way, and then puts a finished database at the path. The limit of 10
        // seconds keeps the thread from running on if no draft appears.
        std::jthread intruder([&] {
            QElapsedTimer waited;
            waited.start();
            while (!QFile::exists(database() + ".draft") && waited.elapsed() < 10'000)
                QThread::msleep(1);
            QFile::copy(other, database());
        });
        // With keepExisting the call returns false, as the database is not its own work, and the
        // error stays empty. Without it the call throws, so the inner check is not reached.
        const QString error =
            errorOf([&] { EXPECT_FALSE(createDemonstrationDatabase(database(), {.keepExisting = keepExisting})); });
        EXPECT_EQ(error, keepExisting
                             ? ""
                             : "Cannot create the database " + database() + ": another program made it meanwhile");
        // The copying has to be over before the folder is listed and the size is read.
        intruder.join();
        EXPECT_THAT(files(), ElementsAre("lab.db"));
        EXPECT_EQ(QFileInfo(database()).size(), QFileInfo(other).size());
    }
}

TEST_F(Host, AWaitForTheHolderOfALockFileThatWasReplacedAsItWasTakenIsNotRestartedByThisProgramsOwnLock) {
    ASSERT_TRUE(made.mkpath("."));
    // This class of watch may hold up an opening until it is answered, which the system grants to
    // privileged programs. An ordinary user therefore gets the skip below.
    const int watch = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY);
    if (watch < 0)
        GTEST_SKIP() << "The system does not let this program hold up the opening of a file: " << strerror(errno);
    // The file that the path names as this program opens it, which nobody holds, and the one that takes its place
    // before this program locks it, which a program holds.
    QFile lock(lockFile());
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    const QString successor = lockFile() + ".next";
    QFile next(successor);
    ASSERT_TRUE(next.open(QIODevice::WriteOnly));
    next.write("4242\nostravel-host\nward-7\n");
    next.close();
    QProcess holder;
    // Holds the successor for 5 seconds, well beyond the patience of 0.7. The lock is on the file
    // itself and not on its name, so it stays in force when the file is renamed.
    holder.start("flock", {successor, "sleep", "5"});
    for (bool held = false; !held; QThread::msleep(1)) {
        ASSERT_NE(holder.state(), QProcess::NotRunning);
        QFile probe(successor);
        held = probe.open(QIODevice::ReadOnly) && flock(probe.handle(), LOCK_EX | LOCK_NB) != 0;
    }
    // From here on, whoever opens the lock file is held until the thread answers. The mark is set
    // after the preparations above, so that the first opening it catches is the one by
    // createDemonstrationDatabase.
    ASSERT_EQ(fanotify_mark(watch, FAN_MARK_ADD, FAN_OPEN_PERM, AT_FDCWD, QFile::encodeName(lockFile())), 0);
    std::jthread replacer([&] {
        fanotify_event_metadata opening{};
        // Blocks until the lock file is being opened. Since the opener stands still meanwhile, the
        // exchange surely happens between its opening and its locking.
        if (read(watch, &opening, sizeof opening) == sizeof opening) {
            std::rename(QFile::encodeName(successor), QFile::encodeName(lockFile()));
            // The opener goes on with the old file, which the path no longer names. It gets a lock
            // on that one without trouble, and has to notice that the lock which counts is on the
            // successor.
            const fanotify_response allowed{opening.fd, FAN_ALLOW};
            EXPECT_EQ(write(watch, &allowed, sizeof allowed), ssize_t(sizeof allowed));
            // Each event brings an open descriptor of the file, which the receiver has to close.
            close(opening.fd);
        }
        // Lets every other opening through.
        close(watch);
    });

    QStringList said;
    EXPECT_EQ(
        errorOf([&] {
            createDemonstrationDatabase(database(), {.patience = std::chrono::milliseconds(700),
                                                     .waiting = [&](const QString& message) { said << message; }});
        }),
        QString("Cannot create the database %1: program 4242 (ostravel-host) on ward-7 has been making it for 0.7 "
                "seconds and still holds %2")
            .arg(database(), lockFile()));
    // One message means one wait: the lock that this program briefly had on the replaced file was
    // not taken for a change of holder.
    EXPECT_THAT(said, ElementsAre(Holds("program 4242 (ostravel-host) on ward-7")));
    holder.kill();
    holder.waitForFinished();
}

/// Another user, who may enter, read or write only what everybody may.
void becomeNobody() {
    static const passwd* const nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody)
        return;
    const gid_t group = nobody->pw_gid;
    const uid_t user = nobody->pw_uid;
    // The groups go first, because after setuid() the process no longer has the right to change
    // them. If a step fails, the child ends with 127 rather than running the host as root. _exit()
    // leaves the buffers inherited from the tests alone.
    if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0)
        _exit(127);
}

QByteArray contents(const QString& file) {
    QFile read(file);
    EXPECT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
    return read.readAll();
}

/// A database file as a save that was cut short leaves it: with the journal of the save beside it.
void leaveCutShort(const QString& file) {
    const QString saving = file + ".saving";
    createDemonstrationDatabase(saving);
    sqlite3* program = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(saving), &program), SQLITE_OK);
    // A save of more pages than its cache holds writes its journal, and then some of its pages into the file.
    ASSERT_EQ(sqlite3_exec(program,
                           "CREATE TABLE filler AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 2000) SELECT i, randomblob(100) AS bytes FROM n; PRAGMA cache_size = 10; BEGIN; "
                           "UPDATE filler SET bytes = randomblob(100)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Ten pages of 4096 bytes are 40960: a larger journal shows that the save went beyond the
    // cache.
    ASSERT_GT(QFileInfo(saving + "-journal").size(), 10 * 4096);
    // Copied while the transaction is open. SQLite finds a journal by its name, the database's
    // name with -journal added, so the copies belong together under their new name.
    ASSERT_TRUE(QFile::copy(saving + "-journal", file + "-journal"));
    ASSERT_TRUE(QFile::copy(saving, file));
    // Closing rolls the transaction back and removes its own journal, so this must come after the
    // copying.
    sqlite3_close(program);
    QFile::remove(saving);
}

/// Writes zeros over the page of `file` that holds the first rows of `table`, or the list of its tables.
void damageTable(const QString& file, const char* table) {
    sqlite3* reader = nullptr;
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file), &reader), SQLITE_OK);
    // The list of tables does not list itself, so the inner query finds nothing for sqlite_schema
    // and coalesce gives page 1, where that list begins. The page size comes along because the
    // place in the file depends on it.
    sqlite3_prepare_v2(reader,
                       "SELECT coalesce((SELECT rootpage FROM sqlite_schema WHERE name = ?), 1), "
                       "(SELECT page_size FROM pragma_page_size)",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    const qint64 page = sqlite3_column_int64(statement, 0);
    const qint64 pageSize = sqlite3_column_int64(statement, 1);
    sqlite3_finalize(statement);
    sqlite3_close(reader);
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    // The first page begins with the file's header, which is left whole.
    const qint64 from = page == 1 ? 100 : 0;
    damaged.seek((page - 1) * pageSize + from);
    damaged.write(QByteArray(pageSize - from, '\0'));
}

TEST_F(Host, ARefusalAtTheStartNamesItsCauseAndTheFile) {
    // Each case in a folder of its own, which the user that the host runs as may enter.
    ASSERT_TRUE(QFile::setPermissions(home.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                       QFile::ReadOther | QFile::ExeOther));
    // Rights are given to the owner and to others alike, so the cases come out the same whether
    // the host runs as nobody or, when the tests do not run as root, as their owner.
    constexpr auto everybody = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther;
    ASSERT_TRUE(QFile::setPermissions(temporary.path(), everybody | QFile::ExeOwner | QFile::ExeOther));
    constexpr auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    const auto at = [&](const QString& name) { return home.filePath(name + "/lab.db"); };
    // Starts each case from a sound database that everybody may read and write, in a folder that
    // everybody may change. The mishap then takes away or spoils one thing, so the refusal can
    // have one cause.
    const auto makeIn = [&](const QString& name) {
        EXPECT_TRUE(QDir(home.path()).mkpath(name));
        EXPECT_TRUE(QFile::setPermissions(home.filePath(name), readOnly | QFile::WriteOwner | QFile::WriteOther));
        createDemonstrationDatabase(at(name));
        EXPECT_TRUE(QFile::setPermissions(at(name), everybody));
        return at(name);
    };
    // Fills in the file name at once, at both places of %1. The loop below fills the %1 that the
    // surrounding text still has.
    const auto restore = [&](const QString& file) {
        return QString("The database file %1 must be restored from the journal %1-journal that a save cut short left "
                       "beside it, but ")
            .arg(file);
    };
    // Each case holds the name of its folder, what happens to the database, and the refusal with
    // %1 for the file. The first two differ in when the damage is met: a spoiled tbLabRequest lets
    // the database open and fails at the listing, while a spoiled list of tables already stops the
    // opening, hence the longer message.
    const std::tuple<const char*, std::function<void(const QString&)>, QString> cases[] = {
        {"damaged", [](const QString& file) { damageTable(file, "tbLabRequest"); }, "The database file %1 is damaged."},
        {"damaged-before", [](const QString& file) { damageTable(file, "sqlite_schema"); },
         "Cannot open the database %1: The database file %1 is damaged."},
        {"unreadable", [](const QString& file) { QFile::setPermissions(file, {}); },
         "Cannot open the database %1: This program may not read the database file %1."},
        {"closed", [&](const QString&) { QFile::setPermissions(home.filePath("closed"), QFile::ReadOwner); },
         "Cannot open the database %1: this program may not enter the folder " + home.filePath("closed") +
             ", which leads to it."},
        {"hot-folder",
         [&](const QString& file) {
             QFile::remove(file);
             leaveCutShort(file);
             QFile::setPermissions(file, everybody);
             QFile::setPermissions(file + "-journal", everybody);
             // Comes last, because the files could not be put into the folder once it is
             // read-only. The host can write both files here but cannot remove the journal, which
             // takes the right to write the folder.
             QFile::setPermissions(home.filePath("hot-folder"), readOnly);
         },
         "Cannot open the database %1: The database file %1 was restored from the journal %1-journal that a save cut "
         "short left beside it, but the journal could not then be removed, since the folder that holds them cannot be "
         "written. The file cannot be opened while the journal is there: make the folder writable for this program."},
        {"hot-journal",
         [&](const QString& file) {
             QFile::remove(file);
             leaveCutShort(file);
             QFile::setPermissions(file, everybody);
             // The journal can be read but not written, while the file and the folder allow
             // everything; the next case turns the two files round.
             QFile::setPermissions(file + "-journal", QFile::ReadOwner | QFile::ReadOther);
         },
         "Cannot open the database %1: " + restore(at("hot-journal")) + "this program may not write the journal."},
        {"hot-file",
         [&](const QString& file) {
             QFile::remove(file);
             leaveCutShort(file);
             QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther);
             QFile::setPermissions(file + "-journal", everybody);
         },
         "Cannot open the database %1: " + restore(at("hot-file")) + "this program may not write the database file."},
        {"folder",
         [](const QString& file) {
             QFile::remove(file);
             QDir().mkdir(file);
         },
         "Cannot open the database %1: it is a folder, not a database file."},
        // As a failed copy or a full disk leaves it.
        {"empty", [](const QString& file) { QFile(file).resize(0); },
         "Cannot open the database %1: the file is empty (0 bytes). An empty file is not a laboratory database, and "
         "this program leaves it as it is."},
        {"link",
         [&](const QString& file) {
             // The folder "gone" is not created, so the link leads to a place where no database
             // could be made either.
             QFile::remove(file);
             QFile::link(home.filePath("link/gone/lab.db"), file);
         },
         "Cannot create the database %1: it is a link to " + home.filePath("link/gone/lab.db") + ", but the folder " +
             home.filePath("link/gone") + " does not exist"},
    };
    QByteArray refusedHotFolder;
    for (const auto& [name, mishap, refusal] : cases) {
        SCOPED_TRACE(name);
        const QString file = makeIn(name);
        mishap(file);
        const QDir folder(home.filePath(name));
        // QDir::System includes links that lead nowhere, so the one of the last case is counted
        // both before and after the host runs.
        const QStringList left = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        const bool restoredHere = QString(name) == "hot-folder";
        // Read for this case alone: contents() fails the test for a file that it cannot open, such
        // as the folder that stands in for the file in another case.
        const QByteArray cutShort = restoredHere ? contents(file) : QByteArray();
        QProcess host;
        host.setChildProcessModifier(becomeNobody);
        start(host, {"--database", file, "--list"}, {});
        ASSERT_TRUE(host.waitForFinished());
        EXPECT_EQ(host.exitCode(), 1);
        EXPECT_EQ(QString(host.readAllStandardError()), "ostravel-host: " + refusal.arg(file) + '\n');
        // Nothing is made in its place.
        EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System), left);
        if (restoredHere) {
            // The start was refused, yet the file changed: its pages were restored from the
            // journal before the removal of the journal failed. The content is kept for the
            // comparison at the end.
            refusedHotFolder = contents(file);
            EXPECT_NE(refusedHotFolder, cutShort);
        }
    }
    EXPECT_EQ(QFileInfo(at("empty")).size(), 0);

    // Once the folder may be written, the file is restored and opened.
    ASSERT_TRUE(QFile::setPermissions(home.filePath("hot-folder"), readOnly | QFile::WriteOwner | QFile::WriteOther));
    QProcess host;
    host.setChildProcessModifier(becomeNobody);
    start(host, {"--database", at("hot-folder"), "--list"}, {});
    expectOpened(host);
    // The journal is gone, so this time it could be removed after the restoring.
    EXPECT_THAT(QDir(home.filePath("hot-folder")).entryList(QDir::Files | QDir::Hidden), ElementsAre("lab.db"));
    // The refused start had already restored it.
    EXPECT_EQ(contents(at("hot-folder")), refusedHotFolder);
}

} // namespace
} // namespace ostravel
