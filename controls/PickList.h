#pragma once

#include "platform/data/DataSource.h"
#include "platform/ui/Event.h"
#include "platform/ui/controls.h"

namespace ostravel {

/// A combo that fills its list from the first column of a list procedure. The user may also type any other text.
class PickList : public ComboBox {
public:
    void Connect(const QString& connectionString, const QString& database);
    /// Replaces the items. The shown text stays.
    void LoadList(const QString& procedure, const QString& selector, const QString& key);
    /// Adds the items that the list lacks.
    void LoadExtraList(const QString& procedure, const QString& selector, const QString& key);

    /// The list is about to open.
    Event<> DropDown;

    void showPopup() override;

private:
    QStringList read(const QString& procedure, const QString& selector, const QString& key) const;

    DataSource source;
};

} // namespace ostravel
