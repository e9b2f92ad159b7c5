#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>
#include <QPoint>

#include "platform/base/WinTypes.h"

class QAction;
class QMenu;
class QSize;
class TBrowserTabHeader;
class TChromiumSettingsHost;
class TLanguageList;
class TPanelIconSource;
namespace plat {
class TMessageReceiver;
}

// The main menu of the main window, opened by the tab strip's menu button and the tray icon: new
// tabs of every kind, the strip's side, the languages with the language manager, the appearance,
// the settings, the cookie domain lists, full screen, the help pages, the About box and Exit. Entries whose
// target is not part of the program open a tab that says so. Owned by the strip. GUI thread.
class TBrowserMainMenu : public QObject {
public:
    struct THooks {
        std::function<bool()> IsFullScreen;
        std::function<bool(int32_t aAction)> SwitchToFullScreen;
        // The user asked for a restart: the program closes and starts again.
        std::function<void()> Restart;
        // Exit: the main window closes, as by its close button.
        std::function<void()> Exit;
        // What applies the Chromium settings after OK and starts or stops Tor; nullptr for nothing.
        TChromiumSettingsHost* ChromiumSettings = nullptr;
        // The chat settings dialog and the IRC bookmark manager; their entries show only when set.
        std::function<void()> ShowChatSettings;
        std::function<void()> ManageIRCBookmarks;
        // The address book; its entry shows only when set.
        std::function<void()> ShowContacts;
        // The mail account dialogs; the mail entries show only when set.
        std::function<void()> NewMailAccount;
        std::function<void()> ShowMailSettings;
        // The web bookmark manager; its entry shows only when set.
        std::function<void()> ManageBookmarks;
    };

    explicit TBrowserMainMenu(TBrowserTabHeader& aHeader);
    ~TBrowserMainMenu() override;

    void SetHooks(THooks aHooks) { FHooks = std::move(aHooks); }
    // The icons of the entries; nullptr leaves them without.
    void SetIconSource(const TPanelIconSource* aSource);

    [[nodiscard]] QMenu* Menu() const { return FPopupMenu; }
    // An entry by its name (the field name without "F" and "MI": "AddEmailPanel", "Exit").
    [[nodiscard]] QAction* Action(const QString& aName) const;

    // Brings the entries up to date for opening: the full-screen pair, the Trident entries.
    void Prepare();
    // Opens the menu beside the strip's menu button, on the side away from the strip's edge, once
    // the settings store has listed the languages (at once when it cannot). Nothing before the
    // first tabs have opened or without a hub.
    void PopupFromStrip();
    // The same at a point of the tray icon, towards the middle of the desktop.
    void PopupFromTray(const QPoint& aScreenPoint);
    void UpdateTranslation();

    // Where the menu opens: aPoint with the menu's corner on that side (right and bottom
    // alignment for a point past half the desktop's width or height).
    [[nodiscard]] static QPoint TrayMenuOrigin(const QPoint& aPoint, const QSize& aMenuSize,
                                               const QSize& aDesktop);

private:
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void RequestLanguages(bool aFromTray, const QPoint& aTrayPoint);
    // The language manager, then one entry per stored language, the one in force checked.
    void RebuildLanguages(bool aWithLanguages);
    void OpenMenu();
    void ChooseLanguage(int32_t aLangID);
    void TranslationUpdated(bool aLoaded);
    void CreateEntries();
    QAction* AddEntry(QMenu* aMenu, const char* aName, int32_t aText, int32_t aIcon);
    void AddTabEntry(QMenu* aMenu, const char* aName, int32_t aText, int32_t aIcon, int32_t aPageType);
    void SetTabPosition(int32_t aPosition);
    void ShowLanguageManager();
    void ShowAppearance();
    // The own engine's and the program's settings; a stored change is announced.
    void ShowSettings();
    // The Chromium engine's settings; after OK they reach the Chromium profile and Tor follows the
    // proxy type.
    void ShowChromiumSettings();
    void RefreshOpenTabs();
    void ShowDomains(bool aBlocked);
    void ShowAbout();
    void OpenWebPage(const QString& aAddress);

    TBrowserTabHeader& FHeader;
    QMenu* FPopupMenu = nullptr;
    QMenu* FLanguagesMenu = nullptr;
    THooks FHooks;
    const TPanelIconSource* FIconSource = nullptr;
    std::unique_ptr<TLanguageList> FLanguagesList;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    bool FMainPopupMenuInTray = false;
    QPoint FTrayIconPoint;
};
