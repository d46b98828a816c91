/*
 * Checks how numbers, moments and connection settings turn into text and back whatever the locale,
 * and how the SQLite backend behaves when files, locks or statements go wrong. The backend tests
 * run on the fixture LabTest, here under the name Embedded, and reach the database through cnLab()
 * or through an EmbeddedBackend of their own. refusalOf and refusalToOpen turn a thrown Error into
 * its message, so that exact wording can be compared. Locks, failed syncs and overwritten files
 * are brought about with a second connection, FaultyDisk or plain file writes.
 */
#include "platform/data/EmbeddedBackend.h"
#include "platform/data/formats.h"
#include "support/FaultyDisk.h"
#include "support/LabTest.h"
#include "support/OtherConnection.h"
#include "support/TestHome.h"

#include <QSettings>
#include <QSqlDriver>
#include <QStandardPaths>

#include <clocale>
#include <sqlite3.h>
#include <thread>

namespace ostravel {
namespace {

/// A variable of the environment as this program was started, whatever has been changed in it since.
QByteArray startedWith(const QByteArray& name) {
    // Linux keeps the environment block of the program's start here, so a later setenv in this
    // process does not show in it.
    QFile environment("/proc/self/environ");
    EXPECT_TRUE(environment.open(QIODevice::ReadOnly));
    // Entries end in a zero byte. Matching the name together with '=' keeps LANG from matching
    // LANGUAGE=de, and the value starts one character after the name.
    for (const QByteArray& variable : environment.readAll().split('\0'))
        if (variable.startsWith(name + '='))
            return variable.mid(name.size() + 1);
    // A variable that is unset and one that is set to nothing both come back empty, and the locale
    // test below passes over both alike.
    return {};
}

TEST(Formats, TheTestsRunInTheLocaleThatTheyWereStartedIn) {
    // A run in a given locale proves nothing unless that locale is installed and reaches the tests.
    const QByteArray all = startedWith("LC_ALL");
    // The expected locale follows the POSIX order: LC_ALL, then the category's own variable, then
    // LANG, then C. With LC_ALL empty, LC_NUMERIC=de_DE.UTF-8 and LANG=en_US.UTF-8, numbers are
    // expected in de_DE.UTF-8 and characters in en_US.UTF-8.
    for (const auto& [category, name] : {std::pair(LC_CTYPE, "LC_CTYPE"), std::pair(LC_NUMERIC, "LC_NUMERIC")}) {
        QByteArray started = all;
        for (const QByteArray& next : {startedWith(name), startedWith("LANG"), QByteArray("C")})
            started = started.isEmpty() ? next : started;
        // With nullptr, setlocale reports the current locale and changes nothing. A locale that is
        // not installed cannot be set, so the name reported here would differ from the one asked
        // for.
        EXPECT_EQ(std::string(setlocale(category, nullptr)), started.toStdString()) << name;
    }
    if (!all.isEmpty()) {
        EXPECT_EQ(QLocale::system().name(), QLocale(all).name());
    }
}

TEST(TestPrograms, SeeAHomeOfTheirOwn) {
    // What the workstation's user keeps at home, such as a default printer or the laboratory's settings, and what the
    // workstation keeps for every user, never reach a test.
    const QString home = QDir::homePath();
    // If the invoker's home were unknown, the inequality that follows would hold without proving
    // anything.
    ASSERT_FALSE(TestHome::invokers().isEmpty());
    EXPECT_NE(home, QString::fromLocal8Bit(TestHome::invokers()));
    // The slash after the home path keeps a sibling such as /tmp/home2 from passing for a folder
    // within /tmp/home.
    for (const QStandardPaths::StandardLocation location :
         {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
          QStandardPaths::GenericCacheLocation, QStandardPaths::RuntimeLocation, QStandardPaths::FontsLocation})
        EXPECT_TRUE(QStandardPaths::writableLocation(location).startsWith(home + '/')) << location;
    // The system scope is checked as well, since Qt would otherwise look for it in a folder that
    // all users share.
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        EXPECT_TRUE(QSettings(scope, "KOLVEN Current User").fileName().startsWith(home + '/')) << scope;
}

TEST(Formats, NumbersAndMomentsIgnoreTheLocale) {
    // German writes a decimal comma, and Turkish has its own upper and lower case of the letter i:
    // two ways in which a conversion that follows the locale would give itself away.
    for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
        SCOPED_TRACE(locale);
        const InLocale workstation(locale);
        EXPECT_EQ(numberText(1.5), "1.5");
        EXPECT_EQ(parseNumber("1.5"), 1.5);
        // Refused rather than read as 1.5 or 15, even where the locale itself writes numbers so.
        EXPECT_EQ(parseNumber("1,5"), std::nullopt);
        EXPECT_EQ(dateTimeText(wallClock({2026, 1, 2}, {13, 5})), "01/02/2026 01:05 PM");
        EXPECT_EQ(parseDateTime("1/2/2026 1:05:09 pm"), wallClock({2026, 1, 2}, {13, 5, 9}));
    }
}

TEST(Formats, MomentsUseTheTwelveHourClockAndReadBack) {
    // The hour of twelve is where a twelve-hour clock goes wrong: 12:05 AM is 00:05 and 12:05 PM
    // is 12:05, so PM does not simply add twelve.
    for (const char* text : {"01/02/2026 12:05 AM", "01/02/2026 12:05 PM", "12/31/2026 11:59 PM"})
        EXPECT_EQ(dateTimeText(parseDateTime(text)), text);
    EXPECT_EQ(parseDateTime("1/2/2026 1:05:09 pm"), wallClock({2026, 1, 2}, {13, 5, 9}));
    EXPECT_EQ(parseDateTime("2026-01-02 13:05:09"), wallClock({2026, 1, 2}, {13, 5, 9}));
    // A date without a time is midnight at its start.
    EXPECT_EQ(parseDateTime("01/02/2026"), wallClock({2026, 1, 2}, {0, 0}));
    // The fraction is a part of a second, so .25 is 250 milliseconds and not 25. Clocks in much of
    // the United States skip 02:30 on this day, yet the moment must stay as written.
    EXPECT_EQ(parseDateTime("2026-03-08T02:30:00.25"), wallClock({2026, 3, 8}, {2, 30, 0, 250}));
    EXPECT_EQ(storedDateTimeText(parseDateTime("03/08/2026 02:30 AM")), "2026-03-08 02:30:00");
    // A time without a date is accepted too; only its time part is compared, as nothing is
    // promised here about the date.
    EXPECT_EQ(parseDateTime("01:05 PM").time(), QTime(13, 5));
    // The month comes first, so 31/12/2026 has no valid month. A text with a time zone, such as
    // the one ending in Z, is refused instead of being shifted or having its zone dropped.
    for (const char* text : {"", "soon", "31/12/2026", "01/02/2026 25:00", "2026-03-08T02:30:00Z", "2026-13-01"})
        EXPECT_FALSE(parseDateTime(text).isValid()) << text;
}

TEST(Formats, ADecimalCommaIsNeverReadAsAnotherNumber) {
    // Commas between groups of three digits are accepted, and so are spaces around the number.
    EXPECT_EQ(parseNumber(" 250,000.5 "), 250000.5);
    EXPECT_EQ(parseNumber(".5"), 0.5);
    // In 0,125 the comma stands before three digits, as a separator of thousands would, but no
    // grouped number starts with a lone zero. Reading it as 125 would make the value a thousand
    // times too large.
    for (const char* text : {"1,5", "0,125", "", "<5", "nan", "inf"})
        EXPECT_EQ(parseNumber(text), std::nullopt) << text;
    // In binary arithmetic 0.1 * 3 is 0.30000000000000004, so the text must drop the noise of the
    // last digits.
    EXPECT_EQ(numberText(0.1 * 3), "0.3");
    // Small values are written out, not as 1e-05.
    EXPECT_EQ(numberText(0.00001), "0.00001");
    // The double nearest to 1.005 lies slightly below it, and times 100 gives 100.49999999999999,
    // which plain rounding would turn into 1.00.
    EXPECT_EQ(numberText(roundTo(1.005, 2)), "1.01");
}

TEST(DataSource, ASettingCannotAddToTheConnectionString) {
    // These hold what a connection string uses for its own syntax: separators, quotes, braces,
    // outer spaces and an empty value. Written unquoted, the first would add a second Data Source
    // and so lead to another server.
    for (const char* password : {"a;Data Source=elsewhere", "\"quoted\"", " padded ", "it's=}", ""}) {
        const DataSource read =
            DataSource::fromConnectionString(DataSource{"lab;1", "LAB", "sa", password}.connectionString());
        EXPECT_EQ((QStringList{read.server, read.database, read.user, read.password}),
                  (QStringList{"lab;1", "LAB", "sa", password}));
    }
}

using Embedded = LabTest;

/// What `action` is refused with; nothing when it goes through.
QString refusalOf(const std::function<void()>& action) {
    // An empty result means that the action went through, so a test expects "" for success. Only
    // Error is caught; another exception leaves this function and fails the test.
    try {
        action();
        return {};
    } catch (const Error& error) {
        return error.what();
    }
}

TEST_F(Embedded, RefusesWhatAServerWouldRefuse) {
    // An unknown procedure, a missing argument, a surplus one, SQL appended to a name, a request
    // number that does not exist, and a date whose first part, 26, cannot be a month.
    const std::pair<const char*, Arguments> faulty[] = {
        {"Lab_NoSuchProcedure", {}},
        {"Lab_GetResultHcodes", {}},
        {"Lab_GetResultHcodes", {"50001", "surplus"}},
        {"Lab_GetResultHcodes('1'); drop table tbPatient", {}},
        {"OstravelDLL_SaveToLogbook", {"unknown", "", "MT01", submittedAt, lraAt, "U-1"}},
        {"OstravelDLL_SaveToLogbook", {"50001", "", "MT01", "26/12/2026", lraAt, "U-1"}},
    };
    // Comparing whole dumps shows that a refused call changed nothing, even where it failed after
    // it had begun its work.
    const QStringList before = dump();
    for (const auto& [procedure, arguments] : faulty)
        EXPECT_THROW(cnLab().execute(procedure, arguments), Error) << procedure;
    EXPECT_EQ(dump(), before);
}

TEST_F(Embedded, AnAbandonedTransactionLeavesNothing) {
    {
        // Nothing commits this transaction, so the end of the block undoes what was saved within
        // it.
        const Transaction transaction(cnLab());
        cnLab().execute("Lab_SaveDump_ResultSummary", {"50001", "text"});
    }
    // A null QString must be stored as empty text: the column then reads as "" and not as null.
    cnLab().execute("Lab_SaveDump_ResultSummary", {"50001", QString()});
    const Recordset rows = sql("select * from Laboratory.dbo.tbLabResultSummary where RequestNum = ?", {"50001"});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows.at(0).isNull("SUMMARY"));
    EXPECT_EQ(rows.at(0).text(1), "");
    // A column that the row lacks is an error, so a misspelt name cannot pass for an empty value.
    EXPECT_THROW(rows.at(0).text("Missing"), Error);
}

