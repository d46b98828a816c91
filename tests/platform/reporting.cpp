/*
 * Follows a report from its template to the printed page. The fixture writes a template into the
 * test's folder, opens it as a Report connected to the laboratory database, and compares the text
 * of the rendered Pages with what parameters, tables, sections and marks should give. The later
 * tests lay out long texts and look at where each line, heading, signature, header and footer
 * lands, by asking the document layout, by painting pages and searching the pixels for ink, and by
 * reading back the words of printed pages.
 */
#include "core/modMain.h"
#include "platform/reporting/Pages.h"
#include "support/LabTest.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

namespace ostravel {
namespace {

class Reporting : public LabTest {
protected:
    // Every call writes the same file anew, so a test can open several templates in turn. The path
    // is then given with a backslash and in capitals, so each opening also depends on finding
    // Sample.rpt from a path written that way.
    Report openReport(const QByteArray& text) {
        QFile file(folder.filePath("Sample.rpt"));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        // The text must have left the buffer before the report reads the file.
        file.close();
        Report report = Report::open(folder.path() + "\\SAMPLE.RPT");
        report.connectTo(storedDataSource(labDatabase));
        return report;
    }

    // Runs of spaces and line breaks become one space, so expectations do not depend on the
    // layout.
    static QString textOf(const Report& report) { return Pages(report.render()).text().simplified(); }

