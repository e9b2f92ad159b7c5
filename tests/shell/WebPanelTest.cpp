// The web panel base under an engine of the test's making: the button bar's go and the lists, the
// main window's keys as posted messages, outside schemes with a listed desktop, shortcut files,
// the address edit, and the texts of the error and connection boxes.

#include <algorithm>
#include <optional>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>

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

// Each test starts with its own panel, created and shown at 900 by 600. What the panel does is
// read back from the recording engine's lists (Opened, Handlers, Loaded, Blocked and so on), so no
// real page is loaded to check a result.
class WebPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is set before the panel is shown because the test of the browser rectangle
        // counts on exactly 900 by 600.
        FPanel.resize(900, 600);
        FPanel.AfterCreation();
        FPanel.show();
        ASSERT_NE(FPanel.ButtonBar(), nullptr);
    }

    // The list that shows; nullptr when none does.
    [[nodiscard]] TWebPanelList* ShownList() const {
        // The children include lists that are hidden, so visibility decides. With several shown
        // the first one found is returned, so a test should have one list open when it calls this.
        for (TWebPanelList* list : FPanel.findChildren<TWebPanelList*>())
            if (list->isVisible())
                return list;
        return nullptr;
    }

    // Declared before FPanel on purpose: members are built in order and destroyed in reverse, so
    // the lookup lists exist for the panel's whole life.
    TScopedLookupLists FTables;
    TRecordingEngine FPanel;
};

TEST_F(WebPanelTest, TypedAddressReachesTheEngineAsTheUsersOwn) {
    // The list is opened first so that the last check can show that going to an address closes it.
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
    // Updating the translation writes the edit's empty text anew; it has to take the private mode
    // into account or the plain wording would come back.
    FPanel.ButtonBar()->UpdateTranslation();
    EXPECT_EQ(edit.URIEdit()->BkgText(), u"Website address - Private mode"_s);
    FPanel.SetPrivateMode(false);
    EXPECT_FALSE(edit.ShowHat());
    EXPECT_EQ(edit.URIEdit()->BkgText(), u"Website address"_s);

    // The other order: the mode is set before AfterCreation, when there is no button bar to tell,
    // so the bar has to pick the mode up when it is made.
    TRecordingEngine privateFirst;
    privateFirst.SetPrivateMode(true);
    privateFirst.AfterCreation();
    ASSERT_NE(privateFirst.ButtonBar(), nullptr);
    EXPECT_TRUE(privateFirst.ButtonBar()->URIEdit()->ShowHat());
    EXPECT_EQ(privateFirst.ButtonBar()->URIEdit()->URIEdit()->BkgText(), u"Website address - Private mode"_s);
}

// The typed text heads the list; choosing it closes the list and leaves the text in the edit, where
// Enter goes there.
TEST_F(WebPanelTest, ChoosingTheTypedRowOfTheListOnlyClosesIt) {
    FPanel.ButtonBar()->SetURI(QStringLiteral("b.example"));
    FPanel.ShowAutoComplete(1, FPanel.ButtonBar()->rect());
    TWebPanelList* shown = ShownList();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->count(), 1);
    EXPECT_EQ(shown->item(0)->text(), QStringLiteral("b.example"));
    // Emitting the signal stands in for a click, so the test doesn't depend on where the row is
    // drawn.
    Q_EMIT shown->itemClicked(shown->item(0));
    EXPECT_TRUE(FPanel.Opened.empty());
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(FPanel.ButtonBar()->URI(), QStringLiteral("b.example"));
    FPanel.ButtonBar()->GoToURI();
    ASSERT_EQ(FPanel.Opened.size(), 1U);
    EXPECT_EQ(FPanel.Opened.front(), (TRecordingEngine::TOpened {QStringLiteral("http://b.example/"), true}));
}

TEST_F(WebPanelTest, KeysOfTheMainWindowReachTheirHandlers) {
    // Name is what the engine's handler records. Search is listed twice because the message
    // reaches the same handler with a WParam of 0 and of 1.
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
        // Without this the wait below would end at once on the name left by the previous row.
        FPanel.Handlers.clear();
        // A posted message is handled only when the event loop runs, hence the wait for the
        // handler's record rather than a check straight after.
        ASSERT_TRUE(plat::PostMessage(FPanel.Handle(), row.Message, row.WParam, 0));
        ASSERT_TRUE(SpinUntil([&] { return !FPanel.Handlers.isEmpty(); }));
        EXPECT_EQ(FPanel.Handlers, QStringList {QString::fromLatin1(row.Name)});
    }
}

