#include "database/demonstration.h"
#include "platform/automation/errors.h"
#include "server/errorOf.h"
#include "support/LabTest.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

namespace ostravel {
namespace {

class Host : public testing::Test {
protected:
    void start(QProcess& host, const QStringList& arguments, bool withDisplay) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            if (!withDisplay)
                environment.remove(name);
        host.setProcessEnvironment(environment);
        host.start(QCoreApplication::applicationDirPath() + "/ostravel-host", arguments);
    }

    /// Returns the exit code.
    int run(const QStringList& arguments, bool withDisplay = true) {
        QProcess host;
        start(host, arguments, withDisplay);
        EXPECT_TRUE(host.waitForFinished());
        output = host.readAllStandardOutput();
        errors = host.readAllStandardError();
        return host.exitCode();
    }

    /// A database in a folder of its own, so that every file that its making leaves is seen.
    QString database() const { return made.filePath("lab.db"); }
    QString lockFile() const { return database() + ".lock"; }
    QStringList files() const { return made.entryList(QDir::Files | QDir::Hidden); }

    QProcess& startMaking(QProcess& host) {
        start(host, {"--database", database(), "--list"}, false);
        return host;
    }

    /// Stops a host while it makes the database, after it wrote itself into the lock file.
    void stopWhileMaking(QProcess& host) {
        // In a process group of its own: the system hangs up on the stopped members of a group that loses its last
        // parent outside it, as this program's group may when whoever started it ends.
        host.setChildProcessModifier([] { setpgid(0, 0); });
        for (int attempt = 0; attempt < 50; ++attempt) {
            QFile::remove(database());
            startMaking(host);
            while (QFileInfo(lockFile()).size() == 0 && !host.waitForFinished(1)) {
            }
            const auto process = pid_t(host.processId());
            if (process == 0)
                continue;
            kill(process, SIGSTOP);
            if (!QFile::exists(database()) && host.state() != QProcess::NotRunning)
                return;
            kill(process, SIGCONT);
            host.waitForFinished();
        }
        FAIL() << "The host was never caught making the database.";
    }

    static void expectOpened(QProcess& host) {
        ASSERT_TRUE(host.waitForFinished());
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
        EXPECT_THAT(QString(host.readAllStandardOutput()), Holds("50001\tH\tU\t501\tRoutine Urinalysis\n"));
    }

    /// The first line that a host writes to its error output.
    static QString firstLineSaid(QProcess& host) {
        host.setReadChannel(QProcess::StandardError);
        QString said;
        while (!said.contains('\n') && host.waitForReadyRead())
            said += host.readAll();
        return said;
    }

    QTemporaryDir home;
    const QDir made{home.filePath("made")};
    QString output;
    QString errors;
};

TEST_F(Host, ListsTheDemonstrationRequestsAndStoresNoSettings) {
    ASSERT_EQ(run({"--list"}, false), 0);
    EXPECT_THAT(output, Holds("50001\tH\tU\t501\tRoutine Urinalysis\n"));
    EXPECT_TRUE(QFile::exists(home.filePath("data/ostravel/demonstration.db")));
    EXPECT_FALSE(QFile::exists(home.filePath("config")));

    ASSERT_EQ(run({"--help"}, false), 0);
    EXPECT_THAT(output, Holds("--no-verify-right"));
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
    QFile::link("round.db", circle);
    QFile::link("circle.db", home.filePath("round.db"));

    const std::tuple<QStringList, bool, const char*> cases[] = {
        {{"99999"}, true, "no request 99999"},
        {{" 99999\t"}, true, "no request 99999."},
        {{"--database", notes.fileName(), "50001"}, true, "not a database"},
        {{"--database", home.filePath("no/folder.db")}, true, "Cannot create the database"},
        {{"--database", circle}, true, "the links that lead to it go round in a circle"},
        {{"--panel", "x", "50001"}, true, "whole number"},
        {{"--database", damaged, "50001"}, true, "no such table: tbLabResultHcodes"},
        {{"--nonsense"}, true, "Unknown option"},
        {{"50001"}, false, "there is no display"},
    };
    for (const auto& [arguments, withDisplay, message] : cases) {
        EXPECT_EQ(run(arguments, withDisplay), 1);
        EXPECT_THAT(errors, Holds(message));
        EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    }
    EXPECT_EQ(notes.size(), 47);
}

TEST_F(Host, ADemonstrationDatabaseCutShortLeavesNothingAfterTheNextStart) {
    ASSERT_TRUE(made.mkpath("."));
    bool killed = false;
    for (int attempt = 0; attempt < 50 && !killed; ++attempt) {
        QFile::remove(database());
        QProcess host;
        startMaking(host);
        while (!host.waitForFinished(1) && !killed) {
            if (!files().isEmpty() && !QFile::exists(database())) {
                host.kill();
                host.waitForFinished();
                killed = !QFile::exists(database());
            }
        }
    }
    ASSERT_TRUE(killed);
    ASSERT_THAT(files(), testing::Not(IsEmpty()));

    ASSERT_EQ(run({"--database", database(), "--list"}, false), 0);
    EXPECT_THAT(output, Holds("50001\tH\tU\t501\tRoutine Urinalysis\n"));
    EXPECT_THAT(files(), ElementsAre("lab.db"));
}

TEST_F(Host, HostsStartedTogetherOnAMissingDatabaseAllOpenTheOneThatIsMade) {
    ASSERT_TRUE(made.mkpath("."));
    for (const int together : {2, 4, 4}) {
        QFile::remove(database());
        std::vector<std::unique_ptr<QProcess>> hosts;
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
    ASSERT_TRUE(QFile::link(database(), made.filePath("by-path.db")));
    ASSERT_TRUE(QFile::link("by-name.db", made.filePath("to-a-link.db")));
    ASSERT_TRUE(QFile::link(made.path(), home.filePath("folder")));
    const QString paths[] = {made.filePath("by-name.db"), made.filePath("by-path.db"), made.filePath("to-a-link.db"),
                             home.filePath("folder/lab.db"), home.filePath("folder/by-name.db")};
    for (int round = 0; round < 3; ++round) {
        for (const QString& path : paths) {
            SCOPED_TRACE(path.toStdString());
            QFile::remove(database());
            QProcess throughLink;
            start(throughLink, {"--database", path, "--list"}, false);
            QProcess direct;
            startMaking(direct);
            expectOpened(throughLink);
            expectOpened(direct);
            EXPECT_THAT(files(), ElementsAre("by-name.db", "by-path.db", "lab.db", "to-a-link.db"));
        }
    }
}

TEST_F(Host, FollowersWaitForAStoppedCreatorAndSayForWhomThenOpenWhatItMadeOrMakeItIfItIsKilled) {
    ASSERT_TRUE(made.mkpath("."));
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "continued");
        QProcess creator;
        stopWhileMaking(creator);
        // However old its lock file, a live creator keeps it.
        QFile lock(lockFile());
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime);
        lock.close();

