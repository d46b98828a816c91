/*
 * Records clotting tests for lupus anticoagulant on one tab and anticardiolipin antibodies with
 * remarks on another. Nine text boxes hold the readings; their enum order is the saved order,
 * while the tab order is set separately to follow the screen. Key handlers carry the user from the
 * first tab to the second, since hidden boxes cannot take the focus. Loading presets the times and
 * reads the reagents, and a saved row then fills the header, boxes, method and reagent.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

// This is the order of the saved row and of the save call. Kct stands before the DRVVT boxes here
// but after them in the tab order.
enum Box { ApttControl, ApttPatient, ApttMixing, Kct, DrvvtControl, DrvvtPatient, DrvvtRatio, IgG, IgM, BoxCount };
// The values are page indexes and must follow the order in which the constructor adds the pages.
enum Tab { LupusAnticoagulant, Antibodies };

/// The position of the first box in the saved row.
constexpr int firstSavedBox = 6;

// Shown as a legend beside the ratio. No code compares the typed ratio with these bands.
constexpr std::pair<const char*, const char*> ratioBands[] = {
    {"< 1.2", "Negative"},
    {"1.2 - 1.5", "Weak L.A. is present"},
    {"1.5 - 2.0", "Moderate L.A. is present"},
    {"> 2.0", "Strong L.A. is present"},
};

class frmAPAS : public ResultForm {
public:
    frmAPAS();

    void Fill_Results() override;
    void Print_Result() override;
    bool Save_Entries() override;

private:
    void Form_Load() override;
    void Init_Controls() { Preset_Pickers(toMinute(Get_ServerDate())); }
    /// No control is bound to it.
    [[maybe_unused]] void Show_AntibodyTab(int Index, int KeyCode);

    Items reading(const QString& caption, Box box, const Item& after);
    QWidget* patientValue(const QString& name, const QString& caption, Box box, const QString& unit,
                          const QString& range);
    QWidget* lupusAnticoagulant();
    QLayout* antibodies();
    void attachKeys();

    Tabs* sstbMain = add<Tabs>("sstbMain");
    ControlArray<TextBox> txtResult = addArray<TextBox>("txtResult", BoxCount);
    MultiLineBox* rtfComments = add<MultiLineBox>("rtfComments");
};

frmAPAS::frmAPAS()
    : ResultForm("frmAPAS", {.flow = Flow::SimpleWithPrintFlag,
                             .savePrints = false,
                             .longCaptions = true,
                             .reagents = ReagentOptions{.captionIndex = 13}}) {
    setBody(column({
        header({{{"Accession Number: ", txtAccNum}, {"Date Received: ", submitted}, {"Date Released: ", finished}},
                {{"Method: ", txtMethod}, reagents->field()}},
               "Frame1"),
        hidden(panel(fields({{"Date \\ Time Reported", reported}, {"LRA Logbook Time: ", lra}}))),
        grow(pages(sstbMain, {{"Lupus Anticoagulant Assay", lupusAnticoagulant()},
                              {"Anticardiolipin Antibodies", antibodies()}})),
    }));
    setButtonTips({});

    QWidgetList order{txtAccNum, submitted.date, submitted.time, finished.date};
    // Kct closes the first tab here, which is why attachKeys gives its Tab key a jump to the other
    // page. IgG and IgM follow, with the remarks after them.
    for (const Box box : {ApttControl, ApttPatient, ApttMixing, DrvvtControl, DrvvtPatient, DrvvtRatio, Kct, IgG, IgM})
        order << txtResult[box];
    setTabOrder(order << rtfComments << finished.time << txtMethod);
    attachKeys();
}

// Gives three cells: caption, box, and a unit or other item. The rows that span 3 in the tables
// rely on this number.
Items frmAPAS::reading(const QString& caption, Box box, const Item& after) {
    return {withMinimumSize(new Label(caption), 105), withWidth(txtResult[box], 140), grow(after)};
}

QWidget* frmAPAS::patientValue(const QString& name, const QString& caption, Box box, const QString& unit,
                               const QString& range) {
    return fill(add<Frame>(name, caption),
                table({reading("Patient's Value : ", box, unit), {span("Normal Range : " + range, 3)}}));
}

QWidget* frmAPAS::lupusAnticoagulant() {
    QWidget* aptt = fill(add<Frame>("fraSub(0)", "I. APTT"), table({reading("Control : ", ApttControl, "seconds"),
                                                                    reading("Patient : ", ApttPatient, "seconds"),
                                                                    reading("w/ Mixing : ", ApttMixing, "seconds")}));
    QWidget* kct = patientValue("fraSub(2)", "Kaolin Clotting Time (KCT)", Kct, "", "less than 0.16 (Rosner Index)");

    std::vector<Items> bands;
    for (const auto& [range, meaning] : ratioBands)
        bands.push_back({range, "=", grow(meaning)});
    QWidget* drvvt = fill(add<Frame>("fraSub(3)", "DRVVT Screen"),
                          table({reading("Control : ", DrvvtControl, "seconds"),
                                 reading("Patient : ", DrvvtPatient, "seconds"),
                                 reading("RATIO : ", DrvvtRatio, add<Label>("lblinterpret", "Interpretation")),
                                 {span(fill(add<Frame>("Frame2", "Interpretation"), table(bands)), 3)}}));
    return fill(add<QWidget>("fraMain"), row({grow(column({aptt, kct})), grow(drvvt)}));
}

QLayout* frmAPAS::antibodies() {
    return column({
        row({grow(patientValue("fraSub(1)", "Anti - cardiolipin IgG", IgG, "GPL", "less than 23 GPL")),
             grow(patientValue("fraSub(4)", "Anti - cardiolipin IgM", IgM, "MPL", "less than 11 MPL"))}),
        grow(fill(add<Frame>("Frame5", "Remarks"), rtfComments)),
    });
}

void frmAPAS::attachKeys() {
    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.time});
    attachTimeChecks(*this, reported, submitted, lra);
    moveOnWithEnter(*this, {txtMethod, submitted.date, submitted.time, lra.time, finished.date, finished.time});
    // The remarks box is visible when the antibody page is in front, so turning to that page puts
    // the cursor in the remarks.
    on(sstbMain, &QTabWidget::currentChanged, [this] {
        if (rtfComments->isVisible())
            rtfComments->setFocus();
    });

    for (TextBox* box : std::as_const(txtResult)) {
        // Typed characters are filtered against the digits and the decimal point.
        onKeyPress(box, [](QChar& character) { character = Filter_Key(character, "1234567890.", true); });
        // The ratio is left out because Enter has a different target there, set below.
        if (box != txtResult[DrvvtRatio])
            moveOnWithEnter(*this, {box});
    }
    // A plain Tab would lead from here to the release time, and the next result would be typed into that.
    const auto toAntibodies = [this] {
        // The page must change before the focus is set. The change itself sends the focus to the
        // remarks through the handler above, and the next line then moves it on to IgG. In the
        // other order the cursor would end up in the remarks.
        sstbMain->setCurrentIndex(Antibodies);
        txtResult[IgG]->setFocus(Qt::TabFocusReason);
    };
    // Enter in the ratio box goes straight to the antibodies and so passes over Kct, which is
    // reached by Tab.
    onKeyDown(txtResult[DrvvtRatio], [=](const Key& key) {
        if (key.isEnter())
            toAntibodies();
    });
    onKeyDown(txtResult[Kct], [=](Key& key) {
        // Consuming the key stops the normal Tab from moving the focus a second time. A Tab with a
        // modifier is not consumed and keeps its usual effect.
        key.consumed = key.code == Qt::Key_Tab && key.modifiers == Qt::NoModifier;
        if (key.consumed)
            toAntibodies();
    });
}

void frmAPAS::Show_AntibodyTab(int Index, int KeyCode) {
    if (KeyCode != '\r' || Index != 0)
        return;
    sstbMain->setCurrentIndex(Antibodies);
    sendTab();
}

void frmAPAS::Form_Load() {
    // The presets go in before the base load, so values that the base writes are not overwritten
    // by them.
    Init_Controls();
    ResultForm::Form_Load();
    reagents->Load_Reagents();
}

void frmAPAS::Fill_Results() {
    const auto saved = Get_ResultHcodes();
    // A result not yet saved ends here, before the header, method and charged reagent are read.
    // The presets from Form_Load remain.
    if (!saved)
        return;

    Show_Header(*saved);
    // The nine boxes take positions 6 to 14, from ApttControl to IgM. A box added to the enum
    // lengthens this run and the list of saved arguments alike.
    setTexts(txtResult, saved->texts(firstSavedBox, BoxCount));
    rtfComments->setText(saved->text("result20"));
    Load_ResultHeader();
    txtMethod->setText(Saved_Method());
    reagents->Show_ChargedReagent();
}

bool frmAPAS::Save_Entries() {
    // The readings are passed in enum order. The release time goes last, after the method, and the
    // logbook time keeps its own place near the front.
    return Save_Skeleton({.verifyBefore = false}, [this](const SaveStep& step) {
        cnLab().execute("Laboratory..Lab_Save_APAS",
                        {step.mode, step.requestNum, step.submitted, step.lra, step.sampleNumber, texts(txtResult),
                         rtfComments->text(), txtMethod->text(), step.finished});
    });
}

void frmAPAS::Print_Result() {
    Show_ReportFile("LabPrint_APAS.RPT", {state.strHospitalAddress, state.strRequestNum}, "");
}

const WindowRegistration<frmAPAS> registration("frmAPAS");

} // namespace

} // namespace ostravel
