/*
 * Plays the events of a browser tab by hand against one TCEFPageInfo and checks what it lets
 * through at each point. Two events, in either order, end initialisation; until then an opened
 * address is stored and later taken once. ResetPageInfo and UpdateCurrentURI start navigations,
 * and each of those can give the history one entry as soon as a title is known. The fixture's
 * callback collects the entries in FHistory, so a test can compare the whole history at its end.
 */
#include <functional>
#include <vector>

#include <QImage>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "webtabs/CEFPageInfo.h"

namespace {

using namespace Qt::StringLiterals;

struct TEntry {
    QString URI;
    QString Title;
    bool operator==(const TEntry&) const = default;
};

// The page information with a history that records what it is given.
class CEFPageInfoTest : public ::testing::Test {
protected:
    // The callback accepts whatever it is given, so a false result means that TCEFPageInfo held
    // the entry back itself.
    bool AddHistory(bool aPrivateMode = false) {
        return FInfo.AddHistoryItem(aPrivateMode, false, [this](const QString& aURI, const QString& aTitle) {
            FHistory.push_back({aURI, aTitle});
            return true;
        });
    }

    // Members are built in this order and destroyed in reverse, so the tables stand before FInfo
    // is made and outlast it.
    const TScopedLookupLists FTables;
    TCEFPageInfo FInfo {QString()};
    std::vector<TEntry> FHistory;
};

TEST_F(CEFPageInfoTest, InitialisationEndsOnceWhicheverOfItsTwoEventsComesLast) {
    struct TCase {
        const char* Name;
        bool CreatedFirst;
    };
    for (const TCase& c : {TCase {"browser first", true}, TCase {"first load first", false}}) {
        SCOPED_TRACE(c.Name);
        TCEFPageInfo info {QString()};
        int completions = 0;
        // Two lambdas never share a type, so choosing one with ?: below compiles only because both
        // are held as the same std::function type.
        const std::function<void()> created = [&] { completions += info.MarkComponentCreated() ? 1 : 0; };
        const std::function<void()> loaded = [&] { completions += info.MarkDefaultURLLoaded() ? 1 : 0; };
        (c.CreatedFirst ? created : loaded)();
        // One event alone ends nothing, whichever it was; the call that completes the pair is the
        // one that returns true.
        EXPECT_TRUE(info.Initializing());
        EXPECT_EQ(completions, 0);
        (c.CreatedFirst ? loaded : created)();
        EXPECT_FALSE(info.Initializing());
        // Later loads and a repeated event end nothing more.
        loaded();
        created();
        EXPECT_EQ(completions, 1);
    }
}

// A false result from StoreOpenURI tells the caller to wait, a true one to open the address now.
TEST_F(CEFPageInfoTest, AddressesOpenedWhileInitialisingOrDelayedWaitAndOnlyTheLastOpens) {
    EXPECT_FALSE(FInfo.StoreOpenURI(QStringLiteral("http://one.test/"), true));
    EXPECT_FALSE(FInfo.StoreOpenURI(QStringLiteral("http://two.test/"), false));
    EXPECT_EQ(FInfo.PendingURI(), QStringLiteral("http://two.test/"));
    // The flag goes with the address: the second call's false has replaced the first call's true.
    EXPECT_FALSE(FInfo.LoadInitByUser());
    EXPECT_TRUE(FInfo.TakePendingAction());
    // Taking the action uses it up, so an address that waited is not opened twice.
    EXPECT_FALSE(FInfo.TakePendingAction());

    (void)FInfo.MarkComponentCreated();
    (void)FInfo.MarkDefaultURLLoaded();
    EXPECT_TRUE(FInfo.StoreOpenURI(QStringLiteral("http://three.test/"), true));
    EXPECT_FALSE(FInfo.TakePendingAction());

    // A tab that is already initialised waits again once it is delayed.
    FInfo.SetDelayed(true);
    EXPECT_FALSE(FInfo.StoreOpenURI(QStringLiteral("http://four.test/"), true));
    // Emptying the pending address drops the waiting action with it.
    FInfo.SetPendingURI(QString());
    EXPECT_FALSE(FInfo.TakePendingAction());
}

TEST_F(CEFPageInfoTest, TheEndOfTheFirstBlankLoadKeepsTheAddressThatWaitsForTheTab) {
    // A reopened or restored tab is handed its address before its browser has loaded anything.
    EXPECT_FALSE(FInfo.StoreOpenURI(QStringLiteral("http://reopened.test/"), false));
    // This end belongs to the blank load, as neither initialisation event has come yet, so it must
    // not clear the waiting address.
    FInfo.LoadingEnded();
    (void)FInfo.MarkComponentCreated();
    (void)FInfo.MarkDefaultURLLoaded();
    EXPECT_EQ(FInfo.PendingURI(), QStringLiteral("http://reopened.test/"));
    EXPECT_TRUE(FInfo.TakePendingAction()) << "the ready tab still opens it";
    // Once that load has ended in its turn, nothing is pending.
    FInfo.LoadingEnded();
    EXPECT_TRUE(FInfo.PendingURI().isEmpty());
}

TEST_F(CEFPageInfoTest, HistoryGetsOneEntryPerNavigation) {
    FInfo.ResetPageInfo(QStringLiteral("http://a.test/"), true);
    EXPECT_FALSE(AddHistory()) << "no title yet";
    FInfo.SetCurrentTitle(QStringLiteral("A"));
    EXPECT_TRUE(AddHistory());
    FInfo.SetCurrentTitle(QStringLiteral("A, retitled"));
    EXPECT_FALSE(AddHistory()) << "a second title of the same navigation";

    // A redirect or link to another address is a navigation of its own.
    EXPECT_TRUE(FInfo.UpdateCurrentURI(QStringLiteral("http://b.test/"), false));
    FInfo.SetCurrentTitle(QStringLiteral("B"));
    EXPECT_TRUE(AddHistory());
    // The same address again is not a new navigation.
    EXPECT_FALSE(FInfo.UpdateCurrentURI(QStringLiteral("http://b.test/"), false));
    EXPECT_FALSE(AddHistory());

    // A new navigation with a title would be due an entry, so the two refusals below come from the
    // private flag and from Stop().
    FInfo.ResetPageInfo(QStringLiteral("http://c.test/"), true);
    FInfo.SetCurrentTitle(QStringLiteral("C"));
    EXPECT_FALSE(AddHistory(true)) << "private tab";
    FInfo.Stop();
    EXPECT_FALSE(AddHistory()) << "stopped navigation";

    const std::vector<TEntry> expected {{u"http://a.test/"_s, u"A"_s}, {u"http://b.test/"_s, u"B"_s}};
    EXPECT_EQ(FHistory, expected);
}

TEST_F(CEFPageInfoTest, AHistoryThatRefusesTheEntryLetsTheNextTitleTryAgain) {
    FInfo.ResetPageInfo(QStringLiteral("http://a.test/"), true);
    FInfo.SetCurrentTitle(QStringLiteral("A"));
    // An entry counts as made only when the callback returns true, so the same title can be
    // offered again.
    EXPECT_FALSE(FInfo.AddHistoryItem(false, false, [](const QString&, const QString&) { return false; }));
    EXPECT_TRUE(AddHistory());
}

TEST_F(CEFPageInfoTest, ANewPageForgetsTheOldOnesTitleAndIconAndDropsItsLateIcon) {
    FInfo.ResetPageInfo(QStringLiteral("http://a.test/"), true);
    // The ID is kept from before the reset, to play an icon that arrives after its page has gone.
    const uint32_t first = FInfo.DocID();
    FInfo.SetCurrentTitle(QStringLiteral("A"));
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    EXPECT_TRUE(FInfo.SetFavIcon(icon, first));

    // The result tells only whether the address changed; the title, the icon and the ID are
    // renewed even when it did not.
    EXPECT_FALSE(FInfo.ResetPageInfo(QStringLiteral("http://a.test/"), false)) << "same address, not changed";
    EXPECT_NE(FInfo.DocID(), first);
    EXPECT_TRUE(FInfo.CurrentTitle().isEmpty());
    EXPECT_TRUE(FInfo.FavIcon().isNull());
    EXPECT_EQ(FInfo.InitialURI(), QStringLiteral("http://a.test/"));
    EXPECT_FALSE(FInfo.SetFavIcon(icon, first)) << "icon of the previous page";
    EXPECT_TRUE(FInfo.FavIcon().isNull());
}

} // namespace
