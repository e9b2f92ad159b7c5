// Every kind of tab made in an offscreen tab body, with the fake panel the registry gives it or the
// not-available panel when nothing is registered, and the rules a kind applies to its panel.
#include "shell/PageKinds.h"

#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "FakePanel.h"
#include "TabSetFixture.h"
#include "shell/BrowserTabPage.h"
#include "shell/LoaderTabPage.h"
#include "shell/LookupTabPage.h"
#include "shell/MsgEditorTabPage.h"
#include "shell/PageFactory.h"
#include "shell/TextTabPage.h"
#include "i18n/TranslationsEx.h"
#include "shell/UnavailablePanel.h"
#include "shell/WebTabPage.h"
#include "support/Printers.h"

namespace {

// Base stands for TBrowserTabPage itself and not for a class derived from it; IsOfClass keeps that
// distinction.
enum class TPageClass { Base, Web, Lookup, Editor, Text, Loader };

// The defaults describe a plain page that has a panel and is destroyed with a delay, so a row of
// kKinds names only what differs from that.
struct TKindCase {
    int32_t Type = 0;
    TPageClass Class = TPageClass::Base;
    const char* Caption = "";
    bool DelayedDestruction = true;
    bool HasPanel = true;
};

// The rows run from 1 to 26 without a gap, and the first test opens them all and then expects 26
// visible tabs. A row added here changes that number too. Kinds 1 and 24 share class and caption
// but not the delayed destruction.
const TKindCase kKinds[] = {
    {.Type = 1, .Class = TPageClass::Web, .Caption = "New browser tab", .DelayedDestruction = false},
    {.Type = 2, .Caption = "New email tab"},
    {.Type = 3, .Caption = "New Newsgroups reader tab"},
    {.Type = 4, .Caption = "New aggregator tab"},
    {.Type = 5, .Class = TPageClass::Lookup, .Caption = "New whois tab"},
    {.Type = 6, .Class = TPageClass::Lookup, .Caption = "New Name resolver tab"},
    {.Type = 7, .Caption = "New telnet tab"},
    {.Type = 8, .Caption = "New instant messaging (IRC) tab"},
    {.Type = 9, .Class = TPageClass::Editor, .Caption = "New Newsgroup article tab"},
    {.Type = 10, .Class = TPageClass::Editor, .Caption = "New email message tab"},
    {.Type = 11, .Caption = "New message tab"},
    {.Type = 12, .Caption = "New image tab"},
    {.Type = 13, .Caption = "New contact tab"},
    {.Type = 14, .Caption = "New text tab"},
    {.Type = 15, .Caption = "New media player tab"},
    {.Type = 16, .Caption = "New file transfer (FTP) tab"},
    {.Type = 17, .Caption = "Select new tab", .DelayedDestruction = false},
    {.Type = 18, .Caption = "Chat server", .DelayedDestruction = false},
    {.Type = 19, .Caption = "Channel", .DelayedDestruction = false},
    {.Type = 20, .Caption = "Private message", .DelayedDestruction = false},
    {.Type = 21, .Class = TPageClass::Text, .Caption = "New text tab", .HasPanel = false},
    {.Type = 22, .Class = TPageClass::Web, .Caption = "New browser tab"},
    {.Type = 23, .Class = TPageClass::Web, .Caption = "New browser tab"},
    {.Type = 24, .Class = TPageClass::Web, .Caption = "New browser tab"},
    {.Type = 25, .Class = TPageClass::Web, .Caption = "New browser tab"},
    {.Type = 26, .Class = TPageClass::Loader, .Caption = "Corvalune", .DelayedDestruction = false},
};

bool IsOfClass(TBrowserTabPage* aPage, TPageClass aClass) {
    switch (aClass) {
    case TPageClass::Base:
        // Compares the meta-object itself, because a qobject_cast to TBrowserTabPage would also
        // succeed for the web, lookup and other derived pages and so could not tell them from a
        // plain one.
        return aPage->metaObject() == &TBrowserTabPage::staticMetaObject;
    case TPageClass::Web:
        return qobject_cast<TWebTabPage*>(aPage) != nullptr;
    case TPageClass::Lookup:
        return qobject_cast<TLookupTabPage*>(aPage) != nullptr;
    case TPageClass::Editor:
        return qobject_cast<TMsgEditorTabPage*>(aPage) != nullptr;
    case TPageClass::Text:
        return qobject_cast<TTextTabPage*>(aPage) != nullptr;
    case TPageClass::Loader:
        return qobject_cast<TLoaderTabPage*>(aPage) != nullptr;
    }
    // Reached only by a value outside the enum. The switch has no default label, so a compiler can
    // warn when a new class gets no case.
    return false;
}

// A tab body that makes every kind, as the message viewer's and the chat tab's bodies will make
// the kinds the main window's body leaves to them.
class TAllKindsBody : public TTabBody {
public:
    using TTabBody::TTabBody;

protected:
    TTabPage* CreateTabPage(int32_t aType, bool aSwitchToNewPage, bool aHidden, int32_t aTask) override {
        // The body is given as the parent of the new page. A type that yields no page is passed on
        // as null before anything is set on it.
        TBrowserTabPage* page = NewPageOfType(aType, this);
        if (page == nullptr)
            return nullptr;
        // The page takes the whole area of the body at once; the panel is later expected to fill
        // exactly this rectangle.
        page->setGeometry(rect());
        page->SetHidden(aHidden);
        page->SetSwitchToThisPage(aSwitchToNewPage);
        page->SetDefaultTask(aTask);
        page->SetTabBody(this);
        return page;
    }
};

// Works on a real header and body in a shown window, so a page is opened, asked and closed along
// the same path as in use, with only the panels replaced by fakes.
class PageKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Window.resize(900, 300);
        // Given the window as parent, the layout installs itself there. Header and Body are
        // children of the window too, so it deletes them, and the pointers in the fixture own
        // nothing.
        auto* layout = new QVBoxLayout(&Window);
        Header = new TTabHeader(&Window);
        Body = new TAllKindsBody(&Window);
        layout->addWidget(Header);
        // The stretch of 1 gives the body the height that the header leaves over.
        layout->addWidget(Body, 1);
        // Header and body each hold the other: tabs are added through the header, and their pages
        // are then looked up in the body. Both links are in place before the construction and
        // creation steps below run.
        Header->SetTabBody(Body);
        Body->SetTabHeader(Header);
        // No waiting time for pages whose destruction is delayed, so closing a tab does not hold
        // up a test.
        Body->SetDestructionDelayMs(0);
        Window.show();
        Header->AfterConstruction();
        Header->AfterCreation();
        Body->AfterConstruction();
        Body->AfterCreation();
    }

    // Adds a tab and returns its page. Null can mean that the header refused the tab or that the
    // page is no TBrowserTabPage, so callers check the result before they use it.
    TBrowserTabPage* Open(int32_t aType) {
        int32_t id = -1;
        int32_t position = -1;
        if (!Header->AddPageType(aType, true, id, position, QString(), 0, false))
            return nullptr;
        // AddPageType writes the new identifier into id; the -1 above is only its starting value.
        return qobject_cast<TBrowserTabPage*>(Body->PageOfID(id));
    }

    // Declared before Window, so it is built first and destroyed last: the lookup lists are still
    // there while the window deletes its tabs and pages.
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
    QWidget Window;
    TTabHeader* Header = nullptr;
    TTabBody* Body = nullptr;
};

