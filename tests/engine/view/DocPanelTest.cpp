// The host window with real documents loaded through the hub from a loopback peer: typed addresses
// and followed links make documents and history entries, back and forward show or remake them, links
// route by their target, local files stay out of reach of remote pages, and the browser keys stay
// with the window while the others go to the page.
#include <functional>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentMessages.h"
#include "engine/elements/SelectElements.h"
#include "engine/elements/SubDocumentHost.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/view/DocPanel.h"
#include "platform/base/Messages.h"
#include "support/PeerHubRun.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000;

// Tells of each event of one type that any object gets.
class TEventCounter final : public QObject {
public:
    TEventCounter(QEvent::Type aType, std::function<void(QObject*)> aSeen)
        : FType(aType), FSeen(std::move(aSeen)) {}
    bool eventFilter(QObject* aObject, QEvent* aEvent) override {
        if (aEvent->type() == FType)
            FSeen(aObject);
        return false;
    }

private:
    QEvent::Type FType;
    std::function<void(QObject*)> FSeen;
};

// A key pressed and released on aWidget, as the window system delivers it.
void KeyClick(QWidget* aWidget, int aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, aKey, aModifiers);
    QApplication::sendEvent(aWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, aKey, aModifiers);
    QApplication::sendEvent(aWidget, &release);
}

class DocPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Pages.Start(TestPath(DOCUMENT_PEER_SCRIPT), LimitMs); }
    static void TearDownTestSuite() { Pages.Stop(); }

    void SetUp() override {
        ASSERT_TRUE(Pages.StartError.isEmpty()) << Pages.StartError.toStdString();
        Panel = std::make_unique<THTMLDocPanel>();
        Panel->resize(320, 240);
        Panel->SetHub(Pages.Run->Link.get());
        Panel->Events().OnDocProcessed = [this] { ++Processed; };
        Panel->Events().OnError = [this](int32_t aCode) { Errors.push_back(aCode); };
        Panel->Events().OnOpenNewTab = [this](const QString& aURI) { NewTabs << aURI; };
        Panel->Events().OnOutsideScheme = [this](const QString& aURI) { Outside << aURI; };
        Panel->Events().OnShortcut = [this](TDocShortcut aShortcut) { Shortcuts.push_back(aShortcut); };
        Panel->show();
    }

    [[nodiscard]] static QString URL(const QString& aPath) { return Pages.URL(aPath); }

    // The shown document finished its first layout.
    // The peer's form page loaded in the panel, and its SELECT.
    void LoadFormSelect(TSELECT_Element*& aSelect) {
        static_cast<void>(Panel->LoadFromURI(URL(u"/form"_s), false));
        ASSERT_TRUE(WaitProcessed());
        ASSERT_NE(Panel->Document(), nullptr);
        WalkChain(static_cast<TNode*>(Panel->Document()), [&aSelect](TNode* aNode) {
            aSelect = dynamic_cast<TSELECT_Element*>(aNode);
            return aSelect != nullptr ? TWalkStep::Finish : TWalkStep::Descend;
        });
        ASSERT_NE(aSelect, nullptr);
    }

    [[nodiscard]] ::testing::AssertionResult WaitProcessed() {
        const int before = Processed;
        const size_t errors = Errors.size();
        if (SpinUntil([&] { return Processed > before || Errors.size() > errors; }, LimitMs) &&
            Processed > before)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "errors " << ::testing::PrintToString(Errors) << ", status "
               << (Panel->Document() != nullptr ? Panel->Document()->DocStatus() : -1);
    }

    [[nodiscard]] int32_t Entries() {
        return Panel->SelectedHistory() != nullptr ? Panel->SelectedHistory()->Count() : 0;
    }

    static inline TPeerHubRun Pages;
    std::unique_ptr<THTMLDocPanel> Panel;
    int Processed = 0;
    std::vector<int32_t> Errors;
    QStringList NewTabs;
    QStringList Outside;
    std::vector<TDocShortcut> Shortcuts;
};

