/*
 * Lays out, fills and saves windows that hold exam-entry grids. Form_Load reads the stored header,
 * after which a derived window fills its grids through Load_Grid. To save, Execute_SaveList puts
 * the method into the state and runs Save_Skeleton with the caller's statements, which call
 * Save_Row for the rows. Save_Row takes the values common to all rows from that state, so it
 * belongs inside this sequence.
 */
#include "forms/examentry/ExamEntryForm.h"

namespace ostravel {

namespace {

struct ReportSet {
    const char* file;
    bool takesEntryMode;
    QStringList subreports;
};

// Both the section and the form type must match for a special report. Section FLW with form type
// "2", for example, falls through to the preformatted one.
ReportSet reportSetFor(const QString& section, const QString& formType) {
    if (section == "FLW" && formType == "P")
        return {"LabPrint_Campath.RPT", true, {"mm3"}};
    if (section == "CEL" && formType == "2")
        return {"LabPrint_Interpretation.RPT", true, {}};
    return {"LabPrint_PreFormattedExams.RPT",
            false,
            {"ShortForm.rpt", "NormalValueFormat.rpt", "ConversionFactor.rpt", "SpecificColumn1.rpt",
             "SpecificColumn2.rpt", "NormalValueRangeFormat.rpt"}};
}

} // namespace

ExamEntryForm::ExamEntryForm(const QString& name, FormOptions options, const QString& progressCaption)
    : ResultForm(name, std::move(options)), lblProgress(hidden(add<Label>("lblProgress", progressCaption))) {
    fill(add<QWidget>("fraAge"), row({add<Label>("lblAge", "Age"), add<ComboBox>("cboAge", ComboBox::ListOnly)}));
    txtRemarks->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    growWithFocus(*this, txtRemarks);
    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.date, .enterBy = EnterBy::Character});
    moveOnWithEnter(*this, {txtMethod, submitted.date, submitted.time, finished.date, finished.time});
}

void ExamEntryForm::setEntries(const std::vector<Field>& moments, const Item& entries, Items ownButtons) {
    std::vector<Field> left{{"Sample Number", txtAccNum}, {"Date Received", submitted}};
    left.insert(left.end(), moments.begin(), moments.end());
    // The progress bar and its label go in front of the window's own buttons. They stay hidden
    // until Save_Row shows them.
    ownButtons.insert(ownButtons.begin(), {pbarSave, lblProgress});
    setBody(column({header({left, {{"Method", txtMethod}, {"Remarks", txtRemarks}, {{}, chkFinal}}}, "fraAdditional"),
                    grow(entries)}),
            ownButtons);
}

void ExamEntryForm::Form_Load() {
    // Derived windows call this method before they load their grids, so the header is already in
    // the state by then.
    ResultForm::Form_Load();
    Load_ResultHeader();
}

void ExamEntryForm::Load_Grid(ExamEntry* grid, int entryMode) {
    grid->DataConnection = &cnLab();
    grid->LoadEntries(state.strRequestNum, entryMode);
    grid->ShowEntries();
}

void ExamEntryForm::Show_ResultHeader(bool saved) {
    // The pickers are set even for an unsaved result, which therefore starts with the server's
    // time, cut to the minute. For a saved one, the stored values are shown afterwards and must
    // not be overwritten by the preset.
    Preset_Pickers(toMinute(Get_ServerDate()));
    if (!saved)
        return;
    Show_SharedHeader();
    txtMethod->setText(Saved_Method());
    txtRemarks->setText(state.strRemarks);
}

bool ExamEntryForm::Execute_SaveList(SaveOptions save, qsizetype rowCount,
                                     const std::function<void(const SaveStep&)>& statements) {
    // Save_Row reads the method from the state, not from the box, so it has to be copied before
    // the sequence starts.
    state.strResultMethod = txtMethod->text();
    save.shareHeaderWithRemarks = txtRemarks->text();
    pbarSave->setRange(0, int(rowCount));
    pbarSave->setValue(0);

    // Save_Row may already have shown the bar and the label when a later statement fails. Tying
    // their visibility to the outcome hides them again after a failed save.
    const bool saved = Save_Skeleton(save, statements);
    pbarSave->setVisible(saved);
    lblProgress->setVisible(saved);
    return saved;
}

void ExamEntryForm::Save_Row(const SaveRow& row, const QString& progress) {
    lblProgress->setText(progress);
    lblProgress->show();
    pbarSave->show();
    // Painted at once: no event may be handled while the transaction is open.
    layout()->activate();
    pbarSave->repaint();
    lblProgress->repaint();

    // The values are matched by position. The seven empty strings and the two single ones keep the
    // later values in their places, and the line text is passed twice on purpose of that order; a
    // field that a row leaves unset goes out as an empty string.
    cnLab().execute("OstravelDLL_SaveIndividualResultEntries", {row.requestNum,
                                                                row.lowLimit,
                                                                row.highLimit,
                                                                row.unit,
                                                                row.numericResult,
                                                                row.resultText,
                                                                QStringList(7),
                                                                state.strRemarks,
                                                                state.strAccessionNum,
                                                                state.dteSampleSubmitted,
                                                                state.dteLRATime,
                                                                row.lineText,
                                                                row.position,
                                                                row.examCode,
                                                                "",
                                                                "",
                                                                row.lineText,
                                                                row.resultColumn,
                                                                state.strResultMethod,
                                                                state.dteDateFinished});
    // Advances after the row's call has returned, so the bar reaches its end when as many rows are
    // written as Execute_SaveList was told.
    pbarSave->setValue(pbarSave->value() + 1);
}

void ExamEntryForm::Show_ExamReport(const QString& caption) {
    const ReportSet report = reportSetFor(state.strSectionID, state.strFormType);
    const QString entryMode = QString::number(state.intEntryMode);
    QStringList parameters{state.strHospitalAddress, state.strRequestNum};
    // The two special reports get three parameters: address, request and entry mode. The
    // preformatted report gets the first two, and its entry mode travels only in the last argument
    // below.
    if (report.takesEntryMode)
        parameters << entryMode;
    Show_ReportFile(report.file, parameters, caption, report.subreports, {state.strRequestNum, entryMode});
}

} // namespace ostravel
