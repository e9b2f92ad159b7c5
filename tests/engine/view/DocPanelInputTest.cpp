// The host window's pointer and key input on real documents from a loopback peer: a drag selects
// the page's text and Ctrl+C copies it (never a password field's), the right click's menu shows the
// items of what lies under it and each of them works, links typed for download go to the
// downloads, and the page search selects the next match and says when there is none.
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QImage>

#include <gtest/gtest.h>

#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/dom/TreeWalk.h"
#include "engine/elements/SubDocumentHost.h"
#include "engine/elements/TextAreaElement.h"
#include "engine/parser/TextNode.h"
#include "engine/view/DocPanel.h"
#include "support/PeerHubRun.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000;
// The rows of the peer's text page, 30 pixels each: the text, a link, a link typed as a zip file
// and a password field; then a text area 60 pixels high.
constexpr int TextRow = 10;
constexpr int LinkRow = 45;
constexpr int ZipRow = 75;
constexpr int PasswordRow = 105;
constexpr int TextAreaRow = 140;

class DocPanelInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Pages.Start(TestPath(DOCUMENT_PEER_SCRIPT), LimitMs); }
    static void TearDownTestSuite() { Pages.Stop(); }

    void SetUp() override {
        ASSERT_TRUE(Pages.StartError.isEmpty()) << Pages.StartError.toStdString();
        Panel = std::make_unique<THTMLDocPanel>();
        Panel->resize(320, 240);
        Panel->SetHub(Pages.Run->Link.get());
        THTMLDocPanel::TEvents& events = Panel->Events();
        events.OnDocProcessed = [this] { ++Processed; };
        events.OnOpenNewTab = [this](const QString& aURI) { NewTabs << aURI; };
        events.OnOpenBackgroundTab = [this](const QString& aURI) { BackgroundTabs << aURI; };
        events.OnDownload = [this](const QString& aURI, bool aOpen) {
            Downloads << aURI + (aOpen ? u" open"_s : QString());
        };
        events.ContentTypeAction = [](const QString& aType) { return aType == u"application/zip" ? 1 : 0; };
        events.OnSearchResult = [this](bool aFound) { Results.push_back(aFound); };
        Panel->show();
        static_cast<void>(Panel->LoadFromURI(URL(u"/texts"_s), false));
        ASSERT_TRUE(SpinUntil([&] { return Processed > 0; }, LimitMs));
        Panel->activateWindow();
        Panel->setFocus();
        QGuiApplication::clipboard()->setText(u"kept"_s);
    }

    [[nodiscard]] static QString URL(const QString& aPath) { return Pages.URL(aPath); }

    void Mouse(QEvent::Type aType, Qt::MouseButton aButton, QPoint aAt,
               Qt::KeyboardModifiers aModifiers = Qt::NoModifier) {
        const Qt::MouseButtons held =
            aType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(aButton);
        QMouseEvent event(aType, aAt, Panel->mapToGlobal(aAt), aButton, held, aModifiers);
        QApplication::sendEvent(Panel.get(), &event);
    }
    void Drag(QPoint aFrom, QPoint aTo) {
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton, aFrom);
        Mouse(QEvent::MouseMove, Qt::NoButton, aTo);
        Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, aTo);
    }
    void Click(QPoint aAt) {
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton, aAt);
        Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, aAt);
    }
    void Key(int aKey, Qt::KeyboardModifiers aModifiers, const QString& aText = {}) {
        QKeyEvent press(QEvent::KeyPress, aKey, aModifiers, aText);
        QApplication::sendEvent(Panel.get(), &press);
        QKeyEvent release(QEvent::KeyRelease, aKey, aModifiers);
        QApplication::sendEvent(Panel.get(), &release);
    }
    [[nodiscard]] static QString Clipboard() { return QGuiApplication::clipboard()->text().trimmed(); }

    // The captions of the context menu a right click at aAt opens, once it is a new one.
    [[nodiscard]] QStringList RightClick(QPoint aAt) {
        const QMenu* before = Panel->ContextMenu();
        Mouse(QEvent::MouseButtonPress, Qt::RightButton, aAt);
        if (!SpinUntil([&] { return Panel->ContextMenu() != nullptr && Panel->ContextMenu() != before; },
                       LimitMs))
            return {u"no menu"_s};
        QStringList captions;
        for (const QAction* action : Panel->ContextMenu()->actions())
            if (!action->isSeparator())
                captions << action->text();
        return captions;
    }
    void Trigger(const QString& aCaption) {
        for (QAction* action : Panel->ContextMenu()->actions())
            if (action->text() == aCaption) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no item " << aCaption.toStdString();
    }

    // The selected range of the page's first text run, 1-based; -1 without one.
    [[nodiscard]] std::pair<int32_t, int32_t> FirstRunSelection() const {
        const TTextNode* run = nullptr;
        WalkChain(static_cast<TNode*>(Panel->Document()), [&run](TNode* aNode) {
            run = dynamic_cast<const TTextNode*>(aNode);
            return run != nullptr && !run->FTextString.isEmpty() ? TWalkStep::Finish : TWalkStep::Descend;
        });
        return run != nullptr ? std::pair {run->FSelStart, run->FSelEnd} : std::pair {-1, -1};
    }
    // The next search's answer.
    [[nodiscard]] ::testing::AssertionResult Searched(bool aNewSearch, bool aFound) {
        const size_t before = Results.size();
        if (!Panel->SearchText(aNewSearch))
            return ::testing::AssertionFailure() << "no search";
        if (!SpinUntil([&] { return Results.size() > before; }, LimitMs))
            return ::testing::AssertionFailure() << "no answer";
        if (Results.back() != aFound)
            return ::testing::AssertionFailure() << "found " << Results.back();
        return ::testing::AssertionSuccess();
    }

    static inline TPeerHubRun Pages;
    std::unique_ptr<THTMLDocPanel> Panel;
    int Processed = 0;
    QStringList NewTabs;
    QStringList BackgroundTabs;
    QStringList Downloads;
    std::vector<bool> Results;
};

