/*
 * Checks how result windows and the remarks dialog react to Enter, shortcuts and calendar keys,
 * and what the dialog writes back. The tests drive the front window by control name and then read
 * its texts, focus, messages and recorded calls. Keys uses the probe where options matter and
 * opens stored requests where the behaviour belongs to a particular window. Remarks shows the
 * dialog for a request and compares the shared state after it closes. Tests with several cases
 * close their windows between rounds, so that no round sees the focus or text of the one before.
 */
#include "ProbeTest.h"
#include "common/frmRemarksInput.h"

#include <QApplication>

namespace ostravel {
namespace {

const Message sampleNumberFirst{"You have to fill-in the SAMPLE NUMBER first.", "Incomplete Data",
                                QMessageBox::Information};

using Keys = ProbeTest;

// CheckThenTab reports the blank number twice and then lands one picker further, on
// dtSubmittedTime instead of dtSubmitted. The other two rules report it once.
TEST_F(Keys, EnterInTheSampleNumberFollowsTheWindowsRule) {
    using Rule = SampleNumberRule;
    for (const auto& [rule, messages, next] : {std::tuple{Rule::MoveOn, 1, "dtSubmitted"},
                                               {Rule::CheckOnly, 1, "dtSubmitted"},
                                               {Rule::CheckThenTab, 2, "dtSubmittedTime"}}) {
        openEmptyProbe({}, {}, rule);
        // Blanks alone count as an empty sample number.
        type("  \n");
        for (int message = 0; message < messages; ++message)
            EXPECT_EQ(dismiss(), sampleNumberFirst);
        EXPECT_EQ(focus(), "txtAccNum");
        // The two blanks typed before are still in the field and count towards its length: 2
        // blanks and 13 digits make 15 characters, so the last three of the 16 digits are dropped.
        type("1234567890123456\n");
        EXPECT_EQ(text("txtAccNum"), "  1234567890123");
        EXPECT_EQ(focus(), next);
    }
}

TEST_F(Keys, EnterMovesOnByTheKeyOrByTheTypedCharacter) {
    const char *urinalysis = "50001", *normalValueExams = "40001";
    // Control tells the two kinds of field apart. Ctrl+Enter still leaves txtMethod, but
    // xcboHPF(7) and the txtAccNum of request 40001 keep the focus, because there the typed
    // character counts and not the key. Shift+Enter leaves both of them.
    const struct {
        const char *request, *field;
        Qt::KeyboardModifiers modifiers;
        bool movesOn;
    } cases[] = {
        {urinalysis, "txtMethod", Qt::ControlModifier, true},
        {urinalysis, "xcboHPF(7)", Qt::ShiftModifier, true},
        {urinalysis, "xcboHPF(7)", Qt::ControlModifier, false},
        {normalValueExams, "txtAccNum", Qt::ShiftModifier, true},
        {normalValueExams, "txtAccNum", Qt::ControlModifier, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.field) + (each.movesOn ? " moves on" : " stays"));
        open(each.request);
        type("S-1");
        enter(each.field, "1");
        press(Qt::Key_Return, each.modifiers);
        EXPECT_EQ(focus() != each.field, each.movesOn);
        closeAll();
    }
}

TEST_F(Keys, AnEmptySampleNumberStopsSaveButNotExit) {
    openEmptyProbe({});
    click("cmdSave");
    EXPECT_EQ(dismiss(), sampleNumberFirst);
    // The number is checked before the transaction begins, so a refused save has nothing to roll
    // back.
    EXPECT_THAT(calls.lastTransaction(), IsEmpty());
    click("cmdExam");
    EXPECT_EQ(front(), "");
}

TEST_F(Keys, TheApostropheGuardAndTheHistoryKeyAreOptions) {
    openProbe({.historyKey = false, .apostropheGuard = false});
    type("'");
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(text("txtAccNum"), "S-1'");

    openProbe({});
    type("'");
    press(Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    // The search starts below row 0 and goes by the row's texts, so the test does not depend on
    // where the request is listed.
    for (int row = 1; row < find<FlexGrid>("grdRequests")->Rows(); ++row)
        if (rowTexts("grdRequests", row) == QStringList{"03/09/2026", "50003", "Routine Urinalysis", "Yes"})
            clickCell("grdRequests", row, 0);
    EXPECT_THAT(reportText(), Holds("Nitrite Positive"));
    picture("frmResultHistory");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    press(Qt::Key_Escape);

    calls.failNext("tbLabLogbook");
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(dismiss(), (Message{QString("Unable to load Result Viewer. ") + CallLog::injectedError, "Ostravel",
                                  QMessageBox::Warning}));
    // The history was shown once and failed once by now. The entry and the shared request number
    // must still be those of the window.
    EXPECT_EQ(text("txtAccNum"), "S-1`");
    EXPECT_EQ(sharedState().strRequestNum, request);
}

TEST_F(Keys, ATimeCannotBeLeftAtTheReportedMoment) {
    for (const auto& [date, time, text] :
         {std::tuple{"dtSubmitted", "dtSubmittedTime", "Please input the sample submitted time."},
          {"dtLRADate", "dtLRATime", "Please input the time Recorded in LRA Logbook."}}) {
        open(request);
        type("S-1");
        click(time);
        type("\n");
        EXPECT_EQ(dismiss(), (Message{text, "Message", QMessageBox::Information}));
        EXPECT_EQ(focus(), time);
        // Changing the date alone is enough to let the time go, so the check takes date and time
        // as one moment.
        setPicker(date, "01/01/2020");
        type("\n");
        EXPECT_NE(focus(), time);
        closeAll();
    }
}

// A key that opens a calendar must not change the date on its way: the changed date would be saved unnoticed.
TEST_F(Keys, AltDownAndF4OpenADatePickersCalendarAndChangeNoDate) {
    const char *urinalysis = "50003", *normalRange = "30102", *culture = "60002";
    const std::pair<Qt::Key, Qt::KeyboardModifiers> altDown{Qt::Key_Down, Qt::AltModifier},
        altUp{Qt::Key_Up, Qt::AltModifier}, f4{Qt::Key_F4, {}}, escape{Qt::Key_Escape, {}};
    // The closing keys differ from row to row to cover Alt+Down, Alt+Up, F4 and Escape. dtLRATime
    // is a time picker without a calendar, so its closing key is not pressed.
    const struct {
        const char *request, *picker;
        std::pair<Qt::Key, Qt::KeyboardModifiers> opening, closing;
    } cases[] = {
        {urinalysis, "dtFinishedDate", altDown, altDown}, {urinalysis, "dtSubmitted", f4, f4},
        {normalRange, "dtSubmitted", altDown, altUp},     {normalRange, "dtLRADate", f4, escape},
        {normalRange, "dtLRATime", altDown, altUp},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.request) + " " + each.picker);
        open(each.request);
        enter("txtAccNum", "S-1");
        click(each.picker);
        const QString shown = text(each.picker);
        // On a closed picker Alt+Up must neither open the calendar nor step the value.
        press(Qt::Key_Up, Qt::AltModifier);
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_EQ(text(each.picker), shown);
        const bool isDate = dynamic_cast<DatePicker*>(find(each.picker));
        press(each.opening.first, each.opening.second);
        EXPECT_EQ(bool(QApplication::activePopupWidget()), isDate);
        EXPECT_EQ(text(each.picker), shown);
        if (isDate) {
            // Down moves the choice inside the calendar. Without it an unchanged text would not
            // show that the closing key drops the choice.
            press(Qt::Key_Down);
            press(each.closing.first, each.closing.second);
        }
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_EQ(text(each.picker), shown);
        EXPECT_EQ(focus(), each.picker);
        closeAll();
    }

