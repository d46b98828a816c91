#include "platform/data/EmbeddedBackend.h"
#include "platform/data/formats.h"
#include "support/FaultyDisk.h"
#include "support/LabTest.h"

#include <clocale>
#include <sqlite3.h>

namespace ostravel {
namespace {

/// A variable of the environment as this program was started, whatever has been changed in it since.
QByteArray startedWith(const QByteArray& name) {
    QFile environment("/proc/self/environ");
    EXPECT_TRUE(environment.open(QIODevice::ReadOnly));
    for (const QByteArray& variable : environment.readAll().split('\0'))
        if (variable.startsWith(name + '='))
            return variable.mid(name.size() + 1);
    return {};
}

TEST(Formats, TheTestsRunInTheLocaleThatTheyWereStartedIn) {
    // A run in a given locale proves nothing unless that locale is installed and reaches the tests.
    const QByteArray all = startedWith("LC_ALL");
    for (const auto& [category, name] : {std::pair(LC_CTYPE, "LC_CTYPE"), std::pair(LC_NUMERIC, "LC_NUMERIC")}) {
        QByteArray started = all;
        for (const QByteArray& next : {startedWith(name), startedWith("LANG"), QByteArray("C")})
            started = started.isEmpty() ? next : started;
        EXPECT_EQ(std::string(setlocale(category, nullptr)), started.toStdString()) << name;
    }
    if (!all.isEmpty()) {
        EXPECT_EQ(QLocale::system().name(), QLocale(all).name());
    }
}

TEST(Formats, NumbersAndMomentsIgnoreTheLocale) {
    for (const char* locale : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
        SCOPED_TRACE(locale);
        const InLocale workstation(locale);
        EXPECT_EQ(numberText(1.5), "1.5");
        EXPECT_EQ(parseNumber("1.5"), 1.5);
        EXPECT_EQ(parseNumber("1,5"), std::nullopt);
        EXPECT_EQ(dateTimeText(wallClock({2026, 1, 2}, {13, 5})), "01/02/2026 01:05 PM");
        EXPECT_EQ(parseDateTime("1/2/2026 1:05:09 pm"), wallClock({2026, 1, 2}, {13, 5, 9}));
    }
}

TEST(Formats, MomentsUseTheTwelveHourClockAndReadBack) {
    for (const char* text : {"01/02/2026 12:05 AM", "01/02/2026 12:05 PM", "12/31/2026 11:59 PM"})
        EXPECT_EQ(dateTimeText(parseDateTime(text)), text);
    EXPECT_EQ(parseDateTime("1/2/2026 1:05:09 pm"), wallClock({2026, 1, 2}, {13, 5, 9}));
    EXPECT_EQ(parseDateTime("2026-01-02 13:05:09"), wallClock({2026, 1, 2}, {13, 5, 9}));
    EXPECT_EQ(parseDateTime("01/02/2026"), wallClock({2026, 1, 2}, {0, 0}));
    EXPECT_EQ(parseDateTime("2026-03-08T02:30:00.25"), wallClock({2026, 3, 8}, {2, 30, 0, 250}));
    EXPECT_EQ(storedDateTimeText(parseDateTime("03/08/2026 02:30 AM")), "2026-03-08 02:30:00");
    EXPECT_EQ(parseDateTime("01:05 PM").time(), QTime(13, 5));
    for (const char* text : {"", "soon", "31/12/2026", "01/02/2026 25:00", "2026-03-08T02:30:00Z", "2026-13-01"})
        EXPECT_FALSE(parseDateTime(text).isValid()) << text;
}

TEST(Formats, ADecimalCommaIsNeverReadAsAnotherNumber) {
    EXPECT_EQ(parseNumber(" 250,000.5 "), 250000.5);
    EXPECT_EQ(parseNumber(".5"), 0.5);
    for (const char* text : {"1,5", "0,125", "", "<5", "nan", "inf"})
        EXPECT_EQ(parseNumber(text), std::nullopt) << text;
    EXPECT_EQ(numberText(0.1 * 3), "0.3");
    EXPECT_EQ(numberText(0.00001), "0.00001");
    EXPECT_EQ(numberText(roundTo(1.005, 2)), "1.01");
}

TEST(DataSource, ASettingCannotAddToTheConnectionString) {
    for (const char* password : {"a;Data Source=elsewhere", "\"quoted\"", " padded ", "it's=}", ""}) {
        const DataSource read =
            DataSource::fromConnectionString(DataSource{"lab;1", "LAB", "sa", password}.connectionString());
        EXPECT_EQ((QStringList{read.server, read.database, read.user, read.password}),
                  (QStringList{"lab;1", "LAB", "sa", password}));
    }
}

using Embedded = LabTest;

TEST_F(Embedded, RefusesWhatAServerWouldRefuse) {
    const std::pair<const char*, Arguments> faulty[] = {
        {"Lab_NoSuchProcedure", {}},
        {"Lab_GetResultHcodes", {}},
        {"Lab_GetResultHcodes", {"50001", "surplus"}},
        {"Lab_GetResultHcodes('1'); drop table tbPatient", {}},
        {"OstravelDLL_SaveToLogbook", {"unknown", "", "MT01", submittedAt, lraAt, "U-1"}},
        {"OstravelDLL_SaveToLogbook", {"50001", "", "MT01", "26/12/2026", lraAt, "U-1"}},
    };
    const QStringList before = dump();
    for (const auto& [procedure, arguments] : faulty)
        EXPECT_THROW(cnLab().execute(procedure, arguments), Error) << procedure;
    EXPECT_EQ(dump(), before);
}

TEST_F(Embedded, AnAbandonedTransactionLeavesNothing) {
    {
        const Transaction transaction(cnLab());
        cnLab().execute("Lab_SaveDump_ResultSummary", {"50001", "text"});
    }
    cnLab().execute("Lab_SaveDump_ResultSummary", {"50001", QString()});
    const Recordset rows = sql("select * from Laboratory.dbo.tbLabResultSummary where RequestNum = ?", {"50001"});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows.at(0).isNull("SUMMARY"));
    EXPECT_EQ(rows.at(0).text(1), "");
    EXPECT_THROW(rows.at(0).text("Missing"), Error);
}

TEST_F(Embedded, AWrongPathNeverBecomesADatabase) {
    const QString missing = folder.filePath("missing.db");
    EXPECT_THROW(Connection::to({"sqlite:" + missing}), Error);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_THROW(Connection::to({""}), Error);
}

TEST_F(Embedded, AWriteByItselfIsTakenForOneHoweverItIsWritten) {
    const QString kept = folder.filePath("kept.db");
    ASSERT_TRUE(QFile::copy(databaseFile, kept));
    ASSERT_TRUE(QFile::remove(databaseFile));
    // Only a write meets the check that the path still leads to the opened file.
    for (const char* write : {"with logged as (select RequestNum from tbLabLogbook) update tbLabLogbook set "
                              "PerformCode = PerformCode where RequestNum in (select RequestNum from logged)",
                              "/* upkeep */ update tbLabLogbook set PerformCode = PerformCode",
                              "-- upkeep\ndelete from tbLabLogbook where 1 = 0"})
        EXPECT_THROW(cnLab().query(write), Error) << write;
    EXPECT_NO_THROW(cnLab().query("/* a read */ select count(*) from tbLabLogbook"));
}

TEST_F(Embedded, AFileThatCannotLeaveWriteAheadModeSaysWhy) {
    const QString file = folder.filePath("older.db");
    ASSERT_TRUE(QFile::copy(databaseFile, file));
    sqlite3* olderProgram = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file), &olderProgram), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(olderProgram, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(olderProgram);

    const FaultyDisk disk;
    FaultyDisk::fault = FaultyDisk::FailedSync;
    try {
        const EmbeddedBackend opened(file);
        ADD_FAILURE() << "The file was opened";
    } catch (const Error& error) {
        EXPECT_EQ(QString(error.what()), "Cannot open the database " + file +
                                             ": The disk that holds the database file " + file + " reported an error.");
    }
}

} // namespace
} // namespace ostravel
