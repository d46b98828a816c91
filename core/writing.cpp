/*
 * Writes laboratory records through stored procedures: verification, stock cards and the result
 * summary. Except for the request to verify, the request number and the employee come from
 * sharedState(), so that state must describe the current request before a call.
 */
#include "core/modMain.h"
#include "platform/data/formats.h"

namespace ostravel {

bool Has_LogbookRow(const QString& requestNum) {
    return !cnLab()
                .query("select RequestNum from Laboratory..tbLabLogbook where RequestNum = ?", {requestNum})
                .isEmpty();
}

bool May_Verify() {
    return sharedState().blnCanVerify;
}

bool Verify_Request(const QString& requestNum) {
    // The right is tested first, so a user without it causes no query. False means that the
    // procedure was not called.
    if (!May_Verify() || !Has_LogbookRow(requestNum))
        return false;
    cnLab().execute("laboratory..LAB_Save_VerifyResults", {requestNum, sharedState().strEmployeeCode});
    return true;
}

void Add_StockCard(const StockCardEntry& entry) {
    // The four lists are passed on in the order item, charge, issue, fixed. Moving a value within
    // or between them would hand it to the procedure in another position.
    const SharedState& state = sharedState();
    const QStringList item{"CS",           "M" + entry.reagentCode,         "L" + state.strRequestNum,
                           entry.itemCode, dateText(wallClockNow().date()), "CS"};
    const QStringList charge{state.strRefNum, numberText(entry.quantity), "0", numberText(entry.amount)};
    const QStringList issue{state.strEmployeeCode, "PRN", "", "D", state.strEmployeeCode, state.strLocationID,
                            state.strLocationID,   "OPD"};
    const QStringList fixed{"", "", "I", "0", "1", "", "0", "", "", "", "1", "0", "", "", ""};
    cnLab().execute("Inventory.dbo.Drug_AddStockCard", {item, charge, issue, fixed});
}

void Save_ResultSummary(const QString& text) {
    cnLab().execute("Lab_SaveDump_ResultSummary", {sharedState().strRequestNum, text});
}

void Delete_ResultSummary() {
    cnLab().execute("Lab_DeleteDump_ResultSummary", {sharedState().strRequestNum});
}

} // namespace ostravel
