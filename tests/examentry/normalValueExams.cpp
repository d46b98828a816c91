/*
 * Drives the exam entry grid of frmNVExams by keyboard and buttons, and compares the recorded
 * stored procedure calls with expected argument lists. begin opens a request under a fixed header
 * and leaves the cursor in the grid; a test then types results, saves, verifies or prints, and
 * checks the calls, the reopened rows or the report text. statement builds the expected arguments
 * from that same header, so a test names only what belongs to its row. The entry mode set before
 * opening decides whether related requests share the grid.
 */
#include "controls/ExamEntry.h"
#include "platform/reporting/Report.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

constexpr char saveEntry[] = "OstravelDLL_SaveIndividualResultEntries";

class NormalValueExams : public LabTest {
protected:
    static constexpr char pregnancyTest[] = "40001";
    static constexpr char firstOfThreeTexts[] = "40002";
    static constexpr char firstOfThreeRanges[] = "40005";
    static constexpr char profile[] = "40008";
    static constexpr char crossmatch[] = "40010";

    /// Opens a request, fills the header and puts the focus on the first row.
    void begin(const QString& request, short entryMode = 0) {
        // The mode must be set before the request opens, because it decides which rows load: 40003
        // stands alone in mode 0 and brings its neighbours in mode 1.
        entry->EntryMode(entryMode);
        open(request);
        setHeaderMoments();
        enter("txtAccNum", "S-1");
        enter("txtMethod", "Manual");
        enter("txtRemarks", "Fasting");
        // Column 2 holds the result, so text typed after begin goes straight into it. Row 1 need
        // not be the opened request: 40003 in mode 1 puts 40002 there.
        clickCell("ExamEntry", 1, 2);
    }

    /// The 26 arguments of a row that was saved under that header; `own` goes by position, counted from 1.
    static QStringList statement(const QMap<int, QString>& own) {
        // The header's share of the arguments: remarks at 14, accession number at 15, the
        // submission and LRA moments at 16 and 17, method at 25 and the finishing moment at 26.
        QMap<int, QString> all{{14, "Fasting"}, {15, "S-1"},    {16, submittedAt},
                               {17, lraAt},     {25, "Manual"}, {26, finishedAt}};
        // Inserting a map replaces equal keys, so a test can override a header value as well as
        // add its own.
        all.insert(own);
        QStringList arguments;
        for (int position = 1; position <= 26; ++position)
            arguments << all.value(position);
        return arguments;
    }

    QString cell(int row, int column) const { return rowTexts("ExamEntry", row)[column]; }
    // QColor::name returns lower-case #rrggbb, so expected colours must be written that way.
    QString colour(int row) const { return find<FlexGrid>("ExamEntry")->cell(row, 2)->background().color().name(); }
};

TEST_F(NormalValueExams, SavesAndVerifiesEachRowUnderItsOwnRequest) {
    begin("40003", 1);
    // Each line break finishes a row and moves down; after the third and last row it leads to
    // cmdSave.
    type("negative\n400 µ\nit's 12\n");
    EXPECT_EQ(focus(), "cmdSave");
    EXPECT_TRUE(isShown("fraAll"));
    click("cmdVerify");

    // Letters are stored as capitals and the apostrophe as a backtick. The µ has to survive,
    // although Unicode upper-casing would turn it into a Greek capital letter.
    EXPECT_THAT(calls.to(saveEntry), ElementsAre(statement({{1, "40002"}, {6, "NEGATIVE"}, {20, "402"}}),
                                                 statement({{1, "40003"}, {6, "400 µ"}, {20, "403"}}),
                                                 statement({{1, "40004"}, {6, "IT`S 12"}, {20, "404"}})));
    const QStringList pass{"OstravelDLL_SaveToLogbook", saveEntry, "LAB_Save_VerifyResults"};
    // One transaction covers everything: the old summary is deleted, three summary rows are
    // written, and then each row in turn gets its logbook, entry and verification call. A failure
    // in any row can therefore undo the whole save.
    EXPECT_EQ(calls.lastTransaction(),
              (QStringList{"begin", "Lab_DeleteDump_ResultSummary"} + QStringList(3, "Lab_SaveDump_ResultSummary") +
               pass + pass + pass + QStringList{"commit"}));
    // The summary goes under the request that was opened, 40003, even for the row whose own
    // request is 40004.
    EXPECT_THAT(calls.last("Lab_SaveDump_ResultSummary"), ElementsAre("40003", "IT`S 12; Remarks: Fasting"));
    EXPECT_THAT(calls.last("OstravelDLL_SaveToLogbook"), ElementsAre("40004", "", "MT01", submittedAt, lraAt, "S-1"));
    EXPECT_TRUE(isVerified("40002") && isVerified("40003") && isVerified("40004"));
    click("cmdBack");
    EXPECT_EQ(text("lblProgress"), "Saving C-Reactive Protein...");
    picture("frmNVExams-saved");
}

