/*
 * Carries a culture and sensitivity result through five tabbed pages, from the preliminary report
 * to the remarks. Fill_Results chooses between the antibiotics saved for the request and the list
 * of active ones, and Show_Saved spreads a saved record over the boxes. Save_Entries writes in two
 * parts: one call for each filled result cell of the table, then one for everything else.
 * Page_Left runs on each change of page and keeps the table's floating editor and the focus in
 * step with it.
 */
#include "common/ResultForm.h"
#include "forms/microbiology/OrganismPicker.h"
#include "forms/microbiology/SensitivityTable.h"
#include "forms/microbiology/UserLogs.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

// These are tab positions, so they have to follow the order of the pages that the constructor
// hands to sstbCS. The Next buttons and Page_Left rely on them.
enum PageIndex { Preliminary, WithoutGrowth, WithGrowth, Antibiotics, Remarks };
// Indexes into optFinal: Yes is button 0 and No is button 1, the order in which preliminaryPage
// sets their texts.
enum Final { Yes, No };

/// For F4 to F7.
constexpr std::array noGrowthPhrases{
    "No growth after 48 hours of incubation.",
    "No growth after 72 hours of incubation.",
    "No growth after 5 days of incubation.",
    "No growth after 7 days of incubation.",
};

constexpr int organismCount = SensitivityTable::organismCount;

// The buddy is what makes the ampersand in the caption work: Alt and the marked letter then move
// the focus to the control.
Label* captionWithKey(const QString& caption, QWidget* control) {
    auto* label = new Label(caption);
    label->setBuddy(control);
    return label;
}

Frame* codesLegend() {
    return group("Codes", table({
                              {heading("S"),
                               "- Sensitive",
                               {},
                               "Codes with asterisk ( * )  sign - Antibiotics that are not to be released."},
                              {heading("I"), "- Intermediate", withWidth(new QWidget, 10), "Use + sign for ≥"},
                              {heading("R"), "- Resistant", {}, grow("Use - sign for ≤")},
                          }));
}

class frmCS : public ResultForm {
public:
    frmCS();

    void Fill_Results() override;
    bool Save_Entries() override;

    /// The table's key filter.
    static QChar ValiTextMain(QChar KeyIn, const QString& ValidateString, bool Editable) {
        return Filter_Key(KeyIn, ValidateString, Editable);
    }

private:
    void Form_Load() override;
    void Print_Result() override;
    QLayout* preliminaryPage();
    Frame* commonCodes();
    QLayout* growthPage();
    QLayout* antibioticsPage();
    void attachHandlers();
    void Page_Left(int page);
    void Show_Saved(const Record& saved);
    void Insert_Template(MultiLineBox* ctlBox);
    [[maybe_unused]] void Load_SortedCodes();

    Tabs* sstbCS = add<Tabs>("sstbCS");
    // The page on view before the latest change. The tab widget reports only the new page, so the
    // old one has to be remembered here. It starts as the first page, matching the tab that is
    // current when the window opens.
    int shownPage = Preliminary;
    MultiLineBox* rtfSpecimen = add<MultiLineBox>("rtfSpecimen");
    TextBox* txtPus = add<TextBox>("txtPus");
    TextBox* txtEpith = add<TextBox>("txtEpith");
    TextBox* txtGSReading = add<TextBox>("txtGSReading");
    TextBox* txtKOHReading = add<TextBox>("txtKOHReading");
    MultiLineBox* rtfOrganism = add<MultiLineBox>("rtfOrganism");
    DatePicker* dtInoculation = add<DatePicker>("dtInoculation");
    TextBox* txtColony = add<TextBox>("txtColony");
    Frame* fraFinalResult = add<Frame>("fraFinalResult", "Final Result?");
    ControlArray<QRadioButton> optFinal = addArray<QRadioButton>("optFinal", 2);
    ControlArray<Button> cmdNext = addArray<Button>("cmdNext", 2, "&Next");
    MultiLineBox* rtfMicroscopy = add<MultiLineBox>("rtfMicroscopy");
    ControlArray<TextBox> txtOrg = addArray<TextBox>("txtOrg", organismCount);
    ControlArray<MultiLineBox> txtOrgComment = addArray<MultiLineBox>("txtOrgComment", organismCount);
    // Members are built in the order of their declaration, so the picker must stay below the two
    // arrays it is given. The same holds for grdTable, which takes txtAntibiotic.
    OrganismPicker picker{*this, txtOrg, txtOrgComment};
    TextBox* txtAntibiotic = add<TextBox>("txtAntibiotic");
    SensitivityTable* grdTable = add<SensitivityTable>("grdTable", *this, txtAntibiotic);
    Button* cmdClear = add<Button>("cmdClear", "&Clear");
    MultiLineBox* rtfAdditional = add<MultiLineBox>("rtfAdditional");
    UserLogs logs{*this};
    /// The antibiotics with the result S, I and R.
    QMap<QString, QStringList> sortedCodes;
};

