#include "core/modMain.h"
#include "platform/reporting/ReportView.h"
#include "support/LabTest.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace ostravel {
namespace {

/// A saved, signed urinalysis.
constexpr char request[] = "50003";
constexpr char jobName[] = "Routine Urinalysis, request 50003";
/// Queues of names that no workstation gives its own, as PrintSystem::queue.
constexpr char folderQueue[] = "Ostravel_Test_Folder";
constexpr char networkQueue[] = "Ostravel_Test_Network";

/// A network printer on this machine whose port refuses every connection.
QString refusingPrinter(const QString& options = {}) {
    // A port that the system gave out and that nothing listens on.
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<const sockaddr*>(&address), size);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return QString("socket://127.0.0.1:%1/%2").arg(ntohs(address.sin_port)).arg(options);
}

/// Stands in front of a print system, at its address, and passes every connection on until it is told to fall silent:
/// from then on it takes each new connection and answers nothing, and, told so, answers nothing on the open ones
/// either.
class PrintSystemThatFallsSilent {
public:
    /// `taken` runs on a thread of its own for each connection, and each request on an open one, that is not answered.
    PrintSystemThatFallsSilent(const QString& socketPath, std::function<void()> taken)
        : address(addressOf(socketPath)), behind(addressOf(socketPath + ".behind")) {
        if (rename(address.sun_path, behind.sun_path))
            throw std::runtime_error("Cannot move " + socketPath.toStdString());
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        if (bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) || listen(listening, 8))
            throw std::runtime_error("Cannot listen on " + socketPath.toStdString());
        server = std::thread([this, taken = std::move(taken)] { serve(taken); });
    }
    ~PrintSystemThatFallsSilent() {
        stopping = true;
        server.join();
        for (const int connection : connections)
            close(connection);
        close(listening);
        rename(behind.sun_path, address.sun_path);
    }
    PrintSystemThatFallsSilent(const PrintSystemThatFallsSilent&) = delete;
    PrintSystemThatFallsSilent& operator=(const PrintSystemThatFallsSilent&) = delete;

    void fallSilent(bool onOpenConnectionsToo = false) {
        silentOnOpen = onOpenConnectionsToo;
        silent = true;
    }

private:
    static sockaddr_un addressOf(const QString& path) {
        sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
        QFile::encodeName(path).toStdString().copy(address.sun_path, sizeof address.sun_path - 1);
        return address;
    }

    void serve(const std::function<void()>& taken) {
        // Each connection passed on, and its peer behind.
        std::vector<std::array<int, 2>> passed;
        while (!stopping) {
            std::vector<pollfd> waiting{{listening, POLLIN, 0}};
            for (const auto& [connection, peer] : passed)
                waiting.insert(waiting.end(), {{connection, POLLIN, 0}, {peer, POLLIN, 0}});
            if (poll(waiting.data(), waiting.size(), 50) <= 0)
                continue;
            std::vector<std::array<int, 2>> open;
            for (size_t pair = 0; pair < passed.size(); ++pair) {
                bool isOpen = true;
                for (const int side : {0, 1}) {
                    if (!waiting[1 + 2 * pair + side].revents)
                        continue;
                    char data[4096];
                    const ssize_t size = read(passed[pair][side], data, sizeof data);
                    if (silentOnOpen && size > 0) {
                        if (side == 0)
                            taken();
                        continue;
                    }
                    isOpen = isOpen && size > 0 && write(passed[pair][1 - side], data, size_t(size)) == size;
                }
                if (isOpen)
                    open.push_back(passed[pair]);
                else
                    for (const int side : passed[pair])
                        shutdown(side, SHUT_RDWR);
            }
            passed = std::move(open);
            if (!waiting[0].revents)
                continue;
            const int connection = accept(listening, nullptr, nullptr);
            connections.push_back(connection);
            if (silent) {
                taken();
                continue;
            }
            const int peer = socket(AF_UNIX, SOCK_STREAM, 0);
            connect(peer, reinterpret_cast<const sockaddr*>(&behind), sizeof behind);
            connections.push_back(peer);
            passed.push_back({connection, peer});
        }
    }

    const sockaddr_un address;
    const sockaddr_un behind;
    int listening = -1;
    std::vector<int> connections;
    std::atomic<bool> silent = false;
    std::atomic<bool> silentOnOpen = false;
    std::atomic<bool> stopping = false;
    std::thread server;
};

