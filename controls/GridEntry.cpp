/*
 * Opens an editor over a grid cell and writes each change into the cell at once. A key press or
 * edit trigger leads to openEditor, which records the index and the old text, places one of two
 * reusable editors and gives it the focus; typing then runs through write, which raises Change.
 * Closing only hides the editor, since the cell already holds the text. Model rows are one less
 * than grid rows, because grid row 0 is the heading, so conversions add 1.
 */
#include "controls/GridEntry.h"

#include "platform/ui/messages.h"
#include "platform/ui/navigation.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace ostravel {

namespace {

bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

} // namespace

template <class Input>
class GridEntry::CellEditor : public Input {
public:
    explicit CellEditor(GridEntry* grid) : grid(grid) {
        // As a child of the viewport, the editor shares the coordinates of visualRect, and
        // ClickFocus keeps it out of the Tab order.
        this->setParent(grid->viewport());
        this->setFocusPolicy(Qt::ClickFocus);
        this->hide();
        QObject::connect(this, &Input::textChanged, [this] {
            if (this->isVisible())
                this->grid->write(this->text());
        });
        QObject::connect(grid, &QTableWidget::itemChanged, this, [this](const QTableWidgetItem* item) {
            // Blocking the signals keeps a text set by the program from being written back; the
            // comparison leaves the cursor alone when the user's own typing comes round.
            const QSignalBlocker quiet(this);
            if (this->grid->editedIndex == this->grid->indexFromItem(item) && this->text() != item->text())
                this->setText(item->text());
        });
    }

    /// `firstKey`, if any, replaces the text.
    void open(QKeyEvent* firstKey) {
        // Loading the old text must not count as a change, so the signals stay blocked until just
        // before the first key. With "12" in the cell, typing 5 replaces the selected text and
        // writes "5".
        QSignalBlocker quiet(this);
        this->show();
        this->setFocus();
        this->setText(grid->textBefore);
        quiet.unblock();
        if (firstKey) {
            this->selectAll();
            Input::keyPressEvent(firstKey);
        }
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (handleLineKey(*event))
            return;
        switch (event->key()) {
        case Qt::Key_Escape:
            grid->write(grid->textBefore);
            return grid->closeCellEditor();
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Closing first returns the focus to the grid, which then handles the same key itself,
            // so Enter moves down a row.
            grid->closeCellEditor();
            return grid->keyPressEvent(event);
        default:
            Input::keyPressEvent(event);
            // Accepting the event stops a key that the input ignored from going up to the grid,
            // which could start the edit anew.
            event->accept();
        }
    }

    bool focusNextPrevChild(bool next) override {
        grid->closeCellEditor();
        return grid->focusNextPrevChild(next);
    }

    void focusOutEvent(QFocusEvent* event) override {
        Input::focusOutEvent(event);
        // Switching windows or opening a popup such as the context menu leaves the editor open.
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            this->hide();
    }

private:
    /// Starts a new line, or moves between lines. Returns whether the key did so.
    bool handleLineKey(const QKeyEvent& event) {
        if constexpr (std::is_same_v<Input, MultiLineBox>) {
            if (isEnter(event) && event.modifiers().testFlag(Qt::ControlModifier)) {
                this->insertPlainText("\n");
                return true;
            }
            if (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down) {
                const int before = this->textCursor().position();
                this->moveCursor(event.key() == Qt::Key_Up ? QTextCursor::Up : QTextCursor::Down);
                // An unmoved cursor hands the key on: Up on the second line goes to the first, and
                // a further Up closes the editor and goes to the grid.
                return this->textCursor().position() != before;
            }
        }
        return false;
    }

    GridEntry* grid;
};

GridEntry::GridEntry(int columns)
    : FlexGrid(columns), lineEditor(new CellEditor<TextBox>(this)), textEditor(new CellEditor<MultiLineBox>(this)) {
    textEditor->document()->setDocumentMargin(2);
    connect(this, &QTableWidget::currentCellChanged, this, &GridEntry::closeCellEditor);
    // A row can grow while its cell is being typed in, as ExamEntry refits rows on itemChanged, so
    // the open editor must follow.
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &GridEntry::placeEditor);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &GridEntry::placeEditor);
}

void GridEntry::LockColumn(int column, bool locked) {
    if (locked)
        lockedColumns.insert(column);
    else
        lockedColumns.remove(column);
}

bool GridEntry::isOpenForEntry(int row, int column) const {
    return row >= 1 && row < Rows() && column >= FixedCols() && column < Cols() && !lockedColumns.contains(column) &&
           !isColumnHidden(column);
}

bool GridEntry::setCurrentText(const QString& text) {
    if (!isOpenForEntry(Row(), Col()))
        return false;
    setTextMatrix(Row(), Col(), text);
    return true;
}

void GridEntry::write(const QString& text) {
    guarded([&] {
        setTextMatrix(editedIndex.row() + 1, editedIndex.column(), text);
        Change();
    });
}

QWidget* GridEntry::editor() const {
    if (multiLineColumns.contains(editedIndex.column()))
        return textEditor;
    return lineEditor;
}

void GridEntry::placeEditor() {
    if (!editedIndex.isValid())
        return;
    if (editor()->isVisible())
        scrollTo(editedIndex);
    // In a row that is taller than the grid, the editor scrolls its own text to keep the cursor in sight.
    QRect place = visualRect(editedIndex);
    place.setHeight(std::min(place.height(), viewport()->height()));
    editor()->setGeometry(place);
}

void GridEntry::openEditor(const QModelIndex& index, QKeyEvent* firstKey) {
    scrollTo(index);
    // Both editor() and placeEditor() read this index, so it must be set before they are called.
    editedIndex = index;
    textBefore = index.data().toString();
    placeEditor();
    editor() == textEditor ? textEditor->open(firstKey) : lineEditor->open(firstKey);
}

void GridEntry::closeCellEditor() {
    // The focus goes to the grid before the editor is hidden, since Qt would otherwise pass it to
    // another widget.
    if (const QWidget* focused = window()->focusWidget(); focused == lineEditor || focused == textEditor)
        setFocus();
    lineEditor->hide();
    textEditor->hide();
}

bool GridEntry::edit(const QModelIndex& index, EditTrigger trigger, QEvent*) {
    if ((trigger != DoubleClicked && trigger != EditKeyPressed) || !isOpenForEntry(index.row() + 1, index.column()))
        return false;
    openEditor(index);
    return true;
}

void GridEntry::keyPressEvent(QKeyEvent* event) {
    if (isEnter(*event)) {
        if (Row() + 1 < Rows())
            moveTo(Row() + 1, Col());
        else
            focusNextStop(this, true);
        return;
    }
    // Ctrl+C gives a control character, which is not printable, and so goes to FlexGrid; Ctrl+V
    // enters through the Paste test.
    const bool printable = !event->text().isEmpty() && event->text().at(0).isPrint();
    const bool erases = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    const bool enters =
        (printable && !(event->modifiers() & Qt::AltModifier)) || erases || event == QKeySequence::Paste;
    if (!enters)
        return FlexGrid::keyPressEvent(event);
    if (isOpenForEntry(Row(), Col()))
        openEditor(indexOf(Row(), Col()), event);
}

void GridEntry::focusInEvent(QFocusEvent* event) {
    // The loop stops at the first cell that takes entry. With a current cell already set, or no
    // row below the heading, nothing moves.
    for (int column = 0; column < Cols() && !currentIndex().isValid(); ++column)
        if (isOpenForEntry(1, column))
            moveTo(1, column);
    FlexGrid::focusInEvent(event);
}

} // namespace ostravel
