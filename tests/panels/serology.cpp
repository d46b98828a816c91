/*
 * Drives three laboratory result windows with simulated typing, clicks and key presses, then
 * compares the field texts, the recorded stored procedure calls and the printed report with what
 * was entered. A test opens a request by its number, and what it types goes to the box that has
 * the focus, so the order of the steps is part of what is tested. The saving tests call
 * setHeaderMoments() before they save, because the expected arguments contain those times. They
 * then open the same request again, so their later checks rest on what the earlier steps stored.
 */
#include "platform/data/formats.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

class Typhidot : public LabTest {
protected:
    static constexpr char request[] = "80008";
};

TEST_F(Typhidot, FunctionKeysWriteTheResultAndItsInterpretation) {
    open(request);
    EXPECT_EQ(text("txtResult(0)"), "Serum");
    type("T-1");
    click("txtResult(0)");
    press(Qt::Key_F3);
    EXPECT_EQ(text("txtResult(0)"), "IgG (+) Positive Only");
    // The interpretation for F3 is pinned by its length alone; a rewording that keeps 313
    // characters would still pass here.
    EXPECT_EQ(text("Interpretation").size(), 313);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    picture("frmTyphidot-F3");

    // The box is not cleared between rounds, so each key has to replace the whole text. After F1
    // the box holds "IgM (+) Positive only!", and F2 must leave no trace of it, not even the
    // exclamation mark.
    for (const auto& [key, result, interpretation] :
         {std::tuple{Qt::Key_F1, "IgM (+) Positive only", "Acute Typhoid Fever"},
          {Qt::Key_F2, "IgM and IgG (+) Positive", "Acute Typhoid Fever (in the middle stage of infection)"},
          {Qt::Key_F4, "IgM and IgG (-) Negative", "Probably not Typhoid"}}) {
        press(key);
        type("!");
        // The typed mark lands behind the result, which shows that the key leaves the cursor at
        // the end. QString is needed because two plain character pointers cannot be added.
        EXPECT_EQ(text("txtResult(0)"), result + QString("!"));
        EXPECT_EQ(text("Interpretation"), interpretation);
    }
    type("\n");
    EXPECT_EQ(focus(), "rtfComments");
}

TEST_F(Typhidot, SavesItsInterpretationAndPrintsEvenAfterBack) {
    open(request);
    setHeaderMoments();
    enter("txtAccNum", "T-1");
    enter("txtMethod", "Strip");
    enter("rtfComments", "Fever");
    click("txtResult(0)");
    press(Qt::Key_F1);
    click("cmdVerify");
    // Back is clicked straight after Verify, and the report must still come to the front.
    click("cmdBack");
    // The list is reused for the second save. Only its leading "0" changes to "1", so the reopened
    // window must have loaded the other values back unaltered.
    QStringList arguments{"0",     request, submittedAt, lraAt, "T-1", "IgM (+) Positive only", "Acute Typhoid Fever",
                          "Fever", "Strip", finishedAt};
    EXPECT_EQ(calls.last("Laboratory..Lab_Save_Typhidot"), arguments);
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "OstravelDLL_SaveToLogbook", "Lab_Save_Typhidot",
                                                     "LAB_Save_VerifyResults", "commit"));
    EXPECT_EQ(frontWidget()->windowTitle(), "typhidot Result");
    EXPECT_THAT(reportText(), Holds("IgM (+) Positive only INTERPRETATION Acute Typhoid Fever"));
    press(Qt::Key_Escape);
    EXPECT_EQ(front(), "");

    entry->VerifyMode(true);
    open(request);
    saveWith("cmdSave");
    arguments[0] = "1";
    EXPECT_EQ(calls.last("Lab_Save_Typhidot"), arguments);
    // Saving a stored result again records the edit in place of the logbook entry, and cmdSave
    // adds no verification even in verify mode.
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "Lab_ResultSaveLastEdit", "Lab_Save_Typhidot", "commit"));
    press(Qt::Key_Escape);

    // With no stored finish date or method, the window must fall back on the current day and its
    // own default method.
    sql("update tbLabLogbook set DateFinished = null, Method = ''");
    const ClockDays days;
    open(request);
    EXPECT_THAT(text("dtFinishedDate"), days.holdText());
    EXPECT_EQ(text("txtMethod"), "Dot enzyme immunoassay");
}

class Antiphospholipid : public LabTest {
protected:
    static constexpr char request[] = "80009";
};

