#pragma once

#include "platform/data/Connection.h"
#include "platform/data/EmbeddedBackend.h"

namespace ostravel {

/// Makes an embedded laboratory database with invented patients and requests. Unless `how` keeps an existing one, the
/// file must not exist. Returns whether it was made here.
bool createDemonstrationDatabase(const QString& path, const DatabaseCreation& how = {});

/// The requests of an embedded database: request number, form type, value type, exam code, exam name.
Recordset listRequests(Connection& connection);

} // namespace ostravel
