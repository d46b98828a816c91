/*
 * Drives one small form with simulated keys, clicks and wheel turns, and checks where the focus
 * goes, what the boxes, grid cells and pickers hold, and which window is in front. The fixture
 * Windows shows frmSample modally before a test body runs and closes what is open afterwards;
 * PickersInZones makes a form of its own for each time zone. Code that has to run inside the
 * program, such as a direct click, is handed to start. Because txtChecked refuses to be left while
 * it is empty, tests that need another control type a letter first.
 */
#include "platform/ui/Window.h"
#include "controls/GridEntry.h"
#include "platform/automation/errors.h"
#include "support/LabTest.h"

#include <QStyleOption>
#include <QTest>

namespace ostravel {
namespace {

// The member initialisers below run before the constructor body, so the controls exist when the
// body wires them. Tab leads from txtChecked through txtOther and the grid to cmdGo, and the tabs
// typed by the tests rely on that order.
struct frmSample : Window {
    frmSample() : Window("frmSample") {
        // Column 0 is fixed and column 2 locked, which leaves the middle one for entry: the tests
        // type into cells (1,1) and (2,1).
        grid->setRows(3);
        grid->setFixedCols(1);
        grid->LockColumn(2);
        setContent(nullptr, column({txtChecked, groupWithKey("&Other", txtOther), grid}),
                   row({cmdGo, cmdBack, pickers.date, pickers.time}));
        // False keeps the focus in the box, so an empty txtChecked holds back Tab, a click
        // elsewhere and an access key alike.
        onValidate(txtChecked, [this] { return !txtChecked->text().isEmpty(); });
        onKey(txtChecked, Qt::Key_Return, [this] { sendTab(); });
        // A null character swallows the key and other characters go in as capitals: typing a!b
        // enters AB.
        onKeyPress(this, [](QChar& character) { character = character == '!' ? QChar() : character.toUpper(); });
        onClick(cmdGo, [] { fail(Error::InvalidCall, "It went wrong"); });
        // Without this exemption an empty txtChecked would also hold back the button that closes
        // the form.
        skipValidation(cmdBack);
        onClick(cmdBack, [this] { unload(); });
    }

    TextBox* txtChecked = add<TextBox>("txtChecked");
    TextBox* txtOther = add<TextBox>("txtOther");
    GridEntry* grid = add<GridEntry>("grid", 3);
    Button* cmdGo = add<Button>("cmdGo", "&Go");
    Button* cmdBack = add<Button>("cmdBack", "&Back");
    PickerPair pickers = addPickers("dtDate", "dtTime");
};

/// Whether the point lies on the arrow of a date picker or on an up or down button of a time picker, as drawn.
bool isButtonOf(const Picker& picker, QPoint point) {
    // With a calendar popup Qt draws the picker as an editable combo box, so the style must be
    // asked for a combo box's arrow; without one it draws a spin box with two buttons.
    if (picker.calendarPopup()) {
        QStyleOptionComboBox arrow;
        arrow.initFrom(&picker);
        arrow.editable = true;
        return picker.style()
            ->subControlRect(QStyle::CC_ComboBox, &arrow, QStyle::SC_ComboBoxArrow, &picker)
            .contains(point);
    }
    QStyleOptionSpinBox buttons;
    buttons.initFrom(&picker);
    buttons.frame = picker.hasFrame();
    return std::ranges::any_of(
        std::array{QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}, [&](QStyle::SubControl button) {
            return picker.style()->subControlRect(QStyle::CC_SpinBox, &buttons, button, &picker).contains(point);
        });
}

class Windows : public testing::Test, public Driver {
protected:
    Windows() {
        start([this] { window.showModal(); });
    }
    // Runs before the member window is destroyed, so the form is closed by the time its object
    // goes.
    ~Windows() override { closeAll(); }

