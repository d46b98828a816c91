/*
 * Covers the Pap smear windows: the chooser between two report formats, the Bethesda check list,
 * an earlier layout of it that users cannot reach, and a separate form whose groups are stored as
 * digits. The check list travels as 47 entries joined by "|", with three free texts packed the
 * same way, so position alone decides what an entry means. Several tests write such strings
 * straight into the table and render the report again, which reads the stored values without the
 * window being reopened. Others open and save a request to prove that loading and packing mirror
 * each other.
 */
#include "forms/pathology/EarlierPapLayout.h"
#include "platform/reporting/Report.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

class PapSmear : public LabTest {
protected:
    static constexpr char unsaved[] = "70003";
    static constexpr char saved[] = "70006";

    // The Bethesda format is preselected in the chooser, so cmdUse alone opens it; the other
    // format needs optChoice(1) first.
    void openBethesda(const QString& request) {
        open(request);
        click("cmdUse");
    }

    /// The indexes of the ticked or chosen elements of a control array.
    QList<int> ticked(const QString& name, int count) const {
        QList<int> indexes;
        for (int index = 0; index < count; ++index)
            if (find<QAbstractButton>(QString("%1(%2)").arg(name).arg(index))->isChecked())
                indexes << index;
        return indexes;
    }

    // Clicks in the given order. A click toggles a check box, so naming one twice would clear it
    // again.
    void clickAll(const QStringList& names) {
        for (const QString& name : names)
            click(name);
    }
};

TEST_F(PapSmear, ChooserOpensTheChosenFormatAndClosesWithIt) {
    open(unsaved);
    picture("frmBethesda");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    closeWindow();
    EXPECT_EQ(front(), "");

    for (const auto& [window, valueType, exit] :
         {std::tuple{"frmPapsmear", "P", "cmdExam(0)"}, {"frmHistopath", "H", "cmdExam"}}) {
        open(unsaved);
        // QString makes this a comparison of the text, not of two pointers. Down moves the choice
        // from the preselected format to the second one.
        if (valueType == QString("H"))
            press(Qt::Key_Down);
        // Tab leaves the choices for the button and Enter presses it.
        type("\t\n");
        EXPECT_EQ(front(), window);
        EXPECT_EQ(sharedState().strValueType, valueType);
        click(exit);
        EXPECT_EQ(front(), "");
    }
}

TEST_F(PapSmear, KeepsBothFormatsOfOneRequestAndSaysSo) {
    open(saved);
    // This request already has a Bethesda result. Saving the second format must leave that one
    // intact, which the remark read at the end confirms.
    clickAll({"optChoice(1)", "cmdUse"});
    setHeaderMoments();
    type("C-3");
    enter("rtfHistory", "Cervicitis");
    saveWith("cmdSave");
    EXPECT_THAT(reportText(), Holds("Cervicitis", "also has a result in the Bethesda format"));
    press(Qt::Key_Escape);
    openBethesda(saved);
    EXPECT_EQ(text("txtRemarks"), "Repeat the smear in twelve months.");
}

TEST_F(PapSmear, BethesdaSendsItsCheckListAndPrintsOnlyWhatIsTicked) {
    openBethesda(unsaved);
    setHeaderMoments();
    setPickers("dtReportDate", "dtReportTime", finishedAt);
    type("C-1\n");
    // Box 46 is ticked before box 31 on purpose: the order of the clicks must not affect the
    // positional list.
    clickAll({"chkPaps(0)", "chkPaps(3)", "chkPaps(5)", "chkPaps(46)", "chkPaps(31)"});
    // The empty middle text keeps its place and gives "Brush||It's scant". The apostrophe is not
    // replaced here, unlike in the histopathology window.
    enterAll("txtLMP", {"Brush", "", "It's scant"});
    enter("txtRemarks", "Colposcopy");
    EXPECT_THAT(text("chkPaps(31)"), Holds("Low-grade", "(LSIL)"));
    picture("frmPapsmear");
    saveWith("cmdSave");

    QStringList checkList(47, "0");
    for (const int box : {0, 3, 5, 31, 46})
        checkList[box] = "1";
    EXPECT_THAT(calls.last("OstravelDLL_SaveToLogbook"),
                ElementsAre(unsaved, "", "MT01", submittedAt, lraAt, "C-1", "<null>"));
    EXPECT_THAT(calls.last("Laboratory..Lab_Save_Papsmear"),
                ElementsAre("0", unsaved, "C-1", "", checkList.join('|'), "Brush||It's scant", "", "", "", finishedAt,
                            "Colposcopy", submittedAt, lraAt, "D203", "D102", "Teresa L. Ocampo, M.D.", "D202"));
    EXPECT_EQ(frontWidget()->windowTitle(), "Department of Laboratory Medicine");
    picture("LabPrint_Papsmear");
    EXPECT_THAT(reportText(), Holds("SPECIMEN Cervical Other method: Brush SPECIMEN ADEQUACY Satisfactory for "
                                    "evaluation Note: It's scant INTERPRETATION / RESULT Cellular changes consistent "
                                    "with herpes simplex virus EPITHELIAL CELL ABNORMALITIES Low-grade squamous "
                                    "intraepithelial lesion (LSIL) encompassing: HPV/mild dysplasia/CIN 1 COMMENTS"));
    press(Qt::Key_Escape);

    openBethesda(unsaved);
    EXPECT_THAT(ticked("chkPaps", 47), ElementsAre(0, 3, 5, 31, 46));
    saveWith("cmdVerify");
    EXPECT_EQ(calls.last("Lab_Save_Papsmear").first(), "1");
    // The report time set before the first save must come back from the table, not be replaced by
    // the time of reopening.
    EXPECT_EQ(calls.last("Lab_Save_Papsmear").at(9), finishedAt);
    EXPECT_TRUE(isVerified(unsaved));
}

