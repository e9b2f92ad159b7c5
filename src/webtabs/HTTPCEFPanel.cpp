/*
 * Runs one Chromium tab: it builds the browser and the bars around it, turns the engine's
 * callbacks into tab state, and carries out commands from the button bar, menus and dialogs. Most
 * callbacks record what changed in FPageInfo and note a task in FPendingTasks; a posted drain
 * message then runs FDrain, which works on this panel as its target. Other work that has to wait
 * for a callback to return is posted to the panel's window and done in WindowProc. Start-up leads
 * from CreateObjects through CreateWebBrowser and CompleteInitialization to TabReady, where the
 * tab's task decides what to load. Closing starts in CloseQuery, waits for the browser's
 * OnBeforeClose and ends in DestroyObjects, whose order follows who uses whom.
 */
#include "webtabs/HTTPCEFPanel.h"

#include <optional>
#include <utility>

#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>

#include "broker/addresses/HostListAccess.h"
#include "broker/announcer/AnnouncementQueue.h"
#include "broker/downloads/DownloadAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/logins/LoginManagerAccess.h"
#include "broker/road/PanelRequestAccess.h"
#include "broker/stores/SpeedDialAccess.h"
#include "broker/stores/StoreRequestAccess.h"
#include "broker/settings/HubSettings.h"
#include "core/URI.h"
#include "core/text/TextHelpers.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/CefPagePrinter.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/cef/CEFLinkedWindowParent.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/Chromium.h"
#include "platform/cef/CefFrameRef.h"
#include "platform/cef/CefNavigationEntry.h"
#include "platform/cef/CefViewEventTap.h"
#include "shell/SaveFailureNotice.h"
#include "shell/SpeedDialSnapshot.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "shell/ButtonBar.h"
#include "shell/settings/CEFConfigDlg.h"
#include "shell/settings/CEFConfigDlgLauncher.h"
#include "shell/ButtonBarMenus.h"
#include "shell/CertErrorFrmViewer.h"
#include "shell/DomainEditorLauncher.h"
#include "shell/PageKinds.h"
#include "shell/PopupTabs.h"
#include "shell/PanelIconSource.h"
#include "storage/SpeedDialItem.h"
#include "ui/Align.h"
#include "ui/CustomInputQueryFrmViewer.h"
#include "ui/DrawingRoutines.h"
#include "ui/GripSplitter.h"
#include "ui/URIEditEx.h"
#include "webtabs/CEFBrowseRules.h"
#include "webtabs/CEFClientCertificate.h"
#include "webtabs/CEFContextMenu.h"
#include "webtabs/CEFMenuCommands.h"
#include "webtabs/CEFDevToolsPanel.h"
#include "webtabs/CEFDownloadBinding.h"
#include "webtabs/CEFLoginFill.h"
#include "webtabs/CEFPopupWindow.h"
#include "webtabs/CEFEngineConfig.h"
#include "webtabs/CoreTor.h"
#include "webtabs/CEFFindBar.h"
#include "webtabs/CEFIconQueue.h"
#include "webtabs/CEFIconQueueClient.h"
#include "webtabs/CEFKeyShortcuts.h"
#include "ui/TabPage.h"
#include "webtabs/CEFLoadErrors.h"
#include "webtabs/CEFNavigationRules.h"
#include "webtabs/CEFPageFinder.h"
#include "webtabs/CEFPageQuestions.h"
#include "webtabs/CEFPageScan.h"
#include "webtabs/CEFPageInfo.h"
#include "webtabs/CEFPrivateContext.h"
#include "webtabs/CEFStatusBar.h"
#include "webtabs/CEFStatusBarMenus.h"
#include "webtabs/CEFTabDownloads.h"
#include "webtabs/CEFPageSave.h"
#include "webtabs/CookieViewerLauncher.h"
#include "webtabs/CoreCookies.h"
#include "webtabs/HTTPCEFThread.h"
#include "webtabs/HubIconStore.h"
#include "webtabs/PendingCEFRscItem.h"
#include "webtabs/PendingURLRequestItem.h"
#include "webtabs/WebPagePermissions.h"
#include "webtabs/WebTabsLog.h"

namespace {

// These numbers are keys for the translations, read through Text() or
// GlobalTranslations().GetItem(). A wrong number still compiles and simply shows another text, so
// each one has to match the translation table.
constexpr int32_t PrivateModeText = 1622;
constexpr int32_t TextDocument = 204;
constexpr int32_t TextBlockedPopup = 1574;
constexpr int32_t TextPNGFiles = 696;
constexpr int32_t TextSaveFile = 1217;
constexpr int32_t TextSavingImage = 398;
constexpr int32_t TextPrintToPDF = 1373;
constexpr int32_t TextPDFCreated = 1374;
constexpr int32_t TextPDFFailed = 1375;
constexpr int32_t TextPDFFiles = 1376;
constexpr int32_t TextReload = 1144;
constexpr int32_t TextConfigurationHasBeenUpdated = 1256;
constexpr int32_t TextChangesNextRun = 1257;
constexpr int32_t TextConfigurationUpdated = 1258;
constexpr int32_t TextClose = 1011;
constexpr int32_t TextNotAvailable = 1494;
constexpr int32_t TextTorConnecting = 1773;
constexpr int32_t TextTorConnected = 1774;
constexpr int32_t TextTorConnectError = 1776;
// The Tor icon's menu items, by their text numbers.
constexpr int32_t TextZoom = 1465;
// BindTorMenu compares these with the number each action of the Tor menu carries, so they tie a
// command to its menu item as well as naming a text. The log and warning numbers also serve as the
// titles of their message boxes.
constexpr int32_t TextTorShowLog = 1784;
constexpr int32_t TextTorChangeIP = 1785;
constexpr int32_t TextTorShowWarnings = 1791;
constexpr int32_t TextTorRequestBridge = 1786;
// The Tor Project's page that hands out bridges.
constexpr const char16_t* TorBridgePage = u"https://bridges.torproject.org/options";
constexpr int32_t TextTorSettings = 164;
// The menus keep each item's text number under this name.
constexpr const char* MenuTextProperty = "TextNumber";
// Shown in place of the address while the program names no external-address service.
constexpr const char16_t* NoExternalIPService = u"No external address service is set";
// The find bar's height at 96 dots per inch.
constexpr int32_t SearchBarHeight = 28;

// The browser id keeps the names of different tabs apart. Id 7 with the suffix "_peta_mutex" gives
// "Corvalune7_peta_mutex". CreateObjects may call this only after the base has assigned the id.
QString LockName(uint32_t aBrowserID, const char* aSuffix) {
    return QStringLiteral("Corvalune") + QString::number(aBrowserID) + QLatin1String(aSuffix);
}

// The login manager's answer continues or cancels the browser's request.
TLoginManager::TAnswer LoginAnswerTo(const plat::ICefAuthCallback& aCallback) {
    // The callback is captured by value, so the returned answer holds its own handle on it and can
    // be called long after the engine's event has returned, for instance when the user finishes a
    // login dialog.
    return [aCallback](bool aGiven, const QString& aUsername, const QString& aPassword) {
        if (aGiven)
            aCallback->Cont(aUsername, aPassword);
        else
            aCallback->Cancel();
    };
}

} // namespace

// The browser and the bars are not made here but in CreateObjects, so until then the members
// behind the getters are null and the getters answer with defaults. FPrivateData gets its deletion
// helper and the function that reports the outcome; the report may come much later, through
// WindowProc.
THTTPCEFPanel::THTTPCEFPanel(QWidget* aParent)
    : TWebPanel(aParent),
      FPrivateData(PrivDataDeletion(), [this](bool aAnyFailed) { ShowPrivateDataResult(this, aAnyFailed); }) {
    // The bar offers no advanced settings in a Chromium tab.
    SetShowAdvancedCfg(false);
    // The panel paints itself white where no browser view covers it, such as before the browser
    // exists. Qt ignores the palette's window colour on a child widget unless the background is
    // filled automatically.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

THTTPCEFPanel::~THTTPCEFPanel() {
    // Called from a destructor, this reaches the version of this class and not one of a derived
    // class. A panel whose objects were not created comes through here too, which is one reason
    // why DestroyObjects tests its members before using them.
    DestroyObjects();
}

// The order matters. The base comes first because the lock names need its browser id. The page
// information and the pending tasks must exist before the browser, since its event handlers use
// them without a null test. The bars come before the browser because its container is a child of
// the page area CreateBars makes.
void THTTPCEFPanel::CreateObjects() {
    // The base makes the button bar and gives the tab its browser id.
    TWebPanel::CreateObjects();
    FPageInfo = std::make_unique<TCEFPageInfo>(LockName(WebBrowserID(), "_brin_mutex"));
    FPendingTasks = std::make_unique<TCEFPendingTasks>(LockName(WebBrowserID(), "_peta_mutex"));
    FDrain = std::make_unique<TCEFTaskDrain>(*FPendingTasks, static_cast<TCEFDrainTarget&>(*this));
    // The pending tasks need a window to post their drain message to; WindowProc receives it and
    // runs FDrain. DestroyObjects sets the window back to 0 to cut that path.
    FPendingTasks->SetWindow(Handle());
    TWebPanel::SetBackForwardEnabled(false, false);
    ShapeConfigMenu();
    BindTorMenu();
    CreateBars();
    // Without a hub the icon queue still exists but gets no store. Code that uses the queue
    // therefore tests FIconQueue alone and need not know whether there is a store behind it.
    THubAccess* hub = DownloadManager();
    FIconQueue = std::make_unique<TCEFIconQueue>(
        hub != nullptr ? std::make_unique<THubIconStore>(*hub) : nullptr, Handle());
    // The program's client fetches the page's icons through the tab's profile, the way its pages
    // go (proxy and Tor included); tests give their own.
    if (!FURLRequestClient)
        FURLRequestClient = TCEFIconQueueClient::FromProgram(*FIconQueue, PrivateMode());
    // The queue and its client refer to each other, so the queue is made first, the client is
    // built on it, and only then is it handed over. A client set earlier through
    // SetURLRequestClient is kept and used in place of the program's own.
    FIconQueue->SetClient(FURLRequestClient);
    CreateWebBrowser();
    // The layout is done last, when the page area, the status bar and the browser's container are
    // all there to be placed.
    LayoutControls();
}

void THTTPCEFPanel::ShapeConfigMenu() {
    // A panel can be without a button bar or its menus, and then there is nothing to shape. The
    // same two-step test guards the other places that reach into the menus.
    TButtonBarMenus* menus = ButtonBar() != nullptr ? ButtonBar()->Menus() : nullptr;
    if (menus == nullptr)
        return;
    THubAccess* hub = DownloadManager();
    // Saving as an image is offered only when a hub is there and its settings have the GPU turned
    // off; the context menu applies the same test. The two print commands are settled later, in
    // OnAfterCreated, when the browser can say whether printing is enabled.
    menus->SetConfigShape({.ShowAdvancedCfg = false,
                           .ShowClearPrivData = true,
                           .ShowCleanPrivDataOptions = true,
                           .ShowSaveAsImage = hub != nullptr && !hub->Settings().Values().CEF.EnableGPU,
                           .ShowPrintPreview = false,
                           .ShowPrintToPDF = true,
                           .ZoomEnabled = true,
                           .InspectEnabled = true});
    // A Chromium tab has one settings dialog.
    menus->SetCommandOffered(TButtonBarMenus::TCommand::AdvSettings, false);
}

// Gives the Tor menu's existing actions their commands. Each action is recognised by the text
// number in its property, not by its position or wording, so the menu may be reordered or
// translated without touching this method.
void THTTPCEFPanel::BindTorMenu() {
    TButtonBarMenus* menus = ButtonBar() != nullptr ? ButtonBar()->Menus() : nullptr;
    QMenu* menu = menus != nullptr ? menus->TorMenu() : nullptr;
    if (menu == nullptr)
        return;
    // The Tor object is looked up when the item is chosen and not when the menu is bound, because
    // it may come or go in between. With no Tor object the box appears with an empty list of
    // lines.
    const auto showLines = [this](int32_t aTitle, bool aWarnings) {
        const TCoreTor* tor = TCoreTor::ProgramTor();
        const QStringList lines = tor == nullptr ? QStringList()
                                  : aWarnings    ? tor->WarningLines()
                                                 : tor->LogLines();
        ShowInfoMessageBox(window(), Text(aTitle), lines.join(u'\n'));
    };
    for (QAction* action : menu->actions()) {
        std::function<void()> command;
        switch (action->property(MenuTextProperty).toInt()) {
        case TextTorShowLog:
            command = [showLines] { showLines(TextTorShowLog, false); };
            break;
        case TextTorShowWarnings:
            command = [showLines] { showLines(TextTorShowWarnings, true); };
            break;
        case TextTorChangeIP:
            command = [] {
                if (TCoreTor* tor = TCoreTor::ProgramTor())
                    static_cast<void>(tor->ChangeIP());
            };
            break;
        case TextTorRequestBridge:
            // A new tab of the kind new web tabs are, in front.
            command = [this] {
                // The parent page is looked up at the moment of the click as well. The cast gives
                // null when the panel sits in some other kind of parent, and the request is then
                // dropped.
                auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
                TBrowserTabBody* body = page != nullptr ? page->BrowserTabBody() : nullptr;
                if (body != nullptr)
                    static_cast<void>(page->RequestNewTab_Web(body->DefaultWebBrowserPageType(),
                                                              QString::fromUtf16(TorBridgePage), QString(),
                                                              QString(), false, false, false));
            };
            break;
        case TextTorSettings:
            command = [this] {
                HideAllPanels();
                ShowConfigDialog(false, TCEFConfigDlg::NetworkTp);
            };
            break;
        default:
            // An action with an unknown number is skipped whole: it is neither enabled nor
            // connected, so it stays as the menu made it. A new Tor command needs a case above, or
            // its item will do nothing.
            continue;
        }
        // The action is enabled only here, once a command has been found for it. The connection
        // below uses this panel as its context, so Qt drops it when the panel is destroyed.
        action->setEnabled(true);
        // The dialogs come once the menu has closed.
        connect(action, &QAction::triggered, this,
                [this, command] { QMetaObject::invokeMethod(this, command, Qt::QueuedConnection); });
    }
}

// Takes the tab apart in an order where a part goes before what it refers to. Pointers are tested,
// reset or set to null along the way, so a tab whose start-up ended early comes through here too.
// A new member has to be placed by the same question: which other parts does it still call or
// observe?
void THTTPCEFPanel::DestroyObjects() {
    // Chromium's events must not reach a tab that is going.
    if (FPendingTasks)
        FPendingTasks->SetWindow(0);
    // The worker stops before the queue and the store go, the bars before the settings and the
    // tab they observe, the developer tools before the page they inspect.
    // The client reports into the queue: it stops its fetches first.
    if (FIconQueue)
        FIconQueue->SetClient(nullptr);
    // The client goes after the queue has let go of it and before the queue itself, because the
    // client was built on a reference to that queue.
    FURLRequestClient.reset();
    FIconQueue.reset();
    if (FDevToolsPanel != nullptr)
        FDevToolsPanel->InspectPage(nullptr);
    // These are raw pointers that other methods test against null, so each is cleared right after
    // its delete. Qt would delete these children with the panel in any case, but too late for the
    // order needed here.
    delete FDevToolsPanel;
    FDevToolsPanel = nullptr;
    delete FDevToolsSplitter;
    FDevToolsSplitter = nullptr;
    delete FFindBar;
    FFindBar = nullptr;
    delete FStatusBar;
    FStatusBar = nullptr;
    FFinder.reset();
    // The tap watches the view inside the browser's container, so it ends before the container is
    // deleted further down.
    FViewTap.reset();
    if (FQuestions)
        FQuestions->CertErrors.Clear();
    {
        // The engine's certificate event fills this record under the same lock. Clearing it drops
        // a request that no selector has taken yet, so that a message still in the queue finds
        // nothing to ask about.
        const std::lock_guard lock(FCertSelectionLock);
        FCertSelectionInfo.Clear();
    }
    // The browser reports its downloads: they end with it.
    if (FDownloads)
        FDownloads->CancelAll();
    // The login filler and the page scan were built on the browser's page in OnAfterCreated, and
    // the scan reports into this panel. They go before the browser takes the page with it.
    FLoginFill.reset();
    FPageScan.reset();
    FWebBrowser.reset();
    // The downloads object is released after the browser, as the browser's events were bound to it
    // and may still report while the browser is being destroyed.
    FDownloads.reset();
    // The container may already be gone, freed by FreeContainer when the browser closed. The
    // guarded pointer is null in that case, and deleting null does nothing.
    delete FWebBrowserContainer.data();
    // The private context outlives the browser that was created in it, so it is let go only now.
    // The tab's own settings follow for a similar reason: the status bar deleted above was given a
    // reference to them.
    FPrivateContext.reset();
    FOwnSettings.reset();
    TWebPanel::DestroyObjects();
}

// Makes the engine object, its container and its bindings first and asks for the browser itself
// last. Each early return through BrowserFailed leaves a tab that shows an explanation and can be
// closed. The call does nothing when an engine object already exists.
void THTTPCEFPanel::CreateWebBrowser() {
    if (FWebBrowser)
        return;
    FWebBrowser = std::make_unique<plat::TChromium>();
    FWebBrowser->setObjectName(QStringLiteral("WebBrowser") + QString::number(WebBrowserID()));
    FWebBrowserContainer = new plat::TCEFLinkedWindowParent(FPageArea);
    FWebBrowserContainer->SetChromium(FWebBrowser.get());
    FWebBrowserContainer->setFocusPolicy(Qt::StrongFocus);
    // The events are bound before CreateBrowser, so that OnAfterCreated and the first load's
    // events find their handlers in place. Initialisation depends on both, and a missed one would
    // leave the tab initialising.
    BindEvents();
    ShowTorState();
    // A pop-up opened as this tab gets its browser from its opener.
    if (DefaultTask() == PageTask::HiddenCEF)
        return;
    // No browser can be made before the program's Chromium core is up with its global context, so
    // this is tested first and counts as a failure rather than something to wait for.
    const plat::TCefApplicationCore* app = plat::GlobalCEFApp();
    if (app == nullptr || !app->GlobalContextInitialized())
        return BrowserFailed();
    // A private tab without the private context must not browse in the ordinary one.
    if (PrivateMode() && !TCEFPrivateContext::Shared(FPrivateContext))
        return BrowserFailed();
    // The settings are copied before the browser is created so that its first page already uses
    // them. The argument false marks this as the initial copy; UpdateCfg passes true for a running
    // browser.
    CopyBrowserConfig(false);
    // FPrivateContext is still null for an ordinary tab, since the test above asks for the shared
    // private context in private mode alone. BrowserProfile reads the same pointer to tell the two
    // kinds of tab apart.
    if (!FWebBrowser->CreateBrowser(FWebBrowserContainer, TabName(), FPrivateContext))
        BrowserFailed();
}

void THTTPCEFPanel::CopyBrowserConfig(bool aUpdate) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || !FWebBrowser)
        return;
    // The target joins the browser object and the profile, because some settings belong to the one
    // and some to the other. The profile is the private one for a private tab.
    TCEFEngineConfigTarget target(FWebBrowser.get(), BrowserProfile());
    hub->Settings().CopyCEFWebBrowserConfig(target, aUpdate);
}