TEST_F(WebPanelTest, PageCommandsOfTheMenuReachTheirHandlers) {
    const struct {
        const char* Name;
        // The item is found by its translated text, so a row stays valid when the item moves to
        // another place in the menu, but not when its text number changes.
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
    // The search goes through all levels, so items inside sub-menus are found too.
    const QList<QAction*> actions = menu->findChildren<QAction*>();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString text = GlobalTranslations().GetItem(row.Text);
        QAction* found = nullptr;
        // An entry that opens a sub-menu is passed over even if its text matches, because
        // triggering it would run no command. If several items match, the last one is taken.
        for (QAction* action : actions)
            if (action->text() == text && action->menu() == nullptr)
                found = action;
        ASSERT_NE(found, nullptr);
        FPanel.Handlers.clear();
        found->trigger();
        // trigger() calls the connected handler directly, so no wait is needed here, unlike for
        // the posted messages.
        EXPECT_EQ(FPanel.Handlers, QStringList {QString::fromLatin1(row.Name)});
    }
}

TEST_F(WebPanelTest, OutsideSchemesAskBeforeAProgramStarts) {
    struct TStart {
        QString Program;
        QStringList Arguments;
    };
    // An empty NewTab or Asked means that no tab opens or no question is put. The rows separate
    // two kinds of failure: mailto is unknown to the lookup and is handed to a new tab, while
    // magnet is known but has no program path, so nothing at all happens. Result is true only
    // where a program started.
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
        // The lookup gives the full path "/usr/bin/hexchat", while the question shows just
        // "hexchat" and the address, so the user sees the program's name and what it will be
        // given.
        FPanel.SetSchemeHandlerLookup(std::make_unique<TFakeSchemeHandlerLookup>(std::map<QString, QString> {
            {QStringLiteral("irc"), QStringLiteral("/usr/bin/hexchat")},
            {QStringLiteral("magnet"), QString()},
        }));
        // The starter writes into this row's own vector, so it is set anew in each row before any
        // address is handled. Returning true reports a successful start without running a program.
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
        // This has to stop the test on a mismatch, since front() below needs an element.
        ASSERT_EQ(starts.size(), row.Started ? 1U : 0U);
        if (row.Started) {
            EXPECT_EQ(starts.front().Program, QStringLiteral("/usr/bin/hexchat"));
            // The address is one argument of its own, never part of a command line.
            EXPECT_EQ(starts.front().Arguments, (QStringList {QStringLiteral("--new-window"), uri}));
        }
    }
}

