#pragma once

#include <cstdint>

// Which loaded folder an explorer shows. Every request gets a number; only the answer to the last
// one is shown, so a slow answer for a folder the user has already left never replaces the folder
// asked for after it. A failed answer to the last request ends the wait, keeping the rows on show.
class TBookmarkFolderRequests {
public:
    enum class TAnswer { Show, Stale, Failed };

    // The number the loader hands back with its answer.
    [[nodiscard]] uint32_t Ask();
    [[nodiscard]] TAnswer Answer(uint32_t aRequest, bool aLoaded);
    [[nodiscard]] bool Waiting() const { return FWaiting; }

private:
    uint32_t FLast = 0;
    bool FWaiting = false;
};
