#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Dates and numbers as text. None of these depends on the workstation's locale.
//
// A moment is what a wall clock shows: a date and a time of day, in no time zone. The workstation's clock, the
// server's getdate() and stored text all give such moments, and nothing converts them. Each moment is a QDateTime
// made by wallClock(), so that two moments always compare as their clocks read, and a time that daylight saving skips
// or repeats stays as it is written.
namespace ostravel {

/// The moment that a wall clock shows at `time` of `date`. Invalid when either part is.
QDateTime wallClock(QDate date, QTime time);
/// The workstation's clock now, to the millisecond.
QDateTime wallClockNow();
/// `moment` without its seconds.
QDateTime toMinute(const QDateTime& moment);

/// "12/26/2026"
QString dateText(QDate date);
/// "02:05 PM"
QString timeText(QTime time);
/// "02:05:09 PM"
QString timeTextWithSeconds(QTime time);
/// "12/26/2026 02:05 PM"
QString dateTimeText(const QDateTime& moment);
/// "12/26/2026 02:05:09 PM"
QString dateTimeTextWithSeconds(const QDateTime& moment);

/// "2026-12-26 14:05:09", the form in which the embedded database stores a moment.
QString storedDateTimeText(const QDateTime& moment);

/// Reads month/day/year or ISO text, a time of day, or both, as the moment that it writes. Anything else gives an
/// invalid value. A time of day without a date falls on 12/30/1899, the day zero of stored times.
QDateTime parseDateTime(const QString& text);

/// The plain text of a number: a point, no grouping, no exponent, no trailing zeros.
QString numberText(double number);

/// Reads a number with a decimal point. A comma is accepted only between groups of thousands.
std::optional<double> parseNumber(const QString& text);

/// "LOW" or "HIGH" for a number below or above its limits; empty within them, and when any of the three is no number.
QString rangeFlag(const QString& value, const QString& lowest, const QString& highest);

/// Rounds a half away from zero, as the number is written rather than as its binary form lies.
double roundTo(double number, int decimals);

/// Removes leading and trailing blanks, and no other white space.
QString trimBlanks(QString text);

} // namespace ostravel
