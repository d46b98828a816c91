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
    setContent({});
}

void ReportView::setContent(const Report::Content& content) {
    shown = std::make_unique<Pages>(content);
    widget()->resize(sheetPitch.width(), content.body.isEmpty() ? 0 : gap + shown->count() * sheetPitch.height());
    widget()->update();
}

std::unique_ptr<QPrinter> ReportView::askForPrinter(const QString& jobName) {
    // Qt's dialog would offer only a PDF file, named by a folder.
    checkPrinters(PrinterNeed::AnyPrinter);
    auto printer = std::make_unique<QPrinter>();
    printer->setDocName(jobName);
    QPrintDialog dialog(printer.get(), this);
    dialog.setMinMax(1, shown->count());
    if (execInFront(dialog) != QDialog::Accepted)
        return nullptr;
    return printer;
}

void ReportView::print(QPrinter& printer) const {
    printAndConfirm(*shown, printer);
}

QSize ReportView::sizeHint() const {
    return {sheetPitch.width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 400};
}

void printDirectly(const Report& report, const QString& jobName) {
    const QString printerName = checkPrinters(PrinterNeed::DefaultPrinter);
    QPrinter printer;
    printer.setPrinterName(printerName);
    printer.setDocName(jobName);
    printAndConfirm(Pages(report.render()), printer);
}

} // namespace ostravel
