#pragma once

#include "core/CriticalSectionWrapper.h"

// Holds a critical section for a scope; Owned is false when it could not be entered, and the guarded
// work must then be skipped.
class TCriticalSectionLock {
public:
    explicit TCriticalSectionLock(TCriticalSectionWrapper& aSection)
        : FSection(aSection), FOwned(aSection.Enter()) {}
    // Enters only when aEnter holds: for a lock taken only once an outer one was, so that a
    // failed outer lock leaves this one untouched.
    TCriticalSectionLock(TCriticalSectionWrapper& aSection, bool aEnter)
        : FSection(aSection), FOwned(aEnter && aSection.Enter()) {}
    ~TCriticalSectionLock() {
        if (FOwned)
            FSection.Leave();
    }
    TCriticalSectionLock(const TCriticalSectionLock&) = delete;
    TCriticalSectionLock& operator=(const TCriticalSectionLock&) = delete;
    [[nodiscard]] bool Owned() const { return FOwned; }

private:
    TCriticalSectionWrapper& FSection;
    bool FOwned = false;
};
