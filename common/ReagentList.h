#pragma once

#include "controls/ctlGrid.h"
#include "platform/data/Connection.h"
#include "platform/ui/Window.h"

namespace ostravel {

struct ReagentOptions {
    /// Which element of `lblLabels` the combo's caption is.
    int captionIndex = 19;
    /// The column of Lab_CheckReagents that names what was charged.
    const char* chargedColumn = "MachineDescription";

    struct GridColumn {
        const char* heading;
        const char* source;
        int width;
    };
    GridColumn code{"Code", "ReagentCode", 700};
    GridColumn last{"Supplier", "Suppliername", 2500};

    /// The mode and key with which the items are read. Without it: "1" and the examination's code.
    std::function<QStringList()> itemsOf;
};

/// The machine or reagent that an examination was run with, its inventory items, and their charge to the stock card.
class ReagentList {
public:
    ReagentList(Window& window, ReagentOptions options);

    /// The combo with its caption, for a header band. Both are hidden until there is something to show.
    Field field() const { return {caption, cboReagent}; }

    void Load_Reagents();
    /// Shows and locks the choice of a request that was charged already.
    void Show_ChargedReagent();
    /// Looks up the combo's text and lists its items.
    void Get_ReagentCode();
    /// Charges the listed items, unless the request was charged already. Runs inside the save's transaction.
    void Charge_Reagents() const;

    ComboBox* const cboReagent;
    ctlGrid* const grdReagent;
    /// The frame around the item grid.
    Frame* const frmReagent;

private:
    void Setup_ReagentGrid();
    void Fill_ReagentItems();

    ReagentOptions options;
    Label* caption;
    QString strChosenReagentCode;
};

} // namespace ostravel