TEST_F(PageKindsTest, EveryKindIsMadeWithItsClassCaptionFlagsAndTheRegisteredPanel) {
    // Has to exist before the first Open, since the panel is made along with its page. Without it
    // a page gets the not-available panel, as the next test shows.
    const TFakeKinds fakes(TFakeKinds::All());
    for (const TKindCase& row : kKinds) {
        SCOPED_TRACE("page type " + std::to_string(row.Type));
        TBrowserTabPage* page = Open(row.Type);
        // ASSERT leaves the test at once, where EXPECT would go on and use a null page below.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->PageType(), row.Type);
        EXPECT_TRUE(IsOfClass(page, row.Class)) << page->metaObject()->className();
        // The fakes have been given no caption yet, so this is the fixed text of the kind.
        EXPECT_EQ(page->GetTabCaption(page->PageID()), QString::fromLatin1(row.Caption));
        EXPECT_EQ(page->DelayedDestruction(), row.DelayedDestruction);
        // For kind 21 Panel() is null, and a dynamic_cast of null is null again, so the cast may
        // come before the HasPanel check.
        auto* fake = dynamic_cast<TFakePanel*>(page->Panel());
        if (!row.HasPanel) {
            EXPECT_EQ(page->Panel(), nullptr);
            continue;
        }
        ASSERT_NE(fake, nullptr);
        EXPECT_EQ(fake->Kind, row.Type);
        EXPECT_EQ(fake->parentWidget(), page);
        EXPECT_EQ(fake->Creations, 1);
        // The geometry of a child is relative to its parent, so it equals the page's own
        // rectangle, which starts at 0,0, exactly when the panel covers the page.
        EXPECT_EQ(fake->geometry(), page->rect()) << "the panel fills its page";
        // Compares two yes-or-no values: the panel of a web kind must accept the focus, and the
        // panel of another kind must not.
        EXPECT_EQ(fake->focusPolicy() != Qt::NoFocus, IsWebPageType(row.Type));
    }
    // The loop closes nothing, so each row of kKinds has left one tab.
    EXPECT_EQ(Header->VisibleTabCount(), 26);
}

