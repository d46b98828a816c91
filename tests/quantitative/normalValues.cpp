/*
 * Follows results that are kept in two units, SI and conventional, from entry through conversion
 * to saving and printing. Most tests open a request, pass its header by Enter and type into the
 * grid; they then read cells, the recorded calls, the tables or the report. Column 3 holds the SI
 * result, column 8 the conventional one and column 13 the factor between them, and a setup flag
 * decides which unit the laboratory enters. Other tests alter the demonstration data first, to
 * reach saved, empty, locked or failing cases.
 */
#include "common/ResultForm.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

class NormalValues : public LabTest {
protected:
    static constexpr char glucose[] = "30001";
    static constexpr char creatinine[] = "30002";
    static constexpr char lipids[] = "30003";
    static constexpr char savedLipids[] = "30013";
    static constexpr char fromInstrument[] = "30020";
    // The procedure is called once for a row of the grid, so the number of its calls is the number
    // of rows saved.
    static constexpr char saveRow[] = "Lab_FormMaker_SaveResultWithNormalValues";

    /// Opens a request and goes to its first result with the Enter key.
    void openAtResults(const QString& request) {
        // Some requests greet the user with a message, which would swallow the keys typed next.
        open(request);
        if (front() == "message")
            dismiss();
        // The first Enter leaves the sample number and the others pass the rest of the header. The
        // count has to match the boxes on the way, or the results would be typed into the wrong
        // place.
        type("c-1\n\n\n\n\n\n\n");
    }

    QString cell(int row, int column) const { return rowTexts("grdEntry", row)[column]; }
    /// The SI and the conventional result.
    QString results(int row) const { return cell(row, 3) + '|' + cell(row, 8); }
};

TEST_F(NormalValues, IsFilledByKeyboardAndSendsEachRowWithItsHeader) {
    openAtResults(lipids);
    type("5\n1.5\n1.2\n3");
    setHeaderMoments();
    choose("xcboMethod", "Calculated");
    choose("cboReagent", "Norvane C300 Analyzer");
    EXPECT_THAT(calls.last("Lab_Inv_RetrieveReagent_PerExam"), ElementsAre("4", "CS30001", "", "R01"));
    enter("txtRemarks", "Fasted 12 h");
    picture("frmWithNormalValues");
    // Saving takes two steps: "cmdSave" locks the technologist's box, and "cmdFinish" completes
    // the work. The call is therefore checked after the second click.
    click("cmdSave");
    EXPECT_FALSE(isEnabled("txtMedTech"));
    click("cmdFinish");

    ASSERT_EQ(calls.to(saveRow).size(), 4);
    // Index 1 is the second row. The lower-case "c-1" typed in the header arrives as "C-1", and
    // "N" says that the result is not verified.
    EXPECT_THAT(calls.to(saveRow)[1], testing::ElementsAreArray<QString>({lipids,
                                                                          "304",
                                                                          "1.5",
                                                                          "< 1.7",
                                                                          "mmol/L",
                                                                          "0",
                                                                          "1.7",
                                                                          "132.855",
                                                                          "< 150",
                                                                          "mg/dL",
                                                                          "0",
                                                                          "150",
                                                                          "88.57",
                                                                          "1",
                                                                          "2",
                                                                          "C-1",
                                                                          "Fasted 12 h",
                                                                          "",
                                                                          submittedAt + QString(" "),
                                                                          lraAt,
                                                                          "",
                                                                          "MT01",
                                                                          "N",
                                                                          "Calculated",
                                                                          finishedAt}));
    picture("LabPrint_With_NormalValues");
    EXPECT_EQ(frontWidget()->windowTitle(), "Laboratory Result");
    EXPECT_THAT(reportText(), Holds("Total Cholesterol 5 mmol/L < 5.2", "Total Cholesterol 193.35 mg/dL < 200"));
    press(Qt::Key_Escape);
    EXPECT_THAT(calls.last("BUILD_FILE..spBuild_LogUserUpdate"),
                ElementsAre("MT01", "LB", "Saved Result. CS30001-30003"));
    EXPECT_FALSE(isVerified(lipids));

    // Opening the request again shows that the values were stored: 3 times 38.67 is 116.01. The
    // reagent can no longer be changed, and its cost is 2 times 1.75, or 3.5.
    open(lipids);
    EXPECT_EQ(results(4), "3|116.01");
    EXPECT_FALSE(isEnabled("cboReagent"));
    EXPECT_THAT(rowTexts("grdReagent", 2),
                ElementsAre("", "3001", "Sample cup, 2 mL", "piece", "2", "1.75", "3.5", "R01"));
}

