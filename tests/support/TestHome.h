#pragma once

#include <QByteArray>

namespace ostravel {

/// A home folder of the test program's own, with its own configuration, data, cache, state and runtime folders, made
/// as the program starts and removed as it ends. The programs that it starts inherit it, and a test program started
/// by another keeps that one's. Nothing reads the user's own print options, settings or fonts, nor the workstation's
/// own settings for every user. Must come first in main, before any library reads the home.
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    /// The home of whoever started the first test program.
    static QByteArray invokers();

private:
    QByteArray made;
};

} // namespace ostravel
