#include "database/demonstration.h"

#include "platform/data/EmbeddedBackend.h"

#include <QDir>

namespace ostravel {

void createDemonstrationDatabase(const QString& path) {
    QStringList scripts;
    for (const QDir& folder : {QDir(":/schema"), QDir(":/demo")}) {
        // The families' scripts build on the core's.
        scripts << folder.filePath("core.sql");
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            if (name != "core.sql")
                scripts << folder.filePath(name);
    }
    EmbeddedBackend::create(path, scripts);
}

Recordset listRequests(Connection& connection) {
    return connection.query(
        "select RequestNum, FormType, ValueType, Code, ExamName from vwLabRequest order by RequestNum");
}

} // namespace ostravel
