/*
 * Builds the common frame of the result windows and runs what their save buttons start. Each of
 * these buttons goes through Process_Result, which disables the buttons and calls Run_Flow for
 * saving, sign-off and printing; then Finish_Flow runs and the window closes or stays open. The
 * derived window supplies the storing and the report, while the options decide which buttons exist
 * and when the flow prints. The outcome of the sign-off and the viewer is read from flags in the
 * shared state.
 */
#include "common/ResultForm.h"

#include "core/frmMedTech.h"

namespace ostravel {

namespace {

constexpr int sampleNumberLength = 15;
constexpr int leastWidthTwips = 13500;

} // namespace

// The controls in the class read options as they are created, so options has to stay declared
// before them.
ResultForm::ResultForm(const QString& name, FormOptions formOptions)
    : ResultWindow(name, sharedState().strExamName), options(std::move(formOptions)) {
    setWindowFlag(Qt::FramelessWindowHint);
    // At 96 dots per inch a pixel is 15 twips, so this is 900 pixels.
    setPreferredSize(leastWidthTwips, 0);
    txtAccNum->setMaxLength(sampleNumberLength);
    if (options.reagents)
        reagents.emplace(*this, *options.reagents);
    if (options.historyKey)
        attachHistoryKey(*this);
    if (options.apostropheGuard)
        attachApostropheGuard(*this);

    skipValidation(cmdExam);
    onClick(cmdExam, [this] { unload(); });
    if (!May_Verify())
        cmdVerify->lock();
    if (options.savePrintButton != Presence::Absent) {
        cmdSavePrint = add<Button>("cmdSavePrint", "&Save && Print");
        onClick(cmdSavePrint, [this] { Process_Result(false, true); });
    }
    onClick(cmdVerify, [this] { Process_Result(true, false); });
    onClick(cmdPrint, [this] { Process_Result(options.printVerifies, true); });
    // The mark is set after the flow, which therefore still sees the earlier value. A window
    // without marksSaveButton leaves it as it was.
    onClick(cmdSave, [this] {
        Process_Result(false, options.savePrints);
        state.blnSavedBySaveButton |= options.marksSaveButton;
    });
}

// The order of the Tab key differs from the order on the screen, where Save stands near the right
// end. Items without a widget are passed over.
void ResultForm::setBody(const Item& body, const Items& ownButtons) {
    setContent(patientBand(), body, buttonRow(ownButtons));
    // The fields lead on to Save, never first to a button that verifies.
    QWidgetList buttons{cmdSave};
    for (const Item& item : ownButtons)
        if (item.widget)
            buttons << item.widget;
    buttons << cmdVerify << cmdPrint;
    if (options.savePrintButton == Presence::Shown)
        buttons << cmdSavePrint;
    setTabOrder(buttons << cmdExam);
}

QWidget* ResultForm::patientBand() {
    QStringList details{state.strPatientName, QString(state.strAge + ' ' + state.strSex).trimmed(),
                        "Request " + state.strRequestNum};
    // An empty part is dropped with its separator: without age and sex the line is the name, then
    // the request.
    details.removeAll("");
    auto* lblPatient = add<Label>("lblPatient", details.join("   |   "));
    setBold(lblPatient);
    return titleBand({}, add<Label>("lblExamName", state.strExamName), runningDetails(lblPatient));
}

QLayout* ResultForm::buttonRow(const Items& ownButtons) {
    Items items = ownButtons;
    items.insert(items.end(), {fill(fraMask, hint("Results from the instrument cannot be changed.")), stretch()});
    if (options.medTechFrameHoldsButtons) {
        items.push_back(fill(fraMedTech, row({heading("For Med Tech"), cmdVerify, cmdPrint})));
    } else {
        items.insert(items.end(), {cmdVerify, cmdPrint});
    }
    if (options.savePrintButton == Presence::Shown)
        items.push_back(cmdSavePrint);
    items.insert(items.end(), {cmdSave, cmdExam});

    for (const Item& item : ownButtons)
        if (qobject_cast<QPushButton*>(item.widget))
            item.widget->setMinimumHeight(30);
    // cmdSavePrint can be null. A button whose hint is 80 wide gets 110, one of 120 gets 132.
    for (Button* button : {cmdVerify, cmdPrint, cmdSavePrint, cmdSave, cmdExam})
        if (button)
            button->setMinimumSize(std::max(110, button->sizeHint().width() + 12), 30);
    return row(items);
}

// The band is kept so that Lock_ForInstrument can disable its fields together.
QWidget* ResultForm::header(const std::vector<std::vector<Field>>& columns, const QString& name) {
    Items items;
    for (const std::vector<Field>& each : columns)
        items.push_back(fields(each));
    headerBand = fill(add<Frame>(name), sideBySide(items));
    headerBand->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return headerBand;
}

std::vector<Field> ResultForm::sampleFields() const {
    return {{"Sample Number", txtAccNum},
            {"Date Received", submitted},
            {"Date Released", finished},
            {"LRA Logbook Time", lra}};
}

void ResultForm::setButtonTips(const QString& verifying) {
    cmdSave->setToolTip("For Clerk");
    cmdVerify->setToolTip(verifying);
    cmdPrint->setToolTip(verifying);
}

void ResultForm::Form_Load() {
    Enable_MedTechFrame(this);
}

void ResultForm::Form_Unload() {
    // The flags lie in the shared state, so they would otherwise outlast this window.
    if (options.clearsOutcome)
        state.blnSavedBySaveButton = state.blnViewerVerified = false;
}

void ResultForm::Preset_Pickers(const QDateTime& now) {
    for (const PickerPair& pickers : {submitted, lra, finished, reported})
        pickers.setValue(now);
}

// The moments are remembered as read, while the LRA picker is given its value through toMinute.
// The finished time is shown but not remembered.
void ResultForm::Show_Header(const Record& saved) {
    txtAccNum->setText(saved.text("AccessionNum"));
    const QDateTime reportedAt = saved.dateTime("ResultDate");
    const QDateTime submittedAt = saved.dateTime("samplesubmitted");
    const QDateTime lraAt = saved.dateTime("lratime");
    reported.setValue(reportedAt);
    submitted.setValue(submittedAt);
    lra.setValue(toMinute(lraAt));
    finished.setValue(saved.dateTime("DateFinished"));
    rememberSavedMoments({{reported, reportedAt}, {submitted, submittedAt}, {lra, lraAt}});
}

void ResultForm::Show_SharedHeader() {
    txtAccNum->setText(state.strAccessionNum);
    reported.setValue(state.dteResultDate);
    submitted.setValue(state.dteSampleSubmitted);
    lra.setValue(state.dteLRATime);
    finished.setValue(state.dteDateFinished);
    rememberSavedMoments(
        {{reported, state.dteResultDate}, {submitted, state.dteSampleSubmitted}, {lra, state.dteLRATime}});
}

// Without a header the fields keep what they had. Without a finished time the LRA time takes its
// place, as such a window saves the finished time there.
void ResultForm::GetResult() {
    if (!Load_ResultHeader())
        return;
    txtAccNum->setText(state.strAccessionNum);
    submitted.setValue(state.dteSampleSubmitted);
    finished.setValue(state.dteDateFinished.isValid() ? state.dteDateFinished : state.dteLRATime);
}

void ResultForm::Load_PickList(PickList* list, const QString& procedure, const QString& key) {
    list->Connect(Stored_Logon(labDatabase).connectionString(), labDatabase);
    list->LoadList(procedure, "0", key);
    list->LoadExtraList(procedure, "1", key);
}

// The position in the array is the key, so the order of the lists matters: the third is read with
// "2".
void ResultForm::Load_PickLists(const ControlArray<PickList>& lists, const QString& procedure) {
    for (qsizetype index = 0; index < lists.size(); ++index)
        Load_PickList(lists[index], procedure, QString::number(index));
}

bool ResultForm::Lock_ForInstrument(const QWidgetList& entries) {
    if (!Has_InstrumentResult())
        return false;
    for (QWidget* entry : entries + QWidgetList{txtAccNum, headerBand})
        if (entry)
            entry->setEnabled(false);
    // cmdPrint stays usable under its new caption: with instrumentLock set, Run_Flow prints
    // without saving.
    cmdSave->lock();
    cmdVerify->lock();
    cmdPrint->setText("Verify && Print");
    fraMask->show();
    return true;
}

void ResultForm::Show_ReportFile(const QString& file, const QStringList& parameters, const QString& caption,
                                 const QStringList& subreports, const QStringList& subreportParameters) {
    Open_Report(Component_Folder() + '\\' + file, labDatabase, parameters);
    for (const QString& subreport : subreports)
        Open_Subreport(subreport, labDatabase, subreportParameters);
    Show_Report(false, caption, false);
}

void ResultForm::Show_ReportFile(const QString& file) {
    Show_ReportFile(file, {state.strHospitalAddress, state.strRequestNum}, state.strExamName);
}

void ResultForm::Process_Result(bool bVerify, bool bPrint) {
    if (options.flow == Flow::None)
        return;
    const QPointer<QWidget> focused = focusWidget();
    const BusyPointer busy(this);
    // Disabling the button that has the focus sends the focus on to the next one, Exit in most windows: Enter would
    // then leave a window whose save was refused, and its entries with it.
    Enable_Buttons(this, false);
    // Runs on every way out from here, also after a refused save or an error that is thrown.
    const auto restore = qScopeGuard([&] {
        Enable_Buttons(this, true);
        if (focused)
            focused->setFocus();
    });

    blnVerifyOnSave = bVerify;
    state.blnSignOffCancelled = false;
    // Simple and Guarded print for any button, the other two as bPrint says. A refused save ends
    // here: Finish_Flow is skipped and the window stays open with its entries.
    if (!Run_Flow(bPrint || options.flow == Flow::Simple || options.flow == Flow::Guarded))
        return;
    Finish_Flow();
    // A guarded window stays open when the user went back to edit and nothing was verified in the
    // viewer; a simple one closes in any case.
    if (!isGuarded() || !state.blnBackToEdit || state.blnViewerVerified)
        unload();
}

bool ResultForm::Run_Flow(bool bPrint) {
    // Instrument results skip both the save and the sign-off; returning true still lets the window
    // close.
    if (options.instrumentLock && Has_InstrumentResult()) {
        Print_Result();
        return true;
    }
    if (!Save_Result())
        return false;

    frmMedTech signOff;
    signOff.RequestNum = state.strRequestNum;
    Prepare_SignOff(signOff);
    signOff.showModal();
    // A cancelled sign-off holds back the report in the guarded flows alone. Process_Result clears
    // the flag beforehand, so an earlier cancellation does not count.
    if (bPrint && !(isGuarded() && state.blnSignOffCancelled)) {
        Print_Result();
        // A request marked as saved with the Save button and then verified in the viewer is
        // printed a second time.
        if (state.blnViewerVerified && state.blnSavedBySaveButton)
            Print_Result();
    }
    return true;
}

} // namespace ostravel
