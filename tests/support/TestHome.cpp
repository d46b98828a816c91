#include "support/TestHome.h"

#include <QDir>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace ostravel {

namespace {

/// Names the home that the first test program made, in it and in every program that it starts.
constexpr char ownHomeVariable[] = "OSTRAVEL_TEST_HOME";
constexpr char invokersHomeVariable[] = "OSTRAVEL_INVOKERS_HOME";

void setVariable(const char* name, const QByteArray& value) {
    if (setenv(name, value.constData(), 1) != 0)
        throw std::runtime_error(std::string("Cannot set ") + name);
}

QByteArray makeFolder(const QByteArray& path) {
    if (!QDir().mkpath(QString::fromLocal8Bit(path)) ||
        !QFile::setPermissions(QString::fromLocal8Bit(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("Cannot make the test's folder " + path.toStdString());
    return path;
}

} // namespace

TestHome::TestHome() {
    const QByteArray inherited = qgetenv(ownHomeVariable);
    if (!inherited.isEmpty() && qgetenv("HOME") == inherited && QDir(QString::fromLocal8Bit(inherited)).exists())
        return;

    QByteArray folder = QDir::tempPath().toLocal8Bit() + "/ostravel-home-XXXXXX";
    if (!mkdtemp(folder.data()))
        throw std::runtime_error("Cannot make a home folder for the tests in " + QDir::tempPath().toStdString());
    made = folder;
    setVariable(invokersHomeVariable, qgetenv("HOME"));
    setVariable(ownHomeVariable, made);
    setVariable("HOME", made);
    setVariable("XDG_CONFIG_HOME", makeFolder(made + "/.config"));
    setVariable("XDG_DATA_HOME", makeFolder(made + "/.local/share"));
    setVariable("XDG_STATE_HOME", makeFolder(made + "/.local/state"));
    setVariable("XDG_CACHE_HOME", makeFolder(made + "/.cache"));
    setVariable("XDG_RUNTIME_DIR", makeFolder(made + "/.runtime"));
    // The user's own: a key to another display, and what would change how the windows look.
    for (const char* name : {"XAUTHORITY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
                             "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME"})
        unsetenv(name);
    // Where the workstation keeps settings for every user, such as a database server that a host would open.
    setVariable("XDG_CONFIG_DIRS", makeFolder(made + "/.system"));
}

TestHome::~TestHome() {
    if (!made.isEmpty())
        QDir(QString::fromLocal8Bit(made)).removeRecursively();
}

QByteArray TestHome::invokers() {
    return qgetenv(invokersHomeVariable);
}

} // namespace ostravel
