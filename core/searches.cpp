/*
 * Three modal pickers for staff, doctors and instruments, built on ListDialog. Each fills its grid
 * from the database, and its Take_Row copies one row into public fields that the opener reads
 * after the dialog closes. Take_Row reads cells by position, so the column order of each query is
 * part of the contract. An empty identifier tells the opener that nothing was chosen.
 */
#include "core/searches.h"

#include "core/SharedState.h"

namespace ostravel {

namespace {

/// Both searches for people return the three names in these columns.
QString personName(const FlexGrid* grid, int row) {
    // Counting goes on from 2, so FirstName is 3 and MiddleName 4. The result has the form "Last,
    // First Middle".
    enum Column { LastName = 2, FirstName, MiddleName };
    return grid->TextMatrix(row, LastName) + ", " + grid->TextMatrix(row, FirstName) + ' ' +
           grid->TextMatrix(row, MiddleName);
}

} // namespace

frmListMedTech::frmListMedTech() : ListDialog("frmListMedTech", "Displayer Window", "grdDispWindow") {
    auto* txtSearchStr = add<TextBox>("txtSearchStr");
    auto* cmdSearch = add<Button>("cmdSearch", "&Cancel");
    auto* lblTotalCap = add<Label>("lblTotalCap", "Total Number of Medical Technologist :");
    add<Label>("lblSTitle", "Med. Tech.");
    setContent(titleBand(picture(add<Label>("imgTitle"), QStyle::SP_FileDialogContentsView),
                         add<Label>("lblTitle", "Med. Tech.")),
               column({
                   row({grow(txtSearchStr), cmdSearch}),
                   grow(fill(add<Frame>("fraDispWinFrame", "Medical Technology Table"),
                             column({grow(grid), row({stretch(), lblTotalCap, lblTotal})}))),
               }));
    setPreferredSize(10600, 6315);

    searchFrom(txtSearchStr, [this](const QString& text) { Search_MedTech(text); });
    // Despite its name this button closes the dialog without a choice, which leaves MedTechID as
    // it was.
    onClick(cmdSearch, [this] { unload(); });
}

void frmListMedTech::Search_MedTech(const QString& text) {
    // One width for each of the six columns set up below; a change in the number of columns has to
    // be made in the widths, setCols and the headings together.
    const QList widths{200, 1200, 2200, 2200, 2200, 2000};
    grid->Clear();
    grid->setRows(2);
    grid->setCols(6);
    grid->setRowTexts(0, {"", "EmployeeID", "LastName", "FirstName", "MiddleName", "License#"});
    grid->setColWidths(widths);

    const Recordset staff = cnLab().execute("LABORATORY..Lab_SearchMedTech", {text});
    Show_Rows(staff, widths);
    // Counts the rows of the result, not those of the grid, which also holds the heading row.
    lblTotal->setNum(staff.size());
}

void frmListMedTech::Take_Row(int row) {
    enum Column { EmployeeID = 1, License = 5 };
    MedTech = personName(grid, row);
    MedTechLicense = grid->TextMatrix(row, License);
    // Trimmed because Pick_Staff tests for an empty identifier: one made up of blanks counts as no
    // choice, and "12  " is passed on as "12".
    MedTechID = grid->TextMatrix(row, EmployeeID).trimmed();
}

frmSearchPatho::frmSearchPatho() : ListDialog("frmSearchPatho", "Search Doctor", "grdResults") {
    auto* txtSearch = add<TextBox>("txtSearch");
    auto* cmdSelect = add<Button>("cmdSelect", "&Select");
    setContent(titleBand(picture(add<Label>("Image1"), QStyle::SP_FileDialogContentsView),
                         add<Label>("lblHeader", "Search Doctor")),
               column({fill(add<Frame>("frabody(0)", "Search Criteria"), txtSearch),
                       grow(fill(add<QWidget>("frabody(1)"), grid))}),
               row({stretch(), cmdSelect}));
    setPreferredSize(9600, 6105);

    searchFrom(txtSearch, [this](const QString& text) { Search_Doctor(text); });
    onClick(cmdSelect, [this] { Choose(); });
}

void frmSearchPatho::Search_Doctor(const QString& text) {
    // IsPathologist is read when the search runs, not when the dialog is built, so the opener can
    // still set it after construction, as Pick_Pathologist does.
    Show_Rows(cnLab().execute("Lab_SearchDoctor", {IsPathologist ? "2" : "1", text}), {1000, 2000, 2000, 2000, 2000});
}

void frmSearchPatho::Take_Row(int row) {
    constexpr int columnsRead = 5;
    // personName reads up to column 4, so five columns must exist. With fewer, nothing is taken
    // and ResultCode keeps its value.
    if (grid->Cols() < columnsRead)
        return;
    ResultCode = grid->TextMatrix(row, 0);
    ResultText = "PF: " + personName(grid, row);
}

frmSearchInstrument::frmSearchInstrument() : ListDialog("frmSearchInstrument", "Search Instrument", "grdInstrument") {
    auto* cmdSelect = add<Button>("cmdSelect", "&Select");
    auto* cmdClose = add<Button>("cmdClose", "&Close");
    setContent(
        titleBand(picture(add<Label>("Image1"), QStyle::SP_ComputerIcon), add<Label>("lblHeader", "Search Instrument")),
        grid, row({stretch(), cmdSelect, cmdClose}));
    setPreferredSize(11000, 4200);
    // Column 0 is the fixed one, and Take_Row reads the identifier from column 1.
    grid->setFixedCols(1);

    onClick(cmdSelect, [this] { Choose(); });
    onClick(cmdClose, [this] { unload(); });
}

void frmSearchInstrument::Load_Instruments() {
    // With `select *` the positions that Take_Row reads follow the column order of the table, so a
    // column inserted there would shift them.
    Show_Rows(cnLab().query("select * from LABORATORY.dbo.tbLabInstrumentName"), {100, 2500, 0});
}

void frmSearchInstrument::Take_Row(int row) {
    enum Column { Identifier = 1, Name = 2, Reagent = 7 };
    // A column beyond the grid gives an empty text instead of a read out of range: in a grid of 7
    // columns the last index is 6, so ReagentCode, read from 7, is empty while the identifier and
    // name are still taken.
    const auto text = [&](int column) { return column < grid->Cols() ? grid->TextMatrix(row, column) : QString(); };
    InstrumentID = text(Identifier).trimmed();
    InstrumentName = text(Name);
    ReagentCode = text(Reagent);
}

} // namespace ostravel
