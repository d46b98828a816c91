/*
 * Checks which boxes the coagulation window shows for an examination, and what it does with the
 * boxes it hides. The first test rewrites one request to different examination codes and value
 * types and compares the visible rows. The second saves a prothrombin request, fills its hidden
 * columns directly in the database, and saves again to prove that they are sent back.
 */
#include "support/LabTest.h"

namespace ostravel {
namespace {

class Coagulation : public LabTest {
protected:
    static constexpr char prothrombin[] = "80005";
    static constexpr char mixing[] = "80006";
};

TEST_F(Coagulation, ShowsTheRowsOfItsExamination) {
    // Code 516 may be absent from the test data, so it gets an examination and a values row before
    // the loop selects it.
    sql("insert or ignore into tbCoLabExam (LabExamID) values ('516')");
    sql("replace into tbCoLabValues (Code, FormType) values ('516', 'H')");
    // The value type can change the boxes, the reagent list or both. For 84 the boxes stay the
    // same and the reagents go, while 207 also loses box 5.
    const struct {
        const char *code, *valueType;
        QList<int> boxes;
        bool reagents;
    } cases[] = {
        {"803", "A", {0, 1, 2}, true},        {"84", "0", {0, 1, 2, 6, 7}, true}, {"84", "1", {0, 1, 2, 6, 7}, false},
        {"516", "A", {0, 1, 2, 6, 7}, false}, {"207", "0", {0, 1, 2, 5}, true},   {"207", "1", {0, 1, 2}, false},
    };
    // The loop variable must stay a reference, since the trace below subtracts addresses to get
    // the number of the case.
    for (const auto& each : cases) {
        SCOPED_TRACE(&each - cases);
        sql("update tbCoLabValues set ValueType = ? where Code = ?", {each.valueType, each.code});
        sql("update tbLabRequest set LabExamID = ? where RequestNum = ?", {each.code, mixing});
        open(mixing);
        for (int box = 0; box < 8; ++box)
            EXPECT_EQ(isShown(QString("txtResult(%1)").arg(box)), each.boxes.contains(box)) << box;
        EXPECT_EQ(isShown("cboReagent"), each.reagents);
        click("cmdExam");
    }
}

TEST_F(Coagulation, SendsEachBoxInItsPlaceAndKeepsTheHiddenOnes) {
    open(prothrombin);
    setHeaderMoments();
    type("C-1\n\n\n\tOptical\n\t12.1\n14.8\n1.24\n78\nOn warfarin");
    saveWith("cmdVerify");
    EXPECT_THAT(calls.last("Laboratory..Lab_Save_APTT"),
                ElementsAre("0", prothrombin, submittedAt, lraAt, "C-1", "Optical", "12.1", "14.8", "", "", "", "1.24",
                            "78", "On warfarin", finishedAt));
    EXPECT_THAT(calls.lastTransaction(),
                ElementsAre("begin", "OstravelDLL_SaveToLogbook", "Lab_Save_APTT", "LAB_Save_VerifyResults", "commit"));
    EXPECT_THAT(reportText(), Holds("Control Patient Unit Time 12.1 14.8 seconds INR 1.24 Percent activity 78 %"));
    press(Qt::Key_Escape);

    // The first save sent three empty texts in these places. The second must send three, four and
    // five there, though none of their boxes can be seen.
    sql("update tbLabResultHcodes set result4 = 'three', result5 = 'four', result6 = 'five'");
    sql("update tbLabLogbook set DateFinished = null");
    entry->VerifyMode(true);
    open(prothrombin);
    saveWith("cmdSave");
    EXPECT_THAT(calls.last("Lab_Save_APTT"),
                ElementsAre("1", prothrombin, submittedAt, lraAt, "C-1", "Optical", "12.1", "14.8", "three", "four",
                            "five", "1.24", "78", "On warfarin", finishedAt));
    // In verify mode cmdSave verifies as well. The verification now comes ahead of the save, and
    // the last edit is recorded in place of the logbook entry.
    EXPECT_THAT(calls.lastTransaction(),
                ElementsAre("begin", "LAB_Save_VerifyResults", "Lab_ResultSaveLastEdit", "Lab_Save_APTT", "commit"));
}

} // namespace
} // namespace ostravel
