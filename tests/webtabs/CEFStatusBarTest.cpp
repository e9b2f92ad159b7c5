/*
 * Exercises the Chromium tab's status bar by itself, on a real settings object and a host that
 * only writes down what it is asked to do. A test puts values into the settings, then opens a menu
 * through its signal, triggers an item or sends a mouse release to the bar. The outcome is read
 * from the settings, the hints, the checked items, the pixels of a grabbed picture or the host's
 * list of calls. Bar, menus and tests share the same settings object, so a value must be written
 * before the menu is opened or the bar is painted. A second icon source, with one colour per icon
 * number, shows which library icons the panels use.
 */
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QStringList>

#include <gtest/gtest.h>

#include "broker/settings/HubSettings.h"
#include "shell/PanelIconSource.h"
#include "ui/PopupMenuEx.h"
#include "support/Printers.h"
#include "webtabs/CEFStatusBar.h"
#include "webtabs/CEFStatusBarHost.h"
#include "webtabs/CEFStatusBarMenus.h"

using namespace Qt::StringLiterals;

namespace {

// Texts the English built-in translations give.
constexpr int32_t TextProxyManual = 1417;
constexpr int32_t TextProxyTor = 1772;
constexpr int32_t TextProxyDirect = 1414;
constexpr int32_t TextProxyAuto = 1415;
constexpr int32_t TextBlockSomeCookies = 1859;
constexpr int32_t TextBlockAllCookies = 1858;
constexpr int32_t TextAdBlocker = 1593;
constexpr int32_t TextAllowAllPopUps = 1577;
constexpr int32_t TextUserPopUps = 1578;
// Three menus have an item with this text, so it identifies an item only together with its menu.
constexpr int32_t TextConfiguration = 164;

// Writes all commands into one list, so that a test can check their order across different methods
// as well as that they came.
class TRecordingHost final : public TCEFStatusBarHost {
public:
    // The bar asks its host whether it counts as shown; this answer is separate from the
    // visibility of the widget itself.
    [[nodiscard]] bool VisibleStatusBar() const override { return Visible; }
    void StartTor() override { Calls << u"StartTor"_s; }
    void ShutdownTor() override { Calls << u"ShutdownTor"_s; }
    void RefreshParentTabPage() override { Calls << u"Refresh"_s; }
    void HidePopDownPanels() override { Calls << u"HidePopDowns"_s; }
    void ShowConfigDialog(bool aDefaultPage, int32_t aTabIdx) override {
        // A bool is formatted as a number, so "Config 0 3" stands for aDefaultPage false and tab
        // index 3.
        Calls << QStringLiteral("Config %1 %2").arg(aDefaultPage).arg(aTabIdx);
    }
    void ShowBlockedDomains() override { Calls << u"BlockedDomains"_s; }
    void ShowCookieViewer() override { Calls << u"CookieViewer"_s; }
    void ToggleAdBlocker() override { Calls << u"ToggleAdBlocker"_s; }
    void UpdateWebPages() override { Calls << u"UpdateWebPages"_s; }
    void ShowConnectionInfo() override { Calls << u"ConnectionInfo"_s; }

