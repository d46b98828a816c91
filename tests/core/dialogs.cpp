/*
 * Tests the dialogs that stand between a result and its release: the sign-off, the search windows
 * and the report viewer. The sign-off tests change fields and then read the codes sent by the
 * update call, because the shown names do not prove what is saved. The search tests read the
 * properties that are left after a window has closed. The viewer tests open a report, press its
 * buttons and check the printed file, the verification in the logbook and the shared flags that
 * tell the caller how the viewer was left.
 */
#include "core/frmMedTech.h"
#include "core/searches.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

// This request has its signers stored, and the one below has none. The tests rely on that
// difference.
constexpr char signedRequest[] = "50003";
constexpr char unsavedRequest[] = "50001";

class SignOff : public LabTest {
protected:
    void openFor(const QString& request) {
        // The number is handed over with a trailing blank, and the tests expect it without one in
        // the update call.
        showDialog<frmMedTech>(request, [&](frmMedTech& dialog) { dialog.RequestNum = request + ' '; });
    }
    QStringList finish() {
        click("cmdFinish");
        return calls.last("LABORATORY..Lab_UpdateMedTech");
    }
};

TEST_F(SignOff, SendsWhoWasPickedAndNotWhatWasTyped) {
    openFor(signedRequest);
    EXPECT_EQ(text("txtMedTech"), "Lacson, Irene Fajardo");
    EXPECT_EQ(text("txtPerformedBy"), "Gatmaitan, Paolo Diaz");
    EXPECT_THAT(layoutFaults(), IsEmpty());
    picture("frmMedTech");

    enter("txtMedTech", "rey\n");
    EXPECT_EQ(text("lblTotal"), "1");
    picture("frmListMedTech");
    type("\n");
    EXPECT_EQ(text("txtMedTech"), "Reyes, Ana Bello");
    enter("txtPathologist", "qui\n");
    EXPECT_THAT(calls.last("Lab_SearchDoctor"), ElementsAre("2", "qui"));
    picture("frmSearchPatho");
    doubleClickCell("grdResults", 1, 2);
    EXPECT_EQ(text("txtPathologist"), "Ernesto D. Quimpo, M.D.");
    // Typing over the performer changes the text but not the code, so MT02 is still sent. The
    // department behaves alike: the chosen entry goes out and not the typed word.
    enter("txtPerformedBy", "Someone else");
    choose("cboDepartment", "Intesive Care Unit");
    enter("cboDepartment", "Typed");
    EXPECT_THAT(finish(), ElementsAre(signedRequest, "MT01", "D202", "MT02", "Intesive Care Unit"));
}

TEST_F(SignOff, TheUserIsThePerformerUntilOneIsSaved) {
    // A blank code counts as no performer, so the user takes the place.
    sql("update tbLabLogbook set PerformCode = ' '");
    entry->EmployeeName("(Sgd.)Ana Reyes");
    openFor(signedRequest);
    // The mark in front of the user's name is cut off and the rest is put in capitals.
    EXPECT_EQ(text("txtPerformedBy"), "ANA REYES");
    EXPECT_EQ(text("txtMedTech"), "");
    // The technologist's field is empty, yet the stored code MT03 is sent on unchanged. MT01 is
    // the user, now as performer.
    EXPECT_THAT(finish(), ElementsAre(signedRequest, "MT03", "D201", "MT01", ""));

    openFor(unsavedRequest);
    // For a request without stored signers the user is not sent as performer. The pathologist D201
    // is still filled in.
    EXPECT_THAT(finish(), ElementsAre(unsavedRequest, "", "D201", "", ""));
}

TEST_F(SignOff, ASearchWithoutAChoiceChangesNothing) {
    openFor(signedRequest);
    click("cmdMedTech");
    click("cmdSearch");
    click("cmdPerformedBy");
    enter("txtSearchStr", "rey\n");
    enter("txtSearchStr", "nobody\n");
    // The last search found nobody, so the double click meets a row without a person and must hand
    // nothing back. The same holds for cmdSelect after the pathologist search.
    doubleClickCell("grdDispWindow", 1, 2);
    enter("txtPathologist", "nobody\n");
    click("cmdSelect");
    EXPECT_EQ(text("txtPerformedBy"), "Gatmaitan, Paolo Diaz");
    // These are the stored codes, so none of the abandoned searches replaced one.
    EXPECT_THAT(finish(), ElementsAre(signedRequest, "MT03", "D201", "MT02", ""));
}

