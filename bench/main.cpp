/*
 * Times five steps in each saving window, against a small database and one grown to a million
 * requests, and then watches the memory over many openings. Bench does the work: its constructor
 * prepares the databases, measure and measureMemory run as registered benchmarks, and the lists
 * that measure fills feed printSummary. The databases must therefore exist before a benchmark
 * runs, and the summary comes last.
 */
#include "common/entryRules.h"
#include "hospitalSize.h"
#include "product/SavingWindowTest.h"
#include "support/HeadlessApplication.h"
#include "support/TestHome.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

// Each time runs from a user's action until the program is idle again, with everything painted.
using namespace ostravel;

namespace {

constexpr int rounds = 15;
constexpr std::array databaseSizes{100, 1'000'000};
const QStringList steps{"open", "key", "save", "report", "history"};

using Times = QMap<QString, QList<double>>;

double milliseconds(const std::function<void()>& action) {
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Takes the middle one after sorting: of 15 values the eighth, of an even count the upper of the
// two. An empty list gives 0.
double median(QList<double> values) {
    std::ranges::sort(values);
    return values.value(values.size() / 2);
}

// Freed heap pages go back to the system first, so that the figure is what the process still
// holds. The second field of statm counts resident pages: 51200 of 4096 bytes make 200 MB.
double residentMegabytes() {
    malloc_trim(0);
    QFile statm("/proc/self/statm");
    statm.open(QIODevice::ReadOnly);
    return statm.readAll().split(' ').value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void showBareWindow() {
    QDialog window;
    auto* grid = new QGridLayout(&window);
    for (int field = 0; field < 50; ++field) {
        grid->addWidget(new QLabel(QString("Field %1").arg(field)), field / 4, field % 4 * 2);
        grid->addWidget(new QLineEdit, field / 4, field % 4 * 2 + 1);
    }
    grid->addWidget(new QTableWidget(10, 8), 13, 0, 1, 8);
    window.resize(900, 650);
    window.exec();
}

class Bench : public SavingWindowTest {
public:
    /// Saves a result in every window, and makes a database of each size from those.
    Bench() {
        for (const SavingWindow& each : savingWindows()) {
            use(each);
            openWindow();
            fill("V");
            saveAndPrint();
            closeAll();
        }
        for (const int size : databaseSizes) {
            sql("vacuum into ?", {fileOf(size)});
            // The key is the size asked for, the value the count that was reached, which can be
            // larger.
            benchmark::AddCustomContext("saved requests for " + std::to_string(size),
                                        std::to_string(growToSavedRequests(fileOf(size), size)));
        }
        // Written out before the first round, so that the disk is not still busy with the new
        // files while steps are timed.
        sync();
        entry->EditMode(true);
    }

    /// Alternates between the databases and the bare window, so that the machine's moods meet all of them alike.
    void measure(benchmark::State& state, const SavingWindow& each) {
        use(each);
        QMap<int, Times> times;
        // The library's own time covers a whole round with its untimed preparation; the figures of
        // the steps go into the counters.
        for ([[maybe_unused]] const auto round : state) {
            // Added before the visits, which pass the length of this list on as an argument that
            // changes each round.
            bare << milliseconds([this] { start(showBareWindow); });
            closeAll();
            for (const int size : databaseSizes)
                visit(size, times[size]);
        }
        for (const QString& step : steps) {
            const double small = median(times[databaseSizes[0]][step]);
            const double large = median(times[databaseSizes[1]][step]);
            state.counters[step.toStdString()] = small;
            state.counters[step.toStdString() + "_1M"] = large;
            medians[step] << small;
            growth[step] << large / small;
        }
    }

    void measureMemory(benchmark::State& state) {
        useDatabase(fileOf(databaseSizes[1]));
        const auto openAndClose = [this](size_t count) {
            for (size_t index = 0; index < count; ++index) {
                use(savingWindows()[index % savingWindows().size()]);
                openWindow();
                closeAll();
                calls.clear();
            }
            return residentMegabytes();
        };
        for ([[maybe_unused]] const auto round : state) {
            // Two passes over the windows come first, so that what is loaded once and kept counts
            // as before, not as growth.
            state.counters["before_MB"] = openAndClose(2 * savingWindows().size());
            state.counters["after_1000_MB"] = openAndClose(1000);
        }
    }

    void printSummary() const {
        // With a filter that leaves out every window the lists are empty, and the maximum of an
        // empty list is undefined.
        if (bare.isEmpty())
            return;
        printf("\nMilliseconds, over the layouts measured. A bare window of 50 fields and a grid opens in %.1f.\n",
               median(bare));
        printf("%-10s %8s %8s   %s\n", "", "median", "slowest", "at 1,000,000 requests: median, worst");
        for (const QString& step : steps)
            printf("%-10s %8.1f %8.1f   %.2fx, %.2fx\n", qPrintable(step), median(medians[step]),
                   std::ranges::max(medians[step]), median(growth[step]), std::ranges::max(growth[step]));
    }

private:
    void TestBody() override {}

    QString fileOf(int size) const { return folder.filePath(QString("%1.db").arg(size)); }

    void visit(int size, Times& times) {
        useDatabase(fileOf(size));
        // A workstation's connection has long since read the schema and written once.
        cnLab().execute("Lab_UpdateMedTech", {layout().request, "MT01", "D201", "MT01", int(bare.size())});
        calls.clear();

        times["open"] << milliseconds([this] { openWindow(); });
        focusEntry();
        times["key"] << milliseconds([this] { type("5"); });
        // Takes the typed 5 back outside the timing, before the save.
        press(Qt::Key_Backspace);
        times["save"] << milliseconds([this] { push("cmdPrint"); });
        times["report"] << milliseconds([this] { push("cmdFinish"); });
        closeAll();
        times["history"] << milliseconds([this] { start(Show_PatientHistory); });
        closeAll();
    }

    /// The result grid where there is one, since its keys do the most work; else the box that has the focus.
    void focusEntry() {
        for (const char* name : {"grdEntry", "ExamEntry"})
            if (QWidget* grid = frontWidget()->findChild<QWidget*>(name))
                start([grid] { grid->setFocus(); });
    }

    QList<double> bare;
    Times medians;
    Times growth;
};

} // namespace

int main(int argc, char** argv) {
    const TestHome home;
    // Takes the library's own flags out of the arguments before the application reads them.
    benchmark::Initialize(&argc, argv);
    const HeadlessApplication application(argc, argv);
    // A Qt application on Unix takes the locale from the environment, so this has to follow it.
    setlocale(LC_ALL, "C");
    Bench bench;
    // The fixed number of iterations keeps the library from choosing its own, so a window's
    // medians rest on 15 rounds.
    for (const SavingWindow& each : savingWindows())
        benchmark::RegisterBenchmark(each.label, [&](benchmark::State& state) { bench.measure(state, each); })
            ->Iterations(rounds)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Memory", [&](benchmark::State& state) { bench.measureMemory(state); })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    bench.printSummary();
}
