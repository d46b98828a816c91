#pragma once

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Window.h"

#include <array>
#include <optional>

namespace ostravel {

/// A grid that lays an editor over the current cell while that cell's column is open for entry.
///
/// It never copies the editor's text into the cell: the host does, in its handler of `Change`.
class grdEntry : public FlexGrid {
public:
    /// Any other number means no filter.
    enum KeyFilter { Digits, UpperCase, Decimal, Unfiltered };
    /// Any other number means the button.
    enum EditorKind { WithButton, WithSpinner, TextOnly };

    /// What a window stores with the control, by key.
    using Properties = QList<std::pair<QString, QVariant>>;

    grdEntry();

    /// These three serve the columns 0 to 100.
    void EnableColumn(int intCol, bool blnEnable) { settingsOf(intCol).enabled = blnEnable; }
    void columnformat(int intCol, int dblDataformat) { settingsOf(intCol).keyFilter = dblDataformat; }
    void columnControl(int intCol, int dblcontrol) { settingsOf(intCol).editorKind = dblcontrol; }
    bool isOpenForEntry(int row, int column) const;

    /// Takes the focus at the current cell. Getting the focus in another way starts at row 1.
    void Resume_Entry();

    /// Adds a last row, whatever the index. Tabs part the cells of `Item`.
    void AddItem(const QString& Item, const QVariant& Index = {});
    void Clear();

    void setFixedCols(int count);
    /// The heading row and the shaded rows below it, which take no entry.
    int FixedRows() const { return fixedRows; }
    void setFixedRows(int count);
    /// Headings parted by "|", each aligned by a leading "<", "^" or ">"; after ";", the texts of column 0.
    QString FormatString() const { return formatString; }
    void setFormatString(const QString& format);
    void setRows(int rows);
    void setTextMatrix(int row, int column, const QString& text);
    int Bands() const { return 1; }
    void setCols(int columns);
    int col() const { return Col(); }
    void setCol(int column);
    void setRow(int row);
    int ColWidth(int column) const;
    void setColWidth(int column, int twips);
    QString Text() const { return txtEntry->text(); }
    void setText(const QString& text);
    int Increment() const { return increment; }
    void setIncrement(int step);
    /// 0 to 2 are left, 3 to 5 centred, 6 to 8 right.
    void ColAlignment(int column, int alignment);
    /// Colours are blue-green-red numbers.
    int BackColor_TextEntry() const { return backColour; }
    void setBackColor_TextEntry(int colour);
    int ForeColor() const { return foreColour; }
    void setForeColor(int colour);

    /// A key that is missing stands for its default.
    void ReadProperties(const Properties& saved);
    /// Leaves out the values that equal their defaults.
    Properties WriteProperties() const;

    /// A character was typed in the editor. A handler may replace it, or drop it by making it null.
    Event<QChar&> KeyPress;
    Event<> ButtonClick;
    /// The editor navigates by the code that the handlers leave.
    Event<Key&> KeyDown;
    Event<> DownClick;
    Event<> UpClick;
    /// With the place in twips.
    Event<Qt::MouseButton, Qt::KeyboardModifiers, QPoint> MouseDown;
    /// The editor's text has changed, also by entering a cell.
    Event<> Change;
    Event<> Show;
    Event<> EnterCell;
    Event<> LeaveCell;
    Event<> RowColChange;
    /// Nothing raises it.
    Event<> GotFocus;
    Event<QString> PropertyChanged;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent*) override {}
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct ColumnSettings {
        bool enabled = false;
        int keyFilter = Digits;
        int editorKind = WithButton;
    };
    class Editor;

    ColumnSettings& settingsOf(int column);
    void Enter_Cell();
    void Leave_Cell();
    void Move_Cell(int row, int column);
    void Step_To(int row, int column);
    bool Navigate(int keyCode);
    int Next_EnabledCol(int start);
    bool Editor_Key(const QKeyEvent& event);
    void Grid_Key(QKeyEvent& event);
    QChar filtered(QChar character);
    void Spin(int steps);
    void Show_Text(const QString& text);
    void placeEditor();
    void hideEditor();
    void takeFocus();

    TextBox* txtEntry = nullptr;
    Button* cmdEntry = nullptr;
    QWidget* UpDown = nullptr;

    std::array<ColumnSettings, 101> columnSettings;
    QHash<int, int> widthsInTwips;
    QString formatString;
    int fixedRows = 1;
    int increment = 1;
    qint64 spinnerValue = 0;
    int backColour = 0;
    int foreColour = 0;
    /// Where the typing goes on after a scroll has hidden the editor in mid-entry.
    std::optional<int> cursorBeforeScroll;
    /// The grid holds the focus only for the editor, which does not count as getting it.
    bool passingFocus = false;
};

} // namespace ostravel
