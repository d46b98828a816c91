/*
 * Records a Pap smear as text boxes, pairs of options and groups of check boxes spread over two
 * tabs. Pairs are stored as one flag and groups as digit strings, with digitGroups tying each
 * group to its column, so that loading and saving use the same table. Fill_Results spreads a saved
 * row over the controls; Save_Entries packs them again and hands its statement to Save_PapSmear,
 * which runs it within the common save sequence.
 */
#include "forms/pathology/PathologyForm.h"
#include "forms/pathology/checkGroups.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

/// A pair of options is stored as whether its first one is chosen.
QString packFlag(const CheckGroup& pair) {
    // The second option needs no digit of its own: "0" stands for it, and also for a pair in which
    // nothing is chosen.
    return digitOf(pair.first());
}

// Always chooses one of the two, and the exclusive group clears the other. An unset flag therefore
// shows as the second option, such as "No" for optPregnant.
void unpackFlag(const CheckGroup& pair, bool first) {
    pair[first ? 0 : 1]->setChecked(true);
}

/// The Pap smear report in check groups. No examination opens it.
class frmPap_Smear : public PathologyForm {
public:
    frmPap_Smear();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override;

private:
    Item screen1();
    Item screen2();
    QWidget* frame(const QString& name, const QString& caption, const Item& content) {
        return fill(add<Frame>(name, caption), content);
    }

    TextBox* txtGravida = add<TextBox>("txtGravida");
    TextBox* txtPara = add<TextBox>("txtPara");
    TextBox* txtLMP = add<TextBox>("txtLMP");
    TextBox* txtMI = add<TextBox>("txtMI");
    MultiLineBox* txtClinical = add<MultiLineBox>("txtClinical");
    MultiLineBox* txtUnsatisfactory = add<MultiLineBox>("txtUnsatisfactory", 2);
    MultiLineBox* txtRemarks = add<MultiLineBox>("txtRemarks", 4);

    CheckGroup optPregnant = addOptions(*this, "optPregnant", {"Yes", "No"});
    CheckGroup optCondition = addOptions(*this, "optCondition", {"Satisfactory", "Unsatisfactory"});
    CheckGroup optGeneral = addOptions(*this, "optGeneral",
                                       {"Negative for intraepithelial lesion or malignancy", "Benign Cellular Changes",
                                        "Epithelial Cell Abnormality"});
    // Shares the Inflammation string with chkPresent, its own two digits first: Present with
    // Moderate is stored as "10010".
    CheckGroup optInflame = addOptions(*this, "optInflame", {"Present", "Absent"});
    CheckGroup chkPresent = addChecks(*this, "chkPresent", {"Mild", "Moderate", "Severe"});
    CheckGroup chkOrganism =
        addChecks(*this, "chkOrganism",
                  {"Lactobacilli", "Monilia", "Intracellular diplococci", "Trichomonas", "Gardnerella", "Others"});
    // The order serves both the Benign string and the layout: screen2 splits the list before
    // "Absent", the sixth caption. A caption added before it must move benignAbsent too, and
    // shifts the digits of saved rows.
    CheckGroup chkBenign = addChecks(*this, "chkBenign",
                                     {"Present", "Metaplasia", "Reactive/Inflammatory", "IUD-Related",
                                      "Multinucleated Giant Cells", "Absent", "Reparative", "Radiation", "Atrophic"});
    CheckGroup optEpith = addOptions(*this, "optEpith", {"Present", "Absent"});
    CheckGroup chkSquamous =
        addChecks(*this, "chkSquamous",
                  {"ASCUS", "LGSIL - HPV and CIN I", "HGSIL - CIN 2 and 3, CIS", "Squamous Cell Carcinoma"});
    CheckGroup chkGlandular = addChecks(*this, "chkGlandular",
                                        {"Glandular Cells in a Postmenopausal woman", "AGCUS",
                                         "Endocervical Adenocarcinoma", "Endometrial Adenocarcinoma"});
    CheckGroup optHormonal =
        addOptions(*this, "optHormonal", {"Compatible w/ Age and History", "Incompatible w/ Age and History"});

