#include "platform/reporting/printSystem.h"

#include "platform/automation/errors.h"
#include "platform/reporting/Pages.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QScopeGuard>

#include <cups/cups.h>

namespace ostravel {

namespace {

constexpr int answerWithinMilliseconds = 5000;

[[noreturn]] void notPrinted(const QString& cause) {
    fail(Error::PrinterFailed, "The report was not printed: " + cause + '.');
}

/// The print system's last answer on this thread.
QString refusal() {
    return "the print system refused it (" + QString::fromUtf8(cupsLastErrorString()) + ')';
}

/// A queue of the print system, asked over a connection of its own.
class Queue {
public:
    explicit Queue(const QString& printerName)
        : name(printerName.section('/', 0, 0)), quoted('"' + name + '"'),
          server(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              answerWithinMilliseconds, nullptr)) {
        if (!server)
            notPrinted("the print system does not answer");
    }
    ~Queue() { httpClose(server); }
    Queue(const Queue&) = delete;
    Queue& operator=(const Queue&) = delete;

    struct State {
        bool isInstalled = false;
        bool isAccepting = false;
        bool isStopped = false;
    };

    State state() const {
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        addPrinter(request);
        static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted), nullptr,
                      wanted);
        ipp_t* answer = cupsDoRequest(server, request, "/");
        const auto release = qScopeGuard([answer] { ippDelete(answer); });
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            return {};
        if (!answer)
            notPrinted("the print system does not answer");
        if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE)
            notPrinted(refusal());
        return {true, ippGetBoolean(ippFindAttribute(answer, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN), 0) != 0,
                ippGetInteger(ippFindAttribute(answer, "printer-state", IPP_TAG_ENUM), 0) == IPP_PSTATE_STOPPED};
    }

    /// Refuses a queue that would not print a job now.
    void checkReady() const {
        const State now = state();
        if (!now.isInstalled)
            notPrinted(notInstalled());
        if (!now.isAccepting)
            notPrinted("the printer " + quoted + " does not accept jobs");
        if (now.isStopped)
            notPrinted(stopped());
    }

    /// A job that the queue took must not wait in a stopped queue, to print a page that the user no longer expects.
    void checkTaken(const QString& title) const {
        const State now = state();
        if (!now.isInstalled)
            notPrinted(notInstalled());
        if (now.isStopped && cancelWaiting(title))
            notPrinted(stopped());
    }

private:
    QString notInstalled() const { return "the printer " + quoted + " is not installed"; }
    QString stopped() const { return "the printer " + quoted + " is stopped"; }

    /// Cancels the newest waiting job of this user that bears the title, and tells whether one waited.
    bool cancelWaiting(const QString& title) const {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(server, &jobs, name.toUtf8(), 1, CUPS_WHICHJOBS_ACTIVE);
        int newest = 0;
        for (int index = 0; index < count; ++index)
            if (QString::fromUtf8(jobs[index].title) == title)
                newest = std::max(newest, jobs[index].id);
        cupsFreeJobs(count, jobs);
        if (newest)
            cupsCancelJob2(server, name.toUtf8(), newest, 0);
        return newest != 0;
    }

    void addPrinter(ipp_t* request) const {
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         name.toUtf8().constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    }

    const QString name;
    const QString quoted;
    http_t* const server;
};

} // namespace

bool isPrinterInstalled() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void printAndConfirm(const Pages& pages, QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        pages.print(printer);
        return;
    }
    const Queue queue(printer.printerName());
    queue.checkReady();
    // Qt sends the job through libcups on this thread and ignores the answer, which libcups keeps as the last one;
    // the check above has left a successful answer in its place.
    pages.print(printer);
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        const QString answer = refusal();
        queue.checkReady();
        notPrinted(answer);
    }
    queue.checkTaken(printer.docName());
}

} // namespace ostravel
