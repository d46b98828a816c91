#include "platform/reporting/printSystem.h"

#include "platform/automation/errors.h"
#include "platform/reporting/Pages.h"
#include "platform/ui/messages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>

#include <memory>
#include <optional>

namespace ostravel {

namespace {

/// How long the print system may take to answer one request, connecting included.
constexpr int answerWithinMilliseconds = 5000;
/// How long a print waits for its job to leave the queue before it counts as printed. A network printer that refuses
/// the connection stops its queue after some five seconds.
constexpr int followWithinMilliseconds = 8000;
constexpr int lookEveryMilliseconds = 100;
/// How long a job that still prints then is followed on.
constexpr std::chrono::minutes followOnFor{5};
constexpr std::chrono::seconds lookOnEvery{1};

constexpr char notAnswering[] = "the print system does not answer";

/// Why a job did not print: our words, and the print system's own where it gave any.
struct Failure {
    QString cause;
    QString reason;

    QString text() const { return cause + '.' + (reason.isEmpty() ? QString() : "\r\n" + reason); }
};

[[noreturn]] void notPrinted(const Failure& failure) {
    fail(Error::PrinterFailed, "The report was not printed: " + failure.text());
}

[[noreturn]] void notPrinted(const QString& cause) {
    notPrinted(Failure{cause, {}});
}

/// The answer to our last request on this thread.
QString refusal() {
    return "the print system refused it (" + QString::fromUtf8(cupsLastErrorString()) + ')';
}

bool isRefused(ipp_status_t status) {
    return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

/// A connection to the print system on which every request gives up once it waited the bound.
class Server {
public:
    explicit Server(const QByteArray& name)
        : http(httpConnect2(name, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, answerWithinMilliseconds,
                            nullptr)) {
        if (http)
            httpSetTimeout(
                http, answerWithinMilliseconds / 1000.0, [](http_t*, void*) { return 0; }, nullptr);
    }
    ~Server() { httpClose(http); }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    bool answers() const { return http != nullptr; }
    operator http_t*() const { return http; }

private:
    http_t* const http;
};

using Answer = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

/// A queue of the print system, asked over a connection of its own.
class Queue {
public:
    Queue(const QByteArray& serverName, const QString& printerName)
        : serverName(serverName), name(printerName.section('/', 0, 0)), quoted('"' + name + '"'), server(serverName) {
        if (!server.answers())
            notPrinted(notAnswering);
    }

    struct State {
        bool isInstalled = false;
        bool isAccepting = false;
        bool isStopped = false;
        QString message;
    };

    State state() const {
        static const char* const wanted[] = {"printer-state", "printer-is-accepting-jobs", "printer-state-message"};
        const Answer answer = ask(IPP_OP_GET_PRINTER_ATTRIBUTES, wanted);
        if (!answer)
            return {};
        return {true,
                ippGetBoolean(ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN), 0) != 0,
                ippGetInteger(ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM), 0) == IPP_PSTATE_STOPPED,
                text(answer.get(), "printer-state-message")};
    }

    /// Refuses a queue that would not print a job now.
    void checkReady() const {
        const State now = state();
        if (!now.isInstalled)
            notPrinted(notInstalled());
        if (!now.isAccepting)
            notPrinted("the printer " + quoted + " does not accept jobs");
        if (now.isStopped)
            notPrinted(Failure{stopped(), now.message});
    }

    /// Sends one PDF document as a job, and returns the job's number.
    int send(const QByteArray& pdf, const QString& title, int optionCount, cups_option_t* options) const {
        const QByteArray queue = name.toUtf8();
        const QByteArray titleText = title.toUtf8();
        ipp_t* creation = request(IPP_OP_CREATE_JOB);
        ippAddString(creation, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, titleText);
        cupsEncodeOptions2(creation, optionCount, options, IPP_TAG_OPERATION);
        cupsEncodeOptions2(creation, optionCount, options, IPP_TAG_JOB);
        const int job = [&] {
            try {
                const Answer created = ask(creation);
                return created ? ippGetInteger(ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER), 0) : 0;
            } catch (const Error&) {
                checkReady();
                throw;
            }
        }();
        if (!job) {
            checkReady();
            notPrinted(refusal());
        }
        const bool sent =
            cupsStartDocument(server, queue, job, titleText, CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE &&
            cupsWriteRequestData(server, pdf.constData(), size_t(pdf.size())) == HTTP_STATUS_CONTINUE &&
            !isRefused(cupsFinishDocument(server, queue));
        if (!sent) {
            const QString answer = refusal();
            cancel(job);
            notPrinted(answer);
        }
        return job;
    }

