/*
 * Shows, edits and saves a Gram stain result whose fifteen boxes are all described by one table of
 * captions and columns. The enum Box indexes that table and txtResult alike: the layout takes
 * captions from it, loading takes column names, and saving sends the texts in the same order. A
 * failure while loading locks the buttons that could save, verify or print the incomplete window.
 */
#include "forms/microbiology/CultureForm.h"
#include "forms/windows.h"
#include "platform/automation/errors.h"

namespace ostravel {

namespace {

/// The stored columns' names say nothing of what they hold.
struct ResultBox {
    const char* caption;
    const char* column;
};
// The position in this table is the box number, so its entries and the enum Box must keep the same
// order. The captions are no guide to the columns: Pus is box 3 and is read from "Pus2", while
// PositiveRods is box 4 and is read from "Epithelial1".
constexpr ResultBox boxes[] = {
    {"Specimen Source", "Specimen"},
    {"Gram Stain Result", "Result"},
    {"Epithelial cells / lpf", "Pus1"},
    {"Pus cells / lpf", "Pus2"},
    {"Gram - Positive Rods", "Epithelial1"},
    {"Gram - Negative Rods", "Epithelial2"},
    {"In Clusters", "Organism"},
    {"In Pairs", "Seen"},
    {"In Chains", "AFB"},
    {"COCCOBACILLI", "Smear"},
    {"REMARKS", "KOH"},
    {"OTHERS", "Remarks"},
    {"Gram Positive Yeast Like Cells", "Result2"},
    {"Hyphae", "Result3"},
    {"Gram Negative Diplococci", "Result4"},
};
// BoxCount comes last and gives the size of txtResult and the end of the loading loop. A new box
// needs its entry in boxes at the same position, or the loop would read past the table.
enum Box {
    Source,
    Result,
    Epithelial,
    Pus,
    PositiveRods,
    NegativeRods,
    Clusters,
    Pairs,
    Chains,
    Coccobacilli,
    Remarks,
    Others,
    Yeast,
    Hyphae,
    Diplococci,
    BoxCount
};

/// For F1 to F9, as the legend shows them. They are entered in capitals.
constexpr std::array phrases{
    "No Micro-organisms seen",
    "No Gram-Negative Diplococci seen",
    "+",
    "++",
    "+++",
    "++++",
    "Presence of intracellular and extracellular gram negative diploccoci",
    "Rare",
    "Few",
};

// Shows the description alone as a warning. Fill_Results calls it directly, and Save_Entries hands
// it to Save_Skeleton as the way to report a failure.
void bareMessage(const QString& description) {
    showMessage(description, QMessageBox::Warning);
}

Frame* legend() {
    std::vector<Field> keys;
    for (const char* phrase : phrases) {
        auto* text = withMinimumSize(new Label(phrase), 250);
        text->setWordWrap(true);
        // The number is taken before the entry is added, so the first phrase is labelled F1, in
        // step with the keys that the constructor binds.
        keys.push_back({heading(QString("F%1").arg(keys.size() + 1)), text});
    }
    return group("SHORTCUT KEYS", fields(keys));
}

class frmGramStain : public CultureForm {
public:
    frmGramStain();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override {
        Show_ReportFile("GramStain.rpt", {state.strHospitalAddress, state.strRequestNum}, "GRAM STAIN");
    }

private:
    void Form_Load() override;
    void Show_Saved();
    Field field(Box box) const { return {boxes[box].caption, txtResult[box]}; }

    Tabs* tabGram = add<Tabs>("tabGram");
    ControlArray<TextBox> txtResult = addArray<TextBox>("txtResult", BoxCount);
};

frmGramStain::frmGramStain() : CultureForm("frmGramStain", {.reagents = ReagentOptions{}}) {
    setWindowTitle("Form1");
    constexpr int longestPhrase = 620;
    txtResult[Result]->setMinimumSize(longestPhrase, pixels(645));
    QLayout* part1 = fields({field(Source),
                             field(Result),
                             field(Epithelial),
                             field(Pus),
                             field(PositiveRods),
                             field(NegativeRods),
                             {heading("GRAM - POSITIVE COCCI"), {}},
                             field(Clusters),
                             field(Pairs),
                             field(Chains),
                             field(Coccobacilli),
                             reagents->field()});
    QLayout* part2 = fields({field(Yeast), field(Hyphae), field(Diplococci), field(Others), field(Remarks)});
    setBody(column({
        cultureHeader(),
        grow(pages(tabGram, {{"Part 1", row({grow(part1), legend()})}, {"Part 2", part2}})),
        reagents->frmReagent,
    }));

    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.date, .onEnter = SampleNumberRule::CheckOnly});
    moveOnWithEnter(*this, {submitted.date, submitted.time, lra.date, lra.time, finished.date});
    moveOnWithEnter(*this, txtResult);
    // Each box gets its own nine keys, and the phrase goes into the box where the key was pressed.
    // The counter starts again at F1 for every box and rises with the phrases, so F3 enters "+"
    // and F8 enters "RARE". The phrase replaces the text of the box instead of adding to it.
    for (TextBox* box : std::as_const(txtResult))
        for (int key = Qt::Key_F1; const QString phrase : phrases)
            onKey(box, Qt::Key(key++), [box, phrase] { box->setText(phrase.toUpper()); });
}

void frmGramStain::Form_Load() {
    CultureForm::Form_Load();
    reagents->Load_Reagents();
}

// An exception from any step of Show_Saved ends here, so the window still opens, with whatever was
// filled in before the failure.
void frmGramStain::Fill_Results() {
    try {
        Show_Saved();
    } catch (const std::exception& error) {
        // What the window failed to show must not be overwritten with blanks.
        for (Button* button : {cmdSave, cmdVerify, cmdPrint})
            button->lock();
        bareMessage(describe(error));
    }
}

void frmGramStain::Show_Saved() {
    GetResult();
    // Both times come from state and not from the saved row, so they are shown for a request
    // without a saved result too.
    lra.setValue(state.dteLRATime);
    reported.setValue(state.dteResultDate);
    const auto saved = cnLab().execute("LABORATORY..Lab_GetResultGramStain", {state.strRequestNum}).first();
    // Without a saved row the boxes stay as they are and no charged reagent is looked up.
    if (!saved)
        return;
    // Columns are read by name, so their order in the answer does not matter. Saving is different:
    // there the position of a value counts.
    for (int box = 0; box < BoxCount; ++box)
        txtResult[box]->setText(saved->text(boxes[box].column));
    reagents->Show_ChargedReagent();
}

// Sends all boxes as one list in the order of Box, each trimmed in the copy only, so the text on
// view keeps its blanks.
bool frmGramStain::Save_Entries() {
    return Save_Skeleton({.finishedInLogbook = true, .failureMessage = bareMessage}, [this](const SaveStep& step) {
        QStringList results = texts(txtResult);
        std::ranges::transform(results, results.begin(), trimBlanks);
        cnLab().execute("LAB_Save_GramStain", {step.requestNum, results});
    });
}

// Constructed with the program's globals, which is what lets the form be found by its name.
const WindowRegistration<frmGramStain> registration("frmGramStain");

} // namespace

} // namespace ostravel