TEST_F(PapSmear, BethesdaReportNamesEachFindingAsItsBoxDoes) {
    openBethesda(saved);
    const QStringList captions = texts("chkPaps", 47);
    saveWith("cmdSave");
    picture("LabPrint_Papsmear-negative");
    // Reduces captions and report to bare lower-case letters and digits, so that differences in
    // spelling, punctuation and spacing do not count. The replacements are case-sensitive and some
    // contain punctuation, so they have to run before the last line strips both.
    const auto letters = [](QString text) {
        text.replace("Atropy", "Atrophy").replace("suspicoius", "suspicious").replace("bec.", "because");
        text.remove(QRegularExpression(R"(\(optional\)|associated with:|Specify if|>/=|(?<=Other)s)"));
        return text.toLower().remove(QRegularExpression(R"(\W)"));
    };
    const auto reportWith = [&](int box) {
        // One entry more than there are boxes: index 47 belongs to no box, so reportWith(47) gives
        // a report with nothing ticked to compare against.
        QStringList checkList(48, "0");
        checkList[box] = "1";
        sql("update tbLabResultBethesda set Specimen = ?, Remarks = ''", {checkList.join('|')});
        // The heading alternative has to stand before the general tag. Otherwise only the tags
        // would go and the words of the headings would be counted as findings.
        return letters(sharedState().objReport->render().body.remove(QRegularExpression("<h4>.*?</h4>|<.*?>")));
    };
    const QString none = reportWith(47);
    for (int box = 0; box < 47; ++box) {
        const QString finding = letters(captions[box]);
        const QString report = reportWith(box);
        // A caption's letters may already occur in the fixed text of the report, so the test asks
        // for exactly one occurrence more than with nothing ticked.
        EXPECT_EQ(report.count(finding), none.count(finding) + 1) << captions[box].toStdString();
        // A grave term may be printed only if the ticked caption contains it, which catches a
        // finding that brings along the words of another.
        for (const char* diagnosis : {"carcinoma", "hsil", "endometrialcells"})
            EXPECT_EQ(report.contains(diagnosis), finding.contains(diagnosis)) << captions[box].toStdString();
    }
}

TEST_F(PapSmear, BethesdaPrintsAHeadingOnlyOverWhatIsTicked) {
    openBethesda(saved);
    saveWith("cmdSave");
    // Stores the given ticks and the three packed notes, then returns the headings in printed
    // order. Remarks are emptied so that they cannot add a heading of their own.
    const auto headingsWith = [&](std::initializer_list<int> boxes, const QString& notes) {
        QStringList checkList(47, "0");
        for (const int box : boxes)
            checkList[box] = "1";
        sql("update tbLabResultBethesda set Specimen = ?, SpAdequacy = ?, Remarks = ''", {checkList.join('|'), notes});
        QStringList headings;
        for (const QRegularExpressionMatch& heading :
             QRegularExpression("<h4>(.*?)</h4>").globalMatch(sharedState().objReport->render().body))
            headings << heading.captured(1);
        return headings;
    };
    EXPECT_THAT(headingsWith({}, "||"), IsEmpty());
    EXPECT_THAT(headingsWith({0, 5}, "||"), ElementsAre("SPECIMEN", "SPECIMEN ADEQUACY"));
    // The first of the three notes belongs to SPECIMEN, the second and third to SPECIMEN ADEQUACY.
    // A note alone is enough to print its heading, even with no box ticked.
    EXPECT_THAT(headingsWith({}, "|Haemolysed|"), ElementsAre("SPECIMEN ADEQUACY"));
    EXPECT_THAT(headingsWith({}, "||Scant"), ElementsAre("SPECIMEN ADEQUACY"));
    EXPECT_THAT(headingsWith({}, "Brush||"), ElementsAre("SPECIMEN"));
    EXPECT_THAT(headingsWith({12}, "||"), ElementsAre("INTERPRETATION / RESULT"));
    EXPECT_THAT(headingsWith({45}, "||"), ElementsAre("INTERPRETATION / RESULT"));
    EXPECT_THAT(headingsWith({31}, "||"), ElementsAre("EPITHELIAL CELL ABNORMALITIES"));
}

