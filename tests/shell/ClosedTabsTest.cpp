// Closing tabs: the records of recently closed tabs and reopening them, the saving of the open tabs
// at the end (never a private one), and the hub's panel updates decoded for the right tabs.
#include "shell/BrowserTabHeader.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "TabSetFixture.h"
#include "ui/ChildForm.h"
#include "storage/settings/TabInfoList.h"
#include "support/Printers.h"

namespace {

// Recorded for a closed tab that has no colour of its own. It has bits set above the 24 of a
// colour such as 0x00FF00, so it cannot be confused with one.
constexpr uint32_t NoColor = 0x1FFFFFFF;

// The parts of a closed tab's record that the tests compare. The defaulted comparison lets whole
// vectors be checked at once, order included.
struct TRecord {
    int32_t Type = 0;
    QString URI;
    uint32_t Color = 0;
    bool operator==(const TRecord&) const = default;
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside TRecord.
// Without it a failed comparison would print raw bytes.
void PrintTo(const TRecord& aRecord, std::ostream* aOut) {
    *aOut << "{" << aRecord.Type << ", " << aRecord.URI.toStdString() << ", " << std::hex << aRecord.Color
          << "}";
}

class ClosedTabsTest : public TabSetTest {
protected:
    // The base fixture creates the body, so it can be marked as initialized only afterwards. A
    // test that wants the start-up pages takes the mark away again.
    void SetUp() override {
        TabSetTest::SetUp();
        Body->SetInitialized(true);
    }

    // Relies on a new tab being added at the end of the strip. It returns the page's ID and not
    // its index, because indexes shift as other tabs close. The check is not fatal, since the
    // function returns a value.
    int32_t OpenWeb(int32_t aType, const char* aAddress) {
        EXPECT_TRUE(Header->RequestNewTab_Web(aType, QString::fromLatin1(aAddress), QString(), QString(),
                                              false, false, false, -1));
        return Tabs().back()->PageID();
    }

    // A page goes away some time after the request, so this spins until there is exactly one page
    // fewer. Without the wait, the next call could take its starting count while this page is
    // still there.
    void Close(int32_t aPageID) {
        const int32_t pages = Body->PageListCount();
        Header->ClosePageID(aPageID, true, false);
        ASSERT_TRUE(SpinUntil([&] { return Body->PageListCount() == pages - 1; }));
    }

