#pragma once

#include "savingWindows.h"
#include "support/LabTest.h"

namespace ostravel {

/// Opens, fills and saves any of the saving windows.
class SavingWindowTest : public LabTest {
protected:
    /// Texts by the box or cell that shows them.
    using Entries = QMap<QString, QString>;

    void use(const SavingWindow& layout) { current = &layout; }
    const SavingWindow& layout() const { return *current; }

    void openWindow();
    /// Gives every box a text of its own, and chooses the first reagent.
    void fill(const QString& prefix);
    /// Presses a button without the check of whichever box has the focus.
    void push(const QString& button);
    void saveAndPrint();
    /// Opens the window, fills it, saves and prints, and closes the report and the window.
    void saveFilledAndClose();

    static bool isListed(const QString& name, const QStringList& names);
    static QString cellKey(const QString& grid, int row, int column);

    Entries entered;
    QStringList ownTexts;

private:
    void fillControl(QWidget* control, const QString& prefix);

    const SavingWindow* current = nullptr;
};

} // namespace ostravel
