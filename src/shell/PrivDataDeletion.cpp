/*
 * Tracks one deletion under a single lock: SetPrivDataDeleted sets the starting states,
 * MarkPrivDataDeleted records replies and detects the end, and FReported limits that to one
 * announcement.
 */
#include "shell/PrivDataDeletion.h"

#include <algorithm>

#include "core/CriticalSectionLock.h"

void TPrivDataDeletion::SetPrivDataDeleted(bool aCookies, bool aCache, bool aHistory, bool aLogins,
                                           bool aBookmarkCache, bool aChromiumCookies, bool aIEData) {
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return;
    // The order must match the values of TKind, since the position here becomes the index into
    // FStates.
    const std::array<bool, KindCount> asked = {aCookies,       aCache,           aHistory, aLogins,
                                               aBookmarkCache, aChromiumCookies, aIEData};
    for (size_t i = 0; i < asked.size(); ++i)
        FStates[i] = asked[i] ? TState::Pending : TState::Done;
    FReported = false;
}

bool TPrivDataDeletion::MarkPrivDataDeleted(TKind aKind, TState aState, bool& aAnyFailed) {
    aAnyFailed = false;
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    // With both caches pending, the first Cache reply settles Cache and the second is moved to
    // BookmarkCache. This must be decided before the state is written below.
    if (aKind == TKind::Cache && FStates[size_t(TKind::Cache)] != TState::Pending)
        aKind = TKind::BookmarkCache;
    FStates[size_t(aKind)] = aState;
    if (std::ranges::any_of(FStates, [](TState aValue) { return aValue == TState::Pending; }))
        return false;
    aAnyFailed = std::ranges::any_of(FStates, [](TState aValue) { return aValue == TState::Failed; });
    // A late reply still updates its state and aAnyFailed, but returns false.
    if (FReported)
        return false;
    FReported = true;
    return true;
}

TPrivDataDeletion::TState TPrivDataDeletion::State(TKind aKind) const {
    const TCriticalSectionLock lock(FLock);
    return lock.Owned() ? FStates[size_t(aKind)] : TState::Pending;
}
