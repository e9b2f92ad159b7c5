#pragma once

#include <cstdint>
#include <memory>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/base/WinTypes.h"
#include "shell/WebPanel.h"
#include "webtabs/ie/IEPrivateData.h"
#include "webtabs/ie/WebBrowserEx2.h"

class QIcon;
class QWebEngineNewWindowRequest;
class QWebEngineProfile;
class TCEFTabDownloads;
class THTTPIEThread;
class TIEPageFind;
class TIEStatusBar;
class TSpeedDialPictureRenewal;
class TIEIconDownload;
class TIEPopupWindow;

// The contents of a web tab on the third engine (page types 22 and 23, private): a Qt WebEngine
// page in the third engine's own profile, apart from Chromium's cookies, cache and settings (the
// private kind in a profile that keeps nothing). Its button bar drives the page and follows it
// (address, title, back and forward, busy state, padlock); every top-level navigation of a web
// address is checked against the scheme rules and the phishing and safe-browsing lists first. A new
// window the page asks for becomes a background tab of the same kind or a pop-up window, by the
// pop-up blocker. Each completed document's head is analysed on the tab's worker for feeds and
// icons. The tab is starting until its worker reports ready; an address opened meanwhile, or
// handed to a delayed tab, loads once both the worker is ready and the tab is shown. GUI thread.
class THTTPIEPanel : public TWebPanel {
    Q_OBJECT

public:
    static constexpr plat::UINT LoadPendingMessage = 0x8321;
    static constexpr plat::UINT SafeBrowsingWarningMessage = 0x8341;
    // The button bar's engine switches, by their tags.
    enum TSwitch : int32_t {
        SwitchDownloadImages = 1,
        SwitchDownloadVideos = 2,
        SwitchDownloadBgSounds = 3,
        SwitchDownloadActiveX = 4,
        SwitchExecuteActiveX = 5,
        SwitchExecuteScripts = 6,
        SwitchExecuteJava = 7,
        SwitchDownloadFrames = 8,
        SwitchOffline = 9,
        SwitchNotSilent = 10,
    };

    explicit THTTPIEPanel(QWidget* aParent = nullptr);
    ~THTTPIEPanel() override;

    [[nodiscard]] TWebBrowserEx2* WebBrowser() const { return FWebBrowser; }
    [[nodiscard]] QWebEngineProfile* Profile() const;
    [[nodiscard]] QString CurrentURI() const { return FCurrentURI; }
    [[nodiscard]] QString CurrentTitle() const { return FCurrentTitle; }
    [[nodiscard]] QString PendingURI() const { return FPendingURI; }
    [[nodiscard]] bool Ready() const { return FReady; }
    [[nodiscard]] uint32_t DocID() const { return FDocID; }
    // The last analysis of the shown document: its feeds and its icons' addresses.
    [[nodiscard]] const QStringList& FeedURIs() const { return FFeedURIs; }
    [[nodiscard]] const QStringList& FeedTitles() const { return FFeedTitles; }
    [[nodiscard]] QString FavIconURI() const { return FFavIconURI; }
    [[nodiscard]] QString BigFavIconURI() const { return FBigFavIconURI; }
    // The page's icon as the engine fetched it, in the page's own session; null before it came.
    [[nodiscard]] const QImage& FavIcon() const { return FFavIcon; }
    // The large icon of a page in the speed dial, fetched in the page's own session; null before.
    [[nodiscard]] const QImage& BigFavIcon() const { return FBigFavIcon; }
    [[nodiscard]] THTTPIEThread* Thread() const { return FThread.get(); }
    // The pop-up windows this tab's pages opened that are still open.
    [[nodiscard]] QList<TIEPopupWindow*> PopupWindows() const;
    // The switch of that tag takes aValue.
    void SetEngineSwitch(int32_t aTag, bool aValue);

