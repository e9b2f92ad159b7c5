#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QImage>
#include <QString>
#include <QStringList>

#include "ui/TabBody.h"
#include "ui/TabHeader.h"

class TBrowserMainMenu;
class TBrowserTabBody;
class TBrowserTabPage;
class THubAccess;
class TImgLibrary;
class TTabInfoList;
class TURI;

// The main window's tab strip, where every request to open a tab ends: it picks the kind of tab
// (the page type) and the task of the new page, has the body make it and hands it its address. It
// opens the first tabs of a start from the command line or the settings' start-up task, and the
// tabs a later start hands over; it closes tabs through posted steps, saves the open tabs at the
// end, and keeps the recently closed tabs for reopening. GUI thread only.
class TBrowserTabHeader : public TTabHeader {
    Q_OBJECT

public:
    explicit TBrowserTabHeader(QWidget* aParent = nullptr);
    ~TBrowserTabHeader() override;

    // The hub, observed; settings, saved tabs and start-up pages come from it. The strip is drawn
    // themed (CanUseThemes) when the hub's style is not the default one and the application has a
    // style to draw with.
    [[nodiscard]] THubAccess* DownloadManager() const { return FDownloadManager; }
    void SetDownloadManager(THubAccess* aValue);
    // Where the strip's glyphs come from, observed; they are loaded as the strip is created.
    void SetImgLibrary(const TImgLibrary* aValue) { FImgLibrary = aValue; }
    [[nodiscard]] TBrowserTabBody* BrowserTabBody() const;
    [[nodiscard]] int32_t DefaultWebBrowserPageType() const;

    // New tabs. The add button and the menu: refused until the first tabs have replaced the loader.
    int32_t AddNewTab(int32_t aType, int32_t aTask) override;
    void ResetBrowserStatus();
    void RequestNewTab_Type(int32_t aType, bool aClosePresentTab);
    // Posted, so that a page may ask to be replaced while it handles an event.
    void SendOpenNewTab(int32_t aType, bool aClosePresentTab);
    // The product's home page in place of the selected tab, posted.
    void SendOpenCorvaluneTab();
    // The kind of tab the address's scheme picks; false for "file", no scheme and the rest.
    [[nodiscard]] bool RequestNewTab_URL(const QString& aURL);
    // aShowPageID -1 opens a new page; another ID gives a hidden spare page its tab.
    [[nodiscard]] bool RequestNewTab_Web(int32_t aPageType, const QString& aURI, const QString& aReferer,
                                         const QString& aFrameName, bool aBkgTab, bool aAsk, bool aDelayed,
                                         int32_t aShowPageID);
    [[nodiscard]] bool RequestNewTab_Telnet(const QString& aURI);
    [[nodiscard]] bool RequestNewTab_FTP(const QString& aURI);
    [[nodiscard]] bool RequestNewTab_IRC(const QString& aURI);
    [[nodiscard]] bool RequestNewTab_NNTP(const QString& aURI);
    // A media player tab playing aURI of aContentType: the entries of aPlaylist, the text of the
    // play list fetched from aURI, or without one what the player fetches from aURI.
    [[nodiscard]] bool RequestNewTab_MultiMediaPlayer(const QString& aURI, const QString& aContentType,
                                                      const QString& aPlaylist);
    // False at once for an empty domain.
    [[nodiscard]] bool RequestNewTab_Whois(const QString& aDomain);
    [[nodiscard]] bool RequestNewTab_DNS(const QString& aDomain);
    [[nodiscard]] bool RequestNewTab_Text(const QStringList* aStrings, const QString& aTabCaption);
    [[nodiscard]] bool RequestNewTab_EmailMessageEditor(const QString& aURI, bool aAsk);
    void CreateHiddenCEFPage(int32_t aPageType);
    // A new background tab of aType at the end of the strip that loads aURI, with aColor unless it
    // is clNone; false when the kind takes no address or the page did not take it.
    [[nodiscard]] bool OpenTabFromInfo(int32_t aType, const TURI& aURI, uint32_t aColor);

    // Start-up.
    void AddLoaderPage();
    // The first tabs once the hub is ready: from the parameters, else the start-up task; the loader
    // tab then closes.
    void AddInitialPage();
    // What a later start handed over, one parameter per line.
    void AddParametersAndPage(const QString& aParameter);
    void CopyParameters(const QStringList& aParameters);
    void CopyParameters(const QString& aParameters);
    [[nodiscard]] QString GetParameters(int32_t aIndex) const;
    [[nodiscard]] int32_t ParameterCount() const { return int32_t(FParametersList.size()); }
    [[nodiscard]] bool UsedParameters() const { return FUsedParameters; }
    // True also drops the pending parameters.
    void SetUsedParameters(bool aValue);
    [[nodiscard]] bool RestoreOpenTabs();
    [[nodiscard]] bool OpenStartupPages();

