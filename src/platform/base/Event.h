#pragma once

#include <memory>

#include "platform/base/WinTypes.h"

namespace plat {

// A Windows-style event object. A manual-reset event stays signalled until ResetEvent and releases
// every waiter; an auto-reset event releases one waiter and resets itself.
class TEvent {
public:
    TEvent(bool aManualReset, bool aInitialState);
    ~TEvent();
    TEvent(const TEvent&) = delete;
    TEvent& operator=(const TEvent&) = delete;

    void SetEvent();
    void ResetEvent();
    // WAIT_OBJECT_0 when signalled within aTimeoutMs (INFINITE waits without limit), else WAIT_TIMEOUT.
    [[nodiscard]] DWORD WaitFor(DWORD aTimeoutMs);

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

} // namespace plat
