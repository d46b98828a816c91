#pragma once

#include "platform/automation/errors.h"

#include <functional>

namespace ostravel {

/// The description of the database error that `action` ends in; empty when it succeeds.
inline QString errorOf(const std::function<void()>& action) {
    try {
        action();
        return {};
    } catch (const Error& error) {
        return describe(error);
    }
}

} // namespace ostravel
