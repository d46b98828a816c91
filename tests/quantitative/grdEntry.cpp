/*
 * Exercises the entry grid inside a small host window, by real keys and clicks as well as by
 * direct calls. The host opens some columns, gives them key filters and copies the editor's text
 * into the current cell on each Change. The fixture shows that host, keeps a pointer to its grid
 * and can log events with the cell where they were raised. Together the tests pin down movement,
 * filtering, event order, scrolling, spinner arithmetic and stored properties.
 */
#include "controls/grdEntry.h"

#include "ostravel/automation.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

/// Hosts a grid of three rows: digits in column 1, upper case in 3, decimals in 4. Column 2 is closed.
class GridHost : public Window {
public:
    // Four rows include the heading, which leaves three for entry. `grid` is declared further
    // down, but its initializer runs before this body, so it can be used here.
    GridHost() : Window("frmHost") {
        setContent(nullptr, column({add<TextBox>("txtBefore"), withMinimumSize(grid, 500), add<TextBox>("txtAfter")}));
        grid->setRows(4);
        grid->setCols(5);
        for (const auto& [column, filter] : {std::pair{1, 0}, {3, 1}, {4, 2}}) {
            grid->EnableColumn(column, true);
            grid->columnformat(column, filter);
        }
        grid->Change.add([this] { grid->setTextMatrix(grid->Row(), grid->col(), grid->Text()); });
    }

    grdEntry* grid = add<grdEntry>("grdEntry");
};

class EntryGrid : public LabTest {
protected:
    QString place() const { return QString("%1,%2").arg(grid->Row()).arg(grid->col()); }

    // The place is read when the event is raised, not when it is recorded, so the log shows
    // whether the grid had already moved.
    void record(const QString& name, Event<>& event) {
        event.add([=, this] { events << name + ' ' + place(); });
    }

    // Must stay above `grid`, whose initializer reads it.
    std::shared_ptr<GridHost> host = showDialog<GridHost>("30001");
    grdEntry* grid = host->grid;
    QStringList events;
};

TEST_F(EntryGrid, FiltersKeysAndSkipsClosedColumnsWithEnter) {
    // Column 1 drops the letter and the point and keeps 123. Enter then skips the closed column 2.
    type("1a.23\n");
    EXPECT_EQ(place(), "1,3");
    type("ab 1\n1x.55");
    press(Qt::Key_Backspace);
    type("\n");
    EXPECT_THAT(rowTexts("grdEntry", 1), ElementsAre("", "123", "", "AB 1", "1.5"));
    EXPECT_EQ(place(), "2,1");

    // Arrow keys, unlike Enter, do stop in a closed column. No editor shows there, and the typed 9
    // is lost.
    press(Qt::Key_Right);
    EXPECT_EQ(place(), "2,2");
    EXPECT_FALSE(isShown("txtEntry"));
    type("9");
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    type("\n\n");
    EXPECT_EQ(place(), "3,4");
    EXPECT_EQ(rowTexts("grdEntry", 2), QStringList(5));

    // Column 3 is now the last open one. Enter in the last row goes back to that row's first open
    // column.
    start([&] { grid->EnableColumn(4, false), grid->setCol(3); });
    type("\n");
    EXPECT_EQ(place(), "3,1");
    press(Qt::Key_Left);
    EXPECT_EQ(place(), "3,1");

    // With no column left open, Enter goes down a row to column 0, and no editor shows.
    start([&] { grid->setRow(2), grid->EnableColumn(1, false), grid->EnableColumn(3, false); });
    type("\n");
    EXPECT_EQ(place(), "3,0");
    EXPECT_FALSE(isShown("txtEntry"));
}

// Changing row raises Leave twice before the move, and Change comes between two Enter events at
// the new cell. Handlers that count events depend on this sequence.
TEST_F(EntryGrid, RaisesItsEventsInOrderAndObeysWhatTheHostLeaves) {
    grid->setTextMatrix(2, 1, "7");
    record("Leave", grid->LeaveCell);
    record("RowCol", grid->RowColChange);
    record("Enter", grid->EnterCell);
    record("Change", grid->Change);
    grid->KeyDown.add([](Key& key) { key.code = key.code == Qt::Key_F8 ? Qt::Key_Down : key.code; });
    grid->KeyPress.add([](QChar& character) {
        character = character == 'o' ? '0' : character == '9' ? QChar() : character;
    });

    press(Qt::Key_F8);
    EXPECT_THAT(events, ElementsAre("Leave 1,1", "Leave 1,1", "RowCol 2,1", "Enter 2,1", "Change 2,1", "Enter 2,1"));
    // The host turns "o" into 0 and blanks the 9, and a blanked key enters nothing, so "1o9" gives
    // 10.
    type("1o9");
    EXPECT_EQ(grid->TextMatrix(2, 1), "10");

    // Writing the cell leaves the editor's text as it was. Writing the editor's text raises
    // Change, through which the host updates the cell.
    grid->setTextMatrix(2, 1, "5");
    EXPECT_EQ(grid->Text(), "10");
    grid->setText("6");
    EXPECT_EQ(grid->TextMatrix(2, 1), "6");
}

