/*
 * Checks the cut-off window from the typed cell to the saved row and the printed report, and the
 * rules that turn a ratio into a reading. The fixture opens a request, fills the sample number and
 * clicks an entry cell; the tests then type as a user would and compare grid texts, recorded
 * database calls and report text. Which columns, function keys and readings apply depends on the
 * request's examination, so most cases are tables keyed by request number. A window or report is
 * left before the next request is opened.
 */
#include "forms/quantitative/cutOffRules.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

// `openAtResults` must run before `entries`, which reads the grid of the window in front.
class CutOff : public LabTest {
protected:
    /// Opens a request and clicks its first entry cell.
    void openAtResults(const QString& request, int column = 2) {
        // "S-1" goes to the box that has the focus once the request is open, which is the sample
        // number. The click on the grid therefore comes last. Column 2 is the usual result column;
        // the Widal layout passes 1, because its titres start there.
        open(request);
        setHeaderMoments();
        type("S-1");
        clickCell("grdEntry", 1, column);
    }

    /// The three entry columns of a row.
    QString entries(int row) const { return rowTexts("grdEntry", row).mid(2, 3).join('|'); }
};

// Values are rounded to two decimals before they are compared: "0.996" counts as 1.00 and is
// EQUIVOCAL, while "0.99" stays NEGATIVE. Text that is no number, such as "." or "1.2.3", gives an
// empty reading.
TEST(CutOffRules, InterpretRatiosAsNumbersOfTwoDecimals) {
    for (const auto& [ratio, text] : {std::pair{"0.99", "NEGATIVE"},
                                      {"0.996", "EQUIVOCAL"},
                                      {"1.40", "EQUIVOCAL"},
                                      {"1.41", "POSITIVE"},
                                      {".", ""},
                                      {"", ""},
                                      {"1.2.3", ""}})
        EXPECT_EQ(interpretAnaRatio(ratio), text) << ratio;
    // This rule returns an optional, and "none" stands for no value at all. "1.004" rounds to 1.00
    // and is EQUIVOCAL; "<0.5" is not read as a number, so no reading is offered.
    for (const auto& [ratio, text] : {std::pair{".5", "NON - REACTIVE"},
                                      {"1.004", "EQUIVOCAL"},
                                      {"12", "REACTIVE"},
                                      {"<0.5", "none"},
                                      {"negative", "none"},
                                      {"", "none"}})
        EXPECT_EQ(interpretReactivity(ratio).value_or("none"), text) << ratio;
}

TEST_F(CutOff, HasTheHeadingsAndTheReportOfItsLayout) {
    const struct {
        const char *request, *headings, *report;
    } layouts[] = {
        {"30021", "Code|Exam|Result|Interpretation|Cut-Off Value|", "Cut-off value"},
        {"30023", "Code|Exam|Result|Interpretation|Index Value|", "Index value"},
        {"30024", "Code|Exam|Patient's Value|Interpretation|Threshold Value||", "Threshold value"},
        {"30025", "Code|Exam|Result|Interpretation|Cut-Off Value|", "CONFIDENTIAL"},
        {"30026", "Code|Exam|Ratio|Result||", "INTERPRETATION OF RATIO"},
        {"30034", "Code|Exam|Result|Unit|Remarks|", "Result Unit Remarks"},
        {"30035", "ANTIGEN|1:20|1:40|1:80|1:160|1:320", "Tube agglutination Reyes, Ana Bello Performed by"},
    };
    // An empty text at the end of `headings` is a column without a heading, so a change in the
    // number of columns fails the comparison too.
    for (const auto& layout : layouts) {
        openAtResults(layout.request);
        EXPECT_EQ(rowTexts("grdEntry", 0).join('|'), layout.headings);
        EXPECT_THAT(layoutFaults(), IsEmpty()) << layout.request;
        picture(QString("frmWithCutOff-") + layout.request);
        saveWith("cmdVerify");
        EXPECT_THAT(reportText(), Holds(layout.report));
        picture(QString("report-") + layout.request);
        press(Qt::Key_Escape);
    }
}

