#pragma once

#include "platform/reporting/Report.h"

#include <QTextDocument>

class QPrinter;

namespace ostravel {

/// A rendered report, laid out on A4 pages. The screen and the printer show the same pages.
class Pages {
public:
    /// In pixels of 1/96 inch.
    static constexpr QSize size{794, 1123};

    explicit Pages(const Report::Content& content);

    int count() const { return body.pageCount(); }
    QString text() const { return body.toPlainText(); }
    /// What stands above the body of every page after the first.
    QString headerText() const { return header.toPlainText(); }
    /// Paints a page, counted from 0, with its top left corner at the painter's origin.
    void paint(QPainter& painter, int page) const;
    void print(QPrinter& printer) const;

private:
    QTextDocument body;
    QTextDocument header;
    QTextDocument footer;
};

} // namespace ostravel
