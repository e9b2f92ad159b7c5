// The web panel base under an engine of the test's making: the button bar's go and the lists, the
// main window's keys as posted messages, outside schemes with a listed desktop, shortcut files,
// the address edit, and the texts of the error and connection boxes.

#include <optional>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeSchemeHandlerLookup.h"
#include "RecordingWebPanel.h"
#include "TabSetFixture.h"
#include "broker/hub/DownloadManager.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/Messages.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarMenus.h"
#include "shell/InternetShortcut.h"
#include "shell/PageKindRegistry.h"
#include "shell/WebPanel.h"
#include "shell/WebPanelList.h"
#include "storage/settings/ProtocolList.h"
#include "core/tables/NameTableNumbers.h"
#include "ui/BkgTextEdt.h"
#include "ui/SearchEditEx.h"
#include "ui/URIEditEx.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

class WebPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FPanel.resize(900, 600);
        FPanel.AfterCreation();
        FPanel.show();
        ASSERT_NE(FPanel.ButtonBar(), nullptr);
    }

    [[nodiscard]] TWebPanelList* List(int aIndex) const {
        const QList<TWebPanelList*> lists = FPanel.findChildren<TWebPanelList*>();
        return aIndex < lists.size() ? lists.at(aIndex) : nullptr;
    }

    TScopedLookupLists FTables;
    TRecordingEngine FPanel;
};

TEST_F(WebPanelTest, TypedAddressReachesTheEngineAsTheUsersOwn) {
    FPanel.ShowAutoComplete(1, FPanel.ButtonBar()->rect());
    ASSERT_TRUE(FPanel.AutoCompleteVisible());
    FPanel.ButtonBar()->SetURI(QStringLiteral("a.example/page"));
    FPanel.ButtonBar()->GoToURI();
    ASSERT_EQ(FPanel.Opened.size(), 1U);
    EXPECT_EQ(FPanel.Opened.front(),
              (TRecordingEngine::TOpened {QStringLiteral("http://a.example/page"), true}));
    EXPECT_FALSE(FPanel.AutoCompleteVisible());
}

// A private tab shows the hat in its address edit, and the edit's empty text says so; the mode
// may come before the bar exists (a new private tab) or after it.
TEST_F(WebPanelTest, APrivatePanelsAddressEditShowsTheHatAndSaysSo) {
    TURIEditEx& edit = *FPanel.ButtonBar()->URIEdit();
    ASSERT_FALSE(edit.ShowHat());
    EXPECT_EQ(edit.URIEdit()->BkgText(), u"Website address"_s);

    FPanel.SetPrivateMode(true);
    EXPECT_TRUE(edit.ShowHat());
    EXPECT_EQ(edit.URIEdit()->BkgText(), u"Website address - Private mode"_s);
    FPanel.ButtonBar()->UpdateTranslation();
    EXPECT_EQ(edit.URIEdit()->BkgText(), u"Website address - Private mode"_s);
    FPanel.SetPrivateMode(false);
    EXPECT_FALSE(edit.ShowHat());
    EXPECT_EQ(edit.URIEdit()->BkgText(), u"Website address"_s);

    TRecordingEngine privateFirst;
    privateFirst.SetPrivateMode(true);
    privateFirst.AfterCreation();
    ASSERT_NE(privateFirst.ButtonBar(), nullptr);
    EXPECT_TRUE(privateFirst.ButtonBar()->URIEdit()->ShowHat());
    EXPECT_EQ(privateFirst.ButtonBar()->URIEdit()->URIEdit()->BkgText(), u"Website address - Private mode"_s);
}