    struct Progress {
        bool hasLeft = false;
        std::optional<Failure> failure;
    };

    /// Where the job stands: a job that failed, or that waits in a stopped queue, has a failure, and one that still
    /// waits is cancelled, so that it cannot print later when no one expects it.
    Progress follow(int job) const {
        const Progress now = progress(job);
        if (now.failure && !now.hasLeft)
            cancel(job);
        return now;
    }

    void cancel(int job) const { cupsCancelJob2(server, name.toUtf8(), job, 0); }

    const QByteArray serverName;
    const QString name;

private:
    Progress progress(int job) const {
        static const char* const wanted[] = {"job-state", "job-printer-state-message", "job-state-message"};
        const Answer answer = ask(IPP_OP_GET_JOB_ATTRIBUTES, wanted, job);
        // The print system keeps no record of a job that has left it.
        if (!answer)
            return {true, {}};
        const QString printerSaid = text(answer.get(), "job-printer-state-message");
        const QString reason = printerSaid.isEmpty() ? text(answer.get(), "job-state-message") : printerSaid;
        switch (ippGetInteger(ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM), 0)) {
        case IPP_JSTATE_COMPLETED:
            return {true, {}};
        case IPP_JSTATE_CANCELED:
            return {true, Failure{"the job was cancelled on the printer " + quoted, reason}};
        case IPP_JSTATE_ABORTED:
            return {true, Failure{"the printer " + quoted + " could not print it", reason}};
        case IPP_JSTATE_STOPPED:
            return {false, Failure{"the printer " + quoted + " stopped it", reason}};
        default:
            break;
        }
        const State queue = state();
        if (!queue.isInstalled)
            return {true, Failure{notInstalled(), {}}};
        if (queue.isStopped)
            return {false, Failure{stopped(), queue.message}};
        return {};
    }

    QString notInstalled() const { return "the printer " + quoted + " is not installed"; }
    QString stopped() const { return "the printer " + quoted + " is stopped"; }

    static QString text(ipp_t* answer, const char* attribute) {
        return QString::fromUtf8(ippGetString(ippFindAttribute(answer, attribute, IPP_TAG_TEXT), 0, nullptr));
    }

    /// A request on this queue, or on one of its jobs. The print system's reasons stand in our messages, which are in
    /// English whatever the workstation's language, and a job speaks the language of the request that made it.
    ipp_t* request(ipp_op_t operation, int job = 0) const {
        ipp_t* request = ippNewRequest(operation);
        ipp_attribute_t* language = ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE);
        ippSetString(request, &language, 0, "en");
        char uri[HTTP_MAX_URI];
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                         name.toUtf8().constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
        if (job)
            ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        return request;
    }

    /// Null when the queue or the job is not known; throws when the print system does not answer or refuses.
    Answer ask(ipp_t* request) const {
        Answer answer(cupsDoRequest(server, request, "/"), ippDelete);
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            return {nullptr, ippDelete};
        if (!answer)
            notPrinted(notAnswering);
        if (isRefused(cupsLastError()))
            notPrinted(refusal());
        return answer;
    }

    template <size_t count>
    Answer ask(ipp_op_t operation, const char* const (&wanted)[count], int job = 0) const {
        ipp_t* question = request(operation, job);
        ippAddStrings(question, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", count, nullptr, wanted);
        return ask(question);
    }

    const QString quoted;
    const Server server;
};

/// The pages as one PDF document on the printer's paper, with only the pages of its page range.
QByteArray pdfOf(const Pages& pages, const QPrinter& printer) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(printer.docName());
    writer.setCreator("Ostravel");
    writer.setPageLayout(QPageLayout(printer.pageLayout().pageSize(), QPageLayout::Portrait, QMarginsF()));
    pages.print(writer, printer.pageRanges(), 1);
    return pdf;
}

