#include "forms/microbiology/checkSets.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

class Culture : public LabTest {
protected:
    static constexpr char request[] = "60001";
    enum Column { Description = 2, S = 6, I, R };

    // Rows counts the heading as well, so the last row has the index Rows - 1.
    int lastRow(const QString& grid) { return find<FlexGrid>(grid)->Rows() - 1; }
    QStringList marks(const QString& grid, int row) { return rowTexts(grid, row).mid(S); }
    bool isChecked(const QString& name) { return find<QAbstractButton>(name)->isChecked(); }

    // Typing the start of a name moves the list to the first match, and cmdSelectAnti then adds
    // that row to the panel of the button.
    void addAntibiotic(const QString& button, const QString& start) {
        click(button);
        type(start);
        click("cmdSelectAnti");
    }

    /// Saves, opens the request again, and returns the report that was shown in between.
    QString saveAndReopen() {
        // Clearing first means that calls afterwards holds this save and the reopening only.
        calls.clear();
        saveWith("cmdSave");
        // The text must be read before Escape closes the report.
        const QString report = reportText();
        press(Qt::Key_Escape);
        open(request);
        return report;
    }
};

TEST(IndexString, NamesOnlyBoxesThatExist) {
    // Indexes are stored one after another without separators. "10" means box 10 where that box
    // exists, so "0310" gives 0, 3 and 10, but with only three boxes it means 1 and 0. Characters
    // other than digits and indexes beyond the count are passed over, as the x and the 9 of "
    // 2x9".
    for (const auto& [stored, count, indexes] :
         std::vector<std::tuple<QString, int, QList<int>>>{{"0310", 11, {0, 3, 10}},
                                                           {"10", 11, {10}},
                                                           {"110 ", 11, {1, 10}},
                                                           {"01", 11, {0, 1}},
                                                           {"06", 7, {0, 6}},
                                                           {" 2x9", 7, {2}},
                                                           {"10", 3, {0, 1}},
                                                           {"", 7, {}}})
        EXPECT_THAT(indexesIn(stored, count), testing::UnorderedElementsAreArray(indexes)) << stored.toStdString();
}

TEST_F(Culture, SendsEveryRowWithTheWholeReportAndShowsItAgain) {
    const QStringList ticked{"Check1(2)",  "Check1(10)",   "chkSpecimen(0)", "chkSpecimen(5)",
                             "chkTest(1)", "chkSFinal(6)", "chkTFinal(3)"};
    open(request);
    setHeaderMoments();
    enter("txtAccNum", " B-1 ");
    click("Option1(1)");
    for (const QString& box : ticked)
        click(box);
    // Each box receives its own name with an apostrophe and outer blanks, so the expected
    // arguments reveal a mix-up of two boxes, a lost apostrophe or a missing trim.
    for (const QString box : {"txtIsolate", "txtSite", "txtSpecimenOther", "txtTestOther", "txtReport", "txtFinalSite",
                              "txtSOther", "txtTOther", "txtFinalReport", "txtOthers"})
        enter(box, ' ' + box.mid(3) + "' ");
    clickCell("grdGroupB2", 3, R);
    picture("frmMicrobiology-marked");
    saveWith("cmdVerify");

    // The accession number keeps its outer blanks, unlike the report texts below.
    EXPECT_THAT(calls.last("OstravelDLL_SaveToLogbook"),
                ElementsAre(request, "", "MT01", submittedAt, finishedAt, " B-1 "));
    const QList<QStringList> rows = calls.to("LAB_Save_ResultMicrobiology");
    // One statement goes out for each antibiotic row, marked or not, and each repeats the whole
    // report.
    ASSERT_EQ(rows.size(), 29);
    // Index 15 is the row that was marked R. "210" stands for Check1(2) and Check1(10), and "05"
    // for specimens 0 and 5, in the form that indexesIn reads back.
    EXPECT_THAT(rows[15], ElementsAre(request, "4B03", "210", "Isolate'", "", "", "ü", "1", "05", "1", "Site'",
                                      "SpecimenOther'", "TestOther'", "Report'", "6", "3", "FinalSite'", "SOther'",
                                      "TOther'", "FinalReport'", "Others'"));
    // A row without a mark sends three empty mark arguments but is still sent.
    EXPECT_THAT(rows[0].mid(4, 3), ElementsAre("", "", ""));
    EXPECT_EQ(frontWidget()->windowTitle(), "Microbiology");
    EXPECT_THAT(reportText(), Holds("WITH GROWTH Culture • Urine • Other Other", "Released 03/06/2026 12:45 AM",
                                    "Enterococcus spp. Group Result Vancomycin B Resistant FINAL"));
    press(Qt::Key_Escape);

    // With the date gone from the logbook, the form must take the finishing moment from elsewhere.
    sql("update tbLabLogbook set DateFinished = null");
    open(request);
    EXPECT_EQ(text("dtFinishedDate") + ' ' + text("dtFinishedTime"), "03/06/2026 12:45:00 AM");
    // Goes over every check box of the form, so a box that was wrongly ticked fails as surely as
    // one that was lost.
    for (const QCheckBox* box : frontWidget()->findChildren<QCheckBox*>())
        EXPECT_EQ(box->isChecked(), ticked.contains(box->objectName())) << box->objectName().toStdString();
    EXPECT_TRUE(isChecked("Option1(1)") && isEnabled("Option1(1)"));
    // Once marks are saved, the other two categories are locked, since switching would discard the
    // marks.
    EXPECT_FALSE(isEnabled("Option1(0)") || isEnabled("Option1(2)"));
    EXPECT_EQ(text("lblHeading2(3)"), "Enterococcus spp.");
    EXPECT_THAT(marks("grdGroupB2", 3), ElementsAre("", "", "ü"));
}