    // Closing, through steps posted to the event loop.
    void SendClosePageID(int32_t aPageID, bool aRefresh, bool aMustClose);
    void SendCloseCurrentTab();
    void SendCloseAllPageIDs(bool aMustClose);
    void ClosedOtherTabs();
    // Confirms closing several tabs, saves the open tabs, then closes them all (false) or answers
    // what the pages answer. An error keeps everything open.
    [[nodiscard]] bool CloseQuery(bool aMustClose) override;
    // Whether every tab may close now: unless aMustClose, with more than one tab, a dialog or a
    // download open, the exit confirmation (OnConfirmExit) asks when the setting
    // "AskCloseSeveralTabs" wants it. An error while asking keeps everything open.
    [[nodiscard]] bool ConfirmClose(bool aMustClose);
    // A dialog of the program (the downloads window among them) is showing and takes input.
    [[nodiscard]] bool HasChildrenForms() const;
    // The hub has queued or running downloads.
    [[nodiscard]] bool HasPendingDownloads() const;
    // Keeps the open tabs for the next start when the start-up task reopens them, else deletes the
    // kept ones. Private tabs are never kept.
    void SaveOpenTabs();
    void RememberClosedTab(int32_t aPageType, const QString& aURI, uint32_t aColor);
    // The newest closed tab again; its record stays when that fails.
    [[nodiscard]] bool ReopenClosedTab();
    [[nodiscard]] bool CanReopenTabs() const;
    [[nodiscard]] const TTabInfoList& ClosedPages() const { return *FClosedPagesList; }
    [[nodiscard]] bool DuplicateLastSelectedTab();
    [[nodiscard]] bool SelectedCanDuplicate() const;
    [[nodiscard]] bool HoverCanDuplicate() const;

    // The warning before a link from a message opens; true to go on. Without it a message box asks.
    std::function<bool(const QString& aText)> OnAskOpenWarning;
    // The exit confirmation for several tabs; without it the answer is yes.
    std::function<bool()> OnConfirmExit;
    // The selected tab's caption changed (empty: no tab is selected); the strip checks it at every
    // hover poll.
    std::function<void(const QString& aCaption)> OnSelectedCaptionChanged;
    // The caption of the selected tab; empty when none is selected.
    [[nodiscard]] QString SelectedCaption() const;
    std::function<void()> OnClosingAllTabs;
    // A tab opened while tabs were closing: the main window core is back to loaded.
    std::function<void()> OnResetBrowserStatus;
    // The user moved the strip to another side: its parent docks it there.
    std::function<void()> OnTabPositionChanged;

    // The main menu of the menu button and the tray icon; owned by the strip.
    [[nodiscard]] TBrowserMainMenu* MainMenu() const { return FMainMenu; }
    // The tray icon was clicked at that screen point: the main menu opens there.
    void TrayIconClicked(int32_t aX, int32_t aY);

    // Themed: the style's tab text colour for the tab's state.
    [[nodiscard]] TColor GetTabTextColor(int32_t aListIndex, int32_t aPageIndex) const override;
    // Every fifth hover poll the pages' busy animations step on, and the strip is redrawn when one
    // changed; every poll tells a change of the selected tab's caption.
    void RefreshIfNeeded() override;

protected:
    void MarkMenuClicked() override;
    // The glyphs from the icon library: on white, or on the style's panel and tool-button colours
    // when themed.
    void LoadBitmaps() override;
    // The add button's icon, in colour while the pointer is over the button and grey otherwise.
    void DrawAddButtonBkg(const plat::RECT& aRect, const plat::RECT& aClipRect) override;
    void DrawMenuButtonBkg() override;
    void DrawSkipButtonBkg(const plat::RECT& aRect, int32_t aDirection) override;
    void DrawTabBkg(int32_t aListIndex, int32_t aPageIndex, bool aIsTab, const plat::RECT& aClipRect,
                    const plat::RECT& aRect) override;
    void DrawRowBkg() override;
    // The window's title follows a new caption as the strip draws it, not a hover poll later.
    void TabsPainted() override;

private:
    // Tells OnSelectedCaptionChanged of a caption it has not been told yet.
    void TellSelectedCaption();
    // The framework's AddPageType for a shown tab of aType; the new page of the class wanted, or
    // nullptr (the page, when made, stays open).
    template <typename TPage>
    [[nodiscard]] TPage* CreatePage(int32_t aType, bool aSwitch, int32_t aTask, int32_t& aPageID,
                                    int32_t& aPageIndex);
    [[nodiscard]] bool RequestNewTab_Address(int32_t aPageType, const QString& aURI);
    // A new tab of aPageType in front, given its contents by aOpen.
    [[nodiscard]] bool RequestNewTab_Opened(int32_t aPageType,
                                            const std::function<bool(TBrowserTabPage&)>& aOpen);
    [[nodiscard]] bool AskOpenWarning();
    // The first tab of the start-up task; the tab-kind chooser when the task opens none.
    void ApplyStartupRule();
    void OpenInitialTab(int32_t aType);
    // A shown tab, disabled until the loader has gone, that reads the pending parameters itself.
    [[nodiscard]] bool OpenParameterTab(int32_t aType, int32_t aTask);
    // One tab per parameter that names a kind; false when none opened.
    [[nodiscard]] bool OpenParameterTabs(int32_t aDefault);
    [[nodiscard]] int32_t StartupTask() const;
    [[nodiscard]] bool ReopenablePageType(int32_t aPageType) const;
    [[nodiscard]] uint32_t OwnColor(TColor aColor) const;
    void OpenCorvaluneTab();

    THubAccess* FDownloadManager = nullptr;
    QStringList FParametersList;
    bool FUsedParameters = false;
    std::unique_ptr<TTabInfoList> FClosedPagesList;
    TBrowserMainMenu* FMainMenu = nullptr;
    const TImgLibrary* FImgLibrary = nullptr;
    // The coloured add icon, then its grey copy.
    QImage FAddBitmap;
    int32_t FRefreshCounter = 0;
    QString FLastSelectedCaption;
};
