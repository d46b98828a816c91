/*
 * Runs the event loop as a coroutine on a second stack, swapping with the test's stack on one
 * thread. run() stores an action and switches to the loop, which switches back once the program
 * has been idle for several rounds. The loop then stands still until the test brings its next
 * action; an empty one, as the destructor gives, ends it.
 */
#include "support/Stage.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>

#include <sanitizer/common_interface_defs.h>
#include <ucontext.h>

namespace ostravel {

namespace {

/// Turns of the event loop in which posted events, layouts and window activation settle.
constexpr int roundsToSettle = 4;

int loopLevel() {
    return QThread::currentThread()->loopLevel();
}

int shownDialogs() {
    return int(std::ranges::count_if(QApplication::topLevelWidgets(), [](const QWidget* window) {
        return window->isVisible() && qobject_cast<const QDialog*>(window);
    }));
}

struct Context {
    ucontext_t registers{};
    const void* stack = nullptr;
    size_t stackSize = 0;

    /// The address sanitizer must be told whenever the stack changes.
    static void arriveFrom([[maybe_unused]] Context& other, [[maybe_unused]] void* token) {
#ifdef __SANITIZE_ADDRESS__
        __sanitizer_finish_switch_fiber(token, &other.stack, &other.stackSize);
#endif
    }

    void switchTo(Context& other) {
        void* token = nullptr;
#ifdef __SANITIZE_ADDRESS__
        __sanitizer_start_switch_fiber(&token, other.stack, other.stackSize);
#endif
        swapcontext(&registers, &other.registers);
        arriveFrom(other, token);
    }
};

} // namespace

struct Stage::Contexts {
    static constexpr size_t stackSize = 8 << 20;
    std::unique_ptr<char[]> stack = std::make_unique_for_overwrite<char[]>(stackSize);
    Context test;
    Context program{.stack = stack.get(), .stackSize = stackSize};
};

Stage::Stage() : contexts(std::make_unique<Contexts>()) {
    // makecontext portably passes only int arguments, so the new stack finds its object through
    // this static.
    static Stage* starting;
    starting = this;
    ucontext_t& program = contexts->program.registers;
    getcontext(&program);
    program.uc_stack = {.ss_sp = contexts->stack.get(), .ss_size = Contexts::stackSize};
    makecontext(
        &program, [] { starting->serve(); }, 0);
    contexts->test.switchTo(contexts->program);
}

Stage::~Stage() {
    nextAction = nullptr;
    contexts->test.switchTo(contexts->program);
}

void Stage::run(std::function<void()> action) {
    nextAction = std::move(action);
    contexts->test.switchTo(contexts->program);
    if (error)
        std::rethrow_exception(std::exchange(error, nullptr));
}

void Stage::serve() {
    // The first arrival here does not return through switchTo, so it completes the switch itself.
    Context::arriveFrom(contexts->test, nullptr);
    awaitIdle(0);
    loop.exec();
    contexts->program.switchTo(contexts->test);
}

void Stage::awaitIdle(int quietRounds) {
    QTimer::singleShot(std::chrono::milliseconds(0), &loop, [=, this] {
        const bool actionWaits = loopLevelsOfActions.empty() || loopLevel() > loopLevelsOfActions.back();
        // With no dialog the loop is at level 1; an action waiting in one modal dialog makes it 2
        // = 1 + 1. A nested loop without a dialog of its own is still at work, so it does not
        // count as quiet.
        const bool quiet = actionWaits && loopLevel() == 1 + shownDialogs();
        if (quiet && quietRounds >= roundsToSettle)
            takeAction();
        else
            awaitIdle(quiet ? quietRounds + 1 : 0);
    });
}

void Stage::takeAction() {
    contexts->program.switchTo(contexts->test);
    const std::function<void()> action = std::move(nextAction);
    if (!action)
        return loop.quit();

    // Must come before the action: a modal window's loop runs this timer, and so returns control
    // to the test while the action waits.
    awaitIdle(0);
    loopLevelsOfActions.push_back(loopLevel());
    try {
        action();
    } catch (...) {
        // Kept for run() to throw on the test's stack, since it must not unwind through Qt's event
        // loop.
        error = std::current_exception();
    }
    loopLevelsOfActions.pop_back();
}

} // namespace ostravel