TEST_F(NormalValueExams, TakesAlongOnlyRequestsThatCanShareTheHeader) {
    // Returns the last cell of each row, which is its request number. Row 0 is the heading.
    // Leaving through cmdExam lets the next call open its request afresh.
    const auto requestsShown = [this](const QString& request, short entryMode) {
        entry->EntryMode(entryMode);
        open(request);
        QStringList requests;
        for (int row = 1; row < find<FlexGrid>("ExamEntry")->Rows(); ++row)
            requests << rowTexts("ExamEntry", row).last();
        click("cmdExam");
        return requests;
    };
    EXPECT_THAT(requestsShown("40003", 0), ElementsAre("40003"));
    // Saving 40002 by itself in mode 0 separates it from its neighbours: afterwards it opens
    // alone, and 40003 takes along only 40004.
    begin(firstOfThreeTexts);
    saveWith("cmdSave");
    EXPECT_THAT(requestsShown("40002", 1), ElementsAre("40002"));
    EXPECT_THAT(requestsShown("40003", 1), ElementsAre("40003", "40004"));

    // Of the same sample, but a save together would overwrite the remarks of one with those of the other.
    begin("40003", 1);
    saveWith("cmdSave");
    begin("40004");
    enter("txtRemarks", "Hemolysed");
    saveWith("cmdSave");
    EXPECT_THAT(requestsShown("40002", 1), ElementsAre("40002", "40003"));

    // Of the three range requests, 40006 now belongs to another hospital number and 40007 has an
    // instrument result, so neither may join 40005.
    sql("update tbLabRequest set HospNum = 'H1001' where RequestNum = '40006'");
    sql("insert into tbLabInstrumentDLHemaResult (RequestNum) values ('40007')");
    EXPECT_THAT(requestsShown(firstOfThreeRanges, 1), ElementsAre(firstOfThreeRanges));
}

TEST_F(NormalValueExams, NumbersTheRowsOfAProfileAndFiltersTheirKeys) {
    begin(profile);
    // The x and the space are filtered out while typing, which leaves 0.45. The second row stays
    // empty but is saved all the same.
    type("0.4x5 \n");
    saveWith("cmdSave");
    // Position 19 numbers the rows of the profile from 0, and position 20 holds the exam code of
    // the row.
    EXPECT_THAT(calls.to(saveEntry), ElementsAre(statement({{1, profile}, {6, "0.45"}, {19, "0"}, {20, "421"}}),
                                                 statement({{1, profile}, {19, "1"}, {20, "422"}})));
    EXPECT_THAT(sql("select Summary from tbLabResultSummary where RequestNum = ?", {profile}).texts(0),
                ElementsAre("0.45; Remarks: Fasting", "; Remarks: Fasting"));
    EXPECT_EQ(front(), "");
}

TEST_F(NormalValueExams, FlagsAValueOutsideItsLimits) {
    // Exam 410 gets numeric limits of 10 and 20, while 411 gets a lower limit that is no number
    // and so can flag nothing.
    sql("update tbCoLabValues set sMin = '10', sMax = '20' where Code = '410'");
    sql("update tbCoLabValues set sMin = 'n/a' where Code = '411'");
    begin(firstOfThreeRanges, 1);
    // Both limits belong to the normal range, so 10 and 20 stay unflagged. The comparison is by
    // number: as text, 9.5 would sort after 10. The cases share one cell, so an unflagged value
    // that follows a flagged one also shows that flag and colour are taken away again.
    const std::pair<QString, QString> cases[] = {{"9.5", "LOW"}, {"10", ""}, {"20.1", "HIGH"}, {"20", ""},
                                                 {"25", "HIGH"}, {"<5", ""}, {"1", "LOW"}};
    for (const auto& [value, flag] : cases) {
        clickCell("ExamEntry", 1, 1);
        type(value + "\n");
        EXPECT_EQ(cell(1, 2), value);
        EXPECT_EQ(cell(1, 4), flag) << value.toStdString();
        EXPECT_EQ(colour(1), flag.isEmpty() ? "#ffffff" : "#ffffc0") << value.toStdString();
    }
    // The cursor has moved on to row 2. Its lower limit is not a number and row 3 has no lower
    // limit, so 999 is flagged in neither.
    type("999\n999");
    EXPECT_EQ(cell(2, 4) + cell(3, 4), "");
}

