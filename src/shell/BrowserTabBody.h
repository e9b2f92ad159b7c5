#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

#include <QString>
#include <QStringList>

#include "platform/base/WinTypes.h"
#include "ui/TabBody.h"
#include "ui/TabHeader.h"

class TBrowserTabHeader;
class THubAccess;
class TFullScreenHost;
class TTabInfoList;

// Posted by the hub (through the main window core) when a scheduled news, mail or feed check ends:
// lParam the job ID, wParam the new items in its low 28 bits and the kind in its top four.
inline constexpr plat::UINT TBM_PANEL_UPDATE = 0x8040;

// The main window's tab body: it makes the page of each kind, says when the loader tab has given
// way to the first tabs (Initialized), remembers closed tabs through the header, and is where pages
// and panels reach the header and one another: new-tab requests go up to the header, updates from
// the hub go down to the pages of the right kind. GUI thread, apart from Initialized.
class TBrowserTabBody : public TTabBody {
    Q_OBJECT

public:
    explicit TBrowserTabBody(QWidget* aParent = nullptr);
    ~TBrowserTabBody() override;

    // The hub, observed; the pages made from now on take it.
    [[nodiscard]] THubAccess* DownloadManager() const { return FDownloadManager; }
    void SetDownloadManager(THubAccess* aValue);
    [[nodiscard]] TBrowserTabHeader* BrowserTabHeader() const;

    // Any thread.
    [[nodiscard]] bool Initialized() const;
    void SetInitialized(bool aValue);
    // Closes the loader tab, when there is one, and lets the add button open tabs.
    void CloseLoaderPage();
    void UpdateProgressBar(int32_t aValue);
    void ShowLoaderText(const QString& aText);
    [[nodiscard]] bool EnablePageID(int32_t aPageID, bool aEnabled);
    // The web kind of the hub's settings; Chromium without a hub.
    [[nodiscard]] int32_t DefaultWebBrowserPageType() const;
    // One record per tab page, from the last child to the first.
    [[nodiscard]] bool ReadOpenTabInfo(TTabInfoList& aList);
    // Every page's wait animation one step on; true when some tab must be redrawn.
    [[nodiscard]] bool IncWaitStatus();
    // A finished scheduled check (TBM_PANEL_UPDATE) to the pages of its kind.
    void PanelUpdateMessage(plat::WPARAM aWParam, plat::LPARAM aLParam);
    void ResumeDownloads();
    void RequestTorBootstrapProgress(int32_t aProgress);
    // Every page follows the settings, then the main window core (OnUpdateCfg).
    void UpdateCfg() override;
    void OpenAllDelayedURIs();

    // Forwarded to the browser tab header; nothing or false without one.
    [[nodiscard]] bool RequestNewTab_URL(const QString& aURL);
    [[nodiscard]] bool RequestNewTab_Web(int32_t aPageType, const QString& aURI, const QString& aReferer,
                                         const QString& aFrameName, bool aBkgTab, bool aAsk, bool aDelayed,
                                         int32_t aShowPageID);
    [[nodiscard]] bool RequestNewTab_Whois(const QString& aDomain);
    [[nodiscard]] bool RequestNewTab_DNS(const QString& aDomain);
    [[nodiscard]] bool RequestNewTab_Text(const QStringList* aStrings, const QString& aTabCaption);
    [[nodiscard]] bool RequestNewTab_MultiMediaPlayer(const QString& aURI, const QString& aContentType,
                                                      const QString& aPlaylist);
    [[nodiscard]] bool RequestNewTab_EmailMessageEditor(const QString& aURI, bool aAsk);
    // The main window core's background fetch of aURL for the page aPageID, whose text the page
    // then shows (OnRequestURL); false without a core.
    [[nodiscard]] bool RequestURL(const QString& aURL, int32_t aPageID);
    void SendOpenNewTab(int32_t aType, bool aClosePresentTab);
    void SendClosePageID(int32_t aPageID);
    void SendCloseCurrentTab();
    void ShowPageIDTab(int32_t aPageID);
    void ResetBrowserStatus();
    void RememberClosedTab(int32_t aPageType, const QString& aURI, uint32_t aColor);
    [[nodiscard]] QString GetParameters(int32_t aIndex) const;
    [[nodiscard]] int32_t ParameterCount() const;
    [[nodiscard]] bool UsedParameters() const;
    void SetUsedParameters(bool aValue);

    // The main window core that answers for full screen and the tab strip, observed; it must
    // outlive the body or be set back to nullptr first.
    void SetFullScreenHost(TFullScreenHost* aValue) { FFullScreenHost = aValue; }
    // Forwarded to the core; false, and nothing done, without one.
    [[nodiscard]] bool IsFullScreen() const;
    // 1 enters, 2 leaves, any other value toggles; false when nothing changed.
    bool SwitchToFullScreen(int32_t aAction);
    [[nodiscard]] bool VisibleTabs() const;
    void SetVisibleTabs(bool aValue);
    // The main window has left full screen: every web tab shows the bars it hid for it again,
    // whichever tab was in front when the window left.
    void LeftFullScreen();

    // Set by the main window core, which the shell does not include.
    std::function<bool(const QString& aURL, int32_t aPageID)> OnRequestURL;
    std::function<void()> OnUpdateCfg;

protected:
    [[nodiscard]] TTabPage* CreateTabPage(int32_t aType, bool aSwitchToNewPage, bool aHidden,
                                          int32_t aTask) override;
    void RememberClosedPage(TTabPage* aPage) override;

private:
    mutable std::mutex FInitializedCS;
    bool FInitialized = false;
    THubAccess* FDownloadManager = nullptr;
    TFullScreenHost* FFullScreenHost = nullptr;
};
