// The main menu of the tab strip's menu button and the tray icon: its entries, what they open and
// change, where it opens, and, drawn by a real X server (Xvfb), the dialogs its entries open.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QWindow>

#include "../app/XServer.h"
#include "TabSetFixture.h"
#include "shell/BrowserMainMenu.h"
#include "shell/PageKinds.h"
#include "shell/settings/CEFConfigDlg.h"
#include "shell/settings/ChromiumSettingsHost.h"
#include "shell/settings/HTTPConfigDlg.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

const char* const ScreenshotFolderVariable = "CORVALUNE_SCREENSHOT_DIR";
// Only keeps a broken run from hanging; the run ends long before.
constexpr int RunLimitMs = 120000;

class BrowserMainMenuTest : public TabSetTest {
protected:
    void SetUp() override {
        TabSetTest::SetUp();
        // Without this the menu would not open, as TheMenuWaitsForTheFirstTabs shows.
        Body->SetInitialized(true);
        Menu = Header->MainMenu();
        ASSERT_NE(Menu, nullptr);
        // These hooks only record calls, so Exit and Restart can be triggered without ending the
        // test program. The hooks for contacts, mail, chat and bookmarks stay unset, and the tests
        // of those entries start from that state.
        Menu->SetHooks(TBrowserMainMenu::THooks {
            .IsFullScreen = [this] { return FullScreen; },
            .SwitchToFullScreen =
                [this](int32_t aAction) {
                    Switches.push_back(aAction);
                    return true;
                },
            .Restart = [this] { ++Restarts; },
            .Exit = [this] { ++Exits; },
        });
    }
    void TearDown() override {
        // Closes a popup that a test left open before the base fixture's own teardown runs.
        Menu->Menu()->hide();
        TabSetTest::TearDown();
    }

    // Entries are found by their action name, not their caption, so a lookup still works after the
    // language has changed.
    [[nodiscard]] QAction* Entry(const char* aName) const { return Menu->Action(QString::fromLatin1(aName)); }

    TBrowserMainMenu* Menu = nullptr;
    // Read through the IsFullScreen hook each time the menu asks, so a test changes the state by
    // setting this field and calling Prepare().
    bool FullScreen = false;
    // Keeps the argument of each call in order, so both the number of switches and the values
    // passed can be checked.
    std::vector<int32_t> Switches;
    int Restarts = 0;
    int Exits = 0;
};

// The top level's entries by caption, "-" for a separator.
QStringList Captions(const QMenu* aMenu) {
    QStringList captions;
    // Goes through all actions, hidden ones included. That is why the expected list holds both the
    // full screen and the windowed entry, and Contacts too, although its hook is not set.
    for (const QAction* action : aMenu->actions())
        captions.append(action->isSeparator() ? u"-"_s : action->text());
    return captions;
}

TEST_F(BrowserMainMenuTest, TheEntriesAreInTheirOrderWithTheirTexts) {
    const QStringList expected {
        u"Open a new web browser tab"_s,
        u"Open a new newsgroups reader tab"_s,
        u"Open a new eMail tab"_s,
        u"Open a new aggregator tab"_s,
        u"Open a new media player tab"_s,
        u"Open a new file transfer (FTP) tab"_s,
        u"Open a new instant messaging (IRC) tab"_s,
        u"Open a new telnet tab"_s,
        u"Open a new whois tab"_s,
        u"Open a new name resolver tab"_s,
        u"Contacts..."_s,
        u"-"_s,
        u"Layout"_s,
        u"Languages"_s,
        u"Change appearance..."_s,
        u"eMail"_s,
        u"Manage bookmarks..."_s,
        u"Instant messaging"_s,
        u"Chromium engine..."_s,
        u"Web browser configuration..."_s,
        u"Blocked domains..."_s,
        u"Allowed domains..."_s,
        u"Switch to full screen mode"_s,
        u"Switch to windowed mode"_s,
        u"-"_s,
        u"Help"_s,
        u"Send suggestion"_s,
        u"Send bug report"_s,
        u"Forum"_s,
        u"Contribute to this project"_s,
        u"About..."_s,
        u"-"_s,
        u"Exit"_s,
    };
    EXPECT_EQ(Captions(Menu->Menu()), expected);
    EXPECT_EQ(Captions(Entry("AddWebPanel")->menu()),
              (QStringList {u"Blink engine (Chromium)"_s, u"Blink engine (Chromium) - Private mode"_s,
                            u"Trident engine (IE)"_s, u"Trident engine (IE) - Private mode"_s,
                            u"Corvalune engine"_s}));
    EXPECT_EQ(Captions(Entry("Layout")->menu()),
              (QStringList {u"Left"_s, u"Top"_s, u"Right"_s, u"Bottom"_s}));
}

