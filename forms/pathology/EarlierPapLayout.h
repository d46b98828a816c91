#pragma once

#include "platform/ui/Window.h"

#include <span>

namespace ostravel {

/// The controls of frmPapsmear's earlier layout. They are out of the user's reach, and no load or save uses them.
class EarlierPapLayout {
public:
    /// One field of a packed text: the value of a control. It is blank unless `onlyIf` and `andIf` are ticked.
    struct PackedField {
        const char* control;
        const char* onlyIf = nullptr;
        const char* andIf = nullptr;
    };

    /// Makes the controls in `window`, hidden.
    explicit EarlierPapLayout(Window& window);

    /// The frames that belong on the switched-off page.
    Item remarksPage() const;

    void Enable_BenignChanges(bool enabled);
    void Enable_SquamousAtypia(bool enabled);

    QString Pack_UnsatisfactoryReasons(bool given) const;
    QString Pack_GeneralCategory() const;
    QString Pack_BenignChanges() const;
    QString Pack_SquamousAtypia() const;
    QString Pack_EpithelialAbnormality() const;
    QString Pack_HormonalEvaluation() const;
    void Unpack_GeneralCategory(const QString& text);
    void Unpack_EpithelialAbnormality(const QString& text);
    void Unpack_HormonalEvaluation(const QString& text);

private:
    void attachHandlers(Window& window);
    QAbstractButton* button(const QString& name) const { return qobject_cast<QAbstractButton*>(controls[name]); }
    /// The controls whose names start so.
    QWidgetList named(const QString& start) const;
    QString pack(std::span<const PackedField> fields) const;
    /// Takes the values of `fields` from the front of `values`.
    void unpack(std::span<const PackedField> fields, QStringList& values);

    QMap<QString, QWidget*> controls;
};

} // namespace ostravel