TEST_F(DocPanelTest, ATypedAddressLoadsPaintsAndReplacesTheShownEntry) {
    EXPECT_EQ(Panel->LoadFromURI(u"  "_s + URL(u"/plain"_s) + u" "_s, false), URL(u"/plain"_s));
    ASSERT_TRUE(WaitProcessed());
    TDocument* document = Panel->Document();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/plain"_s));
    EXPECT_FALSE(Panel->Loading());
    ASSERT_TRUE(SpinUntil([&] { return document->PaintCount() > 0; }, LimitMs));
    // The window shows what the document painted, at the window's size.
    const QImage shown = Panel->grab().toImage();
    EXPECT_EQ(shown.size(), QSize(320, 240));
    EXPECT_EQ(shown.pixelColor(160, 120), QColor(Qt::white));
    EXPECT_EQ(Panel->Snapshot().size(), QSize(320, 240));

    EXPECT_EQ(Panel->LoadFromURI(URL(u"/styled"_s), false), URL(u"/styled"_s));
    ASSERT_TRUE(WaitProcessed());
    EXPECT_EQ(Entries(), 1);
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/styled"_s));
    EXPECT_FALSE(Panel->PrevURI());
}

TEST_F(DocPanelTest, AddressesThatMakeNoPageLoadNothing) {
    for (const QString& text : {QString(), u"   "_s})
        EXPECT_TRUE(Panel->LoadFromURI(text, true).isEmpty());
    EXPECT_EQ(Panel->Document(), nullptr);
    // Without a hub nothing is made either.
    THTMLDocPanel alone;
    EXPECT_TRUE(alone.LoadFromURI(URL(u"/plain"_s), true).isEmpty());
    EXPECT_EQ(alone.Document(), nullptr);
}

TEST_F(DocPanelTest, BackAndForwardShowKeptDocumentsAndRemakeDroppedOnes) {
    THTMLDocPanel::TConfig config;
    config.HistoryDepth = 1;
    Panel->SetConfig(config);
    // Each page settles before the next link, as a reader's would.
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    ASSERT_TRUE(SpinUntil([&] { return !Panel->Loading(); }, LimitMs));
    for (const QString& path : {u"/styled"_s, u"/empty"_s, u"/declared"_s}) {
        ASSERT_TRUE(Panel->FollowLink({URL(path), QString()}));
        ASSERT_TRUE(SpinUntil([&] { return !Panel->Loading(); }, LimitMs)) << path.toStdString();
    }
    ASSERT_EQ(Entries(), 4);
    TDocHistory* history = Panel->SelectedHistory();
    // Depth 1: the current entry and the one before keep their documents.
    EXPECT_EQ(history->LiveDocuments(), 2);
    TDocument* kept = history->Entry(2)->Document();
    ASSERT_NE(kept, nullptr);

    ASSERT_TRUE(Panel->PrevURI());
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/empty"_s));
    EXPECT_EQ(Panel->Document(), kept);
    EXPECT_FALSE(Panel->Loading());
    ASSERT_TRUE(Panel->PrevURI());
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/styled"_s));
    // Its document had been dropped: it is made again from the address.
    ASSERT_NE(Panel->Document(), nullptr);
    EXPECT_TRUE(Panel->Document()->IsReloading());
    ASSERT_TRUE(WaitProcessed());
    ASSERT_TRUE(Panel->NextURI());
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/empty"_s));

    // A typed address replaces the shown entry; back still goes to the one before it.
    static_cast<void>(Panel->LoadFromURI(URL(u"/sniffed"_s), false));
    EXPECT_EQ(Entries(), 4);
    ASSERT_TRUE(Panel->PrevURI());
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/styled"_s));
    // A link followed from here frees the entries ahead.
    ASSERT_TRUE(Panel->FollowLink({URL(u"/plain"_s), QString()}));
    EXPECT_EQ(Entries(), 3);
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/plain"_s));
    EXPECT_FALSE(Panel->NextURI());
}

TEST_F(DocPanelTest, APageLeftWhileItLoadsIsNotLoadingWhenShownAgain) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    ASSERT_TRUE(Panel->FollowLink({URL(u"/styled"_s), QString()}));
    TDocHistory* history = Panel->SelectedHistory();
    ASSERT_TRUE(SpinUntil([&] { return !history->Entry(0)->ButtonBarIsLoading; }, LimitMs));
    ASSERT_TRUE(Panel->PrevURI());
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/plain"_s));
    EXPECT_FALSE(Panel->Loading());
}

