#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include <QStringList>
#include <QWidget>

#include "app/TestFetch.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/MainWindowCoreServices.h"
#include "platform/base/WinTypes.h"
#include "shell/FullScreenHost.h"

class QBoxLayout;
class QUrl;
class TBkgBrowser;
class TBrowserCloseSequence;
class TBrowserTabBody;
class TBrowserTabHeader;
class TCoreCloseSteps;
class TDownloadFormViewer;
class TDownloadManager;
class TFeedStoreSubscriptions;
class TProgramFeedStore;
class TProgramMailStore;
class TProgramNewsStore;
class TFullScreenState;
class TImgLibrary;
class TKeyboardShortcuts;
class TMainTrayIcon;
class TSelectedPageCommands;
class TLibraryIconSource;
class TLoaderPanel;
class TSettingsFormPlacementStore;
class TSettingsStore;
class TSharedPrivateContext;
class TStoreJobAccounts;
class TProfileURLRequestClientSource;
class TProgramCookies;
class TURLRequests;
namespace plat {
class TMessageReceiver;
}

// The main window core: the one child of the main window. It owns the hub and drives the start-up
// by the hub's messages to its window: a loader shows the readiness so far and the stores' loader
// texts, full readiness closes the loader and opens the first tabs (from the command line or the
// settings), a component that fails is reported in an error box and closes the main window. It
// also opens the tabs a second start hands over, and saves and closes its tabs before it lets the
// main window close.
class TProgramChromiumSettings;
class TProgramTor;

class TTabbedBrowser : public QWidget, public TMainWindowCoreServices, public TFullScreenHost {
    Q_OBJECT

public:
    explicit TTabbedBrowser(QWidget* aParent = nullptr);
    // Stops the hub's threads first, waiting for them within the hub's limit.
    ~TTabbedBrowser() override;

    // Builds what the core owns and starts the hub; called once by the main window while it is
    // created. The tabs follow once the Chromium runtime's context has started the engine browsers
    // (see EnsureTabs); without a runtime they are made here.
    void AfterCreation();
    // Whether the main window may close now: one pass of the close sequence. The first call starts
    // closing the tabs and answers false; the core emits CloseStateChanged whenever another pass is
    // due and answers true in the last. When the close was not forced (aMustClose false) the core
    // closes the main window itself for each further pass.
    [[nodiscard]] bool CloseQuery(bool aMustClose);
    // The command-line parameters (without the program) that the first tabs open once the hub is
    // ready; kept until the tabs are made.
    void SetStartParameters(const QStringList& aParameters);
    // A tab was added: a close the user interrupted is over.
    void ResetBrowserStatus();
    // Opens the tabs of what a second start handed over (parameters separated by carriage returns).
    void ProcessParameter(const QString& aParameter);
    // The hub decides; false while there is no hub.
    [[nodiscard]] bool MainFormCanResize(int aNewWidth, int aNewHeight) const;
    // The main window moves; no tab content needs to know yet.
    void NotifyMoveOrResizeStarted();
    // The main window was minimised, or restored from minimised; noted once the core is created.
    void ApplicationMinimized();
    void ApplicationRestored();
    [[nodiscard]] bool AppMinimized() const { return FAppMinimized; }
    // The main window's size, place or state changed. Once the first tabs have replaced the loader, the
    // hub's settings keep its state (0 normal, 1 minimised, 2 maximised or full screen) and, in the
    // normal state only, its bounds; so the bounds kept are always the last normal ones.
    void MainFormResized();
    // Null before AfterCreation and once the hub has begun to shut down.
    [[nodiscard]] TDownloadManager* DownloadManager() const { return FDownloadManager; }
    // Null once the hub is ready and the loader has closed.
    [[nodiscard]] TLoaderPanel* Loader() const { return FLoader; }
    // Null until the tabs are made (see EnsureTabs) and once they have closed.
    [[nodiscard]] TBrowserTabHeader* TabHeader() const { return FTabHeader; }
    [[nodiscard]] TBrowserTabBody* TabBody() const { return FTabBody; }
    [[nodiscard]] plat::HWND Handle() const { return FHandle; }
    // The numbered icons of the set the settings chose; null before AfterCreation.
    [[nodiscard]] const TImgLibrary* ImgLibrary() const { return FImgLibrary.get(); }

    // 1 enters full-screen mode, 2 leaves it, any other value toggles; false when nothing changed.
    // Whatever hid the tab strip and the web tabs' bars, the windowed mode shows them again.
    bool SwitchToFullScreen(int32_t aAction) override;
    [[nodiscard]] bool IsFullScreen() const override;
    // The tab strip; it shows only once the loader has given way to the first tabs.
    [[nodiscard]] bool VisibleTabs() const override { return FVisibleTabs; }
    void SetVisibleTabs(bool aValue) override;
    // The selected tab as the shortcuts, the wheel and the menus reach it.
    [[nodiscard]] TSelectedPageCommands& Commands() const { return *FCommands; }
    // Null before AfterCreation.
    [[nodiscard]] const TMainTrayIcon* TrayIcon() const { return FTrayIcon.get(); }

