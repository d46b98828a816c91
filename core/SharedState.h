#pragma once

#include "ostravel/automation.h"
#include "platform/data/Connection.h"

namespace ostravel {

class Report;

/// The request that is open, with its patient and examination.
struct RequestState {
    QString strRequestNum;
    int intResult = 0;
    QString strHospNum, strIdNum, strPatientName, strSex, strAge, strCivilStatus, strBloodType, strPatientType;
    QString strRoomID, strClass, strWard, strDoctor, strRush, strTransplant, strDialysis, strORNum, strRefNum;
    QDateTime dteRequestDate;
    QString strExamCode, strExamName, strLabSection, strSectionID, strFormType, strValueType, strMethod;
    QString strSpecimenID, strSpecimen, strSupExamID, strSupExam, strReagentExamCode;
    QString strPathologist, strReaderID, strReader, strPhysicianID, strPhysician, strResidentID, strResident;
    bool blnWithReagent = false;
    /// Nothing assigns these two.
    QDateTime dteFinished;
    QString strLogbookArg;
};

/// The header of the request's saved result. A moment that is not stored is invalid.
struct HeaderState {
    QDateTime dteLRATime, dteSampleSubmitted, dteResultDate, dteDateFinished;
    QString strRemarks, strAccessionNum, strResultMethod, strInstrumentID;
    int intEntryMode = 0;
};

/// The examination's default reagent.
struct ReagentState {
    QString strReagentCode, strReagentCode2, strReagent, strLocationID;
    double dblQuantity = 0;
};

/// What the shared dialogs tell the save flow.
struct OutcomeState {
    bool blnViewerVerified = false;
    bool blnBackToEdit = false;
    bool blnSignOffCancelled = false;
    bool blnSavedBySaveButton = false;
    bool blnRemarksCancelled = false;
};

/// What the host has set. It lasts from request to request.
struct HostState {
    QString strEmployeeCode, strEmployeeName, strExamID;
    bool blnClerk = false;
    bool blnCanVerify = false;
    bool blnEditMode = false;
    bool blnVerifyMode = false;
    int intHostEntryMode = 0;
};

struct SharedState : RequestState, HeaderState, ReagentState, OutcomeState, HostState {
    /// Forgets everything about the previous request and its patient.
    void beginRequest(const QString& requestNum, int panel);

    QString strHospitalTitle, strHospitalName, strHospitalAddress;
    QString strDBServer, strDBUser, strDBPassword;
    Connection cnLab;
    std::shared_ptr<Object> objLabExams;
    std::shared_ptr<Report> objReport;
};

/// The state of this thread.
SharedState& sharedState();

inline Connection& cnLab() {
    return sharedState().cnLab;
}

/// The database that the shared connection, the pick lists and the reports use.
inline constexpr char labDatabase[] = "LABORATORY";

/// The user's stored settings, as the way to `database`.
DataSource storedDataSource(const QString& database);

} // namespace ostravel
