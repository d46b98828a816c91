/*
 * Fills a combo from the first column that a stored procedure returns, over the connection that
 * Connect describes, so Connect must come before a load.
 */
#include "controls/PickList.h"

#include "platform/data/Connection.h"
#include "platform/ui/messages.h"

#include <QAbstractItemView>

namespace ostravel {

void PickList::Connect(const QString& connectionString, const QString& database) {
    source = DataSource::fromConnectionString(connectionString);
    source.database = database;
}

QStringList PickList::read(const QString& procedure, const QString& selector, const QString& key) const {
    return Connection::to(source)->execute(procedure, {selector, key}).texts(0);
}

void PickList::LoadList(const QString& procedure, const QString& selector, const QString& key) {
    setItems(read(procedure, selector, key));
}

void PickList::LoadExtraList(const QString& procedure, const QString& selector, const QString& key) {
    QStringList items = read(procedure, selector, key);
    // Compares with the items already listed, so repeats inside the new list itself remain.
    items.removeIf([this](const QString& item) { return findText(item) >= 0; });
    if (!items.isEmpty())
        addItems(items);
}

void PickList::showPopup() {
    // DropDown runs first, so items that its handler loads count towards the width and are shown.
    guarded([this] { DropDown(); });
    view()->setMinimumWidth(view()->sizeHintForColumn(0) + 24);
    ComboBox::showPopup();
}

} // namespace ostravel
