/*
 * Drives the body fluid window as a user would, then checks the recorded procedure calls, the
 * report text and the reopened window. One request is keyed in, saved and read back. A second one,
 * already reported by an instrument, has its entry boxes locked and can be printed but not saved.
 * Each reopening reads what the steps before it stored, so their order matters.
 */
#include "support/LabTest.h"

namespace ostravel {
namespace {

class BodyFluid : public LabTest {
protected:
    static constexpr char request[] = "51001";
    static constexpr char fromInstrument[] = "51002";
};

TEST_F(BodyFluid, SendsEachBoxInItsPlaceAndShowsItAgain) {
    const QStringList results = numbered("r", 22);
    open(request);
    setHeaderMoments();
    enter("txtAccNum", "BF-1");
    enter("txtMethod", "Chamber");
    click("txtResult(0)");
    // The newlines act as Enter, so r0 to r21 fill 22 boxes in turn and the 23rd text becomes the
    // argument after them.
    type(results.join('\n') + "\nXanthochromic");
    saveWith("cmdPrint");

    EXPECT_EQ(calls.last("Laboratory..Lab_Save_BodyFluids"),
              (QStringList{"0", request, submittedAt, lraAt, "BF-1"} + results +
               QStringList{"Xanthochromic", "Chamber", finishedAt}));
    EXPECT_THAT(reportText(), Holds("Bottle 1 r0 r6 r12", "Bottle 6 r5 r11 r17", "WBC r18 RBC r19",
                                    "Mononuclear cells (%) r20 Polymorphonuclear cells (%) r21", "NOT VERIFIED"));
    press(Qt::Key_Escape);

    open(request);
    EXPECT_EQ(text("txtMethod"), "Chamber");
    EXPECT_EQ(text("dtFinishedDate") + ' ' + text("dtFinishedTime"), "03/06/2026 12:45:00 AM");
    EXPECT_EQ(text("txtOthers"), "");
    EXPECT_FALSE(isEnabled("txtOthers"));
    click("cmdExam");

    // An empty stored method comes back as the window's default text, not as an empty box.
    sql("update tbLabLogbook set Method = ''");
    open(request);
    EXPECT_EQ(text("txtMethod"), "Manual chamber count");
}

TEST_F(BodyFluid, OnlyPrintsWhatAnInstrumentHasReported) {
    open(fromInstrument);
    picture("BodyFluid-locked");
    for (const char* control : {"txtResult(0)", "txtRemarks", "txtAccNum", "cmdSave", "cmdVerify"})
        EXPECT_FALSE(isEnabled(control)) << control;
    EXPECT_TRUE(isShown("fraMask"));
    EXPECT_EQ(find<QPushButton>("cmdPrint")->text(), "Verify && Print");

    click("cmdPrint");
    EXPECT_THAT(reportText(), Holds("WBC 420 /µL"));
    click("cmdEdit");
    EXPECT_EQ(front(), "frmBodyFluid");
    EXPECT_FALSE(isEnabled("cmdSave") || isEnabled("cmdVerify"));
    click("cmdPrint");
    press(Qt::Key_Escape);
    EXPECT_EQ(front(), "");
    // Neither print of the locked request may open a transaction.
    EXPECT_FALSE(calls.names().contains("begin"));
}

TEST_F(BodyFluid, SaysSoWhenALockedRequestHasNoStoredResult) {
    // A row for the request in this table is enough to lock it, even with no result behind it.
    sql("insert into tbLabInstrumentDLHemaResult (RequestNum) values (?)", {request});
    open(request);
    click("cmdPrint");
    EXPECT_THAT(reportText(), Holds("No result is stored for this request."));
}

} // namespace
} // namespace ostravel
