#pragma once

#include "platform/ui/Window.h"

namespace ostravel {

/// A window that Show_ResultEntry can open for a request.
class ResultWindow : public Window {
public:
    using Window::Window;

    /// Loads what is saved for the request. It runs after the load step, before the window shows.
    virtual void Fill_Results() = 0;

    /// Loads and places the window, fills it, and shows it modally.
    void Show_Request() {
        constexpr int top = 2700;
        load();
        Fill_Results();
        placeCentredAt(top);
        showModal();
    }
};

/// The window for an examination's form type and value type, or null. Defined with the windows, in forms/.
std::unique_ptr<ResultWindow> Choose_ResultWindow(const QString& formType, const QString& valueType);

} // namespace ostravel
