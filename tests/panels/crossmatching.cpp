/*
 * Covers the blood bank window, which serves crossmatching and blood typing with different frames
 * shown. Its 28 result boxes are written by typing or by pick lists beside them. The two unit
 * dates are text boxes lying over date pickers, and several tests make sure that the picker
 * changes a box when a day is taken and at no other time. Expected calls are compared by position,
 * with five header arguments ahead of the boxes. Many tests save and reopen a request, so the
 * steps within each build on one another.
 */
#include "platform/ui/controls.h"
#include "support/LabTest.h"

#include <QApplication>
#include <QTableView>
#include <QTest>

namespace ostravel {
namespace {

class Crossmatching : public LabTest {
protected:
    static constexpr char crossmatch[] = "80001";
    static constexpr char majorOnly[] = "80002";
    static constexpr char typing[] = "80003";
    static constexpr char saved[] = "80012";

    static QString box(int index) { return QString("txtResult(%1)").arg(index); }

    void openWithSample(const QString& request) {
        open(request);
        enter("txtAccNum", "BB-1");
    }
};

TEST_F(Crossmatching, SendsEachBoxInItsPlaceAndShowsItAgain) {
    QStringList boxes = numbered("box", 28);
    // Only the button verifies.
    entry->VerifyMode(true);
    openWithSample(crossmatch);
    setHeaderMoments();
    for (int index = 0; index < boxes.size(); ++index) {
        // Boxes 13 to 17 belong to blood typing, whose frame a crossmatch does not use. They are
        // expected empty, both in the call and after reopening.
        if (index >= 13 && index <= 17)
            boxes[index].clear();
        else
            enter(box(index), boxes[index]);
    }
    enter("txtBloodType", "b neg");
    enter("txtExtraction", "02/01/2026");
    enter("txtExpiration", "03/08/2026");
    enter("rtfRemarks", "Reserved");
    saveWith("cmdSave");
    EXPECT_FALSE(isVerified(crossmatch));
    picture("LabPrint_Crossmatch");

    // The boxes are split in the call: 0 to 21 follow the header, and 22 to 27 come at the very
    // end. The blood type was typed in small letters and is sent in capitals.
    EXPECT_EQ(calls.last("Laboratory..Lab_Save_Crossmatching"),
              (QStringList{"0", crossmatch, submittedAt, lraAt, "BB-1"} + boxes.first(22) +
               QStringList{"", "Reserved", "", "B NEG", finishedAt, "02/01/2026", "03/08/2026", "0", "0", "0"} +
               boxes.last(6)));
    EXPECT_THAT(reportText(),
                Holds("BLOOD TYPE B NEG", "Donor's blood type box0 Donor's serial no. box3",
                      "Blood component box1 Tubing no. box10", "amount box2 Date of extraction 02/01/2026",
                      "Source box5 Date of expiration 03/08/2026",
                      "Major Minor Autocontrol Saline phase box7 box6 box18", "(37°) box8 box11 box19",
                      "AHG phase box9 box12 box20", "NaCl box22 box24 box26", "LISS box23 box25 box27",
                      "INTERPRETATION box4 box21"));
    press(Qt::Key_Escape);

    open(crossmatch);
    EXPECT_EQ(texts("txtResult", 28), boxes);
    EXPECT_EQ(text("cboComponent"), "box1");
    EXPECT_EQ(text("dtExpirationDate"), "03/08/2026");
    saveWith("cmdVerify");
    EXPECT_EQ(front(), "");
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "Lab_ResultSaveLastEdit", "Lab_Save_Crossmatching",
                                                     "LAB_Save_VerifyResults", "commit"));
    // Position 29 was empty in the first save. The reopened window has filled in Tube Method, and
    // the second save sends it.
    EXPECT_THAT(calls.last("Lab_Save_Crossmatching").sliced(29, 5),
                ElementsAre("Tube Method", "B NEG", finishedAt, "02/01/2026", "03/08/2026"));
}

