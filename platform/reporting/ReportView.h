#pragma once

#include "platform/reporting/Pages.h"

#include <QScrollArea>

#include <memory>

class QPrinter;

namespace ostravel {

class PrintJob;

/// Shows the pages of a report one below the other.
class ReportView : public QScrollArea {
public:
    ReportView();

    void setContent(const Report::Content& content);
    const Pages& pages() const { return *shown; }

    /// Asks for a printer or a PDF file for a job of this name, once `print` has found that the print system offers
    /// printers. Null when the user cancels.
    std::unique_ptr<QPrinter> askForPrinter(PrintJob& print, const QString& jobName);
    /// Prints the pages shown on the printer chosen, and returns once the print system has them or the file is
    /// written; throws when they were not printed.
    void print(PrintJob& print, QPrinter& printer, bool resultIsVerified) const;

    QSize sizeHint() const override;

private:
    class Sheets;
    std::unique_ptr<Pages> shown;
};

/// Prints on the default printer without asking.
void printDirectly(const Report& report, const QString& jobName);

} // namespace ostravel
