/*
 * Reads an AFB result for three specimens into one array of boxes and writes it back through a
 * stored procedure. Fill_Results takes the row saved for the request, or presets the specimen and
 * the current time when there is none. Two layouts share txtResult, and format1Boxes and
 * format2Boxes cut it into the stretches that both loading and saving use. Box numbers and column
 * positions are fixed by the two enums, so a box added in the middle shifts everything behind it.
 */
#include "common/ResultForm.h"
#include "forms/windows.h"

#include <span>

namespace ostravel {

namespace {

// Take, Appearance and Reading start at 1, 4 and 7, which leaves exactly this many boxes for each.
constexpr int specimenCount = 3;

/// Elements of txtResult. A take, an appearance and a reading stand for one box a specimen.
enum Box { Specimen = 0, Take = 1, Appearance = 4, Reading = 7, Diagnosis = 10, Interpretation = 11, BoxCount };

/// Positions in the saved row.
enum Saved { Format1 = 1, Submissions = 5, Remarks = 8, Method = 9, Finished = 10, Format2 = 11 };

using Grade = std::pair<const char*, const char*>;
constexpr Grade shortLegend[] = {
    {"0 =", "no AFB seen"}, {"1 =", "1 - 9 / OIF"}, {"2 =", "10 - 299 / OIF"}, {"3 =", "300 / OIF"}};
constexpr Grade longLegend[] = {
    {"0  =", "No AFB seen in 300 OIF"},
    {"+n =", "1 - 9 AFB/100 OIF seen          (Actual # of AFB seen)"},
    {"1+ =", "10 - 99 AFB/100 OIF seen"},
    {"2+ =", "1 - 10 AFB/OIF seen in at least 50 fields"},
    {"3+ =", "More than 10 AFB/OIF seen in at least 20 fields"},
};

class frmAfb : public ResultForm {
public:
    frmAfb();

    void Fill_Results() override;
    bool Save_Entries() override;
    void Print_Result() override { Show_ReportFile("LabPrint_Afb.RPT"); }

private:
    void Form_Load() override;
    QWidget* format1();
    QWidget* format2();
    QWidget* legend(const QString& name, std::span<const Grade> grades);
    void Preset_NewResult();
    // Elements 0 to 3: the specimen and the three takes.
    ControlArray<TextBox> format1Boxes() const { return txtResult.first(Appearance); }
    // Elements 4 to 10, since 11 - 4 = 7: three appearances, three readings and the diagnosis.
    // Interpretation lies outside both stretches, so its text is saved only by way of the
    // diagnosis box, into which the constructor's connection copies it.
    ControlArray<TextBox> format2Boxes() const { return txtResult.sliced(Appearance, Interpretation - Appearance); }

    Tabs* tabAFB = add<Tabs>("tabAFB");
    ControlArray<TextBox> txtResult = addArray<TextBox>("txtResult", BoxCount);
    ControlArray<DatePicker> dtCollection = addArray<DatePicker>("dtCollection", 5);
    ControlArray<DatePicker> submissions{add<DatePicker>("dtCollection1"), add<DatePicker>("dtCollection2"),
                                         add<DatePicker>("dtCollection3")};
    MultiLineBox* rtfComments = add<MultiLineBox>("rtfComments");
    ControlArray<QRadioButton> optAFB = addArray<QRadioButton>("optAFB", 2);
};

frmAfb::frmAfb()
    : ResultForm("frmAfb", {.marksSaveButton = true, .clearsOutcome = true, .reagents = ReagentOptions{}}) {
    setBody(column({
        header({
            {{"Sample Number", txtAccNum}, {"Date Received", submitted}, {"Date Released", finished}},
            {{"Method", txtMethod}},
        }),
        grow(pages(tabAFB, {{"Format 1", format1()},
                            {"Format 2", format2()},
                            {"Remarks", fill(add<Frame>("Frame5", "Remarks"), rtfComments)}})),
        reagents->frmReagent,
    }));
    // The earlier layout is out of use. Its boxes still carry their stored values from one save to the next.
    tabAFB->setCurrentIndex(1);
    tabAFB->setTabEnabled(0, false);
    tabAFB->setTabVisible(0, false);
    setTexts(optAFB, {"AFB", "AFB (Direct Sputum Smear Microscopy)"});
    fill(add<QWidget>("Picture1"), row({optAFB[0], optAFB[1]}));
    // Preset_NewResult does not touch this box, so a new result starts out with the blank.
    txtResult[Diagnosis]->setText(" ");

    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.date, .onEnter = SampleNumberRule::CheckThenTab});
    moveOnWithEnter(*this, {submitted.date, submitted.time, lra.date, lra.time, finished.date});
    moveOnWithEnter(*this, txtResult);
    // The copy runs one way: a change of the interpretation replaces the diagnosis, while an edit
    // of the diagnosis does not flow back.
    connect(txtResult[Interpretation], &QLineEdit::textChanged, txtResult[Diagnosis], &QLineEdit::setText);
    connect(dtCollection[3], &QDateTimeEdit::dateChanged, dtCollection[0], &QDateTimeEdit::setDate);
    connect(dtCollection[4], &QDateTimeEdit::dateChanged, dtCollection[1], &QDateTimeEdit::setDate);
}

