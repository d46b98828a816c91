/*
 * Builds a window from the format text stored for an exam. Form_Load fetches the text, has it
 * parsed into a FormatLayout, names and shows the tabs, and then fills the frames that the layout
 * asks for. A text frame puts captions and boxes in a table on the first tab and, if there is a
 * second tab, on that one too. A long frame, used when there is no text frame, puts multi-line
 * boxes on the first tab instead.
 */
#include "common/ResultForm.h"
#include "forms/examentry/formatText.h"
#include "forms/windows.h"

namespace ostravel {

namespace {

// The pages are created up front and later hidden as needed, so a format that asks for more than
// five tabs still shows five.
constexpr int tabCount = 5;
constexpr int captionWidth = pixels(2715);

/// Shows the layout that the laboratory keeps for an examination. It stores nothing.
class frmMyFormat : public ResultForm {
public:
    frmMyFormat();

    void Fill_Results() override { Load_ResultHeader(); }
    bool Save_Entries() override { return false; }
    void Print_Result() override {}

private:
    void Form_Load() override;
    void Show_Tabs(const FormatLayout& format);
    std::vector<Items> Load_Rows(const QString& suffix, const FormatLayout::Segment& segment);
    ControlArray<TextBox> Load_NValues(const QString& name, const FormatLayout::Segment& segment);
    void Arrange_Rows(const FormatLayout& format);
    void Arrange_RowsT2(const FormatLayout& format);
    void Arrange_LongRows(const FormatLayout& format);