    /// The digit strings, by the column in which each comes back.
    const std::map<QString, CheckGroup> digitGroups{
        {"Benign", chkBenign},     {"Inflammation", optInflame + chkPresent},
        {"Organism", chkOrganism}, {"Category", optGeneral},
        {"Squamous", chkSquamous}, {"Glandular", chkGlandular},
    };
};

// The base is told to let the resident's browse button search for everyone, whatever is in the
// code box; Enter in that box still searches for the typed code.
frmPap_Smear::frmPap_Smear()
    : PathologyForm("frmPap_Smear",
                    {.flow = Flow::Simple,
                     .longCaptions = true,
                     .historyKey = false,
                     .apostropheGuard = false,
                     .sampleNumberBox = "txtCytology"},
                    ResidentSearch::Everyone) {
    setBody(pages(add<Tabs>("sstbPapSmear"), {{"Screen 1", screen1()}, {"Screen 2", screen2()}}));
    reported.time->setDisplayFormat("HH:mm:ss");
    setButtonTips("For Med Tech");
    moveOnWithEnter(*this, {txtAccNum});
    cmdExam->setObjectName("cmdExam(1)");

    // Gives each pair that is stored as a flag a starting choice: not pregnant, satisfactory, no
    // epithelial abnormality, hormonally compatible. Saved untouched, these become "0", "1", "0"
    // and "1". optGeneral and optInflame get none and would be stored as "000" and "00".
    for (QAbstractButton* option : {optPregnant[1], optCondition[0], optEpith[1], optHormonal[0]})
        option->setChecked(true);
}

Item frmPap_Smear::screen1() {
    const Item history = column({
        fields({{"Gravida", txtGravida}, {"Para", txtPara}, {"L.M.P.", txtLMP}}),
        frame("Frame15", "Pregnant", checkRow(optPregnant)),
        stretch(),
    });
    return column({
        row({grow(column({header({{{"Cytology No.", txtAccNum}, {"Date Received", submitted}, {"Date Released", lra}}},
                                 "Frame1"),
                          frame("Frame5", "Date \\ Time Reported", reported), stretch()})),
             grow(column({frame("Frame7", "Reader", reader.boxes()),
                          frame("Frame8", "Attending Physician", physician.boxes()),
                          frame("Frame13", "Resident Pathologist", resident.boxes())}))}),
        grow(frame("Frame14", {}, row({history, grow(frame("Frame16", "Clinical Comments :", txtClinical))}))),
    });
}

Item frmPap_Smear::screen2() {
    // An index into chkBenign: buttons 0 to 4 fill the left column and 5 to 8 the right one. The
    // split is for display only, since packDigits still runs through all nine in order.
    constexpr int benignAbsent = 5;
    const Item benign =
        row({grow(checkColumn(chkBenign.first(benignAbsent))), grow(checkColumn(chkBenign.mid(benignAbsent)))});
    const Item epithelial =
        column({checkRow(optEpith), row({grow(frame("Frame9", "SQUAMOUS CELL", checkColumn(chkSquamous))),
                                         grow(frame("Frame10", "GLANDULAR CELL", checkColumn(chkGlandular)))})});
    // The two optInflame buttons are placed apart, with the grades of chkPresent set in between
    // them. They still exclude each other, because their QButtonGroup does this and not the frame.
    return column({
        row({grow(frame("fraA", "ADEQUACY OF SMEAR", column({checkRow(optCondition), txtUnsatisfactory}))),
             grow(frame("fraB", "GENERAL CATEGORIZATION", checkColumn(optGeneral))),
             grow(frame("Frame3", "INFLAMMATION",
                        column({optInflame[0], indented(checkRow(chkPresent)), optInflame[1], stretch()})))}),
        frame("Frame4", "ORGANISMS PRESENT", checkRow(chkOrganism)),
        row({grow(frame("Frame2", "Benign Cellular Changes", benign)),
             grow(frame("Frame6", "Epithelial Cell Abnormalities", epithelial))}),
        grow(row({frame("Frame11", "HORMONAL EVALUATION", column({row({"MI", grow(txtMI)}), checkColumn(optHormonal)})),
                  grow(frame("Frame12", "REMARKS AND RECOMMENDATIONS:", txtRemarks))})),
    });
}

