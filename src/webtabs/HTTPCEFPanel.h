#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <QPointer>
#include <QString>

#include "broker/logins/BrowserLogins.h"
#include "platform/base/WinTypes.h"
#include "platform/cef/CefAuthCallback.h"
#include "platform/cef/CefContextMenuParams.h"
#include "platform/cef/CefRequest.h"
#include "platform/cef/CefRequestContextRef.h"
#include "shell/WebPanel.h"
#include "webtabs/CEFDevToolsHost.h"
#include "webtabs/CEFFindBarHost.h"
#include "webtabs/CEFCertSelectionInfo.h"
#include "webtabs/CEFDownloadOnlyClose.h"
#include "shell/SpeakerTabIcon.h"
#include "webtabs/CEFLoadErrors.h"
#include "webtabs/CEFPendingTasks.h"
#include "webtabs/PageHeadLinks.h"
#include "webtabs/CEFPrivateData.h"
#include "webtabs/CEFStatusBarHost.h"
#include "webtabs/CEFTaskDrain.h"

class QLabel;
class QWebEngineProfile;
class TCEFDevToolsPanel;
class TCEFFindBar;
class TCEFIconQueue;
class TCEFLoginFill;
class TCEFPageFinder;
class TCEFPageInfo;
class TCEFPageQuestions;
class TCEFPageScan;
class TCEFStatusBar;
class TSpeedDialPictureRenewal;
class TCEFTabDownloads;
class TGripSplitter;
class THubSettings;
class TURLRequestClient;
namespace plat {
class TChromium;
class TCEFLinkedWindowParent;
class TCefViewEventTap;
} // namespace plat

