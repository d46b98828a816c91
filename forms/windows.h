#pragma once

#include "core/ResultWindow.h"

namespace ostravel {

/// Makes a result window by its name, such as "frmUrinalysis".
std::unique_ptr<ResultWindow> createResultWindow(const QString& name);

/// The name of the window for an examination's form type and value type; empty when there is none.
QString resultWindowName(const QString& formType, const QString& valueType);

void registerResultWindow(const QString& name, std::unique_ptr<ResultWindow> (*create)());

/// Each window's source file ends in one of these.
template <class Form>
struct WindowRegistration {
    explicit WindowRegistration(const QString& name) {
        registerResultWindow(name, []() -> std::unique_ptr<ResultWindow> { return std::make_unique<Form>(); });
    }
};

} // namespace ostravel