    // The main window's title while the selected tab has aCaption: the caption, then the program's
    // name; the name alone without a caption.
    [[nodiscard]] static QString WindowTitleFor(const QString& aCaption);
    // The text of the error box for the component whose readiness bit failed.
    [[nodiscard]] static QString InitializationErrorText(uint32_t aFailedBit);

    [[nodiscard]] plat::HWND CoreWindowHandle() const override { return FHandle.load(); }
    // No tab header exists yet to tear pages down.
    [[nodiscard]] bool DestroyingBrowser() const override { return false; }
    void ReleaseDownloadManager() override { FDownloadManager = nullptr; }
    // The panel updates of scheduled checks reach the tab body on the GUI thread; any thread.
    [[nodiscard]] bool PostBrowserTabBodyMessage(plat::UINT aMsg, plat::WPARAM aWParam,
                                                 plat::LPARAM aLParam) override;
    // Hands a web address's download to the background browser once it has loaded, on the
    // user-interface thread; false for other schemes and while there is no browser to take it (the
    // hub's own worker then fetches it). Any thread.
    bool StartDownload(const QString& aURL) override;
    // A save dialog in the downloads folder; a file of the chosen name is kept, and the hub numbers
    // the new one's name.
    QString AskDownloadPath(const QString& aDirectory, const QString& aFileName) override;
    // In the notification area; nothing where the desktop has none.
    void ShowBalloon(const QString& aTitle, const QString& aText, uint32_t aTimeoutMs) override;
    // Shows the downloads window, or brings it to the front.
    void ShowDownloadForm();
    // Null before AfterCreation.
    [[nodiscard]] TDownloadFormViewer* DownloadFormViewer() const { return FDownloadFormViewer.get(); }
    void QuestionsPending() override;
    // Asks the user, and on a yes hands the file to the desktop's handler of its kind; a program is
    // never started from here, and the file keeps its permissions and its mark of origin.
    void OfferToOpenDownload(const QString& aPath) override;
    // How a finished download is offered: the yes-or-no question and the desktop's opener (tests
    // give fakes, so that nothing asks and no program starts).
    struct TDownloadOpening {
        std::function<bool(const QString& aCaption, const QString& aText)> Ask;
        std::function<bool(const QUrl& aLocation)> Open;
    };
    void SetDownloadOpening(TDownloadOpening aOpening) { FDownloadOpening = std::move(aOpening); }
    // Fetches aURL in the background for the page aPageID, whose connection information box then
    // shows the text; the newest address asked for wins. False without a hub or for an empty address.
    [[nodiscard]] bool RequestURL(const QString& aURL, int32_t aPageID);

protected:
    // The tab bar takes no wheel turn itself: the wheel hook's message switches tabs, once.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

Q_SIGNALS:
    void CloseStateChanged();
    // The hub reported full readiness, or that a component failed to start.
    void StartupEnded();

private:
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void ShowLoaderText(int32_t aTextIndex);
    void HubReady();
    void HubFailed(uint32_t aFailedBit);
    // Takes the texts of the language now in force.
    void UpdateTranslation();
    void ReportTestFetch();
    void FinishClosing();
    void CreateProgramTor();
    // The tab strip and the pages, which reach the hub as they go: always before the hub.
    void DestroyTabs();
    // Another pass of the close sequence is due.
    void CloseAgain();
    [[nodiscard]] bool Closing() const;
    // Asks the user every question the fetch workers wait on, one dialog at a time.
    void AnswerQuestions();
    // The hub's settings: their defaults for this machine and the stored ones, before the hub's
    // threads start; saved when the program closes.
    void LoadSettings();
    void SaveSettings();
    // The main window takes the state and normal bounds the settings kept at the last run; a first
    // run keeps the window's own default placement.
    void ApplyStoredPlacement();
    // Puts the strip on the side its tab position names, across the whole window.
    void DockTabStrip();
    // What the settings give the user interface: the dialogs' placements and the icon set.
    void CreateInterfaceServices();
    // A wheel turn without Ctrl over the tab strip selects the next tab (turned towards the user)
    // or the previous one; aPosition packs the pointer's screen position as the wheel hook posts it.
    void WheelOverTabs(plat::WPARAM aPosition, plat::LPARAM aDelta);
    // Ctrl+wheel (aPercentage with Shift too) zooms the Chromium tab in front.
    void WheelZoom(bool aPercentage, plat::WPARAM aPosition, plat::LPARAM aDelta);
    // The full-screen mode, the shortcuts and the tray icon.
    void CreateWindowServices();
    // Makes the tabs once, with the start parameters and the main menu's hooks. The first window and
    // the runtime's heavy start do not wait for them: they are made while the engine browsers load,
    // or sooner when a hand-over or a close needs them; never again once they have closed.
    void EnsureTabs();
    // The tab strip over the tab body, hidden until the first tabs open.
    void CreateTabs(QBoxLayout& aLayout);
    void CreateMainMenuHooks();
    // A page of the command line is still to open in the first tabs.
    [[nodiscard]] bool CommandLinePagePending() const;
    // Once the Chromium runtime's context is ready: the hidden background browser, and the spare
    // page of a first tab that the command line asks for.
    void CreateEngineBrowsers();
    void CreateBkgBrowser();
    // The clients of the tabs' page resources and the core's background URL requests, all fetching
    // through the hub, registered for the program.
    void CreateURLRequests();
    void ReleaseURLRequests();
    // A background URL request ended with a text: its page shows it.
    void ShowURLRequestResult();
    // The background browser starts a download the hub handed over; one it can no longer take
    // fails, rather than wait for ever.
    void StartBkgDownload(const QString& aURL);
    // A download of the background browser finished: the downloads window flashes when it shows
    // behind another window, else an announcement tells of it.
    void DownloadCompleted(const QString& aFileName);

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::atomic<plat::HWND> FHandle {0};
    // Declared before the hub, which goes first: the page's element observes it.
    std::unique_ptr<TTestFetch> FTestFetch;
    std::unique_ptr<TSettingsStore> FSettingsStore;
    std::unique_ptr<TSettingsFormPlacementStore> FPlacementStore;
    std::unique_ptr<TImgLibrary> FImgLibrary;
    std::unique_ptr<TLibraryIconSource> FIconSource;
    // Outlives the hub, which destroys the window through it as it shuts down.
    std::unique_ptr<TDownloadFormViewer> FDownloadFormViewer;
    // Outlive the hub, whose jobs read them.
    std::unique_ptr<TStoreJobAccounts> FJobAccounts;
    std::unique_ptr<TFeedStoreSubscriptions> FJobFeeds;
    // The fetches file into it; it outlives the hub, which stops them first.
    std::unique_ptr<TProgramMailStore> FMailStore;
    std::unique_ptr<TProgramNewsStore> FNewsStore;
    std::unique_ptr<TProgramFeedStore> FFeedStore;
    std::unique_ptr<TDownloadManager> FDownloadManagerObj;
    // What the core calls; cleared by the hub when it begins to shut down.
    TDownloadManager* FDownloadManager = nullptr;
    TLoaderPanel* FLoader = nullptr;
    TBrowserTabHeader* FTabHeader = nullptr;
    TBrowserTabBody* FTabBody = nullptr;
    // The loader text in force, by number, so that a change of language can take it again.
    int32_t FLoaderTextIndex = -1;
    bool FTestFetchReported = false;
    // The tabs were made; after closing they are not made again.
    bool FTabsCreated = false;
    // The command line's parameters until the tabs take them.
    QStringList FStartParameters;
    // A question dialog is open; questions that come meanwhile wait for it.
    bool FAnsweringQuestions = false;
    bool FCreationComplete = false;
    bool FAppMinimized = false;
    bool FOwnsLookupLists = false;
    bool FVisibleTabs = true;
    std::unique_ptr<TCoreCloseSteps> FCloseSteps;
    std::unique_ptr<TBrowserCloseSequence> FCloseSequence;
    // Goes before the close sequence it reports to.
    std::unique_ptr<TBkgBrowser> FBkgBrowser;
    // The background browser has loaded and takes downloads; read on any thread.
    std::atomic<bool> FBkgBrowserTakesDownloads {false};
    TDownloadOpening FDownloadOpening;
    // The cookie viewer's way to the background browser; goes before it.
    std::unique_ptr<TProgramCookies> FProgramCookies;
    std::unique_ptr<TSharedPrivateContext> FPrivateContext;
    // Go before the hub, whose calls they make.
    std::unique_ptr<TProfileURLRequestClientSource> FURLRequestSource;
    std::unique_ptr<TURLRequests> FURLRequests;
    // The program's own tor; reads the hub's settings, so it goes before the hub.
    std::unique_ptr<TProgramTor> FProgramTor;
    // What the main menu's Chromium settings entry applies after OK.
    std::unique_ptr<TProgramChromiumSettings> FChromiumSettings;
    bool FMustClose = false;
    std::unique_ptr<TSelectedPageCommands> FCommands;
    std::unique_ptr<TFullScreenState> FFullScreen;
    std::unique_ptr<TKeyboardShortcuts> FShortcuts;
    std::unique_ptr<TMainTrayIcon> FTrayIcon;
};
