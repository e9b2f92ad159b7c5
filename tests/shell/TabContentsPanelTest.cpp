/*
 * Checks the base panel of a tab's contents through a small test subclass, both alone and inside a
 * real tab set. Panels without a page show the neutral answers, the wrapping counters, the search
 * addresses and the error texts; TTabSet builds a header, a body and one page for whatever needs a
 * tab. AfterCreation matters throughout: status, delay and response text are kept only once it has
 * run. The pending response text is state that reading uses up, so the order of reads and writes
 * in these tests is part of what they check.
 */
#include "shell/TabContentsPanel.h"

#include <memory>
#include <thread>
#include <vector>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/gui/Canvas.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"
#include "ui/TabBody.h"
#include "ui/TabHeader.h"
#include "ui/TabPage.h"

namespace {

// A panel kind with its own error texts and a chosen search engine.
class TTestPanel : public TTabContentsPanel {
public:
    using TTabContentsPanel::TTabContentsPanel;
    [[nodiscard]] int32_t SelectedSearchEngine() const override { return Engine; }
    void GetErrorText(int32_t /*aCode*/, QString& aText) const override { aText = ErrorText; }
    // Carries the code, so a test can see that it was passed on: 4 gives "Error 4".
    void GetErrorCaption(int32_t aCode, QString& aText) const override {
        aText = QStringLiteral("Error %1").arg(aCode);
    }
    int32_t Engine = 0;
    QString ErrorText;
};

// A page of a real tab set holding one panel.
struct TTabSet {
    // Header and body must know each other before a page is added, and the panel needs that page
    // as its parent. Window owns the widgets through Qt's parent links, so the plain pointers
    // below own nothing.
    TTabSet() {
        Window.resize(800, 300);
        Header = new TTabHeader(&Window);
        Header->setGeometry(0, 0, 800, 28);
        Body = new TTabBody(&Window);
        Body->setGeometry(0, 28, 800, 272);
        Header->SetTabBody(Body);
        Body->SetTabHeader(Header);
        // No waiting after a close by default; the destruction test raises this for itself.
        Body->SetDestructionDelayMs(0);
        Header->AfterConstruction();
        Header->AfterCreation();
        Body->AfterConstruction();
        Window.show();
        int32_t id = -1;
        int32_t position = -1;
        // Only EXPECT works in a constructor, as a gtest ASSERT returns from the function with a
        // value-less return. A test that relies on the page therefore checks Page itself.
        EXPECT_TRUE(Header->AddPageType(1, true, id, position, QStringLiteral("first"), 3, false));
        Page = Body->PageOfID(id);
        Panel = new TTestPanel(Page);
        Panel->AfterCreation();
    }
    QWidget Window;
    TTabHeader* Header = nullptr;
    TTabBody* Body = nullptr;
    TTabPage* Page = nullptr;
    TTestPanel* Panel = nullptr;
};

} // namespace

TEST(TabContentsPanelTest, LockedValuesAreNeutralUntilTheLocksExist) {
    // AfterCreation is left out on purpose, so the three setters below run before there is a lock
    // and their values are dropped.
    TTestPanel panel;
    panel.SetStatus(TTabContentsPanel::StatusBusy);
    panel.SetDelayed(true);
    panel.SetResponseText(QStringLiteral("lost"));
    EXPECT_EQ(panel.Status(), TTabContentsPanel::StatusIdle) << "initialising, but there is no lock yet";
    EXPECT_FALSE(panel.Delayed());
    EXPECT_TRUE(panel.ResponseText().isEmpty());

    panel.AfterCreation();
    // The busy status set earlier was not stored for later: the panel comes out of AfterCreation
    // idle.
    EXPECT_EQ(panel.Status(), TTabContentsPanel::StatusIdle);
    panel.SetStatus(TTabContentsPanel::StatusBusy);
    panel.SetDelayed(true);
    EXPECT_EQ(panel.Status(), TTabContentsPanel::StatusBusy);
    EXPECT_TRUE(panel.Delayed());
    panel.UpdateStatus(true);
    EXPECT_EQ(panel.Status(), TTabContentsPanel::StatusIdle);
}

TEST(TabContentsPanelTest, ResponseTextIsHandedOverOnce) {
    TTestPanel panel;
    panel.AfterCreation();
    std::thread worker([&] { panel.SetResponseText(QStringLiteral("550 mailbox unavailable")); });
    // Joined before the read, so the text set on the worker thread is surely there for this one.
    worker.join();
    EXPECT_EQ(panel.ResponseText(), QStringLiteral("550 mailbox unavailable"));
    // The first read took the text, so the second finds nothing.
    EXPECT_TRUE(panel.ResponseText().isEmpty());
}