    Tabs* tabResult = add<Tabs>("tabResult");
    ControlArray<Label> lblTitle = addArray<Label>("lblTitle", 3);
    QWidget* fmeResultTextbox = hidden(add<QWidget>("fmeResultTextbox"));
    QWidget* fmeResultTextBoxT2 = hidden(add<QWidget>("fmeResultTextBoxT2"));
    QWidget* fmResultLong = hidden(add<QWidget>("fmResultLong"));
};

frmMyFormat::frmMyFormat()
    : ResultForm("frmMyFormat",
                 {.flow = Flow::None, .longCaptions = true, .historyKey = false, .apostropheGuard = false}) {
    setWindowTitle({});
    std::vector<Page> tabs;
    for (int tab = 0; tab < tabCount; ++tab)
        tabs.push_back({QString("Tab %1").arg(tab)});
    // Both frames share the first page. They start hidden, and the conditions in Form_Load let at
    // most one of them be filled and shown.
    tabs[0].content = column({fmeResultTextbox, fmResultLong});
    tabs[1].content = fmeResultTextBoxT2;

    setBody(column({
        header({
            sampleFields(),
            {{"Method", txtMethod}, {"Date \\ Time Reported", fill(add<QWidget>("Frame1"), reported)}},
        }),
        grow(fill(add<QWidget>("fmeMain"), pages(tabResult, tabs))),
    }));
    setPreferredSize(13500, 7800);
}

void frmMyFormat::Form_Load() {
    const Recordset stored = cnLab().query(
        "select ResultFormat from LABORATORY..tbLab_BuildMyFormat where ResultCode = ?", {state.strExamCode});
    // An exam without a stored format gives an empty text here. The layout is then empty too, so
    // no tab is visible and no frame is filled.
    const FormatLayout format = Parse_FormatLayout(stored.texts(0).value(0));
    for (qsizetype index = 0; index < lblTitle.size(); ++index) {
        // value() returns an empty string for a heading that the format does not name, so fewer
        // than three titles are allowed.
        lblTitle[index]->setText(format.headings.value(index));
        setBold(lblTitle[index]);
    }
    Show_Tabs(format);

    if (format.hasTextFrame && format.tabCount >= 1)
        Arrange_Rows(format);
    if (format.hasTextFrame && format.tabCount >= 2)
        Arrange_RowsT2(format);
    if (!format.hasTextFrame && format.hasLongFrame)
        Arrange_LongRows(format);
}

void frmMyFormat::Show_Tabs(const FormatLayout& format) {
    // A long frame needs the first tab even if the format contains no <TAB>; without this minimum
    // its boxes would sit on a hidden page.
    const int least = format.hasLongFrame && !format.hasTextFrame ? 1 : 0;
    for (int tab = tabCount - 1; tab >= 0; --tab) {
        // Qt takes a single "&" in a tab's text as the mark of a shortcut key, so it is doubled to
        // appear as written.
        if (tab < format.tabTitles.size())
            tabResult->setTabText(tab, QString(format.tabTitles[tab]).replace("&", "&&"));
        tabResult->setTabVisible(tab, tab < std::max(format.tabCount, least));
    }
}

/// Makes a row for each item and one more, and returns as many of them as the segment has lines.
std::vector<Items> frmMyFormat::Load_Rows(const QString& suffix, const FormatLayout::Segment& segment) {
    const int count = int(segment.captions.size()) + 1;
    const auto captions = addArray<Label>("lblResult" + suffix, count);
    const auto boxes = addArray<TextBox>("txtResult" + suffix, count);
    setTexts(captions, segment.captions);

    std::vector<Items> rows;
    // With 3 captions, 4 pairs are made: 2 lines return 2 rows, and 5 lines return all 4. The
    // smaller number keeps the index inside both arrays.
    for (int index = 0; index < std::min(count, segment.lines); ++index)
        rows.push_back({withMinimumSize(captions[index], std::max(captionWidth, captions[index]->sizeHint().width())),
                        grow(boxes[index])});
    return rows;
}

ControlArray<TextBox> frmMyFormat::Load_NValues(const QString& name, const FormatLayout::Segment& segment) {
    // Two <NC> tokens make three boxes; none or one makes a single box.
    return addArray<TextBox>(name, segment.columns >= 2 ? segment.columns + 1 : 1);
}

void frmMyFormat::Arrange_Rows(const FormatLayout& format) {
    // value() gives an empty segment if the text has no such part. No rows come back then, and the
    // table holds the headings alone.
    const FormatLayout::Segment segment = format.segments.value(1);
    std::vector<Items> rows = Load_Rows("", segment);
    Items headings{lblTitle[0], lblTitle[1]};

    const auto normalValues = Load_NValues("txtResultNValue", segment);
    if (segment.columns >= 2) {
        headings.push_back(lblTitle[2]);
        // The limit counts the <NC> tokens of all segments. With 2 in this segment and none
        // elsewhere, 3 boxes exist and 2 are shown; one more in another segment brings out the
        // third.
        const int shown = std::min(int(normalValues.size()), format.total.columns);
        // There may be more normal values than caption rows. The added rows start with two empty
        // items, so that their box still lands in the third column.
        rows.resize(std::max(int(rows.size()), shown), Items(2));
        for (int index = 0; index < shown; ++index)
            rows[index].push_back(grow(normalValues[index]));
    }
    // The headings go in last, because until then a row's index must equal the index of its normal
    // value.
    rows.insert(rows.begin(), headings);
    fill(fmeResultTextbox, table(rows))->show();
}

void frmMyFormat::Arrange_RowsT2(const FormatLayout& format) {
    const FormatLayout::Segment segment = format.segments.value(2);
    std::vector<Items> rows = Load_Rows("T2", segment);
    Load_NValues("txtResultNValueT2", segment);
    rows.insert(rows.begin(), {add<Label>("lblTitleT2(5)"), add<Label>("lblTitleT2(4)"), add<Label>("lblTitleT2(3)")});
    fill(fmeResultTextBoxT2, table(rows))->show();
}

void frmMyFormat::Arrange_LongRows(const FormatLayout& format) {
    // Pairs are made for the captions of all segments, but texts come from segment 1 alone. The
    // pairs left without a text are skipped in the loop below.
    const int count = int(format.total.captions.size()) + 1;
    const auto captions = addArray<Label>("lblLResult", count);
    const auto boxes = addArray<MultiLineBox>("txtLResult", count);
    setTexts(captions, format.segments.value(1).captions);

    std::vector<std::vector<Field>> columns(2);
    for (int index = 0; index < count; ++index) {
        // Such as the box after the last item: nobody could tell what it is for.
        if (captions[index]->text().trimmed().isEmpty())
            continue;
        boxes[index]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The number of <NL> tokens decides the split: with 4 captions and 2 lines, the first two
        // go left and the other two right.
        columns[index < format.total.lines ? 0 : 1].push_back({captions[index], boxes[index]});
    }
    Items blocks;
    // An empty column is left out, so a single one does not share the width with a blank block.
    for (const std::vector<Field>& each : columns)
        if (!each.empty())
            blocks.push_back(fields(each));
    fill(fmResultLong, sideBySide(blocks))->show();
}

const WindowRegistration<frmMyFormat> registration("frmMyFormat");

} // namespace

} // namespace ostravel
