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

constexpr int margin = 56;
constexpr int contentWidth = Pages::size.width() - 2 * margin;
constexpr int headerTop = 22;
constexpr int footerBottom = Pages::size.height() - 33;
constexpr int pageNumberWidth = 90;
constexpr int bodyFontSize = 13;
constexpr int bandFontSize = 10;
/// A header or footer is as tall as its text, but never lower than this or higher than a fifth of the page, where the
/// text is set as much smaller as it must.
constexpr int bandLeastHeight = 30;
constexpr int bandMostHeight = Pages::size.height() / 5;
constexpr double bandSmallestScale = 0.05;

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

/// The layout puts a line that it moves onto the next page exactly where this page ends, and lets one that it keeps
/// here end a fraction of a pixel beyond, by its leading: a line belongs to the page that holds all of it but this.
constexpr double pageEdge = 2;

/// Paints what the area shows of the document, from `offset` on. The layout paints every block and line that reaches
/// into the clip that it is given, and a PDF file holds the text of all that is painted, seen or not; so that clip
/// leaves out the edges by which the lines of the pages before and after may touch the area.
void draw(QPainter& painter, const QTextDocument& document, QRect area, int offset, double scale = 1) {
    const QRectF shown(0, offset, area.width() / scale, area.height() / scale);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = shown.adjusted(0, pageEdge, 0, -pageEdge);
    context.palette.setColor(QPalette::Text, Qt::black);
    painter.save();
    painter.translate(area.topLeft());
    painter.scale(scale, scale);
    painter.translate(0, -offset);
    painter.setClipRect(shown, Qt::IntersectClip);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

/// Lays out a header or footer, and gives the scale at which it fits the most height of a band. Set smaller by a
/// scale, a text that runs on over lines takes about the square of that scale of the height.
double layOutBand(QTextDocument& document, const QString& html, int width) {
    layOut(document, html, bandFontSize, QSizeF(width, -1));
    double scale = 1;
    const auto height = [&] { return scale * document.size().height(); };
    while (height() > bandMostHeight && scale > bandSmallestScale) {
        scale = std::max(bandSmallestScale, scale * std::min(0.95, std::sqrt(bandMostHeight / height())));
        document.setPageSize(QSizeF(width / scale, -1));
    }
    return scale;
}

int bandHeight(const QTextDocument& document, double scale) {
    return std::clamp(int(std::ceil(scale * document.size().height())), bandLeastHeight, bandMostHeight);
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

/// Breaks each block where a page ends within it, keeping every line where it was: of a block that runs on from the
/// page before, the layout paints the line above the first that the clip holds as well.
void breakBlocksAtPageEnds(QTextDocument& document) {
    const QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const double pageHeight = document.pageSize().height();
    QList<int> pageStarts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const double top = layout.blockBoundingRect(block).top();
        const auto page = [&](int line) { return int((top + block.layout()->lineAt(line).y()) / pageHeight); };
        for (int line = 1; line < block.layout()->lineCount(); ++line)
            if (page(line) != page(line - 1))
                pageStarts << block.position() + block.layout()->lineAt(line).textStart();
    }
    QTextCursor cursor(&document);
    for (auto start = pageStarts.rbegin(); start != pageStarts.rend(); ++start) {
        cursor.setPosition(*start);
        const QTextBlockFormat whole = cursor.blockFormat();
        QTextBlockFormat format = whole;
        format.setBottomMargin(0);
        cursor.setBlockFormat(format);
        if (document.characterAt(*start - 1) == QChar::LineSeparator)
            cursor.deletePreviousChar();
        format = whole;
        format.setTopMargin(0);
        format.setTextIndent(0);
        cursor.insertBlock(format, cursor.charFormat());
    }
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
    header.scale = layOutBand(header.document, content.header, contentWidth);
    header.rect = QRect(margin, headerTop, contentWidth, bandHeight(header.document, header.scale));
    footer.scale = layOutBand(footer.document, content.footer, contentWidth - pageNumberWidth);
    const int footerHeight = bandHeight(footer.document, footer.scale);
    footer.rect = QRect(margin, footerBottom - footerHeight, contentWidth - pageNumberWidth, footerHeight);

    body.rect = painted.rect =
        QRect(QPoint(margin, header.rect.bottom() + 9), QPoint(margin + contentWidth - 1, footer.rect.top() - 14));
    layOut(body.document, content.body, bodyFontSize, body.rect.size());
    keepClosingWithLastSection(body.document);
    layOut(painted.document, content.body, bodyFontSize, body.rect.size());
    keepClosingWithLastSection(painted.document);
    breakBlocksAtPageEnds(painted.document);
}

void Pages::paint(QPainter& painter, int page) const {
    draw(painter, painted.document, painted.rect, page * painted.rect.height());
    painter.setPen(Qt::gray);
    if (page > 0 && !header.document.isEmpty()) {
        draw(painter, header.document, header.rect, 0, header.scale);
        const int textHeight = int(std::ceil(header.scale * header.document.size().height()));
        const int under = header.rect.top() + std::min(textHeight, header.rect.height()) + 4;
        painter.drawLine(header.rect.left(), under, header.rect.right(), under);
    }
    draw(painter, footer.document, footer.rect, 0, footer.scale);
    const QRect foot(footer.rect.topLeft(), QSize(contentWidth, footer.rect.height()));
    painter.drawLine(foot.left(), foot.top() - 4, foot.right(), foot.top() - 4);
    painter.setPen(Qt::black);
    painter.setFont(pageFont(bandFontSize));
    painter.drawText(foot, Qt::AlignRight | Qt::AlignTop, QString("Page %1 of %2").arg(page + 1).arg(count()));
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
