#pragma once

#include <cstdint>
#include <functional>

#include <QPoint>

class QAction;
class QMenu;
class TButtonBar;

// The pop-up menus of the button bar: configuration (page commands), bookmarks (floating or docked
// explorer), search engine, customization (which buttons and whether the search box show, stored
// in the hub's settings) and Tor. The bar's settings change through the hub; page commands are
// raised as one event with the command. The Tor controller is not part of the program yet, so its
// commands are shown greyed and raise nothing. User-interface thread.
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
        ClearPrivData,
        IntSettings,
    };
    using TCommandEvent = std::function<void(TCommand aCommand)>;
    using TNotifyEvent = std::function<void()>;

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

    void SetOnCommand(TCommandEvent aHandler) { FOnCommand = std::move(aHandler); }
    void SetOnFloating(TNotifyEvent aHandler) { FOnFloating = std::move(aHandler); }
    void SetOnDocked(TNotifyEvent aHandler) { FOnDocked = std::move(aHandler); }

private:
    void BuildConfigMenu();
    void BuildBookmarksMenu();
    void BuildSearchMenu();
    void BuildCustomizationMenu();
    void BuildTorMenu();
    QAction* AddCommand(QMenu* aMenu, int32_t aText, TCommand aCommand);
    void ToggleSetting(const char16_t* aName);
    void SetDocked(bool aDocked);

    TButtonBar& FBar;
    QMenu* FConfigPop = nullptr;
    QMenu* FBookmarksMenu = nullptr;
    QMenu* FSearchPop = nullptr;
    QMenu* FCustomizationPop = nullptr;
    QMenu* FTorPopup = nullptr;
    TCommandEvent FOnCommand;
    TNotifyEvent FOnFloating;
    TNotifyEvent FOnDocked;
};
