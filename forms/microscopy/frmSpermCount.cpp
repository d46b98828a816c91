/*
 * Shows the concentration and count of a semen result, with filling and saving left to the shared
 * semen form. The constructor lays out that form's boxes, ties in the time checks and sets the
 * path of Enter.
 */
#include "forms/microscopy/SemenForm.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

/// The counts of a semen result alone. No examination opens this window.
class frmSpermCount : public SemenForm {
public:
    frmSpermCount();

    void Fill_Results() override { Show_SavedResult(); }
    bool Save_Entries() override { return Save_SemenResult({}); }
};

frmSpermCount::frmSpermCount() : SemenForm("frmSpermCount", {.flow = Flow::Simple, .longCaptions = true}) {
    QLayout* counts = fields({{"Sperm Concentration : ", box(Concentration)}, {"Sperm Count : ", box(SpermCount)}});
    setBody(column({
        header({
            {{"Sample Number", txtAccNum}, {"Date Received", submitted}, {"LRA Logbook Time", lra}},
            {{"Method", txtMethod}, {"Date \\ Time Reported", reported}},
        }),
        grow(row({grow(group({}, collection())), grow(group({}, counts))})),
    }));

    attachTimeChecks(*this, reported, submitted, lra);
    // The list order is the entry order: site and days abstained come before the two counts.
    moveOnWithEnter(*this, {box(Site), box(DaysAbstained), box(Concentration), box(SpermCount)});
}

const WindowRegistration<frmSpermCount> registration("frmSpermCount");

} // namespace

} // namespace ostravel
