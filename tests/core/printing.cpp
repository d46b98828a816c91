#include "core/modMain.h"
#include "platform/reporting/ReportView.h"
#include "support/LabTest.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>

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
/// from then on it takes each new connection and answers nothing.
class PrintSystemThatFallsSilent {
public:
    /// `taken` runs on a thread of its own for each connection that is not answered.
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

    void fallSilent() { silent = true; }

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
    void awaitMessage() {
        for (const QDeadlineTimer deadline(15000); front() != "message" && !deadline.hasExpired();)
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
        {run("cupsdisable", PrintSystem::queue), printer + " is stopped.\r\nPaused",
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

TEST_F(Printing, AJobThatFailsAfterTheQueueTookItIsToldVerifiesNothingAndCannotPrintLater) {
    const QString removedFolder = folder.filePath("removed");
    const struct {
        QString queue;
        QString device;
        QString said;
    } devices[] = {
        {folderQueue, "file://" + removedFolder + "/result.pdf",
         QString("the printer \"%1\" stopped it.").arg(folderQueue)},
        {networkQueue, refusingPrinter("?contimeout=1"),
         QString("the printer \"%1\" is stopped.\r\nThe printer is not responding.").arg(networkQueue)},
    };
    for (const auto& [queue, device, said] : devices) {
        SCOPED_TRACE(queue.toStdString());
        printSystem->addQueue(queue, device);
        saveAndView();
        click("cmdverifyPrint");
        printOn(queue);
        picture("notPrintedOn" + queue);
        EXPECT_EQ(dismiss(), (Message{"The report was not printed: " + said + "\r\nNothing was verified.", "Error",
                                      QMessageBox::Critical}));
        expectNotVerified();
        EXPECT_EQ(printSystem->activeJobs(), 0);
        closeAll();
    }
    // Once the printers work again, nothing of those prints comes out.
    QDir().mkpath(removedFolder);
    printSystem->command("cupsenable", {networkQueue});
    EXPECT_EQ(printSystem->activeJobs(), 0);
    EXPECT_THAT(QDir(removedFolder).entryList(QDir::Files), IsEmpty());
}

TEST_F(Printing, AJobStillPrintingWhenTheWaitEndsCountsAsPrintedAndIsToldWhenItFailsLater) {
    // It tries to connect every five seconds, and gives up on the third try.
    printSystem->addQueue(networkQueue, refusingPrinter("?contimeout=8"));
    saveAndView();
    click("cmdverifyPrint");
    QElapsedTimer waited;
    waited.start();
    printOn(networkQueue);
    EXPECT_LT(waited.elapsed(), 12000);
    EXPECT_EQ(front(), "");
    EXPECT_TRUE(isVerified(request));
    EXPECT_EQ(printSystem->activeJobs(), 1);

    awaitMessage();
    picture("printFailedLater");
    EXPECT_EQ(
        dismiss(),
        (Message{QString("The report \"%1\" was not printed: the printer \"%2\" is stopped.\r\nThe printer is not "
                         "responding.\r\nOnce the printer works, open the request again and print its report.")
                     .arg(jobName, networkQueue),
                 "Error", QMessageBox::Critical}));
    EXPECT_EQ(printSystem->activeJobs(), 0);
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
    // The print system stops answering once the verification that the page will show has begun.
    calls.beforeCall = [&] {
        if (calls.all.last().name.contains("LAB_Save_VerifyResults", Qt::CaseInsensitive))
            printers.fallSilent();
    };
    QElapsedTimer waited;
    waited.start();
    printOn(PrintSystem::queue);
    EXPECT_LT(waited.elapsed(), 10000);
    EXPECT_EQ(dismiss(), (Message{"The report was not printed: the print system does not answer.\r\nNothing was "
                                  "verified.",
                                  "Error", QMessageBox::Critical}));
    expectNotVerified();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(askedWhileLocked, 0);
    EXPECT_TRUE(hourglassShown);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Printing, APrintWhoseVerificationCannotThenBeRecordedSaysThatThePrintedCopyShowsIt) {
    saveAndView();
    // The verification that the page shows is made and undone before the print, and recorded after it.
    bool shown = false;
    calls.beforeCall = [&] {
        const QString name = calls.all.last().name;
        if (name.contains("LAB_Save_VerifyResults", Qt::CaseInsensitive))
            shown = true;
        else if (name == "begin" && std::exchange(shown, false))
            calls.failNext("LAB_Save_VerifyResults");
    };
    click("cmdverifyPrint");
    printOn(PrintSystem::queue);
    picture("verificationNotOnRecord");
    EXPECT_EQ(dismiss(), (Message{notSavedByInjectedError().text +
                                      "\r\nThe printed copy shows a verification that is not on record.",
                                  "Result Verification.", QMessageBox::Critical}));
    expectNotVerified();
    EXPECT_EQ(printSystem->printed(1).size(), 1);
    EXPECT_EQ(calls.to("LAB_Save_VerifyResults").size(), 2);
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