TEST_F(BrowserMainMenuTest, TheStoredLanguagesAreListedAndChoosingOneReloadsTheTexts) {
    Menu->PopupFromStrip();
    ASSERT_TRUE(SpinUntil([&] { return Menu->Menu()->isVisible(); })) << "opens once the list arrives";
    const QMenu* languages = Entry("Languages")->menu();
    QStringList names;
    // Both pointers are used again after the language has changed: English is triggered once the
    // texts are Spanish. The language actions therefore have to survive a reload of the texts.
    QAction* spanish = nullptr;
    QAction* english = nullptr;
    for (QAction* action : languages->actions()) {
        names.append(action->isSeparator() ? u"-"_s : action->text());
        if (action->text() == u"English"_s)
            english = action;
        if (action->text() == u"Spanish"_s)
            spanish = action;
    }
    // The language manager and a separator come first, then the languages. The joined names in the
    // assertions below show what was listed if one is absent.
    EXPECT_EQ(names, (QStringList {u"Language manager"_s, u"-"_s, u"English"_s, u"French"_s, u"Spanish"_s}));
    ASSERT_NE(english, nullptr) << names.join(u'|').toStdString();
    ASSERT_NE(spanish, nullptr) << names.join(u'|').toStdString();
    EXPECT_TRUE(english->isChecked()) << "the language in force";
    EXPECT_FALSE(spanish->isChecked());
    Menu->Menu()->hide();

    spanish->trigger();
    // The texts do not have to change within trigger(), so the test waits for one known caption to
    // turn Spanish before it compares the language id, which the action carries as its data.
    ASSERT_TRUE(SpinUntil([&] { return Entry("Exit")->text() == u"Salir"_s; }));
    EXPECT_EQ(Hub()->UILangID(), spanish->data().toInt());
    english->trigger();
    ASSERT_TRUE(SpinUntil([&] { return Entry("Exit")->text() == u"Exit"_s; }));
}

TEST_F(BrowserMainMenuTest, OnlyTheFullScreenEntryThatAppliesShows) {
    for (const bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen);
        FullScreen = fullScreen;
        // Prepare() works out again which entries show. Without it the change of FullScreen would
        // not reach the menu.
        Menu->Prepare();
        EXPECT_EQ(Entry("FullScreen")->isVisible(), !fullScreen);
        EXPECT_EQ(Entry("Windowed")->isVisible(), fullScreen);
        EXPECT_FALSE(Entry("AddHTMLIEPMPanel")->isVisible()) << "never offered";
        Entry(fullScreen ? "Windowed" : "FullScreen")->trigger();
    }
    // Both entries pass the same argument, 0, so the number alone does not tell the receiver which
    // way to switch.
    EXPECT_EQ(Switches, (std::vector<int32_t> {0, 0}));
}

TEST_F(BrowserMainMenuTest, TheChatEntriesShowOnlyWithTheProgramsDialogsAndOpenThem) {
    Menu->Prepare();
    EXPECT_FALSE(Entry("Chat")->isVisible()) << "nothing to open";
    QStringList opened;
    // The set passed here has no IsFullScreen, Restart or Exit, so the Prepare() below must also
    // cope with empty hooks.
    Menu->SetHooks(TBrowserMainMenu::THooks {
        .ShowChatSettings = [&] { opened.append(u"settings"_s); },
        .ManageIRCBookmarks = [&] { opened.append(u"bookmarks"_s); },
    });
    // Visibility is settled in Prepare(), so it runs again after the hooks have changed.
    Menu->Prepare();
    EXPECT_TRUE(Entry("Chat")->isVisible());
    EXPECT_EQ(Captions(Entry("Chat")->menu()),
              (QStringList {u"Chat configuration..."_s, u"Manage bookmarks..."_s}));
    Entry("ChatConfig")->trigger();
    Entry("ManageIRCBookmarks")->trigger();
    // Read straight after the triggers without a wait: the hooks have to be called within
    // trigger(), each once and by its own entry.
    EXPECT_EQ(opened, (QStringList {u"settings"_s, u"bookmarks"_s}));
}

