/*
 * Holds examination results in a grid, one row each, and keeps the SI and the conventional result
 * in step while the user types. Tables of column and field pairs drive the loading, so the Show
 * methods differ mainly in the tables that they pass to showRows. Setup_Grid has to run before
 * them, as it creates the columns. Typing arrives through Change in Store_Change, which stores the
 * text and converts it to the other unit system; Refresh_Editor turns the conversion off while it
 * reloads the editor through that same route.
 */
#include "forms/quantitative/NormalValuesGrid.h"

#include "platform/data/formats.h"

#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <span>

namespace ostravel {

namespace {

using Column = NormalValuesGrid::Column;
using enum NormalValuesGrid::Column;

constexpr std::array headings{"RequestNum", "ID",        "  Exam", "Result",       "Normal Value", "Unit",
                              "Min Value",  "Max Value", "Result", "Normal Value", "Unit",         "Min Value",
                              "Max Value",  "Factor",    "FType",  "ReagentCode"};
// In the order of Column, up to ConvMax. A column of width 0 takes no room on the screen, but its
// text still counts: Show_Instrument matches rows by RequestNum.
constexpr std::array widths{0, 400, 2500, 2600, 2000, 1230, 0, 0, 2600, 2000, 1190, 0, 0};
constexpr int centred = 4;
constexpr int paleYellow = 0xAFE6EF;
constexpr int navy = 0x400000;

struct Source {
    Column column;
    const char* field;
};
using Sources = std::span<const Source>;

constexpr Source savedExam[] = {{RequestNum, "RequestNum"}, {Code, "Examcode"}, {Exam, "ExamName"}};
constexpr Source savedResults[] = {{SiResult, "sResult"}, {ConvResult, "CResult"}};
constexpr Source savedRanges[] = {{SiRange, "sNValues"}, {ConvRange, "cNValues"}};
constexpr Source newExam[] = {{RequestNum, "RequestNum"}, {Code, "Code"}, {Exam, "Exam"}};
constexpr Source newResult[] = {{SiResult, "sResult"}};
constexpr Source newRanges[] = {{SiRange, "sNValue"}, {ConvRange, "CNValue"}};
constexpr Source unitsAndLimits[] = {{SiUnit, "sUnit"}, {SiMin, "sMin"},   {SiMax, "sMax"},    {ConvUnit, "CUnit"},
                                     {ConvMin, "CMin"}, {ConvMax, "CMax"}, {Factor, "Factor"}, {FormType, "FormType"}};
constexpr Source ageValues[] = {{SiRange, "RangeValue"}, {SiMin, "MinValue"},          {SiMax, "MaxValue"},
                                {SiUnit, "Unit"},        {ConvRange, "CRangeValue"},   {ConvMin, "CMinValue"},
                                {ConvMax, "CMaxValue"},  {ConvUnit, "ConversionUnit"}, {Factor, "ConversionFactor"}};

// Writes just the columns named in the groups, so other cells of the row keep their text. The two
// blanks before an exam name match those in its heading.
void copyFields(grdEntry& grid, int row, const Record& record, std::initializer_list<Sources> groups) {
    for (const Sources sources : groups)
        for (const auto& [column, field] : sources)
            grid.setTextMatrix(row, column, (column == Exam ? "  " : "") + record.text(field));
}

/// Without records the grid keeps one empty row.
void showRows(grdEntry& grid, const Recordset& records, std::initializer_list<Sources> groups) {
    // Row 0 holds the headings, so record n goes to row n + 1. Three records give four rows, and
    // none gives max(0, 1) + 1 = 2.
    grid.setRows(std::max(records.size(), 1) + 1);
    for (int row = 1; row <= records.size(); ++row)
        copyFields(grid, row, records.at(row - 1), groups);
}

} // namespace

NormalValuesGrid::NormalValuesGrid() {
    setWordWrap(false);
    Change.add([this] { Store_Change(); });
    const auto setColours = [this] {
        setBackColor_TextEntry(paleYellow);
        // In SiRange the text colour is left as it is, so a colour set elsewhere for the range is
        // not painted over.
        if (col() != SiRange)
            setForeColor(navy);
    };
    RowColChange.add(setColours);
    KeyDown.add([setColours](Key&) { setColours(); });
}

QWidget* NormalValuesGrid::unitCaptions() {
    auto* strip = new QWidget;
    strip->setFixedHeight(20);
    for (const auto& [text, first, last] :
         {std::tuple{"SI", SiResult, SiUnit}, std::tuple{"CONVENTIONAL", ConvResult, ConvUnit}}) {
        Label* caption = heading(text);
        caption->setParent(strip);
        caption->setAlignment(Qt::AlignCenter);
        caption->setAutoFillBackground(true);
        setColour(caption, QPalette::Window, colours::shaded);
        // The labels have no layout and are placed by the columns below them. If SiResult starts
        // at 100 and SiUnit at 500 with width 80, the label is 500 + 80 - 100 - 2 = 478 wide.
        // Column positions move with scrolling and resizing, hence the three connections that call
        // this again.
        const auto place = [this, caption, first = first, last = last] {
            const int left = columnViewportPosition(first);
            caption->setGeometry(frameWidth() + left + 1, 0,
                                 columnViewportPosition(last) + columnWidth(last) - left - 2, 20);
        };
        connect(horizontalHeader(), &QHeaderView::sectionResized, caption, place);
        connect(horizontalHeader(), &QHeaderView::geometriesChanged, caption, place);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, caption, place);
    }
    return strip;
}