TEST_F(PageKindsTest, AKindNobodyRegisteredOpensAPlainPanelThatSaysSoAndKeepsItsAddress) {
    // A sample across the classes: two plain pages, a web page and the loader page. No fakes are
    // registered in this test.
    for (int32_t type : {2, 15, 24, 26}) {
        SCOPED_TRACE("page type " + std::to_string(type));
        TBrowserTabPage* page = Open(type);
        ASSERT_NE(page, nullptr);
        auto* panel = qobject_cast<TUnavailablePanel*>(page->Panel());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->PageKind(), type);
        EXPECT_EQ(panel->Text(), QStringLiteral("Not available"));
        // Every pixel is painted, so no page that was in front before shows through.
        QImage shown(panel->size(), QImage::Format_ARGB32);
        // An image of an empty size is null and has no pixels to read, so this stops the test if
        // the panel was never given a size.
        ASSERT_FALSE(shown.isNull());
        // A new QImage has undefined contents. Starting from transparent, a pixel the panel leaves
        // out differs from the opaque window colour expected below.
        shown.fill(Qt::transparent);
        panel->render(&shown);
        // The first and the last pixel are opposite corners, so a panel that painted only part of
        // its area would miss one of them.
        EXPECT_EQ(shown.pixel(0, 0), panel->palette().window().color().rgba());
        EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1),
                  panel->palette().window().color().rgba());
    }
    // The text is the interface language's.
    auto* unavailable = qobject_cast<TUnavailablePanel*>(Open(2)->Panel());
    ASSERT_NE(unavailable, nullptr);
    // The translations are shared by the whole process. The French text is copied and English put
    // back before the comparison, as other tests here expect English captions.
    GlobalTranslations().DefaultFrenchValues();
    unavailable->UpdateTranslation();
    const QString french = unavailable->Text();
    GlobalTranslations().DefaultEnglishValues();
    EXPECT_EQ(french, QStringLiteral("Non disponible"));
    auto* web = qobject_cast<TWebTabPage*>(Open(24));
    ASSERT_NE(web, nullptr);
    // Opening succeeds even though no engine is there: the page keeps the address, and the panel
    // shows it at the end of its text. The <b> in it must come through as plain characters in both
    // places.
    EXPECT_TRUE(
        web->OpenURI(web->PageID(), QStringLiteral("https://a.example/<b>"), QString(), false, false));
    EXPECT_EQ(web->URI(), QStringLiteral("https://a.example/<b>")) << "kept for saving and reopening";
    EXPECT_TRUE(qobject_cast<TUnavailablePanel*>(web->Panel())
                    ->Text()
                    .endsWith(QStringLiteral("https://a.example/<b>")));
}

