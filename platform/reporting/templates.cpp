#include "platform/reporting/templates.h"

#include "platform/automation/errors.h"
#include "platform/data/formats.h"

#include <QRegularExpression>

#include <kainjow/mustache.hpp>

namespace ostravel {

namespace {

using Data = kainjow::mustache::data;

/// `name | filter argument | filter ...`
struct Expression {
    QString name;
    QStringList filters;
};

QString momentText(const QString& value, const QString& part) {
    const QDateTime moment = parseDateTime(value);
    if (!moment.isValid())
        return value;
    return part == "date" ? dateText(moment.date()) : part == "time" ? timeText(moment.time()) : dateTimeText(moment);
}

/// The text of the row's column `name`, which the row must have; empty for a value that comes from no row.
QString columnText(const Record* row, const QString& name) {
    if (row && !row->has(name))
        fail(Error::NoSuchColumn, "The report names a value that its data lacks: " + name);
    return row ? row->text(name) : QString();
}

/// The mark of a value against two limits, each a number or a column of the row, or against a column that holds a
/// range "LOW - HIGH", perhaps followed by a unit; nothing when the value or a limit is no number. A text with a
/// further dash may hold several ranges, and marks nothing.
std::optional<QString> markOf(const QString& value, const QString& limits, const Record* row) {
    const auto operand = [&](const QString& name) { return parseNumber(name) ? name : columnText(row, name); };
    QStringList pair = limits.split(' ', Qt::SkipEmptyParts);
    if (pair.size() == 2) {
        pair = {operand(pair[0]), operand(pair[1])};
    } else {
        static const QRegularExpression range(R"(^\s*(-?\d[\d.,]*)\s*-\s*(-?\d[\d.,]*)(\s*[^\d\s.,-][^-]*)?$)");
        const QRegularExpressionMatch match = range.match(operand(limits));
        pair = {match.captured(1), match.captured(2)};
    }
    if (!parseNumber(value) || !parseNumber(pair[0]) || !parseNumber(pair[1]))
        return std::nullopt;
    return rangeFlag(value, pair[0], pair[1]);
}

/// `LIMITS`, or `LIMITS or COLUMN LIMITS`: where the value cannot be marked, the column is marked against the second
/// limits, so that two rows of one measurement carry one mark.
QString rangeFlagOf(const QString& value, const QString& argument, const Record* row) {
    static const QRegularExpression alternative(R"(\s+or\s+)");
    const QStringList choices = argument.split(alternative);
    if (choices.size() > 2)
        fail(Error::InvalidFileFormat, "The report's range names more than one alternative: " + argument);
    if (const std::optional<QString> mark = markOf(value, choices[0], row))
        return *mark;
    if (choices.size() == 1)
        return {};
    return markOf(columnText(row, choices[1].section(' ', 0, 0)), choices[1].section(' ', 1), row).value_or(QString());
}

QString applyFilter(const QString& value, const QString& filter, const Record* row) {
    const QString name = filter.section(' ', 0, 0);
    const QString argument = filter.section(' ', 1).trimmed();
    const auto test = [](bool passed) { return QString(passed ? "yes" : ""); };

    if (name == "date" || name == "time" || name == "datetime")
        return momentText(value, name);
    if (name == "is")
        return test(value.trimmed().compare(argument, Qt::CaseInsensitive) == 0);
    if (name == "has")
        return test(value.contains(argument, Qt::CaseInsensitive));
    if (name == "flag")
        return test(Record({name}, {value}).flag(0));
    if (name == "char")
        return value.mid(argument.toInt(), 1);
    if (name == "field")
        return value.section('|', argument.toInt(), argument.toInt());
    if (name == "fields")
        return value.section('|', argument.section(' ', 0, 0).toInt(), argument.section(' ', 1).toInt());
    if (name == "range")
        return rangeFlagOf(value, argument, row);
    fail(Error::InvalidFileFormat, "The report uses an unknown filter: " + name);
}

/// Mustache skips a section for `false`, not for empty text.
Data markupData(const QString& html) {
    return html.trimmed().isEmpty() ? Data(false) : Data(html.toStdString());
}

/// `row` is the one that the value comes from, if any.
Data textData(QString value, const Expression& expression, const Record* row = nullptr) {
    for (const QString& filter : expression.filters)
        value = applyFilter(value, filter, row);
    static const QRegularExpression lineEnd("\r\n|\r|\n");
    return markupData(value.trimmed().toHtmlEscaped().replace(lineEnd, "<br>").replace("  ", " &nbsp;"));
}

std::string keyOf(qsizetype expression) {
    return 'v' + std::to_string(expression);
}

/// Gives Mustache a plain key for each distinct expression.
QString extractExpressions(const QString& source, QList<Expression>& expressions) {
    static const QRegularExpression tag(R"(\{\{([#^/]?)([^!{}][^{}]*)\}\})");
    QStringList seen;
    QList<qsizetype> openSections;
    QString rewritten;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : tag.globalMatch(source)) {
        const QString kind = match.captured(1);
        const QString text = match.captured(2).simplified();
        qsizetype index = seen.indexOf(text);
        if (kind == "/" || text == "/") {
            if (openSections.isEmpty())
                fail(Error::InvalidFileFormat, "The report closes a section that is not open: " + match.captured());
            index = openSections.takeLast();
        } else if (index < 0) {
            index = seen.size();
            seen << text;
            QStringList parts = text.split('|');
            for (QString& part : parts)
                part = part.trimmed();
            expressions.append({parts.first().toLower(), parts.mid(1)});
        }
        if (kind == "#" || kind == "^")
            openSections << index;
        rewritten += source.mid(copied, match.capturedStart() - copied) + "{{" + (text == "/" ? text : kind) +
                     QString::fromStdString(keyOf(index)) + "}}";
        copied = match.capturedEnd();
    }
    return rewritten + source.mid(copied);
}

/// `alias | any ...` speaks of a table's rows, also where a row has a column of the same name.
bool asksForAnyRow(const Expression& expression) {
    return expression.filters.value(0).section(' ', 0, 0) == "any";
}

Data rowsData(const Recordset& rows, const QList<Expression>& expressions) {
    Data list(Data::type::list);
    for (const Record& row : rows) {
        Data values;
        for (qsizetype index = 0; index < expressions.size(); ++index)
            if (const Expression& expression = expressions[index];
                row.has(expression.name) && !asksForAnyRow(expression))
                values.set(keyOf(index), textData(row.text(expression.name), expression, &row));
        list << values;
    }
    return list;
}

/// What the expression means outside any row, if anything.
std::optional<Data> evaluate(const Expression& expression, const QList<Expression>& all, const TemplateData& data) {
    const QString& name = expression.name;
    if (data.texts.contains(name))
        return textData(data.texts[name], expression);
    if (data.markup.contains(name))
        return markupData(data.markup[name]);
    if (data.tables.contains(name) && asksForAnyRow(expression)) {
        const Recordset& rows = data.tables[name];
        const QStringList columns = expression.filters[0].section(' ', 1).split(' ', Qt::SkipEmptyParts);
        return Data(columns.isEmpty() ? !rows.isEmpty() : std::ranges::any_of(columns, [&](const QString& column) {
            return !rows.texts(column).join("").trimmed().isEmpty();
        }));
    }
    if (data.tables.contains(name))
        return rowsData(data.tables[name], all);
    if (const auto table = data.tables.constFind(name.section('.', 0, 0)); table != data.tables.cend()) {
        if (table->isEmpty())
            return textData({}, expression);
        const Record first = table->at(0);
        return textData(first.text(name.section('.', 1)), expression, &first);
    }

    // A misspelt column must not print as an empty result.
    const auto couldHold = [&](const Recordset& table) {
        return table.columns().isEmpty() || table.columns().contains(name, Qt::CaseInsensitive);
    };
    if (std::ranges::none_of(data.tables, couldHold))
        fail(Error::NoSuchColumn, "The report names a value that its data lacks: " + name);
    return std::nullopt;
}

} // namespace

QString fillTemplate(const QString& source, const TemplateData& data) {
    QList<Expression> expressions;
    kainjow::mustache::mustache compiled(extractExpressions(source, expressions).toStdString());
    if (!compiled.is_valid())
        fail(Error::InvalidFileFormat,
             "The report's template is faulty: " + QString::fromStdString(compiled.error_message()));
    compiled.set_custom_escape([](const std::string& escaped) { return escaped; });

    Data values;
    for (qsizetype index = 0; index < expressions.size(); ++index)
        if (const std::optional<Data> value = evaluate(expressions[index], expressions, data))
            values.set(keyOf(index), *value);
    return QString::fromStdString(compiled.render(values));
}

} // namespace ostravel
