#include "ScreenPointer.h"
#include "support/LabTest.h"
#include "support/XServer.h"

#include "common/frmRemarksInput.h"
#include "core/ResultWindow.h"
#include "core/modMain.h"
#include "core/searches.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>

#include <future>
#include <sqlite3.h>

// Windows on a real X display with a window manager, where Qt learns the windows' places from the window manager: a
// laptop's screen of 1366x768 with a taskbar along its foot.
namespace ostravel {
namespace {

constexpr char desktopVariable[] = "OSTRAVEL_DESKTOP";
constexpr QSize screenSize(1366, 768);
constexpr int taskbarHeight = 40;

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished()) << program.toStdString();
    return process.readAllStandardOutput();
}

/// Where the X server shows a window.
QRect placeOnScreen(const QWidget* window) {
    const QString text = run("xwininfo", {"-id", QString::number(window->winId())});
    static const QRegularExpression place(
        R"(Absolute upper-left X:\s*(-?\d+)\s*Absolute upper-left Y:\s*(-?\d+)[\s\S]*)"
        R"(Width:\s*(\d+)\s*Height:\s*(\d+))");
    const QRegularExpressionMatch match = place.match(text);
    EXPECT_TRUE(match.hasMatch()) << text.toStdString();
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(), match.captured(4).toInt()};
}

std::string described(const QRect& place) {
    return QString("%1,%2 to %3,%4")
        .arg(place.left())
        .arg(place.top())
        .arg(place.right())
        .arg(place.bottom())
        .toStdString();
}

/// A strip along the foot of the screen that the window manager keeps free of windows.
class Taskbar : public QWidget {
public:
    Taskbar() {
        setWindowFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        setGeometry(0, screenSize.height() - taskbarHeight, screenSize.width(), taskbarHeight);
        const QString window = QString::number(winId());
        run("xprop", {"-id", window, "-f", "_NET_WM_WINDOW_TYPE", "32a", "-set", "_NET_WM_WINDOW_TYPE",
                      "_NET_WM_WINDOW_TYPE_DOCK"});
        run("xprop", {"-id", window, "-f", "_NET_WM_STRUT", "32c", "-set", "_NET_WM_STRUT",
                      QString("0,0,0,%1").arg(taskbarHeight)});
        show();
    }
};

/// Runs in a program of its own on the display that the test below makes.
class OnADesktop : public LabTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(desktopVariable))
            GTEST_SKIP() << "Runs only inside Desktop.WindowsUnderAWindowManager";
        taskbar.emplace();
        const QRect aboveTheTaskbar(QPoint(), screenSize - QSize(0, taskbarHeight));
        ASSERT_TRUE(QTest::qWaitFor([&] { return room() == aboveTheTaskbar; })) << described(room());
    }

    /// Opens a request and waits until the window manager has taken its window in.
    QWidget* openOnTheDesktop(const QString& request, short panel = 0) {
        open(request, panel);
        QWidget* window = frontWidget();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(300);
        return window;
    }

    void expectOverItsWindow(const QWidget* dialog, const QWidget* window) {
        const QRect shown = placeOnScreen(dialog);
        const QRect under = placeOnScreen(window);
        const std::string where = dialog->objectName().toStdString() + " at " + described(shown) + " over " +
                                  window->objectName().toStdString() + " at " + described(under);
        EXPECT_TRUE(room().contains(shown)) << where;
        EXPECT_LE((shown.center() - under.center()).manhattanLength(), 2) << where;
    }

    QRect room() const { return taskbar->screen()->availableGeometry(); }

    /// With OSTRAVEL_PICTURES set to a folder, saves there the whole screen, as the X server shows it.
    void screenshot(const QString& name) const {
        const QString folder = qEnvironmentVariable("OSTRAVEL_PICTURES");
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return;
        QTest::qWait(200);
        taskbar->screen()->grabWindow(0).save(folder + "/desktop-" + name + ".png");
    }

    std::optional<Taskbar> taskbar;
};