TEST_F(DocPanelTest, LinksRouteByTheirTarget) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    struct TCase {
        const char16_t* Target;
        bool FrameNamed;
        int32_t Entries; // after the link
        int NewTabs;
    };
    const TCase cases[] = {
        {u"", false, 2, 0},
        {u"_top", false, 3, 0},
        {u"_blank", true, 3, 1},
        {u"_self", false, 4, 1},
        {u"_TOP", false, 5, 1},
        {u"results", false, 5, 2},
        // A frame of the name loads the link itself: the page keeps its entry.
        {u"results", true, 5, 2},
    };
    for (const TCase& c : cases) {
        const QString target = QString::fromUtf16(c.Target);
        EXPECT_TRUE(Panel->FollowLink({URL(u"/styled"_s), target, true, c.FrameNamed}));
        EXPECT_EQ(Entries(), c.Entries) << target.toStdString();
        EXPECT_EQ(NewTabs.size(), c.NewTabs) << target.toStdString();
    }
    EXPECT_EQ(NewTabs.value(0), URL(u"/styled"_s));
}

// A click on a link aimed at a frame of the page: the frame loads it, the page stays.
TEST_F(DocPanelTest, ALinkAimedAtAFrameLoadsInTheFrame) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/framed"_s), false));
    TDocument* page = Panel->Document();
    ASSERT_NE(page, nullptr);
    // Idle with its frame: laid out, so a click finds the link.
    ASSERT_TRUE(SpinUntil(
        [&] {
            return page->ExistsTargetName(u"main"_s) && page->FinishedDownloading() &&
                   page->DocStatus() == DocStatus::IDLE;
        },
        LimitMs));
    TSubDocumentHost* frame = nullptr;
    WalkChain(static_cast<TNode*>(page), [&frame](TNode* aNode) {
        frame = dynamic_cast<TSubDocumentHost*>(aNode);
        return frame != nullptr ? TWalkStep::Finish : TWalkStep::Descend;
    });
    ASSERT_NE(frame, nullptr);
    // The link's row lies under the frame's 100 pixels.
    const QPoint link(20, 115);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, link, Panel->mapToGlobal(link), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Panel.get(), &event);
    }
    EXPECT_TRUE(SpinUntil(
        [&] {
            return frame->SubDocument() != nullptr && frame->SubDocument()->Address() == URL(u"/styled"_s);
        },
        LimitMs))
        << (frame->SubDocument() != nullptr ? frame->SubDocument()->Address().toStdString() : "none");
    EXPECT_EQ(Panel->Document(), page);
    EXPECT_EQ(Entries(), 1);
    EXPECT_TRUE(NewTabs.isEmpty());
}

TEST_F(DocPanelTest, RemotePagesNeverReachLocalFilesAndOutsideSchemesGoToTheHost) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    for (const char16_t* target : {u"", u"_blank", u"_top"})
        EXPECT_FALSE(Panel->FollowLink({u"file:///etc/passwd"_s, QString::fromUtf16(target)}));
    EXPECT_EQ(Entries(), 1);
    EXPECT_TRUE(NewTabs.isEmpty());
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/plain"_s));

    EXPECT_TRUE(Panel->FollowLink({u"mailto:someone@example.org"_s, u"_blank"_s}));
    EXPECT_EQ(Outside, QStringList {u"mailto:someone@example.org"_s});
    EXPECT_EQ(Entries(), 1);
    EXPECT_TRUE(NewTabs.isEmpty());
}

TEST_F(DocPanelTest, ALoadTheHostCancelsKeepsTheShownDocument) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    TDocument* shown = Panel->Document();
    QStringList asked;
    Panel->Events().OnBeforeLoadURI = [&](int32_t, const QString& aURI) {
        asked << aURI;
        return false;
    };
    EXPECT_TRUE(Panel->LoadFromURI(URL(u"/styled"_s), false).isEmpty());
    EXPECT_EQ(asked, QStringList {URL(u"/styled"_s)});
    EXPECT_EQ(Panel->Document(), shown);
    EXPECT_EQ(Panel->SelectedHistory()->Current().PendingApprovalURI, URL(u"/styled"_s));
}

