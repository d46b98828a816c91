/*
 * Shows eight antibiotic grids, two for each test group, and gathers the marks that the user sets
 * in them. The chosen option picks a category pair, and Show_Panels reads one record set per grid,
 * binds it and updates the headings. groupGrids fixes the order that the grids, the Add buttons,
 * the read panels and TargetGrid all follow. An antibiotic picked from the floating list goes both
 * to its grid and to grdAdd, which rows() and added() later read back separately. load() has to
 * run before the user can pick, since it fills that list.
 */
#include "forms/microbiology/AntibioticPanels.h"

#include "core/SharedState.h"
#include "platform/data/formats.h"

#include <QPainter>
#include <QStyledItemDelegate>

namespace ostravel {

namespace {

// The position in pairs is the option index. Entry 0 of codes and headings belongs to the left
// grids, entry 1 to the right ones.
struct CategoryPair {
    const char* caption;
    std::array<const char*, 2> codes;
    std::array<const char*, 2> headings;
};
constexpr CategoryPair pairs[] = {
    {"Enterics", {"1", "2"}, {"Enterobacteriaceae", "Pseudomonas aeruginosa and Acinetobacter spp."}},
    {"Staphylococcus/Enterococcus", {"3", "4"}, {"Staphylococcus spp.", "Enterococcus spp."}},
    {"Streptococcus",
     {"5", "6"},
     {"Streptococcus Pneumoniae", "Streptococcus spp. Other than Streptococcus Pneumoniae"}},
};

// Order matters here: the two sides of a group stand next to each other, so layout() finds group n
// at 2 * n and 2 * n + 1. TargetGrid counts the same entries from 1.
struct GroupGrid {
    const char* name;
    const char* addButton;
    const char* group;
    /// 0 for the first category of the pair, at the left.
    int side;
};
constexpr GroupGrid groupGrids[] = {
    {"grdGroupA1", "Command1", "A", 0}, {"grdGroupA2", "Command2", "A", 1}, {"grdGroupB1", "Command4", "B", 0},
    {"grdGroupB2", "Command3", "B", 1}, {"grdGroupC1", "Command6", "C", 0}, {"grdGroupC2", "Command5", "C", 1},
    {"grdGroupU1", "Command8", "U", 0}, {"grdGroupU2", "Command7", "U", 1},
};

// The first five columns have the order in which Add_Antibiotic lists its texts, so a column moved
// here has to move there too. grdAdd has just these five and holds no marks.
enum Column { RowKey, Code, Description, Grid, Group, Spare, MarkS, MarkI, MarkR, ColumnCount };
constexpr int addedColumns = Group + 1;

/// What a marked cell holds and stores.
constexpr QChar mark(0xFC);

/// Draws a mark as a red tick, whatever fonts the workstation has.
class TickDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class would otherwise draw the stored character beside the tick.
    QString displayText(const QVariant&, const QLocale&) const override { return {}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (trimBlanks(index.data().toString()).isEmpty())
            return;
        // The view paints its cells with one painter, so the shifted origin and the pen must not
        // leak into the next cell.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(bgr(255), 2.4));
        // With the origin in the middle of the cell, the tick's points are offsets from the centre
        // and hold for any cell size.
        painter->translate(QRectF(option.rect).center());
        painter->drawPolyline(QPolygon({{-6, 0}, {-2, 4}, {6, -5}}));
        painter->restore();
    }
};

void Format_ResultMarks(FlexGrid* grid) {
    for (const Column column : {MarkS, MarkI, MarkR})
        grid->setItemDelegateForColumn(column, new TickDelegate(grid));
    // A highlight would look like a mark, and hide a real one.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
}

// Runs after each bind. Only the description and the three mark columns get a width; the row key
// and the others stay readable through TextMatrix.
void Setup_GroupGrid(FlexGrid* grid) {
    grid->setCols(ColumnCount);
    grid->setColWidths({0, 0, 3670, 0, 0, 0, 420, 420, 420});
    grid->stretchColumn(Description);
    for (const Column column : {MarkS, MarkI, MarkR})
        grid->setColAlignment(column, Qt::AlignHCenter);
}

void Toggle_Mark(FlexGrid* grid, int row, int clicked) {
    if (clicked < MarkS)
        return;
    for (const Column column : {MarkS, MarkI, MarkR}) {
        // Each cell is read before it is overwritten, so the clicked column still shows its old
        // state here.
        const bool marked = column == clicked && trimBlanks(grid->TextMatrix(row, column)).isEmpty();
        grid->setTextMatrix(row, column, marked ? QString(mark) : QString());
    }
}

// Has the signature of a Reader, so it can be passed to Show_Panels as it is.
Recordset readBlankPanel(const QString& category, const QString& group) {
    return cnLab().execute("LABORATORY..Lab_Get_Microbiology", {category, group});
}

} // namespace