// Gives the profile this tab really browses with, so that settings and the deletion of private
// data act on the right one. It can be null when there is no global context, and callers pass that
// on.
QWebEngineProfile* THTTPCEFPanel::BrowserProfile() const {
    if (FPrivateContext != nullptr)
        return FPrivateContext->Profile();
    const plat::ICefRequestContext global = plat::TCefRequestContextRef::Global();
    return global != nullptr ? global->Profile() : nullptr;
}

// Runs when the program's settings have changed. The proxy type may be among them, so the Tor icon
// is refreshed after the copy. An exception is logged and goes no further, as in the other
// handlers here that end in a catch-all.
void THTTPCEFPanel::UpdateCfg() {
    try {
        TWebPanel::UpdateCfg();
        CopyBrowserConfig(true);
        ShowTorState();
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void THTTPCEFPanel::ButtonBarClearPrivData(QObject* /*aSender*/, int32_t aTag) {
    try {
        THubAccess* hub = DownloadManager();
        if (hub == nullptr || !FWebBrowser)
            return;
        // The panel's handle is given to the stores because the deletion can finish later: the
        // answers arrive as window messages, WindowProc offers them to FPrivateData, and the
        // function given in the constructor then shows the result.
        THubPrivateDataStores stores(*hub, BrowserProfile(), Handle());
        FPrivateData.Start(TCEFPrivateDataPlan::ForCommand(aTag), stores);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void THTTPCEFPanel::BrowserFailed() {
    // A tab without a browser must not stay busy for ever: it ends its initialisation idle, says
    // why in its page, and can still be closed.
    qCWarning(lcWebTabs) << "tab" << WebBrowserID() << ": the Chromium browser could not be created";
    // The flag has two readers. Busy() answers false whatever else is pending, and ShowWebBrowser
    // refuses to raise the empty container over the failure label.
    FBrowserFailed = true;
    FWebBrowser.reset();
    if (FWebBrowserContainer)
        FWebBrowserContainer->hide();
    FFailureLabel = new QLabel(
        QStringLiteral("This page cannot be shown: the Chromium browser is not available."), FPageArea);
    FFailureLabel->setObjectName(QStringLiteral("BrowserFailure"));
    FFailureLabel->setAlignment(Qt::AlignCenter);
    FFailureLabel->setWordWrap(true);
    FFailureLabel->setGeometry(FPageArea->rect());
    FFailureLabel->show();
    // Both marks are set so that Initializing() ends. Their results are ignored on purpose: acting
    // on them would run CompleteInitialization, start the icon worker and lead to TabReady, which
    // would try to load a page without a browser.
    static_cast<void>(FPageInfo->MarkComponentCreated());
    static_cast<void>(FPageInfo->MarkDefaultURLLoaded());
    // An address still pending would be waiting for a load that cannot come, so it is dropped
    // before the tab is declared idle.
    FPageInfo->SetPendingURI(QString());
    TTabContentsPanel::SetStatus(StatusIdle);
}

// Connects the engine's events to the panel. Handlers keep their own work small: they store a
// value in FPageInfo and note a task, so that several events in a row can be shown by one drain.
// Anything that opens a dialog or frees the view is queued instead of being done inside the event.
void THTTPCEFPanel::BindEvents() {
    using namespace plat;
    TChromium& browser = *FWebBrowser;
    browser.OnAddressChange = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                     const QString& aURL) {
        // SetCurrentURI answers whether there is something new to show, and only then is a task
        // noted. A tab that is going takes no new address.
        if (!WaitingDestruction() && FPageInfo->SetCurrentURI(aURL))
            FPendingTasks->PendingTaskURI();
    };
    // The lock is refreshed with each title event, even when the title itself did not change,
    // because the page's security state may be known by now although it was not when the
    // navigation began.
    browser.OnTitleChange = [this](TChromiumCore*, const ICefBrowser&, const QString& aTitle) {
        if (FPageInfo->SetCurrentTitle(aTitle))
            FPendingTasks->PendingTaskTitle();
        RaiseLock();
    };
    browser.OnBeforeBrowse = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                    const ICefRequest& aRequest, bool, bool aIsRedirect,
                                    bool& aCancel) { aCancel = BeforeBrowse(aRequest, aIsRedirect); };
    browser.OnLoadStart = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame& aFrame, uint32_t) {
        // A new document announces its own feeds.
        if (aFrame == nullptr || aFrame->IsMain()) {
            // The old page's feeds are removed as soon as the new document starts, and the icon
            // with them. TakeHeadLinks fills the lists again once the new page's head has been
            // scanned, so a page without feeds is left with none.
            FFeedURIs.clear();
            FFeedTitles.clear();
            RefreshFeedIcon();
            if (FTilePictures != nullptr)
                FTilePictures->LoadStarted();
        }
        FPendingTasks->PendingTaskStatus();
    };
    browser.OnLoadingStateChange = [this](TChromiumCore*, const ICefBrowser&, bool aLoading, bool aCanGoBack,
                                          bool aCanGoForward) {
        if (!aLoading) {
            // The first blank page of a new browser ends while an address waits for the tab.
            FPageInfo->LoadingEnded();
            SyncCurrentTitle();
        }
        FPendingTasks->PendingTaskStatus(aCanGoBack, aCanGoForward);
        RaiseLock();
        // While loading goes on, the progress is sent again as it stands, so the event does not
        // move it backwards. At the end it is set to 1, which RepaintStatusBar shows as 100
        // percent.
        FPendingTasks->PendingTaskProgress(aLoading ? FPendingTasks->Progress() : 1.0F);
    };
    browser.OnLoadingProgressChange = [this](TChromiumCore*, const ICefBrowser&, double aProgress) {
        FPendingTasks->PendingTaskProgress(float(aProgress));
    };
    browser.OnLoadEnd = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame& aFrame, int32_t) {
        // The browser's first page has ended. Whichever event completes the pair of marks, this
        // one or the one in OnAfterCreated, gets true and finishes the initialisation.
        if (FPageInfo->MarkDefaultURLLoaded())
            CompleteInitialization();
        if (FTilePictures != nullptr && (aFrame == nullptr || aFrame->IsMain()))
            FTilePictures->LoadFinished();
        // Every link of the chain is tested, since the browser object can exist without an engine
        // browser or page behind it. The loaded address lets FDownloadOnly tell a tab that has
        // shown a page from one opened for a download alone.
        if (FWebBrowser && FWebBrowser->Browser() != nullptr && FWebBrowser->Browser()->Page() != nullptr)
            FDownloadOnly.Loaded(FWebBrowser->Browser()->Page()->url());
        RaiseLock();
        FPendingTasks->PendingTaskStatus();
    };
    browser.OnLoadError = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame& aFrame, int32_t aCode,
                                 const QString& aErrorText, const QString& aFailedURL) {
        // A first page that fails ends the initialisation just as one that loads does; otherwise a
        // tab whose first address cannot be reached would stay initialising.
        if (FPageInfo->MarkDefaultURLLoaded())
            CompleteInitialization();
        FPendingTasks->PendingTaskStatus();
        // The page's own failures only: not a sub-frame's, not one a safe-browsing check stopped.
        const bool told = (aFrame == nullptr || aFrame->IsMain()) && FPendingApprovalURI.isEmpty() &&
                          !TCEFLoadErrors::IsInternalAddress(aFailedURL);
        // The code is logged in either case, so a failure kept from the user can still be found. A
        // sub-frame's failure, for example, is logged as "not told" and the handler returns below.
        qCDebug(lcWebTabs).noquote() << "load error" << aCode << (told ? "told" : "not told");
        if (!told)
            return;
        if (const auto message = LoadErrors().LoadError(aCode, aErrorText, aFailedURL)) {
            // The progress goes back to 0 for a failure that is reported. The message box is then
            // queued, because a modal dialog inside the engine's event would hold up the engine
            // until the user closed it.
            FPendingTasks->PendingTaskProgress(0);
            QMetaObject::invokeMethod(
                this, [this, message] { ShowErrorMessageBox(this, message->Title, message->Text); },
                Qt::QueuedConnection);
        }
    };
    browser.OnRenderProcessTerminated = [this](TChromiumCore*, const ICefBrowser&,
                                               plat::TCefTerminationStatus aStatus) {
        FPendingTasks->PendingTaskStatus();
        if (const auto message = LoadErrors().RenderProcessEnded(aStatus))
            QMetaObject::invokeMethod(
                this, [this, message] { OfferReload(*message); }, Qt::QueuedConnection);
    };
    // The result travels as 1 or 0 in the message, and WindowProc shows the matching box after
    // this event has returned.
    browser.OnPdfPrintFinished = [this](TChromiumCore*, bool aResultOK) {
        static_cast<void>(plat::PostMessage(Handle(), PdfPrintedMessage, aResultOK ? 1 : 0, 0));
    };
    browser.OnStatusMessage = [this](TChromiumCore*, const ICefBrowser&, const QString& aText) {
        FPendingTasks->PendingTaskStatusBar(aText);
    };
    browser.OnZoomPctAvailable = [this](TChromiumCore*, double aPct) {
        // "Zoom : 110%", the number as short as it goes, with the user's decimal separator.
        QLocale locale;
        // Without this option an English locale would write 1250 as "1,250". The 'g' format with
        // 15 digits drops trailing zeros, so 110.0 becomes "110" while 87.5 stays "87.5", or
        // "87,5" in a German locale.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        FPendingTasks->PendingTaskStatusBar(Text(TextZoom) + QStringLiteral(" : ") +
                                            locale.toString(aPct, 'g', 15) + QLatin1Char('%'));
    };
    browser.OnFavIconUrlChange = [this](TChromiumCore*, const ICefBrowser&, const QStringList& aURLs) {
        // A page may name several icons, and the first is used. An empty list clears the address,
        // so the former page's icon is not fetched for the new one; LoadFavIcon does nothing with
        // an empty address.
        FPageInfo->SetFavIconURI(aURLs.isEmpty() ? QString() : aURLs.front());
        FPendingTasks->PendingTaskFavIcon();
    };
    browser.OnBeforePopup = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&, const QString& aURL,
                                   const QString& aFrameName, TCefWindowOpenDisposition aDisposition,
                                   bool aUserGesture, const TCefPopupFeatures& aFeatures,
                                   TCefWindowInfo& aWindowInfo, ICefClient& aClient, bool&, bool& aCancel) {
        // A tab's address opens once the drain runs; a pop-up window gets the page's browser now.
        const auto openTask = [this, aFrameName](const QString& aAddress, int32_t aTaskDisposition) {
            FPendingTasks->PendingTaskOpenURI({.URI = aAddress,
                                               .FrameName = aFrameName,
                                               .Disposition = aTaskDisposition,
                                               .ForcedPrivateMode = false,
                                               .ShowPageID = -1});
        };
        // BeforePopup answers whether the engine may make the window, so its result is turned
        // round for aCancel. A pop-up that becomes a tab is cancelled here and opened through
        // openTask. The functions are called by the rules as they decide, one for this tab, one
        // for another tab and one for a refused address.
        aCancel = !TCEFPopupWindow::BeforePopup(
            {.Owner = window(),
             // The pop-up may outlive the tab that opened it: then it asks the main window.
             .Hub = [self = QPointer<THTTPCEFPanel>(this),
                     owner = QPointer<QWidget>(window())]() -> THubAccess* {
                 // The opener is held by a guarded pointer, so this test notices when the tab has
                 // gone while the pop-up lives on. The main window is held the same way.
                 if (self != nullptr)
                     return self->DownloadManager();
                 const TPopupTabs* tabs = TPopupTabs::Of(owner);
                 return tabs != nullptr ? tabs->PopupHub() : nullptr;
             },
             .PrivateMode = PrivateMode(),
             .OpenHere =
                 [openTask](const QString& aAddress) {
                     // An address meant for this tab takes the same road as the others: it is
                     // noted with the current-tab disposition and OpenPendingURI loads it when the
                     // drain runs, not within this event.
                     openTask(aAddress, TCEFNavigationRules::DispositionCurrentTab);
                 },
             .OpenTab = openTask,
             .Refused =
                 [this](const QString& aAddress) {
                     FPendingTasks->PendingTaskStatusBar(Text(TextBlockedPopup) + QStringLiteral(" : ") +
                                                         aAddress);
                 }},
            aURL, static_cast<int32_t>(aDisposition), aUserGesture, aFeatures, aWindowInfo, aClient);
    };
    // The browser and its page exist from here on, so whatever hangs on the page is set up now.
    // For a pop-up this comes without CreateBrowser having been called by this tab, so setup
    // common to both kinds of tab belongs here and not after that call.
    browser.OnAfterCreated = [this](TChromiumCore*, const ICefBrowser&) {
        if (FWebBrowser && FWebBrowser->Browser() != nullptr) {
            if (TCefWebPage* page = FWebBrowser->Browser()->Page()) {
                // Both connections have the panel as receiver, so Qt removes them when either the
                // page or the panel is destroyed.
                connect(page, &QWebEnginePage::iconChanged, this, &THTTPCEFPanel::TakePageIcon);
                connect(page, &QWebEnginePage::recentlyAudibleChanged, this, &THTTPCEFPanel::SetAudible);
                // Pages may ask for full screen, as in Chromium; the tab takes the window there.
                page->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
                // The page's window.print() asks for a printer, as Ctrl+P does.
                static_cast<void>(plat::TCefPagePrinter::Of(*page));
                // A browser whose printing is off offers no print in the configuration menu.
                if (TButtonBarMenus* menus = ButtonBar() != nullptr ? ButtonBar()->Menus() : nullptr) {
                    // The menu was shaped before the browser existed, so printing is settled here.
                    // Both print commands follow the same answer.
                    menus->SetCommandOffered(TButtonBarMenus::TCommand::Print,
                                             FWebBrowser->PrintingEnabled());
                    menus->SetCommandOffered(TButtonBarMenus::TCommand::PrintToPDF,
                                             FWebBrowser->PrintingEnabled());
                }
                // The hub is fetched through a function each time it is needed, not stored, as in
                // the other helpers that get one here.
                FLoginFill = std::make_unique<TCEFLoginFill>(
                    page,
                    TCEFLoginFill::ViewHooks(FWebBrowserContainer, [this] { return DownloadManager(); }));
                FPageScan = std::make_unique<TCEFPageScan>(
                    page, [this](const TPageHeadLinks::TResult& aResult) { TakeHeadLinks(aResult); });
                new TWebPagePermissions(*page, FWebBrowserContainer);
            }
        }
        if (FWebBrowserContainer)
            FViewTap = std::make_unique<TCefViewEventTap>(
                FWebBrowserContainer->findChild<QWebEngineView*>(), [](QWidget*, QEvent* aEvent, bool) {
                    // The handler picks out wheel events with Ctrl held and answers false for the
                    // rest. The type is tested first, so the cast to a wheel event is reached only
                    // for one.
                    return aEvent->type() == QEvent::Wheel &&
                           static_cast<const QWheelEvent*>(aEvent)->modifiers().testFlag(Qt::ControlModifier);
                });
        // If SetFocusedComponent promised the keyboard to a page still to come, the promise is
        // kept now. It comes before the initialisation is completed, so the first page finds its
        // focus set.
        PageUp();
        if (FPageInfo->MarkComponentCreated())
            CompleteInitialization();
    };
    browser.OnClose = [this](TChromiumCore*, const ICefBrowser&, TCefCloseBrowserAction& aAction) {
        // The flag is set before the fetches are cancelled, because IconRequestsChanged reads it
        // to decide between starting waiting fetches and freeing the container. The page's
        // questions read it as well and count the tab as going.
        FClosingCEFBrowser = true;
        aAction = TCefCloseBrowserAction::cbaClose;
        // With icon fetches stopped, the container goes once the last of them has completed.
        if (!FIconQueue || !FIconQueue->CancelAll())
            static_cast<void>(plat::PostMessage(Handle(), FreeContainerMessage, 0, 0));
    };
    browser.OnFindResult = [this](TChromiumCore*, const ICefBrowser&, int32_t aIdentifier, int32_t aCount,
                                  const QRect*, int32_t aActiveMatchOrdinal, bool aFinalUpdate) {
        FPendingTasks->PendingTaskFindResult({.Identifier = aIdentifier,
                                              .Count = aCount,
                                              .ActiveMatchOrdinal = aActiveMatchOrdinal,
                                              .FinalUpdate = aFinalUpdate});
    };
    browser.OnFullScreenModeChange = [this](TChromiumCore*, const ICefBrowser&, bool aFullScreen) {
        PageFullScreen(aFullScreen);
    };
    browser.OnBeforeClose = [this](TChromiumCore*, const ICefBrowser&) {
        if (FCanUnload)
            return;
        // This is set before the tab page is told. The page then asks CloseQuery again, and
        // CanUnload must already agree, or the browser would be asked to close a second time.
        FCanUnload = true;
        // The tab page asked and was told to wait; now it may close the tab.
        if (auto* page = qobject_cast<TBrowserTabPage*>(parentWidget()))
            page->SendClosePageID(PageID());
    };
    // The rest of the events are bound by subject. BindDownloadEvents and BindDialogEvents also
    // create FDownloads and FQuestions, so those members are ready before the browser can report
    // anything.
    BindLoginEvents();
    BindDownloadEvents();
    BindDialogEvents();
    BindMenuAndKeyEvents();
}

