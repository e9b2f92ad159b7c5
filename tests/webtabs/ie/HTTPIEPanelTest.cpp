// The third engine's tab on a real page, without a hub: an address handed to a delayed tab waits
// until the tab is shown, also when the tab became ready first, and loads then; a loaded page's
// head is analysed on the tab's worker and its feeds reach the tab, made absolute.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QScreen>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWebEnginePage>
#include <QWidget>

#include <gtest/gtest.h>

#include "../SettingsHub.h"
#include "../ShownMessageBox.h"
#include "FakeSpeedDial.h"
#include "shell/settings/TridentConfigDlg.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarMenus.h"
#include "ui/URIEditEx.h"
#include "support/SpinUntil.h"
#include "webtabs/CEFFindBar.h"
#include "webtabs/ie/HTTPIEPanel.h"
#include "webtabs/ie/IEPageFind.h"
#include "webtabs/ie/IEPopupWindow.h"
#include "webtabs/ie/IEProfiles.h"
#include "webtabs/ie/IEStatusBar.h"
#include "webtabs/ie/WebBrowserEx2.h"

namespace {

const QString Page = QStringLiteral(
    "data:text/html,<html><head><title>p</title>"
    "<link rel=\"alternate\" type=\"application/rss%2Bxml\" title=\"F\" href=\"http://example.org/f.rss\">"
    "</head><body>text</body></html>");

class HTTPIEPanelTest : public ::testing::Test {
protected:
    HTTPIEPanelTest() {
        Panel = new THTTPIEPanel(&Parent);
        Panel->AfterConstruction();
    }

    TScopedLookupLists Lists;
    QWidget Parent;
    THTTPIEPanel* Panel;
};

TEST_F(HTTPIEPanelTest, ADelayedTabLoadsWhenShownEvenOnceItWasReady) {
    Panel->AfterCreation();
    ASSERT_TRUE(Panel->OpenWebURI(-1, Page, QString(), true, true));
    ASSERT_TRUE(SpinUntil([this] { return Panel->Ready(); }));
    // Ready, but not shown yet: nothing loads.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Panel->PendingURI(), Page);
    EXPECT_TRUE(Panel->WebBrowser()->url().isEmpty());

    Panel->OpenDelayedURI();
    ASSERT_TRUE(SpinUntil([this] { return Panel->CurrentTitle() == QStringLiteral("p"); }));
    EXPECT_TRUE(Panel->PendingURI().isEmpty());
    EXPECT_EQ(Panel->WebBrowser()->url().scheme(), QStringLiteral("data"));
    EXPECT_FALSE(Panel->Delayed());
}

TEST_F(HTTPIEPanelTest, AnAddressOpenedWhileStartingLoadsAndItsHeadIsAnalysed) {
    Panel->AfterCreation();
    ASSERT_TRUE(Panel->OpenURI(Page, true));
    ASSERT_TRUE(SpinUntil([this] { return !Panel->FeedURIs().isEmpty(); }));
    EXPECT_EQ(Panel->FeedURIs(), QStringList {QStringLiteral("http://example.org/f.rss")});
    EXPECT_EQ(Panel->FeedTitles(), QStringList {QStringLiteral("F")});
    QString uri;
    QString title;
    Panel->GetFeedInfo(0, uri, title);
    EXPECT_EQ(uri, QStringLiteral("http://example.org/f.rss"));
    Panel->GetFeedInfo(1, uri, title);
    EXPECT_TRUE(uri.isEmpty());
    // A page's own address has no host to take a favicon from.
    EXPECT_TRUE(Panel->FavIconURI().isEmpty());
}

// A window the page opens on its own, which the pop-up blocker refuses, is named in the status bar.
TEST_F(HTTPIEPanelTest, ARefusedPopUpIsNamedInTheStatusBar) {
    TSettingsHub settings;
    ASSERT_TRUE(settings.Ready());
    // "Block all popup windows".
    ASSERT_TRUE(settings.Hub()->Settings().SetValue(u"PopUpBlocker", int32_t {0}));
    Panel->AfterCreation();
    Panel->SetDownloadManager(settings.Hub());
    ASSERT_TRUE(Panel->OpenURI(QStringLiteral("data:text/html,<title>q</title><script>window.open('http://"
                                              "example.org/ad','','width=300,height=200')</script>"),
                               true));
    ASSERT_TRUE(SpinUntil([this] {
        return Panel->StatusBar() != nullptr &&
               Panel->StatusBar()->StatusBarText().contains(u"http://example.org/ad");
    })) << Panel->StatusBar()->StatusBarText().toStdString();
    // The panel outlives this hub.
    Panel->SetDownloadManager(nullptr);
}

// "Save as" writes the shown page's HTML, or a shortcut to it, under the name the dialog gave.
TEST_F(HTTPIEPanelTest, SaveAsWritesThePageOrAShortcutToIt) {
    Panel->AfterCreation();
    ASSERT_TRUE(Panel->OpenURI(Page, true));
    ASSERT_TRUE(SpinUntil([this] { return Panel->CurrentTitle() == QStringLiteral("p"); }));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Panel->ButtonBarSaveFile(nullptr, folder.filePath(QStringLiteral("page")), 1);
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo(folder.filePath(QStringLiteral("page.htm"))).size() > 0; }));
    QFile page(folder.filePath(QStringLiteral("page.htm")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("<title>p</title>"));
}

