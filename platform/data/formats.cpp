/*
 * Converts dates, times and numbers to and from text, independent of the workstation's locale.
 * Moments are wall-clock readings without a zone, built by wallClock, and an invalid QDateTime
 * stands for unreadable input. Numbers are cut to 15 significant digits before they are shown or
 * rounded.
 */
#include "platform/data/formats.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace ostravel {

namespace {

// 0.1 + 0.2 is stored as 0.30000000000000004 and comes back as 0.3.
double withoutBinaryNoise(double number) {
    return QString::number(number, 'g', 15).toDouble();
}

QTime parseTime(const QString& text) {
    for (const char* format : {"h:mm AP", "h:mm:ss AP", "H:mm:ss", "H:mm"})
        if (const QTime time = QLocale::c().toTime(text.toUpper(), format); time.isValid())
            return time;
    return {};
}

/// "2026-12-26", "2026-12-26 14:05", "2026-12-26T14:05:09.250". A zone or an offset is no wall-clock moment.
QDateTime parseIsoDateTime(const QString& text) {
    static const QRegularExpression iso(
        R"(^(\d{4}-\d{2}-\d{2})(?:[T ](\d{1,2}:\d{2}(?::\d{2})?)(?:\.(\d{1,3})\d*)?)?$)");
    const QRegularExpressionMatch parts = iso.match(text);
    if (!parts.hasMatch())
        return {};
    const QDate date = QDate::fromString(parts.captured(1), "yyyy-MM-dd");
    const QTime time = parts.capturedLength(2) ? parseTime(parts.captured(2)) : QTime(0, 0);
    // Pads the fraction to three digits: "25" means 250 milliseconds, and a missing fraction means
    // 0.
    const int milliseconds = parts.captured(3).leftJustified(3, '0').toInt();
    return wallClock(date, time.isValid() ? time.addMSecs(milliseconds) : time);
}

} // namespace

// UTC is only a carrier here: it has no daylight-saving gaps, so every time of day exists on every
// date.
QDateTime wallClock(QDate date, QTime time) {
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

QDateTime wallClockNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return wallClock(now.date(), now.time());
}

// Cuts the seconds off and does not round: 14:05:59 becomes 14:05:00.
QDateTime toMinute(const QDateTime& moment) {
    return moment.isValid() ? wallClock(moment.date(), QTime(moment.time().hour(), moment.time().minute()))
                            : QDateTime();
}

QString dateText(QDate date) {
    return QLocale::c().toString(date, "MM/dd/yyyy");
}

QString timeText(QTime time) {
    return QLocale::c().toString(time, "hh:mm AP");
}

QString timeTextWithSeconds(QTime time) {
    return QLocale::c().toString(time, "hh:mm:ss AP");
}

QString dateTimeText(const QDateTime& moment) {
    return moment.isValid() ? dateText(moment.date()) + ' ' + timeText(moment.time()) : QString();
}

QString dateTimeTextWithSeconds(const QDateTime& moment) {
    return moment.isValid() ? dateText(moment.date()) + ' ' + timeTextWithSeconds(moment.time()) : QString();
}

QString storedDateTimeText(const QDateTime& moment) {
    return moment.isValid() ? QLocale::c().toString(moment.date(), "yyyy-MM-dd") + ' ' +
                                  QLocale::c().toString(moment.time(), "HH:mm:ss")
                            : QString();
}

// A dash selects the ISO form and a slash month/day/year. "12/26/2026" alone means midnight, "2:05
// PM" alone gets the date 1899-12-30, and empty text is invalid.
QDateTime parseDateTime(const QString& text) {
    const QString plain = text.simplified();
    if (plain.contains('-'))
        return parseIsoDateTime(plain);

    const bool dated = plain.contains('/');
    const QDate date = dated ? QLocale::c().toDate(plain.section(' ', 0, 0), "M/d/yyyy") : QDate(1899, 12, 30);
    const QString clock = dated ? plain.section(' ', 1) : plain;
    const QTime time = dated && clock.isEmpty() ? QTime(0, 0) : parseTime(clock);
    return wallClock(date, time);
}

// The test for 0 also catches negative zero, which would otherwise show its sign. The 'f' format
// keeps large numbers free of exponents.
QString numberText(double number) {
    return number == 0 ? "0" : QString::number(withoutBinaryNoise(number), 'f', QLocale::FloatingPointShortest);
}

std::optional<double> parseNumber(const QString& text) {
    // Commas are dropped only where they group thousands properly: "1,234.5" is 1234.5, but "1,23"
    // keeps its comma and is rejected.
    static const QRegularExpression grouped(R"(^[+-]?[1-9]\d{0,2}(,\d{3})+(\.\d*)?$)");
    QString plain = text.trimmed();
    if (grouped.match(plain).hasMatch())
        plain.remove(',');
    bool valid = false;
    const double number = plain.toDouble(&valid);
    return valid && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

// Both bounds belong to the range: "5" within "5" to "10" gives no flag. Nor does anything that is
// not a number.
QString rangeFlag(const QString& value, const QString& lowest, const QString& highest) {
    const auto number = parseNumber(value), low = parseNumber(lowest), high = parseNumber(highest);
    if (!number || !low || !high)
        return {};
    return *number < *low ? "LOW" : *number > *high ? "HIGH" : "";
}

double roundTo(double number, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // 1.005 * 100 is 100.49999999999999 in binary; cleaned to 100.5, it rounds to 101 and gives
    // 1.01. Halves go away from zero.
    return std::round(withoutBinaryNoise(number * scale)) / scale;
}

// Removes spaces only; unlike QString::trimmed, it keeps tabs and line breaks.
QString trimBlanks(QString text) {
    while (text.startsWith(' '))
        text.remove(0, 1);
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

} // namespace ostravel
