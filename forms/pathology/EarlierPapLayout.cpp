/*
 * Builds the entry controls of a Pap smear form from a table and turns their state into separated
 * text and back. The constructor creates each control, places it in its frame and keeps it in
 * controls under its name; the handlers and the packing methods then find it by that name. Tables
 * of packed fields fix the order of the values and tell when each one counts. As packing and
 * unpacking walk the same tables, and a value is known only by its position, reordering a table
 * changes the meaning of text already stored.
 */
#include "forms/pathology/EarlierPapLayout.h"

#include "forms/pathology/checkGroups.h"

#include <QButtonGroup>

namespace ostravel {

namespace {

// These are bits, so Hidden | Disabled sets both, and the constructor tests each one separately.
enum Start { Usable = 0, Hidden = 1, Disabled = 2 };

/// The start of a name gives the kind of control. It stands in the nearest frame above it that is less deep.
struct Control {
    // Depth 0 is placed in no frame here. From one row to the next the depth may rise by one at
    // most, and only below a frame, because the row above then has to supply the layout.
    int depth;
    const char* name;
    // Text boxes ignore the caption; make() passes it on for the other kinds.
    const char* caption = "";
    int start = Usable;
};

// Order matters twice: it decides which frame a control falls into, and where it stands inside
// that frame. The names are used as exact strings further down, including the index in brackets.
constexpr Control layoutTable[] = {
    {0, "fraB", "General Categorization"},
    {1, "optGeneral(0)", "NEGATIVE FOR INTRAEPITHELIAL LESION OR MALIGNANCY"},
    {1, "optGeneral(1)", "Other: See descriptive diagnosis"},
    {1, "optGeneral(2)", "EPITHELIAL CELL ABNORMALITIES: See descriptive diagnosis"},

    {0, "fraA", "Specimen Adequacy"},
    {1, "optCondition(0)", "Satisfactory for evaluation"},
    {1, "optCondition(1)", "Satisfactory for evaluation but limited by..."},
    {1, "txtSatisfactory"},
    {1, "optCondition(2)", "Unsatisfactory for evaluation due to..."},
    {1, "fraUnsatisfactory", "* Reason(s) :"},
    {2, "chkUnsatisfactory(0)", "Scant cellularity"},
    {2, "chkUnsatisfactory(1)", "Poor fixation or preservation"},
    {2, "chkUnsatisfactory(2)", "Obscuring Inflamation"},
    {2, "chkUnsatisfactory(3)", "Presence of foreign material"},
    {2, "chkUnsatisfactory(4)", "Excessive cytolysis or autolysis"},
    {2, "chkUnsatisfactory(5)", "Endocervical columnar cells not present"},
    {2, "chkUnsatisfactory(6)", "Not representative of anatomic site"},

    {0, "fraC(0)"},
    {1, "fraBCCinfection", "Organisms"},
    {2, "chkBCCinfection(0)", "Trichomonas Vaginalis"},
    {2, "chkBCCinfection(1)", "Fungal organisms morphologically consitent with "},
    {2, "lblCandida", "Candida"},
    {2, "lblSpp", "spp"},
    {2, "chkBCCinfection(3)", "Cellular changes associated with herpes simplex virus"},
    {2, "chkBCCinfection(4)", "Bacteria morphologically consitent with Herpes simplex virus"},
    {2, "txtBCCother", "", Hidden | Disabled},
    {1, "fraBCCreactive", "Other nonneoplastic finding(s)"},
    {2, "chkBCCreactive(0)", "Inflamation (includes typical repair)"},
    {2, "chkBCCreactive(1)", "Atrophy with inflammation"},
    {2, "chkBCCreactive(2)", "Radiation"},
    {2, "chkBCCreactive(3)", "IUD"},
    {2, "chkBCCreactive(4)", "Other:"},
    {2, "txtBCCreactive"},
    {2, "chkBCCreactive(5)", "Rective cellular changes associated with"},
    {2, "chkBCCreactive(6)", "Glandular cells status post hysterectomy"},
    {2, "chkBCCreactive(7)", "Atrophy"},
    {2, "txtAtrophy", "", Hidden},

    {0, "fraC(1)", "EPITHELIAL CELL ABNORMALITIES...", Disabled},
    {1, "optSquamos(0)", "Squamous atypia of undetermined significance"},
    {1, "optSquamos(1)", "SQUAMOUS INTRAEPITHELIAL LESION"},

    {0, "Frame4", "Specimen"},
    {1, "chkSpecimen(0)", "Cervical"},
    {1, "chkSpecimen(1)", "Vaginal"},
    {1, "chkSpecimen(2)", "Endocervical"},
    {1, "chkSpecimen(3)", "Endometrial"},

    {0, "Frame6", "REMARKS"},
    {1, "fraSquamos2(0)"},
    {2, "chkSquamous(0)", "Atypical squamous cell"},
    {2, "chkSquamous(7)", "of undetermined significance (ASC-US)"},
    {2, "chkSquamous(8)", "cannot exclude HSIL (ASC-H)"},
    {2, "chkSquamous(1)", "Low-grade squamous intrepithelial lesion (LSIL) encompassing: HPV/mild dysplasia/CIN 1"},
    {2, "fraLowGrade(0)", "", Hidden},
    {3, "optLowgrade(0)", "HPV associated changes"},
    {3, "optLowgrade(1)", "Mild dysplasia (CIN-1)"},
    {2, "chkSquamous(9)",
     "High-grade squamous intraepithelial lesion (HSIL) encompassing: moderate and severe dysplasia CIS/CIN 2 and "
     "CIN 3"},
    {2, "fraHighGrade", "", Hidden},
    {3, "optHighgrade(0)", "Moderate dysplasia (CIN-2)"},
    {3, "optHighgrade(1)", "Severe dysplasia (CIN-3)"},
    {3, "optHighgrade(2)", "Carcinoma is situ (CIN-3)"},
    {2, "chkSquamous(10)", "with features suspicious for invasion"},
    {2, "chkSquamous(2)", "SQUAMOUS CELL CARCINOMA"},
    {1, "fraSquamos2(1)"},
    {2, "chkSquamous(3)", "Endometrial cells present"},
    {2, "optEndometrial(0)", "Out of phase"},
    {2, "optEndometrial(1)", "In post menopausal state"},
    {2, "optEndometrial(2)", "No mentrual history available"},
    {2, "chkSquamous(4)", "Atypical glandular cells of undetermined significance"},
    {2, "chkSquamous(5)", "ADENOCARCINOMA"},
    {2, "optAdenocarcinoma(0)", "Endocervical"},
    {2, "optAdenocarcinoma(1)", "Endometrial"},
    {2, "optAdenocarcinoma(2)", "Extrauterine"},
    {2, "optAdenocarcinoma(3)", "Not otherwise specified"},
    {2, "chkSquamous(6)", "Other Malignant Neoplasm"},
    {2, "lblType", "Type:"},
    {2, "txtNonemn"},

    {0, "fraHormonal", "HORMONAL EVALUATION (Vaginal Smears Only)", Hidden | Disabled},
    {1, "chkMaturation", "Maturation Index:"},
    {1, "txtMaturationIndex"},
    {1, "optHormonal(0)", "Compatible with age and history"},
    {1, "optHormonal(1)", "Incompatible with age and history"},
    {1, "optHormonal(2)", "Hormonal evaluation not possible due to : "},
    {1, "fraDueTo", "", Disabled},
    {2, "chkhormonaleva(0)", "Cervical Specimen"},
    {2, "chkhormonaleva(1)", "Inflammation"},
    {2, "txtInflammation"},
    {2, "chkhormonaleva(2)", "Insufficient patient history"},
    {2, "chkhormonaleva(3)", "Other:"},
    {2, "txtHormonalEva"},
    {1, "chkHormonal", "Maturation index is not warranted: cellular proportion is:"},
    {1, "fraMaturation"},
    {2, "lblParabasals", "Parabasals"},
    {2, "txtparabais"},
    {2, "lblIntermediates", "Intermediates"},
    {2, "txtIntermediates"},
    {2, "lblSuperficials", "Superficials"},
    {2, "txtsuperficials"},

    {0, "lblLMP", "L.M.P."},
    {0, "lblDateReleased", "Date Released"},
    {0, "fraNonEpithelial", "Non-Epithelial Malignant Neoplasm :"},
    {1, "txtNonEpithelial"},
};

using PackedField = EarlierPapLayout::PackedField;

// clang-format off
constexpr PackedField generalFields[] = {{"optGeneral(0)"}, {"optGeneral(1)"}, {"optGeneral(2)"}};

/// There is no chkBCCinfection(2). Its field keeps its place and is always "0".
constexpr PackedField benignFields[] = {
    {"chkBCCinfection(0)"}, {"chkBCCinfection(1)"}, {"chkBCCinfection(2)"}, {"chkBCCinfection(3)"},
    {"chkBCCinfection(4)"}, {"txtBCCother", "chkBCCinfection(4)"},
    {"chkBCCreactive(0)"}, {"chkBCCreactive(1)"}, {"chkBCCreactive(2)"}, {"chkBCCreactive(3)"},
    {"chkBCCreactive(4)"}, {"chkBCCreactive(5)"}, {"chkBCCreactive(6)"}, {"chkBCCreactive(7)"},
    {"txtBCCreactive", "chkBCCreactive(4)"}, {"txtSatisfactory", "chkBCCreactive(0)"},
    {"txtAtrophy", "chkBCCreactive(1)"},
};

// These two values close the text of the general category, after three general and seventeen
// benign ones.
constexpr PackedField atypiaFields[] = {{"optSquamos(0)"}, {"optSquamos(1)"}};

// The order is that of the stored values, not of the screen: chkSquamous(7) to (10) come last,
// though they stand among the first boxes of their frame. The second name is the box that has to
// be ticked for the value to count.
constexpr PackedField epithelialFields[] = {
    {"chkSquamous(0)"}, {"chkSquamous(1)"}, {"chkSquamous(2)"}, {"chkSquamous(3)"},
    {"optEndometrial(0)", "chkSquamous(3)"}, {"optEndometrial(1)", "chkSquamous(3)"},
    {"optEndometrial(2)", "chkSquamous(3)"},
    {"chkSquamous(4)"}, {"chkSquamous(5)"},
    {"optAdenocarcinoma(0)", "chkSquamous(5)"}, {"optAdenocarcinoma(1)", "chkSquamous(5)"},
    {"optAdenocarcinoma(2)", "chkSquamous(5)"}, {"optAdenocarcinoma(3)", "chkSquamous(5)"},
    {"chkSquamous(6)"}, {"txtNonemn", "chkSquamous(6)"},
    {"chkSquamous(7)"}, {"chkSquamous(8)"}, {"chkSquamous(9)"}, {"chkSquamous(10)"},
};

// A third name adds a second condition. The text of txtInflammation counts only while both
// optHormonal(2) and chkhormonaleva(1) are chosen.
constexpr PackedField hormonalFields[] = {
    {"chkMaturation"}, {"txtMaturationIndex", "chkMaturation"},
    {"optHormonal(0)"}, {"optHormonal(1)"}, {"optHormonal(2)"},
    {"chkhormonaleva(0)", "optHormonal(2)"}, {"chkhormonaleva(1)", "optHormonal(2)"},
    {"txtInflammation", "optHormonal(2)", "chkhormonaleva(1)"},
    {"chkhormonaleva(2)", "optHormonal(2)"}, {"chkhormonaleva(3)", "optHormonal(2)"},
    {"txtHormonalEva", "optHormonal(2)", "chkhormonaleva(3)"},
    {"chkHormonal"},
    {"txtparabais", "chkHormonal"}, {"txtIntermediates", "chkHormonal"}, {"txtsuperficials", "chkHormonal"},
};
// clang-format on

QWidget* make(Window& window, const QString& name, const QString& caption) {
    // The first three letters decide the kind, and the test is case-sensitive. A name with any
    // other start becomes a frame.
    if (name.startsWith("chk"))
        return window.add<QCheckBox>(name, caption);
    if (name.startsWith("opt"))
        return window.add<QRadioButton>(name, caption);
    if (name.startsWith("txt"))
        return window.add<TextBox>(name);
    if (name.startsWith("lbl"))
        return window.add<Label>(name, caption);
    // Frame6 sets its two groups of findings side by side, while the other frames stack their
    // contents.
    return fill(window.add<Frame>(name, caption), name == "Frame6" ? row({}) : column({}));
}

} // namespace

EarlierPapLayout::EarlierPapLayout(Window& window) {
    QWidgetList frames;
    QMap<QString, QButtonGroup*> optionArrays;
    for (const Control& each : layoutTable) {
        QWidget* control = controls[each.name] = make(window, each.name, each.caption);
        // Cuts the path back to the frames above this control. After chkUnsatisfactory(0) the path
        // is fraA, fraUnsatisfactory, chkUnsatisfactory(0); the next row has depth 2, so the check
        // box drops out and fraUnsatisfactory is the parent again.
        frames.resize(each.depth);
        if (!frames.isEmpty())
            frames.last()->layout()->addWidget(control);
        frames << control;

        // Disabling a frame also disables what is put in it, and a usable child does not lift
        // that. A child marked Disabled itself stays so when its frame is enabled.
        control->setDisabled(each.start & Disabled);
        if (each.start & Hidden)
            control->hide();
        if (auto* option = qobject_cast<QRadioButton*>(control)) {
            // The name up to the bracket picks the group, so optGeneral(0) to (2) share one. Qt
            // would otherwise treat all radio buttons in a frame as one choice, and in
            // fraSquamos2(1) picking an optAdenocarcinoma would clear the optEndometrial.
            QButtonGroup*& exclusive = optionArrays[option->objectName().section('(', 0, 0)];
            if (!exclusive)
                exclusive = new QButtonGroup(&window);
            exclusive->addButton(option);
        }
    }
    // Has to come after the loop, because the handlers look up controls by name.
    attachHandlers(window);
}

void EarlierPapLayout::attachHandlers(Window& window) {
    const auto onToggle = [this](const char* box, const std::function<void(bool)>& handler) {
        // The handler is copied into the connection, since onToggle's argument is gone by the time
        // the box is toggled.
        on(button(box), &QAbstractButton::toggled, [=, this] { handler(button(box)->isChecked()); });
    };
    onToggle("chkHormonal", [this](bool ticked) { controls["fraMaturation"]->setEnabled(ticked); });
    onToggle("chkBCCinfection(4)", [this](bool ticked) { controls["txtBCCother"]->setEnabled(ticked); });
    // Unticking clears the three options that belong to the index. Ticking leaves them alone.
    onToggle("chkMaturation", [this](bool ticked) {
        for (const QWidget* option : named("optHormonal"))
            if (!ticked)
                setChecked(button(option->objectName()), false);
    });

    const auto toCategory = [this] {
        // The frame is enabled first, because a control inside a disabled frame does not accept
        // the focus.
        controls["fraB"]->setEnabled(true);
        controls["optGeneral(0)"]->setFocus();
    };
    window.onKey(controls["optCondition(0)"], Qt::Key_Return, toCategory);
    window.onKey(controls["txtSatisfactory"], Qt::Key_Return, toCategory);
    // Enter leads on only when at least one reason is ticked. The packed text serves as the test,
    // as it holds a "1" for each ticked box.
    window.onKey(controls["fraUnsatisfactory"], Qt::Key_Return, [=, this] {
        if (Pack_UnsatisfactoryReasons(true).contains('1'))
            toCategory();
    });
    for (const auto& [from, to] : {std::pair{"optCondition(1)", "txtSatisfactory"},
                                   {"optCondition(2)", "chkUnsatisfactory(0)"},
                                   {"optGeneral(1)", "chkBCCinfection(0)"},
                                   {"optGeneral(2)", "optSquamos(0)"}})
        window.onKey(controls[from], Qt::Key_Return, [next = controls[to]] { next->setFocus(); });
}

Item EarlierPapLayout::remarksPage() const {
    // fraHormonal starts hidden, so at first the page shows Frame6 alone.
    return column({controls["Frame6"], controls["fraHormonal"]});
}

// Matches the start of the name, so "optHormonal" finds the whole set, while "fraC(0)" with its
// bracket finds one frame. The result has the order in which controls is walked.
QWidgetList EarlierPapLayout::named(const QString& start) const {
    QWidgetList found;
    for (QWidget* control : controls)
        if (control->objectName().startsWith(start))
            found << control;
    return found;
}

void EarlierPapLayout::Enable_BenignChanges(bool enabled) {
    // Frames and check boxes are switched together. A box that was disabled by itself would stay
    // disabled if only its frame were enabled again. The text boxes follow their frames, and
    // txtBCCother also needs its own tick.
    for (QWidget* control : named("fraC(0)") + named("fraBCC") + named("chkBCC"))
        control->setEnabled(enabled);
}

void EarlierPapLayout::Enable_SquamousAtypia(bool enabled) {
    for (QWidget* control : named("fraC(1)") + named("optSquamos"))
        control->setEnabled(enabled);
}

QString EarlierPapLayout::pack(std::span<const PackedField> fields) const {
    // A field without a condition is allowed. A box named as a condition has to exist, because it
    // is read without a check.
    const auto allows = [this](const char* box) { return !box || button(box)->isChecked(); };
    QStringList values;
    for (const PackedField& field : fields) {
        // A value whose condition fails is still written, as empty text or "0", so that the ones
        // after it keep their places. With chkSquamous(3) unticked, a chosen optEndometrial(1) is
        // packed as "0".
        const bool given = allows(field.onlyIf) && allows(field.andIf);
        // A name without a control fails this cast and has no button either, and so ends as "0".
        // That is how the place of chkBCCinfection(2) is held.
        if (const auto* box = qobject_cast<QLineEdit*>(controls[field.control]))
            values << (given ? box->text() : "");
        else
            values << (given && button(field.control) ? digitOf(button(field.control)) : "0");
    }
    return values.join(fieldSeparator);
}

void EarlierPapLayout::unpack(std::span<const PackedField> fields, QStringList& values) {
    for (const PackedField& field : fields) {
        // Values are taken off the caller's list, which lets several tables be unpacked one after
        // another from the same text. If the text is too short, the remaining text boxes are
        // emptied. The conditions are not checked here.
        const QString value = values.isEmpty() ? QString() : values.takeFirst();
        // value() returns null for a name that has no control. The [] operator would add an empty
        // entry here, and named() would later call objectName() on it. The value has already been
        // taken, so the next field still gets its own.
        if (auto* box = qobject_cast<QLineEdit*>(controls.value(field.control)))
            box->setText(value);
        else if (button(field.control))
            setChecked(button(field.control), isTicked(value));
    }
}

QString EarlierPapLayout::Pack_UnsatisfactoryReasons(bool given) const {
    QStringList values;
    // When given is false each reason is written as "0", whatever is ticked, and the number of
    // values stays the same.
    for (const QWidget* box : named("chkUnsatisfactory"))
        values << (given ? digitOf(button(box->objectName())) : "0");
    return values.join(fieldSeparator);
}

QString EarlierPapLayout::Pack_GeneralCategory() const {
    // The three parts form one flat list of 3 + 17 + 2 = 22 values, with nothing but their counts
    // to tell them apart.
    return QStringList{pack(generalFields), Pack_BenignChanges(), Pack_SquamousAtypia()}.join(fieldSeparator);
}

QString EarlierPapLayout::Pack_BenignChanges() const {
    return pack(benignFields);
}

QString EarlierPapLayout::Pack_SquamousAtypia() const {
    return pack(atypiaFields);
}

QString EarlierPapLayout::Pack_EpithelialAbnormality() const {
    return pack(epithelialFields);
}

QString EarlierPapLayout::Pack_HormonalEvaluation() const {
    return pack(hormonalFields);
}

void EarlierPapLayout::Unpack_GeneralCategory(const QString& text) {
    // txtSatisfactory belongs to the adequacy frame: it is packed with the benign changes, and not put back.
    auto* satisfactory = qobject_cast<QLineEdit*>(controls["txtSatisfactory"]);
    // Unpacking the benign fields writes to this box as well. Its value still has to be taken from
    // the list, or txtAtrophy and both atypia options would each read the value before their own.
    // The box is therefore overwritten and then restored.
    const QString kept = satisfactory->text();
    QStringList values = text.split(fieldSeparator);
    // The calls have to keep the order of Pack_GeneralCategory, since each one takes its share
    // from the front: values 0 to 2, then 3 to 19, then 20 and 21.
    unpack(generalFields, values);
    unpack(benignFields, values);
    unpack(atypiaFields, values);
    satisfactory->setText(kept);
}

void EarlierPapLayout::Unpack_EpithelialAbnormality(const QString& text) {
    QStringList values = text.split(fieldSeparator);
    unpack(epithelialFields, values);
}

void EarlierPapLayout::Unpack_HormonalEvaluation(const QString& text) {
    QStringList values = text.split(fieldSeparator);
    unpack(hormonalFields, values);
}

} // namespace ostravel