QWidget* frmAfb::format1() {
    const Field reagent = reagents->field();
    std::vector<Items> rows{{reagent.caption, span(reagent.control, 2)},
                            {"Specimen", span(txtResult[Specimen], 2)},
                            {{}, heading("Result"), heading("Date")}};
    // take runs from 0 to 2, so "2nd take" pairs txtResult[1 + 1] with dtCollection[1].
    for (int take = 0; const char* caption : {"1st take", "2nd take", "3rd take"}) {
        rows.push_back({caption, grow(txtResult[Take + take]), dtCollection[take]});
        ++take;
    }
    rows.push_back({"Interpretation", span(txtResult[Interpretation], 2)});
    return fill(add<QWidget>("fraSub(0)"),
                row({grow(table(rows)), legend("frLegend", shortLegend), hidden(legend("frLegendEta", longLegend))}));
}

QWidget* frmAfb::legend(const QString& name, std::span<const Grade> grades) {
    std::vector<Field> rows;
    for (const auto& [grade, meaning] : grades)
        rows.push_back({grade, meaning});
    return fill(add<Frame>(name, "LEGEND"), fields(rows));
}

QWidget* frmAfb::format2() {
    // Takes whatever can be indexed, so the date pickers and a stretch of txtResult go through the
    // same code. A stretch cut without a length runs on to the end of the array, but just its
    // first three elements are placed.
    const auto across = [](const char* caption, const auto& controls) {
        return Items{caption, grow(controls[0]), grow(controls[1]), grow(controls[2])};
    };
    return fill(add<QWidget>("Frame3"), table({
                                            {heading("Specimen"), heading("1"), heading("2*"), heading("3*")},
                                            across("Date of Submission", submissions),
                                            across("Visual Appearance", txtResult.sliced(Appearance)),
                                            across("Reading", txtResult.sliced(Reading)),
                                            {"Laboratory Diagnosis", span(txtResult[Diagnosis], specimenCount)},
                                        }));
}

void frmAfb::Form_Load() {
    ResultForm::Form_Load();
    reagents->Load_Reagents();
}

// One server time, cut to the minute, goes into all the pickers set here, so the three submissions
// of a new result start out equal.
void frmAfb::Preset_NewResult() {
    const QDateTime now = toMinute(Get_ServerDate());
    Preset_Pickers(now);
    for (DatePicker* submission : std::as_const(submissions))
        submission->setValue(now);
    txtResult[Specimen]->setText(state.strSpecimen);
}

void frmAfb::Fill_Results() {
    Load_ResultHeader();
    const auto saved = Get_ResultHcodes();
    if (!saved)
        return Preset_NewResult();

    Show_Header(*saved);
    finished.setValue(saved->dateTime(Saved::Finished));
    // A row stored without a method falls back on Saved_Method, so the box is not blanked by an
    // empty column.
    const QString method = saved->text(Saved::Method);
    txtMethod->setText(method.isEmpty() ? Saved_Method() : method);
    // The row holds format 1 in columns 1 to 4, the submissions in 5 to 7, remarks, method and
    // finishing time in 8 to 10, and format 2 in 11 to 17. The lengths come from the box
    // stretches, so a stretch that grows would read into its neighbour's columns.
    setTexts(format1Boxes(), saved->texts(Saved::Format1, format1Boxes().size()));
    setTexts(format2Boxes(), saved->texts(Saved::Format2, format2Boxes().size()));
    for (int specimen = 0; specimen < specimenCount; ++specimen)
        submissions[specimen]->setValue(saved->dateTime(Saved::Submissions + specimen));
    rtfComments->setText(saved->text(Saved::Remarks));
    reagents->Show_ChargedReagent();
}

// Save_Skeleton hands the lambda the mode, the request number and the header values. From
// format1Boxes on, the arguments keep the order of columns 1 to 17 that Fill_Results reads, so the
// two have to change together.
bool frmAfb::Save_Entries() {
    return Save_Skeleton({.reSaveRecord = true}, [this](const SaveStep& step) {
        // The first date has always been stored with a blank after it.
        const QStringList dates{dateText(submissions[0]->value()) + ' ', dateText(submissions[1]->value()),
                                dateText(submissions[2]->value())};
        cnLab().execute("Laboratory..Lab_Save_AFB",
                        {step.mode, step.requestNum, step.submitted, step.lra, step.sampleNumber, texts(format1Boxes()),
                         dates, rtfComments->text(), txtMethod->text(), step.finished, texts(format2Boxes()), ""});
    });
}

// Registers the window under its name while the program's globals are initialised; nothing below
// uses the object.
const WindowRegistration<frmAfb> registration("frmAfb");

} // namespace

} // namespace ostravel
