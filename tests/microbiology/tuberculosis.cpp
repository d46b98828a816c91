/*
 * Covers two forms, the acid-fast smear and the tuberculosis culture result. Both are filled in,
 * saved and opened again, sometimes after the tables have been changed directly, to show what a
 * second save sends and what the form displays. The smear tests follow values that have no visible
 * box and the reagent charge; the culture test follows check boxes and options, which are stored
 * as digits.
 */
#include "support/LabTest.h"

namespace ostravel {
namespace {

class AcidFastSmear : public LabTest {
protected:
    static constexpr char request[] = "60004";
};

TEST_F(AcidFastSmear, SendsEachBoxInItsPlaceAndKeepsTheEarlierLayoutsValues) {
    // Numbering starts at 4 so that r4 to r10 match the indexes of the boxes txtResult(4) to
    // txtResult(10).
    const QStringList results = numbered("r", 7, 4);
    open(request);
    EXPECT_EQ(text("txtMethod"), "");
    EXPECT_FALSE(isShown("txtResult(0)") || isShown("dtLRADate"));
    setHeaderMoments();
    for (const int specimen : {1, 2, 3})
        setPicker(QString("dtCollection%1").arg(specimen), QString("02/0%1/2026").arg(specimen));
    enter("txtAccNum", "A-1");
    enter("txtMethod", "Auramine");
    enter("rtfComments", " Salivary ");
    click("txtResult(4)");
    // Each line break acts as Enter and moves to the next box, so one call fills all seven.
    type(results.join('\n'));
    saveWith("cmdSave");

    // The order is what the procedure receives. Only the first collection date carries a trailing
    // space, and the comparison is exact.
    QStringList arguments =
        QStringList{"0", request, submittedAt, lraAt, "A-1", "Sputum", "", "", ""} +
        QStringList{"02/01/2026 ", "02/02/2026", "02/03/2026", " Salivary ", "Auramine", finishedAt} + results +
        QStringList{""};
    EXPECT_EQ(calls.last("Laboratory..Lab_Save_AFB"), arguments);
    // Results are printed per specimen, pairing boxes three apart: specimen 1 shows r4 and r7,
    // specimen 2 shows r5 and r8.
    EXPECT_THAT(reportText(), Holds("1 02/01/2026 r4 r7 2 02/02/2026 r5 r8 3 02/03/2026 r6 r9", "DIAGNOSIS r10"));
    press(Qt::Key_Escape);

    // result3 has no visible box on this form. The second save must pass it back as argument 7, or
    // a value from the earlier layout would be lost.
    sql("update tbLabResultHcodes set result3 = '2+' where RequestNum = ?", {request});
    open(request);
    saveWith("cmdSave");
    arguments[0] = "1";
    arguments[7] = "2+";
    EXPECT_EQ(calls.last("Laboratory..Lab_Save_AFB"), arguments);
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "Lab_ResultSaveLastEdit", "Lab_Save_AFB", "commit"));
}

TEST_F(AcidFastSmear, ShowsTheReagentAlreadyChargedAndChargesItOnce) {
    open(request);
    enter("txtAccNum", "A-1");
    saveWith("cmdSave");
    press(Qt::Key_Escape);
    open(request);
    EXPECT_EQ(text("cboReagent"), "") << "Nothing was charged, so nothing is charged on the next save";
    click("cmdExam");

    // Adds a charge directly to the stock card, tied to the request by its number behind L and CS.
    // The form must find it, show the reagent locked, and add no further stock entry on saving.
    sql("insert into tbStockCard (MachineRef, ChargeRef, RefNum, ItemCode) values ('MR61', 'L60004', 'CS60004', "
        "'6012')");
    open(request);
    EXPECT_EQ(text("cboReagent"), "Acid-Fast Stain Set");
    EXPECT_FALSE(isEnabled("cboReagent"));
    EXPECT_EQ(rowTexts("grdReagent", 1).mid(1, 2), QStringList({"6012", "Ziehl-Neelsen reagents"}));
    saveWith("cmdSave");
    EXPECT_THAT(calls.to("Inventory.dbo.Drug_AddStockCard"), IsEmpty());
}

