/*
 * Checks what happens from the press of a save button to the closing of the window: the sign-off,
 * the viewer, the buttons, the cursor, the order of the database steps and the charging of
 * reagents. SaveFlow follows the dialogs that come to the front, and SaveSequence reads the steps
 * of the last transaction from the call log. Both use the probe, whose options select the flow.
 * Reagents opens the real window of request 50001 instead, since it needs the reagent list and its
 * grid.
 */
#include "ProbeTest.h"

namespace ostravel {
namespace {

using SaveFlow = ProbeTest;

TEST_F(SaveFlow, PrintsAndClosesAsTheFlowAndTheButtonSay) {
    using enum Flow;
    // A row names the button, the click that answers the sign-off, the click that answers the
    // viewer, and the window left in front. A null viewer means that there is no third click. For
    // example, Verify, Finish and Edit leave the Guarded window open, while Simple closes even
    // after Back and Edit.
    const struct {
        Flow flow;
        const char *button, *signOff, *viewer, *endsIn;
    } cases[] = {
        {Simple, "cmdVerify", "cmdBack", "cmdEdit", ""},
        {SimpleWithPrintFlag, "cmdSave", "cmdBack", nullptr, ""},
        {SimpleWithPrintFlag, "cmdPrint", "cmdBack", "cmdEdit", ""},
        {Guarded, "cmdSave", "cmdBack", nullptr, "frmProbe"},
        {Guarded, "cmdVerify", "cmdFinish", "cmdEdit", "frmProbe"},
        {Guarded, "cmdSave", "close box", "close box", ""},
        {GuardedWithPrintFlag, "cmdVerify", "cmdFinish", nullptr, ""},
        {GuardedWithPrintFlag, "cmdSavePrint", "cmdFinish", "close box", ""},
    };
    for (const auto& each : cases) {
        // The pointer difference is the index of the row, which names the failing case.
        SCOPED_TRACE(&each - cases);
        openProbe({.flow = each.flow, .savePrints = false, .savePrintButton = Presence::Shown});
        // Null steps are skipped. The QString makes the comparison below go by text, since two
        // plain char pointers would be compared by address.
        for (const char* step : {each.button, each.signOff, each.viewer})
            if (step)
                step == QString("close box") ? closeWindow() : click(step);
        ASSERT_EQ(front(), each.endsIn);
        // A window that stays open must have its three buttons back. An empty front means that it
        // has closed, and then there is nothing to ask.
        EXPECT_TRUE(front().isEmpty() || (isEnabled("cmdSave") && isEnabled("cmdVerify") && isEnabled("cmdPrint")));
    }
}

TEST_F(SaveFlow, BackKeepsTheWindowOpenUntilAReportOpens) {
    openProbe({.flow = Flow::GuardedWithPrintFlag});
    click("cmdVerify");
    click("cmdBack");
    enter("txtMethod", "");
    // The Back given at the first sign-off still holds after this save, so the window stays.
    // Opening a report clears the shared blnBackToEdit, which is why the print that follows lets
    // the window close.
    saveWith("cmdVerify");
    EXPECT_EQ(front(), "frmProbe");
    saveWith("cmdPrint");
    press(Qt::Key_Escape);
    EXPECT_EQ(front(), "");
}

TEST_F(SaveFlow, AMissingReportLeavesTheWindowUsable) {
    openProbe({.flow = Flow::Simple});
    // The cast relies on the probe being the front window, which holds right after openProbe.
    static_cast<frmProbe*>(frontWidget())->reportFile = "Missing.rpt";
    saveWith("cmdSave");
    EXPECT_THAT(dismiss().text, Holds("Cannot open the report file", "Missing.rpt"));
    // After the message the user must be able to go on: the entry is kept, saving is possible and
    // the cursor is an arrow again.
    EXPECT_EQ(text("txtAccNum"), "S-1");
    EXPECT_TRUE(isEnabled("cmdSave"));
    EXPECT_EQ(frontWidget()->cursor().shape(), Qt::ArrowCursor);
}

// The flow switches the buttons off and on again. Each part sets one restriction, runs a flow and
// checks that a button barred by it was not switched on at the end.
TEST_F(SaveFlow, SwitchingTheButtonsNeverUndoesARestriction) {
    const auto enabledAfterFlow = [this](const QString& button) {
        click(button);
        // A flow that saves stops at the sign-off, and one that saves nothing goes straight to the
        // viewer, so the way back depends on the window in front.
        click(front() == "frmMedTech" ? "cmdBack" : "cmdEdit");
        return std::array{isEnabled("cmdVerify"), isEnabled("cmdPrint"), isEnabled("cmdSave")};
    };
    entry->Clerk(true);
    openProbe({});
    EXPECT_THAT(enabledAfterFlow("cmdSave"), ElementsAre(false, false, true));

    entry->Clerk(false);
    // Without the right to verify, Print stays available. The clerk above loses both Verify and
    // Print.
    entry->CanVerify(false);
    openProbe({});
    EXPECT_THAT(enabledAfterFlow("cmdPrint"), ElementsAre(false, true, true));

    entry->CanVerify(true);
    // A row in this table is what makes the instrument lock take hold of the request. Save and
    // Verify are then barred, and Print opens the report without a transaction.
    sql("insert into tbLabInstrumentDLHemaResult (RequestNum) values (?)", {request});
    openEmptyProbe({.instrumentLock = true});
    // openEmptyProbe leaves the log as it is, so it is emptied here before the check for a
    // transaction.
    calls.clear();
    EXPECT_THAT(enabledAfterFlow("cmdPrint"), ElementsAre(false, true, false));
    EXPECT_THAT(calls.lastTransaction(), IsEmpty());
}

// The hourglass shows over the window while the flow saves and opens the report, and never while the sign-off, the
// viewer or a message waits for the user's answer.
TEST_F(SaveFlow, TheHourglassShowsOnlyWhileTheProgramWorks) {
    // The hourglass can come from the window's own cursor or from an override for the whole
    // application, so both are looked at.
    const auto hourglass = [](const QWidget* window) {
        const QCursor* overriding = QGuiApplication::overrideCursor();
        return window->cursor().shape() == Qt::WaitCursor || (overriding && overriding->shape() == Qt::WaitCursor);
    };
    open(request);
    type("U-1");
    QWidget* window = frontWidget();
    QList<bool> whileWorking;
    // Runs before a database call is made, which is the moment at which the program is known to be
    // working.
    calls.beforeCall = [&] { whileWorking << hourglass(window); };

    click("cmdPrint");
    ASSERT_EQ(front(), "frmMedTech");
    EXPECT_FALSE(hourglass(window));
    EXPECT_FALSE(hourglass(frontWidget()));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Each(true) also holds for an empty list, so this makes sure that the save really made calls.
    // The isEmpty checks further down serve the same end.
    EXPECT_THAT(calls.names(), testing::Contains("Lab_Save_Urinalysis"));
    EXPECT_THAT(whileWorking, testing::Each(true));
    // A search opened from the sign-off and closed again leaves the sign-off waiting for its answer.
    enter("txtMedTech", "rey\n");
    ASSERT_EQ(front(), "frmListMedTech");
    EXPECT_FALSE(hourglass(window));
    closeWindow();
    ASSERT_EQ(front(), "frmMedTech");
    EXPECT_FALSE(hourglass(window));

    whileWorking.clear();
    // Once the sign-off is answered, the hourglass is back while the report is read.
    calls.beforeCall = [&] {
        // Calls made while the sign-off is still in front are left out. The hourglass is due once
        // the window itself is in front again.
        if (frontWidget() == window)
            whileWorking << hourglass(window);
    };
    click("cmdFinish");
    ASSERT_EQ(front(), "frmReportViewer");
    EXPECT_FALSE(whileWorking.isEmpty());
    EXPECT_THAT(whileWorking, testing::Each(true));
    whileWorking.clear();
    // The hook is taken off so that the clicks that follow add nothing to the list.
    calls.beforeCall = {};
    EXPECT_FALSE(hourglass(window));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    click("cmdEdit");
    ASSERT_EQ(front(), "frmUrinalysis");
    EXPECT_FALSE(hourglass(window));

    // A refused save: its message waits for the user without the hourglass, which is gone once it is answered.
    calls.beforeCall = [&] { whileWorking << hourglass(window); };
    // The next call of this procedure fails, so the flow ends in a message instead of the
    // sign-off.
    calls.failNext("Lab_Save_Urinalysis");
    click("cmdSave");
    ASSERT_EQ(front(), "message");
    EXPECT_FALSE(hourglass(window));
    EXPECT_FALSE(whileWorking.isEmpty());
    EXPECT_THAT(whileWorking, testing::Each(true));
    EXPECT_EQ(dismiss(), notSavedByInjectedError());
    EXPECT_FALSE(hourglass(window));
}

using SaveSequence = ProbeTest;

TEST_F(SaveSequence, RunsItsStepsInOrder) {
    const QString logbook = "OstravelDLL_SaveToLogbook", verify = "LAB_Save_VerifyResults",
                  statement = "Lab_SaveDump_ResultSummary", edit = "Lab_ResultSaveLastEdit";
    // Here first means that the request has no logbook row yet. A first save writes the logbook
    // and no edit record, even with reSaveRecord. A later one writes the edit record if
    // reSaveRecord is set. In verify mode a later save verifies before the statement, so row three
    // gives verify, edit, statement, while row two, outside that mode, gives edit, statement,
    // verify.
    const struct {
        bool first, verifyMode;
        const char* button;
        SaveOptions save;
        QStringList steps;
    } cases[] = {
        {true, false, "cmdSave", {.reSaveRecord = true}, {logbook, statement}},
        {false, false, "cmdVerify", {.reSaveRecord = true}, {edit, statement, verify}},
        {false, true, "cmdVerify", {.reSaveRecord = true}, {verify, edit, statement}},
        {false, true, "cmdSave", {}, {verify, statement}},
        {false, true, "cmdSave", {.verifyBefore = false}, {statement}},
        {false, false, "cmdPrint", {.statementsLast = true}, {verify, statement}},
        {true, true, "cmdVerify", {}, {logbook, statement, verify}},
        {true, true, "cmdSave", {}, {logbook, statement}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        // Removing both records turns the request back into one that was never saved. Rows that
        // are not first rely on the records being there.
        for (const char* table : {"tbLabResultEdit", "tbLabLogbook"})
            if (each.first)
                sql(QString("delete from %1 where RequestNum = ?").arg(table), {request});
        entry->VerifyMode(each.verifyMode);
        openProbe({}, each.save);
        click(each.button);
        EXPECT_EQ(calls.lastTransaction(), QStringList{"begin"} + each.steps + QStringList{"commit"});
        // The mode handed to the statement is 0 for a first save and 1 for a later one.
        EXPECT_THAT(calls.last(statement), ElementsAre(request, each.first ? "0" : "1"));
        if (each.steps.contains(edit)) {
            EXPECT_THAT(calls.last(edit), ElementsAre(request, "MT01"));
        }
    }
}

TEST_F(SaveSequence, LogsEachRequestOfTheWindow) {
    openProbe(
        {},
        {.shareHeaderWithRemarks = "Remarks", .finishedInLogbook = true, .requests = QStringList{request, "50002"}});
    setHeaderMoments();
    // The time is given with seconds, and both the logbook text and the shared moment must still
    // equal submittedAt.
    setPicker("dtSubmittedTime", "08:15:59 AM");
    click("cmdVerify");
    EXPECT_THAT(calls.to("Laboratory..OstravelDLL_SaveToLogbook"),
                ElementsAre(ElementsAre(request, "", "MT01", submittedAt, finishedAt, "S-1"),
                            ElementsAre("50002", "", "MT01", submittedAt, finishedAt, "S-1")));
    EXPECT_TRUE(isVerified("50002"));
    EXPECT_EQ(sharedState().dteSampleSubmitted, parseDateTime(submittedAt));
}

TEST_F(SaveSequence, FailsWhenThereIsNothingToStore) {
    // An empty list is not the same as leaving the option out: the tests that omit it still save
    // request 50001. The transaction has already begun when this is noticed, so it ends in a
    // rollback.
    openProbe({}, {.requests = QStringList()});
    click("cmdVerify");
    EXPECT_EQ(dismiss(), (Message{"Data was not saved! Error: [There is no result to save]",
                                  "Save_Entries of Result Entry Class", QMessageBox::Critical}));
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "rollback"));
}

class Reagents : public LabTest {
protected:
    static constexpr char request[] = "50001";
    static constexpr char reader[] = "Urisel 10 Strip Reader";

