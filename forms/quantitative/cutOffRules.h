#pragma once

#include <QString>

#include <array>
#include <optional>

// What the cut-off window does differently for certain examinations.
namespace ostravel {

inline constexpr char anaCode[] = "59";
/// Its result is a ratio to the cut-off, which Enter interprets.
inline constexpr char reactivityCode[] = "88";

/// What a function key writes.
struct Shortcut {
    const char* result = nullptr;
    /// For the column after the result, if anything.
    const char* interpretation = nullptr;
    /// Where the legend reads otherwise than the result.
    const char* legend = nullptr;
};

/// F1 to F6. A key that does nothing has no result.
using Shortcuts = std::array<Shortcut, 6>;

const Shortcuts& shortcutsOf(const QString& examCode);
/// Such an examination has no history key.
bool hasOwnKeys(const QString& examCode);

/// Empty for a text that is no number.
QString interpretAnaRatio(const QString& ratio);
/// Nothing for a text that is no number.
std::optional<QString> interpretReactivity(const QString& ratio);

/// The remarks that a new ANA result starts with.
QString anaParagraph();

} // namespace ostravel