TEST_F(Culture, KeepsOneMarkARowUntilTheCategoryChanges) {
    open(request);
    for (const auto& [column, expected] : {std::pair{S, QStringList{"ü", "", ""}},
                                           {R, {"", "", "ü"}},
                                           {Description, {"", "", "ü"}},
                                           {R, {"", "", ""}},
                                           {I, {"", "ü", ""}}}) {
        clickCell("grdGroupA1", 2, column);
        EXPECT_EQ(marks("grdGroupA1", 2), expected);
    }
    addAntibiotic("Command1", "Colistin");
    // This category is already the current one, so choosing it again must not clear the marks.
    click("Option1(0)");
    // Lets a read fail partway through the change of category. The old option and the marks must
    // then still be there, not a half-changed form.
    calls.failAt(calls.all.size() + 3);
    click("Option1(2)");
    dismiss();
    EXPECT_TRUE(isChecked("Option1(0)"));
    EXPECT_THAT(marks("grdGroupA1", 2), ElementsAre("", "ü", ""));

    // The same change now succeeds and clears the marks.
    click("Option1(2)");
    EXPECT_THAT(marks("grdGroupA1", 2), ElementsAre("", "", ""));
    EXPECT_THAT(calls.last("Lab_Get_Microbiology"), ElementsAre("6", "U"));
    saveWith("cmdSave");
    // The added Colistin belonged to the category that was left, so it must not be saved with the
    // new one.
    EXPECT_THAT(calls.to("LAB_Save_ResultMicrobiologyAdd"), IsEmpty());
}

TEST_F(Culture, AddedAntibioticsKeepTheirOrganismThroughEverySave) {
    open(request);
    addAntibiotic("Command1", "tig");
    saveAndReopen();
    EXPECT_EQ(rowTexts("grdGroupA1", lastRow("grdGroupA1"))[Description], "Tigecycline");

    // Group U has no panel for streptococci. The record of the first save must not claim one of these rows.
    click("Option1(2)");
    // Blanks around the typed name and its capitals make no difference to the search.
    addAntibiotic("Command7", " TIG ");
    clickCell("grdGroupU2", 1, R);
    saveAndReopen();
    // Only the row added under the present category is sent, filed under its own panel, group U.
    EXPECT_THAT(calls.to("LAB_Save_ResultMicrobiologyAdd"),
                ElementsAre(ElementsAre(request, "00TGC", "TGC", "Tigecycline", "8", "U")));
    addAntibiotic("Command4", "tig");
    clickCell("grdGroupB1", lastRow("grdGroupB1"), S);
    saveAndReopen();

    // This save follows a reopening without any change, so it shows that loaded rows are sent
    // again under the organism they belong to.
    EXPECT_THAT(saveAndReopen(),
                Holds("Streptococcus pneumoniae Group Result Tigecycline B Sensitive Streptococcus "
                      "spp. other than Streptococcus pneumoniae Group Result Tigecycline U Resistant"));
    EXPECT_THAT(marks("grdGroupB1", lastRow("grdGroupB1")), ElementsAre("ü", "", ""));
    EXPECT_THAT(marks("grdGroupU2", 1), ElementsAre("", "", "ü"));
    // The added rows went to grdGroupU2 and grdGroupB1, and neither may turn up in this grid.
    EXPECT_EQ(lastRow("grdGroupA1"), 3);
}

