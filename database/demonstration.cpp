/*
 * Builds the embedded demonstration database from scripts in the program's resources, and lists
 * the requests it holds.
 */
#include "database/demonstration.h"

#include <QDir>

namespace ostravel {

bool createDemonstrationDatabase(const QString& path, const DatabaseCreation& how) {
    QStringList scripts;
    // The schema folder comes first, so the demo scripts find their tables. The loop skips
    // core.sql because it is already in the list.
    for (const QDir& folder : {QDir(":/schema"), QDir(":/demo")}) {
        // The families' scripts build on the core's.
        scripts << folder.filePath("core.sql");
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            if (name != "core.sql")
                scripts << folder.filePath(name);
    }
    return EmbeddedBackend::create(path, scripts, how);
}

Recordset listRequests(Connection& connection) {
    return connection.query(
        "select RequestNum, FormType, ValueType, Code, ExamName from vwLabRequest order by RequestNum");
}

} // namespace ostravel