// Enter walks from the result to the interpretation, the cut-off value and then the next row. F4
// supplies NON-REACTIVE for the first row and F3 supplies REACTIVE for the second.
TEST_F(CutOff, SavesAProfilesRowsUnderItsRequest) {
    openAtResults("30022");
    EXPECT_EQ(entries(2), "|mIU/mL|");
    type("0.3\n");
    press(Qt::Key_F4);
    type("\n1.0\n125\n");
    press(Qt::Key_F3);
    // More Enters are sent than there are cells left, to show that the focus stays in the grid at
    // its end.
    type("\n10\n\n\n\n\n");
    EXPECT_EQ(focus(), "grdEntry");
    enter("txtProfNum", "P-7");
    enter("txtRemarks", "Immune");
    picture("frmWithCutOff");
    saveWith("cmdSave");
    // Index 1 is the second row of the profile. Its own result, 125, goes out together with the
    // remark and number that belong to the whole request.
    EXPECT_THAT(
        calls.to("Laboratory..Lab_SaveWithCutOff")[1],
        testing::ElementsAreArray<QString>({"S-1", submittedAt, lraAt, "30022", "321", "P", "Anti-HBs", "125",
                                            "REACTIVE", "10", "Immune", "2", "P-7", "Enzyme immunoassay", finishedAt}));
    picture("LabPrint_WithCutOff");
    EXPECT_THAT(reportText(), Holds("HBsAg 0.3 S/CO NON-REACTIVE 1.0"));
}

// The mark needs a lower and an upper limit. 25 lies above "10 - 20" and prints HIGH, but against
// the single value "1.0" it prints no mark, although the reading REACTIVE is the same.
TEST_F(CutOff, TheReportMarksAResultOnlyAgainstACutOffWithTwoLimits) {
    for (const auto& [cutOff, line] : {std::pair{"10 - 20", "HBsAg 25 HIGH S/CO REACTIVE 10 - 20"},
                                       std::pair{"1.0", "HBsAg 25 S/CO REACTIVE 1.0"}}) {
        openAtResults("30021");
        type("25\n");
        press(Qt::Key_F3);
        type(QString("\n") + cutOff);
        saveWith("cmdSave");
        picture(QString("LabPrint_WithCutOff-marked-") + cutOff);
        EXPECT_THAT(reportText(), Holds(line));
        press(Qt::Key_Escape);
    }
}

// The same key means different things by examination: F1 writes "< 200 iu/mL" and NEGATIVE for
// 30027, POSITIVE for 30033, and nothing for 30029, where just the unit remains.
TEST_F(CutOff, FunctionKeysFollowTheExamination) {
    const struct {
        const char* request;
        Qt::Key key;
        const char* entries;
    } cases[] = {
        {"30027", Qt::Key_F1, "< 200 iu/mL|NEGATIVE|"},
        {"30027", Qt::Key_F5, "1000 iu/mL|POSITIVE|"},
        {"30027", Qt::Key_F6, "||"},
        {"30028", Qt::Key_F2, "NEGATIVE|< 0.1 ng/mL|"},
        {"30033", Qt::Key_F1, "POSITIVE||"},
        {"30033", Qt::Key_F6, "3+||"},
        {"30029", Qt::Key_F1, "|S/CO|"},
        {"30021", Qt::Key_F5, "INDETERMINATE|S/CO|"},
    };
    for (const auto& each : cases) {
        openAtResults(each.request);
        press(each.key);
        EXPECT_EQ(entries(1), each.entries) << each.request;
        click("cmdExam");
    }

    // With the current cell in column 0 a function key must change nothing, so the whole row is
    // compared with its earlier texts.
    openAtResults("30027", 0);
    const QStringList before = rowTexts("grdEntry", 1);
    press(Qt::Key_F1);
    EXPECT_EQ(rowTexts("grdEntry", 1), before);
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(front(), "frmWithCutOff");
    EXPECT_FALSE(isShown("Label1(5)"));
    click("cmdExam");

    openAtResults("30033");
    EXPECT_EQ(text("Label1(6)"), "POSTIVE");
}

// The reading follows the typed value key by key, and an unreadable value takes the reading away
// again.
TEST_F(CutOff, InterpretsRatios) {
    openAtResults("30029");
    EXPECT_FALSE(isShown("fraCommonCodes"));
    type("12\n");
    EXPECT_EQ(entries(1), "12|REACTIVE|");
    click("cmdExam");

    openAtResults("30026");
    EXPECT_TRUE(isShown("frLegend") && !isShown("fraCommonCodes"));
    EXPECT_THAT(text("txtRemarks"), Holds("the most  specific markers.", "Sjogren`s"));
    // The length guards the whole remark, of which the line above samples two places.
    EXPECT_EQ(text("txtRemarks").size(), 630);
    // The letter is refused, which leaves 1.4. The "1" typed next is appended and makes 1.41, just
    // over the limit, so EQUIVOCAL turns into POSITIVE.
    type("1a.4");
    EXPECT_EQ(entries(1), "1.4|EQUIVOCAL|");
    type("1\n\n.5");
    EXPECT_EQ(entries(1) + entries(2), "1.41|POSITIVE|.5|NEGATIVE|");
    picture("frmWithCutOff-ana");
    // Deleting the 5 of ".5" leaves a lone point, which is no number, so NEGATIVE must disappear.
    press(Qt::Key_Backspace);
    EXPECT_EQ(entries(2), ".||");
}