frmCS::frmCS() : ResultForm("frmCS", {}) {
    setWindowTitle("C & S Test");
    setBody(pages(sstbCS, {{"&Preliminary Report", preliminaryPage()},
                           {"&Final w/&o Growth", group("Final Report", rtfMicroscopy)},
                           {"Final &w/ Growth", growthPage()},
                           {"&Antibiotics", antibioticsPage()},
                           {"&Remarks", group("Remarks", rtfAdditional)}}),
            {logs.cmdShowLogs});
    // A culture charges no reagent, so this list is never filled or shown.
    fill(add<Frame>("frmReagent", "Reagent List"), add<ctlGrid>("grdReagent"));
    // One Exit button on view is enough.
    onClick(add<Button>("cmdExam(0)", "E&xit"), [this] { unload(); });
    // Comes after setBody because QTabWidget emits currentChanged when it gets its first page.
    // Were the handlers attached earlier, Page_Left would run while the window is still being put
    // together.
    attachHandlers();
}

QLayout* frmCS::preliminaryPage() {
    // The reported time is shown to the second.
    reported.time->setDisplayFormat("HH:mm:ss");
    setTexts(optFinal, {"&Yes", "&No"});
    QLayout* readings = fields({{"Pus Cells", txtPus},
                                {"Epithelial Cells", txtEpith},
                                {"Gram Stain Reading", txtGSReading},
                                {"KOH Reading", txtKOHReading}});
    return column({
        header({
            {{"Sample Number", txtAccNum},
             {"Date Released", submitted},
             {"Date Received", finished},
             {"LRA Logbook Time", lra}},
            {{"Method", txtMethod},
             {captionWithKey("&Date / Time Reported", reported.date), reported},
             {captionWithKey("Date of &Inoculation :", dtInoculation), row({dtInoculation, stretch()})},
             {"Colony Count :", txtColony}},
        }),
        grow(row({grow(group("Specimen / Site", column({grow(rtfSpecimen), readings}))),
                  grow(column({grow(group("Preliminary Report", rtfOrganism)), commonCodes()}))})),
        row({fill(fraFinalResult, row({optFinal[Yes], optFinal[No]})),
             grow(hint("Press F9 for more Result Templates. To Add Result Templates call MIS for instructions.")),
             cmdNext[1]}),
    });
}

// Builds the legend and binds the keys in one loop, so the caption, the key and the phrase cannot
// disagree. A key adds its phrase on a new line below what rtfOrganism already holds.
Frame* frmCS::commonCodes() {
    std::vector<Field> keys;
    for (const char* phrase : noGrowthPhrases) {
        // The count of entries so far gives the number: the first phrase gets 4 + 0 = 4, and
        // Key_F1 + 4 - 1 is Key_F4. It has to be read before the push below.
        const int number = 4 + int(keys.size());
        keys.push_back({heading(QString("F%1").arg(number)), add<Label>(QString("lblF%1").arg(number), phrase)});
        // The key is bound to the form and not to a box. The phrase is captured by value; it
        // points to a string literal, so it outlives the loop.
        onKey(this, Qt::Key(Qt::Key_F1 + number - 1),
              [this, phrase] { rtfOrganism->setText(rtfOrganism->text() + "\r\n" + phrase); });
    }
    return group("Common Codes", fields(keys));
}

QLayout* frmCS::growthPage() {
    std::vector<Field> organisms;
    for (int index = 0; index < organismCount; ++index) {
        organisms.push_back({heading(QString("Organism %1:").arg(index + 1)), txtOrg[index]});
        organisms.push_back({"Comments", txtOrgComment[index]});
    }
    return row({grow(groupWithKey("&Organisms", fields(organisms)), 3), grow(picker.pctBacteria, 2)});
}

