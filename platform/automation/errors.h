/*
 * Throws numbered errors from Qt text and reads an exception's message back, both as UTF-8.
 */
#pragma once

#include "ostravel/automation.h"

#include <QString>

namespace ostravel {

[[noreturn]] inline void fail(Error::Number number, const QString& description) {
    throw Error(number, description.toStdString());
}

inline QString describe(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace ostravel