TEST_F(DocPanelInputTest, ADragSelectsTheTextAndCtrlCCopiesIt) {
    Drag({0, TextRow}, {310, TextRow});
    Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(SpinUntil([] { return Clipboard() != u"kept"; }, LimitMs));
    EXPECT_EQ(Clipboard(), u"alpha beta gamma beta"_s);
    // The selection shows in the menu, which copies it again.
    QGuiApplication::clipboard()->setText(u"kept"_s);
    const QStringList items = RightClick({20, TextRow});
    EXPECT_TRUE(items.contains(u"Copy"_s)) << items.join(u", "_s).toStdString();
    Trigger(u"Copy"_s);
    ASSERT_TRUE(SpinUntil([] { return Clipboard() != u"kept"; }, LimitMs));
    EXPECT_EQ(Clipboard(), u"alpha beta gamma beta"_s);
    // A click without a drag ends the selection.
    Click({5, TextRow});
    EXPECT_FALSE(RightClick({20, TextRow}).contains(u"Copy"_s));
}

// Enter in a text area starts a new line, as the keypad's Enter does; Ctrl+Enter types nothing.
TEST_F(DocPanelInputTest, EnterInATextAreaBreaksTheLine) {
    Click({20, TextAreaRow});
    const auto value = [this] {
        const TTEXTAREA_Element* area = nullptr;
        WalkChain(static_cast<TNode*>(Panel->Document()), [&area](TNode* aNode) {
            area = dynamic_cast<const TTEXTAREA_Element*>(aNode);
            return area != nullptr ? TWalkStep::Finish : TWalkStep::Descend;
        });
        return area != nullptr ? area->Editor().PlainText() : u"(none)"_s;
    };
    Key(Qt::Key_A, Qt::NoModifier, u"a"_s);
    Key(Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    Key(Qt::Key_B, Qt::NoModifier, u"b"_s);
    Key(Qt::Key_Enter, Qt::KeypadModifier, u"\r"_s);
    Key(Qt::Key_Return, Qt::ControlModifier);
    Key(Qt::Key_C, Qt::NoModifier, u"c"_s);
    ASSERT_TRUE(SpinUntil([&] { return value().endsWith(u'c'); }, LimitMs)) << value().toStdString();
    EXPECT_EQ(value(), u"a\rb\rc"_s);
}

// The character references of a page are laid out in their line with the desktop's fonts and
// painted, each where its character stands between the texts around it.
TEST_F(DocPanelInputTest, CharacterReferencesShowInTheirLine) {
    const int before = Processed;
    static_cast<void>(Panel->LoadFromURI(URL(u"/references"_s), false));
    ASSERT_TRUE(SpinUntil([&] { return Processed > before; }, LimitMs));
    const TElement* paragraph = nullptr;
    WalkChain(static_cast<TNode*>(Panel->Document()), [&paragraph](TNode* aNode) {
        const auto* element = dynamic_cast<const TElement*>(aNode);
        paragraph = element != nullptr && element->CssId() == u"t" ? element : nullptr;
        return paragraph != nullptr ? TWalkStep::Finish : TWalkStep::Descend;
    });
    ASSERT_NE(paragraph, nullptr);
    QString characters;
    QList<QRect> inked; // the boxes of the characters that draw something
    float right = 0;
    int32_t line = TNodeLayout::LineNotPlaced;
    for (const TNode* node = paragraph->firstChild(); node != nullptr; node = node->nextSibling()) {
        const bool reference = node->nodeType() == NodeType::EntityReference;
        const auto* run = dynamic_cast<const TNodeExt*>(reference ? node->firstChild() : node);
        ASSERT_NE(run, nullptr);
        const TNodeLayout& box = run->LayoutValues();
        SCOPED_TRACE(run->nodeValue().toStdString());
        EXPECT_GE(box.left, right - 0.5f) << "each run after the one before";
        if (line == TNodeLayout::LineNotPlaced)
            line = box.lineID;
        EXPECT_EQ(box.lineID, line) << "one line";
        EXPECT_NE(box.lineID, TNodeLayout::LineNotPlaced);
        right = box.left + box.width;
        if (!reference)
            continue;
        characters += run->nodeValue();
        EXPECT_GT(box.width, 0);
        if (run->nodeValue() != u"\u00a0"_s)
            inked << QRect(static_cast<int>(box.left), 0, static_cast<int>(box.width), 20);
    }
    EXPECT_EQ(characters, u"&<>\u00a0\u00bb"_s);
    ASSERT_EQ(inked.size(), 4);
    // Something of each character is drawn within its box.
    const auto drawn = [&] {
        const QImage shown = Panel->grab().toImage();
        for (const QRect& box : inked) {
            bool ink = false;
            for (int x = box.left(); x <= box.right() && !ink; ++x)
                for (int y = box.top(); y <= box.bottom() && !ink; ++y)
                    ink = shown.pixelColor(x, y) != QColor(Qt::white);
            if (!ink)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(SpinUntil(drawn, LimitMs));
}

TEST_F(DocPanelInputTest, APasswordFieldsTextNeverReachesTheClipboard) {
    Drag({4, PasswordRow}, {190, PasswordRow});
    Key(Qt::Key_C, Qt::ControlModifier);
    const QStringList items = RightClick({20, PasswordRow});
    // The field is selected and can take a paste, but offers nothing to copy or cut.
    EXPECT_TRUE(items.contains(u"Paste"_s)) << items.join(u", "_s).toStdString();
    EXPECT_TRUE(items.contains(u"Select all"_s));
    EXPECT_FALSE(items.contains(u"Copy"_s));
    EXPECT_FALSE(items.contains(u"Cut"_s));
    Trigger(u"Select all"_s);
    Key(Qt::Key_C, Qt::ControlModifier);
    QApplication::processEvents();
    static_cast<void>(RightClick({20, PasswordRow}));
    EXPECT_EQ(Clipboard(), u"kept"_s);
}

TEST_F(DocPanelInputTest, TheMenuOfALinkShowsItsItemsAndEachWorks) {
    EXPECT_EQ(RightClick({20, LinkRow}),
              QStringList({u"Open link in a new tab"_s, u"Open link in a new background tab"_s,
                           u"Copy link to clipboard"_s, u"Save link"_s, u"Search in this page..."_s,
                           u"Print..."_s, u"Save source"_s, u"View downloads"_s, u"Server information"_s}));
    const QString link = URL(u"/plain"_s);
    Trigger(u"Copy link to clipboard"_s);
    ASSERT_TRUE(SpinUntil([] { return Clipboard() != u"kept"; }, LimitMs));
    EXPECT_EQ(Clipboard(), link);
    Trigger(u"Open link in a new tab"_s);
    ASSERT_TRUE(SpinUntil([&] { return !NewTabs.isEmpty(); }, LimitMs));
    EXPECT_EQ(NewTabs, QStringList {link});
    Trigger(u"Open link in a new background tab"_s);
    ASSERT_TRUE(SpinUntil([&] { return !BackgroundTabs.isEmpty(); }, LimitMs));
    EXPECT_EQ(BackgroundTabs, QStringList {link});
    // A document keeps one waiting link action: each save is taken before the next.
    Trigger(u"Save link"_s);
    ASSERT_TRUE(SpinUntil([&] { return Downloads.size() == 1; }, LimitMs));
    Trigger(u"Save source"_s);
    ASSERT_TRUE(SpinUntil([&] { return Downloads.size() == 2; }, LimitMs));
    EXPECT_EQ(Downloads, QStringList({link, URL(u"/texts"_s)}));
    // None of them left the page.
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/texts"_s));
    EXPECT_EQ(Panel->SelectedHistory()->Count(), 1);
}

TEST_F(DocPanelInputTest, ALinkOfATypeTheSettingsDownloadGoesToTheDownloads) {
    Click({20, ZipRow});
    ASSERT_TRUE(SpinUntil([&] { return !Downloads.isEmpty(); }, LimitMs));
    EXPECT_EQ(Downloads, QStringList {URL(u"/file.zip"_s)});
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/texts"_s));
    EXPECT_EQ(Panel->SelectedHistory()->Count(), 1);
}

// The menu of a right click inside a frame offers the frame's own tab, which opens on the frame's
// page; "Inspect element" opens the inspector on the element under the press.
TEST_F(DocPanelInputTest, TheMenuInAFrameOpensItInATabAndInspectShowsTheElementPressed) {
    THTMLDocPanel::TConfig config = Panel->Config();
    config.DeveloperTools = true;
    Panel->SetConfig(config);
    static_cast<void>(Panel->LoadFromURI(URL(u"/framed"_s), false));
    TDocument* page = Panel->Document();
    ASSERT_NE(page, nullptr);
    TSubDocumentHost* frame = nullptr;
    ASSERT_TRUE(SpinUntil(
        [&] {
            WalkChain(static_cast<TNode*>(page), [&frame](TNode* aNode) {
                frame = dynamic_cast<TSubDocumentHost*>(aNode);
                return frame != nullptr ? TWalkStep::Finish : TWalkStep::Descend;
            });
            const auto* framed =
                frame != nullptr ? dynamic_cast<const TDocument*>(frame->SubDocument()) : nullptr;
            // Both laid out and idle, so that a click finds what lies under it.
            return page->DocStatus() == DocStatus::IDLE && framed != nullptr &&
                   framed->FinishedDownloading() && framed->DocStatus() == DocStatus::IDLE;
        },
        LimitMs));
    // The frame covers the top 100 pixels; the page's link lies below it.
    const QStringList inFrame = RightClick({20, 40});
    EXPECT_TRUE(inFrame.contains(u"Open frame in a new tab"_s)) << inFrame.join(u", "_s).toStdString();
    EXPECT_TRUE(inFrame.contains(u"Inspect element"_s));
    Trigger(u"Open frame in a new tab"_s);
    ASSERT_TRUE(SpinUntil([&] { return !NewTabs.isEmpty(); }, LimitMs));
    EXPECT_EQ(NewTabs, QStringList {URL(u"/plain"_s)});
    EXPECT_EQ(Panel->DocumentURI(), URL(u"/framed"_s));

    const QStringList onLink = RightClick({20, 115});
    EXPECT_FALSE(onLink.contains(u"Open frame in a new tab"_s)) << onLink.join(u", "_s).toStdString();
    Trigger(u"Inspect element"_s);
    ASSERT_TRUE(SpinUntil([&] { return Panel->DevHelper().Window() != nullptr; }, LimitMs));
    TDOMInspector* window = Panel->DevHelper().Window();
    EXPECT_EQ(window->DocID(), page->DocID());
    EXPECT_TRUE(SpinUntil([&] { return window->NodeNameLabel()->text().startsWith(u"a - ID"_s); }, LimitMs))
        << window->NodeNameLabel()->text().toStdString();
}

// Links without a type whose answers are files: the hub hands them to the downloads once their
// headers are in, and the page that held the link shows again as the current entry.
TEST_F(DocPanelInputTest, AnUntypedLinkWhoseAnswerIsAFileLeavesThePageShown) {
    int before = Processed;
    static_cast<void>(Panel->LoadFromURI(URL(u"/files"_s), false));
    ASSERT_TRUE(SpinUntil([&] { return Processed > before; }, LimitMs));
    for (const auto& [name, row] : {std::pair("sent as an attachment", 10), std::pair("a zip file", 40)}) {
        SCOPED_TRACE(name);
        before = Processed;
        Click({20, row});
        // The new entry is made at once; its answer takes it away again.
        ASSERT_TRUE(SpinUntil([&] { return Processed > before && !Panel->Loading(); }, LimitMs));
        EXPECT_EQ(Panel->DocumentURI(), URL(u"/files"_s));
        EXPECT_EQ(Panel->SelectedHistory()->Count(), 1);
        ASSERT_NE(Panel->Document(), nullptr);
        EXPECT_EQ(Panel->Document()->URIText(), URL(u"/files"_s));
        EXPECT_TRUE(Downloads.isEmpty()) << "the hub, not the link's type, sent it";
    }
}

TEST_F(DocPanelInputTest, SearchSelectsTheNextMatchAndSaysWhenThereIsNone) {
    Panel->SetLastSearch(u"BETA"_s);
    // "beta" twice: the second search finds the second, the third the first again.
    for (const int32_t start : {7, 18, 7}) {
        ASSERT_TRUE(Searched(false, true));
        EXPECT_EQ(FirstRunSelection(), std::pair(start, start + 3));
    }
    Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(SpinUntil([] { return Clipboard() != u"kept"; }, LimitMs));
    EXPECT_EQ(Clipboard(), u"beta"_s);

    // Ctrl+F asks for a new text first.
    Panel->Events().OnAskSearchText = [](QString& aText) {
        EXPECT_EQ(aText, u"BETA"_s);
        aText = u"gamma"_s;
        return true;
    };
    const size_t before = Results.size();
    Key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(SpinUntil([&] { return Results.size() > before; }, LimitMs));
    EXPECT_TRUE(Results.back());
    EXPECT_EQ(FirstRunSelection(), std::pair(12, 16));

    Panel->SetLastSearch(u"zeta"_s);
    ASSERT_TRUE(Searched(false, false));
    EXPECT_EQ(FirstRunSelection(), std::pair(-1, -1));
}

// A match below the viewport is scrolled into view.
TEST_F(DocPanelInputTest, SearchScrollsTheMatchIntoView) {
    const int before = Processed;
    static_cast<void>(Panel->LoadFromURI(URL(u"/needle"_s), false));
    ASSERT_TRUE(SpinUntil([&] { return Processed > before; }, LimitMs));
    const TScrollBarInfo* bars = Panel->Document()->ViewportScrollBars();
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->VertPos(), 0);
    Panel->SetLastSearch(u"needle"_s);
    ASSERT_TRUE(Searched(false, true));
    // 3000 pixels down, the match's line ends the viewport.
    EXPECT_GT(bars->VertPos(), 2800);
    Key(Qt::Key_C, Qt::ControlModifier);
    ASSERT_TRUE(SpinUntil([] { return Clipboard() != u"kept"; }, LimitMs));
    EXPECT_EQ(Clipboard(), u"needle"_s);
}

} // namespace
