// The Chromium tab where no Chromium runtime runs, as when the runtime failed to start: the tab
// must end up idle and closable, never busy for ever.

#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "webtabs/CEFDevToolsPanel.h"
#include "webtabs/HTTPCEFPanel.h"

namespace {

void DeliverPosted() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class HTTPCEFPanelTest : public ::testing::Test {
protected:
    HTTPCEFPanelTest() {
        FPanel = new THTTPCEFPanel(&FParent);
        FPanel->AfterConstruction();
        FPanel->AfterCreation();
        DeliverPosted();
    }

    QWidget FParent;
    THTTPCEFPanel* FPanel;
};

TEST_F(HTTPCEFPanelTest, ATabWhoseBrowserCannotBeMadeIsIdleSaysWhyAndClosesAtOnce) {
    EXPECT_EQ(FPanel->WebBrowser(), nullptr);
    EXPECT_FALSE(FPanel->Initializing());
    EXPECT_EQ(FPanel->Status(), TTabContentsPanel::StatusIdle);
    const QLabel* reason = FPanel->findChild<QLabel*>(QStringLiteral("BrowserFailure"));
    ASSERT_NE(reason, nullptr);
    EXPECT_TRUE(reason->isVisibleTo(FPanel));
    EXPECT_TRUE(reason->text().contains(QStringLiteral("Chromium")));
    EXPECT_TRUE(FPanel->CloseQuery(false));
}

TEST_F(HTTPCEFPanelTest, AnAddressOpenedWithoutABrowserDoesNotLeaveTheTabBusy) {
    EXPECT_TRUE(FPanel->OpenURI(QStringLiteral("http://a.test/"), true));
    DeliverPosted();
    EXPECT_TRUE(FPanel->PendingURI().isEmpty());
    EXPECT_EQ(FPanel->Status(), TTabContentsPanel::StatusIdle);
    FPanel->UpdateStatus(true);
    EXPECT_EQ(FPanel->Status(), TTabContentsPanel::StatusIdle);
    EXPECT_EQ(FPanel->TabCaption(1), QStringLiteral("http://a.test/"));
}

// The open tabs kept at exit read each tab's address: one that has not loaded yet is kept with it.
TEST_F(HTTPCEFPanelTest, ATabWaitingToLoadGivesTheAddressItWaitsFor) {
    EXPECT_TRUE(FPanel->OpenWebURI(1, QStringLiteral("http://a.test/later"), QString(), true, true));
    DeliverPosted();
    EXPECT_EQ(FPanel->PendingURI(), QStringLiteral("http://a.test/later"));
    EXPECT_EQ(FPanel->URI(), QStringLiteral("http://a.test/later"));
}

} // namespace

// The developer tools' bar offers the look-ups the program has: whois and name resolution, no ping.
TEST_F(HTTPCEFPanelTest, TheDeveloperToolsOfferNoPingForTheProgramHasNone) {
    ASSERT_NE(FPanel->DevToolsPanel(), nullptr);
    EXPECT_TRUE(FPanel->DevToolsPanel()->Button(TCEFDevToolsPanel::bsPing)->isHidden());
    EXPECT_FALSE(FPanel->DevToolsPanel()->Button(TCEFDevToolsPanel::bsWhois)->isHidden());
    EXPECT_FALSE(FPanel->DevToolsPanel()->Button(TCEFDevToolsPanel::bsDNS)->isHidden());
}