// 6.8 exceeds "< 5.2" and 0.8 lies under "1.0 - 1.6", so both are marked, and their converted
// values 262.956 and 30.936 carry the same marks. "<3" is not a plain number and gets no mark.
TEST_F(NormalValues, TheReportMarksAResultOutsideItsRangeInEitherUnit) {
    openAtResults(lipids);
    type("6.8\n1.5\n0.8\n<3");
    saveWith("cmdSave");
    picture("LabPrint_With_NormalValues-marked");
    EXPECT_THAT(reportText(), Holds("Total Cholesterol 6.8 HIGH mmol/L < 5.2", "Triglycerides 1.5 mmol/L < 1.7",
                                    "HDL Cholesterol 0.8 LOW mmol/L 1.0 - 1.6", "LDL Cholesterol <3 mmol/L < 3.4",
                                    "Total Cholesterol 262.956 HIGH mg/dL < 200", "HDL Cholesterol 30.936 LOW mg/dL"));
    press(Qt::Key_Escape);

    openAtResults(glucose);
    type("6.32");
    saveWith("cmdSave");
    EXPECT_THAT(reportText(), Holds("Fasting Blood Sugar 6.32 HIGH mmol/L 3.9 - 5.5"));
}

// Each unit has limits of its own, rounded apart, so a result on a limit in one unit can lie beyond it in the other.
TEST_F(NormalValues, BothUnitsCarryTheMarkOfTheUnitThatTheLaboratoryEnters) {
    // 5.2 and 1.6 are not marked in SI. Converted they are 201.084 and 61.872, beyond the limits
    // 200 and 60, and must still print without HIGH.
    openAtResults(lipids);
    type("5.2\n1.5\n1.6\n<3");
    saveWith("cmdSave");
    EXPECT_THAT(reportText(), Holds("Total Cholesterol 5.2 mmol/L < 5.2", "HDL Cholesterol 1.6 mmol/L 1.0 - 1.6",
                                    "Total Cholesterol 201.084 mg/dL < 200", "HDL Cholesterol 61.872 mg/dL 40 - 60"));
    EXPECT_THAT(reportText(), testing::Not(Holds("HIGH")));
    // "<3" cannot be converted, so there is no conventional result and no line for it.
    EXPECT_THAT(reportText(), testing::Not(Holds("LDL Cholesterol mg/dL")));
    press(Qt::Key_Escape);

    open(glucose);
    // The report is now printed from the list of requests while another request is open. It must
    // reach the same marks as right after saving.
    press(Qt::Key_I, Qt::ControlModifier);
    for (int row = 1; row < find<FlexGrid>("grdRequests")->Rows(); ++row)
        if (rowTexts("grdRequests", row)[1] == lipids)
            clickCell("grdRequests", row, 0);
    EXPECT_THAT(reportText(), Holds("HDL Cholesterol 1.6 mmol/L", "HDL Cholesterol 61.872 mg/dL 40 - 60"));
    EXPECT_THAT(reportText(), testing::Not(Holds("HIGH")));
    closeAll();

    // Now the conventional unit leads. 70 lies on the lower limit of "70 - 99", while its SI
    // counterpart 3.88 falls below 3.9; LOW must not appear in either line.
    sql("update tbLabSetUp set UseConventional = '1'");
    openAtResults(glucose);
    type("70");
    // Four characters are compared because 70 divided by 18 does not end.
    EXPECT_EQ(cell(1, 3).left(4), "3.88");
    saveWith("cmdSave");
    EXPECT_THAT(reportText(), Holds("Fasting Blood Sugar 70 mg/dL 70 - 99", "Fasting Blood Sugar 3.88"));
    EXPECT_THAT(reportText(), testing::Not(Holds("LOW")));
    press(Qt::Key_Escape);

    // A result that the entered unit cannot mark, such as one kept from before the laboratory changed its unit, is
    // marked by the other.
    sql("update tbLabResultNValues set CResult = '' where RequestNum = ?", {glucose});
    sql("update tbLabResultNValues set strResult = '3.5' where RequestNum = ?", {glucose});
    open(glucose);
    saveWith("cmdSave");
    EXPECT_THAT(reportText(), Holds("Fasting Blood Sugar 3.5 LOW mmol/L"));
}

