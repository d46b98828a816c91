#pragma once

#include <QEventLoop>

#include <functional>
#include <memory>

namespace ostravel {

/// Lets a test read from top to bottom although the code under test shows modal windows.
///
/// The event loop runs on a stack of its own, in the same thread. `run` hands it an action and returns as soon as
/// the program is idle again: the action has ended, or it waits in a modal window. Nothing waits for a fixed time.
class Stage {
public:
    Stage();
    ~Stage();

    /// Throws whatever an action has thrown meanwhile, also one that an earlier call started.
    void run(std::function<void()> action);
    /// Whether an action still waits in a modal window.
    bool isBusy() const { return !loopLevelsOfActions.empty(); }

private:
    struct Contexts;
    void serve();
    void awaitIdle(int quietRounds);
    void takeAction();

    std::unique_ptr<Contexts> contexts;
    QEventLoop loop;
    std::function<void()> nextAction;
    std::vector<int> loopLevelsOfActions;
    std::exception_ptr error;
};

} // namespace ostravel