QLayout* frmCS::antibioticsPage() {
    constexpr int allColumns = 1150;
    QLayout* search = column({txtAntibiotic, row({"Press", heading("F3"), "to search for Antibiotic", stretch()})});
    return column({
        row({grow(group("Search Antibiotics", search)), grow(codesLegend(), 2)}),
        grow(groupWithKey("Lis&t of Antibiotics", withMinimumSize(grdTable, allColumns))),
        row({stretch(), cmdClear, cmdNext[0]}),
    });
}

void frmCS::attachHandlers() {
    attachSampleNumberCheck(*this, txtAccNum, {.enterBy = EnterBy::Character});
    attachTimeChecks(*this, reported, submitted, lra);
    moveOnWithEnter(*this, {submitted.date, submitted.time, finished.date, finished.time, lra.date, lra.time,
                            dtInoculation, txtMethod});
    moveOnWithEnter(*this, {rtfSpecimen}, EnterBy::Character);
    // F9 works in each of the four comment boxes as well as in the preliminary report and the
    // report without growth, and the template goes into the box in which the key was pressed.
    for (MultiLineBox* box : txtOrgComment + QList{rtfOrganism, rtfMicroscopy})
        onKey(box, Qt::Key_F9, [this, box] { Insert_Template(box); });

    // Button 0 stands on the antibiotics page and leads to the report with growth; button 1 stands
    // on the preliminary page and leads to the one without.
    onClick(cmdNext[0], [this] { sstbCS->setCurrentIndex(WithGrowth); });
    onClick(cmdNext[1], [this] { sstbCS->setCurrentIndex(WithoutGrowth); });
    // exchange stores the new page and returns the old one in a single step, so Page_Left gets the
    // page that was left and shownPage is already up to date when it runs.
    on(sstbCS, &QTabWidget::currentChanged, [this] { Page_Left(std::exchange(shownPage, sstbCS->currentIndex())); });
    onClick(cmdClear, [this] {
        if (askYesNo("Do you want to clear the Antibiotic Result fields?", QMessageBox::Warning, {}, QMessageBox::No))
            grdTable->Clear_Results();
    });
}

// Chooses the next focus by the page that was left, then gives it only if that control is on the
// page now shown. Going from Preliminary to Antibiotics puts the table on its first row and the
// focus in the search box; going from Preliminary to Remarks leaves the focus alone, as
// txtAntibiotic is not visible there.
void frmCS::Page_Left(int page) {
    // The editor floats over a cell, so it is put away on every change of page. Its text is in the
    // cell already.
    grdTable->Hide_Editor();
    QWidget* next = page == WithoutGrowth ? rtfSpecimen : rtfAdditional;
    if (page == Preliminary) {
        grdTable->Show_FirstRow();
        next = txtAntibiotic;
    }
    if (next->isVisible())
        next->setFocus();
}

void frmCS::Form_Load() {
    ResultForm::Form_Load();
    const QDateTime now = Get_ServerDate();
    Preset_Pickers(now);
    // These pickers are set after Preset_Pickers, so the values given here stand whatever it has
    // put in them. The finishing time is cut to the minute, and the reported time comes from
    // wallClockNow instead of the server's date.
    finished.setValue(toMinute(now));
    reported.setValue(wallClockNow());
    dtInoculation->setValue(now);
    picker.Fill_Organisms("");
}

void frmCS::Fill_Results() {
    Load_ResultHeader();
    const auto row =
        cnLab().query("select * from Laboratory..tbLabResultCS where RequestNum = ?", {state.strRequestNum}).first();
    // Anything but "N" or an empty text counts as final, and so does an unexpected code. A request
    // without a row is not final.
    const bool isFinal = row && !QStringList{"N", ""}.contains(row->text("FinalResult"));
    optFinal[isFinal ? Yes : No]->setChecked(true);
    // Once a result is final, the choice is locked and cannot be taken back in this window.
    fraFinalResult->setEnabled(!isFinal);

    // Stays empty when the request has no row. That case and a row without saved codes both end in
    // the query for active antibiotics below, so the table is still offered for entry.
    Recordset antibiotics;
    if (row) {
        antibiotics = cnLab().execute("Laboratory..Lab_Get_CSCodes", {state.strRequestNum, isFinal ? "Y" : "N"});
        if (const auto saved = cnLab().execute("Laboratory..Lab_Get_CSResults", {state.strRequestNum}).first())
            Show_Saved(*saved);
    }
    if (antibiotics.isEmpty())
        antibiotics = cnLab().query(
            "Select Code,Description from Build_File..tbCoAntibiotic Where Status = 'A' order by description");
    grdTable->Setup_Grid(antibiotics);
}

