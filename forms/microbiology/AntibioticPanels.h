#pragma once

#include "forms/microbiology/ListPanel.h"

namespace ostravel {

/// The antibiotics of a culture: three options that each choose a pair of organism categories, and for each of the
/// four test groups one grid a category, in which the user marks S, I or R.
class AntibioticPanels {
public:
    explicit AntibioticPanels(Window& window);

    /// Lays the options and the grids out.
    QLayout* layout();

    /// Fills the antibiotic list, and shows the blank panels of the first pair.
    void load();
    /// Shows the rows that were saved under an option. With marks, the other options are locked.
    void Show_Saved(int option, bool hasMarks);

    int option() const { return shownOption; }

    struct Row {
        QString key;
        /// S, I and R.
        QStringList marks;
    };
    /// Every row of every grid, marked or not.
    QList<Row> rows() const;
    /// For each antibiotic that was picked and is not recorded yet: row key, code, description, grid and group.
    QList<QStringList> added() const;
    void forgetAdded() { grdAdd->setRows(1); }

private:
    using Reader = std::function<Recordset(const QString& category, const QString& group)>;

    void Option1_Click(int index);
    void Show_Panels(int option, const Reader& read);
    void Show_Option();
    void Show_AntibioticList(QWidget* opener);
    void Add_Antibiotic(const QString& code, const QString& description);

    Window& window;
    ControlArray<QRadioButton> Option1 = window.addArray<QRadioButton>("Option1", 3);
    ControlArray<Label> lblHeading1 = window.addArray<Label>("lblHeading1", 4);
    ControlArray<Label> lblHeading2 = window.addArray<Label>("lblHeading2", 4);
    /// A1, A2, B1 and so on, each with the Add button under it.
    QList<FlexGrid*> grids;
    QList<Button*> addButtons;
    FlexGrid* grdAdd;
    ListPanel antibiotics;
    /// The grid that a picked antibiotic goes to, counted from 1.
    int TargetGrid = 0;
    int shownOption = 0;
};

/// Whether any stored row of a culture holds an S, I or R mark.
bool hasMarks(const Recordset& stored);

/// Reads the open request's stored culture. Mode 2 gives its rows with the header, mode 3 the rows of one grid.
Recordset readCulture(const char* mode, const QString& category = {}, const QString& group = {});

} // namespace ostravel
