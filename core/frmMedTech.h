#pragma once

#include "platform/ui/Window.h"

namespace ostravel {

/// The sign-off dialog: who performed and verified a request, and which pathologist answers for it.
/// Back sets `blnSignOffCancelled` and `blnBackToEdit`.
class frmMedTech : public Window {
public:
    frmMedTech();

    /// Switches the verified-by box and its search button.
    void Enable_Verifier(bool enable);

    QString RequestNum;

private:
    void Form_Load() override;
    void Load_DefaultPatho();
    void Pick_Staff(TextBox* box, QString& identifier);
    void Pick_Pathologist();
    bool Check_Verifier();
    void Finish();

    TextBox* txtPerformedBy = add<TextBox>("txtPerformedBy");
    TextBox* txtPathologist = add<TextBox>("txtPathologist");
    TextBox* txtMedTech = add<TextBox>("txtMedTech");
    TextBox* txtDepartment = add<TextBox>("txtDepartment");
    Button* cmdMedTech = add<Button>("cmdMedTech", "...");
    QString verifierID;
    QString performerID;
    QString pathologistCode;
};

} // namespace ostravel