TEST_F(WebPanelTest, TheProtocolListsProgramGetsTheAddressAloneAndBlockingTellsWhy) {
    // Mailto and Ftp get a program of their own here. The irc scheme is left out so that it can
    // show what happens to an unlisted one.
    auto protocols = std::make_shared<TProtocolList>();
    ASSERT_TRUE(protocols->AddItem(-1, SchemeNumber::Mailto, u"/opt/t/recorder"_s));
    ASSERT_TRUE(protocols->AddItem(-1, SchemeNumber::Ftp, u"/opt/t/ftp-client"_s));
    protocols->SortList();
    // An empty Started means no program may run, and an empty Blocked that no block is reported.
    // The first row blocks unknown schemes and still starts its program, because a listed scheme
    // isn't unknown. The two irc rows differ only in Block: with it the desktop's hexchat is not
    // started and the block is reported with scheme and address; without it hexchat starts.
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
        // The desktop knows irc alone, so a program started for mailto or ftp can only have come
        // from the protocol list.
        FPanel.SetSchemeHandlerLookup(std::make_unique<TFakeSchemeHandlerLookup>(
            std::map<QString, QString> {{u"irc"_s, u"/usr/bin/hexchat"_s}}));
        FPanel.SetProgramStarter([&started](const QString& aProgram, const QStringList& aArguments) {
            started = QStringList {aProgram} + aArguments;
            return true;
        });
        FPanel.Protocols = {.Protocols = protocols, .BlockUnknown = row.Block};
        FPanel.Blocked.clear();
        // Agreeing beforehand keeps a question from being the reason that nothing starts; what
        // remains is the list and the blocking.
        FPanel.Agree = true;
        const QString uri = QString::fromUtf16(row.URI);
        ASSERT_EQ(FPanel.CanOpenScheme(uri), row.Opener);
        // The web row ends here: its address belongs to the engine, so it is not passed on to
        // HandleSchemeURI.
        if (row.Opener != TSchemeCheck::TOpener::Outside)
            continue;
        const QString expected = QString::fromUtf16(row.Started);
        // The result has to be true exactly when a program was started, so a blocked address gives
        // false.
        EXPECT_EQ(FPanel.HandleSchemeURI(uri), !expected.isEmpty());
        // Each argument whole: the address's blanks-free shell characters stay inside it.
        EXPECT_EQ(started.join(u' '), expected);
        // In the joined text, an option and the address passed as one argument would look the same
        // as two. The last argument being the address alone rules that out.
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
    // The page stays empty: it only has to exist and not be a shortcut.
    file.close();

    EXPECT_TRUE(FPanel.OpenFileOrShortcut(web));
    // A shortcut is followed only when its address is one the panel opens as a page. This one
    // points to an ftp address, so false comes back and the shortcut file itself goes to the
    // loader, just like the plain page after it.
    EXPECT_FALSE(FPanel.OpenFileOrShortcut(ftp));
    EXPECT_FALSE(FPanel.OpenFileOrShortcut(page));
    // The button bar's open command takes the same road, so the web shortcut is opened a second
    // time with an equal record.
    FPanel.ButtonBarOpenFile(nullptr, web, 1);
    ASSERT_EQ(FPanel.Opened.size(), 2U);
    EXPECT_EQ(FPanel.Opened.at(0),
              (TRecordingEngine::TOpened {QStringLiteral("https://a.example/x"), false}));
    EXPECT_EQ(FPanel.Opened.at(1), FPanel.Opened.at(0));
    // The web shortcut is missing here although it was opened twice: a followed shortcut is not
    // loaded as a file as well.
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
    // What the user has done in the address edit by the time the page reports its address.
    enum class TBefore { Typed, TypedAndSent, WhollySelected, Empty, CaretAtEnd };
    // Shown is whether the page's address may be written. While "file" is being typed it is
    // refused, so an x gives "filex". A wholly selected or empty edit takes "about:blank" and
    // leaves it selected, so the x replaces it and "x" remains. With only a caret at the end the x
    // is appended: "about:blankx". Where the keyboard has left, the x goes elsewhere and
    // "about:blank" stays.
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
    // Only an active window has a focus widget, and the keys below are sent to that widget.
    FPanel.activateWindow();
    ASSERT_TRUE(SpinUntil([this] { return FPanel.isActiveWindow(); }));
    // The keys go to whichever widget has the keyboard at that moment, not to a fixed edit. After
    // KeyboardLeft the x therefore lands in the search edit.
    const auto type = [](const QString& aText) {
        for (const QChar key : aText) {
            // Qt's key codes for letters are those of the capitals, so "f" is sent with the code
            // of "F" while the event's text keeps the small letter.
            QKeyEvent press(QEvent::KeyPress, key.toUpper().unicode(), Qt::NoModifier, QString(key));
            QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from a known text, whatever the one before it left in the edit.
        bar->SetURI(c.Before == TBefore::Empty ? QString() : u"http://a.example/"_s);
        edit->setFocus();
        ASSERT_TRUE(edit->hasFocus());
        if (c.Before != TBefore::CaretAtEnd)
            edit->selectAll();
        if (c.Before == TBefore::Typed || c.Before == TBefore::TypedAndSent)
            type(u"file"_s);
        // Once Enter has sent the text it no longer counts as being typed, so the page's address
        // may replace it even though the edit keeps the keyboard.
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
        // This reads the address edit also when the x went to the search edit, which shows that
        // the address was left alone.
        EXPECT_EQ(bar->URI(), c.After);
    }
}

TEST_F(WebPanelTest, HiddenButtonsLeaveTheWholePanelToTheEngine) {
    // With the bar shown the engine's area starts at BarHeight and is shorter by the same amount.
    // Hiding the bar has to give back both, the offset and the height.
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
    // Only the first and the last line are pinned down; the lines between them may change without
    // breaking this test.
    EXPECT_TRUE(FPanel.ExternalIPInfoText(QStringLiteral("192.0.2.7"))
                    .endsWith(QStringLiteral("\r\nPrivate mode : Enabled")));
    EXPECT_TRUE(FPanel.ExternalIPInfoText(QStringLiteral("192.0.2.7"))
                    .startsWith(QStringLiteral("External IP : 192.0.2.7\r\n")));
}

TEST_F(WebPanelTest, ResourceInfoIsStoredTrimmedBeforeTheHookRuns) {
    // The hook records the text it finds. Seeing it without the blanks and the line end shows that
    // trimming comes before the hook.
    FPanel.SetResourceInfo(QStringLiteral("  192.0.2.7\n"));
    EXPECT_EQ(FPanel.ResourceInfoSeen, QStringLiteral("192.0.2.7"));
}

// The lists under the button bar draw their rows in their layouts: the auto-complete's icon with
// the bold title over the address in rows twice as high, the history's address, title and date in
// columns that clip their texts, and a light line along every row's foot.
class WebPanelListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A child widget counts as visible only while its parent is shown, so the lists need a
        // shown parent large enough to hold them.
        FParent.resize(700, 500);
        FParent.show();
    }
    // The list's rows as drawn.
    [[nodiscard]] static QImage Drawn(TWebPanelList& aList) { return aList.viewport()->grab().toImage(); }
    // Pixels of aArea that differ from the row's own background, read at the row's left edge.
    [[nodiscard]] static int Ink(const QImage& aImage, const QRect& aRow, const QRect& aArea) {
        // The sample is taken one pixel below the row's top at its left edge, a spot that must
        // stay free of text and icon. As it is the row's own background, a selected row's
        // highlight is not counted as ink.
        const QRgb background = aImage.pixel(aRow.left(), aRow.top() + 1);
        int ink = 0;
        // The row's last pixel line is left out because the foot line is drawn there. For a row
        // with top 0 and height 20, bottom() is 19 and the count ends at 18.
        for (int y = aArea.top(); y <= aArea.bottom() && y < aRow.bottom(); ++y)
            for (int x = aArea.left(); x <= aArea.right(); ++x)
                ink += aImage.pixel(x, y) != background ? 1 : 0;
        return ink;
    }
    // The foot line's colour: the disabled text colour lightened channel by channel.
    [[nodiscard]] static QRgb FootLine(const TWebPanelList& aList) {
        // A channel of 0 becomes 178, and 120 becomes 120 + 178 - 7 * 12 = 214. For 255 the sum is
        // 258, which is why the result is capped at 255. The division is by whole numbers, so the
        // order of the operations matters.
        const QColor c = aList.palette().color(QPalette::Disabled, QPalette::Text);
        const auto light = [](int aChannel) { return std::min(255, aChannel + 178 - 7 * (aChannel / 10)); };
        return qRgb(light(c.red()), light(c.green()), light(c.blue()));
    }

    QWidget FParent;
};