TEST_F(BrowserMainMenuTest, TheAddressBookEntryShowsOnlyWithTheProgramsWindowAndOpensIt) {
    Menu->Prepare();
    EXPECT_FALSE(Entry("Contacts")->isVisible()) << "nothing to open";
    int opened = 0;
    // A single hook is enough to bring the entry up; the counter then shows that one trigger opens
    // one window.
    Menu->SetHooks(TBrowserMainMenu::THooks {.ShowContacts = [&] { ++opened; }});
    Menu->Prepare();
    EXPECT_TRUE(Entry("Contacts")->isVisible());
    Entry("Contacts")->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(BrowserMainMenuTest, TheMailEntriesShowOnlyWithTheProgramsDialogsAndOpenThem) {
    Menu->Prepare();
    EXPECT_FALSE(Entry("Mail")->isVisible()) << "nothing to open";
    QStringList opened;
    // Each hook writes a different word, so two entries wired to each other's hook would fail the
    // comparison below.
    Menu->SetHooks(TBrowserMainMenu::THooks {
        .NewMailAccount = [&] { opened.append(u"wizard"_s); },
        .ShowMailSettings = [&] { opened.append(u"settings"_s); },
    });
    Menu->Prepare();
    EXPECT_TRUE(Entry("Mail")->isVisible());
    EXPECT_EQ(Captions(Entry("Mail")->menu()),
              (QStringList {u"Account creation wizard..."_s, u"eMail configuration..."_s}));
    Entry("EmailWizard")->trigger();
    Entry("EmailConfig")->trigger();
    EXPECT_EQ(opened, (QStringList {u"wizard"_s, u"settings"_s}));
}

TEST_F(BrowserMainMenuTest, TheBookmarkManagerEntryShowsOnlyWithTheManagerAndOpensIt) {
    Menu->Prepare();
    EXPECT_FALSE(Entry("ManageBookmarks")->isVisible()) << "nothing to open";
    int opened = 0;
    // Sets only the web bookmarks hook. ManageIRCBookmarks is a separate hook with a separate
    // entry, although both entries have the same caption.
    Menu->SetHooks(TBrowserMainMenu::THooks {.ManageBookmarks = [&] { ++opened; }});
    Menu->Prepare();
    EXPECT_TRUE(Entry("ManageBookmarks")->isVisible());
    Entry("ManageBookmarks")->trigger();
    EXPECT_EQ(opened, 1);
}

struct TTabEntryCase {
    const char* Name;
    // The action's name as Entry() looks it up, not the caption a user sees.
    const char* Entry;
    int32_t PageType;
};

TEST_F(BrowserMainMenuTest, EachNewTabEntryOpensItsKind) {
    const TTabEntryCase cases[] = {
        {.Name = "Chromium", .Entry = "AddHTMLCEFPanel", .PageType = PageType::HTTPCEF},
        {.Name = "ChromiumPrivate", .Entry = "AddHTMLCEFPMPanel", .PageType = PageType::HTTPCEFPrivate},
        {.Name = "OwnEngine", .Entry = "AddHTMLDocPanel", .PageType = PageType::HTTP},
        {.Name = "News", .Entry = "AddNNTPPanel", .PageType = PageType::NNTP},
        {.Name = "Mail", .Entry = "AddEmailPanel", .PageType = PageType::Email},
        {.Name = "Feeds", .Entry = "AddFeedPanel", .PageType = PageType::Feed},
        {.Name = "Media", .Entry = "AddMediaPlayerPanel", .PageType = PageType::MediaPlayer},
        {.Name = "FTP", .Entry = "AddFTPPanel", .PageType = PageType::FTP},
        {.Name = "Chat", .Entry = "AddChatPanel", .PageType = PageType::Chat},
        {.Name = "Telnet", .Entry = "AddTelnetPanel", .PageType = PageType::Telnet},
        {.Name = "Whois", .Entry = "AddWhoisPanel", .PageType = PageType::Whois},
        {.Name = "DNS", .Entry = "AddDNSPanel", .PageType = PageType::DNS},
    };
    // The test closes no tab between rows, so the strip grows. A new tab has to come last for
    // back() to find it.
    for (const TTabEntryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Entry(c.Entry)->trigger();
        const std::vector<int32_t> types = TabTypes();
        ASSERT_FALSE(types.empty());
        EXPECT_EQ(types.back(), c.PageType);
    }
}

TEST_F(BrowserMainMenuTest, TheLayoutEntriesMoveTheStripAndKeepTheSide) {
    // Neighbouring rows name different sides, so from the second row on every trigger has to move
    // the strip; an entry that did nothing would fail.
    const struct {
        const char* Entry;
        TTabPosition Position;
    } sides[] = {{"RightLayout", TTabPosition::tpRight},
                 {"BottomLayout", TTabPosition::tpBottom},
                 {"LeftLayout", TTabPosition::tpLeft},
                 {"TopLayout", TTabPosition::tpTop}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.Entry);
        Entry(side.Entry)->trigger();
        EXPECT_EQ(Header->TabPosition(), side.Position);
        // The side is stored as a 32-bit integer. An empty optional never equals a filled one, so
        // a setting that was not written fails here as well.
        EXPECT_EQ(Hub()->Settings().Value(u"TabPosition"),
                  std::optional<TSettingValue>(static_cast<int32_t>(side.Position)));
    }
}

