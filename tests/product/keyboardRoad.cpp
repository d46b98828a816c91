#include "SavingWindowTest.h"

#include "platform/data/formats.h"
#include "platform/ui/controls.h"

#include <QAbstractButton>

// The road that a technologist takes through a window by keyboard alone.
namespace ostravel {
namespace {

class KeyboardRoad : public SavingWindowTest, public testing::WithParamInterface<SavingWindow> {
protected:
    KeyboardRoad() { use(GetParam()); }

    /// The name of the shown sample-number box, or empty.
    QString sampleNumberBox() const {
        for (const char* name : {"txtAccNum", "txtHistopathNum", "txtCytology"})
            if (const auto* box = frontWidget()->findChild<QWidget*>(name); box && isShown(name) && box->isEnabled())
                return name;
        return {};
    }

    bool isVerifying(const QString& name) const {
        const auto* button = frontWidget()->findChild<QAbstractButton*>(name);
        return button && button->text().contains("Verify", Qt::CaseInsensitive);
    }

    bool isButton(const QString& name) const { return frontWidget()->findChild<QAbstractButton*>(name); }

    /// Opens the window with its moments apart, and types a sample number where it has a box for one. A panel without
    /// one starts where the window puts the focus.
    void openAtTheFirstField() {
        openWindow();
        setHeaderMoments();
        if (const QString number = sampleNumberBox(); !number.isEmpty())
            enter(number, "S-1");
    }
};

// Enter moves on as Tab does. Where Enter has another task (a button, a box whose Enter does nothing, a line break in
// a box of several lines) the user goes on with Tab; a search that Enter opens is closed again. Enter may turn aside
// and come back, and a search that serves several boxes comes with each, but a road that walks a stretch again is a
// circle that never ends.
TEST_P(KeyboardRoad, EnterFromTheFirstFieldReachesSaveBeforeAnyButtonThatVerifies) {
    openAtTheFirstField();

    const QString window = layout().window;
    QStringList road{focus()};
    QSet<QString> stretches;
    while (focus() != "cmdSave") {
        const QString from = focus();
        ASSERT_FALSE(isVerifying(from)) << road.join(" > ").toStdString();
        press(isButton(from) ? Qt::Key_Tab : Qt::Key_Return);
        for (int closed = 0; closed < 5 && front() != window; ++closed)
            front() == "message" ? (void)dismiss() : closeWindow();
        ASSERT_EQ(front(), window) << road.join(" > ").toStdString();
        if (focus() == from)
            press(Qt::Key_Tab);
        road << focus();
        const QString stretch = road.mid(road.size() - 3).join(" > ");
        ASSERT_FALSE(stretches.contains(stretch)) << road.join(" > ").toStdString();
        stretches << stretch;
    }
}

// Tab and Shift+Tab lead round the whole window, through every page, and back to the first field: each field once,
// the one the other's way back. The organism search comes with each organism box that opens it.
TEST_P(KeyboardRoad, TabAndShiftTabVisitTheSameFieldsOnceInOppositeOrders) {
    const QStringList organismSearch{"txtBacteria", "lstBacteria", "cmdAdd", "cmdEdit", "cmdNone"};
    openAtTheFirstField();
    const QString first = focus();
    const auto round = [&](Qt::KeyboardModifiers modifiers) {
        click(first);
        QStringList visited{first};
        for (int step = 0; step < 300 && (step == 0 || focus() != first); ++step) {
            press(Qt::Key_Tab, modifiers);
            EXPECT_EQ(front(), layout().window) << visited.join(" > ").toStdString();
            if (front() != layout().window)
                break;
            EXPECT_TRUE(focus() == first || !visited.contains(focus()) || organismSearch.contains(focus()))
                << (visited << focus()).join(" > ").toStdString();
            visited << focus();
        }
        EXPECT_EQ(focus(), first) << visited.join(" > ").toStdString();
        return visited;
    };

    const QStringList forward = round({});
    QStringList backward = round(Qt::ShiftModifier);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(forward, backward);
}

// Moments are stored to the minute, so the received or LRA time can come back equal to the reported one.
TEST_P(KeyboardRoad, ASavedResultWhoseMomentsCameBackEqualIsSavedAgainWithoutChangingThem) {
    saveFilledAndClose();
    sql("update tbLabLogbook set SampleSubmitted = coalesce((select ResultDate from tbLabResultHistopath h where "
        "h.RequestNum = tbLabLogbook.RequestNum), ResultDate)");
    sql("update tbLabLogbook set LRATime = SampleSubmitted");

    openWindow();
    for (const char* time : {"dtSubmittedTime", "dtLRATime"}) {
        if (!isShown(time) || !isEnabled(time))
            continue;
        click(time);
        press(Qt::Key_Tab);
        if (front() == "message")
            ADD_FAILURE() << "Leaving " << time << ": " << dismiss().text.toStdString();
        EXPECT_NE(focus(), time);
    }
    push("cmdSave");
    EXPECT_NE(front(), "message");
}

/// A stored moment that a window cannot show: its pickers keep the one preset.
struct UnshownMoment {
    const char* label;
    const char* value;
};

void PrintTo(const UnshownMoment& moment, std::ostream* out) {
    *out << moment.label;
}

class UnshownSavedMoments : public SavingWindowTest,
                            public testing::WithParamInterface<std::tuple<SavingWindow, UnshownMoment>> {
protected:
    UnshownSavedMoments() { use(std::get<SavingWindow>(GetParam())); }

    QDateTime shown(const char* date, const char* time) const {
        return wallClock(find<DatePicker>(date)->value(), find<TimePicker>(time)->value());
    }
};

TEST_P(UnshownSavedMoments, GiveNoExemptionFromTheTimeCheck) {
    saveFilledAndClose();
    const QString value = std::get<UnshownMoment>(GetParam()).value;
    sql(QString("update tbLabLogbook set SampleSubmitted = %1, ResultDate = %1, LRATime = %1").arg(value));
    for (const char* table : {"tbLabResultHistopath", "tbLabResultCS"})
        sql(QString("update %1 set ResultDate = %2").arg(table, value));

    // The presets are read from the clock one after the other, and can fall on either side of a second.
    for (int opened = 0; opened < 5; ++opened) {
        openWindow();
        if (shown("dtSubmitted", "dtSubmittedTime") == shown("dtReportDate", "dtReportTime"))
            break;
        closeAll();
    }
    ASSERT_EQ(shown("dtSubmitted", "dtSubmittedTime"), shown("dtReportDate", "dtReportTime"));
    click("dtSubmittedTime");
    type("\n");
    EXPECT_EQ(dismiss(), (Message{"Please input the sample submitted time.", "Message", QMessageBox::Information}));
    EXPECT_EQ(focus(), "dtSubmittedTime");
}

std::vector<SavingWindow> windowsWithTimeChecks() {
    std::vector<SavingWindow> chosen;
    for (const SavingWindow& each : savingWindows())
        if (QStringList{"Urinalysis", "BodyFluid", "SpermCount", "CultureAndSensitivity", "Histopathology",
                        "Antiphospholipid"}
                .contains(each.label))
            chosen.push_back(each);
    return chosen;
}

INSTANTIATE_TEST_SUITE_P(Saving, UnshownSavedMoments,
                         testing::Combine(testing::ValuesIn(windowsWithTimeChecks()),
                                          testing::Values(UnshownMoment{"Missing", "NULL"},
                                                          UnshownMoment{"Unreadable", "'02/30/2026 08:10 AM'"})),
                         [](const auto& info) {
                             return std::string(std::get<SavingWindow>(info.param).label) +
                                    std::get<UnshownMoment>(info.param).label;
                         });

INSTANTIATE_TEST_SUITE_P(Saving, KeyboardRoad, testing::ValuesIn(savingWindows()),
                         [](const auto& info) { return std::string(info.param.label); });

} // namespace
} // namespace ostravel
