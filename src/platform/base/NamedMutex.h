#pragma once

#include <memory>

#include "platform/base/WinTypes.h"

class QString;

namespace plat {

// A Windows-style named mutex. Every object of one name in a process shares one mutex, which is
// re-entrant for the owning thread; other processes are kept out by a lock file in the user's
// runtime folder, which the system releases when the holding process dies. An empty name makes a
// mutex of this object alone.
class TNamedMutex {
public:
    explicit TNamedMutex(const QString& aName);
    ~TNamedMutex();
    TNamedMutex(const TNamedMutex&) = delete;
    TNamedMutex& operator=(const TNamedMutex&) = delete;

    // WAIT_OBJECT_0 when the calling thread owns the mutex within aTimeoutMs (INFINITE: no limit),
    // WAIT_TIMEOUT when it does not, WAIT_FAILED when the lock file cannot be used.
    [[nodiscard]] DWORD WaitFor(DWORD aTimeoutMs);
    // WaitFor(INFINITE) == WAIT_OBJECT_0.
    [[nodiscard]] bool Acquire();
    // Gives up one level of ownership; false when the calling thread does not own the mutex.
    bool Release();

private:
    struct TShared;
    std::shared_ptr<TShared> FShared;
};

} // namespace plat