TEST_F(WebPanelTest, ChoosingTheTypedRowOfTheListGoesThere) {
    FPanel.ButtonBar()->SetURI(QStringLiteral("b.example"));
    FPanel.ShowAutoComplete(1, FPanel.ButtonBar()->rect());
    TWebPanelList* shown = nullptr;
    for (int i = 0; List(i) != nullptr; ++i)
        if (List(i)->isVisible())
            shown = List(i);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->count(), 1);
    EXPECT_EQ(shown->item(0)->text(), QStringLiteral("b.example"));
    Q_EMIT shown->itemClicked(shown->item(0));
    ASSERT_EQ(FPanel.Opened.size(), 1U);
    EXPECT_EQ(FPanel.Opened.front(), (TRecordingEngine::TOpened {QStringLiteral("http://b.example/"), true}));
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(WebPanelTest, KeysOfTheMainWindowReachTheirHandlers) {
    const struct {
        const char* Name;
        plat::UINT Message;
        plat::WPARAM WParam;
    } rows[] = {
        {.Name = "Back", .Message = TWebPanel::WM_BROWSERBACK, .WParam = 0},
        {.Name = "Forward", .Message = TWebPanel::WM_BROWSERFORWARD, .WParam = 0},
        {.Name = "Home", .Message = TWebPanel::WM_BROWSERHOME, .WParam = 0},
        {.Name = "Reload", .Message = TWebPanel::WM_BROWSERREFRESH, .WParam = 1},
        {.Name = "Downloads", .Message = TWebPanel::WM_BROWSERDOWNLOADS, .WParam = 0},
        {.Name = "Search", .Message = TWebPanel::WM_BROWSERSEARCH, .WParam = 0},
        {.Name = "Search", .Message = TWebPanel::WM_BROWSERSEARCH, .WParam = 1},
        {.Name = "Print", .Message = TWebPanel::WM_BROWSERPRINT, .WParam = 0},
        {.Name = "IncZoom", .Message = TWebPanel::WM_INCZOOM, .WParam = 0},
        {.Name = "AddBookmark", .Message = TWebPanel::WM_ADDBOOKMARK, .WParam = 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        FPanel.Handlers.clear();
        ASSERT_TRUE(plat::PostMessage(FPanel.Handle(), row.Message, row.WParam, 0));
        ASSERT_TRUE(SpinUntil([&] { return !FPanel.Handlers.isEmpty(); }));
        EXPECT_EQ(FPanel.Handlers, QStringList {QString::fromLatin1(row.Name)});
    }
}

TEST_F(WebPanelTest, PageCommandsOfTheMenuReachTheirHandlers) {
    const struct {
        const char* Name;
        int32_t Text; // the menu item's text number
    } rows[] = {
        {.Name = "Print", .Text = 166},           {.Name = "Search", .Text = 170},
        {.Name = "MenuIncZoom", .Text = 1489},    {.Name = "MenuDecZoom", .Text = 1490},
        {.Name = "MenuResetZoom", .Text = 873},   {.Name = "IntSettings", .Text = 164},
        {.Name = "ClearEverything", .Text = 171}, {.Name = "SaveAsImage", .Text = 1312},
        {.Name = "PrintToPDF", .Text = 1373},     {.Name = "PrintPreview", .Text = 1309},
        {.Name = "InspectElement", .Text = 1480},
    };
    QMenu* menu = FPanel.ButtonBar()->Menus()->ConfigMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->findChildren<QAction*>();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString text = GlobalTranslations().GetItem(row.Text);
        QAction* found = nullptr;
        for (QAction* action : actions)
            if (action->text() == text && action->menu() == nullptr)
                found = action;
        ASSERT_NE(found, nullptr);
        FPanel.Handlers.clear();
        found->trigger();
        EXPECT_EQ(FPanel.Handlers, QStringList {QString::fromLatin1(row.Name)});
    }
}