// The column names count from 1 and the boxes from 0, so txtOrg[0] shows "Org1" and
// txtOrgComment[3] shows "Org4Comments". The method comes from Saved_Method and not from this
// record.
void frmCS::Show_Saved(const Record& saved) {
    Show_Header(saved);
    txtMethod->setText(Saved_Method());
    dtInoculation->setValue(saved.dateTime("InoculationDate"));
    txtColony->setText(saved.text("ColonyCount"));
    rtfSpecimen->setText(saved.text("Specimen"));
    txtPus->setText(saved.text("PusCells"));
    txtEpith->setText(saved.text("EpithCells"));
    txtGSReading->setText(saved.text("GSReading"));
    txtKOHReading->setText(saved.text("KOHReading"));
    rtfOrganism->setText(saved.text("Organism"));
    rtfMicroscopy->setText(saved.text("Microscopy"));
    for (int index = 0; index < organismCount; ++index) {
        txtOrg[index]->setText(saved.text(QString("Org%1").arg(index + 1)));
        txtOrgComment[index]->setText(saved.text(QString("Org%1Comments").arg(index + 1)));
    }
    rtfAdditional->setText(saved.text("Additional"));
}

// The template is added behind the present text with a blank between. An empty answer changes
// nothing, but the cursor goes to the end in either case, ready for typing on.
void frmCS::Insert_Template(MultiLineBox* ctlBox) {
    if (const QString text = Search_Template(state.strExamCode); !text.isEmpty())
        ctlBox->setText(ctlBox->text() + ' ' + text);
    ctlBox->moveCursor(QTextCursor::End);
}

void frmCS::Load_SortedCodes() {
    for (const char* result : {"S", "I", "R"})
        sortedCodes[result] = cnLab()
                                  .execute("Laboratory..Lab_Get_CSCodes_SortByResult", {state.strRequestNum, result})
                                  .texts("Description");
}

// The table's results go out one call at a time, each as a list of code, reference, organism
// number, reading and result. The remaining fields follow in a single call whose argument order
// the lists culture and readings are cut to fit, so moving a box from one list to the other shifts
// the arguments.
bool frmCS::Save_Entries() {
    return Save_Skeleton({}, [this](const SaveStep& step) {
        // results() returns filled cells only. Without this deletion in mode 1, a result that was
        // cleared since the last save would leave its stored code behind.
        if (step.mode == 1)
            cnLab().execute("Laboratory..Lab_Delete_CSCodes", {step.requestNum});
        for (const QStringList& result : grdTable->results())
            cnLab().execute("Laboratory..Lab_Save_CSCodes", {step.requestNum, result});

        const QStringList culture{rtfSpecimen->text(), rtfOrganism->text(), txtColony->text(),
                                  dateText(dtInoculation->value())};
        const QStringList readings{txtPus->text(), txtEpith->text(), txtGSReading->text(), txtKOHReading->text()};
        cnLab().execute("Laboratory..Lab_Save_CSResult",
                        {QString::number(step.mode), step.requestNum, reported.text(), culture, "", state.strRemarks,
                         rtfAdditional->text(), step.sampleNumber, step.submitted, step.lra, rtfMicroscopy->text(),
                         texts(txtOrg), txtMethod->text(), step.finished, texts(txtOrgComment), readings,
                         state.strEmployeeCode});
    });
}

void frmCS::Print_Result() {
    Show_ReportFile("LabPrint_CS.RPT", {state.strRequestNum, state.strHospitalAddress, state.strHospitalName},
                    state.strExamName, {"Antibiotic"}, {state.strRequestNum});
}

// Building this object makes the form known by name when the program starts.
const WindowRegistration<frmCS> registration("frmCS");

} // namespace

} // namespace ostravel
