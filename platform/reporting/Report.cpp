/*
 * Turns a report file into HTML in two stages. Report::open() runs a Reader over the file, which
 * collects templates, tables, parameters and subreports without querying anything. The caller then
 * sets parameters and logons on the result, and render() reads the tables, renders the subreports
 * by the same path and fills in the templates.
 */
#include "platform/reporting/Report.h"

#include "platform/automation/errors.h"
#include "platform/data/Connection.h"
#include "platform/reporting/templates.h"

#include <QDir>
#include <QRegularExpression>

namespace ostravel {

namespace {

// An exact match wins. Otherwise the last part of the path is compared regardless of case, but not
// its folders. When nothing matches, the wanted path comes back, so that opening it fails with
// that name in the message.
QString findRegardlessOfCase(QString path) {
    const QFileInfo wanted(path.replace('\\', '/'));
    if (!wanted.isFile())
        for (const QFileInfo& file : wanted.dir().entryInfoList(QDir::Files))
            if (file.fileName().compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
                return file.filePath();
    return wanted.filePath();
}

Recordset readTable(const Report::Table& table, const QList<Report::Parameter>& parameters) {
    QStringList values;
    for (const QString& argument : table.arguments) {
        const auto parameter = std::ranges::find(parameters, argument, &Report::Parameter::name);
        if (parameter == parameters.end() && !argument.startsWith('\''))
            fail(Error::InvalidFileFormat, "The report has no parameter " + argument);
        // A parameter's name, in the same case, gives its value. Any other argument is a literal
        // that loses its quotes: 'open' becomes open.
        values << (parameter == parameters.end() ? argument.mid(1).chopped(1) : parameter->value);
    }
    const std::shared_ptr<Connection> connection = Connection::to(table.logon);
    if (table.isProcedure)
        return connection->execute(table.location, {values});
    const QString filter = table.filterColumn.isEmpty() ? "" : " where " + table.filterColumn + " = ?";
    return connection->query("select * from " + table.location + filter, {values});
}

} // namespace

// `current` is the report or subreport that receives tables, parameters and definitions, and
// `section` is the template that receives plain lines. Both may point into root.subreports, which
// works because a std::map leaves its elements in place when others are added.
class Report::Reader {
public:
    explicit Reader(Report& report) : root(report), current(&report), section(&report.bodyTemplate) {}

    // An included file continues the section open at that point, and a section or subreport that
    // it opens stays open after it. Only the outermost file must begin with @report. Depths 0 to 8
    // are read, so a file that includes itself fails at depth 9.
    void read(const QString& path, int depth = 0) {
        QFile file(findRegardlessOfCase(path));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            fail(Error::FileNotFound, "Cannot open the report file " + file.fileName() + ": " + file.errorString());
        const QString text = QString::fromUtf8(file.readAll());
        if ((depth == 0 && !text.startsWith("@report")) || depth > 8)
            fail(Error::InvalidFileFormat, file.fileName() + " is not a report file.");

        for (const QString& line : text.split('\n')) {
            if (!line.startsWith('@')) {
                section->append(line).append('\n');
                continue;
            }
            const QString word = line.section(' ', 0, 0);
            const QString rest = line.mid(word.size()).trimmed();
            if (word == "@include")
                read(QFileInfo(file).dir().filePath(rest), depth + 1);
            else if (!apply(word, rest))
                fail(Error::InvalidFileFormat, file.fileName() + " has a line that cannot be read: " + line);
        }
    }

private:
    bool apply(const QString& word, const QString& rest) {
        if (word == "@table")
            return addTable(rest);
        if (word == "@parameter") {
            // Only the first equals sign separates: `a = b=c` gives the name a and the value b=c.
            current->parameters.append({rest.section('=', 0, 0).trimmed(), rest.section('=', 1).trimmed()});
        } else if (word == "@define") {
            current->definitions[rest.section('=', 0, 0).trimmed().toLower()] = rest.section('=', 1).trimmed();
        } else if (word == "@keywords") {
            root.keywords << rest.split(' ', Qt::SkipEmptyParts);
        } else if (word == "@subreport") {
            // A name seen before continues that subreport. Nothing leads back to the outer report,
            // so its own tables, parameters and sections must precede the first subreport.
            current = &root.subreports[rest.toLower()];
            section = &current->bodyTemplate;
        } else if (word == "@header") {
            section = &current->headerTemplate;
        } else if (word == "@footer") {
            section = &current->footerTemplate;
        } else if (word == "@body") {
            section = &current->bodyTemplate;
        } else {
            return word == "@report" || word == "@#";
        }
        return true;
    }

