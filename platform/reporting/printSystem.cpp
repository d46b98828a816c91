/*
 * Checks a printer, renders the pages to PDF and hands them to the print system as one job,
 * turning each refusal into a "The report was not printed" error. Requests share one connection,
 * opened on first use, and one deadline, which stands still while the user answers a dialog.
 * Construction finds the default printer; the other calls can then come in any order, since each
 * connects as needed. Once a job exists, its number goes to the follower thread, which watches it
 * or, if the send broke off in silence, withdraws it.
 */
#include "platform/reporting/printSystem.h"

#include "platform/automation/errors.h"
#include "platform/reporting/Pages.h"
#include "platform/reporting/printQueue.h"
#include "platform/reporting/reportsOnTheirWay.h"
#include "platform/ui/messages.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QPdfWriter>
#include <QScopeGuard>

namespace ostravel {

namespace {

// Adds the full stop itself, so a cause comes without one. Callers rely on it not returning:
// `asking`, for one, has no value to give after its catch.
[[noreturn]] void notPrinted(const QString& cause) {
    fail(Error::PrinterFailed, "The report was not printed: " + cause + '.');
}

/// A destination of the print system: a queue, an instance of one, or a printer that the network offers.
class Destination {
public:
    // "Office/draft" is asked for as queue "Office" and instance "draft"; without a slash the
    // instance is null. `dest` must stay declared before `info`, which is initialised from it.
    Destination(const PrintServer& server, const QString& printer)
        : dest(cupsGetNamedDest(server, printer.section('/', 0, 0).toUtf8(),
                                printer.contains('/') ? printer.section('/', 1).toUtf8().constData() : nullptr)),
          info(dest ? cupsCopyDestInfo(server, dest) : nullptr) {}
    // CUPS frees destinations as an array, so the single one counts as an array of one, or of none
    // when it was not found.
    ~Destination() {
        cupsFreeDestInfo(info);
        cupsFreeDests(dest ? 1 : 0, dest);
    }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    // False for a missing queue and for a failed request alike; `send` tells the two apart
    // afterwards.
    bool isFound() const { return dest && info; }

