/*
 * Runs a form's save as one transaction and turns failures into a message and a false result.
 * Save_Skeleton starts it through Save_Transaction and calls Save_Request for the requests in list
 * order. Errors travel as exceptions: one that leaves the work skips the commit, so the statements
 * for one request stand or fall with those of the others.
 */
#include "common/ResultForm.h"
#include "core/frmReportViewer.h"
#include "platform/automation/errors.h"

namespace ostravel {

void notSavedMessage(const QString& description) {
    showMessage(notSavedText(description), QMessageBox::Critical, "Save_Entries of Result Entry Class");
}

void errorMessage(const QString& description) {
    showMessage("ERROR: " + description);
}

namespace {

QString missingRequestText(const QString& request) {
    return "Request \"" + request +
           "\" does not exist, or a row that its results need is missing, so nothing was "
           "saved.";
}

} // namespace

void ResultForm::Require_Rows(qsizetype count) {
    if (count <= 0)
        fail(Error::InvalidCall, "There is no result to save");
}

void ResultForm::Share_Header(const QString& remarks) {
    state.strRemarks = remarks;
    state.dteSampleSubmitted = submitted.toMinute();
    state.dteLRATime = lra.toMinute();
    state.dteDateFinished = finished.toMinute();
    state.strAccessionNum = txtAccNum->text();
}

bool ResultForm::Save_Transaction(FailureMessage failureMessage, const std::function<void()>& work) {
    try {
        // Both objects are destroyed before a catch block runs, so the failure message appears
        // after the transaction object is gone.
        const BusyPointer busy(this);
        Transaction transaction(cnLab());
        work();
        transaction.commit();
        return true;
    } catch (const MissingRow&) {
        failureMessage(missingRequestText(state.strRequestNum));
        return false;
    } catch (const std::exception& error) {
        failureMessage(describe(error));
        return false;
    }
}

bool ResultForm::Save_Skeleton(const SaveOptions& save, const std::function<void(const SaveStep&)>& statements) {
    // The header is shared before the transaction starts, so it stays changed even when the save
    // fails.
    if (save.shareHeaderWithRemarks)
        Share_Header(*save.shareHeaderWithRemarks);
    // A missing list means the form's own request; a list that is given but empty stays empty and
    // is refused by Require_Rows.
    const QStringList requests = save.requests.value_or(QStringList{state.strRequestNum});

    return Save_Transaction(save.failureMessage, [&] {
        Require_Rows(requests.size());
        if (save.prepare)
            save.prepare();
        for (int index = 0; index < requests.size(); ++index) {
            try {
                Save_Request(
                    save, {index, 0, requests[index], txtAccNum->text(), submitted.text(), lra.text(), finished.text()},
                    statements);
            } catch (const MissingRow&) {
                // Names the request that failed; left as MissingRow, it would be reported under
                // state.strRequestNum. If the second of three fails, the first is not committed
                // either.
                fail(Error::DatabaseFailed, missingRequestText(requests[index]));
            }
        }
    });
}

void ResultForm::Save_Request(const SaveOptions& save, SaveStep step,
                              const std::function<void(const SaveStep&)>& statements) {
    // This verification comes before the logbook is touched. If it returns true, the one further
    // down is left out; if false, that one may still run.
    const bool verifiedBefore = save.verifyBefore && state.blnVerifyMode && Verify_Request(step.requestNum);

    if (Has_LogbookRow(step.requestNum)) {
        // The step is this call's own copy, so mode 1 tells the statements that a logbook row was
        // already there, and the next request starts at 0 again.
        step.mode = 1;
        if (save.reSaveRecord)
            cnLab().execute("Laboratory..Lab_ResultSaveLastEdit", {step.requestNum, state.strEmployeeCode});
    } else {
        Arguments logbook{step.requestNum,
                          state.strLogbookArg,
                          state.strEmployeeCode,
                          step.submitted,
                          save.finishedInLogbook ? step.finished : step.lra,
                          step.sampleNumber};
        if (save.readerInLogbook)
            logbook.emplace_back(*save.readerInLogbook);
        cnLab().execute("Laboratory..OstravelDLL_SaveToLogbook", logbook);
    }

    if (!save.statementsLast)
        statements(step);
    if (blnVerifyOnSave && !verifiedBefore)
        Verify_Request(save.verifyOwnRequest ? state.strRequestNum : step.requestNum);
    if (reagents)
        reagents->Charge_Reagents();
    if (save.statementsLast)
        statements(step);
}

} // namespace ostravel