TEST_F(WebPanelListTest, AutoCompleteRowsShowTheIconAndTheBoldTitleOverTheAddress) {
    TWebPanelList list(&FParent, TWebPanelListLayout::IconTitleAddress, 5, 0);
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    list.ShowRows(
        std::vector<TWebPanelListRow> {
            {.Address = u"typed"_s},
            {.Address = u"http://a.example/page"_s, .Title = u"A page"_s, .Icon = icon}},
        0, 0, 400);
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.ItemIndex(), 0) << "the typed row is selected";
    EXPECT_EQ(list.RowHeight(), 2 * list.SingleLineHeight());
    // The height follows the five rows asked for at construction, not the two rows given, plus the
    // frame above and below.
    EXPECT_EQ(list.height(), 5 * list.RowHeight() + 2 * list.frameWidth()) << "five rows tall";
    EXPECT_EQ(list.item(1)->text(), u"http://a.example/page"_s);

    const QImage drawn = Drawn(list);
    const QRect typed = list.visualItemRect(list.item(0));
    const QRect page = list.visualItemRect(list.item(1));
    ASSERT_EQ(page.height(), list.RowHeight());
    // A gap, the icon and another gap come before the text: at a scale of 1 that is 4 + 16 + 4 =
    // 24 pixels from the row's left.
    const int textLeft = page.left() + list.Scaled(16) + 2 * list.Scaled(4);
    const int half = page.height() / 2;
    EXPECT_EQ(drawn.pixel(page.left() + list.Scaled(4) + 8, page.center().y()), qRgb(255, 0, 0))
        << "the icon, centred at the row's left";
    const QRect upper(textLeft, page.top(), page.right() - textLeft, half);
    // The lower half takes what is left over, so an odd height loses no line: 37 pixels split into
    // 18 and 19.
    const QRect lower(textLeft, page.top() + half, page.right() - textLeft, page.height() - half);
    EXPECT_GT(Ink(drawn, page, upper), 0) << "the title in the upper half";
    EXPECT_GT(Ink(drawn, page, lower), 0) << "the address in the lower half";
    // The same area moved up to the typed row. That row has just an address, so its upper half has
    // to be empty while its lower half is not.
    EXPECT_EQ(Ink(drawn, typed, upper.translated(0, typed.top() - page.top())), 0)
        << "the typed row has no title";
    EXPECT_GT(Ink(drawn, typed, lower.translated(0, typed.top() - page.top())), 0);
    EXPECT_EQ(Ink(drawn, page, QRect(page.left(), page.top() + 1, list.Scaled(4), page.height() - 2)), 0)
        << "the gap before the icon";
    EXPECT_EQ(drawn.pixel(page.center().x(), page.bottom()), FootLine(list));

    // The title is bold: the same text drawn in normal weight covers fewer pixels.
    TWebPanelList plain(&FParent, TWebPanelListLayout::IconTitleAddress, 5, -1);
    // Both rows hold the same words, once as the address and once as the title, so only the weight
    // can make the ink differ. The list is made with no selected row, which keeps both backgrounds
    // alike.
    plain.ShowRows(std::vector<TWebPanelListRow> {{.Address = u"A page"_s}, {.Title = u"A page"_s}}, 0, 200,
                   400);
    const QImage plainDrawn = Drawn(plain);
    const QRect plainAddress = plain.visualItemRect(plain.item(0));
    const QRect plainTitle = plain.visualItemRect(plain.item(1));
    // The whole height of each row is counted, so it doesn't matter in which half the text is
    // drawn. The text's left edge from the first list holds here too, as both lists share the
    // layout and the left position.
    EXPECT_GT(Ink(plainDrawn, plainTitle, QRect(textLeft, plainTitle.top(), 300, plainTitle.height())),
              Ink(plainDrawn, plainAddress, QRect(textLeft, plainAddress.top(), 300, plainAddress.height())));
}

