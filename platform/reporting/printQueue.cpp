/*
 * Asks the print system over IPP for the state of a printer or a job, cancels jobs, and puts a
 * printer's state into words. A PrintServer holds one connection and the deadline for what is
 * asked on it; a PrintQueue builds the requests for one queue and sends them there. A queue or job
 * that is not found gives an empty state, while silence or a refusal throws PrintSystemFailure.
 */
#include "platform/reporting/printQueue.h"

#include <algorithm>
#include <utility>

namespace ostravel {

namespace {

/// How often a request that waits for its answer looks at its deadline.
constexpr double lookAtTheDeadlineEverySeconds = 0.1;

/// The words for the printer-state-reasons that a user can act on; the others are named by their keyword.
constexpr std::pair<const char*, const char*> reasonWords[] = {
    {"connecting-to-device", "it cannot be reached"},
    {"offline", "it is offline"},
    {"timed-out", "it does not answer"},
    {"paused", "it is paused"},
    {"shutdown", "it is switched off"},
    {"media-empty", "it is out of paper"},
    {"media-needed", "it needs paper"},
    {"media-jam", "its paper is jammed"},
    {"toner-empty", "it is out of toner"},
    {"marker-supply-empty", "it is out of ink or toner"},
    {"door-open", "a door of it is open"},
    {"cover-open", "a cover of it is open"},
    {"input-tray-missing", "a tray of it is missing"},
    {"output-area-full", "its output tray is full"},
    {"cups-missing-filter", "its driver lacks a filter"},
    {"spool-area-full", "the print system has no room for jobs"},
};

// Compared after reasonKeyword() has removed the severity, so these stand without one.
constexpr const char* unreachableReasons[] = {"connecting-to-device", "offline", "timed-out"};

/// A keyword without the severity that a printer may add to it.
QString reasonKeyword(QString reason) {
    // At most one ending is removed: `media-empty-error` becomes `media-empty`.
    for (const char* severity : {"-error", "-warning", "-report"})
        if (reason.endsWith(severity))
            return reason.chopped(int(strlen(severity)));
    return reason;
}

// An attribute that the answer lacks counts as having no values, so the list is then empty, just
// as it is for the keyword `none`.
QStringList keywords(ipp_t* answer, const char* attribute) {
    QStringList all;
    ipp_attribute_t* found = ippFindAttribute(answer, attribute, IPP_TAG_KEYWORD);
    for (int index = 0; index < ippGetCount(found); ++index)
        if (const QString keyword = QString::fromUtf8(ippGetString(found, index, nullptr)); keyword != "none")
            all << keyword;
    return all;
}

} // namespace

// libcups keeps only the outcome of the latest request, so this must be called before another one
// is made.
QString refusalOfLastRequest() {
    return "the print system refused it (" + QString::fromUtf8(cupsLastErrorString()) + ')';
}

// The status codes up to this one are the successful ones, including those that add a remark to
// the success.
bool isRefused(ipp_status_t status) {
    return status > IPP_STATUS_OK_EVENTS_COMPLETE;
}

// An expired deadline has 0 ms left, so the attempt to connect is given at least 1 ms. It may
// leave `http` null.
PrintServer::PrintServer(const QByteArray& name, const QDeadlineTimer& deadline)
    : name(name), deadline(deadline), http(httpConnect2(name, ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                                        int(std::max<qint64>(1, deadline.remainingTime())), nullptr)) {
    // The callback runs each time 0.1 seconds pass without data; 1 goes on waiting and 0 gives up.
    // It reads the caller's deadline through its address, so that object must outlive the
    // connection.
    if (http)
        httpSetTimeout(
            http, lookAtTheDeadlineEverySeconds,
            [](http_t*, void* deadline) { return int(!static_cast<const QDeadlineTimer*>(deadline)->hasExpired()); },
            const_cast<QDeadlineTimer*>(&deadline));
}

PrintServer::~PrintServer() {
    httpClose(http);
}

bool PrinterState::isUnreachable() const {
    return std::ranges::any_of(reasons, [](const QString& reason) {
        return std::ranges::find(unreachableReasons, reasonKeyword(reason)) != std::end(unreachableReasons);
    });
}

// For example "stopped: it is out of paper". A reason without words of its own is quoted with its
// severity. Two reasons that differ only in severity give the same words, which are said once.
QString PrinterState::words() const {
    QString words = isStopped() ? "stopped" : state == IPP_PSTATE_PROCESSING ? "printing" : "idle";
    QStringList said;
    for (const QString& reason : reasons) {
        const QString keyword = reasonKeyword(reason);
        const auto known = std::ranges::find_if(reasonWords, [&](const auto& each) { return keyword == each.first; });
        said << (known == std::end(reasonWords) ? "the print system says \"" + reason + '"' : known->second);
    }
    said.removeDuplicates();
    return said.isEmpty() ? words : words + ": " + said.join(", ");
}

// A name such as `office/draft` names an instance of the queue `office`. Requests go to the queue,
// while `quoted` keeps the whole name.
PrintQueue::PrintQueue(const PrintServer& server, const QString& printer)
    : server(server), queue(printer.section('/', 0, 0)), quoted('"' + printer + '"') {}

PrinterState PrintQueue::printerState() const {
    static const char* const wanted[] = {"printer-state", "printer-state-reasons", "printer-is-accepting-jobs"};
    const IppAnswer answer = ask(IPP_OP_GET_PRINTER_ATTRIBUTES, wanted);
    if (!answer)
        return {};
    // An attribute missing from the answer reads as 0, so a printer that does not say whether it
    // accepts jobs counts as not accepting them.
    return {true, ippGetBoolean(ippFindAttribute(answer.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN), 0) != 0,
            ipp_pstate_t(ippGetInteger(ippFindAttribute(answer.get(), "printer-state", IPP_TAG_ENUM), 0)),
            keywords(answer.get(), "printer-state-reasons")};
}

JobState PrintQueue::jobState(int job) const {
    static const char* const wanted[] = {"job-state", "job-state-reasons"};
    const IppAnswer answer = ask(IPP_OP_GET_JOB_ATTRIBUTES, wanted, job);
    if (!answer)
        return {};
    return {true, ipp_jstate_t(ippGetInteger(ippFindAttribute(answer.get(), "job-state", IPP_TAG_ENUM), 0)),
            keywords(answer.get(), "job-state-reasons")};
}

// Makes an attempt only: once the server may not be asked it does nothing, and a refusal goes
// unreported. The answer is still freed here.
void PrintQueue::cancel(int job) const {
    if (server.mayAsk())
        ippDelete(cupsDoRequest(server, request(IPP_OP_CANCEL_JOB, job), "/jobs/"));
}

/// The print system's state reasons are keywords whatever the language; the refusals that stand in our English
/// messages come in the language of the request.
ipp_t* PrintQueue::request(ipp_op_t operation, int job) const {
    ipp_t* request = ippNewRequest(operation);
    // ippNewRequest() has already put the language in. It is changed in place because IPP wants
    // the character set and the language as the first two attributes, in that order.
    ipp_attribute_t* language = ippFindAttribute(request, "attributes-natural-language", IPP_TAG_LANGUAGE);
    ippSetString(request, &language, 0, "en");
    char uri[HTTP_MAX_URI];
    // Encodes characters of the queue's name that may not stand in a URI as they are.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.toUtf8().constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    // 0 stands for no job, as in a question about the printer itself.
    if (job)
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

/// Null when the queue or the job is not known.
IppAnswer PrintQueue::ask(ipp_t* request) const {
    // Without a connection of its own, libcups would ask on one that waits without bound; and once the time is up, a
    // request would still wait a while before it gives up.
    if (!server.mayAsk()) {
        // cupsDoRequest() frees the request that it is given; one that is never sent must be freed
        // here.
        ippDelete(request);
        throw PrintSystemFailure(printSystemSilent);
    }
    IppAnswer answer(cupsDoRequest(server, request, "/"), ippDelete);
    // Comes before the check for refusals, because this status is one of them and would otherwise
    // throw.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        return {nullptr, ippDelete};
    if (!answer)
        throw PrintSystemFailure(printSystemSilent);
    if (isRefused(cupsLastError()))
        throw PrintSystemFailure(refusalOfLastRequest());
    return answer;
}

// Takes the array by reference so that its length comes from its type and cannot disagree with the
// names listed.
template <size_t count>
IppAnswer PrintQueue::ask(ipp_op_t operation, const char* const (&wanted)[count], int job) const {
    ipp_t* question = request(operation, job);
    ippAddStrings(question, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", count, nullptr, wanted);
    return ask(question);
}

} // namespace ostravel
