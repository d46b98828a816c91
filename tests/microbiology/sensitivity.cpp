/*
 * Exercises the culture and sensitivity form: its header boxes, the antibiotic grid with its
 * floating editor, the organism picker, the phrase keys and the save log. Tests start either from
 * a request without a result or from one with saved rows, act through keys and clicks, and check
 * the recorded calls, the tables and the report. In the grid, columns 3 to 14 hold three values
 * for each of four organisms, so a value's column decides which organism it is saved under.
 */
#include "support/LabTest.h"

#include <QScrollBar>

namespace ostravel {
namespace {

class Sensitivity : public LabTest {
protected:
    static constexpr char fresh[] = "60002";
    static constexpr char saved[] = "60006";

    // C-1 is typed without clicking a box first, so it relies on where the form puts the focus on
    // opening. The save test finds it as the eleventh argument of Lab_Save_CSResult.
    void openFresh() {
        open(fresh);
        type("C-1");
    }

    FlexGrid* table() { return find<FlexGrid>("grdTable"); }
    std::pair<int, int> cell() { return {table()->Row(), table()->Col()}; }
    QString firstOrganism() { return rowTexts("lstBacteria", 1)[1]; }
    // Row 0 is the heading, so it is left out of the count.
    int organismCount() { return find<FlexGrid>("lstBacteria")->Rows() - 1; }
};

TEST_F(Sensitivity, SendsEachBoxInItsPlaceAndRewritesTheCodes) {
    openFresh();
    setHeaderMoments();
    setPickers("dtReportDate", "dtReportTime", "03/07/2026 03:30 PM");
    setPicker("dtInoculation", "03/03/2026");
    // Dropping the three-letter prefix gives each box its own text, such as "Pus " for txtPus, so
    // swapped arguments would show. The trailing space must reach the call: these boxes are not
    // trimmed.
    for (const QString box : {"txtMethod", "txtColony", "rtfSpecimen", "txtPus", "txtEpith", "txtGSReading",
                              "txtKOHReading", "rtfOrganism", "rtfMicroscopy", "rtfAdditional"})
        enter(box, box.mid(3) + ' ');
    click("optFinal(0)");
    enterAll("txtOrgComment", numbered("note", 4));
    click("txtOrg(1)");
    type("esch");
    press(Qt::Key_Down);
    type("\n");
    // Enter moves down within the column, so R goes to row 1 (AMK) and s* to row 2 (AMC), both
    // under the second organism.
    clickCell("grdTable", 1, 8);
    type("R\ns*");
    clickCell("grdTable", 3, 3);
    // Right moves one cell on, so the first three values fill columns 3 to 5 of AMP. The 9 lands
    // in the next organism's cells without a result letter, and no expected call contains it.
    for (const char* value : {"+17", "14-16", "i", "9"}) {
        type(value);
        press(Qt::Key_Right);
    }
    picture("frmCS-filled");
    saveWith("cmdPrint");

    // Calls run organism by organism and then row by row, which is why AMP from row 3 comes before
    // AMK and AMC.
    EXPECT_THAT(calls.to("Laboratory..Lab_Save_CSCodes"),
                ElementsAre(ElementsAre(fresh, "AMP", "+17", "1", "14-16", "i"),
                            ElementsAre(fresh, "AMK", "", "2", "", "R"), ElementsAre(fresh, "AMC", "", "2", "", "s*")));
    EXPECT_THAT(calls.last("Laboratory..Lab_Save_CSResult"),
                ElementsAre("0", fresh, "03/07/2026 03:30 PM", "Specimen ", "Organism ", "Colony ", "03/03/2026", "",
                            "", "Additional ", "C-1", submittedAt, lraAt, "Microscopy ", "", "Escherichia coli", "", "",
                            "Method ", finishedAt, "note0", "note1", "note2", "note3", "Pus ", "Epith ", "GSReading ",
                            "KOHReading ", "MT01"));
    EXPECT_THAT(calls.to("Lab_Delete_CSCodes"), IsEmpty());
    EXPECT_THAT(reportText(), Holds("Ampicillin ≥17 14-16 Intermediate 2. Escherichia coli Reference Reading Result "
                                    "Amikacin Resistant REMARKS"));
    EXPECT_FALSE(reportText().contains("Amoxicillin")) << "An asterisk withholds the antibiotic";
    press(Qt::Key_Escape);

    // The remark is changed outside the form. The next save has to hand it back as argument 8
    // instead of blanking it.
    sql("update tbLabLogbook set Remarks = 'Phoned' where RequestNum = ?", {fresh});
    open(fresh);
    EXPECT_EQ(text("dtReportDate") + ' ' + text("dtReportTime"), "03/07/2026 15:30:00");
    EXPECT_EQ(text("dtInoculation"), "03/03/2026");
    click("cmdClear");
    EXPECT_EQ(dismiss(QMessageBox::No),
              (Message{"Do you want to clear the Antibiotic Result fields?", "Ostravel", QMessageBox::Warning}));
    // Answering No must leave the grid as it was. The asterisk is also stored with the letter,
    // although the report hides that antibiotic.
    EXPECT_EQ(rowTexts("grdTable", 2)[8], "s*");
    click("cmdClear");
    dismiss(QMessageBox::Yes);
    saveWith("cmdSave");
    // The second save deletes the old codes first and, with the grid cleared, writes no new ones.
    // Its first argument is now 1, where the first save sent 0.
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "Lab_Delete_CSCodes", "Lab_Save_CSResult", "commit"));
    EXPECT_EQ(calls.last("Lab_Save_CSResult")[0], "1");
    EXPECT_EQ(calls.last("Lab_Save_CSResult")[8], "Phoned");
}