// A third-engine tab whose "Save as image" file dialog is answered by the test.
class TAnsweringIEPanel : public THTTPIEPanel {
public:
    using THTTPIEPanel::THTTPIEPanel;
    QString ImageFileName;
    QString ProposedImageName;

protected:
    QString AskImageFileName(const QString& aProposed) override {
        ProposedImageName = aProposed;
        return ImageFileName;
    }
};

// "Save as image" from the tab's menu asks for the file with a name made of the title and writes the
// shown page there as a PNG; a picture that cannot be written is told, naming the file.
TEST(HTTPIEPanelSaveImageTest, TheMenusSaveAsImageWritesTheShownPageOrTellsWhyNot) {
    TScopedLookupLists lists;
    QWidget parent;
    auto* panel = new TAnsweringIEPanel(&parent);
    panel->AfterConstruction();
    parent.resize(640, 480);
    parent.show();
    panel->AfterCreation();
    panel->ShowWebBrowser();
    ASSERT_TRUE(panel->OpenURI(Page, true));
    ASSERT_TRUE(SpinUntil([&] { return panel->CurrentTitle() == QStringLiteral("p"); }));
    QAction* saveAsImage = nullptr;
    for (QAction* action : panel->ButtonBar()->Menus()->ConfigMenu()->findChildren<QAction*>())
        if (const QVariant command = action->property("Command");
            command.isValid() && command.toInt() == int(TButtonBarMenus::TCommand::SaveAsImage))
            saveAsImage = action;
    ASSERT_NE(saveAsImage, nullptr);
    ASSERT_TRUE(saveAsImage->isVisible());
    // The menu offers its page commands once the browser shows; it sets them as it opens.
    ASSERT_TRUE(SpinUntil([&] {
        static_cast<void>(panel->ButtonBar()->Menus()->ConfigMenu());
        return saveAsImage->isEnabled();
    }));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    panel->ImageFileName = folder.filePath(QStringLiteral("shown.png"));
    {
        // Where the platform can draw no engine view (offscreen, without OpenGL) there is no picture
        // to write, and the user is told so; elsewhere the picture is written.
        const TMessageBoxWatch watch;
        saveAsImage->trigger();
        EXPECT_EQ(panel->ProposedImageName, QStringLiteral("p.png"));
        ASSERT_TRUE(SpinUntil([&] { return QFileInfo(panel->ImageFileName).size() > 0 || watch.Shown(); }));
        if (watch.Shown()) {
            EXPECT_TRUE(watch.Shown()->Text.startsWith(QDir::toNativeSeparators(panel->ImageFileName)));
        } else {
            const QImage saved(panel->ImageFileName, "PNG");
            EXPECT_EQ(saved.size(), panel->WebBrowser()->size() * panel->WebBrowser()->devicePixelRatio());
        }
    }

    panel->ImageFileName = folder.filePath(QStringLiteral("gone/shown.png"));
    const TMessageBoxWatch watch;
    saveAsImage->trigger();
    ASSERT_TRUE(SpinUntil([&] { return watch.Shown().has_value(); })) << "nothing told";
    EXPECT_TRUE(watch.Shown()->Text.startsWith(QDir::toNativeSeparators(panel->ImageFileName)))
        << watch.Shown()->Text.toStdString();
}

