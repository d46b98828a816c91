/*
 * Reads a connection string into its four parts, writes them back as one, and tells whether two
 * sources are the same.
 */
#include "platform/data/DataSource.h"

#include <QHash>
#include <QRegularExpression>

namespace ostravel {

namespace {

QString quoted(QString value) {
    const bool plain =
        !value.contains(';') && !value.startsWith('"') && !value.startsWith('\'') && value == value.trimmed();
    // A value such as a;b"c becomes "a;b""c", which fromConnectionString undoes.
    return plain ? value : '"' + value.replace("\"", "\"\"") + '"';
}

} // namespace

DataSource DataSource::fromConnectionString(const QString& text) {
    static const QRegularExpression pair(R"re(([^=;]+)=\s*(?:"((?:[^"]|"")*)"\s*|([^;]*))(?:;|$))re");
    QHash<QString, QString> values;
    // A value matches either quoted or bare, so one of the two captures is empty and joining them
    // picks the other. A repeated key keeps its last value, and a missing one gives empty text.
    for (const QRegularExpressionMatch& match : pair.globalMatch(text))
        values.insert(match.captured(1).trimmed().toLower(),
                      match.captured(2).replace("\"\"", "\"") + match.captured(3).trimmed());
    return {values["data source"], values["initial catalog"], values["user id"], values["password"]};
}

QString DataSource::connectionString() const {
    const QString logon = user.isEmpty() ? QString(";Integrated Security=SSPI")
                                         : ";User ID=" + quoted(user) + ";Password =" + quoted(password);
    return "Provider=SQLOLEDB.8" + logon + ";Persist Security Info=False;Initial Catalog=" + quoted(database) +
           ";Data Source=" + quoted(server);
}

bool DataSource::isSameAs(const DataSource& other) const {
    // Passwords count only with a user, as the system's logon uses none.
    return server == other.server && database.compare(other.database, Qt::CaseInsensitive) == 0 && user == other.user &&
           (user.isEmpty() || password == other.password);
}

} // namespace ostravel