TEST_F(Sensitivity, AFinalResultKeepsEverySavedRow) {
    // With a small n stored, the form is still expected to ask for the codes with Y and to show
    // the first option checked and locked.
    sql("update tbLabResultCS set FinalResult = 'n'");
    // One antibiotic becomes inactive and another vanishes from the list. Saving again must still
    // write back the same code rows, which the dumps before and after compare.
    sql("update tbCoAntibiotic set Status = 'I' where Code = 'AMP'");
    sql("delete from tbCoAntibiotic where Code = 'CIP'");
    const auto codes = [this] { return dump().filter("tbLabResultCSCodes"); };
    const QStringList before = codes();
    open(saved);
    EXPECT_THAT(calls.last("Lab_Get_CSCodes"), ElementsAre(saved, "Y"));
    EXPECT_TRUE(find<QAbstractButton>("optFinal(0)")->isChecked() && !isEnabled("fraFinalResult"));
    saveWith("cmdSave");
    picture("LabPrint_CS");
    EXPECT_EQ(codes(), before);
    press(Qt::Key_Escape);

    // With no saved codes the grid is filled from the antibiotic list instead, starting at AMK,
    // while the final option stays locked.
    sql("delete from tbLabResultCSCodes");
    open(saved);
    EXPECT_FALSE(isEnabled("fraFinalResult"));
    EXPECT_EQ(rowTexts("grdTable", 1)[1], "AMK");
    click("cmdExam");

    // An empty antibiotic list leaves no row to edit, so a click in the grid must not bring up the
    // editor.
    sql("delete from tbCoAntibiotic");
    open(saved);
    clickCell("grdTable", 1, 5);
    EXPECT_FALSE(isShown("txtInput"));
}

TEST_F(Sensitivity, TheEditorFollowsTheKeys) {
    openFresh();
    const int last = table()->Rows() - 1;
    struct Move {
        std::pair<int, int> from;
        Qt::Key key;
        std::pair<int, int> to;
    };
    // Each move gives the clicked cell, the key and the cell reached. Right from column 14 and
    // Left from column 3 both go to column 3 of the next row. At the edges the row stays put: Up
    // in row 1 does nothing, and Right at the end of the last row returns to its column 3.
    for (const Move& move : {Move{{3, 2}, Qt::Key_Return, {4, 5}},
                             {{3, 14}, Qt::Key_Right, {4, 3}},
                             {{3, 3}, Qt::Key_Left, {4, 3}},
                             {{1, 4}, Qt::Key_Up, {1, 4}},
                             {{last, 14}, Qt::Key_Right, {last, 3}},
                             {{last, 7}, Qt::Key_Down, {last, 7}}}) {
        clickCell("grdTable", move.from.first, move.from.second);
        press(move.key);
        EXPECT_EQ(cell(), move.to);
        EXPECT_EQ(focus(), "txtInput");
        EXPECT_EQ(find("txtInput")->geometry(), table()->cellRect(move.to.first, move.to.second));
    }

    // The space and the x are refused, leaving <=1.5. Escape closes the editor but keeps the text,
    // and Backspace then removes the 5.
    type("<= 1x.5");
    press(Qt::Key_Escape);
    press(Qt::Key_Backspace);
    EXPECT_EQ(rowTexts("grdTable", last)[7], "<=1.");
    for (int row = last; row > 1; --row)
        press(Qt::Key_Up);
    type("s");
    press(Qt::Key_Escape);
    EXPECT_FALSE(isShown("txtInput"));
    EXPECT_EQ(rowTexts("grdTable", 1)[7], "s");
    press(Qt::Key_Down);
    EXPECT_EQ(focus(), "txtInput");
    // Scrolling moves the cells under the editor, so the editor has to hide or it would cover a
    // different cell.
    start([this] { table()->verticalScrollBar()->setValue(5); });
    EXPECT_FALSE(isShown("txtInput"));
}

TEST_F(Sensitivity, TheSearchNeverCarriesAValueToAnotherAntibiotic) {
    openFresh();
    press(Qt::Key_A, Qt::AltModifier);
    // The search ignores case and still finds vancomycin despite the stray z. Enter then opens
    // column 3 of that row for the 12.
    type("VANz\n12");
    const int vancomycin = table()->Rows() - 1;
    EXPECT_EQ(cell(), std::pair(vancomycin, 3));
    press(Qt::Key_F3);
    type("amp\n8");
    enter("txtAntibiotic", "cefaz");
    EXPECT_FALSE(isShown("txtInput"));
    picture("frmCS-search");
    // Only vancomycin and row 3 may hold a value. Skipping the first three columns leaves just the
    // editable cells to compare.
    for (int row = 1; row < table()->Rows(); ++row)
        EXPECT_EQ(rowTexts("grdTable", row).mid(3).join(""), row == vancomycin ? "12" : row == 3 ? "8" : "");
}