    // Copies the header's list in its own order, which puts the tab closed first at the front.
    [[nodiscard]] std::vector<TRecord> Records() const {
        std::vector<TRecord> records;
        const TTabInfoList& list = Header->ClosedPages();
        for (int32_t i = 0; i < list.Count(); ++i)
            records.push_back({list.Items[i]->FPageType, list.Items[i]->FURI, list.Items[i]->FColor});
        return records;
    }
};

TEST_F(ClosedTabsTest, ClosedTabsAreRecordedWithTheirOwnColourAndReopenNewestFirst) {
    // This tab is never closed, so the strip does not run empty while the other three go.
    OpenWeb(24, "https://stays.example/");
    const int32_t a = OpenWeb(24, "https://a.example/");
    const int32_t b = OpenWeb(1, "https://b.example/");
    const int32_t c = OpenWeb(24, "https://c.example/");
    // Colours are set by position while the test keeps IDs, so the position is looked up at the
    // moment of use.
    Header->SetTabColor(Body->PageOfID(b)->PageIndex(), 0x00FF00);
    // A tab in one of the strip's own colours counts as uncoloured.
    Header->SetTabColor(Body->PageOfID(c)->PageIndex(), Header->NormalBkg);
    Close(a);
    Close(b);
    Close(c);
    const std::vector<TRecord> closed = {
        {24, QStringLiteral("https://a.example/"), NoColor},
        {1, QStringLiteral("https://b.example/"), 0x00FF00},
        {24, QStringLiteral("https://c.example/"), NoColor},
    };
    ASSERT_EQ(Records(), closed);

    // Reopening takes records from the end of the list: the first two calls consume c and b, which
    // leaves a alone in it.
    ASSERT_TRUE(Header->ReopenClosedTab());
    ASSERT_TRUE(Header->ReopenClosedTab());
    EXPECT_EQ(Records(), std::vector<TRecord>(closed.begin(), closed.begin() + 1));
    ASSERT_TRUE(Header->ReopenClosedTab());
    EXPECT_FALSE(Header->CanReopenTabs());
    EXPECT_FALSE(Header->ReopenClosedTab());

    const std::vector<TBrowserTabPage*> tabs = Tabs();
    ASSERT_EQ(tabs.size(), 4U);
    std::vector<TRecord> reopened;
    // Starts at 1 to skip the tab that stayed open. The reopened ones follow it in the order of
    // reopening, which is the reverse of their closing.
    for (size_t i = 1; i < tabs.size(); ++i)
        reopened.push_back({tabs[i]->PageType(), tabs[i]->URI(),
                            static_cast<uint32_t>(Header->GetTabColor(tabs[i]->PageIndex()))});
    // A tab recorded with NoColor comes back in the strip's normal background, so that special
    // value never appears as a tab's colour.
    EXPECT_EQ(reopened, (std::vector<TRecord> {
                            {24, QStringLiteral("https://c.example/"), uint32_t(Header->NormalBkg)},
                            {1, QStringLiteral("https://b.example/"), 0x00FF00},
                            {24, QStringLiteral("https://a.example/"), uint32_t(Header->NormalBkg)}}));
}

TEST_F(ClosedTabsTest, EditorsAndTabsClosedOnTheWayOutAreNotRecorded) {
    OpenWeb(24, "https://stays.example/");
    ASSERT_TRUE(Header->RequestNewTab_EmailMessageEditor(QStringLiteral("mailto:a@example.org"), false));
    Close(Tabs().back()->PageID());
    EXPECT_TRUE(Records().empty()) << "a closed mail editor cannot be reopened";

    const int32_t web = OpenWeb(24, "https://b.example/");
    // From here on a closing tab counts as part of the browser's exit. The page is an ordinary web
    // tab that would otherwise be recorded, so the flag alone accounts for the empty list.
    Header->SetClosingBrowser(true);
    Close(web);
    EXPECT_TRUE(Records().empty());
}

TEST_F(ClosedTabsTest, ADuplicateOpensTheSameKindAndAddressInTheBackground) {
    OpenWeb(24, "https://a.example/x");
    // The telnet tab separates the original from its copy: the types 24, 7, 24 show that the
    // duplicate goes to the end of the strip and not next to its source.
    ASSERT_TRUE(Header->RequestNewTab_Telnet(QStringLiteral("telnet://h.example")));
    Header->ShowPageID(Tabs().front()->PageID());
    // Selecting a page takes effect later, and the duplicate is made of the selected tab, so the
    // test has to wait for the first one to be in front.
    ASSERT_TRUE(SpinUntil([&] { return Header->SelectedPageID() == Tabs().front()->PageID(); }));
    EXPECT_TRUE(Header->SelectedCanDuplicate());
    ASSERT_TRUE(Header->DuplicateLastSelectedTab());
    ASSERT_EQ(TabTypes(), (std::vector<int32_t> {24, 7, 24}));
    EXPECT_EQ(Tabs().back()->URI(), QStringLiteral("https://a.example/x"));
    EXPECT_EQ(Header->SelectedPageID(), Tabs().front()->PageID());
}

TEST_F(ClosedTabsTest, PrivateTabsNeverReachTheSettingsStoresFile) {
    // With this start-up task the open tabs are saved for the next start. The test on another
    // start-up task shows that a different value deletes them.
    SetSetting(u"BrowserStartupTask", 1);
    OpenWeb(24, "https://kept.example/");
    OpenWeb(25, "https://secret.example/");
    OpenWeb(23, "https://hidden-ie.example/");
    ASSERT_TRUE(Header->RequestNewTab_FTP(QStringLiteral("ftp://files.example/")));
    Header->SaveOpenTabs();
    // The hub is stopped before the file is opened, so no write of its own can still change the
    // rows being read.
    StopHub();

    // The store keeps addresses encrypted, so the kinds of its rows tell what was written.
    const QString file = QDir(FAppDataFolder).filePath(QStringLiteral("settings.db"));
    sqlite3* db = nullptr;
    // Opened read-only, SQLite does not create a missing file, so a wrong path fails here and does
    // not pass as an empty database.
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK)
        << file.toStdString();
    std::vector<int32_t> storedTypes;
    sqlite3_stmt* statement = nullptr;
    // Sorted by the stored position, the types come out in the order of the strip: 24 for the web
    // tab, then 16 for the FTP one.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT tabs_type FROM tabs ORDER BY tabs_index;", -1, &statement, nullptr),
        SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW)
        storedTypes.push_back(sqlite3_column_int(statement, 0));
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    EXPECT_EQ(storedTypes, (std::vector<int32_t> {24, 16})) << "no private tab (23, 25) is written";

