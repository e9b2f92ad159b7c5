// The web panel base with a hub: the speed dial in place of the page and what a new tab starts with,
// the search suggestions under the search edit (answers made by the test, then a loopback peer), and
// the external address shown in the connection information.

#include <memory>
#include <optional>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "../ui/ModalScript.h"
#include "../ui/SimulatedInput.h"
#include "RecordingWebPanel.h"
#include "StoreHub.h"
#include "broker/hub/DownloadManager.h"
#include "broker/FakeMainWindowCore.h"
#include "broker/jobs/HubJobs.h"
#include "broker/jobs/JobAddresses.h"
#include "core/DataFolder.h"
#include "platform/base/Messages.h"
#include "shell/BookmarkExplorer.h"
#include "shell/BookmarkFolderSelector.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarMenus.h"
#include "shell/GDISpeedDialItem.h"
#include "shell/SpeedDialPanel.h"
#include "shell/WebBookmarks.h"
#include "shell/WebPanelList.h"
#include "storage/Bookmark.h"
#include "storage/SpeedDialItem.h"
#include "support/PeerProcess.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "ui/BkgTextEdt.h"
#include "ui/SearchEditEx.h"
#include "ui/URIEditEx.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging.
constexpr int LimitMs = 60000;

const QString AlphaURI = u"https://alpha.example/"_s;
const QString BetaURI = u"https://beta.example/page"_s;

QByteArray BitmapFile(QColor aColour) {
    QImage image(QSize(16, 16), QImage::Format_RGB32);
    image.fill(aColour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// A panel of the recording engine on a hub, shown on the screen.
std::unique_ptr<TRecordingEngine> ShowPanel(TDownloadManager* aHub) {
    auto panel = std::make_unique<TRecordingEngine>();
    panel->resize(1200, 800);
    panel->SetDownloadManager(aHub);
    panel->AfterCreation();
    panel->show();
    return panel;
}

// Types into the search edit as the user does, one change event per call.
void TypeSearch(TRecordingEngine& aPanel, const QString& aText) {
    aPanel.ButtonBar()->SearchEdit()->QueryEdit()->setText(aText);
}

// The speed dial on a hub with the bookmarks store, which keeps its entries.

class WebPanelSpeedDialTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FStoreHub = new TStoreHub({});
        ASSERT_TRUE(FStoreHub->Ready());
    }
    static void TearDownTestSuite() {
        delete FStoreHub;
        FStoreHub = nullptr;
    }

    void SetUp() override {
        ASSERT_NE(FStoreHub, nullptr);
        Hub()->SetSpeedDialCols(4);
        Hub()->SetSpeedDialRows(3);
        ASSERT_TRUE(Hub()->SetSpeedDialList({}));
        ASSERT_TRUE(Hub()->SetSpeedDialInfo(0, AlphaURI, u"Alpha"_s, BitmapFile(Qt::blue), {}, {},
                                            TSpeedDialItem::USEDIMG_FAVICON));
        ASSERT_TRUE(Hub()->SetSpeedDialInfo(5, BetaURI, u"Beta"_s, BitmapFile(Qt::red), {}, {},
                                            TSpeedDialItem::USEDIMG_FAVICON));
        FPanel = ShowPanel(Hub());
    }
    void TearDown() override { FPanel.reset(); }

    static TDownloadManager* Hub() { return FStoreHub->Hub(); }

    static void SetNewBrowserTab(int32_t aValue) {
        // A setting already at the value is left as it is, so the value is checked instead.
        (void)Hub()->Settings().SetValue(u"NewBrowserTab", aValue);
        ASSERT_EQ(Hub()->Settings().Values().NewBrowserTab, aValue);
    }

    // The centre of tile aIndex, in the speed dial's coordinates.
    [[nodiscard]] QPoint TileCentre(int32_t aIndex) const {
        const TGDISpeedDialItem* item = FPanel->SpeedDialPanel()->Item(aIndex);
        return {item->Left() + item->Width() / 2, item->Top() + item->Height() / 2};
    }

    static TStoreHub* FStoreHub;
    std::unique_ptr<TRecordingEngine> FPanel;
};

