// The bookmark star's question, asked of the store on a loader thread: the window's thread never
// waits for the store, and only the answer to the last question counts.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include "broker/stores/BookmarkAccess.h"
#include "shell/BookmarkedAddressCheck.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// A store that knows a set of addresses and, while held, keeps every question waiting, as the real
// store does while it opens or another thread holds its lock. It notes the threads it is asked on.
class THeldStore final : public TBookmarkAccess {
public:
    explicit THeldStore(std::set<QString> aBookmarked) : FBookmarked(std::move(aBookmarked)) {}

    void Hold() {
        const std::lock_guard lock(FLock);
        FHeld = true;
    }
    void Release() {
        {
            const std::lock_guard lock(FLock);
            FHeld = false;
        }
        FReleased.notify_all();
    }
    void Add(const QString& aURI) {
        const std::lock_guard lock(FLock);
        FBookmarked.insert(aURI);
    }
    [[nodiscard]] std::vector<std::thread::id> AskedOn() {
        const std::lock_guard lock(FLock);
        return FAskedOn;
    }
    [[nodiscard]] int Questions() {
        const std::lock_guard lock(FLock);
        return static_cast<int>(FAskedOn.size());
    }
    [[nodiscard]] int Answered() {
        const std::lock_guard lock(FLock);
        return FAnswered;
    }

    bool Bookmark_CheckURI(const QString& aURI) override {
        std::unique_lock lock(FLock);
        FAskedOn.push_back(std::this_thread::get_id());
        // Only keeps a broken test from hanging.
        FReleased.wait_for(lock, std::chrono::seconds(60), [this] { return !FHeld; });
        ++FAnswered;
        return FBookmarked.contains(aURI);
    }
    bool Bookmark_CopyToACData(TBookmarkACData&) override { return false; }
    bool Bookmark_SearchAutoComplete(plat::HWND, const TBookmarkACData&) override { return false; }
    bool Bookmark_InsertBookmark(TBookmark&) override { return false; }
    int32_t Bookmark_RootBookmarkID() override { return -1; }
    bool Bookmark_SelectParentBookmark(int32_t, std::unique_ptr<TCommonBookmark>&, bool&) override {
        return false;
    }
    bool Bookmark_UpdateBookmark(const TCommonBookmark*, plat::HWND) override { return false; }
    bool Bookmark_DeleteBookmark(int32_t, plat::HWND) override { return false; }
    bool Bookmark_SelectAll(plat::HWND) override { return false; }
    bool Bookmark_CopyAllResults(TBookmarkList&) override { return false; }
    bool Bookmark_SaveAll(plat::HWND, const TBookmarkList&) override { return false; }
    bool Bookmark_Cache_Delete(plat::HWND) override { return false; }
    void Bookmark_UpdateFavIconHash(const QString&, uint64_t) override {}
    void Bookmark_StoreFavIcon(const TResourceElement*) override {}

private:
    std::mutex FLock;
    std::condition_variable FReleased;
    std::set<QString> FBookmarked;
    std::vector<std::thread::id> FAskedOn;
    bool FHeld = false;
    int FAnswered = 0;
};

// Waits for aCondition without running the window thread's events, as a busy window would.
bool WaitWithoutEvents(const std::function<bool()>& aCondition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!aCondition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::yield();
    }
    return true;
}

struct TAnswer {
    QString URI;
    bool Bookmarked;
    bool operator==(const TAnswer&) const = default;
};

const QString Kept = u"https://kept.example/"_s;
const QString Other = u"https://other.example/"_s;

TEST(BookmarkedAddressCheck, AHeldStoreKeepsOnlyTheLoaderWaitingAndTheLastQuestionIsAnswered) {
    THeldStore store({Kept});
    std::vector<TAnswer> answers;
    TBookmarkedAddressCheck check(store, [&](const QString& aURI, bool aBookmarked) {
        answers.push_back({aURI, aBookmarked});
    });

    store.Hold();
    // Both questions return at once although the store answers nothing yet.
    check.Check(Other);
    ASSERT_TRUE(SpinUntil([&] { return store.Questions() == 1; }));
    check.Check(Kept);
    EXPECT_TRUE(check.Waiting());
    store.Release();
    ASSERT_TRUE(SpinUntil([&] { return !check.Waiting(); }));
    // The first answer is about the address asked before: dropped.
    EXPECT_EQ(answers, (std::vector<TAnswer> {{Kept, true}}));
    for (const std::thread::id asked : store.AskedOn())
        EXPECT_NE(asked, std::this_thread::get_id()) << "the store was asked on the window's thread";

    // The same address asked again once it was bookmarked, while the answer to the question before
    // has not reached the window yet: that answer is not taken for the new question.
    answers.clear();
    check.Check(Other);
    ASSERT_TRUE(WaitWithoutEvents([&] { return store.Answered() == 3; }));
    store.Add(Other);
    check.Check(Other);
    ASSERT_TRUE(SpinUntil([&] { return !check.Waiting(); }));
    EXPECT_EQ(answers, (std::vector<TAnswer> {{Other, true}}));
}

TEST(BookmarkedAddressCheck, AForgottenQuestionAndAnEmptyAddressAskNothingOfTheStore) {
    THeldStore store({});
    std::vector<TAnswer> answers;
    TBookmarkedAddressCheck check(store, [&](const QString& aURI, bool aBookmarked) {
        answers.push_back({aURI, aBookmarked});
    });
    check.Check(QString());
    ASSERT_TRUE(SpinUntil([&] { return !check.Waiting(); }));
    EXPECT_EQ(answers, (std::vector<TAnswer> {{QString(), false}}));
    EXPECT_EQ(store.Questions(), 0);

    store.Hold();
    check.Check(Kept);
    ASSERT_TRUE(SpinUntil([&] { return store.Questions() == 1; }));
    check.Forget();
    EXPECT_FALSE(check.Waiting());
    store.Release();
    // A later question's answer comes after the forgotten one's, which is dropped.
    check.Check(QString());
    ASSERT_TRUE(SpinUntil([&] { return !check.Waiting(); }));
    EXPECT_EQ(answers, (std::vector<TAnswer> {{QString(), false}, {QString(), false}}))
        << "the forgotten question was answered";
}

// A check is destroyed while its thread waits for the store: the destruction waits for the store's
// answer, and nothing reaches the owner afterwards.
TEST(BookmarkedAddressCheck, ACheckEndsWhileItsQuestionWaitsForTheStore) {
    THeldStore store({Kept});
    bool answered = false;
    std::thread releaser;
    {
        TBookmarkedAddressCheck check(store, [&](const QString&, bool) { answered = true; });
        store.Hold();
        check.Check(Kept);
        ASSERT_TRUE(SpinUntil([&] { return store.Questions() == 1; }));
        releaser = std::thread([&] { store.Release(); });
    }
    releaser.join();
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
    EXPECT_EQ(store.Answered(), 1);
}

} // namespace