TEST_F(Embedded, AWrongPathNeverBecomesADatabase) {
    // SQLite by default creates a file that it does not find, so a mistyped path could give an
    // empty database. Hence the check that no file has appeared.
    const QString missing = folder.filePath("missing.db");
    EXPECT_THROW(Connection::to({"sqlite:" + missing}), Error);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_THROW(Connection::to({""}), Error);
    EXPECT_EQ(refusalOf([] { Connection::to({"sqlite:"}); }), "No database file is set in the connection settings.");
}

TEST_F(Embedded, AWriteByItselfIsTakenForOneHoweverItIsWritten) {
    const QString kept = folder.filePath("kept.db");
    ASSERT_TRUE(QFile::copy(databaseFile, kept));
    // On Linux a removed file stays readable through a connection that has it open, while its path
    // leads nowhere. Reads can therefore go on, but a write would go to a file that nobody can
    // find again.
    ASSERT_TRUE(QFile::remove(databaseFile));
    // Only a write meets the check that the path still leads to the opened file.
    for (const char* write : {"with logged as (select RequestNum from tbLabLogbook) update tbLabLogbook set "
                              "PerformCode = PerformCode where RequestNum in (select RequestNum from logged)",
                              "/* upkeep */ update tbLabLogbook set PerformCode = PerformCode",
                              "-- upkeep\ndelete from tbLabLogbook where 1 = 0"})
        EXPECT_THROW(cnLab().query(write), Error) << write;
    // The opposite mistake: a comment in front of a read must not make it count as a write.
    EXPECT_NO_THROW(cnLab().query("/* a read */ select count(*) from tbLabLogbook"));
}

