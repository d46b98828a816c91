#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

#include <cups/cups.h>

#include <memory>
#include <stdexcept>

namespace ostravel {

/// The print system did not answer in time, or refused a request: `cause` says which, in words that follow "The report
/// was not printed: ".
class PrintSystemFailure : public std::runtime_error {
public:
    explicit PrintSystemFailure(const QString& cause) : std::runtime_error(cause.toStdString()), cause(cause) {}
    const QString cause;
};

constexpr char printSystemSilent[] = "the print system does not answer";

/// A connection to the print system on which every request, connecting included, gives up once `deadline` has passed.
class PrintServer {
public:
    /// `deadline` must outlive the connection.
    PrintServer(const QByteArray& name, const QDeadlineTimer& deadline);
    ~PrintServer();
    PrintServer(const PrintServer&) = delete;
    PrintServer& operator=(const PrintServer&) = delete;

    bool isConnected() const { return http != nullptr; }
    /// Whether a request may still be made: connected, and with time left.
    bool mayAsk() const { return http && !deadline.hasExpired(); }
    operator http_t*() const { return http; }

    const QByteArray name;

private:
    const QDeadlineTimer& deadline;
    http_t* const http;
};

using IppAnswer = std::unique_ptr<ipp_t, decltype(&ippDelete)>;

/// How a printer stands, as the print system tells it: its state and the reasons that it gives for it, not the last
/// words of a filter, which can be any line of its log.
struct PrinterState {
    bool isInstalled = false;
    bool isAccepting = false;
    ipp_pstate_t state = IPP_PSTATE_IDLE;
    /// The printer-state-reasons keywords, without "none".
    QStringList reasons;

    bool isStopped() const { return state == IPP_PSTATE_STOPPED; }
    /// Whether a reason says that the printer cannot be reached, while the print system tries again.
    bool isUnreachable() const;
    /// "stopped: it cannot be reached", "printing", ...
    QString words() const;
};

struct JobState {
    /// False once the print system keeps no record of the job: its history may be switched off or purged.
    bool isKnown = false;
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QStringList reasons;
};

/// A queue of the print system, "name" or "name/instance", asked over a connection of the caller's.
class PrintQueue {
public:
    PrintQueue(const PrintServer& server, const QString& printer);

    /// Throws PrintSystemFailure when the print system does not answer or refuses.
    PrinterState printerState() const;
    JobState jobState(int job) const;
    void cancel(int job) const;

    /// The queue's name, in quotes, after "the printer".
    QString printer() const { return "the printer " + quoted; }
    /// "the printer "X" is stopped: it is paused", from what the print system now says of it.
    QString printerIs(const PrinterState& state) const { return printer() + " is " + state.words(); }

    const PrintServer& server;
    /// The name of the queue, without its instance: the print system's job and printer requests name the queue.
    const QString queue;

private:
    ipp_t* request(ipp_op_t operation, int job = 0) const;
    IppAnswer ask(ipp_t* request) const;
    template <size_t count>
    IppAnswer ask(ipp_op_t operation, const char* const (&wanted)[count], int job = 0) const;

    const QString quoted;
};

/// "the print system refused it (its words)", for the last request on this thread.
QString refusalOfLastRequest();
bool isRefused(ipp_status_t status);

} // namespace ostravel