// The earlier load's start and end may reach the tab while the newer address waits to be
// handed over: they must not drop it.
TEST_F(HTTPIEPanelTest, AnAddressOpenedJustBeforeTheLoadBeforeItStartsStillLoads) {
    Panel->AfterCreation();
    ASSERT_TRUE(SpinUntil([this] { return Panel->Ready(); }));
    ASSERT_TRUE(Panel->OpenURI(Page, true));
    QWebEnginePage* page = Panel->WebBrowser()->page();
    Q_EMIT page->loadStarted();
    Q_EMIT page->loadFinished(true);
    ASSERT_TRUE(SpinUntil([this] { return Panel->CurrentTitle() == QStringLiteral("p"); }));
    EXPECT_EQ(Panel->WebBrowser()->url().scheme(), QStringLiteral("data"));
}

// Keys typed right after Ctrl+L are already queued behind it: the address edit must have the
// keyboard before they are handled, or they go to the page.
TEST_F(HTTPIEPanelTest, CtrlLInThePageGivesTheAddressEditTheKeyboardAtOnce) {
    Panel->AfterCreation();
    Parent.resize(800, 600);
    Panel->resize(800, 600);
    Parent.show();
    ASSERT_TRUE(SpinUntil([this] { return Panel->Ready(); }));
    ASSERT_NE(Panel->ButtonBar(), nullptr);
    QWidget* view = Panel->WebBrowser()->focusProxy();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    ASSERT_TRUE(view->hasFocus());
    // The engine's accelerators act when the key goes up.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QCoreApplication::sendEvent(view, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_L, Qt::ControlModifier);
    QCoreApplication::sendEvent(view, &release);
    EXPECT_TRUE(Panel->ButtonBar()->URIEdit()->hasFocus());
}

TEST_F(HTTPIEPanelTest, ThePagesIconReachesTheTabAndGoesWithThePage) {
    Panel->AfterCreation();
    // A red 1 x 1 PNG.
    const QString icon = QStringLiteral(
        "data:text/html,<html><head><title>i</title><link rel=\"icon\" href=\"data:image/png;base64,"
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==\">"
        "</head><body>x</body></html>");
    ASSERT_TRUE(Panel->OpenURI(icon, true));
    ASSERT_TRUE(SpinUntil([this] { return !Panel->FavIcon().isNull(); }));
    EXPECT_EQ(Panel->FavIcon().pixelColor(8, 8).red(), 255);
    ASSERT_TRUE(Panel->OpenURI(QStringLiteral("data:text/html,<title>plain</title>"), true));
    ASSERT_TRUE(SpinUntil([this] { return Panel->CurrentTitle() == QStringLiteral("plain"); }));
    EXPECT_TRUE(Panel->FavIcon().isNull());
}

} // namespace

