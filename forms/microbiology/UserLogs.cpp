/*
 * Fills a floating frame with the save log of the current request and centres it over the window.
 * The button queries anew on each press; an empty answer brings a message and leaves the frame as
 * it was.
 */
#include "forms/microbiology/UserLogs.h"

#include "core/SharedState.h"
#include "forms/microbiology/lists.h"
#include "platform/data/formats.h"

namespace ostravel {

UserLogs::UserLogs(Window& window) : cmdShowLogs(window.add<Button>("cmdShowLogs", "&Save Logs")), window(window) {
    QBoxLayout* body = column({grow(grdUserlogs), row({stretch(), cmdCloseLogs})});
    body->setContentsMargins(8, 0, 8, 8);
    fill(frmUserlogs, column({titleBand({}, new Label("User Logs")), grow(body)}));
    floatOver(window, frmUserlogs);
    frmUserlogs->resize(540, 260);

    window.onClick(cmdShowLogs, [this] { show(); });
    window.onClick(cmdCloseLogs, [this] {
        // The focus moves first, because Qt would choose the next widget itself if the focused
        // Close button were hidden.
        cmdShowLogs->setFocus();
        frmUserlogs->hide();
    });
}

void UserLogs::show() {
    enum Column { UserName, Date };
    const Recordset logs = cnLab().execute("Laboratory..Lab_Get_ResultCS_Logs", {sharedState().strRequestNum});
    if (logs.isEmpty())
        return showMessage("No logs found for this request.");

    grdUserlogs->bind(logs);
    grdUserlogs->setColWidths({3890, 3500});
    grdUserlogs->stretchColumn(UserName);
    for (const Column column : {UserName, Date})
        grdUserlogs->setColAlignment(column, Qt::AlignHCenter);
    // Grid row 1 shows record 0, hence row - 1. A date that is not valid keeps the text that bind
    // put there.
    for (int row = 1; row < grdUserlogs->Rows(); ++row)
        if (const QDateTime moment = logs.at(row - 1).dateTime(Date); moment.isValid())
            grdUserlogs->setTextMatrix(row, Date, dateTimeText(moment));

    frmUserlogs->move(window.rect().center() - frmUserlogs->rect().center());
    frmUserlogs->show();
    frmUserlogs->raise();
    cmdCloseLogs->setFocus();
}

} // namespace ostravel