TEST_F(Culture, PrintsTheReportOfItsStage) {
    open(request);
    // Growth is chosen here but no antibiotic is marked, which by itself does not make a report
    // with growth.
    click("Option1(1)");
    click("Check1(0)");
    click("Check1(1)");
    enter("txtReport", "No growth so far");
    // A final report of blanks counts as empty, so the report stays preliminary.
    enter("txtFinalReport", "  ");
    EXPECT_THAT(saveAndReopen(),
                Holds("18 Acacia Avenue", "PRELIMINARY REPORT", "Aerobic (routine) • Throat swab", "No growth so far"));
    // Without a mark the chosen category is not kept: the form opens with the first one, and the
    // others remain available.
    EXPECT_TRUE(isChecked("Option1(0)") && isEnabled("Option1(2)"));

    // Text in the final report makes the printout final, and the mark set after it adds "with
    // growth".
    enter("txtFinalReport", "No growth after 5 days");
    EXPECT_THAT(saveAndReopen(), Holds("FINAL REPORT Culture", "No growth after 5 days"));
    clickCell("grdGroupU2", 1, I);
    EXPECT_THAT(saveAndReopen(), Holds("FINAL REPORT WITH GROWTH", "Norfloxacin U Intermediate"));
}

TEST_F(Culture, AnUnknownCategoryOpensTheBlankPanelsOfTheFirst) {
    open(request);
    click("Option1(1)");
    clickCell("grdGroupA1", 1, R);
    saveAndReopen();
    click("cmdExam");
    // Type 7 belongs to none of the three options.
    sql("update tbLABResultMicrobiology set FormType = '7'");
    calls.clear();
    open(request);

    EXPECT_TRUE(isChecked("Option1(0)"));
    for (const char* option : {"Option1(0)", "Option1(1)", "Option1(2)"})
        EXPECT_TRUE(isEnabled(option)) << option;
    EXPECT_EQ(text("lblHeading1(2)"), "Enterobacteriaceae");
    EXPECT_THAT(marks("grdGroupA1", 1), ElementsAre("", "", ""));
    // The saved marks must not even be read for form type 3. value returns an empty string if a
    // call has no second argument, so the comparison cannot run past the end.
    for (const QStringList& read : calls.to("Lab_GetResultMicrobiology"))
        EXPECT_NE(read.value(1), "3");
}

TEST_F(Culture, RefusesToSaveWithoutAnyAntibioticRow) {
    // The report travels in the antibiotic rows, so without any row there is nothing to carry it
    // and the save is refused.
    sql("delete from tbLab_BuildMicroPanel");
    open(request);
    const QStringList before = dump();
    click("cmdVerify");
    EXPECT_THAT(dismiss().text, Holds("Data was not saved!"));
    EXPECT_EQ(dump(), before);
}

TEST_F(Culture, PicksAndAddsOtherCultures) {
    open(request);
    click("cmdOthers");
    type("  ");
    EXPECT_FALSE(isEnabled("cmdAdd"));
    // The box now holds "  tissue"; the leading blanks do not make it a new description.
    type("tissue");
    picture("frmMicrobiology-others");
    click("cmdAdd");
    EXPECT_EQ(dismiss(), (Message{"Description already exist.", "Message", QMessageBox::Information}));

    enter("txtSearch", "Bartholin's cyst");
    click("cmdAdd");
    // Answering No must leave the list at its nine rows, and only the Yes below adds one.
    dismiss(QMessageBox::No);
    EXPECT_EQ(lastRow("grdOthers"), 9);
    click("cmdAdd");
    EXPECT_EQ(dismiss(QMessageBox::Yes),
              (Message{"Do you really want to add this description", "Message", QMessageBox::Question}));
    // The new description is already the selected row, so it can be taken over at once.
    click("cmdSelect");
    EXPECT_EQ(text("txtOthers"), "Bartholin's cyst");

    click("cmdOthers");
    click("Image1");
    EXPECT_FALSE(isShown("pctOthers"));
    click("cmdOthers");
    // A double click both picks the row and closes the panel, with no need for cmdSelect.
    doubleClickCell("grdOthers", 1, 1);
    EXPECT_EQ(text("txtOthers"), "Abscess");
    EXPECT_FALSE(isShown("pctOthers"));
}

