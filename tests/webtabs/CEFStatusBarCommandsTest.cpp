// The Chromium tab's status-bar commands and bar pictures where no Chromium runtime runs: the
// connection icon asks the main window core (through the tab body) for the external-address page of
// the hub's service, or says that no service is set; the connection box shows its text as plain
// text; the cookie items open the domain editor on the hub's block list and the cookie viewer; the
// find bar's and developer tools' buttons take their pictures from the icon library.
#include <memory>

#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include "../ui/ModalScript.h"
#include "CEFTabSet.h"
#include "SettingsHub.h"
#include "ShownMessageBox.h"
#include "shell/DomainEditorFrm.h"
#include "shell/PanelIconSource.h"
#include "support/Printers.h"
#include "ui/PopupMenuEx.h"
#include "webtabs/CEFDevToolsPanel.h"
#include "webtabs/CEFFindBar.h"
#include "webtabs/CEFStatusBar.h"
#include "webtabs/CEFStatusBarMenus.h"
#include "webtabs/HTTPCEFPanel.h"

using namespace Qt::StringLiterals;

namespace {

// The panel is the index the status bar uses for the connection icon. The other two numbers are
// translation text numbers, by which the tests find a menu item without depending on its wording.
constexpr int32_t ConnectionPanel = 5;
constexpr int32_t TextViewBlockedDomains = 1877;
constexpr int32_t TextViewCookies = 1876;

// A left click on a panel of the tab's status bar, as the mouse gives it.
void ClickPanel(TCEFStatusBar& aBar, int32_t aPanel) {
    // An empty rectangle would have no point to click. A failed assertion leaves only this helper,
    // so a caller that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(aBar.PanelRect(aPanel).isEmpty());
    const QPoint at = aBar.PanelRect(aPanel).center();
    // The bar acts on the release, so no press is sent. On a release Qt names the released button
    // as the button and leaves it out of the buttons still held, hence NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, aBar.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&aBar, &release);
}

TEST(CEFStatusBarCommandsTest, TheConnectionIconAsksTheCoreForTheServicesPageForItsOwnPage) {
    TJobAddresses addresses;
    // The address has to be in place before the hub is built from it.
    addresses.ExternalIP = u"http://127.0.0.1:9"_s;
    TSettingsHub hub(addresses);
    ASSERT_TRUE(hub.Ready());
    TCEFTabSet tabs(hub.Hub());
    ASSERT_NE(tabs.Panel, nullptr);
    ASSERT_NE(tabs.Panel->StatusBar(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickPanel(*tabs.Panel->StatusBar(), ConnectionPanel));
    ASSERT_EQ(tabs.Requests.size(), 1U);
    // The service address gets "/ip.php" appended, and the request carries the ID of the page that
    // asked, so that the answer can find its way back to that tab.
    EXPECT_EQ(tabs.Requests[0].first, u"http://127.0.0.1:9/ip.php");
    EXPECT_EQ(tabs.Requests[0].second, tabs.Page->PageID());
}

TEST(CEFStatusBarCommandsTest, WithoutAnExternalAddressServiceTheBoxSaysSoAndNothingIsAsked) {
    struct TCase {
        const char* Name;
        const char16_t* Service;
    };
    // An empty address and one with a scheme other than the web's are treated alike: the click
    // leads to the message box and no page is requested.
    const TCase cases[] = {
        {.Name = "off", .Service = u""},
        {.Name = "not a web address", .Service = u"ftp://127.0.0.1:9"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TJobAddresses addresses;
        addresses.ExternalIP = QString::fromUtf16(c.Service);
        TSettingsHub hub(addresses);
        ASSERT_TRUE(hub.Ready());
        TCEFTabSet tabs(hub.Hub());
        ASSERT_NE(tabs.Panel, nullptr);
        const TShownBox shown = ShownBox([&] { ClickPanel(*tabs.Panel->StatusBar(), ConnectionPanel); });
        // Comparing only the start leaves the rest of the box, whose lines depend on the
        // connection, out of the test.
        EXPECT_TRUE(shown.Text.startsWith(u"External IP : No external address service is set\r\n"))
            << shown.Text.toStdString();
        EXPECT_TRUE(tabs.Requests.empty());
    }
}

TEST(CEFStatusBarCommandsTest, TheConnectionBoxShowsTheServersTextAsPlainText) {
    THTTPCEFPanel panel;
    panel.AfterConstruction();
    panel.AfterCreation();
    // The text ends in a line feed that must not reach the box: the expected string goes straight
    // from the closing tag to the box's own line end and the proxy line.
    const TShownBox shown = ShownBox([&] { panel.ShowExternalIPInfo(u"<b>203.0.113.9</b>\n"_s); });
    EXPECT_EQ(shown.Format, Qt::PlainText) << "Qt would take the text for markup";
    EXPECT_TRUE(shown.Text.startsWith(u"External IP : <b>203.0.113.9</b>\r\nProxy : "))
        << shown.Text.toStdString();
}

class CEFStatusBarCookieItemsTest : public ::testing::Test {
protected:
    // The panel gets its hub first, then runs its two creation steps; the status bar is asked for
    // after them. FHub is declared before FPanel, so the panel is destroyed while the hub still
    // exists.
    void SetUp() override {
        ASSERT_TRUE(FHub.Ready());
        FPanel.SetDownloadManager(FHub.Hub());
        FPanel.AfterConstruction();
        FPanel.AfterCreation();
        FPanel.resize(800, 400);
        ASSERT_NE(FPanel.StatusBar(), nullptr);
    }
    // Opens the cookie menu by its signal, without showing it, and triggers the item that has the
    // given text number. If the item opens a modal dialog, trigger() does not return until that
    // dialog is closed, so the script that handles the dialog has to be set with WhenModal
    // beforehand.
    void Choose(int32_t aText) {
        TPopupMenuEx* menu = FPanel.StatusBar()->Menus().CookieBlockerMenu();
        Q_EMIT menu->aboutToShow();
        QAction* item = TCEFStatusBarMenus::ItemOfText(menu, aText);
        ASSERT_NE(item, nullptr);
        item->trigger();
    }

    TSettingsHub FHub;
    THTTPCEFPanel FPanel;
};

TEST_F(CEFStatusBarCookieItemsTest, ViewBlockedDomainsEditsTheHubsBlockListAndKeepsItOnOk) {
    ASSERT_TRUE(FHub.Hub()->CopyCookieBlockHostsFromList({u"kept.example"_s}));
    QStringList offered;
    WhenModal([&](QWidget* aDialog) {
        auto* editor = qobject_cast<TDomainEditorFrm*>(aDialog);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), u"Blocked domains");
        for (int32_t row = 0; row < editor->DomainList()->count(); ++row)
            offered << editor->DomainList()->item(row)->text();
        ASSERT_TRUE(editor->AddDomain(u"Added.Example"_s));
        // The OK button is found by being the dialog's default one, so the test does not depend on
        // its name or caption. Clicking it ends the dialog and keeps the edited list.
        for (QPushButton* button : editor->findChildren<QPushButton*>())
            if (button->isDefault())
                button->click();
    });
    ASSERT_NO_FATAL_FAILURE(Choose(TextViewBlockedDomains));
    // The list is filled inside the dialog script. Had no dialog appeared it would be empty, and
    // this comparison would fail.
    EXPECT_EQ(offered, QStringList {u"kept.example"_s});
    QStringList blocked;
    ASSERT_TRUE(FHub.Hub()->CopyCookieBlockHostsToList(blocked));
    // The new domain went in as "Added.Example" and after the other one, but comes back in lower
    // case and first: the hub's list keeps neither the spelling nor the order of entry.
    EXPECT_EQ(blocked, (QStringList {u"added.example"_s, u"kept.example"_s}));
}

TEST_F(CEFStatusBarCookieItemsTest, ViewCookiesOpensTheCookieViewer) {
    QString opened;
    WhenModal([&](QWidget* aDialog) {
        ASSERT_NE(aDialog, nullptr);
        opened = aDialog->objectName();
        // The dialog must be closed here, or the menu item's trigger would not return. The name is
        // read first and compared after the dialog has gone.
        aDialog->close();
    });
    ASSERT_NO_FATAL_FAILURE(Choose(TextViewCookies));
    EXPECT_EQ(opened, u"CookieViewer");
}

// Icons whose colour is their number, so a picture tells which icon it is.
class TNumberedIconSource final : public TPanelIconSource {
public:
    [[nodiscard]] bool LoadIcon(int32_t aNumber, int32_t aSize, uint32_t /*aBackground*/,
                                QImage& aImage) const override {
        aImage = QImage(aSize, aSize, QImage::Format_RGB32);
        // The number becomes the 24-bit colour value, so icon 53 is filled with 0x000035 and can
        // be told from any other number by one pixel.
        aImage.fill(QColor::fromRgb(static_cast<QRgb>(aNumber)));
        return true;
    }
};

TEST(CEFBarPicturesTest, FindBarAndDeveloperToolsButtonsShowTheirLibraryIcons) {
    const TNumberedIconSource icons;
    // The source is a static pointer shared by all panels, so it must be set before the panel is
    // built. It is reset right after creation because it points to a local object, which later
    // tests must not reach; by then the buttons must already have their pictures.
    TTabContentsPanel::SetIconSource(&icons);
    THTTPCEFPanel panel;
    panel.AfterConstruction();
    panel.AfterCreation();
    TTabContentsPanel::SetIconSource(nullptr);
    TCEFFindBar* find = panel.FindBar();
    TCEFDevToolsPanel* tools = panel.DevToolsPanel();
    ASSERT_NE(find, nullptr);
    ASSERT_NE(tools, nullptr);
    struct TCase {
        const char* Name;
        QToolButton* Button;
        int32_t Icon;
    };
    // Buttons of the same purpose share an icon in both bars: 50 closes and 137 docks at the
    // bottom, whether for the find bar or the developer tools.
    const TCase cases[] = {
        {.Name = "find next", .Button = find->FindNextButton(), .Icon = 53},
        {.Name = "find previous", .Button = find->FindPreviousButton(), .Icon = 72},
        {.Name = "find close", .Button = find->CloseButton(), .Icon = 50},
        {.Name = "find top", .Button = find->LayoutTopButton(), .Icon = 140},
        {.Name = "find bottom", .Button = find->LayoutBottomButton(), .Icon = 137},
        {.Name = "tools bottom", .Button = tools->Button(TCEFDevToolsPanel::bsLayoutBottom), .Icon = 137},
        {.Name = "tools left", .Button = tools->Button(TCEFDevToolsPanel::bsLayoutLeft), .Icon = 138},
        {.Name = "tools right", .Button = tools->Button(TCEFDevToolsPanel::bsLayoutRight), .Icon = 139},
        {.Name = "tools close", .Button = tools->Button(TCEFDevToolsPanel::bsClose), .Icon = 50},
        {.Name = "whois", .Button = tools->Button(TCEFDevToolsPanel::bsWhois), .Icon = 27},
        {.Name = "dns", .Button = tools->Button(TCEFDevToolsPanel::bsDNS), .Icon = 51},
        {.Name = "ping", .Button = tools->Button(TCEFDevToolsPanel::bsPing), .Icon = 158},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Button, nullptr);
        ASSERT_FALSE(c.Button->icon().isNull());
        const QImage shown = c.Button->icon().pixmap(16, 16).toImage();
        // The middle pixel is enough, as each icon is a single colour. The mask drops the alpha
        // byte, so icon 140 is expected as 0x00008C.
        EXPECT_EQ(shown.pixel(8, 8) & 0xFFFFFFU, static_cast<QRgb>(c.Icon));
    }
}

} // namespace
