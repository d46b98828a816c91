#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include <optional>

namespace ostravel {

/// An application on an invisible screen of OSTRAVEL_SCREEN pixels (unless set, the room that a 1366x768 laptop leaves beside its taskbar), with settings of its own.
class HeadlessApplication {
public:
    HeadlessApplication(int& argc, char** argv);

private:
    QTemporaryDir folder;
    std::optional<QApplication> application;
};

} // namespace ostravel
