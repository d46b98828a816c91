/*
 * Keys in a stool examination and a stone analysis, saves them with cmdSave, and checks the call,
 * the report and the finishing time shown on reopening. The two differ in what they send as the
 * LRA time: stool sends the finishing time, stone the LRA time itself. Both suites use LabTest
 * directly under two names and add no state of their own.
 */
#include "support/LabTest.h"

namespace ostravel {
namespace {

using Stool = LabTest;
using Stone = LabTest;

TEST_F(Stool, SendsEachBoxInItsPlaceAndTheReleaseAsTheLraTime) {
    const QStringList findings = numbered("f", 8);
    open("53001");
    setHeaderMoments();
    type("\n");
    EXPECT_EQ(dismiss().text, "You have to fill-in the ACCESSION NUMBER first.");
    type("S-1\n");
    EXPECT_EQ(focus(), "dtSubmitted");
    click("xCbo(0)");
    type(findings.join('\n') + "\nAscaris ova\nFat globules");
    saveWith("cmdSave");

    // Enter in the ova box adds a line break and also moves on, so the first text is sent with
    // \r\n at its end and the last one without.
    EXPECT_EQ(calls.last("Laboratory..Lab_Save_StoolExam"),
              (QStringList{"0", "53001", submittedAt, finishedAt, "S-1"} + findings +
               QStringList{"Ascaris ova\r\n", "Fat globules"}));
    EXPECT_THAT(calls.last("OstravelDLL_SaveToLogbook"),
                ElementsAre("53001", "", "MT01", submittedAt, finishedAt, "S-1"));
    // The last list loaded is the second part for box 7, the eighth and last finding.
    EXPECT_THAT(calls.to("Lab_Load_FecalysisValues").last(), ElementsAre("1", "7"));
    EXPECT_EQ(frontWidget()->windowTitle(), "CYA Result");
    EXPECT_THAT(reportText(), Holds("18 Acacia Avenue", "Released 03/06/2026 12:45 AM",
                                    "Color f0 Consistency f1 Blood f2 Mucus f3 Parasites f4 Occult blood f5",
                                    "RBC (/hpf) f6 WBC (/hpf) f7 Ova and parasites Ascaris ova OTHERS Fat globules"));
    press(Qt::Key_Escape);

    // With the logbook's finishing date gone, the release must still come back from the other time
    // it was sent as.
    sql("update tbLabLogbook set DateFinished = null");
    open("53001");
    EXPECT_EQ(text("dtFinishedDate") + ' ' + text("dtFinishedTime"), "03/06/2026 12:45:00 AM");
}

TEST_F(Stone, SendsEachBoxInItsPlaceAsTyped) {
    // The leading space in each finding shows that nothing is trimmed. The apostrophe in the
    // remark below must also stay, where the urinalysis window turns it into a backtick.
    const QStringList findings = numbered(" f", 10);
    open("55001");
    setHeaderMoments();
    type("K-1\n");
    EXPECT_EQ(focus(), "dtSubmittedTime");
    enter("txtMethod", "Spot test");
    click("xCbo(0)");
    type(findings.join('\n') + "\nPatient's own");
    saveWith("cmdSave");

    EXPECT_EQ(calls.last("Laboratory..Lab_Save_StoneAnalysis"),
              (QStringList{"0", "55001", submittedAt, lraAt, "K-1"} + findings +
               QStringList{"Patient's own", "Spot test", finishedAt}));
    EXPECT_THAT(calls.to("Lab_Load_FecalysisValues").last(), ElementsAre("1", "9"));
    EXPECT_THAT(reportText(),
                Holds("Size f9", "before pulverization f0", "after pulverization f1",
                      "Calcium f2 Oxalate f3 Ammonium f4 Phosphate f5 Magnesium f6 Uric acid f7 Cystine f8"));
    press(Qt::Key_Escape);

    open("55001");
    EXPECT_EQ(text("dtFinishedDate") + ' ' + text("dtFinishedTime"), "03/06/2026 12:45:00 AM");
}

} // namespace
} // namespace ostravel