// New rows for a list already shown: its place and its selected row stay.
TEST_F(WebPanelListTest, AShownListTakesNewRowsWhereItIs) {
    TWebPanelList list(&FParent, TWebPanelListLayout::Text, 8, -1);
    list.ShowRows(QStringList {u"a"_s, u"ab"_s, u"abc"_s}, 10, 20, 300);
    const QRect place = list.geometry();
    list.SetItemIndex(2);
    // The list is still shown, so the new position 50, 60 is ignored and row 2 stays selected
    // among the four new rows.
    list.ShowRows(QStringList {u"abcd"_s, u"abcde"_s, u"abcdef"_s, u"abcdefg"_s}, 50, 60, 200);
    EXPECT_EQ(list.geometry(), place);
    EXPECT_EQ(list.ItemIndex(), 2);
    EXPECT_EQ(list.item(3)->text(), u"abcdefg"_s);
    // Hiding ends that: the next call takes the position it is given and goes back to the
    // selection set at construction, here -1 for none.
    list.HideRows();
    list.ShowRows(QStringList {u"x"_s}, 50, 60, 200);
    EXPECT_EQ(list.geometry().topLeft(), QPoint(50, 60)) << "shown afresh";
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(WebPanelListTest, HistoryRowsShowAddressTitleAndDateInColumns) {
    TWebPanelList list(&FParent, TWebPanelListLayout::AddressTitleDate, 10, 0);
    // Two hundred extra letters make the address far wider than its column, so text that isn't
    // clipped would run into the title's column.
    const QString longAddress = u"http://a.example/"_s + QString(200, u'x');
    list.ShowRows(std::vector<TWebPanelListRow> {{.Address = longAddress, .Date = u"2026-12-30 10:00"_s},
                                                 {.Address = u"http://b.example/"_s, .Title = u"B title"_s}},
                  0, 0, 600);
    // These rows are a single line high, unlike the icon layout's double ones.
    EXPECT_EQ(list.height(), 10 * list.SingleLineHeight() + 2 * list.frameWidth());
    EXPECT_EQ(list.item(0)->data(TWebPanelList::DateRole).toString(), u"2026-12-30 10:00"_s);
    const QImage drawn = Drawn(list);
    const QRect first = list.visualItemRect(list.item(0));
    const QRect second = list.visualItemRect(list.item(1));
    const int date = list.Scaled(150);
    // The date has a fixed width and the address and title share the rest equally. For a row 598
    // wide at a scale of 1 that is (598 - 150) / 2 = 224 pixels each.
    const int column = (first.width() - date) / 2;
    // Both edges are included in the area, hence the + 1 in the width. The row's first and last
    // pixel lines are left out.
    const auto area = [](const QRect& aRow, int aLeft, int aRight) {
        return QRect(aLeft, aRow.top() + 1, aRight - aLeft + 1, aRow.height() - 2);
    };
    EXPECT_GT(Ink(drawn, first, area(first, first.left() + 2, first.left() + column - 1)), 0)
        << "the address";
    // This row has no title, so any ink in the title's column could only come from the address.
    EXPECT_EQ(Ink(drawn, first, area(first, first.left() + column + 1, first.right() - date)), 0)
        << "a long address stays in its column";
    EXPECT_GT(Ink(drawn, first, area(first, first.right() - date + 1, first.right())), 0) << "the date";
    EXPECT_GT(Ink(drawn, second, area(second, second.left() + column + 1, second.right() - date)), 0)
        << "the title";
    EXPECT_EQ(Ink(drawn, second, area(second, second.right() - date + 1, second.right())), 0) << "no date";
    EXPECT_EQ(drawn.pixel(second.center().x(), second.bottom()), FootLine(list));
}

// The feed icon opens the page's feeds under the address edit; a row subscribes to its feed (here,
// without the program's subscriber, it opens).
TEST_F(WebPanelTest, TheFeedListOffersEachFeedAndARowSubscribes) {
    // The second feed has no title, so its row has to fall back to the address.
    FPanel.Feeds = {{u"http://a.example/news.rss"_s, u"News"_s}, {u"http://a.example/notes.atom"_s, {}}};
    FPanel.ButtonBarFeed(nullptr);
    ASSERT_TRUE(FPanel.FeedInfoVisible());
    TWebPanelList* shown = ShownList();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->count(), 2);
    EXPECT_EQ(shown->item(0)->text(), u"Subscribe : News"_s);
    EXPECT_EQ(shown->item(1)->text(), u"Subscribe : http://a.example/notes.atom"_s);
    EXPECT_EQ(shown->ItemIndex(), 0);
    const QWidget* edit = FPanel.ButtonBar()->URIEdit();
    const QPoint editBottomLeft = edit->mapTo(&FPanel, edit->rect().bottomLeft());
    EXPECT_EQ(shown->geometry().topLeft(), editBottomLeft) << "from the address edit's last row";
    EXPECT_EQ(shown->width(), edit->width());

    Q_EMIT shown->itemClicked(shown->item(1));
    EXPECT_FALSE(FPanel.FeedInfoVisible());
    ASSERT_EQ(FPanel.Opened.size(), 1U);
    EXPECT_EQ(FPanel.Opened.front().URI, u"http://a.example/notes.atom"_s);

    // A page without feeds shows no list.
    FPanel.Feeds.clear();
    FPanel.ButtonBarFeed(nullptr);
    EXPECT_FALSE(FPanel.FeedInfoVisible());
}

