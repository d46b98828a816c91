/*
 * Exercises the urinalysis window, whose fields are spread over three tab pages. The tests cover
 * saving and reopening, work with the keyboard alone, page turning, reference ranges by sex, pick
 * lists, long names and remarks, and damaged stored values. Many of them first change the test
 * database with sql and then open a request, because the window reads its lists, ranges and
 * results as it opens. The ranges in the fixture serve both as expected box texts and as expected
 * call arguments.
 */
#include "support/LabTest.h"

namespace ostravel {
namespace {

class Urinalysis : public LabTest {
protected:
    static constexpr char female[] = "50001";
    static constexpr char male[] = "50002";
    // The ranges do not follow the order of the counts. In the report count7 (WBC) stands beside
    // 0-5, the sixth range, and count0 (RBC) beside 0-3, the seventh.
    const QStringList femaleRanges{"0-28", "0-17", "0-33", "0-2", "0-110", "0-5", "0-3", "0-6", "0-1", "0-20"};
    const QStringList maleRanges{"0-13", "0-11", "0-6", "0-1", "0-55", "0-3", "0-2", "0-2", "0", "0-10"};
};

TEST_F(Urinalysis, SendsEachBoxInItsPlaceAndShowsItAgain) {
    const QStringList findings = numbered("finding", 21);
    const QStringList counts = numbered("count", 9);
    open(female);
    setHeaderMoments();
    enter("txtAccNum", "U-1");
    enter("txtMethod", "Strip");
    enterAll("xCbo", findings);
    enterAll("xcboHPF", counts);
    enter("rtfComments", "First line\nSecond line");
    saveWith("cmdPrint");

    // Unlike the other microscopy saves, this call starts with the request and has no leading 0 or
    // 1. The newline in the comments is sent as \r\n.
    EXPECT_EQ(calls.last("Laboratory..Lab_Save_Urinalysis"),
              (QStringList{female, submittedAt, lraAt, "U-1"} + findings +
               QStringList{"First line\r\nSecond line", "Strip", finishedAt} + counts + QStringList{"", "", ""} +
               femaleRanges + QStringList{""}));
    // The old summary dump is deleted before the result is saved and written anew after it, within
    // one transaction.
    EXPECT_THAT(calls.lastTransaction(),
                ElementsAre("begin", "Lab_DeleteDump_ResultSummary", "OstravelDLL_SaveToLogbook", "Lab_Save_Urinalysis",
                            "Lab_SaveDump_ResultSummary", "LAB_Save_VerifyResults", "commit"));
    EXPECT_THAT(calls.last("Lab_SaveDump_ResultSummary"), ElementsAre(female, ""));
    EXPECT_EQ(frontWidget()->windowTitle(), "Routine Urinalysis");
    EXPECT_THAT(reportText(), Holds("Color finding0", "Bilirubin finding11", "Casts finding12", "Pus cells finding20",
                                    "WBC count7 0-5", "RBC count0 0-3", "Others count6", "First line Second line"));
    press(Qt::Key_Escape);

    open(female);
    EXPECT_EQ(texts("xCbo", 21), findings);
    EXPECT_EQ(texts("xcboHPF", 9), counts);
    EXPECT_EQ(texts("xcboRR", 10), femaleRanges);
    EXPECT_EQ(text("rtfComments"), "First line\r\nSecond line");
    EXPECT_EQ(text("txtMethod"), "Strip");
    EXPECT_EQ(text("dtLRADate") + ' ' + text("dtLRATime"), "03/05/2026 01:20:00 PM");
    EXPECT_EQ(text("dtFinishedDate") + ' ' + text("dtFinishedTime"), "03/06/2026 12:45:00 AM");
}

TEST_F(Urinalysis, IsFilledSignedAndPrintedWithTheKeyboardAlone) {
    // Printing needs a real printer queue. installPrinter returns the reason when there is none,
    // and the test is then skipped, not failed.
    if (const QString missing = installPrinter(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    open(female);
    type("U-26-1042\n");
    EXPECT_EQ(focus(), "dtSubmittedTime");
    press(Qt::Key_Down);
    type("\n\n\n\t");
    EXPECT_EQ(focus(), "dtLRATime");
    press(Qt::Key_Down);
    type("\nReagent strip\n");
    press(Qt::Key_Down);
    EXPECT_EQ(text("cboReagent"), "Urisel 10 Strip Reader");
    type("\t\t\t");
    EXPECT_EQ(focus(), "xCbo(0)");
    // One letter and Down are enough to choose Yellow, although Light Yellow and Dark Yellow also
    // contain it.
    type("y");
    press(Qt::Key_Down);
    type("\nClear\n6.0\n1.01\nNegative\nNegative\nNormal\n1\nTrace\nNegative\nNegative\nNegative");
    // The eleven entries above end in xCbo(11), the last field of the first page. Alt+2 goes on
    // from there to the first field of the second.
    press(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(focus(), "xCbo(12)");
    type("None\n0-2\nFew\nRare\nNone\nFew\nRare\nNone\n2-5\n4\n1\n2\n0\n12");
    picture("frmUrinalysis");
    // 1.01 and 1 must stay as typed and not be completed to a longer entry of their lists.
    EXPECT_THAT(texts("xCbo", 8), ElementsAre("Yellow", "Clear", "6.0", "1.01", "Negative", "Negative", "Normal", "1"));
    press(Qt::Key_3, Qt::AltModifier);
    type("Patient's first morning sample.\t");
    EXPECT_EQ(focus(), "cmdSave");
    type("\t\t");
    EXPECT_EQ(focus(), "cmdPrint");
    type("\n");
    picture("frmMedTech");
    type("\n");

    picture("LabPrint_Urinalysis");
    EXPECT_THAT(reportText(), Holds("SANTA BRIGIDA GENERAL HOSPITAL", "ABELLA, Corazon M.", "Patient`s first",
                                    "Reyes, Ana Bello Verified", "Beatriz N. Salonga, M.D."));
    click("cmdverifyPrint");
    printTo(folder.filePath("result.pdf"));
    EXPECT_EQ(front(), "");
    // The size is a rough check that the file holds a drawn page and is not just an empty shell.
    EXPECT_GT(QFileInfo(folder.filePath("result.pdf")).size(), 5000);
    EXPECT_EQ(stored("select count(*) from tbStockCard where ChargeRef = 'L50001'"), "2");
}

TEST_F(Urinalysis, APrintedPageHoldsTheTextOfWhatItShowsOnly) {
    // Remarks too long to stand with the signatures on the first page, which they leave from their heading on.
    const QStringList remarks = numbered("remark", 45);
    open(female);
    enter("txtAccNum", "U-1");
    enter("rtfComments", remarks.join('\n'));
    saveWith("cmdSave");
    picture("LabPrint_Urinalysis-long-remarks");
    const QList<PrintedPage> pages = printedPages();
    ASSERT_EQ(pages.size(), 2);
    // The 45 remarks run from remark0 to remark44, and remark1 also begins remark10 to remark19. A
    // count of 1 for it therefore holds only when whole texts are counted, not substrings.
    for (const QString& shown : QStringList{"REMARKS"} + remarks) {
        ASSERT_EQ(reportPlace(shown).page, 1);
        EXPECT_EQ(pages[0].body.count(shown), 0) << shown.toStdString();
        EXPECT_EQ(pages[1].body.count(shown), 1) << shown.toStdString();
    }
    // Text that is in the page but not visible would still be found by searching or copying.
    for (const PrintedPage& page : pages)
        EXPECT_THAT(page.hidden, IsEmpty());
}

TEST_F(Urinalysis, TurnsItsPagesByKeyFromAnywhereOntoTheirFirstFields) {
    open(female);
    setHeaderMoments();
    type("U-1\n");
    EXPECT_EQ(focus(), "dtSubmittedTime");
    const auto* pages = find<QTabWidget>("sstbMain");
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(focus(), "xCbo(12)");
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(focus(), "xCbo(0)");
    // Going back from the first page wraps round to the last one.
    press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(focus(), "rtfComments");

    // From the buttons, and with Enter from the last field of a page onto the next one.
    type("\t");
    EXPECT_EQ(focus(), "cmdSave");
    press(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(focus(), "xCbo(12)");
    press(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(focus(), "xCbo(0)");
    // xCbo(11) and, further down, xcboHPF(6) are the last fields of their pages, which is why
    // Enter turns the page from them.
    click("xCbo(11)");
    type("\n");
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(focus(), "xCbo(12)");
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(focus(), "xCbo(11)");
    click("xcboHPF(6)");
    type("\n");
    EXPECT_EQ(pages->currentIndex(), 2);
    EXPECT_EQ(focus(), "rtfComments");

    // The number cannot be left empty by turning the page either.
    enter("txtAccNum", "");
    press(Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(dismiss().text, "You have to fill-in the SAMPLE NUMBER first.");
    EXPECT_EQ(focus(), "txtAccNum");
    EXPECT_EQ(pages->currentIndex(), 2);
}

TEST_F(Urinalysis, ShowsTheRangesOfThePatientsSex) {
    // The sex is matched without regard to case or surrounding blanks, and one letter will do. An
    // empty value gets the male ranges.
    for (const auto& [sex, ranges] :
         {std::pair{" female ", femaleRanges}, {"F", femaleRanges}, {"M", maleRanges}, {"", maleRanges}}) {
        sql("update tbPatient set Sex = ?", {sex});
        open(male);
        EXPECT_EQ(texts("xcboRR", 10), ranges) << sex;
        click("cmdExam");
    }
    // Without the table the window must still open, with its ten ranges empty.
    sql("drop table tbLabUrinalysis_RefRange");
    open(male);
    EXPECT_EQ(texts("xcboRR", 10), QStringList(10));
}

TEST_F(Urinalysis, ShowsALongNameWholeWithinTheScreen) {
    QStringList parts;
    // Ten parts of 11 characters, nine of 12 and 18 blanks make 236 characters, well over the 190
    // asked for below.
    for (int part = 0; part < 19; ++part)
        parts << QString("Dela Cruz-%1").arg(part);
    const QString name = parts.join(' ');
    ASSERT_GT(name.size(), 190);
    sql("update tbPatient set PatientName = ? where HospNum = 'H1001'", {name});
    open(female);
    EXPECT_THAT(layoutFaults(), IsEmpty());
    EXPECT_THAT(text("lblPatient"), Holds(name, "Request 50001"));
    picture("frmUrinalysis-longName");

    press(Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(frontWidget()->objectName(), "frmResultHistory");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    EXPECT_THAT(text("lblPatient"), Holds(name));
}

TEST_F(Urinalysis, OffersBothPartsOfEachListAndPreselectsNothing) {
    open(female);
    EXPECT_EQ(texts("xCbo", 21), QStringList(21));
    EXPECT_THAT(items("xCbo(0)"),
                ElementsAre("Straw", "Light Yellow", "Yellow", "Dark Yellow", "Amber", "Red", "Brown", "Colorless"));
    const QList<QStringList> loads = calls.to("Lab_Load_UrinalysisValues");
    // Each of the 21 boxes loads its list in two parts, which makes 42 calls. The arguments are
    // the part and then the box, so the last two are for box 20.
    ASSERT_EQ(loads.size(), 42);
    EXPECT_THAT(loads.last(2), ElementsAre(ElementsAre("0", "20"), ElementsAre("1", "20")));
}

TEST_F(Urinalysis, ListsNumbersAsTheLaboratoryWroteThemInAnyLocale) {
    // Read as numbers, 1.010 would come back as 1.01 and 1e1 as 10. The list must show the digits
    // as they were written, quoted or not.
    sql("update tbCoLabPickList set Items = '[1.005, 1.010, \"1.015\", 2, 1e1]' where List = 'Urinalysis' and "
        "ListKey = '3' and Selector = '0'");
    open(female);
    EXPECT_THAT(items("xCbo(3)"), ElementsAre("1.005", "1.010", "1.015", "2", "1e1"));
}

TEST_F(Urinalysis, VerifyModeAloneVerifiesNothing) {
    sql("update tbLabLogbook set VerifyDate = null");
    entry->VerifyMode(true);
    open("50003");
    saveWith("cmdSave");
    EXPECT_THAT(reportText(), Holds("NOT VERIFIED"));
    EXPECT_FALSE(isVerified("50003"));
}

TEST_F(Urinalysis, OpensAResultWithMissingOrMalformedValues) {
    // Covers a null, a text that is no date and, below, a date whose month is 31. None of them may
    // keep the window from opening, and the date boxes then show the clock's day.
    sql("update tbLabLogbook set AccessionNum = null, LRATime = null, SampleSubmitted = 'soon', DateFinished = null");
    sql("update tbLabResultHcodes set result1 = null, result24 = '31/31/2026'");
    const ClockDays days;
    open("50003");
    // A null in the first box must not shift the value of the second.
    EXPECT_THAT(texts("xCbo", 2), ElementsAre("", "Hazy"));
    for (const char* picker : {"dtLRADate", "dtSubmitted", "dtFinishedDate"})
        EXPECT_THAT(text(picker), days.holdText()) << picker;
}

TEST_F(Urinalysis, GuardsTheApostropheAndOpensTheHistoryFromAPickList) {
    open(female);
    type("U-1");
    click("xCbo(2)");
    // The apostrophe is replaced while typing, so the box already shows the backtick before any
    // save.
    type("it's");
    EXPECT_EQ(text("xCbo(2)"), "it`s");
    press(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(front(), "frmResultHistory");
}

} // namespace
} // namespace ostravel
