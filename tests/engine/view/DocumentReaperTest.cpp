// The window's reaper frees the documents handed to it on its own thread, each whole, and every one
// still queued before the reaper itself ends; while a page loads, only those past their longest wait.
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/document/Document.h"
#include "engine/view/DocumentReaper.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// Where and whether each document of a test was freed.
struct TFreed {
    std::atomic<int> Count = 0;
    std::vector<std::thread::id> Threads = std::vector<std::thread::id>(8);
};

// A parser-only document with a long page's tree that notes the thread that frees it.
class TNotingDocument final : public TDocument {
public:
    TNotingDocument(TFreed& aFreed, int aIndex)
        : TDocument(TDocParameters {}, TDocHost {}, nullptr, u"http://h/%1"_s.arg(aIndex)), FFreed(aFreed),
          FIndex(aIndex) {
        static_cast<void>(ParseString(u"<p>words</p>"_s.repeated(2000)));
    }
    ~TNotingDocument() override {
        FFreed.Threads[static_cast<std::size_t>(FIndex)] = std::this_thread::get_id();
        FFreed.Count.fetch_add(1);
    }

private:
    TFreed& FFreed;
    int FIndex;
};

TEST(DocumentReaperTest, HandedDocumentsAreFreedOffTheCallersThread) {
    const TScopedLookupLists lists;
    TFreed freed;
    {
        TDocumentReaper reaper;
        reaper.Retire(nullptr);
        for (int i = 0; i < 3; ++i)
            reaper.Retire(std::make_unique<TNotingDocument>(freed, i));
        ASSERT_TRUE(SpinUntil([&] { return freed.Count.load() == 3; }, 30000));
        // Handed over just before the end: the reaper's end waits for it.
        reaper.Retire(std::make_unique<TNotingDocument>(freed, 3));
    }
    EXPECT_EQ(freed.Count.load(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(freed.Threads[static_cast<std::size_t>(i)], std::this_thread::get_id()) << "document " << i;
}

TEST(DocumentReaperTest, WhileAPageLoadsOnlyDocumentsPastTheLongestWaitAreFreed) {
    using namespace std::chrono_literals;
    const TScopedLookupLists lists;
    TFreed freed;
    {
        TDocumentReaper reaper(1h, 50ms);
        reaper.LoadStarted();
        reaper.Retire(std::make_unique<TNotingDocument>(freed, 0));
        // A document freed while the load runs shows here on most runs.
        std::this_thread::sleep_for(200ms);
        EXPECT_EQ(freed.Count.load(), 0);
        reaper.LoadEnded();
        ASSERT_TRUE(SpinUntil([&] { return freed.Count.load() == 1; }, 30000));
        // Loading again: the reaper's end frees what waits all the same.
        reaper.LoadStarted();
        reaper.Retire(std::make_unique<TNotingDocument>(freed, 1));
    }
    EXPECT_EQ(freed.Count.load(), 2);
    // A load that never tells its end keeps a document only for the longest wait.
    TDocumentReaper reaper(50ms, 1h);
    reaper.LoadStarted();
    reaper.Retire(std::make_unique<TNotingDocument>(freed, 2));
    EXPECT_TRUE(SpinUntil([&] { return freed.Count.load() == 3; }, 30000));
    // Nor does the quiet after a load hold one longer.
    reaper.LoadEnded();
    reaper.Retire(std::make_unique<TNotingDocument>(freed, 3));
    EXPECT_TRUE(SpinUntil([&] { return freed.Count.load() == 4; }, 30000));
}

} // namespace