/// The list or calendar that is open lies on the screen, against the control that opened it, as the X server shows
/// them: from its left edge unless the screen's right edge is in the way, and below it, over it or above it.
void expectOnTheScreenAtItsOpener(const QWidget* opener, const QRect& room) {
    QWidget* dropDown = QApplication::activePopupWidget();
    ASSERT_NE(dropDown, nullptr) << opener->objectName().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dropDown)) << opener->objectName().toStdString();
    const QWidget* window = opener->window();
    const QRect openerOnScreen(placeOnScreen(window).topLeft() + opener->mapTo(window, QPoint()), opener->size());
    const QRect shown = placeOnScreen(dropDown);
    const std::string where = "opened at " + described(shown) + " for " + opener->objectName().toStdString() + " at " +
                              described(openerOnScreen);
    EXPECT_TRUE(room.contains(shown)) << where;
    EXPECT_LE(std::abs(shown.left() - std::min(openerOnScreen.left(), room.right() + 1 - shown.width())), 2) << where;
    EXPECT_LE(shown.top(), openerOnScreen.bottom() + 2) << where;
    EXPECT_GE(shown.bottom(), openerOnScreen.top() - 2) << where;
}

/// Where the cursor is, the user sees it: an editor that has the focus is not covered by another control.
void expectCursorInSight(const QWidget* window, const QWidget* opener) {
    const QWidget* focused = window->focusWidget();
    if (!qobject_cast<const QLineEdit*>(focused) && !qobject_cast<const QAbstractSpinBox*>(focused))
        return;
    const QWidget* seen = window->childAt(focused->mapTo(window, focused->rect().center()));
    EXPECT_TRUE(seen == focused || focused->isAncestorOf(seen))
        << "after " << opener->objectName().toStdString() << ", " << focused->objectName().toStdString()
        << " has the focus under " << (seen ? seen->objectName().toStdString() : "nothing");
}

// A click on a date picker's frame, beside its arrow too, changes no date that Save then stores.
TEST_F(OnADesktop, AClickOnADatePickersEdgeStoresNoOtherDate) {
    openOnTheDesktop("50001");
    enter("txtAccNum", "U-1");
    setHeaderMoments();
    for (const char* name : {"dtSubmitted", "dtLRADate", "dtFinishedDate"}) {
        SCOPED_TRACE(name);
        const QString shown = text(name);
        const QWidget* picker = find(name);
        const QRect field = picker->findChild<QLineEdit*>()->geometry();
        for (int x = 0; x < picker->width(); ++x) {
            for (int y = 0; y < picker->height(); ++y) {
                if (field.contains(x, y))
                    continue;
                clickAt(name, {x, y});
                if (QApplication::activePopupWidget())
                    press(Qt::Key_Escape);
                ASSERT_EQ(text(name), shown) << x << ',' << y;
            }
        }
    }
    saveWith("cmdSave");
    EXPECT_EQ(stored("select SampleSubmitted || ', ' || LRATime || ', ' || DateFinished from tbLabLogbook"
                     " where RequestNum = 50001"),
              "2026-03-04 08:15:00, 2026-03-05 13:20:00, 2026-03-06 00:45:00");
    closeAll();
}

/// Puts each result window, as it is shown, at the foot of the screen: lower than the host puts it.
class AtTheFoot : public QObject {
public:
    AtTheFoot() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        constexpr int belowAnyScreen = 30'000;
        if (auto* window = dynamic_cast<ResultWindow*>(receiver); window && event->type() == QEvent::Show)
            window->placeCentredAt(belowAnyScreen);
        return false;
    }
};

