#pragma once

#include "support/Driver.h"

namespace ostravel {

/// One layout of a window that saves, and a demonstration request for it that has no result yet.
struct SavingWindow {
    /// Names the layout in the tests' names: letters, digits and "_".
    const char* label;
    const char* window;
    const char* request;
    short panel = 0;
    /// Makes the entries that the tests cannot make for themselves. They fill every shown and enabled text box,
    /// multi-line box and typable combo, and the open cells of every GridEntry. `prefix` is to start each typed text;
    /// returns the texts that must come back in a box or cell and stand on the report.
    std::function<QStringList(Driver&, const QString& prefix)> enterOwn;
    /// Boxes and grids that are left alone, because they are not saved or `enterOwn` fills them.
    /// An array's name stands for all its elements.
    QStringList skipped;
    /// Boxes that are saved and are no part of the report.
    QStringList notPrinted;
    /// Takes the user from the window that Show_ResultEntry opens to the one that saves.
    std::function<void(Driver&)> reach;
    /// No examination opens the window.
    bool openedByName = false;
};

inline void PrintTo(const SavingWindow& layout, std::ostream* out) {
    *out << layout.label;
}

const std::vector<SavingWindow>& savingWindows();

} // namespace ostravel
