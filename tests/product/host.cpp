#include "database/demonstration.h"
#include "support/LabTest.h"

#include <QElapsedTimer>
#include <QProcess>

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

    QTemporaryDir home;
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

    const std::tuple<QStringList, bool, const char*> cases[] = {
        {{"99999"}, true, "no request 99999"},
        {{" 99999\t"}, true, "no request 99999."},
        {{"--database", notes.fileName(), "50001"}, true, "not a database"},
        {{"--database", home.filePath("no/folder.db")}, true, "Cannot create the database"},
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
    const QDir made(home.filePath("made"));
    ASSERT_TRUE(made.mkpath("."));
    const QString database = made.filePath("lab.db");
    const auto files = [&] { return made.entryList(QDir::Files | QDir::Hidden); };
    bool killed = false;
    for (int attempt = 0; attempt < 50 && !killed; ++attempt) {
        QFile::remove(database);
        QProcess host;
        start(host, {"--database", database, "--list"}, false);
        while (!host.waitForFinished(1) && !killed) {
            if (!files().isEmpty() && !QFile::exists(database)) {
                host.kill();
                host.waitForFinished();
                killed = !QFile::exists(database);
            }
        }
    }
    ASSERT_TRUE(killed);
    ASSERT_THAT(files(), testing::Not(IsEmpty()));

    ASSERT_EQ(run({"--database", database, "--list"}, false), 0);
    EXPECT_THAT(output, Holds("50001\tH\tU\t501\tRoutine Urinalysis\n"));
    EXPECT_THAT(files(), ElementsAre("lab.db"));

    // Killed between making its lock file and writing itself into it.
    QFile::remove(database);
    QFile lock(database + ".lock");
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-5), QFileDevice::FileModificationTime);
    lock.close();
    QElapsedTimer waited;
    waited.start();
    ASSERT_EQ(run({"--database", database, "--list"}, false), 0);
    EXPECT_LT(waited.elapsed(), 10'000);
    EXPECT_THAT(files(), ElementsAre("lab.db"));
}

} // namespace
} // namespace ostravel
