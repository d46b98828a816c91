/*
 * Creates the controls of a semen result and carries all their values to and from storage.
 * Show_SavedResult and Save_SemenResult both go through `txtResult` in index order, so a box's
 * index is also its place in the stored data, whether or not a window lays the box out.
 */
#include "forms/microscopy/SemenForm.h"

namespace ostravel {

namespace {

/// Positions in the saved row.
enum Saved { Findings = 1, Results = 7 };

} // namespace

SemenForm::SemenForm(const QString& name, FormOptions options) : ResultForm(name, std::move(options)) {
    // Each box is put at its own index, and the variant keeps its real type, because setText and
    // text are called on that type later.
    for (int index = 0; index < BoxCount; ++index) {
        const QString boxName = QString("txtResult(%1)").arg(index);
        if (index == Remarks || index == Morphology)
            txtResult.emplace_back(add<MultiLineBox>(boxName, 2));
        else
            txtResult.emplace_back(add<TextBox>(boxName));
    }
    attachSampleNumberCheck(*this, txtAccNum, {.thenFocus = submitted.time});
    moveOnWithEnter(*this, {txtMethod, submitted.date, submitted.time, lra.time, finished.date, finished.time});
}

QWidget* SemenForm::box(int index) const {
    return std::visit([](QWidget* each) { return each; }, txtResult[index]);
}

QLayout* SemenForm::collection() {
    return fields({{"Site of Collection : ", box(Site)},
                   {"Time Collected : ", row({dtTimeExamined, stretch()})},
                   {"Days abstained : ", box(DaysAbstained)}});
}

void SemenForm::Form_Load() {
    ResultForm::Form_Load();
    // The server is asked once, so the pickers and the examination time start from the same
    // minute.
    const QDateTime now = toMinute(Get_ServerDate());
    Preset_Pickers(now);
    dtTimeExamined->setValue(now);
}

bool SemenForm::Show_SavedResult() {
    const auto saved = Get_ResultHcodes();
    if (!saved)
        return false;

    // The two runs adjoin: six findings take positions 1 to 6, and box 0 follows at 7. The last
    // box, 26, is therefore read from position 33. A new finding would need Results to move as
    // well.
    setTexts(xCbo, saved->texts(Saved::Findings, FindingCount));
    for (int index = 0; index < BoxCount; ++index)
        std::visit([&](auto* each) { each->setText(saved->text(Saved::Results + index)); }, txtResult[index]);
    dtTimeExamined->setValue(saved->dateTime("Result35"));
    Show_Header(*saved);
    Load_ResultHeader();
    txtMethod->setText(Saved_Method());
    return true;
}

bool SemenForm::Save_SemenResult(const SaveOptions& save) {
    // These texts are collected before Save_Skeleton starts, while the other controls are read
    // when the step runs.
    QStringList results;
    for (const auto& result : txtResult)
        results << std::visit([](const auto* each) { return each->text(); }, result);
    return Save_Skeleton(save, [&](const SaveStep& step) {
        cnLab().execute("Laboratory..Lab_Save_SemenAnalysis",
                        {step.mode, step.requestNum, step.submitted, step.lra, step.sampleNumber, texts(xCbo), results,
                         rtfComments->text(), txtMethod->text(), timeText(dtTimeExamined->value()),
                         timeText(lra.time->value()), timeText(reported.time->value())});
    });
}

} // namespace ostravel
