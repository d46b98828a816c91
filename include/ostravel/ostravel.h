#pragma once

#include "ostravel/automation.h"

namespace ostravel {

enum regSQLval : int { regUser = 1, regPassword = 2, regServer = 3, regString = 4, regLabDB = 5 };

enum spNames : int { SaveToLogbook = 1 };

/// Opens the result window of a request. The object holds the database connection from its creation to its end.
/// It lives on the thread that shows the program's windows, and there is at most one at a time.
class OSTRAVEL_API clsResultEntry {
public:
    clsResultEntry();
    ~clsResultEntry();
    clsResultEntry(const clsResultEntry&) = delete;
    clsResultEntry& operator=(const clsResultEntry&) = delete;

    void Get_ExamID(const std::string& strGetExamID);

    /// Shows the request's window and returns when it has closed; an unknown request shows nothing.
    /// `intResult` is the panel of the normal-range window. `Top` and `Left` are accepted and not used.
    void Show_ResultEntry(const std::string& RequestNum, short intResult = 0, short Top = 0, const Value& Left = {});

    void VerifyMode(bool bVerifyMode);
    void EditMode(bool bEditMode);
    void EntryMode(short iEntryMode);
    void EmployeeCode(const std::string& sEmployeeCode);
    void EmployeeName(const std::string& sEmployeeName);
    void Clerk(bool bClerk);

    /// Until this is set, nothing that the user does verifies a result.
    void CanVerify(bool WithRights);
};

/// Reads the user's connection settings.
class OSTRAVEL_API ConnSettings {
public:
    std::string connStr(regSQLval regType, const std::string& regSQLdb = {}) const;
};

class OSTRAVEL_API clsQuery {};

} // namespace ostravel
