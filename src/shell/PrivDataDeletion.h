#pragma once

#include <array>
#include <cstdint>

#include "core/CriticalSectionWrapper.h"

// The bookkeeping of one deletion of private data: one state per kind, pending, done (or not asked
// for) or failed, completed by the stores' and engines' replies. Before any deletion starts every
// kind counts as pending, so a stray reply never reports completion. Any thread.
class TPrivDataDeletion {
public:
    enum class TKind : uint8_t {
        Cookies = 0,         // the cookie store
        Cache = 1,           // the cache store
        History = 2,         // the history
        Logins = 3,          // saved logins and form values
        BookmarkCache = 4,   // the bookmark store's cache table
        ChromiumCookies = 5, // Chromium's own cookies
        IEData = 6,          // the IE engine's private data
    };
    static constexpr int32_t KindCount = 7;
    enum class TState : uint8_t { Pending = 0, Done = 1, Failed = 2 };

    // Starts a deletion: each kind asked for becomes pending, every other one done.
    void SetPrivDataDeleted(bool aCookies, bool aCache, bool aHistory, bool aLogins, bool aBookmarkCache,
                            bool aChromiumCookies, bool aIEData);
    // Records one reply. The cache store and the bookmark store answer with the same message, so a
    // cache reply that arrives once the cache is no longer pending is the bookmark store's. True
    // once, for the reply that leaves no kind pending; aAnyFailed then tells whether a kind failed.
    // False when the lock cannot be taken.
    [[nodiscard]] bool MarkPrivDataDeleted(TKind aKind, TState aState, bool& aAnyFailed);
    [[nodiscard]] static TState BoolToState(bool aSuccess) {
        return aSuccess ? TState::Done : TState::Failed;
    }

    // The state of one kind; Pending when the lock cannot be taken.
    [[nodiscard]] TState State(TKind aKind) const;

private:
    mutable TCriticalSectionWrapper FLock;
    std::array<TState, KindCount> FStates {};
    // Replies after completion (a late second cache reply) must not announce the end again.
    bool FReported = false;
};