    frmSample window;
};

TEST_F(Windows, ARefusedControlKeepsTheFocusButTrapsNoOne) {
    type("\t\n");
    click("txtOther");
    press(Qt::Key_O, Qt::AltModifier);
    EXPECT_EQ(focus(), "txtChecked");
    click("cmdGo");
    start([this] { window.cmdGo->click(); });
    press(Qt::Key_Escape);
    EXPECT_EQ(front(), "frmSample");
    EXPECT_EQ(focus(), "txtChecked");
    // The box is still empty here, and Back closes the form all the same; front() then gives an
    // empty name.
    click("cmdBack");
    EXPECT_EQ(front(), "");
}

TEST_F(Windows, AQueuedTabComesBeforeTheNextKeyHoweverFastThatIs) {
    // The three keys go out within one action, with no pause for the tab that Return queues. The
    // focus widget is read anew for each key, and b must still end up in txtOther.
    start([this] {
        for (const char key : {'a', '\r', 'b'})
            QTest::keyClick(window.focusWidget(), key);
    });
    EXPECT_EQ(text("txtChecked"), "A");
    EXPECT_EQ(text("txtOther"), "B");
}

TEST_F(Windows, AHandlersErrorIsShownAndLeavesTheEntries) {
    type("kept");
    click("cmdGo");
    EXPECT_EQ(dismiss(), (Message{"It went wrong", "Error", QMessageBox::Critical}));
    EXPECT_EQ(text("txtChecked"), "KEPT");
}

TEST_F(Windows, AHeldKeyRepeatsOnlyInTheWindowWhereItWentDown) {
    // Sends a press without a release, so the key stays down. The target is the window in front
    // when send is called, not when the action runs.
    const auto send = [this](Qt::Key key, const QString& text, bool repeated) {
        start([=, target = frontWidget()->windowHandle()] {
            QTest::simulateEvent(target, true, key, {}, text, repeated);
        });
    };
    send(Qt::Key_X, "x", false);
    send(Qt::Key_X, "x", true);
    EXPECT_EQ(text("txtChecked"), "XX");

    // Three tabs reach cmdGo, and Enter opens the message. The repeat that follows belongs to a
    // press made in the form, so it must not answer the message; a fresh Enter does.
    type("\t\t\t\n");
    send(Qt::Key_Return, "\r", true);
    EXPECT_EQ(front(), "message");
    type("\n");
    EXPECT_EQ(front(), "frmSample");
}

TEST_F(Windows, TheSecondHalfOfADoubleClickDoesNotAnswerTheDialogThatTheFirstOpened) {
    type("x");
    click("cmdGo");
    const auto centreOf = [](const QWidget* button) { return button->mapToGlobal(button->rect().center()); };
    start([&, box = frontWidget()] {
        // Puts the message's button exactly over cmdGo. With the box at (100,100), its button
        // centred at (180,150) and cmdGo at (300,400), the box moves to (220,350), which brings
        // its button to (300,400).
        box->move(box->pos() + centreOf(window.cmdGo) - centreOf(box->findChild<QPushButton*>()));
    });
    // This first answer counts as the second half of the double click and must be swallowed, so
    // the message is still there; the second one closes it.
    dismiss();
    ASSERT_EQ(front(), "message");
    dismiss();
    EXPECT_EQ(front(), "frmSample");
}

TEST_F(Windows, APickerTakesAMomentAsItIsWrittenAlsoBeforeItIsLeft) {
    type("x");
    // Parts that the keys leave out or leave unfinished keep their value: 11/1 keeps the year
    // 2026, 2/15/202 falls back to it, and a lone 1 changes 06:52 PM to 01:52 PM. The tab in one
    // case carries the typing on to the time picker.
    for (const auto& [picker, keys, moment] : {std::tuple{"dtDate", "03/09/2025", "03/09/2025 06:52 PM"},
                                               {"dtDate", "03092025", "03/09/2025 06:52 PM"},
                                               {"dtDate", "1-2-25", "01/02/2025 06:52 PM"},
                                               {"dtDate", "11/1", "11/01/2026 06:52 PM"},
                                               {"dtDate", "2/15/202", "02/15/2026 06:52 PM"},
                                               {"dtDate", "3/9/25\t8:10 am", "03/09/2025 08:10 AM"},
                                               {"dtTime", "12:05:00 AM", "12/31/2026 12:05 AM"},
                                               {"dtTime", "1:5a", "12/31/2026 01:05 AM"},
                                               {"dtTime", "a1201p", "12/31/2026 12:01 PM"},
                                               {"dtTime", "1", "12/31/2026 01:52 PM"}}) {
        for (const bool allSelected : {false, true}) {
            click("txtOther");
            // The focus is outside the pickers at this point, so each round starts from the same
            // moment and nothing typed in the round before lingers.
            setPickers("dtDate", "dtTime", "12/31/2026 06:52 PM");
            click(picker);
            if (allSelected)
                press(Qt::Key_A, Qt::ControlModifier);
            type(keys);
            EXPECT_EQ(window.pickers.text(), moment) << keys << ", all selected: " << allSelected;
        }
    }
}

// A press anywhere on a picker but on its button changes nothing, whatever part the cursor stands in, also where Qt
// would take a press on the frame for one on an "up" button. A press on a date picker's arrow opens its calendar.
TEST_F(Windows, NoPressOnAPickerButOnItsButtonChangesIt) {
    type("x");
    // The dates lie where a stray step would show in more than one part: a month up from 01/31 or
    // a year up from 02/29 has no such day. Home and End put the cursor in the first or last part
    // before a press.
    const struct {
        const char* moment;
        Qt::Key part;
    } cases[] = {{"01/31/2027 11:59:59 PM", Qt::Key_Home},
                 {"02/29/2028 12:00:00 AM", Qt::Key_End},
                 {"12/30/2027 06:15:30 AM", Qt::Key_End},
                 {"06/15/2026 01:00:00 PM", Qt::Key_Home}};
    for (const auto& [moment, part] : cases) {
        for (Picker* picker : std::initializer_list<Picker*>{window.pickers.date, window.pickers.time}) {
            SCOPED_TRACE(QString("%1 %2").arg(picker->objectName(), moment).toStdString());
            setPickers("dtDate", "dtTime", moment);
            const QString shown = text("dtDate") + ' ' + text("dtTime");
            int calendarsOpened = 0;
            // Points inside the text field are skipped below, which leaves the frame and the
            // buttons to be tried pixel by pixel.
            const QRect field = picker->findChild<QLineEdit*>()->geometry();
            for (int x = 0; x < picker->width(); ++x) {
                for (int y = 0; y < picker->height(); ++y) {
                    const QPoint point(x, y);
                    if (field.contains(point))
                        continue;
                    const bool onButton = isButtonOf(*picker, point);
                    // The up and down buttons of a time picker are meant to change it, so they are
                    // left out.
                    if (onButton && picker == window.pickers.time)
                        continue;
                    click(picker->objectName());
                    press(part);
                    clickAt(picker->objectName(), point);
                    ASSERT_EQ(bool(QApplication::activePopupWidget()), onButton) << x << ',' << y;
                    if (onButton) {
                        ++calendarsOpened;
                        press(Qt::Key_Escape);
                    }
                    ASSERT_EQ(focus(), picker->objectName());
                    ASSERT_EQ(text("dtDate") + ' ' + text("dtTime"), shown) << x << ',' << y;
                    if (onButton)
                        continue;
                    // The click may have moved the cursor to another part, so it is put back
                    // before the double click.
                    press(part);
                    doubleClickAt(picker->objectName(), point);
                    ASSERT_FALSE(QApplication::activePopupWidget()) << x << ',' << y;
                    ASSERT_EQ(text("dtDate") + ' ' + text("dtTime"), shown) << x << ',' << y;
                }
            }
            // Nor does the wheel, which goes on to what holds the picker.
            for (const QPoint point : {field.center(), QPoint(0, 0), QPoint(picker->width() - 1, field.center().y())}) {
                press(part);
                // The turns add up to minus three notches, so steps that did change the value
                // would not cancel out before the check.
                for (const int notches : {1, -1, -3})
                    turnWheelAt(picker->objectName(), point, notches);
                EXPECT_EQ(text("dtDate") + ' ' + text("dtTime"), shown) << point.x() << ',' << point.y();
            }
            // Shows that the loop did meet the arrow of the date picker; otherwise the checks
            // above could pass without having tried it.
            EXPECT_EQ(calendarsOpened > 0, picker == window.pickers.date);
        }
    }

    // A press beside the field places the cursor in the part nearest to it.
    setPickers("dtDate", "dtTime", "06/15/2026 01:00:00 PM");
    // The presses reach the month, the year and the hour in turn, so 06/15/2026 01:00 PM becomes
    // 07/15/2029 09:00 PM, while day, minutes and PM stay.
    const int middle = window.pickers.date->height() / 2;
    clickAt("dtDate", {0, middle});
    type("07");
    clickAt("dtDate", {window.pickers.date->width() - 1, middle});
    type("2029");
    clickAt("dtTime", {0, middle});
    type("09");
    EXPECT_EQ(text("dtDate") + ' ' + text("dtTime"), "07/15/2029 09:00:00 PM");
}

class PickersInZones : public testing::Test, public Driver {
protected:
    ~PickersInZones() override { closeAll(); }
};

TEST_F(PickersInZones, ShowAndTakeTheWallClockOnEveryDayAndAtEveryHour) {
    // The days on which daylight saving starts or ends in New York and in London.
    const QStringList days{"03/08/2026", "11/01/2026", "03/29/2026", "10/25/2026"};
    for (const char* zone : {"Asia/Manila", "America/New_York", "Europe/London", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        const InZone inZone(zone);
        // Made after the zone is set, and destroyed before inZone, since locals go in reverse
        // order.
        frmSample window;
        start([&] { window.showModal(); });
        EXPECT_LT(std::abs(window.pickers.value().secsTo(wallClockNow())), 60);
        for (const QString& day : days) {
            // Half-hour steps give 48 times a day, up to 11:30 PM. They include 02:30 AM on
            // 03/08/2026, which New York's clocks skip, and 01:30 AM on 03/29/2026, which London's
            // skip; both must come back unchanged.
            for (int minute = 0; minute < 24 * 60; minute += 30) {
                const QString clock = timeText(QTime(0, 0).addSecs(minute * 60));
                setPickers("dtDate", "dtTime", day + ' ' + clock);
                ASSERT_EQ(window.pickers.text(), day + ' ' + clock);
            }
            click("dtDate");
            press(Qt::Key_A, Qt::ControlModifier);
            type(day);
            for (const char* clock : {"01:30:00 AM", "02:30:00 AM", "11:59:00 PM"}) {
                click("dtTime");
                press(Qt::Key_A, Qt::ControlModifier);
                type(clock);
                EXPECT_EQ(text("dtDate") + ' ' + text("dtTime"), day + ' ' + clock);
                EXPECT_EQ(window.pickers.value(), parseDateTime(day + ' ' + clock));
            }
        }
        // The form is local to this round, so it has to be closed before the block ends.
        closeAll();
    }
}

TEST_F(Windows, GridCellsTakePreviewedKeysAtOnce) {
    // The text is in the cell before the cell is left, and the exclamation mark has been swallowed
    // on the way.
    type("x\t\ta!b");
    EXPECT_THAT(rowTexts("grid", 1), ElementsAre("", "AB", ""));
    type("\nc");
    // Enter went on to row 2, where Escape drops the c that had been begun.
    press(Qt::Key_Escape);
    EXPECT_THAT(rowTexts("grid", 2), ElementsAre("", "", ""));

    for (const int closedColumn : {0, 2}) {
        clickCell("grid", 2, closedColumn);
        type("no");
    }
    // A double click goes on with the text that is there, so d makes AB into ABD; Tab then leaves
    // the grid.
    doubleClickCell("grid", 1, 1);
    type("d\t");
    EXPECT_THAT(rowTexts("grid", 1), ElementsAre("", "ABD", ""));
    EXPECT_THAT(rowTexts("grid", 2), ElementsAre("", "", ""));
    EXPECT_EQ(focus(), "cmdGo");
}

TEST_F(Windows, AnAccessKeyThatNothingClaimsTypesNothingInABoxOrACell) {
    type("x");
    // The captions of the form mark O, G and B, so Alt+Q finds no taker.
    press(Qt::Key_Q, Qt::AltModifier);
    type("\t\ta");
    press(Qt::Key_Q, Qt::AltModifier);
    type("b");
    EXPECT_EQ(text("txtChecked"), "X");
    EXPECT_THAT(rowTexts("grid", 1), ElementsAre("", "AB", ""));
}

TEST_F(Windows, NoHourglassShowsWhileADialogWaitsForTheUser) {
    const auto hourglass = [] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor && cursor->shape() == Qt::WaitCursor;
    };
    // An optional, so that the wait can be ended further down while a dialog is open, which a
    // plain local could not do.
    std::optional<WaitCursor> begunBefore(std::in_place);
    start([] { showMessage("Asked while the program waits"); });
    ASSERT_EQ(front(), "message");
    EXPECT_FALSE(hourglass());
    {
        // A wait begun while the dialog is up does show; the one begun before it stays hidden
        // until the dialog is answered.
        const WaitCursor whileAsking;
        EXPECT_TRUE(hourglass());
    }
    EXPECT_FALSE(hourglass());
    dismiss();
    EXPECT_TRUE(hourglass());

    // A wait that ends while a dialog waits for the user does not come back once it is answered.
    start([] { showMessage("Asked again"); });
    begunBefore.reset();
    dismiss();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(MultiLineBox, ReturnsAnUntouchedTextExactly) {
    MultiLineBox box;
    // Qt's plain text turns a no-break space into an ordinary one, so the box must keep it by
    // other means. Line ends stay as they were set until the text is changed, and then read as CR
    // LF.
    box.setText("one\ntwo\u00A0");
    EXPECT_EQ(box.text(), "one\ntwo\u00A0");
    box.appendPlainText("three");
    EXPECT_EQ(box.text(), "one\r\ntwo\u00A0\r\nthree");
}

} // namespace
} // namespace ostravel
