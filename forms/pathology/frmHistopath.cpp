/*
 * Shows, edits, saves and prints a histopathology report on a tabbed window. Form_Load sets the
 * buttons, pickers and tabs for the request, Fill_Results copies a saved row into the boxes, and
 * Save_Entries sends the same boxes back. The key handlers lead the user from the diagnosis to the
 * gross description by changing the tab, and TabMain_Click then places the focus.
 */
#include "forms/pathology/PathologyForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

// These are tab indexes, so their order must stay that of the pages the constructor puts into
// TabMain.
enum TabPage { SpecimenPage, GrossPage, NotesPage };

// Shift+Tab carries a modifier and so does not count, which leaves it free to go backwards. F8
// counts with or without modifiers.
bool leavesForward(const Key& key) {
    return key.code == Qt::Key_F8 || (key.code == Qt::Key_Tab && key.modifiers == Qt::NoModifier);
}

class frmHistopath : public PathologyForm {
public:
    frmHistopath();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override;

private:
    void Form_Load() override;
    Item specimenPage();
    void attachKeys();
    void TabMain_Click();

    Tabs* TabMain = add<Tabs>("TabMain");
    MultiLineBox* rtfSpecimen = add<MultiLineBox>("rtfSpecimen", 5);
    // These two are crossed, and so are their columns: rtfHistory holds the diagnosis, rtfDiagnosis the history.
    MultiLineBox* rtfHistory = add<MultiLineBox>("rtfHistory", 9);
    MultiLineBox* rtfDiagnosis = add<MultiLineBox>("rtfDiagnosis", 5);
    MultiLineBox* rtfGross = add<MultiLineBox>("rtfGross", 16);
    MultiLineBox* rtfComments = add<MultiLineBox>("rtfComments", 5);
    TextBox* txtRequestDate = add<TextBox>("txtRequestDate");
    Button* cmdSupplement = add<Button>("cmdSupplement", "&Add Supplemental Report");
    Button* cmdLupus = add<Button>("cmdLupus", "&With Lupus Nephritis");
};

frmHistopath::frmHistopath() : PathologyForm("frmHistopath", {.sampleNumberBox = "txtHistopathNum"}) {
    for (const char* caption : {"Request Date/Time", "Histopathology No.", "Date Received", "Date Released"})
        add<Label>({}, caption);
    pages(TabMain,
          {
              {"Specimen and History", specimenPage()},
              {"&Gross && Micrsocopic Description", column({grow(rtfGross, 3), grow(group("Notes", rtfComments))})},
              {"Microscopic Notes and Comments", new Frame},
          });
    setBody(column({
                header({{{"Sample No.", txtAccNum}}, {{"Date Received", submitted}}, {{"Date Completed", lra}}}),
                grow(fill(add<QWidget>("fraMain"), TabMain)),
            }),
            {heading("Draft Copy"), cmdSupplement, cmdLupus});
    setPreferredSize(15300, 0);

    for (Button* button : {cmdSupplement, cmdLupus}) {
        skipValidation(button);
        onClick(button, [this] { unload(); });
    }
    // Comes after the pages are in place: QTabWidget emits currentChanged when it gets its first
    // page, and TabMain_Click should not answer that.
    attachKeys();
}

Item frmHistopath::specimenPage() {
    // The diagnosis comes last, since Tab in it turns the page.
    return column({
        table({{grow(group("Physician", physician.boxes())), grow(group("Reader", reader.boxes()))},
               {group("Resident Doctor", resident.boxes()), group("Date \\ Time Reported", reported)}}),
        grow(row({grow(groupWithKey("Spe&cimen (s)", rtfSpecimen)), grow(group("Clinical History", rtfDiagnosis))})),
        grow(groupWithKey("&Histopathologic Diagnosis", rtfHistory), 2),
    });
}