TEST_F(BrowserMainMenuTest, ExitClosesThroughTheCoreAndTheHelpPagesOpenTabs) {
    Entry("Exit")->trigger();
    // The hook only counts, so the test goes on after Exit and can try a help entry with the same
    // menu.
    EXPECT_EQ(Exits, 1);
    Entry("Forum")->trigger();
    const std::vector<TBrowserTabPage*> tabs = Tabs();
    ASSERT_FALSE(tabs.empty());
    // The kind is compared with the header's current default instead of a fixed kind, so the test
    // holds whichever engine is the default.
    EXPECT_EQ(tabs.back()->PageType(), Header->DefaultWebBrowserPageType());
    EXPECT_EQ(tabs.back()->URI(), u"https://corvalune.org/forum/"_s);
}

TEST_F(BrowserMainMenuTest, TheMenuWaitsForTheFirstTabs) {
    Body->SetInitialized(false);
    Menu->PopupFromStrip();
    EXPECT_FALSE(Menu->Menu()->isVisible());
    Body->SetInitialized(true);
    // Asks again now that the tabs are there. The menu still opens only after its language list
    // has arrived, hence the wait instead of an immediate check.
    Menu->PopupFromStrip();
    EXPECT_TRUE(SpinUntil([&] { return Menu->Menu()->isVisible(); }));
}

TEST_F(BrowserMainMenuTest, ALinkDroppedOnTheStripOpensATabButNeverADataAddress) {
    // This format holds the address, a line feed and the title in UTF-16. The 23 characters make
    // 46 bytes, so the length is given explicitly below; without it the array would end at the
    // first zero byte, right after the "h".
    const QString moz = u"https://example.org/a\nA"_s;
    const struct {
        const char* Name;
        const char* Format;
        QByteArray Bytes;
        bool Opens;
    } drops[] = {
        {"MozURL", "text/x-moz-url", QByteArray(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2),
         true},
        {"UriList", "text/uri-list", "https://example.org/b\r\n", true},
        {"DataAddress", "text/uri-list", "data:text/html,<b>x</b>\r\n", false},
        {"FileAddress", "text/uri-list", "file:///etc/passwd\r\n", false},
        {"PlainWord", "text/plain", "example", false},
    };
    // Entering and dropping are judged apart: the enter event is accepted for its format alone,
    // while the drop is accepted only if its content may open a tab.
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.Name);
        const int32_t before = Header->VisibleTabCount();
        // Must outlive both events, which hold only a pointer to it.
        QMimeData data;
        data.setData(QString::fromLatin1(drop.Format), drop.Bytes);
        const QPoint at(Header->width() / 2, Header->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Header, &enter);
        EXPECT_TRUE(enter.isAccepted()) << "every link format is taken";
        QDropEvent dropEvent(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Header, &dropEvent);
        EXPECT_EQ(dropEvent.isAccepted(), drop.Opens);
        // Counts against the number taken at the start of the row, as tabs opened by earlier rows
        // stay open.
        EXPECT_EQ(Header->VisibleTabCount(), before + (drop.Opens ? 1 : 0));
    }
}

