/*
 * Checks the connection settings, the choice of a result window from an exam's codes, and result
 * entry as a host program drives it, both through C++ calls and by name through createObject and
 * invoke. Failures are compared by error number, which errorOf takes from the thrown Error. The
 * ResultEntry tests change rows with sql, open or load a request, and then read sharedState(),
 * whose reference stays good from one request to the next. A second clsResultEntry is refused
 * while the fixture's entry lives, so tests that create their own reset that one first.
 */
#include "forms/windows.h"
#include "platform/automation/NamedObject.h"
#include "support/LabTest.h"

#include <QScreen>

#include <thread>

namespace ostravel {
namespace {

// Returns 0 when the call ends normally. An exception of another type is not caught here and fails
// the test.
int errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& error) {
        return error.number();
    }
    return 0;
}

TEST(ConnSettings, BuildsTheConnectionStringFromTheStoredSettings) {
    // Built before anything is stored, so the checks below pass only if connStr reads the settings
    // at the time of the call.
    const ConnSettings settings;
    storeSettings({{"Server", "labsrv,1433"}, {"User", "lab"}, {"Password", "pw"}, {"Database", "Other"}});
    EXPECT_EQ(settings.connStr(regString, "LABORATORY"),
              "Provider=SQLOLEDB.8;User ID=lab;Password =pw;Persist Security Info=False;Initial Catalog=LABORATORY;"
              "Data Source=labsrv,1433");
    EXPECT_THAT((std::array{settings.connStr(regUser), settings.connStr(regPassword), settings.connStr(regServer),
                            settings.connStr(regLabDB)}),
                ElementsAre("lab", "pw", "labsrv,1433", "Other"));

    // With no User stored, the string asks for integrated security and carries neither user nor
    // password, although a password is stored. The empty catalog shows that the earlier "Other" is
    // gone.
    storeSettings({{"Server", "labsrv"}, {"Password", "pw"}});
    EXPECT_EQ(
        toText(createObject("Ostravel.ConnSettings")->invoke("CONNSTR", {4})),
        "Provider=SQLOLEDB.8;Integrated Security=SSPI;Persist Security Info=False;Initial Catalog=;Data Source=labsrv");
    // 0 and 6 lie just outside the accepted range, so the cast value has to be checked before it
    // is used.
    for (const int outside : {0, 6})
        EXPECT_EQ(errorOf([&] { settings.connStr(regSQLval(outside)); }), Error::SubscriptOutOfRange);
}

TEST(Dispatch, ChoosesByTheWholeCodeAndItsCase) {
    // Codes that share a window stand in one string, separated by spaces. The last row holds near
    // misses: "H/U" opens frmUrinalysis, but "H/h" and "h/U" open nothing. "J/11" goes to frmCS
    // and not to the window of "J/1", so a matching beginning is not enough.
    const std::pair<QString, QString> cases[] = {
        {"H/0 H/1 H/A", "frmAPTT"},
        {"H/B", "frmStone"},
        {"H/U", "frmUrinalysis"},
        {"H/H", "frmHistopath"},
        {"H/P", "frmBethesda"},
        {"H/W P/2 P/3 P/6 2/ 3/x 6/ 9/", "frmNVExams"},
        {"H/R", "frmABG"},
        {"H/S", "frmStool"},
        {"H/L", "frmBodyFluid"},
        {"H/T", "frmTyphidot"},
        {"H/E H/O", "frmFecalysis"},
        {"H/F", "frmSemenAnalysis"},
        {"H/K", "frmGramStain"},
        {"H/X", "frmNormalRange"},
        {"H/Y", "frmANAPanel"},
        {"H/4", "frmAfb"},
        {"H/8", "frmAPAS"},
        {"P/5 P/D P/I P/V D/ 5/ W/ I/", "frmWithCutOff"},
        {"P/1 P/7 P/8 P/B 1/ 7/ 8/ B/", "frmWithNormalValues"},
        {"J/1", "frmMicrobiology"},
        {"J/ J/11", "frmCS"},
        {"4/", "frmSpecificFormat"},
        {"X/1 X/2", "frmCrossmatching"},
        {"Q/", "frmTB"},
        {"Z/", "frmMyFormat"},
        {"H/h h/U H/ H/01 P/9 X/3 / 23/", ""},
    };
    for (const auto& [codes, window] : cases)
        for (const QString& pair : codes.split(' '))
            EXPECT_EQ(resultWindowName(pair.section('/', 0, 0), pair.section('/', 1)), window) << pair.toStdString();
}

