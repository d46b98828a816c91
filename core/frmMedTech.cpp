/*
 * Records who performed and who verified a laboratory request, which pathologist answers for it,
 * and the department. Each person is held twice, as a name in a text box and as an identifier in a
 * member; Finish sends the identifiers. Loading clears them, fills them from the saved sign-off
 * and the default pathologist, and the Pick methods replace them from modal searches. RequestNum
 * has to be set before Finish, because the update is keyed by it, while loading goes by the number
 * in the shared state.
 */
#include "core/frmMedTech.h"

#include "core/SharedState.h"
#include "core/searches.h"
#include "platform/automation/errors.h"
#include "platform/data/formats.h"

namespace ostravel {

frmMedTech::frmMedTech() : Window("frmMedTech", " ") {
    auto* cmdPerformedBy = add<Button>("cmdPerformedBy", "...");
    auto* cmdPathologist = add<Button>("cmdPathologist", "...");
    auto* cboDepartment = add<ComboBox>("cboDepartment");
    auto* cmdBack = add<Button>("cmdBack", "&Back");
    auto* cmdFinish = add<Button>("cmdFinish", "&Finish");
    Label* Label2 = hint("To Search: Enter Lastname and Press ENTER Key of press the button beside the textbox.");
    Label2->setObjectName("Label2");
    Label2->setWordWrap(true);
    cboDepartment->addItems({"Emergency Room", "Intesive Care Unit", "Medical Ward", "Private Room", "OB Ward"});

    setContent(titleBand(picture(add<Label>("imgUsers"), QStyle::SP_DialogApplyButton),
                         add<Label>("lblRequestTitle", "MedTech")),
               fill(add<Frame>("Frame1"), table({
                                              {add<Label>("Label3", "Performed by:"),
                                               grow(withMinimumSize(txtPerformedBy, 280)), cmdPerformedBy},
                                              {add<Label>("Label1(1)", "Pathologist"), txtPathologist, cmdPathologist},
                                              {add<Label>("Label1(0)", "Verified by:"), txtMedTech, cmdMedTech},
                                              {add<Label>("Label4", "Department"), span(cboDepartment, 2)},
                                          })),
               row({grow(withMinimumSize(Label2, 290, 32)), cmdBack, cmdFinish}));
    setTabOrder({cmdFinish, cmdBack, txtMedTech, cmdPerformedBy, cmdMedTech, cmdPathologist, txtPathologist,
                 txtPerformedBy, cboDepartment});

    // The button and the Return key in the box run the same search. The button is exempt from
    // validation because Check_Verifier refuses an empty verifierID, and the search behind the
    // button is what fills it.
    const auto pickWith = [this](TextBox* box, Button* button, const std::function<void()>& pick) {
        skipValidation(button);
        onClick(button, pick);
        onKey(box, Qt::Key_Return, pick);
    };
    pickWith(txtPerformedBy, cmdPerformedBy, [this] { Pick_Staff(txtPerformedBy, performerID); });
    pickWith(txtMedTech, cmdMedTech, [this] { Pick_Staff(txtMedTech, verifierID); });
    pickWith(txtPathologist, cmdPathologist, [this] { Pick_Pathologist(); });
    // Finish sends txtDepartment, not the combo box. Form_Load puts the saved department there, so
    // that one is kept when the user chooses nothing here.
    onChoose(cboDepartment, [=, this] { txtDepartment->setText(cboDepartment->text()); });
    onValidate(txtMedTech, [this] { return Check_Verifier(); });
    onClick(cmdFinish, [this] { Finish(); });
    skipValidation(cmdBack);
    onClick(cmdBack, [this] {
        sharedState().blnSignOffCancelled = true;
        sharedState().blnBackToEdit = true;
        unload();
    });
}

void frmMedTech::Enable_Verifier(bool enable) {
    txtMedTech->setEnabled(enable);
    cmdMedTech->setEnabled(enable);
}

void frmMedTech::Form_Load() {
    // Nothing of an earlier showing may be sent for this request.
    verifierID.clear();
    performerID.clear();
    pathologistCode.clear();
    const SharedState& state = sharedState();
    if (const auto saved =
            cnLab().execute("LABORATORY..Lab_GetSelectedMedtech", {trimBlanks(state.strRequestNum)}).first()) {
        verifierID = saved->text("MedTechID");
        performerID = saved->text("PerformCode");
        txtDepartment->setText(saved->text("Department"));
        // A request without a performer is credited to the current employee. Upper case comes
        // first so that the mark is found in either case: "Name (Sgd.)" becomes "NAME (SGD.)" and
        // then "NAME ", with the blank left in place.
        if (trimBlanks(performerID).isEmpty()) {
            performerID = state.strEmployeeCode;
            txtPerformedBy->setText(state.strEmployeeName.toUpper().remove("(SGD.)"));
        } else {
            txtPerformedBy->setText(saved->text("Performer"));
            txtMedTech->setText(saved->text("MedTech"));
        }
    }
    Load_DefaultPatho();
}

// Runs whether or not a sign-off was saved. Without a row pathologistCode stays empty, as
// Form_Load left it, and Finish then opens the pathologist search.
void frmMedTech::Load_DefaultPatho() {
    if (const auto row = cnLab().execute("Lab_GetDefaultPatho", {trimBlanks(sharedState().strRequestNum)}).first()) {
        txtPathologist->setText(row->text("SECTIONHEAD"));
        pathologistCode = row->text("Pathologist");
    }
}

// Serves performer and verifier alike: `identifier` refers to the member that belongs to the box.
// When the search closes without a choice, MedTechID is empty and both the name and the identifier
// stay as they were.
void frmMedTech::Pick_Staff(TextBox* box, QString& identifier) {
    frmListMedTech search;
    search.SearchText = box->text();
    search.showModal();
    if (search.MedTechID.isEmpty())
        return;
    box->setText(search.MedTech);
    identifier = search.MedTechID;
}

void frmMedTech::Pick_Pathologist() {
    frmSearchPatho search;
    search.IsPathologist = true;
    search.SearchText = txtPathologist->text();
    search.showModal();
    const QString code = trimBlanks(search.ResultCode);
    if (code.isEmpty())
        return;

    const auto doctor = cnLab().query("select * from BUILD_FILE..tbCoDoctor where DoctorID = ?", {code}).first();
    pathologistCode = code;
    if (!doctor)
        return;
    // With "First", "Middle" and "Last" the box reads "First M. Last, M.D."; a null LastName drops
    // the initial as well and gives "First, M.D.".
    const QString initialAndLastName =
        ' ' + trimBlanks(doctor->text("middlename")).left(1) + ". " + doctor->text("LastName");
    txtPathologist->setText(doctor->text("FirstName") + (doctor->isNull("LastName") ? "" : initialAndLastName) +
                            ", M.D.");
}

// A typed name alone is not enough: verifierID is filled by a pick from the list or by the saved
// sign-off.
bool frmMedTech::Check_Verifier() {
    if (!trimBlanks(verifierID).isEmpty())
        return true;
    showMessage("You must select MedTech Name from the listing.", QMessageBox::Information, "Warning");
    txtMedTech->clear();
    return false;
}

void frmMedTech::Finish() {
    // The search takes the place of saving. Even after a choice nothing is written yet, and the
    // user has to press Finish again.
    if (pathologistCode.isEmpty())
        return Pick_Pathologist();
    if (txtPathologist->text().isEmpty())
        return showMessage("Unable to save! Incomplete data.");
    try {
        cnLab().execute("LABORATORY..Lab_UpdateMedTech",
                        {trimBlanks(RequestNum), verifierID, pathologistCode, performerID, txtDepartment->text()});
    } catch (const std::exception& error) {
        // fail throws, so unload is not reached and the dialog stays open with its entries.
        fail(Error::DatabaseFailed, "The sign-off was not recorded. " + describe(error));
    }
    unload();
}

} // namespace ostravel