struct TOriginCase {
    const char* Name;
    QPoint Click;
    QPoint Origin;
};

TEST(BrowserMainMenuOrigin, TheTrayMenuOpensTowardsTheMiddleOfTheDesktop) {
    // Each axis is decided on its own. A click at x 990 lies past the middle, 500, so the menu's
    // width comes off: 990 - 200 = 790. At y 790, past 400, the height comes off: 790 - 300 = 490.
    // A click exactly on the middle stays as it is, while 501, 401 becomes 301, 101.
    const QSize desktop(1000, 800);
    const QSize menu(200, 300);
    const TOriginCase cases[] = {
        {.Name = "UpperLeft", .Click = {10, 10}, .Origin = {10, 10}},
        {.Name = "LowerRight", .Click = {990, 790}, .Origin = {790, 490}},
        {.Name = "UpperRight", .Click = {990, 10}, .Origin = {790, 10}},
        {.Name = "LowerLeft", .Click = {10, 790}, .Origin = {10, 490}},
        {.Name = "HalfWayIsNotPast", .Click = {500, 400}, .Origin = {500, 400}},
        {.Name = "OnePastHalfWay", .Click = {501, 401}, .Origin = {301, 101}},
    };
    for (const TOriginCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TBrowserMainMenu::TrayMenuOrigin(c.Click, menu, desktop), c.Origin);
    }
}

// A second run of this test program shows the menu and its dialogs on an X server it started.
TEST(BrowserMainMenuXvfb, TheEntriesOpenTheirDialogsUnderXvfb) {
    // Has to live until the child process has finished, since the child draws on this display.
    const TXServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    const QString folder = TestPath(CORVALUNE_BUILD_DIR) + u"/screenshots"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    // The child builds these names from "main-menu-" and the entry's action name. A change there
    // has to be made here too, or the pictures are not found.
    const QStringList files {folder + u"/main-menu.png"_s,
                             folder + u"/main-menu-LanguagesMgr.png"_s,
                             folder + u"/main-menu-Appearance.png"_s,
                             folder + u"/main-menu-BlockedDomains.png"_s,
                             folder + u"/main-menu-WebBrowserConfig.png"_s,
                             folder + u"/main-menu-ChromiumConfig.png"_s};
    // Pictures of an earlier run are removed first, so a file found at the end was written by this
    // run.
    for (const QString& file : files)
        QFile::remove(file);
    QProcess run;
    // Starts from a copy of this process's environment, so the child keeps the usual paths and
    // only the values set below differ.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, server.Display());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    // Tells the child where to save. The child's test stops at once if this is empty.
    environment.insert(QString::fromLatin1(ScreenshotFolderVariable), folder);
    run.setProcessEnvironment(environment);
    // Both output streams come back in one text, which the assertions below print in full when the
    // child fails.
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {u"--gtest_filter=BrowserMainMenuTest.ChildProcessOpenDialogsAndSave"_s});
    // False after the time limit and also when the process did not start, so neither passes for a
    // finished run.
    ASSERT_TRUE(run.waitForFinished(RunLimitMs));
    const QByteArray output = run.readAll();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output.constData();
    ASSERT_EQ(run.exitCode(), 0) << output.constData();
    // The exit code is not enough: a filter that matches nothing also ends with 0. Asking for one
    // passed test catches a child test that was renamed without changing the filter.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        // A file that is absent or unreadable loads as a null image with width and height 0, so
        // the size checks also prove that it was saved.
        const QImage picture(file);
        EXPECT_GT(picture.width(), 100);
        EXPECT_GT(picture.height(), 100);
    }
}