TEST_F(Crossmatching, EachListWritesItsOwnBox) {
    // Pairs each list with the number of the box it writes. Boxes 2, 3, 5, 10 and 13 to 17 are not
    // written by any of these lists and must stay empty throughout.
    const std::pair<const char*, int> lists[] = {
        {"cboDonor", 0},  {"cboComponent", 1}, {"cboMajor", 4},    {"cboMin1", 6},   {"cboMaj1", 7},
        {"cboMaj2", 8},   {"cboMaj3", 9},      {"cboMin2", 11},    {"cboMin3", 12},  {"cboAuto1", 18},
        {"cboAuto2", 19}, {"cboAuto3", 20},    {"cboMinorCM", 21}, {"cboMaj4", 22},  {"cboMaj5", 23},
        {"cboMin4", 24},  {"cboMin5", 25},     {"cboAuto4", 26},   {"cboAuto5", 27},
    };
    openWithSample(crossmatch);
    QStringList expected(28);
    for (const auto& [list, index] : lists) {
        // The assignment inside the call records the sixth entry as expected and chooses it in one
        // step. The expectations add up, so comparing all 28 boxes after each choice also catches
        // a list that writes a second box or clears an earlier one.
        choose(list, expected[index] = items(list).at(5));
        EXPECT_EQ(texts("txtResult", 28), expected) << list;
    }
    EXPECT_THAT(expected.first(7), ElementsAre("\"O\" Rh: NEGATIVE", "PACKED RBC", "", "", "INCOMPATIBLE (4+)", "",
                                               "No Agglutination &/or Hemolysis"));
    picture("frmCrossmatching-chosen");

    // Choosing from the list must overwrite what was typed in the box, even when the same entry
    // was chosen before.
    enter(box(1), "Typed");
    choose("cboComponent", "PACKED RBC");
    EXPECT_EQ(text(box(1)), "PACKED RBC");
    type("\t");
    EXPECT_EQ(focus(), box(2));
}

TEST_F(Crossmatching, IsFilledWithTheKeyboardAlone) {
    open(crossmatch);
    type("BB-1\n");
    EXPECT_EQ(focus(), "dtSubmittedTime");
    type("\n\n\n\t\t\t\nBlood Center\n");
    press(Qt::Key_Down, Qt::AltModifier);
    press(Qt::Key_Down);
    type("\n");
    EXPECT_THAT(text(box(0)), Holds("\"A\" Rh: "));
    // After the tubing number in box 10 the two Tabs pass the unit dates. Enter then goes across
    // the saline row, major, minor and autocontrol (boxes 7, 6 and 18), before it drops to box 8
    // in the next row.
    type("\n\n250 mL\nS-1\nT-1\n\t\t4+\n3+\n2+\n1+");
    EXPECT_THAT((QStringList{text(box(5)), text(box(2)), text(box(3)), text(box(10)), text(box(7)), text(box(6)),
                             text(box(18)), text(box(8))}),
                ElementsAre("Blood Center", "250 mL", "S-1", "T-1", "4+", "3+", "2+", "1+"));

    enter(box(4), "COMPATIBLE\n");
    EXPECT_EQ(focus(), "cboComponent");
    picture("frmCrossmatching-list-focus");
    // Meant for the minor side, this must not choose "CRYOPRECIPITATE".
    type("COMPATIBLE");
    EXPECT_EQ(text(box(1)), "");
    press(Qt::Key_Down);
    type("\n");
    EXPECT_EQ(focus(), box(1));
    EXPECT_EQ(text(box(1)), "WHOLE BLOOD");
    // From there Enter goes back to where it turned aside, and the road goes on to Save.
    type("\n");
    EXPECT_EQ(focus(), box(21));
    // Reached by a click and not by way of the interpretation, box 1 leads on to box 2 as usual.
    click(box(1));
    type("\n");
    EXPECT_EQ(focus(), box(2));
}