namespace {

// No page is ever loaded here: the tab must also close without one.
TEST_F(HTTPIEPanelTest, EngineSwitchesReachThePageAndAreAnsweredByTheirTags) {
    Panel->AfterCreation();
    struct TCase {
        int32_t Tag;
        bool Value;
        uint32_t Word;
    };
    // Each row goes on from the one before.
    const TCase cases[] = {
        {THTTPIEPanel::SwitchExecuteScripts, false, 0xF0},
        {THTTPIEPanel::SwitchDownloadImages, false, 0xE0},
        {THTTPIEPanel::SwitchDownloadFrames, false, 0xE0 | 0x1000 | 0x80000},
        {THTTPIEPanel::SwitchOffline, true, 0x10000000 | 0xE0 | 0x1000 | 0x80000},
        {THTTPIEPanel::SwitchExecuteScripts, true, 0x10000000 | 0x60 | 0x1000 | 0x80000},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tag);
        Panel->SetEngineSwitch(c.Tag, c.Value);
        bool value = !c.Value;
        Panel->ButtonBarGetMIBooleanValue(nullptr, c.Tag, value);
        EXPECT_EQ(value, c.Value);
        EXPECT_EQ(Panel->WebBrowser()->DownloadControlValue(), c.Word);
    }
    bool notSilent = false;
    Panel->ButtonBarGetMIBooleanValue(nullptr, THTTPIEPanel::SwitchNotSilent, notSilent);
    EXPECT_TRUE(notSilent);
    Panel->SetEngineSwitch(THTTPIEPanel::SwitchNotSilent, false);
    EXPECT_TRUE(Panel->WebBrowser()->Silent());
    // A tag that is no switch answers false.
    bool other = true;
    Panel->ButtonBarGetMIBooleanValue(nullptr, 99, other);
    EXPECT_FALSE(other);
}

// The configuration menu carries the switches that have an engine setting, checked as the page's
// switches stand when it opens; each item switches the page.
TEST_F(HTTPIEPanelTest, TheMenusEngineSwitchesShowAndChangeThePagesSwitches) {
    Panel->AfterCreation();
    TButtonBarMenus* menus = Panel->ButtonBar() != nullptr ? Panel->ButtonBar()->Menus() : nullptr;
    ASSERT_NE(menus, nullptr);
    const auto items = [menus] {
        std::map<int32_t, QAction*> found;
        for (QAction* action : menus->ConfigMenu()->actions())
            if (const QVariant tag = action->property("EngineSwitch"); tag.isValid() && action->isVisible())
                found[tag.toInt()] = action;
        return found;
    };
    struct TCase {
        int32_t Tag;
        bool Default;
        // The download-control bit the item changes when switched.
        uint32_t Bit;
    };
    const TCase cases[] = {
        {THTTPIEPanel::SwitchDownloadImages, true, 0x10},
        {THTTPIEPanel::SwitchDownloadVideos, true, 0x20},
        {THTTPIEPanel::SwitchExecuteScripts, true, 0x80},
        {THTTPIEPanel::SwitchDownloadFrames, true, 0x1000 | 0x80000},
        {THTTPIEPanel::SwitchOffline, false, 0x10000000},
    };
    ASSERT_EQ(items().size(), std::size(cases)) << "only switches with an engine setting";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tag);
        QAction* action = items().at(c.Tag);
        EXPECT_TRUE(action->isCheckable());
        EXPECT_EQ(action->isChecked(), c.Default);
        const uint32_t before = Panel->WebBrowser()->DownloadControlValue();
        action->trigger();
        bool value = c.Default;
        Panel->ButtonBarGetMIBooleanValue(nullptr, c.Tag, value);
        EXPECT_EQ(value, !c.Default);
        EXPECT_EQ(Panel->WebBrowser()->DownloadControlValue() ^ before, c.Bit);
        EXPECT_EQ(items().at(c.Tag)->isChecked(), !c.Default) << "the menu shows the switch as it stands";
    }
}

} // namespace