TEST_F(OnADesktop, ListsAndCalendarsOpenOnTheScreenAtTheirBox) {
    const struct {
        const char* request;
        /// One of the lists or calendars that fault would put off the screen.
        const char* opener;
        short panel = 0;
        bool atTheFoot = false;
        /// How far the window is then moved to the right.
        int moved = 0;
    } placements[] = {
        // The crossmatch fills the height: the lists at its foot rise.
        {"80001", "cboMinorCM"},
        // So do the stone's last lists, Uric Acid's among them.
        {"55001", "xCbo(7)"},
        // Calendars that have no room below their box open above it.
        {"30104", "dtReportDate", 4, true},
        // And to the left, at the right edge.
        {"30104", "dtReportDate", 4, true, 400},
    };
    for (int index = 0; index < std::ssize(placements); ++index) {
        const auto& placement = placements[index];
        std::optional<AtTheFoot> lower;
        if (placement.atTheFoot)
            lower.emplace();
        QWidget* window = openOnTheDesktop(placement.request, placement.panel);
        SCOPED_TRACE(window->objectName().toStdString() + (placement.atTheFoot ? " at the foot" : "") + " moved by " +
                     std::to_string(placement.moved));
        if (isShown("txtAccNum"))
            enter("txtAccNum", "S-1");
        if (placement.moved) {
            start([=] { window->move(window->pos() + QPoint(placement.moved, 0)); });
            QTest::qWait(300);
        }
        QStringList opened;
        for (const QWidget* opener : window->findChildren<QWidget*>()) {
            const auto* picker = qobject_cast<const QDateTimeEdit*>(opener);
            const bool opens = qobject_cast<const QComboBox*>(opener) || (picker && picker->calendarPopup());
            const QRect openerOnScreen(window->geometry().topLeft() + opener->mapTo(window, QPoint()), opener->size());
            if (!opens || !opener->isVisible() || !opener->isEnabled() || !room().contains(openerOnScreen))
                continue;
            clickArrow(opener->objectName());
            expectOnTheScreenAtItsOpener(opener, room());
            opened << opener->objectName();
            screenshot(QString("%1-%2-%3").arg(index).arg(opened.size()).arg(opener->objectName()));
            press(Qt::Key_Escape);
            expectCursorInSight(window, opener);
        }
        EXPECT_TRUE(opened.contains(placement.opener)) << opened.join(' ').toStdString();
        closeAll();
    }
}

TEST_F(OnADesktop, MessagesStandOverTheirWindow) {
    // The panels of one result or a few are small windows, well above the foot of the screen.
    for (const short panel : {1, 2, 3, 4, 5, 6, 10, 11}) {
        SCOPED_TRACE(panel);
        const QWidget* window = openOnTheDesktop(QString::number(30100 + panel), panel);
        if (isShown("txtAccNum"))
            type("N-1");
        calls.failNext("LAB_Save_ResultNormalRange");
        click("cmdSave");
        ASSERT_EQ(front(), "message");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frontWidget()));
        expectOverItsWindow(frontWidget(), window);
        screenshot(QString("message-%1").arg(panel));
        dismiss();
        closeAll();
    }
}

