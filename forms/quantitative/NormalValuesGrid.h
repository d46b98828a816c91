#pragma once

#include "controls/grdEntry.h"
#include "core/modMain.h"

namespace ostravel {

/// The result grid of frmWithNormalValues: one row an examination, in SI and in conventional units.
class NormalValuesGrid : public grdEntry {
public:
    enum Column {
        RequestNum,
        Code,
        Exam,
        SiResult,
        SiRange,
        SiUnit,
        SiMin,
        SiMax,
        ConvResult,
        ConvRange,
        ConvUnit,
        ConvMin,
        ConvMax,
        Factor,
        FormType,
        ReagentCode,
        ColumnCount
    };

    /// The texts of a row, by column.
    using ResultRow = QStringList;

    NormalValuesGrid();

    /// A strip that names the two unit systems above their columns.
    QWidget* unitCaptions();

    void Setup_Grid();
    void Show_Saved(const Recordset& saved);
    void Show_New(const Recordset& exams);
    /// The instrument's rows, with the results that are saved for the same examinations.
    void Show_Instrument(const Recordset& exams, const Recordset& saved);

    /// Takes the normal values of an age group, counted from 1.
    void Fill_AgeNValues(int row, int group);
    /// Takes the range of the patient's sex for an instrument's reagent.
    void Fill_ReagentNValues(int row, const QString& reagentCode);
    /// The current row takes the normal values that the reagent search returned.
    void Take_ReagentValues(const SearchResult& reagent);
    /// Replaces the current row's SI result without converting it.
    void Take_Template(const QString& text);

    /// Opens a column for the rest of the grid's life.
    void Open_Column(Column column, KeyFilter filter);
    /// Whether setText would reach the current cell.
    bool takesText() const;
    QString currentText(Column column) const { return TextMatrix(Row(), column); }
    ResultRow resultRow(int row) const;

    /// Tells which row's conventional range may be written.
    std::function<int()> markedRow = [] { return 0; };

private:
    void Store_Change();
    /// Shows in the editor what the current cell holds now, and converts nothing.
    void Refresh_Editor();
    void Fit_Rows();

    bool converts = true;
};

} // namespace ostravel