        QProcess followers[2];
        for (QProcess& follower : followers) {
            startMaking(follower);
            EXPECT_EQ(firstLineSaid(follower), QString("ostravel-host: Waiting up to 60 seconds for program %1 "
                                                       "(ostravel-host), which is making the database %2.\n")
                                                   .arg(creator.processId())
                                                   .arg(database()));
        }
        EXPECT_FALSE(followers[0].waitForFinished(2000));
        EXPECT_FALSE(QFile::exists(database()));

        kill(pid_t(creator.processId()), killed ? SIGKILL : SIGCONT);
        ASSERT_TRUE(creator.waitForFinished());
        EXPECT_EQ(creator.exitStatus(), killed ? QProcess::CrashExit : QProcess::NormalExit);
        for (QProcess& follower : followers)
            expectOpened(follower);
        EXPECT_THAT(files(), ElementsAre("lab.db"));
    }
}

TEST_F(Host, ALockFileLeftByAProgramThatHasGoneIsTakenOverAtOnce) {
    ASSERT_TRUE(made.mkpath("."));
    QProcess ended;
    ended.start("true");
    ASSERT_TRUE(ended.waitForFinished());
    const QString here = QSysInfo::machineHostName();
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
        lock.close();
        QElapsedTimer waited;
        waited.start();
        ASSERT_EQ(run({"--database", database(), "--list"}, false), 0);
        EXPECT_EQ(errors, "");
        EXPECT_LT(waited.elapsed(), 10'000);
        EXPECT_THAT(files(), ElementsAre("lab.db"));
    }
}

TEST_F(Host, AWaitForTheProgramThatHoldsTheLockIsBoundedAndSaysForWhom) {
    ASSERT_TRUE(made.mkpath("."));
    const QString link = home.filePath("link.db");
    ASSERT_TRUE(QFile::link(database(), link));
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
        lock.flush();
        ASSERT_EQ(flock(lock.handle(), LOCK_EX | LOCK_NB), 0);

        QStringList said;
        const DatabaseCreation how{.keepExisting = true,
                                   .patience = std::chrono::milliseconds(700),
                                   .waiting = [&](const QString& message) { said << message; }};
        try {
            createDemonstrationDatabase(given, how);
            ADD_FAILURE() << "It did not wait.";
        } catch (const Error& error) {
            EXPECT_EQ(describe(error),
                      QString("Cannot create the database %1: %2 has been making it for 0.7 seconds and still holds %3")
                          .arg(given, owner, lockFile()));
        }
        EXPECT_THAT(
            said, ElementsAre(
                      QString("Waiting up to 0.7 seconds for %1, which is making the database %2.").arg(owner, given)));
        EXPECT_THAT(files(), ElementsAre("lab.db.lock"));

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
    for (QProcess& holder : holders)
        holder.start("flock", {lockFile(), "sleep", "1"});
    QElapsedTimer started;
    started.start();
    for (bool held = false; !held; QThread::msleep(1)) {
        ASSERT_LT(started.elapsed(), 5000) << "No holder took the lock";
        QFile lock(lockFile());
        held = lock.open(QIODevice::ReadOnly) && flock(lock.handle(), LOCK_EX | LOCK_NB) != 0;
    }

    QStringList said;
    EXPECT_TRUE(createDemonstrationDatabase(database(), {.keepExisting = true,
                                                         .patience = std::chrono::milliseconds(1500),
                                                         .waiting = [&](const QString& message) { said << message; }}));
    const QString waiting =
        QString("Waiting up to 1.5 seconds for another program, which is making the database %1.").arg(database());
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
    const auto rewrite = [&](const QString& message) {
        said << message;
        if (said.size() == 1) {
            lock.resize(0);
            lock.write("4343\nostravel-host\nward-8\n");
            lock.flush();
        }
    };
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
        std::jthread intruder([&] {
            QElapsedTimer waited;
            waited.start();
            while (!QFile::exists(database() + ".draft") && waited.elapsed() < 10'000)
                QThread::msleep(1);
            QFile::copy(other, database());
        });
        const QString error =
            errorOf([&] { EXPECT_FALSE(createDemonstrationDatabase(database(), {.keepExisting = keepExisting})); });
        EXPECT_EQ(error, keepExisting
                             ? ""
                             : "Cannot create the database " + database() + ": another program made it meanwhile");
        intruder.join();
        EXPECT_THAT(files(), ElementsAre("lab.db"));
        EXPECT_EQ(QFileInfo(database()).size(), QFileInfo(other).size());
    }
}

} // namespace
} // namespace ostravel
