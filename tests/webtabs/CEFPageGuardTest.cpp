// A pop-up's check of its main-frame navigations against the lists, and the warning that covers its
// page in place of a listed address.

#include <QCoreApplication>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/cef/CefRequest.h"
#include "shell/SafeBrowsingWarning.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "ui/WarningPanel.h"
#include "webtabs/CEFBrowseRules.h"
#include "webtabs/CEFPageGuard.h"

namespace {

using namespace Qt::StringLiterals;

// A guard over a real window and page, with its surroundings replaced: FVerdict is what the lists
// will answer, FAsked holds the addresses looked up and FLoaded those the guard loads itself.
// There is no hub and no HandOutside, so the tests see the guard without either. The members'
// order matters, as the guard is built from the window and the page and its functions write to the
// members above it.
class CEFPageGuardTest : public ::testing::Test {
protected:
    CEFPageGuardTest() {
        FWindow.resize(640, 480);
        // The page starts 30 below the window's top and ends with it at 480, so a cover laid over
        // the whole window would not pass for one laid over the page.
        FPage->setGeometry(0, 30, 640, 450);
        FWindow.show();
    }

    // The engine asks about aURL; true when it is to cancel. The guard's later work runs.
    bool Browse(const QString& aURL, plat::TCefResourceType aType = plat::TCefResourceType::RT_MAIN_FRAME) {
        const bool cancel = FGuard.BeforeBrowse(
            plat::TCefRequest(aURL, "GET", aType, TCEFBrowseRules::SourceLink, true), false);
        // No event loop runs in the test, so work the guard posted for later would otherwise still
        // be waiting when the results are read.
        QCoreApplication::sendPostedEvents();
        return cancel;
    }

    // Schemes are told apart by the name tables.
    const TScopedLookupLists FTables;
    QWidget FWindow;
    // Owned by FWindow as its parent, so it is not deleted here.
    QWidget* FPage {new QWidget(&FWindow)};
    TAddressVerdict FVerdict {TAddressVerdict::Load};
    QStringList FAsked;
    QStringList FLoaded;
    // Last, so it is destroyed before the window, the page and the lists its functions refer to.
    TCEFPageGuard FGuard {&FWindow,
                          FPage,
                          {.Hub = [] { return nullptr; },
                           .Verdict =
                               [this](const QString& aURL, QStringList&) {
                                   FAsked << aURL;
                                   return FVerdict;
                               },
                           .Load = [this](const QString& aURL) { FLoaded << aURL; },
                           .Going = [] { return false; }}};
};

// Cancel and Warning are kept apart because an address can be refused without a warning, as the
// irc one is. ListsAsked tells a page that was looked up and cleared from one that was never
// looked up.
struct TBrowseRow {
    const char* Name;
    QString URL;
    TAddressVerdict Verdict;
    plat::TCefResourceType Type;
    bool Cancel;
    bool Warning;
    bool ListsAsked;
};

} // namespace

// The frame and about:blank rows carry a phishing verdict on purpose: if the guard did consult the
// lists for them, they would be cancelled and covered, and the row would fail.
TEST_F(CEFPageGuardTest, ListedAddressesAreCoveredByTheWarningAndOtherSchemesRefused) {
    using R = plat::TCefResourceType;
    const TBrowseRow rows[] = {
        {"AnUnlistedPageLoads", u"https://h.test/"_s, TAddressVerdict::Load, R::RT_MAIN_FRAME, false, false,
         true},
        {"APhishingPageIsWarnedOf", u"http://bad.test/"_s, TAddressVerdict::PhishingListed, R::RT_MAIN_FRAME,
         true, true, true},
        {"ASafeBrowsingListedPageIsWarnedOf", u"http://bad.test/"_s, TAddressVerdict::SafeBrowsingListed,
         R::RT_MAIN_FRAME, true, true, true},
        {"WithoutTheOnlineAnswerAPrefixMatchStaysHeldBack", u"http://bad.test/"_s,
         TAddressVerdict::SafeBrowsingOther, R::RT_MAIN_FRAME, true, true, true},
        {"AFrameIsNotTheWindowsPage", u"http://bad.test/"_s, TAddressVerdict::PhishingListed, R::RT_SUB_FRAME,
         false, false, false},
        {"TheEnginesOwnSchemeIsNotLookedUp", u"about:blank"_s, TAddressVerdict::PhishingListed,
         R::RT_MAIN_FRAME, false, false, false},
        {"WithoutTheOpenersCheckAnOutsideSchemeIsRefused", u"irc://chat.test/room"_s, TAddressVerdict::Load,
         R::RT_MAIN_FRAME, true, false, false},
    };
    for (const TBrowseRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // The guard is shared by the rows, so the previous row's warning and lookups are cleared
        // first. Otherwise a warning left open would count for a page that has none.
        FGuard.HideWarning();
        FAsked.clear();
        FVerdict = row.Verdict;
        EXPECT_EQ(Browse(row.URL, row.Type), row.Cancel);
        EXPECT_EQ(FGuard.WarningVisible(), row.Warning);
        EXPECT_EQ(FAsked, row.ListsAsked ? QStringList {row.URL} : QStringList());
        if (row.Warning) {
            EXPECT_EQ(FGuard.Warning()->URL(), row.URL);
            EXPECT_EQ(FGuard.Warning()->geometry(), FPage->geometry()) << "it covers the page";
        }
        // An accepted page is left to the engine by not cancelling it, and a listed one is just
        // covered, so the guard's own Load stays unused in both cases.
        EXPECT_TRUE(FLoaded.isEmpty());
    }
}

