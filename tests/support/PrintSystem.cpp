/*
 * Runs a cupsd out of temporary folders and reads back what it printed, from its page log and from
 * the PDF file that its queue writes. The environment must be set before libcups is first called;
 * the constructor checks this and writes the configuration, after which the daemon is launched,
 * given queues through the command-line tools, and ended. Socket, configuration and state lie in
 * one place shared by the whole run, so only one PrintSystem may live at a time; spool, logs and
 * output belong to the instance.
 */
#include "support/PrintSystem.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <csignal>

namespace ostravel {

namespace {

const QString pdfDriver = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
constexpr int patienceMilliseconds = 30000;

// Daemons and administration tools often lie in sbin folders that an ordinary user's PATH leaves
// out. Empty when neither search finds the program, which missing() relies on.
QString program(const QString& name) {
    const QString onPath = QStandardPaths::findExecutable(name);
    return onPath.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/local/sbin"}) : onPath;
}

/// Lets the print system's filters, which run as another user, reach into the folder.
void openToFilters(const QString& folder) {
    // Adds to the present permissions, since QTemporaryDir makes its folder for the owner alone.
    QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                      QFile::ExeGroup);
}

/// The socket and folders where the print library looks, the same for the whole run: libcups reads them from the
/// environment once on each thread, at its first call there.
class Place {
public:
    Place() {
        openToFilters(folder.path());
        clear();
    }

    QString socket() const { return folder.filePath("cups.sock"); }
    /// The print library reads its settings, its print options and each local queue's driver file here.
    QString root() const { return folder.filePath("root"); }
    QString state() const { return folder.filePath("state"); }

    /// Leaves nothing of an earlier print system, such as a queue and its driver file.
    void clear() const {
        // The folders are made again under the same paths, because the environment and libcups go
        // on naming them.
        for (const QString& each : {root(), state()}) {
            QDir(each).removeRecursively();
            QDir().mkdir(each);
            openToFilters(each);
        }
    }

private:
    QTemporaryDir folder;
};

// Made at first use and kept until the program ends, so each PrintSystem gets the very paths that
// isolate() put in the environment.
const Place& place() {
    static const Place instance;
    return instance;
}

void write(const QString& file, const QString& text) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0)
        throw std::runtime_error("Cannot write " + file.toStdString());
}

template <class Condition>
bool awaitTrue(Condition condition) {
    for (const QDeadlineTimer deadline(patienceMilliseconds); !deadline.hasExpired(); QThread::msleep(20))
        if (condition())
            return true;
    // One last try, for a condition that came true during the final sleep.
    return condition();
}

} // namespace

// libcups never frees some texts that it copies from a queue's driver file.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    // LeakSanitizer looks this function up by name, and drops leaks that have a matching function
    // in their allocation stack.
    return "leak:_ppdCacheCreateWithPPD\n";
}

// GoogleTest finds this through the argument's namespace and shows a job in a failure as "Report",
// 2 pages of A4.
void PrintTo(const PrintSystem::Job& job, std::ostream* out) {
    *out << '"' << job.name.toStdString() << "\", " << job.pages << " pages of " << job.paper.toStdString();
}

void PrintSystem::isolate() {
    // libcups takes a server name that begins with a slash as a local socket. Programs started
    // later inherit these variables.
    qputenv("CUPS_SERVER", place().socket().toUtf8());
    qputenv("CUPS_SERVERROOT", place().root().toUtf8());
    qputenv("CUPS_STATEDIR", place().state().toUtf8());
    // In place of the user's own settings, which could ask for encryption that a local socket does not offer.
    qputenv("CUPS_ENCRYPTION", "IfRequested");
    // Each names a default printer of the workstation's.
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
}

QString PrintSystem::missing() {
    for (const char* name : {"cupsd", "lpadmin", "cupsreject", "cupsdisable"})
        if (program(name).isEmpty())
            return QString("%1 is not installed (scripts/install-packages installs it)").arg(name);
    if (!QFile::exists(pdfDriver))
        return pdfDriver + " is missing (scripts/install-packages installs it)";
    return {};
}

