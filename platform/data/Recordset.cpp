/*
 * Holds query results in memory and converts their values on request. Every lookup by column goes
 * through Record::positionOf, and number, flag and dateTime all parse what text returns, so its
 * formats must stay readable to the parsers in formats.
 */
#include "platform/data/Recordset.h"

#include "platform/automation/errors.h"
#include "platform/data/formats.h"

namespace ostravel {

Record::Record(QStringList columns, QVariantList values) : columns(std::move(columns)), values(std::move(values)) {}

// A name wins over a position. Among columns of the same name the first is found. An empty name
// leaves position at -1, which counts as not found.
qsizetype Record::positionOf(const ColumnKey& column) const {
    if (column.name.isEmpty())
        return column.position < values.size() ? column.position : -1;
    for (qsizetype position = 0; position < columns.size(); ++position)
        if (columns[position].compare(column.name, Qt::CaseInsensitive) == 0)
            return position;
    return -1;
}

const QVariant& Record::value(const ColumnKey& column) const {
    const qsizetype position = positionOf(column);
    if (position < 0)
        fail(Error::NoSuchColumn, "The database returned no column " +
                                      (column.name.isEmpty() ? QString::number(column.position) : column.name));
    return values[position];
}

bool Record::has(const ColumnKey& column) const {
    return positionOf(column) >= 0;
}

bool Record::isNull(const ColumnKey& column) const {
    return value(column).isNull();
}

// Doubles and dates get the fixed formats of formats.cpp instead of QVariant's own.
QString Record::text(const ColumnKey& column) const {
    const QVariant& stored = value(column);
    if (stored.isNull())
        return {};
    switch (stored.typeId()) {
    case QMetaType::Double:
        return numberText(stored.toDouble());
    case QMetaType::QDate:
        return dateText(stored.toDate());
    case QMetaType::QDateTime:
        return dateTimeTextWithSeconds(stored.toDateTime());
    default:
        return stored.toString();
    }
}

QStringList Record::texts(int first, int count) const {
    QStringList all;
    for (int position = first; position < first + count; ++position)
        all << text(position);
    return all;
}

std::optional<double> Record::number(const ColumnKey& column) const {
    return parseNumber(text(column));
}

bool Record::flag(const ColumnKey& column) const {
    // "1", "-1" and " TRUE " are set; null, "0" and "yes" are not.
    return number(column).value_or(0) != 0 || text(column).trimmed().compare("true", Qt::CaseInsensitive) == 0;
}

QDateTime Record::dateTime(const ColumnKey& column) const {
    return parseDateTime(text(column));
}

Record Recordset::at(int row) const {
    if (row < 0 || row >= size())
        fail(Error::NoCurrentRow, "The database returned no such row");
    return records[row];
}

// Returns a copy of the row, so it may outlive the Recordset.
std::optional<Record> Recordset::first() const {
    return isEmpty() ? std::nullopt : std::optional(records.first());
}

// Without rows the column is never looked up, so an unknown name then raises no error.
QStringList Recordset::texts(const ColumnKey& column) const {
    QStringList all;
    for (const Record& record : records)
        all << record.text(column);
    return all;
}

} // namespace ostravel
