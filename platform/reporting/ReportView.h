#pragma once

#include "platform/reporting/Pages.h"

#include <QScrollArea>

#include <memory>

namespace ostravel {

/// Shows the pages of a report one below the other.
class ReportView : public QScrollArea {
public:
    ReportView();

    void setContent(const Report::Content& content);
    const Pages& pages() const { return *shown; }

    /// Asks for a printer or a PDF file, and prints. Returns false when the user cancels.
    bool PrintReport();

    QSize sizeHint() const override;

private:
    class Sheets;
    std::unique_ptr<Pages> shown;
};

/// Prints on the default printer without asking.
void printDirectly(const Report& report);

} // namespace ostravel