TEST_F(EntryGrid, StartsAtRowOneAfterTabAndAtTheClickedCellAfterAClick) {
    click("txtAfter");
    clickCell("grdEntry", 3, 4);
    type("2\t");
    EXPECT_EQ(grid->TextMatrix(3, 4), "2");
    EXPECT_EQ(focus(), "txtAfter");
    // Coming back by Tab resets the row to 1 but keeps column 4 from the earlier click.
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(place() + ' ' + focus(), "1,4 txtEntry");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), "txtBefore");
}

TEST_F(EntryGrid, ScrollingHidesTheEditorAndTypingBringsItBack) {
    start([&] { grid->setRows(60); });
    start([&] { grid->scrollToBottom(); });
    EXPECT_FALSE(isShown("txtEntry") || isShown("cmdEntry"));
    type("42");
    EXPECT_EQ(grid->TextMatrix(1, 1), "42");
    EXPECT_EQ(find("txtEntry")->geometry().topLeft(), grid->cellRect(1, 1).topLeft());

    // The editor is hidden in mid-entry, and the next digit is still appended: 42 becomes 427.
    start([&] { grid->scrollToBottom(); });
    type("7");
    EXPECT_EQ(grid->TextMatrix(1, 1), "427") << "a scroll in mid-entry costs no digits";
}

TEST_F(EntryGrid, OffersAButtonOrASpinner) {
    record("Button", grid->ButtonClick);
    record("Down", grid->DownClick);
    click("cmdEntry");
    grid->columnControl(3, grdEntry::WithSpinner);
    grid->setTextMatrix(2, 3, "2.5 mL");
    type("\n");
    EXPECT_FALSE(isShown("cmdEntry"));
    picture("grdEntry");

    // Entering the empty spinner cell has already put 1 in it. Down by 5 gives -4 and up by 4
    // gives 0, where a further Down changes nothing. In the next row "2.5 mL" counts by its
    // leading number, and up by 100 gives 102.
    QStringList values{grid->TextMatrix(1, 3)};
    const auto spin = [&](const QString& arrow, int step) {
        grid->setIncrement(step);
        click("UpDown." + arrow);
        values << grid->TextMatrix(grid->Row(), 3);
    };
    spin("Down", 5);
    spin("Up", 4);
    spin("Down", 1);
    press(Qt::Key_Down);
    spin("Up", 100);
    EXPECT_THAT(values, ElementsAre("1", "-4", "0", "0", "102"));
    EXPECT_THAT(events, ElementsAre("Button 1,1", "Down 1,3", "Down 1,3"));
}

// A grid that was read from stored properties must write back the same set. In the format string
// "^" is no part of the heading, which reads "Unit".
TEST_F(EntryGrid, SavesOnlyThePropertiesThatDifferFromTheirDefaults) {
    grdEntry fresh;
    EXPECT_THAT(fresh.WriteProperties(), IsEmpty());
    const grdEntry::Properties saved{
        {"FixedCols", 2}, {"FormatString", "|^Unit"}, {"Rows", 3},     {"TextMatrix0", "x"},
        {"Cols", 4},      {"ColWidth0", 400},         {"Text", "abc"}, {"ForeColor", 0}};
    fresh.ReadProperties(saved);
    EXPECT_EQ(fresh.WriteProperties(), saved);
    EXPECT_EQ(fresh.TextMatrix(0, 1), "Unit");

    fresh.AddItem("a\tb", 1);
    EXPECT_EQ(fresh.TextMatrix(3, 1), "b");
    EXPECT_THROW(fresh.EnableColumn(101, true), Error);
    EXPECT_THROW(fresh.columnformat(-1, 0), Error);
}

} // namespace
} // namespace ostravel