TEST_F(NormalValueExams, StoresNumbersWithTheirLimitsAndAnythingElseAsTyped) {
    begin(firstOfThreeRanges, 1);
    // Covers the three kinds of input: a number with a spare zero, a value with a comparison sign,
    // and a number whose exam has only an upper limit.
    type("1.20\n<0.3\n75");
    picture("frmNVExams-ranges");
    saveWith("cmdPrint");

    // A number goes to position 5 in its shortest form, 1.20 as 1.2, and anything else to position
    // 6 as typed. The lower limit that exam 412 lacks is sent as 0.
    EXPECT_THAT(
        calls.to(saveEntry),
        ElementsAre(statement({{1, "40005"}, {2, "0.66"}, {3, "1.07"}, {4, "mmol/L"}, {5, "1.2"}, {20, "410"}}),
                    statement({{1, "40006"}, {2, "0.81"}, {3, "1.45"}, {4, "mmol/L"}, {6, "<0.3"}, {20, "411"}}),
                    statement({{1, "40007"}, {2, "0"}, {3, "60"}, {4, "U/L"}, {5, "75"}, {20, "412"}})));
    // Range results write no summary, unlike the text results of the other tests.
    EXPECT_THAT(calls.to("Lab_SaveDump_ResultSummary"), IsEmpty());
    // Saving through cmdPrint does not verify, and so the report calls request 40006 not verified.
    EXPECT_FALSE(isVerified(firstOfThreeRanges));
    picture("LabPrint_PreFormattedExams-ranges");
    // The second magnesium line is the converted one: 2.916 / 1.2 gives a factor of 2.43, which
    // also takes 0.66 to 1.6 and 1.07 to 2.6. A lower limit of 0 is printed as "up to".
    EXPECT_THAT(reportText(), Holds("Magnesium 1.2 HIGH mmol/L 0.66 - 1.07", "Request 40006, not verified <0.3 mmol/L",
                                    "75 U/L up to 60", "Magnesium 2.916 mg/dL 1.6 - 2.6"));
    press(Qt::Key_Escape);

    // The result keeps the limits that it was judged by, and the 0 of a missing limit does not become one.
    sql("update tbCoLabValues set sMax = '5' where Code = '410'");
    // The mode is still 1, so opening the middle request shows all three rows again, with 40005
    // first.
    open("40006");
    EXPECT_THAT(rowTexts("ExamEntry", 1),
                ElementsAre("410", "Magnesium", "1.2", "", "HIGH", "0.66", "1.07", "mmol/L", "40005"));
    EXPECT_EQ(cell(2, 2), "<0.3");
    EXPECT_THAT(rowTexts("ExamEntry", 3), ElementsAre("412", "Lipase", "75", "", "", "", "60", "U/L", "40007"));
    EXPECT_EQ(text("dtLRADate") + ' ' + text("dtLRATime"), "03/05/2026 01:20:00 PM");
}

TEST_F(NormalValueExams, StoresAnEmptyRangeResultAsNoNumber) {
    begin(firstOfThreeRanges, 1);
    saveWith("cmdSave");
    // Without three calls the loop below could pass without having checked anything.
    ASSERT_EQ(calls.to(saveEntry).size(), 3);
    // Indexes 4 and 5 are positions 5 and 6, the numeric and the text result. Both must be empty,
    // because a 0 would read as a measured value.
    for (const QStringList& arguments : calls.to(saveEntry))
        EXPECT_EQ(arguments[4] + arguments[5], "") << arguments[19].toStdString();
    EXPECT_EQ(front(), "");

    open(firstOfThreeRanges);
    // Four rows are the heading and the three requests, so the cells read below exist.
    ASSERT_EQ(find<FlexGrid>("ExamEntry")->Rows(), 4);
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(cell(row, 2) + cell(row, 4), "") << row;
}

