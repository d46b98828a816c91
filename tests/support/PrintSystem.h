#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

namespace ostravel {

/// A print system of the test's own: a cupsd with its configuration, spool and socket in temporary folders, and a
/// queue that writes each job to a PDF file. The program sees no other, and none at all while this one does not run.
class PrintSystem {
public:
    /// A name that no workstation gives its own queue, whose settings the user's print options could otherwise change.
    static constexpr char queue[] = "Ostravel_Test_Queue";
    /// The device "ostravel-unreachable:/" stands for a printer that cannot be reached: the print system says so in the
    /// printer's state, and keeps the job printing while it tries.
    static constexpr char unreachableScheme[] = "ostravel-unreachable";

    /// Points the print library of this program, and of the programs that it starts, at the socket and configuration
    /// folder of the tests' print system, where nothing answers until one starts: the workstation's print system, its
    /// queues and their driver files stay unseen. Must come before anything asks for a printer.
    static void isolate();
    /// Why none can be started here; empty when one can.
    static QString missing();

    PrintSystem();
    ~PrintSystem();
    PrintSystem(const PrintSystem&) = delete;
    PrintSystem& operator=(const PrintSystem&) = delete;

    void start();
    void stop();
    /// Adds the queue `queue`, on this paper, as the default.
    void addQueue(const QString& paper = "A4");
    /// Adds a queue of this name, not as the default, that sends its jobs to the device, with lpadmin's options such as
    /// {"-o", "printer-error-policy=stop-printer"}. Without a policy it tries again when the device fails.
    void addQueue(const QString& name, const QString& deviceUri, const QStringList& options = {});
    /// Stops the print system where it stands, as a system under load may, and lets it go on.
    void pause();
    void resume();
    /// Runs one of the print system's commands, such as cupsreject, on it.
    void command(const QString& program, const QStringList& arguments);

    struct Job {
        QString name;
        int pages = 0;
        QString paper;
        bool operator==(const Job&) const = default;
    };
    /// The jobs printed so far, in their order, once `count` of them have been and no other waits or prints.
    QList<Job> printed(qsizetype count) const;
    /// The jobs that wait or print.
    int activeJobs() const;
    /// Where the print system listens.
    QString server() const;
    /// The text of the PDF file that the queue wrote last, once it is written.
    QString outputText() const;
    /// The file that the queue wrote last.
    QString output() const { return folder.filePath(QString("out/%1.pdf").arg(queue)); }

private:
    QTemporaryDir folder;
    QProcess cupsd;
};

void PrintTo(const PrintSystem::Job& job, std::ostream* out);

} // namespace ostravel
