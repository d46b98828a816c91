#include "controls/grdEntry.h"

#include "platform/automation/errors.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QToolButton>

#include <cmath>

namespace ostravel {

namespace {

constexpr int defaultColumnTwips = 960;
constexpr int buttonPixels = 22;
constexpr int spinnerPixels = 17;

const grdEntry::Properties& defaultProperties() {
    static const grdEntry::Properties defaults{
        {"FixedCols", 1},       {"FixedRows", 1}, {"FormatString", ""}, {"Rows", 9},
        {"TextMatrix0", ""},    {"Cols", 9},      {"Col", 1},           {"Row", 1},
        {"ColWidth0", 0},       {"Text", ""},     {"Increment", 1},     {"BkgColor_txtEntry", 0xC5EEFE},
        {"ForeColor", 0xFFFFFF}};
    return defaults;
}

/// The number that `text` begins with, a half rounded to the even neighbour; 0 when it begins with none.
qint64 leadingWholeNumber(const QString& text) {
    static const QRegularExpression number(R"(^\s*[+-]?\d{0,15}(\.\d*)?)");
    return qint64(std::nearbyint(number.match(text).captured().toDouble()));
}

Key keyOf(const QKeyEvent& event) {
    return {event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key(), event.modifiers()};
}

/// The character that the key types: a printable one, Backspace or Enter. Null for any other key.
QChar characterOf(const QKeyEvent& event) {
    const QChar character = event.text().size() == 1 ? event.text().at(0) : QChar();
    const bool isShortcut =
        event.modifiers().testFlag(Qt::ControlModifier) != event.modifiers().testFlag(Qt::AltModifier);
    return !isShortcut && (character.isPrint() || character == '\b' || character == '\r') ? character : QChar();
}

QToolButton* arrowButton(const QString& name, Qt::ArrowType arrow, std::function<void()> clicked) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    on(button, &QToolButton::clicked, std::move(clicked));
    return button;
}

} // namespace

class grdEntry::Editor : public TextBox {
public:
    explicit Editor(grdEntry* grid) : grid(grid) { setFocusPolicy(Qt::ClickFocus); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        guarded([&] {
            if (grid->Editor_Key(*event))
                TextBox::keyPressEvent(event);
        });
        // The grid would otherwise see the same key again.
        event->accept();
    }

    bool focusNextPrevChild(bool next) override {
        grid->takeFocus();
        return grid->focusNextPrevChild(next);
    }

private:
    grdEntry* grid;
};

grdEntry::grdEntry() : txtEntry(new Editor(this)), cmdEntry(new Button("...")) {
    QBoxLayout* arrows = ostravel::column({arrowButton("UpDown.Up", Qt::UpArrow, [this] { Spin(1); }),
                                           arrowButton("UpDown.Down", Qt::DownArrow, [this] { Spin(-1); })});
    arrows->setSpacing(0);
    UpDown = panel(arrows);
    for (const auto& [part, name] :
         {std::pair<QWidget*, const char*>{txtEntry, "txtEntry"}, {cmdEntry, "cmdEntry"}, {UpDown, "UpDown"}}) {
        part->setObjectName(name);
        part->setParent(viewport());
        part->hide();
    }
    cmdEntry->setFixedWidth(buttonPixels);
    cmdEntry->setFocusPolicy(Qt::NoFocus);
    horizontalHeader()->setDefaultSectionSize(pixels(defaultColumnTwips));

    on(txtEntry, &QLineEdit::textEdited, [this] { Change(); });
    on(cmdEntry, &Button::clicked, [this] { ButtonClick(); });
    ReadProperties({});
}

grdEntry::ColumnSettings& grdEntry::settingsOf(int column) {
    if (column < 0 || column >= std::ssize(columnSettings))
        fail(Error::SubscriptOutOfRange, "Subscript out of range");
    return columnSettings[column];
}

bool grdEntry::isOpenForEntry(int row, int column) const {
    return row >= std::max(fixedRows, 1) && row < Rows() && column >= 0 && column < std::ssize(columnSettings) &&
           columnSettings[column].enabled;
}

// Properties

void grdEntry::AddItem(const QString& Item, const QVariant&) {
    appendRow(Item.split('\t').mid(0, Cols()));
}

void grdEntry::Clear() {
    FlexGrid::Clear();
    hideEditor();
    cmdEntry->hide();
    UpDown->hide();
}

