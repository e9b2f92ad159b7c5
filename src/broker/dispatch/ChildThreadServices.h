#pragma once

#include <cstdint>

class TResourceElement;

// What the queue entries of the child threads need of the hub when they hand a result back. The hub
// implements it; the entries only observe it. Every call comes from a fetch worker or task thread.
class TChildThreadServices {
public:
    TChildThreadServices(const TChildThreadServices&) = delete;
    TChildThreadServices& operator=(const TChildThreadServices&) = delete;

    // Queues the element's processing step on a task thread, or runs it at once on the calling fetch
    // worker, under the worker's queue lock and the entry's lock, as a task thread runs it under its own.
    virtual void AddResourceTask(TResourceElement* aElement) = 0;
    // Queues an element a worker handed back idle (a redirect) for the download dispatcher again, and
    // wakes it. Callable under the worker's queue lock.
    virtual void DMWT_RequeueResource(TResourceElement* aElement) = 0;
    // Writes the element to the disk cache.
    virtual void StoreResourceElement(TResourceElement* aElement) = 0;
    // The disk cache's size limit in bytes; 0 when the disk cache is off.
    [[nodiscard]] virtual int64_t MaxDatabaseSize() = 0;

protected:
    TChildThreadServices() = default;
    virtual ~TChildThreadServices() = default;
};