TEST_F(CEFPageGuardTest, TheWarningsButtonsHideItAndIgnoreLoadsNothingWithoutTheLists) {
    FVerdict = TAddressVerdict::PhishingListed;
    ASSERT_TRUE(Browse(u"http://bad.test/"_s));
    ASSERT_TRUE(FGuard.WarningVisible());
    FGuard.Warning()->Panel()->CloseButton()->click();
    EXPECT_FALSE(FGuard.WarningVisible());
    EXPECT_TRUE(FLoaded.isEmpty());

    // Closing the warning allowed nothing: the same address is cancelled and covered again.
    ASSERT_TRUE(Browse(u"http://bad.test/"_s));
    ASSERT_TRUE(FGuard.WarningVisible());
    FGuard.Warning()->Panel()->IgnoreButton()->click();
    EXPECT_FALSE(FGuard.WarningVisible());
    EXPECT_TRUE(FLoaded.isEmpty()) << "no hub to allow the address: it stays unloaded";

    // Moving the page moves the cover.
    FPage->setGeometry(0, 60, 640, 420);
    // The cover was last placed at 30, while the page now starts at 60 and still ends at 480. A
    // cover that kept its old place would not match.
    ASSERT_TRUE(Browse(u"http://bad.test/"_s));
    FGuard.PlaceWarning();
    EXPECT_EQ(FGuard.Warning()->geometry(), FPage->geometry());
}

// With the opener's scheme check given, an outside address is cancelled in the engine and handed
// to it once the engine has its answer: the check asks the user before any program starts.
TEST(CEFPageGuardOutsideTest, AnOutsideSchemeGoesToTheOpenersCheckAfterTheEnginesAnswer) {
    const TScopedLookupLists tables;
    QWidget window;
    QWidget* page = new QWidget(&window);
    QStringList handed;
    QStringList asked;
    // Declared after the lists its functions capture by reference, so they outlive it.
    TCEFPageGuard guard(&window, page,
                        {.Hub = [] { return nullptr; },
                         .Verdict =
                             [&](const QString& aURL, QStringList&) {
                                 asked << aURL;
                                 return TAddressVerdict::Load;
                             },
                         .Load = [](const QString&) {},
                         .Going = [] { return false; },
                         .HandOutside = [&](const QString& aURL) { handed << aURL; }});
    const QString address = u"irc://chat.test/room"_s;
    // The answer to the engine is to cancel, as the address is not one for it to load, and the
    // handing over is merely posted. Doing it within this call would hold the engine up while the
    // user is being asked.
    EXPECT_TRUE(guard.BeforeBrowse(plat::TCefRequest(address, "GET", plat::TCefResourceType::RT_MAIN_FRAME,
                                                     TCEFBrowseRules::SourceLink, true),
                                   false));
    EXPECT_TRUE(handed.isEmpty()) << "not within the engine's question";
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(handed, QStringList {address});
    EXPECT_TRUE(asked.isEmpty()) << "an outside address is not looked up";
    // A web address is the engine's: nothing is handed.
    EXPECT_FALSE(guard.BeforeBrowse(plat::TCefRequest(u"https://h.test/"_s, "GET",
                                                      plat::TCefResourceType::RT_MAIN_FRAME,
                                                      TCEFBrowseRules::SourceLink, true),
                                    false));
    // Gives a wrongly posted hand-over the chance to run. Without it the comparison below would
    // pass even if the web address were waiting to be handed over.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(handed, QStringList {address});
}
