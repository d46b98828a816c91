/*
 * Enters, saves and prints results that stand beside fixed normal ranges, on twelve panels of
 * which one is shown at a time. The table of lines drives everything: the constructor builds a
 * frame for each panel from it and notes in entries which box belongs to which stored column.
 * Loading and saving then walk through entries instead of naming boxes. The number of the open
 * panel is state.intResult, which the host sets and a saved result may replace, so loading, saving
 * and printing must all go by its current value.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

// Panels count from 0 to 11. The same number is stored as FormType and read back, so giving a
// panel another number would open older results on the wrong frame.
constexpr int panelCount = 12;
enum Panel { Prothrombin = 0, Streptolysin = 3, Pregnancy = 7 };

/// The stored columns, in the order of the save's arguments after the request number.
constexpr std::array savedColumns{"Patient",  "Control",   "Activity", "INR",      "Report",  "Direct",
                                  "Indirect", "Bleeding",  "Clotting", "FormType", "TUptake", "T3",
                                  "T4",       "FTI",       "PBI",      "TSH",      "FT4",     "LH",
                                  "FSH",      "Prolactin", "TotalPSA", "FreePSA"};

/// Stands for a box of txtResult where the line has the combo that is named after its column.
constexpr int combo = -1;

struct Line {
    int panel;
    const char* caption;
    int box;
    // Names the field of the saved record and the save argument, and for a combo also the control,
    // as in cboDirect. Several panels use Patient, so a column alone does not identify a line.
    const char* column;
    /// A tab parts the cells of a small table.
    const char* range = "";
    /// The element of txtResult that shows the range, where labels do not.
    std::optional<int> rangeBox;
    const char* unit = nullptr;
};

// The order within a panel is the order of its rows on the screen. Result boxes and range boxes
// share the numbering of txtResult, where each index from 0 to 39 is taken once; a new line needs
// an index of its own.
constexpr Line lines[] = {
    {0, "Report", 0, "Report"},
    {0, "Patient", 1, "Patient", "12 - 14 seconds", 5},
    {0, "Control", 2, "Control", "10 - 14 seconds (verify)", 6},
    {0, "% Activity", 3, "Activity", "70 - 120%", 7},
    {0, "INR", 4, "INR", "< 1.2", 8},
    {1, "PATIENT", 14, "Patient"},
    {1, "DIRECT COOMB'S TEST", combo, "Direct", "NEGATIVE", 15},
    {1, "INDIRECT COOMB'S TEST", combo, "Indirect", "NEGATIVE", 17},
    {2, "PATIENT'S BLEEDING TIME", 18, "Bleeding", "1-7 min (Ivy Method)\r\n2.3 min - 9.5 min (Simplate)", 22},
    {2, "PATIENT'S CLOTTING TIME", 19, "Clotting", "7-15 min (Lee-White Method)", 16},
    {3, "Patient", 21, "Patient", "Adult: 0 - 200 IU/ml\r\n6 - 14 yrs.: 0 - 250 IU/ml", 26},
    {4, "Patient", 23, "Patient", "3% - 6%", 28},
    {5, "Patient", 24, "Patient", "0 - 31.3 U/ml", 30},
    {6, "Patient", 12, "Patient", "0.00 - 15.00 ng/ml", 9},
    {7,
     "B- HCG",
     10,
     "Patient",
     "0 - 1 weeks\t0 - 50 mIU/ml\n"
     "1 - 2 weeks\t40 - 300 mIU/ml\n"
     "2 - 3 weeks\t100 - 1,000 mIU/ml\n"
     "3 - 4 weeks\t500 - 6,000 mIU/ml\n"
     "1 - 2 months\t5,000 - 6,000 mIU/ml\n"
     "2 - 3 months\t10,000 - 100,000 mIU/ml\n"
     "2nd trimester\t3,000 - 50,000 mIU/ml\n"
     "3rd trimester\t1,000 - 50,000 mIU/ml",
     {},
     "mIU/ml"},
    {8, "T-Uptake", 11, "TUptake", "0.72 - 1.24 units"},
    {8, "Total T₃", 13, "T3", "0.8 - 2.0 ng/ml"},
    {8, "Total T₄", 20, "T4", "4.66 - 9.32 ug/dl"},
    {8, "FTI", 25, "FTI", "5.0 - 12.0 ug/dl"},
    {8, "PBI", 27, "PBI", "4.0 - 8.0 ug/dl"},
    {8, "TSH", 29, "TSH", "0.25 - 5.0 uIU/ml"},
    {8, "FT₄", 31, "FT4", "0.71 - 1.85 ng/dl"},
    {9, "LH", 38, "LH",
     "Male\t2 - 12 mIU/ml\n"
     "Female: Follicular Phase\t1 - 18 mIU/ml\n"
     "Female: Mid-Cycle Peak\t24 - 105 mIU/ml\n"
     "Female: Luteal Phase\t2 - 13 mIU/ml\n"
     "Female: Post Menopausal\t15 - 62 mIU/ml"},
    {9, "FSH", 37, "FSH",
     "Male\t1 - 8 mIU/ml\n"
     "Female: Follicular Phase\t4 - 13 mIU/ml\n"
     "Female: Mid-Cycle Peak\t5 - 22 mIU/ml\n"
     "Female: Luteal Phase\t2 - 13 mIU/ml\n"
     "Female: Post Menopausal\t20 - 138 mIU/ml"},
    {9, "PROLACTIN", 36, "Prolactin", "Male\t1.61 - 18.77 ng/ml\nFemale\t1.39 - 24.20 ng/ml"},
    {10, "TOTAL PSA", 32, "TotalPSA", "0.00 - 4.00 ng/ml", 33},
    {10, "FREE PSA", 34, "FreePSA", "0.000 - 0.934 ng/ml", 35},
    {11, "PATIENT", 39, "Patient",
     "ADULT MALES (18-30 YRS.) : 18.7 - 323.0 ng/ml\n"
     "ADULT MALES (31-60 YRS.) : 16.4 - 293.9 ng/ml\n"
     "ADULT FEMALES (PREMENOPAUSAL) : 6.9 - 282.5 ng/ml\n"
     "ADULT FEMALES (POSTMENOPAUSAL) : 14.0 - 233.1 ng/ml"},
};

struct PanelReport {
    // The report covers the panels after the previous entry's last one up to this one, so the
    // entries must stay in ascending order and end with the highest panel.
    int lastPanel;
    const char* file;
    const char* caption;
};
constexpr PanelReport reports[] = {
    {0, "ProthrombinTime.rpt", "Prothrombin Time"},
    {1, "CoombsTest.rpt", "Coomb's Test"},
    {2, "BleedingClottingTime.rpt", "Bleeding and Clotting Time"},
    {6, "NormalRange.rpt", "Normal Range"},
    {11, "NormalRangePanel.rpt", "Normal Range"},
};

QString boxName(int index) {
    return QString("txtResult(%1)").arg(index);
}

class frmNormalRange : public ResultForm {
public:
    frmNormalRange();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override;

private:
    /// A line with the box that takes its result; a combo's own text box stands for the combo.
    struct Entry {
        // A reference into the constant table of lines, which outlives the window. A Line built on
        // the spot would leave it dangling.
        const Line& line;
        QLineEdit* box;
    };

    void Form_Load() override;
    void Show_Panel();
    bool hasPanel() const { return state.intResult >= 0 && state.intResult < panelCount; }
    QLayout* panelTable(int panel);
    QWidget* resultControl(const Line& line);
    Item range(const Line& line);

    ControlArray<Frame> fraSub = addArray<Frame>("fraSub", panelCount);
    // Filled by resultControl while the constructor builds the panels, and complete before
    // anything is loaded or saved.
    std::vector<Entry> entries;
};

frmNormalRange::frmNormalRange()
    : ResultForm("frmNormalRange", {.flow = Flow::Simple, .savePrints = false, .longCaptions = true}) {
    std::vector<Field> moments{{"LRA Logbook Time", lra}};
    // The host's panel decides this, also where a saved result brings another.
    if (state.intResult == Prothrombin || state.intResult == Streptolysin)
        moments.insert(moments.begin(),
                       {{"Sample Number", txtAccNum}, {"Date Received", submitted}, {"Date Released", finished}});
    QWidget* fraResultDate = fill(add<QWidget>("fraResultDate"), reported);
    Items body{header({moments, {{"Date \\ Time Reported", fraResultDate}}})};
    for (int panel = 0; panel < panelCount; ++panel)
        body.push_back(fill(fraSub[panel], panelTable(panel)));
    body.push_back(stretch());
    setBody(column(body));
    setButtonTips({});

    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.date, .onEnter = SampleNumberRule::CheckOnly});
    moveOnWithEnter(*this, {lra.date, lra.time, submitted.date, submitted.time, finished.date});
}

QLayout* frmNormalRange::panelTable(int panel) {
    // The heading row is put in first, and the table's lines are added after it.
    std::vector<Items> rows{{{}, heading("RESULT"), heading(panel == Pregnancy ? "NORMAL VALUES :" : "NORMAL RANGE")}};
    for (const Line& line : lines) {
        if (line.panel != panel)
            continue;
        auto* caption = new Label(line.caption);
        QWidget* control = resultControl(line);
        // With the caption as tall as the control, the two stay level at the top of the row even
        // where the range beside them runs over several lines.
        caption->setFixedHeight(control->sizeHint().height());
        // The Report line goes in front of the headings, since it has no range and its box spans
        // both columns.
        if (line.column == QString("Report"))
            rows.insert(rows.begin(), {caption, span(control, 2)});
        else
            rows.push_back({column({caption, stretch()}),
                            column({row({withWidth(control, 240), line.unit ? Item(line.unit) : Item()}), stretch()}),
                            grow(range(line))});
    }
    QGridLayout* layout = table(rows);
    layout->setColumnMinimumWidth(0, 110);
    layout->setHorizontalSpacing(24);
    layout->setVerticalSpacing(8);
    return layout;
}

// Besides making the control it registers it in entries, so it must run once for each line. A
// second call would create the same named control again and list the line twice.
QWidget* frmNormalRange::resultControl(const Line& line) {
    if (line.box == combo) {
        auto* choice = add<ComboBox>(QString("cbo") + line.column);
        choice->addItems({"NEGATIVE", "POSITIVE"});
        entries.push_back({line, choice->lineEdit()});
        return choice;
    }
    auto* box = add<TextBox>(boxName(line.box));
    moveOnWithEnter(*this, {box});
    entries.push_back({line, box});
    return box;
}

Item frmNormalRange::range(const Line& line) {
    // A range either fills a box of txtResult or, without a rangeBox, becomes a table of labels.
    const QString text = line.range;
    // Nothing typed into a range box would be saved.
    const auto readOnly = [&text](auto* box) {
        box->setText(text);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        setColour(box, QPalette::Base, colours::window);
        box->setFixedHeight(box->sizeHint().height());
        return Item(box);
    };
    // A line break in the text decides between the two kinds of box: "3% - 6%" gets a single line,
    // the bleeding time's two methods get two.
    if (line.rangeBox)
        return text.contains('\n') ? readOnly(add<MultiLineBox>(boxName(*line.rangeBox), 2))
                                   : readOnly(add<TextBox>(boxName(*line.rangeBox)));

    std::vector<Items> rows;
    // What stands before the first tab goes into the left column and the rest into the right, so
    // "Male\t2 - 12 mIU/ml" gives two cells. A line without a tab leaves the right cell empty.
    for (const QString& each : text.split('\n'))
        rows.push_back({withMinimumSize(new Label(each.section('\t', 0, 0)), 160), grow(each.section('\t', 1))});
    QGridLayout* labels = table(rows);
    labels->setContentsMargins(0, 4, 0, 0);
    return labels;
}

void frmNormalRange::Form_Load() {
    Preset_Pickers(wallClockNow());
    ResultForm::Form_Load();
    Show_Panel();
}

void frmNormalRange::Show_Panel() {
    // A number outside 0 to 11 matches no frame, and then none is shown.
    for (int panel = 0; panel < panelCount; ++panel)
        fraSub[panel]->setVisible(panel == state.intResult);
}

void frmNormalRange::Fill_Results() {
    GetResult();
    const auto saved = cnLab().execute("LABORATORY..Lab_GetResultNormalRange", {state.strRequestNum}).first();
    if (!saved)
        return;
    // The saved panel wins over the host's. It has to be set before the loop below, which picks
    // the box for Patient by it; a record without FormType keeps the present panel.
    state.intResult = int(saved->number("FormType").value_or(state.intResult));
    Show_Panel();
    // Patient is filled in the open panel alone, as its other boxes belong to different tests. The
    // remaining columns have one line each and can be filled even on hidden panels.
    for (const auto& [line, box] : entries)
        if (line.panel == state.intResult || line.column != QString("Patient"))
            box->setText(saved->text(line.column));
}

bool frmNormalRange::Save_Entries() {
    // Only the open panel contributes values, so text left in a hidden panel is not saved.
    QMap<QString, QString> values{{"FormType", QString::number(state.intResult)}};
    for (const auto& [line, box] : entries)
        if (line.panel == state.intResult)
            values[line.column] = trimBlanks(box->text());
    // Sends one argument for each stored column, empty where the panel has no such line. Panel 10
    // fills FormType, TotalPSA and FreePSA and leaves the other 19 empty. The order must match the
    // procedure's, since the arguments carry no names.
    QStringList arguments;
    for (const char* column : savedColumns)
        arguments << values[column];

    return Save_Skeleton({.finishedInLogbook = true}, [&](const SaveStep& step) {
        // The panel number may come from a stored record, so its range is checked before the
        // statement runs.
        Require_Rows(hasPanel());
        cnLab().execute("LAB_Save_ResultNormalRange", {step.requestNum, arguments});
    });
}

void frmNormalRange::Print_Result() {
    // Also keeps the search below within the table, whose last entry ends at panel 11; a higher
    // number would find no report to point to.
    if (!hasPanel())
        return;
    // Finds the first report whose lastPanel is not below the open panel: panel 4 passes 0, 1 and
    // 2 and stops at 6, which is NormalRange.rpt.
    const PanelReport* report = std::ranges::lower_bound(reports, state.intResult, {}, &PanelReport::lastPanel);
    Show_ReportFile(report->file, {state.strRequestNum}, report->caption);
}

const WindowRegistration<frmNormalRange> registration("frmNormalRange");

} // namespace

} // namespace ostravel
