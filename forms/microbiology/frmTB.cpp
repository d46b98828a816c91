/*
 * Shows, edits, saves and prints the tuberculosis culture result of one request. The constructor
 * builds the two pages and, on the way, the option pairs in `answers`, one for each entry of
 * `drugs`. Fill_Results copies the stored record into the controls, Save_Entries sends their
 * contents back in one procedure call, and Print_Result reads the record again. The request number
 * in `state` is the key for reading and printing. Since `answers` and `drugs` are matched by
 * index, they must keep the same order.
 */
#include "forms/microbiology/CultureForm.h"
#include "forms/microbiology/checkSets.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

struct Drug {
    /// Also the name of its stored column.
    const char* caption;
    const char* options;
};
// The order matters to the save, which passes the answers by position, while Fill_Results reads
// them back by caption. Moving an entry would send a drug's answer in another one's place, and
// rewording a caption would make the read ask for another column.
constexpr Drug drugs[] = {
    {"Streptomycin", "optStrep"}, {"Isoniazid", "optIso"},     {"Rifampicin", "optRif"},
    {"Etambutol", "optEtam"},     {"Pyrazinamide", "optPyra"},
};

/// The options Resistant and Sensitive. An answer is stored as the index of the chosen one, and no answer as nothing.
using Answer = ControlArray<QRadioButton>;

QString storedAnswer(const Answer& answer) {
    // The distance from the first button is the index, so Sensitive gives "1". Resistant gives
    // "0", which is why a missing answer has to be an empty string and not a zero.
    const auto chosen = std::ranges::find_if(answer, &QRadioButton::isChecked);
    return chosen == answer.end() ? QString() : QString::number(chosen - answer.begin());
}

// Compares texts instead of converting the stored one to a number, because an empty text would
// convert to 0 and check Resistant. A text that matches neither index changes nothing, and a
// button that is already checked stays so.
void showAnswer(const Answer& answer, const QString& stored) {
    for (qsizetype index = 0; index < answer.size(); ++index)
        if (trimBlanks(stored) == QString::number(index))
            answer[index]->setChecked(true);
}

class frmTB : public CultureForm {
public:
    frmTB();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override;

private:
    QLayout* findings();
    Frame* susceptibility();
    std::optional<Record> readResult() const {
        return cnLab().execute("LABORATORY..Lab_GetResultTB", {state.strRequestNum}).first();
    }

    Tabs* SSTab1 = add<Tabs>("SSTab1");
    MultiLineBox* txtPreReport = add<MultiLineBox>("txtPreReport");
    TextBox* txtSpecimen = add<TextBox>("txtSpecimen");
    ComboBox* cboAFB = add<ComboBox>("cboAFB");
    CheckSet chkLJ = addCheckSet(*this, "chkLJ", {"Positive for M. TB", "Positive for MOTT"});
    CheckSet chkMGIT = addCheckSet(
        *this, "chkMGIT",
        {"No growth after 8 weeks of culture", "No growth after 42 days of culture", "Positive for Acid Fast Bacilli"});
    TextBox* txtDays = add<TextBox>("txtDays");
    TextBox* txtHrs = add<TextBox>("txtHrs");
    CheckSet chkID = addCheckSet(*this, "chkID", {"M. Tuberculosis", "MOTT"});
    // Filled by susceptibility(), which the constructor calls. Loading and saving loop over this
    // list, so they depend on that call.
    QList<Answer> answers;
    MultiLineBox* txtOthers = add<MultiLineBox>("txtOthers");
};

frmTB::frmTB() : CultureForm("frmTB", {.apostropheGuard = false}) {
    cboAFB->addItems({"No AFB seen", "1+", "2+", "3+"});
    const Page preliminary{"TB Preliminary Report", fill(add<Frame>("Frame2", "RESULT :"), txtPreReport)};
    const Page result{"TB Result", fill(add<QWidget>("Frame1"),
                                        row({grow(findings()),
                                             grow(column({susceptibility(), grow(group("Others :", txtOthers))}))}))};
    setBody(column({cultureHeader(), grow(pages(SSTab1, {preliminary, result}))}));
    // Opens the form on the second page, the final result, although the preliminary report comes
    // first in the tab order.
    SSTab1->setCurrentIndex(1);
}

