/*
 * The public methods take the lock and the private ones expect it held, which keeps the word, the
 * window and the posted flag in step.
 */
#include "webtabs/PendingTaskWord.h"

#include "platform/base/Messages.h"

TPendingTaskWord::TPendingTaskWord(const QString& aMutexName, plat::UINT aDrainMessage)
    : FMutex(aMutexName), FDrainMessage(aDrainMessage) {}

void TPendingTaskWord::SetWindow(plat::HWND aWindow) {
    const TLockGuard guard(FMutex);
    FWindow = aWindow;
    // A message posted to the former window no longer counts, so waiting bits are posted afresh.
    FPosted = false;
    if (FWord != 0)
        PostLocked();
}

void TPendingTaskWord::Raise(uint32_t aBits) {
    const TLockGuard guard(FMutex);
    RaiseLocked(aBits);
}

uint32_t TPendingTaskWord::Take() {
    const TLockGuard guard(FMutex);
    return TakeLocked();
}

uint32_t TPendingTaskWord::Peek() {
    const TLockGuard guard(FMutex);
    return FWord;
}

void TPendingTaskWord::RaiseLocked(uint32_t aBits) {
    FWord |= aBits;
    // Raising 0 on an empty word posts nothing.
    if (FWord != 0 && !FPosted)
        PostLocked();
}

uint32_t TPendingTaskWord::TakeLocked() {
    const uint32_t bits = FWord;
    FWord = 0;
    FPosted = false;
    return bits;
}

void TPendingTaskWord::PostLocked() {
    FPosted = FWindow != 0 && plat::PostMessage(FWindow, FDrainMessage, 0, 0);
}
