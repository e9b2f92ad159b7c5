// Requests for a new tab: the kind an address's scheme picks and what the new page is handed, the
// warning before links from messages, and the add button before the first tabs.
#include "shell/BrowserTabHeader.h"

#include <string>

#include <gtest/gtest.h>

#include "TabSetFixture.h"
#include "core/URI.h"
#include "shell/TextTabPage.h"
#include "support/Printers.h"

namespace {

class NewTabRequestsTest : public TabSetTest {};

TEST_F(NewTabRequestsTest, TheSchemeOfAnAddressPicksTheKindOfTabAndWhatItIsHanded) {
    // The own engine is the default, yet web addresses open on Chromium.
    SetSetting(u"DefaultWebBrowserEngine", 0);
    Body->SetInitialized(true);
    struct TCase {
        const char* Address;
        bool Result;
        int32_t Type; // 0: no tab
        const char* Opened = "";
        const char* Domain = "";
        const char* MailTo = "";
    };
    const TCase cases[] = {
        {.Address = "https://a.example/x", .Result = true, .Type = 24, .Opened = "https://a.example/x"},
        {.Address = "http://a.example/", .Result = true, .Type = 24, .Opened = "http://a.example/"},
        {.Address = "data:text/plain,hi", .Result = true, .Type = 24, .Opened = "data:text/plain,hi"},
        {.Address = "cid:part1@example.org", .Result = true, .Type = 24, .Opened = "cid:part1@example.org"},
        {.Address = "dns://example.org/", .Result = true, .Type = 6, .Domain = "example.org"},
        {.Address = "whois://example.org", .Result = true, .Type = 5, .Domain = "example.org"},
        {.Address = "dns:///", .Result = false, .Type = 0},
        {.Address = "ftp://ftp.example.org/pub/",
         .Result = true,
         .Type = 16,
         .Opened = "ftp://ftp.example.org/pub/"},
        {.Address = "irc://irc.example.org/#c",
         .Result = true,
         .Type = 8,
         .Opened = "irc://irc.example.org/#c"},
        {.Address = "ircs://irc.example.org/",
         .Result = true,
         .Type = 8,
         .Opened = "ircs://irc.example.org/"},
        {.Address = "nntp://news.example.org/comp",
         .Result = true,
         .Type = 3,
         .Opened = "nntp://news.example.org/comp"},
        {.Address = "telnet://host.example.org",
         .Result = true,
         .Type = 7,
         .Opened = "telnet://host.example.org"},
        {.Address = "mailto:a@example.org", .Result = true, .Type = 10, .MailTo = "mailto:a@example.org"},
        {.Address = "file:///tmp/a.html", .Result = false, .Type = 0},
        {.Address = "example.org", .Result = false, .Type = 0},
        {.Address = "gopher://old.example/", .Result = false, .Type = 0},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Address);
        const int32_t tabsBefore = Header->VisibleTabCount();
        EXPECT_EQ(Header->RequestNewTab_URL(QString::fromLatin1(row.Address)), row.Result);
        if (row.Type == 0) {
            EXPECT_EQ(Header->VisibleTabCount(), tabsBefore);
            continue;
        }
        ASSERT_EQ(Header->VisibleTabCount(), tabsBefore + 1);
        TBrowserTabPage* page = Tabs().back();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->PageType(), row.Type);
        TFakePanel* fake = FakeOf(page);
        ASSERT_NE(fake, nullptr);
        EXPECT_EQ(fake->Opened.join(u' '), QString::fromLatin1(row.Opened));
        EXPECT_EQ(fake->DomainValue, QString::fromLatin1(row.Domain));
        EXPECT_EQ(fake->Queries, *row.Domain != 0 ? 1 : 0);
        EXPECT_EQ(fake->MailTo, QString::fromLatin1(row.MailTo));
    }
    EXPECT_EQ(Warnings, 0) << "no request by address warns";
}

TEST_F(NewTabRequestsTest, ALinkFromAMessageOpensOnlyAfterTheUserAgrees) {
    Body->SetInitialized(true);
    WarningAnswer = false;
    EXPECT_FALSE(Header->RequestNewTab_Web(24, QStringLiteral("https://a.example/"), QString(), QString(),
                                           false, true, false, -1));
    EXPECT_FALSE(Body->RequestNewTab_EmailMessageEditor(QStringLiteral("mailto:a@example.org"), true));
    EXPECT_EQ(Header->VisibleTabCount(), 0);
    EXPECT_EQ(Warnings, 2);

    WarningAnswer = true;
    EXPECT_TRUE(Header->RequestNewTab_Web(24, QStringLiteral("https://a.example/"), QString(), QString(),
                                          false, true, false, -1));
    EXPECT_TRUE(Body->RequestNewTab_EmailMessageEditor(QStringLiteral("mailto:a@example.org"), true));
    EXPECT_EQ(TabTypes(), (std::vector<int32_t> {24, 10}));
}

TEST_F(NewTabRequestsTest, TheAddButtonOpensNothingUntilTheFirstTabsHaveOpened) {
    SetSetting(u"DefaultWebBrowserEngine", 1);
    EXPECT_EQ(Header->AddNewTab(0, 0), -1);
    EXPECT_FALSE(Header->RequestNewTab_Whois(QStringLiteral("example.org")));
    EXPECT_EQ(Header->VisibleTabCount(), 0);
    Body->SetInitialized(true);
    EXPECT_GT(Header->AddNewTab(0, 0), 0);
    EXPECT_GT(Header->AddNewTab(16, 0), 0);
    EXPECT_EQ(TabTypes(), (std::vector<int32_t> {22, 16})) << "type 0 is the web kind of the settings";
    EXPECT_FALSE(Header->RequestNewTab_DNS(QString())) << "an empty domain opens nothing";
    EXPECT_EQ(Header->VisibleTabCount(), 2);
}

TEST_F(NewTabRequestsTest, ATextTabShowsTheLinesUnderTheSourceCaption) {
    Body->SetInitialized(true);
    const QStringList lines {QStringLiteral("<p>")};
    EXPECT_TRUE(Body->RequestNewTab_Text(&lines, QStringLiteral("https://a.example/")));
    auto* page = qobject_cast<TTextTabPage*>(Tabs().back());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Text(), QStringLiteral("<p>"));
    EXPECT_EQ(page->GetTabCaption(page->PageID()), QStringLiteral("HTML source : https://a.example/"));
}

TEST_F(NewTabRequestsTest, APageAsksForANewTabThroughItsPostedRequest) {
    Body->SetInitialized(true);
    ASSERT_TRUE(Header->RequestNewTab_FTP(QStringLiteral("ftp://a.example/")));
    TBrowserTabPage* first = Tabs().front();
    first->SendOpenNewTab(4, true);
    EXPECT_EQ(TabTypes(), (std::vector<int32_t> {16})) << "nothing happens inside the page's own event";
    ASSERT_TRUE(SpinUntil([&] { return TabTypes() == std::vector<int32_t> {4}; }));
}

} // namespace
