#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "core/BaseThread.h"
#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"

class TChildThread;
class TChildThreadFactory;
class TDispatcherServices;
class TThreadListItem;

// Base of the two dispatchers: owns the children and their records, gives the threads view its
// text and stops every child at shutdown. Lock order: the hub's pending lock before ThreadListCS,
// ThreadListCS before a child's locks.
class TManagerWorkingThread : public TBaseThread {
public:
    // The values of Status; kept in memory and shown in diagnostics, never stored or posted.
    enum class TStatus : int32_t { Idle = 0, Initializing = 1 };
    static constexpr TStatus IDLE = TStatus::Idle;
    static constexpr TStatus INITIALIZING = TStatus::Initializing;

    // Both are observed, not owned.
    TManagerWorkingThread(TDispatcherServices* aDownloadManager, TChildThreadFactory* aFactory);
    // The loop stops its children when it ends. Subclasses stop the loop in their own destructors,
    // while their hooks exist, and free children that a loop never started.
    ~TManagerWorkingThread() override;

    // Reads IDLE when the lock cannot be taken.
    [[nodiscard]] TStatus Status() const;
    // The header line, then one line per child, last created first.
    [[nodiscard]] QString ThreadsInfo() const;
    [[nodiscard]] virtual QString DispatcherInfo() const;
    [[nodiscard]] int32_t ChildCount() const;

    // Tells every child to stop, waits for them in groups of 64, at most 3000 ms per group, then
    // frees them. The wait happens outside the list lock, since a stopping child may be waiting
    // for that lock.
    void QuitAllChildThreads();

protected:
    void Execute() override;
    // Ends the message loop; every subclass calls it first in its destructor, while its handlers
    // still exist.
    void StopLoop();

    [[nodiscard]] virtual uint32_t ReadinessBit() const = 0;
    // Creates the children the dispatcher starts with; the caller holds ThreadListCS.
    virtual void CreateInitialChildThreads() = 0;
    virtual void HandleMessage(const plat::MSG& aMsg) { static_cast<void>(aMsg); }
    // Runs before a stopped child is freed, so nothing keeps pointing at it.
    virtual void ChildThreadLeaving(TChildThread& aThread) { static_cast<void>(aThread); }

    // Records a new child, counts it and starts it unless the dispatcher is terminating (it then
    // stays listed unstarted). The caller holds ThreadListCS.
    [[nodiscard]] bool AppendChildThread(std::unique_ptr<TChildThread> aThread, int32_t aRecordStatus);
    // Takes a record out of the list; the caller holds ThreadListCS.
    [[nodiscard]] std::unique_ptr<TThreadListItem> ExtractItem(size_t aIndex);
    // Tells a child to stop: no further work, connection dropped, loop ended. False when the quit
    // message could not be posted (the child has no queue yet and ends on its terminated flag).
    static bool SignalStop(TChildThread& aThread);

    [[nodiscard]] TDispatcherServices* DownloadManager() const { return FDownloadManager; }
    [[nodiscard]] TChildThreadFactory* Factory() const { return FFactory; }
    [[nodiscard]] uint32_t ThreadCounter() const { return FThreadCounter; }
    // True once the children were stopped: no child is made afterwards, so none outlives the
    // shutdown unstopped. The caller holds ThreadListCS.
    [[nodiscard]] bool ChildrenStopped() const { return FChildrenStopped; }

    mutable TCriticalSectionWrapper ThreadListCS;
    std::vector<std::unique_ptr<TThreadListItem>> FThreadList;

private:
    void SetStatus(TStatus aValue);

    uint32_t FThreadCounter = 0;
    bool FChildrenStopped = false;
    mutable TCriticalSectionWrapper StatusCS;
    TDispatcherServices* FDownloadManager = nullptr;
    TChildThreadFactory* FFactory = nullptr;
    TStatus FStatus = INITIALIZING;
};
