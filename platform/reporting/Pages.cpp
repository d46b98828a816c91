#include "platform/reporting/Pages.h"

#include "platform/automation/errors.h"
#include "platform/ui/look.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>

namespace ostravel {

namespace {

constexpr QRect bodyArea(56, 60, Pages::size.width() - 112, Pages::size.height() - 136);
constexpr QRect headerArea(bodyArea.left(), 22, bodyArea.width(), bodyArea.top() - 30);
constexpr QRect footerArea(bodyArea.left(), bodyArea.bottom() + 14, bodyArea.width(), 30);
constexpr int pageNumberWidth = 90;

QFont pageFont(int pixelSize) {
    QFont font = windowFont();
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void layOut(QTextDocument& document, const QString& html, int pixelSize, QSizeF page) {
    document.setUndoRedoEnabled(false);
    document.setDefaultFont(pageFont(pixelSize));
    document.setUseDesignMetrics(true);
    document.setDocumentMargin(0);
    document.setHtml(html);
    document.setPageSize(page);
}

void draw(QPainter& painter, const QTextDocument& document, QRect area, int offset) {
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, offset, area.width(), area.height());
    context.palette.setColor(QPalette::Text, Qt::black);
    painter.save();
    painter.translate(area.left(), area.top() - offset);
    painter.setClipRect(context.clip, Qt::IntersectClip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

Pages::Pages(const Report::Content& content) {
    layOut(body, content.body, 13, bodyArea.size());
    layOut(header, content.header, 10, QSizeF(headerArea.width(), -1));
    layOut(footer, content.footer, 10, QSizeF(footerArea.width() - pageNumberWidth, -1));
}

void Pages::paint(QPainter& painter, int page) const {
    draw(painter, body, bodyArea, page * bodyArea.height());
    painter.setPen(Qt::gray);
    if (page > 0 && !header.isEmpty()) {
        draw(painter, header, headerArea, 0);
        const int under = headerArea.top() + std::min(int(header.size().height()), headerArea.height()) + 4;
        painter.drawLine(headerArea.left(), under, headerArea.right(), under);
    }
    draw(painter, footer, footerArea, 0);
    painter.drawLine(footerArea.left(), footerArea.top() - 4, footerArea.right(), footerArea.top() - 4);
    painter.setPen(Qt::black);
    painter.setFont(pageFont(10));
    painter.drawText(footerArea, Qt::AlignRight | Qt::AlignTop, QString("Page %1 of %2").arg(page + 1).arg(count()));
}

void Pages::print(QPrinter& printer) const {
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        fail(Error::PrinterFailed, "The report could not be printed.");
    const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
    const double scale = std::min(paper.width() / size.width(), paper.height() / size.height());
    painter.translate((paper.width() - scale * size.width()) / 2, 0);
    painter.scale(scale, scale);

    const QPageRanges wanted = printer.pageRanges();
    bool first = true;
    for (int copy = 0; copy < (printer.supportsMultipleCopies() ? 1 : printer.copyCount()); ++copy) {
        for (int page = 0; page < count(); ++page) {
            if (!wanted.isEmpty() && !wanted.contains(page + 1))
                continue;
            if (!std::exchange(first, false))
                printer.newPage();
            paint(painter, page);
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        fail(Error::PrinterFailed, "The report could not be printed.");
}

} // namespace ostravel
