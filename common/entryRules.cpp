/*
 * Registers key, focus and validation handlers on a window that the caller passes in. The handlers
 * run long after the attach functions return, so they copy the field pointers and hold the window
 * by reference; the window must outlive them. The saved moment travels as a dynamic property of
 * the date picker: rememberSavedMoments writes it and the time checks read it on validation, so
 * the two may be set up in either order.
 */
#include "common/entryRules.h"

#include "core/modMain.h"
#include "platform/data/formats.h"

namespace ostravel {

namespace {

constexpr char savedMoment[] = "savedMoment";

// A date picker without the property gives an invalid moment, so a pair that was never marked does
// not count as saved.
bool isAsSaved(PickerPair pickers) {
    const QDateTime saved = pickers.date->property(savedMoment).toDateTime();
    return saved.isValid() && pickers.toMinute() == saved;
}

/// Only Enter, by itself or by the Tab that it sends, leads on to the window's own next field; Tab and Shift+Tab go
/// their way, so that both visit the same fields.
bool Check_SampleNumber(const Window& window, const TextBox* box, const SampleNumberRule& rule, bool byEnter) {
    if (trimBlanks(box->text()).isEmpty()) {
        showMessage(QString("You have to fill-in the %1 first.").arg(rule.name), QMessageBox::Information,
                    "Incomplete Data");
        return false;
    }
    if (byEnter && rule.thenFocus && rule.thenFocus->isVisibleTo(&window) && rule.thenFocus->isEnabled())
        rule.thenFocus->setFocus(Qt::TabFocusReason);
    return true;
}

void refuseReportedMoment(Window& window, PickerPair pickers, PickerPair reported, const QString& message) {
    window.onValidate(pickers.time, [=] {
        // With both saved moments at 10:15, the untouched pairs pass; moving both to 10:20 is
        // refused, and moving only one passes because the values differ.
        if (pickers.value() != reported.value() || (isAsSaved(pickers) && isAsSaved(reported)))
            return true;
        showMessage(message, QMessageBox::Information, "Message");
        return false;
    });
}

void onTypedEnter(Window& window, QWidget* field, const std::function<void()>& handler) {
    window.onKeyPress(field, [handler](const QChar& character) {
        if (character == '\r')
            handler();
    });
}

} // namespace

void moveOnWithEnter(Window& window, const QWidgetList& fields, EnterBy by) {
    for (QWidget* field : fields) {
        if (by == EnterBy::Character) {
            onTypedEnter(window, field, [&window] { window.sendTab(); });
            continue;
        }
        window.onKeyDown(field, [&window](const Key& key) {
            if (key.isEnter())
                window.sendTab();
        });
    }
}

bool isHistoryKey(const Key& key) {
    return key.code == Qt::Key_I && key.modifiers.testFlag(Qt::ControlModifier);
}

void Show_PatientHistory() {
    const SharedState& state = sharedState();
    Show_ResultHistory(state.strIdNum, state.strEmployeeCode, state.strHospNum, "");
}

void attachHistoryKey(Window& window) {
    window.onKeyDown(&window, [](const Key& key) {
        if (isHistoryKey(key))
            Show_PatientHistory();
    });
}

void attachApostropheGuard(Window& window) {
    window.onKeyPress(&window, [](QChar& character) {
        if (character == '\'')
            character = '`';
    });
}

void growWithFocus(Window& window, MultiLineBox* box, RemarksHeights heights) {
    const auto setHeight = [box](int twips) {
        // Keeps room for one line where the twips fall short: at 15 twips to the pixel, 315 twips
        // are 21 pixels, so a line spacing of 16 raises the box to 28.
        const int oneLine = box->fontMetrics().lineSpacing() + 12;
        box->setFixedHeight(std::max(pixels(twips), oneLine));
    };
    setHeight(heights.atFirst);
    window.onGotFocus(box, [=] { setHeight(heights.withFocus); });
    window.onLostFocus(box, [=] { setHeight(heights.atRest); });
}

void attachSampleNumberCheck(Window& window, TextBox* box, SampleNumberRule rule) {
    window.onValidate(box, [=, &window] { return Check_SampleNumber(window, box, rule, window.isSentTab()); });
    const auto onEnter = [=, &window] {
        // MoveOn needs no check here, because its sent Tab runs the validation above with
        // isSentTab() true. CheckOnly checks at once and sends no Tab.
        if (rule.onEnter != SampleNumberRule::MoveOn)
            Check_SampleNumber(window, box, rule, true);
        if (rule.onEnter != SampleNumberRule::CheckOnly)
            window.sendTab();
    };
    if (rule.enterBy == EnterBy::Character)
        onTypedEnter(window, box, onEnter);
    else
        window.onKey(box, Qt::Key_Return, onEnter);
}

void attachTimeChecks(Window& window, PickerPair reported, PickerPair submitted, PickerPair lra) {
    refuseReportedMoment(window, lra, reported, "Please input the time Recorded in LRA Logbook.");
    refuseReportedMoment(window, submitted, reported, "Please input the sample submitted time.");
}

void rememberSavedMoments(const QList<SavedMoment>& moments) {
    // An invalid QVariant removes the property, so a mark from an earlier load does not survive a
    // missing stored moment.
    for (const auto& [pickers, stored] : moments)
        pickers.date->setProperty(savedMoment, stored.isValid() ? QVariant(toMinute(stored)) : QVariant());
}

} // namespace ostravel