TEST_F(PapSmear, BethesdaLoadsOddStoredTextsAndRefusesToSaveASeparator) {
    // Of the four stored entries "1" and " 1.2 kg" count as ticked, "x" and "7" do not, and the
    // boxes beyond the fourth stay clear. The third text takes everything left over, here "c|d".
    sql("update tbLabResultBethesda set Specimen = '1|x|7| 1.2 kg', SpAdequacy = 'a|b|c|d', Remarks = null");
    openBethesda(saved);
    EXPECT_THAT(ticked("chkPaps", 47), ElementsAre(0, 3));
    EXPECT_THAT(texts("txtLMP", 3), ElementsAre("a", "b", "c|d"));

    // A "|" inside a text would be read back as a boundary between texts, so the save is refused
    // before a transaction begins.
    click("cmdSave");
    EXPECT_THAT(dismiss().text, Holds("Data was not saved!", "Specimen processed and examined", "\"|\""));
    EXPECT_FALSE(calls.names().contains("begin"));
    enter("txtLMP(2)", "c, d");
    saveWith("cmdSave");
    EXPECT_EQ(calls.last("Lab_Save_Papsmear").at(5), "a|b|c, d");
}

TEST_F(PapSmear, BethesdaKeepsItsEarlierLayoutOutOfReach) {
    openBethesda(unsaved);
    press(Qt::Key_3, Qt::AltModifier);
    press(Qt::Key_4, Qt::AltModifier);
    // Alt+3 reaches the third page, and Alt+4 must not lead on to a fourth.
    EXPECT_EQ(find<Tabs>("sstbPapSmear")->currentIndex(), 2);
    for (const char* name :
         {"fraA", "fraB", "fraC(1)", "fraHormonal", "txtNonEpithelial", "txtDoctorID", "dtReportDate"})
        EXPECT_FALSE(isShown(name)) << name;
}

TEST_F(PapSmear, EarlierLayoutPacksOnlyTheDetailsOfTickedFindings) {
    // The layout is built in a bare window, without a request or a database, because only its
    // packing is under test.
    Window window("window");
    EarlierPapLayout layout(window);
    layout.Unpack_GeneralCategory("0|1|0|1|0|1|0|1|other|1|0|0|0|1|0|0|1|reactive|skipped|atrophy|0|1");
    // Details whose governing finding is not ticked are dropped but keep their empty places. Here
    // the sixth entry falls back to 0 and the texts "skipped" and "atrophy" vanish, so the number
    // of entries stays the same.
    EXPECT_EQ(layout.Pack_GeneralCategory(), "0|1|0|1|0|0|0|1|other|1|0|0|0|1|0|0|1|reactive|||0|1");
    EXPECT_TRUE(window.findChild<QWidget*>("txtBCCother")->isEnabled());
    layout.Unpack_EpithelialAbnormality("1|0|0|1|0|1|0|0|0|0|0|1|0|1|sarcoma|0|1|0|1");
    EXPECT_EQ(layout.Pack_EpithelialAbnormality(), "1|0|0|1|0|1|0|0|0|0|0|0|0|1|sarcoma|0|1|0|1");
    layout.Unpack_HormonalEvaluation("1|0/60/40|0|0|1|1|1|acute|0|0|other|1|5|55|40");
    // The text "other" is lost because the entry before it is 0, while "acute" stays because the
    // entry before it is 1.
    EXPECT_EQ(layout.Pack_HormonalEvaluation(), "1|0/60/40|0|0|1|1|1|acute|0|0||1|5|55|40");

    // Clearing the two governing boxes must blank their details in the packed string, down to the
    // percentages.
    window.findChild<QCheckBox*>("chkMaturation")->toggle();
    window.findChild<QCheckBox*>("chkHormonal")->toggle();
    EXPECT_EQ(layout.Pack_HormonalEvaluation(), "0||0|0|0|0|0||0|0||0|||");
    // Asking relative to fraHormonal leaves that frame's own state out: fraMaturation must be
    // disabled in its own right, not merely because its parent is.
    EXPECT_FALSE(window.findChild<QWidget*>("fraMaturation")->isEnabledTo(window.findChild<QWidget*>("fraHormonal")));
}