using ResultEntry = LabTest;

TEST_F(ResultEntry, OpensARequestByName) {
    entry.reset();
    const auto object = createObject("ostravel.clsresultentry");
    object->invoke("EmployeeCode", {"MT02"});
    object->invoke("CanVerify", {-1});
    start([&] { object->invoke("Show_ResultEntry", {"50003", 0, 0, 0}); });
    const QWidget* window = frontWidget();
    const QRect room = window->screen()->availableGeometry();
    EXPECT_EQ(window->x() - room.x(), (room.width() - window->width()) / 2);
    // The top edge lies 2700 / 15 = 180 below the top of the available area, or higher if the
    // window would otherwise run past the bottom: with 768 available and a window 700 high, it is
    // 68.
    EXPECT_EQ(window->y() - room.y(), std::min(2700 / 15, room.height() - window->height()));
    saveWith("cmdVerify");
    EXPECT_EQ(stored("select VerifyBy from tbLabLogbook where RequestNum = '50003'"), "MT02");

    EXPECT_EQ(errorOf([&] { object->invoke("Clerk"); }), Error::WrongArgumentCount);
    EXPECT_EQ(errorOf([&] { object->invoke("EntryMode", {"many"}); }), Error::TypeMismatch);
    EXPECT_EQ(errorOf([] { createObject("Ostravel.clsQuery")->invoke("Anything"); }), Error::NoSuchMember);
    EXPECT_EQ(errorOf([] { createObject("Ostravel.Other"); }), Error::CannotCreateObject);
}

TEST_F(ResultEntry, AFailedCreationHarmsNoOtherObject) {
    EXPECT_EQ(errorOf([] { clsResultEntry second; }), Error::ConnectionOpen);
    // The error is caught inside the thread, because an exception that leaves a thread's function
    // ends the program.
    std::thread([] { EXPECT_EQ(errorOf([] { clsResultEntry elsewhere; }), Error::InvalidCall); }).join();
    open("50001");
    EXPECT_EQ(front(), "frmUrinalysis");
    closeAll();

    entry.reset();
    // registerClass hands back the factory it replaces, which must be registered again before
    // entry can be created below.
    const ObjectFactory search = registerClass("Brindlequay.clslabexams", nullptr);
    EXPECT_EQ(errorOf([] { clsResultEntry withoutSearch; }), Error::CannotCreateObject);
    registerClass("Brindlequay.clslabexams", search);
    EXPECT_NO_THROW(entry.emplace());
}

TEST_F(ResultEntry, OpensNothingThatItCannotShow) {
    open("unknown");
    EXPECT_EQ(front(), "");

    calls.failNext("lab_getresulthcodes");
    EXPECT_THROW(open("50001"), Error);
    EXPECT_EQ(front(), "");

    // Only the case differs from the "U" that the dispatch test accepts, and the user gets a
    // message instead of an Error.
    sql("update tbCoLabValues set ValueType = 'u'");
    open("50001");
    EXPECT_EQ(dismiss(), (Message{"Exam not yet formatted.", "Invalid Exam Format", QMessageBox::Information}));
}