// Verifying by button leaves the technologist's box open, unlike a plain save. In verify mode the
// plain save button has the same effect.
TEST_F(NormalValues, VerifiesByButtonOrByMode) {
    openAtResults(glucose);
    click("cmdVerify");
    EXPECT_TRUE(isEnabled("txtMedTech"));
    click("cmdFinish");
    EXPECT_EQ(front(), "");
    EXPECT_TRUE(isVerified(glucose));

    entry->VerifyMode(true);
    openAtResults(lipids);
    saveWith("cmdSave");
    // Index 22 is the verified flag, which is "N" in an ordinary save.
    EXPECT_EQ(calls.last(saveRow)[22], "Y");
}

TEST_F(NormalValues, ConvertsInTheDirectionOfEntry) {
    openAtResults(glucose);
    type("5");
    EXPECT_EQ(results(1), "5|90");
    // The added letter makes "5x", which is no number, so the old 90 must go; otherwise the two
    // results would contradict each other.
    type("x");
    EXPECT_EQ(results(1), "5x|");
    // While the laboratory enters SI units the conventional column is closed, and the typed 7 is
    // ignored.
    clickCell("grdEntry", 1, 8);
    type("7");
    EXPECT_EQ(results(1), "5x|");
    click("cmdExam");

    // With the flag set, entry starts in the conventional column, and 2 times 88.4 gives 176.8.
    // Enter leads to the SI cell, where typing 88.4 converts the other way and gives 1.
    sql("update tbLabSetUp set UseConventional = '1'");
    openAtResults(creatinine);
    type("2");
    EXPECT_EQ(results(1), "176.8|2");
    type("\n88.4");
    EXPECT_EQ(results(1), "88.4|1");
    click("cmdExam");

    openAtResults("30004");
    type("6\n7");
    EXPECT_EQ(results(1), "7|") << "form type 7 converts nothing";
}

// Merely moving through the grid must not recalculate saved values. 2.1 times 88.57 is 185.997,
// yet the saved "186.0" stays. The emptied result of row 3 is filled with 1.1 times 38.67, or
// 42.537, and the text "see note" is not overwritten.
TEST_F(NormalValues, PassingThroughCellsOnlyFillsAnEmptyCounterpart) {
    sql("update tbLabSetUp set UseConventional = '1'");
    sql("update tbLabResultNValues set CResult = '' where ItemID = '305'");
    sql("update tbLabResultNValues set strResult = 'see note' where ItemID = '306'");
    openAtResults(savedLipids);
    type("\n\n\n\n\n\n\n\n");
    EXPECT_THAT((QStringList{results(1), results(2), results(3), results(4)}),
                ElementsAre("5.9|228.2", "2.1|186.0", "1.1|42.537", "see note|146.9"));
}

