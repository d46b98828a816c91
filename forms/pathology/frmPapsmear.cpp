/*
 * Shows, loads, saves and prints a Pap smear result made of 47 tick boxes, three explaining texts,
 * remarks, dates and people. The row of a finding in the table is also its Box value, its index in
 * chkPaps and its place in the stored text, so screens and storage agree without a mapping.
 * Fill_Results unpacks the stored texts into the controls, and Save_Entries packs them again in
 * the same order. Both ways rely on fieldSeparator, so saving refuses an explaining text that
 * contains it.
 */
#include "forms/pathology/EarlierPapLayout.h"
#include "forms/pathology/PathologyForm.h"
#include "forms/pathology/checkGroups.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

struct Finding {
    /// How many findings stand above the one that it details.
    int depth;
    const char* caption;
};

/// The check-list. A finding's position here is its position in the stored text.
constexpr Finding findings[] = {
    {0, "Cervical"},
    {0, "Vaginal"},
    {0, "Conventional Papsmear"},
    {0, "Others:"},
    {0, "Liquid Based"},

    {0, "Satisfactory for Evaluation"},
    {0, "Unsatisfactory for Evaluation"},
    {1, "Specimen rejected/not processed:"},
    {1, "Specimen processed and examined but unsatisfactory for evaluation of epithelial abnormality bec. of :"},

    {0, "Negative for Intraepithelial Lesion or Malignancy"},
    {1, "Non-neoplastic findings (optional)"},
    {2, "Non-neoplastic cellular variations"},
    {3, "Squamous metaplasia"},
    {3, "Keratotic changes"},
    {3, "Tubal metaplasia"},
    {3, "Atropy"},
    {3, "Pregnancy-associated changes"},
    {2, "Reactive Cellular changes associated with:"},
    {3, "Inflammation (includes atypical repair)"},
    {3, "Radiation"},
    {3, "Intrauterine Contraceptive Device (IUD)"},
    {2, "Glandular cells status post hysterectomy"},

    {0, "Organisms:"},
    {1, "Shift in flora suggestive of bacterial vaginosis"},
    {1, "Trichomonas vaginalis"},
    {1, "Fungal organisms morphologically consistent with Candida spp."},
    {1, "Bacteria morphologically consistent with Actinomyces spp."},

    {0, "Squamous cell"},
    {1, "Atypical squamous cells"},
    {2, "of undetermined significance (ASC-US)"},
    {2, "cannot exclude HSIL (ASC-H)"},
    {1, "Low-grade squamous intraepithelial lesion (LSIL) encompassing: HPV/mild dysplasia/CIN 1"},
    {1, "High-grade squamous intraepithelial lesion (HSIL) encompassing: moderate and severe dysplasia CIS/CIN 2 and "
        "CIN 3"},
    {2, "with features suspicoius for invasion"},
    {0, "Squamous cell carcinoma"},

    {0, "Glandular Cell"},
    {1, "Atypical glandular cells of undetermined significance"},
    {2, "Adenocarcinoma"},
    {3, "Endocervical"},
    {3, "Endometrial"},
    {3, "Extrauterine"},
    {3, "Not otherwise specified"},
    {0, "Other malignant neoplasm:"},
    {1, "Endometrial cells (in a woman) aged >/=  45 years"},
    {2, "Specify if  \"negative for squamous intraepithelial lesion\""},

    {1, "Cellular changes consistent with cytomegalovirus"},
    {1, "Cellular changes consistent with herpes simplex Virus"},
};

/// Positions in the check-list: single boxes, and the first box of each section.
enum Box {
    Cervical,
    Vaginal,
    Conventional,
    OtherMethod,
    LiquidBased,
    Satisfactory,
    Unsatisfactory,
    Rejected,
    Processed,
    FirstNegative,
    // From here on the section starts are written out and must equal row numbers of the table.
    // "Organisms:" is row 22 counted from 0, because the section before it fills rows 9 to 21.
    FirstOrganism = 22,
    FirstSquamous = 27,
    FirstGlandular = 35,
    FirstVirus = 45,
    BoxCount = 47,
};
// Stops the build when a finding is added or removed without a new BoxCount. Swapped rows pass
// unnoticed, and they would change the meaning of ticks already stored.
static_assert(std::size(findings) == BoxCount);

