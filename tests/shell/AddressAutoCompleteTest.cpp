// Auto-complete of the address edit against real store files of 10,000 bookmarks and 10,000
// history rows: matches of the typed text, "%" and "_" taken literally, and answers for text the
// user has since changed dropped.

#include <vector>

#include <QStringList>

#include <gtest/gtest.h>

#include "StoreHub.h"
#include "broker/hub/DownloadManager.h"
#include "platform/base/MessageReceiver.h"
#include "shell/AddressAutoComplete.h"
#include "storage/BookmarkMessages.h"
#include "storage/HistoryData.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

namespace {

// Seeded into both tables. The tests lean on this size: 9999 is the highest number in use, and
// 1111 page numbers begin with 1.
constexpr int32_t ManyRows = 10000;

// One BMM_AUTOCOMPLETE_DONE message unpacked: a nonzero WPARAM becomes Found, and the LPARAM
// carries the id of the search it answers.
struct TAnswerMessage {
    bool Found = false;
    int32_t SearchID = 0;
};

// One seeded hub serves the whole suite, while each test has its own auto-complete, window and
// answer list, so matches do not carry over. An answer reaches FWindow as a message and is merely
// recorded in FAnswers. The auto-complete learns of it when a test calls HandleAnswer, which lets
// tests choose the order of handling.
class AddressAutoCompleteTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Stores = new TStoreHub({.Bookmarks = ManyRows, .History = ManyRows}); }
    static void TearDownTestSuite() {
        delete Stores;
        Stores = nullptr;
    }

    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a hub that did not start.
        ASSERT_TRUE(Stores->Ready());
        FAutoComplete.SetDownloadManager(Stores->Hub());
    }

    // The store's answer to search aSearchID, as the bar's window receives it.
    [[nodiscard]] bool WaitForAnswer(int32_t aSearchID, TAnswerMessage& aAnswer) {
        // Looks for the id instead of taking the newest entry, because answers to earlier searches
        // may also be in the list. aAnswer is written on a match alone and otherwise keeps the
        // caller's values.
        const auto find = [&] {
            for (const TAnswerMessage& answer : FAnswers)
                if (answer.SearchID == aSearchID) {
                    aAnswer = answer;
                    return true;
                }
            return false;
        };
        return SpinUntil(find);
    }

    // Types aText and takes the store's answer to it.
    [[nodiscard]] TAddressAutoComplete::TAnswer Type(const QString& aText) {
        // False means no search was started, so there is no message to wait for.
        if (!FAutoComplete.Search(FWindow.Handle(), aText))
            return TAddressAutoComplete::TAnswer::Hide;
        TAnswerMessage answer;
        // A lost answer is reported as Stale. The callers of Type expect Show or Hide, so the loss
        // fails their comparison.
        if (!WaitForAnswer(FAutoComplete.SearchID(), answer))
            return TAddressAutoComplete::TAnswer::Stale;
        return FAutoComplete.HandleAnswer(answer.Found, answer.SearchID);
    }

    // Reads the matches held at this moment. An index that Match refuses is left out and shows up
    // as a list that is too short.
    [[nodiscard]] QStringList MatchNames() {
        QStringList names;
        for (int32_t i = 0; i < FAutoComplete.MatchCount(); ++i) {
            QString name;
            QString uri;
            if (FAutoComplete.Match(i, name, uri))
                names.append(name);
        }
        return names;
    }

    static TStoreHub* Stores;
    TAddressAutoComplete FAutoComplete;
    std::vector<TAnswerMessage> FAnswers;
    // Declared after FAnswers and therefore destroyed before it, so the vector the handler writes
    // to outlives the window.
    plat::TMessageReceiver FWindow {[this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
        if (aMsg == BMM_AUTOCOMPLETE_DONE)
            FAnswers.push_back({.Found = aWParam != 0, .SearchID = static_cast<int32_t>(aLParam)});
        return plat::LRESULT {0};
    }};
};

TStoreHub* AddressAutoCompleteTest::Stores = nullptr;

// Names is the complete list expected after the answer, in order; it is empty in the cases that
// expect Hide.
struct TTypedCase {
    const char* Name;
    QString Typed;
    TAddressAutoComplete::TAnswer Answer;
    QStringList Names;
};

TEST_F(AddressAutoCompleteTest, TypedTextFindsTheBookmarksThatContainIt) {
    using A = TAddressAutoComplete::TAnswer;
    // The fragments are chosen to hit one row: in "site777.ex" the dot keeps out site7770 to
    // site7779. The cases share one auto-complete, so QuoteIsJustText, which follows a case with a
    // match, also shows that Hide clears the old list.
    const TTypedCase cases[] = {
        {.Name = "NameFragment",
         .Typed = QStringLiteral("Page 9999"),
         .Answer = A::Show,
         .Names = {QStringLiteral("Page 9999")}},
        {.Name = "AddressFragmentAnyCase",
         .Typed = QStringLiteral("SITE4242.example"),
         .Answer = A::Show,
         .Names = {QStringLiteral("Page 4242")}},
        {.Name = "SurroundingBlanksAreTrimmed",
         .Typed = QStringLiteral("  site777.ex  "),
         .Answer = A::Show,
         .Names = {QStringLiteral("Page 777")}},
        {.Name = "PercentIsNoWildcard",
         .Typed = QStringLiteral("100%"),
         .Answer = A::Show,
         .Names = {TStoreHub::PercentName}},
        {.Name = "UnderscoreIsNoWildcard",
         .Typed = QStringLiteral("snake_case"),
         .Answer = A::Show,
         .Names = {TStoreHub::UnderscoreName}},
        {.Name = "QuoteIsJustText", .Typed = QStringLiteral("x' OR '1'='1"), .Answer = A::Hide, .Names = {}},
        {.Name = "NothingMatches", .Typed = QStringLiteral("no such page"), .Answer = A::Hide, .Names = {}},
        // History rows are no bookmarks: the list offers bookmarks only.
        {.Name = "HistoryIsNotOffered",
         .Typed = QStringLiteral("visited12.example"),
         .Answer = A::Hide,
         .Names = {}},
        {.Name = "TwoCharactersStartNoSearch", .Typed = QStringLiteral("Pa"), .Answer = A::Hide, .Names = {}},
    };
    for (const TTypedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Type(c.Typed), c.Answer);
        EXPECT_EQ(MatchNames(), c.Names);
    }
}

