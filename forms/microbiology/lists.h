#pragma once

#include "platform/ui/FlexGrid.h"

namespace ostravel {

/// The first data row whose text in `column` begins with `key`, in either case.
std::optional<int> findRow(const FlexGrid& grid, int column, const QString& key);

/// Makes a frame float over `window`, hidden until it is shown and raised.
void floatOver(QWidget& window, QFrame* frame);

} // namespace ostravel
