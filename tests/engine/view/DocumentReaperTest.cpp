// The window's reaper frees the documents handed to it on its own thread, each whole, and every one
// still queued before the reaper itself ends.
#include <atomic>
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

} // namespace
