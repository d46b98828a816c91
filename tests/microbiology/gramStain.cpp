/*
 * Drives the Gram stain form through the LabTest helpers: it fills boxes, saves, then compares the
 * recorded database call, the printed report and the reopened form. A save leaves the report in
 * front, so the tests press Escape before going on. Failures are queued in calls before the action
 * that meets them, and the resulting message is dismissed before the next step.
 */
#include "support/LabTest.h"

namespace ostravel {
namespace {

class GramStain : public LabTest {
protected:
    static constexpr char request[] = "60003";
    const Message bareError{CallLog::injectedError, "Ostravel", QMessageBox::Warning};
};

TEST_F(GramStain, SendsEachBoxInItsPlaceAndShowsItsHeaderAgain) {
    const QStringList results = numbered("r", 15);
    open(request);
    setHeaderMoments();
    enter("txtAccNum", "G-1");
    enterAll("txtResult", results);
    // Box 0 is refilled with padding, yet the save must send plain r0, so surrounding spaces are
    // trimmed.
    enter("txtResult(0)", " r0 ");
    choose("cboReagent", "Gram Stain Set");
    // The first save fails and the second succeeds with nothing retyped, so a failed save must
    // leave the entries in place.
    calls.failNext("GramStain");
    click("cmdSave");
    EXPECT_EQ(dismiss(), bareError);
    saveWith("cmdSave");

    EXPECT_EQ(calls.last("LAB_Save_GramStain"), QStringList{request} + results);
    EXPECT_EQ(frontWidget()->windowTitle(), "GRAM STAIN");
    EXPECT_THAT(reportText(),
                Holds("source r0", "result r1", "Epithelial cells / lpf r2", "Pus cells / lpf r3", "positive rods r4",
                      "negative rods r5", "clusters r6", "pairs r7", "chains r8", "Coccobacilli r9", "REMARKS r10",
                      "Others r11", "yeast-like cells r12", "Hyphae r13", "diplococci r14"));
    press(Qt::Key_Escape);

    open(request);
    EXPECT_EQ(text("txtAccNum"), "G-1");
    EXPECT_EQ(text("dtSubmitted") + ' ' + text("dtSubmittedTime"), "03/04/2026 08:15:00 AM");
    EXPECT_EQ(text("dtFinishedDate") + ' ' + text("dtFinishedTime"), "03/06/2026 12:45:00 AM");
    EXPECT_FALSE(isEnabled("cboReagent"));
}

TEST_F(GramStain, PrintsOnlyTheSectionsThatHoldAResult) {
    // An empty box keeps its label when its section prints: with only txtResult(3) filled, the
    // epithelial label appears without a value, ahead of the pus cell label and Sputum.
    const struct {
        const char* box;
        QStringList printed, left;
    } cases[] = {
        {"txtResult(0)", {"Specimen source Sputum", "Gram stain result"}, {"CELLS", "ORGANISMS"}},
        {"txtResult(3)", {"CELLS", "Epithelial cells / lpf Pus cells / lpf Sputum"}, {"Specimen source", "ORGANISMS"}},
        {"txtResult(13)", {"ORGANISMS", "clusters", "Hyphae Sputum"}, {"Specimen source", "CELLS"}},
    };
    for (const auto& each : cases) {
        // The cases share one request, so the row saved by the previous case has to go, or its box
        // would load again and print its section.
        sql("delete from tbLabResultGramStain");
        open(request);
        setHeaderMoments();
        enter("txtAccNum", "G-1");
        enter(each.box, "Sputum");
        saveWith("cmdSave");
        picture(QString("GramStain-") + each.box);
        for (const QString& text : each.printed)
            EXPECT_THAT(reportText(), Holds(text)) << each.box;
        for (const QString& text : each.left)
            EXPECT_THAT(reportText(), testing::Not(Holds(text))) << each.box;
        press(Qt::Key_Escape);
    }
}

TEST_F(GramStain, FunctionKeysReplaceTheText) {
    open(request);
    type("G-1\n");
    EXPECT_EQ(focus(), "dtSubmitted");
    click("txtResult(0)");
    // Qt numbers F1 to F9 consecutively, and Enter moves to the next box, so F3 replaces "old" in
    // txtResult(2) with a single plus.
    for (int key = Qt::Key_F1; key <= Qt::Key_F9; ++key) {
        type("old");
        press(Qt::Key(key));
        type("\n");
    }
    EXPECT_THAT(texts("txtResult", 9),
                ElementsAre("NO MICRO-ORGANISMS SEEN", "NO GRAM-NEGATIVE DIPLOCOCCI SEEN", "+", "++", "+++", "++++",
                            "PRESENCE OF INTRACELLULAR AND EXTRACELLULAR GRAM NEGATIVE DIPLOCCOCI", "RARE", "FEW"));
    picture("frmGramStain-phrases");
}

TEST_F(GramStain, CannotBeSavedAfterAFailedLoad) {
    calls.failNext("Lab_GetResultGramStain");
    open(request);
    EXPECT_EQ(dismiss(), bareError);
    EXPECT_FALSE(isEnabled("cmdSave") || isEnabled("cmdVerify") || isEnabled("cmdPrint"));
}

} // namespace
} // namespace ostravel