TStoreHub* WebPanelSpeedDialTest::FStoreHub = nullptr;

// How the test answers the bookmark folder selector: a folder to make under the top one and
// choose, then OK, or Cancel.
struct TSelectorAnswer {
    QString NewFolder;
    bool Cancel = false;
};

// Answers the bookmark folder selector about to show, once its folders are in.
void AnswerFolderSelector(const TSelectorAnswer& aAnswer) {
    WhenModal([aAnswer](QWidget* aModal) {
        auto* selector = qobject_cast<TBookmarkFolderSelector*>(aModal);
        ASSERT_NE(selector, nullptr) << "no folder selector showed";
        if (!SpinUntil([&] { return selector->Filled(); }, LimitMs) || aAnswer.Cancel) {
            selector->reject();
            return;
        }
        if (!aAnswer.NewFolder.isEmpty()) {
            selector->AddFolderNamed(aAnswer.NewFolder);
            static_cast<void>(SpinUntil(
                [&] {
                    const QTreeWidgetItem* chosen = selector->Tree()->currentItem();
                    return selector->Filled() && chosen != nullptr && chosen->text(0) == aAnswer.NewFolder &&
                           TBookmarkFolderSelector::FolderIDOf(chosen) > 0;
                },
                LimitMs));
        }
        static_cast<void>(selector->InsertBookmark());
    });
}

// Where the store filed the bookmark of an address.
struct TFiled {
    int32_t Folder = -1;
    uint64_t IconHash = 0;
};

// The bookmark of aURI in aFolder or a folder below it; none when no bookmark has it.
std::optional<TFiled> FindFiled(TBookmarkAccess& aStore, const QString& aURI, int32_t aFolder) {
    std::unique_ptr<TCommonBookmark> folder;
    bool replaced = false;
    if (!aStore.Bookmark_SelectParentBookmark(aFolder, folder, replaced) || folder == nullptr)
        return std::nullopt;
    for (int32_t i = 0; i < folder->FChildren.Count(); ++i) {
        const TCommonBookmark* child = folder->FChildren.Items[static_cast<size_t>(i)];
        if (child->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER) {
            if (const std::optional<TFiled> inner = FindFiled(aStore, aURI, child->FID))
                return inner;
        } else if (const auto* bookmark = dynamic_cast<const TBookmark*>(child);
                   bookmark && bookmark->URI() == aURI) {
            return TFiled {.Folder = aFolder, .IconHash = bookmark->FIconHash};
        }
    }
    return std::nullopt;
}

// The id of the top folder's sub-folder named aName; -1 when there is none.
int32_t SubFolderNamed(TBookmarkAccess& aStore, const QString& aName) {
    std::unique_ptr<TCommonBookmark> root;
    bool replaced = false;
    if (!aStore.Bookmark_SelectParentBookmark(aStore.Bookmark_RootBookmarkID(), root, replaced) ||
        root == nullptr)
        return -1;
    for (int32_t i = 0; i < root->FChildren.Count(); ++i) {
        const TCommonBookmark* child = root->FChildren.Items[static_cast<size_t>(i)];
        if (child->FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER && child->FName == aName)
            return child->FID;
    }
    return -1;
}

