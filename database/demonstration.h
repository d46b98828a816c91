#pragma once

#include "platform/data/Connection.h"

namespace ostravel {

/// Makes an embedded laboratory database with invented patients and requests. The file must not exist.
void createDemonstrationDatabase(const QString& path);

/// The requests of an embedded database: request number, form type, value type, exam code, exam name.
Recordset listRequests(Connection& connection);

} // namespace ostravel
