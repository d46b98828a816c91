#pragma once

#include "platform/data/Recordset.h"

#include <QHash>

namespace ostravel {

/// What a template can name. All keys are in lower case.
struct TemplateData {
    QHash<QString, QString> texts;
    QHash<QString, Recordset> tables;
    /// Finished HTML, which goes in as it is.
    QHash<QString, QString> markup;
};

/// Fills in a Mustache template whose tags are the expressions of docs/reports.md. Every value is escaped.
QString fillTemplate(const QString& source, const TemplateData& data);

} // namespace ostravel