TEST_F(Sensitivity, PicksAddsAndRenamesOrganisms) {
    openFresh();
    click("txtOrg(2)");
    EXPECT_EQ(text("lblOrganism"), "ORGANISM 3");
    EXPECT_EQ(firstOrganism(), "Acinetobacter baumannii");
    EXPECT_FALSE(isEnabled("cmdAdd"));
    picture("frmCS-picker");
    // The first three are SQL pattern characters and must be matched literally, or they would list
    // organisms. The last is simply not in the list yet, which leaves its name ready for cmdAdd.
    for (const char* literal : {"%", "_", "[a-z]", "Vibrio cholerae"}) {
        enter("txtBacteria", literal);
        EXPECT_EQ(organismCount(), 0);
    }
    click("cmdAdd");
    EXPECT_EQ(stored("select UserId || Status from tbCoBacteria where Description = 'Vibrio cholerae'"), "MT01A");
    doubleClickCell("lstBacteria", 1, 1);
    EXPECT_THAT(texts("txtOrg", 4), ElementsAre("", "", "Vibrio cholerae", ""));
    EXPECT_FALSE(isShown("pctBacteria"));

    click("txtOrg(0)");
    clickCell("lstBacteria", 1, 1);
    click("cmdEdit");
    enter("txtBacteria", " ");
    click("cmdAdd");
    EXPECT_EQ(dismiss().title, "Incomplete Data");
    enter("txtBacteria", "Acinetobacter spp.");
    // Selecting another row during a rename must not redirect it: the organism with the lower code
    // gets the new name and Burkholderia cepacia keeps its own.
    clickCell("lstBacteria", 2, 1);
    calls.failNext("update");
    click("cmdAdd");
    EXPECT_EQ(dismiss(), (Message{CallLog::injectedError, "Ostravel", QMessageBox::Warning}));
    EXPECT_EQ(text("cmdAdd"), "Save");
    // The caption still reads Save after the failed update, so a second click retries the same
    // rename.
    click("cmdAdd");
    EXPECT_THAT(sql("select Description from tbCoBacteria where Code < 3 order by Code").texts(0),
                ElementsAre("Acinetobacter spp.", "Burkholderia cepacia"));

    clickCell("lstBacteria", 1, 1);
    click("cmdEdit");
    enter("txtBacteria", "");
    // Leaving the picker in the middle of an edit drops the edit: on return the button reads Add
    // and the full list is back.
    click("txtOrgComment(0)");
    click("txtOrg(2)");
    EXPECT_EQ(text("cmdAdd"), "Add");
    EXPECT_EQ(organismCount(), 26);
    type("\t\t\t");
    EXPECT_EQ(focus(), "txtOrgComment(2)");
    click("txtOrg(2)");
    click("cmdNone");
    EXPECT_EQ(texts("txtOrg", 4), QStringList(4));
}

TEST_F(Sensitivity, AppendsPhrasesAndTemplates) {
    openFresh();
    // Each phrase is appended behind a line break, even the first one in an empty box.
    press(Qt::Key_F5);
    press(Qt::Key_F7);
    EXPECT_EQ(text("rtfOrganism"),
              "\r\nNo growth after 72 hours of incubation.\r\nNo growth after 7 days of incubation.");
    click("cmdNext(1)");
    EXPECT_EQ(focus(), "rtfMicroscopy");
    press(Qt::Key_A, Qt::AltModifier);
    click("cmdNext(0)");
    EXPECT_EQ(find<QTabWidget>("sstbCS")->currentIndex(), 2);

    enter("txtOrgComment(3)", "Heavy.");
    // Closing the template window must leave the comment unchanged. The second F9 appends the
    // chosen template, and the exclamation mark shows that typing continues after it.
    press(Qt::Key_F9);
    closeWindow();
    press(Qt::Key_F9);
    type("MRSA\n");
    type("!");
    EXPECT_THAT(texts("txtOrgComment", 4),
                ElementsAre("", "", "", "Heavy. Methicillin-resistant. Contact precautions are advised.!"));
}

TEST_F(Sensitivity, ShowsWhoSavedTheResult) {
    openFresh();
    click("cmdShowLogs");
    EXPECT_EQ(dismiss(), Message{"No logs found for this request."});
    EXPECT_FALSE(isShown("frmUserlogs"));
    click("cmdExam");

    open(saved);
    click("cmdShowLogs");
    picture("frmCS-logs");
    EXPECT_THAT(rowTexts("grdUserlogs", 1), ElementsAre("Gatmaitan, Paolo Diaz", "03/11/2026 02:10 PM"));
    click("cmdCloseLogs");
    EXPECT_FALSE(isShown("frmUserlogs"));
}

} // namespace
} // namespace ostravel