// Answers of types the settings give the media player: the page hands each to the host with its
// type (a play list with the text it fetched, a stream without one) and shows no page of either.
TEST_F(DocPanelTest, MediaAnswersGoToThePlayerAndShowNoPage) {
    struct TCase {
        const char* Path;
        const char* ContentType;
        const char* Playlist;
    };
    const TCase cases[] = {
        {"/list.m3u", "audio/x-mpegurl", "#EXTM3U\n#EXTINF:5,Tone\ntone.wav\n"},
        {"/tone.wav", "audio/x-wav", ""},
    };
    std::vector<THTMLDocPanel::TEvents::TMediaOpen> opened;
    Panel->Events().OnOpenMedia = [&](const THTMLDocPanel::TEvents::TMediaOpen& aMedia) {
        opened.push_back(aMedia);
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        opened.clear();
        const QString address = URL(QString::fromLatin1(c.Path));
        EXPECT_EQ(Panel->LoadFromURI(address, false), address);
        ASSERT_TRUE(SpinUntil([&] { return !opened.empty(); }, LimitMs));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened.front().URI, address);
        EXPECT_TRUE(opened.front().ContentType.startsWith(QLatin1String(c.ContentType)))
            << opened.front().ContentType.toStdString();
        EXPECT_EQ(opened.front().Playlist, QString::fromLatin1(c.Playlist));
        EXPECT_TRUE(opened.front().FromPage);
        EXPECT_NE(Panel->DocumentURI(), address);
    }
}

TEST_F(DocPanelTest, BrowserKeysStayWithTheWindow) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    Panel->activateWindow();
    Panel->setFocus();
    KeyClick(Panel.get(), Qt::Key_Home, Qt::AltModifier);
    KeyClick(Panel.get(), Qt::Key_Home);
    KeyClick(Panel.get(), Qt::Key_D);
    KeyClick(Panel.get(), Qt::Key_L, Qt::ControlModifier);
    KeyClick(Panel.get(), Qt::Key_F5);
    EXPECT_EQ(Shortcuts,
              (std::vector<TDocShortcut> {TDocShortcut::BrowserHome, TDocShortcut::AddressBarFocused,
                                          TDocShortcut::RefreshIgnoreCache}));
}

TEST_F(DocPanelTest, ReloadMakesTheShownPageAgainInItsPlace) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    ASSERT_TRUE(WaitProcessed());
    const TDocument* before = Panel->Document();
    const int32_t beforeID = before->DocID();
    ASSERT_TRUE(Panel->ReloadURI());
    ASSERT_NE(Panel->Document(), nullptr);
    EXPECT_NE(Panel->Document()->DocID(), beforeID);
    EXPECT_TRUE(Panel->Document()->IsReloading());
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/plain"_s));
    EXPECT_EQ(Entries(), 1);
    ASSERT_TRUE(WaitProcessed());
}

TEST_F(DocPanelTest, AMetaRefreshReplacesThePageInItsPlace) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    ASSERT_TRUE(WaitProcessed());
    static_cast<void>(Panel->LoadFromURI(URL(u"/refresh?to=/plain"_s), true));
    ASSERT_EQ(Entries(), 2);
    ASSERT_TRUE(SpinUntil([&] { return Panel->DocumentURI() == URL(u"/plain"_s); }, LimitMs))
        << Panel->DocumentURI().toStdString();
    // The refreshing page left no step behind: back leads to the page before it.
    EXPECT_EQ(Entries(), 2);
    ASSERT_TRUE(WaitProcessed());
    ASSERT_TRUE(Panel->PrevURI());
    EXPECT_FALSE(Panel->SelectedHistory()->CanGoBack());
}

TEST_F(DocPanelTest, ADroppedLocalFileGoesToTheHost) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(u"dropped page.html"_s);
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write("<p>dropped</p>") > 0);
    }
    QStringList dropped;
    Panel->Events().OnDropFile = [&](const QString& aFileName) { dropped << aFileName; };
    const auto drop = [&](const QList<QUrl>& aURLs) {
        QMimeData data;
        data.setUrls(aURLs);
        // A drop reaches the window that took the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Panel.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Panel.get(), &event);
        return event.isAccepted();
    };
    // A web address, a missing file and a folder are not the window's to open.
    EXPECT_FALSE(drop({QUrl(u"http://example.org/"_s)}));
    EXPECT_FALSE(drop({QUrl::fromLocalFile(folder.filePath(u"missing.html"_s))}));
    EXPECT_FALSE(drop({QUrl::fromLocalFile(folder.path())}));
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_TRUE(drop({QUrl::fromLocalFile(file)}));
    EXPECT_EQ(dropped, QStringList {file});
}

TEST_F(DocPanelTest, StopEndsALoadThatHangs) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/hang"_s), false));
    ASSERT_NE(Panel->Document(), nullptr);
    EXPECT_TRUE(Panel->Loading());
    Panel->StopLoading();
    EXPECT_FALSE(Panel->Loading());
    EXPECT_TRUE(SpinUntil([&] { return Panel->Document()->DocStatus() == DocStatus::ERROR; }, LimitMs));
    // The stopped page stays the shown one.
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/hang"_s));
}