// Ctrl+D and the star ask for the folder: the bookmark lands where the user chose, and Cancel
// stores none. Every explorer of the window is refreshed then.
TEST_F(WebPanelSpeedDialTest, ABookmarkGoesIntoTheFolderChosenInTheSelector) {
    const struct {
        const char* Name;
        TSelectorAnswer Answer;
        bool Stored;
    } cases[] = {
        {.Name = "OK at the top folder", .Answer = {}, .Stored = true},
        {.Name = "A new sub-folder", .Answer = {.NewFolder = u"Chosen folder"_s}, .Stored = true},
        {.Name = "Cancel", .Answer = {.Cancel = true}, .Stored = false},
    };
    int32_t number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString page = u"https://chosen%1.example/"_s.arg(++number);
        AnswerFolderSelector(c.Answer);
        EXPECT_EQ(FPanel->AddBookmarkWithFolder(page, u"Chosen page"_s, 0x1234), c.Stored);
        TBookmarkAccess& store = Hub()->Bookmarks();
        const std::optional<TFiled> filed = FindFiled(store, page, store.Bookmark_RootBookmarkID());
        ASSERT_EQ(filed.has_value(), c.Stored);
        if (!filed)
            continue;
        const int32_t expected = c.Answer.NewFolder.isEmpty() ? store.Bookmark_RootBookmarkID()
                                                              : SubFolderNamed(store, c.Answer.NewFolder);
        EXPECT_GE(expected, 0);
        EXPECT_EQ(filed->Folder, expected) << "the bookmark is in the chosen folder";
        EXPECT_EQ(filed->IconHash, 0x1234U) << "the bookmark keeps the page's icon";
    }
}

