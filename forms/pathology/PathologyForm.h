#pragma once

#include "common/ResultForm.h"

namespace ostravel {

/// A doctor's code box, look-up button and name box.
struct DoctorRow {
    TextBox* code;
    Button* browse;
    TextBox* name;

    QBoxLayout* boxes() const { return row({withWidth(code, 70), browse, grow(withMinimumSize(name, 200))}); }
};

/// The base of the histopathology and Pap smear windows: the request's three doctors, and the moments of a report.
class PathologyForm : public ResultForm {
protected:
    /// What the resident's "..." button searches for.
    enum class ResidentSearch { TypedCode, Everyone };

    PathologyForm(const QString& name, FormOptions options, ResidentSearch residentSearch = ResidentSearch::TypedCode);

    void Form_Load() override;
    /// Shows ResultDate, samplesubmitted and lratime of a saved row.
    void Show_Moments(const Record& saved);
    /// The save sequence of the two Pap smear windows.
    bool Save_PapSmear(const QString& remarks, const std::function<void(const SaveStep&)>& statements);

    static constexpr char papSmearCaption[] = "Department of Laboratory Medicine";

    const DoctorRow reader = addDoctor("txtDoctorID", "cmdBrowseDoctor", "txtDoctorName");
    const DoctorRow resident = addDoctor("txtResidentID", "cmdResident", "txtResidentName");
    const DoctorRow physician = addDoctor("txtPhysicianID", "cmdPhysician", "txtPhysician");

private:
    DoctorRow addDoctor(const QString& code, const QString& browse, const QString& name);
    void Search_Reader(const QString& text);
    void Search_Resident(const QString& text) { Search_OrTypeName(resident, text); }
    void Search_Physician(const QString& text) { Search_OrTypeName(physician, text); }
    void Search_OrTypeName(const DoctorRow& doctor, const QString& text);
};

} // namespace ostravel
