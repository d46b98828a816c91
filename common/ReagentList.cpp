/*
 * Offers the reagents for an examination in a combo, lists the chosen one's items in a grid and
 * charges them to the stock card. A choice in the combo, or a charge found by Show_ChargedReagent,
 * leads through Get_ReagentCode to Fill_ReagentItems, which writes the grid. Charge_Reagents later
 * reads the quantities and amounts back from that grid, so its texts are the data that gets
 * charged.
 */
#include "common/ReagentList.h"

#include "core/modMain.h"
#include "platform/automation/errors.h"
#include "platform/data/formats.h"

namespace ostravel {

namespace {

// Heading texts are given from Code on, widths from Margin on, so a new column has to be added to
// both lists in Setup_ReagentGrid and to the row in Fill_ReagentItems.
enum Column { Margin, Code, Description, Unit, Quantity, Price, Amount, Last, ColumnCount };

constexpr char retrieveReagents[] = "LABORATORY..Lab_Inv_RetrieveReagent_PerExam";

Recordset readCharges() {
    const SharedState& state = sharedState();
    return cnLab().execute("Lab_CheckReagents", {state.strRefNum, "L" + state.strRequestNum});
}

bool examHasReagent() {
    return !trimBlanks(sharedState().strReagentCode).isEmpty();
}

// Blank counts as 1, "2.5" as 2.5, and a text that is no number ends the charge with an error.
double numberOrOne(const QString& text) {
    if (trimBlanks(text).isEmpty())
        return 1;
    const std::optional<double> number = parseNumber(text);
    if (!number)
        fail(Error::TypeMismatch, "The reagent list holds \"" + text + "\" where a number belongs");
    return *number;
}

} // namespace

// The caption reads this->options, since the parameter of the same name has been moved from;
// options must stay declared before caption.
ReagentList::ReagentList(Window& window, ReagentOptions options)
    : cboReagent(hidden(window.add<ComboBox>("cboReagent", ComboBox::ListOnly))),
      grdReagent(window.add<ctlGrid>("grdReagent")), frmReagent(window.add<Frame>("frmReagent", "Reagent List")),
      options(std::move(options)),
      caption(hidden(
          window.add<Label>(QString("lblLabels(%1)").arg(this->options.captionIndex), "Machine/Reagent used :"))) {
    fill(frmReagent, grdReagent);
    cboReagent->setMinimumContentsLength(18);
    Setup_ReagentGrid();
    window.onChoose(cboReagent, [this] { Get_ReagentCode(); });
}

void ReagentList::Setup_ReagentGrid() {
    grdReagent->setCols(ColumnCount);
    grdReagent->setRowTexts(
        0, {options.code.heading, "Description", "Unit", "Qty", "Price", "Amount", options.last.heading}, Code);
    grdReagent->setColWidths({100, options.code.width, 3500, 1000, 500, 800, 800, options.last.width});
    grdReagent->fitColumnsToTexts();
    grdReagent->stretchColumn(Description);
    for (const Column column : {Quantity, Price, Amount})
        grdReagent->setColAlignment(column, Qt::AlignRight);
}

void ReagentList::Load_Reagents() {
    if (!examHasReagent())
        return;
    // With exactly one charge the combo names it; with none or several it offers what the look-up
    // finds for the examination.
    if (const Recordset charges = readCharges(); charges.size() == 1) {
        cboReagent->setText(charges.at(0).text(options.chargedColumn));
    } else {
        const SharedState& state = sharedState();
        const Recordset reagents =
            cnLab().execute(retrieveReagents, {"3", state.strExamCode, "", state.strReagentCode2});
        if (reagents.isEmpty())
            return;
        cboReagent->addItems(reagents.texts("Reagent"));
        if (reagents.size() > 1)
            showMessage("Exam has more than one Item/Reagent!");
    }
    caption->show();
    cboReagent->show();
}

void ReagentList::Show_ChargedReagent() {
    const auto charge = readCharges().first();
    cboReagent->setText(charge ? charge->text(options.chargedColumn) : QString());
    if (!charge)
        return;
    cboReagent->setEnabled(false);
    Get_ReagentCode();
}

void ReagentList::Get_ReagentCode() {
    // Emptied first, so that a failed look-up never leaves another reagent's items to be charged.
    strChosenReagentCode.clear();
    // The rows stay but lose their texts, and Charge_Reagents skips a row without a code.
    for (int row = 1; row < grdReagent->Rows(); ++row)
        grdReagent->setRowTexts(row, QStringList(ColumnCount));

    const auto reagent =
        cnLab()
            .query("select reagentcode from Build_file..TbCoLabReagents where Reagent = ?", {cboReagent->text()})
            .first();
    if (!reagent)
        return;
    strChosenReagentCode = reagent->text("reagentcode");
    Fill_ReagentItems();
}

void ReagentList::Fill_ReagentItems() {
    const QStringList modeAndKey =
        options.itemsOf ? options.itemsOf() : QStringList{"1", trimBlanks(sharedState().strExamCode)};
    const Recordset items = cnLab().execute(retrieveReagents, {modeAndKey, "", trimBlanks(strChosenReagentCode)});
    if (items.isEmpty())
        return;
    grdReagent->setRows(1);
    for (const Record& item : items) {
        // The source's Amount is used as the price of one unit: quantity 2 at 15 shows an amount
        // of 30. If either is missing, the amount stays blank.
        const std::optional<double> quantity = item.number("Quantity");
        const std::optional<double> price = item.number("Amount");
        grdReagent->appendRow({"", item.text(options.code.source), item.text("ItemName"), item.text("Unit"),
                               item.text("Quantity"), item.text("Amount"),
                               quantity && price ? numberText(*quantity * *price) : "",
                               item.text(options.last.source)});
    }
    // Again, so that the columns are fitted to the new texts.
    Setup_ReagentGrid();
}

// A re-save finds the charges of the first save and adds none.
void ReagentList::Charge_Reagents() const {
    if (cboReagent->text().isEmpty() || !examHasReagent() || !readCharges().isEmpty())
        return;
    for (int row = 1; row < grdReagent->Rows(); ++row) {
        const QString code = trimBlanks(grdReagent->TextMatrix(row, Code));
        if (!code.isEmpty())
            Add_StockCard({strChosenReagentCode, code, numberOrOne(grdReagent->TextMatrix(row, Quantity)),
                           numberOrOne(grdReagent->TextMatrix(row, Amount))});
    }
}

} // namespace ostravel