TEST_F(NormalValues, FunctionKeysOpenRangeAndUnit) {
    openAtResults(lipids);
    type("5\n2");
    // F3 leads to the range, which turns typed letters into capitals, and F5 to the unit, which
    // keeps them as typed. The conversion of the result is left alone.
    press(Qt::Key_F3);
    type("up to 2");
    press(Qt::Key_F5);
    type("mmol/l");
    EXPECT_THAT(rowTexts("grdEntry", 2).mid(3, 3), ElementsAre("2", "UP TO 2", "mmol/l"));
    EXPECT_EQ(results(2), "2|177.14");

    // The conventional range takes a text only in the row where F3 was pressed.
    for (const int row : {1, 2}) {
        clickCell("grdEntry", row, 9);
        press(Qt::Key_F6);
        enter("txtNewEntry", "to 177");
        click("cmdEnterEdit");
    }
    // The loop tried both rows, but row 1 keeps "< 200"; F3 had been pressed in row 2.
    EXPECT_THAT((QStringList{cell(1, 9), cell(2, 9), results(2)}), ElementsAre("< 200", "to 177", "2|177.14"));
}

// The box belongs to the row that was current when it opened. Enter inside it starts a new line,
// so Tab is needed to reach the button that closes it.
TEST_F(NormalValues, TheMultiLineBoxWritesTheResultOfItsRow) {
    openAtResults(lipids);
    type("5\n");
    press(Qt::Key_F6);
    EXPECT_EQ(text("frEditResult"), "Result of:  Triglycerides");
    type("Lipemic\nRepeat");
    picture("frmWithNormalValues-multiline");
    type("\t\n");
    EXPECT_FALSE(isShown("frEditResult"));
    type("\n1\n");
    // Going up through the text row again must leave its line break and its empty counterpart as
    // they are.
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_THAT((QStringList{results(1), results(2), results(3)}),
                ElementsAre("5|193.35", "Lipemic\r\nRepeat|", "1|38.67"));

    // The code column does not count as choosing an examination, but column 13 does. The text then
    // goes to the result of that row, and the factor in the clicked cell stays 38.67.
    clickCell("grdEntry", 4, 1);
    click("cmdMultiLine");
    EXPECT_EQ(dismiss(), Message{"Please select an exam."});
    clickCell("grdEntry", 4, 13);
    click("cmdMultiLine");
    type("2");
    click("cmdEnterEdit");
    EXPECT_EQ(results(4) + '|' + cell(4, 13), "2|77.34|38.67");
}

TEST_F(NormalValues, NoTextOfTheMultiLineBoxIsDropped) {
    openAtResults(lipids);
    type("5");
    press(Qt::Key_F6);
    // The box was opened for row 1 and is still open. Clicking the name in row 2 moves it there,
    // so row 1 keeps its 5 and row 2 receives the 2.
    clickCell("grdEntry", 2, 2);
    click("txtNewEntry");
    type("2");
    click("cmdEnterEdit");
    EXPECT_EQ(results(1) + ' ' + results(2), "5|193.35 2|177.14") << "the row was chosen by its name";

    type("\n");
    press(Qt::Key_F6);
    type("Lipemic\nRepeat");
    saveWith("cmdVerify");
    // `value` gives an empty text if the call or its argument is absent, so the test fails with a
    // message rather than by a bad index. Index 2 is the third row, then its result.
    EXPECT_EQ(calls.to(saveRow).value(2).value(2), "Lipemic\r\nRepeat") << "saved with the box still open";
}

// Leaving the reagent search warns, whereas leaving the interpretation search is silent. After
// those and a failed search the row must be exactly as before.
TEST_F(NormalValues, SearchesServeTheCurrentRowAndCancellingChangesNothing) {
    openAtResults(lipids);
    type("\n2");
    const QStringList before = rowTexts("grdEntry", 2);
    press(Qt::Key_F4);
    press(Qt::Key_Escape);
    EXPECT_EQ(dismiss(), (Message{"Invalid Reagent Code!", "Invalid Code", QMessageBox::Warning}));
    press(Qt::Key_F7);
    press(Qt::Key_Escape);
    calls.failNext("Lab_Search_Interpretation");
    press(Qt::Key_F7);
    EXPECT_EQ(rowTexts("grdEntry", 2), before);

    press(Qt::Key_F4);
    EXPECT_THAT(calls.last("Lab_Search_ReagentValues"), ElementsAre("", "304", lipids));
    type("\n");
    // The chosen reagent brings its own ranges, limits and factor. The conventional result stays
    // 177.14, worked out with the former 88.57, and is not recalculated with 88.5.
    EXPECT_EQ(rowTexts("grdEntry", 2).mid(3).join('|'),
              "2|0.4 - 1.8|mmol/L|0.4|1.8|177.14|35 - 160|mg/dL|35|160|88.5|1|R01");
    EXPECT_EQ(text("cboReagent"), "Norvane C300 Analyzer");

    press(Qt::Key_F7);
    type("\n");
    // A chosen interpretation replaces the SI result but leaves the conventional one, unlike a
    // typed letter, which empties it. The editor must show the new text as well, or the next key
    // would work on the old one.
    EXPECT_EQ(results(2), "Above measuring range|177.14");
    EXPECT_EQ(text("txtEntry"), "Above measuring range");
}

