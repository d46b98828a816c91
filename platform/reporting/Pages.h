#pragma once

#include "platform/reporting/Report.h"

#include <QTextDocument>

class QPagedPaintDevice;
class QPageRanges;
class QPrinter;

namespace ostravel {

/// A rendered report, laid out on A4 pages. The screen and the printer show the same pages.
class Pages {
public:
    /// In pixels of 1/96 inch.
    static constexpr QSize size{794, 1123};

    explicit Pages(const Report::Content& content);

    /// Where each page shows the body; the header stands above it and the footer below, each as tall as its text.
    QRect bodyArea() const { return body.rect; }

    int count() const { return body.document.pageCount(); }
    QString text() const { return body.document.toPlainText(); }
    /// The body, laid out on pages of the body's height.
    const QTextDocument& document() const { return body.document; }
    /// What stands above the body of every page after the first.
    QString headerText() const { return header.document.toPlainText(); }
    /// What stands at the foot of every page, beside the page's number.
    QString footerText() const { return footer.document.toPlainText(); }
    /// Paints a page, counted from 0, with its top left corner at the painter's origin.
    void paint(QPainter& painter, int page) const;
    /// Prints the pages that the printer's page range names, on its paper, as many times as it does not print copies
    /// itself.
    void print(QPrinter& printer) const;
    /// Paints the pages that `wanted` names, or all when it is empty, `copies` times onto the whole of each page.
    void print(QPagedPaintDevice& device, const QPageRanges& wanted, int copies) const;

private:
    /// A document and the part of each page that shows it, at the scale by which a long text is set smaller.
    struct Region {
        QTextDocument document;
        QRect rect;
        double scale = 1;
    };

    Region body;
    /// The body, with each block that runs over the end of a page broken there.
    Region painted;
    Region header;
    Region footer;
};

/// Keeps the part of a paged document that holds the anchor `closing`, and all after it, on one page with the section
/// before it, which begins at its heading, or at its table where no heading leads to it: where they would part, that
/// section starts a new page. After a section longer than a page, the signatures start one where they would be split.
void keepClosingWithLastSection(QTextDocument& document);

} // namespace ostravel
