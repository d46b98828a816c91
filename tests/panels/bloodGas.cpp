/*
 * Takes one blood gas request through two saves with changes to the database between them. The
 * first save stores the entries together with the normal values shown at the time. The pick list
 * is then altered and the finishing date removed, and the second save must still send the stored
 * values. The two expected calls are built from the same list of boxes, so a value that drifts
 * between the saves shows up.
 */
#include "support/LabTest.h"

namespace ostravel {
namespace {

class BloodGas : public LabTest {
protected:
    static constexpr char request[] = "80011";
    /// The fourth to the sixth are the laboratory's own.
    const QStringList normalValues{"7.35 - 7.45",     "35 - 45 mmHg", "80 - 100 mmHg", "22 - 26 mmol/L",
                                   "-2 to +2 mmol/L", "95 - 100%",    "17 - 21 ml/dl"};
};

TEST_F(BloodGas, SendsEachBoxInItsPlaceAndKeepsTheNormalValuesItWasSavedWith) {
    const QStringList entries = numbered("box", 15);
    const QStringList boxes = entries + normalValues + QStringList{"Dr. Magno"};
    open(request);
    // Boxes 15 to 21 hold the seven normal values, so the last list loaded is the one for box 21.
    EXPECT_THAT(calls.last("Lab_Load_ABGValues"), ElementsAre("1", "21", ""));
    type("\n");
    EXPECT_EQ(dismiss().text, "You have to fill-in the ACCESSION NUMBER first.");
    setHeaderMoments();
    setPickers("dtReportDate", "dtReportTime", "03/07/2026 01:02:03 PM");
    type("G-1\n");
    EXPECT_EQ(focus(), "dtSubmitted");
    press(Qt::Key_H, Qt::AltModifier);
    // The first of the eight Enters leaves box 14 and the other seven pass over the normal values
    // to the doctor's box.
    type(entries.join('\n') + QString(8, '\n') + "Dr. Magno\nRoom air");
    saveWith("cmdSave");

    EXPECT_THAT(calls.last("OstravelDLL_SaveToLogbook"),
                ElementsAre(request, "", "MT01", submittedAt, finishedAt, "G-1"));
    EXPECT_EQ(calls.last("Laboratory..Lab_Save_ABG"), (QStringList{"0", request, submittedAt, finishedAt, "G-1"} +
                                                       boxes + QStringList{"Room air", "03/07/2026", "01:02:03 PM"}));
    EXPECT_THAT(reportText(),
                Holds("PH box8 7.35 - 7.45 PCO2 box9 35 - 45 mmHg PO2 box10 80 - 100 mmHg HCO2 box11 22 - 26 mmol/L",
                      "BE box12 -2 to +2 mmol/L O2Sat box13 95 - 100% O2CT box14 17 - 21 ml/dl",
                      "BP box0 Temperature box4 HR box1 FiO2 box5 PR box2 O2 flow box6 Weight box3 Site box7"));
    press(Qt::Key_Escape);

    // If the window refilled its normal values from the list, the second save would send
    // "changed".
    sql("update tbCoLabPickList set Items = '[\"changed\"]' where List = 'ABG'");
    sql("update tbLabLogbook set DateFinished = null");
    entry->VerifyMode(true);
    open(request);
    saveWith("cmdVerify");
    // The report time was saved with 3 seconds and comes back with 00, because they do not survive
    // the reopening.
    EXPECT_EQ(calls.last("Lab_Save_ABG"), (QStringList{"1", request, submittedAt, finishedAt, "G-1"} + boxes +
                                           QStringList{"Room air", "03/07/2026", "01:02:00 PM"}));
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "LAB_Save_VerifyResults", "Lab_Save_ABG", "commit"));
}

} // namespace
} // namespace ostravel