TEST_F(OnADesktop, FramedWindowsStandWithTheirFrameOnTheScreen) {
    // Where the window manager's frame stands: the window and what the frame adds to its left, right, top and bottom.
    const auto frameOnScreen = [](const QWidget* window) {
        const QStringList sides =
            run("xprop", {"-id", QString::number(window->winId()), "_NET_FRAME_EXTENTS"}).section('=', 1).split(',');
        const QRect inside = placeOnScreen(window);
        if (sides.size() != 4)
            return inside;
        return inside.adjusted(-sides[0].toInt(), -sides[2].toInt(), sides[1].toInt(), sides[3].toInt());
    };
    QStringList seen;
    const auto expectFramedOnTheScreen = [&] {
        QWidget* window = frontWidget();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << front().toStdString();
        ASSERT_FALSE(window->windowFlags().testFlag(Qt::FramelessWindowHint)) << front().toStdString();
        // The window manager frames a window, and the window then finds its place, after it is shown.
        const bool inside = QTest::qWaitFor([&] { return room().contains(frameOnScreen(window)); }, 2'000);
        const QRect frame = frameOnScreen(window);
        EXPECT_TRUE(inside) << front().toStdString() << " framed at " << described(frame);
        EXPECT_GT(frame.height(), placeOnScreen(window).height()) << front().toStdString() << " has no frame";
        screenshot("framed-" + front());
        seen << front();
    };

    openOnTheDesktop("50001");
    enter("txtAccNum", "U-1");
    press(Qt::Key_I, Qt::ControlModifier);
    expectFramedOnTheScreen();
    press(Qt::Key_Escape);

    click("cmdPrint");
    expectFramedOnTheScreen();
    enter("txtMedTech", "rey\n");
    expectFramedOnTheScreen();
    type("\n");
    enter("txtPathologist", "qui\n");
    expectFramedOnTheScreen();
    doubleClickCell("grdResults", 1, 2);
    click("cmdFinish");
    expectFramedOnTheScreen();
    press(Qt::Key_Escape);
    closeAll();

    showDialog<frmRemarksInput>("50001");
    expectFramedOnTheScreen();
    closeAll();
    showDialog<frmSearchInstrument>("50001");
    expectFramedOnTheScreen();
    closeAll();
    start([] { Show_SearchForm(SearchKind::Doctor, {"", "A"}); });
    expectFramedOnTheScreen();
    closeAll();
    EXPECT_THAT(seen, ElementsAre("frmResultHistory", "frmMedTech", "frmListMedTech", "frmSearchPatho",
                                  "frmReportViewer", "frmRemarksInput", "frmSearchInstrument", "frmSearchCode"));
}

TEST_F(OnADesktop, WaitsForAnotherProgramShowTheHourglassOnTheScreen) {
    ScreenPointer pointer;
    const auto pointAt = [&](const QWidget* window) { pointer.moveTo(placeOnScreen(window).center()); };
    // Qt's picture for its wait cursor, as the X server shows it.
    pointAt(openOnTheDesktop("50001"));
    const ScreenPointer::Picture plain = pointer.picture();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pointer.picture() != plain; }));
    const ScreenPointer::Picture hourglass = pointer.picture();
    QGuiApplication::restoreOverrideCursor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pointer.picture() == plain; }));
    closeAll();

    const struct {
        const char* wait;
        const char* request;
        const char* sample;
        std::function<void()> begin;
        const char* opens;
        std::function<void()> leave;
    } waits[] = {
        {"the history", "50001", "U-1", [this] { press(Qt::Key_I, Qt::ControlModifier); }, "frmResultHistory",
         [this] { press(Qt::Key_Escape); }},
        {"the doctor search", "70002", "", [this] { click("cmdBrowseDoctor"); }, "frmSearchCode",
         [this] {
             press(Qt::Key_Escape);
             dismiss();
         }},
        // The sign-off goes back to the window, which stays busy until then.
        {"Save", "50001", "U-1", [this] { click("cmdSave"); }, "frmMedTech", [this] { click("cmdBack"); }},
    };
    for (const auto& wait : waits) {
        SCOPED_TRACE(wait.wait);
        const QWidget* window = openOnTheDesktop(wait.request);
        pointAt(window);
        if (*wait.sample)
            enter("txtAccNum", wait.sample);
        std::promise<void> locked;
        // Another program holds the database until the hourglass has shown for a moment, or for a while.
        std::future<bool> shown = std::async(std::launch::async, [&] {
            sqlite3* otherProgram = nullptr;
            sqlite3_open(QFile::encodeName(databaseFile), &otherProgram);
            EXPECT_EQ(sqlite3_exec(otherProgram, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            locked.set_value();
            bool seen = pointer.shows(hourglass, std::chrono::seconds(2));
            if (seen) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                seen = pointer.picture() == hourglass;
            }
            sqlite3_close(otherProgram);
            return seen;
        });
        locked.get_future().wait();
        wait.begin();
        EXPECT_TRUE(shown.get());
        ASSERT_EQ(front(), wait.opens);
        // While the dialog waits for the user's answer, the window beside it shows no hourglass.
        pointer.moveTo(placeOnScreen(window).topLeft() + QPoint(8, 8));
        EXPECT_FALSE(pointer.shows(hourglass, std::chrono::milliseconds(500)));
        // Once the program waits for nothing, the pointer is plain again.
        wait.leave();
        ASSERT_EQ(frontWidget(), window) << front().toStdString();
        EXPECT_NE(pointer.picture(), hourglass);
        closeAll();
    }
}