// The three texts are joined first, so a row counts as soon as one of them is not blank. An empty
// record set gives false.
bool hasMarks(const Recordset& stored) {
    return std::ranges::any_of(stored, [](const Record& row) {
        return !trimBlanks(row.text("ResultS") + row.text("ResultI") + row.text("ResultR")).isEmpty();
    });
}

// The mode comes first so that std::bind_front can fix it and leave a Reader of category and
// group.
Recordset readCulture(const char* mode, const QString& category, const QString& group) {
    return cnLab().execute("LABORATORY..Lab_GetResultMicrobiology",
                           {sharedState().strRequestNum, mode, category, group, ""});
}

AntibioticPanels::AntibioticPanels(Window& window)
    : window(window), grdAdd(window.add<FlexGrid>("grdAdd", addedColumns)),
      antibiotics(
          window,
          {"List of Antibiotics", "pctAntibiotics", "txtAntibiotics", "grdAntibiotics", "cmdSelectAnti", "Image4"},
          "SELECT * FROM LABORATORY..tbLab_BuildMicroTesting ORDER BY [Description]") {
    for (int index = 0; index < Option1.size(); ++index) {
        Option1[index]->setText(pairs[index].caption);
        window.onClick(Option1[index], [this, index] { Option1_Click(index); });
    }
    // The grid is appended before its button takes the number, so the first pair gets 1, as
    // TargetGrid expects.
    for (const GroupGrid& each : groupGrids) {
        auto* grid = grids.emplaceBack(window.add<FlexGrid>(each.name, ColumnCount));
        grid->setVisibleRows(12);
        Format_ResultMarks(grid);
        grid->Click.add([grid](int row, int column) { Toggle_Mark(grid, row, column); });

        auto* button = addButtons.emplaceBack(window.add<Button>(each.addButton, "Add"));
        window.onClick(button, [this, button, number = int(grids.size())] {
            // The list reports only a code and a description, so the target has to be noted before
            // it opens.
            TargetGrid = number;
            Show_AntibioticList(button);
        });
    }
    antibiotics.Selected.add(std::bind_front(&AntibioticPanels::Add_Antibiotic, this));
}

QLayout* AntibioticPanels::layout() {
    constexpr int widestHeading = 385;
    const auto side = [this](Label* title, qsizetype grid) {
        setBold(withMinimumSize(title, widestHeading));
        return grow(column({title, grow(grids[grid]), row({stretch(), addButtons[grid]})}));
    };
    std::vector<Page> groups;
    // One page a group: index 1 takes grids 2 and 3, which are B1 and B2.
    for (qsizetype index = 0; index < lblHeading1.size(); ++index)
        groups.push_back({QString("Group &") + groupGrids[2 * index].group,
                          row({side(lblHeading1[index], 2 * index), side(lblHeading2[index], 2 * index + 1)})});
    return column(
        {panel(row({Option1[0], Option1[1], Option1[2], stretch()})), grow(pages(window.add<Tabs>("SSTab2"), groups))});
}

// Calls Show_Panels directly, because Option1_Click would skip option 0, which counts as shown
// from the start.
void AntibioticPanels::load() {
    antibiotics.load();
    Show_Panels(0, readBlankPanel);
}