TEST_F(Crossmatching, ACalendarClosedWithoutADayLeavesTheUnitDateAsItWasAndTheCursorInItsBox) {
    const std::pair<const char*, const char*> units[] = {{"txtExtraction", "DTextractionDate"},
                                                         {"txtExpiration", "dtExpirationDate"}};
    // Clicking box 5 is the one closing that could take the cursor elsewhere. It must come last,
    // because the lambda below stops after the last closing and leaves 05 in the box.
    const std::pair<const char*, std::function<void()>> closings[] = {
        {"Escape", [this] { press(Qt::Key_Escape); }},
        {"F4", [this] { press(Qt::Key_F4); }},
        {"Alt+Up", [this] { press(Qt::Key_Up, Qt::AltModifier); }},
        {"Alt+Down", [this] { press(Qt::Key_Down, Qt::AltModifier); }},
        {"a click beside it", [this] { click(box(5)); }},
    };
    // Each closing leaves the box with its text, and the cursor in it. What is typed then replaces the text, as after
    // a Tab, and leaves the picker behind the box alone. The text is then typed back, except after the last closing,
    // whose "05" is saved.
    const auto closeEveryWay = [&](const char* box, const char* picker, const QString& kept) {
        const char* openings[] = {"F4", "Alt+Down", "click"};
        for (const char* opening : openings) {
            for (const auto& [closing, close] : closings) {
                SCOPED_TRACE(std::string(box) + " opened by " + opening + ", closed by " + closing);
                // Compared as text, since two equal literals need not share an address.
                if (opening == std::string("click")) {
                    clickArrow(picker);
                } else {
                    click(box);
                    opening == std::string("F4") ? press(Qt::Key_F4) : press(Qt::Key_Down, Qt::AltModifier);
                }
                // A failed ASSERT leaves just this lambda. The test itself goes on with the next
                // box.
                ASSERT_TRUE(QApplication::activePopupWidget());
                const QString shown = text(picker);
                // The arrows change the date on their way to a day.
                press(Qt::Key_Left);
                close();
                EXPECT_FALSE(QApplication::activePopupWidget());
                EXPECT_EQ(text(box), kept);
                EXPECT_EQ(focus(), box);
                const QWidget* boxShown = find(box);
                // The box lies over the picker, so the topmost widget at its centre must be the
                // box. If the picker came to the front, it would hide the text.
                EXPECT_EQ(boxShown->parentWidget()->childAt(boxShown->geometry().center()), boxShown);
                type("05");
                EXPECT_EQ(text(box), "05");
                EXPECT_EQ(text(picker), shown);
                // Comparing pointers works here because both sides come from the same arrays. The
                // last round returns early and skips the clean-up, so that 05 is left for the
                // save.
                if (opening == std::end(openings)[-1] && closing == std::end(closings)[-1].first)
                    return;
                press(Qt::Key_Backspace);
                press(Qt::Key_Backspace);
                type(kept);
            }
        }
    };
    // A null would turn the whole joined text into null. Coalesce names it instead, so a failure
    // shows which of the two dates is missing.
    const QString unitDates =
        "select coalesce(result22, 'NULL') || ' ' || coalesce(result26, 'NULL') from tbLabResultHcodes "
        "where RequestNum = ?";

    // The two requests are different examinations with different layouts, and the date boxes must
    // behave alike in both.
    for (const char* request : {crossmatch, majorOnly}) {
        SCOPED_TRACE(request);
        openWithSample(request);
        for (const auto& [box, picker] : units)
            closeEveryWay(box, picker, "");
        saveWith("cmdSave");
        EXPECT_EQ(stored(unitDates, {request}), "05 05");
        closeAll();
        open(request);
        EXPECT_EQ(text("txtExtraction") + " " + text("txtExpiration"), "05 05");
        closeAll();
    }

    // A date that a box holds stays, whether saved or typed, though the calendar shows another day.
    open(saved);
    // One date is typed now and the other was stored earlier, so both kinds of text go through the
    // closings.
    enter("txtExpiration", "07/04/2026");
    const QString savedExtraction = text("txtExtraction");
    ASSERT_EQ(savedExtraction, "05/06/2026");
    closeEveryWay("txtExtraction", "DTextractionDate", savedExtraction);
    closeEveryWay("txtExpiration", "dtExpirationDate", "07/04/2026");
    saveWith("cmdSave");
    EXPECT_EQ(stored(unitDates, {saved}), "05 05");
}

