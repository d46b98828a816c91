#pragma once

#include "platform/data/DataSource.h"

#include <QHash>
#include <QStringList>

#include <map>

namespace ostravel {

/// A report file, opened. docs/reports.md describes the format. Changes to it never reach the file.
class Report {
public:
    struct Parameter {
        QString name;
        QString value;
        bool isSet = false;
    };

    struct Table {
        QString alias;
        /// database.owner.name of a procedure or a table.
        QString location;
        bool isProcedure = false;
        /// For a table, the column that must equal the argument.
        QString filterColumn;
        /// Parameter names and 'literals'.
        QStringList arguments;
        DataSource logon;
    };

    struct Content {
        QString body;
        /// What stands at the head of every page but the first, whose body begins with it anyway.
        QString header;
        /// What stands at the foot of every page.
        QString footer;
        /// Whether the table named "result" has rows.
        bool hasResult = false;
    };

    /// The file's name is matched regardless of case, and a backslash separates folders too.
    static Report open(const QString& path);

    Report& subreport(const QString& name);
    /// Gives every table the database and logon of `source`.
    void connectTo(const DataSource& source);
    /// Sets the parameters in their order. Those beyond `values` keep their defaults.
    void setParameters(const QStringList& values);
    /// Does nothing when the report has no such parameter.
    void setParameter(const QString& name, const QString& value);

    /// Reads the tables and fills in the templates, giving HTML.
    Content render() const;

    /// The texts of the fields `ReportName`, `ReportTitle` and `PrintedBy`.
    QString name;
    QString title;
    QString printedBy;
    QList<Parameter> parameters;
    QList<Table> tables;
    QStringList keywords;
    std::map<QString, Report> subreports;

private:
    class Reader;

    QHash<QString, QString> definitions;
    QString bodyTemplate;
    QString headerTemplate;
    QString footerTemplate;
};

} // namespace ostravel
