// A page's history: entries after the current one go when a new one is added, documents further
// back than the history depth are dropped (their addresses stay), and page ids are unique.
#include <memory>

#include <gtest/gtest.h>

#include "core/tables/GlobalLookupLists.h"
#include "engine/document/Document.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/view/DocHistory.h"

using namespace Qt::StringLiterals;

namespace {

class DocHistoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterEngineLookupLists();
        CreateGlobalLookupLists(QString());
    }
    static void TearDownTestSuite() { FreeGlobalLookupLists(); }

    // An entry with a parser-only document of that address.
    [[nodiscard]] static TDocInfo Entry(const QString& aURI) {
        TDocInfo entry;
        entry.URI = aURI;
        entry.SetDocument(std::make_unique<TDocument>(TDocParameters {}, TDocHost {}, nullptr, aURI));
        return entry;
    }

    // Which entries hold a document, "1" or "0" each, oldest first.
    [[nodiscard]] static std::string Live(TDocHistory& aHistory) {
        std::string live;
        for (int32_t i = 0; i < aHistory.Count(); ++i)
            live += aHistory.Entry(i)->Document() != nullptr ? '1' : '0';
        return live;
    }
};

TEST_F(DocHistoryTest, ANewHistoryHoldsOneEmptyEntry) {
    TDocHistory history(7, 2);
    EXPECT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Index(), 0);
    EXPECT_TRUE(history.Current().URI.isEmpty());
    EXPECT_EQ(history.Current().Document(), nullptr);
    EXPECT_FALSE(history.CanGoBack());
    EXPECT_FALSE(history.CanGoForward());
}

TEST_F(DocHistoryTest, DocumentsBeyondTheDepthAreDroppedButTheirAddressesStay) {
    struct TCase {
        int32_t Depth;
        int32_t Links;
        const char* Live;
    };
    // The first entry is the new tab's empty one; every link adds an entry.
    for (const TCase& c :
         {TCase {3, 5, "001111"}, TCase {1, 3, "0011"}, TCase {0, 2, "001"}, TCase {5, 2, "011"}}) {
        TDocHistory history(1, 0);
        for (int32_t i = 0; i < c.Links; ++i)
            history.Add(Entry(u"http://h/%1"_s.arg(i)), c.Depth);
        EXPECT_EQ(Live(history), c.Live) << "depth " << c.Depth;
        EXPECT_EQ(history.Index(), c.Links);
        EXPECT_EQ(history.Entry(1)->URI, u"http://h/0"_s);
    }
}

TEST_F(DocHistoryTest, WalkingBackKeepsTheDocumentsWithinReachAndANewLinkFreesTheForwardEntries) {
    TDocHistory history(1, 0);
    for (int32_t i = 0; i < 5; ++i)
        history.Add(Entry(u"http://h/%1"_s.arg(i)), 3);
    ASSERT_TRUE(history.DecIndex(3));
    ASSERT_TRUE(history.DecIndex(3));
    EXPECT_EQ(history.Index(), 3);
    EXPECT_EQ(history.Current().URI, u"http://h/2"_s);
    EXPECT_TRUE(history.CanGoForward());
    // The last depth + 1 entries keep their documents, wherever the current one is among them.
    EXPECT_EQ(Live(history), "001111");

    history.Add(Entry(u"http://h/new"_s), 3);
    EXPECT_EQ(history.Count(), 5);
    EXPECT_EQ(history.Current().URI, u"http://h/new"_s);
    EXPECT_FALSE(history.CanGoForward());
    EXPECT_EQ(Live(history), "00111");
}

TEST_F(DocHistoryTest, StepsStopAtBothEnds) {
    TDocHistory history(1, 0);
    history.Add(Entry(u"http://h/a"_s), 3);
    EXPECT_FALSE(history.IncIndex(3));
    EXPECT_TRUE(history.DecIndex(3));
    EXPECT_FALSE(history.DecIndex(3));
    EXPECT_EQ(history.Index(), 0);
    EXPECT_TRUE(history.IncIndex(3));
    EXPECT_EQ(history.Current().URI, u"http://h/a"_s);
}

TEST_F(DocHistoryTest, ReplacingADocumentResetsTheEntrysState) {
    TDocInfo entry = Entry(u"http://h/a"_s);
    entry.ButtonBarIsLoading = true;
    entry.CompletedResources = 3;
    entry.PendingApprovalURI = u"http://h/b"_s;
    entry.SetDocument(std::make_unique<TDocument>(TDocParameters {}, TDocHost {}, nullptr, u"http://h/c"_s));
    EXPECT_FALSE(entry.ButtonBarIsLoading);
    EXPECT_EQ(entry.CompletedResources, 0);
    EXPECT_TRUE(entry.PendingApprovalURI.isEmpty());
    EXPECT_NE(entry.Document(), nullptr);
}

TEST_F(DocHistoryTest, APageIdHasOneHistory) {
    TDocHistoryList list;
    EXPECT_TRUE(list.Add(4, 0));
    list.Find(4)->Add(Entry(u"http://h/a"_s), 3);
    EXPECT_FALSE(list.Add(4, 1));
    ASSERT_NE(list.Find(4), nullptr);
    EXPECT_EQ(list.Find(4)->Count(), 2);
    EXPECT_EQ(list.Find(4)->PageIndex(), 0);
    EXPECT_TRUE(list.Add(5, 1));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Remove(4));
    EXPECT_FALSE(list.Remove(4));
    EXPECT_EQ(list.Find(4), nullptr);
    EXPECT_NE(list.Find(5), nullptr);
}

} // namespace
