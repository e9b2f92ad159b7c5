#pragma once

#include <cstdint>
#include <utility>

#include <QString>

#include "platform/base/WinTypes.h"
#include "ui/MutexWrapper.h"

// The pending-task word of an engine window. Handlers that run on other threads, or that must not
// touch controls, store their values and raise bits under the word's lock; the first bit raised
// since the last drain posts one message to the window, whose handler takes every bit at once and
// applies them on the window thread. Ten setters between two drains give one posted message.
//
// A post that fails (no window yet, or the window is going) does not leave the word stuck: the next
// raise, or a window handed in later, posts again. Taking the bits clears the word before the
// window acts on them, so a drain that fails part-way never stops later updates.
class TPendingTaskWord {
public:
    // aMutexName names the lock that also guards the values stored with the bits.
    TPendingTaskWord(const QString& aMutexName, plat::UINT aDrainMessage);
    TPendingTaskWord(const TPendingTaskWord&) = delete;
    TPendingTaskWord& operator=(const TPendingTaskWord&) = delete;

    // The window the drain message goes to; 0 while it has none. Bits raised meanwhile are posted
    // as soon as a window is set.
    void SetWindow(plat::HWND aWindow);

    // Runs aStore under the lock, raises aBits and posts the drain message unless one is already
    // on its way.
    template <class TStore> void Raise(uint32_t aBits, TStore&& aStore) {
        const TLockGuard guard(FMutex);
        std::forward<TStore>(aStore)();
        RaiseLocked(aBits);
    }
    void Raise(uint32_t aBits);

    // Takes every raised bit and clears the word; aCopy runs under the same lock to copy out the
    // values stored with them.
    template <class TCopy> [[nodiscard]] uint32_t Take(TCopy&& aCopy) {
        const TLockGuard guard(FMutex);
        std::forward<TCopy>(aCopy)();
        return TakeLocked();
    }
    [[nodiscard]] uint32_t Take();

    // The bits raised and not yet taken.
    [[nodiscard]] uint32_t Peek();

    // For values guarded by the word's lock that are read or written outside a raise or a take.
    class TLockGuard {
    public:
        explicit TLockGuard(TMutexWrapper& aMutex) : FMutex(aMutex) { FMutex.Acquire(); }
        ~TLockGuard() { static_cast<void>(FMutex.Release()); }
        TLockGuard(const TLockGuard&) = delete;
        TLockGuard& operator=(const TLockGuard&) = delete;

    private:
        TMutexWrapper& FMutex;
    };
    [[nodiscard]] TMutexWrapper& Mutex() { return FMutex; }

private:
    void RaiseLocked(uint32_t aBits);
    uint32_t TakeLocked();
    void PostLocked();

    TMutexWrapper FMutex;
    const plat::UINT FDrainMessage;
    plat::HWND FWindow = 0;
    uint32_t FWord = 0;
    bool FPosted = false; // a drain message is on its way
};
