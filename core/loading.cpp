/*
 * Fills the shared state from the laboratory database when a request is opened, and answers small
 * queries about that request. Load_Request resets the state, then loads hospital, logon, patient
 * and reagent in that order; Load_ResultHeader is a separate step for the saved result.
 * Has_InstrumentResult, Get_ResultHcodes and Saved_Method rely on what those loads left in the
 * state.
 */
#include "core/modMain.h"
#include "platform/data/formats.h"

namespace ostravel {

namespace {

using R = RequestState;

// Pairs a column of the patient row with the member that takes its text; Load_PatientInfo walks
// the whole table. "Code" fills two members, strExamCode and strReagentExamCode, and Load_Request
// passes the second one to Load_ReagentInfo.
constexpr std::pair<const char*, QString R::*> requestTexts[] = {
    {"HospNum", &R::strHospNum},
    {"IdNum", &R::strIdNum},
    {"PatientName", &R::strPatientName},
    {"Sex", &R::strSex},
    {"Age", &R::strAge},
    {"CivilStatus", &R::strCivilStatus},
    {"RoomID", &R::strRoomID},
    {"Class", &R::strClass},
    {"Ward", &R::strWard},
    {"Doctor", &R::strDoctor},
    {"Rush", &R::strRush},
    {"RefNum", &R::strRefNum},
    {"Transplant", &R::strTransplant},
    {"Dialysis", &R::strDialysis},
    {"ORNum", &R::strORNum},
    {"ExamName", &R::strExamName},
    {"LabSection", &R::strLabSection},
    {"SectionID", &R::strSectionID},
    {"Code", &R::strExamCode},
    {"FormType", &R::strFormType},
    {"ValueType", &R::strValueType},
    {"Pathologist", &R::strPathologist},
    {"SpecimenID", &R::strSpecimenID},
    {"Specimen", &R::strSpecimen},
    {"Reader", &R::strReader},
    {"ReaderID", &R::strReaderID},
    {"Physician", &R::strPhysician},
    {"PhysicianID", &R::strPhysicianID},
    {"SupExamID", &R::strSupExamID},
    {"SupExam", &R::strSupExam},
    {"ResidentId", &R::strResidentID},
    {"Resident", &R::strResident},
    {"PatientType", &R::strPatientType},
    {"Method", &R::strMethod},
    {"BloodType", &R::strBloodType},
    {"Code", &R::strReagentExamCode},
};

} // namespace

bool Load_Request(const QString& requestNum, int panel) {
    SharedState& state = sharedState();
    state.beginRequest(requestNum, panel);

    // Without a hospital row the three fields keep what beginRequest left in them.
    if (const auto hospital = cnLab().query("select * from Patient_Data..tbHospitalInfo").first()) {
        state.strHospitalTitle = hospital->text("Title").toUpper();
        state.strHospitalName = hospital->text("Company").toUpper();
        state.strHospitalAddress = hospital->text("address1");
    }
    // Kept in the state so that Stored_Logon can combine the same server and user with the
    // database that a report names.
    const DataSource logon = storedDataSource(labDatabase);
    state.strDBServer = logon.server;
    state.strDBUser = logon.user;
    state.strDBPassword = logon.password;

    // Has to run before Load_ReagentInfo, since it fills the examination code used there. When it
    // returns false, the hospital and logon fields are already set.
    if (!Load_PatientInfo(requestNum))
        return false;
    Load_ReagentInfo(state.strReagentExamCode);
    return true;
}

bool Load_PatientInfo(const QString& requestNum) {
    const auto row = cnLab().execute("Lab_Get_PatientInformation", {trimBlanks(requestNum)}).first();
    if (!row)
        return false;
    SharedState& state = sharedState();
    for (const auto& [column, variable] : requestTexts)
        state.*variable = row->text(column);
    const QDateTime requested = row->dateTime("requestdate");
    // A missing or unreadable request date becomes today at 00:00, so dteRequestDate is valid
    // after a successful load.
    state.dteRequestDate = requested.isValid() ? requested : wallClock(wallClockNow().date(), QTime(0, 0));
    state.blnWithReagent = row->flag("WithReagent");
    return true;
}

void Load_ReagentInfo(const QString& examCode) {
    const auto row = cnLab().execute("lab_getReagentInfo", {examCode}).first();
    if (!row)
        return;
    SharedState& state = sharedState();
    // Both codes start out equal. Without a row the function has already returned, and the reagent
    // fields stay untouched.
    state.strReagentCode = state.strReagentCode2 = row->text("ReagentCode");
    state.strLocationID = row->text("LocationID");
    state.dblQuantity = row->number("Quantity").value_or(0);
    state.strReagent = row->text("Reagent");
}

bool Load_ResultHeader() {
    SharedState& state = sharedState();
    const auto row = cnLab().execute("Lab_FormMaker_GetResult", {state.strRequestNum}).first();
    if (!row)
        return false;
    state.dteLRATime = row->dateTime("lratime");
    state.dteSampleSubmitted = row->dateTime("samplesubmitted");
    state.dteResultDate = row->dateTime("ResultDate");
    // A saved mode wins; a null one falls back to intHostEntryMode.
    state.intEntryMode = int(row->number("EntryMode").value_or(state.intHostEntryMode));
    state.strRemarks = row->text("Remarks");
    state.strAccessionNum = row->text("AccessionNum");
    state.strResultMethod = row->text("Method");
    state.dteDateFinished = row->dateTime("DateFinished");
    state.strInstrumentID = row->text("InstrumentID");
    return true;
}

QDateTime Get_ServerDate() {
    // A SELECT without FROM returns exactly one row, so at(0) needs no check. The time is that of
    // the database server, not of this computer.
    return cnLab().query("SELECT getdate() as serverdate").at(0).dateTime("serverdate");
}

bool Has_InstrumentResult() {
    // Only the existence of a row matters, so the query stops at the first one.
    return !cnLab()
                .query("select top 1 requestnum from Laboratory..tblabinstrumentdlHemaresult where requestnum = ?",
                       {sharedState().strRequestNum})
                .isEmpty();
}

std::optional<Record> Get_ResultHcodes() {
    return cnLab().execute("LABORATORY..lab_getresulthcodes", {sharedState().strRequestNum}).first();
}

// Needs Load_ResultHeader to have run for a saved method to count. With a header method "A" and an
// examination method "B" it returns "A"; with an empty header method, "B".
QString Saved_Method() {
    const SharedState& state = sharedState();
    return state.strResultMethod.isEmpty() ? state.strMethod : state.strResultMethod;
}

} // namespace ostravel
