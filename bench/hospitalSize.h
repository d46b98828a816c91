#pragma once

#include <QString>

namespace ostravel {

/// Copies the requests of an embedded database, with all their rows and under new patients, until at least `count`
/// of them are saved. Returns how many are.
int growToSavedRequests(const QString& file, int count);

} // namespace ostravel