    bool Visible = true;
    QStringList Calls;
};

class CEFStatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The width of 300 leaves half the bar to the text panel. The text gives the menu tests
        // something to clear.
        FBar.resize(300, TCEFStatusBar::BarHeight);
        FBar.SetStatusBarText(QStringLiteral("Loading"));
    }
    // The writer answers false for a value that is already set.
    void Set(const char* aName, const TSettingValue& aValue) {
        (void)FSettings.SetValue(QString::fromLatin1(aName), aValue);
        // Checking the stored value instead of the writer's result lets a test set a value that is
        // already there.
        ASSERT_EQ(FSettings.Value(QString::fromLatin1(aName)), aValue) << aName;
    }
    [[nodiscard]] int32_t Int(const char* aName) const {
        // Works only for a setting that exists and holds an int32_t: an empty value must not be
        // dereferenced, and std::get throws for another type.
        return std::get<int32_t>(*FSettings.Value(QString::fromLatin1(aName)));
    }
    // Opens the menu's contents as a pop-up would, without showing it.
    static void PopUp(TPopupMenuEx* aMenu) { Q_EMIT aMenu->aboutToShow(); }
    // Collects the texts in menu order. Comparing the whole list also catches an old check mark
    // that stayed beside the new one.
    [[nodiscard]] static QStringList Checked(const TPopupMenuEx* aMenu) {
        QStringList texts;
        for (const QAction* action : aMenu->actions())
            if (action->isChecked())
                texts << action->text();
        return texts;
    }
    // Sends just the release, since that is the event the bar acts on. The point is the middle of
    // the panel, given in both bar and screen coordinates.
    void Click(Qt::MouseButton aButton, int32_t aPanel) {
        const QPoint at = FBar.PanelRect(aPanel).center();
        QMouseEvent release(QEvent::MouseButtonRelease, at, FBar.mapToGlobal(at), aButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&FBar, &release);
    }
    [[nodiscard]] TCEFStatusBarMenus& Menus() { return FBar.Menus(); }
    // Returns the open menus in a fixed order and hides each one as it goes, so the next case
    // starts with none open. Calling it twice in a row therefore gives an empty list the second
    // time.
    [[nodiscard]] std::vector<const TPopupMenuEx*> OpenMenus() {
        std::vector<const TPopupMenuEx*> open;
        for (TPopupMenuEx* menu : {Menus().ProxyMenu(), Menus().CookieBlockerMenu(), Menus().AdBlockerMenu(),
                                   Menus().PopUpBlockerMenu()})
            if (menu->isVisible()) {
                open.push_back(menu);
                menu->hide();
            }
        return open;
    }

    // The bar is built from the settings and the host, so both must be declared before it; they
    // are also destroyed after it.
    THubSettings FSettings;
    TRecordingHost FHost;
    TCEFStatusBar FBar {nullptr, FSettings, FHost};
};

} // namespace

TEST_F(CEFStatusBarTest, TheTextPanelTakesWhatTheFiveIconsLeave) {
    // The five icon panels take 30 pixels each, 150 in all, which leaves 300 - 150 = 150 for the
    // text.
    EXPECT_EQ(FBar.PanelRect(TCEFStatusBar::spText), QRect(0, 0, 150, 22));
    for (int32_t panel = TCEFStatusBar::spProxy; panel < TCEFStatusBar::PanelCount; ++panel) {
        SCOPED_TRACE(panel);
        const QRect rect = FBar.PanelRect(panel);
        // Panel 3, for example, starts at 150 + 2 * 30 = 210.
        EXPECT_EQ(rect, QRect(150 + (panel - 1) * 30, 0, 30, 22));
        EXPECT_EQ(FBar.PanelAt(rect.topLeft()), panel);
        // QRect's bottom right corner is the last pixel inside, so panel 1 ends at x 179 and panel
        // 2 begins at 180. Testing both corners shows that neighbours neither overlap nor leave a
        // gap.
        EXPECT_EQ(FBar.PanelAt(rect.bottomRight()), panel);
    }
    EXPECT_EQ(FBar.PanelAt(QPoint(149, 5)), TCEFStatusBar::spText);
    // x 300 is the first pixel beyond the last panel, and -1 stands for no panel.
    EXPECT_EQ(FBar.PanelAt(QPoint(300, 5)), -1);
    FBar.resize(100, TCEFStatusBar::BarHeight);
    // At a width of 100 the icons need more than there is: 100 - 150 would be -50, and the text
    // panel stops at zero instead.
    EXPECT_EQ(FBar.PanelRect(TCEFStatusBar::spText).width(), 0);
}