// Each panel opened by a click or by a key, then every key that moves the cursor, many times over, every key and button
// that turns a page or leads to a frame, and the page keys from the panel's own button: the cursor rests only where it
// can be seen, what is typed there goes into no box behind the panel, and the page keys go on turning the pages.
TEST_F(Culture, NoKeyReachesAFieldThatAFloatingPanelCovers) {
    using Move = std::pair<QString, std::function<void()>>;
    const auto key = [this](Qt::Key code, Qt::KeyboardModifiers modifiers = {}) {
        return Move{QKeySequence(code | modifiers).toString(), [this, code, modifiers] { press(code, modifiers); }};
    };
    const auto clickOn = [this](const char* button) { return Move{button, [this, button] { click(button); }}; };
    // Opens the panel by keyboard, which leaves the focus on the button behind the panel, where a
    // click might not.
    const auto pressed = [this](const char* button) {
        return [this, button] {
            find(button)->setFocus();
            press(Qt::Key_Space);
        };
    };
    const auto clicked = [this](const char* button) { return [this, button] { click(button); }; };
    const std::vector<Move> cultureMoves{key(Qt::Key_A, Qt::AltModifier), key(Qt::Key_B, Qt::AltModifier),
                                         key(Qt::Key_C, Qt::AltModifier), key(Qt::Key_U, Qt::AltModifier)};
    std::vector<Move> sensitivityMoves;
    for (const Qt::Key letter : {Qt::Key_W, Qt::Key_O, Qt::Key_A, Qt::Key_T, Qt::Key_P, Qt::Key_D, Qt::Key_I, Qt::Key_F,
                                 Qt::Key_R, Qt::Key_F, Qt::Key_P})
        sensitivityMoves.push_back(key(letter, Qt::AltModifier));
    sensitivityMoves.insert(sensitivityMoves.end(),
                            {clickOn("cmdNext(1)"), clickOn("cmdNext(0)"), clickOn("cmdNext(1)")});

    struct Opening {
        const char *request, *panel;
        std::function<void()> open;
        const char *pages, *panelButton;
        // Only a reference is kept, so the two lists of moves have to outlive the openings.
        const std::vector<Move>& moves;
    };
    for (const auto& [request, panelName, openPanel, pagesName, panelButton, ownMoves] : std::vector<Opening>{
             {"60001", "pctOthers", clicked("cmdOthers"), "SSTab1", "cmdSelect", cultureMoves},
             {"60001", "pctOthers",
              [this] {
                  click("txtOthers");
                  press(Qt::Key_Tab);
                  ASSERT_EQ(focus(), "cmdOthers");
                  press(Qt::Key_Space);
              },
              "SSTab1", "cmdSelect", cultureMoves},
             {"60001", "pctAntibiotics", clicked("Command1"), "SSTab1", "cmdSelectAnti", cultureMoves},
             {"60001", "pctAntibiotics", pressed("Command8"), "SSTab1", "cmdSelectAnti", cultureMoves},
             {"60006", "frmUserlogs", clicked("cmdShowLogs"), "sstbCS", "cmdCloseLogs", sensitivityMoves},
             {"60006", "frmUserlogs", pressed("cmdShowLogs"), "sstbCS", "cmdCloseLogs", sensitivityMoves},
             {"60006", "frmUserlogs",
              [&] {
                  // Clicks a header box while the panel is open, which tries to pull the cursor
                  // back behind it.
                  clicked("cmdShowLogs")();
                  click("txtAccNum");
              },
              "sstbCS", "cmdCloseLogs", sensitivityMoves},
         }) {
        SCOPED_TRACE(QString("%1 in %2").arg(panelName, request).toStdString());
        open(request);
        openPanel();
        const QWidget* window = frontWidget();
        const QWidget* panel = find(panelName);
        const auto* pages = find<QTabWidget>(pagesName);
        ASSERT_TRUE(panel->isVisible());
        // Counts how often the cursor was inside the panel; the check at the end would fail if the
        // panel had never taken the focus at all.
        int insidePanel = 0;
        const auto moveAndType = [&](const Move& move) {
            const auto& [name, act] = move;
            act();
            const QWidget* focused = window->focusWidget();
            ASSERT_TRUE(focused && focused->isVisible()) << name.toStdString();
            // A focused field under the panel would take keys that the user cannot see arriving.
            ASSERT_FALSE(isCoveredBy(focused, panel))
                << focus().toStdString() << " after " << name.toStdString() << " on page " << pages->currentIndex();
            insidePanel += panel->isAncestorOf(focused);
            // The texts under the panel are compared around one typed letter, which catches input
            // that reaches a covered box by any route.
            const QStringList before = textsCoveredBy(panel);
            type("q");
            EXPECT_EQ(textsCoveredBy(panel), before) << focus().toStdString();
        };
        std::vector<Move> moves = ownMoves;
        // Both runs are inserted at the front, so 120 steps back come first, then 120 forward,
        // then the form's own keys and buttons.
        for (const Qt::KeyboardModifiers direction : {Qt::NoModifier, Qt::ShiftModifier})
            moves.insert(moves.begin(), 120, key(Qt::Key_Tab, direction));
        for (const Qt::KeyboardModifiers direction :
             {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier})
            moves.insert(moves.end(), pages->count() + 1, key(Qt::Key_Tab, direction));
        for (const Move& move : moves) {
            // A fatal failure inside the lambda only leaves the lambda, and this macro makes it
            // end the test too.
            ASSERT_NO_FATAL_FAILURE(moveAndType(move));
            ASSERT_TRUE(panel->isVisible()) << move.first.toStdString();
        }

        // Each press from the panel's own button turns one page on or back.
        for (const Qt::KeyboardModifiers direction :
             {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier})
            for (int turn = 0; turn <= pages->count(); ++turn) {
                const int step = direction.testFlag(Qt::ShiftModifier) ? -1 : 1;
                // Adding the count keeps the sum from going negative: with three pages, one step
                // back from page 0 gives (0 - 1 + 3) % 3 = 2.
                const int expected = (pages->currentIndex() + step + pages->count()) % pages->count();
                // The cursor returns to the panel before each turn, because the previous turn may
                // have moved it.
                find(panelButton)->setFocus();
                ASSERT_NO_FATAL_FAILURE(moveAndType(key(Qt::Key_Tab, direction)));
                EXPECT_EQ(pages->currentIndex(), expected);
            }
        // A page whose every field the panel covers takes the cursor to the panel, not to a button beside it.
        if (pagesName == QString("sstbCS")) {
            // Starts from a button outside the panel, so the focus cannot be in the panel merely
            // because it was there before.
            find("cmdSave")->setFocus();
            press(Qt::Key_F, Qt::AltModifier);
            EXPECT_TRUE(panel->isAncestorOf(window->focusWidget())) << focus().toStdString();
        }
        EXPECT_TRUE(panel->isVisible());
        EXPECT_GT(insidePanel, 0);
        closeAll();
    }
}