// Run by the test above, on the X server it started: each entry's dialog comes up modal over the
// main window, is saved as a picture and cancelled.
TEST_F(BrowserMainMenuTest, ChildProcessOpenDialogsAndSave) {
    const QString folder = qEnvironmentVariable(ScreenshotFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    // The native window may not exist yet, so the handle is tested for null first. Exposed means
    // the X server has put the window on screen, which visibility alone does not say.
    ASSERT_TRUE(
        SpinUntil([&] { return Window.windowHandle() != nullptr && Window.windowHandle()->isExposed(); }));
    Menu->PopupFromStrip();
    ASSERT_TRUE(
        SpinUntil([&] { return Menu->Menu()->isVisible() && Menu->Menu()->windowHandle()->isExposed(); }));
    ASSERT_TRUE(Menu->Menu()->grab().save(folder + u"/main-menu.png"_s, "PNG"));
    // The entries are triggered directly below, so the popup is no longer needed and is closed
    // before the modal dialogs come up.
    Menu->Menu()->hide();

    // The first name is both the action looked up and the end of the picture's file name; the
    // second is the class the dialog reports through its meta object.
    const struct {
        const char* Entry;
        const char* DialogClass;
    } entries[] = {{"LanguagesMgr", "TLanguageManagerFrm"},
                   {"Appearance", "TVisualStyleChooser"},
                   {"BlockedDomains", "TDomainEditorFrm"},
                   {"WebBrowserConfig", "THTTPConfigDlg"},
                   {"ChromiumConfig", "TCEFConfigDlg"}};
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.Entry);
        // Begins empty for each entry. An entry that opens no dialog fails the comparison below
        // and cannot pass on the name left by the one before.
        QString shown;
        // The entry's dialog runs its own event loop; this watch sees it there and cancels it.
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Leaves the timer running, so a dialog that is not on screen yet is looked at again
            // 20 ms later.
            if (dialog == nullptr || dialog->windowHandle() == nullptr ||
                !dialog->windowHandle()->isExposed())
                return;
            shown = QString::fromLatin1(dialog->metaObject()->className());
            (void)dialog->grab().save(
                folder + u"/main-menu-"_s + QString::fromLatin1(entry.Entry) + u".png"_s, "PNG");
            // Stopped before the dialog is rejected, so no later tick handles the same dialog a
            // second time.
            watch.stop();
            dialog->reject();
        });
        watch.start();
        // Does not return until the dialog is closed, so the watch has to be running already. Once
        // it returns, the watch has filled in the class name.
        Entry(entry.Entry)->trigger();
        EXPECT_EQ(shown, QString::fromLatin1(entry.DialogClass));
        EXPECT_EQ(Restarts, 0) << "a cancelled dialog asks for no restart";
    }
}

