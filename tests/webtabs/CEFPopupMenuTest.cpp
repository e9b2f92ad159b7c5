// A pop-up window's context menu where no Chromium runtime runs: which items it shows over a link,
// a picture and a selection, and where each of them leads (the main window's tabs, its mail editor,
// the clipboard, the window itself). The items that need the page are driven in CEFTabBrowserTest.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/cef/CefContextMenuParams.h"
#include "platform/cef/CefMenuModel.h"
#include "platform/cef/Chromium.h"
#include "shell/PageKinds.h"
#include "shell/PopupTabs.h"
#include "shell/TabContentsPanel.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "webtabs/CEFContextMenu.h"
#include "webtabs/CEFDevToolsPanel.h"
#include "webtabs/CEFInfoPanel.h"
#include "webtabs/CEFPopupFindBar.h"
#include "webtabs/CEFPopupWindow.h"

namespace {

using namespace Qt::StringLiterals;
using M = TCEFContextMenu;

// The main window as a pop-up sees it: the tabs it is asked to open.
class TOwnerWindow : public QWidget, public TPopupTabs {
public:
    // The title is ignored. The address and the word after it go into one arg() call, so a percent
    // sign with a digit inside the address is not taken for a place to fill.
    bool OpenPopupTab(int32_t aPageType, const QString& aURI, const QString&, bool aBackground) override {
        Calls << u"tab %1 %2 %3"_s.arg(aPageType).arg(aURI, aBackground ? u"behind"_s : u"front"_s);
        return true;
    }
    bool OpenPopupWhois(const QString& aDomain) override {
        Calls << u"whois "_s + aDomain;
        return true;
    }
    bool OpenPopupDNS(const QString& aDomain) override {
        Calls << u"dns "_s + aDomain;
        return true;
    }
    bool OpenPopupMail(const QString& aURI) override {
        Calls << u"mail "_s + aURI;
        return true;
    }
    // These tests run without a hub, and this decides some results below, such as the missing save
    // as image item.
    THubAccess* PopupHub() const override { return nullptr; }

    QStringList Calls;
};

// Flattens a menu in the order it is shown. Separators are left out, and a sub-menu is replaced by
// its items, so its own id does not appear in the list.
std::vector<int32_t> Items(const plat::TCefMenuModel& aModel) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < aModel.GetCount(); ++i) {
        if (aModel.GetTypeAt(i) == plat::TCefMenuItemType::MENUITEMTYPE_SEPARATOR)
            continue;
        if (const auto sub = aModel.GetSubMenuAt(i)) {
            const std::vector<int32_t> inner = Items(*sub);
            ids.insert(ids.end(), inner.begin(), inner.end());
        } else {
            ids.push_back(aModel.GetCommandIdAt(i));
        }
    }
    return ids;
}

class CEFPopupMenuTest : public ::testing::Test {
protected:
    // The search host is static and outlives the fixture, so TearDown has to empty it again for
    // the tests that follow.
    void SetUp() override { TTabContentsPanel::SetSearchHost(0, u"search.test"_s); }
    void TearDown() override { TTabContentsPanel::SetSearchHost(0, QString()); }

    // The caller owns the window.
    TCEFPopupWindow* MakePopup(bool aPrivate) {
        auto* popup = new TCEFPopupWindow(
            &FOwner, [] { return nullptr; }, aPrivate);
        // Without this, closing the window would delete it behind the back of the owner that
        // deletes it later.
        popup->setAttribute(Qt::WA_DeleteOnClose, false);
        return popup;
    }
    // The menu's item ids over aValues, sub-menus included.
    static std::vector<int32_t> Menu(TCEFPopupWindow& aPopup,
                                     const plat::TCefContextMenuParams::TValues& aValues) {
        // Calls the browser's handler directly, as the engine would before it shows a menu; the
        // handler fills this model, and nothing appears on the screen.
        const auto model = std::make_shared<plat::TCefMenuModel>();
        aPopup.WebBrowser()->OnBeforeContextMenu(
            nullptr, {}, {}, std::make_shared<plat::TCefContextMenuParams>(aValues), model);
        return Items(*model);
    }
    static bool Click(TCEFPopupWindow& aPopup, const plat::TCefContextMenuParams::TValues& aValues,
                      int32_t aCommand) {
        // Starts as false, so a command that the handler leaves alone is reported as not handled.
        bool handled = false;
        aPopup.WebBrowser()->OnContextMenuCommand(
            nullptr, {}, {}, std::make_shared<plat::TCefContextMenuParams>(aValues), aCommand, 0, handled);
        return handled;
    }