namespace {

TEST_F(HTTPIEPanelTest, TheFindBarSearchesThePageAndTakesItsPlace) {
    Panel->AfterCreation();
    Parent.resize(800, 600);
    Panel->resize(800, 600);
    // The engine searches only a page it shows.
    Parent.show();
    ASSERT_TRUE(Panel->OpenURI(QStringLiteral("data:text/html,<title>f</title>one two one"), true));
    ASSERT_TRUE(SpinUntil([this] { return Panel->CurrentTitle() == QStringLiteral("f"); }));
    // The page's area: the browser's part of the tab above the status bar.
    const QRect area = Panel->BrowserRect().adjusted(0, 0, 0, -TIEStatusBar::BarHeight);
    EXPECT_EQ(Panel->WebBrowser()->geometry(), area);
    Panel->ButtonBarSearch(nullptr);
    TCEFFindBar* bar = Panel->PageFind()->Bar();
    ASSERT_TRUE(Panel->PageFind()->Visible());
    // Below the page, which gives up the bar's height.
    EXPECT_EQ(Panel->WebBrowser()->geometry().height(), area.height() - TIEPageFind::BarHeight);
    EXPECT_EQ(bar->geometry().top(), Panel->WebBrowser()->geometry().bottom() + 1);

    // The engine's answer reaches the bar. (This process draws no pages, so the engine finds no
    // text in them: only that an answer comes is checked here.)
    bar->SearchBox()->setEditText(QStringLiteral("one"));
    bar->FindNextButton()->click();
    ASSERT_TRUE(SpinUntil([bar] { return bar->SearchInfoLabel()->text().contains(QStringLiteral(" / ")); }));
    EXPECT_EQ(bar->SearchBox()->findText(QStringLiteral("one")), 0) << "the searched text is kept";

    bar->CloseButton()->click();
    EXPECT_FALSE(Panel->PageFind()->Visible());
    EXPECT_EQ(Panel->WebBrowser()->geometry(), area);
}

TEST_F(HTTPIEPanelTest, TheMenuOffersPrintingButNoZoomAndAnUnloadedPagePrintsNothing) {
    Panel->AfterCreation();
    TButtonBarMenus* menus = Panel->ButtonBar() != nullptr ? Panel->ButtonBar()->Menus() : nullptr;
    ASSERT_NE(menus, nullptr);
    using TCommand = TButtonBarMenus::TCommand;
    std::map<TCommand, QAction*> shown;
    for (QAction* action : menus->ConfigMenu()->findChildren<QAction*>()) {
        const QVariant command = action->property("Command");
        if (command.isValid() && action->isVisible())
            shown[static_cast<TCommand>(command.toInt())] = action;
    }
    struct TCase {
        TCommand Command;
        bool Shown;
    };
    const TCase cases[] = {
        {TCommand::Print, true},
        {TCommand::PrintPreview, true},
        {TCommand::PrintToPDF, false},
        {TCommand::IncZoom, false},
        {TCommand::DecZoom, false},
        {TCommand::ResetZoom, false},
        // The settings dialog, not the Windows control's own options.
        {TCommand::AdvSettings, true},
        {TCommand::IntSettings, false},
        // Qt WebEngine gives the page's HTML and a picture of it.
        {TCommand::SaveFile, true},
        {TCommand::SaveAsImage, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Command));
        EXPECT_EQ(shown.contains(c.Command), c.Shown);
    }
    // Nothing loaded: neither asks for a printer nor shows a preview, so the test goes on.
    shown.at(TCommand::Print)->trigger();
    shown.at(TCommand::PrintPreview)->trigger();
    EXPECT_FALSE(Panel->WebBrowser()->Printable());
}

// A pop-up window's place, asked when it opens or later by its page, stays whole on the desktop,
// with the address line over the page's area, by the same rules as a Chromium pop-up's.
TEST_F(HTTPIEPanelTest, APopUpWindowStaysOnTheDesktopWhereverItsPageAsksToBe) {
    auto* popup = new TIEPopupWindow(&Parent, TIEProfiles::Global().Profile(false), false);
    ASSERT_NE(popup->screen(), nullptr);
    const QRect desktop = popup->screen()->availableGeometry();
    popup->ShowAt({});
    const int32_t panel = popup->geometry().height() - popup->WebBrowser()->geometry().height();
    EXPECT_EQ(popup->geometry().center(), desktop.center()) << "no place asked: the middle";
    struct TCase {
        const char* Name;
        QRect Asked;
        QRect Expected;
    };
    const TCase cases[] = {
        {"InsideAsAsked", QRect(desktop.left() + 10, desktop.top() + 20, 300, 200),
         QRect(desktop.left() + 10, desktop.top() + 20, 300, 200 + panel)},
        {"PastTheRightAndBottomEdgesMovedBack", QRect(desktop.right() - 50, desktop.bottom() - 50, 300, 200),
         QRect(desktop.right() + 1 - 300, desktop.bottom() + 1 - (200 + panel), 300, 200 + panel)},
        {"TooSmallGetsTheLeastSize", QRect(desktop.left(), desktop.top(), 20, 30),
         QRect(desktop.left(), desktop.top(), 100, 100 + panel)},
        {"LargerThanTheDesktopFillsIt", QRect(desktop.left() - 500, desktop.top() - 500, 100000, 100000),
         QRect(desktop.left(), desktop.top(), desktop.width(), desktop.height())},
    };
    for (const bool later : {false, true}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (later ? " asked by the page" : " asked at the start"));
            if (later)
                Q_EMIT popup->WebBrowser()->page()->geometryChangeRequested(c.Asked);
            else
                popup->ShowAt(c.Asked);
            EXPECT_EQ(popup->geometry(), c.Expected);
        }
    }
    delete popup;
}