// The mouse over a list and then away from it: the lists close 750 ms after the cursor was found
// outside, unless a check finds it back first. New rows for the list shown keep the checks.
TEST_F(WebPanelTest, AListClosesWhenTheMouseStaysAwayFromIt) {
    // The real pointer is moved below, and the window system reports it only to a window that is
    // on the screen.
    ASSERT_TRUE(SpinUntil(
        [&] { return FPanel.windowHandle() != nullptr && FPanel.windowHandle()->isExposed(); }, 5000));
    FPanel.ShowSuggestions({u"corvalune"_s, u"corvalune mail"_s}, FPanel.SuggestionsRect());
    TWebPanelList* shown = ShownList();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(FPanel.ListBoxTimerEnabled()) << "no checks before the mouse came";
    // Moving the pointer itself: the window system sends the moves and the entries.
    const auto moveTo = [&](const QPoint& aInPanel) { QCursor::setPos(FPanel.mapToGlobal(aInPanel)); };
    const QPoint overList = shown->geometry().center();
    // Forty pixels beyond the corner in both directions, which is clearly outside the list.
    const QPoint besideList(shown->geometry().right() + 40, shown->geometry().bottom() + 40);

    moveTo(overList);
    ASSERT_TRUE(SpinUntil([&] { return FPanel.ListBoxTimerEnabled(); }, 5000)) << "the mouse came over it";
    // The list is shown already and only gets a third row. The running checks must go on, or a
    // mouse that leaves afterwards would not be noticed.
    FPanel.ShowSuggestions({u"corvalune"_s, u"corvalune mail"_s, u"corvalune news"_s},
                           FPanel.SuggestionsRect());
    EXPECT_EQ(shown->count(), 3);
    EXPECT_TRUE(FPanel.ListBoxTimerEnabled()) << "the mouse is still over it";
    moveTo(besideList);
    // Two timers work together: the list box timer repeats the check of the cursor's place, and
    // the mouse timer runs from the moment the cursor was found outside until the lists close.
    ASSERT_TRUE(SpinUntil([&] { return FPanel.MouseTimerEnabled(); }, 5000)) << "found outside";
    // The way back has to be noticed before the 750 ms are over; the check then stops the closing
    // and leaves the list open.
    moveTo(overList);
    ASSERT_TRUE(SpinUntil([&] { return !FPanel.MouseTimerEnabled(); }, 5000)) << "found back in time";
    EXPECT_TRUE(FPanel.SuggestionsVisible());

    moveTo(besideList);
    ASSERT_TRUE(SpinUntil([&] { return !FPanel.SuggestionsVisible(); }, 5000));
    // Both timers have to end with the list, so that no check keeps running for a list that is
    // hidden.
    EXPECT_FALSE(FPanel.ListBoxTimerEnabled());
    EXPECT_FALSE(FPanel.MouseTimerEnabled());
    EXPECT_TRUE(FPanel.Opened.empty()) << "closing chooses nothing";
}