TEST_F(Antiphospholipid, TakesOnlyNumbersAndEnterLeadsToTheAntibodies) {
    open(request);
    type("A-1\n\n");
    EXPECT_EQ(dismiss().text, "Please input the sample submitted time.");
    press(Qt::Key_Down);
    // Characters that cannot be part of a number are dropped: "-3a0.5 <1" leaves "30.51", and
    // Backspace makes it "30.5".
    type("\n\n-3a0.5 <1");
    press(Qt::Key_Backspace);
    // Enter goes from box 2 to box 4 and passes over box 3, which is reached by Tab from box 6.
    // The digits are typed in that order, so each box ends up holding its own index.
    type("\n1\n2\n4\n5\n6\t3");
    EXPECT_TRUE(find("txtResult(3)")->isVisible());
    // Both keys lead from box 3 to box 7, where Enter from box 6 also arrives.
    for (const char* key : {"\n", "\t"}) {
        click("txtResult(3)");
        type(key);
        EXPECT_EQ(focus(), "txtResult(7)");
    }
    click("txtResult(6)");
    type("\n7\n8\n");
    EXPECT_THAT(texts("txtResult", 9), ElementsAre("30.5", "1", "2", "3", "4", "5", "6", "7", "8"));
    EXPECT_EQ(focus(), "rtfComments");
    type("\t\n");
    EXPECT_EQ(focus(), "txtMethod");

    click("txtResult(0)");
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focus(), "rtfComments");
}

TEST_F(Antiphospholipid, SendsEachBoxInItsPlaceAndPrintsOnlyWhenAsked) {
    // Nine different values, "1.0" to "1.8", so that two swapped boxes show up in the arguments
    // and in the report.
    const QStringList values = numbered("1.", 9);
    entry->VerifyMode(true);
    open(request);
    setHeaderMoments();
    enter("txtAccNum", "A-1");
    // The trailing blank has to reach the procedure; this window does not trim the method.
    enter("txtMethod", "Clot ");
    enterAll("txtResult", values);
    enter("rtfComments", "Repeat");
    saveWith("cmdSave");
    // A plain save leaves no window in front. The report and the verification come only with
    // cmdPrint further down.
    EXPECT_EQ(front(), "");
    const QStringList arguments =
        QStringList{request, submittedAt, lraAt, "A-1"} + values + QStringList{"Repeat", "Clot ", finishedAt};
    EXPECT_EQ(calls.last("Laboratory..Lab_Save_APAS"), QStringList{"0"} + arguments);
    EXPECT_EQ(stored("select result6 from tbLabResultHcodes where RequestNum = ?", {request}), "1.0");

    open(request);
    saveWith("cmdPrint");
    EXPECT_EQ(calls.last("Lab_Save_APAS"), QStringList{"1"} + arguments);
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "Lab_Save_APAS", "LAB_Save_VerifyResults", "commit"));
    EXPECT_THAT(reportText(), Holds("Control Patient Unit Reference APTT 1.0 1.1 seconds", "mixing 1.2", "(KCT) 1.3",
                                    "screen 1.4 1.5", "ratio 1.6", "IgG 1.7 GPL", "IgM 1.8 MPL"));
}

using ANAPanel = LabTest;

TEST_F(ANAPanel, SavesTrimmedTextsAndAnEmptiedSubstrateStaysEmpty) {
    constexpr char request[] = "80010";
    // The first entry is the preset text of box 0, which the test leaves alone; "box 1" to "box
    // 14" belong to the boxes after it.
    QStringList values = QStringList{"HEP-2 CELLS"} + numbered("box ", 14, 1);
    open(request);
    EXPECT_EQ(text("txtResult(4)"), "Crithidia luciliae");
    setHeaderMoments();
    // Box 4 opens with a preset substrate. Typing only blanks over it must store an empty text,
    // and reopening must not bring the preset back.
    values[4].clear();
    click("txtResult(1)");
    // Enter walks through boxes 1 to 14 in index order. The blanks around each value must be gone
    // from the saved arguments.
    for (const QString& value : values.sliced(1))
        type(' ' + value + " \n");
    saveWith("cmdSave");

    EXPECT_THAT(calls.last("OstravelDLL_SaveToLogbook"), ElementsAre(request, "", "MT01", submittedAt, finishedAt, ""));
    EXPECT_EQ(calls.last("LAB_Save_ANAPanel"), QStringList{request} + values);
    EXPECT_EQ(frontWidget()->windowTitle(), "ANA PANEL");
    EXPECT_THAT(reportText(),
                Holds("18 Acacia Avenue", "Titer Pattern Substrate Nuclear antigen box 1 box 3 box 2 HEP-2 CELLS",
                      "DNA box 5 box 6", "Sci 70 antigen box 7", "JO-1 antigen box 8", "SSA antigen box 9",
                      "SSB antigen box 10", "Sm antigen box 11", "RNP antigen box 12", "OTHERS box 13 LE PREP box 14"));
    press(Qt::Key_Escape);

    open(request);
    EXPECT_EQ(texts("txtResult", 15), values);
}

} // namespace
} // namespace ostravel
