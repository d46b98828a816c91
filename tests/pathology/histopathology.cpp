/*
 * Checks the histopathology window from keyboard entry to the saved arguments and the pages of the
 * report. Three requests serve as starting points: one with doctors already filled in, one
 * without, and one with a stored result. A typical test numbers the specimen, fills in texts,
 * saves, and then reads the last procedure call and the report held in the shared state. Saving
 * the same request a second time shows which values survive loading and how verification depends
 * on the button, the mode and the user's rights.
 */
#include "platform/reporting/ReportView.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

class Histopathology : public LabTest {
protected:
    static constexpr char resection[] = "70001";
    static constexpr char renalWithoutDoctors[] = "70002";
    static constexpr char saved[] = "70005";
    // Compared as a whole, so text, title and icon must match.
    const Message invalidDoctor{"Invalid Doctor!", "Invalid Code", QMessageBox::Warning};

    // The number box has the focus after opening and keeps it while the times are set, so the
    // typed text becomes the histopath number. Without a number the window refuses to move on.
    void openNumbered(const QString& request) {
        open(request);
        setHeaderMoments();
        type("S-1");
    }

    // Reads the report in the shared state, so a save must have put one there first. The last
    // value tells the report whether this save verified the result.
    static QStringList reportParameters() {
        QStringList values;
        for (const Report::Parameter& parameter : sharedState().objReport->parameters)
            values << parameter.value;
        return values;
    }
};

// The control names do not match the printed headings: the text of rtfHistory appears under
// HISTOPATHOLOGIC DIAGNOSIS and that of rtfDiagnosis under CLINICAL HISTORY. The different sample
// texts keep the two from being exchanged unnoticed.
TEST_F(Histopathology, SendsEachTextInItsPlaceAndLabelsItAsTheWindowDoes) {
    openNumbered(resection);
    setPickers("dtReportDate", "dtReportTime", finishedAt);
    enter("rtfSpecimen", "Colon");
    enter("rtfHistory", "Adenocarcinoma\nMargins free");
    enter("rtfDiagnosis", "Bleeding");
    enter("rtfGross", "Firm mass");
    enter("rtfComments", "Surgeon's call");
    saveWith("cmdVerify");

    EXPECT_THAT(calls.last("OstravelDLL_SaveToLogbook"),
                ElementsAre(resection, "", "MT01", submittedAt, lraAt, "S-1", "D203"));
    // Line ends go out as carriage return and line feed, and the apostrophe in "Surgeon's" goes
    // out as a backtick.
    EXPECT_THAT(calls.last("Laboratory..Lab_Save_Histopath"),
                ElementsAre("0", resection, "S-1", "Colon", "Adenocarcinoma\r\nMargins free", "Firm mass", "Bleeding",
                            "Surgeon`s call", finishedAt, "D203", "D103", "Felipe S. Magno, M.D.", "", submittedAt,
                            lraAt, "D202"));
    EXPECT_EQ(frontWidget()->windowTitle(), "Surgical Pathology / Cytology Report");
    EXPECT_THAT(reportParameters(),
                ElementsAre("DEPARTMENT OF LABORATORY MEDICINE", "18 Acacia Avenue, San Telmo City", "Reyes, Ana Bello",
                            "Marisol U. Tolentino, M.D.", resection, "X", "True"));
    EXPECT_THAT(reportText(), Holds("CLINICAL HISTORY Bleeding", "HISTOPATHOLOGIC DIAGNOSIS Adenocarcinoma Margins",
                                    QString("Received ") + submittedAt, QString("Completed ") + lraAt, finishedAt));
    press(Qt::Key_Escape);

    // Entry 12 of the arguments was empty on the first save. A value put into the table must come
    // through loading and saving untouched, even though it is no proper date.
    sql("update tbLabResultHistopath set strRequestDate = 'March 3'");
    const QStringList first = calls.last("Lab_Save_Histopath");
    open(resection);
    saveWith("cmdSave");
    QStringList again = first;
    again[0] = "1";
    again[12] = "March 3";
    EXPECT_EQ(calls.last("Lab_Save_Histopath"), again);
    EXPECT_THAT(calls.lastTransaction(), ElementsAre("begin", "Lab_Save_Histopath", "commit"));
    // The first save verified this request, yet the flag is "False" now, because it describes the
    // current save and not the state of the request.
    EXPECT_EQ(reportParameters().last(), "False");
}

