/*
 * Saves a urinalysis through its window to a Listener that serves the demonstration database, and
 * checks the traffic, the stored data and the window. The fixture connects, fills in the window
 * and clears the listener's record, so a test sees just what its own clicks send. The list `steps`
 * holds the calls of a save in the order of their arrival, and the failure tests walk through it
 * to break one step at a time. After the failures a plain retry has to give the same report and
 * stock as an undisturbed save.
 */
#include "server/Listener.h"
#include "support/LabTest.h"

#include <QGuiApplication>

namespace ostravel {
namespace {

/// The urinalysis window, with the demonstration database behind a server.
class ServerSaving : public LabTest {
protected:
    ServerSaving() {
        // The entry object is made anew after the settings are stored, so that it connects to the
        // listener.
        entry.reset();
        storeSettings({{"Server", server.address()}, {"User", "lab"}, {"Password", "secret"}});
        entry.emplace();

        open(request);
        setHeaderMoments();
        enter("txtAccNum", "U-1");
        choose("cboReagent", "Urisel 10 Strip Reader");
        enterAll("xCbo", findings);
        // Forgets the logon and the requests of opening the window, on which the later check for a
        // second logon depends.
        server.takeRequests();
    }
    ~ServerSaving() override {
        // The entry belongs to the base class and would outlive `server`, so it is let go while
        // the listener still runs.
        closeAll();
        entry.reset();
    }

    // Neither the database nor the window may change, since the retry saves the entries that are
    // still there.
    void expectFailedSave(const QString& error) {
        const QStringList before = dump();
        click("cmdPrint");
        EXPECT_EQ(dismiss().text, "Data was not saved! Error: [" + error + ']');
        EXPECT_EQ(dump(), before);
        EXPECT_EQ(texts("xCbo", findings.size()), findings);
    }

    void expectReport() {
        click("cmdFinish");
        EXPECT_THAT(reportText(), Holds("ABELLA, Corazon M.", "Color Peña", "Transparency µmol/L", "pH 尿検査"));
        EXPECT_TRUE(isVerified(request));
        // One row for each of the two stock steps. After failed attempts, a higher number would
        // mean that one of them left its rows behind.
        EXPECT_EQ(stored("select count(*) from tbStockCard where ChargeRef = 'L50001'"), "2");
    }

    static constexpr char request[] = "50001";
    // Covers text inside and outside Latin-1, and an entry left empty.
    const QStringList findings{"Peña", "µmol/L", "尿検査", ""};
    const QStringList steps{"begin transaction",          "Lab_DeleteDump_ResultSummary",
                            "OstravelDLL_SaveToLogbook",  "Lab_Save_Urinalysis",
                            "Lab_SaveDump_ResultSummary", "LAB_Save_VerifyResults",
                            "Drug_AddStockCard",          "Drug_AddStockCard",
                            "commit transaction"};
    Listener server{databaseFile};
};

TEST_F(ServerSaving, ASaveIsOneTransactionOfProcedureCallsAndComesBack) {
    click("cmdPrint");
    QStringList arrived;
    QVariantList saved;
    for (const tds::Request& each : server.takeRequests()) {
        // Drops the database, so "Laboratory..Lab_Save_Urinalysis" becomes "Lab_Save_Urinalysis".
        // Requests that are not steps of the save are passed over.
        if (const QString name = each.name.section('.', -1); steps.contains(name))
            arrived << name;
        if (each.name == "Laboratory..Lab_Save_Urinalysis")
            saved = each.arguments;
    }
    EXPECT_EQ(arrived, steps);
    // Stops the test here on a wrong count, because first(8) needs at least eight arguments.
    ASSERT_EQ(saved.size(), 51);
    EXPECT_TRUE(saved.first(8) == (QVariantList{request, submittedAt, lraAt, "U-1", "Peña", "µmol/L", "尿検査", ""}));
    expectReport();
    press(Qt::Key_Escape);

    open(request);
    EXPECT_EQ(texts("xCbo", findings.size()), findings);
    EXPECT_EQ(text("dtLRADate") + ' ' + text("dtLRATime"), "03/05/2026 01:20:00 PM");
    EXPECT_FALSE(server.takeNames().contains("logon")) << "Reports and pick lists share the open connection";
}

TEST_F(ServerSaving, TheHourglassShowsWhileTheServerAnswersEachCallOfASave) {
    {
        const DatabaseWaitWatch waits;
        click("cmdPrint");
        EXPECT_GE(waits.hourglasses.size(), steps.size());
        EXPECT_THAT(waits.hourglasses, testing::Each(true));
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    expectReport();
}

TEST_F(ServerSaving, AnErrorAtAnyStepRollsBackAndARetrySucceeds) {
    // Starts after "begin transaction", as a rollback is expected after each failure.
    for (const QString& step : steps.mid(1)) {
        SCOPED_TRACE(step.toStdString());
        // The error follows a statement that succeeded with one row, so it is noticed only if the
        // client reads on past the first result.
        server.answer(step, tds::Reply().count(1).error("The log is full."));
        expectFailedSave("The log is full.");
        EXPECT_THAT(server.takeNames().last(2), ElementsAre(Holds(step), "rollback transaction"));
    }
    click("cmdPrint");
    expectReport();
}

TEST_F(ServerSaving, AConnectionLostAtAnyStepKeepsTheEntriesAndARetryReconnects) {
    for (const QString& step : steps) {
        SCOPED_TRACE(step.toStdString());
        server.answer(step, Listener::HangUp);
        expectFailedSave("The connection to the database server was lost.");
        // The lost step stays the last request: no rollback can follow on a connection that is
        // gone.
        EXPECT_THAT(server.takeNames().last(), Holds(step));
    }
    click("cmdPrint");
    // The loop took the earlier names, so these two belong to the retry, which has to log on again
    // first.
    EXPECT_THAT(server.takeNames().first(2), ElementsAre("logon", "begin transaction"));
    expectReport();
}

} // namespace
} // namespace ostravel