TEST_F(WebPanelSpeedDialTest, ANewTabStartsWithWhatTheSettingAsks) {
    const struct {
        const char* Name;
        int32_t Setting;
        bool SpeedDial;
        QStringList Handlers;
        std::vector<TRecordingEngine::TOpened> Opened;
    } cases[] = {
        {.Name = "HomePage", .Setting = 0, .SpeedDial = false, .Handlers = {u"Home"_s}, .Opened = {}},
        {.Name = "SpeedDial", .Setting = 1, .SpeedDial = true, .Handlers = {}, .Opened = {}},
        {.Name = "Blank",
         .Setting = 2,
         .SpeedDial = false,
         .Handlers = {},
         .Opened = {{u"about:blank"_s, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FPanel = ShowPanel(Hub());
        SetNewBrowserTab(c.Setting);
        FPanel->LoadNewTabPage();
        EXPECT_EQ(FPanel->SpeedDialVisible(), c.SpeedDial);
        EXPECT_EQ(FPanel->ViewShown, !c.SpeedDial) << "the speed dial shows in place of the page";
        EXPECT_EQ(FPanel->Handlers, c.Handlers);
        EXPECT_EQ(FPanel->Opened, c.Opened);
    }
    SetNewBrowserTab(0);
}

TEST_F(WebPanelSpeedDialTest, TheMenusSpeedDialEntryAddsThePageAtItsPosition) {
    QMenu* dial =
        FPanel->ButtonBar()->Menus()->ConfigMenu()->findChild<QAction*>(u"AddToSpeedDial"_s)->menu();
    ASSERT_EQ(dial->actions().size(), 12);
    dial->actions().at(7)->trigger();
    EXPECT_EQ(FPanel->SpeedDialPositions, std::vector<int32_t> {7});
    EXPECT_EQ(FPanel->Handlers, QStringList {u"AddToSpeedDial"_s});
}

// Bookmarks go into the hub's store; the star of the address edit is lit while a click on it would
// add one.
TEST_F(WebPanelSpeedDialTest, ABookmarkedPageIsInTheStoreAndPutsOutTheStar) {
    const QString page = u"https://bookmarked.example/a"_s;
    TURIEditEx* edit = FPanel->ButtonBar()->URIEdit();
    // The store answers from the check's own thread.
    const auto check = [&](const QString& aURI) {
        FPanel->CheckBookmarkedURI(aURI);
        EXPECT_TRUE(SpinUntil([&] { return !FPanel->CheckingBookmark(); }));
    };
    check(page);
    EXPECT_TRUE(edit->StarIsOn()) << "a page that is no bookmark yet can be added";

    // The star is two 16 px halves, lit and unlit; without a picture it takes no room.
    QImage picture(32, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    edit->SetAddBookmark(picture);
    const plat::RECT star = edit->StarRect();
    const QPoint centre((star.left + star.right) / 2, (star.top + star.bottom) / 2);
    // The frame around the inner edit takes the clicks on the pictures, in the edit's coordinates.
    QWidget* frame = edit->URIEdit()->parentWidget();
    ASSERT_NE(frame, nullptr);
    const auto clickStar = [&] { ClickMouse(frame, Qt::LeftButton, centre); };
    clickStar();
    EXPECT_EQ(FPanel->Handlers, QStringList {u"AddBookmark"_s}) << "the lit star asks the engine to add it";

    AnswerFolderSelector({});
    ASSERT_TRUE(FPanel->AddBookmarkWithFolder(page, u"Bookmarked page"_s, 0));
    EXPECT_TRUE(Hub()->Bookmark_CheckURI(page));
    const std::optional<TFiled> filed = FindFiled(Hub()->Bookmarks(), page, Hub()->Bookmark_RootBookmarkID());
    ASSERT_TRUE(filed.has_value());
    EXPECT_EQ(filed->Folder, Hub()->Bookmark_RootBookmarkID()) << "OK keeps the top folder";
    check(page);
    EXPECT_FALSE(edit->StarIsOn());
    FPanel->Handlers.clear();
    clickStar();
    EXPECT_TRUE(FPanel->Handlers.isEmpty()) << "an unlit star adds nothing";

    EXPECT_FALSE(FPanel->AddBookmarkWithFolder(QString(), u"Nothing"_s, 0));
    for (const QString& other : {u"about:blank"_s, u"file:///tmp/a.html"_s, QString()}) {
        SCOPED_TRACE(other.toStdString());
        check(page + u"?lit"_s);
        ASSERT_TRUE(edit->StarIsOn());
        FPanel->CheckBookmarkedURI(other);
        EXPECT_FALSE(FPanel->CheckingBookmark()) << "the store is asked about web pages only";
        EXPECT_FALSE(edit->StarIsOn()) << "only web pages are bookmarked";
    }
}

TEST_F(WebPanelSpeedDialTest, TheSpeedDialCoversThePageBelowTheButtonBarWithTheHubsEntries) {
    FPanel->ShowSpeedDial();
    ASSERT_TRUE(FPanel->SpeedDialVisible());
    const TSpeedDialPanel* dial = FPanel->SpeedDialPanel();
    EXPECT_EQ(dial->geometry(), FPanel->BrowserRect());
    ASSERT_EQ(dial->ItemCount(), 12);
    EXPECT_TRUE(dial->ItemHasInfo(0));
    EXPECT_TRUE(dial->ItemHasInfo(5));
    EXPECT_FALSE(dial->ItemHasInfo(1));
    FPanel->resize(1000, 700);
    EXPECT_EQ(dial->geometry(), FPanel->BrowserRect());
    FPanel->SetVisibleButtons(false);
    EXPECT_EQ(dial->geometry(), FPanel->rect()) << "without the button bar it takes the whole panel";
}

TEST_F(WebPanelSpeedDialTest, ClickingATileOpensItsAddressInThePanelInPlaceOfTheSpeedDial) {
    FPanel->HideWebBrowser();
    FPanel->ShowSpeedDial();
    ClickMouse(FPanel->SpeedDialPanel(), Qt::LeftButton, TileCentre(5));
    EXPECT_EQ(FPanel->Opened, (std::vector<TRecordingEngine::TOpened> {{BetaURI, false}}));
    EXPECT_FALSE(FPanel->SpeedDialVisible());
    EXPECT_TRUE(FPanel->ViewShown);
    EXPECT_FALSE(FPanel->OpenSpeedDialURI(1)) << "an empty tile opens nothing";
    EXPECT_FALSE(FPanel->OpenSpeedDialURI(-1));
    EXPECT_EQ(FPanel->Opened.size(), 1U);
}

TEST_F(WebPanelSpeedDialTest, TheSpeedDialIsLeftBeforeALoadAndBeforeClosing) {
    const struct {
        const char* Name;
        void (*Leave)(TRecordingEngine& aPanel);
    } cases[] = {
        {.Name = "Load", .Leave = [](TRecordingEngine& aPanel) { aPanel.LeaveSpeedDial(); }},
        {.Name = "Close", .Leave = [](TRecordingEngine& aPanel) { EXPECT_TRUE(aPanel.CloseQuery(false)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FPanel->HideWebBrowser();
        FPanel->ShowSpeedDial();
        ASSERT_TRUE(FPanel->SpeedDialVisible());
        c.Leave(*FPanel);
        EXPECT_FALSE(FPanel->SpeedDialVisible());
        EXPECT_TRUE(FPanel->ViewShown);
    }
    FPanel->HideWebBrowser();
    FPanel->LeaveSpeedDial();
    EXPECT_FALSE(FPanel->ViewShown) << "without a speed dial shown the engine's view is left alone";
}

TEST_F(WebPanelSpeedDialTest, AShownSpeedDialFollowsAChangeOfTheEntries) {
    FPanel->ShowSpeedDial();
    ASSERT_TRUE(FPanel->SpeedDialPanel()->ItemHasInfo(0));
    ASSERT_TRUE(Hub()->ClearSpeedDialInfo(0));
    FPanel->RequestSpeedDialRefresh();
    EXPECT_FALSE(FPanel->SpeedDialPanel()->ItemHasInfo(0));
    EXPECT_TRUE(FPanel->SpeedDialPanel()->ItemHasInfo(5));
}

// A hub whose only thread is the settings store, with addresses for the web panels' requests that
// no fetch worker serves: the test answers in the hub's place.
class THubOfTheTest {
public:
    explicit THubOfTheTest(const TJobAddresses& aAddresses, bool aAllThreads) {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = FData.filePath(u"protection.key"_s);
        TDownloadManager::TLifecycleConfig config;
        config.JobAddresses = aAddresses;
        FHub = std::make_unique<TDownloadManager>(
            &FCore,
            std::make_unique<TSelectedHubThreadFactory>(*FFolder, keys,
                                                        [aAllThreads](THubThread aThread) {
                                                            return aAllThreads ||
                                                                   aThread == THubThread::htSettingsStore;
                                                        }),
            std::move(config));
        FHub->AfterCreation();
        FReady = SpinUntil([&] { return FHub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs) &&
                 FHub->Status() == TDownloadManager::DMSTATUS_READY;
    }
    [[nodiscard]] bool Ready() const { return FReady; }
    [[nodiscard]] TDownloadManager* Hub() const { return FHub.get(); }

private:
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    TFakeMainWindowCore FCore;
    std::unique_ptr<TDataFolder> FFolder;
    std::unique_ptr<TDownloadManager> FHub;
    bool FReady = false;
};

class WebPanelSuggestionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TJobAddresses addresses;
        // Never reached: no fetch worker runs.
        addresses.Suggestions = u"http://127.0.0.1:9"_s;
        FHub = std::make_unique<THubOfTheTest>(addresses, false);
        ASSERT_TRUE(FHub->Ready());
        FPanel = ShowPanel(FHub->Hub());
    }
    void TearDown() override {
        FPanel.reset();
        FHub.reset();
    }

    // The hub's answer to the last request as its request announces it.
    void Answer(const QStringList& aSuggestions) {
        ASSERT_TRUE(FHub->Hub()->Suggestions_CopyToSuggestions(QString(), aSuggestions));
        ASSERT_TRUE(plat::PostMessage(FPanel->Handle(), TWebPanel::WM_SEARCHSUGGESTIONS, 1, 0));
        // The panel takes its posted messages in order: the answer was handled once a mark posted
        // after it was (an external-address reply, which only the engine's record sees).
        ASSERT_TRUE(plat::PostMessage(FPanel->Handle(), TWebPanel::WM_EXTERNALIPINFO, 0, 0));
        ASSERT_TRUE(SpinUntil([&] { return !FPanel->ExternalIPs.isEmpty(); }));
        FPanel->ExternalIPs.clear();
    }

    [[nodiscard]] int32_t Requests() const { return FHub->Hub()->Jobs().PanelRequestCount(); }

    std::unique_ptr<THubOfTheTest> FHub;
    std::unique_ptr<TRecordingEngine> FPanel;
};

TEST_F(WebPanelSuggestionsTest, OnlyTextsOfMoreThanTwoCharactersAreSent) {
    const struct {
        const char* Name;
        QString Text;
        bool ServiceOn;
        int32_t Sent;
    } cases[] = {
        {.Name = "TwoAfterTrimming", .Text = u"  ab \t"_s, .ServiceOn = true, .Sent = 0},
        {.Name = "Three", .Text = u"abc"_s, .ServiceOn = true, .Sent = 1},
        {.Name = "SentUntrimmed", .Text = u" abc "_s, .ServiceOn = true, .Sent = 1},
        {.Name = "ServiceOff", .Text = u"abcdef"_s, .ServiceOn = false, .Sent = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        (void)FHub->Hub()->Settings().SetValue(u"UseSearchSuggestionService", c.ServiceOn);
        ASSERT_EQ(FHub->Hub()->Settings().Values().UseSearchSuggestionService, c.ServiceOn);
        const int32_t before = Requests();
        TypeSearch(*FPanel, c.Text);
        EXPECT_EQ(Requests() - before, c.Sent);
    }
}

TEST_F(WebPanelSuggestionsTest, AnAnswerShowsUnderTheSearchEditAndARowIsSearchedInThisTab) {
    // The search engine chosen in the search edit's menu, which the panel searches with.
    FHub->Hub()->Settings().SetSelectedSearchEngine(1);
    TypeSearch(*FPanel, u"corvid"_s);
    // The bookmark explorer dropped down from its button meanwhile goes when the list comes.
    (void)FHub->Hub()->Settings().SetValue(u"DockedBookmarks", false);
    ASSERT_NE(FPanel->WebBookmarks(), nullptr);
    FPanel->WebBookmarks()->ButtonClicked(QPoint(0, 0));
    ASSERT_NE(FPanel->WebBookmarks()->Explorer(), nullptr);
    ASSERT_TRUE(FPanel->WebBookmarks()->Explorer()->isVisible());
    Answer({u"corvid one"_s, u"corvid two"_s});
    ASSERT_TRUE(FPanel->SuggestionsVisible());
    EXPECT_FALSE(FPanel->WebBookmarks()->Explorer()->isVisible());
    EXPECT_EQ(FPanel->Suggestions(), (QStringList {u"corvid one"_s, u"corvid two"_s}));
    const QWidget* edit = FPanel->ButtonBar()->SearchEdit();
    TWebPanelList* list = nullptr;
    for (TWebPanelList* child : FPanel->findChildren<TWebPanelList*>())
        if (child->isVisible())
            list = child;
    ASSERT_NE(list, nullptr);
    const QPoint editTopLeft = edit->mapTo(FPanel.get(), QPoint(0, 0));
    EXPECT_EQ(list->pos(), QPoint(editTopLeft.x(), editTopLeft.y() + edit->height() - 1))
        << "from the search edit's last row";

    Q_EMIT list->itemClicked(list->item(1));
    EXPECT_EQ(FPanel->ButtonBar()->SearchText(), u"corvid two"_s);
    EXPECT_FALSE(FPanel->SuggestionsVisible());
    ASSERT_EQ(FPanel->Opened.size(), 1U);
    EXPECT_TRUE(FPanel->Opened.front().URI.contains(u"corvid+two"_s))
        << FPanel->Opened.front().URI.toStdString();
    EXPECT_TRUE(FPanel->Opened.front().ByUser);
    EXPECT_EQ(Requests(), 1) << "setting the chosen text asks for nothing";
}

TEST_F(WebPanelSuggestionsTest, AnswersForATextThatChangedSinceAreDropped) {
    // Two requests: the first answer is followed by a newer request, so only the second counts.
    TypeSearch(*FPanel, u"corv"_s);
    TypeSearch(*FPanel, u"corvi"_s);
    Answer({u"corv one"_s});
    EXPECT_FALSE(FPanel->SuggestionsVisible());
    Answer({u"corvi one"_s});
    ASSERT_TRUE(FPanel->SuggestionsVisible());
    EXPECT_EQ(FPanel->Suggestions(), QStringList {u"corvi one"_s});

    // The text became too short while the answer was on its way.
    TypeSearch(*FPanel, u"corvid"_s);
    TypeSearch(*FPanel, u"co"_s);
    EXPECT_FALSE(FPanel->SuggestionsVisible()) << "a short text closes the lists";
    Answer({u"corvid one"_s});
    EXPECT_FALSE(FPanel->SuggestionsVisible());

    // The text was set without an event (a suggestion chosen) after the request.
    TypeSearch(*FPanel, u"raven"_s);
    FPanel->ButtonBar()->SetSearchText(u"ravens"_s);
    Answer({u"raven one"_s});
    EXPECT_FALSE(FPanel->SuggestionsVisible());
}

TEST_F(WebPanelSuggestionsTest, WithoutAnExternalAddressServiceNothingIsAsked) {
    EXPECT_FALSE(FPanel->RequestExternalIPInfo());
    EXPECT_EQ(Requests(), 0);
}

TEST(WebPanelExternalAddressTest, AClosingPanelWithdrawsItsRequestSoTheHubNeverWritesToIt) {
    TJobAddresses addresses;
    // Never reached: no fetch worker runs, so the request waits until it is withdrawn.
    addresses.ExternalIP = u"http://127.0.0.1:9"_s;
    THubOfTheTest hub(addresses, false);
    ASSERT_TRUE(hub.Ready());
    std::unique_ptr<TRecordingEngine> panel = ShowPanel(hub.Hub());
    ASSERT_TRUE(panel->RequestExternalIPInfo());
    ASSERT_EQ(hub.Hub()->Jobs().PanelRequestCount(), 1);
    panel.reset();
    EXPECT_EQ(hub.Hub()->Jobs().PanelRequestCount(), 0) << "a request left behind writes to the freed panel";
}

// The whole road through a hub with all its threads, against a loopback peer.
class WebPanelPeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FPeer = new TPeerProcess();
        FStartError = FPeer->Start(TestPath(JOBS_PEER_SCRIPT));
        if (!FStartError.isEmpty())
            return;
        TJobAddresses addresses;
        const QString peer = u"http://127.0.0.1:%1"_s.arg(FPeer->Port(u"http"_s));
        addresses.Suggestions = peer;
        addresses.ExternalIP = peer;
        FHub = new THubOfTheTest(addresses, true);
    }
    static void TearDownTestSuite() {
        delete FHub;
        FHub = nullptr;
        delete FPeer;
        FPeer = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(FStartError.isEmpty()) << FStartError.toStdString();
        ASSERT_TRUE(FHub->Ready());
        FPanel = ShowPanel(FHub->Hub());
    }
    void TearDown() override { FPanel.reset(); }

    static TPeerProcess* FPeer;
    static QString FStartError;
    static THubOfTheTest* FHub;
    std::unique_ptr<TRecordingEngine> FPanel;
};

TPeerProcess* WebPanelPeerTest::FPeer = nullptr;
QString WebPanelPeerTest::FStartError;
THubOfTheTest* WebPanelPeerTest::FHub = nullptr;

TEST_F(WebPanelPeerTest, TypedTextGetsTheServicesSuggestions) {
    TypeSearch(*FPanel, u"corvid & q=crow"_s);
    ASSERT_TRUE(SpinUntil([&] { return FPanel->SuggestionsVisible(); }, LimitMs));
    EXPECT_EQ(FPanel->Suggestions(), (QStringList {u"corvid & q=crow one"_s, u"corvid & q=crow two"_s}));
}

TEST_F(WebPanelPeerTest, TheExternalAddressIsShownInTheConnectionInformation) {
    ASSERT_TRUE(FPanel->RequestExternalIPInfo());
    ASSERT_TRUE(SpinUntil([&] { return !FPanel->ExternalIPs.isEmpty(); }, LimitMs));
    EXPECT_EQ(FPanel->ExternalIPs, QStringList {u"198.51.100.23"_s});
}

} // namespace