// Runs the test aChild of this program in a process of its own on a private X server, where its
// dialogs come up modal, and expects it to pass.
void RunChildOnXServer(const QString& aChild) {
    // A failed assertion leaves only this function, not the test that called it. The server lives
    // as long as this call, which covers the child's whole run.
    const TXServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, server.Display());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The fixture's name is put in front here, so aChild is only the test's own name. A wrong one
    // matches no test and is caught by the check for one passed test.
    run.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=BrowserMainMenuTest."_s + aChild});
    ASSERT_TRUE(run.waitForFinished(RunLimitMs));
    const QByteArray output = run.readAll();
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output.constData();
    ASSERT_EQ(run.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

// What the program does after the Chromium settings dialog's OK, written down.
class TChromiumSettingsSpy final : public TChromiumSettingsHost {
public:
    void ApplyChromiumSettings() override { Calls.append(u"apply"_s); }
    void StartTor() override { Calls.append(u"start Tor"_s); }
    void ShutdownTor() override { Calls.append(u"shut Tor down"_s); }
    void ShowCookieViewer(QWidget*) override { Calls.append(u"cookies"_s); }
    // One list for all calls, so the test can check their order as well as which of them came.
    QStringList Calls;
};

// A second run on an X server: the Chromium settings entry, a changed proxy type and start page,
// OK, and the settings reach the hub and the program's hook, which starts Tor.
TEST(BrowserMainMenuXvfb, ChromiumSettingsChangedThroughTheMenuAreApplied) {
    RunChildOnXServer(u"ChildProcessChromiumSettingsApplied"_s);
}

// Run by the test above, on the X server it started.
TEST_F(BrowserMainMenuTest, ChildProcessChromiumSettingsApplied) {
    // The dialog's values are read back from the hub's settings at the end, so the hub has to be
    // ready before the dialog opens.
    ASSERT_TRUE(SpinUntil([&] { return Hub()->IsReady(); }));
    TChromiumSettingsSpy spy;
    // The spy is handed over by address and stays the test's own, so it has to live until the
    // dialog and everything that follows its OK are done.
    Menu->SetHooks(TBrowserMainMenu::THooks {.ChromiumSettings = &spy});
    int refreshes = 0;
    Body->OnUpdateCfg = [&] { ++refreshes; };
    ASSERT_TRUE(
        SpinUntil([&] { return Window.windowHandle() != nullptr && Window.windowHandle()->isExposed(); }));
    bool confirmed = false;
    QString information;
    QTimer watch;
    watch.setInterval(20);
    // One watch serves two windows in turn: first the settings dialog, which it fills in and
    // confirms, then the message box that follows. It keeps ticking in between and stops only at
    // the box.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->windowHandle() == nullptr || !modal->windowHandle()->isExposed())
            return;
        if (auto* dialog = qobject_cast<TCEFConfigDlg*>(modal); dialog != nullptr && !confirmed) {
            // Set before the click, so a later tick that still finds the dialog on top does not
            // press OK again.
            confirmed = true;
            // Picks the fifth choice. The setting read back below is 100, not 4, so the dialog has
            // to translate the position in the list into the stored value.
            dialog->ProxyTypeCb->setCurrentIndex(4);
            dialog->HomePageEdt->setText(u"https://example.org/Home"_s);
            dialog->OKBtn->click();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr) {
            information = box->text();
            watch.stop();
            box->accept();
        }
    });
    watch.start();
    Entry("ChromiumConfig")->trigger();
    // Nothing is waited for from here on: the hooks, the refresh and the stored settings all have
    // to be done by the time trigger() returns.
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(information.isEmpty());
    // The settings are applied before Tor is started, and neither a shutdown nor the cookie viewer
    // is asked for.
    EXPECT_EQ(spy.Calls, (QStringList {u"apply"_s, u"start Tor"_s}));
    EXPECT_EQ(refreshes, 1) << "the open tabs read the settings again";
    const std::optional<TSettingValue> type = Hub()->Settings().Value(u"CEFProxyType");
    // Stops the test if the setting is absent, before the value is read. std::get would then throw
    // if it were stored as another type.
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(std::get<int32_t>(*type), 100);
    const std::optional<TSettingValue> home = Hub()->Settings().Value(u"HomePage");
    ASSERT_TRUE(home.has_value());
    EXPECT_EQ(std::get<QString>(*home), u"https://example.org/Home"_s);
}

// A third run on an X server: OK in the own engine's settings dialog of the main menu makes every
// open tab read the settings again, as OK in a tab's own dialog does.
TEST(BrowserMainMenuXvfb, TheWebBrowserSettingsReachTheOpenTabs) {
    RunChildOnXServer(u"ChildProcessWebBrowserSettingsRefreshTheTabs"_s);
}

// Run by the test above, on the X server it started.
TEST_F(BrowserMainMenuTest, ChildProcessWebBrowserSettingsRefreshTheTabs) {
    ASSERT_TRUE(SpinUntil([&] { return Hub()->IsReady(); }));
    ASSERT_TRUE(
        SpinUntil([&] { return Window.windowHandle() != nullptr && Window.windowHandle()->isExposed(); }));
    int refreshes = 0;
    // Put in place before the dialog opens and counted to exactly one: a single OK may not refresh
    // the tabs twice.
    Body->OnUpdateCfg = [&] { ++refreshes; };
    bool confirmed = false;
    bool informed = false;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->windowHandle() == nullptr || !modal->windowHandle()->isExposed())
            return;
        if (auto* dialog = qobject_cast<THTTPConfigDlg*>(modal); dialog != nullptr && !confirmed) {
            // Keeps the confirmation to one call even if the dialog is still the active modal
            // window at the next tick.
            confirmed = true;
            dialog->OKBtnClick();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr) {
            informed = true;
            // The box is the last window expected. Accepting it lets the trigger below return.
            watch.stop();
            box->accept();
        }
    });
    watch.start();
    Entry("WebBrowserConfig")->trigger();
    EXPECT_TRUE(confirmed);
    // Kept apart from the flag above, so a failure tells whether the dialog never came up or the
    // box after it did not.
    EXPECT_TRUE(informed);
    EXPECT_EQ(refreshes, 1);
}

} // namespace