/// For each box of txtLMP, the finding that it explains.
constexpr std::array explainedBoxes{OtherMethod, Rejected, Processed};

// Counted from 0, so this is the page "&4. Remarks".
constexpr int remarksPage = 3;

QStringList findingCaptions() {
    QStringList captions;
    for (const Finding& finding : findings)
        captions << finding.caption;
    return captions;
}

class frmPapsmear : public PathologyForm {
public:
    frmPapsmear();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override;

private:
    Item screen1();
    /// One column of the check-list, from runs of boxes that each end before their second index.
    QBoxLayout* checkList(std::initializer_list<std::pair<Box, Box>> runs);
    QString Pack_Specimen() const;
    QString Pack_SpAdequacy() const { return texts(txtLMP).join(fieldSeparator); }
    void Unpack_Specimen(const QString& text);
    void Unpack_SpAdequacy(const QString& text);

    Tabs* sstbPapSmear = add<Tabs>("sstbPapSmear");
    CheckGroup chkPaps = addChecks(*this, "chkPaps", findingCaptions());
    // txtLMP[n] explains the finding explainedBoxes[n]: index 0 goes with "Others:", 1 and 2 with
    // the two reasons below "Unsatisfactory for Evaluation".
    ControlArray<TextBox> txtLMP = addArray<TextBox>("txtLMP", explainedBoxes.size());
    MultiLineBox* txtRemarks = add<MultiLineBox>("txtRemarks");
    EarlierPapLayout earlierLayout{*this};
};

// The two screens together place every box once: screen1 takes positions 0 to 26, 45 and 46, and
// the two columns here take 27 to 44. A box outside these runs would still be packed and saved.
frmPapsmear::frmPapsmear()
    : PathologyForm("frmPapsmear", {.apostropheGuard = false, .sampleNumberBox = "txtCytology"}) {
    const Item screen2 = group("Epithelial Cell Abnormalities", row({grow(checkList({{FirstSquamous, FirstGlandular}})),
                                                                     grow(checkList({{FirstGlandular, FirstVirus}}))}));
    setBody(column({
        header({{{"Cytology No.", txtAccNum}},
                {{"Date Received", submitted}, {"Date Released", lra}},
                {{"Attending Physician", physician.boxes()}}}),
        grow(pages(sstbPapSmear, {{"Screen &1", screen1()},
                                  {"Screen &2", screen2},
                                  {"Screen &3", group("Comments/Remarks/Recommendations:", txtRemarks)},
                                  {"&4. Remarks", earlierLayout.remarksPage()}})),
    }));
    sstbPapSmear->setTabEnabled(remarksPage, false);
    fill(add<Frame>("fraReader", "Reader"), reader.boxes());
    fill(add<Frame>("fraResident", "Resident Pathologist"), resident.boxes());
    fill(add<Frame>("fraReported", "Date \\ Time Reported"), reported);
    moveOnWithEnter(*this, {txtAccNum});
    cmdExam->setObjectName("cmdExam(0)");
}

// Positions 0 to 4 are placed by hand, because "Others:" shares its line with txtLMP[0]. The virus
// findings stand below the organisms on the screen, although they come last in the stored text.
Item frmPapsmear::screen1() {
    QGridLayout* specimen = table({
        {chkPaps[Cervical], chkPaps[Vaginal]},
        {heading("Method:")},
        {chkPaps[Conventional], chkPaps[LiquidBased]},
        {span(row({chkPaps[OtherMethod], grow(txtLMP[0])}), 2)},
    });
    return column({
        row({grow(group("Specimen", specimen)),
             grow(group("Specimen Adequacy", checkList({{Satisfactory, FirstNegative}})), 2)}),
        grow(group("Interpretation Result",
                   row({grow(checkList({{FirstNegative, FirstOrganism}})),
                        grow(checkList({{FirstOrganism, FirstSquamous}, {FirstVirus, BoxCount}}))}))),
    });
}

