#include "support/LabTest.h"

#include "platform/data/EmbeddedBackend.h"

#include <QElapsedTimer>
#include <QProcess>

#include <csignal>

// Several workstations on one embedded database, and workstations that die.
namespace ostravel {
namespace {

/// Where a workstation that is to die after its last save would die otherwise.
constexpr int dieAfterTheLastSave = -2;

class Workstations : public LabTest {
protected:
    QStringList addRequests(const QString& prefix, int count) {
        const QStringList requests = numbered(prefix, count);
        for (const QString& request : requests)
            sql("insert into tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) values (?, 'H1001', '501', ?)",
                {request, request});
        return requests;
    }

    /// Starts this program again, to save the requests. It kills itself at the given call of its first save, or after
    /// its last.
    std::unique_ptr<QProcess> startWorkstation(const QStringList& requests, int dieAtCall = -1) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("WORKSTATION",
                           (QStringList{databaseFile, QString::number(dieAtCall)} + requests).join('\n'));
        environment.insert("TMPDIR", folder.path());
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(environment);
        process->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Workstation.*"});
        return process;
    }

    /// The request's rows in the logbook, the results, the summary and the stock card, and whether it is verified.
    QString traces(const QString& request) {
        return sql("select (select count(*) from tbLabLogbook where RequestNum = ?),"
                   "(select count(*) from tbLabResultHcodes where RequestNum = ? and result1 = RequestNum),"
                   "(select count(*) from tbLabResultSummary where RequestNum = ?),"
                   "(select count(*) from tbStockCard where RefNum = ?),"
                   "(select count(VerifyDate) from tbLabLogbook where RequestNum = ?)",
                   {QStringList(5, request)})
            .at(0)
            .texts(0, 5)
            .join("");
    }
    const QString whole = "11121";
    const QString absent = "00000";
};

class TwoWorkstationsTrial : public Workstations {
protected:
    void run(const std::function<void()>& mishap);
};

TEST_F(Workstations, ASaveIsAbsentWhenTheProcessDiesBeforeItsCommit) {
    const QStringList request = addRequests("K", 1);
    int deaths = 0;
    for (;; ++deaths) {
        const auto workstation = startWorkstation(request, deaths);
        ASSERT_TRUE(workstation->waitForFinished(120'000));
        ASSERT_EQ(workstation->exitStatus(), QProcess::CrashExit);
        if (traces(request.first()) != absent)
            break;
    }
    EXPECT_EQ(traces(request.first()), whole);
    EXPECT_GE(deaths, 10);
}

TEST_F(Workstations, EachSaveIsWholeOrAbsentWheneverTheProcessIsKilled) {
    for (int round = 0; round < 5; ++round) {
        const QStringList requests = addRequests(QString("R%1-").arg(round), 20);
        const auto workstation = startWorkstation(requests);
        while (workstation->readAllStandardOutput().count("committing") == 0)
            ASSERT_TRUE(workstation->waitForReadyRead(120'000));
        usleep(round * 300);
        workstation->kill();
        workstation->waitForFinished();
        for (const QString& request : requests)
            EXPECT_THAT(traces(request), testing::AnyOf(whole, absent));
    }
    EXPECT_EQ(stored("pragma integrity_check"), "ok");
}

TEST_F(Workstations, TwoThatSaveAtOnceLoseNothing) {
    const QStringList first = addRequests("A", 20);
    const QStringList second = addRequests("B", 20);
    for (const auto& workstation : std::array{startWorkstation(first), startWorkstation(second)}) {
        ASSERT_TRUE(workstation->waitForFinished(240'000));
        EXPECT_EQ(workstation->exitCode(), 0) << workstation->readAll().toStdString();
    }
    for (const QString& request : first + second)
        EXPECT_EQ(traces(request), whole) << request.toStdString();
}

/// What a workstation reported of each save: the request, whether it was saved, how long the save took and whether it
/// waited for the other's lock.
struct Report {
    QString request;
    bool saved;
    int milliseconds;
    bool waited;
};

QList<Report> reportsIn(const QByteArray& output) {
    QList<Report> reports;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 4 && (words[0] == "saved" || words[0] == "refused"))
            reports.append({words[1], words[0] == "saved", words[2].toInt(), words[3] == "waited"});
    }
    return reports;
}

/// Two workstations save requests of their own and the same shared ones, in turn, and are killed after their last.
/// While they save, `mishap` may happen to the file once either has reported a save. Every save that a workstation
/// reported lasts in the file that a new program opens; what each saw is printed.
void TwoWorkstationsTrial::run(const std::function<void()>& mishap) {
    const QStringList shared = addRequests("S", 10);
    QList<QStringList> orders{{}, {}};
    for (QStringList& order : orders)
        for (int index = 0; const QString& own : addRequests(&order == &orders[0] ? "A" : "B", 10))
            order << shared[index++] << own;
    const std::array workstations{startWorkstation(orders[0], dieAfterTheLastSave),
                                  startWorkstation(orders[1], dieAfterTheLastSave)};
    std::array<QByteArray, 2> outputs;
    const auto read = [&] {
        for (int index = 0; index < 2; ++index) {
            workstations[index]->waitForReadyRead(10);
            outputs[index] += workstations[index]->readAllStandardOutput();
        }
    };
    if (mishap) {
        while (!outputs[0].contains("\nsaved ") && !outputs[1].contains("\nsaved "))
            read();
        mishap();
    }
    QList<Report> reports;
    for (int index = 0; index < 2; ++index) {
        ASSERT_TRUE(workstations[index]->waitForFinished(240'000));
        read();
        EXPECT_TRUE(outputs[index].contains("\nfinished\n")) << outputs[index].toStdString();
        reports << reportsIn(outputs[index]);
    }
    ASSERT_EQ(reports.size(), 40);

    EmbeddedBackend newProgram(databaseFile);
    int lasting = 0;
    QList<int> waits;
    for (const Report& report : std::as_const(reports)) {
        const bool found = !newProgram
                                .query("select 1 from tbLabResultHcodes where RequestNum = ? and result1 = "
                                       "RequestNum and exists (select 1 from tbLabLogbook where RequestNum = ? "
                                       "and VerifyDate is not null)",
                                       {report.request, report.request})
                                .isEmpty();
        if (report.saved) {
            EXPECT_TRUE(found) << report.request.toStdString() << " was reported saved";
            lasting += found;
        }
        waits << report.milliseconds;
    }
    std::ranges::sort(waits);
    const auto saved = std::ranges::count_if(reports, &Report::saved);
    std::cout << saved << " of " << reports.size() << " saves reported done, " << lasting
              << " of them found by a new program; " << std::ranges::count_if(reports, &Report::waited)
              << " waited for the other's lock; a save took " << waits.first() << " to " << waits.last()
              << " ms, median " << waits[waits.size() / 2] << " ms" << std::endl;
    EXPECT_EQ(newProgram.query("pragma integrity_check", {}).texts(0), QStringList{"ok"});
    if (mishap && lasting == saved)
        std::cout << reports.size() - saved << " refused" << std::endl;
}

TEST_F(TwoWorkstationsTrial, EverySaveOfTheSameAndOfDifferentRequestsThatIsReportedLasts) {
    run({});
}

TEST_F(TwoWorkstationsTrial, EverySaveReportedAfterTheFilesBesideTheDatabaseWereDeletedLasts) {
    run([&] {
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            QFile::remove(databaseFile + suffix);
    });
}

TEST_F(TwoWorkstationsTrial, EverySaveReportedAfterTheFileWasMovedBehindALinkLastsTheOthersAreRefused) {
    run([&] {
        const QString moved = folder.filePath("moved.db");
        ASSERT_TRUE(QFile::rename(databaseFile, moved));
        ASSERT_TRUE(QFile::link(moved, databaseFile));
    });
}

using Workstation = LabTest;

/// The other process of the tests above. Run by itself, it saves one request on its own database.
TEST_F(Workstation, SavesItsRequests) {
    const QStringList order = qEnvironmentVariable("WORKSTATION", databaseFile + "\n-1\n50001").split('\n');
    useDatabase(order[0]);
    const DatabaseWaitWatch waits;
    for (const QString& request : order.mid(2)) {
        open(request);
        type("S-1");
        // A request that the other workstation saved first has its reagents charged already.
        if (isEnabled("cboReagent"))
            choose("cboReagent", items("cboReagent").first());
        enter("xCbo(0)", request);
        calls.clear();
        calls.beforeCall = [&] {
            if (calls.all.size() - 1 == order[1].toInt())
                raise(SIGKILL);
            if (calls.all.last().name == "commit")
                std::cout << "committing" << std::endl;
        };
        QElapsedTimer saving;
        saving.start();
        const qsizetype waitsBefore = waits.hourglasses.size();
        click("cmdVerify");
        const bool saved = front() != "message";
        std::cout << (saved ? "saved " : "refused ") << request.toStdString() << ' ' << saving.elapsed()
                  << (waits.hourglasses.size() > waitsBefore ? " waited" : " at-once") << std::endl;
        calls.beforeCall = nullptr;
        if (saved)
            click("cmdFinish");
        // The sign-off is a write of its own, which may be refused too.
        if (front() == "message")
            std::cerr << dismiss().text.toStdString() << std::endl;
        closeAll();
    }
    std::cout << "finished" << std::endl;
    if (order[1].toInt() == dieAfterTheLastSave)
        raise(SIGKILL);
}

} // namespace
} // namespace ostravel