// For a new result only the pickers are preset, and the constructor's choices stay. For a saved
// row each pair and digit group is set anew, so nothing of those choices remains.
void frmPap_Smear::Fill_Results() {
    const auto saved = cnLab().execute("LABORATORY..Lab_Get_ResultPapsmear", {state.strRequestNum}).first();
    if (!saved)
        return Preset_Pickers(toMinute(Get_ServerDate()));

    txtAccNum->setText(saved->text("CytologyNum"));
    Show_Moments(*saved);
    txtGravida->setText(saved->text("Gravida"));
    txtPara->setText(saved->text("Para"));
    txtLMP->setText(saved->text("LMP"));
    txtClinical->setText(saved->text("ClinicalComments"));
    txtUnsatisfactory->setText(saved->text("SmearRemarks"));
    txtMI->setText(saved->text("MI"));
    txtRemarks->setText(saved->text("Remarks"));
    unpackFlag(optPregnant, saved->flag("Pregnant"));
    unpackFlag(optCondition, saved->flag("Smear"));
    unpackFlag(optEpith, saved->flag("Epithelial"));
    unpackFlag(optHormonal, saved->flag("Hormonal"));
    // The map's key is the column name. An empty column clears its whole group, and a "2" comes
    // back as a greyed box, which is saved as "2" again if the user does not click it.
    for (const auto& [name, buttons] : digitGroups)
        unpackDigits(buttons, saved->text(name));
}

// The lists are packed before the save sequence starts, whereas the boxes named inside the
// statement are read when it runs.
bool frmPap_Smear::Save_Entries() {
    // at() throws for a name that digitGroups lacks, so a misspelt column cannot be saved as an
    // empty string.
    const auto digits = [this](const char* name) { return packDigits(digitGroups.at(name)); };
    const auto trimmed = [](const auto* box) { return trimBlanks(box->text()); };
    // Each list is passed as a single argument, so the place of a field within it is all that
    // identifies it. Fields must keep their order, and an empty box must keep its empty entry.
    const QStringList history{packFlag(optPregnant), trimmed(txtGravida), trimmed(txtPara), trimmed(txtLMP),
                              trimmed(txtClinical)};
    const QStringList adequacy{packFlag(optCondition), trimmed(txtUnsatisfactory)};
    const QStringList findings{digits("Benign"), digits("Inflammation"), digits("Organism"), digits("Category")};
    const QStringList epithelial{packFlag(optEpith), digits("Squamous"), digits("Glandular")};

    // The remarks go two ways: to Save_PapSmear for the shared header and to the statement for the
    // result itself. The report's moment is not among the arguments, as Save_PapSmear puts it into
    // state.dteResultDate.
    return Save_PapSmear(txtRemarks->text(), [&](const SaveStep& step) {
        cnLab().execute("Laboratory..Lab_Save_ResultPapsmear",
                        {step.requestNum, step.sampleNumber, history, adequacy, findings, epithelial, trimmed(txtMI),
                         packFlag(optHormonal), txtRemarks->text(), reader.code->text(), step.submitted, step.lra,
                         physician.code->text(), physician.name->text(), resident.code->text()});
    });
}

// The report also needs the request's IdNum from the logbook. If no row is found, value(0) yields
// an empty text instead of reading past the end of the list, and the report is still opened.
void frmPap_Smear::Print_Result() {
    const Recordset logbook = cnLab().query("select IdNum from LABORATORY..tbLabLogbook where RequestNum = ?",
                                            {trimBlanks(state.strRequestNum)});
    Show_ReportFile("LabPrint_PapsmearQZR.RPT", {state.strRequestNum, logbook.texts("IdNum").value(0)},
                    papSmearCaption);
}

const WindowRegistration<frmPap_Smear> registration("frmPap_Smear");

} // namespace

} // namespace ostravel
