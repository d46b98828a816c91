#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <ostream>

namespace ostravel {

/// A print system of the test's own: a cupsd with its configuration, spool and socket in a temporary folder, and a
/// queue "PDF" that writes each job to a PDF file. While it lives, the program sees no other.
class PrintSystem {
public:
    /// Why none can be started here; empty when one can.
    static QString missing();

    PrintSystem();
    ~PrintSystem();
    PrintSystem(const PrintSystem&) = delete;
    PrintSystem& operator=(const PrintSystem&) = delete;

    void start();
    void stop();
    /// Adds the queue "PDF", on this paper, as the default.
    void addQueue(const QString& paper = "A4");
    /// Adds a queue of this name, not as the default, that sends its jobs to the device and stops when the device
    /// fails.
    void addQueue(const QString& name, const QString& deviceUri);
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
    QString server() const { return socket; }
    /// The file that the queue wrote last.
    QString output() const { return folder.filePath("out/PDF.pdf"); }

private:
    QTemporaryDir folder;
    const QString socket = folder.filePath("cups.sock");
    QProcess cupsd;
};

void PrintTo(const PrintSystem::Job& job, std::ostream* out);

} // namespace ostravel