// The contents of a web tab whose page Chromium shows (page types 24 and 25, private), on the web
// panel base: its button bar drives the browser (typed address, back, forward, reload, stop, home)
// and follows the page (address, back and forward, busy state, padlock). The browser's events store
// what they learned in the page information and raise pending-task bits; one posted drain then
// updates the bar, the caption, the icons and the history on the window thread. The tab is
// initialising until both the browser exists and its first page has loaded; addresses opened
// meanwhile wait and open once it is ready. Closing asks the browser to close and answers false
// until it has; the tab page then closes the tab again. A private tab uses the one off-the-record
// context of the program. Below the page the tab keeps a status bar (status text over the progress,
// the hub's blocker settings), a find bar above or below the page and a developer-tools panel; its
// icon queue fetches the page's icons and its worker decodes and stores them. GUI thread, apart from
// the pending tasks, the page information and the icon queue's reports, which any thread may reach.
class THTTPCEFPanel : public TWebPanel,
                      private TCEFDrainTarget,
                      private TCEFStatusBarHost,
                      private TCEFFindBarHost,
                      private TCEFDevToolsHost {
    Q_OBJECT

public:
    // Messages the tab posts to itself.
    static constexpr plat::UINT LoadPendingMessage = 0x8321;
    static constexpr plat::UINT UpdateSizeMessage = 0x8367;
    static constexpr plat::UINT FreeContainerMessage = 0x836B;
    static constexpr plat::UINT ReadyMessage = 0x81E0;
    static constexpr plat::UINT CertSelectionMessage = 0x8368;
    static constexpr plat::UINT SafeBrowsingWarningMessage = 0x8341;
    // wParam: 1 when the PDF was written.
    static constexpr plat::UINT PdfPrintedMessage = 0x8362;

    // Where a page's history entry goes; the hub's history when none is set.
    using THistoryInsert = std::function<bool(const QString& aURI, const QString& aTitle)>;

    explicit THTTPCEFPanel(QWidget* aParent = nullptr);
    ~THTTPCEFPanel() override;

    void SetHistoryInsert(THistoryInsert aInsert) { FHistoryInsert = std::move(aInsert); }
    // nullptr before the tab is built and once the browser could not be made.
    [[nodiscard]] plat::TChromium* WebBrowser() const { return FWebBrowser.get(); }
    [[nodiscard]] QString CurrentURI() const;
    [[nodiscard]] QString CurrentTitle() const;
    [[nodiscard]] QString PendingURI() const;
    [[nodiscard]] float Progress() const;
    [[nodiscard]] bool HasFavIcon() const;
    [[nodiscard]] bool Initializing() const;
    // The browser is closed, or there never was one: the tab may go.
    [[nodiscard]] bool CanUnload() const;
    // The page was reached over a secure connection whose certificate has no error.
    [[nodiscard]] bool PageIsSecure() const;

    // The tab's bars and icon queue; null before the tab is built.
    [[nodiscard]] TCEFStatusBar* StatusBar() const { return FStatusBar; }
    [[nodiscard]] TCEFFindBar* FindBar() const { return FFindBar; }
    [[nodiscard]] TCEFDevToolsPanel* DevToolsPanel() const { return FDevToolsPanel; }
    [[nodiscard]] TCEFIconQueue* IconQueue() const { return FIconQueue.get(); }
    // Where the icon queue's fetches are made; the client reports to IconQueue().
    void SetURLRequestClient(std::shared_ptr<TURLRequestClient> aClient);

    // The status bar is wanted (not in full screen).
    [[nodiscard]] bool VisibleStatusBar() const override { return FVisibleStatusBar; }
    void SetVisibleStatusBar(bool aValue);
    // The find bar: shown above (layout 0) or below the page, searching its text at once.
    void ShowSearchBar(bool aRemember);
    void HideSearchBar();
    [[nodiscard]] bool SearchBarVisible() const;
    [[nodiscard]] int32_t SearchBarLayout() const { return FSearchBarLayout; }
    // The developer tools docked in the tab, in their last layout.
    [[nodiscard]] bool DevToolsVisible() const;
    void ShowDevTools();
    void HideDevTools() override;

    // TTabContentsPanel.
    [[nodiscard]] bool Delayed() const override;
    void SetDelayed(bool aValue) override;
    [[nodiscard]] bool LoadInitByUser() const override;
    void SetLoadInitByUser(bool aValue) override;
    void UpdateStatus(bool aAllowBusy) override;
    [[nodiscard]] bool DrawIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                                const plat::RECT& aClipRect) override;
    // The speaker while the page plays sound.
    [[nodiscard]] bool DrawSecondaryIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                                         const plat::RECT& aClipRect) override;
    bool IncWaitStatus() override;
    [[nodiscard]] bool Audible() const { return FAudible; }
    [[nodiscard]] bool CloseQuery(bool aMustClose) override;
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void SetFocusedComponent() override;
    void SetNextCompFocused() override;
    void UpdateTranslation() override;
    // The login manager has news: the login the browser waits for is noted as sent, or refused.
    void ResumeDownloads() override;

    // TPageContents.
    // The address still to load while there is one (the tab waits for its browser, is delayed or
    // loading), so that the tabs kept at exit do not lose a page that had not come yet.
    [[nodiscard]] QString URI() const override;
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;
    [[nodiscard]] bool OpenWebURI(int32_t aPageID, const QString& aURI, const QString& aReferer, bool aBkgTab,
                                  bool aDelayed) override;
    void SetPrivateMode(bool aValue) override;

    // TWebPanel: the browser, and the button bar's commands.
    [[nodiscard]] bool BrowserVisible() const override;
    void SetBrowserVisible(bool aValue) override;
    [[nodiscard]] bool BrowserEnabled() const override;
    void SetBrowserEnabled(bool aValue) override;
    void HideWebBrowser() override;
    void ShowWebBrowser() override;
    [[nodiscard]] QString RenderingEngine() const override;
    // The feeds the page's head announces; an empty address and title past the last.
    void GetFeedInfo(int32_t aIndex, QString& aURI, QString& aTitle) const override;
    [[nodiscard]] int32_t FindFeedInfo(const QString& aTitle) const override;
    [[nodiscard]] int32_t FeedItemsCount() const override { return static_cast<int32_t>(FFeedURIs.size()); }
    void ButtonBarStop(QObject* aSender) override;
    void ButtonBarBack(QObject* aSender) override;
    void ButtonBarForward(QObject* aSender) override;
    void ButtonBarReload(QObject* aSender) override;
    void ButtonBarHome(QObject* aSender) override;
    // An existing local file opens as its file address, as the user's own navigation.
    [[nodiscard]] bool LoadFromFile(const QString& aFileName) override;
    // The shown web page becomes a bookmark, and the star goes out.
    void ButtonBarAddBookmark() override;
    // The shown page (address, title and favicon) becomes the tile at aPosition; the speed dials
    // are refreshed.
    [[nodiscard]] bool AddToSpeedDial(int32_t aPosition) override;
    void ButtonBarIncZoom(QObject* aSender) override;
    void ButtonBarDecZoom(QObject* aSender) override;
    void ButtonBarResetZoom(QObject* aSender) override;
    void ButtonBarSearch(QObject* aSender) override;
    // Deletes the kind of private data the command names, in the hub's stores and in the engine's
    // profile, and tells the user once every deletion has answered.
    void ButtonBarClearPrivData(QObject* aSender, int32_t aTag) override;
    // The hub's Chromium settings reach the browser and its profile again.
    void UpdateCfg() override;
    // The status text and the address edit's Tor icon follow the program's tor.
    void RefreshTorBootstrapProgress(int32_t aProgress) override;
    void ButtonBarInspectElement(QObject* aSender) override;
    // Index 1 saves the page's HTML as UTF-8 (".htm" added unless the name ends in ".htm" or
    // ".html"), index 2 an Internet shortcut (".url" added).
    void ButtonBarSaveFile(QObject* aSender, const QString& aFileName, int32_t aFilterIndex) override;
    void ButtonBarSaveAsImage(QObject* aSender) override;
    // On a printer the user picks; Ctrl+P and the menu.
    void ButtonBarPrint(QObject* aSender) override;
    // Into a PDF file the user picks, the downloads folder and the page's title proposed; a box
    // tells how it went.
    void ButtonBarPrintToPDF(QObject* aSender) override;
    // The page as a PNG file, after the user chose where; false when nothing was written.
    bool SaveAsImage();
    [[nodiscard]] bool SaveAsPNG(const QString& aFileName);
    void BrowserSearchNext() override;
    [[nodiscard]] bool SwitchDevTools() override;
    // The window's toggle: the button bar, the status bar and the tab strip show when the window is
    // about to leave full screen and hide when it is about to enter it.
    void BrowserSwitchToFullScreen() override;
    // Entering (1) hides the button bar, the status bar and the tab strip, leaving (2) shows them,
    // before the main window switches.
    bool SwitchToFullScreen(int32_t aAction) override;
    // The page asked to enter full screen, or to leave it: the main window follows when it is not
    // in that mode already.
    void PageFullScreen(bool aFullScreen);
    // The status bar as well as the button bar; a page still in its own full-screen mode is told
    // to leave it with the window.
    void LeftFullScreen() override;
    // The Chromium settings dialog; after OK the open tabs and the speed dial take the settings,
    // and Tor starts or stops with the proxy type.
    void ShowConfigDialog(bool aDefaultPage, int32_t aTabIdx) override;
    void ButtonBarIntSettings(QObject* aSender) override;
    // The speed dial's "Configuration": the dialog on its speed-dial page.
    void SpeedDialConfiguration(QObject* aSender) override;
    void BrowserRefresh(bool aIgnoreCache) override;
    [[nodiscard]] bool IncZoomStep() override;
    [[nodiscard]] bool DecZoomStep() override;
    [[nodiscard]] bool IncZoomPct() override;
    [[nodiscard]] bool DecZoomPct() override;
    [[nodiscard]] bool ResetZoomStep() override;

    // Navigation commands.
    [[nodiscard]] bool LoadURINow(const QString& aURI, bool aByUser);
    void GoHome();
    void Stop() override;
    void GoBack();
    void GoForward();
    void Reload();

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    // After the base's: the find bar's and the developer tools' button glyphs.
    void LoadImages() override;
    void SetAudible(bool aValue);
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;

