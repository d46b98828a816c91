#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Window.h"

namespace ostravel {

/// Antibiotics against four organisms, each with a reference, a reading and a result. One text box floats over the
/// current cell and writes every keystroke through to it, so closing that editor never loses anything.
class SensitivityTable : public FlexGrid {
public:
    static constexpr int organismCount = 4;

    /// The table works with `txtAntibiotic` as its search box.
    SensitivityTable(Window& window, TextBox* txtAntibiotic);

    /// Shows rows of a code, a description and, as far as they reach, the three cells of each organism.
    void Setup_Grid(const Recordset& antibiotics);
    void Show_FirstRow();
    void Hide_Editor();
    void Clear_Results();

    /// Code, reference, organism number, reading and result for each filled result cell, organism by organism.
    QList<QStringList> results() const;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    /// A letter must not send the current cell to another antibiotic.
    void keyboardSearch(const QString&) override {}

private:
    void EnterCell();
    void Show_CellEditor(const QString& strText, int intCol);
    void Commit_Cell();
    void Next_Row(bool bUp);
    void Next_EnabledCol(bool bForward);
    void Find_Antibiotic();

    TextBox* txtInput;
    TextBox* txtAntibiotic;
};

} // namespace ostravel