TEST(TabContentsPanelTest, WaitFramesAndProgressStepsWrap) {
    TTestPanel panel;
    // Eight steps from 0 lead back to 0, so the wait frames run from 0 to 7.
    for (int32_t i = 1; i <= 8; ++i)
        EXPECT_TRUE(panel.IncWaitStatus());
    EXPECT_EQ(panel.WaitStatus(), 0);
    panel.IncWaitStatus();
    EXPECT_EQ(panel.WaitStatus(), 1);
    // Progress has one step more than the wait frames, 0 to 8, and wraps after nine.
    for (int32_t i = 1; i <= 9; ++i)
        EXPECT_TRUE(panel.IncProgressStatus());
    EXPECT_EQ(panel.ProgressStatus(), 0);

    struct TCase {
        int32_t Pct;
        int32_t Stored;
        int32_t Step;
    };
    // Percentages are first held to 0 to 100. The expected step agrees with percent * 9 / 100
    // rounded down and at most 8: 22 gives 198 / 100 = 1, 23 gives 207 / 100 = 2, and 100 would
    // give 9 but stays at 8. The pairs sit on both sides of such borders.
    const std::vector<TCase> cases = {
        {.Pct = -5, .Stored = 0, .Step = 0},    {.Pct = 0, .Stored = 0, .Step = 0},
        {.Pct = 11, .Stored = 11, .Step = 0},   {.Pct = 12, .Stored = 12, .Step = 1},
        {.Pct = 22, .Stored = 22, .Step = 1},   {.Pct = 23, .Stored = 23, .Step = 2},
        {.Pct = 88, .Stored = 88, .Step = 7},   {.Pct = 89, .Stored = 89, .Step = 8},
        {.Pct = 100, .Stored = 100, .Step = 8}, {.Pct = 250, .Stored = 100, .Step = 8},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pct);
        panel.SetProgressPct(c.Pct);
        EXPECT_EQ(panel.ProgressStatusPct(), c.Stored);
        EXPECT_EQ(panel.ProgressStatus(), c.Step);
    }
}

TEST(TabContentsPanelTest, PanelOutsideATabPageAnswersNeutralValues) {
    QWidget form;
    auto* panel = new TTestPanel(&form);
    panel->AfterCreation();
    EXPECT_EQ(panel->PageID(), -1);
    EXPECT_EQ(panel->PageIndex(), -1);
    EXPECT_EQ(panel->TabCount(), 0);
    // The neutral page selection is 0, unlike the -1 for a page's own number and index.
    EXPECT_EQ(panel->SelectedPageID(), 0);
    EXPECT_EQ(panel->GetTabColor(0), clNone);
    // Start at 5 to show that a refused OpenNewTab still writes -1 to both.
    int32_t id = 5;
    int32_t position = 5;
    EXPECT_FALSE(panel->OpenNewTab(id, position, true, 1));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(position, -1);
    EXPECT_EQ(panel->TabContentsParent(), nullptr);
    // A panel placed directly in another one finds it as its contents parent; the plain form above
    // does not count as one.
    auto* inner = new TTestPanel(panel);
    EXPECT_EQ(inner->TabContentsParent(), panel);
}

TEST(TabContentsPanelTest, PanelInATabPageReachesItsPageAndTabSet) {
    TTabSet set;
    ASSERT_NE(set.Page, nullptr);
    // The selection may arrive only after events have run, so the test waits for it before asking
    // the panel.
    ASSERT_TRUE(SpinUntil([&] { return set.Header->SelectedPageID() == set.Page->PageID(); }));
    EXPECT_EQ(set.Panel->PageID(), set.Page->PageID());
    EXPECT_EQ(set.Panel->PageIndex(), 0);
    EXPECT_EQ(set.Panel->TabName(), QStringLiteral("first"));
    EXPECT_EQ(set.Panel->DefaultTask(), 3);
    EXPECT_TRUE(set.Panel->SelectedPage());
    EXPECT_EQ(set.Panel->SelectedPageID(), set.Page->PageID());
    int32_t id = -1;
    int32_t position = -1;
    ASSERT_TRUE(set.Panel->OpenNewTab(id, position, false, 1));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(set.Panel->TabCount(), 2);
}

TEST(TabContentsPanelTest, PageWaitingForDestructionDrawsNoIconAndOpensNoTab) {
    TTabSet set;
    // A minute keeps the closed page in its waiting state while the checks below run; with the
    // set's delay of 0 it could be gone already.
    set.Body->SetDestructionDelayMs(60000);
    set.Panel->StatusPics.fill(QImage(16, 16, QImage::Format_RGB32));
    // The pictures share one buffer after the fill above; painting this one detaches it and leaves
    // the others as they were.
    set.Panel->StatusPics[0].fill(Qt::red);
    set.Panel->SetStatus(TTabContentsPanel::StatusBusy);
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    plat::TCanvas canvas(image);
    EXPECT_TRUE(
        set.Panel->DrawIcon(canvas, set.Page->PageID(), plat::RECT {0, 0, 15, 15}, plat::RECT {0, 0, 63, 63}))
        << "a busy panel draws its wait frame";

    // Opened before the close, so the first page is not the only one when it goes. It also shows
    // that this panel can open tabs until then.
    int32_t second = -1;
    int32_t position = -1;
    ASSERT_TRUE(set.Panel->OpenNewTab(second, position, false, 1));
    set.Header->ClosePageID(set.Page->PageID(), true, false);
    ASSERT_TRUE(set.Panel->WaitingDestruction());
    // The same page and canvas as in the draw that succeeded; the close is what came between.
    EXPECT_FALSE(set.Panel->DrawIcon(canvas, set.Page->PageID(), plat::RECT {20, 0, 35, 15},
                                     plat::RECT {0, 0, 63, 63}));
    EXPECT_FALSE(set.Panel->OpenNewTab(second, position, false, 1));
    // Ends the minute-long wait before the set leaves scope, so no destruction is still pending
    // while its widgets go.
    set.Body->CancelDelayedDestruction();
}

