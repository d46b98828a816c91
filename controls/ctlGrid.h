#pragma once

#include "platform/ui/FlexGrid.h"

namespace ostravel {

/// The reagent item grid: it lists items, a whole row at a time, and takes no typing.
class ctlGrid : public FlexGrid {
public:
    ctlGrid() {
        setSelectionBehavior(SelectRows);
        setVisibleRows(2);
        setFocusPolicy(Qt::ClickFocus);
    }
};

} // namespace ostravel