TEST_F(Histopathology, TellsTheReportOfNoVerificationThatDidNotHappen) {
    // Without the right to verify, cmdPrint still produces a report, but its flag must not claim a
    // verification.
    entry->CanVerify(false);
    openNumbered(resection);
    saveWith("cmdPrint");
    EXPECT_EQ(reportParameters().last(), "False");
}

TEST_F(Histopathology, VerifyModeVerifiesBeforeSavingOnceTheRequestIsLogged) {
    entry->VerifyMode(true);
    openNumbered(resection);
    saveWith("cmdSave");
    // The first save in verify mode only logs the request. Verification follows with the second
    // save, inside the same transaction and ahead of the result itself.
    EXPECT_FALSE(isVerified(resection));
    press(Qt::Key_Escape);

    open(resection);
    saveWith("cmdSave");
    EXPECT_TRUE(isVerified(resection));
    EXPECT_THAT(calls.lastTransaction(),
                ElementsAre("begin", "LAB_Save_VerifyResults", "Lab_Save_Histopath", "commit"));
}

TEST_F(Histopathology, RunsALongTextOnOverPagesEachHeadedByTheExaminationAndPatient) {
    QStringList paragraphs;
    // Builds 45 paragraphs, "Block A1" to "Block A45", each repeating its sentence four times,
    // which is enough to fill several pages.
    for (const QString& block : numbered("Block A", 45, 1))
        paragraphs << block + ": " + QString("Sections show irregular glands in a desmoplastic stroma. ").repeated(4);
    sql("update tbLabResultHistopath set GrossDescription = ?", {paragraphs.join("\r\n")});
    open(saved);
    saveWith("cmdPrint");
    picture("LabPrint_Histopath-long");
    const Pages& pages = find<ReportView>("crViewer1")->pages();
    // Only a lower bound, so small shifts in the layout do not break the test.
    EXPECT_GE(pages.count(), 3);
    EXPECT_EQ(
        pages.headerText().simplified(),
        QString("Surgical Pathology, Large Specimen | BAUTISTA, Ramon L. | 58 / M | Hospital No. H1002 | Request ") +
            saved);
    // The paragraphs must appear as one continuous run; a line lost or repeated at a page break
    // would interrupt it.
    EXPECT_THAT(reportText(), Holds(paragraphs.join(' ').simplified(), "NOTES Complete excision", "Pathologist"));
}