void grdEntry::setFixedCols(int count) {
    FlexGrid::setFixedCols(count);
    PropertyChanged("FixedCols");
}

void grdEntry::setFixedRows(int count) {
    for (int row = 1; row < std::min(std::max(count, fixedRows), Rows()); ++row)
        for (int column = 0; column < Cols(); ++column)
            cell(row, column)->setBackground(row < count ? QBrush(colours::shaded) : QBrush());
    fixedRows = count;
    PropertyChanged("FixedRows");
}

void grdEntry::setFormatString(const QString& format) {
    formatString = format;
    const auto parts = [&](int section) {
        const QString text = format.section(';', section, section);
        return text.isEmpty() ? QStringList() : text.split('|');
    };
    const QStringList headings = parts(0);
    const QStringList rowHeadings = parts(1);
    FlexGrid::setCols(std::max(Cols(), int(headings.size())));
    FlexGrid::setRows(std::max(Rows(), int(rowHeadings.size())));

    for (int column = 0; column < headings.size(); ++column) {
        QString heading = headings[column];
        if (const qsizetype side = heading.isEmpty() ? -1 : QString("<^>").indexOf(heading[0]); side >= 0) {
            ColAlignment(column, 3 * int(side));
            heading.remove(0, 1);
        }
        FlexGrid::setTextMatrix(0, column, heading.trimmed());
        FlexGrid::setColWidth(column, (fontMetrics().horizontalAdvance(heading) + 12) * twipsPerPixel);
    }
    for (int row = 0; row < rowHeadings.size(); ++row)
        FlexGrid::setTextMatrix(row, 0, rowHeadings[row].trimmed());
    PropertyChanged("FormatString");
}

void grdEntry::setRows(int rows) {
    // The editor must not stay over another cell with the text of one that is gone.
    if (Row() >= rows)
        hideEditor();
    FlexGrid::setRows(rows);
    PropertyChanged("Rows");
}

void grdEntry::setTextMatrix(int row, int column, const QString& text) {
    FlexGrid::setTextMatrix(row, column, text);
    PropertyChanged("TextMatrix");
}

void grdEntry::setCols(int columns) {
    if (col() >= columns)
        hideEditor();
    FlexGrid::setCols(columns);
    PropertyChanged("Cols");
}

void grdEntry::setCol(int column) {
    Move_Cell(Row(), column);
    Enter_Cell();
    PropertyChanged("Col");
}

void grdEntry::setRow(int row) {
    Move_Cell(row, col());
    Enter_Cell();
    PropertyChanged("Row");
}

int grdEntry::ColWidth(int column) const {
    const int asked = widthsInTwips.value(column);
    return pixels(asked) == columnWidth(column) ? asked : columnWidth(column) * twipsPerPixel;
}

void grdEntry::setColWidth(int column, int twips) {
    widthsInTwips[column] = twips;
    FlexGrid::setColWidth(column, twips);
    PropertyChanged("ColWidth");
}

void grdEntry::setText(const QString& text) {
    txtEntry->setText(text);
    Change();
    PropertyChanged("Text");
}

void grdEntry::setIncrement(int step) {
    increment = step;
    PropertyChanged("Increment");
}