TEST_F(NormalValueExams, AppendsAChosenTemplateAndLetsItBeEdited) {
    begin(crossmatch);
    type("donor 1");
    // Leaving the template list with Escape must keep the text typed so far, already in capitals.
    press(Qt::Key_F4);
    press(Qt::Key_Escape);
    EXPECT_EQ(cell(1, 2), "DONOR 1");
    // When the list cannot be read, the entry form stays in front. The failure hits one call only,
    // so the next F4 works.
    calls.failNext("Lab_Search_Interpretation");
    press(Qt::Key_F4);
    EXPECT_EQ(front(), "frmNVExams");

    press(Qt::Key_F4);
    click("cmdSelect");
    const QString withTemplate = "DONOR 1\r\nT cell crossmatch: NEGATIVE\r\nB cell crossmatch: NEGATIVE";
    EXPECT_EQ(cell(1, 2), withTemplate);
    // Typing over the cell and pressing Escape drops the x and restores the old text, whereas F2
    // edits the text that is there.
    type("x");
    press(Qt::Key_Escape);
    press(Qt::Key_F2);
    // Control with Return breaks the line inside the cell instead of finishing it. The cursor then
    // goes back up, so the full stop lands behind the template's last line and not behind
    // "compatible".
    press(Qt::Key_Return, Qt::ControlModifier);
    type("compatible");
    press(Qt::Key_Up);
    press(Qt::Key_End);
    type(".");
    picture("frmNVExams-template");
    saveWith("cmdPrint");
    EXPECT_EQ(calls.last(saveEntry)[5], withTemplate + ".\r\nCOMPATIBLE");
    picture("LabPrint_Interpretation");
}

TEST_F(NormalValueExams, ShowsAndPrintsALongResultWhole) {
    const QString words = numbered("word", 40).join(' ');
    sql("update tbCoLabInterpretation set Interpretation = ?", {words + "\r\n" + numbered("Line ", 90).join("\r\n")});
    begin(pregnancyTest);
    press(Qt::Key_F4);
    click("cmdSelect");
    picture("frmNVExams-long");
    press(Qt::Key_F2);
    type(" end");
    const auto* grid = find<FlexGrid>("ExamEntry");
    const auto* editor = dynamic_cast<QPlainTextEdit*>(frontWidget()->focusWidget());
    picture("frmNVExams-long-edit");
    // F2 puts the cursor at the end of a text taller than the window, and the grid must scroll
    // until that spot is visible.
    EXPECT_TRUE(grid->viewport()->rect().contains(editor->mapTo(grid->viewport(), editor->cursorRect().center())));
    // Code and exam name must stay in view beside the long result, or the user could not tell
    // which exam is being edited.
    for (const int column : {ExamEntry::Code, ExamEntry::Exam})
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(0, column)))) << column;
    EXPECT_LT(grid->rowHeight(0), grid->viewport()->height() / 2);
    saveWith("cmdPrint");
    picture("LabPrint_PreFormattedExams-long");
    // Finding the whole first line and the edited last one shows that the report was cut at
    // neither end.
    EXPECT_THAT(reportText(), Holds(words, "Line 89 END"));
}

TEST_F(NormalValueExams, PrintsTheReportOfTheSection) {
    struct Case {
        const char* request;
        const char* section;
        QStringList tables;
        QStringList subreports;
    };
    const QStringList preFormatted{"Conventional", "NormalValue", "Range", "Short"};
    const QStringList subreports{"ConversionFactor.rpt", "NormalValueFormat.rpt", "NormalValueRangeFormat.rpt",
                                 "ShortForm.rpt",        "SpecificColumn1.rpt",   "SpecificColumn2.rpt"};
    // A parameter that was never filled appears as "unset", so it cannot pass for an empty value.
    const auto values = [](const Report& report) {
        QStringList all;
        for (const Report::Parameter& parameter : report.parameters)
            all << (parameter.isSet ? parameter.value : "unset");
        return all;
    };
    // The section alone does not choose the report: 40009 and the pregnancy test both stand in
    // FLW, yet the first reads Relative and Absolute and the second the four pre-formatted tables.
    for (const Case& each :
         {Case{"40009", "FLW", {"Relative", "Absolute"}, {"mm3"}}, Case{profile, "CEL", preFormatted, subreports},
          Case{crossmatch, "CEL", {"All"}}, Case{firstOfThreeRanges, "CEL", preFormatted, subreports},
          Case{pregnancyTest, "FLW", preFormatted, subreports}}) {
        sql("update tbCoLabExam set SectionID = ?", {each.section});
        begin(each.request, 2);
        // Drops the calls made while opening, so that only those of saving and printing are
        // compared.
        calls.clear();
        saveWith("cmdPrint");
        QList<QStringList> expected;
        for (const QString& table : each.tables)
            expected << QStringList{each.request, "2", table};
        EXPECT_THAT(calls.to("Lab_ExamEntry_GetResults"), testing::UnorderedElementsAreArray(expected));

        const Report& report = *sharedState().objReport;
        QStringList parameters{sharedState().strHospitalAddress, each.request};
        // The report with the six subreports takes the address and the request only and hands the
        // mode, 2, to its subreports. The others take the mode themselves as well.
        if (each.subreports != subreports)
            parameters << "2";
        EXPECT_EQ(values(report), parameters) << each.request;
        QStringList opened;
        for (const auto& [name, subreport] : report.subreports) {
            opened << name;
            EXPECT_EQ(values(subreport), (QStringList{each.request, "2"})) << name.toStdString();
        }
        EXPECT_EQ(opened.join(' '), each.subreports.join(' ').toLower()) << "named regardless of case";
        EXPECT_EQ(frontWidget()->windowTitle(), sharedState().strExamName);
        EXPECT_THAT(reportText(), Holds(QString("Collected ") + finishedAt));
        closeAll();
    }
}