TEST_F(Histopathology, IsWorkedThroughWithTheKeyboard) {
    open(resection);
    setHeaderMoments();
    type("\n");
    // The extra parentheses keep the macro from splitting the braced message at its commas.
    EXPECT_EQ(dismiss(), (Message{"You have to fill-in the HISTOPATH NUMBER first.", "Incomplete Data",
                                  QMessageBox::Information}));
    // Turning the page is no way out of an empty number box either.
    press(Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(dismiss().text, "You have to fill-in the HISTOPATH NUMBER first.");
    EXPECT_EQ(focus(), "txtHistopathNum");
    EXPECT_EQ(find<QTabWidget>("TabMain")->currentIndex(), 0);
    type("s-26-a\n");
    // The number is turned into capitals as it is entered.
    EXPECT_EQ(text("txtHistopathNum"), "S-26-A");
    EXPECT_EQ(focus(), "dtSubmittedTime");
    type("\n\n\n");
    EXPECT_EQ(focus(), "txtPhysicianID");
    press(Qt::Key_G, Qt::AltModifier);
    EXPECT_EQ(focus(), "rtfGross");
    press(Qt::Key_F8);
    EXPECT_EQ(focus(), "rtfComments");

    // The first round starts from the comments and the second from the gross description; Ctrl+Tab
    // must reach the specimen from both. F8 and Tab are then interchangeable on the way out of the
    // history.
    for (const Qt::Key key : {Qt::Key_F8, Qt::Key_Tab}) {
        press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(focus(), "rtfSpecimen");
        type("\n");
        EXPECT_EQ(focus(), "rtfDiagnosis");
        press(Qt::Key_H, Qt::AltModifier);
        EXPECT_EQ(focus(), "rtfHistory");
        press(key);
        EXPECT_EQ(focus(), "rtfGross");
    }
}

TEST_F(Histopathology, LooksDoctorsUpAndKeepsThemWithTheRequest) {
    openNumbered(renalWithoutDoctors);
    enter("txtPhysicianID", "D102\n\n");
    EXPECT_EQ(text("txtPhysician"), "Ocampo, Teresa Lim");
    EXPECT_EQ(focus(), "txtDoctorID");

    // The reader has no free text, and Enter moves on whatever the search found.
    type("0\n");
    press(Qt::Key_Escape);
    EXPECT_EQ(dismiss(), invalidDoctor);
    EXPECT_EQ(focus(), "txtResidentID");
    EXPECT_FALSE(isEnabled("txtDoctorName"));
    // The failed "0" is not carried into the search, whereas an unknown resident text such as
    // "Quimpo" is.
    click("cmdBrowseDoctor");
    EXPECT_EQ(text("txtSearch"), "");
    enter("txtSearch", "Salonga\n\n");
    EXPECT_EQ(text("txtDoctorID"), "D201");
    EXPECT_EQ(focus(), "txtDoctorID");

    enter("txtResidentID", "Quimpo");
    click("cmdResident");
    EXPECT_EQ(text("txtSearch"), "Quimpo");
    click("cmdCancel");
    EXPECT_EQ(dismiss(), invalidDoctor);
    // For the resident, unlike the reader, "0" opens the name for free typing. That name stays off
    // the report.
    enter("txtResidentID", "0");
    click("cmdResident");
    type("Dr. Rotating");
    EXPECT_EQ(text("txtResidentName"), "Dr. Rotating");

    saveWith("cmdSave");
    EXPECT_THAT(reportText(), Holds("Teresa L. Ocampo, M.D. Beatriz N. Salonga, M.D."));
    EXPECT_THAT(reportText(), testing::Not(Holds("Rotating")));
    press(Qt::Key_Escape);
    open(renalWithoutDoctors);
    // The three IDs run together: "D102", "D201" and the resident's "0".
    EXPECT_EQ(text("txtPhysicianID") + text("txtDoctorID") + text("txtResidentID"), "D102D2010");
}

TEST_F(Histopathology, ShowsItsExtraButtonsInEditModeAndTheyOnlyClose) {
    // The exam name is compared with regard to case: in edit mode "Renal Biopsy" brings only the
    // supplement button, while "RENAL BIOPSY" brings the lupus button as well. Outside edit mode
    // neither is shown.
    for (const auto& [editMode, examName, supplement, lupus] : {std::tuple{false, "RENAL BIOPSY", false, false},
                                                                {true, "Renal Biopsy", true, false},
                                                                {true, "RENAL BIOPSY", true, true}}) {
        entry->EditMode(editMode);
        sql("update tbCoLabExam set LabExam = ? where LabExamID = '702'", {examName});
        open(renalWithoutDoctors);
        EXPECT_EQ(isShown("cmdSupplement"), supplement);
        EXPECT_EQ(isShown("cmdLupus"), lupus);
        EXPECT_THAT(layoutFaults(), IsEmpty());
        picture("frmHistopath-edit");
        // Clicks the most special button that is showing, so that each of the three gets its turn
        // at closing the window.
        click(lupus ? "cmdLupus" : supplement ? "cmdSupplement" : "cmdExam");
        EXPECT_EQ(front(), "");
    }
    // No round may have started a transaction.
    EXPECT_FALSE(calls.names().contains("begin"));
}

} // namespace
} // namespace ostravel