// Ticking the box applies the first age group to the current row at once. Choosing another
// replaces range and limits there, while the result 4, its counterpart 154.68 and the factor stay.
// Row 2 is not touched.
TEST_F(NormalValues, AnAgeGroupReplacesRangesAndNoResults) {
    openAtResults(lipids);
    type("4");
    click("chkAge");
    EXPECT_EQ(text("cboAge") + ' ' + cell(1, 4), "Newborn 1.4 - 3.5");
    choose("cboAge", "Child, 1 - 12 years");
    EXPECT_THAT(calls.last("Lab_BF_GetAgeNValues"), ElementsAre("306", "2"));
    EXPECT_EQ(rowTexts("grdEntry", 1).mid(3, 11).join('|'), "4|< 4.4|mmol/L|0|4.4|154.68|< 170|mg/dL|0|170|38.67");
    EXPECT_EQ(cell(2, 4), "< 1.7");
}

TEST_F(NormalValues, ShowsPreviousResultsOneColumnARequest) {
    // One earlier request loses its triglycerides, to show that its column remains with a blank
    // cell and later results do not slide into it.
    sql("delete from tbLabResultNValues where RequestNum = '30011' and ItemID = '304'");
    openAtResults(lipids);
    click("cmdTabular");
    // Asking for previous results before an examination is chosen gives a message.
    click("cmdViewPrevious");
    EXPECT_EQ(dismiss(), Message{"Please select the Exam to proceed... "});

    choose("cboExams", "310 - Lipid Profile - Fasting  - P ");
    click("cmdViewPrevious");
    picture("frmWithNormalValues-previous");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    EXPECT_EQ(text("fraPrevious"), "Previous results for: Lipid Profile - Fasting ");
    EXPECT_THAT(rowTexts("gdDetails", 0).first(4),
                ElementsAre("Code", "Exam Name", " 02/16/2026 08:10 AM", " 07/20/2026 08:10 AM"));
    EXPECT_THAT(rowTexts("gdDetails", 2).first(5),
                ElementsAre("304 ", "Triglycerides ", "", "2.1 mmol/L ", "1.8 mmol/L "));

    // A single examination is listed without the code column, so its dates start one column
    // earlier than those of a profile.
    choose("cboExams", "301 - Fasting Blood Sugar  - *");
    click("cmdViewPrevious");
    EXPECT_THAT(rowTexts("gdDetails", 0).first(2), ElementsAre("Exam Name", " 02/16/2026 08:15 AM"));
    EXPECT_THAT(rowTexts("gdDetails", 1).first(3), ElementsAre("Fasting Blood Sugar ", "7.4 mmol/L ", "6.5 mmol/L "));
    click("cmdClosePrevious");
    EXPECT_FALSE(isShown("fraPrevious") || isShown("fraSelect"));
    click("cmdExam");

    // This request has no matching record, so the choice of examinations must not open at all.
    openAtResults("30005");
    click("cmdTabular");
    EXPECT_EQ(dismiss(), Message{"Sorry, no record(s) matched the procedure(s) in this Chargeslip. "});
    EXPECT_FALSE(isShown("fraSelect"));
}

