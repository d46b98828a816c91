#include "platform/reporting/Pages.h"

#include "platform/automation/errors.h"
#include "platform/ui/look.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>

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

/// A block of the body, or a table or other frame in it.
struct Part {
    QTextFrame* frame = nullptr;
    QTextBlock block;

    bool isBlank() const { return !frame && block.text().trimmed().isEmpty(); }
    bool isHeading() const { return !frame && block.blockFormat().headingLevel() > 0; }
    QRectF rect(const QAbstractTextDocumentLayout& layout) const {
        return frame ? layout.frameBoundingRect(frame) : layout.blockBoundingRect(block);
    }
    bool holds(int position) const {
        return frame ? frame->firstPosition() <= position && position <= frame->lastPosition()
                     : block.contains(position);
    }
    void breakPageBefore() const {
        if (frame) {
            QTextFrameFormat format = frame->frameFormat();
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            frame->setFrameFormat(format);
        } else {
            QTextBlockFormat format;
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(block).mergeBlockFormat(format);
        }
    }
};

/// Where the anchor of that name stands, or -1.
int anchorPosition(const QTextDocument& document, const QString& name) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().anchorNames().contains(name))
                return fragment.fragment().position();
    return -1;
}

QList<Part> topLevelParts(const QTextDocument& document) {
    QList<Part> parts;
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it)
        parts << Part{it.currentFrame(), it.currentBlock()};
    return parts;
}

} // namespace

void keepClosingWithLastSection(QTextDocument& document) {
    QList<Part> parts = topLevelParts(document);
    while (!parts.isEmpty() && parts.last().isBlank())
        parts.removeLast();
    const int anchor = anchorPosition(document, "closing");
    const auto closing = std::ranges::find_if(parts, [&](const Part& part) { return part.holds(anchor); });
    auto start = std::make_reverse_iterator(closing);
    while (start != parts.rend() && start->isBlank())
        ++start;
    if (closing == parts.end() || start == parts.rend())
        return;
    const auto headingOrTableFrom = [&](auto part) {
        while (part != parts.rend() && !part->frame && !part->isHeading())
            ++part;
        return part;
    };
    start = headingOrTableFrom(start);
    if (start == parts.rend())
        start = std::prev(parts.rend());
    // A table belongs to the heading above it, also across the heading's text.
    if (const auto heading = headingOrTableFrom(std::next(start));
        start->frame && heading != parts.rend() && heading->isHeading())
        start = heading;

    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const double pageHeight = document.pageSize().height();
    const auto page = [&](double y) { return int(y / pageHeight); };
    const double end = parts.last().rect(layout).bottom();
    const auto partsFrom = [&](const Part& part) {
        const double top = part.rect(layout).top();
        return page(top) != page(end - 1) && end - top <= pageHeight;
    };
    // A section longer than a page at least leaves the signatures whole.
    if (partsFrom(*start))
        start->breakPageBefore();
    else if (partsFrom(*closing))
        closing->breakPageBefore();
}

Pages::Pages(const Report::Content& content) {
    layOut(body, content.body, 13, bodyArea.size());
    keepClosingWithLastSection(body);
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
    print(printer, printer.pageRanges(), printer.supportsMultipleCopies() ? 1 : printer.copyCount());
    if (printer.printerState() == QPrinter::Error)
        fail(Error::PrinterFailed, "The report could not be printed.");
}

void Pages::print(QPagedPaintDevice& device, const QPageRanges& wanted, int copies) const {
    QPainter painter;
    if (!painter.begin(&device))
        fail(Error::PrinterFailed, "The report could not be printed.");
    // The whole paper is painted on: a page's margins are its own.
    const QSizeF paper(device.width(), device.height());
    const double scale = std::min(paper.width() / size.width(), paper.height() / size.height());
    painter.translate((paper.width() - scale * size.width()) / 2, 0);
    painter.scale(scale, scale);

    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = 0; page < count(); ++page) {
            if (!wanted.isEmpty() && !wanted.contains(page + 1))
                continue;
            if (!std::exchange(first, false))
                device.newPage();
            paint(painter, page);
        }
    }
    if (!painter.end())
        fail(Error::PrinterFailed, "The report could not be printed.");
}

} // namespace ostravel