TEST_F(WebPanelTest, OutsideSchemesAskBeforeAProgramStarts) {
    struct TStart {
        QString Program;
        QStringList Arguments;
    };
    const struct {
        const char* Name;
        const char16_t* URI;
        bool Agree;
        bool Result;
        const char16_t* NewTab;
        const char16_t* Asked;
        bool Started;
    } rows[] = {
        {.Name = "Unregistered",
         .URI = u"mailto:a@b.example",
         .Agree = true,
         .Result = false,
         .NewTab = u"mailto:a@b.example",
         .Asked = u"",
         .Started = false},
        {.Name = "UserDeclines",
         .URI = u"irc://irc.example/c",
         .Agree = false,
         .Result = false,
         .NewTab = u"",
         .Asked = u"hexchat irc://irc.example/c",
         .Started = false},
        {.Name = "UserAgrees",
         .URI = u"irc://irc.example/c",
         .Agree = true,
         .Result = true,
         .NewTab = u"",
         .Asked = u"hexchat irc://irc.example/c",
         .Started = true},
        {.Name = "NoProgramPath",
         .URI = u"magnet:?xt=urn:btih:00",
         .Agree = true,
         .Result = false,
         .NewTab = u"",
         .Asked = u"",
         .Started = false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        std::vector<TStart> starts;
        FPanel.SetSchemeHandlerLookup(std::make_unique<TFakeSchemeHandlerLookup>(std::map<QString, QString> {
            {QStringLiteral("irc"), QStringLiteral("/usr/bin/hexchat")},
            {QStringLiteral("magnet"), QString()},
        }));
        FPanel.SetProgramStarter([&starts](const QString& aProgram, const QStringList& aArguments) {
            starts.push_back({aProgram, aArguments});
            return true;
        });
        FPanel.NewTabs.clear();
        FPanel.Asked.clear();
        FPanel.Agree = row.Agree;
        const QString uri = QString::fromUtf16(row.URI);
        EXPECT_EQ(FPanel.HandleSchemeURI(uri), row.Result);
        const QString newTab = QString::fromUtf16(row.NewTab);
        EXPECT_EQ(FPanel.NewTabs, newTab.isEmpty() ? QStringList() : QStringList {newTab});
        const QString asked = QString::fromUtf16(row.Asked);
        EXPECT_EQ(FPanel.Asked, asked.isEmpty() ? QStringList() : QStringList {asked});
        ASSERT_EQ(starts.size(), row.Started ? 1U : 0U);
        if (row.Started) {
            EXPECT_EQ(starts.front().Program, QStringLiteral("/usr/bin/hexchat"));
            // The address is one argument of its own, never part of a command line.
            EXPECT_EQ(starts.front().Arguments, (QStringList {QStringLiteral("--new-window"), uri}));
        }
    }
}

TEST_F(WebPanelTest, TheProtocolListsProgramGetsTheAddressAloneAndBlockingTellsWhy) {
    auto protocols = std::make_shared<TProtocolList>();
    ASSERT_TRUE(protocols->AddItem(-1, SchemeNumber::Mailto, u"/opt/t/recorder"_s));
    ASSERT_TRUE(protocols->AddItem(-1, SchemeNumber::Ftp, u"/opt/t/ftp-client"_s));
    protocols->SortList();
    const struct {
        const char* Name;
        const char16_t* URI;
        bool Block;
        const char16_t* Started; // the program, then its arguments
        const char16_t* Blocked;
        TSchemeCheck::TOpener Opener;
    } rows[] = {
        {"Listed", u"mailto:a@b.example?subject=$(id);x|y", true,
         u"/opt/t/recorder mailto:a@b.example?subject=$(id);x|y", u"", TSchemeCheck::TOpener::Outside},
        // A scheme the engine opens goes to the listed program all the same.
        {"ListedEngineScheme", u"ftp://files.example/a", false, u"/opt/t/ftp-client ftp://files.example/a",
         u"", TSchemeCheck::TOpener::Outside},
        {"UnlistedBlocked", u"irc://irc.example/c", true, u"", u"irc irc://irc.example/c",
         TSchemeCheck::TOpener::Outside},
        {"UnlistedAsked", u"irc://irc.example/c", false, u"/usr/bin/hexchat --new-window irc://irc.example/c",
         u"", TSchemeCheck::TOpener::Outside},
        {"Web", u"https://a.example/", true, u"", u"", TSchemeCheck::TOpener::Web},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        QStringList started;
        FPanel.SetSchemeHandlerLookup(std::make_unique<TFakeSchemeHandlerLookup>(
            std::map<QString, QString> {{u"irc"_s, u"/usr/bin/hexchat"_s}}));
        FPanel.SetProgramStarter([&started](const QString& aProgram, const QStringList& aArguments) {
            started = QStringList {aProgram} + aArguments;
            return true;
        });
        FPanel.Protocols = {.Protocols = protocols, .BlockUnknown = row.Block};
        FPanel.Blocked.clear();
        FPanel.Agree = true;
        const QString uri = QString::fromUtf16(row.URI);
        ASSERT_EQ(FPanel.CanOpenScheme(uri), row.Opener);
        if (row.Opener != TSchemeCheck::TOpener::Outside)
            continue;
        const QString expected = QString::fromUtf16(row.Started);
        EXPECT_EQ(FPanel.HandleSchemeURI(uri), !expected.isEmpty());
        // Each argument whole: the address's blanks-free shell characters stay inside it.
        EXPECT_EQ(started.join(u' '), expected);
        if (!expected.isEmpty())
            EXPECT_EQ(started.last(), uri);
        const QString blocked = QString::fromUtf16(row.Blocked);
        EXPECT_EQ(FPanel.Blocked, blocked.isEmpty() ? QStringList() : QStringList {blocked});
    }
}

TEST_F(WebPanelTest, ShortcutFilesOpenTheirAddressOrLoad) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString web = dir.filePath(QStringLiteral("web.url"));
    const QString ftp = dir.filePath(QStringLiteral("ftp.url"));
    const QString page = dir.filePath(QStringLiteral("page.html"));
    ASSERT_TRUE(TInternetShortcut::Save(web, QStringLiteral("https://a.example/x")));
    ASSERT_TRUE(TInternetShortcut::Save(ftp, QStringLiteral("ftp://files.example/a")));
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    EXPECT_TRUE(FPanel.OpenFileOrShortcut(web));
    EXPECT_FALSE(FPanel.OpenFileOrShortcut(ftp));
    EXPECT_FALSE(FPanel.OpenFileOrShortcut(page));
    FPanel.ButtonBarOpenFile(nullptr, web, 1);
    ASSERT_EQ(FPanel.Opened.size(), 2U);
    EXPECT_EQ(FPanel.Opened.at(0),
              (TRecordingEngine::TOpened {QStringLiteral("https://a.example/x"), false}));
    EXPECT_EQ(FPanel.Opened.at(1), FPanel.Opened.at(0));
    EXPECT_EQ(FPanel.Loaded, (QStringList {ftp, page}));
}

