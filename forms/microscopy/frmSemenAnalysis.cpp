/*
 * Lays out the semen result with its motility table and adds the reagents; SemenForm owns the
 * result boxes and does the loading and saving. The table shows three grades at seven reading
 * times, and `motilityReadings` says which box stands in which cell. The layout can therefore
 * follow the clock although the stored order does not. Form_Load and Fill_Results each let the
 * base do its part first and then add what belongs to this window.
 */
#include "forms/microscopy/SemenForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

constexpr std::array motilityGrades{"Progressive Motile : ", "Non-Progressive Motile : ", "Non Motile : "};

struct MotilityReading {
    const char* caption;
    /// The element of `txtResult` for each grade. Stored results depend on these numbers.
    std::array<int, motilityGrades.size()> boxes;
};
// The numbers skip the boxes that SemenForm names: 7 and 8 are the concentration and the count, 12
// and 13 the remarks and the morphology. That is why the first hour has 5, 6 and 9. The 21 cells
// and the six named boxes use each index from 0 to 26 exactly once.
constexpr MotilityReading motilityReadings[] = {
    {"O hr", {2, 3, 4}},      {"1st hr", {5, 6, 9}},     {"3rd hr", {10, 11, 15}}, {"5th hr", {14, 16, 17}},
    {"7th hr", {18, 19, 20}}, {"12th hr", {21, 22, 23}}, {"24 hr", {24, 25, 26}},
};

class frmSemenAnalysis : public SemenForm {
public:
    frmSemenAnalysis();

    void Fill_Results() override;
    bool Save_Entries() override { return Save_SemenResult({.verifyBefore = false}); }

private:
    void Form_Load() override;
    Frame* physicalExamination();
    Frame* motilityAndMorphology();

    Tabs* sstbMain = add<Tabs>("sstbMain");
};

frmSemenAnalysis::frmSemenAnalysis()
    : SemenForm("frmSemenAnalysis", {.flow = Flow::Guarded,
                                     .savePrintButton = Presence::Hidden,
                                     .medTechFrameHoldsButtons = false,
                                     .reagents = ReagentOptions{.captionIndex = 13}}) {
    setWindowTitle({});
    cmdExam->setObjectName("cmdExam(0)");
    QWidget* fraMain =
        fill(add<QWidget>("fraMain"), column({
                                          row({grow(group({}, collection()), 2), grow(physicalExamination(), 3)}),
                                          grow(motilityAndMorphology()),
                                      }));
    setBody(column({
        header({{{"Sample Number: ", txtAccNum}, {"Date Received: ", submitted}}, {reagents->field()}}),
        grow(pages(sstbMain, {{"Screen &1", fraMain}, {"Screen &2", group("REMARKS", rtfComments)}})),
    }));
    sstbMain->setTabEnabled(1, false);
    setButtonTips("For Clerk");

    moveOnWithEnter(*this, xCbo);
    // Visibility tells whether the remarks page is the one in front, so the cursor goes to the
    // remarks there and stays alone on the other page.
    on(sstbMain, &QTabWidget::currentChanged, [this] {
        if (rtfComments->isVisible())
            rtfComments->setFocus();
    });
}

Frame* frmSemenAnalysis::physicalExamination() {
    return group(
        "I. PHYSICAL EXAMINATION",
        row({
            grow(fields({{"Volume: ", xCbo[Volume]}, {"Color: ", xCbo[Color]}, {"Appearance: ", xCbo[Appearance]}})),
            grow(
                fields({{"Viscosity: ", xCbo[Viscosity]}, {"Liquefaction: ", xCbo[Liquefaction]}, {"pH: ", xCbo[pH]}})),
        }));
}

Frame* frmSemenAnalysis::motilityAndMorphology() {
    // Row 0 holds the reading times and rows 1 to 3 the grades, hence the `grade + 1` below. Box
    // 9, the third grade of the first hour, lands in row 3.
    std::vector<Items> rows{{heading("24 HOUR MOTILITY")}};
    for (const char* grade : motilityGrades)
        rows.push_back({grade});

    // The three grades of one reading are entered together, so Tab goes down the columns.
    QWidgetList byReading;
    for (const MotilityReading& reading : motilityReadings) {
        rows.front().push_back(reading.caption);
        for (size_t grade = 0; grade < motilityGrades.size(); ++grade) {
            byReading << box(reading.boxes[grade]);
            rows[grade + 1].push_back(grow(byReading.last()));
        }
    }
    setTabOrder(byReading);

    // The box spans all seven reading columns, so with its caption the row is as wide as the
    // table.
    const auto wideRow = [this](const char* caption, Box index) {
        return Items{caption, span(box(index), std::size(motilityReadings))};
    };
    // Added only now, because the loop above addresses the rows by number. Put in front earlier,
    // these two would take the reading captions and the cells meant for the motility rows.
    rows.insert(rows.begin(),
                {wideRow("Sperm Concentration : ", Concentration), wideRow("Sperm Count : ", SpermCount)});
    rows.insert(rows.end(), {wideRow("SPERM MORPHOLOGY : ", Morphology), wideRow("REMARKS : ", Remarks)});
    return group("% MOTILITY and MORPHOLOGY", table(rows));
}

void frmSemenAnalysis::Form_Load() {
    // The base presets the times; the choices and reagents are loaded after it.
    SemenForm::Form_Load();
    Load_PickLists(xCbo, "Lab_Load_SemenAnalysisValues");
    reagents->Load_Reagents();
}

void frmSemenAnalysis::Fill_Results() {
    // Without a saved result the reported time keeps its preset, and no charged reagent is looked
    // up.
    if (!Show_SavedResult())
        return;
    // Has to follow Show_SavedResult, as it replaces whatever reported moment the form held.
    // Unless the user changes it, a later save sends this time, since Save_SemenResult reads the
    // same picker.
    reported.setValue(wallClockNow());
    reagents->Show_ChargedReagent();
}

const WindowRegistration<frmSemenAnalysis> registration("frmSemenAnalysis");

} // namespace

} // namespace ostravel