    // Parentheses, even empty ones, make a procedure: `result = db.dbo.p()` is executed, while
    // `result = db.dbo.t where id = key` selects from a table by one column.
    bool addTable(const QString& text) {
        static const QRegularExpression form(R"(^(\w+)\s*=\s*([\w.]+)(?:\((.*)\)|\s+where\s+(\w+)\s*=\s*(.+))?$)");
        const QRegularExpressionMatch match = form.match(text);
        Table table{match.captured(1), match.captured(2), match.hasCaptured(3), match.captured(4)};
        // At most one of the two groups has matched and the other is empty, so joining them gives
        // whichever arguments there are.
        for (const QString& argument : (match.captured(3) + match.captured(5)).split(',', Qt::SkipEmptyParts))
            table.arguments << argument.trimmed();
        current->tables << table;
        return match.hasMatch();
    }

    Report& root;
    Report* current;
    QString* section;
};

Report Report::open(const QString& path) {
    Report report;
    Reader(report).read(path);
    return report;
}

Report& Report::subreport(const QString& name) {
    const auto found = subreports.find(name.toLower());
    if (found == subreports.end())
        fail(Error::InvalidCall, "The report has no subreport " + name);
    return found->second;
}

// Replaces what precedes the first dot: `old.dbo.orders` with the database `new` becomes
// `new.dbo.orders`. Subreports are left alone; render() links them.
void Report::connectTo(const DataSource& source) {
    for (Table& table : tables) {
        const qsizetype dot = table.location.indexOf('.');
        if (dot < 0)
            fail(Error::InvalidCall, "The report's table " + table.location + " names no database.");
        table.location = source.database + table.location.mid(dot);
        table.logon = source;
    }
}

void Report::setParameters(const QStringList& values) {
    for (qsizetype index = 0; index < std::min(values.size(), parameters.size()); ++index)
        setParameter(parameters[index].name, values[index]);
}

// `isSet` keeps render() from replacing the value by the outer report's. The new parameter is
// built before it is assigned, so `name` may refer to the old one's name, as it does from
// setParameters().
void Report::setParameter(const QString& name, const QString& value) {
    for (Parameter& parameter : parameters)
        if (parameter.name == name)
            parameter = {name, value, true};
}

Report::Content Report::render() const {
    TemplateData data;
    data.texts["reportname"] = name;
    data.texts["reporttitle"] = title;
    data.texts["printedby"] = printedBy;
    for (const Parameter& parameter : parameters)
        data.texts[parameter.name.toLower()] = parameter.value;
    for (const Table& table : tables)
        data.tables[table.alias.toLower()] = readTable(table, parameters);
    bool hasResult = !data.tables.value("result").isEmpty();

    // `child` is a copy, so the links made below last for this rendering only, and the next one
    // takes the outer report's values anew.
    for (auto [key, child] : subreports) {
        // A subreport that was not opened by itself is linked to this report: same logon, same-named parameters.
        for (const Parameter& parameter : parameters)
            for (Parameter& own : child.parameters)
                if (own.name == parameter.name && !own.isSet)
                    own.value = parameter.value;
        if (!tables.isEmpty() && !child.tables.isEmpty() && child.tables.first().logon.server.isEmpty())
            child.connectTo(tables.first().logon);
        const Content content = child.render();
        data.markup["subreport." + key] = content.body;
        hasResult |= content.hasResult;
    }
    // Set after the subreports, because rows in their results count as well.
    data.texts["hasresult"] = hasResult ? "yes" : "";
    // Definitions are put in first, so that fields within their text are filled in too. The hash
    // gives them in no set order, so a definition cannot count on another one inside it being
    // replaced.
    const auto fillIn = [&](QString source) {
        for (const auto& [defined, text] : definitions.asKeyValueRange())
            source.replace("{{" + defined + "}}", text, Qt::CaseInsensitive);
        return fillTemplate(source, data);
    };
    return {fillIn(bodyTemplate), fillIn(headerTemplate), fillIn(footerTemplate), hasResult};
}

} // namespace ostravel
