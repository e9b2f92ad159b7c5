#pragma once

#include <cstdint>

#include "core/CriticalSectionWrapper.h"

// Hands out the numbers of one kind (resources, documents, link actions) under its own lock: the
// first is 1, and 0 when the lock cannot be taken. Any thread.
class TIDCounter {
public:
    TIDCounter() = default;
    TIDCounter(const TIDCounter&) = delete;
    TIDCounter& operator=(const TIDCounter&) = delete;

    [[nodiscard]] uint32_t Next();

private:
    TCriticalSectionWrapper FLock;
    uint32_t FLast = 0;
};