// A notch of the wheel scrolls a list by one row, up for a turn away from the user and down for any
// other, a delta of 0 included.
TEST_F(WebPanelTest, TheWheelScrollsAListByARow) {
    // Enough rows that they don't all fit, since a list showing everything would have nothing to
    // scroll.
    for (int i = 0; i < 25; ++i)
        FPanel.Feeds.emplace_back(u"http://a.example/%1.rss"_s.arg(i), u"Feed %1"_s.arg(i));
    FPanel.ButtonBarFeed(nullptr);
    TWebPanelList* shown = ShownList();
    ASSERT_NE(shown, nullptr);
    const QPoint at = shown->viewport()->rect().center();
    // The event is handled before sendEvent returns, so the row at the top of the viewport can be
    // read at once as the result of the turn.
    const auto turn = [&](int aDelta) {
        QWheelEvent wheel(at, shown->viewport()->mapToGlobal(at), {}, QPoint(0, aDelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(shown->viewport(), &wheel);
        return shown->indexAt(QPoint(2, 2)).row();
    };
    // The cases build on each other: two turns down reach row 2 and the delta of 0 goes on to 3.
    // Then 120 goes back to 2, and 240 moves one row only, to 1, because the size of the delta is
    // not used. The last turn finds row 0 on top already and stays there.
    const struct {
        int Delta;
        int FirstRow;
    } cases[] = {{-120, 1}, {-120, 2}, {0, 3}, {120, 2}, {240, 1}, {120, 0}, {120, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(turn(c.Delta), c.FirstRow) << "delta " << c.Delta;
    EXPECT_TRUE(FPanel.FeedInfoVisible());
}

// Web tabs of the start-up take the last command-line parameter once.
class WebPanelParametersTest : public TabSetTest {
protected:
    void SetUp() override {
        // The base comes first, since it sets up the tabs. The registration then makes each web
        // tab of this page type a recording engine, which the tests reach through the tab's panel.
        TabSetTest::SetUp();
        TPageKindRegistry::Global().Register(TTabContentsPanel::ChromiumWebPageType,
                                             [](QWidget* aParent) { return new TRecordingEngine(aParent); });
    }
};

TEST_F(WebPanelParametersTest, QuotedShortcutParameterOpensItsAddressOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The blank in the name is why the parameter comes in quotation marks; they have to be taken
    // off before the file can be found.
    const QString shortcut = dir.filePath(QStringLiteral("a b.url"));
    ASSERT_TRUE(TInternetShortcut::Save(shortcut, QStringLiteral("https://a.example/x")));
    SetSetting(u"DefaultWebBrowserEngine", 2);
    Header->CopyParameters(QStringList {u'"' + shortcut + u'"'});
    Header->AddInitialPage();
    ASSERT_EQ(TabTypes(), std::vector<int32_t> {TTabContentsPanel::ChromiumWebPageType});
    auto* engine = dynamic_cast<TRecordingEngine*>(Tabs().front()->Panel());
    ASSERT_NE(engine, nullptr);
    // The second call stands for a later check in the same tab. The parameter is marked as used by
    // the first one, so the address is opened once and not twice.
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
        // The offer belongs to the class and not to one panel, so every web panel made in the test
        // reports here instead of asking the user.
        TWebPanel::SetBookmarkImportOffer([this](TWebPanel& aPanel) { Offered.push_back(&aPanel); });
    }
    void TearDown() override {
        // The offer holds a pointer to this fixture, so it is removed before the fixture goes; a
        // panel of a later test would otherwise call into a destroyed object.
        TWebPanel::SetBookmarkImportOffer(nullptr);
        TabSetTest::TearDown();
    }
    // A web tab made as the strip makes one; its panel.
    TWebPanel* OpenWebTab(bool aHidden = false) {
        // Gives nullptr when no page was made or its panel is not a web panel, so the tests check
        // the result before going on.
        const int32_t id =
            Body->AddPageType(TTabContentsPanel::ChromiumWebPageType, -1, !aHidden, QString(), 0, aHidden);
        const auto* page = qobject_cast<TBrowserTabPage*>(Body->PageOfID(id));
        return page != nullptr ? dynamic_cast<TWebPanel*>(page->Panel()) : nullptr;
    }
    // The stored note that all tabs share: false while the question is still open, true once a tab
    // has asked it. An empty result is different from false, so the tests compare with a filled
    // optional.
    [[nodiscard]] std::optional<TSettingValue> Answered() const {
        return Hub()->Settings().Value(u"SkipImportBookmarksWarning");
    }

    // The panels that asked, in their order. They are kept for comparison only and are not owned.
    std::vector<TWebPanel*> Offered;
};

TEST_F(WebPanelImportOfferTest, TheFirstWebTabWhoseStoreNotesTheQuestionAsksOnceForAll) {
    ASSERT_EQ(Answered(), std::optional<TSettingValue>(false));
    Hub()->SetStatus(TDownloadManager::DMSTATUS_STARTING);
    ASSERT_NE(OpenWebTab(), nullptr);
    // A new tab puts its question from a posted event, so the events have to be delivered before
    // the result can be seen.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(Offered.empty()) << "the store took no note while the hub starts";
    EXPECT_EQ(Answered(), std::optional<TSettingValue>(false));

    Hub()->SetStatus(TDownloadManager::DMSTATUS_READY);
    ASSERT_NE(OpenWebTab(true), nullptr);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(Offered.empty()) << "a hidden tab asks nothing";

    // Both tabs are made before any posted event is delivered, so both still have the question
    // ahead of them. The first one notes it in the store, and the second finds the note and keeps
    // quiet.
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
