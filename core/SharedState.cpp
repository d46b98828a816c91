#include "core/SharedState.h"

namespace ostravel {

void SharedState::beginRequest(const QString& requestNum, int panel) {
    static_cast<RequestState&>(*this) = {.strRequestNum = requestNum, .intResult = panel};
    static_cast<HeaderState&>(*this) = {.intEntryMode = intHostEntryMode};
    static_cast<ReagentState&>(*this) = {};
    static_cast<OutcomeState&>(*this) = {};
    objReport.reset();
}

SharedState& sharedState() {
    // Never destroyed: a host may release its clsResultEntry after the thread's own objects are gone.
    thread_local auto* const state = new SharedState;
    return *state;
}

} // namespace ostravel