TEST_F(WebPanelTest, AddressEditChangesOnlyForANewAddress) {
    EXPECT_TRUE(FPanel.UpdateButtonBarURI(QStringLiteral("http://a.example/")));
    EXPECT_EQ(FPanel.ButtonBar()->URI(), QStringLiteral("http://a.example/"));
    EXPECT_FALSE(FPanel.UpdateButtonBarURI(QStringLiteral("http://a.example/")));
    EXPECT_TRUE(FPanel.UpdateButtonBarURI(QStringLiteral("http://A.example/")));
}

// A page reports its address whenever it likes: a new tab's first blank page may arrive just after
// Ctrl+L or the user's first keys. Written over the edit, it would mix with the keys that follow
// ("about:blank:///tmp/a.html"), and Enter would open that instead of the typed address.
TEST_F(WebPanelTest, APagesAddressDoesNotMixWithTheAddressBeingTyped) {
    enum class TBefore { Typed, TypedAndSent, WhollySelected, Empty, CaretAtEnd };
    const struct {
        const char* Name;
        TBefore Before;
        bool KeyboardLeft;
        bool Shown;
        // The edit's text once the address has come and an "x" was typed.
        QString After;
    } cases[] = {
        {.Name = "typing", .Before = TBefore::Typed, .Shown = false, .After = u"filex"_s},
        {.Name = "typed, then the keyboard left",
         .Before = TBefore::Typed,
         .KeyboardLeft = true,
         .Shown = true,
         .After = u"about:blank"_s},
        {.Name = "typed and sent",
         .Before = TBefore::TypedAndSent,
         .Shown = true,
         .After = u"about:blankx"_s},
        {.Name = "Ctrl+L selected all", .Before = TBefore::WhollySelected, .Shown = true, .After = u"x"_s},
        {.Name = "empty", .Before = TBefore::Empty, .Shown = true, .After = u"x"_s},
        {.Name = "caret placed", .Before = TBefore::CaretAtEnd, .Shown = true, .After = u"about:blankx"_s},
        {.Name = "selected, keyboard elsewhere",
         .Before = TBefore::WhollySelected,
         .KeyboardLeft = true,
         .Shown = true,
         .After = u"about:blank"_s},
    };
    TButtonBar* bar = FPanel.ButtonBar();
    auto* edit = bar->URIEdit()->URIEdit();
    ASSERT_NE(bar->SearchEdit(), nullptr);
    FPanel.activateWindow();
    ASSERT_TRUE(SpinUntil([this] { return FPanel.isActiveWindow(); }));
    const auto type = [](const QString& aText) {
        for (const QChar key : aText) {
            QKeyEvent press(QEvent::KeyPress, key.toUpper().unicode(), Qt::NoModifier, QString(key));
            QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        bar->SetURI(c.Before == TBefore::Empty ? QString() : u"http://a.example/"_s);
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        if (c.Before != TBefore::CaretAtEnd)
            edit->selectAll();
        if (c.Before == TBefore::Typed || c.Before == TBefore::TypedAndSent)
            type(u"file"_s);
        if (c.Before == TBefore::TypedAndSent) {
            for (const QEvent::Type keyType : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent key(keyType, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
                QCoreApplication::sendEvent(edit, &key);
            }
        }
        if (c.KeyboardLeft)
            bar->SearchEdit()->setFocus();

        EXPECT_EQ(FPanel.UpdateButtonBarURI(u"about:blank"_s), c.Shown);
        type(u"x"_s);
        EXPECT_EQ(bar->URI(), c.After);
    }
}

TEST_F(WebPanelTest, HiddenButtonsLeaveTheWholePanelToTheEngine) {
    EXPECT_EQ(FPanel.BrowserRect(), QRect(0, TButtonBar::BarHeight, 900, 600 - TButtonBar::BarHeight));
    FPanel.SetVisibleButtons(false);
    EXPECT_FALSE(FPanel.ButtonBar()->isVisible());
    EXPECT_EQ(FPanel.BrowserRect(), QRect(0, 0, 900, 600));
}

TEST_F(WebPanelTest, ErrorAndConnectionTexts) {
    QString text;
    FPanel.GetErrorText(404, text);
    EXPECT_EQ(text, QStringLiteral("There was an error loading the web page.\r\n(Error code : 404)"));
    FPanel.SetPrivateMode(true);
    EXPECT_TRUE(FPanel.ExternalIPInfoText(QStringLiteral("192.0.2.7"))
                    .endsWith(QStringLiteral("\r\nPrivate mode : Enabled")));
    EXPECT_TRUE(FPanel.ExternalIPInfoText(QStringLiteral("192.0.2.7"))
                    .startsWith(QStringLiteral("External IP : 192.0.2.7\r\n")));
}

TEST_F(WebPanelTest, ResourceInfoIsStoredTrimmedBeforeTheHookRuns) {
    FPanel.SetResourceInfo(QStringLiteral("  192.0.2.7\n"));
    EXPECT_EQ(FPanel.ResourceInfoSeen, QStringLiteral("192.0.2.7"));
}

// Web tabs of the start-up take the last command-line parameter once.
class WebPanelParametersTest : public TabSetTest {
protected:
    void SetUp() override {
        TabSetTest::SetUp();
        TPageKindRegistry::Global().Register(TTabContentsPanel::ChromiumWebPageType,
                                             [](QWidget* aParent) { return new TRecordingEngine(aParent); });
    }
};

TEST_F(WebPanelParametersTest, QuotedShortcutParameterOpensItsAddressOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shortcut = dir.filePath(QStringLiteral("a b.url"));
    ASSERT_TRUE(TInternetShortcut::Save(shortcut, QStringLiteral("https://a.example/x")));
    SetSetting(u"DefaultWebBrowserEngine", 2);
    Header->CopyParameters(QStringList {u'"' + shortcut + u'"'});
    Header->AddInitialPage();
    ASSERT_EQ(TabTypes(), std::vector<int32_t> {TTabContentsPanel::ChromiumWebPageType});
    auto* engine = dynamic_cast<TRecordingEngine*>(Tabs().front()->Panel());
    ASSERT_NE(engine, nullptr);
    engine->CheckParameters();
    engine->CheckParameters();
    EXPECT_EQ(engine->Opened,
              (std::vector<TRecordingEngine::TOpened> {{QStringLiteral("https://a.example/x"), false}}));
    EXPECT_TRUE(Tabs().front()->UsedParameters());
}

// The import question of a fresh settings store: asked at the first web tab whose store notes it,
// never by a hidden tab, by no tab a second time, and left to a later tab while the hub starts.
class WebPanelImportOfferTest : public TabSetTest {
protected:
    void SetUp() override {
        TabSetTest::SetUp();
        TPageKindRegistry::Global().Register(TTabContentsPanel::ChromiumWebPageType,
                                             [](QWidget* aParent) { return new TRecordingEngine(aParent); });
        TWebPanel::SetBookmarkImportOffer([this](TWebPanel& aPanel) { Offered.push_back(&aPanel); });
    }
    void TearDown() override {
        TWebPanel::SetBookmarkImportOffer(nullptr);
        TabSetTest::TearDown();
    }
    // A web tab made as the strip makes one; its panel.
    TWebPanel* OpenWebTab(bool aHidden = false) {
        const int32_t id =
            Body->AddPageType(TTabContentsPanel::ChromiumWebPageType, -1, !aHidden, QString(), 0, aHidden);
        const auto* page = qobject_cast<TBrowserTabPage*>(Body->PageOfID(id));
        return page != nullptr ? dynamic_cast<TWebPanel*>(page->Panel()) : nullptr;
    }
    [[nodiscard]] std::optional<TSettingValue> Answered() const {
        return Hub()->Settings().Value(u"SkipImportBookmarksWarning");
    }

    std::vector<TWebPanel*> Offered;
};

TEST_F(WebPanelImportOfferTest, TheFirstWebTabWhoseStoreNotesTheQuestionAsksOnceForAll) {
    ASSERT_EQ(Answered(), std::optional<TSettingValue>(false));
    Hub()->SetStatus(TDownloadManager::DMSTATUS_STARTING);
    ASSERT_NE(OpenWebTab(), nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(Offered.empty()) << "the store took no note while the hub starts";
    EXPECT_EQ(Answered(), std::optional<TSettingValue>(false));

    Hub()->SetStatus(TDownloadManager::DMSTATUS_READY);
    ASSERT_NE(OpenWebTab(true), nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(Offered.empty()) << "a hidden tab asks nothing";

    TWebPanel* first = OpenWebTab();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(OpenWebTab(), nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Offered, std::vector<TWebPanel*> {first}) << "of two tabs made together, the first asks";
    EXPECT_EQ(Answered(), std::optional<TSettingValue>(true));

    ASSERT_NE(OpenWebTab(), nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Offered.size(), 1U) << "a later tab does not ask again";
}

} // namespace
