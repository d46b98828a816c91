#pragma once

#include "common/ResultForm.h"
#include "controls/ExamEntry.h"

#include <QProgressBar>

namespace ostravel {

/// What one row of an exam-entry grid stores.
struct SaveRow {
    QString requestNum;
    QString examCode;
    QString resultText;
    /// Only for a result that is judged against limits.
    QString numericResult, lowLimit, highLimit, unit;
    /// Only for a row of a profile or of a specific format.
    QString position;
    /// Only for a line of a specific format.
    QString lineText, resultColumn;
};

/// The base of the two windows that hold exam-entry grids and save row by row.
class ExamEntryForm : public ResultForm {
protected:
    ExamEntryForm(const QString& name, FormOptions options, const QString& progressCaption);

    /// Lays out the header, whose moments follow the received one, above `entries`.
    void setEntries(const std::vector<Field>& moments, const Item& entries, Items ownButtons = {});
    void Load_Grid(ExamEntry* grid, int entryMode);

    /// Runs the save sequence and shows its progress over `rowCount` calls of Save_Row.
    bool Execute_SaveList(SaveOptions save, qsizetype rowCount, const std::function<void(const SaveStep&)>& statements);
    void Save_Row(const SaveRow& row, const QString& progress);
    /// Presets the header to the server's moment and, for a saved result, shows what Load_ResultHeader has loaded.
    void Show_ResultHeader(bool saved);
    void Show_ExamReport(const QString& caption);

    MultiLineBox* const txtRemarks = add<MultiLineBox>("txtRemarks");
    QCheckBox* const chkFinal = hidden(add<QCheckBox>("chkFinal", "Final Result"));

    void Form_Load() override;

private:
    Label* lblProgress;
    QProgressBar* pbarSave = hidden(withWidth(add<QProgressBar>("pbarSave"), 120));
};

} // namespace ostravel
