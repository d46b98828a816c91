/*
 * Records a urinalysis on three screens: picked findings, counts per field with their reference
 * ranges, and remarks. The findings, counts and ranges live in three control arrays, and small
 * tables map captions, boxes and columns to one another. A new result takes its ranges from the
 * laboratory's table according to the patient's sex, while a saved result shows the ranges stored
 * with it. Saving writes all three arrays, including boxes that have no place on the screen.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

constexpr std::array findingCaptions{
    "Color : ",
    "Transparency : ",
    "pH : ",
    "Spec. Gravity : ",
    "Leukocyte : ",
    "Nitrite : ",
    "Urobilinogen : ",
    "Glucose : ",
    "Protein: ",
    "Blood : ",
    "Ketone: ",
    "Bilirubin : ",
    "Casts : ",
    "RBC : ",
    "Epithelial Cells : ",
    "Amorphous Materials : ",
    "Crystals : ",
    "Bacteria : ",
    "Mucus Threads: ",
    "Yeast Cells : ",
    "Pus Cells : ",
};
// Each First value also ends the group before it: physical findings are 0 to 5, chemical 6 to 11
// and microscopic 12 to 20. The numbers must keep in step with findingCaptions.
enum Finding { FirstPhysical = 0, FirstChemical = 6, FirstMicroscopic = 12, RBC = 13, FindingCount = 21 };

// One line of the count table. The rows follow the screen, not the arrays, so each row names its
// boxes by index.
struct CountRow {
    const char* caption;
    // Index into xcboHPF. The rows use 0 to 8; boxes 9 and 10 are not laid out but are still
    // filled and saved.
    int count;
    // Index into xcboRR, or nothing for a row without a reference range. The rows use 5 to 9.
    std::optional<int> range;
};
constexpr CountRow countRows[] = {
    {"WBC : ", 7, 5},        {"RBC : ", 0, 6},      {"Epithelial Cells : ", 2, 7},
    {"CAST : ", 8, 8},       {"Bacteria : ", 5, 9}, {"Renal Cells : ", 3},
    {"Mucus Threads : ", 4}, {"PUS Cells : ", 1},   {"Others : ", 6},
};

/// For each range box, the number of its RefRange column for males. The next column is the one for females.
constexpr std::array maleRangeColumns{13, 11, 17, 19, 15, 3, 1, 7, 9, 5};

/// Positions in the saved row.
enum Saved { Findings = 1, Counts = 33, Ranges = 44 };

class frmUrinalysis : public ResultForm {
public:
    frmUrinalysis();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override { Show_ReportFile("LabPrint_Urinalysis.RPT"); }

private:
    void Form_Load() override;
    void Load_RefRange(const QString& sex);
    Frame* findings(const QString& caption, Finding first, Finding end);
    Frame* counts();

    Tabs* sstbMain = add<Tabs>("sstbMain");
    ControlArray<PickList> xCbo = addArray<PickList>("xCbo", FindingCount);
    ControlArray<TextBox> xcboHPF = addArray<TextBox>("xcboHPF", 11);
    ControlArray<TextBox> xcboRR = addArray<TextBox>("xcboRR", 10);
    MultiLineBox* rtfComments = add<MultiLineBox>("rtfComments");
};

frmUrinalysis::frmUrinalysis()
    : ResultForm("frmUrinalysis", {.flow = Flow::GuardedWithPrintFlag,
                                   .savePrintButton = Presence::Hidden,
                                   .medTechFrameHoldsButtons = false,
                                   .clearsOutcome = true,
                                   .reagents = ReagentOptions{.last = {"Supplier", "Suppliername", 800}}}) {
    const Page screen1{"Screen &1", row({grow(findings("PHYSICAL EXAMINATION", FirstPhysical, FirstChemical)),
                                         grow(findings("CHEMICAL EXAMINATION", FirstChemical, FirstMicroscopic))})};
    const Page screen2{
        "Screen &2", row({grow(findings("MICROSCOPIC EXAMINATION", FirstMicroscopic, FindingCount)), grow(counts())})};
    const Page screen3{"Screen &3", group("REMARKS", rtfComments)};
    setBody(column({
        header({
            sampleFields(),
            {{"Method: ", txtMethod}, reagents->field(), {"Date \\ Time Reported", reported}},
        }),
        grow(pages(sstbMain, {screen1, screen2, screen3})),
        reagents->frmReagent,
    }));

    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.time});
    attachTimeChecks(*this, reported, submitted, lra);
    moveOnWithEnter(*this, {txtMethod, submitted.date, submitted.time, lra.time, finished.date, finished.time});
    moveOnWithEnter(*this, xCbo);
    moveOnWithEnter(*this, xcboHPF, EnterBy::Character);
    onKeyDown(xCbo[RBC], [this](const Key& key) {
        if (key.isEnter())
            sstbMain->setCurrentIndex(1);
    });
}

// Takes the findings from first up to, but not including, end, so one group's end can be the next
// one's start.
Frame* frmUrinalysis::findings(const QString& caption, Finding first, Finding end) {
    std::vector<Field> rows;
    for (int index = first; index < end; ++index)
        rows.push_back({findingCaptions[index], xCbo[index]});
    return group(caption, fields(rows));
}

Frame* frmUrinalysis::counts() {
    // The ranges come from the reference table or the saved row, so the user cannot type into
    // them.
    for (TextBox* range : std::as_const(xcboRR))
        range->setEnabled(false);
    std::vector<Items> rows;
    for (const CountRow& each : countRows)
        rows.push_back(
            {each.caption, grow(xcboHPF[each.count]), each.range ? withWidth(xcboRR[*each.range], 110) : Item()});
    return group("MICROSCOPIC EXAMINATION ( /hpf )", table(rows));
}

void frmUrinalysis::Form_Load() {
    ResultForm::Form_Load();
    Preset_Pickers(Get_ServerDate());
    Load_PickLists(xCbo, "Lab_Load_UrinalysisValues");
    reagents->Load_Reagents();
}

void frmUrinalysis::Fill_Results() {
    Load_ResultHeader();
    const auto saved = Get_ResultHcodes();
    // The reference ranges are looked up just for a result without a saved row. A saved one keeps
    // the ranges it was stored with, even if the laboratory's table has changed since.
    if (!saved)
        return Load_RefRange(state.strSex);

    Show_Header(*saved);
    finished.setValue(saved->dateTime("result24"));
    txtMethod->setText(state.strResultMethod);
    setTexts(xCbo, saved->texts(Saved::Findings, xCbo.size()));
    // The 11 counts take positions 33 to 43 and the ranges start right behind them at 44.
    // Enlarging xcboHPF would make the two overlap.
    setTexts(xcboHPF, saved->texts(Saved::Counts, xcboHPF.size()));
    setTexts(xcboRR, saved->texts(Saved::Ranges, xcboRR.size()));
    rtfComments->setText(saved->text("result22"));
    reagents->Show_ChargedReagent();
}

void frmUrinalysis::Load_RefRange(const QString& sex) {
    // Blanks and case do not matter. Any other text, an empty one included, selects the male
    // columns.
    const bool female = QStringList{"FEMALE", "F"}.contains(trimBlanks(sex).toUpper());
    std::optional<Record> ranges;
    try {
        ranges = cnLab().query("select * from Laboratory..tbLabUrinalysis_RefRange").first();
    } catch (const Error&) {
        // A laboratory need not keep reference ranges.
    }
    // Adding the bool moves one column on for females. The WBC range is box 5, whose male column
    // is 3, so a man gets RefRange3 and a woman RefRange4. After a failed query or with an empty
    // table the loop does not run, and a column that is absent leaves its box alone.
    for (qsizetype box = 0; ranges && box < xcboRR.size(); ++box)
        if (const QString name = QString("RefRange%1").arg(maleRangeColumns[box] + female); ranges->has(name))
            xcboRR[box]->setText(ranges->text(name));
}

bool frmUrinalysis::Save_Entries() {
    // The old summary's deletion is handed over as the prepare step. The new summary is written
    // after the procedure call, so an error thrown there leaves it unwritten.
    return Save_Skeleton({.verifyBefore = false, .prepare = Delete_ResultSummary}, [this](const SaveStep& step) {
        cnLab().execute("Laboratory..Lab_Save_Urinalysis",
                        {step.requestNum, step.submitted, step.lra, step.sampleNumber, texts(xCbo), rtfComments->text(),
                         txtMethod->text(), step.finished, texts(xcboHPF), "", texts(xcboRR), ""});
        Save_ResultSummary("");
    });
}

const WindowRegistration<frmUrinalysis> registration("frmUrinalysis");

} // namespace

} // namespace ostravel