    TOwnerWindow FOwner;
};

// The type flags tell the menu what lies under the mouse; fields not named here keep their
// defaults.
const plat::TCefContextMenuParams::TValues OverLink {.TypeFlags = M::TypeLink,
                                                     .LinkUrl = u"http://h.test/doc.pdf"_s};
const plat::TCefContextMenuParams::TValues OverPicture {.TypeFlags = M::TypeMedia,
                                                        .SourceUrl = u"http://h.test/pic.png"_s,
                                                        .MediaType = M::MediaImage,
                                                        .MediaStateFlags = 0};

plat::TCefContextMenuParams::TValues Selecting(const QString& aText) {
    return {.TypeFlags = M::TypeSelection, .SelectionText = aText};
}

// One click and its expected effect. An empty Call means that the main window is asked for
// nothing.
struct TClickRow {
    const char* Name;
    bool Private;
    plat::TCefContextMenuParams::TValues Values;
    int32_t Command;
    // What the main window is asked, or what the clipboard then holds.
    QString Call;
    // Empty when the click must leave the clipboard as it was.
    QString Clipboard;
};

} // namespace

TEST_F(CEFPopupMenuTest, EachItemThatLeavesTheWindowReachesTheMainWindowOrTheClipboard) {
    const QString tab = QString::number(PageType::HTTPCEF);
    const QString privateTab = QString::number(PageType::HTTPCEFPrivate);
    // A private pop-up opens its links as private tabs even through the plain new tab item. The
    // blanks round the selected mail address are cut off before mailto: is put in front. A
    // selected domain is handed over as it stands, without a scheme, and behind the main window's
    // current tab. The search row has both results empty because its address is checked in parts
    // below.
    const TClickRow rows[] = {
        {"OpenLinkInANewTab",
         false,
         OverLink,
         M::OpenLinkNewTab,
         u"tab %1 http://h.test/doc.pdf front"_s.arg(tab),
         {}},
        {"OpenLinkBehind",
         false,
         OverLink,
         M::OpenLinkBackgroundTab,
         u"tab %1 http://h.test/doc.pdf behind"_s.arg(tab),
         {}},
        {"OpenLinkPrivately",
         false,
         OverLink,
         M::OpenLinkPrivate,
         u"tab %1 http://h.test/doc.pdf front"_s.arg(privateTab),
         {}},
        {"APrivatePopUpsLinkStaysPrivate",
         true,
         OverLink,
         M::OpenLinkNewTab,
         u"tab %1 http://h.test/doc.pdf front"_s.arg(privateTab),
         {}},
        {"CopyLink", false, OverLink, M::CopyLink, {}, u"http://h.test/doc.pdf"_s},
        {"OpenPictureInANewTab",
         false,
         OverPicture,
         M::OpenImageNewTab,
         u"tab %1 http://h.test/pic.png front"_s.arg(tab),
         {}},
        {"CopyPictureAddress", false, OverPicture, M::CopyImageLink, {}, u"http://h.test/pic.png"_s},
        {"MailToASelectedAddress",
         false,
         Selecting(u" ada@mail.test "_s),
         M::SendEmail,
         u"mail mailto:ada@mail.test"_s,
         {}},
        {"GoToASelectedDomainBehind",
         false,
         Selecting(u"h.test"_s),
         M::GoTo,
         u"tab %1 h.test behind"_s.arg(tab),
         {}},
        {"SearchASelectedWord", false, Selecting(u"kettle"_s), M::SearchInternet, {}, {}},
    };
    for (const TClickRow& row : rows) {
        SCOPED_TRACE(row.Name);
        FOwner.Calls.clear();
        // A known text in the clipboard shows whether a click has overwritten it, and removes what
        // the row before has copied.
        QGuiApplication::clipboard()->setText(u"before"_s);
        std::unique_ptr<TCEFPopupWindow> popup(MakePopup(row.Private));
        // The menu is built first, as a command counts only if the user could have chosen it over
        // these values.
        const std::vector<int32_t> shown = Menu(*popup, row.Values);
        ASSERT_NE(std::find(shown.begin(), shown.end(), row.Command), shown.end()) << "not shown";
        EXPECT_TRUE(Click(*popup, row.Values, row.Command));
        if (row.Command == M::SearchInternet) {
            // Asserted and not merely expected, because front() below needs an entry in the list.
            ASSERT_EQ(FOwner.Calls.size(), 1);
            EXPECT_TRUE(FOwner.Calls.front().startsWith(u"tab %1 "_s.arg(tab)))
                << FOwner.Calls.front().toStdString();
            // Only the host and the word are looked for, so the test does not depend on how the
            // rest of the search address is built.
            EXPECT_TRUE(FOwner.Calls.front().contains(u"search.test"_s))
                << FOwner.Calls.front().toStdString();
            EXPECT_TRUE(FOwner.Calls.front().contains(u"kettle"_s)) << FOwner.Calls.front().toStdString();
            continue;
        }
        // The whole list is compared, so a second or an unexpected request fails the row as well.
        EXPECT_EQ(FOwner.Calls, row.Call.isEmpty() ? QStringList() : QStringList {row.Call});
        EXPECT_EQ(QGuiApplication::clipboard()->text(),
                  row.Clipboard.isEmpty() ? u"before"_s : row.Clipboard);
    }
}