void frmHistopath::attachKeys() {
    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.time, .name = "HISTOPATH NUMBER"});
    attachTimeChecks(*this, reported, submitted, lra);
    moveOnWithEnter(*this, {physician.name, txtRequestDate, rtfSpecimen});
    onKeyPress(txtAccNum, toCapital);
    onGotFocus(physician.name, Select_Text);

    // Only the page is changed here; the focus follows through currentChanged and TabMain_Click,
    // which moves it to rtfGross. Other keys are marked as not consumed and stay with the box.
    onKeyDown(rtfHistory, [this](Key& key) {
        key.consumed = leavesForward(key);
        if (key.consumed)
            TabMain->setCurrentIndex(GrossPage);
    });
    // The page after this one is switched off, so F8 goes to the notes, as Tab does.
    onKey(rtfGross, Qt::Key_F8, [this] { sendTab(); });
    on(TabMain, &QTabWidget::currentChanged, [this] { TabMain_Click(); });
}

// Any page but the first leads to rtfGross, which is enough while the notes page is disabled. With
// the focus in a number box that is empty or holds only blanks, the page turns but the focus
// stays.
void frmHistopath::TabMain_Click() {
    // Turning the page must not be a way out of an empty number box.
    if (txtAccNum->hasFocus() && trimBlanks(txtAccNum->text()).isEmpty())
        return;
    (TabMain->currentIndex() == SpecimenPage ? rtfSpecimen : rtfGross)->setFocus(Qt::ShortcutFocusReason);
}

void frmHistopath::Form_Load() {
    PathologyForm::Form_Load();
    cmdSupplement->setVisible(state.blnEditMode);
    cmdLupus->setVisible(state.blnEditMode && state.strExamName.contains("RENAL"));
    // The report's moment keeps the workstation's clock until a saved or a new result sets it.
    const QDateTime serverNow = Get_ServerDate();
    // Fill_Results sets these two only from a saved row, so a new result depends on the server's
    // time given here.
    for (const PickerPair& pickers : {submitted, lra})
        pickers.setValue(serverNow);
    TabMain->setTabEnabled(NotesPage, false);
}

// Without a saved row only the report's moment is set, to the server's time, and the text boxes
// are left alone. The column names follow the crossed boxes: clinicaldiagnosis goes to rtfHistory
// and Diagnosis to rtfDiagnosis.
void frmHistopath::Fill_Results() {
    const auto saved = cnLab().execute("LABORATORY..Lab_GetResultFromTable", {state.strRequestNum, "H"}).first();
    if (!saved)
        return reported.setValue(toMinute(Get_ServerDate()));

    txtAccNum->setText(saved->text("HistopathNum"));
    Show_Moments(*saved);
    rtfSpecimen->setText(saved->text("Specimen"));
    rtfHistory->setText(saved->text("clinicaldiagnosis"));
    rtfGross->setText(saved->text("GrossDescription"));
    rtfDiagnosis->setText(saved->text("Diagnosis"));
    rtfComments->setText(saved->text("Comments"));
    txtRequestDate->setText(saved->text("strRequestDate"));
}

// The arguments are matched by position, so rtfHistory, the diagnosis, must stay before rtfGross,
// and rtfDiagnosis, the history, after it. Exchanging the two here but not in Fill_Results would
// swap the texts at the next load. Unlike the Pap smear save, this one gives the logbook the
// reader's code.
bool frmHistopath::Save_Entries() {
    return Save_Skeleton({.readerInLogbook = reader.code->text()}, [this](const SaveStep& step) {
        cnLab().execute("Laboratory..Lab_Save_Histopath",
                        {step.mode, step.requestNum, step.sampleNumber, rtfSpecimen->text(), rtfHistory->text(),
                         rtfGross->text(), rtfDiagnosis->text(), rtfComments->text(), reported.text(),
                         reader.code->text(), physician.code->text(), physician.name->text(), txtRequestDate->text(),
                         step.submitted, step.lra, resident.code->text()});
    });
}

void frmHistopath::Print_Result() {
    // May_Verify is asked only if blnVerifyOnSave is set; the report gets "True" only when both
    // hold.
    const bool verified = blnVerifyOnSave && May_Verify();
    Show_ReportFile("LabPrint_Histopath.RPT",
                    {state.strHospitalTitle, state.strHospitalAddress, state.strEmployeeName, reader.name->text(),
                     state.strRequestNum, "X", verified ? "True" : "False"},
                    "Surgical Pathology / Cytology Report");
}

const WindowRegistration<frmHistopath> registration("frmHistopath");

} // namespace

} // namespace ostravel