private:
    void CreateWebBrowser();
    // The hub's Chromium settings into the browser and its profile; with aUpdate applied at once.
    void CopyBrowserConfig(bool aUpdate);
    // The profile the browser browses in: the private one, else the program's.
    [[nodiscard]] QWebEngineProfile* BrowserProfile() const;
    void BindEvents();
    // The engine's downloads of the page, listed in the hub's downloads window.
    void BindDownloadEvents();
    // After a download was answered: a tab that a page or another tab opened only to reach the
    // file, and that is not the only tab, closes, once the file is downloaded when it runs.
    void CloseWhenOpenedForDownload();
    // The page's questions and the navigation rules.
    void BindDialogEvents();
    // Asks the user which certificate the waiting request of a server gets.
    void SelectClientCertificate();
    [[nodiscard]] bool BeforeBrowse(const plat::ICefRequest& aRequest, bool aIsRedirect);
    // The context menu's own items and commands, and the keys of the page.
    void BindMenuAndKeyEvents();
    [[nodiscard]] bool RunMenuCommand(const plat::ICefContextMenuParams& aParams, int32_t aCommand);
    void SaveAddress(const QString& aAddress, const QString& aName);
    void StopShowingSearchResults();
    // Has the message loop hand the address waiting in the tab to the browser.
    [[nodiscard]] bool PostPendingLoad();
    void WritePageHTML(const QString& aText);
    // The browser's requests for HTTP logins go to the hub's login manager.
    void BindLoginEvents();
    [[nodiscard]] bool GetAuthCredentials(const QString& aOriginUrl, bool aIsProxy, const QString& aHost,
                                          int32_t aPort, const QString& aRealm,
                                          const plat::ICefAuthCallback& aCallback);
    void BrowserFailed();
    // The failure texts in the interface's language.
    [[nodiscard]] TCEFLoadErrors LoadErrors() const;
    // The engine's own pages, whose failure is not the user's.
    // The render process ended: the page is gone until it is loaded again, which the user may ask.
    void OfferReload(const TCEFLoadErrors::TMessage& aMessage);
    void CompleteInitialization();
    // The browser is up: the page takes the keyboard the address edit held for it.
    void PageUp();
    void TabReady();
    void FreeContainer();
    void TakePageIcon();
    void SyncCurrentTitle();
    // The configuration menu of a Chromium tab, and the commands it leaves out.
    void ShapeConfigMenu();
    // The Tor icon's menu: tor's log and warnings, new circuits, the Tor settings.
    void BindTorMenu();
    // The page's own title, else its address.
    [[nodiscard]] QString AvailableTitle() const;
    void ResetPage(const QString& aURI, bool aSetInitial);
    void RaiseLock();
    void CreateBars();
    void TakeIcon(plat::WPARAM aDocID, plat::LPARAM aRequestID);
    void IconRequestsChanged();
    [[nodiscard]] THubSettings& Settings();
    [[nodiscard]] QString DocumentHost() const;
    // Places the status bar and the page's area below the button bar.
    void LayoutControls();
    // Inside the page's area: the developer tools as their layout says, the find bar above or below
    // the page, the browser in the rest.
    void PlacePage();
    [[nodiscard]] int32_t ParentPageTypeOrOwn() const;
    // Initialising, an address waiting or the browser loading; never without a browser.
    [[nodiscard]] bool Busy() const;

    // TCEFDrainTarget.
    [[nodiscard]] bool DrainBlocked() const override;
    void UpdateLoadingStatus() override;
    void UpdateButtonBarURI() override;
    void SetBackForwardEnabled(bool aCanGoBack, bool aCanGoForward) override;
    void ShowLock(bool aSecure) override;
    void AddHistoryItem() override;
    void SetStatusBarText(const QString& aText) override;
    void RefreshTabs() override;
    void OpenPendingURI(const TCEFPendingTasks::TOpenRequest& aRequest) override;
    void LoadFavIcon() override;
    // The head's scan found its icons and feeds.
    void TakeHeadLinks(const TPageHeadLinks::TResult& aResult);
    void RepaintStatusBar() override;
    void ShowFindResult(const TCEFPendingTasks::TFindResult& aResult) override;

    // TCEFStatusBarHost.
    void StartTor() override;
    void ShutdownTor() override;
    void RefreshParentTabPage() override;
    void ShowTorState();
    void HidePopDownPanels() override;
    void ShowBlockedDomains() override;
    void ShowCookieViewer() override;
    void ToggleAdBlocker() override;
    void UpdateWebPages() override;
    void ShowConnectionInfo() override;

    // TCEFFindBarHost.
    void FindAsTyped(const QString& aText) override;
    void FindNextInPage(bool aStoreText) override;
    void FindPreviousInPage(bool aStoreText) override;
    void CloseSearchBar() override;
    void SetSearchBarLayout(int32_t aLayout) override;

    // TCEFDevToolsHost.
    void RequestWhois() override;
    void RequestDNS() override;
    void PingDomain() override;

    bool FCanUnload {false};
    bool FClosingCEFBrowser {false};
    bool FBrowserFailed {false};
    bool FVisibleStatusBar {true};
    // The page is in its own full-screen mode (it asked and was not told to leave since).
    bool FPageFullScreen {false};
    // The keyboard went to the address edit only because the browser was not up yet.
    bool FPageTakesKeyboard {false};
    // An address was loaded: the new tab's default page no longer replaces it.
    bool FNavigated {false};
    // The page played sound lately (the engine's "recently audible").
    bool FAudible {false};
    TSpeakerTabIcon FSpeaker;
    // Whether the tab was opened only to reach a file.
    TCEFDownloadOnlyClose FDownloadOnly;
    // The address the posted load hands over, and whether the user asked for it. Kept apart from
    // the waiting address, which the end of the load before it clears while the message waits.
    QString FPostedURI;
    bool FPostedByUser {false};
    int32_t FSearchBarLayout {1};
    THistoryInsert FHistoryInsert;
    // The context outlives the browser: pages of a profile must go before the profile does.
    plat::ICefRequestContext FPrivateContext;
    std::unique_ptr<TCEFPageInfo> FPageInfo;
    std::unique_ptr<TCEFPendingTasks> FPendingTasks;
    std::unique_ptr<TCEFTaskDrain> FDrain;
    std::unique_ptr<plat::TChromium> FWebBrowser;
    QPointer<plat::TCEFLinkedWindowParent> FWebBrowserContainer;
    QPointer<QLabel> FFailureLabel;
    // Keeps Chromium's own Ctrl+wheel zoom out of the page: the main window zooms the selected tab
    // by its steps, and both would zoom twice.
    std::unique_ptr<plat::TCefViewEventTap> FViewTap;
    // The settings the status bar shows when the tab has no hub.
    std::unique_ptr<THubSettings> FOwnSettings;
    // Children, freed in DestroyObjects while the tab and the settings they observe are whole.
    TCEFStatusBar* FStatusBar {nullptr};
    TSpeedDialPictureRenewal* FTilePictures {nullptr}; // a child
    QWidget* FPageArea {nullptr};
    TCEFFindBar* FFindBar {nullptr};
    TCEFDevToolsPanel* FDevToolsPanel {nullptr};
    TGripSplitter* FDevToolsSplitter {nullptr};
    std::unique_ptr<TCEFPageFinder> FFinder;
    std::shared_ptr<TURLRequestClient> FURLRequestClient;
    std::unique_ptr<TCEFIconQueue> FIconQueue;
    TCEFPrivateDataDeletion FPrivateData;
    // The login this tab's browser waits for or last sent.
    TBrowserLogins FLogins;
    std::shared_ptr<TCEFTabDownloads> FDownloads;
    // The page's login forms; made with the page, gone before it.
    std::unique_ptr<TCEFLoginFill> FLoginFill;
    std::unique_ptr<TCEFPageScan> FPageScan;
    // The feeds the page's head announces.
    QStringList FFeedURIs;
    QStringList FFeedTitles;
    std::shared_ptr<TCEFPageQuestions> FQuestions;
    // The server's request for a client certificate that waits for the selector.
    std::mutex FCertSelectionLock;
    TCEFCertSelectionInfo FCertSelectionInfo;
    // The file the page's HTML goes to once the engine hands it over; empty when none is asked.
    QString FSaveHTMLFile;
};
