/*
 * Keeps a culture report in three stages, each on its own page. Two ReportStage objects serve the
 * preliminary report and the final one without growth, told apart by the prefix of their columns;
 * the page with growth joins the culture boxes, the isolates and the antibiotic panels. Saving
 * replaces the request's rows with one for each antibiotic and repeats the report texts in every
 * one, so loading takes those texts from the first row alone. Print_Result reads the stored rows
 * again and picks its report by them, not by what stands in the boxes.
 */
#include "forms/microbiology/AntibioticPanels.h"
#include "forms/microbiology/CultureForm.h"
#include "forms/microbiology/checkSets.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

/// The preliminary report, or the final one without growth.
class ReportStage {
public:
    struct Names {
        /// What the stage's stored columns start with.
        const char* prefix;
        // Names for the controls. The two stages live in the same window, so each needs a set of
        // its own.
        const char *specimens, *tests, *site, *otherSpecimen, *otherTest, *report;
    };

    ReportStage(Window& window, const Names& names)
        : prefix(names.prefix),
          specimens(addCheckSet(window, names.specimens,
                                {"Throat", "Urine", "Sputum", "Blood", "Stool", "Wound", "Others (Specify)"})),
          tests(addCheckSet(
              window, names.tests,
              {"Culture", "Sensitivity", "Direct Smear", "Fungus", "TB Smear", "TB Culture", "Other (Specify)"})),
          site(window.add<TextBox>(names.site)), otherSpecimen(window.add<MultiLineBox>(names.otherSpecimen)),
          otherTest(window.add<MultiLineBox>(names.otherTest)), report(window.add<MultiLineBox>(names.report)) {}

    QLayout* layout() const {
        return row(
            {group("SPECIMEN", column({column(itemsOf(specimens)), grow(otherSpecimen), row({"Site :", grow(site)})})),
             group("TEST", column({column(itemsOf(tests)), grow(otherTest)})),
             grow(group("BACTERIOLOGY REPORT", report))});
    }

    // Each column name is the prefix and a fixed ending: the prefix "Final" gives "FinalSite" and
    // "FinalReport", the column by which Print_Result later chooses its report. Texts are
    // replaced, but ticks are only added to those already set.
    void show(const Record& saved) const {
        tick(specimens, saved.text(prefix + "Specimen"));
        tick(tests, saved.text(prefix + "Test"));
        site->setText(saved.text(prefix + "Site"));
        otherSpecimen->setText(saved.text(prefix + "Other1"));
        otherTest->setText(saved.text(prefix + "Other2"));
        report->setText(saved.text(prefix + "Report"));
    }

    // Six values in a fixed order that the save call depends on. With Throat and Blood ticked the
    // first is "03"; with nothing ticked it is empty.
    QStringList arguments() const {
        return {indexString(specimens),        indexString(tests),
                trimBlanks(site->text()),      trimBlanks(otherSpecimen->text()),
                trimBlanks(otherTest->text()), trimBlanks(report->text())};
    }

private:
    QString prefix;
    CheckSet specimens, tests;
    TextBox* site;
    MultiLineBox *otherSpecimen, *otherTest, *report;
};

class frmMicrobiology : public CultureForm {
public:
    frmMicrobiology();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override;

private:
    void Form_Load() override;
    QLayout* growthPage();
    void Toggle_OtherCultures();
    void Add_OtherCulture();

    Tabs* SSTab1 = add<Tabs>("SSTab1");
    ReportStage preliminary{
        *this, {"Pre", "chkSpecimen", "chkTest", "txtSite", "txtSpecimenOther", "txtTestOther", "txtReport"}};
    ReportStage withoutGrowth{
        *this, {"Final", "chkSFinal", "chkTFinal", "txtFinalSite", "txtSOther", "txtTOther", "txtFinalReport"}};
    // Eleven boxes, so "Others" has index 10, the one case with two digits. Throat Swab and Others
    // together are stored as "110", which indexesIn reads as 10 and 1. A twelfth box would need an
    // index that indexesIn cannot tell from single digits.
    CheckSet Check1 = addCheckSet(*this, "Check1",
                                  {"Aerobic (Routine)", "Throat Swab", "Urine", "Blood", "Anaerobic", "CSF", "Sputum",
                                   "Stool", "Vaginal Discharge", "Wound Discharge", "Others"});
    TextBox* txtOthers = add<TextBox>("txtOthers");
    Button* cmdOthers = add<Button>("cmdOthers", "...");
    MultiLineBox* txtIsolate = add<MultiLineBox>("txtIsolate");
    AntibioticPanels panels{*this};
    // Must be declared before otherCultures, which takes the button in its constructor.
    Button* cmdAdd = add<Button>("cmdAdd", "Add");
    ListPanel otherCultures{*this,
                            {"List of Other Culture", "pctOthers", "txtSearch", "grdOthers", "cmdSelect", "Image1"},
                            "SELECT * FROM LABORATORY..tbLab_BuildCulture ORDER BY [Description]",
                            cmdAdd};
};

frmMicrobiology::frmMicrobiology() : CultureForm("frmMicrobiology", {.apostropheGuard = false}) {
    setBody(column({
        cultureHeader("Sample Submitted", "Date/Time Finished"),
        grow(pages(SSTab1, {{"Preliminary Report", preliminary.layout()},
                            {"Final Report Without Growth", withoutGrowth.layout()},
                            {"Final Report With Growth", growthPage()}})),
    }));
    // Opens on the last page, the report with growth.
    SSTab1->setCurrentIndex(SSTab1->count() - 1);
    setButtonTips("For Med Tech");

    // textChanged is not emitted until the text changes, so the button's first state has to be set
    // by hand. From then on it follows whether the list has a key.
    cmdAdd->setEnabled(false);
    onClick(cmdOthers, [this] { Toggle_OtherCultures(); });
    onClick(cmdAdd, [this] { Add_OtherCulture(); });
    on(otherCultures.searchBox, &QLineEdit::textChanged,
       [this] { cmdAdd->setEnabled(!otherCultures.key().isEmpty()); });
    otherCultures.list->DblClick.add([this](int, int) { otherCultures.select(); });
    otherCultures.Selected.add([this](const QString&, const QString& description) { txtOthers->setText(description); });
}