TEST_F(SignOff, RefusesWhatIsIncomplete) {
    openFor(unsavedRequest);
    // Leaving the field with Tab, without a pick from the listing, clears the typed name again.
    enter("txtMedTech", "typed\t");
    EXPECT_EQ(dismiss(),
              (Message{"You must select MedTech Name from the listing.", "Warning", QMessageBox::Information}));
    EXPECT_EQ(text("txtMedTech"), "");
    click("cmdBack");
    EXPECT_TRUE(sharedState().blnSignOffCancelled && sharedState().blnBackToEdit);

    openFor(unsavedRequest);
    // A pathologist cleared by hand gives a message. If the section has none to begin with, as in
    // the last part, Finish opens the search instead. Neither way sends the update.
    enter("txtPathologist", "");
    click("cmdFinish");
    EXPECT_EQ(dismiss(), Message{"Unable to save! Incomplete data."});
    closeWindow();

    sql("update tbCoLabSection set Pathologist = null");
    openFor(unsavedRequest);
    click("cmdFinish");
    EXPECT_EQ(front(), "frmSearchPatho");
    EXPECT_THAT(calls.to("Lab_UpdateMedTech"), IsEmpty());
}

using Searches = LabTest;

TEST_F(Searches, TheInstrumentSearchHandsBackItsHiddenColumnsToo) {
    auto search = showDialog<frmSearchInstrument>(unsavedRequest);
    picture("frmSearchInstrument");
    clickCell("grdInstrument", 2, 1);
    click("cmdSelect");
    // The properties are read after the window has closed, so the dialog object has to outlive its
    // window.
    EXPECT_EQ((QStringList{search->InstrumentID, search->InstrumentName, search->ReagentCode}),
              (QStringList{"H5", "Helmark H5 Analyzer", "R02"}));

    search = showDialog<frmSearchInstrument>(unsavedRequest);
    click("cmdClose");
    EXPECT_EQ(search->InstrumentID, "");
}

TEST_F(Searches, TheCodeSearchReturnsTheChosenRowOrEmptyProperties) {
    sql("insert into tbCoLabInterpretation values ('501', 'Normal', ?)", {"No findings.\r\nNone at all."});
    sql("insert into tbCoLabReagentValues values ('501', 'R50', '1-2', '1', '2', 'g/L', '3-4', '3', '4', 'g/dL', "
        "'10')");
    SearchResult result;
    const auto search = [&](SearchKind kind, const QStringList& texts) {
        // The result is captured by reference because it is filled when the search ends. The kind
        // and the texts are copied.
        start([=, &result] { result = Show_SearchForm(kind, texts); });
    };

    search(SearchKind::Doctor, {"oca", "A"});
    type("\n");
    EXPECT_EQ(result["DoctorID"] + ' ' + result["Doctor"], "D102 Ocampo, Teresa Lim");
    search(SearchKind::Interpretation, {"", "501"});
    type("\n");
    // The line break inside the text must come back whole and not be cut for the list.
    EXPECT_EQ(result["Interpretation"], "No findings.\r\nNone at all.");
    search(SearchKind::ReagentValues, {"", "501", unsavedRequest});
    picture("frmSearchCode");
    click("cmdSelect");
    EXPECT_EQ((QStringList{result["Code"], result["CMax"], result["ReagentCode"], result["Reagent"]}),
              (QStringList{"501", "4", "R50", "Urisel 10 Strip Reader"}));
    search(SearchKind::ReagentValues, {"", "501", unsavedRequest});
    click("cmdCancel");
    // The search before this one returned 501, so an empty code shows that Cancel replaces the old
    // result.
    EXPECT_EQ(result["Code"], "");

    // Without the entry object the search throws instead of opening. This comes last because the
    // searches above need it.
    entry.reset();
    EXPECT_THROW(Show_SearchForm(SearchKind::Doctor, {"", "A"}), Error);
}

class Viewer : public LabTest {
protected:
    void openFor(const QString& request) {
        Load_Request(request);
        start([request] {
            // Open_Report has to come first, as Show_Report takes no report of its own and shows
            // the one that was opened.
            Open_Report(Component_Folder() + "\\labprint_urinalysis.rpt", labDatabase, {"Address", request});
            Show_Report(false, "Caption", false);
        });
    }
    const QString pdf = folder.filePath("result.pdf");
};