TEST(TabContentsPanelTest, SearchAddressesOfEveryEngine) {
    struct TCase {
        int32_t Engine;
        const char* Address;
    };
    // Engine 0 has no address until a host is set for it, and numbers outside the known engines,
    // such as 9 and -1, give an empty one.
    const std::vector<TCase> cases = {
        {.Engine = 0, .Address = ""},
        {.Engine = 1, .Address = "https://www.google.com/search?q=blue+whale"},
        {.Engine = 2, .Address = "https://www.bing.com/search?q=blue+whale"},
        {.Engine = 3, .Address = "https://yandex.com/search?text=blue+whale"},
        {.Engine = 4, .Address = "https://www.baidu.com/s?ie=utf-8&wd=blue+whale"},
        {.Engine = 5, .Address = "https://search.yahoo.com/search?p=blue+whale"},
        {.Engine = 6, .Address = "https://duckduckgo.com/?q=blue+whale"},
        {.Engine = 7, .Address = "https://www.startpage.com/do/search?query=blue+whale"},
        {.Engine = 8, .Address = "https://www.qwant.com/?q=blue+whale"},
        {.Engine = 9, .Address = ""},
        {.Engine = -1, .Address = ""},
    };
    // Addresses know their scheme through the name tables, as in the program.
    const TScopedLookupLists tables;
    TTestPanel panel;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Engine);
        panel.Engine = c.Engine;
        // White space around the words is trimmed away, and the space between them becomes "+".
        EXPECT_EQ(panel.SearchQueryURL(QStringLiteral(" \t blue whale \r\n")).toStdString(), c.Address);
    }
    panel.Engine = 1;
    // Unescaped, "&" or "#" would end the query value early. The accented letter becomes its two
    // UTF-8 bytes, C3 and A9.
    EXPECT_EQ(panel.SearchQueryURL(QStringLiteral("a&b=c #1 caf\u00e9")).toStdString(),
              "https://www.google.com/search?q=a%26b%3Dc+%231+caf%C3%A9")
        << "the query value is escaped as UTF-8";

    // The host is static and shared by all panels, so it outlives this one. It is emptied again
    // below to keep engine 0 without an address for other tests.
    TTabContentsPanel::SetSearchHost(0, QStringLiteral("search.example.org"));
    panel.Engine = 0;
    EXPECT_EQ(panel.SearchQueryURL(QStringLiteral("x")).toStdString(),
              "https://search.example.org/search?q=x");
    TTabContentsPanel::SetSearchHost(0, QString());
}

TEST(TabContentsPanelTest, StatusErrorsCarryThePendingResponseOnce) {
    TTestPanel panel;
    panel.AfterCreation();
    QString caption;
    QString text;

    panel.SetResponseText(QStringLiteral("421 too many connections"));
    EXPECT_FALSE(panel.ComposeStatusError(-1, caption, text));
    // This check itself uses up the text, which is why it is set again before the next call.
    EXPECT_EQ(panel.ResponseText(), QStringLiteral("421 too many connections"))
        << "a negative code takes nothing";

    panel.SetResponseText(QStringLiteral("421 too many connections"));
    ASSERT_TRUE(panel.ComposeStatusError(4, caption, text));
    EXPECT_EQ(caption, QStringLiteral("Error 4"));
    EXPECT_EQ(text, QStringLiteral("421 too many connections"))
        << "an empty error text shows the response alone";
    // The string still holds the first message here, so the empty result shows that it is
    // overwritten.
    ASSERT_TRUE(panel.ComposeStatusError(4, caption, text));
    EXPECT_TRUE(text.isEmpty()) << "the first message took the response";

    panel.ErrorText = QStringLiteral("Cannot connect.");
    panel.SetResponseText(QStringLiteral("421 too many connections"));
    ASSERT_TRUE(panel.ComposeStatusError(4, caption, text));
    // With both parts present the panel's own text comes first, then a blank line, then the
    // server's response.
    EXPECT_EQ(text, QStringLiteral("Cannot connect.\r\n\r\n421 too many connections"));
}