// Since a run stops before its second index, the end of one run can start the next without a box
// appearing twice. {Satisfactory, FirstNegative} gives boxes 5 to 8 in six lines: txtLMP[1]
// follows box 7 and txtLMP[2] follows box 8, each one step deeper than its finding.
QBoxLayout* frmPapsmear::checkList(std::initializer_list<std::pair<Box, Box>> runs) {
    Items lines;
    for (const auto& [first, end] : runs) {
        for (int box = first; box < end; ++box) {
            lines.push_back(indented(chkPaps[box], findings[box].depth));
            if (const auto explained = std::ranges::find(explainedBoxes, box); explained != explainedBoxes.end())
                lines.push_back(indented(txtLMP[explained - explainedBoxes.begin()], findings[box].depth + 1));
        }
    }
    lines.push_back(stretch());
    // Set close, so that the longest column still fits a laptop's screen.
    QBoxLayout* layout = column(lines);
    layout->setSpacing(0);
    return layout;
}

// A request without a stored result gets preset date pickers, based on the server's clock and not
// the workstation's, and nothing else is filled.
void frmPapsmear::Fill_Results() {
    const auto saved = cnLab().execute("LABORATORY..Lab_GetResultPapsmear", {state.strRequestNum}).first();
    if (!saved)
        return Preset_Pickers(toMinute(Get_ServerDate()));

    txtAccNum->setText(saved->text("CytologyNum"));
    Show_Moments(*saved);
    txtRemarks->setText(saved->text("Remarks"));
    Unpack_Specimen(saved->text("Specimen"));
    Unpack_SpAdequacy(saved->text("SpAdequacy"));
}

// An unticked box needs its entry too, because Unpack_Specimen finds a box by counting entries.
QString frmPapsmear::Pack_Specimen() const {
    QStringList digits;
    for (const QAbstractButton* box : chkPaps)
        digits << digitOf(box);
    return digits.join(fieldSeparator);
}

void frmPapsmear::Unpack_Specimen(const QString& text) {
    const QStringList values = text.split(fieldSeparator);
    // Going over the boxes and not the entries gives every box a state, so no tick of an earlier
    // result stays. If the text is too short, value() returns an empty string; surplus entries are
    // ignored.
    for (int box = 0; box < BoxCount; ++box)
        chkPaps[box]->setChecked(isTicked(values.value(box)));
}

// With "|" as separator, "a|b|c|d" puts "a" and "b" in the first two boxes and "c|d" in the last.
// The last box must be set after setTexts, or it would not keep the whole rest. Such a result
// cannot be saved again until the user removes the separator.
void frmPapsmear::Unpack_SpAdequacy(const QString& text) {
    setTexts(txtLMP, text.split(fieldSeparator));
    // Older results can hold a typed separator. None of their text is dropped.
    txtLMP.last()->setText(text.section(fieldSeparator, txtLMP.size() - 1));
}

// The check comes before anything is stored: a separator typed in txtLMP[0] would shift the two
// texts after it when the result is read back.
bool frmPapsmear::Save_Entries() {
    for (qsizetype index = 0; index < txtLMP.size(); ++index) {
        if (txtLMP[index]->text().contains(fieldSeparator)) {
            notSavedMessage(QString("The text for \"%1\" cannot contain the character \"|\". Remove it and save again.")
                                .arg(findings[explainedBoxes[index]].caption));
            return false;
        }
    }
    // Save_PapSmear supplies the mode, numbers and dates of the step, and the controls are read
    // when the step runs. Arguments go by position, so the empty strings must stay to keep later
    // values in place.
    return Save_PapSmear(txtRemarks->text(), [this](const SaveStep& step) {
        cnLab().execute("Laboratory..Lab_Save_Papsmear",
                        {step.mode, step.requestNum, step.sampleNumber, "", Pack_Specimen(), Pack_SpAdequacy(), "", "",
                         "", reported.text(), txtRemarks->text(), step.submitted, step.lra, reader.code->text(),
                         physician.code->text(), physician.name->text(), resident.code->text()});
    });
}

// Takes its values from state and reads no control, so entries not yet saved are not passed to the
// report.
void frmPapsmear::Print_Result() {
    Show_ReportFile("LabPrint_Papsmear.RPT",
                    {state.strHospitalTitle, state.strHospitalAddress, state.strEmployeeName, state.strPathologist,
                     state.strRequestNum},
                    papSmearCaption);
}

// The constructor of this object runs at program start and ties the name to the class, which other
// files cannot name because of the unnamed namespace.
const WindowRegistration<frmPapsmear> registration("frmPapsmear");

} // namespace

} // namespace ostravel
