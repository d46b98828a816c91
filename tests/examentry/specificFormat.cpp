/*
 * Tests the form whose rows come from lines of text kept for two result columns. setFormat changes
 * those lines before a request is opened, and rows reads a grid back as "line=value". ExamEntry(1)
 * shows the lines of result column 2 and is filled first; ExamEntry(0) shows those of column 1 on
 * the second page. Together the tests cover the path by keyboard, the saved statements and what a
 * later change of the format may alter.
 */
#include "support/LabTest.h"

namespace ostravel {
namespace {

class SpecificFormat : public LabTest {
protected:
    static constexpr char request[] = "40015";

    void setFormat(int resultColumn, const QString& text) {
        sql("update tbCoLabSpecificFormat set FormatText = ? where ResultColumn = ?", {text, resultColumn});
    }

    /// "line=value" for each row.
    QStringList rows(const QString& grid) const {
        QStringList all;
        for (int row = 1; row < find<FlexGrid>(grid)->Rows(); ++row)
            all << rowTexts(grid, row).first(2).join('=');
        return all;
    }
};

TEST_F(SpecificFormat, SavesBothColumnsLineByLineAndKeepsThemWhenTheFormatChanges) {
    // Empty and blank lines make no row, which leaves Iron, Blasts and Impression. The space
    // before Blasts is kept as part of the line.
    setFormat(1, "Iron\r\n\r\n  \r\n Blasts\r\nImpression\r\n");
    setFormat(2, "Site\r\nCellularity");
    entry->EntryMode(4);
    open(request);
    setHeaderMoments();
    type("M-1\n");
    EXPECT_EQ(focus(), "dtSubmitted");
    // The line breaks walk through the date and time fields to the method; "Dilute" then goes into
    // the remarks.
    type("\n\n\n\n\n\nSmear\nDilute");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    picture("frmSpecificFormat-remarks");
    // Tab leads from the remarks to the grid.
    type("\tIliac crest\n40%");
    // Alt+2 turns to the second page, where the empty line leaves Blasts without a result.
    press(Qt::Key_2, Qt::AltModifier);
    type("Absent\n\nAnemia");
    saveWith("cmdVerify");

    const auto statement = [](const QString& value, const QString& line, int position, const QString& column) {
        return QStringList{request, "", "", "", "", value} + QStringList(7) +
               QStringList{"Dilute", "M-1", submittedAt, lraAt,   line,      QString::number(position), "430", "",
                           "",       line,  column,      "Smear", finishedAt};
    };
    // Positions run on across both columns, 0 to 2 for the first and 3 to 4 for the second, and
    // the row without a value is sent too.
    EXPECT_THAT(calls.to("OstravelDLL_SaveIndividualResultEntries"),
                ElementsAre(statement("Absent", "Iron", 0, "1"), statement("", " Blasts", 1, "1"),
                            statement("Anemia", "Impression", 2, "1"), statement("Iliac crest", "Site", 3, "2"),
                            statement("40%", "Cellularity", 4, "2")));
    EXPECT_EQ(calls.lastTransaction(), (QStringList{"begin", "OstravelDLL_SaveToLogbook"} +
                                        QStringList(5, "OstravelDLL_SaveIndividualResultEntries") +
                                        QStringList{"LAB_Save_VerifyResults", "commit"}));
    EXPECT_EQ(frontWidget()->windowTitle(), "Department of Laboratory Medicine");
    EXPECT_THAT(reportText(),
                Holds("Site Iliac crest Cellularity 40% Item Result Iron Absent", QString("Released ") + finishedAt));
    press(Qt::Key_Escape);

    // The saved request keeps its own lines: Adequacy, added afterwards, must not appear in it.
    setFormat(2, "Adequacy\r\nSite\r\nCellularity");
    open(request);
    EXPECT_THAT(rows("ExamEntry(1)"), ElementsAre("Site=Iliac crest", "Cellularity=40%"));
    EXPECT_THAT(rows("ExamEntry(0)"), ElementsAre("Iron=Absent", " Blasts=", "Impression=Anemia"));
    EXPECT_EQ(text("dtSubmitted") + ' ' + text("dtSubmittedTime"), "03/04/2026 08:15:00 AM");
}

TEST_F(SpecificFormat, EnterLeadsFromTheLastRowOfTheFirstColumnThroughTheSecondToSave) {
    open(request);
    type("M-1");
    const int firstRows = find<FlexGrid>("ExamEntry(1)")->Rows();
    // Starts on the last row, where Enter has to leave the grid and turn the page.
    clickCell("ExamEntry(1)", firstRows - 1, 1);
    type("\n");
    ASSERT_EQ(focus(), "ExamEntry(0)");
    EXPECT_EQ(find<QTabWidget>("SSTab1")->currentIndex(), 1);
    EXPECT_THAT(rows("ExamEntry(0)"), testing::Contains("Impression="));
    for (int row = 1; row < find<FlexGrid>("ExamEntry(0)")->Rows(); ++row)
        type("\n");
    EXPECT_EQ(focus(), "cmdSave");
}

TEST_F(SpecificFormat, LetsAClerkOnlySaveAndPrintsEvenAfterBack) {
    entry->Clerk(true);
    open(request);
    EXPECT_FALSE(isEnabled("cmdVerify") || isEnabled("cmdPrint"));
    type("M-1");
    click("cmdSave");
    click("cmdBack");
    EXPECT_EQ(front(), "frmReportViewer");
    click("cmdEdit");
    EXPECT_EQ(front(), "");
}

TEST_F(SpecificFormat, SavesNothingWithoutALine) {
    // The first column has a format without text and the second has none at all, so no row exists
    // that could be saved.
    setFormat(1, "");
    sql("delete from tbCoLabSpecificFormat where ResultColumn = 2");
    const QStringList before = dump();
    open(request);
    type("M-1");
    click("cmdVerify");
    EXPECT_THAT(dismiss().text, Holds("Data was not saved!"));
    EXPECT_EQ(dump(), before);
}

} // namespace
} // namespace ostravel