/// The print system's options for the printer's copies, paper and sides.
class JobOptions {
public:
    explicit JobOptions(const QPrinter& printer) {
        add("media", printer.pageLayout().pageSize().key());
        add("sides", sides(printer.duplex()));
        if (printer.copyCount() > 1) {
            add("copies", QString::number(printer.copyCount()));
            add("multiple-document-handling", printer.collateCopies() ? "separate-documents-collated-copies"
                                                                      : "separate-documents-uncollated-copies");
        }
    }
    ~JobOptions() { cupsFreeOptions(count, options); }
    JobOptions(const JobOptions&) = delete;
    JobOptions& operator=(const JobOptions&) = delete;

    int count = 0;
    cups_option_t* options = nullptr;

private:
    void add(const char* option, const QString& value) {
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

/// Follows the jobs that still waited or printed when their print returned, while the program runs, and tells the
/// user of one that fails then.
class LateFailures : public QObject {
public:
    static void follow(const Queue& queue, int job, const QString& jobName) {
        static QPointer<LateFailures> instance;
        if (!instance)
            instance = new LateFailures;
        instance->followed.append({queue.serverName, queue.name, job, jobName, QDeadlineTimer(followOnFor)});
        instance->timer.start();
    }

private:
    struct Followed {
        QByteArray server;
        QString queue;
        int job = 0;
        QString jobName;
        QDeadlineTimer until;
    };

    LateFailures() : QObject(QCoreApplication::instance()) {
        timer.setInterval(lookOnEvery);
        connect(&timer, &QTimer::timeout, this, &LateFailures::look);
    }

    void look() {
        timer.stop();
        QStringList failures;
        erase_if(followed, [&](const Followed& each) {
            try {
                const Queue queue(each.server, each.queue);
                const Queue::Progress now = queue.follow(each.job);
                if (now.failure)
                    failures.append("The report \"" + each.jobName + "\" was not printed: " + now.failure->text() +
                                    "\r\nOnce the printer works, open the request again and print its report.");
                return now.hasLeft || now.failure || each.until.hasExpired();
            } catch (const Error&) {
                // A print system that does not answer now is asked again.
                return each.until.hasExpired();
            }
        });
        if (!followed.isEmpty())
            timer.start();
        for (const QString& failure : failures)
            showMessage(failure, QMessageBox::Critical, "Error");
    }

    QList<Followed> followed;
    QTimer timer;
};

} // namespace

QString checkPrinters(PrinterNeed need) {
    const Server server(cupsServer());
    cups_dest_t* printers = nullptr;
    const int count = server.answers() ? cupsGetDests2(server, &printers) : 0;
    const auto release = qScopeGuard([&] { cupsFreeDests(count, printers); });
    if (!server.answers() || (!count && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND && isRefused(cupsLastError())))
        fail(Error::PrinterFailed, "No printer can be reached: the print system does not answer.");
    if (!count)
        fail(Error::PrinterFailed, "No printer is installed.");
    const cups_dest_t* chosen = cupsGetDest(nullptr, nullptr, count, printers);
    if (!chosen && need == PrinterNeed::DefaultPrinter)
        fail(Error::PrinterFailed, "No printer is set as the default one.");
    return chosen ? QString::fromUtf8(chosen->name) : QString();
}

void printAndConfirm(const Pages& pages, QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        pages.print(printer);
        return;
    }
    const WaitCursor wait;
    const Queue queue(cupsServer(), printer.printerName());
    queue.checkReady();
    const JobOptions options(printer);
    const int job = queue.send(pdfOf(pages, printer), printer.docName(), options.count, options.options);
    for (const QDeadlineTimer bound(followWithinMilliseconds); !bound.hasExpired();
         QThread::msleep(lookEveryMilliseconds)) {
        Queue::Progress now;
        try {
            now = queue.follow(job);
        } catch (const Error&) {
            fail(Error::PrinterFailed, "The print system stopped answering after it took the report: the report may "
                                       "still print.");
        }
        if (now.failure)
            notPrinted(*now.failure);
        if (now.hasLeft)
            return;
    }
    LateFailures::follow(queue, job, printer.docName());
}

} // namespace ostravel
