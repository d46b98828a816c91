#include "platform/reporting/reportsOnTheirWay.h"

#include "platform/reporting/printQueue.h"
#include "platform/reporting/printSystem.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

namespace ostravel {

namespace {

constexpr std::chrono::milliseconds lookEvery{500};
/// How long one look may wait for the print system.
constexpr std::chrono::seconds answerWithin{5};
/// How long a printer may stay out of reach while the print system tries again, before its job counts as failed: a
/// printer that wakes up takes some seconds to answer.
constexpr std::chrono::seconds unreachableFor{15};
/// How long a job may wait or print before the user hears that it has not come out: a printer's program may try to
/// reach it again and again without saying so in the printer's state.
constexpr std::chrono::seconds printingFor{60};
/// How long the print system may stay silent before the user hears that the report's fate is not known.
constexpr std::chrono::seconds silentFor{15};

qint64 milliseconds(std::chrono::seconds duration) {
    return std::chrono::milliseconds(duration).count();
}

QString quotedName(const JobOnItsWay& job) {
    return "The report \"" + job.jobName + '"';
}

QString whatToDoAfterAFailure(const JobOnItsWay& job) {
    return job.resultIsVerified ? "The result is verified: once the printer works, open the request again and print "
                                  "its report."
                                : "Once the printer works, open the request again and print its report.";
}

QString whatToDoWhenNotKnown(const JobOnItsWay& job) {
    return job.resultIsVerified
               ? "The result is verified: if the report does not come out, open the request again and print it."
               : "If the report does not come out, open the request again and print it.";
}

/// Runs on the follower's thread: asks the print system about each job, and hands what the user must hear to `tell`,
/// and each job that has settled to `settled`.
class Follower : public QObject {
public:
    Follower() {
        timer.setInterval(lookEvery);
        connect(&timer, &QTimer::timeout, this, &Follower::lookAtEach);
    }

    void add(const JobOnItsWay& job) {
        Followed added{job};
        added.since.start();
        jobs.append(added);
        timer.start();
    }

    std::function<void(const QString&)> tell;
    std::function<void(const JobOnItsWay&)> settled;

private:
    struct Followed {
        JobOnItsWay job;
        QElapsedTimer unreachable;
        QElapsedTimer silent;
        bool toldSilent = false;
        QElapsedTimer since;
        bool toldNotOut = false;
    };

    void lookAtEach() {
        for (auto each = jobs.begin(); each != jobs.end();) {
            if (hasSettled(*each)) {
                settled(each->job);
                each = jobs.erase(each);
            } else {
                ++each;
            }
        }
        if (jobs.isEmpty())
            timer.stop();
    }

    /// Whether the job has settled: it has left the print system, or it failed and was told.
    bool hasSettled(Followed& followed) {
        const JobOnItsWay& job = followed.job;
        const QDeadlineTimer deadline(answerWithin);
        const PrintServer server(job.server, deadline);
        const PrintQueue queue(server, job.printer);
        try {
            const JobState now = queue.jobState(job.job);
            followed.silent.invalidate();
            if (!now.isKnown || now.state == IPP_JSTATE_COMPLETED) {
                if (job.withdrawn && now.isKnown)
                    tell(quotedName(job) + " was printed after all on " + queue.printer() + '.');
                return true;
            }
            if (job.withdrawn) {
                queue.cancel(job.job);
                return true;
            }
            const PrinterState printer = queue.printerState();
            if (const QString cause = failure(followed, now, printer, queue); !cause.isEmpty()) {
                const bool cancels = now.state != IPP_JSTATE_CANCELED && now.state != IPP_JSTATE_ABORTED;
                if (cancels)
                    queue.cancel(job.job);
                tell(quotedName(job) + " was not printed: " + cause + ".\r\n" +
                     (printer.isInstalled ? capitalised(queue.printerIs(printer)) + ".\r\n" : QString()) +
                     (cancels ? "Its job is cancelled, so that it cannot print later.\r\n" : QString()) +
                     whatToDoAfterAFailure(job));
                return true;
            }
            if (!followed.toldNotOut && followed.since.elapsed() >= milliseconds(printingFor)) {
                followed.toldNotOut = true;
                tell(QString("%1 has not come out of %2 in %3 seconds: whether it prints is not known.\r\n%4.\r\n%5")
                         .arg(quotedName(job), queue.printer())
                         .arg(printingFor.count())
                         .arg(capitalised(queue.printerIs(printer)), whatToDoWhenNotKnown(job)));
            }
        } catch (const PrintSystemFailure&) {
            if (!followed.silent.isValid())
                followed.silent.start();
            if (!followed.toldSilent && followed.silent.elapsed() >= milliseconds(silentFor)) {
                followed.toldSilent = true;
                tell("The print system stopped answering after it took the report \"" + job.jobName + "\" for " +
                     queue.printer() + ": whether it prints is not known.\r\n" + whatToDoWhenNotKnown(job));
            }
        }
        return false;
    }