void grdEntry::ColAlignment(int column, int alignment) {
    constexpr Qt::Alignment sides[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    setColAlignment(column, alignment >= 0 && alignment < 9 ? sides[alignment / 3] : sides[0]);
}

void grdEntry::setBackColor_TextEntry(int colour) {
    setColour(txtEntry, QPalette::Base, bgr(backColour = colour));
    PropertyChanged("BkgColor_txtEntry");
}

void grdEntry::setForeColor(int colour) {
    setColour(txtEntry, QPalette::Text, bgr(foreColour = colour));
    PropertyChanged("ForeColor");
}

void grdEntry::ReadProperties(const Properties& saved) {
    const Properties all = saved + defaultProperties();
    const auto value = [&](const QString& key) {
        return std::ranges::find(all, key, &Properties::value_type::first)->second;
    };
    setFixedCols(value("FixedCols").toInt());
    setFixedRows(value("FixedRows").toInt());
    setFormatString(value("FormatString").toString());
    setRows(value("Rows").toInt());
    setTextMatrix(Row(), col(), value("TextMatrix0").toString());
    setCols(value("Cols").toInt());
    Move_Cell(Row(), value("Col").toInt());
    Move_Cell(value("Row").toInt(), col());
    setColWidth(0, value("ColWidth0").toInt());
    Enter_Cell();
    Show_Text(value("Text").toString());
    setIncrement(value("Increment").toInt());
    setBackColor_TextEntry(value("BkgColor_txtEntry").toInt());
    setForeColor(value("ForeColor").toInt());
}

grdEntry::Properties grdEntry::WriteProperties() const {
    const QVariantList values{FixedCols(), fixedRows,  formatString, Rows(),      TextMatrix(Row(), col()),
                              Cols(),      col(),      Row(),        ColWidth(0), Text(),
                              increment,   backColour, foreColour};
    Properties saved;
    for (qsizetype index = 0; index < values.size(); ++index)
        if (const auto& [key, standard] = defaultProperties()[index]; values[index] != standard)
            saved.append({key, values[index]});
    return saved;
}

// The current cell

void grdEntry::Enter_Cell() {
    EnterCell();
    const bool isOpen = isOpenForEntry(Row(), col());
    const int kind = isOpen ? settingsOf(col()).editorKind : TextOnly;
    scrollTo(currentIndex());
    cursorBeforeScroll.reset();
    UpDown->setVisible(kind == WithSpinner);
    cmdEntry->setVisible(kind != WithSpinner && kind != TextOnly);
    if (!isOpen)
        return hideEditor();

    QString text = TextMatrix(Row(), col());
    if (kind == WithSpinner) {
        text = text.isEmpty() ? "1" : text;
        spinnerValue = leadingWholeNumber(text);
    }
    Show_Text(text);
    placeEditor();
    txtEntry->show();
    txtEntry->selectAll();
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

void grdEntry::Resume_Entry() {
    takeFocus();
    Enter_Cell();
}

void grdEntry::Leave_Cell() {
    LeaveCell();
    if (isVisible())
        takeFocus();
    hideEditor();
}

/// Every change of the current cell passes here, so that LeaveCell still finds the cell that is left.
void grdEntry::Move_Cell(int row, int column) {
    if (row == Row() && column == col())
        return moveTo(row, column);
    Leave_Cell();
    moveTo(row, column);
    RowColChange();
    Enter_Cell();
}

void grdEntry::Step_To(int row, int column) {
    Leave_Cell();
    Move_Cell(row, column);
    Enter_Cell();
}

bool grdEntry::Navigate(int keyCode) {
    const bool hasRowBelow = Row() < Rows() - 1;
    const bool hasColumnAtRight = col() < Cols() - 1;
    if (keyCode == Qt::Key_Up && Row() > 1) {
        Step_To(Row() - 1, col());
    } else if (keyCode == Qt::Key_Down && hasRowBelow) {
        Step_To(Row() + 1, col());
    } else if (keyCode == Qt::Key_Left && col() > 1) {
        Step_To(Row(), col() - 1);
    } else if (keyCode == Qt::Key_Right && hasColumnAtRight) {
        Step_To(Row(), col() + 1);
    } else if (keyCode == Qt::Key_Return && hasColumnAtRight) {
        // The search may change the row.
        const int column = Next_EnabledCol(col() + 1);
        Move_Cell(Row(), column);
        RowColChange();
        Leave_Cell();
        Enter_Cell();
    } else if (keyCode == Qt::Key_Return && hasRowBelow) {
        Leave_Cell();
        RowColChange();
        Move_Cell(Row() + 1, col());
        const int column = Next_EnabledCol(0);
        Move_Cell(Row(), column);
        Enter_Cell();
    } else {
        return false;
    }
    return true;
}

int grdEntry::Next_EnabledCol(int start) {
    const auto firstFrom = [this](int column) -> std::optional<int> {
        for (; column < Cols(); ++column)
            if (settingsOf(column).enabled)
                return column;
        return std::nullopt;
    };
    if (const std::optional<int> column = firstFrom(start))
        return *column;
    if (Row() < Rows() - 1)
        Move_Cell(Row() + 1, col());
    return firstFrom(0).value_or(0);
}

// Keys and mouse

/// Returns whether the editor is still to handle the key as it came.
bool grdEntry::Editor_Key(const QKeyEvent& event) {
    Key key = keyOf(event);
    KeyDown(key);
    if (key.consumed)
        return false;
    const bool moved = Navigate(key.code);
    const QChar typed = characterOf(event);
    if (typed.isNull())
        return !moved;

    QChar character = typed;
    KeyPress(character);
    character = filtered(character);
    if (!moved && character != typed && character.isPrint())
        txtEntry->insert(character);
    return !moved && character == typed;
}

QChar grdEntry::filtered(QChar character) {
    const int filter = settingsOf(col()).keyFilter;
    if (filter == UpperCase)
        toCapital(character);
    if (character < ' ' || (filter != Digits && filter != Decimal))
        return character;
    return QString(filter == Digits ? "1234567890" : "1234567890.").contains(character) ? character : QChar();
}

void grdEntry::keyPressEvent(QKeyEvent* event) {
    guarded([&] { Grid_Key(*event); });
}

void grdEntry::Grid_Key(QKeyEvent& event) {
    // Scrolling has hidden the editor: the key is meant for it all the same.
    if (isOpenForEntry(Row(), col())) {
        const std::optional<int> cursor = cursorBeforeScroll;
        Enter_Cell();
        if (cursor)
            txtEntry->setCursorPosition(*cursor);
        txtEntry->event(&event);
        return;
    }
    Key key = keyOf(event);
    KeyDown(key);

    constexpr std::pair<Qt::Key, CursorAction> moves[] = {
        {Qt::Key_Up, MoveUp},       {Qt::Key_Down, MoveDown},     {Qt::Key_Left, MoveLeft},
        {Qt::Key_Right, MoveRight}, {Qt::Key_PageUp, MovePageUp}, {Qt::Key_PageDown, MovePageDown}};
    for (const auto& [code, action] : moves)
        if (const QModelIndex next = code == key.code && !key.consumed ? moveCursor(action, {}) : QModelIndex();
            next.isValid() && next.column() > 0)
            Move_Cell(next.row() + 1, next.column());
}

void grdEntry::mousePressEvent(QMouseEvent* event) {
    guarded([&] {
        MouseDown(event->button(), event->modifiers(), event->pos() * twipsPerPixel);
        const QModelIndex index = indexAt(event->pos());
        if (index.isValid() && index != currentIndex())
            Move_Cell(index.row() + 1, index.column());
        else
            Enter_Cell();
    });
}

void grdEntry::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        guarded([this] { Click(Row(), col()); });
}

/// The spinner has no ends, except that 0 stops a step downward.
void grdEntry::Spin(int steps) {
    (steps > 0 ? UpClick : DownClick)();
    if (steps > 0 || spinnerValue != 0)
        spinnerValue += steps * increment;
    Show_Text(QString::number(spinnerValue));
}

void grdEntry::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // A click names its own cell, and after a dialog the entry goes on where it was.
    const Qt::FocusReason reason = event->reason();
    if (passingFocus || reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::PopupFocusReason || Rows() < 2)
        return;
    guarded([this] {
        Move_Cell(1, col());
        Enter_Cell();
    });
}