    StartHub();
    // The settings are the hub's own, not the store's, in these tests.
    SetSetting(u"BrowserStartupTask", 1);
    Header->CopyParameters(QStringList());
    for (TBrowserTabPage* page : Tabs())
        Close(page->PageID());
    // Puts the body back in the state before its first page, so that AddInitialPage restores the
    // saved tabs. The types 24 and 16 return, with no trace of the two private tabs.
    Body->SetInitialized(false);
    Header->AddInitialPage();
    EXPECT_EQ(TabTypes(), (std::vector<int32_t> {24, 16}));
}

TEST_F(ClosedTabsTest, AnotherStartupTaskDeletesTheSavedTabs) {
    TTabInfoList saved;
    ASSERT_TRUE(saved.AddItem(-1, 24, 0, QStringLiteral("https://old.example/"), NoColor));
    // Stored directly through the hub and without an open tab. The restart and the count of 1 then
    // prove that the row really reached the store, so the 0 at the end means a deletion.
    ASSERT_TRUE(Hub()->SaveOpenTabInfo(&saved));
    StartHub();
    ASSERT_EQ(Hub()->TabInfoCount(), 1);
    SetSetting(u"BrowserStartupTask", 2);
    OpenWeb(24, "https://now.example/");
    // With task 2 this call clears the saved list and does not add the tab that is open now. The
    // hub is started anew so that the count comes from the store.
    Header->SaveOpenTabs();
    StartHub();
    EXPECT_EQ(Hub()->TabInfoCount(), 0);
}

TEST_F(ClosedTabsTest, TheCloseQueryOfSeveralTabsAsksSavesAndClosesThemOneByOne) {
    SetSetting(u"BrowserStartupTask", 1);
    OpenWeb(24, "https://a.example/");
    OpenWeb(24, "https://b.example/");
    int32_t asked = 0;
    bool answer = false;
    // Captures the answer by reference, so changing the variable later changes what the same
    // callback replies.
    Header->OnConfirmExit = [&] {
        ++asked;
        return answer;
    };
    EXPECT_FALSE(Header->CloseQuery(false));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Header->VisibleTabCount(), 2) << "declining keeps every tab";

    answer = true;
    // Even a confirmed query returns false, because the tabs are closed asynchronously and the
    // window has to stay until they are gone.
    EXPECT_FALSE(Header->CloseQuery(false)) << "the tabs close first, one by one";
    ASSERT_TRUE(SpinUntil([&] { return Header->VisibleTabCount() == 0; }));
    StartHub();
    // The count is still 2 although both tabs have closed, so they were saved before the first of
    // them went.
    EXPECT_EQ(Hub()->TabInfoCount(), 2);
}

// Tabs to MustClose describe the situation and Answer is what the user would reply. Asked tells
// whether the question has to appear at all, and MayClose is the expected result of ConfirmClose.
struct TConfirmCase {
    const char* Name;
    int32_t Tabs;
    bool DialogShowing;
    bool AskSetting;
    bool MustClose;
    bool Answer;
    bool Asked;
    bool MayClose;
};

