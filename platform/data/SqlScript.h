#pragma once

#include <QStringList>

namespace ostravel {

/// A file of SQLite statements. It is a procedure when it starts with
///
///     PROCEDURE Name(:Plain, :Moment DATETIME, :Optional = NULL);
///
/// A DATETIME parameter reads date-time text and is bound as ISO text, or as NULL when the text is empty.
/// `EXEC Other SELECT ...` calls another procedure once for each selected row.
struct SqlScript {
    struct Parameter {
        QString name;
        bool isDateTime;
        bool isOptional;
    };
    struct Statement {
        QString sql;
        /// For each `?` of `sql`, the parameter that is bound to it.
        QList<qsizetype> bindings;
        QString callee;
    };

    static SqlScript read(const QString& path);
    bool accepts(qsizetype argumentCount) const;
    bool writes() const;

    QString name;
    QList<Parameter> parameters;
    QList<Statement> statements;
};

} // namespace ostravel
