#include "support/LabTest.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

// Windows on a real X display with a window manager, where Qt learns the windows' places from the window manager.
namespace ostravel {
namespace {

constexpr char desktopVariable[] = "OSTRAVEL_DESKTOP";

/// Where the X server has put a window's top left corner.
QPoint placeOnScreen(WId window) {
    QProcess info;
    info.start("xwininfo", {"-id", QString::number(window)});
    EXPECT_TRUE(info.waitForFinished());
    const QString text = info.readAllStandardOutput();
    static const QRegularExpression corner(R"(Absolute upper-left X:\s*(-?\d+)\s*Absolute upper-left Y:\s*(-?\d+))");
    const QRegularExpressionMatch match = corner.match(text);
    EXPECT_TRUE(match.hasMatch()) << text.toStdString();
    return {match.captured(1).toInt(), match.captured(2).toInt()};
}

/// Runs in a program of its own on the display that the test below makes.
class OnADesktop : public LabTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(desktopVariable))
            GTEST_SKIP() << "Runs only inside DropDowns.OpenAtTheirBoxUnderAWindowManager";
    }
};

/// The list or calendar that is open lies against the control that opened it, as the X server shows them.
void expectAtItsOpener(QWidget* window, const QWidget* opener) {
    QWidget* dropDown = QApplication::activePopupWidget();
    ASSERT_NE(dropDown, nullptr);
    const QRect openerOnScreen(placeOnScreen(window->winId()) + opener->mapTo(window, QPoint()), opener->size());
    const QRect dropDownOnScreen(placeOnScreen(dropDown->winId()), dropDown->size());
    const std::string where = "opened at " + std::to_string(dropDownOnScreen.left()) + ", " +
                              std::to_string(dropDownOnScreen.top()) + " for " + opener->objectName().toStdString();
    EXPECT_LE(std::abs(dropDownOnScreen.left() - openerOnScreen.left()), 2) << where;
    EXPECT_LE(dropDownOnScreen.top(), openerOnScreen.bottom() + 2) << where;
    EXPECT_GE(dropDownOnScreen.bottom(), openerOnScreen.top()) << where;
}

TEST_F(OnADesktop, ListsAndCalendarsOpenAtTheirBox) {
    open("80001");
    enter("txtAccNum", "BB-1");
    click("txtResult(21)");
    // The window manager takes the window in and tells Qt its place meanwhile.
    QTest::qWait(1500);
    QWidget* window = frontWidget();
    press(Qt::Key_Down, Qt::AltModifier);
    expectAtItsOpener(window, find("cboMinorCM"));
    press(Qt::Key_Escape);

    QWidget* picker = find("dtSubmitted");
    const QPoint button = picker->mapTo(window, QPoint(picker->width() - 8, picker->height() / 2));
    start([=] { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, button); });
    expectAtItsOpener(window, picker);
    press(Qt::Key_Escape);
}

class DropDowns : public testing::Test {
protected:
    ~DropDowns() override {
        for (QProcess* process : {&windowManager, &server}) {
            process->kill();
            process->waitForFinished();
        }
    }

    QProcess server;
    QProcess windowManager;
};

TEST_F(DropDowns, OpenAtTheirBoxUnderAWindowManager) {
    for (const char* program : {"Xvfb", "openbox", "xwininfo", "xprop"})
        if (QStandardPaths::findExecutable(program).isEmpty())
            GTEST_SKIP() << program << " is not installed";

    server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server.waitForReadyRead(10'000));
    const QString display = ':' + QString(server.readAllStandardOutput()).trimmed();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    windowManager.setProcessEnvironment(environment);
    windowManager.start("openbox", {});
    QString managed;
    for (int wait = 0; wait < 100 && !managed.contains("window id"); ++wait) {
        QProcess property;
        property.setProcessEnvironment(environment);
        property.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        property.waitForFinished();
        managed = property.readAllStandardOutput();
        QTest::qWait(100);
    }
    ASSERT_THAT(managed, Holds("window id"));

    environment.insert(desktopVariable, display);
    // The X libraries keep what they take for the whole run, which the leak checker of a sanitized build would report.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OnADesktop.*"});
    ASSERT_TRUE(tests.waitForFinished(120'000));
    const QString report = tests.readAll();
    EXPECT_EQ(tests.exitCode(), 0) << report.toStdString();
    EXPECT_THAT(report, Holds("[  PASSED  ] 1 test"));
}

} // namespace
} // namespace ostravel
