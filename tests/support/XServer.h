#pragma once

#include <QProcess>
#include <QSize>

namespace ostravel {

/// An X server of the test's own, on a screen in memory (Xvfb), as a workstation's display that someone looks at.
class XServer {
public:
    /// Starts one with a screen of `size`. Where Xvfb is missing or does not start, `display()` is empty.
    explicit XServer(QSize size);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    /// As DISPLAY names it, e.g. ":3".
    QString display() const { return name; }

private:
    QProcess server;
    QString name;
};

} // namespace ostravel