// Reached when one of the two marks in FPageInfo reports that the browser exists and its first
// page has ended, whether loaded or failed. The view's size and the readiness are posted, so
// TabReady runs after the engine's event has returned.
void THTTPCEFPanel::CompleteInitialization() {
    static_cast<void>(plat::PostMessage(Handle(), UpdateSizeMessage, 0, 0));
    // The icon worker says when it is ready; a tab whose worker cannot start is ready at once, as
    // it would otherwise stay initialising for ever.
    if (!FIconQueue || !FIconQueue->StartThread())
        static_cast<void>(plat::PostMessage(Handle(), ReadyMessage, 0, 0));
}

// Receives what the panel posts to itself and what its workers send. A message handled here
// returns 0, and an exception is logged and gives 0 too. Since a message can arrive after the
// object it concerns has gone, the cases test their members before using them.
plat::LRESULT THTTPCEFPanel::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        switch (aMsg) {
        case TCEFPendingTasks::DrainMessage:
            if (FDrain)
                static_cast<void>(FDrain->Run());
            break;
        case LoadPendingMessage:
            // The address is taken out as it is used. If Stop emptied it first, or an earlier
            // message already took it, LoadURINow gets an empty address and refuses it.
            static_cast<void>(LoadURINow(std::exchange(FPostedURI, QString()), FPostedByUser));
            break;
        case UpdateSizeMessage:
            if (FWebBrowserContainer)
                FWebBrowserContainer->UpdateSize();
            break;
        case FreeContainerMessage:
            FreeContainer();
            break;
        case ReadyMessage:
            TabReady();
            break;
        case CertSelectionMessage:
            SelectClientCertificate();
            break;
        case PdfPrintedMessage: {
            // The message parameter carries the engine's result, 1 for a written file and 0 for a
            // failure, as posted by OnPdfPrintFinished.
            const QString caption = Text(TextPrintToPDF);
            if (aWParam != 0)
                ShowInfoMessageBox(this, caption, Text(TextPDFCreated));
            else
                ShowErrorMessageBox(this, caption, Text(TextPDFFailed));
            break;
        }
        case SafeBrowsingWarningMessage:
            // Loading is stopped before the user is warned. The parameter is the verdict
            // BeforeBrowse reached: one that needs the full hash leads to a further request, the
            // others to a warning about FBlockedURI, which BeforeBrowse stored before posting.
            Stop();
            if (aWParam == static_cast<plat::WPARAM>(TCEFBrowseRules::TVerdict::NeedsFullHash))
                RequestFullHashes();
            else
                ShowWarning(FBlockedURI, static_cast<int32_t>(aWParam));
            break;
        case THTTPCEFThread::IconStoredMsg:
            // The parameters are the document id and the request id, which together find the
            // stored result in the queue. The same pair names the result to drop in the next case.
            TakeIcon(aWParam, aLParam);
            break;
        case THTTPCEFThread::IconUnusableMsg:
            if (FIconQueue)
                FIconQueue->DropResult(static_cast<uint32_t>(aWParam), static_cast<int32_t>(aLParam));
            break;
        case TCEFIconQueue::RequestsChangedMsg:
            IconRequestsChanged();
            break;
        default:
            // Messages unknown here are first offered to the private data helper, whose deletion
            // answers come this way, and go to the base only when it does not want them.
            if (FPrivateData.TakeAnswer(aMsg, aWParam))
                break;
            return TWebPanel::WindowProc(aMsg, aWParam, aLParam);
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    return 0;
}

// The tab is usable from here on, and its task decides about the first real page. Anything that
// relies on a working browser and on the icon worker's answer belongs after this point.
void THTTPCEFPanel::TabReady() {
    CheckSwitchToThisPage();
    UpdateStatus(true);
    switch (DefaultTask()) {
    case PageTask::LoadDefault: {
        // An address opened while the worker was starting is not replaced by the new tab's page;
        // nor is one opened while the browser was starting, which waited for this moment.
        if (FNavigated)
            break;
        // OpenURI keeps an address in the page information when it cannot be loaded yet, as during
        // initialisation. It is taken up here, unless the tab is going or its loading is delayed.
        if (!WaitingDestruction() && !Delayed() && FPageInfo->TakePendingAction()) {
            static_cast<void>(PostPendingLoad());
            break;
        }
        THubAccess* hub = DownloadManager();
        // The setting chooses the new tab's page: 0 is the home page, 1 the speed dial, and other
        // values a blank page. Without a hub the value 2 is used, which gives the blank page.
        const int32_t newTab = hub != nullptr ? hub->Settings().Values().NewBrowserTab : 2;
        if (newTab == 0) {
            GoHome();
        } else if (newTab == 1) {
            ShowSpeedDial();
            HideWebBrowser();
        } else {
            static_cast<void>(LoadURINow(QStringLiteral("about:blank"), false));
        }
        break;
    }
    case PageTask::LoadNothing:
        // This task opens no page of its own, but an address that was given while the tab was
        // starting is still honoured.
        if (!WaitingDestruction() && !Delayed() && FPageInfo->TakePendingAction())
            static_cast<void>(PostPendingLoad());
        break;
    case PageTask::ReadParameters:
        CheckParameters();
        break;
    default:
        break;
    }
}

void THTTPCEFPanel::SyncCurrentTitle() {
    // A page shown again from the history may keep the title it had, so no title event comes for it.
    if (!FWebBrowser || FWebBrowser->Browser() == nullptr)
        return;
    // The title is read from the page itself and passes through the same comparison as in
    // OnTitleChange, so a title that is already known notes no task.
    const plat::TCefWebPage* page = FWebBrowser->Browser()->Page();
    if (page != nullptr && FPageInfo->SetCurrentTitle(page->title()))
        FPendingTasks->PendingTaskTitle();
}

// Reached through a posted message or from IconRequestsChanged, not from OnClose itself, because
// deleting the container there would destroy the view that is still reporting. The panel paints
// its own background again, as nothing covers it any more.
void THTTPCEFPanel::FreeContainer() {
    // The container's window holds the browser's view.
    delete FWebBrowserContainer.data();
    SetEraseBkg(true);
}

void THTTPCEFPanel::RaiseLock() {
    FPendingTasks->PendingTaskLock(PageIsSecure());
}

bool THTTPCEFPanel::PageIsSecure() const {
    if (!FWebBrowser)
        return false;
    // The entry or its security status may be missing, for instance before the first page. Each is
    // tested before it is asked, and the rule then gets false, false and 0, the case of a page
    // without any security information.
    const plat::ICefNavigationEntry entry = FWebBrowser->VisibleNavigationEntry();
    const plat::ICefSSLStatus status = entry != nullptr ? entry->GetSSLStatus() : nullptr;
    return TCEFNavigationRules::ShowsSecureLock(status != nullptr,
                                                status != nullptr && status->IsSecureConnection(),
                                                status != nullptr ? status->GetCertStatus() : 0);
}

void THTTPCEFPanel::resizeEvent(QResizeEvent* aEvent) {
    TWebPanel::resizeEvent(aEvent);
    LayoutControls();
}

// Lays out the panel's own level: the status bar at the bottom and the page area above it. What
// lies inside the page area is placed by PlacePage, which follows from the area's resize event
// through eventFilter.
void THTTPCEFPanel::LayoutControls() {
    QRect area = BrowserRect();
    if (FStatusBar != nullptr) {
        FStatusBar->setVisible(FVisibleStatusBar);
        if (FVisibleStatusBar) {
            // QRect counts its bottom row as part of the rectangle, hence the plus one. With rows
            // 0 to 599 and a bar 20 high, the bar would start at row 580 and the page area would
            // end at row 579.
            FStatusBar->setGeometry(area.left(), area.bottom() + 1 - TCEFStatusBar::BarHeight, area.width(),
                                    TCEFStatusBar::BarHeight);
            area.setBottom(area.bottom() - TCEFStatusBar::BarHeight);
        }
    }
    if (FPageArea != nullptr)
        FPageArea->setGeometry(area);
}

