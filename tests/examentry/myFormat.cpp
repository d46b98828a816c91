/*
 * Feeds format texts to the form of request 40016 and checks which tabs, headings and rows become
 * visible. openWith stores a text and opens the request, then shown and tabs read the visible
 * controls back. The last test types into result boxes, presses the buttons and compares database
 * dumps around it.
 */
#include "platform/ui/controls.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

class MyFormat : public LabTest {
protected:
    // Closing everything first makes the request open anew with the changed text. The update has
    // no where clause, so every stored format gets it.
    void openWith(const QString& formatText) {
        closeAll();
        sql("update tbLab_BuildMyFormat set ResultFormat = ?", {formatText});
        open("40016");
    }

    /// The texts of the elements of a control array that the user can see.
    QStringList shown(const QString& array) const {
        QStringList all;
        for (int index = 0;; ++index) {
            const QString name = QString("%1(%2)").arg(array).arg(index);
            // The first index without a control ends the walk. A hidden control is skipped but
            // does not end it.
            if (!frontWidget()->findChild<QWidget*>(name))
                return all;
            if (isShown(name))
                all << text(name);
        }
    }

    QStringList tabs() const {
        const Tabs* tabResult = find<Tabs>("tabResult");
        QStringList titles;
        for (int tab = 0; tab < tabResult->count(); ++tab)
            if (tabResult->isTabVisible(tab))
                titles << tabResult->tabText(tab);
        return titles;
    }
};

TEST_F(MyFormat, BuildsTheRowsThatTheTextAsksFor) {
    // Members that a case leaves out are empty or 0, so the last three cases expect no tab,
    // heading or row.
    struct Case {
        const char* text;
        QStringList tabs, headings, firstTab;
        int normalValues;
        QStringList secondTab, longRows;
    };
    // Before the first ^ a <TAB> counts even with spaces around it; after it, " <NL>" with a
    // leading space is an ordinary row label. In the <FRAME-TEXT> cases an item without a closing
    // <NL> makes no row, as the y of the second case shows, while <FRAME-TEXTLONG> still shows its
    // last item z.
    const Case cases[] = {
        {"<frame-text>| <TAB> |<TITLE/a/b/c/d|^\r\nx|<NC>|<NL>|y|<nc>|<nl>", {"Tab 0"}, {"a", "b", "c"}, {"x", "y"}, 2},
        {"<FRAME-TEXT>|<TAB>|<TITLE/a/b/c|^x|<NC>|<NL>|y", {"Tab 0"}, {"a", "b"}, {"x"}},
        {"<FRAME-TEXT>|<TAB>|^x| <NL>|<FRAME-COMBO>|<FRAME-TEXTCOMBO>| |<NL>|<NL>|<NL>|<NL>|<NL>",
         {"Tab 0"},
         {"", ""},
         {"x", " <NL>", "<FRAME-COMBO>", ""}},
        {"<FRAME-TEXTLONG>|<FRAME-TEXT>|<TAB>|<TAB>|<TABTITLE/1/2/3/4/5/6|^x|<NC>|<NC>|<NL>|^y|<NC>|<NC>|<NL>|^z|<NL>",
         {"1", "2"},
         {"", "", ""},
         {"x"},
         3,
         {"y"}},
        {"<FRAME-TEXTLONG>|^x|<NL>|y|<NL>|z", {"Tab 0"}, {}, {}, 0, {}, {"x", "y", "z"}},
        {"<FRAME-TEXTLONG>|^x|<NL>|^y|<NL>", {"Tab 0"}, {}, {}, 0, {}, {"x"}},
        {"<FRAME-TEXT>|<TAB>|^\r\n <TAB>|x|<NL>", {"Tab 0"}, {"", ""}, {" <TAB>"}},
        {"<FRAME-TEXT>|<TITLE/a|^x|<NL>"},
        {"<TAB>"},
        {""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        openWith(each.text);
        EXPECT_EQ(tabs(), each.tabs);
        EXPECT_EQ(shown("lblTitle"), each.headings);
        EXPECT_EQ(shown("lblResult"), each.firstTab);
        // Every visible label needs its own entry box, so the counts must agree.
        EXPECT_EQ(shown("txtResult").size(), each.firstTab.size());
        EXPECT_EQ(shown("txtResultNValue").size(), each.normalValues);
        EXPECT_EQ(shown("lblResultT2"), each.secondTab);
        EXPECT_THAT(shown("txtResultNValueT2"), IsEmpty());
        EXPECT_EQ(shown("lblLResult"), each.longRows);
        EXPECT_EQ(shown("txtLResult").size(), each.longRows.size());
    }
}

TEST_F(MyFormat, TakesAnyNumberOfItemsAndSegments) {
    const QStringList items = numbered("Item ", 150);
    // The 150 carets at the end start further segments, which must add no rows to the 150 items.
    openWith("<FRAME-TEXT>|<TAB>|^" + items.join("|<NL>|") + "|<NL>|" + QString(150, '^'));
    EXPECT_EQ(shown("lblResult"), items);
    EXPECT_EQ(layoutFaults(), QStringList{"The window scrolls"});
}

TEST_F(MyFormat, TakesTypingAndSavesNothing) {
    const QStringList before = dump();
    for (const auto& [request, box] : {std::pair{"40016", "txtResult(0)"}, {"40017", "txtLResult(2)"}}) {
        open(request);
        enter(box, "it's");
        EXPECT_THAT(layoutFaults(), IsEmpty());
        picture(QString("frmMyFormat-") + request);
        for (const char* button : {"cmdVerify", "cmdPrint", "cmdSave"})
            click(button);
        // The apostrophe must still stand in the box as typed after all three buttons.
        EXPECT_EQ(text(box), "it's");
        click("cmdExam");
        EXPECT_EQ(front(), "");
    }
    EXPECT_EQ(dump(), before);
}

} // namespace
} // namespace ostravel