/// What opening `file` is refused with; nothing when it opens.
QString refusalToOpen(const QString& file) {
    // The backend lives only within this block, so the file is closed again before the message or
    // the empty text reaches the caller.
    try {
        const EmbeddedBackend opened(file);
        return {};
    } catch (const Error& error) {
        return error.what();
    }
}

/// The statement of `sql` that a connection of this program has prepared.
sqlite3_stmt* preparedStatement(const QString& sql) {
    // Passing false to database() keeps this search from opening a connection that is closed.
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QVariant handle = QSqlDatabase::database(name, false).driver()->handle();
        // The variant holds the sqlite3 pointer itself, so its data is the address of that pointer
        // and has to be dereferenced once.
        auto* connection = *static_cast<sqlite3* const*>(handle.constData());
        // SQLite walks a connection's statements from nullptr onwards, and the text must match
        // exactly. The statement found still belongs to its connection, so a caller must not
        // finalize it.
        for (sqlite3_stmt* statement = sqlite3_next_stmt(connection, nullptr); statement;
             statement = sqlite3_next_stmt(connection, statement))
            if (sql == sqlite3_sql(statement))
                return statement;
    }
    return nullptr;
}

TEST_F(Embedded, AStatementIsPreparedOnceHoweverManyArePreparedAfterIt) {
    EmbeddedBackend backend(databaseFile);
    const QString count = "select count(*) from tbLabLogbook";
    backend.query(count, {});
    // The pointer is taken after the first run and kept, so the counter read at the end covers
    // everything that the loop does.
    sqlite3_stmt* const prepared = preparedStatement(count);
    ASSERT_NE(prepared, nullptr);
    // Other statements, a write among them, alternate with the counted one, which would show a
    // backend that lets go of a statement when the next one comes.
    for (const char* next : {"select 1", "update tbLabLogbook set PerformCode = PerformCode", "select 2"}) {
        backend.query(next, {});
        backend.query(count, {});
    }
    // SQLite counts here how often it had to compile the statement again by itself. The last
    // argument, 0, reads the counter without resetting it.
    EXPECT_EQ(sqlite3_stmt_status(prepared, SQLITE_STMTSTATUS_REPREPARE, 0), 0);
}