    /// Why the job counts as failed; empty while it may still print.
    static QString failure(Followed& followed, const JobState& job, const PrinterState& printer,
                           const PrintQueue& queue) {
        switch (job.state) {
        case IPP_JSTATE_CANCELED:
            return "its job was cancelled on " + queue.printer();
        case IPP_JSTATE_ABORTED:
            return queue.printer() + " could not print it";
        case IPP_JSTATE_STOPPED:
            return queue.printer() + " stopped it";
        case IPP_JSTATE_HELD:
            return queue.printer() + " holds it" +
                   (job.reasons.contains("job-hold-until-specified") ? " until someone releases it" : QString());
        default:
            break;
        }
        if (!printer.isInstalled)
            return queue.printer() + " is no longer installed";
        if (printer.isStopped())
            return queue.printerIs(printer);
        if (!printer.isUnreachable()) {
            followed.unreachable.invalidate();
            return {};
        }
        if (!followed.unreachable.isValid())
            followed.unreachable.start();
        return followed.unreachable.elapsed() >= milliseconds(unreachableFor) ? queue.printer() + " cannot be reached"
                                                                              : QString();
    }

    static QString capitalised(QString text) {
        text[0] = text[0].toUpper();
        return text;
    }

    QList<Followed> jobs;
    QTimer timer{this};
};

/// Lives on the window's thread: hands the jobs to the follower, and shows what it tells.
class ReportsOnTheirWay : public QObject {
public:
    static ReportsOnTheirWay* instance(bool make) {
        static QPointer<ReportsOnTheirWay> made;
        if (!made && make && QCoreApplication::instance()) {
            made = new ReportsOnTheirWay;
            // Ended before the application is, since the follower's thread gets no events after that.
            qAddPostRoutine([] { delete made.data(); });
        }
        return made;
    }

    void follow(const JobOnItsWay& job) {
        onTheirWay.append(job);
        QMetaObject::invokeMethod(
            follower, [follower = follower, job] { follower->add(job); }, Qt::QueuedConnection);
    }

    void await() {
        if (onTheirWay.isEmpty())
            return;
        QProgressDialog notice(frontWindow());
        notice.setObjectName("frmReportsOnTheirWay");
        notice.setWindowTitle("Ostravel");
        notice.setWindowModality(Qt::ApplicationModal);
        notice.setCancelButton(nullptr);
        notice.setRange(0, 0);
        notice.setMinimumDuration(0);
        QStringList names;
        for (const JobOnItsWay& job : onTheirWay)
            names << '"' + job.jobName + '"';
        notice.setLabelText(QString("Waiting for the print system to print %1, at most %2 seconds.")
                                .arg(names.join(", "))
                                .arg(jobsOnTheirWayBound.count()));
        notice.show();
        QEventLoop loop;
        whenSettled = [&] {
            if (onTheirWay.isEmpty())
                loop.quit();
        };
        QTimer::singleShot(jobsOnTheirWayBound, &loop, &QEventLoop::quit);
        loop.exec();
        whenSettled = {};
        notice.hide();
        for (const JobOnItsWay& job : std::exchange(onTheirWay, {}))
            showMessage(quotedName(job) + " had not left the print system for the printer \"" + job.printer +
                            "\" when the program ended: whether it prints is not known.\r\n" +
                            whatToDoWhenNotKnown(job),
                        QMessageBox::Warning, "Error");
    }

private:
    ReportsOnTheirWay() : QObject(QCoreApplication::instance()) {
        follower->moveToThread(&thread);
        const QPointer<ReportsOnTheirWay> self = this;
        follower->tell = [self](const QString& text) {
            QMetaObject::invokeMethod(
                self, [text] { showMessage(text, QMessageBox::Critical, "Error"); }, Qt::QueuedConnection);
        };
        follower->settled = [self](const JobOnItsWay& job) {
            QMetaObject::invokeMethod(
                self,
                [self, job] {
                    self->onTheirWay.removeIf(
                        [&](const JobOnItsWay& each) { return each.server == job.server && each.job == job.job; });
                    if (self->whenSettled)
                        self->whenSettled();
                },
                Qt::QueuedConnection);
        };
        thread.setObjectName("print follower");
        thread.start();
    }

    ~ReportsOnTheirWay() override {
        // Deleted on its own thread, whose timers it holds, while that thread still runs.
        QMetaObject::invokeMethod(
            follower, [follower = follower] { delete follower; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    QThread thread;
    Follower* const follower = new Follower;
    QList<JobOnItsWay> onTheirWay;
    std::function<void()> whenSettled;
};

} // namespace

void followOffTheWindowsThread(const JobOnItsWay& job) {
    if (ReportsOnTheirWay* reports = ReportsOnTheirWay::instance(true))
        reports->follow(job);
}

void awaitReportsOnTheirWay() {
    if (ReportsOnTheirWay* reports = ReportsOnTheirWay::instance(false))
        reports->await();
}

} // namespace ostravel
