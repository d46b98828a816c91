#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/layout.h"
#include "platform/ui/look.h"
#include "platform/ui/messages.h"

#include <QDialog>

namespace ostravel {

/// A key stroke, as a key-down handler sees it. Both Enter keys are Qt::Key_Return.
struct Key {
    int code;
    Qt::KeyboardModifiers modifiers;
    /// Set by a handler to keep the key from later handlers and from the control.
    bool consumed = false;

    bool isEnter() const { return code == Qt::Key_Return; }
};

/// A modal window with named controls. Every handler that is given to it runs guarded.
class Window : public QDialog {
    Q_OBJECT

public:
    explicit Window(const QString& name, const QString& caption = {});
    ~Window() override;

    /// Runs the load step, once. Showing the window does so too.
    void load();
    void showModal();
    void unload() { done(0); }

    /// Places the window so far from the top of the screen and centred across it; higher where it would not fit.
    void placeCentredAt(int topTwips) { top = pixels(topTwips); }

    /// Makes a control. One that is never put into the window's layout is a hidden control.
    template <class Control, class... Args>
    Control* add(const QString& name, Args&&... arguments) {
        auto* control = new Control(std::forward<Args>(arguments)...);
        control->setObjectName(name);
        control->setParent(unplaced);
        return control;
    }

    template <class Control, class... Args>
    ControlArray<Control> addArray(const QString& name, int count, const Args&... arguments) {
        ControlArray<Control> controls;
        for (int index = 0; index < count; ++index)
            controls << add<Control>(QString("%1(%2)").arg(name).arg(index), arguments...);
        return controls;
    }

    PickerPair addPickers(const QString& dateName, const QString& timeName) {
        return {add<DatePicker>(dateName), add<TimePicker>(timeName)};
    }

    // A key handler serves its widget and everything inside it, outer widgets first: one on the window previews
    // every key, and one on a grid also sees the keys of its cell editor. All key-down handlers run before the
    // key-press handlers, which get the typed character and may replace it, or drop it by making it null.
    void onKeyDown(QWidget* widget, std::function<void(Key&)> handler);
    void onKeyPress(QWidget* widget, std::function<void(QChar&)> handler);
    /// A key-down handler for one key, which it consumes.
    void onKey(QWidget* widget, Qt::Key code, std::function<void()> handler);

    /// `accepts` runs before the user moves on from `control`; false keeps the focus there.
    void onValidate(QWidget* control, std::function<bool()> accepts);
    /// Lets the user reach `control` without validating the one that is left.
    static void skipValidation(QWidget* control);

    void onClick(QAbstractButton* button, std::function<void()> handler);
    /// The user has chosen an item of the list, possibly the same one again.
    void onChoose(QComboBox* combo, std::function<void()> handler);
    void onGotFocus(QWidget* control, std::function<void()> handler);
    void onGotFocus(QWidget* control, std::function<void(Qt::FocusReason)> handler);
    void onLostFocus(QWidget* control, std::function<void()> handler);

    /// Queues a Tab, which acts as a typed one once the current key has been handled.
    void sendTab();
    /// Whether the Tab being handled is one that `sendTab` queued, as Enter does, rather than a typed one.
    bool isSentTab() const { return sendingTab; }

    void done(int result) override;

protected:
    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    /// Lays the window out: a title band, a body that scrolls when the screen is too small, and a foot that stays.
    void setContent(QWidget* band, const Item& body, const Item& foot = {});
    /// Makes these controls follow each other in this order, from where the layout has the earliest of them.
    /// Each order applies to what the ones before it have made.
    void setTabOrder(const QWidgetList& controls);
    /// The size that the window has unless its contents need more, or the screen is smaller.
    void setPreferredSize(int widthTwips, int heightTwips);

    bool eventFilter(QObject* receiver, QEvent* event) override;
    /// Tab and Enter lead on to the fields of pages that are not shown, and turn to them.
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Handlers {
        Event<Key&> keyDown;
        Event<QChar&> keyPress;
        Event<Qt::FocusReason> gotFocus;
        Event<> lostFocus;
        std::function<bool()> accepts;
    };

    void dispatchKey(QWidget* receiver, const QKeyEvent& event);
    void deliver(QWidget* receiver, QKeyEvent&& event);
    void flushTabs();
    void trackFocus(QWidget* control, const QFocusEvent& event);
    /// Makes sure that Qt knows where the window that has just been mapped stands.
    void confirmPlace();
    /// Puts the window manager's frame centred at `centre`, inside the screen's room.
    void standFramedAt(QPoint centre);
    /// Sends the focus that an access key gave to `field` on to the floating panel that covers it. False where no panel
    /// covers it.
    bool leaveCoveredField(QWidget* field);
    bool validate();
    bool settleFocus();
    /// Turns to `page` of `tabs` and puts the focus on its first field, once the one that is left has been checked.
    void turnToPage(QTabWidget* tabs, int page);
    /// Ctrl+Tab and Ctrl+Shift+Tab turn the pages that hold the focus, or else the first pages of the window.
    bool turnPageByKey(const Key& key);
    bool turnPageByAccessKey(QWidget* receiver, const QShortcutEvent& event);

    QWidget* unplaced;
    std::map<const QWidget*, Handlers> handlers;
    std::vector<QWidgetList> tabOrders;
    QWidgetList stops;
    /// The control that the user has not yet been allowed to leave.
    QPointer<QWidget> unvalidated;
    QSize preferredSize{0, 0};
    std::optional<int> top;
    /// Where the window was put when it was shown, until it is mapped.
    std::optional<QPoint> placed;
    int queuedTabs = 0;
    bool loaded = false;
    bool delivering = false;
    bool dispatching = false;
    bool sendingTab = false;
    /// A Tab or Shift+Tab is being delivered, and has not yet moved the focus.
    bool tabbing = false;
};

} // namespace ostravel