// Results from an instrument arrive with the window and cannot be edited. Printing them saves no
// row, but the print is still logged once.
TEST_F(NormalValues, InstrumentResultsAreShownLockedAndOnlyPrinted) {
    open(fromInstrument);
    picture("frmWithNormalValues-locked");
    EXPECT_THAT(calls.last("Lab_FormMaker_FillInstrumentValues"), ElementsAre(fromInstrument, "", "0"));
    EXPECT_EQ(results(1) + '|' + cell(1, 4), "148|14.8|123 - 175");
    for (const char* control :
         {"grdEntry", "txtRemarks", "txtAccNum", "cmdSave", "cmdVerify", "cmdTabular", "cmdMultiLine"})
        EXPECT_FALSE(isEnabled(control)) << control;
    // F3 would lead to the range in an open grid. Here the focus stays on the print button, which
    // is why the Enter that follows prints.
    press(Qt::Key_F3);
    EXPECT_EQ(focus(), "cmdPrint");
    type("\n");
    // The report prints the range that the window showed.
    EXPECT_THAT(reportText(), Holds("Hemoglobin 148 g/L 123 - 175", "Hemoglobin 14.8 g/dL 12.3 - 17.5"));
    press(Qt::Key_Escape);
    EXPECT_THAT(calls.to(saveRow), IsEmpty());
    EXPECT_EQ(calls.to("spBuild_LogUserUpdate").size(), 1);
}

// The instrument's own rows are removed while the header still names it, so the window has to fall
// back on the saved results.
TEST_F(NormalValues, AnInstrumentInTheHeaderHidesNoSavedResult) {
    sql("delete from tbLabInstrumentDLHemaResult");
    sql("update tbLabResultNValues set strResult = '44', Unit = '%', NValues = '37 - 50', MinValue = '37', "
        "MaxValue = '50' where ItemID = '312'");
    open(fromInstrument);
    saveWith("cmdSave");
    EXPECT_THAT(reportText(), Holds("Hemoglobin 148 g/L", "Hematocrit 44 %", "Method: Impedance"));
}

TEST_F(NormalValues, AChosenInstrumentBringsTheRangeOfThePatientsSex) {
    openAtResults(creatinine);
    start([box = find<QCheckBox>("chkInstrument")] { box->click(); });
    click("cmdSelect");
    EXPECT_EQ(text("lblInstrumentName"), "Norvane C300 Analyzer");
    // The lookup is given the examination and the reagent, and the range it finds replaces the one
    // in the row.
    EXPECT_THAT(calls.last("Lab_BF_GetReagentNValues"), ElementsAre("302", "R01"));
    EXPECT_EQ(cell(1, 4), "59-104");
}

// Two failures are covered: a call that reports an error, and a grid without rows. The check at
// the end finds no log entry from either.
TEST_F(NormalValues, AFailedOrEmptySaveIsNotLogged) {
    openAtResults(glucose);
    calls.failNext(saveRow);
    click("cmdSave");
    EXPECT_EQ(dismiss(), Message{QString("ERROR: ") + CallLog::injectedError});
    click("cmdExam");

    sql("delete from tbCoLabProfileExams");
    openAtResults(lipids);
    click("cmdPrint");
    EXPECT_EQ(dismiss(), Message{"ERROR: There is no result to save"});
    EXPECT_THAT(calls.to("spBuild_LogUserUpdate"), IsEmpty());
}

// Two requests share the window: 5 belongs to glucose and 80 to creatinine. The value is looked up
// in the table under the second request, which shows that it was not stored under the one that was
// opened.
TEST_F(NormalValues, SavesEachRowUnderItsOwnRequestAlsoThroughSaveEntries) {
    entry->EntryMode(1);
    openAtResults(glucose);
    type("5\n80");
    click("cmdSave");
    click("cmdBack");
    EXPECT_EQ(stored("select strResult from tbLabResultNValues where RequestNum = ?", {creatinine}), "80");

    // Calling `Save_Entries` directly must also save both rows in a single transaction, so that
    // they are committed together.
    start([window = dynamic_cast<ResultForm*>(frontWidget())] { window->Save_Entries(); });
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", saveRow, saveRow, "commit"));
}

} // namespace
} // namespace ostravel
