#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Window.h"

namespace ostravel {

/// A frame over the window that lists who saved the open culture and sensitivity result, and when.
class UserLogs {
public:
    explicit UserLogs(Window& window);

    Button* const cmdShowLogs;

private:
    void show();

    Window& window;
    QFrame* frmUserlogs = window.add<QFrame>("frmUserlogs");
    FlexGrid* grdUserlogs = window.add<FlexGrid>("grdUserlogs");
    Button* cmdCloseLogs = window.add<Button>("cmdCloseLogs", "Close");
};

} // namespace ostravel
