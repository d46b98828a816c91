#pragma once

#include "core/SharedState.h"

class QWidget;

// The procedures that all windows share. None of them handles a database error.
namespace ostravel {

// Loading

/// Starts afresh with a request: hospital, logon, patient, examination and default reagent. False when there is none.
bool Load_Request(const QString& requestNum, int panel = 0);
bool Load_PatientInfo(const QString& requestNum);
void Load_ReagentInfo(const QString& examCode);
/// Returns whether the request has a saved header.
bool Load_ResultHeader();
QDateTime Get_ServerDate();
bool Has_InstrumentResult();
/// The request's saved row of numbered result columns, if any.
std::optional<Record> Get_ResultHcodes();
/// The method of the loaded header, or the examination's when none was saved.
QString Saved_Method();

// Writing

bool Has_LogbookRow(const QString& requestNum);

/// The gate that every verification passes.
bool May_Verify();
/// Verifies the request if the user may and it has a logbook row. Returns whether it did.
bool Verify_Request(const QString& requestNum);

struct StockCardEntry {
    QString reagentCode;
    QString itemCode;
    double quantity;
    double amount;
};
/// Charges one inventory item to the open request.
void Add_StockCard(const StockCardEntry& entry);

/// Adds one text to the request's summary.
void Save_ResultSummary(const QString& text);
void Delete_ResultSummary();

// Reports

/// The folder of the library, where the report files lie.
QString Component_Folder();
/// The server and logon that were stored when the request was opened, as the way to `strDatabase`.
DataSource Stored_Logon(const QString& strDatabase);
/// Gives a report the hospital's name, the stored logon and its first parameters.
void Prepare_Report(Report& report, const QString& strDatabase, const QStringList& varParams);
void Open_Report(const QString& strReport, const QString& strDatabase, const QStringList& varParams);
void Open_Subreport(const QString& strSubreport, const QString& strDatabase, const QStringList& varParams);
void Show_Report(bool bShowGroupTree, const QString& strCaption, bool bDirectPrint);

// Lookups

enum class SearchKind { Doctor = 6, ReagentValues = 9, Interpretation = 28 };

/// What the exam-code search returned. Every property is empty when nothing was chosen.
struct SearchResult {
    QString operator[](const char* property) const;

    std::shared_ptr<Object> object;
};
SearchResult Show_SearchForm(SearchKind kind, const QStringList& texts);
/// The result template that the user picks for an examination. Empty without a choice, and after any error.
QString Search_Template(const QString& examCode);

void Show_ResultHistory(const QString& IdNum, const QString& UserId, const QString& HospitalNumber,
                        const QString& CSNumber);

// Windows

void Enable_MedTechFrame(QWidget* frm);
/// Switches cmdPrint, cmdVerify and cmdSave. A locked button stays disabled.
void Enable_Buttons(QWidget* frm, bool bEnable);
/// Selects all the text of the text box that has the focus.
void Select_Text();
/// Returns the character when it is allowed, in either case. Otherwise beeps and returns null.
QChar Filter_Key(QChar KeyAscii, const QString& ValidateString, bool Editable);
/// Enlarges a window by whole factors, as far as the screen holds it.
void Resize_Form(QWidget* frm);

// Units

enum class Conversion { ToConventional, ToSI };
/// Converts a result with the factor and the operator of examination `strCode`. Empty when it cannot.
QString Convert_Value(const QString& strFactor, const QString& strValue, const QString& strCode, Conversion direction);

} // namespace ostravel
