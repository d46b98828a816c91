#pragma once

#include <QApplication>
#include <QTemporaryDir>

#include <optional>

namespace ostravel {

/// An application on an invisible screen of OSTRAVEL_SCREEN pixels. Unless that is set, the
/// screen is the room that a 1366x768 laptop leaves beside its taskbar, the least that every window must fit. It sees
/// no print system but the one that a test starts, and keeps its settings in the home of a TestHome.
class HeadlessApplication {
public:
    HeadlessApplication(int& argc, char** argv);

private:
    QTemporaryDir folder;
    std::optional<QApplication> application;
};

} // namespace ostravel
