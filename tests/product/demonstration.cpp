/*
 * Opens the laboratory's listed requests one after another and checks which window comes to the
 * front, then queries the logbook for missing sample numbers. The last test renders the report
 * files found in the component folder for request 50001 and looks for the same texts in each one's
 * body, header and footer.
 */
#include "database/demonstration.h"
#include "forms/windows.h"
#include "platform/reporting/Report.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

using Demonstration = LabTest;

TEST_F(Demonstration, EveryRequestOpensInItsWindow) {
    for (const Record& request : listRequests(cnLab())) {
        SCOPED_TRACE(request.text("RequestNum").toStdString());
        open(request.text("RequestNum"));
        // A message may stand in front first; only this text is accepted, and the window is
        // checked once it is dismissed.
        if (front() == "message") {
            EXPECT_EQ(dismiss().text, "Exam has more than one Item/Reagent!");
        }
        EXPECT_EQ(front(), resultWindowName(request.text("FormType"), request.text("ValueType")));
        EXPECT_THAT(layoutFaults(), IsEmpty());
        closeAll();
    }
}

TEST_F(Demonstration, EverySavedRequestHasASampleNumber) {
    // Null, empty and blank numbers all count as missing, and a failure lists the requests
    // concerned.
    EXPECT_EQ(
        stored("select group_concat(RequestNum, ' ') from tbLabLogbook where trim(ifnull(AccessionNum, '')) = ''"), "");
}

TEST_F(Demonstration, EveryReportNamesOnlyWhatTheDatabaseHasAndEndsAlike) {
    Load_Request("50001");
    const QFileInfoList files = QDir(Component_Folder()).entryInfoList({"*.rpt"}, QDir::Files);
    // With no files the loop would check nothing and still pass.
    ASSERT_THAT(files, testing::Not(IsEmpty()));
    for (const QFileInfo& file : files) {
        SCOPED_TRACE(file.fileName().toStdString());
        Report report = Report::open(file.filePath());
        Prepare_Report(report, labDatabase, {});
        report.setParameter("RequestNum", "50001");
        const Report::Content content = report.render();
        EXPECT_THAT(content.body,
                    Holds("ABELLA, Corazon M.", "No result is stored", "NOT VERIFIED", "Printed by Reyes, Ana Bello"));
        EXPECT_THAT(content.header, Holds("Routine Urinalysis", "ABELLA, Corazon M.", "Hospital No. H1001"));
        EXPECT_THAT(content.footer, Holds("ABELLA, Corazon M."));
    }
}

} // namespace
} // namespace ostravel
