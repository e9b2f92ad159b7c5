// The Chromium cookie viewer with the main window core's cookie work played by the test: the visit
// fills the list, a deletion removes exactly the cookies chosen once the core has answered, a
// refused request leaves the list as it was, and the domains of the chosen cookies go to the hub's
// cookie-block list through its settings store.
#include "webtabs/CookieViewer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../ui/ModalScript.h"
#include "SettingsHub.h"
#include "ShownMessageBox.h"
#include "platform/base/Messages.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "webtabs/CookieViewerLauncher.h"

using namespace Qt::StringLiterals;

namespace {

plat::TCookie Cookie(const QString& aName, const QString& aDomain, bool aHasExpires = true) {
    plat::TCookie cookie;
    cookie.name = aName;
    cookie.value = aName + u"-value"_s;
    cookie.domain = aDomain;
    cookie.path = u"/"_s;
    cookie.creation = QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30, 456), Qt::UTC);
    cookie.last_access = cookie.creation;
    cookie.has_expires = aHasExpires;
    if (aHasExpires)
        cookie.expires = QDateTime(QDate(2027, 5, 6), QTime(1, 2, 3), Qt::UTC);
    cookie.secure = aName.startsWith(u's');
    cookie.httponly = aName.startsWith(u'h');
    return cookie;
}

// The core as the viewer reaches it: a visit hands over Stored, a deletion takes what it was given
// out of Stored; both answer the viewer's window afterwards, as the background browser does.
class TFakeCoreCookies final : public TCoreCookies {
public:
    bool FlushCookieStore() override {
        ++Flushes;
        return true;
    }
    bool VisitAllCookies(plat::HWND aHandle) override {
        if (Refuse)
            return false;
        Collected = Stored;
        return plat::PostMessage(aHandle, CookiesVisitedMsg, 0, 0);
    }
    bool DeleteCEFCookies(plat::HWND aHandle, const TCEFCustomCookieArray& aCookies) override {
        if (Refuse)
            return false;
        Deleted.push_back(aCookies);
        std::erase_if(Stored, [&](const plat::TCookie& aStored) {
            return std::ranges::any_of(aCookies, [&](const plat::TCookie& aGone) {
                return aGone.name == aStored.name && aGone.domain == aStored.domain;
            });
        });
        return plat::PostMessage(aHandle, CookiesDeletedMsg, 0, 0);
    }
    bool CopyToCookieArray(TCEFCustomCookieArray& aDstCookieArray) override {
        if (Collected.empty())
            return false;
        aDstCookieArray = std::exchange(Collected, {});
        return true;
    }

    TCEFCustomCookieArray Stored;
    TCEFCustomCookieArray Collected;
    std::vector<TCEFCustomCookieArray> Deleted;
    int32_t Flushes = 0;
    bool Refuse = false;
};

QStringList Names(const TCEFCustomCookieArray& aCookies) {
    QStringList names;
    for (const plat::TCookie& cookie : aCookies)
        names << cookie.name;
    return names;
}

class CookieViewerTest : public ::testing::Test {
protected:
    // Shows the viewer and waits for the answer to its visit.
    void Show() {
        FViewer.AfterConstruction();
        FViewer.SetCookies(&FCore);
        FViewer.SetDownloadManager(FHub.get() != nullptr ? FHub->Hub() : nullptr);
        FViewer.show();
        ASSERT_TRUE(SpinUntil([&] { return FViewer.Status() == TCookieViewer::stIdle; }));
    }
    [[nodiscard]] QStringList Listed() const {
        QStringList names;
        for (int32_t row = 0; row < List()->topLevelItemCount(); ++row)
            names << List()->topLevelItem(row)->text(TCookieViewer::ccName);
        return names;
    }
    void Select(std::initializer_list<int32_t> aRows) {
        List()->clearSelection();
        for (const int32_t row : aRows)
            List()->topLevelItem(row)->setSelected(true);
    }
    [[nodiscard]] QTreeWidget* List() const { return FViewer.CookiesList(); }

    TFakeCoreCookies FCore;
    std::unique_ptr<TSettingsHub> FHub;
    TCookieViewer FViewer;
};