    void save() {
        click("cmdSave");
        click("cmdBack");
    }
    void openWithSample() {
        open(request);
        // Opening may bring up a notice that would block the entries below. It is answered and
        // kept for the test to compare.
        if (front() == "message")
            notice = dismiss();
        setHeaderMoments();
        enter("txtAccNum", "S-1");
    }
    Message notice;
};

TEST_F(Reagents, ChargesTheChosenItemsOnce) {
    // An item without a quantity is charged as one piece, which the card for 5010 shows further
    // down.
    sql("update tbCoLabReagentItem set Quantity = null where ItemCode = '5010'");
    openWithSample();
    EXPECT_EQ(text("cboReagent"), "");
    EXPECT_THAT(calls.to("Lab_Inv_RetrieveReagent_PerExam"), ElementsAre(ElementsAre("3", "501", "", "R50")));
    EXPECT_THAT(calls.last("Lab_CheckReagents"), ElementsAre("CS50001", "L50001"));
    // Saved before a reagent is chosen, so no stock card may be written.
    save();
    EXPECT_THAT(calls.to("Drug_AddStockCard"), IsEmpty());

    choose("cboReagent", reader);
    EXPECT_THAT(calls.last("Lab_Inv_RetrieveReagent_PerExam"), ElementsAre("1", "501", "", "R50"));
    EXPECT_THAT(rowTexts("grdReagent", 2), ElementsAre("", "5011", "Conical centrifuge tube, 12 mL", "piece", "2",
                                                       "6.25", "12.5", "Calder Medical"));
    const ClockDays days;
    save();
    // The second save must add no cards: two items give two calls and not four.
    save();
    const auto card = [&](const char* item, const char* quantity, const char* amount) {
        std::vector<testing::Matcher<QString>> fields;
        for (const char* field :
             {"CS",  "MR50", "L50001", item,   "",    "CS",  "CS50001", quantity, "0", amount, "MT01",
              "PRN", "",     "D",      "MT01", "LAB", "LAB", "OPD",     "",       "",  "I",    "0",
              "1",   "",     "0",      "",     "",    "",    "1",       "0",      "",  "",     ""})
            fields.emplace_back(field);
        // This field follows the clock and takes its matcher from days, which was made before the
        // saves. The others are compared as plain text.
        fields[4] = days.holdText();
        return testing::ElementsAreArray(fields);
    };
    // The amount is quantity times price, so 5011 gives 2 times 6.25, which is 12.5.
    EXPECT_THAT(calls.to("Inventory.dbo.Drug_AddStockCard"),
                ElementsAre(card("5010", "1", "1"), card("5011", "2", "12.5")));

    closeAll();
    open(request);
    EXPECT_EQ(text("cboReagent"), reader);
    // Once charged, the choice is fixed, since another reagent would no longer match the cards.
    EXPECT_FALSE(isEnabled("cboReagent"));
    EXPECT_EQ(rowTexts("grdReagent", 2).value(1), "5011");

    closeAll();
    // The reference is an M followed by the reagent code, as in MR50. A code that is not in the
    // list is shown as it stands, and the first item row stays blank.
    sql("update tbStockCard set MachineRef = 'MRetired'");
    open(request);
    EXPECT_EQ(text("cboReagent"), "Retired");
    EXPECT_EQ(rowTexts("grdReagent", 1), QStringList(8));
}

TEST_F(Reagents, AChoiceWithoutItemsChargesNothing) {
    sql("insert into tbCoLabExamReagent (ExamID, ReagentCode) values ('501', 'R01')");
    openWithSample();
    EXPECT_EQ(notice, Message{"Exam has more than one Item/Reagent!"});
    choose("cboReagent", reader);
    // The second choice has no items. It must also drop those of the first, or they would be
    // charged here.
    choose("cboReagent", "Norvane C300 Analyzer");
    save();
    EXPECT_THAT(calls.to("Drug_AddStockCard"), IsEmpty());

    closeAll();
    sql("delete from tbCoLabReagentItem");
    sql("delete from tbCoLabExamReagent");
    open(request);
    // With no reagent left for the exam, both the box and its label are hidden.
    EXPECT_FALSE(isShown("cboReagent") || isShown("lblLabels(19)"));
}

} // namespace
} // namespace ostravel