QLayout* frmMicrobiology::growthPage() {
    // Boxes 0 to 5 form the left column and 6 to 10 the right one; the stretch keeps the shorter
    // column at the top.
    constexpr int leftBoxes = 6;
    QLayout* cultures = column({
        row({column(itemsOf(Check1.first(leftBoxes))), column({column(itemsOf(Check1.sliced(leftBoxes))), stretch()})}),
        row({grow(txtOthers), cmdOthers}),
    });
    return row({column({fill(add<Frame>("Frame1", "Culture"), cultures),
                        grow(fill(add<Frame>("Frame2", "Culture Isolate/s"), txtIsolate))}),
                grow(panels.layout())});
}

void frmMicrobiology::Form_Load() {
    CultureForm::Form_Load();
    otherCultures.load();
    panels.load();
}

void frmMicrobiology::Toggle_OtherCultures() {
    if (otherCultures.isOpen())
        return otherCultures.close();
    // The button lies inside a page of the tabs, so its position is mapped to the form's
    // coordinates. The list opens 12 pixels to the right of the button, level with the top of the
    // tabs.
    const int besideButton = cmdOthers->mapTo(this, QPoint(cmdOthers->width() + 12, 0)).x();
    otherCultures.open({besideButton, SSTab1->mapTo(this, QPoint()).y()}, txtOthers);
}

// Looks for the description in the database and not in the loaded list, so an entry added
// elsewhere in the meantime is found as well. After the insert the list is loaded again before
// search runs on it, since the old rows lack the new entry.
void frmMicrobiology::Add_OtherCulture() {
    const QString description = otherCultures.key();
    if (!cnLab().query("select * from LABORATORY..tbLab_BuildCulture where Description = ?", {description}).isEmpty()) {
        showMessage("Description already exist.", QMessageBox::Information, "Message");
        otherCultures.searchBox->setFocus();
    } else if (askYesNo("Do you really want to add this description", QMessageBox::Question, "Message")) {
        cnLab().query("insert into LABORATORY..tbLab_BuildCulture (Description) values (?)", {description});
        otherCultures.load();
        otherCultures.search();
    }
}

void frmMicrobiology::Fill_Results() {
    GetResult();
    // Kept whole although the texts need just its first row, because hasMarks looks at the full
    // set. An empty set leaves the stages and panels as they are.
    const Recordset stored = readCulture("2");
    const auto saved = stored.first();
    if (!saved)
        return;
    preliminary.show(*saved);
    withoutGrowth.show(*saved);
    tick(Check1, saved->text("Culture"));
    txtOthers->setText(saved->text("Others"));
    txtIsolate->setText(saved->text("Isolate"));
    // A row without a form type counts as form 0.
    panels.Show_Saved(int(saved->number("FormType").value_or(0)), hasMarks(stored));
}

bool frmMicrobiology::Save_Entries() {
    const bool saved = Save_Skeleton({.finishedInLogbook = true}, [this](const SaveStep& step) {
        // The report's texts are stored only with the antibiotic rows.
        const QList<AntibioticPanels::Row> rows = panels.rows();
        // Stands before the deletion, so the stored rows are not given up before the number of new
        // ones has been checked.
        Require_Rows(rows.size());
        // All old rows go first, so an antibiotic that is no longer marked does not stay behind.
        cnLab().query("delete from Laboratory..tbLABResultMicrobiology where RequestNum = ?", {step.requestNum});
        // Only key and marks differ from call to call; the culture, isolates, panel option and
        // both stages are the same in each row.
        for (const auto& [key, marks] : rows)
            cnLab().execute("LAB_Save_ResultMicrobiology",
                            {step.requestNum, key, indexString(Check1), trimBlanks(txtIsolate->text()), marks,
                             QString::number(panels.option()), preliminary.arguments(), withoutGrowth.arguments(),
                             trimBlanks(txtOthers->text())});
        for (const QStringList& antibiotic : panels.added())
            cnLab().execute("LABORATORY..LAB_Save_ResultMicrobiologyAdd", {step.requestNum, antibiotic});
    });
    // The window stays open when the sign-off or the report fails, and may then be saved again.
    if (saved)
        panels.forgetAdded();
    return saved;
}

// Marks decide first: a request with any gets the full report. Without them a FinalReport that
// holds more than blanks selects the final report, and otherwise the preliminary one is printed.
// The test for an empty set has to come before at(0), so a request with no rows also gets the
// preliminary report.
void frmMicrobiology::Print_Result() {
    constexpr char caption[] = "Microbiology";
    const Recordset stored = readCulture("2");
    if (hasMarks(stored))
        return Show_ReportFile("LabPrint_Microbiology.rpt", {state.strRequestNum}, caption);
    const bool isFinal = !stored.isEmpty() && !trimBlanks(stored.at(0).text("FinalReport")).isEmpty();
    Show_ReportFile(isFinal ? "LabPrint_FinalMicro.rpt" : "LabPrint_PreMicro.rpt",
                    {state.strRequestNum, "2", "", "", ""}, caption);
}

// Ties the name "frmMicrobiology" to the class when globals are initialised.
const WindowRegistration<frmMicrobiology> registration("frmMicrobiology");

} // namespace

} // namespace ostravel
