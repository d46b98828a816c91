/*
 * Gives the culture windows their common options, current times on loading and a two-line header.
 */
#include "forms/microbiology/CultureForm.h"

namespace ostravel {

namespace {

// Replaces these three options whatever the derived window passed; the others go through
// unchanged.
FormOptions withSimpleFlow(FormOptions options) {
    options.flow = Flow::Simple;
    options.savePrints = false;
    options.longCaptions = true;
    return options;
}

} // namespace

CultureForm::CultureForm(const QString& name, FormOptions options)
    : ResultForm(name, withSimpleFlow(std::move(options))) {}

// The pickers are preset after the base class has loaded.
void CultureForm::Form_Load() {
    ResultForm::Form_Load();
    Preset_Pickers(wallClockNow());
}

QWidget* CultureForm::cultureHeader(const char* submittedCaption, const char* finishedCaption) {
    return header({
        {{"Sample Number", txtAccNum}, {submittedCaption, submitted}, {finishedCaption, finished}},
        {{"LRA Logbook Time", lra}, {"Date \\ Time Reported", reported}},
    });
}

} // namespace ostravel