// The user logs shown over culture and sensitivity, the keys typed and the buttons clicked as a user does, through the
// X server: every key that turns a page or leads to a frame lands where the cursor can be seen, what is typed goes
// into no box behind the panel, and the page keys go on turning the pages from the panel's Close button.
TEST_F(OnADesktop, KeysUnderAFloatingPanelLandWhereTheCursorCanBeSeen) {
    QWidget* window = openOnTheDesktop("60006");
    const auto xdotool = [](const QStringList& arguments) {
        run("xdotool", arguments);
        QTest::qWait(50);
    };
    const auto clickOn = [&](const QString& name) {
        const QWidget* control = find(name);
        const QPoint centre = placeOnScreen(window).topLeft() + control->mapTo(window, control->rect().center());
        xdotool({"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"});
    };
    clickOn("cmdShowLogs");
    const QWidget* panel = find("frmUserlogs");
    ASSERT_TRUE(panel->isVisible());
    clickOn("txtAccNum");
    ASSERT_EQ(focus(), "txtAccNum");

    const auto* pages = find<QTabWidget>("sstbCS");
    const auto expectInSight = [&](const QString& move) {
        const QWidget* focused = window->focusWidget();
        ASSERT_TRUE(focused && focused->isVisible()) << move.toStdString();
        EXPECT_FALSE(isCoveredBy(focused, panel))
            << focus().toStdString() << " after " << move.toStdString() << " on page " << pages->currentIndex();
        const QStringList before = textsCoveredBy(panel);
        xdotool({"type", "qz"});
        EXPECT_EQ(textsCoveredBy(panel), before) << "typed after " << move.toStdString();
    };
    QStringList keys;
    for (int turn = 0; turn <= pages->count(); ++turn)
        keys << "ctrl+Tab"
             << "ctrl+shift+Tab"
             << "ctrl+Tab";
    keys << "alt+p"
         << "alt+f"
         << "alt+w"
         << "alt+o"
         << "alt+a"
         << "alt+t"
         << "alt+r"
         << "alt+p"
         << "alt+d"
         << "alt+i";
    for (const QString& key : keys) {
        xdotool({"key", key});
        if (key == keys.first())
            screenshot("logs-page-turned");
        expectInSight(key);
    }
    for (const char* next : {"cmdNext(1)", "cmdNext(0)"}) {
        xdotool({"key", next == QString("cmdNext(1)") ? "alt+p" : "alt+a"});
        clickOn(next);
        expectInSight(next);
    }

    for (int turn = 0; turn <= pages->count(); ++turn) {
        if (turn == 0)
            find("cmdCloseLogs")->setFocus();
        const int expected = (pages->currentIndex() + 1) % pages->count();
        xdotool({"key", "ctrl+Tab"});
        EXPECT_EQ(pages->currentIndex(), expected) << "Ctrl+Tab " << turn + 1 << " from the Close button";
        expectInSight("Ctrl+Tab from the Close button");
    }
    EXPECT_TRUE(panel->isVisible());
    closeAll();
}

class Desktop : public testing::Test {
protected:
    ~Desktop() override {
        windowManager.kill();
        windowManager.waitForFinished();
    }

    std::optional<XServer> server;
    QProcess windowManager;
    const QTemporaryDir noCursorThemes;
};

TEST_F(Desktop, WindowsUnderAWindowManager) {
    for (const char* program : {"Xvfb", "openbox", "xwininfo", "xprop", "xdotool"})
        if (QStandardPaths::findExecutable(program).isEmpty())
            GTEST_SKIP() << program << " is not installed";

    const QString display = server.emplace(screenSize).display();
    ASSERT_FALSE(display.isEmpty());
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
    // The X core font's pointers, the same on every workstation: a cursor theme's wait cursor may be animated, and
    // its frames differ from one moment to the next.
    environment.insert("XCURSOR_PATH", noCursorThemes.path());
    // The X libraries keep what they take for the whole run, which the leak checker of a sanitized build would report.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=OnADesktop.*"});
    ASSERT_TRUE(tests.waitForFinished(240'000));
    const QString report = tests.readAll();
    EXPECT_EQ(tests.exitCode(), 0) << report.toStdString();
    EXPECT_THAT(report, Holds("[  PASSED  ] 6 tests"));
}

} // namespace
} // namespace ostravel