TEST_F(CEFStatusBarTest, HintsGiveTheSettingsAsTheyStand) {
    struct TCase {
        const char* Name;
        int32_t ProxyType;
        int32_t CookieStatus;
        bool AdBlocker;
        int32_t PopUps;
        QStringList Hints; // panels 1 to 5
    };
    // The last case shows what out-of-range values do: cookie status 7 and pop-up mode 9 give the
    // texts of the highest mode, 2, instead of an empty hint. The connection hint is the same in
    // each case, as it depends on no setting.
    const TCase cases[] = {
        {.Name = "defaults",
         .ProxyType = 0,
         .CookieStatus = 0,
         .AdBlocker = false,
         .PopUps = 0,
         .Hints = {u"Proxy : Disabled"_s, u"Allow all cookies"_s, u"Ad blocker : Disabled"_s,
                   u"Popup blocker : Block all popup windows"_s, u"Connection information"_s}},
        {.Name = "all on",
         .ProxyType = 100,
         .CookieStatus = 1,
         .AdBlocker = true,
         .PopUps = 1,
         .Hints = {u"Proxy : Tor network"_s, u"Don't allow cookies from blocked domains"_s,
                   u"Ad blocker : Enabled"_s, u"Popup blocker : Allow all popup windows"_s,
                   u"Connection information"_s}},
        {.Name = "values above the table",
         .ProxyType = 3,
         .CookieStatus = 7,
         .AdBlocker = false,
         .PopUps = 9,
         .Hints = {u"Proxy : Manual"_s, u"Don't allow any cookie"_s, u"Ad blocker : Disabled"_s,
                   u"Popup blocker : Allow user generated popup windows"_s, u"Connection information"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Set(TCEFStatusBarMenus::ProxyTypeSetting, c.ProxyType);
        Set(TCEFStatusBarMenus::CookieBlockerSetting, c.CookieStatus);
        Set(TCEFStatusBarMenus::AdBlockerSetting, c.AdBlocker);
        Set(TCEFStatusBarMenus::PopUpBlockerSetting, c.PopUps);
        QStringList hints;
        // Starts after the text panel, which has no hint of its own and is checked separately
        // below.
        for (int32_t panel = TCEFStatusBar::spProxy; panel < TCEFStatusBar::PanelCount; ++panel)
            hints << FBar.PanelHint(panel);
        EXPECT_EQ(hints, c.Hints);
        EXPECT_TRUE(FBar.PanelHint(TCEFStatusBar::spText).isEmpty());
    }
}

TEST_F(CEFStatusBarTest, OpeningAMenuChecksTheSettingAndClearsTheStatusText) {
    Set(TCEFStatusBarMenus::ProxyTypeSetting, 1);
    // Status 5 lies above the highest mode, so the menu has to check the item that blocks all
    // cookies, in line with the hint for such values.
    Set(TCEFStatusBarMenus::CookieBlockerSetting, 5);
    Set(TCEFStatusBarMenus::AdBlockerSetting, true);
    Set(TCEFStatusBarMenus::PopUpBlockerSetting, 2);

    PopUp(Menus().ProxyMenu());
    // SetUp gave the bar the text "Loading". It is checked after the first menu, because from then
    // on it is already empty.
    EXPECT_TRUE(FBar.StatusBarText().isEmpty());
    EXPECT_EQ(Checked(Menus().ProxyMenu()), QStringList {u"Auto-detect"_s});
    PopUp(Menus().CookieBlockerMenu());
    EXPECT_EQ(Checked(Menus().CookieBlockerMenu()), QStringList {u"Don't allow any cookie"_s});
    PopUp(Menus().AdBlockerMenu());
    EXPECT_EQ(Checked(Menus().AdBlockerMenu()), QStringList {u"Ad blocker"_s});
    PopUp(Menus().PopUpBlockerMenu());
    EXPECT_EQ(Checked(Menus().PopUpBlockerMenu()), QStringList {u"Allow user generated popup windows"_s});
}

TEST_F(CEFStatusBarTest, ManualProxyIsOfferedOnlyWithAServer) {
    // The item is looked up once and read after each opening, so the menu must keep the same
    // action and just update it.
    QAction* manual = TCEFStatusBarMenus::ItemOfText(Menus().ProxyMenu(), TextProxyManual);
    ASSERT_NE(manual, nullptr);
    for (const auto& [server, enabled] : {std::pair {"", false}, std::pair {"proxy.test", true}}) {
        SCOPED_TRACE(server);
        Set(TCEFStatusBarMenus::ProxyServerSetting, QString::fromLatin1(server));
        // The item's state is brought up to date when the menu opens, so this has to come after
        // the server is set.
        PopUp(Menus().ProxyMenu());
        EXPECT_EQ(manual->isEnabled(), enabled);
    }
}

TEST_F(CEFStatusBarTest, ProxyModesStartAndStopTorOnlyWhenTheyChangeToOrFromIt) {
    struct TCase {
        const char* Name;
        int32_t From;
        int32_t Text;
        int32_t To;
        QStringList Calls;
    };
    // Proxy type 100 is Tor. Choosing it again from 100 must not start it a second time, and going
    // from 1 to 0 touches it at no point. The refresh comes last in each case, even where the type
    // stays the same, which differs from the blocker menus.
    const TCase cases[] = {
        {.Name = "to Tor",
         .From = 0,
         .Text = TextProxyTor,
         .To = 100,
         .Calls = {u"StartTor"_s, u"Refresh"_s}},
        {.Name = "Tor again", .From = 100, .Text = TextProxyTor, .To = 100, .Calls = {u"Refresh"_s}},
        {.Name = "away from Tor",
         .From = 100,
         .Text = TextProxyAuto,
         .To = 1,
         .Calls = {u"ShutdownTor"_s, u"Refresh"_s}},
        {.Name = "between others", .From = 1, .Text = TextProxyDirect, .To = 0, .Calls = {u"Refresh"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Set(TCEFStatusBarMenus::ProxyTypeSetting, c.From);
        // Cleared after the starting value is set, so that the list holds just what the menu item
        // causes.
        FHost.Calls.clear();
        // The item is triggered without opening its menu first, so its command must not depend on
        // the state that opening sets up.
        TCEFStatusBarMenus::ItemOfText(Menus().ProxyMenu(), c.Text)->trigger();
        EXPECT_EQ(Int(TCEFStatusBarMenus::ProxyTypeSetting), c.To);
        EXPECT_EQ(FHost.Calls, c.Calls);
    }
}

TEST_F(CEFStatusBarTest, BlockerModesChangeTheSettingOnlyWhenItDiffers) {
    struct TCase {
        const char* Name;
        TPopupMenuEx* Menu;
        const char* Setting;
        int32_t From;
        int32_t Text;
        int32_t To;
        bool Refreshed;
    };
    // Each blocker has one case that changes the value and one that chooses the mode already set.
    // Cookie mode 2 chosen at 2 must leave the host alone, since nothing differs and a refresh
    // would reload the page for no gain.
    const TCase cases[] = {
        {.Name = "cookies changed",
         .Menu = Menus().CookieBlockerMenu(),
         .Setting = TCEFStatusBarMenus::CookieBlockerSetting,
         .From = 0,
         .Text = TextBlockSomeCookies,
         .To = 1,
         .Refreshed = true},
        {.Name = "cookies same",
         .Menu = Menus().CookieBlockerMenu(),
         .Setting = TCEFStatusBarMenus::CookieBlockerSetting,
         .From = 2,
         .Text = TextBlockAllCookies,
         .To = 2,
         .Refreshed = false},
        {.Name = "pop-ups changed",
         .Menu = Menus().PopUpBlockerMenu(),
         .Setting = TCEFStatusBarMenus::PopUpBlockerSetting,
         .From = 2,
         .Text = TextAllowAllPopUps,
         .To = 1,
         .Refreshed = true},
        {.Name = "pop-ups same",
         .Menu = Menus().PopUpBlockerMenu(),
         .Setting = TCEFStatusBarMenus::PopUpBlockerSetting,
         .From = 2,
         .Text = TextUserPopUps,
         .To = 2,
         .Refreshed = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Set(c.Setting, c.From);
        FHost.Calls.clear();
        TCEFStatusBarMenus::ItemOfText(c.Menu, c.Text)->trigger();
        EXPECT_EQ(Int(c.Setting), c.To);
        // The whole list is compared, so a change must cause exactly one refresh and no other
        // call.
        EXPECT_EQ(FHost.Calls, c.Refreshed ? QStringList {u"Refresh"_s} : QStringList {});
    }
}

TEST_F(CEFStatusBarTest, CommandItemsReachTheTab) {
    struct TCase {
        const char* Name;
        TPopupMenuEx* Menu;
        int32_t Text;
        QStringList Calls;
    };
    // The configuration items share a text but open different tabs: -1 from the proxy menu, 3 from
    // the cookie menu and 8 from the ad blocker's. The pop-down panels are hidden before the
    // configuration dialog or the domain list opens; the cookie viewer opens without that. The ad
    // blocker item first has the host switch it and then update the pages, so that the pages
    // follow the new state.
    const TCase cases[] = {
        {.Name = "proxy configuration",
         .Menu = Menus().ProxyMenu(),
         .Text = TextConfiguration,
         .Calls = {u"HidePopDowns"_s, u"Config 0 -1"_s}},
        {.Name = "cookie configuration",
         .Menu = Menus().CookieBlockerMenu(),
         .Text = TextConfiguration,
         .Calls = {u"HidePopDowns"_s, u"Config 0 3"_s}},
        {.Name = "blocked domains",
         .Menu = Menus().CookieBlockerMenu(),
         .Text = 1877,
         .Calls = {u"HidePopDowns"_s, u"BlockedDomains"_s}},
        {.Name = "cookies", .Menu = Menus().CookieBlockerMenu(), .Text = 1876, .Calls = {u"CookieViewer"_s}},
        {.Name = "ad blocker",
         .Menu = Menus().AdBlockerMenu(),
         .Text = TextAdBlocker,
         .Calls = {u"ToggleAdBlocker"_s, u"UpdateWebPages"_s}},
        {.Name = "ad-blocker configuration",
         .Menu = Menus().AdBlockerMenu(),
         .Text = TextConfiguration,
         .Calls = {u"HidePopDowns"_s, u"Config 0 8"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FHost.Calls.clear();
        QAction* item = TCEFStatusBarMenus::ItemOfText(c.Menu, c.Text);
        ASSERT_NE(item, nullptr);
        item->trigger();
        EXPECT_EQ(FHost.Calls, c.Calls);
    }
}

TEST_F(CEFStatusBarTest, OnlyALeftClickOnAnIconOfAShownBarActs) {
    // The widget stays shown through all cases, so in the "hidden bar" case the click is refused
    // because of the host's answer alone.
    FBar.show();
    struct TCase {
        const char* Name;
        bool Visible;
        Qt::MouseButton Button;
        int32_t Panel;
        const TPopupMenuEx* Menu;
        QStringList Calls;
    };
    // Cases without Calls expect an empty list. The right-button case uses panel 2 and the
    // hidden-bar case panel 3, which both have a menu, so that it is the button or the host's
    // answer that keeps it closed.
    const TCase cases[] = {
        {.Name = "proxy", .Visible = true, .Button = Qt::LeftButton, .Panel = 1, .Menu = Menus().ProxyMenu()},
        {.Name = "pop-up blocker",
         .Visible = true,
         .Button = Qt::LeftButton,
         .Panel = 4,
         .Menu = Menus().PopUpBlockerMenu()},
        {.Name = "connection",
         .Visible = true,
         .Button = Qt::LeftButton,
         .Panel = 5,
         .Menu = nullptr,
         .Calls = {u"ConnectionInfo"_s}},
        {.Name = "right button", .Visible = true, .Button = Qt::RightButton, .Panel = 2, .Menu = nullptr},
        {.Name = "text panel", .Visible = true, .Button = Qt::LeftButton, .Panel = 0, .Menu = nullptr},
        {.Name = "hidden bar", .Visible = false, .Button = Qt::LeftButton, .Panel = 3, .Menu = nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FHost.Visible = c.Visible;
        FHost.Calls.clear();
        Click(c.Button, c.Panel);
        // The click returns while the menu is still open, so it can be seen here. Taking the list
        // also closes the menus before the next case.
        const std::vector<const TPopupMenuEx*> open = OpenMenus();
        EXPECT_EQ(open, c.Menu != nullptr ? std::vector<const TPopupMenuEx*> {c.Menu}
                                          : std::vector<const TPopupMenuEx*> {});
        EXPECT_EQ(FHost.Calls, c.Calls);
    }
}

TEST_F(CEFStatusBarTest, IconsShowThePictureOfEachSetting) {
    // One colour per picture; the two-square pictures hold "on" left and "off" right.
    const auto solid = [](QColor aColor) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(aColor);
        return image;
    };
    // Builds a picture of two 16-pixel squares: the whole is filled with the "on" colour, then
    // columns 16 to 31 are painted over with the "off" colour.
    const auto pair = [](QColor aOn, QColor aOff) {
        QImage image(32, 16, QImage::Format_ARGB32);
        image.fill(aOn);
        for (int y = 0; y < 16; ++y)
            for (int x = 16; x < 32; ++x)
                image.setPixelColor(x, y, aOff);
        return image;
    };
    // All eleven colours differ, so a pixel names exactly one picture, or one half of a two-square
    // picture.
    const QColor proxyOn(10, 0, 0), proxyOff(20, 0, 0), cookieNone(0, 10, 0), cookieSome(0, 20, 0),
        cookieAll(0, 30, 0), adOn(0, 0, 10), adOff(0, 0, 20), popUpAll(40, 0, 0), popUpNone(50, 0, 0),
        popUpUser(60, 0, 0), internet(70, 70, 0);
    // The pop-up colours are named by what is blocked: popUpAll goes to the picture for blocking
    // all windows, popUpNone to the one for allowing all.
    FBar.SetImages({.Proxy = pair(proxyOn, proxyOff),
                    .CookieBlockNone = solid(cookieNone),
                    .CookieBlockSome = solid(cookieSome),
                    .CookieBlockAll = solid(cookieAll),
                    .AdBlocker = pair(adOn, adOff),
                    .PopUpBlockAll = solid(popUpAll),
                    .PopUpAllowAll = solid(popUpNone),
                    .PopUpUserGen = solid(popUpUser),
                    .Internet = solid(internet)});
    struct TCase {
        const char* Name;
        int32_t ProxyType;
        int32_t CookieStatus;
        bool AdBlocker;
        int32_t PopUps;
        QColor Colors[5]; // panels 1 to 5
    };
    // Proxy types 2 and 100 both show the "on" half and 0 the "off" half: the icon tells whether a
    // proxy is used, not which one. The cookie and pop-up panels have a picture for each of their
    // three modes.
    const TCase cases[] = {
        {.Name = "direct, nothing blocked",
         .ProxyType = 0,
         .CookieStatus = 0,
         .AdBlocker = false,
         .PopUps = 1,
         .Colors = {proxyOff, cookieNone, adOff, popUpNone, internet}},
        {.Name = "proxy, some blocked",
         .ProxyType = 2,
         .CookieStatus = 1,
         .AdBlocker = true,
         .PopUps = 0,
         .Colors = {proxyOn, cookieSome, adOn, popUpAll, internet}},
        {.Name = "Tor, all blocked",
         .ProxyType = 100,
         .CookieStatus = 2,
         .AdBlocker = true,
         .PopUps = 2,
         .Colors = {proxyOn, cookieAll, adOn, popUpUser, internet}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Set(TCEFStatusBarMenus::ProxyTypeSetting, c.ProxyType);
        Set(TCEFStatusBarMenus::CookieBlockerSetting, c.CookieStatus);
        Set(TCEFStatusBarMenus::AdBlockerSetting, c.AdBlocker);
        Set(TCEFStatusBarMenus::PopUpBlockerSetting, c.PopUps);
        // grab() paints the widget anew without showing it, so the picture has the settings just
        // written.
        const QImage shot = FBar.grab().toImage();
        for (int32_t panel = TCEFStatusBar::spProxy; panel < TCEFStatusBar::PanelCount; ++panel) {
            SCOPED_TRACE(panel);
            const QPoint centre = FBar.PanelRect(panel).center();
            // Panel rectangles are in logical pixels, the grabbed picture in device pixels. Panel
            // 1 has its centre at (164, 10), which is (328, 20) in a picture with ratio 2. The
            // colour index is one less than the panel number because the text panel has no
            // picture.
            EXPECT_EQ(shot.pixelColor(centre * shot.devicePixelRatio()).rgb(), c.Colors[panel - 1].rgb());
        }
    }
}

namespace {

// An icon set whose icon n is one plain colour made from n; it lacks icon 164.
class TNumberedIcons final : public TPanelIconSource {
public:
    // The number must lie within 0 to 255 to give a valid colour; icon 212 becomes (212, 43, 0).
    // Red and green add up to the odd number 255, so they are never equal and no icon is grey by
    // itself.
    [[nodiscard]] static QColor ColourOf(int32_t aNumber) { return QColor(aNumber, 255 - aNumber, 0); }
    bool LoadIcon(int32_t aNumber, int32_t aSize, uint32_t /*aBackground*/, QImage& aImage) const override {
        // A missing icon is reported by false, with aImage left as it was.
        if (aNumber == 164)
            return false;
        aImage = QImage(aSize, aSize, QImage::Format_ARGB32);
        aImage.fill(ColourOf(aNumber));
        return true;
    }
};

} // namespace

// The panels take their pictures from the icon set; "off" shows a grey copy of the picture.
TEST_F(CEFStatusBarTest, IconsComeFromTheIconSet) {
    // The icon source is a temporary that is gone after this statement, so the bar must have taken
    // its pictures during the call.
    FBar.LoadImages(TNumberedIcons());
    Set(TCEFStatusBarMenus::ProxyTypeSetting, 0);
    Set(TCEFStatusBarMenus::CookieBlockerSetting, 2);
    Set(TCEFStatusBarMenus::AdBlockerSetting, true);
    Set(TCEFStatusBarMenus::PopUpBlockerSetting, 1);
    const QImage shot = FBar.grab().toImage();
    const auto at = [&](int32_t aPanel) {
        return shot.pixelColor(FBar.PanelRect(aPanel).center() * shot.devicePixelRatio()).rgb();
    };
    const QRgb proxy = at(TCEFStatusBar::spProxy);
    // Equal channels can only come from the grey copy, as no icon of this set has them. Asking for
    // more than zero rules out a black pixel, which would also have three equal channels.
    EXPECT_TRUE(qRed(proxy) == qGreen(proxy) && qGreen(proxy) == qBlue(proxy) && qRed(proxy) > 0)
        << "no proxy: the grey copy";
    EXPECT_EQ(at(TCEFStatusBar::spCookieBlocker), TNumberedIcons::ColourOf(212).rgb());
    EXPECT_EQ(at(TCEFStatusBar::spAdBlocker), TNumberedIcons::ColourOf(3).rgb());
    EXPECT_EQ(at(TCEFStatusBar::spPopUpBlocker), TNumberedIcons::ColourOf(162).rgb());
    EXPECT_EQ(at(TCEFStatusBar::spConnection), TNumberedIcons::ColourOf(134).rgb());
    // Pop-up mode 2 needs icon 164, which this set refuses. The panel must then not go on showing
    // icon 162, the picture of the mode before.
    Set(TCEFStatusBarMenus::PopUpBlockerSetting, 2);
    const QImage missing = FBar.grab().toImage();
    EXPECT_NE(
        missing
            .pixelColor(FBar.PanelRect(TCEFStatusBar::spPopUpBlocker).center() * missing.devicePixelRatio())
            .rgb(),
        TNumberedIcons::ColourOf(162).rgb())
        << "an icon the set lacks shows nothing";
}

TEST_F(CEFStatusBarTest, TheProxyCookieAndAdBlockerMenusShowTheSettingsDialogsEntry) {
    for (TPopupMenuEx* menu : {Menus().ProxyMenu(), Menus().CookieBlockerMenu(), Menus().AdBlockerMenu()}) {
        // Opening comes first, so the entries are checked in the state in which a user would see
        // them.
        PopUp(menu);
        int found = 0;
        for (const QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Configuration")) {
                ++found;
                EXPECT_TRUE(action->isVisible());
            }
        // Counting the matches finds a doubled entry as well as a missing one.
        EXPECT_EQ(found, 1);
        EXPECT_GT(menu->actions().size(), 1) << "the menu's other entries stay";
    }
}
