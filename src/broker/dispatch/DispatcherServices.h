#pragma once

#include <cstdint>
#include <functional>
#include <vector>

class TChildThreadServices;
class TResourceElement;
class TResourceFetchWorker;

// What the download and task dispatchers need of the hub. The hub implements it; the dispatchers
// only observe it. Calls come from the dispatchers' threads and from callers of their operations.
class TDispatcherServices {
public:
    TDispatcherServices(const TDispatcherServices&) = delete;
    TDispatcherServices& operator=(const TDispatcherServices&) = delete;

    // The hub as the children see it.
    [[nodiscard]] virtual TChildThreadServices* ChildServices() = 0;
    [[nodiscard]] virtual int32_t ConnectionsPerHost() = 0;
    [[nodiscard]] virtual int32_t MaxResourceTasks() = 0;
    // Readiness report of a hub thread (its readiness bit and whether it started).
    virtual void NextStatus(uint32_t aInitThread, bool aOK) = 0;

    // Runs aDrain with the pending list's lock held, which is taken before any dispatcher's list
    // lock; false, without running it, when the lock cannot be taken. The lock is never handed
    // out, so nobody holds it once the hub has gone.
    [[nodiscard]] virtual bool RunUnderPendingLock(const std::function<void()>& aDrain) = 0;
    // The pending elements that were idle, each switched to loading, highest priority first and in
    // list order within a priority.
    virtual void GetPendingResourcesList(std::vector<TResourceElement*>& aList) = 0;
    // The mail account of a mail element; 0 for every other kind.
    [[nodiscard]] virtual int32_t EmailAccountID(const TResourceElement& aElement) = 0;
    // Clears every kept element's link to a worker that is about to be freed.
    virtual void CheckAndRemoveDownloaderThreadFromRsc(const TResourceFetchWorker* aThread) = 0;
    // Frees the kept image, style and text elements that no owner wants any more.
    virtual void FreeUnusedResources() = 0;

protected:
    TDispatcherServices() = default;
    virtual ~TDispatcherServices() = default;
};