void NormalValuesGrid::Setup_Grid() {
    Clear();
    setCols(ColumnCount);
    setRows(2);
    setFixedCols(2);
    for (int column = 0; column < std::ssize(widths); ++column)
        setColWidth(column, widths[column]);
    for (const Column column : {SiResult, ConvResult}) {
        Open_Column(column, Unfiltered);
        columnControl(column, TextOnly);
    }
    for (const Column column : {SiResult, SiRange, ConvResult, ConvRange})
        ColAlignment(column, centred);
    setRowTexts(0, QStringList(headings.begin(), headings.end()));
    stretchColumn(Exam);
}

void NormalValuesGrid::Open_Column(Column column, KeyFilter filter) {
    EnableColumn(column, true);
    columnformat(column, filter);
}

void NormalValuesGrid::Show_Saved(const Recordset& saved) {
    showRows(*this, saved, {savedExam, savedResults, savedRanges, unitsAndLimits});
    Fit_Rows();
}

void NormalValuesGrid::Show_New(const Recordset& exams) {
    showRows(*this, exams, {newExam, newResult, newRanges, unitsAndLimits});
    Fit_Rows();
}

void NormalValuesGrid::Show_Instrument(const Recordset& exams, const Recordset& saved) {
    // The result fields of the exam records are left out on purpose here, so that results come
    // from the saved records alone.
    showRows(*this, exams, {newExam, newRanges, unitsAndLimits});
    const auto same = [](const QString& one, const QString& other) {
        return trimBlanks(one).compare(trimBlanks(other), Qt::CaseInsensitive) == 0;
    };
    for (int row = 1; row <= exams.size(); ++row) {
        // Both request and exam code must match, apart from case and outer blanks. If several
        // saved records match a row, the last one stays.
        for (const Record& result : saved) {
            if (!same(result.text("RequestNum"), TextMatrix(row, RequestNum)) ||
                !same(result.text("Examcode"), TextMatrix(row, Code)))
                continue;
            copyFields(*this, row, result, {savedResults});
            // A result must never stand beside another unit than its own.
            if (!same(result.text("sUnit"), TextMatrix(row, SiUnit)) ||
                !same(result.text("CUnit"), TextMatrix(row, ConvUnit)))
                copyFields(*this, row, result, {savedRanges, unitsAndLimits});
        }
    }
    Fit_Rows();
}

// When no record is found the row keeps its values. A new Factor does not by itself convert the
// results already in the row.
void NormalValuesGrid::Fill_AgeNValues(int row, int group) {
    if (const auto values =
            cnLab().execute("Lab_BF_GetAgeNValues", {TextMatrix(row, Code), QString::number(group)}).first())
        copyFields(*this, row, *values, {ageValues});
    Refresh_Editor();
}

