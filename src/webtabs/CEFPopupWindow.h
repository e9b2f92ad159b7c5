#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/cef/CefAuthCallback.h"
#include "platform/cef/ChromiumEvents.h"
#include "webtabs/CEFDevToolsHost.h"
#include "webtabs/CEFDownloadOnlyClose.h"
#include "webtabs/CEFLoadErrors.h"

class QLabel;
class TCEFDevToolsPanel;
class TCEFInfoPanel;
class TGripSplitter;
class THubAccess;
class TCEFLoginFill;
class TPopupTabs;
class TCEFPageGuard;
class TCEFPageQuestions;
class TCEFPopupFindBar;
class TCEFTabDownloads;
class TBrowserLogins;

namespace plat {
class TChromium;
class TCEFLinkedWindowParent;
} // namespace plat

// The window a page opens for a pop-up of its own: an address line with the padlock over the page,
// which the opener's engine creates in it. The page navigates, downloads, zooms and asks for its
// own pop-ups here; its window.close() closes the window. It browses in its opener's profile, so
// a private tab's pop-up stays private. The window belongs to the opener's main window and never
// keeps the program running by itself. Its context menu is the tab's without the speed dial; its
// links, look-ups and mail open in the main window's tabs. GUI thread.
class TCEFPopupWindow : public QWidget, public TCEFDevToolsHost {
    Q_OBJECT

public:
    // aOwner is the opener's main window; aHub may be null.
    TCEFPopupWindow(QWidget* aOwner, std::function<THubAccess*()> aHub, bool aPrivateMode);
    ~TCEFPopupWindow() override;

    // The client and window the engine creates the page's browser with, sized as aFeatures ask;
    // false when the window cannot take a browser (it has one already or is closing).
    [[nodiscard]] bool CreateClientHandler(plat::ICefClient& aClient, plat::TCefWindowInfo& aWindowInfo,
                                           const plat::TCefPopupFeatures& aFeatures);
    // Shows the window where aFeatures ask, within the desktop.
    void ShowWithFeatures(const plat::TCefPopupFeatures& aFeatures);

    // The main window goes: its pop-up windows go first, with their pages, while the program's
    // profiles are still there.
    static void DestroyAll(QWidget* aOwner);

    [[nodiscard]] bool PrivateMode() const { return FPrivateMode; }
    [[nodiscard]] QString CurrentURI() const { return FCurrentURI; }
    // The padlock shows: the page came over a secure connection without certificate errors.
    [[nodiscard]] bool LockShown() const { return FLockShown; }
    [[nodiscard]] plat::TChromium* WebBrowser() const { return FWebBrowser.get(); }
    [[nodiscard]] TCEFPopupFindBar* FindBar() const { return FFindBar.get(); }
    [[nodiscard]] TCEFDevToolsPanel* DevToolsPanel() const { return FDevToolsPanel; }
    // The box that tells how to leave full screen.
    [[nodiscard]] TCEFInfoPanel* InfoPanel() const { return FInfoPanel; }
    // The lists' check of the page's addresses and its warning.
    [[nodiscard]] TCEFPageGuard* PageGuard() const { return FPageGuard; }

    // The developer tools docked beside the page; nothing without a page.
    void ShowDevTools();
    void HideDevTools() override;
    [[nodiscard]] bool DevToolsVisible() const;
    // F12: shows the developer tools, or hides them when they are shown.
    void SwitchDevTools();
    // The window fills the screen, telling how to leave it, or leaves it.
    void SwitchFullScreen();
    // Asks for a PNG file in the downloads folder and saves the page's picture there.
    bool SaveAsImage();

    // Where a page's request for a new window goes, by the hub's pop-up settings; a pop-up window
    // is made under aOwner and its client handed back. Shared by the tabs and the pop-up windows.
    // aOpenHere loads an address in the opener, aOpenTab opens one in a new tab; either may be empty.
    struct TOpener {
        QWidget* Owner {nullptr};
        std::function<THubAccess*()> Hub;
        bool PrivateMode {false};
        std::function<void(const QString&)> OpenHere;
        std::function<void(const QString&, int32_t)> OpenTab;
        // The pop-up blocker refused the address.
        std::function<void(const QString&)> Refused;
    };
    // True when the engine is to go on creating the browser (aClient set), false to cancel.
    [[nodiscard]] static bool BeforePopup(const TOpener& aOpener, const QString& aURL, int32_t aDisposition,
                                          bool aUserGesture, const plat::TCefPopupFeatures& aFeatures,
                                          plat::TCefWindowInfo& aWindowInfo, plat::ICefClient& aClient);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void RequestWhois() override;
    void RequestDNS() override;
    // The page's host to the hub's ping thread; nothing without a hub.
    void PingDomain() override;

    void BindEvents();
    // A server's or proxy's request for a login goes to the hub's login manager; false when it
    // is refused.
    [[nodiscard]] bool GetAuthCredentials(const QString& aOriginUrl, bool aIsProxy, const QString& aHost,
                                          int32_t aPort, const QString& aRealm,
                                          const plat::ICefAuthCallback& aCallback);
    void BindMenuEvents();
    [[nodiscard]] bool RunMenuCommand(const plat::TCefContextMenuParams& aParams, int32_t aCommand);
    // An address of the menu or of the page's window.open(): here, or in a tab of the main window
    // (behind the selected one for a background tab, and for a pop-up that opens as a tab).
    void OpenAddress(const QString& aURI, int32_t aDisposition, bool aPrivate);
    [[nodiscard]] TPopupTabs* Tabs() const;
    [[nodiscard]] QString DocumentHost() const;
    void PlacePage();
    void UpdateLock();
    void SetAddress(const QString& aURL);
    // The browser is gone, or there never was one: the window closes.
    void BrowserGone();
    [[nodiscard]] static TCEFLoadErrors LoadErrors();
    void OfferReload(const TCEFLoadErrors::TMessage& aMessage);

    std::function<THubAccess*()> FHub;
    bool FPrivateMode {false};
    bool FLockShown {false};
    bool FClosing {false};
    // Whether the window was opened only to reach a file.
    TCEFDownloadOnlyClose FDownloadOnly;
    bool FCanClose {false};
    uint32_t FNumber {0};
    QString FCurrentURI;
    QWidget* FAddressPanel {nullptr};
    QLabel* FLockLabel {nullptr};
    QLabel* FAddressLabel {nullptr};
    // The page, its developer tools and their splitter.
    QWidget* FPageArea {nullptr};
    TCEFDevToolsPanel* FDevToolsPanel {nullptr};
    TGripSplitter* FDevToolsSplitter {nullptr};
    TCEFPageGuard* FPageGuard {nullptr};
    TCEFInfoPanel* FInfoPanel {nullptr};
    QPointer<plat::TCEFLinkedWindowParent> FContainer;
    std::unique_ptr<plat::TChromium> FWebBrowser;
    std::shared_ptr<TCEFTabDownloads> FDownloads;
    // The login the page waits for or last sent.
    std::unique_ptr<TBrowserLogins> FLogins;
    std::shared_ptr<TCEFPageQuestions> FQuestions;
    std::unique_ptr<TCEFLoginFill> FLoginFill;
    std::unique_ptr<TCEFPopupFindBar> FFindBar;
};