/// Whether another program could begin to write the database now, without waiting.
bool isWritable(const QString& file) {
    sqlite3* other = nullptr;
    sqlite3_open(QFile::encodeName(file), &other);
    const bool writable = sqlite3_exec(other, "BEGIN IMMEDIATE; ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(other);
    return writable;
}

class Printing : public LabTest {
protected:
    void SetUp() override {
        if (const QString missing = installPrinter(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }

    /// Saves the result unverified with Save, which prints, and signs it off: the report waits in the viewer.
    void saveAndView() {
        sql("update tbLabLogbook set VerifyDate = null");
        open(request);
        saveWith("cmdSave");
        ASSERT_EQ(front(), "frmReportViewer");
        ASSERT_THAT(reportText(), Holds("NOT VERIFIED"));
    }

    int pagesShown() const { return find<ReportView>("crViewer1")->pages().count(); }

    /// Lets the program run until a message waits for the user.
    void awaitMessage(int withinMilliseconds = 60000) {
        for (const QDeadlineTimer deadline(withinMilliseconds); front() != "message" && !deadline.hasExpired();)
            start([] { QThread::msleep(20); });
    }

    void expectNotVerified() {
        EXPECT_EQ(front(), "frmReportViewer");
        EXPECT_FALSE(isVerified(request));
        EXPECT_THAT(reportText(), Holds("NOT VERIFIED"));
    }

    const QString printer = QString("the printer \"%1\"").arg(PrintSystem::queue);
};

TEST_F(Printing, SendsOneNamedJobOfThePagesShownOnEitherPaper) {
    QList<PrintSystem::Job> expected;
    for (const char* paper : {"A4", "Letter"}) {
        printSystem->addQueue(paper);
        saveAndView();
        expected.append({"Routine Urinalysis, request 50003", pagesShown(), paper});
        click("cmdverifyPrint");
        printOn(PrintSystem::queue);
        EXPECT_EQ(front(), "");
        EXPECT_TRUE(isVerified(request));
        // Before the paper changes: a queue that is changed prints its unfinished jobs again.
        EXPECT_EQ(printSystem->printed(expected.size()), expected);
    }
    EXPECT_EQ(printSystem->activeJobs(), 0);
}

TEST_F(Printing, SendsTheCopiesAndPagesChosenInThePrintDialog) {
    sql("update tbLabLogbook set VerifyDate = null");
    open(request);
    const QString remarks = QString("Repeat the examination on a first morning sample. ").repeated(80);
    start([&] { find<QPlainTextEdit>("rtfComments")->setPlainText(remarks); });
    saveWith("cmdSave");
    ASSERT_GE(pagesShown(), 2);
    click("cmdPrintOnly");
    find<QSpinBox>("copies")->setValue(3);
    for (QPushButton* button : frontWidget()->findChildren<QPushButton*>())
        if (button->text() == "&Options >>")
            start([button] { button->click(); });
    click("printRange");
    find<QSpinBox>("to")->setValue(2);
    find<QSpinBox>("from")->setValue(2);
    printOn(PrintSystem::queue);
    EXPECT_EQ(front(), "");
    EXPECT_EQ(printSystem->printed(1), (QList<PrintSystem::Job>{{jobName, 3, "A4"}}));
}

TEST_F(Printing, AJobThatThePrintSystemDoesNotTakeVerifiesNothingAndCanBeSentAgain) {
    PrintSystem& printers = *printSystem;
    const auto run = [&](const QString& program, const QString& argument) {
        return [=, &printers] { printers.command(program, {argument}); };
    };
    const struct {
        std::function<void()> cause;
        QString said;
        std::function<void()> mend;
    } causes[] = {
        {run("cupsreject", PrintSystem::queue), printer + " does not accept jobs.",
         run("cupsaccept", PrintSystem::queue)},
        {run("cupsdisable", PrintSystem::queue), printer + " is stopped: it is paused.",
         run("cupsenable", PrintSystem::queue)},
        {[&] {
             printers.command("lpadmin", {"-x", PrintSystem::queue});
         },
         printer + " is not installed.", [&] { printers.addQueue(); }},
        {[&] { printers.stop(); }, "the print system does not answer.", [&] { printers.start(); }},
    };
    qsizetype printed = 0;
    for (const auto& [cause, said, mend] : causes) {
        saveAndView();
        click("cmdverifyPrint");
        cause();
        printOn(PrintSystem::queue);
        picture("notPrinted");
        EXPECT_EQ(dismiss(), (Message{"The report was not printed: " + said + "\r\nNothing was verified.", "Error",
                                      QMessageBox::Critical}));
        EXPECT_EQ(front(), "frmReportViewer");
        EXPECT_FALSE(isVerified(request)) << said.toStdString();
        EXPECT_THAT(reportText(), Holds("NOT VERIFIED"));

        mend();
        EXPECT_EQ(printers.activeJobs(), 0) << said.toStdString();
        click("cmdverifyPrint");
        printOn(PrintSystem::queue);
        EXPECT_EQ(front(), "");
        EXPECT_TRUE(isVerified(request));
        ++printed;
        EXPECT_EQ(printers.printed(printed).size(), printed) << said.toStdString();
    }

    // Printing without verifying fails the same way, and says nothing of a verification.
    saveAndView();
    click("cmdPrintOnly");
    printers.command("cupsreject", {PrintSystem::queue});
    printOn(PrintSystem::queue);
    EXPECT_EQ(dismiss().text, "The report was not printed: " + printer + " does not accept jobs.");
    EXPECT_EQ(front(), "frmReportViewer");
}

TEST_F(Printing, AJobThatFailsAfterThePrintSystemTookItIsToldInFrontAndCancelledWithTheResultVerified) {
    const QString removedFolder = folder.filePath("removed");
    const QString told = QString("The report \"%1\" was not printed: ").arg(jobName);
    const QString verifiedSoPrintAgain =
        "The result is verified: once the printer works, open the request again and print its report.";
    const struct {
        QString queue;
        QString device;
        QStringList options;
        QString button;
        QString cause;
    } failures[] = {
        // A device that fails, on a queue that stops then.
        {folderQueue,
         "file://" + removedFolder + "/result.pdf",
         {"-o", "printer-error-policy=stop-printer"},
         "cmdverifyPrint",
         QString("the printer \"%1\" stop").arg(folderQueue)},
        // A network printer that cannot be reached, under the policy of trying again: the print system holds the job
        // once the printer's program gives up.
        {networkQueue,
         refusingPrinter("?contimeout=1"),
         {},
         "cmdverifyPrint",
         QString("the printer \"%1\" holds it").arg(networkQueue)},
        // A printer that the print system says it cannot reach, while the job stays "printing".
        {"Ostravel_Test_Unreachable",
         PrintSystem::unreachableScheme + QString(":/"),
         {},
         "cmdverifyPrint",
         "the printer \"Ostravel_Test_Unreachable\" cannot be reached."},
        // A queue that holds every job until someone releases it.
        {"Ostravel_Test_Holding",
         "file://" + removedFolder + "/held.pdf",
         {"-o", "job-hold-until-default=indefinite"},
         "cmdverifyPrint",
         "the printer \"Ostravel_Test_Holding\" holds it until someone releases it."},
        {"Ostravel_Test_Holding",
         {},
         {},
         "cmdPrintOnly",
         "the printer \"Ostravel_Test_Holding\" holds it until someone releases it."},
    };
    for (const auto& [queue, device, options, button, cause] : failures) {
        SCOPED_TRACE((queue + ' ' + button).toStdString());
        if (!device.isEmpty())
            printSystem->addQueue(queue, device, options);
        saveAndView();
        click(button);
        QElapsedTimer waited;
        waited.start();
        printOn(queue);
        // The window is free once the print system has the job, and the verification is on record.
        EXPECT_LT(waited.elapsed(), 3000);
        EXPECT_EQ(front(), "");
        EXPECT_EQ(isVerified(request), button == "cmdverifyPrint");

        awaitMessage();
        picture("printFailedOn" + queue);
        const Message message = dismiss();
        EXPECT_EQ(message.title, "Error");
        EXPECT_EQ(message.icon, QMessageBox::Critical);
        EXPECT_THAT(message.text, Holds(told + cause, QString("The printer \"%1\" is ").arg(queue)));
        // The printer's state, not the last line that a filter logged.
        EXPECT_THAT(message.text, testing::Not(Holds("cross-reference")));
        EXPECT_THAT(message.text, Holds(button == "cmdverifyPrint" ? verifiedSoPrintAgain
                                                                   : "\r\nOnce the printer works, open the request"));
        EXPECT_EQ(printSystem->activeJobs(), 0);
        EXPECT_EQ(isVerified(request), button == "cmdverifyPrint");
    }
    // Once the printers work again, nothing of those prints comes out.
    QDir().mkpath(removedFolder);
    for (const char* queue : {folderQueue, networkQueue})
        printSystem->command("cupsenable", {queue});
    EXPECT_EQ(printSystem->activeJobs(), 0);
    EXPECT_THAT(QDir(removedFolder).entryList(QDir::Files), IsEmpty());
}

/// The longest time in which the window's thread handled no event, while it lives.
class Heartbeat {
public:
    Heartbeat() {
        beat.start();
        timer.callOnTimeout([this] { longestGap = std::max(longestGap, beat.restart()); });
        timer.start(20);
    }
    qint64 longestGap = 0;

private:
    QElapsedTimer beat;
    QTimer timer;
};

TEST_F(Printing, ThePaperShowsTheVerificationAsItIsOnRecordAndTheWindowIsFreeWhileThePrintSystemIsSilent) {
    saveAndView();
    click("cmdverifyPrint");
    std::optional<Heartbeat> heartbeat;
    {
        // The print system falls silent for every new connection once the verification begins: the window's own
        // connection sends the job, and what follows the job hears nothing.
        PrintSystemThatFallsSilent printers(printSystem->server(), [] {});
        calls.beforeCall = [&] {
            if (calls.all.last().name.contains("LAB_Save_VerifyResults", Qt::CaseInsensitive))
                printers.fallSilent();
        };
        printOn(PrintSystem::queue);
        EXPECT_EQ(front(), "");
        EXPECT_TRUE(isVerified(request));
        heartbeat.emplace();
        awaitMessage(30000);
        EXPECT_LT(heartbeat->longestGap, 500);
        EXPECT_EQ(dismiss(), (Message{QString("The print system stopped answering after it took the report \"%1\" for "
                                              "the printer \"%2\": whether it prints is not known.\r\nThe result is "
                                              "verified: if the report does not come out, open the request again and "
                                              "print it.")
                                          .arg(jobName, PrintSystem::queue),
                                      "Error", QMessageBox::Critical}));
    }
    const QDateTime verified = QDateTime::fromString(
        stored("select VerifyDate from tbLabLogbook where RequestNum = ?", {request}), "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(verified.isValid());
    EXPECT_THAT(printSystem->outputText().simplified(),
                Holds("Verified " + QLocale::c().toString(verified, "MM/dd/yyyy hh:mm AP")));
}

TEST_F(Printing, APrintSystemStoppedWhereItStandsHoldsTheWindowNoLongerThanThePrintsBound) {
    saveAndView();
    // Stopped before the print, it is asked once, for no longer than the bound.
    printSystem->pause();
    std::optional<Heartbeat> heartbeat(std::in_place);
    QElapsedTimer waited;
    waited.start();
    click("cmdverifyPrint");
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_LT(heartbeat->longestGap, 10000);
    EXPECT_EQ(dismiss(), (Message{"No printer can be reached: the print system does not answer.", "Error",
                                  QMessageBox::Critical}));
    printSystem->resume();
    EXPECT_FALSE(isVerified(request));

    // Stopped once it took the job, it keeps no window waiting, and the job prints once it goes on.
    click("cmdverifyPrint");
    printOn(PrintSystem::queue);
    printSystem->pause();
    EXPECT_EQ(front(), "");
    heartbeat.emplace();
    for (const QDeadlineTimer awhile(3000); !awhile.hasExpired();)
        start([] { QThread::msleep(20); });
    EXPECT_LT(heartbeat->longestGap, 500);
    printSystem->resume();
    EXPECT_EQ(printSystem->printed(1).size(), 1);
    EXPECT_TRUE(isVerified(request));
}

TEST_F(Printing, ThePrintSystemIsAskedWithTheDatabaseFreeAndForNoLongerThanItsBound) {
    saveAndView();
    click("cmdverifyPrint");
    std::atomic<int> asked = 0;
    std::atomic<int> askedWhileLocked = 0;
    std::atomic<bool> hourglassShown = false;
    PrintSystemThatFallsSilent printers(printSystem->server(), [&] {
        askedWhileLocked += !isWritable(databaseFile);
        // The program waits for the first answer meanwhile.
        const QCursor* pointer = QGuiApplication::overrideCursor();
        if (asked++ == 0)
            hourglassShown = pointer && pointer->shape() == Qt::WaitCursor;
    });
    // The print system stops answering once the verification has begun, on the connection that sends the job too.
    calls.beforeCall = [&] {
        if (calls.all.last().name.contains("LAB_Save_VerifyResults", Qt::CaseInsensitive))
            printers.fallSilent(true);
    };
    QElapsedTimer waited;
    waited.start();
    printOn(PrintSystem::queue);
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_EQ(dismiss(), (Message{"The report was not printed: the print system does not answer.\r\nThe result is "
                                  "verified: print its report again.",
                                  "Error", QMessageBox::Critical}));
    // What the viewer shows is what is on record.
    EXPECT_EQ(front(), "frmReportViewer");
    EXPECT_TRUE(isVerified(request));
    EXPECT_THAT(reportText(), testing::Not(Holds("NOT VERIFIED")));
    EXPECT_GT(asked, 0);
    EXPECT_EQ(askedWhileLocked, 0);
    EXPECT_TRUE(hourglassShown);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Printing, AVerificationThatCannotBeRecordedPrintsNothing) {
    saveAndView();
    click("cmdverifyPrint");
    calls.failNext("LAB_Save_VerifyResults");
    printOn(PrintSystem::queue);
    EXPECT_EQ(dismiss(), (Message{notSavedByInjectedError().text, "Result Verification.", QMessageBox::Critical}));
    expectNotVerified();
    EXPECT_EQ(printSystem->activeJobs(), 0);
    EXPECT_THAT(printSystem->printed(0), IsEmpty());
}

TEST_F(Printing, AReportStillOnItsWayWhenTheLibraryEndsIsAwaitedAndToldInFront) {
    // While the printer's program tries again and again to reach the printer, the job stays "printing".
    printSystem->addQueue(networkQueue, refusingPrinter());
    saveAndView();
    click("cmdverifyPrint");
    printOn(networkQueue);
    EXPECT_EQ(front(), "");
    // A host started for one request ends with the object.
    QElapsedTimer waited;
    waited.start();
    start([&] { entry.reset(); });
    EXPECT_EQ(front(), "frmReportsOnTheirWay");
    picture("reportsOnTheirWay");
    EXPECT_THAT(qobject_cast<QProgressDialog*>(frontWidget())->labelText(), Holds(jobName, "at most 30 seconds"));
    awaitMessage(40000);
    EXPECT_GE(waited.elapsed(), 29000);
    EXPECT_EQ(dismiss(), (Message{QString("The report \"%1\" had not left the print system for the printer \"%2\" when "
                                          "the program ended: whether it prints is not known.\r\nThe result is "
                                          "verified: if the report does not come out, open the request again and "
                                          "print it.")
                                      .arg(jobName, networkQueue),
                                  "Error", QMessageBox::Warning}));
    EXPECT_EQ(front(), "");
    EXPECT_FALSE(entry);
    EXPECT_TRUE(isVerified(request));
}

TEST_F(Printing, DirectlyUnderTheExaminationAndRequestWhateverTheCaption) {
    Load_Request("55001");
    start([] {
        Open_Report(Component_Folder() + "\\LabPrint_StoneAnalysis.RPT", labDatabase, {"Address", "55001"});
        Show_Report(false, "", true);
    });
    EXPECT_EQ(front(), "");
    EXPECT_EQ(printSystem->printed(1), (QList<PrintSystem::Job>{{"Stone Analysis, request 55001", 1, "A4"}}));
}

class WithoutAPrinter : public LabTest {
protected:
    void SetUp() override {
        if (const QString missing = PrintSystem::missing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
        // Not started, it does not answer.
        printSystem.emplace();
    }

    /// What printing the report on the default printer, without asking, says.
    QString printDirectly() {
        try {
            start([] {
                Load_Request(request);
                Open_Report(Component_Folder() + "\\labprint_urinalysis.rpt", labDatabase, {"Address", request});
                Show_Report(false, "Routine Urinalysis", true);
            });
        } catch (const std::exception& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }
};

TEST_F(WithoutAPrinter, BothWaysOfPrintingNameTheCauseAndVerifyNothing) {
    const struct {
        std::function<void(PrintSystem&)> make;
        QString said;
    } causes[] = {
        {[](PrintSystem&) {}, "No printer can be reached: the print system does not answer."},
        {[](PrintSystem& printers) { printers.start(); }, "No printer is installed."},
    };
    sql("update tbLabLogbook set VerifyDate = null");
    for (const auto& [make, said] : causes) {
        make(*printSystem);
        EXPECT_EQ(printDirectly(), said);
        open(request);
        saveWith("cmdSave");
        for (const char* button : {"cmdverifyPrint", "cmdPrintOnly"}) {
            click(button);
            EXPECT_EQ(dismiss(), (Message{said, "Error", QMessageBox::Critical}));
            EXPECT_EQ(front(), "frmReportViewer");
        }
        closeAll();
    }
    EXPECT_FALSE(isVerified(request));

    // With printers but none the default, only printing without asking is refused.
    printSystem->addQueue(networkQueue, refusingPrinter());
    EXPECT_EQ(printDirectly(), "No printer is set as the default one.");
    printSystem->addQueue();
    EXPECT_EQ(printDirectly(), "");
    EXPECT_EQ(printSystem->printed(1), (QList<PrintSystem::Job>{{"Routine Urinalysis, request 50003", 1, "A4"}}));
}

} // namespace
} // namespace ostravel