TEST(EmbeddedSqlite, AQtDriverOnAnotherSqliteLibraryIsRefused) {
    EXPECT_NO_THROW(EmbeddedBackend::requireSqliteOfThisProgram(sqlite3_sourceid()));
    const QString ours = sqlite3_sourceid();
    // Another library's source, this program's own source short of its last character, and none at
    // all. The second shows that agreeing on the beginning is not enough.
    for (const QString& driver : {QString("2024-03-12 11:06:23 " + QString(64, 'a')), ours.chopped(1), QString()}) {
        try {
            EmbeddedBackend::requireSqliteOfThisProgram(driver);
            ADD_FAILURE() << "Accepted " << driver.toStdString();
        } catch (const Error& error) {
            EXPECT_EQ(QString(error.what()), "Qt's SQLite driver runs on a SQLite library of its own (source " +
                                                 driver + "), not on the one that this program uses (source " + ours +
                                                 "). Install a Qt SQLite driver that is built on the system's SQLite "
                                                 "library.");
        }
    }
}

TEST_F(Embedded, AStatementWaitsForAnotherProgramFifteenSecondsInAll) {
    // A connection's first statement reads the file's tables as it is prepared, and then runs: each meets the lock of
    // a program that commits one transaction after another.
    using namespace std::chrono_literals;
    OtherConnection otherProgram(databaseFile);
    // An exclusive transaction in a rollback-journal database keeps even readers out, so the
    // opening below has to wait from its first read.
    otherProgram.run("BEGIN EXCLUSIVE");
    const FaultyDisk disk;
    const auto began = std::chrono::steady_clock::now();
    int lettingGo = 0;
    // The hook steps through three states: 0 while the first transaction holds the file, 1 once it
    // has committed after 3 seconds, 2 once a second transaction holds it. If each wait had 15
    // seconds of its own, the whole would take about 18, which the upper bound of 16.5 rules out.
    FaultyDisk::beforeLock = [&](int level) {
        if (level != SQLITE_LOCK_SHARED || lettingGo == 2)
            return;
        // The attempt that saw the commit goes through; the next attempt at a shared lock finds
        // the file taken again.
        if (lettingGo == 1) {
            otherProgram.run("BEGIN EXCLUSIVE");
            lettingGo = 2;
        } else if (std::chrono::steady_clock::now() - began >= 3s) {
            otherProgram.run("COMMIT");
            lettingGo = 1;
        }
    };
    EXPECT_EQ(refusalToOpen(databaseFile), "Cannot open the database " + databaseFile +
                                               ": The database is busy: another program has kept it locked for 15 "
                                               "seconds. Try again.");
    const auto waited = std::chrono::steady_clock::now() - began;
    // Had the second lock not been reached, the times below would say nothing about two waits
    // sharing one limit.
    EXPECT_EQ(lettingGo, 2);
    EXPECT_GE(waited, 15s);
    EXPECT_LT(waited, 16500ms);
    otherProgram.run("COMMIT");
}