void NormalValuesGrid::Fill_ReagentNValues(int row, const QString& reagentCode) {
    const auto values = cnLab().execute("Lab_BF_GetReagentNValues", {TextMatrix(row, Code), reagentCode}).first();
    if (!values)
        return;
    // Completes the field names, as in "feMaleminvalue". Any value other than "F", an empty one
    // included, reads the male fields. Limits of 3.5 and 5.1 give the range "3.5-5.1".
    const QString sex = sharedState().strSex == "F" ? "feMale" : "Male";
    setTextMatrix(row, SiRange, values->text(sex + "minvalue") + '-' + values->text(sex + "MaxVAlue"));
    setTextMatrix(row, SiUnit, values->text("SIUnit"));
}

void NormalValuesGrid::Take_ReagentValues(const SearchResult& reagent) {
    for (const Sources sources : {Sources(newRanges), Sources(unitsAndLimits)})
        for (const auto& [column, property] : sources)
            setTextMatrix(Row(), column, reagent[property]);
    setTextMatrix(Row(), ReagentCode, reagent["ReagentCode"]);
    Refresh_Editor();
}

void NormalValuesGrid::Take_Template(const QString& text) {
    setTextMatrix(Row(), SiResult, text);
    // Needed here because a template can have several lines. Store_Change will not do it: by the
    // time Refresh_Editor reports the change, cell and editor hold the same text, so it does not
    // count as an edit.
    Fit_Rows();
    Refresh_Editor();
}

bool NormalValuesGrid::takesText() const {
    // The conventional range depends on markedRow and not on whether its column is open. The
    // default of 0 is the heading row, so no result row matches until a real function is set.
    return col() == ConvRange ? Row() == markedRow() : isOpenForEntry(Row(), col());
}

NormalValuesGrid::ResultRow NormalValuesGrid::resultRow(int row) const {
    ResultRow texts;
    for (int column = 0; column < ColumnCount; ++column)
        texts << TextMatrix(row, column);
    return texts;
}

void NormalValuesGrid::Refresh_Editor() {
    // setText raises Change, which leads back to Store_Change. The rollback restores the earlier
    // value on leaving, so later typing converts again.
    const QScopedValueRollback asItIs(converts, false);
    if (isOpenForEntry(Row(), col()))
        setText(TextMatrix(Row(), col()));
}

void NormalValuesGrid::Store_Change() {
    if (!takesText())
        return;
    // Entering a cell reports a change too, with the text that the cell already has.
    const bool edited = Text() != TextMatrix(Row(), col());
    setTextMatrix(Row(), col(), Text());

    // The range and unit of the SI side are plain texts that imply no new result. From any other
    // column except SiResult, the conversion runs from ConvResult to SI.
    if (converts && col() != SiRange && col() != SiUnit) {
        const bool fromSi = col() == SiResult;
        const Column counterpart = fromSi ? ConvResult : SiResult;
        // An edit replaces the counterpart, while just entering a cell fills it only if it is
        // empty. Thus a stored pair is not recalculated when the user moves through it. Typing in
        // ConvRange counts like entering, as a range does not change the result.
        if ((edited && col() != ConvRange) || currentText(counterpart).isEmpty()) {
            // Emptied first, so that a failed conversion leaves no value of the result before.
            setTextMatrix(Row(), counterpart, "");
            setTextMatrix(Row(), counterpart,
                          Convert_Value(currentText(Factor), currentText(fromSi ? SiResult : ConvResult),
                                        currentText(Code), fromSi ? Conversion::ToConventional : Conversion::ToSI));
        }
    }
    if (edited)
        Fit_Rows();
}

/// Gives each row the height of its lines, and the codes the width that they need.
void NormalValuesGrid::Fit_Rows() {
    for (int row = 1; row < Rows(); ++row) {
        qsizetype breaks = 0;
        for (const QString& text : resultRow(row))
            breaks = std::max(breaks, text.count('\n'));
        // The cell with the most line breaks decides: two breaks add two line spacings to the
        // default height. The view does not count the heading row, hence row - 1.
        setRowHeight(row - 1, verticalHeader()->defaultSectionSize() + int(breaks) * fontMetrics().lineSpacing());
        // The width can grow here but not shrink, so a short code in a later row does not cut off
        // a longer one above.
        setColumnWidth(Code, std::max(columnWidth(Code), fontMetrics().horizontalAdvance(TextMatrix(row, Code)) + 12));
    }
}

} // namespace ostravel
