/*
 * Records an antinuclear antibody panel in 15 text boxes described by one table. The table
 * supplies the headings, captions, presets and column names, and its index is the index of the
 * box. Reading goes by column name, but saving goes by the order of the table, so the order has to
 * match the stored procedure.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

/// One result box. A box without a heading belongs to the heading before it; one without a caption is a wide box.
struct Entry {
    const char* heading;
    const char* caption;
    // The column that Fill_Results reads. Save_Entries does not use it.
    const char* column;
    // Text for a new result; it stands until a saved row replaces it.
    const char* preset = "";
};
// Reordering these lines changes the screen and also the order in which the values are saved.
constexpr Entry entries[] = {
    {"Antibody to Nuclear Antigen", "Substrate", "NSubstrate", "HEP-2 CELLS"},
    {nullptr, "Result", "NResult"},
    {nullptr, "Pattern", "NPattern"},
    {nullptr, "Titer", "NTiter"},
    {"Antibody to Double Stranded DNA", "Subsrate", "DSubstrate", "Crithidia luciliae"},
    {nullptr, "Result", "DResult"},
    {nullptr, "Titer", "DTiter"},
    {"Antibody to Sci 70 Antigen", "Result", "Sci70Result"},
    {"Antibody to JO-1 Antigen", "Result", "JO1Result"},
    {"Antibody to SSA Antigen", "Result", "SSAResult"},
    {"Antibody to SSB Antigen", "Result", "SSBResult"},
    {"Antibody to Sm Antigen", "Result", "SmResult"},
    {"Antibody to RNP Antigen", "Result", "RNPResult"},
    {"OTHERS :", nullptr, "Others"},
    {"LE Prep :", nullptr, "LEPrep"},
};
constexpr int boxCount = std::size(entries);
// Boxes 0 to 8 go to the left and 9 to 14 to the right. The split has to fall on an entry with a
// heading, or the right side would begin with boxes whose heading is on the left.
constexpr int firstAtRight = 9;

class frmANAPanel : public ResultForm {
public:
    frmANAPanel();

    void Print_Result() override { Show_ReportFile("ANAPanel.rpt", {state.strRequestNum}, "ANA PANEL"); }
    bool Save_Entries() override;
    void Fill_Results() override;

private:
    void Form_Load() override;
    QLayout* boxes(int first, int end);

    ControlArray<TextBox> txtResult = addArray<TextBox>("txtResult", boxCount);
};

frmANAPanel::frmANAPanel() : ResultForm("frmANAPanel", {.flow = Flow::Simple, .longCaptions = true}) {
    // The sample number, receipt date and release date are laid out in a hidden panel, so the user
    // sees just the reported and logbook times.
    setBody(column({
        header({{{"Date \\ Time Reported", reported}}, {{"LRA Logbook Time", lra}}}),
        hidden(
            panel(fields({{"Sample Number", txtAccNum}, {"Date Received", submitted}, {"DaTe Released", finished}}))),
        grow(fill(add<Frame>("Frame1"), sideBySide({boxes(0, firstAtRight), boxes(firstAtRight, boxCount)}))),
    }));
    setButtonTips({});

    attachSampleNumberCheck(*this, txtAccNum, {submitted.date, SampleNumberRule::CheckOnly});
    moveOnWithEnter(*this, {lra.date, lra.time, submitted.date, submitted.time, finished.date});
    moveOnWithEnter(*this, txtResult);
}

// Builds one side of the form from first up to, but not including, end. An entry with a heading
// adds a row of its own across both columns before the row of its box.
QLayout* frmANAPanel::boxes(int first, int end) {
    std::vector<Items> rows;
    for (int index = first; index < end; ++index) {
        const Entry& entry = entries[index];
        txtResult[index]->setText(entry.preset);
        if (entry.heading)
            rows.push_back({span(withMinimumSize(heading(entry.heading), 0, 24), 2)});
        rows.push_back(entry.caption ? Items{withMinimumSize(new Label(entry.caption), 70), grow(txtResult[index])}
                                     : Items{span(txtResult[index], 2)});
    }
    return table(rows);
}

void frmANAPanel::Form_Load() {
    // The pickers start from wallClockNow, not from the server's date as in the other windows of
    // this folder.
    Preset_Pickers(wallClockNow());
    ResultForm::Form_Load();
}

void frmANAPanel::Fill_Results() {
    Load_ResultHeader();
    // The panel has its own procedure for reading. A row that is found overwrites every box, the
    // preset substrates included; without one the presets stay.
    if (const auto saved = cnLab().execute("LABORATORY..Lab_GetResultANAPanel", {state.strRequestNum}).first())
        for (int index = 0; index < boxCount; ++index)
            txtResult[index]->setText(saved->text(entries[index].column));
}

bool frmANAPanel::Save_Entries() {
    QStringList values;
    for (const QString& text : texts(txtResult))
        values << trimBlanks(text);
    // The lambda holds the trimmed values by reference, so it must run before this method returns.
    // The procedure gets just the request number and the 15 values.
    return Save_Skeleton({.finishedInLogbook = true}, [&](const SaveStep& step) {
        cnLab().execute("LAB_Save_ANAPanel", {step.requestNum, values});
    });
}

const WindowRegistration<frmANAPanel> registration("frmANAPanel");

} // namespace

} // namespace ostravel