TEST_F(ClosedTabsTest, TheExitConfirmationAsksForSeveralTabsOrADialogWhenTheSettingSays) {
    // The question needs the setting on, no forced close, and either more than one tab or a
    // visible dialog. The last row has a single tab and is asked only because of its dialog, while
    // the first row has neither reason and may close unasked.
    const TConfirmCase cases[] = {
        {"OneTabNeedsNoQuestion", 1, false, true, false, false, false, true},
        {"TwoTabsDeclined", 2, false, true, false, false, true, false},
        {"TwoTabsConfirmed", 2, false, true, false, true, true, true},
        {"TheSettingIsOff", 2, false, false, false, false, false, true},
        {"AForcedCloseAsksNothing", 2, false, true, true, false, false, true},
        {"ADialogShowsBesideOneTab", 1, true, true, false, false, true, false},
    };
    for (const TConfirmCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row starts from an empty strip, so the tabs left by the row before are closed
        // first.
        for (TBrowserTabPage* page : Tabs())
            Close(page->PageID());
        for (int32_t i = 0; i < c.Tabs; ++i)
            OpenWeb(24, "https://a.example/");
        (void)Hub()->Settings().SetValue(u"AskCloseSeveralTabs", TSettingValue(c.AskSetting));
        ASSERT_EQ(Hub()->Settings().Values().AskCloseSeveralTabs, c.AskSetting);
        // A child of the main window that exists for one pass of the loop, so a dialog shown for
        // one row cannot influence the next.
        TChildForm dialog(&Window);
        dialog.setVisible(c.DialogShowing);
        int32_t asked = 0;
        Header->OnConfirmExit = [&] {
            ++asked;
            return c.Answer;
        };
        EXPECT_EQ(Header->ConfirmClose(c.MustClose), c.MayClose);
        // Counts the calls, which catches a question asked twice as well as one that is missing.
        EXPECT_EQ(asked, c.Asked ? 1 : 0);
        EXPECT_EQ(Header->VisibleTabCount(), c.Tabs) << "asking closes nothing";
    }
    // A question that fails keeps everything open, as a No does.
    OpenWeb(24, "https://b.example/");
    // The return type has to be written out, since a body that only throws would be deduced as
    // void. The exception must not leave ConfirmClose or CloseQuery. The last row left one tab and
    // one more was opened, so there are two and the question is due.
    Header->OnConfirmExit = []() -> bool { throw std::runtime_error("the dialog failed"); };
    EXPECT_FALSE(Header->ConfirmClose(false));
    EXPECT_FALSE(Header->CloseQuery(false));
    EXPECT_EQ(Header->VisibleTabCount(), 2);
}

TEST_F(ClosedTabsTest, TheSelectedTabsCaptionIsToldWhenItChanges) {
    const int32_t first = OpenWeb(24, "https://a.example/");
    const int32_t second = OpenWeb(24, "https://b.example/");
    FakeOf(qobject_cast<TBrowserTabPage*>(Body->PageOfID(first)))->Caption = QStringLiteral("First page");
    FakeOf(qobject_cast<TBrowserTabPage*>(Body->PageOfID(second)))->Caption = QStringLiteral("Second page");
    // Selected before the callback is installed, so what is told about the first page afterwards
    // comes from a refresh and not from this switch.
    Header->ShowPageID(first);
    ASSERT_TRUE(SpinUntil([&] { return Header->SelectedPageID() == first; }));
    // The strip's own poll may tell a change first; each change is told once, whoever asks.
    QStringList told;
    Header->OnSelectedCaptionChanged = [&](const QString& aCaption) { told.append(aCaption); };
    // The second call finds the caption unchanged and has to stay silent. A repeated "First page"
    // would show in the list compared at the end.
    Header->RefreshIfNeeded();
    Header->RefreshIfNeeded();
    Header->ShowPageID(second);
    ASSERT_TRUE(SpinUntil([&] { return Header->SelectedPageID() == second; }));
    Header->RefreshIfNeeded();
    // The page's own title changes while it is in front.
    FakeOf(qobject_cast<TBrowserTabPage*>(Body->PageOfID(second)))->Caption = QStringLiteral("Renamed");
    Header->RefreshIfNeeded();
    EXPECT_EQ(told, (QStringList {QStringLiteral("First page"), QStringLiteral("Second page"),
                                  QStringLiteral("Renamed")}));
}

