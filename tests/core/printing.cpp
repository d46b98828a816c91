#include "platform/reporting/ReportView.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

/// A saved, signed urinalysis.
constexpr char request[] = "50003";

class Printing : public LabTest {
protected:
    void SetUp() override {
        if (const QString missing = installPrinter(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }

    /// Saves the result unverified with Save, which prints, and signs it off: the report waits in the viewer.
    void saveAndView() {
        sql("update tbLabLogbook set VerifyDate = null");
        open(request);
        saveWith("cmdSave");
        ASSERT_EQ(front(), "frmReportViewer");
        ASSERT_THAT(reportText(), Holds("NOT VERIFIED"));
    }

    int pagesShown() const { return find<ReportView>("crViewer1")->pages().count(); }

    const QString printer = QString("the printer \"%1\"").arg(PrintSystem::queue);
};

TEST_F(Printing, SendsOneNamedJobOfThePagesShownOnEitherPaper) {
    QList<PrintSystem::Job> expected;
    for (const char* paper : {"A4", "Letter"}) {
        printSystem->addQueue(paper);
        saveAndView();
        expected.append({"Routine Urinalysis, request 50003", pagesShown(), paper});
        click("cmdverifyPrint");
        printOn(PrintSystem::queue);
        EXPECT_EQ(front(), "");
        EXPECT_TRUE(isVerified(request));
        // Before the paper changes: a queue that is changed prints its unfinished jobs again.
        EXPECT_EQ(printSystem->printed(expected.size()), expected);
    }
    EXPECT_EQ(printSystem->activeJobs(), 0);
}

TEST_F(Printing, AJobThatThePrintSystemDoesNotTakeVerifiesNothingAndCanBeSentAgain) {
    PrintSystem& printers = *printSystem;
    const auto run = [&](const QString& program, const QString& argument) {
        return [=, &printers] { printers.command(program, {argument}); };
    };
    const struct {
        std::function<void()> cause;
        QString said;
        std::function<void()> mend;
    } causes[] = {
        {run("cupsreject", PrintSystem::queue), printer + " does not accept jobs",
         run("cupsaccept", PrintSystem::queue)},
        {run("cupsdisable", PrintSystem::queue), printer + " is stopped", run("cupsenable", PrintSystem::queue)},
        {[&] {
             printers.command("lpadmin", {"-x", PrintSystem::queue});
         },
         printer + " is not installed", [&] { printers.addQueue(); }},
        {[&] { printers.stop(); }, "the print system does not answer", [&] { printers.start(); }},
    };
    qsizetype printed = 0;
    for (const auto& [cause, said, mend] : causes) {
        saveAndView();
        click("cmdverifyPrint");
        cause();
        printOn(PrintSystem::queue);
        picture("notPrinted");
        EXPECT_EQ(dismiss(), (Message{"The report was not printed: " + said + ".\r\nNothing was verified.", "Error",
                                      QMessageBox::Critical}));
        EXPECT_EQ(front(), "frmReportViewer");
        EXPECT_FALSE(isVerified(request)) << said.toStdString();
        EXPECT_THAT(reportText(), Holds("NOT VERIFIED"));

        mend();
        EXPECT_EQ(printers.activeJobs(), 0) << said.toStdString();
        click("cmdverifyPrint");
        printOn(PrintSystem::queue);
        EXPECT_EQ(front(), "");
        EXPECT_TRUE(isVerified(request));
        ++printed;
        EXPECT_EQ(printers.printed(printed).size(), printed) << said.toStdString();
    }

    // Printing without verifying fails the same way, and says nothing of a verification.
    saveAndView();
    click("cmdPrintOnly");
    printers.command("cupsreject", {PrintSystem::queue});
    printOn(PrintSystem::queue);
    EXPECT_EQ(dismiss().text, "The report was not printed: " + printer + " does not accept jobs.");
    EXPECT_EQ(front(), "frmReportViewer");
}

TEST_F(Printing, DirectlyUnderTheExaminationAndRequestWhateverTheCaption) {
    Load_Request("55001");
    start([] {
        Open_Report(Component_Folder() + "\\LabPrint_StoneAnalysis.RPT", labDatabase, {"Address", "55001"});
        Show_Report(false, "", true);
    });
    EXPECT_EQ(front(), "");
    EXPECT_EQ(printSystem->printed(1), (QList<PrintSystem::Job>{{"Stone Analysis, request 55001", 1, "A4"}}));
}

using WithoutAPrinter = LabTest;

TEST_F(WithoutAPrinter, PrintSaysSoAndVerifiesNothing) {
    // The test starts no print system, and sees none of the workstation's.
    sql("update tbLabLogbook set VerifyDate = null");
    open(request);
    saveWith("cmdSave");
    for (const char* button : {"cmdverifyPrint", "cmdPrintOnly"}) {
        click(button);
        EXPECT_EQ(dismiss(), (Message{"No printer is installed.", "Error", QMessageBox::Critical}));
        EXPECT_EQ(front(), "frmReportViewer");
    }
    EXPECT_FALSE(isVerified(request));
}

} // namespace
} // namespace ostravel
