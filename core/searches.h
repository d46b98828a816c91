#pragma once

#include "core/ListDialog.h"

// The outputs of these dialogs stay empty unless a row is chosen.
namespace ostravel {

/// The staff search.
class frmListMedTech : public ListDialog {
public:
    frmListMedTech();

    QString SearchText;

    QString MedTech;
    QString MedTechID;
    QString MedTechLicense;

private:
    void Form_Load() override { Search_MedTech(SearchText); }
    void Take_Row(int row) override;
    void Search_MedTech(const QString& text);

    Label* lblTotal = add<Label>("lblTotal", "0");
};

/// The search for doctors, or for pathologists only.
class frmSearchPatho : public ListDialog {
public:
    frmSearchPatho();

    QString SearchText;
    bool IsPathologist = false;

    QString ResultCode;
    QString ResultText;

private:
    void Form_Load() override { Search_Doctor(SearchText); }
    void Take_Row(int row) override;
    void Search_Doctor(const QString& text);
};

class frmSearchInstrument : public ListDialog {
public:
    frmSearchInstrument();

    QString InstrumentID;
    QString InstrumentName;
    QString ReagentCode;

private:
    void Form_Load() override { Load_Instruments(); }
    void Take_Row(int row) override;
    void Load_Instruments();
};

} // namespace ostravel
