// The cookie work of the background browser without a runtime: what a visit collects, which
// cookies a deletion or the close-time filter removes, one visit at a time, and who hears of the
// end. The runtime's side is played by calls in the order it makes them.

#include <vector>

#include <QDateTime>

#include <gtest/gtest.h>

#include "app/CookieVisitor.h"
#include "platform/base/MessageReceiver.h"
#include "support/SpinUntil.h"

namespace {

const QDateTime Created = QDateTime::fromMSecsSinceEpoch(1'700'000'000'123, Qt::UTC);

plat::TCookie Cookie(const char* aName, const char* aDomain, const QDateTime& aCreation = Created) {
    plat::TCookie cookie;
    cookie.name = QString::fromLatin1(aName);
    cookie.value = QStringLiteral("v");
    cookie.domain = QString::fromLatin1(aDomain);
    cookie.path = QStringLiteral("/");
    cookie.creation = aCreation;
    return cookie;
}

// Plays a runtime visit of aCookies; the names it was told to delete.
std::vector<QString> Visit(TCookieVisitor& aVisitor, const std::vector<plat::TCookie>& aCookies,
                           std::vector<bool>* aGoOn = nullptr) {
    std::vector<QString> deleted;
    const auto total = static_cast<int32_t>(aCookies.size());
    for (int32_t i = 0; i < total; ++i) {
        bool deleteCookie = false;
        const bool goOn = aVisitor.CookieVisited(aCookies[static_cast<size_t>(i)], i, total, deleteCookie);
        if (aGoOn != nullptr)
            aGoOn->push_back(goOn);
        if (deleteCookie)
            deleted.push_back(aCookies[static_cast<size_t>(i)].name + QLatin1Char('@') +
                              aCookies[static_cast<size_t>(i)].domain);
    }
    return deleted;
}

const auto Started = [] { return true; };
const auto NotStarted = [] { return false; };

struct TViewer {
    std::vector<plat::UINT> Messages;
    plat::TMessageReceiver Window {[this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) -> plat::LRESULT {
        Messages.push_back(aMsg);
        return 0;
    }};
};

TEST(CookieVisitorTest, AVisitCollectsEveryCookieInItsPlaceAndTellsTheViewer) {
    TViewer viewer;
    TCookieVisitor visitor([](const QString&) { return true; });
    ASSERT_TRUE(visitor.VisitAllCookies(viewer.Window.Handle(), Started));
    EXPECT_EQ(visitor.Status(), TCookieVisitorStatus::cvVisiting);

    std::vector<bool> goOn;
    const std::vector<plat::TCookie> cookies = {Cookie("a", "one.test"), Cookie("b", "two.test"),
                                                Cookie("c", "three.test")};
    EXPECT_TRUE(Visit(visitor, cookies, &goOn).empty());
    // The runtime stops after the last one.
    EXPECT_EQ(goOn, (std::vector<bool> {true, true, false}));
    EXPECT_FALSE(visitor.VisitEnded());
    EXPECT_EQ(visitor.Status(), TCookieVisitorStatus::cvIdle);
    ASSERT_TRUE(SpinUntil([&] { return !viewer.Messages.empty(); }));
    EXPECT_EQ(viewer.Messages, (std::vector<plat::UINT> {TCookieVisitor::CookiesVisitedMsg}));

    TCEFCustomCookieArray list;
    ASSERT_TRUE(visitor.CopyToCookieArray(list));
    ASSERT_EQ(list.size(), 3U);
    EXPECT_EQ(list[0].name, QStringLiteral("a"));
    EXPECT_EQ(list[2].domain, QStringLiteral("three.test"));
    // Handed over once.
    EXPECT_FALSE(visitor.CopyToCookieArray(list));
    EXPECT_EQ(list.size(), 3U);
}

TEST(CookieVisitorTest, OneVisitAtATimeAndNoneThatDidNotStart) {
    TCookieVisitor visitor([](const QString&) { return true; });
    EXPECT_FALSE(visitor.VisitAllCookies(0, NotStarted));
    EXPECT_EQ(visitor.Status(), TCookieVisitorStatus::cvIdle);

    ASSERT_TRUE(visitor.FilterCookies(Started));
    // The close-time filter runs: the viewer's visit and list are refused.
    EXPECT_FALSE(visitor.VisitAllCookies(0, Started));
    EXPECT_FALSE(visitor.DeleteCookies(0, {Cookie("a", "one.test")}, Started));
    EXPECT_FALSE(visitor.CopyFromCookieArray({Cookie("a", "one.test")}));
    EXPECT_FALSE(visitor.DeleteAllCookies(Started));
    EXPECT_EQ(visitor.Status(), TCookieVisitorStatus::cvFiltering);
    // Its end is the close sequence's, which the caller goes on with.
    EXPECT_TRUE(visitor.VisitEnded());
    EXPECT_EQ(visitor.Status(), TCookieVisitorStatus::cvIdle);
    EXPECT_TRUE(visitor.VisitAllCookies(0, Started));
}

TEST(CookieVisitorTest, ADeletionRemovesOnlyTheListedCookiesAndTellsTheViewer) {
    struct TCase {
        const char* Name;
        plat::TCookie Visited;
        bool Deleted;
    };
    const TCase cases[] = {
        {.Name = "SameCreationNameAndDomain", .Visited = Cookie("a", "one.test"), .Deleted = true},
        {.Name = "CreationOneMillisecondLater",
         .Visited = Cookie("a", "one.test", Created.addMSecs(1)),
         .Deleted = false},
        {.Name = "NameInOtherCase", .Visited = Cookie("A", "one.test"), .Deleted = false},
        {.Name = "OtherDomain", .Visited = Cookie("a", ".one.test"), .Deleted = false},
        {.Name = "SecondListedCookie", .Visited = Cookie("b", "two.test"), .Deleted = true},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TViewer viewer;
        TCookieVisitor visitor([](const QString&) { return false; });
        ASSERT_TRUE(visitor.DeleteCookies(viewer.Window.Handle(),
                                          {Cookie("a", "one.test"), Cookie("b", "two.test")}, Started));
        EXPECT_EQ(Visit(visitor, {row.Visited}).size(), row.Deleted ? 1U : 0U);
        EXPECT_FALSE(visitor.VisitEnded());
        ASSERT_TRUE(SpinUntil([&] { return !viewer.Messages.empty(); }));
        EXPECT_EQ(viewer.Messages, (std::vector<plat::UINT> {TCookieVisitor::CookiesDeletedMsg}));
    }
}

TEST(CookieVisitorTest, TheCloseTimeFilterRemovesTheCookiesThePolicyRefuses) {
    std::vector<QString> asked;
    TCookieVisitor visitor([&](const QString& aDomain) {
        asked.push_back(aDomain);
        return aDomain == QStringLiteral("kept.test") || aDomain == QStringLiteral(".kept.test");
    });
    ASSERT_TRUE(visitor.FilterCookies(Started));
    const std::vector<QString> deleted =
        Visit(visitor, {Cookie("a", "kept.test"), Cookie("b", "gone.test"), Cookie("c", ".kept.test"),
                        Cookie("d", ".gone.test")});
    EXPECT_EQ(deleted,
              (std::vector<QString> {QStringLiteral("b@gone.test"), QStringLiteral("d@.gone.test")}));
    EXPECT_EQ(asked.size(), 4U);
    EXPECT_TRUE(visitor.VisitEnded());
}

} // namespace