// Shares out the page area: first the developer tools and their splitter take a side, then the
// find bar takes a strip of what is left, and the page gets the rest. The find bar is therefore as
// wide as the page and does not reach over the tools. Call this after any change to one of them.
void THTTPCEFPanel::PlacePage() {
    if (FPageArea == nullptr)
        return;
    QRect page = FPageArea->rect();
    if (FDevToolsPanel != nullptr && FDevToolsPanel->isVisible() && FDevToolsSplitter != nullptr) {
        switch (WidgetAlign(FDevToolsPanel)) {
        case TAlign::alLeft:
            // The page begins or ends one pixel beyond the splitter, not the panel, so the grip
            // stays free. With the tools on the right and the splitter's left edge at 600, the
            // page ends at 599.
            page.setLeft(FDevToolsSplitter->geometry().right() + 1);
            break;
        case TAlign::alRight:
            page.setRight(FDevToolsSplitter->geometry().left() - 1);
            break;
        case TAlign::alBottom:
            page.setBottom(FDevToolsSplitter->geometry().top() - 1);
            break;
        default:
            break;
        }
    }
    if (FFindBar != nullptr && FFindBar->isVisible()) {
        const int32_t height = FFindBar->height();
        // Layout 0 puts the bar above the page, the other one below. With a page on rows 0 to 499
        // and a bar 28 high, the upper place gives the page rows 28 to 499; the lower one puts the
        // bar at row 472 and ends the page at 471.
        if (FSearchBarLayout == 0) {
            FFindBar->setGeometry(page.left(), page.top(), page.width(), height);
            page.setTop(page.top() + height);
        } else {
            FFindBar->setGeometry(page.left(), page.bottom() + 1 - height, page.width(), height);
            page.setBottom(page.bottom() - height);
        }
    }
    if (FWebBrowserContainer)
        FWebBrowserContainer->setGeometry(page);
    // The failure label takes the place of the page, so it has to follow every change of size too.
    if (FFailureLabel)
        FFailureLabel->setGeometry(page);
}

// Watches the page area and the developer tools panel, both of which CreateBars registers. It
// reacts and then passes the event to the base, so nothing is swallowed. Exceptions are caught
// because they must not travel through Qt's event delivery.
bool THTTPCEFPanel::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        const QEvent::Type type = aEvent->type();
        const bool placed =
            type == QEvent::Resize || type == QEvent::Move || type == QEvent::Show || type == QEvent::Hide;
        if (aWatched == FPageArea && type == QEvent::Resize) {
            // The developer tools keep their share of the new size.
            if (FDevToolsPanel != nullptr && FDevToolsPanel->DevToolsLayout() != TCEFDevToolsPanel::dlHidden)
                FDevToolsPanel->ArrangeDevToolsPanel();
            PlacePage();
        } else if (aWatched == FDevToolsPanel && placed) {
            // Moved by its splitter or its layout buttons: the page takes the rest.
            PlacePage();
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    return TWebPanel::eventFilter(aWatched, aEvent);
}

void THTTPCEFPanel::TakePageIcon() {
    if (!FWebBrowser || FWebBrowser->Browser() == nullptr || FPageInfo == nullptr)
        return;
    const plat::TCefWebPage* page = FWebBrowser->Browser()->Page();
    if (page == nullptr || page->icon().isNull())
        return;
    const QIcon icon = page->icon();
    // The picture comes from the page now shown, so it is handed in with the current document id.
    // An icon fetched by the queue carries the id of the page it was requested for and can be
    // turned down by the same method.
    if (FPageInfo->SetFavIcon(icon.pixmap(16, 16).toImage(), FPageInfo->DocID()))
        RefreshTabs();
}

QString THTTPCEFPanel::CurrentURI() const {
    return FPageInfo ? FPageInfo->CurrentURI() : QString();
}

QString THTTPCEFPanel::URI() const {
    const QString pending = PendingURI();
    // The address the tab is going to wins over the one it shows. While b is loading over a, URI()
    // gives b and CurrentURI() gives a; once nothing is pending both give the same.
    return pending.isEmpty() ? CurrentURI() : pending;
}

QString THTTPCEFPanel::CurrentTitle() const {
    return FPageInfo ? FPageInfo->CurrentTitle() : QString();
}

QString THTTPCEFPanel::PendingURI() const {
    return FPageInfo ? FPageInfo->PendingURI() : QString();
}

float THTTPCEFPanel::Progress() const {
    return FPendingTasks ? FPendingTasks->Progress() : 0.0F;
}

bool THTTPCEFPanel::HasFavIcon() const {
    // A tab whose objects are not made yet has no icon. DrawIcon relies on this test: a true
    // answer means that FPageInfo exists and that the picture has pixels to draw.
    if (!FPageInfo)
        return false;
    const QImage icon = FPageInfo->FavIcon();
    return !icon.isNull() && icon.width() > 0 && icon.height() > 0;
}

bool THTTPCEFPanel::Initializing() const {
    // A tab without page information has not been set up yet, so it counts as initialising, not as
    // finished.
    return FPageInfo == nullptr || FPageInfo->Initializing();
}

bool THTTPCEFPanel::CanUnload() const {
    // The tab may go when the browser has closed, when there is no browser object, or when the
    // browser never finished its start. A false answer thus guarantees CloseQuery a browser it can
    // ask to close.
    return FCanUnload || !FWebBrowser || !FWebBrowser->Initialized();
}

bool THTTPCEFPanel::Delayed() const {
    return FPageInfo ? FPageInfo->Delayed() : TTabContentsPanel::Delayed();
}

void THTTPCEFPanel::SetDelayed(bool aValue) {
    if (FPageInfo)
        FPageInfo->SetDelayed(aValue);
}

bool THTTPCEFPanel::LoadInitByUser() const {
    return FPageInfo ? FPageInfo->LoadInitByUser() : false;
}

void THTTPCEFPanel::SetLoadInitByUser(bool aValue) {
    if (FPageInfo)
        FPageInfo->SetLoadInitByUser(aValue);
}

void THTTPCEFPanel::UpdateStatus(bool aAllowBusy) {
    // With aAllowBusy false a busy tab keeps the status it has, so callers can settle a tab to
    // idle without making it look busy. UpdateLoadingStatus, by contrast, sets either status and
    // tells the button bar too.
    if (!Busy())
        TTabContentsPanel::SetStatus(StatusIdle);
    else if (aAllowBusy)
        TTabContentsPanel::SetStatus(StatusBusy);
    RefreshTabs();
    if (SelectedPage())
        SetScreenCursor();
}

bool THTTPCEFPanel::DrawIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                             const plat::RECT& aClipRect) {
    // The base draws while the tab is busy and when the page has no usable icon. The page's own
    // icon is drawn only for a tab that is not busy.
    if (Status() == StatusBusy || !HasFavIcon())
        return TTabContentsPanel::DrawIcon(aDC, aPageID, aRect, aClipRect);
    return DrawClippedTransparentBitmap(aDC, aRect, aClipRect, FPageInfo->FavIcon());
}

// Closing usually takes two calls. The first asks the browser to close and answers false; when
// OnBeforeClose has run, the tab page asks again and CanUnload lets it go. A tab without a started
// browser passes at the first call.
bool THTTPCEFPanel::CloseQuery(bool aMustClose) {
    // The base's answer is not used: the browser decides.
    static_cast<void>(TWebPanel::CloseQuery(aMustClose));
    if (CanUnload()) {
        FCanUnload = true;
        return true;
    }
    // The developer tools let go of the page before the browser that owns it begins to close.
    HideDevTools();
    FWebBrowser->CloseBrowser(aMustClose);
    // A close that must happen does not wait: the browser goes with the tab. Otherwise the page
    // stays until the browser has closed, and OnBeforeClose asks the tab page again.
    return aMustClose;
}

// StoreOpenURI keeps the address and says whether it can be loaded at once. When it must wait, the
// answer is still true, as the request has been accepted and TabReady takes it up later.
bool THTTPCEFPanel::OpenURI(const QString& aURI, bool aLoadInitByUser) {
    LeaveSpeedDial();
    if (!FPageInfo)
        return false;
    if (!FPageInfo->StoreOpenURI(aURI, aLoadInitByUser))
        return true;
    return PostPendingLoad();
}

bool THTTPCEFPanel::PostPendingLoad() {
    // There is one slot for a posted address, and the last one wins. If b is posted before the
    // message for a is handled, the first message loads b, and the second finds the slot empty and
    // loads nothing.
    FPostedURI = PendingURI();
    FPostedByUser = LoadInitByUser();
    return plat::PostMessage(Handle(), LoadPendingMessage, 0, 0);
}

bool THTTPCEFPanel::OpenWebURI(int32_t /*aPageID*/, const QString& aURI, const QString& /*aReferer*/,
                               bool /*aBkgTab*/, bool aDelayed) {
    // The delay is set before the address is opened, so the tab already counts as delayed when the
    // address is stored. The page id, referrer and background flag have no effect here.
    SetDelayed(aDelayed);
    return OpenURI(aURI, false);
}

void THTTPCEFPanel::SetFocusedComponent() {
    // The page when it can take the focus, else the address edit, else the browser as it is.
    FPageTakesKeyboard = false;
    // The first branch needs a browser that has finished starting. The last one below is reached
    // when the button bar cannot take the focus either.
    if (FWebBrowser && isVisible() && FWebBrowser->Initialized())
        FWebBrowser->SetFocus(true);
    else if (ButtonBar() != nullptr && ButtonBar()->isVisible() && ButtonBar()->isEnabled()) {
        // A page still to come takes the keyboard once its browser is up (PageUp), or its
        // autofocused input would get no focus event; an empty new tab keeps the address edit. The
        // command line's address is still to come too: the tab reads it once the browser is up.
        FPageTakesKeyboard = FWebBrowser && (!PendingURI().isEmpty() || ParametersToRead());
        ButtonBar()->SetFocusedComponent();
    } else if (FWebBrowser && isVisible())
        FWebBrowser->SetFocus(true);
}

void THTTPCEFPanel::PageUp() {
    // The promise is withdrawn by reading it, whatever the other tests say, so it is good for one
    // attempt and cannot pull the focus away later.
    if (!std::exchange(FPageTakesKeyboard, false) || !FWebBrowser || !isVisible() || ButtonBar() == nullptr)
        return;
    // Unless the user has taken the keyboard elsewhere meanwhile; the window need not be active.
    const QWidget* edit = ButtonBar()->URIEdit();
    // The focus moves only if it is still in the address edit or one of its children, where
    // SetFocusedComponent left it. With no focused widget in the window nothing is moved.
    const QWidget* focused = window()->focusWidget();
    if (edit != nullptr && focused != nullptr && (focused == edit || edit->isAncestorOf(focused)))
        FWebBrowser->SetFocus(true);
}

void THTTPCEFPanel::SetNextCompFocused() {
    if (ButtonBar() != nullptr && ButtonBar()->isVisible() && ButtonBar()->isEnabled())
        ButtonBar()->SetFocusedComponent();
}

QString THTTPCEFPanel::TabCaption(int32_t /*aPageID*/) const {
    return FPageInfo ? FPageInfo->TabCaption(PrivateMode(), GlobalTranslations().GetItem(PrivateModeText))
                     : QString();
}

void THTTPCEFPanel::SetPrivateMode(bool aValue) {
    // The browser's context is chosen when it is made.
    if (!FWebBrowser)
        TWebPanel::SetPrivateMode(aValue);
}

bool THTTPCEFPanel::BrowserVisible() const {
    return FWebBrowserContainer && FWebBrowserContainer->isVisible();
}

void THTTPCEFPanel::SetBrowserVisible(bool aValue) {
    if (!FWebBrowserContainer)
        return;
    FWebBrowserContainer->setVisible(aValue);
    // The panel paints its own background just when the browser is hidden. With a visible view
    // over it the painting would be wasted and could flicker.
    SetEraseBkg(!aValue);
}

bool THTTPCEFPanel::BrowserEnabled() const {
    return FWebBrowserContainer && FWebBrowserContainer->isEnabled();
}

void THTTPCEFPanel::SetBrowserEnabled(bool aValue) {
    if (FWebBrowserContainer)
        FWebBrowserContainer->setEnabled(aValue);
}

void THTTPCEFPanel::HideWebBrowser() {
    if (!FWebBrowserContainer)
        return;
    FWebBrowserContainer->hide();
    FWebBrowserContainer->lower();
}

void THTTPCEFPanel::ShowWebBrowser() {
    // After a failed start the container is empty and would cover the label that explains the
    // failure, so it stays hidden.
    if (!FWebBrowserContainer || FBrowserFailed)
        return;
    FWebBrowserContainer->show();
    FWebBrowserContainer->raise();
}

QString THTTPCEFPanel::RenderingEngine() const {
    return QStringLiteral("Blink (Chromium)");
}

void THTTPCEFPanel::ButtonBarStop(QObject* aSender) {
    TWebPanel::ButtonBarStop(aSender);
    Stop();
}

void THTTPCEFPanel::ButtonBarBack(QObject* aSender) {
    TWebPanel::ButtonBarBack(aSender);
    GoBack();
}

void THTTPCEFPanel::ButtonBarForward(QObject* aSender) {
    TWebPanel::ButtonBarForward(aSender);
    GoForward();
}

void THTTPCEFPanel::ButtonBarReload(QObject* aSender) {
    TWebPanel::ButtonBarReload(aSender);
    Reload();
}

void THTTPCEFPanel::ButtonBarHome(QObject* /*aSender*/) {
    GoHome();
}

bool THTTPCEFPanel::LoadFromFile(const QString& aFileName) {
    // A directory or a name that does not exist is refused before anything is loaded. A file is
    // opened through its address like any page and counts as opened by the user.
    if (aFileName.isEmpty() || !QFileInfo(aFileName).isFile())
        return false;
    TURI uri;
    uri.SetFilePath(aFileName);
    return OpenURI(uri.URI(), true);
}

void THTTPCEFPanel::ButtonBarAddBookmark() {
    HideAllPanels();
    // The bookmark is made for the page shown, not for one still loading, so address, title and
    // icon belong together. Addresses outside the web schemes are not bookmarked.
    const QString address = CurrentURI();
    if (WaitingDestruction() || !TCEFNavigationRules::IsWebScheme(address))
        return;
    // The bookmark finds the page's icon under the key the icon queue stores it with.
    if (AddBookmarkWithFolder(address, AvailableTitle(), FPageInfo->FavIconHash()))
        CheckBookmarkedURI(address);
}

bool THTTPCEFPanel::AddToSpeedDial(int32_t aPosition) {
    THubAccess* hub = DownloadManager();
    const QString address = CurrentURI();
    if (hub == nullptr || !TCEFNavigationRules::IsWebScheme(address))
        return false;
    QByteArray favIcon;
    const QImage icon = FPageInfo->FavIcon();
    QBuffer buffer(&favIcon);
    // The icon is kept as a BMP held in memory. If there is none, or it cannot be written, the
    // bytes stay empty and the tile is stored without it; the failure does not refuse the page.
    if (!icon.isNull() && (!buffer.open(QIODevice::WriteOnly) || !icon.save(&buffer, "BMP")))
        favIcon.clear();
    if (!hub->SpeedDial().SetSpeedDialInfo(aPosition, address, AvailableTitle(), QByteArray(), favIcon,
                                           QByteArray(), TSpeedDialItem::USEDIMG_FAVICON))
        return false;
    // The tile shows the page as it is shown now; a private tab leaves no picture behind.
    if (QImage shot; !PrivateMode() && FWebBrowser && FWebBrowser->TakeSnapshot(shot))
        static_cast<void>(TSpeedDialSnapshot::KeepPicture(*hub, aPosition, shot));
    // The open speed dials are refreshed after the tile and its picture have been handed to the
    // store, so they read both. A missing picture does not make the method fail.
    RequestSpeedDialRefresh();
    return true;
}