TEST_F(CEFPopupMenuTest, TheWindowsOwnItemsOpenTheFindBarAndTheFullScreenAndNoSpeedDialIsShown) {
    std::unique_ptr<TCEFPopupWindow> popup(MakePopup(false));
    // Qt counts a child as visible only when its window is shown, and the checks on the bar and
    // the panel below rely on that.
    popup->show();
    // Empty values mean no link, no picture and no selection, which leaves the items for the page
    // and the window themselves.
    const std::vector<int32_t> shown = Menu(*popup, {});
    EXPECT_EQ(shown, (std::vector<int32_t> {M::ZoomIn, M::ZoomOut, M::ZoomReset, M::FullScreen,
                                            M::SearchInPage, M::MuteAudio, M::Inspect}))
        << "no speed dial, and no save as image without the hub's settings";
    EXPECT_TRUE(Click(*popup, {}, M::SearchInPage));
    EXPECT_TRUE(popup->FindBar()->Visible());
    EXPECT_TRUE(Click(*popup, {}, M::FullScreen));
    EXPECT_TRUE(popup->isFullScreen());
    EXPECT_TRUE(popup->InfoPanel()->isVisible()) << "it tells how to leave";
    EXPECT_EQ(popup->InfoPanel()->Title(), u"Full screen mode"_s);
    // The same command leads in and out of the full screen.
    EXPECT_TRUE(Click(*popup, {}, M::FullScreen));
    EXPECT_FALSE(popup->isFullScreen());
    // Handled stays false for these two ids, which leaves the command to the engine.
    EXPECT_FALSE(Click(*popup, {}, M::SpeedDialFirst)) << "the speed dial is the engine's to refuse";
    EXPECT_FALSE(Click(*popup, {}, M::ZoomMenu));
    // Everything above stayed within the pop-up; the main window was asked for nothing.
    EXPECT_TRUE(FOwner.Calls.isEmpty());
    // Asks isHidden() and not isVisible(): the panel itself has not been opened, and only a button
    // hidden on its own account should fail here.
    EXPECT_FALSE(popup->DevToolsPanel()->Button(TCEFDevToolsPanel::bsPing)->isHidden())
        << "the hub's ping thread pings the page's host";
}

