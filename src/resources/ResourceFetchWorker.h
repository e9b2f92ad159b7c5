#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

class TResourceElement;

// What an element needs of the fetch worker it is queued on. The worker lives in the hub and
// implements it; the element only observes it.
class TResourceFetchWorker {
public:
    TResourceFetchWorker(const TResourceFetchWorker&) = delete;
    TResourceFetchWorker& operator=(const TResourceFetchWorker&) = delete;

    // Marks the element's queue entry as stopping and calls the element's StopDownload.
    virtual void StopResourceDownload(TResourceElement* aElement, bool aSoftStop) = 0;
    // Stops the transfer of that element: a soft stop ends at the worker's next check, a hard stop
    // also drops the connection at once.
    virtual void StopDownload(uint32_t aID, bool aSoftStop) = 0;
    // Takes the element off the worker's queue.
    virtual void RemoveResource(uint32_t aID) = 0;
    [[nodiscard]] virtual plat::DWORD ThreadID() const = 0;

protected:
    TResourceFetchWorker() = default;
    virtual ~TResourceFetchWorker() = default;
};
