/*
 * Lets the user edit the shared header in a dialog. Form_Load fills the fields from the shared
 * state when a result is edited or verified, and otherwise sets just the moments. Finish writes
 * the fields back, while Back raises the cancelled flag and leaves the rest of the header alone.
 * The constructor attaches the time checks before Form_Load marks the saved moments, which works
 * because the checks read the marks on validation.
 */
#include "common/frmRemarksInput.h"

#include "common/entryRules.h"
#include "core/modMain.h"
#include "core/searches.h"

namespace ostravel {

frmRemarksInput::frmRemarksInput() : Window("frmRemarksInput", "Remarks") {
    auto* cmdMedTech = add<Button>("cmdMedTech", "...");
    auto* cmdFinish = add<Button>("cmdFinish(0)", "&Finish");
    auto* cmdBack = add<Button>("cmdFinish(1)", "&Back");
    add<Label>("lblLabels(32)", "LRA Logbook Time");
    setContent(titleBand(picture(add<Label>("imgUsers"), QStyle::SP_FileDialogDetailedView),
                         add<Label>("lblRequestTitle", "Additional Remarks")),
               column({
                   fill(add<Frame>("Frame2"), fields({{add<Label>("lblLabels(30)", "Accession Number"), txtAccNum},
                                                      {add<Label>("lblLabels(31)", "Sample Submitted"), submitted}})),
                   grow(fill(add<Frame>("Frame1"),
                             column({
                                 row({stretch(), add<Label>("Label1(1)", "Date :"), reported.date, reported.time}),
                                 grow(txtRemarks),
                                 row({add<Label>("Label1(0)", "Med. Tech."), grow(txtMedTech), cmdMedTech}),
                             }))),
               }),
               row({stretch(), cmdBack, cmdFinish}));
    txtAccNum->setMaxLength(15);

    attachApostropheGuard(*this);
    attachSampleNumberCheck(*this, txtAccNum, {.enterBy = EnterBy::Character});
    attachTimeChecks(*this, reported, submitted, lra);
    moveOnWithEnter(*this, {submitted.date, submitted.time, lra.date, lra.time});
    // The lookup and Back must work while the sample number is still empty. Finish has no such
    // exemption and makes no check of its own, so it relies on the validation of the field being
    // left.
    skipValidation(cmdMedTech);
    skipValidation(cmdBack);
    onClick(cmdMedTech, [this] { Pick_MedTech(); });
    onKey(txtMedTech, Qt::Key_Return, [this] { Pick_MedTech(); });
    onClick(cmdFinish, [this] { Finish(); });
    onClick(cmdBack, [this] {
        sharedState().blnRemarksCancelled = true;
        unload();
    });
}

void frmRemarksInput::Form_Load() {
    const SharedState& state = sharedState();
    if (!state.blnEditMode && !state.blnVerifyMode) {
        // One reading serves all three pairs, so they start equal and unmarked, and the time
        // checks refuse a time that still matches the reported one.
        const QDateTime now = Get_ServerDate();
        for (const PickerPair& pickers : {reported, submitted, lra})
            pickers.setValue(now);
        return;
    }
    reported.setValue(toMinute(state.dteResultDate));
    submitted.setValue(state.dteSampleSubmitted);
    lra.setValue(state.dteLRATime);
    rememberSavedMoments(
        {{reported, state.dteResultDate}, {submitted, state.dteSampleSubmitted}, {lra, state.dteLRATime}});
    txtRemarks->setText(state.strRemarks);
    txtMedTech->setText(state.strEmployeeName);
    txtAccNum->setText(state.strAccessionNum);
}

void frmRemarksInput::Finish() {
    SharedState& state = sharedState();
    state.blnRemarksCancelled = false;
    state.strRemarks = txtRemarks->text();
    state.dteResultDate = reported.toMinute();
    state.dteSampleSubmitted = submitted.toMinute();
    // Only the time comes from the lra pair: a report date of 3 May and an lra time of 08:30 give
    // 3 May 08:30, whatever lra.date shows.
    state.dteLRATime = PickerPair{reported.date, lra.time}.toMinute();
    state.strAccessionNum = txtAccNum->text();
    unload();
}

void frmRemarksInput::Pick_MedTech() {
    const QString typed = txtMedTech->text();
    // The first match is taken without a dialog and shown as "Last,First Middle"; empty text skips
    // the query and goes straight to the search window.
    if (const auto found = typed.isEmpty() ? std::nullopt : cnLab().execute("sp_listsearchmedtech", {0, typed}).first())
        return txtMedTech->setText(found->text("LastName") + ',' + found->text("FirstName") + ' ' +
                                   found->text("middlename"));

    frmListMedTech search;
    search.SearchText = typed;
    search.showModal();
    if (!search.MedTechID.isEmpty())
        txtMedTech->setText(search.MedTech);
}

} // namespace ostravel