/// The print system's programs, and a printer's program of the tests' own beside its own printers' programs.
void makeProgramsFolder(const QString& folder) {
    const QDir system("/usr/lib/cups");
    QDir().mkpath(folder + "/backend");
    // ServerBin names a single folder, so the system's folders are linked into it whole. Only
    // backend is a real folder with a link for each file, so that another program can be put
    // beside them.
    for (const QString& each : system.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (each != "backend")
            QFile::link(system.filePath(each), folder + '/' + each);
    for (const QString& each : QDir(system.filePath("backend")).entryList(QDir::Files))
        QFile::link(system.filePath("backend/" + each), folder + "/backend/" + each);
    const QString unreachable = folder + "/backend/" + PrintSystem::unreachableScheme;
    // Called without arguments, a backend lists its devices; with a job's arguments it prints.
    // Here the job sets a printer state reason and a message through stderr, then sleeps to stay
    // active. With exec, a signal that cancels the job reaches the sleep itself.
    write(unreachable, QString("#!/bin/sh\n"
                               "test $# -eq 0 && echo 'network %1 \"Unknown\" \"A printer out of reach\"' && exit 0\n"
                               "echo 'STATE: +connecting-to-device' >&2\n"
                               "echo 'INFO: Attempting to reconstruct cross-reference table' >&2\n"
                               "exec sleep 600\n")
                           .arg(PrintSystem::unreachableScheme));
    QFile::setPermissions(unreachable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    openToFilters(folder);
    openToFilters(folder + "/backend");
}

PrintSystem::PrintSystem() {
    // cupsServer() gives the server that libcups has settled on for this thread, so a difference
    // shows that it read the environment too early.
    if (cupsServer() != place().socket())
        throw std::runtime_error("The print library looks elsewhere: PrintSystem::isolate() came after its first call");
    place().clear();
    for (const char* each : {"spool", "temp", "cache", "log", "out"})
        QDir(folder.path()).mkdir(each);
    makeProgramsFolder(folder.filePath("bin"));
    // Run as root, the print system hands the jobs to its filters as another user.
    openToFilters(folder.path());
    // FileDevice lets a queue have a file: device, which the default queue needs to write its PDF.
    write(place().root() + "/cups-files.conf",
          QString("ServerRoot %1\nStateDir %2\nRequestRoot %3/spool\nTempDir %3/temp\n"
                  "CacheDir %3/cache\nErrorLog %3/log/error_log\n"
                  "AccessLog %3/log/access_log\nPageLog %3/log/page_log\n"
                  "Printcap %3/printcap\nFileDevice Yes\nServerBin %3/bin\n")
              .arg(place().root(), place().state(), folder.path()));
    // The policy asks for no authentication, so lpadmin and the other commands run without a
    // password prompt.
    write(place().root() + "/cupsd.conf",
          QString("Listen %1\nBrowsing No\nWebInterface No\nLogLevel warn\nDirtyCleanInterval 0\n"
                  "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                  "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n"
                  "</Policy>\n")
              .arg(place().socket()));
}

// cupsd must have ended before its configuration and socket go. The instance's own folder is
// removed after this, with its member.
PrintSystem::~PrintSystem() {
    stop();
    place().clear();
}

void PrintSystem::start() {
    cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
    // With -f cupsd stays in the foreground, so the QProcess holds the daemon itself and its
    // process number serves for signals.
    cupsd.start(program("cupsd"),
                {"-f", "-c", place().root() + "/cupsd.conf", "-s", place().root() + "/cups-files.conf"});
    cupsd.waitForStarted(patienceMilliseconds);
    // Also ends when cupsd has exited, so that a bad start is reported at once and not after the
    // full 30 seconds. The state is therefore checked again below.
    const bool answers = awaitTrue([&] {
        http_t* server =
            httpConnect2(place().socket().toUtf8(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 100, nullptr);
        httpClose(server);
        return server || cupsd.state() == QProcess::NotRunning;
    });
    if (!answers || cupsd.state() == QProcess::NotRunning) {
        QFile log(folder.filePath("log/error_log"));
        log.open(QIODevice::ReadOnly);
        throw std::runtime_error("cupsd did not start: " + log.readAll().toStdString());
    }
}

void PrintSystem::stop() {
    // Without a process, processId() is 0, and kill() with 0 would signal the caller's whole
    // process group.
    if (cupsd.state() == QProcess::NotRunning)
        return;
    // A stopped process does not act on the termination signal until it is continued. For a
    // running one this changes nothing.
    resume();
    cupsd.terminate();
    cupsd.waitForFinished(patienceMilliseconds);
}

void PrintSystem::addQueue(const QString& paper) {
    // After -p, -E enables the queue and lets it accept jobs; before it, it would ask for
    // encryption.
    command("lpadmin", {"-p", queue, "-E", "-v", "file://" + output(), "-P", pdfDriver, "-o", "PageSize=" + paper});
    command("lpadmin", {"-d", queue});
}

void PrintSystem::addQueue(const QString& name, const QString& deviceUri, const QStringList& options) {
    command("lpadmin", QStringList{"-p", name, "-E", "-v", deviceUri, "-P", pdfDriver} + options);
}

// The socket stays open meanwhile, so a client that connects waits for an answer and is not
// refused.
void PrintSystem::pause() {
    kill(pid_t(cupsd.processId()), SIGSTOP);
}

void PrintSystem::resume() {
    kill(pid_t(cupsd.processId()), SIGCONT);
}

QString PrintSystem::outputText() const {
    QProcess pdftotext;
    // The file can exist while a job is still writing it, so the queue must be idle too. When the
    // wait runs out, the text is read from whatever is there.
    awaitTrue([&] { return QFile::exists(output()) && activeJobs() == 0; });
    pdftotext.start("pdftotext", {"-layout", output(), "-"});
    pdftotext.waitForFinished(patienceMilliseconds);
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QString PrintSystem::server() const {
    return place().socket();
}

void PrintSystem::command(const QString& name, const QStringList& arguments) {
    QProcess run;
    // Puts the command's error output into the exception's text.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(program(name), QStringList{"-h", place().socket()} + arguments);
    run.waitForFinished(patienceMilliseconds);
    const QString said = QString::fromUtf8(run.readAll());
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        throw std::runtime_error((name + ' ' + arguments.join(' ') + " failed: " + said).toStdString());
}

// A log line "Q mary 7 [04/Mar/2026:08:15:00 +0000] total 2 - localhost Lab report A4 one-sided"
// gives the job "Lab report" with 2 pages on A4. The name may hold spaces, because the two fields
// after it are single words. Other lines are skipped.
QList<PrintSystem::Job> PrintSystem::printed(qsizetype count) const {
    // PRINTER USER ID [TIME] total PAGES BILLING HOST NAME PAPER SIDES
    static const QRegularExpression line(R"(^\S+ \S+ \d+ \[[^\]]*\] total (\d+) \S* \S+ (.*) (\S+) \S+$)");
    QList<Job> jobs;
    awaitTrue([&] {
        // Each try reads the log from its start, so jobs found by the last one would count twice.
        jobs.clear();
        QFile log(folder.filePath("log/page_log"));
        if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
            return count == 0;
        for (const QString& text : QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts))
            if (const QRegularExpressionMatch match = line.match(text); match.hasMatch())
                jobs.append({match.captured(2), match.captured(1).toInt(), match.captured(3)});
        return jobs.size() >= count && activeJobs() == 0;
    });
    // After a timeout this may hold fewer than `count` jobs, and the test's comparison then shows
    // which came.
    return jobs;
}

int PrintSystem::activeJobs() const {
    cups_job_t* jobs = nullptr;
    // Asks for the jobs of all queues and all users. On an error the count is -1, so waits for 0
    // go on while cupsd does not answer.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return count;
}

} // namespace ostravel
