#include "controls/GridEntry.h"

#include "platform/ui/controls.h"
#include "platform/ui/messages.h"

#include <QKeyEvent>

namespace ostravel {

class GridEntry::CellEditor : public TextBox {
public:
    explicit CellEditor(GridEntry* grid) : grid(grid) {
        setParent(grid->viewport());
        setFocusPolicy(Qt::ClickFocus);
        hide();
        connect(this, &QLineEdit::textEdited, [this](const QString& text) { this->grid->write(index, text); });
    }

    QPersistentModelIndex index;
    QString textBefore;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Escape:
            grid->write(index, textBefore);
            return grid->closeCellEditor();
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
            grid->closeCellEditor();
            return grid->keyPressEvent(event);
        default:
            TextBox::keyPressEvent(event);
            event->accept();
        }
    }

    bool focusNextPrevChild(bool next) override {
        grid->closeCellEditor();
        return grid->focusNextPrevChild(next);
    }

    void focusOutEvent(QFocusEvent* event) override {
        TextBox::focusOutEvent(event);
        if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
            hide();
    }

private:
    GridEntry* grid;
};

GridEntry::GridEntry(int columns) : FlexGrid(columns), editor(new CellEditor(this)) {
    connect(this, &QTableWidget::currentCellChanged, this, &GridEntry::closeCellEditor);
    connect(this, &QTableWidget::itemChanged, [this](const QTableWidgetItem* item) {
        if (editor->index == indexFromItem(item) && editor->text() != item->text())
            editor->setText(item->text());
    });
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

void GridEntry::write(const QModelIndex& index, const QString& text) {
    guarded([&] {
        setTextMatrix(index.row() + 1, index.column(), text);
        Change();
    });
}

void GridEntry::openEditor(const QModelIndex& index) {
    scrollTo(index);
    editor->index = index;
    editor->textBefore = index.data().toString();
    editor->setGeometry(visualRect(index));
    editor->show();
    editor->setFocus();
    editor->setText(editor->textBefore);
}

void GridEntry::closeCellEditor() {
    if (window()->focusWidget() == editor)
        setFocus();
    editor->hide();
}

bool GridEntry::edit(const QModelIndex& index, EditTrigger trigger, QEvent*) {
    if ((trigger != DoubleClicked && trigger != EditKeyPressed) || !isOpenForEntry(index.row() + 1, index.column()))
        return false;
    openEditor(index);
    return true;
}

void GridEntry::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (Row() + 1 < Rows())
            moveTo(Row() + 1, Col());
        else
            focusNextPrevChild(true);
        return;
    }
    const bool printable = !event->text().isEmpty() && event->text().at(0).isPrint();
    const bool erases = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    const bool enters =
        (printable && !(event->modifiers() & Qt::AltModifier)) || erases || event == QKeySequence::Paste;
    if (!enters)
        return FlexGrid::keyPressEvent(event);
    if (isOpenForEntry(Row(), Col())) {
        openEditor(indexOf(Row(), Col()));
        editor->selectAll();
        editor->event(event);
    }
}

void GridEntry::focusInEvent(QFocusEvent* event) {
    for (int column = 0; column < Cols() && !currentIndex().isValid(); ++column)
        if (isOpenForEntry(1, column))
            moveTo(1, column);
    FlexGrid::focusInEvent(event);
}

} // namespace ostravel