TEST_F(Crossmatching, ADayTakenInTheCalendarWritesItsBox) {
    openWithSample(crossmatch);
    // The calendars open on the day that the window took as it opened.
    const QDate today = QDate::fromString(text("DTextractionDate"), "MM/dd/yyyy");
    ASSERT_EQ(text("dtExpirationDate"), dateText(today));
    enter(box(10), "T-1\n");
    EXPECT_EQ(focus(), "txtExtraction");
    press(Qt::Key_F4);
    // Opening the calendar alone must not write the day it opens on.
    EXPECT_EQ(text("txtExtraction"), "");
    press(Qt::Key_Left);
    type("\n");
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(text("txtExtraction"), today.addDays(-1).toString("MM/dd/yyyy"));
    EXPECT_EQ(focus(), "txtExtraction");
    // Enter has led back to the box, and leaves the cursor there.
    type("\n");
    EXPECT_EQ(focus(), "txtExtraction");
    type("\n");
    EXPECT_EQ(focus(), "txtExpiration");

    // The day shown is taken too.
    press(Qt::Key_Down, Qt::AltModifier);
    type("\n");
    EXPECT_EQ(text("txtExpiration"), today.toString("MM/dd/yyyy"));

    // And a day clicked.
    clickArrow("DTextractionDate");
    // The picker still stands on yesterday from the first choice, so two steps to the right lead
    // to tomorrow: -1 + 2 = +1.
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    auto* days = QApplication::activePopupWidget()->findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    // The arrow keys have made tomorrow the current cell. Taking its place from the view finds it
    // in whatever row the month puts it.
    const QPoint day = days->visualRect(days->currentIndex()).center();
    start([=] { QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, day); });
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_EQ(text("txtExtraction"), today.addDays(1).toString("MM/dd/yyyy"));
    // What is typed then goes into the box, not into the picker behind it.
    EXPECT_EQ(focus(), "txtExtraction");
    type("05");
    EXPECT_EQ(text("txtExtraction"), "05");
    EXPECT_EQ(text("DTextractionDate"), today.addDays(1).toString("MM/dd/yyyy"));

    // Typed dates stay apart.
    enter("txtExtraction", "12/20/2026\n01/31/2027\n");
    EXPECT_EQ(text("txtExtraction"), "12/20/2026");
    EXPECT_EQ(text("txtExpiration"), "01/31/2027");
    EXPECT_EQ(focus(), box(7));

    saveWith("cmdSave");
    closeAll();
    open(crossmatch);
    EXPECT_EQ(text("txtExtraction") + " " + text("txtExpiration"), "12/20/2026 01/31/2027");
}

TEST_F(Crossmatching, NoKeyReachesThePickerBehindADateBox) {
    openWithSample(crossmatch);
    for (const auto& [box, picker] :
         {std::pair{"txtExtraction", "DTextractionDate"}, {"txtExpiration", "dtExpirationDate"}}) {
        // January 31 and February 29 are days that a step of the month or year could not keep, so
        // a stray step there would show in the day as well.
        for (const char* day : {"01/31/2027", "02/29/2028", "06/15/2026"}) {
            SCOPED_TRACE(std::string(box) + " " + day);
            setPicker(picker, day);
            // Every pixel of the picker that the box leaves in sight: its arrow opens the calendar, and the edge
            // beside it nothing. Neither changes the date behind the box.
            QWidget* behind = find(picker);
            int calendarsOpened = 0;
            for (int x = 0; x < behind->width(); ++x) {
                for (int y = 0; y < behind->height(); ++y) {
                    const QPoint point(x, y);
                    // Asks the window what lies on top at this point. Where the box covers the
                    // picker the answer is another widget and the point is skipped, while parts of
                    // the picker itself count as the picker.
                    const QWidget* hit = behind->window()->childAt(behind->mapTo(behind->window(), point));
                    if (hit != behind && !behind->isAncestorOf(hit))
                        continue;
                    clickAt(picker, point);
                    if (QApplication::activePopupWidget()) {
                        ++calendarsOpened;
                        press(Qt::Key_Escape);
                    }
                    // ASSERT ends the test at the first bad pixel and prints its coordinates,
                    // where EXPECT could report thousands.
                    ASSERT_EQ(focus(), box) << x << ',' << y;
                    ASSERT_EQ(text(picker), day) << x << ',' << y;
                    ASSERT_EQ(text(box), "") << x << ',' << y;
                }
            }
            // Guards the loop itself. If the picker were wholly covered, every point would be
            // skipped and the checks above would pass without testing anything.
            EXPECT_GT(calendarsOpened, 0);
            // The outermost column at half height belongs to the edge beside the arrow, so no
            // calendar may open there.
            clickAt(picker, {behind->width() - 1, behind->height() / 2});
            EXPECT_FALSE(QApplication::activePopupWidget());
            type("05");
            EXPECT_EQ(text(box), "05");
            EXPECT_EQ(text(picker), day);
            // The next day's round expects an empty box at every pixel, so the typed 05 has to go.
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_Delete);
        }
    }
}

