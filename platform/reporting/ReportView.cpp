/*
 * Shows the pages as white sheets in a scroll area and hands them to a printer or a PDF file.
 * setContent() lays the content out anew as Pages, and both painting and printing draw on that one
 * object, so what is printed is what was last shown. printDirectly() does without the view.
 */
#include "platform/reporting/ReportView.h"

#include "platform/reporting/printSystem.h"
#include "platform/ui/messages.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>

namespace ostravel {

namespace {

constexpr int gap = 12;
// 818 by 1135 pixels: page 0 starts at y = 12 and page 1 at 1147, which is 12 below the end of
// page 0.
constexpr QSize sheetPitch = Pages::size + QSize(2 * gap, gap);

} // namespace

class ReportView::Sheets : public QWidget {
public:
    explicit Sheets(const ReportView& view) : view(view) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (int page = 0; page < view.pages().count(); ++page) {
            const QRect sheet(QPoint(gap, gap + page * sheetPitch.height()), Pages::size);
            if (!sheet.intersects(event->rect()))
                continue;
            painter.fillRect(sheet, Qt::white);
            // Painting a page moves the origin and changes the pen and the font, which the next
            // sheet must find as they were.
            painter.save();
            painter.setClipRect(event->rect());
            painter.translate(sheet.topLeft());
            view.pages().paint(painter, page);
            painter.restore();
        }
    }

private:
    const ReportView& view;
};

ReportView::ReportView() {
    setBackgroundRole(QPalette::Mid);
    setAlignment(Qt::AlignHCenter);
    setWidget(new Sheets(*this));
    // Gives pages() an object to refer to from the start. The widget must be set before, since
    // setContent() resizes it.
    setContent({});
}

void ReportView::setContent(const Report::Content& content) {
    shown = std::make_unique<Pages>(content);
    // Without a body no sheet shows; three pages give a height of 12 + 3 * 1135 = 3417.
    widget()->resize(sheetPitch.width(), content.body.isEmpty() ? 0 : gap + shown->count() * sheetPitch.height());
    widget()->update();
}

std::unique_ptr<QPrinter> ReportView::askForPrinter(PrintJob& print, const QString& jobName) {
    // Qt asks the print system with requests of its own, which wait without bound: only once ours had an answer.
    std::unique_ptr<QPrinter> printer;
    // Declared after the printer that it points to, so that it is destroyed first.
    std::optional<QPrintDialog> dialog;
    {
        const WaitCursor wait;
        printer = std::make_unique<QPrinter>();
        printer->setDocName(jobName);
        dialog.emplace(printer.get(), this);
    }
    dialog->setMinMax(1, shown->count());
    bool accepted = false;
    print.whileTheUserAnswers([&] { accepted = execInFront(*dialog) == QDialog::Accepted; });
    return accepted ? std::move(printer) : nullptr;
}

void ReportView::print(PrintJob& print, QPrinter& printer, bool resultIsVerified) const {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        shown->print(printer);
    else
        print.send(*shown, PrintSettings::of(printer), resultIsVerified);
}

QSize ReportView::sizeHint() const {
    return {sheetPitch.width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 400};
}

void printDirectly(const Report& report, const QString& jobName) {
    PrintJob print(PrinterNeed::DefaultPrinter);
    print.checkPrinter(print.defaultPrinter);
    const PrintSettings settings{
        .printer = print.defaultPrinter, .jobName = jobName, .paper = print.defaultPaper(print.defaultPrinter)};
    print.send(Pages(report.render()), settings, false);
}

} // namespace ostravel
