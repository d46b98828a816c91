#include "platform/ui/Window.h"
#include "controls/GridEntry.h"
#include "platform/automation/errors.h"
#include "support/LabTest.h"

#include <QTest>

namespace ostravel {
namespace {

struct frmSample : Window {
    frmSample() : Window("frmSample") {
        grid->setRows(3);
        grid->setFixedCols(1);
        grid->LockColumn(2);
        setContent(nullptr, column({txtChecked, txtOther, grid}), row({cmdGo, cmdBack}));
        onValidate(txtChecked, [this] { return !txtChecked->text().isEmpty(); });
        onKey(txtChecked, Qt::Key_Return, [this] { sendTab(); });
        onKeyPress(this, [](QChar& character) { character = character == '!' ? QChar() : character.toUpper(); });
        onClick(cmdGo, [] { fail(Error::InvalidCall, "It went wrong"); });
        skipValidation(cmdBack);
        onClick(cmdBack, [this] { unload(); });
    }

    TextBox* txtChecked = add<TextBox>("txtChecked");
    TextBox* txtOther = add<TextBox>("txtOther");
    GridEntry* grid = add<GridEntry>("grid", 3);
    Button* cmdGo = add<Button>("cmdGo", "&Go");
    Button* cmdBack = add<Button>("cmdBack", "&Back");
};

class Windows : public testing::Test, public Driver {
protected:
    Windows() {
        start([this] { window.showModal(); });
    }
    ~Windows() override { closeAll(); }

    frmSample window;
};

TEST_F(Windows, ARefusedControlKeepsTheFocusButTrapsNoOne) {
    type("\t\n");
    click("txtOther");
    click("cmdGo");
    start([this] { window.cmdGo->click(); });
    press(Qt::Key_Escape);
    EXPECT_EQ(front(), "frmSample");
    EXPECT_EQ(focus(), "txtChecked");
    click("cmdBack");
    EXPECT_EQ(front(), "");
}

TEST_F(Windows, AQueuedTabComesBeforeTheNextKeyHoweverFastThatIs) {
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

TEST_F(Windows, GridCellsTakePreviewedKeysAtOnce) {
    type("x\t\ta!b");
    EXPECT_THAT(rowTexts("grid", 1), ElementsAre("", "AB", ""));
    type("\nc");
    press(Qt::Key_Escape);
    EXPECT_THAT(rowTexts("grid", 2), ElementsAre("", "", ""));

    for (const int closedColumn : {0, 2}) {
        clickCell("grid", 2, closedColumn);
        type("no");
    }
    doubleClickCell("grid", 1, 1);
    type("d\t");
    EXPECT_THAT(rowTexts("grid", 1), ElementsAre("", "ABD", ""));
    EXPECT_THAT(rowTexts("grid", 2), ElementsAre("", "", ""));
    EXPECT_EQ(focus(), "cmdGo");
}

TEST(MultiLineBox, ReturnsAnUntouchedTextExactly) {
    MultiLineBox box;
    box.setText("one\ntwo\u00A0");
    EXPECT_EQ(box.text(), "one\ntwo\u00A0");
    box.appendPlainText("three");
    EXPECT_EQ(box.text(), "one\r\ntwo\u00A0\r\nthree");
}

} // namespace
} // namespace ostravel
