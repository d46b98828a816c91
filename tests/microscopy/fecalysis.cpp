/*
 * Checks the fecalysis window from keyboard entry to the stored row, the report and the reopened
 * window. The later tests save a request, alter its row behind the window's back and open it
 * again, to see what the window keeps or falls back to. They depend on the request having been
 * saved first, because the update needs an existing row.
 */
#include "platform/data/formats.h"
#include "support/LabTest.h"

namespace ostravel {
namespace {

class Fecalysis : public LabTest {
protected:
    static constexpr char request[] = "52001";

    /// Saves the request and then changes its stored row.
    void saveAndChange(const QString& assignments) {
        open(request);
        enter("txtAccNum", "F-1");
        saveWith("cmdVerify");
        sql("update tbLabResultHcodes set " + assignments + " where RequestNum = ?", {request});
    }
};

TEST_F(Fecalysis, IsFilledWithTheKeyboardAndSendsEachBoxInItsPlace) {
    open(request);
    setHeaderMoments();
    setPickers("dtReportDate", "dtReportTime", "03/07/2026 02:05:09 PM");
    type("\n");
    EXPECT_EQ(dismiss(), (Message{"You have to fill-in the ACCESSION NUMBER first.", "Incomplete Data",
                                  QMessageBox::Information}));
    type("F-1\n");
    press(Qt::Key_Down);
    type("\tf0\nf1\nf2\nf3\nchemical\tf4\nf5\nf6\nf7\nmicroscopic\tAscaris");
    // F3 replaces the typed Ascaris with the phrase NO INTESTINAL PARASITE SEEN, which is what the
    // save then sends.
    press(Qt::Key_F3);
    type("\nremarks");
    saveWith("cmdPrint");

    EXPECT_EQ(calls.last("Laboratory..Lab_Save_Fecalysis"),
              (QStringList{"0", request, submittedAt, lraAt, "F-1"} + numbered("f", 8) + QStringList(7) +
               QStringList{"03/07/2026", "02:05:09 PM", "NO INTESTINAL PARASITE SEEN", "remarks", "chemical",
                           "microscopic", "", "03/07/2026 02:05:09 PM"} +
               QStringList(5)));
    EXPECT_THAT(calls.lastTransaction(),
                ElementsAre("begin", "OstravelDLL_SaveToLogbook", "LAB_Save_VerifyResults", "Lab_CheckReagents",
                            "Drug_AddStockCard", "Drug_AddStockCard", "Lab_Save_Fecalysis", "commit"));
    EXPECT_THAT(reportText(), Holds("Color f0 Consistency f1", "pH f2 Occult blood f3 Others chemical",
                                    "WBC (/hpf) f4 RBC (/hpf) f5 Bacteria f6 Yeast cells f7 Others microscopic"));
    press(Qt::Key_Escape);

    open(request);
    EXPECT_EQ(text("dtReportDate") + ' ' + text("dtReportTime"), "03/07/2026 02:05:09 PM");
    EXPECT_EQ(text("cboReagent"), "Fecal Smear Set");
    EXPECT_FALSE(isEnabled("cboReagent"));
}

TEST_F(Fecalysis, KeepsTheFindingsThatTheUserCannotReach) {
    // These nine columns belong to boxes that cannot be filled in the window. A save that sent
    // them empty would wipe the stored findings.
    saveAndChange("result9 = 'f8', result10 = 'f9', result11 = 'f10', result12 = 'f11', result13 = 'f12', "
                  "result22 = 'f13', result23 = 'f14', result24 = 'f15', result25 = 'f16'");
    open(request);
    EXPECT_FALSE(isEnabled("xCbo(11)"));
    saveWith("cmdSave");

    const QStringList sent = calls.last("Lab_Save_Fecalysis");
    // The nine values sit in two runs of the call: result9 to result13 at positions 13 to 17, and
    // result22 to result25 at 28 to 31. Joined, they must read f8 to f16.
    EXPECT_EQ(sent.mid(13, 5) + sent.mid(28, 4), numbered("f", 9, 8));
    EXPECT_THAT(reportText(), Holds("Giardia lamblia f9 Trichuris trichiura f10", "coli cysts f11",
                                    "coli trophozoites f12", "histolytica cysts f13", "histolytica trophozoites f14",
                                    "hominis cysts f15", "hominis trophozoites f16"));
}

TEST_F(Fecalysis, KeepsTheWorkstationsClockWhenTheReportedMomentIsUnreadable) {
    saveAndChange("result35 = '', result36 = 'noon'");
    // A readable date from 2020 is planted here as a decoy. If the window fell back to it, the
    // difference below would be years, not under 60 seconds.
    sql("update tbLabLogbook set ResultDate = '2020-01-02 03:04:05'");
    open(request);
    const QDateTime shown = parseDateTime(text("dtReportDate") + ' ' + text("dtReportTime"));
    EXPECT_LT(std::abs(shown.secsTo(wallClockNow())), 60);
    // The fallback must not ask the database for its time either.
    for (const Call& call : calls.all)
        EXPECT_FALSE(call.name.contains("getdate"));
}

} // namespace
} // namespace ostravel