// An option out of range, or one other than the first without marks, leaves the panels as they
// are.
void AntibioticPanels::Show_Saved(int option, bool hasMarks) {
    // Without a mark nothing ties the result to its category, and the window starts from the first again.
    if (option < 0 || option >= Option1.size() || (!hasMarks && option != 0))
        return;
    Show_Panels(option, std::bind_front(readCulture, "3"));
    // Has to follow Show_Panels, which checks the saved option; the lock spares whichever button
    // is checked. Without marks all are enabled again.
    for (QRadioButton* each : std::as_const(Option1))
        each->setEnabled(!hasMarks || each->isChecked());
}

void AntibioticPanels::Option1_Click(int index) {
    // After a failed read the option goes back to the panels that are still shown.
    const auto restore = qScopeGuard([this] { Show_Option(); });
    // A click on the option already shown must not read again, as that would replace the marks
    // with a blank panel.
    if (index != shownOption)
        Show_Panels(index, readBlankPanel);
}

// Reads everything before it touches a grid. If one read throws, the grids, the added rows and
// shownOption still belong together. For option 1, grid B2 is read with category "4" and group
// "B".
void AntibioticPanels::Show_Panels(int option, const Reader& read) {
    QList<Recordset> panels;
    for (const GroupGrid& each : groupGrids)
        panels << read(pairs[option].codes[each.side], each.group);

    for (qsizetype index = 0; index < grids.size(); ++index) {
        grids[index]->bind(panels[index]);
        Setup_GroupGrid(grids[index]);
    }
    // The rows that were added by hand went with the old contents of the grids, so their record
    // has to go too.
    forgetAdded();
    shownOption = option;
    Show_Option();
}

// Also undoes a click whose read failed, since it works from shownOption and not from the button.
// The four group pages repeat the same two headings.
void AntibioticPanels::Show_Option() {
    Option1[shownOption]->setChecked(true);
    setTexts(lblHeading1, QStringList(lblHeading1.size(), pairs[shownOption].headings[0]));
    setTexts(lblHeading2, QStringList(lblHeading2.size(), pairs[shownOption].headings[1]));
}

void AntibioticPanels::Show_AntibioticList(QWidget* opener) {
    antibiotics.open({pixels(120), pixels(60)}, opener);
}

// Appends the pick to the target grid and to grdAdd. Code "57" gets the row key "0057". A pick
// without a valid target is dropped.
void AntibioticPanels::Add_Antibiotic(const QString& code, const QString& description) {
    if (TargetGrid < 1 || TargetGrid > grids.size())
        return;
    const QStringList picked{"00" + code, code, description, QString::number(TargetGrid),
                             groupGrids[TargetGrid - 1].group};
    FlexGrid* grid = grids[TargetGrid - 1];
    // Makes the new row current, so that the user sees where the antibiotic went.
    grid->moveTo(grid->appendRow(picked), Description);
    grdAdd->appendRow(picked);
}

// Goes grid by grid in the order of groupGrids and skips the heading row. Rows added by hand are
// included, under the key that Add_Antibiotic gave them.
QList<AntibioticPanels::Row> AntibioticPanels::rows() const {
    QList<Row> all;
    for (const FlexGrid* grid : grids)
        for (int row = 1; row < grid->Rows(); ++row)
            all << Row{grid->TextMatrix(row, RowKey),
                       {grid->TextMatrix(row, MarkS), grid->TextMatrix(row, MarkI), grid->TextMatrix(row, MarkR)}};
    return all;
}

// Row 0 is the heading, so grid row 1 becomes entry 0, and a grid with only its heading gives an
// empty list. Marks set on these rows come from rows().
QList<QStringList> AntibioticPanels::added() const {
    QList<QStringList> all(grdAdd->Rows() - 1);
    for (int row = 1; row < grdAdd->Rows(); ++row)
        for (int column = 0; column < addedColumns; ++column)
            all[row - 1] << grdAdd->TextMatrix(row, column);
    return all;
}

} // namespace ostravel
