#pragma once

#include <cstdint>

// What an element needs of the task thread its processing step is queued on. The task thread lives
// in the hub and implements it; the element only observes it.
class TResourceTaskQueue {
public:
    TResourceTaskQueue(const TResourceTaskQueue&) = delete;
    TResourceTaskQueue& operator=(const TResourceTaskQueue&) = delete;

    // Takes the element off the thread's queue.
    virtual void RemoveResource(uint32_t aID) = 0;

protected:
    TResourceTaskQueue() = default;
    virtual ~TResourceTaskQueue() = default;
};