    cups_dest_t* const dest;
    cups_dinfo_t* const info;
};

/// The print system's options for the copies, paper and sides.
class JobOptions {
public:
    // Three collated copies give copies=3 and separate-documents-collated-copies; a single copy
    // names neither option. The page range is absent because `pdfOf` has already applied it.
    explicit JobOptions(const PrintSettings& settings) {
        add("media", settings.paper.key());
        add("sides", sides(settings.duplex));
        if (settings.copies > 1) {
            add("copies", QString::number(settings.copies));
            add("multiple-document-handling",
                settings.collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
        }
    }
    ~JobOptions() { cupsFreeOptions(count, options); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    int count = 0;
    cups_option_t* options = nullptr;

private:
    void add(const char* option, const QString& value) {
        // CUPS may move the array as it grows, so the count and the pointer are updated together.
        // It copies the value, so the temporary bytes may go.
        count = cupsAddOption(option, value.toUtf8().constData(), count, &options);
    }

    static QString sides(QPrinter::DuplexMode duplex) {
        switch (duplex) {
        case QPrinter::DuplexNone:
            return "one-sided";
        case QPrinter::DuplexShortSide:
            return "two-sided-short-edge";
        case QPrinter::DuplexAuto:
        case QPrinter::DuplexLongSide:
            break;
        }
        return "two-sided-long-edge";
    }
};

/// The pages as one PDF document on the paper, with only the pages of the range.
QByteArray pdfOf(const Pages& pages, const PrintSettings& settings) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(settings.jobName);
    writer.setCreator("Ostravel");
    writer.setPageLayout(QPageLayout(settings.paper, QPageLayout::Portrait, QMarginsF()));
    pages.print(writer, settings.pages, 1);
    return pdf;
}

/// A paper by its driver's name, such as "A4" or "Letter"; invalid when there is no such name.
QPageSize pageSizeNamed(const char* name) {
    // A null name skips the loop and gives the invalid size.
    for (int id = 0; name && id <= QPageSize::LastPageSize; ++id)
        if (QPageSize::key(QPageSize::PageSizeId(id)) == QLatin1String(name))
            return QPageSize(QPageSize::PageSizeId(id));
    return {};
}

/// Refuses a queue that would not print a job now.
void checkReady(const PrintQueue& queue) {
    // Installed comes first: `isAccepting` is false by default, so a missing queue could otherwise
    // be reported as one that accepts no jobs. An unreachable printer passes unless it is stopped
    // too.
    const PrinterState now = queue.printerState();
    if (!now.isInstalled)
        notPrinted(queue.printer() + " is not installed");
    if (!now.isAccepting)
        notPrinted(queue.printer() + " does not accept jobs");
    if (now.isStopped())
        notPrinted(queue.printerIs(now));
}

/// Turns what the print system answers, or its silence, into words that follow "The report was not printed: ".
template <class Request>
auto asking(Request request) {
    try {
        return request();
    } catch (const PrintSystemFailure& failure) {
        notPrinted(failure.cause);
    }
}

} // namespace

PrintSettings PrintSettings::of(const QPrinter& printer) {
    // The values are matched to the fields by position, so their order must follow
    // `PrintSettings`. Of the page layout only the paper size is kept.
    return {printer.printerName(), printer.docName(),       printer.pageLayout().pageSize(),
            printer.copyCount(),   printer.collateCopies(), printer.duplex(),
            printer.pageRanges()};
}

// The lambda already calls `server()`, which needs `deadline` and `connection`: both must stay
// declared before `defaultPrinter`.
PrintJob::PrintJob(PrinterNeed need)
    : defaultPrinter([&] {
          const WaitCursor wait;
          cups_dest_t* printers = nullptr;
          const int count = server().isConnected() ? cupsGetDests2(server(), &printers) : 0;
          // Runs on every way out, the failures included. `chosen` points into this list, so its
          // name is copied into the result before the list goes.
          const auto release = qScopeGuard([&] { cupsFreeDests(count, printers); });
          // An empty list with "not found" means that no printer exists, which the next check
          // reports; another refusal counts as no answer.
          if (!server().isConnected() ||
              (!count && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND && isRefused(cupsLastError())))
              fail(Error::PrinterFailed, "No printer can be reached: the print system does not answer.");
          if (!count)
              fail(Error::PrinterFailed, "No printer is installed.");
          const cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, count, printers);
          if (!chosen && need == PrinterNeed::DefaultPrinter)
              fail(Error::PrinterFailed, "No printer is set as the default one.");
          if (!chosen)
              return QString();
          return chosen->instance ? QString::fromUtf8(chosen->name) + '/' + QString::fromUtf8(chosen->instance)
                                  : QString::fromUtf8(chosen->name);
      }()) {}

PrintJob::~PrintJob() = default;

PrintServer& PrintJob::server() {
    // A failed connection is kept as well, so later calls see it unconnected instead of trying
    // again, until `whileTheUserAnswers` drops it.
    if (!connection)
        connection = std::make_unique<PrintServer>(cupsServer(), deadline);
    return *connection;
}

void PrintJob::whileTheUserAnswers(const std::function<void()>& answer) {
    // The print system may close a connection that waits for the user.
    connection.reset();
    // With 6500 ms left when the dialog opens, 6500 ms are left when it closes, however long it
    // took.
    const qint64 left = deadline.remainingTime();
    answer();
    deadline.setRemainingTime(left);
}

void PrintJob::checkPrinter(const QString& printer) {
    const WaitCursor wait;
    if (!server().isConnected())
        notPrinted(printSystemSilent);
    asking([&] { checkReady(PrintQueue(server(), printer)); });
}

QPageSize PrintJob::defaultPaper(const QString& printer) {
    const WaitCursor wait;
    const Destination destination(server(), printer);
    // No destination, no default or an unknown media name all end in A4, not in an error.
    ipp_attribute_t* media =
        destination.isFound() ? cupsFindDestDefault(server(), destination.dest, destination.info, "media") : nullptr;
    const pwg_media_t* paper = media ? pwgMediaForPWG(ippGetString(media, 0, nullptr)) : nullptr;
    if (!paper)
        return QPageSize(QPageSize::A4);
    // The name is tried first; a paper without a known one is built from its size, so 10000 by
    // 15000 becomes 100 by 150 mm.
    if (const QPageSize named = pageSizeNamed(paper->ppd); named.isValid())
        return named;
    // The print system gives hundredths of a millimetre.
    return QPageSize(QSizeF(paper->width / 100.0, paper->length / 100.0), QPageSize::Millimeter, {},
                     QPageSize::FuzzyMatch);
}

void PrintJob::send(const Pages& pages, const PrintSettings& settings, bool resultIsVerified) {
    const QByteArray pdf = pdfOf(pages, settings);
    const WaitCursor wait;
    if (!server().isConnected())
        notPrinted(printSystemSilent);
    const PrintQueue queue(server(), settings.printer);
    const Destination destination(server(), settings.printer);
    // With no time left, a destination that was not found says nothing about the queue, so silence
    // is reported instead.
    if (!destination.isFound() && !server().mayAsk())
        notPrinted(printSystemSilent);
    if (!destination.isFound()) {
        asking([&] { checkReady(queue); });
        notPrinted(cupsLastError() == IPP_STATUS_OK ? queue.printer() + " is not installed" : refusalOfLastRequest());
    }
    const JobOptions options(settings);
    const QByteArray title = settings.jobName.toUtf8();
    // Stays 0 unless a job is created, so 0 counts as a refusal whatever the status says.
    int job = 0;
    if (isRefused(cupsCreateDestJob(server(), destination.dest, destination.info, &job, title, options.count,
                                    options.options)) ||
        !job) {
        // Read before `checkReady`, whose own requests would replace the last error. The state of
        // the queue, if it explains the refusal, is reported in its place.
        const QString refusal = deadline.hasExpired() ? QString(printSystemSilent) : refusalOfLastRequest();
        asking([&] { checkReady(queue); });
        notPrinted(refusal);
    }
    // Each step runs only if the one before it succeeded. The final 1 marks this as the job's last
    // document.
    const bool sent = cupsStartDestDocument(server(), destination.dest, destination.info, job, title, CUPS_FORMAT_PDF,
                                            0, nullptr, 1) == HTTP_STATUS_CONTINUE &&
                      cupsWriteRequestData(server(), pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE &&
                      !isRefused(cupsFinishDestDocument(server(), destination.dest, destination.info));
    // An unsent job is marked as withdrawn, so the follower cancels it instead of waiting for it
    // to print.
    const JobOnItsWay onItsWay{server().name, settings.printer, job, settings.jobName, resultIsVerified, !sent};
    if (!sent) {
        const QString refusal = deadline.hasExpired() ? QString(printSystemSilent) : refusalOfLastRequest();
        // A print system that took the job and then fell silent would print it once it answers again.
        if (!deadline.hasExpired())
            queue.cancel(job);
        else
            followOffTheWindowsThread(onItsWay);
        notPrinted(refusal);
    }
    followOffTheWindowsThread(onItsWay);
}

} // namespace ostravel
