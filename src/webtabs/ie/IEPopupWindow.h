#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QRect>
#include <QWidget>

class QLabel;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class TCEFPageGuard;
class TCEFTabDownloads;
class THubAccess;
class TIEStatusBar;
class TPanelIconSource;
class TWebBrowserEx2;
class TWebPageLogins;

// The window a third-engine page opens for a pop-up of its own: an address line with the padlock
// over the page and a status bar under it (the link under the mouse, a window the pop-up blocker
// refused, the blocker's icon), in its opener's profile (a private tab's pop-up stays private). The page's
// window.close() and its size and place requests reach the window; its own new windows follow the opener's
// pop-up rules, and its links open in the opener's tabs. It belongs to the opener's main window and goes with
// it. GUI thread.
class TIEPopupWindow final : public QWidget {
    Q_OBJECT

public:
    using TOpenTab = std::function<void(const QString& aURI, bool aBackground, bool aPrivate)>;

    TIEPopupWindow(QWidget* aOwner, QWebEngineProfile* aProfile, bool aPrivateMode);
    ~TIEPopupWindow() override;

    [[nodiscard]] TWebBrowserEx2* WebBrowser() const { return FWebBrowser; }
    [[nodiscard]] bool PrivateMode() const { return FPrivateMode; }
    [[nodiscard]] QString CurrentURI() const;
    void SetOpenTab(TOpenTab aOpenTab) { FOpenTab = std::move(aOpenTab); }
    // An address of an outside scheme the page navigates to: the opener asks before a program
    // starts (the tab's scheme check). Without it, such addresses are refused.
    using THandOutside = std::function<void(const QString& aURI)>;
    void SetHandOutside(THandOutside aHandOutside) { FHandOutside = std::move(aHandOutside); }
    // The rules its page's new windows follow while there is no hub; with one, the hub's mode.
    void SetPopUpRules(int32_t aPopUpBlocker, bool aPopUpsAsTabs);
    // The status bar's icons.
    void LoadImages(const TPanelIconSource& aIcons);
    // The padlock shows: the page loaded over https without a certificate error.
    [[nodiscard]] bool LockShown() const { return FLockShown; }
    [[nodiscard]] TIEStatusBar* StatusBar() const { return FStatusBar; }
    // The hub the page's logins, the lists' check of its navigations and its downloads go to;
    // without one logins are refused and downloads cancelled.
    using THub = std::function<THubAccess*()>;
    void SetHub(THub aHub);
    // Shows the window with the page's area at aGeometry when the page asked for one, within the
    // desktop and at least 100 pixels each way; else at a size of its own in the middle.
    void ShowAt(const QRect& aGeometry);

protected:
    void closeEvent(QCloseEvent* aEvent) override;

private:
    void BindEvents();
    [[nodiscard]] QRect Desktop() const;
    // The window's frame for a page that asks for aPageArea; aCurrent where it asks for nothing.
    [[nodiscard]] QRect FrameFor(const QRect& aPageArea, const QRect& aCurrent) const;
    void NewWindowRequested(QWebEngineNewWindowRequest& aRequest);
    [[nodiscard]] int32_t PopUpBlocker() const;
    void ShowLock(bool aShown);

    TWebBrowserEx2* FWebBrowser;
    QWidget* FAddressPanel;
    QLabel* FLock;
    QLabel* FAddress;
    TIEStatusBar* FStatusBar {nullptr};
    bool FLockShown {false};
    // The engine met a certificate error since the load began (and refused the certificate).
    bool FCertificateError {false};
    // The icons handed to the pop-ups it opens.
    const TPanelIconSource* FIcons {nullptr};
    bool FPrivateMode;
    TOpenTab FOpenTab;
    THandOutside FHandOutside;
    THub FHub;
    // A child of the page.
    TWebPageLogins* FLogins {nullptr};
    // A child of the window.
    TCEFPageGuard* FPageGuard {nullptr};
    // Its page's downloads, in the hub's downloads list.
    std::shared_ptr<TCEFTabDownloads> FDownloads;
    // Numbers the window's downloads in the hub's list.
    uint32_t FNumber;
    int32_t FPopUpBlocker {2};
    bool FPopUpsAsTabs {false};
};