QString THTTPCEFPanel::AvailableTitle() const {
    const QString title = CurrentTitle();
    // A title that is empty or merely repeats the address gives way to the full address. Bookmarks
    // and speed-dial tiles therefore get a name that is not empty as long as the page has an
    // address.
    return title.isEmpty() || TCEFNavigationRules::TitleIsAddress(title, CurrentURI()) ? CurrentURI() : title;
}

void THTTPCEFPanel::ButtonBarIncZoom(QObject* /*aSender*/) {
    static_cast<void>(IncZoomStep());
}

void THTTPCEFPanel::ButtonBarDecZoom(QObject* /*aSender*/) {
    static_cast<void>(DecZoomStep());
}

void THTTPCEFPanel::ButtonBarResetZoom(QObject* /*aSender*/) {
    static_cast<void>(ResetZoomStep());
}

void THTTPCEFPanel::BrowserRefresh(bool aIgnoreCache) {
    // An ordinary refresh is the base's business. Only a refresh that ignores the cache is done
    // here, because it needs the engine's own call.
    if (!aIgnoreCache)
        return TWebPanel::BrowserRefresh(false);
    HideAllPanels();
    if (!FWebBrowser)
        return;
    FWebBrowser->ReloadIgnoreCache();
    FPendingTasks->PendingTaskStatus();
}

// The zoom methods answer true even when there is no browser: the answer says that this kind of
// tab handles the command, not that the zoom changed.
bool THTTPCEFPanel::IncZoomStep() {
    if (FWebBrowser)
        FWebBrowser->IncZoomStep();
    return true;
}

bool THTTPCEFPanel::DecZoomStep() {
    if (FWebBrowser)
        FWebBrowser->DecZoomStep();
    return true;
}

bool THTTPCEFPanel::IncZoomPct() {
    if (FWebBrowser)
        FWebBrowser->IncZoomPct();
    return true;
}

bool THTTPCEFPanel::DecZoomPct() {
    if (FWebBrowser)
        FWebBrowser->DecZoomPct();
    return true;
}

bool THTTPCEFPanel::ResetZoomStep() {
    if (FWebBrowser)
        FWebBrowser->ResetZoomStep();
    return true;
}

void THTTPCEFPanel::ResetPage(const QString& aURI, bool aSetInitial) {
    // The page information starts afresh for the given address. GoBack and GoForward pass an empty
    // one, as the engine names the page they lead to later.
    if (FPageInfo->ResetPageInfo(aURI, aSetInitial))
        FPendingTasks->PendingTaskURI();
}

// The one place where the panel hands an address to the engine. It must run on a browser that has
// started; OpenURI is the way in for callers that cannot know this, as it can keep the address for
// later.
bool THTTPCEFPanel::LoadURINow(const QString& aURI, bool aByUser) {
    if (WaitingDestruction() || aURI.isEmpty() || !FPageInfo)
        return false;
    LeaveSpeedDial();
    ResetPage(aURI, true);
    if (!FWebBrowser || !FWebBrowser->Initialized()) {
        // No load event will ever end this address, which would keep the tab busy.
        FPageInfo->SetPendingURI(QString());
        FPendingTasks->PendingTaskStatus();
        return false;
    }
    SetLoadInitByUser(aByUser);
    // TabReady reads this flag and leaves the new tab's page out once something has been loaded.
    // It is set before the load starts, as is the user flag, which CloseWhenOpenedForDownload
    // reads later.
    FNavigated = true;
    FWebBrowser->LoadURL(aURI);
    FPendingTasks->PendingTaskStatus();
    return true;
}

void THTTPCEFPanel::GoHome() {
    HideAllPanels();
    THubAccess* hub = DownloadManager();
    const QString home = hub != nullptr ? hub->Settings().Values().HomePage : QString();
    // The product's own start page stands behind the home page setting's default; this program
    // has none to offer, so that default, or no home page at all, is the speed dial.
    if (home.isEmpty() || TCEFNavigationRules::IsBlankPage(home)) {
        // The speed dial is shown before the browser is hidden, here and in TabReady. LoadURINow
        // is not used in this branch, so no navigation is recorded.
        ShowSpeedDial();
        HideWebBrowser();
        return;
    }
    static_cast<void>(LoadURINow(home, false));
}

void THTTPCEFPanel::Stop() {
    if (!FWebBrowser || !FPageInfo)
        return;
    FWebBrowser->StopLoad();
    FPageInfo->Stop();
    // A load may have been posted but not yet handled. With the slot emptied, its message finds no
    // address, so the stop also holds for a page whose loading had not begun.
    FPostedURI.clear();
    FPendingTasks->PendingTaskStatusBar(QString());
}

void THTTPCEFPanel::GoBack() {
    if (!FWebBrowser || !FWebBrowser->CanGoBack())
        return;
    // The address is left empty because the target lies in the engine's history. It becomes known
    // through BeforeBrowse or the address event.
    ResetPage(QString(), true);
    FWebBrowser->GoBack();
    FPendingTasks->PendingTaskStatus();
}

void THTTPCEFPanel::GoForward() {
    if (!FWebBrowser || !FWebBrowser->CanGoForward())
        return;
    ResetPage(QString(), true);
    FWebBrowser->GoForward();
    FPendingTasks->PendingTaskStatus();
}

void THTTPCEFPanel::Reload() {
    if (!FWebBrowser)
        return;
    FWebBrowser->Reload();
    FPendingTasks->PendingTaskStatus();
}

int32_t THTTPCEFPanel::ParentPageTypeOrOwn() const {
    const int32_t type = ParentPageType();
    // Outside a page that has a type, the tab's own kind is used. The result decides the kind of
    // tab that a link opens, so a private tab falls back to the private kind and not the ordinary
    // one.
    return type > 0 ? type : (PrivateMode() ? PageType::HTTPCEFPrivate : PageType::HTTPCEF);
}

bool THTTPCEFPanel::DrainBlocked() const {
    // The drain asks this before it touches the tab, so that tasks noted earlier are not carried
    // out on a tab or browser that is going.
    return WaitingDestruction() || DestroyingBrowser();
}

void THTTPCEFPanel::UpdateLoadingStatus() {
    const bool busy = Busy();
    TTabContentsPanel::SetStatus(busy ? StatusBusy : StatusIdle);
    if (ButtonBar() != nullptr)
        ButtonBar()->SetLoading(busy);
}

bool THTTPCEFPanel::Busy() const {
    // Three things keep a tab busy: its start, an address still waiting, and a running load. A
    // failed browser overrules them all, as none of them could ever end.
    return !FBrowserFailed &&
           (Initializing() || !PendingURI().isEmpty() || (FWebBrowser && FWebBrowser->IsLoading()));
}

void THTTPCEFPanel::UpdateButtonBarURI() {
    // The bookmark store is asked only if the base took the new address into the bar, which spares
    // a lookup for each drain that changes nothing.
    if (TWebPanel::UpdateButtonBarURI(CurrentURI()))
        CheckBookmarkedURI(CurrentURI());
}

void THTTPCEFPanel::SetBackForwardEnabled(bool aCanGoBack, bool aCanGoForward) {
    TWebPanel::SetBackForwardEnabled(aCanGoBack, aCanGoForward);
}

void THTTPCEFPanel::ShowLock(bool aSecure) {
    if (ButtonBar() != nullptr && ButtonBar()->URIEdit() != nullptr)
        ButtonBar()->URIEdit()->SetShowLock(aSecure);
}

void THTTPCEFPanel::AddHistoryItem() {
    // The page information decides whether there is an item to write, given the private mode and
    // the closing state, and calls the function to write it. FHistoryInsert takes the place of the
    // hub's store when it is set; with neither of them the answer is false.
    static_cast<void>(FPageInfo->AddHistoryItem(
        PrivateMode(), DestroyingBrowser(), [this](const QString& aURI, const QString& aTitle) {
            if (FHistoryInsert)
                return FHistoryInsert(aURI, aTitle);
            THubAccess* hub = DownloadManager();
            return hub != nullptr && hub->StoreRequests().History_InsertHistoryItem(aURI, aTitle);
        }));
}

void THTTPCEFPanel::SetStatusBarText(const QString& aText) {
    if (FStatusBar != nullptr && FVisibleStatusBar)
        FStatusBar->SetStatusBarText(aText);
}

void THTTPCEFPanel::RefreshTabs() {
    TTabContentsPanel::RefreshTabs();
}

// Carries out an open request that an event noted earlier. The rules turn the disposition, the
// tab's kind and the pop-up settings into an action; without a hub the values set here stand in.
// Requests for another tab are dropped when the panel has no tab page to ask.
void THTTPCEFPanel::OpenPendingURI(const TCEFPendingTasks::TOpenRequest& aRequest) {
    THubAccess* hub = DownloadManager();
    int32_t popUpBlocker = 2;
    bool popUpsAsTabs = false;
    if (hub != nullptr) {
        const THubSettingValues values = hub->Settings().Values();
        popUpBlocker = values.PopUpBlocker;
        popUpsAsTabs = values.PopUpsAsTabs;
    }
    const TCEFNavigationRules::TOpenDecision decision = TCEFNavigationRules::OpenByDisposition(
        aRequest.Disposition, aRequest.ForcedPrivateMode, ParentPageTypeOrOwn(), PageType::HTTPCEFPrivate,
        popUpBlocker, popUpsAsTabs);
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    using TOpenAction = TCEFNavigationRules::TOpenAction;
    switch (decision.Action) {
    case TOpenAction::ThisTab:
        // An address for this tab goes through OpenURI and is posted once more, so the drain can
        // finish its other tasks before the page changes.
        static_cast<void>(OpenURI(aRequest.URI, false));
        break;
    case TOpenAction::ForegroundTab:
    case TOpenAction::BackgroundTab:
        if (page != nullptr)
            static_cast<void>(
                page->RequestNewTab_Web(decision.PageType, aRequest.URI, CurrentURI(), aRequest.FrameName,
                                        decision.Action == TOpenAction::BackgroundTab, false, false));
        break;
    case TOpenAction::PopupWindow:
        // An address no page asked a window for has no window features: it opens in a tab.
        if (page != nullptr)
            static_cast<void>(page->RequestNewTab_Web(ParentPageTypeOrOwn(), aRequest.URI, CurrentURI(),
                                                      aRequest.FrameName, false, false, false));
        break;
    case TOpenAction::None:
        break;
    }
}

void THTTPCEFPanel::TakeHeadLinks(const TPageHeadLinks::TResult& aResult) {
    // Both lists are replaced together, as GetFeedInfo reads them by a common index. The icon is
    // refreshed after that, because it depends on whether there are feeds.
    FFeedURIs = aResult.FeedURIs;
    FFeedTitles = aResult.FeedTitles;
    RefreshFeedIcon();
    // The engine names the icon it shows; the head's own icon stands in when it names none.
    if (FPageInfo != nullptr && FPageInfo->FavIconURI().isEmpty() && !aResult.SmallIcon.isEmpty()) {
        // The address is stored before the task is noted, since LoadFavIcon reads it from the page
        // information when the task is carried out.
        FPageInfo->SetFavIconURI(aResult.SmallIcon);
        FPendingTasks->PendingTaskFavIcon();
    }
    // A page on a speed-dial tile gives the tile the large icon its head names, fetched and stored
    // by the icon worker; the store keeps what it is given, so pages off the dial hand in none.
    THubAccess* hub = DownloadManager();
    if (FPageInfo != nullptr && FIconQueue && hub != nullptr && !aResult.LargeIcon.isEmpty() &&
        TSpeedDialSnapshot::OnATile(*hub, CurrentURI(), FPageInfo->InitialURI()))
        static_cast<void>(FIconQueue->Add(aResult.LargeIcon, CurrentURI(), FPageInfo->InitialURI(),
                                          FPageInfo->DocID(), TPendingURLRequestItem::rtSpeedDialIcon));
}

void THTTPCEFPanel::GetFeedInfo(int32_t aIndex, QString& aURI, QString& aTitle) const {
    // A wrong index clears both results, so the caller does not keep values from an earlier call.
    if (aIndex < 0 || aIndex >= FFeedURIs.size()) {
        aURI.clear();
        aTitle.clear();
        return;
    }
    aURI = FFeedURIs.at(aIndex);
    // The titles may be fewer than the addresses. With three addresses and two titles, index 2
    // gives the third address and an empty title.
    aTitle = aIndex < FFeedTitles.size() ? FFeedTitles.at(aIndex) : QString();
}

int32_t THTTPCEFPanel::FindFeedInfo(const QString& aTitle) const {
    // Gives the first feed with this title, or -1 when there is none. Feeds that share a title
    // cannot be told apart here, and -1 passed to GetFeedInfo gives empty results.
    return static_cast<int32_t>(FFeedTitles.indexOf(aTitle));
}

void THTTPCEFPanel::LoadFavIcon() {
    // A new icon address: the tab strip takes the page's icon from the browser, the queue fetches
    // it for the bookmarks.
    const QString address = FPageInfo->FavIconURI();
    if (address.isEmpty())
        return;
    TakePageIcon();
    if (FIconQueue)
        static_cast<void>(FIconQueue->Add(address, CurrentURI(), FPageInfo->InitialURI(), FPageInfo->DocID(),
                                          TPendingURLRequestItem::rtFavIcon));
}

void THTTPCEFPanel::RepaintStatusBar() {
    // The progress is a fraction from 0 to 1 and the base wants whole percent; the conversion cuts
    // off, so 0.456 becomes 45. The status bar takes the fraction as it is.
    SetProgressPct(int32_t(Progress() * 100));
    if (FStatusBar != nullptr && FVisibleStatusBar)
        FStatusBar->SetProgress(Progress());
}

void THTTPCEFPanel::ShowFindResult(const TCEFPendingTasks::TFindResult& aResult) {
    if (FFindBar != nullptr)
        FFindBar->ShowFindResult(aResult.ActiveMatchOrdinal, aResult.Count);
}