TEST_F(Embedded, AFileThatAnOlderProgramHoldsInWriteAheadModeIsNotOpened) {
    const QString file = folder.filePath("older.db");
    // Three ways to hold the file: idle after a read, within an open read transaction, and within
    // a write transaction. Leaving write-ahead mode needs the file to itself, so even the idle
    // program stands in the way.
    for (const char* olderProgramDoes :
         {"SELECT count(*) FROM tbLabLogbook", "BEGIN; SELECT 1 FROM tbLabLogbook", "BEGIN IMMEDIATE"}) {
        SCOPED_TRACE(olderProgramDoes);
        // QFile::copy does not overwrite, so the copy of the last round has to go first. In the
        // first round there is none, hence the unchecked result.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(databaseFile, file));
        OtherConnection olderProgram(file);
        olderProgram.run("PRAGMA journal_mode = WAL");
        olderProgram.run(olderProgramDoes);
        EXPECT_EQ(refusalToOpen(file), "Cannot open the database " + file +
                                           ": an older program has it open in write-ahead mode. Close that "
                                           "program and try again.");
    }
}

TEST_F(Embedded, AFileThatCannotLeaveWriteAheadModeSaysWhy) {
    const QString file = folder.filePath("older.db");
    ASSERT_TRUE(QFile::copy(databaseFile, file));
    sqlite3* olderProgram = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file), &olderProgram), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(olderProgram, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closing the last connection writes the log back, but the mode is recorded in the file. The
    // next opening must therefore convert it, this time with no other program in the way.
    sqlite3_close(olderProgram);

    const FaultyDisk disk;
    // With syncs failing, the conversion cannot be completed. The message must then blame the disk
    // and not an older program.
    FaultyDisk::fault = FaultyDisk::FailedSync;
    try {
        const EmbeddedBackend opened(file);
        ADD_FAILURE() << "The file was opened";
    } catch (const Error& error) {
        EXPECT_EQ(QString(error.what()), "Cannot open the database " + file +
                                             ": The disk that holds the database file " + file + " reported an error.");
    }
}

TEST_F(Embedded, AFileEmptiedOrOverwrittenWithTextWhileOpenIsNamedByEveryReadAndWriteAndLeftAsItIs) {
    const QString kept = " so nothing was written. The entries are kept.";
    // Each case holds a name, the new contents, and the refusals of a read and of a write, with %1
    // for the path. The short text is smaller than SQLite's 100-byte header, while the long one
    // fills it with the wrong bytes.
    const std::tuple<const char*, QByteArray, QString, QString> cases[] = {
        {"emptied", "", "The database file %1 has become empty (0 bytes) and holds no laboratory database.",
         "The database file %1 has become empty (0 bytes) and holds no laboratory database," + kept},
        {"text", "Minutes of the ward meeting.\n", "The file %1 is not a database.",
         "The file %1 is not a database," + kept},
        {"long text", QByteArray(8192, 'x'), "The file %1 is not a database.", "The file %1 is not a database," + kept},
    };
    for (const auto& [name, contents, readRefusal, writeRefusal] : cases) {
        SCOPED_TRACE(name);
        const QString file = folder.filePath(QString(name) + ".db");
        ASSERT_TRUE(QFile::copy(databaseFile, file));
        EmbeddedBackend backend(file);
        const QString read = "select count(*) from tbLabLogbook";
        // The read must succeed first, so that the damage meets a connection that was already in
        // use.
        backend.query(read, {});
        // In place, as a failed copy or an editor does, so that the path still leads to the file that was opened.
        QFile overwritten(file);
        ASSERT_TRUE(overwritten.open(QIODevice::ReadWrite | QIODevice::Truncate));
        overwritten.write(contents);
        overwritten.close();

        EXPECT_EQ(refusalOf([&] { backend.query(read, {}); }), readRefusal.arg(file));
        // Beginning a transaction is answered as a write, so the refusal comes before any entry is
        // sent.
        EXPECT_EQ(refusalOf([&] { backend.begin(); }), writeRefusal.arg(file));
        // A write that SQLite cannot even prepare, since the file has no tables, is refused before it is known as one.
        EXPECT_THAT(refusalOf([&] { backend.query("update tbLabLogbook set PerformCode = PerformCode", {}); }),
                    testing::AnyOf(readRefusal.arg(file), writeRefusal.arg(file)));
        EXPECT_EQ(refusalOf([&] {
                      backend.call("Lab_SaveDump_ResultSummary", {"50001", "text"});
                  }),
                  writeRefusal.arg(file));
        ASSERT_TRUE(overwritten.open(QIODevice::ReadOnly));
        // SQLite takes an empty file for a new database and would fill it at the first write, so
        // the bytes are compared and not just the messages.
        EXPECT_EQ(overwritten.readAll(), contents);
    }
}