TEST_F(PageKindsTest, CaptionsFollowEachKindsOrderOfCustomPanelAndFixedTexts) {
    const TFakeKinds fakes(TFakeKinds::All());
    struct TCaptionCase {
        int32_t Type;
        bool Custom;
        bool PanelCaption;
        const char* Expected;
    };
    // Four orders are covered. Kinds 1 and 24 prefer the custom text, then the panel's; kinds 4, 5
    // and 8 put the panel first. Kind 3 takes a custom text but ignores its panel, and kinds 9, 17
    // and 26 keep their fixed text whatever is set. Kind 2 ignores a custom text.
    const TCaptionCase cases[] = {
        {1, true, true, "custom"},
        {1, false, true, "panel"},
        {24, true, true, "custom"},
        {4, true, true, "panel"},
        {4, true, false, "custom"},
        {8, true, true, "panel"},
        {2, true, false, "New email tab"},
        {5, true, true, "panel"},
        {3, true, true, "custom"},
        {3, false, true, "New Newsgroups reader tab"},
        {9, true, true, "New Newsgroup article tab"},
        {17, true, true, "Select new tab"},
        {26, true, true, "Corvalune"},
        {21, true, false, "custom"},
    };
    for (const TCaptionCase& row : cases) {
        SCOPED_TRACE("page type " + std::to_string(row.Type));
        TBrowserTabPage* page = Open(row.Type);
        ASSERT_NE(page, nullptr);
        if (row.Custom)
            page->SetCustomCaption(QStringLiteral("custom"));
        // Set after the page was opened, so the caption has to be worked out when it is asked for.
        // Kind 21 has no panel, and the null check skips it.
        if (TFakePanel* fake = dynamic_cast<TFakePanel*>(page->Panel()); fake != nullptr && row.PanelCaption)
            fake->Caption = QStringLiteral("panel");
        EXPECT_EQ(page->GetTabCaption(page->PageID()), QString::fromLatin1(row.Expected));
    }
}

TEST_F(PageKindsTest, ClosingAsksThePanelByKindAndAnErrorKeepsTheTabOpen) {
    const TFakeKinds fakes(TFakeKinds::All());
    using TAnswer = TFakePanel::TAnswer;
    // The last two numbers tell which question reached the panel and how often, so a right answer
    // got from the wrong question still fails.
    struct TCloseCase {
        const char* Name;
        int32_t Type;
        TAnswer CanClose;
        TAnswer CloseQuery;
        bool MustClose;
        bool Expected;
        int32_t CanCloseAsked;
        int32_t CloseQueryAsked;
    };
    // Force works differently by kind. A forced editor closes without being asked, although its
    // panel would say no. Kinds 24 and 15 ask their close query even when forced, and a refusal or
    // an error there still keeps the tab.
    const TCloseCase cases[] = {
        {"editor agrees", 10, TAnswer::Yes, TAnswer::Yes, false, true, 1, 0},
        {"editor refuses", 9, TAnswer::No, TAnswer::Yes, false, false, 1, 0},
        {"editor forced is not asked", 10, TAnswer::No, TAnswer::Yes, true, true, 0, 0},
        {"editor error keeps the tab", 10, TAnswer::Throw, TAnswer::Yes, false, false, 1, 0},
        {"IE page refuses to unload", 22, TAnswer::No, TAnswer::Yes, false, false, 1, 0},
        {"Chromium page asks its close query", 24, TAnswer::Yes, TAnswer::No, true, false, 0, 1},
        {"media player refuses", 15, TAnswer::Yes, TAnswer::No, false, false, 0, 1},
        {"media player error keeps the tab", 15, TAnswer::Yes, TAnswer::Throw, true, false, 0, 1},
        {"mail tab is the framework's", 2, TAnswer::No, TAnswer::No, false, true, 0, 0},
    };
    for (const TCloseCase& row : cases) {
        SCOPED_TRACE(row.Name);
        TBrowserTabPage* page = Open(row.Type);
        ASSERT_NE(page, nullptr);
        auto* fake = dynamic_cast<TFakePanel*>(page->Panel());
        ASSERT_NE(fake, nullptr);
        // Both answers are set in each row. Where one refuses or throws for an editor, the other
        // says yes, so asking the wrong question would change the result.
        fake->CanCloseAnswer = row.CanClose;
        fake->CloseQueryAnswer = row.CloseQuery;
        // Each row opens a new page, so the counts of its panel start at zero and hold this one
        // call.
        EXPECT_EQ(page->CanClosePageID(page->PageID(), row.MustClose), row.Expected);
        EXPECT_EQ(fake->CanCloseAsked, row.CanCloseAsked);
        EXPECT_EQ(fake->CloseQueryAsked, row.CloseQueryAsked);
    }
}

