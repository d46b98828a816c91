#pragma once

#include <functional>
#include <vector>

namespace ostravel {

/// Something that a control reports. Unlike a Qt signal, it lets a handler's error pass to whoever raised it,
/// so a control that raises it from a Qt event does so inside `guarded`.
template <class... Args>
class Event {
public:
    void add(std::function<void(Args...)> handler) { handlers.push_back(std::move(handler)); }

    void operator()(Args... arguments) const {
        for (const auto& handler : handlers)
            handler(arguments...);
    }

private:
    std::vector<std::function<void(Args...)>> handlers;
};

} // namespace ostravel