TEST_F(NormalValueExams, RefusesTheTypesThatHaveNoStatement) {
    for (const QString request : {"40011", "40012", "40013"}) {
        // The earlier summary must survive the refused save, which the dump comparison proves even
        // if the save had begun by deleting it.
        sql("insert into tbLabResultSummary values (?, 'Earlier')", {request});
        const QStringList before = dump();
        begin(request);
        EXPECT_EQ(isShown("chkFinal"), request == "40011");
        type("1");
        click("cmdVerify");
        EXPECT_THAT(dismiss().text, Holds("Data was not saved! Error: ["));
        // The typed value stays in the grid after the refusal.
        EXPECT_EQ(cell(1, 2), "1");
        EXPECT_EQ(dump(), before);
        click("cmdExam");
    }
}

TEST_F(NormalValueExams, TellsAFailedSummaryFromAFailedStatement) {
    begin(pregnancyTest);
    // The two failures strike at different steps and carry different messages: the summary shows
    // the bare error, while the entry statement reports that the data was not saved.
    calls.failNext("Lab_SaveDump_ResultSummary");
    click("cmdSave");
    EXPECT_EQ(dismiss(), Message{QString("ERROR: ") + CallLog::injectedError});
    calls.failNext(saveEntry);
    click("cmdSave");
    EXPECT_EQ(dismiss(), notSavedByInjectedError());
    EXPECT_FALSE(isShown("pbarSave"));
}

TEST_F(NormalValueExams, OnlyPrintsAnInstrumentsResult) {
    const QStringList before = dump();
    open("40014");
    // A result that came from an instrument can be read and printed, but its grid, header box and
    // save buttons are locked.
    for (const char* locked : {"ExamEntry", "txtAccNum", "cmdSave", "cmdVerify"})
        EXPECT_FALSE(isEnabled(locked)) << locked;
    picture("frmNVExams-instrument");
    click("cmdPrint");
    EXPECT_THAT(reportText(), Holds("Reticulocyte Count 3.4 HIGH % 0.5 - 2.5"));
    EXPECT_EQ(dump(), before);
}

TEST_F(NormalValueExams, StoresAShortFormRowOnceWhereverItStands) {
    // The query at the end joins the logbook, so without this row it would find nothing.
    sql("insert into tbLabLogbook (RequestNum) values (?)", {pregnancyTest});
    // Row 2 is stored first and row 1 second. The second call must replace the first, which leaves
    // one record with "Result 1".
    for (const int row : {2, 1})
        cnLab().execute(saveEntry, {pregnancyTest, "", "", "IU/L", "", QString("Result %1").arg(row), QStringList(7),
                                    "Fasting", "S-1", submittedAt, lraAt, "", row, "401", "Own", "Manual", finishedAt});
    const Recordset rows = sql("select Result, Unit, e.Remarks, Method, DateFinished from tbLabResultEntry e "
                               "join tbLabLogbook using (RequestNum) where RequestNum = ?",
                               {pregnancyTest});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_THAT(rows.at(0).texts(0, 5), ElementsAre("Result 1", "IU/L", "Own", "Manual", "2026-03-06 00:45:00"));
}

} // namespace
} // namespace ostravel