    /// Whether a word of letters or digits, painted `zoom` times as large, shows its ink just above the line that it
    /// stands on, which it lacks where it is cut short.
    static bool inkAboveItsLine(const QImage& sheet, int zoom, const QRectF& word) {
        // The strip runs from 60 to 75 percent of the word's height. A word at 100 that is 20 high
        // gives 112 to 115, and at a zoom of 4 the pixel rows 448 to 459. Rounding outwards keeps
        // the rows at the edges.
        const QRect rows =
            QTransform::fromScale(zoom, zoom)
                .mapRect(QRectF(word.left(), word.top() + 0.6 * word.height(), word.width(), 0.15 * word.height()))
                .toAlignedRect();
        // One pixel that is not white is enough, so the sheet has to be filled with white before
        // the page is painted.
        for (int y = rows.top(); y <= rows.bottom(); ++y)
            for (int x = rows.left(); x <= rows.right(); ++x)
                if (sheet.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    }
};

TEST_F(Reporting, SetsParametersInOrderAndLinksSubreportsByName) {
    // Section has a default, so setting one value fills First and leaves Section at CM, which the
    // subreport takes over through its parameter of the same name. Column names are matched
    // without regard to case: LASTNAME here is LastName in a later template.
    Report report =
        openReport("@report\n@parameter First\n@parameter Section = CM\n"
                   "@table staff = Other.dbo.tbCoLabStaff\n"
                   "{{first}}: {{#staff}}{{LASTNAME}}{{#EmployeeID | is mt02}}!{{/}} {{/}} {{subreport.Own}}\n"
                   "@subreport Own\n@parameter Section\n"
                   "@table rows = Other.dbo.tbCoLabSection where SectionID = Section\n{{rows.LabSection}}");
    // The database written in the template, Other, gives way to the one of the connection.
    EXPECT_EQ(report.tables.first().location, "LABORATORY.dbo.tbCoLabStaff");
    // A value that looks like markup and a placeholder must be printed as it stands, neither
    // formatted nor filled in.
    report.setParameters({"<i>{{Section}}</i>"});
    EXPECT_EQ(textOf(report), "<i>{{Section}}</i>: Reyes Gatmaitan! Lacson Clinical Microscopy");
    // Values set on the subreport itself take the place of the linked one, and a surplus value is
    // ignored.
    report.subreport("Own").setParameters({"BB", "surplus"});
    EXPECT_THAT(textOf(report), Holds("Blood Bank"));
}

TEST_F(Reporting, AFaultyFileIsAnErrorAndNeverAnEmptyPage) {
    EXPECT_THROW(Report::open(folder.filePath("Missing.rpt")), Error);
    // Not a report at all, an unknown directive, a table without a full location, a section left
    // open, and a misspelt column outside and inside a section. Opening and rendering share one
    // check, so either may be the step that refuses.
    for (const char* text : {"\xD0\xCF binary", "@report\n@nonsense", "@report\n@table t = NoDatabase",
                             "@report\n{{#open}}", "@report\n@table t = a.dbo.tbPatient\n{{t.Misspelt}}",
                             "@report\n@table t = a.dbo.tbPatient\n{{#t}}{{Misspelt}}{{/}}"})
        EXPECT_THROW(openReport(text).render(), Error) << text;
}

TEST_F(Reporting, LeavesOutASectionWhoseColumnsAreAllEmpty) {
    // Licenses become empty text and all middle names but one become null, so both kinds of empty
    // value occur.
    sql("update tbCoLabStaff set License = '', MiddleName = iif(EmployeeID = 'MT03', MiddleName, null)");
    // No row has a License, so the first section goes. One MiddleName is enough for the second,
    // and `any` without columns asks only for a row, which leaves "named listed".
    Report report = openReport("@report\n@table staff = Other.dbo.tbCoLabStaff\n"
                               "{{#staff | any License}}licensed {{/}}{{#staff | any License MiddleName}}named {{/}}"
                               "{{#staff}}{{#License}}{{LastName}} {{/}}{{/}}{{#staff | any}}listed{{/}}");
    EXPECT_EQ(textOf(report), "named listed");
}

TEST_F(Reporting, MarksANumberOutsideItsLimitsAsTheExamEntryGridDoes) {
    // Columns without a type keep what is inserted, so values such as '<5' and '1,250' stay text.
    sql("create table tbRange (Value, Low, High, Printed)");
    // A value equal to a limit is not marked, and neither is one with a single limit: 7 stays bare
    // beside '' and 5.2. 1,250 is read as 1250 and is HIGH above 400. For 25 the columns give
    // HIGH, but a printed text with two ranges gives no mark. In '-5--1' the second minus belongs
    // to the limit, so -0.5 is HIGH.
    sql("insert into tbRange values ('6.32', '3.9', '5.5', '3.9 - 5.5'), ('3.8', '3.9', '5.5', '3.9-5.5 mmol/L'),"
        " ('5.5', '3.9', '5.5', '3.9 - 5.5'), ('<5', '3.9', '5.5', '3.9 - 5.5'), ('7', '', '5.2', '< 5.2'),"
        " ('1,250', '150', '400', '150 - 400 x10^9/L'), ('25', '10', '20', '10 - 20 and 30 - 40'),"
        " ('-3', '-2', '2', '-2 - 2'), ('0', '-2', '2', ' -2  -  2 mmol/L'), ('-0.5', '-5', '-1', '-5--1'),"
        " ('-6', '-5', '-1', '-5 - -1'), ('-3', '', '-2', '< -2'), ('0', '-0.5', '', '> -0.5'),"
        " ('2,5', '1,5', '2,0', '1,5 - 2,0')");
    Report report = openReport("@report\n@parameter Patient\n@table t = Laboratory.dbo.tbRange\n"
                               "{{#t}}{{Value | range Low High}}/{{Value | range Printed}}; {{/}}"
                               "{{Patient | range 12 14}} {{t.Value | range 1 5}} {{Patient | range -20 -10}}");
    // Limits may also be numbers in the template: 15 is above 14 and above -10. Outside its
    // section t.Value is that of the first row, 6.32, which is above 5.
    report.setParameters({"15"});
    EXPECT_EQ(textOf(report), "HIGH/HIGH; LOW/LOW; /; /; /; HIGH/HIGH; HIGH/; LOW/LOW; /; HIGH/HIGH; LOW/LOW; /; /; /; "
                              "HIGH HIGH HIGH");
    // A misspelt limit must not count as a missing one, which would silently leave every value
    // unmarked.
    EXPECT_THROW(
        openReport("@report\n@table t = Laboratory.dbo.tbRange\n{{#t}}{{Value | range Low Highest}}{{/}}").render(),
        Error);
}

TEST_F(Reporting, MarksByAnotherValueOnlyWhereTheFirstCannotBeMarked) {
    sql("create table tbUnits (Entered, Low, High, Other, OtherLow, OtherHigh)");
    // In the first row 5.2 lies within its limits, and that settles it although 201.084 is above
    // 200. '<3' cannot be marked and has no other value. The empty entry falls back on 250, which
    // is HIGH, and the 7 without limits on 3, which is LOW. The last 7 is HIGH by itself.
    sql("insert into tbUnits values ('5.2', '0', '5.2', '201.084', '0', '200'), ('<3', '0', '3.4', '', '0', '130'),"
        " ('', '0', '5.2', '250', '0', '200'), ('7', '', '', '3', '4', '6'), ('7', '0', '5.2', 'text', '0', '200')");
    Report report = openReport("@report\n@table t = Laboratory.dbo.tbUnits\n"
                               "{{#t}}{{Entered | range Low High or Other OtherLow OtherHigh}}/{{/}}");
    EXPECT_EQ(textOf(report), "//HIGH/LOW/HIGH/");
    // A missing column is refused even in the second choice, and so is a third choice.
    for (const char* faulty : {"{{#t}}{{Entered | range Low High or Missing Low High}}{{/}}",
                               "{{#t}}{{Entered | range Low High or Other Low High or Other Low High}}{{/}}"})
        EXPECT_THROW(openReport(QByteArray("@report\n@table t = Laboratory.dbo.tbUnits\n") + faulty).render(), Error)
            << faulty;
}

TEST_F(Reporting, TheSignaturesStayOnOnePageWithTheLastSection) {
    constexpr double pageHeight = 400;
    // Too long to be kept whole with the signatures wherever it starts, so it comes without words
    // to check and only the signatures themselves must stay together.
    const QString longSection = "<h4>LONG</h4><p>" + numbered("line ", 30).join("<br>") + "</p>";
    // Each last section, with a text of it that must stay with its start.
    const std::pair<QString, QString> lastSections[] = {
        {"<h4>LAST</h4><p>last words<br>and more</p>", "and more"},
        {"<table><tr><th>LAST</th></tr><tr><td>a row</td></tr></table><p>a note</p>", "a note"},
        {"<h4>LAST</h4><p>its words</p><table><tr><td>a row</td></tr></table>", "its words"},
        {longSection, ""},
    };
    // Each added line moves the last section further down, so that the end of a page comes to fall
    // at different places within it and within the signatures.
    for (int lines = 1; lines < 40; ++lines) {
        for (const auto& [lastSection, lastWords] : lastSections) {
            // A new document for each case, as the call below changes the layout of the one it is
            // given.
            QTextDocument document;
            document.setPageSize({500, pageHeight});
            document.setHtml("<h4>FIRST</h4><p>" + numbered("line ", lines).join("<br>") +
                             "</p><table><tr><td>first table</td></tr></table>" + lastSection +
                             "<table style=\"margin-top: 36px\"><tr><td><b><a name=\"closing\">Names</a></b><br>"
                             "Captions</td></tr></table><p>Printed by</p>");
            keepClosingWithLastSection(document);
            const auto pageOf = [&](const QString& text) {
                // The first occurrence counts, so the searched words must not appear earlier in
                // the document. Pages count from zero: a block at 850 on pages of 400 is on page
                // 2.
                const QTextCursor found = document.find(text);
                return int(document.documentLayout()->blockBoundingRect(found.block()).top() / pageHeight);
            };
            SCOPED_TRACE(QString("%1 %2").arg(lines).arg(lastSection.left(20)).toStdString());
            if (!lastWords.isEmpty()) {
                EXPECT_EQ(pageOf("LAST"), pageOf("Names"));
                EXPECT_EQ(pageOf(lastWords), pageOf("Names"));
            }
            EXPECT_EQ(pageOf("Names"), pageOf("Captions"));
            EXPECT_EQ(pageOf("Captions"), pageOf("Printed by"));
            // Keeping the end together must not push the beginning off the first page.
            EXPECT_EQ(pageOf("FIRST"), 0);
        }
    }
}

TEST_F(Reporting, ALongTextRunsOnOverPagesHeadedFromTheSecond) {
    Report report = openReport("@report\n@parameter Text\n@parameter Patient\n@header\nStill {{Patient}}\n@body\n"
                               "<p>{{Text}}</p>");
    // The text comes with the line ends of Windows, and each must become a line break for the 150
    // lines to fill three pages.
    report.setParameters({numbered("line ", 150).join("\r\n"), "DOE, Jane"});
    const Pages pages(report.render());
    EXPECT_EQ(pages.count(), 3);
    EXPECT_EQ(pages.headerText().trimmed(), "Still DOE, Jane");
    // Looks for ink in the top rows of a page painted on white. Pages count from zero, so the
    // first must have none there and the second must show the header.
    const auto inkAboveTheBody = [&](int page) {
        QImage sheet(Pages::size, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        pages.paint(painter, page);
        for (int y = 0; y < 56; ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (sheet.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    EXPECT_FALSE(inkAboveTheBody(0));
    EXPECT_TRUE(inkAboveTheBody(1));

    QPrinter printer;
    printer.setOutputFileName(folder.filePath("pages.pdf"));
    pages.print(printer);
    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The page tree of a PDF states its number of pages as /Count, so the file can be checked
    // without a reader.
    EXPECT_TRUE(pdf.readAll().contains("/Count 3"));

    printer.setOutputFileName(folder.filePath("no/such/folder.pdf"));
    // A file that cannot be written must be reported, or a lost printout would pass for a finished
    // one.
    EXPECT_THROW(pages.print(printer), Error);
}

TEST_F(Reporting, APrintedPageHoldsTheTextOfItsOwnLinesOnly) {
    // Text that reaches the end of the first page at each of its lines, then a section that the signatures may take
    // along to the next page.
    Report report = openReport("@report\n@parameter Lines\n@header\nThe patient again\n@footer\nThe patient line\n"
                               "@body\n<p>{{Lines}}</p><h4>LAST</h4><p>its words</p><table><tr><td>a row</td></tr>"
                               "</table><table style=\"margin-top: 36px\"><tr><td><b><a name=\"closing\">Names</a></b>"
                               "<br>Captions</td></tr></table><p>Printed by</p>");
    // These lengths carry the end of the text across the end of the first page, one line at a
    // time.
    for (int lines = 52; lines < 71; ++lines) {
        report.setParameters({numbered("line", lines).join("\r\n")});
        const Pages pages(report.render());
        const QList<PrintedPage> printed = ostravel::printedPages(pages);
        ASSERT_EQ(printed.size(), pages.count());
        QStringList words;
        for (int page = 0; page < pages.count(); ++page) {
            SCOPED_TRACE(QString("%1 lines, page %2").arg(lines).arg(page + 1).toStdString());
            EXPECT_THAT(printed[page].hidden, IsEmpty());
            words << printed[page].body;
            // The lines are one paragraph with breaks, so they all sit in the layout of the first
            // block.
            const QTextBlock paragraph = pages.document().firstBlock();
            for (const QString& word : printed[page].body) {
                if (!word.startsWith("line"))
                    continue;
                const double top = pages.document().documentLayout()->blockBoundingRect(paragraph).top() +
                                   paragraph.layout()->lineAt(word.mid(4).toInt()).y();
                EXPECT_EQ(int(top / pages.document().pageSize().height()), page) << word.toStdString();
            }
        }
        // The words of all pages in order must equal the whole text, so none is lost at a page
        // end, printed twice or moved.
        EXPECT_EQ(words, pages.text().simplified().split(' ')) << lines;
    }
}

TEST_F(Reporting, TheHeaderAndFooterHoldAllTheyCarryOnEveryPage) {
    // The letterhead that reports include is used here, so a change to that file is measured by
    // this test too.
    const QString letterhead = Component_Folder() + "/letterhead.inc";
    Report report = openReport(("@report\n@parameter Address\n@parameter RequestNum\n@parameter Text\n@include " +
                                letterhead + "\n<p>{{Text}}</p>\n")
                                   .toUtf8());
    report.setParameters({"18 Acacia Avenue", "50001", numbered("line", 150).join("\r\n")});
    const auto nameOf = [](int length) {
        // One word of more than five letters for every five characters wanted gives more than
        // enough text, which is then cut to the exact length: 190 asks for 38 words.
        return ("DELA CRUZ, " + numbered("Maria", length / 5).join(' ')).left(length);
    };
    // The last one would take more than a fifth of the page in each band.
    const QString names[] = {nameOf(190), nameOf(304), QString(400, 'W'), nameOf(4000)};
    for (const QString& name : names) {
        sql("update tbPatient set PatientName = ?", {name});
        const Pages pages(report.render());
        // With more than two pages there is one between the first and the last, so every kind of
        // page is looked at.
        ASSERT_GT(pages.count(), 2);
        EXPECT_THAT(pages.footerText().simplified(), Holds("Request 50001 | NOT VERIFIED"));
        const QRect body = pages.bodyArea();
        // However long the name, the bands must leave at least half of the page to the body.
        EXPECT_GE(body.height(), Pages::size.height() / 2);
        // A4 is taller and narrower than Letter, so fitting a page to one says little about the
        // other.
        for (const auto paper : {QPageSize::A4, QPageSize::Letter}) {
            SCOPED_TRACE(QString("a name of %1, on %2").arg(name.size()).arg(QPageSize::name(paper)).toStdString());
            // Each page's header and footer words are there, or this throws.
            const QList<PrintedPage> printed = ostravel::printedPages(pages, QPageSize(paper));
            ASSERT_EQ(printed.size(), pages.count());
            QStringList lines;
            for (int page = 0; page < pages.count(); ++page) {
                SCOPED_TRACE(page + 1);
                EXPECT_THAT(printed[page].hidden, IsEmpty());
                for (const QString& word : printed[page].body)
                    if (word.startsWith("line"))
                        lines << word;
                // Painted four times as large, for the ink of small letters.
                constexpr int zoom = 4;
                QImage sheet(Pages::size * zoom, QImage::Format_RGB32);
                sheet.fill(Qt::white);
                QPainter painter(&sheet);
                painter.scale(zoom, zoom);
                pages.paint(painter, page);
                // The painting has to be finished before the pixels are read.
                painter.end();
                for (const PrintedWord& word : printed[page].words) {
                    EXPECT_TRUE(QRectF(QPoint(0, 0), Pages::size).contains(word.box)) << word.text.toStdString();
                    // A word whose centre lies outside the body belongs to the header or footer,
                    // and then no part of it may reach into the body.
                    if (!body.contains(word.box.center().toPoint())) {
                        EXPECT_FALSE(word.box.intersects(body)) << word.text.toStdString();
                    }
                    static const QRegularExpression letterOrDigit(R"(\w)");
                    // Signs such as the bar or a dash may have no ink in the strip that is
                    // searched, so only words with a letter or digit are judged.
                    if (word.text.contains(letterOrDigit)) {
                        EXPECT_TRUE(inkAboveItsLine(sheet, zoom, word.box)) << word.text.toStdString();
                    }
                }
            }
            // Gathered over all pages, the numbered lines must come out once each and in order,
            // whatever room the bands take.
            EXPECT_EQ(lines, numbered("line", 150));
        }
    }
}

} // namespace
} // namespace ostravel