    // TTabContentsPanel.
    [[nodiscard]] bool Delayed() const override { return FDelayed; }
    void SetDelayed(bool aValue) override { FDelayed = aValue; }
    void UpdateStatus(bool aAllowBusy) override;
    [[nodiscard]] bool DrawIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                                const plat::RECT& aClipRect) override;
    [[nodiscard]] bool CloseQuery(bool aMustClose) override;
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void SetFocusedComponent() override;
    void SetNextCompFocused() override;
    void UpdateCfg() override;

    // TPageContents.
    [[nodiscard]] QString URI() const override { return FCurrentURI; }
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;
    [[nodiscard]] bool OpenWebURI(int32_t aPageID, const QString& aURI, const QString& aReferer, bool aBkgTab,
                                  bool aDelayed) override;
    void OpenDelayedURI() override;
    void SetPrivateMode(bool aValue) override;

    // TWebPanel.
    [[nodiscard]] bool BrowserVisible() const override;
    void SetBrowserVisible(bool aValue) override;
    [[nodiscard]] bool BrowserEnabled() const override;
    void SetBrowserEnabled(bool aValue) override;
    void HideWebBrowser() override;
    void ShowWebBrowser() override;
    [[nodiscard]] QString RenderingEngine() const override;
    void GetFeedInfo(int32_t aIndex, QString& aURI, QString& aTitle) const override;
    [[nodiscard]] int32_t FeedItemsCount() const override { return static_cast<int32_t>(FFeedURIs.size()); }
    void ButtonBarStop(QObject* aSender) override;
    void ButtonBarBack(QObject* aSender) override;
    void ButtonBarForward(QObject* aSender) override;
    void ButtonBarReload(QObject* aSender) override;
    void ButtonBarHome(QObject* aSender) override;
    void ButtonBarAddBookmark() override;
    void ButtonBarSaveFile(QObject* aSender, const QString& aFileName, int32_t aFilterIndex) override;
    void ButtonBarSaveAsImage(QObject* aSender) override;
    void ButtonBarPrint(QObject* aSender) override;
    void ButtonBarPrintPreview(QObject* aSender) override;
    [[nodiscard]] bool AddToSpeedDial(int32_t aPosition) override;
    void ButtonBarClearPrivData(QObject* aSender, int32_t aTag) override;
    void ButtonBarGetMIBooleanValue(QObject* aSender, int32_t aTag, bool& aValue) override;
    // The third engine's settings dialog: from the settings command on "General", from the speed
    // dial's on "Speed dial"; once saved, the speed dial and the tab page are refreshed.
    void ButtonBarAdvSettings(QObject* aSender) override;
    void SpeedDialConfiguration(QObject* aSender) override;
    void ShowConfigDialog(bool aDefaultPage, int32_t aTabIdx) override;
    [[nodiscard]] bool LoadFromFile(const QString& aFileName) override;
    void BrowserRefresh(bool aIgnoreCache) override;
    // The find bar over the engine's text search.
    void ButtonBarSearch(QObject* aSender) override;
    void BrowserSearchNext() override;
    [[nodiscard]] TIEPageFind* PageFind() const { return FFind.get(); }
    [[nodiscard]] TIEStatusBar* StatusBar() const { return FStatusBar; }

    [[nodiscard]] bool LoadURINow(const QString& aURI);

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    // The file "Save as image" writes, asked of the user with aProposed first; empty: cancelled.
    [[nodiscard]] virtual QString AskImageFileName(const QString& aProposed);
    void resizeEvent(QResizeEvent* aEvent) override;
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;

private:
    void CreateWebBrowser();
    void BindEvents();
    void BindHostEvents();
    void TabReady();
    [[nodiscard]] bool CheckPendingAction();
    // Has the message loop hand aURI to the engine.
    [[nodiscard]] bool PostLoad(const QString& aURI);
    [[nodiscard]] bool CheckNavigation(const QUrl& aURL, bool aIsMainFrame);
    void ShowBlockedNavigation(int32_t aVerdict);
    void ResetPageInfo(const QString& aURI, bool aSetInitial);
    void LoadFinished(bool aOk);
    void TakeAnalysis(uint32_t aDocID);
    void AddHistoryItem(const QString& aURI, const QString& aTitle);
    void UpdateAddress(const QString& aURI);
    void NewWindowRequested(QWebEngineNewWindowRequest& aRequest);
    void OpenInNewTab(const QString& aURI, bool aBackground, bool aPrivate);
    void RunMenuItem(TWebBrowserEx2::TItem aItem, const TWebBrowserEx2::TMenuTarget& aTarget);
    void RunAccelerator(TIEAccelerators::TAction aAction);
    void SaveAsImage();
    // The page's icon into its speed-dial tile, when it has one and no large icon came.
    [[nodiscard]] bool StoreSpeedDialIcon(const QIcon& aIcon);
    // Fetches the page's large icon for its speed-dial tile, when it has a tile.
    void LoadBigFavIcon(uint32_t aDocID, const QString& aCurrentURI, const QString& aInitialURI);
    void ViewSource();
    [[nodiscard]] QString AvailableTitle() const;
    [[nodiscard]] bool Busy() const;
    void ApplyConfig();
    // The page below the button bar, the find bar above or below it when shown.
    void LayoutPage();

    QPointer<TWebBrowserEx2> FWebBrowser;
    std::unique_ptr<THTTPIEThread> FThread;
    std::unique_ptr<TIEPageFind> FFind;
    TIEIconDownload* FBigIconDownload {nullptr};       // a child
    TIEStatusBar* FStatusBar {nullptr};                // a child
    TSpeedDialPictureRenewal* FTilePictures {nullptr}; // a child
    // The page's downloads, in the hub's downloads list.
    std::shared_ptr<TCEFTabDownloads> FDownloads;
    TIEPrivateDataDeletion FPrivateData;
    bool FReady = false;
    bool FDelayed = false;
    bool FLoading = false;
    // An address waits for the tab to be ready, or to be shown.
    bool FPendingAction = false;
    bool FFirstCompleted = false;
    bool FHistoryUpdated = false;
    uint32_t FDocID = 0;
    QString FPendingURI;
    // The address the posted load hands over. Kept apart from FPendingURI, which the events of the
    // load before it clear while the message waits.
    QString FPostedURI;
    QString FCurrentURI;
    QString FInitialURI;
    QString FCurrentTitle;
    QStringList FFeedURIs;
    QStringList FFeedTitles;
    QString FFavIconURI;
    QString FBigFavIconURI;
    QImage FFavIcon;
    QImage FBigFavIcon;
};