// A page's drain draws the strip again: the main window's title takes the new caption then, not on
// the strip's next hover poll, and only once.
TEST_F(ClosedTabsTest, TheSelectedTabsNewCaptionIsToldAsTheStripDrawsIt) {
    const int32_t id = OpenWeb(24, "https://a.example/");
    Header->ShowPageID(id);
    ASSERT_TRUE(SpinUntil([&] { return Header->SelectedPageID() == id; }));
    TFakePanel* page = FakeOf(qobject_cast<TBrowserTabPage*>(Body->PageOfID(id)));
    page->Caption = QStringLiteral("https://a.example/");
    QStringList told;
    Header->OnSelectedCaptionChanged = [&](const QString& aCaption) { told.append(aCaption); };
    // Settles the starting point: the current caption is told here, so the next entry can come
    // only from the new title.
    Header->RefreshTabs(false);
    page->Caption = QStringLiteral("Loaded title");
    // The event loop is not run between the change and the comparison, so the strip's timer has no
    // chance to report the title. The first call tells it and the second adds nothing.
    Body->RefreshTabs();
    Body->RefreshTabs();
    EXPECT_EQ(told, (QStringList {QStringLiteral("https://a.example/"), QStringLiteral("Loaded title")}));
}

// The hub's report of a scheduled check: the kind in the top four bits of wParam, the new items in
// the low 28, the job in lParam.
TEST_F(ClosedTabsTest, APanelUpdateReachesEveryTabOfItsKindOnly) {
    // Two tabs of type 2 for mail, one of type 3 for news, one of type 4 for feeds, and a web tab
    // that no update is meant for. The checks below address them by this order.
    for (int32_t type : {2, 2, 3, 4, 24}) {
        int32_t id = -1;
        int32_t position = -1;
        ASSERT_TRUE(Header->AddPageType(type, true, id, position, QString(), 0, false));
    }
    struct TCase {
        const char* Name;
        plat::WPARAM WParam;
        plat::LPARAM LParam;
        std::vector<TFakePanel::TJob> Mail;
        std::vector<TFakePanel::TJob> News;
        std::vector<TFakePanel::TJob> Feeds;
    };
    // For 0xA0000003 with lParam 7, the top digit A selects mail and the rest leaves 3 items, so
    // both mail tabs record job 7 with 3. In 0xC000000A the kind is C and the count is 10. The
    // count of 0x0FFFFFFF fills all 28 bits and must not spill into the kind. The kinds 3 and 0
    // match no tab and are dropped.
    const TCase cases[] = {
        {"mail", 0xA0000003, 7, {{7, 3}}, {}, {}},
        {"news", 0x80000001, 9, {}, {{9, 1}}, {}},
        {"feeds", 0xC000000A, 2, {}, {}, {{2, 10}}},
        {"the largest count", 0xAFFFFFFF, 1, {{1, 0x0FFFFFFF}}, {}, {}},
        {"an unknown kind", 0x30000003, 7, {}, {}, {}},
        {"no kind", 0x00000005, 7, {}, {}, {}},
    };
    for (const TCase& row : cases) {
        SCOPED_TRACE(row.Name);
        // The fakes collect jobs for as long as they live, so they are emptied before each
        // message.
        for (TBrowserTabPage* page : Tabs())
            FakeOf(page)->Jobs.clear();
        Body->PanelUpdateMessage(row.WParam, row.LParam);
        // The jobs are read right after the message without spinning, so the update has to reach
        // the panels within the call itself.
        const std::vector<TBrowserTabPage*> tabs = Tabs();
        EXPECT_EQ(FakeOf(tabs[0])->Jobs, row.Mail);
        EXPECT_EQ(FakeOf(tabs[1])->Jobs, row.Mail);
        EXPECT_EQ(FakeOf(tabs[2])->Jobs, row.News);
        EXPECT_EQ(FakeOf(tabs[3])->Jobs, row.Feeds);
        EXPECT_TRUE(FakeOf(tabs[4])->Jobs.empty());
    }
}

} // namespace