class Tuberculosis : public LabTest {
protected:
    static constexpr char request[] = "60005";

    // Gathers the names of all checked boxes and options in the front window. They are sorted
    // because the search order follows the widget tree, so a list compared with the result must be
    // in sorted order too.
    QStringList checked() {
        QStringList names;
        for (const QAbstractButton* button : frontWidget()->findChildren<QAbstractButton*>())
            if (button->isChecked())
                names << button->objectName();
        names.sort();
        return names;
    }
};

TEST_F(Tuberculosis, SendsEachAnswerInItsPlaceAndInventsNone) {
    const QStringList chosen{"chkID(0)",   "chkLJ(0)",   "chkLJ(1)",  "chkMGIT(0)",
                             "chkMGIT(2)", "optEtam(1)", "optIso(0)", "optStrep(1)"};
    open(request);
    setHeaderMoments();
    enter("txtAccNum", "T-1");
    for (const QString box : {"txtSpecimen", "txtDays", "txtHrs", "txtOthers", "txtPreReport"})
        enter(box, ' ' + box.mid(3) + ' ');
    choose("cboAFB", "2+");
    for (const QString& name : chosen)
        click(name);
    saveWith("cmdSave");

    // Checked indexes are joined into one text: chkLJ(0) and chkLJ(1) give 01, chkMGIT(0) and
    // chkMGIT(2) give 02. For the drugs, 1 prints as Sensitive and 0 as Resistant, and one left
    // unanswered is sent empty, not as 0.
    EXPECT_THAT(calls.last("LABORATORY..LAB_Save_ResultTB"),
                ElementsAre(request, "Specimen", "2+", "01", "02", "Days", "Hrs", "0", "1", "0", "", "1", "", "Others",
                            "PreReport"));
    EXPECT_EQ(calls.last("OstravelDLL_SaveToLogbook")[4], finishedAt);
    EXPECT_EQ(frontWidget()->windowTitle(), "TB RESULT");
    picture("LabPrint_TB");
    EXPECT_THAT(reportText(),
                Holds("8 weeks of culture • Positive for acid-fast bacilli", "Identification • M. tuberculosis DRUG",
                      "Streptomycin Sensitive Isoniazid Resistant Ethambutol Sensitive OTHERS"));
    EXPECT_FALSE(reportText().contains("PRELIMINARY REPORT"));
    press(Qt::Key_Escape);

    // Characters that match no box and a null answer must be ignored on loading, so the same
    // buttons as before end up checked.
    sql("update tbLabResultTB set Identification = '0x7', Pyrazinamide = null");
    // The 42 seconds show that the stored submission time is displayed in full, not rounded to the
    // minute.
    sql("update tbLabLogbook set SampleSubmitted = '2026-03-04 08:15:42', LRATime = '2026-03-05 13:20:00'");
    const ClockDays days;
    open(request);
    EXPECT_EQ(checked(), chosen);
    EXPECT_EQ(text("txtAccNum"), "T-1");
    EXPECT_EQ(text("dtSubmitted") + ' ' + text("dtSubmittedTime"), "03/04/2026 08:15:42 AM");
    EXPECT_EQ(text("dtFinishedDate") + ' ' + text("dtFinishedTime"), "03/06/2026 12:45:00 AM");
    EXPECT_THAT(text("dtLRADate"), days.holdText()) << "The LRA time is never shown again";
    // With the specimen blanked, the report must carry the preliminary section that was absent
    // after the first save.
    enter("txtSpecimen", " ");
    saveWith("cmdSave");
    EXPECT_THAT(reportText(), Holds("PRELIMINARY REPORT"));
}

} // namespace
} // namespace ostravel