TEST_F(DocPanelTest, DocumentsMessagesUpdateTheirEntry) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    ASSERT_TRUE(WaitProcessed());
    TDocInfo& entry = Panel->SelectedHistory()->Current();
    const auto docID = static_cast<plat::WPARAM>(entry.DocID());
    std::vector<std::pair<int32_t, int32_t>> statuses;
    Panel->Events().OnStatus = [&](int32_t aCompleted, int32_t aTotal) {
        statuses.emplace_back(aCompleted, aTotal);
    };
    struct TCase {
        plat::UINT Msg;
        plat::LPARAM LParam;
    };
    for (const TCase& c : {TCase {DocMsg::HostProgress, 0x00020006}, TCase {DocMsg::HostPageFacts, 3},
                           TCase {DocMsg::HostError, DocError::Parse}})
        ASSERT_TRUE(plat::PostMessage(Panel->Handle(), c.Msg, docID, c.LParam));
    // Messages of a document the window does not know change nothing.
    ASSERT_TRUE(plat::PostMessage(Panel->Handle(), DocMsg::HostPageFacts, docID + 1000, 0));
    ASSERT_TRUE(SpinUntil([&] { return !Errors.empty(); }, LimitMs));
    EXPECT_EQ(entry.CompletedResources, 3);
    EXPECT_EQ(entry.TotalResources, 7);
    EXPECT_EQ(statuses, (std::vector<std::pair<int32_t, int32_t>> {{3, 7}}));
    EXPECT_TRUE(entry.HasFeedLinks);
    EXPECT_TRUE(entry.SecureProtocol);
    EXPECT_EQ(Errors.back(), DocError::Parse);
    EXPECT_FALSE(entry.ButtonBarIsLoading);
}

// Each page in turn replaces the shown one: the title is its own, never the one of the page before,
// also for a page parsed again in the character set its META names.
TEST_F(DocPanelTest, TheTitleIsTheShownPagesOwn) {
    const struct {
        const char16_t* Path;
        const char16_t* Title;
    } pages[] = {{u"/plain", u"plain"}, {u"/styled", u""}, {u"/sniffed", u"s"}, {u"/declared", u"d"}};
    for (const auto& page : pages) {
        const QString address = URL(QString::fromUtf16(page.Path));
        SCOPED_TRACE(address.toStdString());
        ASSERT_EQ(Panel->LoadFromURI(address, false), address);
        // The engine thread may have parsed the page already; never the page before's title.
        const QString early = Panel->DocumentTitle();
        EXPECT_TRUE(early.isEmpty() || early == QString::fromUtf16(page.Title)) << early.toStdString();
        ASSERT_TRUE(WaitProcessed());
        EXPECT_EQ(Panel->DocumentTitle(), QString::fromUtf16(page.Title));
    }
}

TEST_F(DocPanelTest, PagesHaveHistoriesOfTheirOwn) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/plain"_s), false));
    EXPECT_TRUE(Panel->AddPageID(9, 1));
    EXPECT_FALSE(Panel->AddPageID(9, 1));
    EXPECT_TRUE(Panel->ShowPageID(9));
    EXPECT_EQ(Panel->Document(), nullptr);
    static_cast<void>(Panel->LoadFromURI(URL(u"/styled"_s), false));
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/styled"_s));
    EXPECT_TRUE(Panel->ShowPageID(0));
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/plain"_s));
    EXPECT_TRUE(Panel->RemovePageID(9));
    EXPECT_FALSE(Panel->ShowPageID(9));
    EXPECT_EQ(Panel->Document(), nullptr);
}

TEST_F(DocPanelTest, ADropDownOpensItsMenuAndTheChoiceSelectsTheOption) {
    TSELECT_Element* select = nullptr;
    ASSERT_NO_FATAL_FAILURE(LoadFormSelect(select));
    // The document is idle: the SELECT asks for its menu as a released Enter would.
    select->ShowDropDown();
    ASSERT_TRUE(SpinUntil([&] { return Panel->DropDownMenu() != nullptr; }, LimitMs));
    QStringList items;
    for (const QAction* action : Panel->DropDownMenu()->actions())
        items << action->text() + (action->isChecked() ? u" checked"_s : QString());
    EXPECT_EQ(items, QStringList({u"one"_s, u"two checked"_s, u"three"_s}));
    Panel->DropDownMenu()->actions()[2]->trigger();
    ASSERT_TRUE(SpinUntil([&] { return select->SelectedOption()->TextString() == u"three"_s; }, LimitMs));
}

