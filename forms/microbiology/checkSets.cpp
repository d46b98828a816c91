/*
 * Turns a set of check boxes into its stored index string and back.
 */
#include "forms/microbiology/checkSets.h"

namespace ostravel {

CheckSet addCheckSet(Window& window, const QString& name, const QStringList& captions) {
    const CheckSet boxes = window.addArray<QCheckBox>(name, int(captions.size()));
    setTexts(boxes, captions);
    return boxes;
}

QList<int> indexesIn(QString indexString, int count) {
    QList<int> indexes;
    // Indexes ascend, so "10" is never box 1 followed by box 0.
    if (count > 10 && indexString.contains("10")) {
        // The two-digit index has to go before the rest is read digit by digit: with 11 boxes
        // "0210" gives 10, then 0 and 2.
        indexes << 10;
        indexString.remove("10");
    }
    for (const QChar character : std::as_const(indexString))
        if (character >= '0' && character <= '9' && character.digitValue() < count)
            indexes << character.digitValue();
    return indexes;
}

QString indexString(const CheckSet& boxes) {
    QString indexes;
    for (qsizetype index = 0; index < boxes.size(); ++index)
        if (boxes[index]->isChecked())
            indexes += QString::number(index);
    return indexes;
}

// Boxes are only ever ticked here, not cleared, so a tick set earlier outlasts a string that does
// not name it.
void tick(const CheckSet& boxes, const QString& indexString) {
    for (const int index : indexesIn(indexString, int(boxes.size())))
        boxes[index]->setChecked(true);
}

} // namespace ostravel
