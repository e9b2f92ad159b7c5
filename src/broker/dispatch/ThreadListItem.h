#pragma once

#include <cstdint>
#include <memory>

#include "broker/dispatch/ChildThread.h"
#include "core/CriticalSectionWrapper.h"

// A dispatcher's record of one child thread. The dispatcher decides when the child is stopped and
// freed; the record only keeps it until then.
class TThreadListItem {
public:
    // Record statuses of a fetch worker; task-thread records keep 0.
    static constexpr int32_t Working = 1;
    static constexpr int32_t WaitingForLogin = 2;

    TThreadListItem(std::unique_ptr<TChildThread> aThread, uint32_t aThreadCount, int32_t aStatus);
    ~TThreadListItem();
    TThreadListItem(const TThreadListItem&) = delete;
    TThreadListItem& operator=(const TThreadListItem&) = delete;

    // Reads 0 when the lock cannot be taken.
    [[nodiscard]] int32_t Status() const;
    void SetStatus(int32_t aValue);

    [[nodiscard]] TChildThread* Thread() const { return FThread.get(); }
    // Hands the child to the dispatcher, which stops and frees it.
    [[nodiscard]] std::unique_ptr<TChildThread> TakeThread() { return std::move(FThread); }
    [[nodiscard]] plat::DWORD ThreadID() const { return FThreadID; }
    [[nodiscard]] uint32_t ThreadCount() const { return FThreadCount; }

private:
    mutable TCriticalSectionWrapper StatusCS;
    int32_t FStatus = 0;
    std::unique_ptr<TChildThread> FThread;
    plat::DWORD FThreadID = 0;
    uint32_t FThreadCount = 0;
};
