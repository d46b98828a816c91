#pragma once

#include "common/ResultForm.h"

namespace ostravel {

/// The base of the culture, Gram stain and tuberculosis windows. Their own statements carry no header: the first save
/// gives it to the logbook, with the finished time in the place of the LRA time.
class CultureForm : public ResultForm {
protected:
    CultureForm(const QString& name, FormOptions options);

    void Form_Load() override;
    QWidget* cultureHeader(const char* submittedCaption = "Date Received",
                           const char* finishedCaption = "Date Released");
};

} // namespace ostravel
