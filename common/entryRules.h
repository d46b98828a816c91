#pragma once

#include "platform/ui/Window.h"

// The keys and checks that the result windows and the remarks dialog share.
namespace ostravel {

/// What an Enter rule watches: the key, whatever the modifiers, or the typed character, which Ctrl+Enter does not give.
enum class EnterBy { Key, Character };

/// Enter in any of these fields moves on as Tab does.
void moveOnWithEnter(Window& window, const QWidgetList& fields, EnterBy by = EnterBy::Key);

template <class Control>
void moveOnWithEnter(Window& window, const ControlArray<Control>& fields, EnterBy by = EnterBy::Key) {
    moveOnWithEnter(window, QWidgetList(fields.begin(), fields.end()), by);
}

/// Whether `key` is Ctrl+I, with or without other modifiers.
bool isHistoryKey(const Key& key);
/// Opens the history of the open request's patient.
void Show_PatientHistory();
void attachHistoryKey(Window& window);

/// A typed apostrophe becomes a backquote.
void attachApostropheGuard(Window& window);

/// Heights in twips of a remarks box that grows while it has the focus.
struct RemarksHeights {
    int atFirst = 315;
    int withFocus = 2000;
    int atRest = 315;
};
void growWithFocus(Window& window, MultiLineBox* box, RemarksHeights heights = {});

struct SampleNumberRule {
    enum OnEnter { MoveOn, CheckOnly, CheckThenTab };

    /// Where Enter leads after a good number; null leaves it on its way, as Tab always does.
    QWidget* thenFocus = nullptr;
    OnEnter onEnter = MoveOn;
    /// What the message calls the number.
    const char* name = "SAMPLE NUMBER";
    EnterBy enterBy = EnterBy::Key;
};
/// The box cannot be left empty.
void attachSampleNumberCheck(Window& window, TextBox* box, SampleNumberRule rule);

/// Neither time picker can be left while its moment is still exactly the reported one, unless both moments are still
/// the saved ones.
void attachTimeChecks(Window& window, PickerPair reported, PickerPair submitted, PickerPair lra);
/// A picker pair and the moment that the saved result holds for it, invalid where the stored value is missing or
/// unreadable.
struct SavedMoment {
    PickerPair pickers;
    QDateTime stored;
};
/// Takes these stored moments for those of the saved result. Moments are stored to the minute, so two that were right
/// when they were entered can be equal when they come back. A pair counts as saved while it shows its stored moment to
/// the minute; one whose stored moment is invalid shows a preset and never counts as saved.
void rememberSavedMoments(const QList<SavedMoment>& moments);

} // namespace ostravel