void THTTPCEFPanel::CreateBars() {
    // The tiles holding the page take its picture again on each visit.
    FTilePictures =
        new TSpeedDialPictureRenewal(*this, {.Hub = [this] { return DownloadManager(); },
                                             .CurrentURI = [this] { return CurrentURI(); },
                                             .InitialURI = [this] { return FPageInfo->InitialURI(); },
                                             .PrivateMode = [this] { return PrivateMode(); },
                                             .Shot =
                                                 [this] {
                                                     QImage shot;
                                                     // A snapshot that fails gives a null image, even if
                                                     // the attempt left something in the variable. The
                                                     // browser is looked up when the picture is taken, as
                                                     // it does not exist yet when this function is made.
                                                     if (!FWebBrowser || !FWebBrowser->TakeSnapshot(shot))
                                                         shot = QImage();
                                                     return shot;
                                                 },
                                             .Renewed = [this] { RequestSpeedDialRefresh(); }});
    // The page area holds everything that shares the page's space: the find bar, the developer
    // tools, their splitter and the browser's container. The status bar is a child of the panel
    // itself and lies below. The area must exist first, as it is passed as the parent of the
    // others.
    FPageArea = new QWidget(this);
    FPageArea->installEventFilter(this);
    FStatusBar = new TCEFStatusBar(this, Settings(), static_cast<TCEFStatusBarHost&>(*this));
    FFindBar = new TCEFFindBar(FPageArea, static_cast<TCEFFindBarHost&>(*this));
    FFindBar->SetSearchBarLayout(FSearchBarLayout);
    FDevToolsPanel = new TCEFDevToolsPanel(FPageArea, static_cast<TCEFDevToolsHost&>(*this),
                                           static_cast<int32_t>(WebBrowserID()));
    FDevToolsPanel->hide();
    // Moving, resizing, showing or hiding the tools changes the room left for the page, so
    // eventFilter listens to this panel too.
    FDevToolsPanel->installEventFilter(this);
    FDevToolsSplitter = new TGripSplitter(FPageArea);
    FDevToolsSplitter->AfterConstruction();
    FDevToolsSplitter->hide();
    // The panel learns of its splitter once both exist. Both start hidden, and PlacePage ignores
    // them until the panel is visible.
    FDevToolsPanel->SetGripSplitter(FDevToolsSplitter);
    // The finder keeps track of the search and reaches the browser through these two functions.
    // Both test for the browser, as the finder is made before it and also exists in a tab whose
    // browser failed.
    FFinder = std::make_unique<TCEFPageFinder>(
        [this](int32_t aIdentifier, const QString& aText, bool aForward, bool aFindNext) {
            if (FWebBrowser)
                FWebBrowser->Find(aIdentifier, aText, aForward, false, aFindNext);
        },
        [this] {
            if (FWebBrowser)
                FWebBrowser->StopFinding(true);
        });
}

THubSettings& THTTPCEFPanel::Settings() {
    if (THubAccess* hub = DownloadManager())
        return hub->Settings();
    // Without a hub the tab makes settings of its own at the first call and keeps them, so later
    // calls give the same object. The status bar gets the reference when it is made, which is why
    // DestroyObjects frees the bars before these settings.
    if (!FOwnSettings)
        FOwnSettings = std::make_unique<THubSettings>();
    return *FOwnSettings;
}

void THTTPCEFPanel::SetURLRequestClient(std::shared_ptr<TURLRequestClient> aClient) {
    FURLRequestClient = std::move(aClient);
    // Before CreateObjects the client is just kept, and the queue gets it when it is made. With a
    // queue already there it is handed over at once, and requests that were waiting for a client
    // are started.
    if (FIconQueue) {
        FIconQueue->SetClient(FURLRequestClient);
        static_cast<void>(FIconQueue->StartPending());
    }
}

void THTTPCEFPanel::TakeIcon(plat::WPARAM aDocID, plat::LPARAM aRequestID) {
    if (!FIconQueue)
        return;
    TPendingCEFRscItem item;
    // The result may have been dropped or taken already, and then there is nothing to do.
    // Otherwise the kind of request decides: a page icon goes to this tab, any other to the speed
    // dial, whose tiles are shown afresh.
    if (!FIconQueue->TakeResult(static_cast<uint32_t>(aDocID), static_cast<int32_t>(aRequestID), item))
        return;
    if (item.RequestType() == TPendingURLRequestItem::rtFavIcon) {
        // An icon of an older page is dropped by the page information.
        if (FPageInfo->SetFavIcon(item.Decoded(), item.DocID()))
            RefreshTabs();
    } else if (THubAccess* hub = DownloadManager()) {
        static_cast<void>(hub->SpeedDial().RefreshSpeedDialInfo());
    }
}

void THTTPCEFPanel::IconRequestsChanged() {
    if (!FIconQueue)
        return;
    // A tab that is open starts the next waiting fetches. A closing one starts nothing more and
    // waits until no fetch is at work; then the container goes, which completes what OnClose put
    // off.
    if (!FClosingCEFBrowser)
        static_cast<void>(FIconQueue->StartPending());
    else if (!FIconQueue->HasWorkingItems() && FWebBrowserContainer)
        FreeContainer();
}

void THTTPCEFPanel::SetVisibleStatusBar(bool aValue) {
    FVisibleStatusBar = aValue;
    if (FStatusBar != nullptr)
        FStatusBar->setEnabled(aValue);
    // The layout reads FVisibleStatusBar and gives the bar's strip to the page or takes it back,
    // so it has to run after the flag is set.
    LayoutControls();
}

void THTTPCEFPanel::PageFullScreen(bool aFullScreen) {
    // The flag records that the page, not the user, asked for full screen; LeftFullScreen needs it
    // to tell the page when the window leaves. The window is asked only if it is not yet in the
    // wanted state, with action 1 to enter and 2 to leave.
    FPageFullScreen = aFullScreen;
    if (aFullScreen && !IsFullScreen())
        static_cast<void>(SendSwitchToFullScreen(1));
    else if (!aFullScreen && IsFullScreen())
        static_cast<void>(SendSwitchToFullScreen(2));
}

bool THTTPCEFPanel::SwitchToFullScreen(int32_t aAction) {
    // Action 1 enters full screen and hides the bars, 2 leaves it and shows them. Other actions
    // leave the bars alone here and go to the base.
    if (aAction == 1 || aAction == 2) {
        const bool shown = aAction == 2;
        SetVisibleButtons(shown);
        SetVisibleStatusBar(shown);
        SetBarsHiddenForFullScreen(!shown);
        SetVisibleTabs(shown);
    }
    return TWebPanel::SwitchToFullScreen(aAction);
}

void THTTPCEFPanel::BrowserSwitchToFullScreen() {
    // This is the toggle, so the bars get the state that comes next: in full screen now means that
    // they will be shown. The state must be read before the switch is sent.
    const bool shown = IsFullScreen();
    SetVisibleButtons(shown);
    SetVisibleStatusBar(shown);
    SetBarsHiddenForFullScreen(!shown);
    SetVisibleTabs(shown);
    static_cast<void>(SendSwitchToFullScreen(0));
}

void THTTPCEFPanel::LeftFullScreen() {
    // Chromium does not follow the window: left alone, the page keeps its element over the whole
    // window. The toggle has already shown the bars when it got here, so this goes first.
    if (FPageFullScreen && FWebBrowser) {
        // The flag is cleared before the engine is called, so that a further call of this method
        // does not ask the page to leave a second time.
        FPageFullScreen = false;
        FWebBrowser->ExitFullscreen();
    }
    // If the bars were not hidden there is nothing to restore, and the status bar is left as it
    // was.
    if (!BarsHiddenForFullScreen())
        return;
    TWebPanel::LeftFullScreen();
    SetVisibleStatusBar(true);
}

void THTTPCEFPanel::UpdateTranslation() {
    TWebPanel::UpdateTranslation();
    if (FStatusBar != nullptr)
        FStatusBar->UpdateTranslation();
    if (FFindBar != nullptr)
        FFindBar->UpdateTranslation();
}

// The find bar.

void THTTPCEFPanel::ShowSearchBar(bool aRemember) {
    if (FFindBar == nullptr)
        return;
    // The height is set before PlacePage, which reads it to divide the area, and HideSearchBar
    // sets it to 0. A bar shown again without this would take no room and stay unseen.
    FFindBar->setFixedHeight(SearchBarHeight);
    FFindBar->show();
    FFindBar->setEnabled(true);
    PlacePage();
    if (FFindBar->SearchBox() != nullptr)
        FFindBar->SearchBox()->setFocus(Qt::ShortcutFocusReason);
    if (FFindBar->SearchInfoLabel() != nullptr)
        FFindBar->SearchInfoLabel()->clear();
    // The text left in the box is searched at once, so opening the bar repeats the last search.
    // The old result is cleared first, or it would stand beside the new search until the engine
    // answers.
    FindNextInPage(aRemember);
}

void THTTPCEFPanel::HideSearchBar() {
    if (FFindBar == nullptr)
        return;
    FFindBar->setFixedHeight(0);
    FFindBar->hide();
    PlacePage();
}

bool THTTPCEFPanel::SearchBarVisible() const {
    return FFindBar != nullptr && FFindBar->isVisible();
}

void THTTPCEFPanel::ButtonBarSearch(QObject* /*aSender*/) {
    ShowSearchBar(false);
}

void THTTPCEFPanel::BrowserSearchNext() {
    // Differs from the button bar's search in one point: the text is also stored in the search
    // history.
    ShowSearchBar(true);
}

void THTTPCEFPanel::FindAsTyped(const QString& /*aText*/) {
    // The argument is not needed, as FindNextInPage reads the text from the bar. The history is
    // left alone, or each letter typed would add an entry.
    FindNextInPage(false);
}

void THTTPCEFPanel::FindNextInPage(bool aStoreText) {
    if (FFindBar == nullptr || !FFinder)
        return;
    if (aStoreText)
        FFindBar->AddSearchHistory();
    // The second argument is the direction, true for forward here and false in FindPreviousInPage.
    // The history is written before the search starts.
    FFinder->FindInPage(FFindBar->SearchText(), true);
}

void THTTPCEFPanel::FindPreviousInPage(bool aStoreText) {
    if (FFindBar == nullptr || !FFinder)
        return;
    if (aStoreText)
        FFindBar->AddSearchHistory();
    FFinder->FindInPage(FFindBar->SearchText(), false);
}

void THTTPCEFPanel::CloseSearchBar() {
    if (FFinder)
        FFinder->Reset();
    HideSearchBar();
}

void THTTPCEFPanel::SetSearchBarLayout(int32_t aLayout) {
    // Any value but 0 becomes 1, so a stored 5 means the bar below the page. PlacePage depends on
    // there being just these two.
    FSearchBarLayout = aLayout == 0 ? 0 : 1;
    if (FFindBar != nullptr)
        FFindBar->SetSearchBarLayout(FSearchBarLayout);
    PlacePage();
}

// The developer tools.

bool THTTPCEFPanel::DevToolsVisible() const {
    return FDevToolsPanel != nullptr && FDevToolsPanel->isVisible();
}

void THTTPCEFPanel::ShowDevTools() {
    if (FDevToolsPanel == nullptr || !FWebBrowser || !FWebBrowser->Initialized() ||
        FWebBrowser->Browser() == nullptr)
        return;
    // The tools open again in the layout they had last. The layout is set before the page is
    // handed over, so the panel is in place when it starts to inspect, and PlacePage then fits the
    // page beside it.
    FDevToolsPanel->SetDevToolsLayout(FDevToolsPanel->LastDevToolsLayout());
    FDevToolsPanel->InspectPage(FWebBrowser->Browser()->Page());
    PlacePage();
}

void THTTPCEFPanel::HideDevTools() {
    if (FDevToolsPanel == nullptr)
        return;
    // The page is released before the panel is hidden, so hidden tools hold on to nothing.
    // CloseQuery relies on this when the browser is about to close.
    FDevToolsPanel->InspectPage(nullptr);
    FDevToolsPanel->SetDevToolsLayout(TCEFDevToolsPanel::dlHidden);
    PlacePage();
}

bool THTTPCEFPanel::SwitchDevTools() {
    if (DevToolsVisible())
        HideDevTools();
    else
        ShowDevTools();
    return true;
}

void THTTPCEFPanel::ButtonBarInspectElement(QObject* /*aSender*/) {
    ShowDevTools();
}

QString THTTPCEFPanel::DocumentHost() const {
    if (!FWebBrowser)
        return {};
    TURI uri;
    // The host comes from the document the engine shows, not from the address bar. It is empty
    // without a browser, and the Whois, DNS and ping requests pass it on as it is.
    uri.SetURI(FWebBrowser->DocumentURL());
    return uri.Host();
}

void THTTPCEFPanel::RequestWhois() {
    static_cast<void>(RequestNewTab_Whois(DocumentHost()));
}

void THTTPCEFPanel::RequestDNS() {
    static_cast<void>(RequestNewTab_DNS(DocumentHost()));
}

void THTTPCEFPanel::PingDomain() {
    if (THubAccess* hub = DownloadManager())
        static_cast<void>(hub->PanelRequests().Ping_PingDomain(DocumentHost()));
}

// The status bar.

void THTTPCEFPanel::StartTor() {
    if (TCoreTor* tor = TCoreTor::ProgramTor())
        tor->StartTor();
}

void THTTPCEFPanel::ShutdownTor() {
    if (TCoreTor* tor = TCoreTor::ProgramTor())
        tor->ShutdownTor();
}

void THTTPCEFPanel::ShowTorState() {
    TURIEditEx* edit = ButtonBar() != nullptr ? ButtonBar()->URIEdit() : nullptr;
    if (edit == nullptr)
        return;
    THubAccess* hub = DownloadManager();
    const TCoreTor* tor = TCoreTor::ProgramTor();
    // The icon is shown when the settings choose Tor as the proxy and enabled only when Tor runs
    // and is connected. While Tor is still connecting, the icon is there but grey.
    const bool shown =
        hub != nullptr && hub->Settings().Values().CEF.ProxyType == TCEFStatusBarMenus::ProxyTor;
    // The icon's menu asks tor for things, which only a tor on the network can do.
    const bool enabled = shown && tor != nullptr && tor->State() == TTorState::Running && tor->TorConnected();
    edit->SetShowTor(shown);
    edit->SetTorEnabled(enabled);
}