// The editor's place

void grdEntry::showEvent(QShowEvent* event) {
    FlexGrid::showEvent(event);
    if (event->spontaneous())
        return;
    guarded([this] {
        Show();
        if (Rows() > 1 && Cols() > 1)
            Move_Cell(1, 1);
        Enter_Cell();
    });
}

void grdEntry::updateGeometries() {
    FlexGrid::updateGeometries();
    if (UpDown && !txtEntry->isHidden())
        placeEditor();
}

void grdEntry::scrollContentsBy(int dx, int dy) {
    FlexGrid::scrollContentsBy(dx, dy);
    if (!txtEntry->isHidden() && !txtEntry->hasSelectedText())
        cursorBeforeScroll = txtEntry->cursorPosition();
    hideEditor();
    cmdEntry->hide();
}

void grdEntry::Show_Text(const QString& text) {
    if (text == Text())
        return;
    txtEntry->setText(text);
    Change();
}

void grdEntry::placeEditor() {
    const QRect place = cellRect(Row(), col());
    const int beside = !UpDown->isHidden() ? spinnerPixels : !cmdEntry->isHidden() ? buttonPixels : 0;
    txtEntry->setGeometry(place.adjusted(0, 0, -beside, 0));
    for (QWidget* part : {UpDown, static_cast<QWidget*>(cmdEntry)})
        part->setGeometry(place.adjusted(place.width() - beside, 0, 0, 0));
}

void grdEntry::hideEditor() {
    // Qt would hand the focus of a hidden editor to the window's next control.
    if (window()->focusWidget() == txtEntry)
        takeFocus();
    txtEntry->hide();
}

void grdEntry::takeFocus() {
    const QScopedValueRollback passing(passingFocus, true);
    setFocus();
}

} // namespace ostravel
