#pragma once

#include "common/ResultForm.h"

#include <variant>

namespace ostravel {

/// The base of the two windows that keep a semen result. It loads and saves all of that result, so a window that
/// shows only some of the controls leaves the other values as they were.
class SemenForm : public ResultForm {
public:
    void Print_Result() override { Show_ReportFile("LabPrint_SemenAnalysis.RPT"); }

protected:
    enum Finding { Volume, Color, Appearance, Viscosity, Liquefaction, pH, FindingCount };
    /// Elements of `txtResult`. The others are the cells of the motility table.
    enum Box { Site, DaysAbstained, Concentration = 7, SpermCount, Remarks = 12, Morphology, BoxCount = 27 };

    SemenForm(const QString& name, FormOptions options);

    void Form_Load() override;
    /// Returns whether there is a saved result.
    bool Show_SavedResult();
    bool Save_SemenResult(const SaveOptions& save);

    QWidget* box(int index) const;
    /// Where, when and after how long the sample was collected.
    QLayout* collection();

    ControlArray<PickList> xCbo = addArray<PickList>("xCbo", FindingCount);
    TimePicker* dtTimeExamined = add<TimePicker>("dtTimeExamined");
    MultiLineBox* rtfComments = add<MultiLineBox>("rtfComments");

private:
    std::vector<std::variant<TextBox*, MultiLineBox*>> txtResult;
};

} // namespace ostravel
