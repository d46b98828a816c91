/*
 * Edits a stool examination result made of pick lists, free texts and the charged reagent.
 * Form_Load brings in the choices and reagents, Fill_Results shows the saved row, and Save_Entries
 * sends the controls back. The pick lists form one array on the form but two separate runs in
 * storage, so loading joins the runs and saving splits the array, both at `secondRun`. The
 * reported moment is also stored in parts, which loading puts together and saving takes apart
 * again.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

constexpr char noParasite[] = "NO INTESTINAL PARASITE SEEN";

/// The pick lists. Those from 8 to 10 are hidden; each amoeba has two, for cysts and for trophozoites.
enum Finding {
    Color,
    Consistency,
    pH,
    OccultBlood,
    WBC,
    RBC,
    Bacteria,
    YeastCells,
    // Each amoeba's value is the index of its cysts list, and the trophozoites list is the next
    // one: 11 and 12, 13 and 14, 15 and 16. The amoebae() layout relies on this step of one.
    EntamoebaColi = 11,
    EntamoebaHistolytica = 13,
    Blastocystis = 15,
    FindingCount = 17,
};
/// The save and the saved row hold the findings in two runs. This one starts the second.
constexpr int secondRun = EntamoebaHistolytica;

enum Others { AmoebaOthers = 1, ChemicalOthers, MicroscopicOthers, OthersCount };

/// Positions in the saved row.
enum Saved { FirstRun = 1, SecondRun = 22 };

class frmFecalysis : public ResultForm {
public:
    frmFecalysis();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override { Show_ReportFile("LabPrint_Fecalysis.RPT"); }

private:
    void Form_Load() override;
    QWidget* findings();
    QLayout* amoebae();

    Tabs* sstbMain = add<Tabs>("sstbMain");
    // Includes the lists that are not laid out. They are loaded and saved with the rest, because
    // leaving them out would shift the positions of the lists after them.
    ControlArray<PickList> xCbo = addArray<PickList>("xCbo", FindingCount);
    ControlArray<MultiLineBox> rtfOthers = addArray<MultiLineBox>("rtfOthers", OthersCount, 2);
    TextBox* txtResult = add<TextBox>("txtResult");
    MultiLineBox* rtfComments = add<MultiLineBox>("rtfComments");
};

frmFecalysis::frmFecalysis()
    : ResultForm("frmFecalysis", {.flow = Flow::GuardedWithPrintFlag,
                                  .savePrintButton = Presence::Hidden,
                                  .medTechFrameHoldsButtons = false,
                                  .clearsOutcome = true,
                                  .reagents = ReagentOptions{.last = {"Supplier", "Suppliername", 800}}}) {
    setBody(column({
        header({{{"Sample  Number", txtAccNum}}, {reagents->field()}}),
        grow(pages(sstbMain, {{"Screen &1", findings()}, {"Screen 2", amoebae()}})),
    }));
    // The page cannot be opened while its tab is disabled, but its pick lists are still filled
    // from the saved row and sent with the save.
    sstbMain->setTabEnabled(1, false);

    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.time, .name = "ACCESSION NUMBER"});
    attachTimeChecks(*this, reported, submitted, lra);
    moveOnWithEnter(*this, {submitted.date, submitted.time, lra.date, lra.time, txtResult});
    moveOnWithEnter(*this, xCbo);
    // Replaces the whole text of the box, including anything already typed.
    onKey(txtResult, Qt::Key_F3, [this] { txtResult->setText(noParasite); });
}

QWidget* frmFecalysis::findings() {
    Frame* physical =
        group("Physical Examination", fields({{"Color: ", xCbo[Color]}, {"Consistency: ", xCbo[Consistency]}}));
    Frame* chemical = group(
        "Chemicall Examination",
        fields({{"pH: ", xCbo[pH]}, {"Occult Blood: ", xCbo[OccultBlood]}, {"Others: ", rtfOthers[ChemicalOthers]}}));
    Frame* microscopic = group("Microscopic Examination", fields({{"WBC/hpf: ", xCbo[WBC]},
                                                                  {"RBC/hpf: ", xCbo[RBC]},
                                                                  {"Bacteria: ", xCbo[Bacteria]},
                                                                  {"Yeast cells: ", xCbo[YeastCells]},
                                                                  {"Others: ", rtfOthers[MicroscopicOthers]}}));
    Frame* parasites =
        group("PARASITES or OVA", fields({{"RESULT: ", txtResult}, {{}, hint(QString("Press F3 : ") + noParasite)}}));
    return fill(add<QWidget>("fraMain"), column({
                                             row({grow(column({physical, chemical})), grow(microscopic)}),
                                             parasites,
                                             grow(group("REMARKS", rtfComments)),
                                         }));
}

QLayout* frmFecalysis::amoebae() {
    // Takes the index of the cysts list and finds the trophozoites list right after it.
    const auto amoeba = [this](const QString& name, Finding cysts) {
        return grow(group(name, fields({{"Cysts: ", xCbo[cysts]}, {"Trophozoite: ", xCbo[cysts + 1]}})));
    };
    return column({
        heading("AMOEBA"),
        row({amoeba("Entamoeba coli", EntamoebaColi), amoeba("Entamoeba histolytica", EntamoebaHistolytica),
             amoeba("Blastocytis hominis", Blastocystis)}),
        grow(fields({{"Others: ", rtfOthers[AmoebaOthers]}})),
    });
}

void frmFecalysis::Form_Load() {
    ResultForm::Form_Load();
    Preset_Pickers(wallClockNow());
    Load_PickLists(xCbo, "Lab_Load_FecalysisValues");
    reagents->Load_Reagents();
}

void frmFecalysis::Fill_Results() {
    // With no saved result the form stays as Form_Load left it, with its preset times.
    const auto saved = Get_ResultHcodes();
    if (!saved)
        return;

    // The reported moment is part of the result here, not the header's ResultDate.
    txtAccNum->setText(saved->text("AccessionNum"));
    const QDateTime submittedAt = saved->dateTime("samplesubmitted");
    const QDateTime lraAt = saved->dateTime("lratime");
    // The date and the time of the report come from two columns, and each value carries a part
    // that is not used. If Result35 holds a Monday at 00:00 and Result36 holds 14:30 on some other
    // day, the moment is that Monday at 14:30.
    const QDateTime reportDate = saved->dateTime("Result35");
    const QDateTime reportTime = saved->dateTime("Result36");
    submitted.setValue(submittedAt);
    // The pickers show this moment cut to the minute, while the uncut value is the one remembered
    // below.
    lra.setValue(toMinute(lraAt));
    reported.date->setValue(reportDate);
    reported.time->setValue(reportTime);
    // Remembers the moments as they were read, not as the pickers show them, so a value shortened
    // for display does not replace the stored one here.
    rememberSavedMoments(
        {{reported, wallClock(reportDate.date(), reportTime.time())}, {submitted, submittedAt}, {lra, lraAt}});

    // The first run has 13 lists, indexes 0 to 12, at positions 1 to 13. The second has 17 - 13 =
    // 4 lists, indexes 13 to 16, at positions 22 to 25. Joined in this order they match the array
    // again, and the texts kept apart from both runs are read by name.
    setTexts(xCbo, saved->texts(Saved::FirstRun, secondRun) + saved->texts(Saved::SecondRun, FindingCount - secondRun));
    txtResult->setText(saved->text("result18"));
    rtfOthers[ChemicalOthers]->setText(saved->text("result19"));
    rtfComments->setText(saved->text("result20"));
    rtfOthers[MicroscopicOthers]->setText(saved->text("result21"));
    reagents->Show_ChargedReagent();
}

bool frmFecalysis::Save_Entries() {
    return Save_Skeleton({.verifyBefore = false, .statementsLast = true}, [this](const SaveStep& step) {
        // Read once and then split, so both runs come from the same state of the lists. first(13)
        // and sliced(13) together cover all 17 without overlap.
        const QStringList picked = texts(xCbo);
        // The moment is sent three ways, as a date, as a time and as both together. Taking them
        // from one value keeps them in agreement.
        const QDateTime moment = reported.value();
        // Values go by position, so the empty strings must stay: without one, the values after it
        // would move up a place.
        cnLab().execute("Laboratory..Lab_Save_Fecalysis",
                        {step.mode, step.requestNum, step.submitted, step.lra, step.sampleNumber,
                         picked.first(secondRun), "", "", dateText(moment.date()), timeTextWithSeconds(moment.time()),
                         txtResult->text(), rtfComments->text(), rtfOthers[ChemicalOthers]->text(),
                         rtfOthers[MicroscopicOthers]->text(), "", dateTimeTextWithSeconds(moment),
                         picked.sliced(secondRun), ""});
    });
}

const WindowRegistration<frmFecalysis> registration("frmFecalysis");

} // namespace

} // namespace ostravel
