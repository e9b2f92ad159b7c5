#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include <QPoint>

class QAction;
class QMenu;
class TButtonBar;

// The pop-up menus of the button bar: configuration (page commands), bookmarks (floating or docked
// explorer), search engine, customization (which buttons and whether the search box show, stored
// in the hub's settings) and Tor. The bar's settings change through the hub; page commands are
// raised as one event with the command; the manual threat checks go to the hub, which announces
// their verdicts. An entry that would do nothing is not shown: a threat check whose service the
// settings do not name, the commands the tab's engine does not offer, and a submenu left without
// entries. The Tor menu opens from the Tor icon. User-interface thread.
class TButtonBarMenus {
public:
    // The page commands of the configuration menu.
    enum class TCommand {
        OpenFile,
        SaveFile,
        Print,
        Search,
        IncZoom,
        DecZoom,
        ResetZoom,
        Whois,
        DNS,
        // Everything; with the private-data submenu its first entry.
        ClearPrivData,
        IntSettings,
        SaveAsImage,
        AdvSettings,
        PrintToPDF,
        PrintPreview,
        InspectElement,
        // The page's source in a text tab and its server's answer; only engines that offer them.
        ViewSource,
        ServerInfo,
        DeleteCache,
        DeleteCookies,
        DeleteHistory,
        DeleteLoginInfo,
        // A ping of the bar's host, announced by the hub.
        Ping,
    };
    using TCommandEvent = std::function<void(TCommand aCommand)>;
    using TNotifyEvent = std::function<void()>;
    using TPositionEvent = std::function<void(int32_t aPosition)>;
    using TSwitchEvent = std::function<void(int32_t aTag, bool aValue)>;
    using TSwitchState = std::function<bool(int32_t aTag)>;

    // A switch of the tab's engine that the configuration menu checks and unchecks: its text number
    // and the tag the tab knows it by.
    struct TEngineSwitch {
        int32_t Text = 0;
        int32_t Tag = 0;
    };

    // The configuration menu's shape for the kind of web panel that owns the bar.
    struct TConfigShape {
        // "Configuration" is a submenu of the internet settings and the advanced configuration.
        bool ShowAdvancedCfg = false;
        bool ShowClearPrivData = true;
        // "Clear private data" is a submenu of everything and each kind of data; else one entry
        // that clears everything.
        bool ShowCleanPrivDataOptions = false;
        bool ShowSaveAsImage = false;
        bool ShowPrintPreview = false;
        bool ShowPrintToPDF = true;
        bool ZoomEnabled = true;
        bool InspectEnabled = true;
        // Checkable items under the settings, each showing its switch's state as the menu opens.
        std::vector<TEngineSwitch> EngineSwitches;
    };

    // The engines of the search menu, by index.
    static constexpr int32_t SearchEngineCount = 9;

    explicit TButtonBarMenus(TButtonBar& aBar);
    ~TButtonBarMenus();
    TButtonBarMenus(const TButtonBarMenus&) = delete;
    TButtonBarMenus& operator=(const TButtonBarMenus&) = delete;

    void PopupConfigMenu(const QPoint& aScreenPoint);
    void PopupBookmarksMenu(const QPoint& aScreenPoint);
    void PopupSearchMenu(const QPoint& aScreenPoint);
    void PopupCustomizationMenu(const QPoint& aScreenPoint);
    void PopupTorMenu(const QPoint& aScreenPoint);
    void UpdateTranslation();

    // The menus as they would pop up, with their checks and states brought up to date.
    [[nodiscard]] QMenu* ConfigMenu();
    [[nodiscard]] QMenu* BookmarksMenu();
    [[nodiscard]] QMenu* SearchMenu();
    [[nodiscard]] QMenu* CustomizationMenu();
    [[nodiscard]] QMenu* TorMenu();

    // Rebuilds the configuration menu in that shape; a Chromium tab's asks for the private-data
    // submenu as well.
    void SetConfigShape(const TConfigShape& aShape);
    [[nodiscard]] const TConfigShape& ConfigShape() const { return FShape; }
    // Whether the tab's engine carries out aCommand; the configuration menu shows only the commands
    // it does. All but view source and server information are offered until told otherwise.
    void SetCommandOffered(TCommand aCommand, bool aOffered);
    // Rebuilds the speed-dial submenu for the hub's rows and columns.
    void RefreshSpeedDial();

    void SetOnCommand(TCommandEvent aHandler) { FOnCommand = std::move(aHandler); }
    // "Add this page to the Speed Dial" at a dial position, from 0.
    void SetOnAddSpeedDial(TPositionEvent aHandler) { FOnAddSpeedDial = std::move(aHandler); }
    // An engine switch was set (aValue) or cleared; aState answers a switch's state.
    void SetOnEngineSwitch(TSwitchEvent aHandler, TSwitchState aState) {
        FOnEngineSwitch = std::move(aHandler);
        FEngineSwitchState = std::move(aState);
    }
    void SetOnFloating(TNotifyEvent aHandler) { FOnFloating = std::move(aHandler); }
    void SetOnDocked(TNotifyEvent aHandler) { FOnDocked = std::move(aHandler); }
    // Whether the bookmarks menu has an item to show (a handler of either).
    [[nodiscard]] bool HasBookmarksItems() const { return FOnFloating || FOnDocked; }

private:
    void BuildConfigMenu();
    void UpdateSpeedDialCaptions();
    void BuildBookmarksMenu();
    void BuildSearchMenu();
    void BuildCustomizationMenu();
    void BuildTorMenu();
    QAction* AddCommand(QMenu* aMenu, int32_t aText, TCommand aCommand);
    void ToggleSetting(const char16_t* aName);
    // Checks the address edit's page at the safe-browsing service, or at the second look-up one.
    void ThreatCheck(bool aSecond);
    void SetDocked(bool aDocked);

    TButtonBar& FBar;
    QMenu* FConfigPop = nullptr;
    QMenu* FBookmarksMenu = nullptr;
    QMenu* FSearchPop = nullptr;
    QMenu* FCustomizationPop = nullptr;
    QMenu* FTorPopup = nullptr;
    QMenu* FSpeedDialMenu = nullptr;
    TConfigShape FShape;
    std::set<TCommand> FNotOffered {TCommand::ViewSource, TCommand::ServerInfo};
    TCommandEvent FOnCommand;
    TPositionEvent FOnAddSpeedDial;
    TSwitchEvent FOnEngineSwitch;
    TSwitchState FEngineSwitchState;
    TNotifyEvent FOnFloating;
    TNotifyEvent FOnDocked;
};
