#pragma once

#include <QDeadlineTimer>
#include <QPageRanges>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace ostravel {

class Pages;
class PrintServer;

/// What a print needs of the print system: a printer to choose from, or one to print on without asking.
enum class PrinterNeed { AnyPrinter, DefaultPrinter };

/// How long one print may keep the window waiting for the print system, in all: its check before the print dialog, and
/// its check and its send after it. The time in which the user answers the dialog does not count.
constexpr std::chrono::seconds printBound{10};

/// How long the end of the program waits for the reports that are still on their way to a printer.
constexpr std::chrono::seconds jobsOnTheirWayBound{30};

/// What a job asks of its printer.
struct PrintSettings {
    /// "name", or "name/instance".
    QString printer;
    QString jobName;
    QPageSize paper{QPageSize::A4};
    int copies = 1;
    bool collate = true;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
    /// All pages when empty.
    QPageRanges pages;

    /// What the user chose in the print dialog.
    static PrintSettings of(const QPrinter& printer);
};

/// One print on a printer of the print system, from the check that it can be made to the moment the print system has
/// the job, which is then followed off the window's thread. Its requests on the window's thread wait `printBound` in
/// all; the hourglass shows while they wait. What it refuses it throws in words that name the cause.
class PrintJob {
    /// Counts from the print's start, without the time that the user takes to answer. A request that gives up at its
    /// deadline takes up to a second more to end inside the print library.
    QDeadlineTimer deadline{printBound - std::chrono::seconds(2)};
    std::unique_ptr<PrintServer> connection;

public:
    /// Refuses a print that the print system cannot take: it does not answer, it offers no printer, or, where the
    /// default printer is needed, none is the default.
    explicit PrintJob(PrinterNeed need);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    /// The printer that the print system uses when none is named; empty when none is the default.
    const QString defaultPrinter;

    /// Runs what waits for the user, such as the print dialog, while the print's clock stands still.
    void whileTheUserAnswers(const std::function<void()>& answer);
    /// Refuses a printer that would not take a job now: "The report was not printed: the printer "X" is stopped: ...".
    void checkPrinter(const QString& printer);
    /// The default paper of the printer, as the print system says.
    QPageSize defaultPaper(const QString& printer);
    /// Sends the pages as one PDF job, and returns once the print system has it. From then on the job is followed
    /// until it has left the print system: when it fails, stops, is held or its printer cannot be reached, it is
    /// cancelled, so that no copy comes out later unannounced, and a message over the window in front names the report,
    /// the printer and its state, and says what to do, and whether the result is verified.
    void send(const Pages& pages, const PrintSettings& settings, bool resultIsVerified);

private:
    PrintServer& server();
};

/// At the end of the program, or of the library's use: waits at most `jobsOnTheirWayBound`, with a notice on the
/// screen, for the reports that are still on their way to a printer, tells of each that fails, and of each whose fate
/// is still not known at the end.
void awaitReportsOnTheirWay();

} // namespace ostravel
