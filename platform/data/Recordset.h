#pragma once

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace ostravel {

/// Names a column by its position, counted from 0, or by its name, regardless of case.
struct ColumnKey {
    ColumnKey(int position) : position(position) {}
    ColumnKey(const char* name) : name(name) {}
    ColumnKey(QString name) : name(std::move(name)) {}

    QString name;
    int position = -1;
};

/// One row. Asking for a column that it lacks is an error; a null or malformed value never is.
class Record {
public:
    Record(QStringList columns, QVariantList values);

    bool has(const ColumnKey& column) const;
    bool isNull(const ColumnKey& column) const;
    /// Empty for null.
    QString text(const ColumnKey& column) const;
    /// The texts of `count` columns from position `first` on.
    QStringList texts(int first, int count) const;
    std::optional<double> number(const ColumnKey& column) const;
    bool flag(const ColumnKey& column) const;
    /// Invalid for a value that is no date or time.
    QDateTime dateTime(const ColumnKey& column) const;
    const QVariantList& all() const { return values; }

private:
    qsizetype positionOf(const ColumnKey& column) const;
    const QVariant& value(const ColumnKey& column) const;

    QStringList columns;
    QVariantList values;
};

/// All the rows that a call returned. It holds nothing open on the connection.
class Recordset {
public:
    Recordset() = default;
    explicit Recordset(QStringList columns) : columnNames(std::move(columns)) {}

    void append(QVariantList values) { records.emplaceBack(columnNames, std::move(values)); }

    const QStringList& columns() const { return columnNames; }
    int size() const { return int(records.size()); }
    bool isEmpty() const { return records.isEmpty(); }
    Record at(int row) const;
    /// The first row, if there is one.
    std::optional<Record> first() const;
    /// The texts of one column, from the first row to the last.
    QStringList texts(const ColumnKey& column) const;

    auto begin() const { return records.begin(); }
    auto end() const { return records.end(); }

private:
    QStringList columnNames;
    QList<Record> records;
};

} // namespace ostravel
