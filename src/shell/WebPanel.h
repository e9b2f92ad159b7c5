#pragma once

// The engine-neutral part of a web tab's contents, the base of the engine panels.
//
// An engine panel (Chromium, IE, the own engine) must override:
//   - OpenURI(aURI, aLoadInitByUser): load an address; the button bar's go arrives here with
//     aLoadInitByUser true (pure here);
//   - URI() and TabCaption() of TPageContents, and OpenWebURI() when the tab page hands it addresses;
//   - BrowserVisible() and BrowserEnabled() with their setters, HideWebBrowser()/ShowWebBrowser();
//   - the ButtonBar... handlers whose base only hides the lists (Stop, Back, Forward, Reload, Home,
//     ServerInfo) or does nothing (Search, Print, PrintToPDF, SaveFile, zoom, InspectElement ...),
//     calling the base first where it hides the lists;
//   - PendingTaskNewTab(aURL): open an address of an outside scheme in a tab of the kind that serves
//     it (HandleSchemeURI calls it);
//   - IsSchemeHandled(aScheme) when it opens more schemes than about, cid, data, file and ftp;
//   - LoadFromFile, RemovePageID, ShowConfigDialog, AddToSpeedDial, SwitchDevTools and the zoom
//     steps where the engine has them; RenderingEngine() and ProxyInfo() for the information box.
// And it calls CheckParameters() once its browser can load, when the tab's DefaultTask() is
// PageTask::ReadParameters, so a start-up address given on the command line opens.
// What it does not override keeps the base behaviour. An engine leaves the speed dial before it
// loads an address (LeaveSpeedDial) and shows what a new tab starts with by LoadNewTabPage. A page a
// phishing or safe-browsing list names is held back behind the warning (ShowWarning); "Ignore"
// allows the address for the run and opens it. The bookmarks button shows the bookmark explorer
// (TWebBookmarks), which takes its part of the page's area while docked.

#include <cstdint>
#include <functional>
#include <memory>

#include <QRect>
#include <QString>
#include <QStringList>

#include "core/CriticalSectionWrapper.h"
#include "core/ProcessHelpers.h"
#include "platform/base/WinTypes.h"
#include "shell/BookmarkedAddressCheck.h"
#include "shell/ButtonBarHost.h"
#include "shell/ButtonBarMenus.h"
#include "shell/PageContents.h"
#include "shell/PanelCommands.h"
#include "shell/PrivDataDeletion.h"
#include "shell/SchemeCheck.h"
#include "shell/TabContentsPanel.h"

class TBookmarkAccess;
class TButtonBar;
class TImgLibrary;
class TProtocolList;
class TSafeBrowsingWarning;
class TSchemeHandlerLookup;
class TSpeedDialPanel;
class TWebBookmarks;
class TWebPanelList;
class TWebPanelListCloser;
class TWebPanelResourceOwner;
namespace plat {
class TMessageReceiver;
}