TEST_F(Culture, TheAntibioticListFindsANameByItsStart) {
    open(request);
    const auto row = [this] { return find<FlexGrid>("grdAntibiotics")->Row(); };
    click("Command3");
    type("vanc");
    // The row found by a short start serves below as the expected row for longer input.
    const int vancomycin = row();
    ASSERT_EQ(rowTexts("grdAntibiotics", vancomycin)[1], "Vancomycin");
    click("Image4");
    EXPECT_FALSE(isShown("pctAntibiotics"));

    // Typed a key at a time: a longer key than any name leaves the row that its start found.
    for (const auto& [key, expected] : std::vector<std::pair<QString, int>>{
             {"  VANCOMYCIN ", vancomycin}, {"   ", 1}, {"Vancomycin and more", vancomycin}, {"zzz", 1}}) {
        // Another button opens the same list, and each opening must begin with an empty box and
        // row 1, whatever was searched before.
        click("Command5");
        EXPECT_EQ(text("txtAntibiotics"), "");
        EXPECT_EQ(row(), 1);
        type(key);
        EXPECT_EQ(row(), expected) << key.toStdString();
        EXPECT_FALSE(isEnabled("cmdAdd")) << "Add belongs to the list of other cultures";
        click("Image4");
    }
}

TEST_F(Culture, TheDemonstrationResultsOpenAtTheirStage) {
    open("60007");
    picture("frmMicrobiology-growth");
    EXPECT_TRUE(isChecked("Option1(1)") && !isEnabled("Option1(0)"));
    EXPECT_EQ(text("txtAccNum"), "B-26-0092");
    EXPECT_EQ(text("dtFinishedDate") + ' ' + text("dtFinishedTime"), "03/07/2026 03:30:00 PM");
    const int oxacillin = 3;
    EXPECT_EQ(rowTexts("grdGroupA1", oxacillin)[Description], "Oxacillin");
    EXPECT_THAT(marks("grdGroupA1", oxacillin), ElementsAre("", "", "ü"));
    // A row without a stored mark must stay blank next to the marked one.
    EXPECT_THAT(marks("grdGroupA2", 1), ElementsAre("", "", ""));
    saveWith("cmdSave");
    picture("LabPrint_Microbiology-growth");
    EXPECT_THAT(reportText(),
                Holds("FINAL REPORT WITH GROWTH", "Staphylococcus spp. Group Result Erythromycin A Resistant",
                      "Moxifloxacin C Intermediate"));
    press(Qt::Key_Escape);

    open("60008");
    // No growth was recorded for this request, so its category is not locked.
    EXPECT_TRUE(isChecked("chkSFinal(3)") && isChecked("Check1(3)") && isEnabled("Option1(2)"));
    saveWith("cmdSave");
    picture("LabPrint_FinalMicro");
    EXPECT_THAT(reportText(), Holds("FINAL REPORT", "No growth after 5 days of incubation."));
}