TEST_F(Viewer, VerifyAndPrintVerifyButPrintOnlyDoesNot) {
    // installPrinter returns the reason why printing is impossible, or an empty text. The test is
    // then skipped and not failed.
    if (const QString missing = installPrinter(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const QString unverify = "update tbLabLogbook set VerifyDate = null";
    sql(unverify);
    openFor(signedRequest);
    EXPECT_EQ(frontWidget()->windowTitle(), "Caption");
    EXPECT_THAT(reportText(), Holds("NOT VERIFIED"));
    picture("frmReportViewer");
    click("cmdRelease");
    EXPECT_EQ(dismiss(),
              (Message{"Result Successfully Verified!\r\nTo print result with Verifier press BACK button \r\n"
                       "then click Verify & Print again.",
                       "Result Verification."}));
    EXPECT_THAT(calls.last("laboratory..LAB_Save_VerifyResults"), ElementsAre(signedRequest, "MT01"));
    // The viewer stays open after the release, and its report has to be loaded afresh to lose the
    // mark.
    EXPECT_THAT(reportText(), testing::Not(Holds("NOT VERIFIED")));

    for (const auto& [button, verifies] : {std::pair{"cmdPrintOnly", false}, {"cmdverifyPrint", true}}) {
        // The release above leaves its viewer open, and the verification has to be taken back
        // before each button.
        closeAll();
        sql(unverify);
        openFor(signedRequest);
        click(button);
        printTo(pdf);
        // Removing the file proves that it was printed and keeps it from counting for the next
        // button.
        EXPECT_TRUE(QFile::remove(pdf));
        EXPECT_EQ(isVerified(signedRequest), verifies);
        EXPECT_EQ(front(), "");
    }
}

TEST_F(Viewer, BackAsksForEditingUntilTheNextReportIsOpened) {
    const SharedState& state = sharedState();
    openFor(signedRequest);
    click("cmdEdit");
    EXPECT_EQ(front(), "");
    EXPECT_TRUE(state.blnBackToEdit);
    EXPECT_FALSE(state.objReport);
    // The open fails, yet the flag is already cleared, so it is reset before the file is looked
    // for.
    EXPECT_THROW(Open_Report(Component_Folder() + "\\Missing.rpt", labDatabase, {}), Error);
    EXPECT_FALSE(state.blnBackToEdit);

    openFor(signedRequest);
    press(Qt::Key_Escape);
    EXPECT_EQ(front(), "");
    EXPECT_FALSE(state.blnBackToEdit);
    EXPECT_THAT(calls.to("LAB_Save_VerifyResults"), IsEmpty());
}

TEST_F(Viewer, WithoutTheRightPrintsButNeverVerifies) {
    if (const QString missing = installPrinter(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    sql("update tbLabLogbook set VerifyDate = null");
    entry->CanVerify(false);
    openFor(signedRequest);
    EXPECT_FALSE(isEnabled("cmdRelease"));
    // The button stays usable without the right: it prints and closes the viewer, and leaves out
    // the verification.
    click("cmdverifyPrint");
    printTo(pdf);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(front(), "");
    EXPECT_FALSE(isVerified(signedRequest));
    EXPECT_THAT(calls.to("LAB_Save_VerifyResults"), IsEmpty());
}

TEST_F(Viewer, NeverReportsAVerificationThatDidNotHappen) {
    if (const QString missing = installPrinter(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    openFor(unsavedRequest);
    click("cmdRelease");
    // The call itself does not fail here. The request has nothing stored to verify, so success
    // must be judged by the result.
    EXPECT_THAT(dismiss().text, Holds("was not verified"));
    click("cmdverifyPrint");
    printTo(pdf);
    // The message comes after the printing, so the file exists although the verification did not
    // take place.
    EXPECT_THAT(dismiss().text, Holds("was not verified"));
    EXPECT_TRUE(QFile::exists(pdf));

    openFor(signedRequest);
    calls.failNext("LAB_Save_VerifyResults");
    click("cmdverifyPrint");
    printTo(pdf);
    EXPECT_EQ(dismiss(), (Message{notSavedByInjectedError().text, "Result Verification.", QMessageBox::Critical}));
    // After a failed verification the viewer stays open, so the user can try again.
    EXPECT_EQ(front(), "frmReportViewer");
}

} // namespace
} // namespace ostravel
