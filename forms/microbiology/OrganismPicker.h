#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Window.h"

namespace ostravel {

/// Fills the organism boxes from the laboratory's organism list, which the user can add to and rename in.
/// It opens when an organism box gets the focus, and closes on a choice or when a comment box gets it.
class OrganismPicker {
public:
    OrganismPicker(Window& window, ControlArray<TextBox> txtOrg, ControlArray<MultiLineBox> txtOrgComment);

    /// Lists the organisms whose name begins with `strFilter`.
    void Fill_Organisms(const QString& strFilter);

    /// Keeps its place in the layout while it is hidden.
    Frame* const pctBacteria;

private:
    enum Column { Code, Description };

    /// The organism box `index` has the focus, which came for `reason`.
    void enter(int index, Qt::FocusReason reason);
    void open(int index, QWidget* focus);
    QWidget* lastReachable() const;
    void close();
    void Choose_Selected();
    void Set_Organism(const QString& name);
    void Begin_Renaming();
    void End_Renaming();
    void Store_Organism();

    Window& window;
    ControlArray<TextBox> txtOrg;
    ControlArray<MultiLineBox> txtOrgComment;
    Label* lblOrganism = window.add<Label>("lblOrganism", "<Organism>");
    TextBox* txtBacteria = window.add<TextBox>("txtBacteria");
    FlexGrid* lstBacteria = window.add<FlexGrid>("lstBacteria");
    Button* cmdAdd = window.add<Button>("cmdAdd", "Add");
    Button* cmdEdit = window.add<Button>("cmdEdit", "&Edit");
    Button* cmdNone = window.add<Button>("cmdNone", "NO ORGANISM");
    int intOrgIndex = 0;
    /// The code of the organism whose name is being edited.
    std::optional<QString> renamed;
};

} // namespace ostravel