TEST_F(ResultEntry, ReadsTheHospitalAndTakesANullForEmptyText) {
    const SharedState& state = sharedState();
    sql("update tbHospitalInfo set Title = null, Company = 'Santa Brigida', address1 = '18 Acacia Ave.'");
    sql("update tbPatient set Sex = null, CivilStatus = null");
    open("50001");
    EXPECT_EQ(front(), "frmUrinalysis");
    // The name is turned to upper case, while the address stays as stored.
    EXPECT_EQ(state.strHospitalTitle + '|' + state.strHospitalName + '|' + state.strHospitalAddress,
              "|SANTA BRIGIDA|18 Acacia Ave.");
    EXPECT_EQ(state.strSex + state.strCivilStatus, "");
    closeAll();

    // With no row left to read, the name and address from the previous request stay in the shared
    // state.
    sql("delete from tbHospitalInfo");
    open("50002");
    EXPECT_EQ(state.strHospitalName + '|' + state.strHospitalAddress, "SANTA BRIGIDA|18 Acacia Ave.");
}

TEST_F(ResultEntry, LoadsTheDefaultReagentOnlyForAnExaminationThatHasOne) {
    const SharedState& state = sharedState();
    sql("update tbCoLabExamReagent set LocationID = 'LAB2', Quantity = 2.5 where ExamID = '501'");
    ASSERT_TRUE(Load_Request("50001"));
    EXPECT_EQ((QStringList{state.strReagentCode, state.strReagentCode2, state.strReagent, state.strLocationID}),
              (QStringList{"R50", "R50", "Urisel 10 Strip Reader", "LAB2"}));
    EXPECT_EQ(state.dblQuantity, 2.5);
    EXPECT_TRUE(state.blnWithReagent);

    // Loaded straight after a request with a reagent, so each value left by 50001 has to be
    // cleared.
    ASSERT_TRUE(Load_Request("40001"));
    EXPECT_EQ(state.strReagentCode + state.strReagentCode2 + state.strReagent + state.strLocationID, "");
    EXPECT_EQ(state.dblQuantity, 0);
    EXPECT_FALSE(state.blnWithReagent);
    EXPECT_FALSE(Load_Request("99999"));
}

TEST_F(ResultEntry, RefusesASecondRequestWhileAWindowIsOpen) {
    open("50001");
    EXPECT_THROW(open("50002"), Error);
    // The refusal must come before the shared state is touched, or the open window would work on
    // the wrong request.
    EXPECT_EQ(sharedState().strRequestNum, "50001");
}

TEST_F(ResultEntry, StartsEachRequestFromTheHostsValues) {
    const SharedState& state = sharedState();
    sql("update tbLabLogbook set EntryMode = 7, InstrumentID = 'H5'");
    entry->EntryMode(2);
    open("50003", 5);
    // The mode on record, 7, wins over the host's 2.
    EXPECT_EQ(state.intEntryMode, 7);
    EXPECT_EQ(state.intResult, 5);
    closeAll();

    sql("update tbLabRequest set RequestDate = null");
    const ClockDays days;
    // The spaces are removed for the patient lookup, but the result lookup receives the text as
    // the host passed it.
    open(" 50002 ");
    EXPECT_EQ(state.strPatientName, "BAUTISTA, Ramon L.");
    EXPECT_THAT(calls.last("Lab_Get_PatientInformation"), ElementsAre("50002"));
    EXPECT_THAT(calls.last("Lab_FormMaker_GetResult"), ElementsAre(" 50002 "));
    EXPECT_THAT(state.dteRequestDate, days.holdMidnight());
    // Back to the host's 2, not the 7 that the previous request put into the shared state.
    EXPECT_EQ(state.intEntryMode, 2);
    EXPECT_EQ(state.strRemarks + state.strAccessionNum + state.strInstrumentID, "");
    EXPECT_FALSE(state.dteLRATime.isValid());
    closeAll();

    // A null mode on record counts as none, so the host's value applies again.
    sql("update tbLabLogbook set EntryMode = null");
    open("50003");
    EXPECT_EQ(state.intEntryMode, 2);
}

} // namespace
} // namespace ostravel
