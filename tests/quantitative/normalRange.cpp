/*
 * Runs the normal-range window through its panels and checks what each sends, prints and logs. The
 * panel number passed on opening picks the boxes to show, unless a saved result brings a panel of
 * its own. Tests fill boxes by number, save, and then compare the recorded call, the report or the
 * stored rows. The sample number box appears on some panels only, so tests look for it before
 * typing into it.
 */
#include "support/LabTest.h"

namespace ostravel {
namespace {

class NormalRange : public LabTest {
protected:
    static constexpr char request[] = "30100";
};

TEST_F(NormalRange, EachPanelSendsItsBoxesInTheirPositions) {
    // The index in this array is the panel number, so the order of the rows matters. A key is the
    // one-based position in the saving call, and its value is the number of a result box or the
    // name of a combo.
    const struct {
        /// By position in the call.
        QMap<int, QString> boxes;
        // Title of the report window, which three of the panels replace with their own.
        const char* caption = "Normal Range";
    } panels[] = {
        {{{2, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "0"}}, "Prothrombin Time"},
        {{{2, "14"}, {7, "cboDirect"}, {8, "cboIndirect"}}, "Coomb's Test"},
        {{{9, "18"}, {10, "19"}}, "Bleeding and Clotting Time"},
        {{{2, "21"}}},
        {{{2, "23"}}},
        {{{2, "24"}}},
        {{{2, "12"}}},
        {{{2, "10"}}},
        {{{12, "11"}, {13, "13"}, {14, "20"}, {15, "25"}, {16, "27"}, {17, "29"}, {18, "31"}}},
        {{{19, "38"}, {20, "37"}, {21, "36"}}},
        {{{22, "32"}, {23, "34"}}},
        {{{2, "39"}}},
    };
    for (short panel = 0; panel < std::ssize(panels); ++panel) {
        SCOPED_TRACE(panel);
        // A saved result would bring back the panel it was saved with, so the previous pass must
        // be cleared before the next panel is opened.
        sql("delete from tbLabResultNormalRange");
        open(request, panel);
        EXPECT_EQ(isShown("txtAccNum"), panel == 0 || panel == 3);
        if (isShown("txtAccNum"))
            type("N-1");
        // The full call is expected, and positions without a box must stay empty. For panel 1 that
        // means the request at index 0, "v14" at 1, "vcboDirect" at 6, "vcboIndirect" at 7 and the
        // panel number at 10, which no box uses.
        QStringList expected(23);
        expected[0] = request;
        expected[10] = QString::number(panel);
        QStringList values;
        for (const auto& [position, box] : panels[panel].boxes.asKeyValueRange()) {
            // Stores the expected text at its position and also lists it for the report check. The
            // position counts from one, hence the subtraction.
            values << (expected[position - 1] = "v" + box);
            // The text is typed with a blank on either side but expected without them, so this
            // also shows that entries are trimmed.
            enter(box.startsWith("cbo") ? box : "txtResult(" + box + ')', " v" + box + ' ');
        }
        EXPECT_THAT(layoutFaults(), IsEmpty());
        picture(QString("frmNormalRange-%1").arg(panel));
        saveWith("cmdSave");
        EXPECT_EQ(calls.last("LAB_Save_ResultNormalRange"), expected);
        EXPECT_EQ(frontWidget()->windowTitle(), panels[panel].caption);
        for (const QString& value : values)
            EXPECT_THAT(reportText(), Holds(value));
        press(Qt::Key_Escape);
    }
}

// The results printed here are already saved; at most a sample number is typed. The line must
// follow the column headings directly, which shows that nothing else is printed between them.
TEST_F(NormalRange, APanelOfOneResultPrintsItUnderTheExaminationsName) {
    const struct {
        const char* request;
        short panel;
        const char* line;
        /// The first of its ranges, and their lines: none of them wraps.
        const char* range;
        int rangeLines = 1;
    } panels[] = {
        {"30103", 3, "Antistreptolysin O 180 IU/ml Adult: 0 - 200 IU/ml", "Adult: 0 - 200 IU/ml", 2},
        {"30104", 4, "Glycohemoglobin 5.4% 3% - 6%", "3% - 6%"},
        {"30105", 5, "CA 15-3 18.2 U/ml 0 - 31.3 U/ml", "0 - 31.3 U/ml"},
        {"30106", 6, "Alpha-Fetoprotein 4.60 ng/ml 0.00 - 15.00 ng/ml", "0.00 - 15.00 ng/ml"},
        {"30111", 11, "Ferritin 96.0 ADULT MALES (18-30 YRS.) : 18.7 - 323.0 ng/ml", "ADULT MALES (18-30 YRS.)", 4},
    };
    for (const auto& each : panels) {
        open(each.request, each.panel);
        // Without this check the text would go to whatever has the focus on a panel that hides the
        // box.
        if (isShown("txtAccNum"))
            type("N-1");
        saveWith("cmdPrint");
        picture(QString("NormalRangePanel-") + each.request);
        EXPECT_THAT(reportText(), Holds(QString("Test Result Normal range ") + each.line)) << each.request;
        EXPECT_EQ(reportPlace(each.range).lines, each.rangeLines) << each.request;
        press(Qt::Key_Escape);
    }
}

// 15 against "12 - 14" is HIGH and 65 against "70 - 120%" is LOW, but INR 1.5 against "< 1.2" has
// no mark, because that range has a single limit. Lines such as T-Uptake 0.98 come from results
// saved earlier and not typed here.
TEST_F(NormalRange, TheReportMarksAResultOutsideARangeWithBothLimits) {
    const struct {
        const char* request;
        QMap<QString, QString> boxes;
        QStringList lines;
    } panels[] = {
        {request,
         {{"1", "15"}, {"2", "12"}, {"3", "65"}, {"4", "1.5"}},
         {"Patient 15 HIGH 12 - 14 seconds", "Control 12 10 - 14 seconds", "% Activity 65 LOW 70 - 120%",
          "INR 1.5 < 1.2"}},
        {"30108",
         {{"29", "6.1"}, {"31", "0.5"}},
         {"T-Uptake 0.98 0.72 - 1.24 units", "TSH 6.1 HIGH 0.25 - 5.0 uIU/ml", "FT4 0.5 LOW 0.71 - 1.85 ng/dl"}},
        {"30110", {{"32", "4.5"}}, {"Total PSA 4.5 HIGH 0.00 - 4.00 ng/ml", "Free PSA 0.520 0.000 - 0.934 ng/ml"}},
    };
    for (const auto& panel : panels) {
        open(panel.request, 0);
        if (isShown("txtAccNum"))
            type("N-1");
        for (const auto& [box, value] : panel.boxes.asKeyValueRange())
            enter("txtResult(" + box + ')', value);
        saveWith("cmdPrint");
        picture(QString("NormalRangePanel-marked-") + panel.request);
        for (const QString& line : panel.lines)
            EXPECT_THAT(reportText(), Holds(line)) << panel.request;
        press(Qt::Key_Escape);
    }
}

// The same finishing time must reach the logbook and the "Released" line of the report, and the
// sample number is the last value logged.
TEST_F(NormalRange, LogsTheReleasedTimeAndPrintsTheSampleNumber) {
    open(request);
    setHeaderMoments();
    type("PT-4\n");
    EXPECT_EQ(focus(), "dtSubmitted");
    saveWith("cmdPrint");
    EXPECT_THAT(calls.last("OstravelDLL_SaveToLogbook"),
                ElementsAre(request, "", "MT01", submittedAt, finishedAt, "PT-4"));
    EXPECT_THAT(reportText(), Holds("18 Acacia Avenue", "PT-4", "Released " + QString(finishedAt)));
}

// Panel 0 is asked for, but the saved result belongs to panel 8 and wins.
TEST_F(NormalRange, ASavedResultBringsItsOwnPanel) {
    open("30108", 0);
    EXPECT_TRUE(isShown("fraSub(8)") && !isShown("fraSub(0)") && isShown("txtAccNum"));
    EXPECT_EQ(text("txtResult(29)"), "2.1");
}

// 30111 is opened with panel 0 and still has to show the number saved with it.
TEST_F(NormalRange, ASavedPanelReopensWithItsSampleNumberAndKeepsIt) {
    const std::tuple<const char*, short, const char*> saved[] = {
        {"30101", 0, "BB-26-0881"}, {"30103", 3, "SR-26-0415"}, {"30111", 0, "SR-26-0422"}};
    for (const auto& [request, panel, number] : saved) {
        SCOPED_TRACE(request);
        open(request, panel);
        EXPECT_EQ(text("txtAccNum"), QString(number));
        // Passing through the box without a change must neither raise a message nor lose the
        // number.
        click("txtAccNum");
        type("\t");
        EXPECT_EQ(front(), "frmNormalRange");
        EXPECT_EQ(focus(), "dtSubmitted");
        saveWith("cmdSave");
        // The window and report are closed before the logbook is read, so the stored number is the
        // one left after the whole round.
        closeAll();
        EXPECT_EQ(stored("select AccessionNum from tbLabLogbook where RequestNum = ?", {request}), QString(number));
    }
}

// The panels run from 0 to 11, so 12 and -1 are the nearest numbers outside. The copy of the
// database is taken before both attempts and compared after them.
TEST_F(NormalRange, APanelThatDoesNotExistSavesNothing) {
    const QStringList before = dump();
    for (const short panel : {12, -1}) {
        open(request, panel);
        click("cmdPrint");
        EXPECT_THAT(dismiss().text, Holds("Data was not saved!"));
        click("cmdExam");
    }
    EXPECT_EQ(dump(), before);
}

} // namespace
} // namespace ostravel