// What the pop-up's own page opens goes by the engine's disposition: a tab of the main window in
// front or behind (a pop-up that opens as a tab goes behind), or the pop-up itself. Without a hub
// the blocker lets through what the user started only.
TEST_F(CEFPopupMenuTest, ThePagesNewWindowsOpenInTheMainWindowsTabsOrHere) {
    // Calls is empty both when the pop-up loads the address itself and when the request is
    // refused, as neither concerns the main window.
    struct TRow {
        const char* Name;
        bool Private;
        int32_t Disposition;
        bool UserGesture;
        QStringList Calls;
    };
    const QString tab = QString::number(PageType::HTTPCEF);
    // The third value is the engine's disposition: 3 leads to a tab in front, 4 to one behind and
    // 1 to the pop-up itself. The last row repeats disposition 3 without a user gesture, so the
    // gesture alone makes the difference.
    const TRow rows[] = {
        {"NewForegroundTab", false, 3, true, {u"tab %1 http://h.test/n front"_s.arg(tab)}},
        {"NewBackgroundTab", false, 4, true, {u"tab %1 http://h.test/n behind"_s.arg(tab)}},
        {"APrivatePopUpsTabIsPrivate",
         true,
         3,
         true,
         {u"tab %1 http://h.test/n front"_s.arg(PageType::HTTPCEFPrivate)}},
        {"ThisWindowLoadsIt", false, 1, true, {}},
        {"NotStartedByTheUserIsRefused", false, 3, false, {}},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        FOwner.Calls.clear();
        std::unique_ptr<TCEFPopupWindow> popup(MakePopup(row.Private));
        plat::TCefWindowInfo info;
        plat::ICefClient client;
        bool noJavascriptAccess = false;
        // Starts as false, so the check below proves that the handler has set it.
        bool cancel = false;
        popup->WebBrowser()->OnBeforePopup(nullptr, {}, {}, u"http://h.test/n"_s, QString(),
                                           static_cast<plat::TCefWindowOpenDisposition>(row.Disposition),
                                           row.UserGesture, {}, info, client, noJavascriptAccess, cancel);
        // Cancelled in every row, even where a tab is opened: the address has then been passed on,
        // and the engine would otherwise open a window of its own besides.
        EXPECT_TRUE(cancel) << "no window of the engine's own";
        EXPECT_EQ(FOwner.Calls, row.Calls);
    }
}

// A pop-up whose page fails, or whose render process ends, says so as a tab does: the failure
// in a box of its own, the ended process with the offer to load the page again; the engine's
// own pages fail silently.
TEST_F(CEFPopupMenuTest, AFailedLoadAndAnEndedRenderProcessAreTold) {
    TCEFPopupWindow* popup = MakePopup(false);
    // Runs aFail and returns the boxes that appeared, each as its text followed by its buttons, in
    // the form "text [first,second]". A modal box holds up the code that opened it, so a timer,
    // which still fires in the box's event loop, has to read and close it.
    const auto shownBoxes = [&](const std::function<void()>& aFail) {
        QStringList boxes;
        QTimer watch;
        watch.setInterval(10);
        // The connection captures locals by reference; it ends with the timer, which is destroyed
        // when this lambda returns.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QStringList buttons;
                for (const QAbstractButton* button : box->buttons())
                    buttons << button->text();
                boxes << box->text() + u" ["_s + buttons.join(u',') + u"]"_s;
                // Closes the box as if it were dismissed, so that the event loop can go on. The
                // entry is stored first, since the box may be gone afterwards.
                box->reject();
            }
        });
        watch.start();
        aFail();
        // The box comes from the event loop, after the handler has returned.
        static_cast<void>(SpinUntil([&] { return !boxes.isEmpty(); }, 2000));
        return boxes;
    };
    const QStringList failed = shownBoxes([&] {
        popup->WebBrowser()->OnLoadError(nullptr, {}, {}, -105, u"ERR_NAME_NOT_RESOLVED"_s,
                                         u"http://nowhere.test/"_s);
    });
    ASSERT_EQ(failed.size(), 1);
    // An entry begins with the box's text, so one that starts with " [" would come from a box
    // without any.
    EXPECT_FALSE(failed.front().startsWith(u" ["_s)) << "the box names the failure";
    // The same error code and text as before; only the chrome: address differs, and that keeps the
    // box away.
    EXPECT_TRUE(shownBoxes([&] {
                    popup->WebBrowser()->OnLoadError(nullptr, {}, {}, -105, u"ERR_NAME_NOT_RESOLVED"_s,
                                                     u"chrome://gpu/"_s);
                }).isEmpty());
    const QStringList ended = shownBoxes([&] {
        popup->WebBrowser()->OnRenderProcessTerminated(nullptr, {},
                                                       plat::TCefTerminationStatus::TS_PROCESS_CRASHED);
    });
    ASSERT_EQ(ended.size(), 1);
    // The buttons are joined by commas, so two of them make one. The count covers the whole entry,
    // so the box's text must not contain a comma either.
    EXPECT_EQ(ended.front().count(u','), 1)
        << "two buttons, Reload and Close: " << ended.front().toStdString();
    // Deleted by hand, as the window does not delete itself on closing.
    delete popup;
}