TEST_F(PageKindsTest, ThePagesCloseQueryFailsClosedOnAPanelError) {
    const TFakeKinds fakes(TFakeKinds::All());
    TBrowserTabPage* page = Open(10);
    ASSERT_NE(page, nullptr);
    auto* fake = dynamic_cast<TFakePanel*>(page->Panel());
    fake->CloseQueryAnswer = TFakePanel::TAnswer::Throw;
    // Here the page's own CloseQuery is called instead of CanClosePageID. It must catch the
    // exception of the panel and turn it into a refusal.
    EXPECT_FALSE(page->CloseQuery(false)) << "an unsaved editor must never be lost to an error";
    fake->CloseQueryAnswer = TFakePanel::TAnswer::Yes;
    // The error is not remembered: the same page agrees as soon as its panel does.
    EXPECT_TRUE(page->CloseQuery(false));
}

TEST_F(PageKindsTest, ClosingTellsMailNewsAndChatPanelsAndStopsTheMediaPlayer) {
    const TFakeKinds fakes(TFakeKinds::All());
    struct TRemoveCase {
        int32_t Type;
        bool ClosingTab;
        int32_t Stops;
    };
    // The type is spelled out for each element, because a range-based for can deduce its list only
    // from elements of one type. Kind 4 is the counterexample: its panel is neither told nor
    // stopped.
    for (const TRemoveCase& row :
         {TRemoveCase {2, true, 0}, TRemoveCase {3, true, 0}, TRemoveCase {8, true, 0},
          TRemoveCase {15, false, 1}, TRemoveCase {4, false, 0}}) {
        SCOPED_TRACE("page type " + std::to_string(row.Type));
        TBrowserTabPage* page = Open(row.Type);
        auto* fake = dynamic_cast<TFakePanel*>(page->Panel());
        ASSERT_NE(fake, nullptr);
        (void)page->RemovePageID(page->PageID());
        // The panel is read after its page was removed, so RemovePageID must not have deleted it
        // by the time it returns.
        EXPECT_EQ(fake->ClosingTab, row.ClosingTab);
        EXPECT_EQ(fake->Stops, row.Stops);
    }
}

