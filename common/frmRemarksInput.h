#pragma once

#include "platform/ui/Window.h"

namespace ostravel {

/// Edits the remarks, the sample number and the moments of the shared header. It writes nothing to the database.
class frmRemarksInput : public Window {
public:
    frmRemarksInput();

private:
    void Form_Load() override;
    void Finish();
    void Pick_MedTech();

    TextBox* txtAccNum = add<TextBox>("txtAccNum");
    MultiLineBox* txtRemarks = add<MultiLineBox>("txtRemarks", 7);
    TextBox* txtMedTech = add<TextBox>("txtMedTech");
    PickerPair submitted = addPickers("dtSubmitted", "dtSubmittedTime");
    PickerPair lra = addPickers("dtLRADate", "dtLRATime");
    PickerPair reported = addPickers("dtReportDate", "dtReportTime");
};

} // namespace ostravel