// The button bar across the top (all its events bound to the virtual handlers below), the history
// and auto-complete lists under its address edit, the checks every engine runs before it loads an
// address (scheme, outside programs), Internet shortcuts and the tab's command-line parameter, the
// bookkeeping of a private-data deletion, and the keys of the main window that reach the selected
// web tab as posted messages. Every operation swallows its own failures and leaves the panel as it
// was. User-interface thread, apart from ResourceInfo, the Send... posts and the deletion states.
class TWebPanel : public TTabContentsPanel,
                  public TPageContents,
                  public TButtonBarHost,
                  public TPanelCommands {
    Q_OBJECT

public:
    // The panel's own messages (WM_APP based).
    static constexpr plat::UINT WM_BROWSERHOME = 0x8327;
    static constexpr plat::UINT WM_SWITCHTOFULLSCREEN = 0x8328;
    static constexpr plat::UINT WM_ADDBOOKMARK = 0x8329;
    // The hub's search suggestions for this panel are in; WParam the request's number.
    static constexpr plat::UINT WM_SEARCHSUGGESTIONS = 0x8330;
    static constexpr plat::UINT WM_BROWSERPRINT = 0x8388;
    static constexpr plat::UINT WM_BROWSERSEARCH = 0x8389; // WParam 0 find, else find next
    static constexpr plat::UINT WM_INCZOOM = 0x838A;
    static constexpr plat::UINT WM_DECZOOM = 0x838B;
    static constexpr plat::UINT WM_RESETZOOM = 0x838C;
    static constexpr plat::UINT WM_BROWSERREFRESH = 0x838D; // WParam not 0: ignore the cache
    static constexpr plat::UINT WM_BROWSERFAVORITES = 0x838E;
    static constexpr plat::UINT WM_BROWSERBACK = 0x838F;
    static constexpr plat::UINT WM_BROWSERFORWARD = 0x8390;
    static constexpr plat::UINT WM_BROWSERSTOP = 0x8391;
    static constexpr plat::UINT WM_BROWSERDOWNLOADS = 0x8392;
    static constexpr plat::UINT WM_EXTERNALIPINFO = 0x8430; // LParam bits 0-3: 3 when done
    // Posted after creation while the settings store has not had the import question answered.
    static constexpr plat::UINT WM_IMPORTBOOKMARKS = 0x8432;
    static constexpr plat::UINT WM_SWITCHDEVTOOLS = 0x8434;

    // The tags of the clear-private-data request.
    static constexpr int32_t ClearEverything = 14;
    static constexpr int32_t ClearCache = 15;
    static constexpr int32_t ClearCookies = 16;
    static constexpr int32_t ClearHistory = 17;
    static constexpr int32_t ClearLogins = 18;

    explicit TWebPanel(QWidget* aParent = nullptr);
    ~TWebPanel() override;

    // Where every web panel's button bar and speed dial take their pictures; none until the program
    // sets them. The library must outlive the panels or be set back to nullptr first.
    static void SetButtonBarImages(const TImgLibrary* aImages);
    // What the first web tab of a settings store that never had the import question does once the
    // store has noted that it was asked: the program asks the user (AskToImportBookmarks); without
    // one nobody is asked. Set before tabs are made.
    using TBookmarkImportOffer = std::function<void(TWebPanel& aPanel)>;
    static void SetBookmarkImportOffer(TBookmarkImportOffer aOffer);
    // Asks whether to import the bookmarks of the browser used before; Yes opens the bookmark
    // manager, which then offers the kinds of file it reads.
    static void AskToImportBookmarks(TWebPanel& aPanel);

    // TTabContentsPanel: a web tab inside a browser tab, not a hidden one, offers the import once.
    void AfterCreation() override;

    // TTabContentsPanel
    // Also the button bar's, which asks the hub for the auto-complete and history lists.
    void SetDownloadManager(THubAccess* aValue) override;
    void CheckParameters() override;
    [[nodiscard]] bool CloseQuery(bool aMustClose) override;
    void UpdateTranslation() override;
    void UnFocus() override;
    void GetErrorText(int32_t aCode, QString& aText) const override;
    void GetErrorCaption(int32_t aCode, QString& aText) const override;
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override = 0;

    // TPageContents: set by the tab page before AfterCreation.
    void SetPrivateMode(bool aValue) override;
    void SetVisibleButtons(bool aValue) override;
    [[nodiscard]] bool PrivateMode() const { return FPrivateMode; }
    [[nodiscard]] bool VisibleButtons() const { return FVisibleButtons; }
    // Copied to the button bar when it is made: whether it offers the advanced settings item.
    void SetShowAdvancedCfg(bool aValue) { FShowAdvancedCfg = aValue; }

    // TPanelCommands: the main window's page commands arrive as the panel's own posted messages
    // (WParam the command's parameter), so they run after the key that gave them; the zoom
    // percentage of the wheel is run at once. Tabs and full screen are the main window's. True
    // when the command was handed on.
    [[nodiscard]] bool RunPanelCommand(TBrowserCommand aCommand, int32_t aParam) override;

    // TButtonBarHost: the lists under the address edit.
    // Also the suggestions under the search edit.
    void HideAllPanels() override;
    void ShowAutoComplete(int32_t aCount, const QRect& aRect) override;
    void HideAutoComplete() override;
    [[nodiscard]] bool AutoCompleteVisible() const override;
    [[nodiscard]] int32_t AutoCompleteItemIndex() const override;
    void SetAutoCompleteItemIndex(int32_t aIndex) override;
    void ShowHistory(int32_t aCount, const QRect& aRect) override;
    void HideHistory() override;
    [[nodiscard]] bool HistoryVisible() const override;
    [[nodiscard]] bool BrowserVisible() const override { return false; }

    // The search suggestions under the search edit, a plain list whose row, when clicked, is searched
    // for in this tab.
    void ShowSuggestions(const QStringList& aSuggestions, const QRect& aRect);
    void HideSuggestions();
    [[nodiscard]] bool SuggestionsVisible() const;
    [[nodiscard]] QStringList Suggestions() const;
    // Under the search edit, in the panel's coordinates: the edit's left and width, from its last row.
    [[nodiscard]] QRect SuggestionsRect() const;
    // The page's feeds under the address edit, a row "Subscribe : title" for each; a click
    // subscribes to that feed (SubscribeToFeed). Nothing shows for a page without feeds.
    void ShowFeedInfo(const QRect& aRect);
    void HideFeedInfo();
    [[nodiscard]] bool FeedInfoVisible() const;
    // While the mouse has come over a shown list: the cursor is checked every 100 ms, and the
    // lists close 750 ms after it was found outside.
    [[nodiscard]] bool ListBoxTimerEnabled() const;
    [[nodiscard]] bool MouseTimerEnabled() const;

    // The engine interface.
    virtual void SetBrowserEnabled(bool /*aValue*/) {}
    virtual void SetBrowserVisible(bool /*aValue*/) {}
    [[nodiscard]] virtual bool BrowserEnabled() const { return false; }
    virtual void SetInitialURI(const QString& aValue) { FInitialURI = aValue; }
    [[nodiscard]] virtual QString InitialURI() const { return FInitialURI; }
    [[nodiscard]] virtual QString TextString() const { return {}; }
    // The page's feed at aIndex; both empty when out of range.
    virtual void GetFeedInfo(int32_t aIndex, QString& aURI, QString& aTitle) const;
    // How many feeds the shown page announces; none in the base.
    [[nodiscard]] virtual int32_t FeedItemsCount() const { return 0; }
    [[nodiscard]] virtual int32_t FindFeedInfo(const QString& aTitle) const;
    [[nodiscard]] virtual QString RenderingEngine() const { return {}; }
    [[nodiscard]] virtual QString ProxyInfo() const { return {}; }

    // Ctrl+D and the star of the address edit: the engines bookmark the shown page
    // (AddBookmarkWithFolder), then show by the star that it is bookmarked.
    virtual void ButtonBarAddBookmark() {}
    // "Add this page to the Speed Dial" at a dial position, from 0: the engine's AddToSpeedDial.
    virtual void ButtonBarAddSpeedDial(int32_t aPosition);
    virtual void ButtonBarClearPrivData(QObject* aSender, int32_t aTag);
    virtual void ButtonBarStop(QObject* aSender);
    // Hides the lists and opens the address as the user's own navigation.
    virtual void ButtonBarGo(QObject* aSender, const QString& aURI);
    // Searches the web for aQuery in this tab, with the engine chosen in the search edit's menu.
    virtual void ButtonBarSearchQuery(QObject* aSender, const QString& aQuery);
    virtual void ButtonBarBack(QObject* aSender);
    virtual void ButtonBarForward(QObject* aSender);
    virtual void ButtonBarReload(QObject* aSender);
    virtual void ButtonBarHome(QObject* aSender);
    virtual void ButtonBarSearch(QObject* /*aSender*/) {}
    virtual void ButtonBarServerInfo(QObject* aSender);
    // The page's feeds, as a list under the address; the one chosen is subscribed to.
    virtual void ButtonBarFeed(QObject* aSender);
    // Filter index 2 (Internet shortcuts) and ".url" files open the shortcut's address, any other
    // file loads.
    virtual void ButtonBarOpenFile(QObject* aSender, const QString& aFileName, int32_t aFilterIndex);
    // Index 1 the page as HTML, index 2 an Internet shortcut.
    virtual void ButtonBarSaveFile(QObject* /*aSender*/, const QString& /*aFileName*/,
                                   int32_t /*aFilterIndex*/) {}
    virtual void ButtonBarPrint(QObject* /*aSender*/) {}
    virtual void ButtonBarPrintToPDF(QObject* /*aSender*/) {}
    virtual void ButtonBarPrintPreview(QObject* /*aSender*/) {}
    virtual void ButtonBarIntSettings(QObject* aSender);
    virtual void ButtonBarAdvSettings(QObject* aSender);
    virtual void ButtonBarIncZoom(QObject* /*aSender*/) {}
    virtual void ButtonBarDecZoom(QObject* /*aSender*/) {}
    virtual void ButtonBarResetZoom(QObject* /*aSender*/) {}
    virtual void ButtonBarInspectElement(QObject* /*aSender*/) {}
    virtual void ButtonBarViewSource(QObject* /*aSender*/) {}
    virtual void ButtonBarGetMIBooleanValue(QObject* /*aSender*/, int32_t /*aTag*/, bool& aValue) {
        aValue = false;
    }
    // Announces that the tab is private.
    virtual void ButtonBarHatClick(QObject* aSender);
    virtual void ButtonBarSaveAsImage(QObject* /*aSender*/) {}
    virtual void ButtonBarDownloads(QObject* aSender);
    // The search edit's text changed: with the hub's suggestion service on, a text of more than two
    // characters (trimmed) is sent for suggestions, a shorter one closes the lists.
    virtual void ButtonBarSearchQueryChange(QObject* aSender);

    virtual void AutoFillListClick(QObject* aSender);
    virtual void WarningCloseClick(QObject* aSender);
    // Allows the held-back address for the rest of the run and opens it.
    virtual void WarningIgnoreClick(QObject* aSender);
    virtual void SpeedDialConfiguration(QObject* /*aSender*/) {}
    // The explorer's add row: the folder selector, at the folder on show, takes the page.
    virtual void AddBookmarkToExplorerFolder();
    // Whether the engine opens a scheme of the scheme table itself; see TSchemeCheck.
    [[nodiscard]] virtual bool IsSchemeHandled(int32_t aScheme) const;
    // Hides or shows the button bar and the tab row as the enclosing browser tab leaves or enters
    // full screen, then asks the tab body to switch.
    virtual void BrowserSwitchToFullScreen();
    // The main window has left full screen: the bars this panel hid for it show again.
    virtual void LeftFullScreen();
    // Opens an address of an outside scheme in a tab of the kind that serves it (a chat tab for
    // irc, a Telnet tab ...), once the navigation that found it is over.
    virtual void PendingTaskNewTab(const QString& aURL);
    [[nodiscard]] virtual bool AddToSpeedDial(int32_t /*aPosition*/) { return false; }
    virtual void ShowConfigDialog(bool /*aDefaultPage*/, int32_t /*aTabIdx*/) {}
    [[nodiscard]] virtual bool LoadFromFile(const QString& /*aFileName*/) { return false; }
    [[nodiscard]] virtual bool RemovePageID(int32_t /*aPageID*/) { return false; }
    [[nodiscard]] virtual bool SwitchDevTools() { return false; }
    // Runs on the thread that wrote ResourceInfo, after the lock was left.
    virtual void PendingTaskResourceInfo() {}
    // The base clicks the reload button and ignores the flag.
    virtual void BrowserRefresh(bool aIgnoreCache);
    virtual void BrowserSearchNext();
    virtual void HideWebBrowser() {}
    virtual void ShowWebBrowser() {}
    [[nodiscard]] virtual bool IncZoomStep() { return false; }
    [[nodiscard]] virtual bool DecZoomStep() { return false; }
    [[nodiscard]] virtual bool IncZoomPct() { return false; }
    [[nodiscard]] virtual bool DecZoomPct() { return false; }
    [[nodiscard]] virtual bool ResetZoomStep() { return false; }
    // Shows the warning for the held-back address and the kind of list (1 phishing list, 2 safe
    // browsing) in front of the page area.
    virtual void ShowWarning(const QString& aURL, int32_t aType);
    virtual void HideWarning();
    [[nodiscard]] bool WarningVisible() const;
    // Asks the hub for the verdicts of FSuspiciousHashes on FPendingApprovalURI; the address opens
    // again once they are in. When they cannot be asked, the warning holds the page back.
    void RequestFullHashes();
    // The speed dial in place of the page (made when first shown): shown in front with its entries
    // read anew, or hidden behind.
    virtual void ShowSpeedDial();
    virtual void HideSpeedDial();
    [[nodiscard]] virtual bool SpeedDialVisible() const;

    // The speed dial.
    // When it is shown: hides it and shows the engine's view. Engines call it before they load.
    void LeaveSpeedDial();
    // What a new tab starts with, by the hub's NewBrowserTab setting: 0 (and without a hub) the
    // engine's home (ButtonBarHome), 1 the speed dial in place of the engine's view, any other value
    // about:blank.
    void LoadNewTabPage();
    // Opens the entry at aPosition in this tab (not as the user's own typing), leaving the speed
    // dial; false when the hub has no entry there.
    [[nodiscard]] bool OpenSpeedDialURI(int32_t aPosition);
    // The button bar's speed-dial menu, and the speed dial when it is shown, read the entries anew.
    void RefreshSpeedDial();
    // After a change to the entries. The other tabs' speed dials read them when they are next shown.
    void RequestSpeedDialRefresh();
    // nullptr until the speed dial was first shown.
    [[nodiscard]] TSpeedDialPanel* SpeedDialPanel() const { return FSpeedDialPnl; }

    // Checks for navigation.
    // A scheme the user's protocol list names goes outside; see TSchemeCheck.
    [[nodiscard]] TSchemeCheck::TOpener CanOpenScheme(const QString& aURI) const;
    // Whether aURI goes outside only because the protocol list names its scheme.
    [[nodiscard]] bool TakenByProtocolList(const QString& aURI) const;
    // For an address of an outside scheme (CanOpenScheme Outside), after the engine cancelled its
    // navigation, as TSchemeHandlerDecision decides: a tab of this program (PendingTaskNewTab), or
    // the program of the protocol list or of the desktop, started with the address as one argument
    // of its own, never through a shell, only after the user agreed to that program; a program for
    // an unlisted scheme while unknown protocols are blocked is not started, and the user is told.
    // True when the program was started: the engine starts nothing itself. The question is modal,
    // so an engine calls this from a posted step, never inside the callback in which its browser
    // asks about the navigation.
    [[nodiscard]] bool HandleSchemeURI(const QString& aURI);
    // The user's answer to starting aProgramName for aURI; the base asks in a question box.
    [[nodiscard]] virtual bool ConfirmSchemeHandler(const QString& aURI, const QString& aProgramName);
    // Tells the user that no program starts for aURI, as its scheme is not in the protocol list and
    // unknown protocols are blocked; the base shows a box.
    virtual void ShowSchemeBlocked(const QString& aURI, const QString& aScheme);
    // The user's protocol list and "Block execution of unknown protocols", read from the hub (an
    // empty list and no blocking without one).
    struct TUserProtocols {
        std::shared_ptr<const TProtocolList> Protocols;
        bool BlockUnknown = false;
    };
    [[nodiscard]] virtual TUserProtocols UserProtocols() const;
    // Where the program of a scheme is looked up, and how it is started (tests give their own).
    void SetSchemeHandlerLookup(std::unique_ptr<TSchemeHandlerLookup> aLookup);
    void SetProgramStarter(TProgramStarter aStarter);

    // Files and the command-line parameter.
    // Opens the address of a shortcut (file, http and https) or loads the file; the result of
    // OpenURI, false when the file was loaded.
    [[nodiscard]] bool OpenFileOrShortcut(const QString& aFileName);
    [[nodiscard]] bool SaveInternetShortcut(const QString& aFileName, const QString& aURL);

    // Bookmarks a page (an empty title takes the address) in the folder the user picks in the
    // bookmark folder selector, then refreshes the window's bookmark explorers. False for an empty
    // address, without a hub, when the user cancelled or the store did not take it.
    [[nodiscard]] bool AddBookmarkWithFolder(const QString& aURI, const QString& aTitle, uint64_t aIconHash);
    // Subscribes to a feed the page announces, in the feed folder the user picks through the
    // program's subscriber; without one the feed's address opens in this tab. Nothing for an empty
    // address.
    void SubscribeToFeed(const QString& aURI, const QString& aTitle);
    // The address edit's feed icon shows while the page announces feeds (FeedItemsCount).
    void RefreshFeedIcon();
    // The star of the address edit is lit (a click bookmarks the page) while aURI is a web address
    // that no bookmark has; unlit without a hub. The store is asked on a loader thread: the star
    // stays unlit until it answers.
    void CheckBookmarkedURI(const QString& aURI);
    // From a check of a web address until the store's answer.
    [[nodiscard]] bool CheckingBookmark() const {
        return FBookmarkCheck != nullptr && FBookmarkCheck->Waiting();
    }

    // The button bar; false when its address is already aURI (exact), there is none, or the user is
    // typing into its address edit (the typed text stays).
    [[nodiscard]] bool UpdateButtonBarURI(const QString& aURI);
    void SetBackForwardEnabled(bool aBack, bool aForward);
    void UpdateButtonBar();
    void HideButtonBar();
    void ShowButtonBar();
    [[nodiscard]] TButtonBar* ButtonBar() const { return FButtonBar; }
    // The panel's area below the button bar, where an engine puts its view.
    [[nodiscard]] QRect BrowserRect() const;
    // The web bookmarks of the tab; nullptr without a hub.
    [[nodiscard]] TWebBookmarks* WebBookmarks() const { return FWebBookmarks; }

    // Clicks of the button bar's buttons, as if the user had clicked them.
    void BrowserBack();
    void BrowserForward();
    void BrowserStop();
    void BrowserHome();
    void BrowserDownloads();
    void BrowserFavorites();
    void BrowserPrint();
    void BrowserSearch();
    void BrowserAddBookmark();

    // The keyboard to the address or search edit, its text selected. At once, not posted: keys
    // typed right after the shortcut are already queued behind it and must land in the edit.
    void FocusAddressBar();
    void FocusSearchBar();
    // Post the panel's own messages; any thread; nothing without a window.
    void SendBrowserHome();
    void SendBrowserSwitchToFullScreen();
    void SendAddBookMark();
    // The panel's window, which the hub's and the keys' messages reach.
    [[nodiscard]] plat::HWND Handle() const;

    // Forwarded to the enclosing web tab page; false outside one.
    [[nodiscard]] bool RequestNewTab_Whois(const QString& aDomain);
    [[nodiscard]] bool RequestNewTab_DNS(const QString& aDomain);
    void ClosePageID(int32_t aPageID);

    // The hub's answers for this panel.
    [[nodiscard]] int32_t PopUpBlocker() const;
    [[nodiscard]] bool PopUpsAsTabs() const;

    // The connection information box.
    virtual void ShowExternalIPInfo(const QString& aIP);
    // Asks the hub for the external address, which the connection information box shows when the
    // answer is in (0x8430); false when nothing was asked (no hub or no service address).
    [[nodiscard]] bool RequestExternalIPInfo();
    // The text of the connection information box, four lines.
    [[nodiscard]] QString ExternalIPInfoText(const QString& aIP) const;

    // Any thread: the text of the last request answered for this panel (the external address).
    [[nodiscard]] QString ResourceInfo() const;
    void SetResourceInfo(const QString& aValue);

    // The private-data deletion the engines' replies complete.
    [[nodiscard]] TPrivDataDeletion& PrivDataDeletion() { return FPrivDataDeletion; }

    [[nodiscard]] uint32_t WebBrowserID() const { return FWebBrowserID; }
    [[nodiscard]] const QString& BlockedURI() const { return FBlockedURI; }
    [[nodiscard]] int32_t WarningType() const { return FWarningType; }

protected:
    void CreateObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;
    // The panel hid its bars for the main window's full screen, and shows them when it leaves.
    [[nodiscard]] bool BarsHiddenForFullScreen() const { return FBarsHiddenForFullScreen; }
    void SetBarsHiddenForFullScreen(bool aValue) { FBarsHiddenForFullScreen = aValue; }

    // The tab reads its address from the command line and has not yet: CheckParameters will open it.
    [[nodiscard]] bool ParametersToRead() const;

    // Messages of the panel's window; engines add theirs and call the base for the rest.
    virtual plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    [[nodiscard]] QString Text(int32_t aIndex) const;

    QString FPendingApprovalURI;
    uint32_t FPendingApprovalID = 0;
    QStringList FSuspiciousHashes;
    QString FBlockedURI;
    int32_t FWarningType = 0;

private:
    // The bookmarks button and its explorer, once both the button bar and the hub exist.
    void BindWebBookmarks();
    // The store notes first that the question was asked, so that no other tab asks; a store that
    // does not take the note (the hub still starting) leaves the question to a later tab.
    void OfferBookmarkImport();
    // The manager saved: the explorers and the speed dial show what it stored.
    void BookmarksManaged();
    // The store's answer about aURI, the address checked last.
    void ShowBookmarkedState(const QString& aURI, bool aBookmarked);
    // Below the button bar, the docked explorer included.
    [[nodiscard]] QRect PageArea() const;
    void PlaceWarning();
    // A full-hash request ended with the element's status.
    void SafeBrowsingAnswered(uint32_t aID, uint8_t aStatus);

    void BindButtonBar();
    void CreateSpeedDial();
    void BindSpeedDial();
    void OpenSpeedDialInNewTab(int32_t aPosition, int32_t aPageType);
    void ChangeSpeedDialImage(int32_t aPosition, int32_t aUsedImg);
    void SelectSpeedDialImage(int32_t aPosition);
    void PlaceSpeedDial();
    // Before aShown shows: the floating bookmark explorer and the other lists close.
    void HideOtherPanels(const TWebPanelList* aShown);
    void SuggestionsAnswered();
    void ChooseSuggestion(int32_t aRow);
    void ChooseFeed(int32_t aRow);
    void RunMenuCommand(TButtonBarMenus::TCommand aCommand);
    void ApplyVisibleButtons();
    void FocusEdit(QWidget* aEdit);
    bool PostToSelf(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0);
    [[nodiscard]] QString BarHost() const;

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    TButtonBar* FButtonBar = nullptr;           // a child
    TWebPanelList* FAutoCompleteList = nullptr; // a child
    TWebPanelList* FHistoryList = nullptr;      // a child
    TWebPanelList* FSuggestionsList = nullptr;  // a child
    TWebPanelList* FFeedInfoList = nullptr;     // a child
    TWebPanelListCloser* FListCloser = nullptr; // a child, watching the four lists
    TSpeedDialPanel* FSpeedDialPnl = nullptr;   // a child
    TSafeBrowsingWarning* FWarning = nullptr;   // a child, made when first shown
    TWebBookmarks* FWebBookmarks = nullptr;     // a child, made with the hub
    // Made at the first check of a web address, for the store of the hub at that time.
    std::unique_ptr<TBookmarkedAddressCheck> FBookmarkCheck;
    const TBookmarkAccess* FBookmarkCheckStore = nullptr;
    // The search text of the last suggestion request, and the requests not answered yet: an answer
    // counts only for the last request while the text is still the same.
    QString FSuggestionQuery;
    int32_t FPendingSuggestions = 0;
    // The external-address request's owner on the hub's side, and the request while it runs.
    std::unique_ptr<TWebPanelResourceOwner> FResourceOwner;
    uint32_t FExternalIPRequestID = 0;
    std::unique_ptr<TSchemeHandlerLookup> FSchemeHandlerLookup;
    TProgramStarter FProgramStarter;
    mutable TCriticalSectionWrapper ResourceInfoCS;
    QString FResourceInfo;
    QString FInitialURI;
    TPrivDataDeletion FPrivDataDeletion;
    uint32_t FWebBrowserID = 0;
    bool FVisibleButtons = true;
    bool FBarsHiddenForFullScreen = false;
    bool FShowAdvancedCfg = true;
    bool FPrivateMode = false;
};
