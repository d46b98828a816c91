/*
 * Edits a body fluid result: a table of three characteristics for six bottles, the cell counts and
 * the remarks. The table cells and the counts share one array, `txtResult`, whose index order is
 * the order in the saved row and in the save call. Form_Load presets the times and applies the
 * instrument lock, Fill_Results puts a saved result over that, and Save_Entries sends the array
 * back whole.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

constexpr int bottles = 6;
/// Each of these has one box for every bottle.
constexpr std::array characteristics{"Color", "Clearance", "Volume"};
// The table takes the indexes below 18, three characteristics times six bottles, and the counts
// follow. The 18 is written out, so it must change along with `bottles` or `characteristics`, or
// table cells and counts would share boxes.
enum Box { WBC = 18, RBC, Mononuclear, Polymorphonuclear, BoxCount };

/// Positions in the saved row.
enum Saved { Results = 1 };

class frmBodyFluid : public ResultForm {
public:
    frmBodyFluid();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override { Show_ReportFile("LabPrint_BodyFluid.RPT"); }

private:
    void Form_Load() override;
    QLayout* bottleTable();

    QWidget* fraMain = add<QWidget>("fraMain");
    ControlArray<TextBox> txtResult = addArray<TextBox>("txtResult", BoxCount);
    MultiLineBox* txtOthers = add<MultiLineBox>("txtOthers");
    MultiLineBox* txtRemarks = add<MultiLineBox>("txtRemarks");
};

frmBodyFluid::frmBodyFluid()
    : ResultForm("frmBodyFluid", {.flow = Flow::GuardedWithPrintFlag,
                                  .printVerifies = false,
                                  .savePrints = false,
                                  .medTechFrameHoldsButtons = false,
                                  .instrumentLock = true}) {
    Frame* cellCount = group("Total Cell Count", fields({{"WBC", txtResult[WBC]}, {"RBC", txtResult[RBC]}}));
    Frame* differential =
        group("DIFFERENTIAL COUNT", fields({{"Mononuclear cells (%)", txtResult[Mononuclear]},
                                            {"Polymorphonuclear cells (%)", txtResult[Polymorphonuclear]}}));
    fill(fraMain, column({
                      group("Physical Characteristics", bottleTable()),
                      grow(table({{grow(cellCount), grow(differential)},
                                  {group("Others", txtOthers), group("Remarks", txtRemarks)}})),
                  }));
    setBody(column({
        header({
            sampleFields(),
            {{"Method", txtMethod}, {"Date \\ Time Reported", reported}},
        }),
        grow(fraMain),
    }));
    // The save has no argument for it, so whatever was typed there would be lost.
    txtOthers->setEnabled(false);

    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.time});
    attachTimeChecks(*this, reported, submitted, lra);
    moveOnWithEnter(*this, {txtMethod, submitted.date, submitted.time, lra.time, finished.date, finished.time});
    moveOnWithEnter(*this, txtResult, EnterBy::Character);
}

QLayout* frmBodyFluid::bottleTable() {
    // The first row starts with an empty cell, so that the bottle captions stand above their boxes
    // and not above the characteristics.
    std::vector<Items> rows{{Item()}};
    for (int bottle = 1; bottle <= bottles; ++bottle)
        rows.front().push_back(QString("Bottle %1").arg(bottle));
    // Runs on from row to row without starting again. Volume of bottle 3 is thus box 2 * 6 + 2 =
    // 14, and the last cell is box 17, just before WBC.
    int index = 0;
    for (const char* caption : characteristics) {
        Items& cells = rows.emplace_back(Items{caption});
        for (int bottle = 1; bottle <= bottles; ++bottle)
            cells.push_back(grow(txtResult[index++]));
    }
    return table(rows);
}

void frmBodyFluid::Form_Load() {
    ResultForm::Form_Load();
    Preset_Pickers(Get_ServerDate());
    // Comes after the presets, which were given the server time uncut, so that the finished moment
    // ends up without seconds. Fill_Results does the same after showing the saved header.
    finished.setValue(finished.toMinute());
    // Only the frame with the results is handed over. The header with the method and the times
    // lies outside it.
    Lock_ForInstrument({fraMain});
}

void frmBodyFluid::Fill_Results() {
    // Runs before the check for a saved result, so the header is loaded for a request that has
    // none yet.
    Load_ResultHeader();
    const auto saved = Get_ResultHcodes();
    if (!saved)
        return;

    Show_Header(*saved);
    finished.setValue(finished.toMinute());
    txtMethod->setText(Saved_Method());
    // Reads 22 values from position 1 on, so box 0 comes from position 1 and the last count from
    // position 22. The remarks are not part of that run and are fetched by name.
    setTexts(txtResult, saved->texts(Saved::Results, BoxCount));
    txtRemarks->setText(saved->text("Result25"));
}

bool frmBodyFluid::Save_Entries() {
    return Save_Skeleton({}, [this](const SaveStep& step) {
        cnLab().execute("Laboratory..Lab_Save_BodyFluids",
                        {step.mode, step.requestNum, step.submitted, step.lra, step.sampleNumber, texts(txtResult),
                         txtRemarks->text(), txtMethod->text(), step.finished});
    });
}

const WindowRegistration<frmBodyFluid> registration("frmBodyFluid");

} // namespace

} // namespace ostravel
