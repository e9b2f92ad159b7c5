#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>

#include "platform/base/WinTypes.h"
#include "platform/cef/CefRequestContextRef.h"
#include "shell/WebPanel.h"
#include "webtabs/CEFPendingTasks.h"
#include "webtabs/CEFTaskDrain.h"

class QLabel;
class TCEFPageInfo;
namespace plat {
class TChromium;
class TCEFLinkedWindowParent;
} // namespace plat

// The contents of a web tab whose page Chromium shows (page types 24 and 25, private), on the web
// panel base: its button bar drives the browser (typed address, back, forward, reload, stop, home)
// and follows the page (address, back and forward, busy state, padlock). The browser's events store
// what they learned in the page information and raise pending-task bits; one posted drain then
// updates the bar, the caption, the icons and the history on the window thread. The tab is
// initialising until both the browser exists and its first page has loaded; addresses opened
// meanwhile wait and open once it is ready. Closing asks the browser to close and answers false
// until it has; the tab page then closes the tab again. A private tab uses the one off-the-record
// context of the program. GUI thread, apart from the pending tasks and the page information, which
// any thread may reach.
class THTTPCEFPanel : public TWebPanel, private TCEFDrainTarget {
    Q_OBJECT

public:
    // Messages the tab posts to itself.
    static constexpr plat::UINT LoadPendingMessage = 0x8321;
    static constexpr plat::UINT UpdateSizeMessage = 0x8367;
    static constexpr plat::UINT FreeContainerMessage = 0x836B;
    static constexpr plat::UINT ReadyMessage = 0x81E0;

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

    // TTabContentsPanel.
    [[nodiscard]] bool Delayed() const override;
    void SetDelayed(bool aValue) override;
    [[nodiscard]] bool LoadInitByUser() const override;
    void SetLoadInitByUser(bool aValue) override;
    void UpdateStatus(bool aAllowBusy) override;
    [[nodiscard]] bool DrawIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                                const plat::RECT& aClipRect) override;
    [[nodiscard]] bool CloseQuery(bool aMustClose) override;
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void SetFocusedComponent() override;
    void SetNextCompFocused() override;

    // TPageContents.
    [[nodiscard]] QString URI() const override { return CurrentURI(); }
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
    void ButtonBarStop(QObject* aSender) override;
    void ButtonBarBack(QObject* aSender) override;
    void ButtonBarForward(QObject* aSender) override;
    void ButtonBarReload(QObject* aSender) override;
    void ButtonBarHome(QObject* aSender) override;
    void ButtonBarIncZoom(QObject* aSender) override;
    void ButtonBarDecZoom(QObject* aSender) override;
    void ButtonBarResetZoom(QObject* aSender) override;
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
    void resizeEvent(QResizeEvent* aEvent) override;
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) override;

private:
    void CreateWebBrowser();
    void BindEvents();
    void BrowserFailed();
    void CompleteInitialization();
    void TabReady();
    void FreeContainer();
    void TakePageIcon();
    void SyncCurrentTitle();
    void ResetPage(const QString& aURI, bool aSetInitial);
    void RaiseLock();
    // Places the browser (and what shares its area) below the button bar.
    void LayoutControls();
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
    void RepaintStatusBar() override;

    bool FCanUnload {false};
    bool FClosingCEFBrowser {false};
    bool FBrowserFailed {false};
    THistoryInsert FHistoryInsert;
    // The context outlives the browser: pages of a profile must go before the profile does.
    plat::ICefRequestContext FPrivateContext;
    std::unique_ptr<TCEFPageInfo> FPageInfo;
    std::unique_ptr<TCEFPendingTasks> FPendingTasks;
    std::unique_ptr<TCEFTaskDrain> FDrain;
    std::unique_ptr<plat::TChromium> FWebBrowser;
    QPointer<plat::TCEFLinkedWindowParent> FWebBrowserContainer;
    QPointer<QLabel> FFailureLabel;
};
