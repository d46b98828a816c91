/*
 * Lets one shared picker fill several organism boxes. A box that gets the focus opens it for its
 * index, and the choice is written to that box before the focus moves on to the comment beside it.
 * The search text filters the list, except while an organism is being renamed: then renamed holds
 * its code, the same box holds the new name and the list stands still. Leaving that state always
 * goes through End_Renaming, which also resets the buttons.
 */
#include "forms/microbiology/OrganismPicker.h"

#include "core/SharedState.h"
#include "platform/automation/errors.h"
#include "platform/data/formats.h"
#include "platform/ui/navigation.h"

namespace ostravel {

OrganismPicker::OrganismPicker(Window& window, ControlArray<TextBox> organisms, ControlArray<MultiLineBox> comments)
    : pctBacteria(hidden(window.add<Frame>("pctBacteria"))), window(window), txtOrg(std::move(organisms)),
      txtOrgComment(std::move(comments)) {
    fill(pctBacteria,
         column({lblOrganism, txtBacteria, grow(lstBacteria), row({cmdAdd, cmdEdit, stretch(), cmdNone})}));
    QSizePolicy keepsPlace = pctBacteria->sizePolicy();
    keepsPlace.setRetainSizeWhenHidden(true);
    pctBacteria->setSizePolicy(keepsPlace);
    setBold(lblOrganism);
    lstBacteria->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstBacteria->setRowTexts(0, {"Code", "Description"});
    lstBacteria->setColWidth(Code, 900);
    lstBacteria->stretchColumn(Description);
    End_Renaming();

    for (int index = 0; index < txtOrg.size(); ++index) {
        txtOrg[index]->setReadOnly(true);
        window.onGotFocus(txtOrg[index], [this, index](Qt::FocusReason reason) { enter(index, reason); });
        window.onGotFocus(txtOrgComment[index], [this] { close(); });
    }
    on(txtBacteria, &QLineEdit::textChanged, [this] {
        // During a rename the text is a new name and not a filter.
        if (!renamed)
            Fill_Organisms(txtBacteria->text());
    });
    for (const Qt::Key arrow : {Qt::Key_Down, Qt::Key_Up})
        window.onKey(txtBacteria, arrow, [this] { lstBacteria->setFocus(); });
    lstBacteria->Click.add([this](int, int) { cmdEdit->setEnabled(true); });
    lstBacteria->DblClick.add([this](int, int) { Choose_Selected(); });
    window.onKey(lstBacteria, Qt::Key_Return, [this] { Choose_Selected(); });
    window.onClick(cmdNone, [this] { Set_Organism(""); });
    window.onClick(cmdEdit, [this] { Begin_Renaming(); });
    window.onClick(cmdAdd, [this] { Store_Organism(); });
}

// Rebuilds the list below its heading row. The typed text is escaped, so its wildcard characters
// match literally and only the appended % is a pattern.
void OrganismPicker::Fill_Organisms(const QString& strFilter) {
    lstBacteria->setRows(1);
    try {
        for (const Record& organism : cnLab().query("select Code, Description from build_file..tbcobacteria "
                                                    "where Description like ? escape '\\' order by Description",
                                                    {escapeLike(strFilter) + '%'}))
            lstBacteria->appendRow(organism.texts(0, 2));
    } catch (const Error&) {
        // The rest of the result can be entered without the list.
        return cmdAdd->setEnabled(false);
    }
    // Add is offered only when no name begins with the text. While "Staphylococcus aureus" is
    // listed, typing "Staph" keeps it disabled.
    const bool isKnown = lstBacteria->Rows() > 1;
    cmdAdd->setEnabled(!isKnown);
    if (isKnown)
        lstBacteria->moveTo(1, Description);
    else
        cmdEdit->setEnabled(false);
}

// The direction of travel decides where the focus lands: forward or by mouse in the search box,
// backward on the last usable control. Coming back to the box whose picker is already open means
// that the user is leaving it.
void OrganismPicker::enter(int index, Qt::FocusReason reason) {
    if (reason != Qt::BacktabFocusReason)
        return open(index, txtBacteria);
    // Shift+Tab leads back through the picker from its last button, and from its search box on past the organism.
    if (pctBacteria->isHidden() || intOrgIndex != index)
        return open(index, lastReachable());
    // Closed first, so that the step back starts with the picker out of the way.
    close();
    focusNextStop(txtOrg[index], false);
}

QWidget* OrganismPicker::lastReachable() const {
    const QWidgetList stops = tabStops(pctBacteria);
    // Searches from the end, because disabled buttons cannot take the focus.
    const auto last = std::find_if(stops.rbegin(), stops.rend(), [](const QWidget* stop) { return stop->isEnabled(); });
    return last == stops.rend() ? txtBacteria : *last;
}

// Set_Organism relies on the index noted here. The tab order is linked anew on each opening, since
// the picker serves a different box each time.
void OrganismPicker::open(int index, QWidget* focus) {
    intOrgIndex = index;
    lblOrganism->setText(QString("ORGANISM %1").arg(index + 1));
    pctBacteria->show();
    // Tab leads through the picker and on to this organism's comment.
    const QWidgetList stops{txtOrg[index], txtBacteria, lstBacteria, cmdAdd, cmdEdit, cmdNone};
    for (qsizetype stop = 1; stop < stops.size(); ++stop)
        QWidget::setTabOrder(stops[stop - 1], stops[stop]);
    focus->setFocus();
}

// renamed has to stay set while the box is cleared, or the change would already refill the list.
// It is therefore noted first, reset after clearing, and the full list is read once at the end.
// Without a rename, clearing the box refills the list by itself.
void OrganismPicker::close() {
    pctBacteria->hide();
    const bool listWasFrozen = renamed.has_value();
    txtBacteria->clear();
    End_Renaming();
    if (listWasFrozen)
        Fill_Organisms("");
}

void OrganismPicker::Choose_Selected() {
    if (const int row = lstBacteria->Row(); row > 0)
        Set_Organism(lstBacteria->TextMatrix(row, Description));
}

// An empty name, as from cmdNone, clears the box. The focus leaves the picker before it is hidden.
void OrganismPicker::Set_Organism(const QString& name) {
    txtOrg[intOrgIndex]->setText(name);
    txtOrgComment[intOrgIndex]->setFocus();
    close();
}

void OrganismPicker::Begin_Renaming() {
    const int row = lstBacteria->Row();
    if (row == 0)
        return;
    // Set before the text changes, so that the old name is not taken for a filter.
    renamed = lstBacteria->TextMatrix(row, Code);
    txtBacteria->setFocus();
    txtBacteria->setText(lstBacteria->TextMatrix(row, Description));
    cmdAdd->setText("Save");
    cmdAdd->setEnabled(true);
    cmdEdit->setEnabled(false);
}

void OrganismPicker::End_Renaming() {
    renamed.reset();
    cmdAdd->setText("Add");
    cmdAdd->setEnabled(false);
    cmdEdit->setEnabled(false);
}

// Updates the organism being renamed, or inserts a new one when there is none. The name is stored
// as typed; blanks are trimmed only for the check.
void OrganismPicker::Store_Organism() {
    const QString name = txtBacteria->text();
    txtBacteria->setFocus();
    if (trimBlanks(name).isEmpty())
        return showMessage("You have to fill-in the ORGANISM first.", QMessageBox::Information, "Incomplete Data");
    try {
        if (renamed)
            cnLab().query("update build_file..tbcobacteria set Description = ? where Code = ?", {name, *renamed});
        else
            cnLab().query("insert into build_file..tbcobacteria (Description, UserId, Status) values (?, ?, 'A')",
                          {name, sharedState().strEmployeeCode});
    } catch (const Error& error) {
        // The rename state is kept, so the user can correct the name and save again.
        return showMessage(describe(error), QMessageBox::Warning);
    }
    // The rename ends first, then the list is filled explicitly: the text did not change, so no
    // signal would do it.
    End_Renaming();
    Fill_Organisms(name);
}

} // namespace ostravel