// The status bar runs along the tab's bottom edge under the page, and follows a resize.
TEST_F(HTTPIEPanelTest, TheStatusBarStandsUnderThePage) {
    Parent.resize(640, 480);
    Panel->setGeometry(0, 0, 640, 480);
    Parent.show();
    Panel->AfterCreation();
    Panel->ShowWebBrowser();
    for (const QSize size : {QSize(640, 480), QSize(500, 300)}) {
        SCOPED_TRACE(size.width());
        Panel->resize(size);
        ASSERT_NE(Panel->StatusBar(), nullptr);
        const QRect bar = Panel->StatusBar()->geometry();
        EXPECT_TRUE(Panel->StatusBar()->isVisible());
        EXPECT_EQ(bar.height(), TIEStatusBar::BarHeight);
        EXPECT_EQ(bar.bottom(), Panel->height() - 1);
        EXPECT_EQ(bar.width(), Panel->width());
        EXPECT_EQ(Panel->WebBrowser()->geometry().bottom(), bar.top() - 1);
    }
}

// The page's own menu prints, in a tab and in a pop-up window: on a loaded page each item opens its
// own dialog.
TEST_F(HTTPIEPanelTest, ThePagesMenuPrintsAndPreviewsInATabAndInAPopUpWindow) {
    Parent.resize(640, 480);
    Parent.show();
    Panel->AfterCreation();
    Panel->ShowWebBrowser();
    ASSERT_TRUE(Panel->OpenURI(Page, true));
    auto* popup = new TIEPopupWindow(&Parent, TIEProfiles::Global().Profile(false), false);
    popup->ShowAt({});
    popup->WebBrowser()->load(QUrl(Page));
    using TItem = TWebBrowserEx2::TItem;
    struct TCase {
        const char* Window;
        TWebBrowserEx2* Host;
        TItem Item;
        const char* DialogClass;
    };
    const TCase cases[] = {
        {"tab", Panel->WebBrowser(), TItem::Print, QPrintDialog::staticMetaObject.className()},
        {"tab", Panel->WebBrowser(), TItem::PrintPreview, QPrintPreviewDialog::staticMetaObject.className()},
        {"pop-up", popup->WebBrowser(), TItem::Print, QPrintDialog::staticMetaObject.className()},
        {"pop-up", popup->WebBrowser(), TItem::PrintPreview,
         QPrintPreviewDialog::staticMetaObject.className()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Window) + " " + c.DialogClass);
        ASSERT_TRUE(SpinUntil([&c] { return c.Host->Printable(); }));
        std::unique_ptr<QMenu> menu(c.Host->BuildContextMenu({}, nullptr));
        QAction* item = nullptr;
        for (QAction* action : menu->actions())
            if (action->data().toInt() == static_cast<int>(c.Item))
                item = action;
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        QString shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
                    shown = QString::fromLatin1(dialog->metaObject()->className());
                    dialog->reject();
                }
        });
        closer.start(50);
        item->trigger();
        ASSERT_TRUE(SpinUntil([&shown] { return !shown.isEmpty(); }));
        EXPECT_EQ(shown, QString::fromLatin1(c.DialogClass));
    }
    delete popup;
}

