/*
 * Turns a form type and a value type into a result window in two steps: a table lookup gives a
 * name, then a registry of factory functions keyed by that name gives the object. The registry is
 * filled through registerResultWindow, which must have run for a name before that window is asked
 * for.
 */
#include "forms/windows.h"

#include "platform/automation/errors.h"

namespace ostravel {

namespace {

/// Each character of `formTypes` and `valueTypes` is one code. The first row that matches counts.
struct DispatchRow {
    const char* formTypes;
    const char* valueTypes;
    const char* window;
};

constexpr const char* any = nullptr;

// Narrow rows must stay above the catch-all for the same form type: "J" with "1" gives
// frmMicrobiology, while "J" with "2" falls through to frmCS.
constexpr DispatchRow dispatch[] = {
    {"H", "01A", "frmAPTT"},
    {"H", "B", "frmStone"},
    {"H", "U", "frmUrinalysis"},
    {"H", "H", "frmHistopath"},
    {"H", "P", "frmBethesda"},
    {"H", "W", "frmNVExams"},
    {"H", "R", "frmABG"},
    {"H", "S", "frmStool"},
    {"H", "L", "frmBodyFluid"},
    {"H", "T", "frmTyphidot"},
    {"H", "EO", "frmFecalysis"},
    {"H", "F", "frmSemenAnalysis"},
    {"H", "K", "frmGramStain"},
    {"H", "X", "frmNormalRange"},
    {"H", "Y", "frmANAPanel"},
    {"H", "4", "frmAfb"},
    {"H", "8", "frmAPAS"},
    {"P", "5DIV", "frmWithCutOff"},
    {"P", "236", "frmNVExams"},
    {"P", "178B", "frmWithNormalValues"},
    {"D5WI", any, "frmWithCutOff"},
    {"J", "1", "frmMicrobiology"},
    {"J", any, "frmCS"},
    {"2369", any, "frmNVExams"},
    {"4", any, "frmSpecificFormat"},
    {"178B", any, "frmWithNormalValues"},
    {"X", "12", "frmCrossmatching"},
    {"Q", any, "frmTB"},
    {"Z", any, "frmMyFormat"},
};

// The size check keeps an empty or longer code from matching as a substring: "23" is not one of
// "236". Case counts.
bool isOneOf(const QString& code, const char* codes) {
    return codes == any || (code.size() == 1 && QLatin1StringView(codes).contains(code));
}

// A function-local static is built on first use, so registrations made during static
// initialization find it ready.
auto& factories() {
    static QHash<QString, std::unique_ptr<ResultWindow> (*)()> byName;
    return byName;
}

} // namespace

void registerResultWindow(const QString& name, std::unique_ptr<ResultWindow> (*create)()) {
    factories().insert(name, create);
}

std::unique_ptr<ResultWindow> createResultWindow(const QString& name) {
    const auto create = factories().value(name);
    // An unregistered name yields a null pointer from value().
    if (!create)
        fail(Error::CannotCreateObject, "There is no result window " + name);
    return create();
}

QString resultWindowName(const QString& formType, const QString& valueType) {
    for (const DispatchRow& row : dispatch)
        if (isOneOf(formType, row.formTypes) && isOneOf(valueType, row.valueTypes))
            return row.window;
    return {};
}

std::unique_ptr<ResultWindow> Choose_ResultWindow(const QString& formType, const QString& valueType) {
    const QString name = resultWindowName(formType, valueType);
    // No matching row gives null, but a listed name without a registered factory fails.
    return name.isEmpty() ? nullptr : createResultWindow(name);
}

} // namespace ostravel