    // A click beside the calendar closes it as Escape does.
    open(urinalysis);
    enter("txtAccNum", "S-1");
    const QString submitted = text("dtSubmitted");
    clickArrow("dtSubmitted");
    press(Qt::Key_Left);
    click("txtAccNum");
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(text("dtSubmitted"), submitted);
    closeAll();

    // Enter takes the day that the arrows chose.
    open(urinalysis);
    click("dtFinishedDate");
    const QDate finished = QDate::fromString(text("dtFinishedDate"), "MM/dd/yyyy");
    press(Qt::Key_Down, Qt::AltModifier);
    press(Qt::Key_Left);
    press(Qt::Key_Return);
    EXPECT_FALSE(QApplication::activePopupWidget());
    // One Left is one day back, across a month's end too: 03/01/2026 would become 02/28/2026.
    EXPECT_EQ(text("dtFinishedDate"), finished.addDays(-1).toString("MM/dd/yyyy"));
    EXPECT_EQ(focus(), "dtFinishedDate");
    closeAll();

    // Where the window gives F4 a phrase, F4 writes the phrase wherever the cursor is.
    open(culture);
    type("S-1");
    click("dtSubmitted");
    press(Qt::Key_F4);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_THAT(text("rtfOrganism"), Holds("No growth after 48 hours of incubation."));
    // F4 belongs to the phrase here, so Alt+Down has to go on opening the calendar.
    press(Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(QApplication::activePopupWidget());
    press(Qt::Key_Escape);
}

using Remarks = LabTest;

TEST_F(Remarks, FinishWritesTheSharedHeaderAndBackDoesNot) {
    const SharedState& state = sharedState();
    // In edit mode the dialog shows the header read by Load_ResultHeader. With edit mode off,
    // further down, the same header is loaded but the sample number starts empty.
    entry->EditMode(true);
    showDialog<frmRemarksInput>("50003", [](auto&) { Load_ResultHeader(); });
    picture("frmRemarksInput");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    EXPECT_EQ(text("txtAccNum"), "U-26-0311");
    enter("txtRemarks", "It's new");
    enter("txtMedTech", "lac\n");
    EXPECT_THAT(calls.last("sp_listsearchmedtech"), ElementsAre("0", "lac"));
    EXPECT_EQ(text("txtMedTech"), "Lacson,Irene Fajardo");
    setPicker("dtReportDate", "04/01/2026");
    click("cmdFinish(0)");
    EXPECT_EQ(state.strRemarks, "It`s new");
    // The report date was the one changed, yet dteLRATime carries the new day as well, with the
    // time left at 08:10 AM.
    EXPECT_EQ(dateTimeText(state.dteLRATime), "04/01/2026 08:10 AM");

    entry->EditMode(false);
    showDialog<frmRemarksInput>("50003", [](auto&) { Load_ResultHeader(); });
    type("\n");
    EXPECT_EQ(dismiss(), sampleNumberFirst);
    click("cmdMedTech");
    type("\n");
    EXPECT_EQ(text("txtMedTech"), "Gatmaitan, Paolo Diaz");
    click("cmdFinish(1)");
    // cmdFinish(1) leaves without writing: the shared number is still the loaded one, although the
    // field was empty.
    EXPECT_TRUE(state.blnRemarksCancelled);
    EXPECT_EQ(state.strAccessionNum, "U-26-0311");
}

TEST_F(Remarks, OnlyValidStoredMomentsAreAcceptedAsSaved) {
    const struct {
        const char* stored;
        bool refused;
    } cases[] = {
        {"'2026-03-09 08:10:00'", false},
        {"NULL", true},
        {"'03/09/2026 8:10 XM'", true},
    };
    for (const auto& [stored, refused] : cases) {
        SCOPED_TRACE(stored);
        // The value is put in as SQL text because NULL must stand without quotes. One arg call
        // fills all three %1, so the three moments are equal.
        sql(QString("update tbLabLogbook set SampleSubmitted = %1, ResultDate = %1, LRATime = %1").arg(stored));
        entry->EditMode(true);
        // Unshown moments keep the pickers' presets, which are read from the clock one after the other.
        for (int shown = 0; shown < 5; ++shown) {
            // If the clock moves on between two readings the presets differ, so the dialog is
            // opened again, up to five times in all.
            showDialog<frmRemarksInput>("50003", [](auto&) { Load_ResultHeader(); });
            if (text("dtSubmitted") + text("dtSubmittedTime") == text("dtReportDate") + text("dtReportTime"))
                break;
            closeAll();
        }
        // The refusal depends on equal moments. If they differed here, the checks below would fail
        // for a reason that has nothing to do with the stored value.
        ASSERT_EQ(text("dtSubmitted") + text("dtSubmittedTime"), text("dtReportDate") + text("dtReportTime"));
        click("dtSubmittedTime");
        type("\n");
        if (refused) {
            EXPECT_EQ(dismiss(),
                      (Message{"Please input the sample submitted time.", "Message", QMessageBox::Information}));
            EXPECT_EQ(focus(), "dtSubmittedTime");
        }
        // Equal moments are accepted when they come from the logbook and refused when they are
        // presets, so equality alone does not decide.
        EXPECT_EQ(focus() == "dtSubmittedTime", refused);
        closeAll();
    }
}

TEST_F(Remarks, ANewHeaderTakesTheServersMinute) {
    const SharedState& state = sharedState();
    // The new header has no seconds, so the lower bound is cut to the minute too. A dialog opened
    // at 08:10:42 yields 08:10:00, which lies before the uncut clock.
    const QDateTime before = toMinute(Get_ServerDate());
    showDialog<frmRemarksInput>("50001");
    EXPECT_EQ(text("txtAccNum") + text("txtRemarks") + text("txtMedTech"), "");
    enter("txtAccNum", "U-26-0400");
    click("cmdFinish(0)");
    EXPECT_FALSE(state.blnRemarksCancelled);
    EXPECT_EQ(state.strAccessionNum, "U-26-0400");
    EXPECT_EQ(state.dteSampleSubmitted, state.dteResultDate);
    EXPECT_EQ(state.dteLRATime, state.dteResultDate);
    EXPECT_EQ(state.dteResultDate.time().second(), 0);
    EXPECT_GE(state.dteResultDate, before);
    EXPECT_LE(state.dteResultDate, Get_ServerDate());
}

} // namespace
} // namespace ostravel
