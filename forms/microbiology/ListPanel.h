#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Window.h"

namespace ostravel {

/// A list of codes and descriptions that floats over a window, with a box that finds a description by its start.
class ListPanel {
public:
    struct Names {
        const char *title, *panel, *search, *list, *select, *close;
    };
    /// `query` selects the code and the description first. `ownButton` stands beside the search box.
    ListPanel(Window& window, const Names& names, const char* query, Button* ownButton = nullptr);

    void load();
    /// Shows the list from its top, with an empty search box. The focus goes back to `opener` afterwards.
    void open(QPoint place, QWidget* opener);
    void close();
    bool isOpen() const { return !frame->isHidden(); }

    /// The search text without its outer blanks.
    QString key() const;
    void search();
    /// Reports the current row and closes.
    void select();

    /// The user has chosen the row of this code and description.
    Event<QString, QString> Selected;

    TextBox* const searchBox;
    FlexGrid* const list;

private:
    enum Column { Code, Description };

    const char* query;
    QFrame* frame;
    QWidget* opener = nullptr;
};

} // namespace ostravel
