// A page's history: entries after the current one go when a new one is added, documents further
// back than the history depth are dropped (their addresses stay), and page ids are unique.
#include <memory>
#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "core/tables/GlobalLookupLists.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHub.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/view/DocHistory.h"

using namespace Qt::StringLiterals;

namespace {

// Numbers the documents and loads nothing: entries are then found by their documents' ids.
class TNumberingHub final : public TDocumentHub {
public:
    [[nodiscard]] bool IsReady() const override { return false; }
    [[nodiscard]] uint32_t GetNextDocID() override { return ++FLastID; }
    [[nodiscard]] bool LoadText(const QString&, const QString&, THubDocument*,
                                TResourceElement*& aElement) override {
        aElement = nullptr;
        return false;
    }
    [[nodiscard]] bool LoadStyle(const TURI&, const TURI&, THubDocument*,
                                 TResourceElement*& aElement) override {
        aElement = nullptr;
        return false;
    }
    [[nodiscard]] bool LoadImage(const QString&, const TURI&, const TURI&, THubDocument*, bool, bool,
                                 TResourceElement*& aElement) override {
        aElement = nullptr;
        return false;
    }
    void RemoveDocFromResources(int32_t) override {}

private:
    uint32_t FLastID = 0;
};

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
        static_cast<void>(
            entry.SetDocument(std::make_unique<TDocument>(TDocParameters {}, TDocHost {}, nullptr, aURI)));
        return entry;
    }

    // An entry whose document has a number of aHub's.
    [[nodiscard]] static TDocInfo NumberedEntry(TDocumentHub& aHub, const QString& aURI) {
        TDocInfo entry;
        entry.URI = aURI;
        static_cast<void>(
            entry.SetDocument(std::make_unique<TDocument>(TDocParameters {}, TDocHost {}, &aHub, aURI)));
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

TEST_F(DocHistoryTest, DroppingAnEntryLeavesTheOneBeforeItCurrent) {
    struct TCase {
        const char* Name;
        int32_t Entries;
        int32_t Current;
        int32_t Dropped;
        // The addresses left, and the current one, after the drop.
        const char* Left;
        const char* CurrentURI;
    };
    for (const TCase& c :
         {TCase {"TheNewestWhileCurrent", 3, 2, 2, "a b", "b"},
          TCase {"OneBehindTheCurrent", 3, 2, 1, "a c", "c"},
          TCase {"OneAheadOfTheCurrent", 3, 0, 1, "a c", "a"},
          TCase {"TheFirstWhileCurrent", 2, 0, 0, "b", "b"}, TCase {"TheOnlyOne", 1, 0, 0, "", ""}}) {
        SCOPED_TRACE(c.Name);
        TNumberingHub hub;
        TDocHistory history(1, 0);
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < c.Entries; ++i) {
            TDocInfo entry = NumberedEntry(hub, QString(QChar(u'a' + i)));
            ids.push_back(entry.DocID());
            if (i == 0)
                history.Current() = std::move(entry);
            else
                history.Add(std::move(entry), 5);
        }
        while (history.Index() > c.Current)
            ASSERT_TRUE(history.DecIndex(5));
        EXPECT_TRUE(history.Drop(ids[static_cast<size_t>(c.Dropped)]));
        QStringList left;
        for (int32_t i = 0; i < history.Count(); ++i)
            left << history.Entry(i)->URI;
        EXPECT_EQ(left.join(u' ').trimmed(), QString::fromLatin1(c.Left));
        EXPECT_EQ(history.Current().URI, QString::fromLatin1(c.CurrentURI));
        EXPECT_EQ(history.EntryOfDocID(ids[static_cast<size_t>(c.Dropped)]), nullptr);
    }
    TDocHistory history(1, 0);
    EXPECT_FALSE(history.Drop(0));
    EXPECT_FALSE(history.Drop(12345));
}

TEST_F(DocHistoryTest, ReplacingADocumentResetsTheEntrysState) {
    TDocInfo entry = Entry(u"http://h/a"_s);
    entry.ButtonBarIsLoading = true;
    entry.CompletedResources = 3;
    entry.PendingApprovalURI = u"http://h/b"_s;
    EXPECT_NE(entry.SetDocument(
                  std::make_unique<TDocument>(TDocParameters {}, TDocHost {}, nullptr, u"http://h/c"_s)),
              nullptr);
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

namespace {

// Every document a history drops, by its number, in the order dropped.
struct TSunk {
    std::vector<int32_t> IDs;
    TDocumentSink Sink() {
        return [this](std::unique_ptr<TDocument> aDocument) { IDs.push_back(aDocument->DocID()); };
    }
};

} // namespace

// The window frees a dropped document off its own thread: every way a history drops one hands it
// over instead of freeing it where it stands, and the documents the entries keep stay.
TEST_F(DocHistoryTest, EveryDroppedDocumentGoesToTheSink) {
    TNumberingHub hub;
    TSunk sunk;
    {
        TDocHistoryList list(sunk.Sink());
        ASSERT_TRUE(list.Add(1, 0));
        TDocHistory& history = *list.Find(1);
        // Documents 1 to 4; with depth 1 the first two go as the later ones come.
        for (int32_t i = 0; i < 4; ++i)
            history.Add(NumberedEntry(hub, u"http://h/%1"_s.arg(i)), 1);
        EXPECT_EQ(sunk.IDs, (std::vector<int32_t> {1, 2}));
        EXPECT_EQ(Live(history), "00011");

        // A link from one step back drops the forward entry with its document.
        ASSERT_TRUE(history.DecIndex(1));
        history.Add(NumberedEntry(hub, u"http://h/new"_s), 1);
        EXPECT_EQ(sunk.IDs, (std::vector<int32_t> {1, 2, 4}));

        // A page that turned out to be a download goes with its document.
        ASSERT_TRUE(history.Drop(5));
        EXPECT_EQ(sunk.IDs, (std::vector<int32_t> {1, 2, 4, 5}));

        // A closed page's history hands over what it still holds.
        ASSERT_TRUE(list.Add(2, 1));
        list.Find(2)->Add(NumberedEntry(hub, u"http://h/other"_s), 1);
        ASSERT_TRUE(list.Remove(2));
        EXPECT_EQ(sunk.IDs, (std::vector<int32_t> {1, 2, 4, 5, 6}));
        EXPECT_EQ(list.Find(1)->Current().DocID(), 3);
    }
    // And so does the list as the window ends.
    EXPECT_EQ(sunk.IDs, (std::vector<int32_t> {1, 2, 4, 5, 6, 3}));
}