void THTTPCEFPanel::RefreshTorBootstrapProgress(int32_t aProgress) {
    try {
        const TCoreTor* tor = TCoreTor::ProgramTor();
        const TTorState state = tor != nullptr ? tor->State() : TTorState::Stopped;
        QString text;
        // The order of the tests counts. A failure wins over any percentage, and a stopped Tor
        // gives an empty text that clears the status bar. A running one shows the connecting text
        // with " 45%" at 45 and the connected text from 100 on.
        if (state == TTorState::Failed)
            text = GlobalTranslations().GetItem(TextTorConnectError);
        else if (state != TTorState::Stopped && aProgress >= 100)
            text = GlobalTranslations().GetItem(TextTorConnected);
        else if (state != TTorState::Stopped)
            text = GlobalTranslations().GetItem(TextTorConnecting) + QStringLiteral(" %1%").arg(aProgress);
        SetStatusBarText(text);
        ShowTorState();
        const TURIEditEx* edit = ButtonBar() != nullptr ? ButtonBar()->URIEdit() : nullptr;
        qCDebug(lcWebTabs).noquote() << "tab" << WebBrowserID() << ": tor" << text << "icon"
                                     << (edit != nullptr && edit->ShowTor() ? "shown" : "hidden")
                                     << (edit != nullptr && edit->TorEnabled() ? "enabled" : "grey");
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void THTTPCEFPanel::RefreshParentTabPage() {
    TTabContentsPanel::RefreshParentTabPage();
}

void THTTPCEFPanel::HidePopDownPanels() {
    HideAllPanels();
}

void THTTPCEFPanel::ShowConfigDialog(bool aDefaultPage, int32_t aTabIdx) {
    TWebPanel::ShowConfigDialog(aDefaultPage, aTabIdx);
    THubAccess* hub = DownloadManager();
    if (hub == nullptr)
        return;
    // The proxy type is read before the dialog runs, because the dialog changes these same
    // settings and the old value could not be found afterwards.
    const int32_t oldProxyType = hub->Settings().Values().CEF.ProxyType;
    // The main menu's dialog also offers the program's cookie viewer; the tab's has its own.
    TCEFConfigDlgLauncher launcher(hub, nullptr, window(), CurrentIconSource());
    if (!launcher.Execute(aDefaultPage, aTabIdx))
        return;
    // The open tabs take the settings.
    RefreshParentTabPage();
    static_cast<void>(hub->SpeedDial().RefreshSpeedDialInfo());
    const int32_t newProxyType = hub->Settings().Values().CEF.ProxyType;
    // Tor is started or stopped only on a real change of proxy type. A change away from Tor shuts
    // it down, a change to Tor starts it, and a change between two other types does neither. The
    // old and new type cannot both be Tor here, so one branch is enough.
    if (oldProxyType != newProxyType) {
        if (oldProxyType == TCEFStatusBarMenus::ProxyTor)
            ShutdownTor();
        else if (newProxyType == TCEFStatusBarMenus::ProxyTor)
            StartTor();
    }
    ShowInfoMessageBox(window(), Text(TextConfigurationUpdated),
                       Text(TextConfigurationHasBeenUpdated) + QStringLiteral("\r\n\r\n") +
                           Text(TextChangesNextRun));
}

void THTTPCEFPanel::ButtonBarIntSettings(QObject* aSender) {
    TWebPanel::ButtonBarIntSettings(aSender);
    ShowConfigDialog(true, -1);
}

void THTTPCEFPanel::SpeedDialConfiguration(QObject* /*aSender*/) {
    ShowConfigDialog(false, TCEFConfigDlg::SpeedDialTp);
}

void THTTPCEFPanel::ShowBlockedDomains() {
    static_cast<void>(TDomainEditorLauncher::EditCookieDomains(DownloadManager(), true, window()));
}

void THTTPCEFPanel::ShowCookieViewer() {
    TCookieViewerLauncher launcher;
    static_cast<void>(launcher.Execute(DownloadManager(), TCoreCookies::ProgramCookies(), window()));
}

void THTTPCEFPanel::ToggleAdBlocker() {
    if (FStatusBar == nullptr)
        return;
    // Written back in the kind the setting is kept in.
    THubSettings& settings = Settings();
    const QString name = QString::fromLatin1(TCEFStatusBarMenus::AdBlockerSetting);
    // The present state is read through the status bar's menus, so the toggle reverses what the
    // user sees there, even if the setting was not stored yet.
    const bool on = FStatusBar->Menus().UseAdBlocker();
    const std::optional<TSettingValue> value = settings.Value(name);
    // A setting held as a number is written back as a number and anything else as a boolean, so
    // its kind does not change. With the blocker on, a stored 1 becomes 0 and a stored true
    // becomes false. A missing value is stored as a boolean.
    if (value && std::holds_alternative<int32_t>(*value))
        static_cast<void>(settings.SetValue(name, int32_t(on ? 0 : 1)));
    else
        static_cast<void>(settings.SetValue(name, !on));
}

void THTTPCEFPanel::UpdateWebPages() {
    RefreshParentTabPage();
}

void THTTPCEFPanel::ShowConnectionInfo() {
    THubAccess* hub = DownloadManager();
    const QString address = hub != nullptr ? hub->PanelRequests().ExternalIPPage() : QString();
    // There are three outcomes: no service is set and the panel says so, the request cannot be
    // made and the panel says the address is not available, or the answer comes later by way of
    // the tab page, found by the page id.
    if (address.isEmpty()) {
        ShowExternalIPInfo(QString::fromUtf16(NoExternalIPService));
        return;
    }
    // The main window core fetches the page and hands its text to this tab's page.
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    TBrowserTabBody* body = page != nullptr ? page->BrowserTabBody() : nullptr;
    if (body == nullptr || !body->RequestURL(address, PageID()))
        ShowExternalIPInfo(Text(TextNotAvailable));
}

void THTTPCEFPanel::LoadImages() {
    TWebPanel::LoadImages();
    // The speaker's pictures come through the tab's own icon loader, so they are loaded before the
    // test for an icon source, without which the bars get no images.
    FSpeaker.Load([this](int32_t aNumber, QImage& aImage) { return LoadTabIcon(aNumber, aImage); });
    const TPanelIconSource* icons = CurrentIconSource();
    if (icons == nullptr)
        return;
    if (FFindBar != nullptr)
        FFindBar->LoadImages(*icons);
    if (FStatusBar != nullptr)
        FStatusBar->LoadImages(*icons);
    if (FDevToolsPanel != nullptr)
        FDevToolsPanel->LoadImages(*icons);
}

void THTTPCEFPanel::SetAudible(bool aValue) {
    // The flag is set before the tabs are refreshed, as DrawSecondaryIcon reads it while the strip
    // is painted. The tab page is told as well, so it knows that there is a second icon.
    FAudible = aValue;
    if (TTabPage* page = ParentPage())
        page->SetHasSecondaryIcon(aValue);
    RefreshTabs();
}

bool THTTPCEFPanel::DrawSecondaryIcon(plat::TCanvas& aDC, int32_t /*aPageID*/, const plat::RECT& aRect,
                                      const plat::RECT& aClipRect) {
    return FAudible && !WaitingDestruction() && FSpeaker.Draw(aDC, aRect, aClipRect);
}

bool THTTPCEFPanel::IncWaitStatus() {
    const bool changed = TWebPanel::IncWaitStatus();
    // While the tab is audible the answer is true whatever the base said, because the speaker's
    // picture has moved on and has to be painted again.
    if (!FAudible)
        return changed;
    FSpeaker.Advance();
    return true;
}

void THTTPCEFPanel::BindLoginEvents() {
    FWebBrowser->OnGetAuthCredentials = [this](plat::TChromiumCore*, const plat::ICefBrowser&,
                                               const QString& aOriginUrl, bool aIsProxy, const QString& aHost,
                                               int32_t aPort, const QString& aRealm, const QString&,
                                               const plat::ICefAuthCallback& aCallback, bool& aResult) {
        aResult = GetAuthCredentials(aOriginUrl, aIsProxy, aHost, aPort, aRealm, aCallback);
    };
}

// The answer tells the engine whether somebody will reply to the login request. True means that
// the login manager has it and will answer through LoginAnswerTo, perhaps much later; false means
// that nothing was taken on.
bool THTTPCEFPanel::GetAuthCredentials(const QString& aOriginUrl, bool aIsProxy, const QString& aHost,
                                       int32_t aPort, const QString& aRealm,
                                       const plat::ICefAuthCallback& aCallback) {
    THubAccess* hub = DownloadManager();
    // A request without host, callback or hub could not be shown or answered, and one for a
    // closing tab would outlive it, so these are declined at once.
    if (aHost.isEmpty() || aCallback == nullptr || hub == nullptr || WaitingDestruction() ||
        DestroyingBrowser())
        return false;
    const bool handled = FLogins.Request(hub->Logins(), aOriginUrl,
                                         TLoginTarget::OfOrigin(aOriginUrl, aIsProxy, aHost, aPort, aRealm),
                                         LoginAnswerTo(aCallback));
    // The status is refreshed because a page waiting for a login has changed its state without a
    // load event.
    FPendingTasks->PendingTaskStatus();
    return handled;
}

void THTTPCEFPanel::ResumeDownloads() {
    // In spite of the name no download is touched here: the call takes up the login requests that
    // this tab has waiting with the login manager.
    if (THubAccess* hub = DownloadManager())
        FLogins.Resume(hub->Logins());
}

// Downloads.

void THTTPCEFPanel::BindDownloadEvents() {
    // The functions are called when a download is reported, so they give the address, page id and
    // state of that moment and not those at binding time.
    FDownloads = BindEngineDownloads(
        *FWebBrowser, {.Hub = [this] { return DownloadManager(); },
                       .PageID = [this] { return PageID(); },
                       .Referrer = [this] { return CurrentURI(); },
                       .Going = [this] { return WaitingDestruction(); },
                       .Answered =
                           [this] {
                               // The page stays as it was: the address the navigation had announced is not
                               // its own.
                               FPageInfo->SetPendingURI(QString());
                               // The address is read back from the engine's page, since the
                               // navigation that turned into a download had already replaced it in
                               // BeforeBrowse. The tab then shows the page it really holds.
                               if (FWebBrowser && FWebBrowser->Browser() != nullptr &&
                                   FWebBrowser->Browser()->Page() != nullptr &&
                                   FPageInfo->SetCurrentURI(FWebBrowser->Browser()->Page()->url().toString()))
                                   FPendingTasks->PendingTaskURI();
                               FPendingTasks->PendingTaskStatus();
                               CloseWhenOpenedForDownload();
                           },
                       .Ended =
                           [this] {
                               // This is the second half of CloseWhenOpenedForDownload: a tab that
                               // had to wait for its running download closes when that has ended.
                               if (FDownloadOnly.Closing())
                                   ClosePageID(PageID());
                           },
                       .DialogParent = this,
                       .LogName = QStringLiteral("tab ") + QString::number(WebBrowserID())});
}

void THTTPCEFPanel::CloseWhenOpenedForDownload() {
    using TAnswer = TCEFDownloadOnlyClose::TAnswer;
    // A tab closes by itself only if the user did not open its address, it is not already going,
    // and another tab remains, so the last visible tab is kept.
    const bool mayClose = !LoadInitByUser() && !WaitingDestruction() && VisiblePageCount() > 1;
    // The answer depends on whether the tab may close and whether a download still runs. Without a
    // running one it closes now; otherwise the answer is remembered, and the Ended function closes
    // the tab later.
    const TAnswer answer = FDownloadOnly.Answered(mayClose, FDownloads && FDownloads->HasRunning());
    if (answer == TAnswer::Stays)
        return;
    qCDebug(lcWebTabs).noquote() << "tab" << WebBrowserID()
                                 << ": opened only for a download, it closes once that has ended";
    if (answer == TAnswer::ClosesNow)
        ClosePageID(PageID());
}

// The page's questions and navigation.

void THTTPCEFPanel::BindDialogEvents() {
    using namespace plat;
    // A closing browser counts as going, so no new question is put to the user for it. A
    // certificate error takes the secure lock away at once, without waiting for the page to
    // finish.
    FQuestions = BindPageQuestions(*FWebBrowser,
                                   {.Going = [this] { return WaitingDestruction() || FClosingCEFBrowser; },
                                    .CertificateError = [this] { FPendingTasks->PendingTaskLock(false); },
                                    .DialogParent = this});
    FWebBrowser->OnSelectClientCertificate =
        [this](TChromiumCore*, const ICefBrowser&, bool aProxy, const QString& aHost, int32_t aPort,
               const QList<QSslCertificate>& aCertificates,
               const ICefSelectClientCertificateCallback& aCallback, bool& aResult) {
            if (WaitingDestruction() || !aCallback)
                return;
            {
                // The record is shared with SelectClientCertificate, so it is filled under the
                // lock. The lock ends with this block, before the message is posted. aResult tells
                // the engine whether the panel will answer.
                const std::lock_guard lock(FCertSelectionLock);
                aResult =
                    FCertSelectionInfo.CopyFromSelectionInfo(aHost, aPort, aProxy, aCertificates, aCallback);
            }
            // Unposted, nobody would ask: the connection goes on without a certificate.
            if (aResult && !plat::PostMessage(Handle(), CertSelectionMessage, 0, 0)) {
                // The lock was released above and has to be taken again to empty the record.
                // Clearing it also lets go of the callback, which nobody would answer.
                const std::lock_guard lock(FCertSelectionLock);
                FCertSelectionInfo.Clear();
                aResult = false;
            }
        };
}

void THTTPCEFPanel::SelectClientCertificate() {
    // Taken out, so that a request that comes while the user chooses waits for its own selector
    // and the answer goes to the request it was chosen for.
    TCEFCertSelectionInfo request;
    {
        // The record is swapped for an empty one under the lock, and the question is put after the
        // lock is released. Holding it while the user chooses would block the engine's next
        // certificate event.
        const std::lock_guard lock(FCertSelectionLock);
        request = std::exchange(FCertSelectionInfo, {});
    }
    AnswerClientCertificate(request, this, QStringLiteral("tab ") + QString::number(WebBrowserID()));
}

// Judges each navigation before it starts; true cancels it. The facts are gathered into one
// record, the host lists add a verdict, and TCEFBrowseRules picks the action. The cases below only
// carry it out, so a change of policy belongs in the rules.
bool THTTPCEFPanel::BeforeBrowse(const plat::ICefRequest& aRequest, bool aIsRedirect) {
    try {
        if (aRequest == nullptr)
            return false;
        const QString url = aRequest->GetUrl().trimmed();
        THubAccess* hub = DownloadManager();
        TCEFBrowseRules::TNavigation navigation {
            .WaitingDestruction = WaitingDestruction(),
            .MainFrame = aRequest->GetResourceType() == plat::TCefResourceType::RT_MAIN_FRAME,
            .Transition = aRequest->GetTransitionType(),
            .IsRedirect = aIsRedirect,
            .URL = url,
            .OpenLinksAsTabs = hub != nullptr && hub->Settings().Values().OpenLinksAsTabs,
            .Opener = CanOpenScheme(url)};
        // Only addresses the browser itself opens are looked up; an address for an outside program
        // is not. Without a hub the verdict keeps its initial value.
        if (navigation.Opener == TSchemeCheck::TOpener::Web && hub != nullptr) {
            // Lists that are not in use let every address through.
            QStringList hashes;
            switch (hub->HostLists().HTTP_AllowedURI(url, hashes)) {
            case TAddressVerdict::Load:
                break;
            case TAddressVerdict::PhishingListed:
                navigation.Verdict = TCEFBrowseRules::TVerdict::PhishingListed;
                break;
            case TAddressVerdict::SafeBrowsingListed:
                navigation.Verdict = TCEFBrowseRules::TVerdict::SafeBrowsingListed;
                break;
            case TAddressVerdict::SafeBrowsingOther:
                navigation.Verdict = TCEFBrowseRules::TVerdict::NeedsFullHash;
                break;
            }
            // The hashes are replaced after each lookup, also by an empty list, so those of an
            // earlier address are not taken for this one's.
            FSuspiciousHashes = hashes;
        }
        switch (TCEFBrowseRules::Decide(navigation)) {
        case TCEFBrowseRules::TAction::Allow:
            // An allowed sub-frame leaves the tab's state alone. For the main frame a warning or
            // approval still open belongs to the page being left, so it is cleared.
            if (navigation.MainFrame) {
                FBlockedURI.clear();
                FPendingApprovalURI.clear();
                FPendingApprovalID = 0;
                // Every main-frame navigation is a new page: links, redirects, back and forward included.
                if (FPageInfo->UpdateCurrentURI(url, false))
                    FPendingTasks->PendingTaskURI();
                // The new page starts without the lock. RaiseLock sets it again from the engine's
                // security status when the title or the end of the load is reported, so the old
                // page's lock is not shown beside the new address.
                FPendingTasks->PendingTaskLock(false);
                FPendingTasks->PendingTaskStatus();
            }
            return false;
        case TCEFBrowseRules::TAction::Cancel:
            return true;
        case TCEFBrowseRules::TAction::ClearAndCancel:
            // A plain cancel keeps a warning that is open; this one forgets it as well. The two
            // cases differ in nothing else.
            FBlockedURI.clear();
            FPendingApprovalURI.clear();
            FPendingApprovalID = 0;
            return true;
        case TCEFBrowseRules::TAction::OpenInNewTab:
            // The link is noted for the drain and cancelled here, so this tab keeps its page while
            // the address opens in a new tab in front.
            FPendingTasks->PendingTaskOpenURI(
                {.URI = url,
                 .Disposition = TCEFNavigationRules::DispositionNewForegroundTab,
                 .ForcedPrivateMode = false,
                 .ShowPageID = -1});
            return true;
        case TCEFBrowseRules::TAction::HandOutside:
            // The question about the outside program is modal: it comes once the engine has its answer.
            QMetaObject::invokeMethod(
                this, [this, url] { static_cast<void>(HandleSchemeURI(url)); }, Qt::QueuedConnection);
            return true;
        case TCEFBrowseRules::TAction::ShowWarning:
            // An address is either blocked or awaiting approval, not both, so setting one clears
            // the other. The address is stored before the message is posted, as its handler reads
            // it.
            FPendingApprovalURI.clear();
            FPendingApprovalID = 0;
            FBlockedURI = url;
            static_cast<void>(plat::PostMessage(Handle(), SafeBrowsingWarningMessage,
                                                static_cast<plat::WPARAM>(navigation.Verdict), 0));
            return true;
        case TCEFBrowseRules::TAction::AwaitApproval:
            FBlockedURI.clear();
            // OnLoadError finds this address set and stays silent, so the cancelled load does not
            // produce an error box beside the question.
            FPendingApprovalURI = url;
            static_cast<void>(plat::PostMessage(Handle(), SafeBrowsingWarningMessage,
                                                static_cast<plat::WPARAM>(navigation.Verdict), 0));
            return true;
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    return false;
}

// Context menu and keys.

void THTTPCEFPanel::BindMenuAndKeyEvents() {
    using namespace plat;
    FWebBrowser->OnBeforeContextMenu = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                              const ICefContextMenuParams& aParams,
                                              const ICefMenuModel& aModel) {
        try {
            if (!aParams || !aModel)
                return;
            // Highlighted search results are ended first, so the menu opens on the page as it is,
            // with the user's own selection.
            StopShowingSearchResults();
            THubAccess* hub = DownloadManager();
            const TCefWebPage* page =
                FWebBrowser && FWebBrowser->Browser() != nullptr ? FWebBrowser->Browser()->Page() : nullptr;
            // The menu's conditions are collected into one record, so the menu code need not know
            // the panel. CanSearch tries a one-letter query: an empty address means that no search
            // is available. The number of tiles is rows times columns, so a dial of 3 by 4 offers
            // 12 places.
            TCEFContextMenu::TState state {
                .PrivateMode = PrivateMode(),
                .FullScreen = BarsHiddenForFullScreen(),
                .ShowSaveAsImage = hub != nullptr && !hub->Settings().Values().CEF.EnableGPU,
                .AudioMuted = page != nullptr && page->isAudioMuted(),
                .DevToolsOpen = DevToolsVisible(),
                .CanSearch = !SearchQueryURL(QStringLiteral("a")).isEmpty(),
                .SpeedDialCount =
                    hub != nullptr ? hub->SpeedDial().SpeedDialRows() * hub->SpeedDial().SpeedDialCols() : 0,
                .SpeedDialLabel =
                    [hub](int32_t aPosition) {
                        QString uri;
                        QString title;
                        // A tile that cannot be read gets an empty address and title, whatever the
                        // call left in them, and the label is then made from the position alone.
                        if (hub == nullptr || !hub->SpeedDial().GetSpeedDialInfo(aPosition, uri, title))
                            uri.clear(), title.clear();
                        return TCEFContextMenu::SpeedDialLabel(aPosition, title, uri);
                    },
                .Text = [this](int32_t aIndex) { return Text(aIndex); }};
            TCEFContextMenu::AddItems(*aParams, state, *aModel);
        } catch (...) {
            plat::LogSwallowedError(lcWebTabs());
        }
    };
    FWebBrowser->OnContextMenuCommand = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                               const ICefContextMenuParams& aParams, int32_t aCommandId,
                                               uint32_t, bool& aHandled) {
        try {
            // Without parameters the command counts as not handled, and the engine goes on with it
            // as it sees fit.
            aHandled = aParams && RunMenuCommand(aParams, aCommandId);
        } catch (...) {
            plat::LogSwallowedError(lcWebTabs());
        }
    };
    FWebBrowser->OnDownloadImageFinished = [](TChromiumCore*, const QString&, int32_t aHttpStatusCode,
                                              const QImage& aImage) {
        // Only a complete answer with a picture that could be decoded reaches the clipboard. After
        // a failure the clipboard keeps what it had.
        if (aHttpStatusCode == 200 && !aImage.isNull())
            QGuiApplication::clipboard()->setImage(aImage);
    };
    FWebBrowser->OnPreKeyEvent = [this](TChromiumCore*, const ICefBrowser&, const TCefKeyEvent* aEvent,
                                        QKeyEvent*, bool& aIsKeyboardShortcut, bool& aHandled) {
        // The page sees every key; the main window's shortcuts have had them before it.
        aHandled = false;
        if (aEvent == nullptr)
            return;
        // This merely tells the engine that the key may be a shortcut; aHandled stays false, so
        // the page gets it all the same.
        aIsKeyboardShortcut =
            TCEFKeyShortcuts::IsShortcut(aEvent->kind, aEvent->modifiers, aEvent->windows_key_code, false);
        if (TCEFKeyShortcuts::EndsFindResult(aEvent->kind, aEvent->modifiers, aEvent->windows_key_code,
                                             false))
            StopShowingSearchResults();
    };
    FWebBrowser->OnTextResultAvailable = [this](TChromiumCore*, const QString& aText) {
        // This receives the text that RetrieveHTML asked for. WritePageHTML knows the file from
        // FSaveHTMLFile, because the event carries no name.
        WritePageHTML(aText);
    };
}

// Gives the menu's commands what they need from the tab, as functions. Those that put up a modal
// dialog, the image and the mail command, queue their work so that the engine's menu event ends
// first. The answer says whether the command was known.
bool THTTPCEFPanel::RunMenuCommand(const plat::ICefContextMenuParams& aParams, int32_t aCommand) {
    const auto open = [this](const QString& aURI, int32_t aDisposition, bool aPrivate) {
        FPendingTasks->PendingTaskOpenURI(
            {.URI = aURI, .Disposition = aDisposition, .ForcedPrivateMode = aPrivate, .ShowPageID = -1});
    };
    const TCEFMenuCommands::THooks hooks {
        .Open = open,
        .Save = [this](const QString& aAddress, const QString& aName) { SaveAddress(aAddress, aName); },
        .ShowDevTools = [this] { ShowDevTools(); },
        .Zoom =
            [this](int32_t aZoom) {
                // A value other than the two steps resets the zoom.
                if (aZoom == TCEFContextMenu::ZoomIn)
                    static_cast<void>(IncZoomStep());
                else if (aZoom == TCEFContextMenu::ZoomOut)
                    static_cast<void>(DecZoomStep());
                else
                    static_cast<void>(ResetZoomStep());
            },
        .SwitchFullScreen = [this] { BrowserSwitchToFullScreen(); },
        .SaveAsImage =
            [this] {
                QMetaObject::invokeMethod(
                    this, [this] { static_cast<void>(SaveAsImage()); }, Qt::QueuedConnection);
            },
        .SearchInPage = [this] { ShowSearchBar(false); },
        // The desktop's mail program writes it, once the user agreed to start it.
        .SendEmail =
            [this](const QString& aURI) {
                QMetaObject::invokeMethod(
                    this, [this, aURI] { static_cast<void>(HandleSchemeURI(aURI)); }, Qt::QueuedConnection);
            },
        .AddToSpeedDial = [this](int32_t aPosition) { static_cast<void>(AddToSpeedDial(aPosition)); },
        .SearchQueryURL = [this](const QString& aQuery) { return SearchQueryURL(aQuery); },
        .Text = [this](int32_t aIndex) { return Text(aIndex); },
        .TitleNamesSaves = true};
    return TCEFMenuCommands::Run(*aParams, aCommand, FWebBrowser.get(), hooks);
}

void THTTPCEFPanel::SaveAddress(const QString& aAddress, const QString& aName) {
    if (!FWebBrowser || !FDownloads)
        return;
    // Every address is fetched by the engine, on the page's own session and route.
    FDownloads->RequestSave(aAddress, aName);
    FWebBrowser->StartDownload(aAddress);
}

void THTTPCEFPanel::StopShowingSearchResults() {
    if (FFinder)
        FFinder->StopShowingResults();
}

// Saving the page.

void THTTPCEFPanel::ButtonBarSaveFile(QObject* /*aSender*/, const QString& aFileName, int32_t aFilterIndex) {
    try {
        if (!FWebBrowser || aFileName.isEmpty())
            return;
        // The chosen filter settles the file name and then the way of saving. A web page is
        // fetched from the engine first, while a shortcut is written at once from the current
        // address; other filters write nothing.
        const QString fileName = TCEFPageSave::FileNameFor(aFileName, aFilterIndex);
        if (aFilterIndex == TCEFPageSave::FilterWebPage) {
            // The name is stored before the request, as the text arrives later through an event
            // that carries only the text. A failed write is then reported from WritePageHTML.
            FSaveHTMLFile = fileName;
            FWebBrowser->RetrieveHTML();
        } else if (aFilterIndex == TCEFPageSave::FilterShortcut) {
            if (!SaveInternetShortcut(fileName, CurrentURI())) {
                qCWarning(lcWebTabs).noquote() << "the shortcut could not be saved:" << fileName;
                TellSaveFailed(window(), Text(TextSaveFile), fileName);
            }
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void THTTPCEFPanel::WritePageHTML(const QString& aText) {
    // Text that no save has asked for is ignored. The name is taken out below, so one request
    // writes one file.
    if (FSaveHTMLFile.isEmpty())
        return;
    const QString fileName = std::exchange(FSaveHTMLFile, QString());
    if (!TCEFPageSave::WriteHTML(fileName, aText)) {
        qCWarning(lcWebTabs).noquote() << "the page could not be saved:" << fileName;
        TellSaveFailed(window(), Text(TextSaveFile), fileName);
    }
}

TCEFLoadErrors THTTPCEFPanel::LoadErrors() const {
    return TCEFLoadErrors([this](int32_t aNumber) { return Text(aNumber); });
}

void THTTPCEFPanel::OfferReload(const TCEFLoadErrors::TMessage& aMessage) {
    // The offer was queued from the engine's event, so the tab may have started to close in the
    // meantime.
    if (WaitingDestruction())
        return;
    QMessageBox box(QMessageBox::Critical, aMessage.Title, aMessage.Text, QMessageBox::NoButton, this);
    const QPushButton* reload = box.addButton(Text(TextReload), QMessageBox::AcceptRole);
    box.addButton(Text(TextClose), QMessageBox::RejectRole);
    // The box runs its own event loop, in which the browser can disappear, hence the second look
    // at FWebBrowser below. Leaving the box in any way but the reload button does nothing.
    box.exec();
    // A new render process takes the page.
    if (box.clickedButton() == reload && FWebBrowser)
        FWebBrowser->Reload();
}

void THTTPCEFPanel::ButtonBarPrint(QObject* /*aSender*/) {
    // The print itself runs through the printer object that OnAfterCreated set up for this page,
    // so the menu and the page's own print request take the same road.
    if (FWebBrowser && FWebBrowser->Browser() != nullptr && FWebBrowser->Browser()->Page() != nullptr)
        static_cast<void>(plat::TCefPagePrinter::Of(*FWebBrowser->Browser()->Page()).Print());
}

void THTTPCEFPanel::ButtonBarPrintToPDF(QObject* /*aSender*/) {
    try {
        THubAccess* hub = DownloadManager();
        if (!FWebBrowser || hub == nullptr)
            return;
        // A page without a title is proposed under the translated word for a document. The name is
        // cleaned afterwards, since titles often contain characters that file names may not.
        const QString title = CurrentTitle().isEmpty() ? Text(TextDocument) : CurrentTitle();
        QFileDialog dialog(window(), QString(), hub->Settings().Values().Config.DownloadsDir,
                           Text(TextPDFFiles) + QStringLiteral(" (*.pdf)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        // The dialog asks before it replaces a file.
        dialog.selectFile(SanitizeFileName(title + QStringLiteral(".pdf")));
        // The browser is tested again because the dialog ran its own event loop. value(0) gives an
        // empty name for an empty list, where front() would be undefined, so front() is used only
        // after this test.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().value(0).isEmpty() || !FWebBrowser)
            return;
        // The page's layout is the settings' paper and margins, given with the hub's settings.
        FWebBrowser->PrintToPDF(dialog.selectedFiles().front());
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void THTTPCEFPanel::ButtonBarSaveAsImage(QObject* /*aSender*/) {
    static_cast<void>(SaveAsImage());
}

// False covers both a cancelled dialog and a failure, but only the failure is logged and told to
// the user. The context menu calls this queued, since the file dialog is modal.
bool THTTPCEFPanel::SaveAsImage() {
    try {
        THubAccess* hub = DownloadManager();
        if (!FWebBrowser || hub == nullptr)
            return false;
        const QString title = CurrentTitle().isEmpty() ? Text(TextDocument) : CurrentTitle();
        const QString proposed = QDir(hub->Settings().Values().Config.DownloadsDir)
                                     .filePath(SanitizeFileName(title + QStringLiteral(".png")));
        // The dialog asks before it replaces a file.
        const QString fileName = QFileDialog::getSaveFileName(
            window(), QString(), proposed, Text(TextPNGFiles) + QStringLiteral(" (*.png)"));
        if (fileName.isEmpty())
            return false;
        if (SaveAsPNG(fileName))
            return true;
        qCWarning(lcWebTabs).noquote() << "the page's image could not be saved:" << fileName;
        TellSaveFailed(window(), Text(TextSavingImage), fileName);
        return false;
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
        return false;
    }
}

bool THTTPCEFPanel::SaveAsPNG(const QString& aFileName) {
    QImage snapshot;
    // The tests run from left to right, so nothing is written unless a snapshot was taken. The
    // format is given explicitly, so the file is a PNG whatever ending the user typed.
    return FWebBrowser && FWebBrowser->TakeSnapshot(snapshot) && snapshot.save(aFileName, "PNG");
}