TEST_F(Culture, TheLastSectionMovesToTheSignaturesWithItsHeading) {
    open("60007");
    click("chkSFinal(5)");
    enter("txtFinalSite", "Left shin");
    enter("txtFinalReport", "Heavy growth of Staphylococcus aureus after 48 hours; methicillin-resistant.");
    saveWith("cmdSave");
    picture("LabPrint_Microbiology-final-and-preliminary");
    // Pages count from 0, so the signatures stand on the second page. If they did not, the checks
    // below would prove nothing about the move.
    ASSERT_EQ(reportPlace("Printed by").page, 1);
    // The heading, the findings and the signatures must share a page, so that neither a heading
    // nor the signatures stand alone.
    for (const char* part : {"PRELIMINARY FINDINGS", "Direct smear: many pus cells", "Left lower leg", "Performed by"})
        EXPECT_EQ(reportPlace(part).page, 1) << part;
    EXPECT_EQ(reportPlace("FINAL FINDINGS").page, 0);
}

TEST_F(Culture, APrintedPageHoldsTheTextOfTheLinesItShowsOnly) {
    const QStringList lines = numbered("finding", 18, 1);
    open("60007");
    click("chkSFinal(5)");
    enter("txtFinalReport", lines.join('\n'));
    saveWith("cmdSave");
    picture("LabPrint_Microbiology-long-final-findings");
    const QList<PrintedPage> pages = printedPages();
    // Exactly two pages are needed, because the loop finds the opposite page as 1 - page.
    ASSERT_EQ(pages.size(), 2);
    // The first and last line must lie on different pages, or the text would not have been split
    // at all.
    ASSERT_EQ(reportPlace(lines.first()).page, 0);
    ASSERT_EQ(reportPlace(lines.last()).page, 1);
    for (const QString& line : lines) {
        const int page = reportPlace(line).page;
        // Each line has to occur once on its own page and not at all on the other, so text cut off
        // at the page break is not left behind in the output.
        EXPECT_EQ(pages[page].body.count(line), 1) << line.toStdString();
        EXPECT_EQ(pages[1 - page].body.count(line), 0) << line.toStdString();
    }
    for (const PrintedPage& page : pages)
        EXPECT_THAT(page.hidden, IsEmpty());
}

} // namespace
} // namespace ostravel