// The Enter that picks a drop-down's choice is pressed in the menu; its release, which the window
// system may hand to the page once the menu has closed, does not open the menu again. Keys the
// page saw pressed still reach it: Tab focuses the SELECT, Down moves it on a row.
TEST_F(DocPanelTest, AKeyReleasedWithoutItsPressLeavesTheDropDownClosed) {
    TSELECT_Element* select = nullptr;
    ASSERT_NO_FATAL_FAILURE(LoadFormSelect(select));
    int menus = 0;
    TEventCounter counter(
        QEvent::Show, [&](QObject* aObject) { menus += qobject_cast<QMenu*>(aObject) != nullptr ? 1 : 0; });
    qApp->installEventFilter(&counter);
    KeyClick(Panel.get(), Qt::Key_Tab);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(Panel.get(), &release);
    KeyClick(Panel.get(), Qt::Key_Down);
    ASSERT_TRUE(SpinUntil([&] { return select->SelectedOption()->TextString() == u"three"_s; }, LimitMs));
    // Whatever the page asked the window for before the row moved has arrived by now.
    QCoreApplication::processEvents();
    EXPECT_EQ(menus, 0);
    qApp->removeEventFilter(&counter);
}

// A SELECT in a frame: the top document's window shows the menu just below the SELECT where the
// frame shows it, and the choice reaches the frame's SELECT.
TEST_F(DocPanelTest, ADropDownInAFrameOpensAtItsPlaceAndTakesTheChoice) {
    static_cast<void>(Panel->LoadFromURI(URL(u"/framed-form"_s), false));
    ASSERT_TRUE(WaitProcessed());
    TDocument* top = Panel->Document();
    ASSERT_NE(top, nullptr);
    TSubDocumentHost* host = nullptr;
    WalkChain(static_cast<TNode*>(top), [&host](TNode* aNode) {
        host = dynamic_cast<TSubDocumentHost*>(aNode);
        return host != nullptr ? TWalkStep::Finish : TWalkStep::Descend;
    });
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(SpinUntil([&] { return host->HasFinishedLiveSubDocument(); }, LimitMs));
    auto* frame = dynamic_cast<TDocument*>(host->SubDocument());
    ASSERT_NE(frame, nullptr);
    // The frame is laid out, drawn and idle, and so is the top document. (A count of the top's
    // paints taken here could already include its drawing of the frame on a loaded machine.)
    ASSERT_TRUE(SpinUntil(
        [&] {
            return frame->PaintCount() > 0 && frame->DocStatus() == DocStatus::IDLE &&
                   top->PaintCount() > 0 && top->DocStatus() == DocStatus::IDLE;
        },
        LimitMs));
    TSELECT_Element* select = nullptr;
    WalkChain(static_cast<TNode*>(frame), [&select](TNode* aNode) {
        select = dynamic_cast<TSELECT_Element*>(aNode);
        return select != nullptr ? TWalkStep::Finish : TWalkStep::Descend;
    });
    ASSERT_NE(select, nullptr);
    const TIntRect content = host->ContentBox();
    ASSERT_EQ(content.Left, 30);
    ASSERT_EQ(content.Top, 40);
    select->ShowDropDown();
    ASSERT_TRUE(SpinUntil([&] { return Panel->DropDownMenu() != nullptr; }, LimitMs));
    // Just below the SELECT's border box, in the frame's place in the window.
    const TIntRect box = TNodeBoxes::GetFinalBorderRect(*select);
    const QPoint device(content.Left + box.Left, content.Top + box.Bottom + 1);
    EXPECT_EQ(Panel->DropDownMenu()->pos(),
              Panel->mapToGlobal((QPointF(device) / Panel->devicePixelRatioF()).toPoint()));
    QStringList items;
    for (const QAction* action : Panel->DropDownMenu()->actions())
        items << action->text() + (action->isChecked() ? u" checked"_s : QString());
    EXPECT_EQ(items, QStringList({u"one"_s, u"two checked"_s, u"three"_s}));
    Panel->DropDownMenu()->actions()[2]->trigger();
    ASSERT_TRUE(SpinUntil([&] { return select->SelectedOption()->TextString() == u"three"_s; }, LimitMs));
}

} // namespace