TEST_F(Embedded, AFileOfZeroBytesAFolderADeviceOrALinkToNothingIsNoDatabase) {
    const QString empty = folder.filePath("empty.db");
    // Opening for writing is enough to create the file with no bytes in it.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_EQ(refusalToOpen(empty), "Cannot open the database " + empty +
                                        ": the file is empty (0 bytes). An empty file is not a laboratory database, "
                                        "and this program leaves it as it is.");
    EXPECT_EQ(QFileInfo(empty).size(), 0);

    const QString folderPath = folder.filePath("folder.db");
    ASSERT_TRUE(QDir(folder.path()).mkdir("folder.db"));
    EXPECT_EQ(refusalToOpen(folderPath),
              "Cannot open the database " + folderPath + ": it is a folder, not a database file.");
    // This path exists and can be opened, so only the kind of file tells that it is no database.
    EXPECT_EQ(refusalToOpen("/dev/null"),
              "Cannot open the database /dev/null: it is a device, a pipe or a socket, not a database file.");

    const QString link = folder.filePath("link.db");
    // The link exists but its target does not. The message names both, and the folder of the
    // target must not be created either.
    ASSERT_TRUE(QFile::link(folder.filePath("gone/lab.db"), link));
    EXPECT_EQ(refusalToOpen(link), "The database file " + link + " does not exist: it is a link to " +
                                       folder.filePath("gone/lab.db") + ", which does not exist.");
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("gone")));
}

TEST_F(Embedded, AWaitSignThatFailsNeitherLeavesThroughSqliteNorEndsTheWait) {
    using namespace std::chrono_literals;
    // One round fails as the sign is shown, the other as it is hidden.
    for (const bool failsAsShown : {true, false}) {
        SCOPED_TRACE(failsAsShown ? "shown" : "hidden");
        QList<bool> signs;
        const auto wired = setDatabaseWaitSign([&](bool waiting) {
            // Noted before the throw, so that a failing call is counted too.
            signs << waiting;
            if (waiting == failsAsShown)
                throw std::runtime_error("The sign failed.");
        });
        const QString file = folder.filePath(failsAsShown ? "shown.db" : "hidden.db");
        ASSERT_TRUE(QFile::copy(databaseFile, file));
        EmbeddedBackend backend(file);
        OtherConnection otherProgram(file);
        otherProgram.run("BEGIN EXCLUSIVE");
        const auto began = std::chrono::steady_clock::now();
        // From here to the join only EXPECT is used: an ASSERT that returned early would destroy a
        // running thread and end the whole program.
        std::thread lettingGo([&] {
            std::this_thread::sleep_for(300ms);
            otherProgram.run("COMMIT");
        });
        EXPECT_EQ(refusalOf([&] { backend.query("select count(*) from tbLabLogbook", {}); }), "");
        EXPECT_GE(std::chrono::steady_clock::now() - began, 300ms);
        lettingGo.join();
        // A sign that failed to show is not asked to hide, hence one call in the first round and
        // two in the second.
        EXPECT_EQ(signs, (failsAsShown ? QList<bool>{true} : QList<bool>{true, false}));
        // The file is free again, and whole.
        EXPECT_EQ(refusalOf([&] { backend.query("update tbLabLogbook set PerformCode = PerformCode", {}); }), "");
        EXPECT_EQ(backend.query("pragma integrity_check", {}).texts(0), QStringList{"ok"});
        // Put back before the round ends, since the sign set above refers to this round's own
        // variables.
        setDatabaseWaitSign(wired);
    }
}

} // namespace
} // namespace ostravel
