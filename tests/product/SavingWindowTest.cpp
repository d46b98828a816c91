/*
 * Opens, fills and saves a window as the layout set by use() describes it, so that one set of
 * steps serves different windows. use() must come first, since layout() dereferences a pointer
 * that starts as null. fill() records in entered what it gave each box or cell, for a test to
 * compare with what was saved. Steps that go wrong on the way throw std::logic_error.
 */
#include "SavingWindowTest.h"

#include "controls/GridEntry.h"

namespace ostravel {

void SavingWindowTest::openWindow() {
    layout().openedByName ? openIn(layout().window, layout().request) : open(layout().request, layout().panel);
    // One known message may appear on opening and is dismissed; another text ends the test with an
    // error.
    if (front() == "message" && dismiss().text != "Exam has more than one Item/Reagent!")
        throw std::logic_error("The window opened with an error");
    if (layout().reach)
        layout().reach(*this);
    if (front() != layout().window)
        throw std::logic_error("The request opened " + front().toStdString());
}

bool SavingWindowTest::isListed(const QString& name, const QStringList& names) {
    // A listed txtResult covers txtResult(21) as well, since the name is also tried without its
    // index.
    return names.contains(name) || names.contains(name.section('(', 0, 0));
}

void SavingWindowTest::fill(const QString& prefix) {
    for (QWidget* control : frontWidget()->findChildren<QWidget*>()) {
        const QString name = control->objectName();
        // Where controls share a name, find() settles on one of them and the others are passed
        // over.
        if (name.isEmpty() || name.startsWith("qt_") || isListed(name, layout().skipped) || !control->isEnabled() ||
            find(name) != control || !isShown(name))
            continue;
        start([&] { fillControl(control, prefix); });
    }
    if (frontWidget()->findChild<QWidget*>("cboReagent") && isShown("cboReagent") && isEnabled("cboReagent"))
        choose("cboReagent", items("cboReagent").first());
    if (layout().enterOwn)
        ownTexts = layout().enterOwn(*this, prefix);
}

void SavingWindowTest::fillControl(QWidget* control, const QString& prefix) {
    const QString name = control->objectName();
    // Numbers start at 100 and grow with entered, which keeps the texts distinct: M100, then M101.
    // The prefix is cut rather than the number, so "Mouse" in a box of four characters gives M100.
    const auto next = [&](const QString& key, int longest = 1000) {
        const QString number = QString::number(entered.size() + 100);
        return entered[key] = prefix.left(longest - number.size()).trimmed() + number;
    };
    if (auto* box = dynamic_cast<TextBox*>(control); box && !box->isReadOnly())
        box->setText(next(name, box->maxLength()));
    // The stored entry is replaced by the two-line text that the box really gets.
    if (auto* box = dynamic_cast<MultiLineBox*>(control); box && !box->isReadOnly())
        box->setText(entered[name] = next(name) + "\r\nline " + QString::number(entered.size() + 500));
    if (auto* combo = dynamic_cast<ComboBox*>(control); combo && combo->isEditable())
        combo->setText(next(name));
    if (auto* grid = dynamic_cast<GridEntry*>(control))
        for (int row = 1; row < grid->Rows(); ++row)
            for (int column = 0; column < grid->Cols(); ++column)
                if (grid->isOpenForEntry(row, column))
                    grid->setTextMatrix(row, column, next(cellKey(name, row, column)));
}

QString SavingWindowTest::cellKey(const QString& grid, int row, int column) {
    return QString("%1[%2,%3]").arg(grid).arg(row).arg(column);
}

void SavingWindowTest::push(const QString& button) {
    start([button = find<Button>(button)] {
        button->setFocus();
        button->click();
    });
}

void SavingWindowTest::saveAndPrint() {
    push("cmdPrint");
    click("cmdFinish");
}

void SavingWindowTest::saveFilledAndClose() {
    openWindow();
    fill("M");
    saveAndPrint();
    // At most three presses, so a window that will not close leads to the error below instead of
    // an endless loop.
    for (int closed = 0; closed < 3 && !front().isEmpty(); ++closed)
        press(Qt::Key_Escape);
    if (!front().isEmpty())
        throw std::logic_error("The save left " + front().toStdString() + " open");
}

} // namespace ostravel