QLayout* frmTB::findings() {
    QLayout* timeToPositivity =
        row({"After", withWidth(txtDays, 70), "days", withWidth(txtHrs, 70), "hours of culture", stretch()});
    return column({
        fields({{"Specimen", txtSpecimen}, {"AFB SMEAR", cboAFB}}),
        group("Culture", column({heading("Conventional:  (Lowenstein Jensen)"), row(itemsOf(chkLJ)),
                                 heading("MGIT 960: (BD)"), column(itemsOf(chkMGIT)), timeToPositivity})),
        group("IDENTIFICATION", row(itemsOf(chkID))),
    });
}

Frame* frmTB::susceptibility() {
    constexpr int optionWidth = 90;
    const auto pair = [](QWidget* resistant, QWidget* sensitive) {
        return row({withWidth(resistant, optionWidth), withWidth(sensitive, optionWidth), stretch()});
    };
    std::vector<Field> rows{{heading("Drug"), pair(heading("Resistant"), heading("Sensitive"))}};
    for (const Drug& drug : drugs) {
        // Options exclude each other within one parent.
        auto* holder = add<QWidget>(QString("Picture1(%1)").arg(answers.size()));
        // The list's size named the holder above, so the new entry may be added only after it: the
        // first drug gets Picture1(0). The reference stays good until the next emplaceBack, which
        // can move the elements, so it is not kept beyond this pass.
        const Answer& answer = answers.emplaceBack(addArray<QRadioButton>(drug.options, 2));
        rows.push_back({withMinimumSize(new Label(drug.caption), 130, 22), fill(holder, pair(answer[0], answer[1]))});
    }
    return group("DRUG SUSCEPTIBILITY", fields(rows));
}

void frmTB::Fill_Results() {
    GetResult();
    const auto saved = readResult();
    // Without a stored record the controls keep what they hold; nothing is cleared here.
    if (!saved)
        return;
    txtPreReport->setText(saved->text("PreReport"));
    txtSpecimen->setText(saved->text("Specimen"));
    cboAFB->setText(saved->text("AFBSmear"));
    tick(chkLJ, saved->text("Conventional"));
    tick(chkMGIT, saved->text("MGIT"));
    txtDays->setText(saved->text("Days"));
    txtHrs->setText(saved->text("Hours"));
    tick(chkID, saved->text("Identification"));
    for (qsizetype index = 0; index < answers.size(); ++index)
        showAnswer(answers[index], saved->text(drugs[index].caption));
    txtOthers->setText(saved->text("Others"));
}

bool frmTB::Save_Entries() {
    return Save_Skeleton({.finishedInLogbook = true}, [this](const SaveStep& step) {
        QStringList susceptibilities;
        // Gives one string for each drug, empty ones included, so that an unanswered drug keeps
        // its place. If only Isoniazid is marked Resistant, the list is "", "0", "", "", "".
        std::ranges::transform(answers, std::back_inserter(susceptibilities), storedAnswer);
        cnLab().execute("LABORATORY..LAB_Save_ResultTB",
                        {step.requestNum, trimBlanks(txtSpecimen->text()), trimBlanks(cboAFB->text()),
                         indexString(chkLJ), indexString(chkMGIT), trimBlanks(txtDays->text()),
                         trimBlanks(txtHrs->text()), indexString(chkID), susceptibilities,
                         trimBlanks(txtOthers->text()), trimBlanks(txtPreReport->text())});
    });
}

void frmTB::Print_Result() {
    const auto saved = readResult();
    // Judged by the stored record and not by the text box, so typing that is not yet saved has no
    // effect. The flag is empty without a record, "1" when its specimen is blank and "2" when it
    // has one.
    const char* specimenFlag = !saved ? "" : trimBlanks(saved->text("Specimen")).isEmpty() ? "1" : "2";
    Show_ReportFile("LabPrint_TB.rpt", {state.strRequestNum, specimenFlag}, "TB RESULT");
}

const WindowRegistration<frmTB> registration("frmTB");

} // namespace

} // namespace ostravel
