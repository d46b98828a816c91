/*
 * Looks up the function-key texts for an examination code and turns typed ratios into words.
 * shortcutsOf searches a small table and falls back on one common set, and hasOwnKeys is answered
 * from that same lookup. Both interpreters round through toTwoDecimals before they compare, so
 * their limits apply to the rounded number and not to the typed one.
 */
#include "forms/quantitative/cutOffRules.h"

#include "platform/data/formats.h"

namespace ostravel {

namespace {

constexpr Shortcuts commonShortcuts{{{"POSITIVE"},
                                     {"NEGATIVE"},
                                     {"REACTIVE"},
                                     {.result = "NON-REACTIVE", .legend = "NON - REACTIVE"},
                                     {"INDETERMINATE"},
                                     {"EQUIVOCAL"}}};

struct OwnKeys {
    const char* examCode;
    Shortcuts shortcuts;
};
// An entry with an empty set still counts as own keys: its six keys do nothing, and the common
// ones are not offered in their place.
constexpr OwnKeys ownKeys[] = {
    {"32",
     {{{"< 200 iu/mL", "NEGATIVE"},
       {"400 iu/mL", "POSITIVE"},
       {"600 iu/mL", "POSITIVE"},
       {"800 iu/mL", "POSITIVE"},
       {"1000 iu/mL", "POSITIVE"}}}},
    {"37", {{{"POSITIVE", "> 0.1 ng/mL"}, {"NEGATIVE", "< 0.1 ng/mL"}}}},
    {"39", {{{.result = "POSITIVE", .legend = "POSTIVE"}, {"NEGATIVE"}, {"TRACE"}, {"1+"}, {"2+"}, {"3+"}}}},
    {anaCode, {}},
    {reactivityCode, {}},
};

std::optional<double> toTwoDecimals(const QString& text) {
    const std::optional<double> number = parseNumber(text);
    return number ? std::optional(roundTo(*number, 2)) : std::nullopt;
}

} // namespace

const Shortcuts& shortcutsOf(const QString& examCode) {
    for (const OwnKeys& keys : ownKeys)
        if (examCode == keys.examCode)
            return keys.shortcuts;
    return commonShortcuts;
}

bool hasOwnKeys(const QString& examCode) {
    // Compares addresses, not contents, so shortcutsOf must go on returning references to the
    // tables themselves. With a copy, the common set would no longer be recognised.
    return &shortcutsOf(examCode) != &commonShortcuts;
}

QString interpretAnaRatio(const QString& ratio) {
    const std::optional<double> value = toTwoDecimals(ratio);
    // Because of the rounding 0.996 counts as 1 and gives EQUIVOCAL, not NEGATIVE. The empty text
    // lets a caller clear an interpretation whose ratio is gone.
    return !value ? "" : *value < 1 ? "NEGATIVE" : *value <= 1.4 ? "EQUIVOCAL" : "POSITIVE";
}

std::optional<QString> interpretReactivity(const QString& ratio) {
    const std::optional<double> value = toTwoDecimals(ratio);
    if (!value)
        return std::nullopt;
    // The exact test for 1 relies on the rounding: 1.004 gives EQUIVOCAL, 1.01 REACTIVE and 0.99
    // NON - REACTIVE.
    return *value < 1 ? "NON - REACTIVE" : *value == 1 ? "EQUIVOCAL" : "REACTIVE";
}

QString anaParagraph() {
    return "For the diagnosis of SLE, dsDNA antibodies are considered to be the most  specific markers. "
           "Sm antibodies are a specific marker for SLE too, and occur with a prevalence of 20 - 30%. "
           "U1-snRNP antibodies are characteristically found in mixed connective tissue disease (MCTD). "
           "SS-A/Ro and SS-B/La antibodies are typically detected in patients with Sjogren`s syndrome (SS). "
           "Scl-70 and centromere antibodies are the markers that support a diagnosis of scleroderma. "
           "Centromere antibodies are associated above all with the CREST syndrome. "
           "Antibodies to the JO-1 antigen are found in a part of the patients with poly- and dermatomyositis.";
}

} // namespace ostravel