// The threshold is looked up again as the value grows: 7 falls in "5 to 9.9", and the 5 appended
// to it makes 75, which falls in "10 and above".
TEST_F(CutOff, LooksUpTheThresholdOfTheTypedValue) {
    openAtResults("30024");
    type("7");
    EXPECT_EQ(entries(1), "7|IU/mL|5 to 9.9: equivocal");
    type("5\n");
    EXPECT_THAT(calls.last("Lab_FormMaker_ThresholdValue"), ElementsAre("30024", "0", "75", "325"));
    EXPECT_EQ(entries(1), "75|IU/mL|10 and above: immune");

    for (const auto& [value, threshold] :
         {std::pair{"<5", "Below 5: not immune"}, {"POSITIVE", ""}, {"> 1,000", "10 and above: immune"}}) {
        // Enter has moved on from the value, so Left goes back to it. Coming back to the cell
        // makes the typed text replace the old one instead of being appended.
        press(Qt::Key_Left);
        type(value + QString("\n"));
        EXPECT_EQ(entries(1), value + QString("|IU/mL|") + threshold);
    }
}

// One window holds several requests here. Three rows are saved and logged, yet the stock card is
// written once, and 30032 stays unverified although it is saved in the same step.
TEST_F(CutOff, AShortFormLogsEachRequestAndVerifiesOnlyItsOwn) {
    entry->EntryMode(1);
    openAtResults("30031");
    choose("cboReagent", "Veltrix Bench Photometer");
    clickCell("grdEntry", 1, 2);
    type("6\nok\n32\nDiluted\n");
    enter("txtRemarks", "Note");
    saveWith("cmdPrint");
    const QList<QStringList> rows = calls.to("OstravelDLL_SaveIndividualResultEntries");
    ASSERT_EQ(rows.size(), 3);
    // Index 1 is the second row: the typed 32 and its remark "Diluted" go out under 30032. The
    // seven empty texts are positions that this row leaves blank.
    EXPECT_EQ(rows[1], (QStringList{"30032", "", "", "IU/mL", "", "32"} + QStringList(7) +
                        QStringList{"Note", "S-1", submittedAt, lraAt, "", "2", "341", "Diluted", "Latex agglutination",
                                    finishedAt}));
    EXPECT_EQ(calls.to("OstravelDLL_SaveToLogbook").size(), 3);
    EXPECT_EQ(calls.to("Drug_AddStockCard").size(), 1);
    EXPECT_TRUE(isVerified("30031") && !isVerified("30032"));
    EXPECT_THAT(reportText(), Holds("C-Reactive Protein 6 mg/L", "Rheumatoid Factor NOT VERIFIED 32"));
}

// Twenty titres fill four rows of five columns, with Enter leading along a row and then to the
// next.
TEST_F(CutOff, WidalGoesRowByRow) {
    const QStringList titres = numbered("t", 20);
    openAtResults("30035", 1);
    type(titres.join('\n') + '\n');
    enter("txtRemarks", "Paired sera");
    saveWith("cmdSave");
    EXPECT_EQ(calls.last("Lab_Save_Widal"),
              (QStringList{"30035", submittedAt, lraAt, "S-1"} + titres +
               QStringList{"Tube agglutination", "Paired sera", "Tube agglutination", finishedAt}));
    // `result20` holds the remark and `result21` a titre, so the table's column numbers don't
    // follow the order of the typed cells.
    EXPECT_EQ(stored("select result20 || result21 from tbLabResultHcodes where RequestNum = '30035'"),
              "Paired serat19");
    press(Qt::Key_Escape);

    // Edit mode is set before the request is opened again, so that the saved titres come back. Row
    // 3, for example, must show the list's items 10 to 14.
    entry->EditMode(true);
    open("30035");
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(rowTexts("grdEntry", row).mid(1), titres.mid((row - 1) * 5, 5)) << row;
    EXPECT_EQ(text("txtRemarks") + '|' + text("txtAccNum") + '|' + text("txtMethod"),
              "Paired sera|S-1|Tube agglutination");
}

// Without profile examinations the grid has no real row to save. The database is copied after the
// window opens, so the comparison covers the attempt to print and nothing earlier.
TEST_F(CutOff, ThePlaceholderRowIsNeverSaved) {
    sql("delete from tbCoLabProfileExams");
    openAtResults("30022");
    const QStringList before = dump();
    click("cmdPrint");
    EXPECT_THAT(dismiss().text, Holds("Data was not saved!"));
    EXPECT_EQ(dump(), before);
}

} // namespace
} // namespace ostravel
