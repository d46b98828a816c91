/*
 * Covers the two windows that work on one semen request: the whole analysis and the sperm count,
 * which shows part of the same result. A shared helper keys in a full analysis, and the tests then
 * save it and check the call, the report, the page break and what a second save from the smaller
 * window alters. Values are named after their box, so r7 belongs to txtResult(7) wherever the
 * cursor meets it.
 */
#include "support/LabTest.h"

namespace ostravel {
namespace {

class Semen : public LabTest {
protected:
    static constexpr char request[] = "54001";
    const QStringList findings = numbered("f", 6);
    const QStringList results = numbered("r", 27);

    void enterWholeAnalysis() {
        open(request);
        setHeaderMoments();
        setPicker("dtTimeExamined", "07:35 AM");
        setPicker("dtReportTime", "04:50 PM");
        enter("txtAccNum", "SA-1");
        choose("cboReagent", "Sperm Counting Set");
        // r0 and r1 are typed here, with the findings after them. The loop below adds the other 25
        // results, which makes 27.
        type("\tr0\t\tr1\t" + findings.join('\n') + '\n');
        // This is the order in which Tab reaches the boxes, not the order of their numbers. The
        // call still expects r0 to r26 by number, so a box wired to the wrong argument shows up.
        for (const int index :
             {7, 8, 2, 3, 4, 5, 6, 9, 10, 11, 15, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 13, 12})
            type(results[index] + '\t');
    }
};

TEST_F(Semen, SendsEachBoxInItsPlaceAndShowsItAgain) {
    enterWholeAnalysis();
    EXPECT_FALSE(isEnabled("rtfComments"));
    saveWith("cmdVerify");

    EXPECT_EQ(calls.last("Laboratory..Lab_Save_SemenAnalysis"),
              (QStringList{"0", request, submittedAt, lraAt, "SA-1"} + findings + results +
               QStringList{"", "", "07:35 AM", "01:20 PM", "04:50 PM"}));
    EXPECT_THAT(calls.lastTransaction(),
                ElementsAre("begin", "OstravelDLL_SaveToLogbook", "Lab_Save_SemenAnalysis", "LAB_Save_VerifyResults",
                            "Lab_CheckReagents", "Drug_AddStockCard", "commit"));
    EXPECT_THAT(reportText(),
                Holds("collection r0 Time collected 07:35 AM Days abstained r1", "concentration r7 Sperm count r8",
                      "Volume f0 Color f1 Appearance f2 Viscosity f3 Liquefaction f4 pH f5",
                      "0 hour r2 r3 r4 1st hour r5 r6 r9 3rd hour r10 r11 r15 5th hour r14 r16 r17 "
                      "7th hour r18 r19 r20 12th hour r21 r22 r23 24th hour r24 r25 r26",
                      "MORPHOLOGY r13 REMARKS r12"));
    press(Qt::Key_Escape);

    open(request);
    EXPECT_EQ(text("dtTimeExamined"), "07:35:00 AM");
    EXPECT_EQ(text("txtMethod"), "Manual microscopy");
    EXPECT_FALSE(isEnabled("cboReagent"));
    click("cmdExam(0)");
    EXPECT_EQ(front(), "");
}

TEST_F(Semen, TheSignaturesStayOnAPageWithTheLastSection) {
    enterWholeAnalysis();
    enter("txtResult(13)",
          QString("Normal forms 12 percent; head defects predominate, with tapered and amorphous heads. ").repeated(4));
    // Sixteen sentences are too much to share the first page with the signatures. The remarks then
    // move over from their heading on, so the signatures do not stand alone on the second page.
    enter("txtResult(12)", QString("Repeat the analysis after 2 to 7 days of abstinence. ").repeated(16));
    saveWith("cmdSave");
    picture("LabPrint_SemenAnalysis-long");
    EXPECT_EQ(reportPlace("SPERM MORPHOLOGY").page, 0);
    for (const char* closing : {"REMARKS", "Reyes, Ana Bello", "Performed by", "NOT VERIFIED", "Printed by"})
        EXPECT_EQ(reportPlace(closing).page, 1) << closing;
}

TEST_F(Semen, SpermCountChangesOnlyWhatItShows) {
    enterWholeAnalysis();
    saveWith("cmdSave");
    closeAll();

    // The window is named because this request can be opened in two of them.
    openIn("frmSpermCount", request);
    click("txtResult(7)");
    type("\n");
    EXPECT_EQ(focus(), "txtResult(8)");
    enter("txtResult(8)", "120 million");
    saveWith("cmdSave");

    QStringList changed = results;
    changed[8] = "120 million";
    // The first 42 arguments are 5 for the header, 6 findings, 27 results and 4 more. The report
    // time, at position 42, is left out of the comparison. The leading 1 marks a result that was
    // already stored, where a first save sends 0.
    EXPECT_EQ(calls.last("Lab_Save_SemenAnalysis").first(42),
              (QStringList{"1", request, submittedAt, lraAt, "SA-1"} + findings + changed +
               QStringList{"", "Manual microscopy", "07:35 AM", "01:20 PM"}));
}

TEST_F(Semen, ACountAlonePrintsNoEmptyTables) {
    openIn("frmSpermCount", request);
    setHeaderMoments();
    enter("txtAccNum", "SC-1");
    enter("txtResult(0)", "Clinic");
    enter("txtResult(7)", "40 million/ml");
    enter("txtResult(8)", "120 million");
    saveWith("cmdPrint");
    EXPECT_THAT(reportText(), Holds("COLLECTION Result Site of collection Clinic",
                                    "COUNT Result Sperm concentration 40 million/ml Sperm count 120 million"));
    // A section without entries must lose its heading too, not just its rows.
    for (const char* emptySection : {"PHYSICAL", "MOTILITY", "MORPHOLOGY", "REMARKS"})
        EXPECT_THAT(reportText(), testing::Not(Holds(emptySection)));
}

} // namespace
} // namespace ostravel