TEST_F(PageKindsTest, OnlyKindsThatTakeAnAddressPassItToThePanel) {
    const TFakeKinds fakes(TFakeKinds::All());
    struct TOpenCase {
        int32_t Type;
        bool Taken;
    };
    // Web kinds differ here: through this short form of OpenURI kind 22 passes the address on,
    // while kinds 1 and 24 do not.
    const TOpenCase cases[] = {{3, true},  {7, true},  {8, true},  {15, true},  {16, true}, {22, true},
                               {2, false}, {5, false}, {6, false}, {24, false}, {1, false}, {11, false}};
    for (const TOpenCase& row : cases) {
        SCOPED_TRACE("page type " + std::to_string(row.Type));
        TBrowserTabPage* page = Open(row.Type);
        auto* fake = dynamic_cast<TFakePanel*>(page->Panel());
        ASSERT_NE(fake, nullptr);
        // The same address goes to each kind, so only the kind can decide whether it is taken.
        EXPECT_EQ(page->OpenURI(QStringLiteral("x://a")), row.Taken);
        // The return value alone is not enough: a refused address must not have reached the panel
        // either.
        EXPECT_EQ(fake->Opened.size(), row.Taken ? 1 : 0);
    }
}

TEST_F(PageKindsTest, PrivateWebPagesTellTheirPanelBeforeItIsCreated) {
    const TFakeKinds fakes(TFakeKinds::All());
    // Kinds 23 and 25 are private from the start; nobody calls SetPrivateMode on them here.
    for (int32_t type : {23, 25}) {
        auto* page = qobject_cast<TWebTabPage*>(Open(type));
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->PrivateMode());
        EXPECT_TRUE(dynamic_cast<TFakePanel*>(page->Panel())->PrivateMode);
    }
    auto* chromium = qobject_cast<TWebTabPage*>(Open(24));
    chromium->SetPrivateMode(true);
    // Private mode is part of the kind: switching it on turns 24 into 25, so code that holds the
    // old type must ask again.
    EXPECT_EQ(chromium->PageType(), 25);
    EXPECT_TRUE(chromium->CanShowDevTools());
    EXPECT_FALSE(qobject_cast<TWebTabPage*>(Open(22))->CanShowDevTools());
}

TEST_F(PageKindsTest, TheTextPageAppendsLinesAndRefusesANullList) {
    // Needs no fakes, since kind 21 has no panel and the page holds the text itself.
    auto* page = qobject_cast<TTextTabPage*>(Open(21));
    ASSERT_NE(page, nullptr);
    // A null list is reported by the return value and leaves the text empty.
    EXPECT_FALSE(page->LoadFromStrings(nullptr));
    EXPECT_TRUE(page->Text().isEmpty());
    const QStringList lines {QStringLiteral("<html>"), QStringLiteral("</html>")};
    EXPECT_TRUE(page->LoadFromStrings(&lines));
    EXPECT_TRUE(page->LoadFromStrings(&lines));
    // Two lines loaded twice make four. A line break stands between the two loads as well, and
    // none follows the last line.
    EXPECT_EQ(page->Text(), QStringLiteral("<html>\n</html>\n<html>\n</html>"));
}

// The main window's body makes its 22 kinds and leaves the nested tab sets' kinds to them.
class BrowserBodyKindsTest : public TabSetTest {};

TEST_F(BrowserBodyKindsTest, TheMainBodyMakesPlainPagesForTheNestedKinds) {
    for (int32_t type = 1; type <= 26; ++type) {
        SCOPED_TRACE("page type " + std::to_string(type));
        int32_t id = -1;
        int32_t position = -1;
        ASSERT_TRUE(Header->AddPageType(type, true, id, position, QString(), 0, false));
        TTabPage* page = Body->PageOfID(id);
        // Kinds 13, 18, 19 and 20 are four of the 26, which leaves the 22 that the main body
        // makes. For these four it still makes a page, but not a TBrowserTabPage, so the cast
        // below gives null.
        const bool nested = type == 13 || (type >= 18 && type <= 20);
        auto* browserPage = qobject_cast<TBrowserTabPage*>(page);
        EXPECT_EQ(browserPage == nullptr, nested);
        if (browserPage != nullptr) {
            EXPECT_EQ(browserPage->PageType(), type);
            // The page must already be connected to the hub of the fixture when the tab has been
            // added, without a further call.
            EXPECT_EQ(browserPage->DownloadManager(), Hub());
            EXPECT_TRUE(browserPage->InsideBrowserTab());
        }
    }
}

} // namespace
