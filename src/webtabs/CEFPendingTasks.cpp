/*
 * Turns browser events into bits in one shared word, each with its value where it has one, and
 * hands them all to the window in a single Take. Events that come faster than the window drains
 * them merge, and the latest value wins.
 */
#include "webtabs/CEFPendingTasks.h"

TCEFPendingTasks::TCEFPendingTasks(const QString& aMutexName) : FWord(aMutexName, DrainMessage) {}

void TCEFPendingTasks::PendingTaskStatus() {
    FWord.Raise(StatusBit);
}

void TCEFPendingTasks::PendingTaskStatus(bool aCanGoBack, bool aCanGoForward) {
    // The values are stored inside Raise, not before it, so that a drain cannot see the bits
    // without them.
    FWord.Raise(StatusBit | BackForwardBit, [&] {
        FCanGoBack = aCanGoBack;
        FCanGoForward = aCanGoForward;
    });
}

void TCEFPendingTasks::PendingTaskLock(bool aLock) {
    FWord.Raise(LockBit, [&] { FSecureLockIcon = aLock; });
}

void TCEFPendingTasks::PendingTaskTitle() {
    FWord.Raise(TitleBit);
}

void TCEFPendingTasks::PendingTaskStatusBar(const QString& aText) {
    FWord.Raise(StatusBarBit, [&] { FStatusText = aText; });
}

void TCEFPendingTasks::PendingTaskFavIcon() {
    FWord.Raise(FavIconBit);
}

void TCEFPendingTasks::PendingTaskURI() {
    FWord.Raise(URIBit);
}

void TCEFPendingTasks::PendingTaskOpenURI(const TOpenRequest& aRequest) {
    // There is one slot: a second request before the next drain replaces the first.
    FWord.Raise(OpenURIBit, [&] { FOpen = aRequest; });
}

void TCEFPendingTasks::PendingTaskFindResult(const TFindResult& aResult) {
    FWord.Raise(FindResultBit, [&] { FFind = aResult; });
}

void TCEFPendingTasks::PendingTaskProgress(float aProgress) {
    FWord.Raise(ProgressBit, [&] { FProgress = aProgress; });
}

// Progress is not part of TTaken, so the window reads it here under the same lock.
float TCEFPendingTasks::Progress() {
    const TPendingTaskWord::TLockGuard guard(FWord.Mutex());
    return FProgress;
}

TCEFPendingTasks::TTaken TCEFPendingTasks::Take() {
    TTaken taken;
    taken.Bits = FWord.Take([&] {
        taken.CanGoBack = FCanGoBack;
        taken.CanGoForward = FCanGoForward;
        taken.SecureLock = FSecureLockIcon;
        taken.StatusText = FStatusText;
        taken.Open = FOpen;
        // Cleared so that a later drain does not hand out the same request again. The flags and
        // status text stay, so a drain without their bits still carries the last known values.
        FOpen = TOpenRequest();
        taken.Find = FFind;
        FFind = TFindResult();
    });
    return taken;
}
