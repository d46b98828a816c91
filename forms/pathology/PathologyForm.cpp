/*
 * Gives the pathology windows their doctor rows and the moments of a report. A row's code box and
 * button lead to the doctor search, whose answer Show_Doctor writes into the row; Form_Load fills
 * the same rows from `state`. The rows are built by member initialisers, so their controls exist
 * before the constructor's body attaches the search handlers.
 */
#include "forms/pathology/PathologyForm.h"

namespace ostravel {

namespace {

/// The code of a doctor who is not on the hospital's list.
constexpr char unlistedDoctor[] = "0";

// An empty code empties the code box but leaves the name box as it is.
void Show_Doctor(const DoctorRow& doctor, const QString& code, const QString& name) {
    doctor.code->setText(code);
    if (!code.isEmpty())
        doctor.name->setText(name);
}

// A search that ends without a DoctorID warns, returns false and leaves the row unchanged.
bool Search_Doctor(const DoctorRow& doctor, const QString& text) {
    const SearchResult found = Show_SearchForm(SearchKind::Doctor, {text, "A"});
    if (found["DoctorID"].isEmpty()) {
        showMessage("Invalid Doctor!", QMessageBox::Warning, "Invalid Code");
        return false;
    }
    Show_Doctor(doctor, found["DoctorID"], found["Doctor"]);
    return true;
}

} // namespace

PathologyForm::PathologyForm(const QString& name, FormOptions options, ResidentSearch residentSearch)
    : ResultForm(name, std::move(options)) {
    moveOnWithEnter(*this, {submitted.date, submitted.time, lra.date, lra.time});

    onClick(reader.browse, [this] { Search_Reader(""); });
    onClick(physician.browse, [this] { Search_Physician(""); });
    onClick(resident.browse, [this, residentSearch] {
        Search_Resident(residentSearch == ResidentSearch::TypedCode ? resident.code->text() : "");
    });
    // Tabs on whatever the search returned; the other two rows move on only after a doctor was
    // found.
    onKey(reader.code, Qt::Key_Return, [this] {
        Search_Reader(reader.code->text());
        sendTab();
    });
    onKey(physician.code, Qt::Key_Return, [this] { Search_Physician(physician.code->text()); });
    onKey(resident.code, Qt::Key_Return, [this] { Search_Resident(resident.code->text()); });
}

DoctorRow PathologyForm::addDoctor(const QString& code, const QString& browse, const QString& name) {
    const DoctorRow doctor{add<TextBox>(code), add<Button>(browse, "..."), add<TextBox>(name)};
    doctor.name->setEnabled(false);
    doctor.name->setReadOnly(true);
    skipValidation(doctor.browse);
    // As a tab stop the button would take the next Enter and search again; the code box stands in for it.
    doctor.browse->setFocusPolicy(Qt::NoFocus);
    onClick(doctor.browse, [doctor] { doctor.code->setFocus(Qt::MouseFocusReason); });
    return doctor;
}

void PathologyForm::Form_Load() {
    ResultForm::Form_Load();
    Show_Doctor(reader, state.strReaderID, state.strReader);
    Show_Doctor(physician, state.strPhysicianID, state.strPhysician);
    Show_Doctor(resident, state.strResidentID, state.strResident);
}

void PathologyForm::Show_Moments(const Record& saved) {
    const QDateTime reportedAt = saved.dateTime("ResultDate");
    const QDateTime submittedAt = saved.dateTime("samplesubmitted");
    const QDateTime lraAt = saved.dateTime("lratime");
    reported.setValue(toMinute(reportedAt));
    submitted.setValue(submittedAt);
    lra.setValue(lraAt);
    // The moments go in as read: for `reported` that is the value before toMinute.
    rememberSavedMoments({{reported, reportedAt}, {submitted, submittedAt}, {lra, lraAt}});
}

bool PathologyForm::Save_PapSmear(const QString& remarks, const std::function<void(const SaveStep&)>& statements) {
    // Set before Save_Skeleton runs, so that the whole sequence finds the moment now in the
    // pickers.
    state.dteResultDate = reported.toMinute();
    return Save_Skeleton({.shareHeaderWithRemarks = remarks, .readerInLogbook = Argument(nullptr)}, statements);
}

void PathologyForm::Search_Reader(const QString& text) {
    Search_Doctor(reader, text);
}

// The code box decides before `text` does: while it holds "0", even the browse button, which
// passes an empty text, opens the name box for typing instead of searching.
void PathologyForm::Search_OrTypeName(const DoctorRow& doctor, const QString& text) {
    if (doctor.code->text() == unlistedDoctor) {
        doctor.name->setEnabled(true);
        doctor.name->setReadOnly(false);
        doctor.name->setFocus();
    } else if (Search_Doctor(doctor, text)) {
        sendTab();
    }
}

} // namespace ostravel
