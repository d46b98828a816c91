/*
 * Runs a modal search list that callers reach by name through showSearchForm and hands back the
 * picked row as an object. The kind of search selects a Search record, which holds the title, the
 * columns and the function that reads the rows. One dialog class serves every kind: it runs the
 * reader, fills the grid from the column list, and builds the result from the same list.
 */
#include "core/ListDialog.h"
#include "core/modMain.h"
#include "platform/automation/NamedObject.h"
#include "platform/automation/errors.h"

// The exam-code search: doctors, a reagent's normal values, and result templates.
namespace ostravel {

namespace {

// With only a name given, the heading is null and the width 0; the property is still filled in the
// grid and still part of the result.
struct Property {
    const char* name;
    const char* heading;
    int width;
};

struct Search {
    const char* title;
    // The order here is the order of the grid's columns, while values are looked up by name, so
    // each name must match a column of the recordset that `read` returns.
    std::vector<Property> properties;
    /// Reads rows that have a column for each property, given the search text and the two texts after it.
    Recordset (*read)(const QString& text, const QString& second, const QString& third);
};

// Builds the two columns that the search expects from the procedure's columns, taken by position.
// Columns 2 to 4 holding "A", "B" and "C" become "A, B C"; trimming drops the blank left when
// column 4 is empty.
Recordset readDoctors(const QString& text, const QString&, const QString&) {
    Recordset doctors({"DoctorID", "Doctor"});
    for (const Record& row : cnLab().execute("Lab_SearchDoctor", {"1", text}))
        doctors.append({row.text(0), (row.text(2) + ", " + row.text(3) + ' ' + row.text(4)).trimmed()});
    return doctors;
}

Recordset readReagentValues(const QString& text, const QString& examCode, const QString& requestNum) {
    return cnLab().execute("Lab_Search_ReagentValues", {text, examCode, requestNum});
}

Recordset readInterpretations(const QString& text, const QString& examCode, const QString&) {
    return cnLab().execute("Lab_Search_Interpretation", {text, examCode});
}

Search searchOfKind(SearchKind kind) {
    switch (kind) {
    case SearchKind::Doctor:
        return {"Doctors", {{"DoctorID", "Code", 1500}, {"Doctor", "Doctor", 5000}}, readDoctors};
    case SearchKind::ReagentValues:
        return {"Reagent Normal Values",
                {{"Reagent", "Reagent", 3600},
                 {"sNValue", "SI Normal Value", 1800},
                 {"sUnit", "Unit", 1200},
                 {"CNValue", "Conventional", 1800},
                 {"CUnit", "Unit", 1200},
                 {"Code"},
                 {"sMin"},
                 {"sMax"},
                 {"CMin"},
                 {"CMax"},
                 {"Factor"},
                 {"FormType"},
                 {"ReagentCode"}},
                readReagentValues};
    case SearchKind::Interpretation:
        return {
            "Result Templates", {{"Title", "Template", 2600}, {"Interpretation", "Text", 6000}}, readInterpretations};
    }
    // Reached when the number cast to SearchKind by the caller matches no case.
    fail(Error::InvalidCall, QString("There is no search of kind %1.").arg(int(kind)));
}

class frmSearchCode : public ListDialog {
public:
    frmSearchCode(Search search, QStringList texts)
        : ListDialog("frmSearchCode", "Search", "grdResults"), search(std::move(search)), texts(std::move(texts)) {
        auto* txtSearch = add<TextBox>("txtSearch");
        auto* cmdSelect = add<Button>("cmdSelect", "&Select");
        auto* cmdCancel = add<Button>("cmdCancel", "&Cancel");
        setContent(titleBand(picture(new Label, QStyle::SP_FileDialogContentsView), new Label(this->search.title)),
                   column({row({"Search", grow(txtSearch)}), grow(grid)}), row({stretch(), cmdSelect, cmdCancel}));
        setPreferredSize(10500, 6000);
        // The parameters share the members' names and have been moved from, so the members must be
        // read through `this->`.
        txtSearch->setText(this->texts.first());

        searchFrom(txtSearch, [this](const QString& text) { Find(text); });
        onClick(cmdSelect, [this] { Choose(); });
        onClick(cmdCancel, [this] { unload(); });
        onKey(this, Qt::Key_Escape, [this] { unload(); });
    }

    // Each property is present even when nothing was chosen; its text is then empty, so a caller
    // can read them all after a cancel.
    std::shared_ptr<Object> result() const {
        auto object = std::make_shared<NamedObject>();
        for (const Property& property : search.properties)
            object->addConstant(property.name, chosen ? chosen->text(property.name) : QString());
        return object;
    }

private:
    void Form_Load() override { Find(texts.first()); }
    // Grid row 0 holds the headings, so grid row 1 is record 0.
    void Take_Row(int row) override { chosen = found.at(row - 1); }

    // Runs again for new search text, while the second and third texts stay as the caller gave
    // them. Three records make four grid rows, and grid row 3 shows record 2.
    void Find(const QString& text) {
        found = search.read(text, texts[1], texts[2]);
        grid->setRows(found.size() + 1);
        grid->setCols(int(search.properties.size()));
        for (int column = 0; column < grid->Cols(); ++column) {
            const Property& property = search.properties[column];
            grid->setTextMatrix(0, column, property.heading);
            grid->setColWidth(column, property.width);
            // Blanks and line breaks are collapsed for the grid alone; the result takes its text
            // from the record, so a template keeps its layout.
            for (int row = 1; row < grid->Rows(); ++row)
                grid->setTextMatrix(row, column, found.at(row - 1).text(property.name).simplified());
        }
        // Without records there is no row 1 to move to, and the focus stays where it was.
        if (!found.isEmpty()) {
            grid->moveTo(1, 0);
            grid->setFocus();
        }
    }

    Search search;
    QStringList texts;
    Recordset found;
    std::optional<Record> chosen;
};

class clslabexams : public NamedObject {
public:
    clslabexams() {
        addMethod("showSearchForm", 1, 3, [](const Values& arguments) {
            frmSearchCode dialog(searchOfKind(SearchKind(toShort(arguments[0]))),
                                 {toText(arguments[1]), toText(arguments[2]), toText(arguments[3])});
            // The result is read only after the modal call returns, because the choice is made
            // while it runs. It is a separate object that outlives the dialog.
            dialog.showModal();
            return dialog.result();
        });
    }
};

const ClassRegistration<clslabexams> registration("Brindlequay.clslabexams");

} // namespace

} // namespace ostravel
