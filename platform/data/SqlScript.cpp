/*
 * Turns a script file into statements ready for positional binding. SqlScript::read splits the
 * text at semicolons, takes a PROCEDURE statement as the declaration, and compiles the others
 * against the parameters declared so far, so the declaration has to come first.
 */
#include "platform/data/SqlScript.h"

#include "platform/automation/errors.h"

#include <QFile>
#include <QRegularExpression>

namespace ostravel {

namespace {

QStringList splitStatements(const QString& text) {
    // Quoted text is matched whole, so semicolons and dashes inside it survive: "SELECT 'a;b' --
    // x; y" stays one statement, without the comment. The last alternative takes a lone dash or an
    // unclosed quote.
    static const QRegularExpression token(R"('[^']*'|--[^\n]*|[^';-]+|.)");
    QStringList statements{""};
    for (const QRegularExpressionMatch& match : token.globalMatch(text)) {
        if (match.capturedView() == u";")
            statements << "";
        else if (!match.capturedView().startsWith(u"--"))
            statements.last() += match.capturedView();
    }
    for (QString& statement : statements)
        statement = statement.trimmed();
    statements.removeAll("");
    return statements;
}

void declare(SqlScript& script, const QString& declaration) {
    static const QRegularExpression parameter(R"(:(\w+)(\s+DATETIME)?(\s*=\s*NULL)?)");
    script.name = declaration.section('(', 0, 0).section(' ', 1).trimmed();
    for (const QRegularExpressionMatch& match : parameter.globalMatch(declaration))
        script.parameters.append({match.captured(1), match.hasCaptured(2), match.hasCaptured(3)});
}

// Replaces each :Name by ? and notes the parameter's index. If X is declared first, "a = :X OR b =
// :X" becomes "a = ? OR b = ?" with bindings 0, 0. Colons in quoted text, as in '12:30', are left
// alone.
SqlScript::Statement compile(const SqlScript& script, QString text) {
    static const QRegularExpression exec(R"(^EXEC\s+(\w+)\s+)");
    static const QRegularExpression token(R"('[^']*'|:(\w+)|[^':]+|.)");

    SqlScript::Statement statement;
    if (const QRegularExpressionMatch match = exec.match(text); match.hasMatch()) {
        statement.callee = match.captured(1);
        text.remove(0, match.capturedLength());
    }
    for (const QRegularExpressionMatch& match : token.globalMatch(text)) {
        if (!match.hasCaptured(1)) {
            statement.sql += match.capturedView();
            continue;
        }
        const auto parameter = std::ranges::find(script.parameters, match.captured(1), &SqlScript::Parameter::name);
        if (parameter == script.parameters.end())
            fail(Error::InvalidFileFormat, script.name + " does not declare " + match.captured());
        statement.bindings << parameter - script.parameters.begin();
        statement.sql += '?';
    }
    return statement;
}

} // namespace

SqlScript SqlScript::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(Error::FileNotFound, "Cannot read " + path);

    // The path serves as the name until a declaration supplies one, so that errors can name the
    // script.
    SqlScript script{.name = path};
    for (const QString& text : splitStatements(QString::fromUtf8(file.readAll()))) {
        if (text.startsWith("PROCEDURE "))
            declare(script, text);
        else
            script.statements << compile(script, text);
    }
    return script;
}

// The count is compared first because the iterator arithmetic is valid only up to the end. With :A
// and :B = NULL, one or two arguments are accepted.
bool SqlScript::accepts(qsizetype argumentCount) const {
    return argumentCount <= parameters.size() &&
           std::all_of(parameters.begin() + argumentCount, parameters.end(), std::mem_fn(&Parameter::isOptional));
}

// Errs towards writing: an EXEC counts without a look at its callee, and so does anything not
// starting with upper-case SELECT.
bool SqlScript::writes() const {
    return std::ranges::any_of(statements, [](const Statement& statement) {
        return !statement.callee.isEmpty() || !statement.sql.startsWith("SELECT");
    });
}

} // namespace ostravel
