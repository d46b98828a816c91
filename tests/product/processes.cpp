#include "support/LabTest.h"

#include <QProcess>

#include <csignal>

// Several workstations on one embedded database, and workstations that die.
namespace ostravel {
namespace {

class Workstations : public LabTest {
protected:
    QStringList addRequests(const QString& prefix, int count) {
        const QStringList requests = numbered(prefix, count);
        for (const QString& request : requests)
            sql("insert into tbLabRequest (RequestNum, HospNum, LabExamID, RefNum) values (?, 'H1001', '501', ?)",
                {request, request});
        return requests;
    }

    /// Starts this program again, to save the requests. It kills itself at the given call of its first save.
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

using Workstation = LabTest;

/// The other process of the tests above. Run by itself, it saves one request on its own database.
TEST_F(Workstation, SavesItsRequests) {
    const QStringList order = qEnvironmentVariable("WORKSTATION", databaseFile + "\n-1\n50001").split('\n');
    useDatabase(order[0]);
    for (const QString& request : order.mid(2)) {
        open(request);
        type("S-1");
        choose("cboReagent", items("cboReagent").first());
        enter("xCbo(0)", request);
        calls.clear();
        calls.beforeCall = [&] {
            if (calls.all.size() - 1 == order[1].toInt())
                raise(SIGKILL);
            if (calls.all.last().name == "commit")
                std::cout << "committing" << std::endl;
        };
        saveWith("cmdVerify");
        calls.beforeCall = nullptr;
        ASSERT_EQ(front(), "");
    }
}

} // namespace
} // namespace ostravel