TEST_F(CookieViewerTest, TheVisitListsEveryCookieWithItsColumnsAfterAFlush) {
    FCore.Stored = {Cookie(u"session"_s, u".a.example"_s, false), Cookie(u"http"_s, u"b.example"_s)};
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(FCore.Flushes, 1);
    EXPECT_EQ(Listed(), (QStringList {u"session"_s, u"http"_s}));
    const QTreeWidgetItem* session = List()->topLevelItem(0);
    EXPECT_EQ(session->text(TCookieViewer::ccValue), u"session-value");
    EXPECT_EQ(session->text(TCookieViewer::ccDomain), u".a.example");
    EXPECT_EQ(session->text(TCookieViewer::ccPath), u"/");
    EXPECT_FALSE(session->text(TCookieViewer::ccCreation).isEmpty());
    EXPECT_TRUE(session->text(TCookieViewer::ccExpires).isEmpty()) << "a cookie without expiry";
    EXPECT_FALSE(List()->topLevelItem(1)->text(TCookieViewer::ccExpires).isEmpty());
    EXPECT_EQ(session->checkState(TCookieViewer::ccSecure), Qt::Checked);
    EXPECT_EQ(session->checkState(TCookieViewer::ccHttpOnly), Qt::Unchecked);
    EXPECT_EQ(List()->topLevelItem(1)->checkState(TCookieViewer::ccHttpOnly), Qt::Checked);
    EXPECT_TRUE(List()->isEnabled());
    EXPECT_FALSE(FViewer.DeleteCookieButton()->isEnabled()) << "nothing is selected yet";
}

