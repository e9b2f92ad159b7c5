// The third engine's tab on a real page, without a hub: an address handed to a delayed tab waits
// until the tab is shown, also when the tab became ready first, and loads then; a loaded page's
// head is analysed on the tab's worker and its feeds reach the tab, made absolute.

#include <QCoreApplication>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "webtabs/ie/HTTPIEPanel.h"

namespace {

const QString Page = QStringLiteral(
    "data:text/html,<html><head><title>p</title>"
    "<link rel=\"alternate\" type=\"application/rss%2Bxml\" title=\"F\" href=\"http://example.org/f.rss\">"
    "</head><body>text</body></html>");

class HTTPIEPanelTest : public ::testing::Test {
protected:
    HTTPIEPanelTest() {
        Panel = new THTTPIEPanel(&Parent);
        Panel->AfterConstruction();
    }

    TScopedLookupLists Lists;
    QWidget Parent;
    THTTPIEPanel* Panel;
};

TEST_F(HTTPIEPanelTest, ADelayedTabLoadsWhenShownEvenOnceItWasReady) {
    Panel->AfterCreation();
    ASSERT_TRUE(Panel->OpenWebURI(-1, Page, QString(), true, true));
    ASSERT_TRUE(SpinUntil([this] { return Panel->Ready(); }));
    // Ready, but not shown yet: nothing loads.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Panel->PendingURI(), Page);
    EXPECT_TRUE(Panel->WebBrowser()->url().isEmpty());

    Panel->OpenDelayedURI();
    ASSERT_TRUE(SpinUntil([this] { return Panel->CurrentTitle() == QStringLiteral("p"); }));
    EXPECT_TRUE(Panel->PendingURI().isEmpty());
    EXPECT_EQ(Panel->WebBrowser()->url().scheme(), QStringLiteral("data"));
    EXPECT_FALSE(Panel->Delayed());
}

TEST_F(HTTPIEPanelTest, AnAddressOpenedWhileStartingLoadsAndItsHeadIsAnalysed) {
    Panel->AfterCreation();
    ASSERT_TRUE(Panel->OpenURI(Page, true));
    ASSERT_TRUE(SpinUntil([this] { return !Panel->FeedURIs().isEmpty(); }));
    EXPECT_EQ(Panel->FeedURIs(), QStringList {QStringLiteral("http://example.org/f.rss")});
    EXPECT_EQ(Panel->FeedTitles(), QStringList {QStringLiteral("F")});
    QString uri;
    QString title;
    Panel->GetFeedInfo(0, uri, title);
    EXPECT_EQ(uri, QStringLiteral("http://example.org/f.rss"));
    Panel->GetFeedInfo(1, uri, title);
    EXPECT_TRUE(uri.isEmpty());
    // A page's own address has no host to take a favicon from.
    EXPECT_TRUE(Panel->FavIconURI().isEmpty());
}

} // namespace