TEST_F(AddressAutoCompleteTest, ManyMatchesComeInStoreOrder) {
    // "Page 1", "Page 10" ... "Page 1999": every number below 10,000 that begins with 1.
    ASSERT_EQ(Type(QStringLiteral("Page 1")), TAddressAutoComplete::TAnswer::Show);
    // The terms are 1, 10 to 19, 100 to 199 and 1000 to 1999, which makes 1111. The assertion is
    // fatal because the lines below read positions in this list.
    ASSERT_EQ(FAutoComplete.MatchCount(), 1 + 10 + 100 + 1000);
    EXPECT_EQ(FAutoComplete.MatchURI(0), QStringLiteral("https://site1.example/page"));
    // site10000 lies one past the last seeded row, and -1 stands for an address that is not among
    // the matches.
    EXPECT_EQ(FAutoComplete.FindMatch(QStringLiteral("https://site10000.example/page")), -1);
    // The last match has index 1110, as indexes start at 0.
    EXPECT_EQ(FAutoComplete.FindMatch(QStringLiteral("https://site1999.example/page")),
              FAutoComplete.MatchCount() - 1);
}

TEST_F(AddressAutoCompleteTest, AnAnswerForChangedTextIsDropped) {
    ASSERT_EQ(Type(QStringLiteral("Page 4321")), TAddressAutoComplete::TAnswer::Show);
    // The user types on before the first answer is handled.
    ASSERT_TRUE(FAutoComplete.Search(FWindow.Handle(), QStringLiteral("Page 1234")));
    // The id is read before the next Search, which replaces it.
    const int32_t older = FAutoComplete.SearchID();
    ASSERT_TRUE(FAutoComplete.Search(FWindow.Handle(), QStringLiteral("Page 5678")));
    const int32_t newer = FAutoComplete.SearchID();
    TAnswerMessage newerAnswer;
    // Waiting just records the message; the shown list is still the one for "Page 4321" until
    // HandleAnswer takes the new answer.
    ASSERT_TRUE(WaitForAnswer(newer, newerAnswer));

    // Whatever the store did with the older search, its answer changes nothing.
    EXPECT_EQ(FAutoComplete.HandleAnswer(true, older), TAddressAutoComplete::TAnswer::Stale);
    // Even "nothing found" must count as stale here. Taken as Hide, it would clear a list that
    // belongs to another search.
    EXPECT_EQ(FAutoComplete.HandleAnswer(false, older), TAddressAutoComplete::TAnswer::Stale);
    EXPECT_EQ(MatchNames(), QStringList {QStringLiteral("Page 4321")});

    EXPECT_EQ(FAutoComplete.HandleAnswer(newerAnswer.Found, newer), TAddressAutoComplete::TAnswer::Show);
    EXPECT_EQ(MatchNames(), QStringList {QStringLiteral("Page 5678")});
}

// Search returns false for the short text but must still retire the running search, or the matches
// of "Page 2468" would open under "Pa".
TEST_F(AddressAutoCompleteTest, ShorteningTheTextMakesARunningSearchStale) {
    ASSERT_TRUE(FAutoComplete.Search(FWindow.Handle(), QStringLiteral("Page 2468")));
    const int32_t running = FAutoComplete.SearchID();
    EXPECT_FALSE(FAutoComplete.Search(FWindow.Handle(), QStringLiteral("Pa")));
    TAnswerMessage answer;
    // The retired search is still answered, so the test hands in a real late answer.
    ASSERT_TRUE(WaitForAnswer(running, answer));
    EXPECT_EQ(FAutoComplete.HandleAnswer(answer.Found, answer.SearchID),
              TAddressAutoComplete::TAnswer::Stale);
    EXPECT_EQ(FAutoComplete.MatchCount(), 0);
}

// Works on the hub without the auto-complete. The select call announces its result by message, and
// History_CopyToData takes the rows afterwards, so the wait between the two cannot be left out.
TEST_F(AddressAutoCompleteTest, TheHistoryListHoldsEveryRowNewestFirst) {
    std::vector<plat::UINT> answers;
    plat::TMessageReceiver window([&](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
        // A message with WPARAM 0 is not counted, so it cannot end the wait below.
        if (aWParam != 0)
            answers.push_back(aMsg);
        return plat::LRESULT {0};
    });
    ASSERT_TRUE(Stores->Hub()->History_SelectAllHistory(window.Handle()));
    ASSERT_TRUE(SpinUntil([&] { return !answers.empty(); }));
    THistoryData history;
    ASSERT_TRUE(Stores->Hub()->History_CopyToData(history));
    // Fatal, because first and last need a list that is not empty.
    ASSERT_EQ(history.URISL.size(), ManyRows);
    // Equal dates: the later row comes first.
    EXPECT_EQ(history.URISL.first(), QStringLiteral("https://visited9999.example/"));
    // Rows are numbered from 0, so newest first runs from 9999 down to 0.
    EXPECT_EQ(history.TitleSL.last(), QStringLiteral("Visit 0"));
}

} // namespace