TEST_F(CookieViewerTest, AHintHasOneLinePerFieldAndAnExpiryLineOnlyForACookieThatExpires) {
    FViewer.AfterConstruction();
    struct TCase {
        const char* Name;
        plat::TCookie Cookie;
        qsizetype Lines;
    };
    const TCase cases[] = {
        {.Name = "expires", .Cookie = Cookie(u"lasting"_s, u"a.example"_s, true), .Lines = 9},
        {.Name = "session", .Cookie = Cookie(u"session"_s, u"a.example"_s, false), .Lines = 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QStringList lines = FViewer.CookieHint(c.Cookie).split(u"\r\n"_s);
        ASSERT_EQ(lines.size(), c.Lines);
        EXPECT_EQ(lines[0], u"Name : "_s + c.Cookie.name);
        EXPECT_EQ(lines[2], u"Domain : a.example");
        EXPECT_EQ(lines[6], c.Cookie.secure ? u"Secure : True" : u"Secure : False");
        EXPECT_EQ(lines[7], u"HTTP only : False");
        if (c.Cookie.has_expires) {
            EXPECT_TRUE(lines[8].startsWith(u"Expires : "));
        }
    }
}

TEST_F(CookieViewerTest, WithNoCookiesTheListIsEmptyAndBothButtonsStayDisabled) {
    ASSERT_NO_FATAL_FAILURE(Show());
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    EXPECT_FALSE(FViewer.DeleteCookieButton()->isEnabled());
    EXPECT_FALSE(FViewer.BlockDomainButton()->isEnabled());
}

TEST_F(CookieViewerTest, DeletingTwoSelectedCookiesRemovesExactlyThoseOnceTheCoreHasAnswered) {
    FCore.Stored = {Cookie(u"one"_s, u"a.example"_s), Cookie(u"two"_s, u"a.example"_s),
                    Cookie(u"three"_s, u"b.example"_s)};
    ASSERT_NO_FATAL_FAILURE(Show());
    Select({2, 0});
    ASSERT_TRUE(FViewer.DeleteCookieButton()->isEnabled());
    ASSERT_TRUE(FViewer.BlockDomainButton()->isEnabled());
    FViewer.DeleteCookieButton()->click();
    ASSERT_EQ(FCore.Deleted.size(), 1U);
    EXPECT_EQ(Names(FCore.Deleted[0]), (QStringList {u"one"_s, u"three"_s})) << "in list order";
    EXPECT_EQ(FViewer.Status(), TCookieViewer::stWaiting);
    EXPECT_FALSE(List()->isEnabled()) << "the selection stays as sent until the core answers";
    ASSERT_TRUE(SpinUntil([&] { return FViewer.Status() == TCookieViewer::stIdle; }));
    EXPECT_EQ(Listed(), QStringList {u"two"_s});
    EXPECT_EQ(Names(FViewer.Cookies()), QStringList {u"two"_s});
    EXPECT_TRUE(List()->isEnabled());
    EXPECT_FALSE(FViewer.DeleteCookieButton()->isEnabled());
}

TEST_F(CookieViewerTest, ARefusedDeletionLeavesTheListAsItWas) {
    FCore.Stored = {Cookie(u"one"_s, u"a.example"_s), Cookie(u"two"_s, u"a.example"_s)};
    ASSERT_NO_FATAL_FAILURE(Show());
    Select({0});
    FCore.Refuse = true;
    FViewer.DeleteCookieButton()->click();
    EXPECT_EQ(FViewer.Status(), TCookieViewer::stIdle);
    EXPECT_EQ(Listed(), (QStringList {u"one"_s, u"two"_s}));
    EXPECT_TRUE(List()->isEnabled());
    EXPECT_TRUE(FViewer.DeleteCookieButton()->isEnabled());
}

TEST_F(CookieViewerTest, BlockingAddsTheChosenDomainsWithoutLeadingDotsToTheBlockList) {
    FHub = std::make_unique<TSettingsHub>();
    ASSERT_TRUE(FHub->Ready());
    FCore.Stored = {Cookie(u"dotted"_s, u" .tracker.example"_s), Cookie(u"kept"_s, u"kept.example"_s),
                    Cookie(u"plain"_s, u"tracker.example"_s), Cookie(u"other"_s, u"..ads.example"_s)};
    // The store starts with a list of its own; what the viewer adds comes on top.
    QStringList before;
    ASSERT_TRUE(FHub->Hub()->CopyCookieBlockHostsToList(before));
    ASSERT_NO_FATAL_FAILURE(Show());
    Select({0, 2, 3});
    // The settings store's answer opens the box.
    const TMessageBoxWatch watch;
    FViewer.BlockDomainButton()->click();
    ASSERT_TRUE(SpinUntil([&] { return watch.Shown().has_value(); }));
    EXPECT_EQ(watch.Shown()->Text, u"The domains have been added to the list");
    EXPECT_EQ(FViewer.Status(), TCookieViewer::stIdle);
    EXPECT_TRUE(FViewer.ToolButtonPanel()->isEnabled());
    QStringList blocked;
    ASSERT_TRUE(FHub->Hub()->CopyCookieBlockHostsToList(blocked));
    QStringList added;
    for (const QString& domain : blocked)
        if (!before.contains(domain))
            added << domain;
    added.sort();
    EXPECT_EQ(added, (QStringList {u"ads.example"_s, u"tracker.example"_s}));
}

TEST(CookieViewerLauncherTest, AnswersTrueOnlyWhenTheUserLeavesWithOk) {
    TSettingsHub hub;
    ASSERT_TRUE(hub.Ready());
    TFakeCoreCookies core;
    struct TCase {
        const char* Name;
        bool Ok;
    };
    for (const TCase c : {TCase {.Name = "ok", .Ok = true}, TCase {.Name = "closed", .Ok = false}}) {
        SCOPED_TRACE(c.Name);
        TCookieViewerLauncher launcher;
        WhenModal([&](QWidget* aDialog) {
            ASSERT_EQ(aDialog, launcher.Dialog());
            EXPECT_EQ(aDialog->objectName(), u"CookieViewer");
            if (c.Ok)
                launcher.Dialog()->OKButton()->click();
            else
                launcher.Dialog()->reject();
        });
        EXPECT_EQ(launcher.Execute(hub.Hub(), &core, nullptr), c.Ok);
    }
    TCookieViewerLauncher without;
    EXPECT_FALSE(without.Execute(nullptr, &core, nullptr));
}

} // namespace
