#pragma once

#include <cstdint>
#include <functional>

#include <QObject>

class QAction;
class QWidget;
class TCEFStatusBarHost;
class THubSettings;
class TPopupMenuEx;

// The four menus of the Chromium tab's status-bar icons: proxy, cookie blocker, ad blocker and
// pop-up blocker. Each shows the hub's setting as it is when it opens and changes it when an item is
// chosen; the rest goes to the tab. The menus are children of aParent. GUI thread.
class TCEFStatusBarMenus : public QObject {
    Q_OBJECT

public:
    // Setting names in the hub's settings table.
    static inline const char* const ProxyTypeSetting = "CEFProxyType";
    static inline const char* const ProxyServerSetting = "CEFProxyServer";
    static inline const char* const CookieBlockerSetting = "CookieBlockerStatus";
    static inline const char* const AdBlockerSetting = "UseAdBlocker";
    static inline const char* const PopUpBlockerSetting = "PopUpBlocker";
    static constexpr int32_t ProxyTor = 100;

    // aSettings and aHost are observed and must outlive the menus. aClearStatusText runs whenever a
    // menu opens.
    TCEFStatusBarMenus(QWidget* aParent, THubSettings& aSettings, TCEFStatusBarHost& aHost,
                       std::function<void()> aClearStatusText);

    [[nodiscard]] TPopupMenuEx* ProxyMenu() const { return FProxyMenu; }
    [[nodiscard]] TPopupMenuEx* CookieBlockerMenu() const { return FCookieBlockerMenu; }
    [[nodiscard]] TPopupMenuEx* AdBlockerMenu() const { return FAdBlockerMenu; }
    [[nodiscard]] TPopupMenuEx* PopUpBlockerMenu() const { return FPopUpBlockerMenu; }
    // The item of that translation number in aMenu; null when it has none.
    [[nodiscard]] static QAction* ItemOfText(const TPopupMenuEx* aMenu, int32_t aText);
    // Texts again in the current language.
    void UpdateTranslation();

    // Setting readers; the defaults when a setting cannot be read.
    [[nodiscard]] int32_t ProxyType() const;
    [[nodiscard]] int32_t CookieBlockerStatus() const;
    [[nodiscard]] bool UseAdBlocker() const;
    [[nodiscard]] int32_t PopUpBlocker() const;

Q_SIGNALS:
    // A setting shown by the status bar's icons changed.
    void SettingChanged();

private:
    [[nodiscard]] TPopupMenuEx* NewMenu(QWidget* aParent);
    void BuildProxyMenu();
    void BuildCookieBlockerMenu();
    void BuildAdBlockerMenu();
    void BuildPopUpBlockerMenu();
    void ProxyMenuPopup();
    void CookieBlockerMenuPopup();
    void AdBlockerMenuPopup();
    void PopUpBlockerMenuPopup();
    void ProxyModeClick(int32_t aMode);
    void CookieBlockerModeClick(int32_t aMode);
    void PopUpBlockerModeClick(int32_t aMode);
    void ConfigurationClick(int32_t aTabIdx);
    [[nodiscard]] int32_t IntSetting(const char* aName, int32_t aDefault) const;

    THubSettings& FSettings;
    TCEFStatusBarHost& FHost;
    std::function<void()> FClearStatusText;
    TPopupMenuEx* FProxyMenu = nullptr;
    TPopupMenuEx* FCookieBlockerMenu = nullptr;
    TPopupMenuEx* FAdBlockerMenu = nullptr;
    TPopupMenuEx* FPopUpBlockerMenu = nullptr;
};