// On a loaded, shown page each menu item opens its own dialog: the printer question for Print,
// the drawn pages for Print preview. The test closes each dialog as it shows.
TEST_F(HTTPIEPanelTest, PrintAndPrintPreviewOfAShownPageOpenTheirDialogs) {
    Parent.resize(640, 480);
    Parent.show();
    Panel->AfterCreation();
    Panel->ShowWebBrowser();
    ASSERT_TRUE(Panel->OpenURI(Page, true));
    ASSERT_TRUE(SpinUntil([this] { return Panel->WebBrowser()->Printable(); }));
    using TCommand = TButtonBarMenus::TCommand;
    std::map<TCommand, QAction*> actions;
    for (QAction* action : Panel->ButtonBar()->Menus()->ConfigMenu()->findChildren<QAction*>())
        if (const QVariant command = action->property("Command"); command.isValid() && action->isVisible())
            actions[static_cast<TCommand>(command.toInt())] = action;

    struct TCase {
        TCommand Command;
        const char* DialogClass;
    };
    const TCase cases[] = {
        {TCommand::Print, QPrintDialog::staticMetaObject.className()},
        {TCommand::PrintPreview, QPrintPreviewDialog::staticMetaObject.className()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.DialogClass);
        QString shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(widget); dialog != nullptr && dialog->isVisible()) {
                    shown = QString::fromLatin1(dialog->metaObject()->className());
                    dialog->reject();
                }
        });
        closer.start(50);
        ASSERT_TRUE(actions.contains(c.Command));
        ASSERT_TRUE(actions.at(c.Command)->isEnabled());
        actions.at(c.Command)->trigger();
        EXPECT_EQ(shown, QString::fromLatin1(c.DialogClass));
    }
    // A refused printer question leaves no job behind: the page can be printed again.
    EXPECT_TRUE(Panel->WebBrowser()->Printable());
}

// The settings command opens the settings dialog on "General", the speed dial's on "Speed dial"; OK
// has the hub reload the speed dial, Cancel does not. The test answers each dialog as it shows.
TEST_F(HTTPIEPanelTest, SettingsCommandsOpenTheDialogOnTheirPagesAndOkReloadsTheSpeedDial) {
    TSettingsHub settings;
    ASSERT_TRUE(settings.Ready());
    TFakeSpeedDial dial;
    TDialHub hub(*settings.Hub(), dial);
    Panel->AfterCreation();
    // The panel outlives this hub: it has it only for the commands.
    Panel->SetDownloadManager(&hub);
    QAction* command = nullptr;
    for (QAction* action : Panel->ButtonBar()->Menus()->ConfigMenu()->findChildren<QAction*>())
        if (const QVariant tag = action->property("Command");
            tag.isValid() &&
            static_cast<TButtonBarMenus::TCommand>(tag.toInt()) == TButtonBarMenus::TCommand::AdvSettings)
            command = action;
    ASSERT_NE(command, nullptr);
    struct TCase {
        const char* Name;
        std::function<void()> Open;
        bool Confirm;
        int32_t Page;
        int32_t Refreshes;
    };
    const TCase cases[] = {
        {"settings, OK", [command] { command->trigger(); }, true, TTridentConfigDlg::GeneralTp, 1},
        {"speed dial, Cancel", [this] { Panel->SpeedDialConfiguration(nullptr); }, false,
         TTridentConfigDlg::SpeedDialTp, 1},
        {"speed dial, OK", [this] { Panel->SpeedDialConfiguration(nullptr); }, true,
         TTridentConfigDlg::SpeedDialTp, 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        int32_t page = -1;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&page, &c] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TTridentConfigDlg*>(widget);
                    dialog != nullptr && dialog->isVisible()) {
                    page = dialog->CurrentPage();
                    (c.Confirm ? dialog->OKBtn : dialog->CancelBtn)->click();
                }
        });
        answer.start(50);
        c.Open();
        EXPECT_EQ(page, c.Page);
        EXPECT_EQ(dial.Refreshes, c.Refreshes);
    }
    Panel->SetDownloadManager(nullptr);
}

} // namespace