TEST_F(PapSmear, CheckGroupsGoOutAsDigitsAndComeBack) {
    sql("update tbLabRequest set IdNum = 'ID-7'");
    openIn("frmPap_Smear", unsaved);
    EXPECT_THAT(ticked("optGeneral", 3) + ticked("optInflame", 2), IsEmpty());
    setHeaderMoments();
    type("C-2 ");
    // Skipping three characters drops "txt", so txtPara receives " Para ". The blanks are trimmed
    // from these texts when they are sent, except from the remarks, which keep theirs.
    for (const char* box :
         {"txtGravida", "txtPara", "txtLMP", "txtClinical", "txtUnsatisfactory", "txtMI", "txtRemarks"})
        enter(box, QString(" %1 ").arg(box + 3));
    clickAll({"optPregnant(0)", "optCondition(1)", "chkBenign(1)", "chkBenign(8)", "optInflame(0)", "chkPresent(1)",
              "chkOrganism(3)", "optGeneral(2)", "optEpith(0)", "chkSquamous(1)", "chkGlandular(2)", "optHormonal(1)"});
    picture("frmPap_Smear");
    click("cmdResident");
    EXPECT_EQ(text("txtSearch"), "");
    enter("txtSearch", "D201\n\n");
    saveWith("cmdSave");

    // Check groups go out with one digit per box: ticking chkBenign 1 and 8 gives "010000001".
    // Pairs of options shrink to one digit, "1" for the first and "0" for the second. The
    // inflammation field joins two groups, "10" from optInflame and "010" from chkPresent.
    const QStringList sent{unsaved,     "C-2 ",  "1",
                           "Gravida",   "Para",  "LMP",
                           "Clinical",  "0",     "Unsatisfactory",
                           "010000001", "10010", "000100",
                           "001",       "1",     "0100",
                           "0010",      "MI",    "0",
                           " Remarks ", "D203",  submittedAt,
                           lraAt,       "D102",  "Teresa L. Ocampo, M.D.",
                           "D201"};
    EXPECT_EQ(calls.last("Laboratory..Lab_Save_ResultPapsmear"), sent);
    EXPECT_EQ(calls.last("OstravelDLL_SaveToLogbook").last(), "<null>");
    EXPECT_EQ(sharedState().objReport->parameters[1].value, "ID-7");
    picture("LabPrint_PapsmearQZR");
    EXPECT_THAT(reportText(),
                Holds("18 Acacia Avenue", "Gravida Para LMP Yes", "smear Unsatisfactory",
                      "categorization Epithelial cell abnormality Inflammation Present Moderate Organisms present "
                      "Trichomonas Benign cellular changes Metaplasia Atrophic Epithelial cell abnormalities Present "
                      "Squamous cell LGSIL - HPV and CIN I Glandular cell Endocervical Adenocarcinoma Maturation",
                      "evaluation Incompatible"));
    click("cmdEdit");
    EXPECT_EQ(front(), "");

    openIn("frmPap_Smear", unsaved);
    saveWith("cmdVerify");
    // Nothing is changed after reopening, so equal arguments prove that each group, text and
    // doctor was loaded back.
    EXPECT_EQ(calls.last("Lab_Save_ResultPapsmear"), sent);
    EXPECT_THAT(calls.lastTransaction(),
                ElementsAre("begin", "Lab_Save_ResultPapsmear", "LAB_Save_VerifyResults", "commit"));

    // A group with nothing ticked is left out.
    sql("update tbLabResultPapsmear set Organism = '000000', Glandular = ''");
    const QString untickedGroups = sharedState().objReport->render().body;
    EXPECT_THAT(untickedGroups, Holds("Benign cellular changes", "Squamous cell"));
    EXPECT_THAT(untickedGroups, testing::Not(AnyOf(Holds("Organisms present"), Holds("Glandular cell"))));
}

TEST_F(PapSmear, CheckGroupsLoadShortLongAndInvalidDigits) {
    // Twelve digits are cut to the nine boxes, and "01" is filled up to "010000". In "11x91" the
    // first two digits are one choice, so the later wins, and "x" and "9" count as 0, giving
    // "01001". The category "2" ticks nothing.
    sql("insert into tbLabResultPapsmear (RequestNum, Benign, Inflammation, Organism, Category, Squamous) "
        "values (?, '100000001111', '11x91', '01', '2', '22')",
        {saved});
    openIn("frmPap_Smear", saved);
    // Both stored squamous digits are 2. The untouched first box must send its 2 back, while the
    // second must end at 1; a box cycling through three states would be back at 2 after three
    // clicks.
    for (int clicks = 0; clicks < 3; ++clicks)
        click("chkSquamous(1)");
    saveWith("cmdSave");
    // Takes the eleven arguments from the condition to the hormonal choice. Columns left out of
    // the insert must come out as zeros or empty texts.
    EXPECT_THAT(calls.last("Lab_Save_ResultPapsmear").mid(7, 11),
                ElementsAre("0", "", "100000001", "01001", "010000", "000", "0", "2100", "0000", "", "0"));
}

} // namespace
} // namespace ostravel
