#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

class TBookmarkAccess;

namespace plat {
class TMessageReceiver;
}

// Whether the page on show is bookmarked, asked of the bookmark store on a loader thread of its own,
// so that no navigation of a web tab waits on the window's thread for the store (its lock, or a
// store still opening). The answer reaches OnAnswer on the window's thread, and only for the question
// asked last: an answer about an earlier one (an earlier address, or the same before a bookmark was
// added) is dropped.
class TBookmarkedAddressCheck final {
public:
    using THandler = std::function<void(const QString& aURI, bool aBookmarked)>;

    TBookmarkedAddressCheck(TBookmarkAccess& aStore, THandler aOnAnswer);
    ~TBookmarkedAddressCheck();
    TBookmarkedAddressCheck(const TBookmarkedAddressCheck&) = delete;
    TBookmarkedAddressCheck& operator=(const TBookmarkedAddressCheck&) = delete;

    // Asks about aURI; the thread starts with the first question.
    void Check(const QString& aURI);
    // Drops the answer of the question on its way (the tab left the web).
    void Forget();
    // From a question until the answer about the address asked last.
    [[nodiscard]] bool Waiting() const { return FWaiting; }

private:
    class TThread;

    void Ask();
    void Answered();

    TBookmarkAccess& FStore;
    THandler FOnAnswer;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TThread> FThread;
    uint32_t FAsked = 0; // the number of the last question
    bool FWaiting = false;
};
