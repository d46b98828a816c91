/*
 * Offers two report formats, records the choice in the shared state and replaces itself with the
 * matching result window. The Bethesda format is chosen at the start, so the button has a choice
 * to act on even if the user touches nothing.
 */
#include "core/SharedState.h"
#include "forms/pathology/checkGroups.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

/// Asks in which format a Pap smear is reported, and opens that window.
class frmBethesda : public ResultWindow {
public:
    frmBethesda() : ResultWindow("frmBethesda", "Paps Smear Form Choices") {
        auto* cmdUse = withMinimumSize(add<Button>("cmdUse", "&Use Form Format"), 150, 30);
        setContent(titleBand(picture(new Label, QStyle::SP_FileDialogDetailedView),
                             add<Label>("lblHeader(0)", "Paps Smear Result Entry")),
                   fill(add<Frame>("fraChoose"), checkColumn(optChoice)), row({stretch(), cmdUse}));
        setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
        setPreferredSize(5400, 0);
        optChoice[0]->setChecked(true);
        onClick(cmdUse, [this] { Use_Format(); });
    }

    void Fill_Results() override {}

private:
    // The order matters: the value type is in the shared state before the new window is created
    // and shows its request, and this window unloads only after that.
    void Use_Format() {
        const bool bethesda = optChoice[0]->isChecked();
        sharedState().strValueType = bethesda ? "P" : "H";
        createResultWindow(bethesda ? "frmPapsmear" : "frmHistopath")->Show_Request();
        unload();
    }

    CheckGroup optChoice = addOptions(*this, "optChoice", {"Bethesda Form Format", "Histopath Form Format"});
};

const WindowRegistration<frmBethesda> registration("frmBethesda");

} // namespace

} // namespace ostravel
