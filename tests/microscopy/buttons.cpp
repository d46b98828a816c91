/*
 * Runs the same two tests over a table with one row per window, so that a difference between
 * windows is a difference in data. Each row says what the buttons, verify mode, the clerk role and
 * the time check should do in that window. The tests open the window afresh, act, and compare what
 * happened with the row.
 */
#include "support/LabTest.h"

// Which of the shared flows and rules each window has chosen.
namespace ostravel {
namespace {

struct Rules {
    const char* window;
    const char* request;
    /// The buttons that verify, and those that show the report.
    QStringList verifying, printing;
    // Whether cmdSave verifies while VerifyMode is on. For frmBodyFluid this is true although
    // cmdSave is not among its verifying buttons.
    bool verifyModeVerifies;
    bool staysAfterBack;
    bool openToClerks;
    // True when two Enters after opening bring up a message instead of moving on.
    bool checksTimes;
};

// GoogleTest finds this by name and signature, and names the window in a failure instead of
// dumping the bytes of the struct.
void PrintTo(const Rules& rules, std::ostream* out) {
    *out << rules.window;
}

const QStringList allButtons{"cmdPrint", "cmdVerify", "cmdSave"};
const QStringList printAndVerify{"cmdPrint", "cmdVerify"};

const Rules windows[] = {
    {"frmUrinalysis", "50001", printAndVerify, {"cmdPrint", "cmdSave"}, false, true, true, true},
    {"frmBodyFluid", "51001", {"cmdVerify"}, {"cmdPrint"}, true, true, true, true},
    {"frmFecalysis", "52001", printAndVerify, {"cmdPrint", "cmdSave"}, false, true, true, false},
    {"frmStool", "53001", printAndVerify, allButtons, true, false, false, false},
    {"frmSemenAnalysis", "54001", printAndVerify, allButtons, false, true, true, false},
    {"frmSpermCount", "54001", printAndVerify, allButtons, true, false, false, true},
    {"frmStone", "55001", printAndVerify, allButtons, true, false, false, false},
};

class Microscopy : public LabTest, public testing::WithParamInterface<Rules> {
protected:
    const Rules& rules = GetParam();

    void openAfresh() {
        closeAll();
        // A button tried earlier may have verified the request, which would spoil the next
        // isVerified check.
        sql("update tbLabLogbook set VerifyDate = null");
        openIn(rules.window, rules.request);
        enter("txtAccNum", "A-1");
    }
};

TEST_P(Microscopy, EachButtonVerifiesAndPrintsAsItShould) {
    for (const QString& button : allButtons) {
        SCOPED_TRACE(button.toStdString());
        openAfresh();
        saveWith(button);
        EXPECT_EQ(isVerified(rules.request), rules.verifying.contains(button));
        EXPECT_EQ(front(), rules.printing.contains(button) ? "frmReportViewer" : "");
    }

    entry->VerifyMode(true);
    openAfresh();
    click("cmdSave");
    EXPECT_EQ(isVerified(rules.request), rules.verifyModeVerifies);
    click("cmdBack");
    EXPECT_EQ(front(), rules.staysAfterBack ? rules.window : "frmReportViewer");
}

TEST_P(Microscopy, AppliesItsClerkRuleAndTimeCheck) {
    entry->Clerk(true);
    openAfresh();
    EXPECT_EQ(isEnabled("cmdPrint"), rules.openToClerks);
    EXPECT_TRUE(isEnabled("cmdSave"));
    type("\n\n");
    EXPECT_EQ(front(), rules.checksTimes ? "message" : rules.window);
}

// Test names must be unique and alphanumeric. The window names are, while request 54001 occurs in
// two rows.
INSTANTIATE_TEST_SUITE_P(Windows, Microscopy, testing::ValuesIn(windows),
                         [](const auto& info) { return std::string(info.param.window); });

} // namespace
} // namespace ostravel