TEST_F(Crossmatching, TypesThePatientsBlood) {
    openWithSample(typing);
    EXPECT_FALSE(isShown("fraCrossmatch(1)"));
    choose("cboABOGroup", "AB");
    // The group alone gives an unfinished text that ends after Rh:, and the second list completes
    // it.
    EXPECT_EQ(text("txtBloodType"), "\"AB\" Rh: ");
    choose("cboRhGroup", "NEGATIVE");
    const QStringList lists{"cboAntiA", "cboAntiB", "cboAntiD", "cboACells", "cboBCells"};
    const QStringList gradings{"4+", "3+", "0", "N/A", "1+"};
    for (int index = 0; index < lists.size(); ++index)
        choose(lists[index], gradings[index]);
    picture("frmCrossmatching-typing");
    saveWith("cmdPrint");
    picture("LabPrint_Crossmatch-typing");

    // The five gradings are boxes 13 to 17. With the five header arguments ahead of them, they
    // start at position 5 + 13 = 18.
    EXPECT_EQ(calls.last("Lab_Save_Crossmatching").sliced(18, 5), gradings);
    EXPECT_THAT(reportText(), Holds("\"AB\" Rh: NEGATIVE", "Anti-A 4+ A cells N/A Anti-B 3+ B cells 1+ Anti-D 0"));
    EXPECT_THAT(reportText(), testing::Not(Holds("DONOR")));
    // The new type must stay with the typing request and not reach the blood type of the
    // crossmatch request.
    EXPECT_EQ(stored("select BloodType from tbLabRequest where RequestNum = ?", {crossmatch}), "\"O\" Rh: POSITIVE");
}

TEST_F(Crossmatching, ATypingWithoutABloodTypePrintsNoHeadingForIt) {
    // The request may already carry a blood type, which would be printed with its heading, so it
    // is removed before the window opens.
    sql("update tbLabRequest set BloodType = NULL where RequestNum = ?", {typing});
    openWithSample(typing);
    choose("cboAntiA", "4+");
    saveWith("cmdPrint");
    picture("LabPrint_Crossmatch-typing-without-type");
    EXPECT_THAT(reportText(), Holds("Anti-A 4+"));
    EXPECT_THAT(reportText(), testing::Not(Holds("BLOOD TYPE")));
}

TEST_F(Crossmatching, EachLayoutIsSizedToWhatItShows) {
    for (const char* request : {crossmatch, typing}) {
        SCOPED_TRACE(request);
        open(request);
        // The frames that a layout hides must not leave empty space behind, so the height has to
        // equal what the visible parts ask for.
        EXPECT_EQ(frontWidget()->height(), frontWidget()->sizeHint().height());
        closeAll();
    }
}

TEST_F(Crossmatching, ChargesItsReagentWithTheFirstSaveOnly) {
    openWithSample(typing);
    choose("cboReagent", "Sanguivel Tube Reagents");
    saveWith("cmdSave");
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "OstravelDLL_SaveToLogbook", "Lab_Save_Crossmatching",
                                                     "Lab_CheckReagents", "Drug_AddStockCard", "commit"));
    press(Qt::Key_Escape);

    open(typing);
    EXPECT_EQ(text("cboReagent"), "Sanguivel Tube Reagents");
    EXPECT_FALSE(isEnabled("cboReagent"));
    saveWith("cmdSave");
    // The second save still checks the reagents but adds no stock card, so reopening and saving a
    // result does not charge the reagent again.
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "Lab_ResultSaveLastEdit", "Lab_Save_Crossmatching",
                                                     "Lab_CheckReagents", "commit"));
}

TEST_F(Crossmatching, ExaminationThreeHasNoMinorSalineBox) {
    // The + 0 turns the array into a pointer, the type that the second tuple's request takes as
    // well. The saved request is the counterpart whose minor saline box is open.
    for (const auto& [request, caption, enabled] :
         {std::tuple{majorOnly + 0, "Result: ", false}, {saved, "INTERPRETATION :", true}}) {
        open(request);
        EXPECT_FALSE(isShown("fraBloodTyping"));
        EXPECT_EQ(text("lblResult(0)"), caption);
        EXPECT_EQ(isEnabled(box(6)), enabled);
        // cboMin1 writes box 6, so it has to be closed together with it, or the list could still
        // fill the box.
        EXPECT_EQ(isEnabled("cboMin1"), enabled);
        click("cmdExam(0)");
    }
}

} // namespace
} // namespace ostravel
