#pragma once

#include "platform/ui/Window.h"

// A set of check boxes is stored as an index string: the indexes of its ticked boxes, ascending, with nothing between.
namespace ostravel {

using CheckSet = ControlArray<QCheckBox>;

CheckSet addCheckSet(Window& window, const QString& name, const QStringList& captions);

/// The indexes below `count` that an index string names. Any other character is ignored.
QList<int> indexesIn(QString indexString, int count);

QString indexString(const CheckSet& boxes);
void tick(const CheckSet& boxes, const QString& indexString);

template <class Control>
Items itemsOf(const ControlArray<Control>& controls) {
    return {controls.begin(), controls.end()};
}

} // namespace ostravel
