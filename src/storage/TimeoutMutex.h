#pragma once

#include <cstdint>
#include <memory>

class QString;

namespace plat {
class TNamedMutex;
}

// A named mutex whose acquisition waits a bounded time. Re-entrant for the owning thread and
// exclusive across processes, as every named mutex.
class TTimeoutMutex {
public:
    explicit TTimeoutMutex(const QString& aName);
    ~TTimeoutMutex();
    TTimeoutMutex(const TTimeoutMutex&) = delete;
    TTimeoutMutex& operator=(const TTimeoutMutex&) = delete;

    // Milliseconds.
    [[nodiscard]] uint32_t Timeout() const { return FTimeout; }
    void SetTimeout(uint32_t aValue) { FTimeout = aValue; }

    // Waits at most Timeout; true when the caller owns the mutex, false (not owned) when the wait
    // timed out or failed.
    [[nodiscard]] bool Acquire();
    // False when the calling thread does not own the mutex.
    bool Release();

private:
    std::unique_ptr<plat::TNamedMutex> FMutex;
    uint32_t FTimeout = 0;
};
