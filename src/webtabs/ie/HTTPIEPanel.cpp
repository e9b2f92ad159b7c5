/*
 * Runs a browser tab on a Qt WebEngine view and joins it to the shell's tab, button bar and status
 * bar. An address goes from OpenURI into FPendingURI, is posted to the tab's own window and loads
 * in LoadURINow once the worker thread has reported itself ready. The engine's signals then clear
 * the waiting state and refresh address, title, icon and status, while main-frame navigations pass
 * CheckNavigation first. After a document's first successful load its HTML goes to the worker for
 * analysis; FDocID, raised for each new document, shows which late results are out of date.
 */
#include "webtabs/ie/HTTPIEPanel.h"

#include <utility>

#include <QPointer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QRegularExpression>
#include <QWebEngineHistory>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>

#include "broker/addresses/HostListAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/SpeedDialAccess.h"
#include "broker/stores/StoreRequestAccess.h"
#include "core/URI.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/CefDownloadOrigin.h"
#include "shell/SaveFailureNotice.h"
#include "shell/SpeedDialSnapshot.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarMenus.h"
#include "shell/PageKinds.h"
#include "shell/PopupTabs.h"
#include "shell/settings/TridentConfigDlg.h"
#include "shell/settings/TridentConfigDlgLauncher.h"
#include "ui/DrawingRoutines.h"
#include "webtabs/CEFContextMenu.h"
#include "webtabs/CEFFindBar.h"
#include "webtabs/CEFNavigationRules.h"
#include "webtabs/CEFPageSave.h"
#include "webtabs/CEFDownloadBinding.h"
#include "webtabs/CEFTabDownloads.h"
#include "webtabs/WebPageLogins.h"
#include "webtabs/WebPagePermissions.h"
#include "webtabs/WebTabsLog.h"
#include "webtabs/ie/HTTPIEThread.h"
#include "webtabs/ie/IEBookmarkIcon.h"
#include "webtabs/ie/IEIconDownload.h"
#include "webtabs/ie/IEPageFind.h"
#include "webtabs/ie/IEStatusBar.h"
#include "shell/PanelIconSource.h"
#include "webtabs/ie/IENewWindowRules.h"
#include "webtabs/ie/IEPopupWindow.h"
#include "webtabs/ie/IEProfiles.h"
#include "webtabs/ie/IESpeedDialIcon.h"
#include "webtabs/ie/IEWebPage.h"

namespace {

// Item numbers of translated texts, looked up through GlobalTranslations().GetItem where a text is
// shown.
constexpr int32_t PrivateModeText = 1622;
constexpr int32_t BlockedPopupText = 1574;
constexpr int32_t DocumentText = 204;
constexpr int32_t PngFilesText = 696;
constexpr int32_t SaveFileText = 1217;
constexpr int32_t SavingImageText = 398;

// Such an address is kept out of captions and the history. "ABOUT:BLANK" counts as blank,
// "about:blank#x" does not.
bool IsBlankOrEmpty(const QString& aURI) {
    return aURI.isEmpty() || aURI.compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The browser is not made here but in CreateObjects, so that SetPrivateMode can still choose the
// profile in between.
THTTPIEPanel::THTTPIEPanel(QWidget* aParent)
    : TWebPanel(aParent),
      FPrivateData(PrivDataDeletion(), [this](bool aAnyFailed) { ShowPrivateDataResult(this, aAnyFailed); }) {
    SetShowAdvancedCfg(false);
}

THTTPIEPanel::~THTTPIEPanel() {
    // Inside a destructor the call resolves to this class's own version, whatever derives from it.
    DestroyObjects();
}

// Depends only on the private flag, which SetPrivateMode leaves alone once the browser exists. The
// view, its pop-ups, the icon download and the deletion of private data thus ask for the same
// profile.
QWebEngineProfile* THTTPIEPanel::Profile() const {
    return TIEProfiles::Global().Profile(PrivateMode());
}

void THTTPIEPanel::CreateObjects() {
    TWebPanel::CreateObjects();
    // A new tab has no history yet; LoadFinished sets both buttons from the page's history.
    TWebPanel::SetBackForwardEnabled(false, false);
    if (TButtonBarMenus* menus = ButtonBar() != nullptr ? ButtonBar()->Menus() : nullptr) {
        menus->SetConfigShape({.ShowAdvancedCfg = true,
                               .ShowClearPrivData = true,
                               .ShowCleanPrivDataOptions = true,
                               .ShowSaveAsImage = true,
                               .ShowPrintPreview = true,
                               .ShowPrintToPDF = false,
                               .ZoomEnabled = false,
                               .InspectEnabled = false,
                               // The switches Qt WebEngine has a setting for.
                               .EngineSwitches = {{.Text = 1315, .Tag = SwitchDownloadImages},
                                                  {.Text = 1316, .Tag = SwitchDownloadVideos},
                                                  {.Text = 1319, .Tag = SwitchExecuteScripts},
                                                  {.Text = 1324, .Tag = SwitchDownloadFrames},
                                                  {.Text = 1322, .Tag = SwitchOffline}}});
        // The menu reads a switch back through ButtonBarGetMIBooleanValue, so it shows the view's
        // actual state and keeps no copy of its own.
        menus->SetOnEngineSwitch([this](int32_t aTag, bool aValue) { SetEngineSwitch(aTag, aValue); },
                                 [this](int32_t aTag) {
                                     bool value = false;
                                     ButtonBarGetMIBooleanValue(nullptr, aTag, value);
                                     return value;
                                 });
        // What this tab cannot do is not offered.
        using TCommand = TButtonBarMenus::TCommand;
        // The engine's own options dialog is the Windows control's: only the settings dialog is offered.
        for (const TCommand command : {TCommand::PrintToPDF, TCommand::IntSettings, TCommand::IncZoom,
                                       TCommand::DecZoom, TCommand::ResetZoom, TCommand::InspectElement})
            menus->SetCommandOffered(command, false);
    }
    // The browser comes before the worker: the worker's ready message leads to TabReady and from
    // there to a load, and LoadURINow drops an address when there is no browser.
    CreateWebBrowser();
    FThread = std::make_unique<THTTPIEThread>(Handle());
    FThread->Start();
}

void THTTPIEPanel::DestroyObjects() {
    // The worker goes first, as it posts to this window and its results are meant for the page.
    // The find bar, the downloads and the icon fetch follow, and the view they depend on goes
    // last.
    if (FThread) {
        FThread->Stop();
        FThread.reset();
    }
    FFind.reset();
    // Those still running stop and are listed as cancelled.
    if (FDownloads)
        FDownloads->CancelAll();
    FDownloads.reset();
    // Null when no large icon was ever fetched; deleting null does nothing.
    delete FBigIconDownload;
    FBigIconDownload = nullptr;
    delete FStatusBar;
    FStatusBar = nullptr;
    if (FWebBrowser) {
        // CloseQuery calls this too, so BrowserShutdown has to bear a second call.
        FWebBrowser->BrowserShutdown();
        delete FWebBrowser.data();
    }
}

void THTTPIEPanel::CreateWebBrowser() {
    FWebBrowser = new TWebBrowserEx2(Profile(), this);
    // The page's HTTP and proxy logins go to the login manager, as the Chromium tab's do.
    new TWebPageLogins(*FWebBrowser->Page(), [this] { return DownloadManager(); });
    // Like the logins above, this object is a child of the page and goes with it, so no field
    // holds it.
    new TWebPagePermissions(*FWebBrowser->Page(), this);
    // The callback lays the tab out again, because a visible find bar takes its height from the
    // view.
    FFind = std::make_unique<TIEPageFind>(this, FWebBrowser->page(), [this] { LayoutPage(); });
    FStatusBar =
        new TIEStatusBar(this, {.Hub = [this] { return DownloadManager(); },
                                .ShowConnection = [this] { static_cast<void>(RequestExternalIPInfo()); }});
    if (const TPanelIconSource* icons = CurrentIconSource())
        FStatusBar->LoadImages(*icons);
    FStatusBar->show();
    // The tiles holding the page take its picture again on each visit.
    FTilePictures =
        new TSpeedDialPictureRenewal(*this, {.Hub = [this] { return DownloadManager(); },
                                             .CurrentURI = [this] { return FCurrentURI; },
                                             .InitialURI = [this] { return FInitialURI; },
                                             .PrivateMode = [this] { return PrivateMode(); },
                                             .Shot = [this] { return FWebBrowser->grab().toImage(); },
                                             .Renewed = [this] { RequestSpeedDialRefresh(); }});
    LayoutPage();
    ApplyConfig();
    // Bound only after the helpers exist: the loadStarted handler uses FTilePictures without a
    // null test.
    BindEvents();
    BindHostEvents();
    FWebBrowser->show();
}

void THTTPIEPanel::ApplyConfig() {
    THubAccess* hub = DownloadManager();
    // Without a hub there are no settings to read, and the view keeps the ones it has.
    if (hub == nullptr || !FWebBrowser)
        return;
    const TIEWebBrowserCfg& cfg = hub->Settings().Values().IE;
    // This goes to the program-wide profiles and so is not limited to this tab; Do Not Track is
    // set on this view alone.
    TIEProfiles::Global().ApplyConfig(cfg);
    FWebBrowser->SetDoNotTrack(cfg.DoNotTrack);
}

void THTTPIEPanel::UpdateCfg() {
    TWebPanel::UpdateCfg();
    ApplyConfig();
    if (FStatusBar != nullptr)
        FStatusBar->Refresh();
}

void THTTPIEPanel::BindEvents() {
    TIEWebPage* page = FWebBrowser->Page();
    // The address under the mouse is the page's status text.
    connect(page, &QWebEnginePage::linkHovered, this, [this](const QString& aURL) {
        if (FStatusBar != nullptr)
            FStatusBar->SetStatusBarText(aURL);
    });
    page->SetNavigationCheck([this](const QUrl& aURL, QWebEnginePage::NavigationType, bool aIsMainFrame) {
        return CheckNavigation(aURL, aIsMainFrame);
    });
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        // The engine has the address now: it no longer waits in the tab.
        FPendingURI.clear();
        FLoading = true;
        UpdateStatus(true);
        FTilePictures->LoadStarted();
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool aOk) {
        // Goes first because it brings FCurrentURI up to date, which the picture renewal reads
        // through its callback.
        LoadFinished(aOk);
        if (aOk)
            FTilePictures->LoadFinished();
    });
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl& aURL) {
        const QString address = aURL.toString();
        // The signal also comes for changes within a page, such as a new fragment. An empty or
        // unchanged address is skipped, so the button bar and the bookmark lookup are not run for
        // nothing.
        if (!address.isEmpty() && address != FCurrentURI) {
            FCurrentURI = address;
            UpdateAddress(address);
        }
    });
    // The engine fetches the page's icon itself, with the page's cookies and proxy.
    connect(page, &QWebEnginePage::iconChanged, this, [this](const QIcon& aIcon) {
        // Asked for at the tab's 16 x 16. A null icon clears the picture, and DrawIcon then leaves
        // the drawing to the base class.
        FFavIcon = aIcon.isNull() ? QImage() : aIcon.pixmap(QSize(16, 16)).toImage();
        RefreshTabs();
        static_cast<void>(StoreSpeedDialIcon(aIcon));
    });
    connect(page, &QWebEnginePage::titleChanged, this, [this](const QString& aTitle) {
        FCurrentTitle = aTitle;
        RefreshTabs();
    });
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& aRequest) { NewWindowRequested(aRequest); });
    connect(page, &QWebEnginePage::windowCloseRequested, this, [this] { CloseCurrentTab(); });
    // The page's downloads are listed in the downloads window, as a Chromium tab's are.
    FDownloads = BindPageDownloads(
        *page, {.Hub = [this] { return DownloadManager(); },
                .PageID = [this] { return PageID(); },
                .Referrer = [this] { return FCurrentURI; },
                .Going = [this] { return WaitingDestruction(); },
                .Answered = {},
                .DialogParent = this,
                .LogName = QStringLiteral("third-engine tab ") + QString::number(PageID())});
}

void THTTPIEPanel::BindHostEvents() {
    FWebBrowser->OnAccelerator = [this](TIEAccelerators::TAction aAction) { RunAccelerator(aAction); };
    // The state is read each time the menu shows, so nothing has to be kept in step with the
    // window.
    FWebBrowser->OnPopupMenuShow = [this](TIEContextMenuRules::TInput& aInput) {
        aInput.IsFullScreen = IsFullScreen();
        aInput.ShowingAddressBar = VisibleButtons();
        aInput.ShowingTabs = VisibleTabs();
        aInput.IsPopUp = false;
        aInput.PrivateMode = PrivateMode();
    };
    FWebBrowser->OnMenuItem = [this](TWebBrowserEx2::TItem aItem,
                                     const TWebBrowserEx2::TMenuTarget& aTarget) {
        RunMenuItem(aItem, aTarget);
    };
    FWebBrowser->OnSpeedDialCount = [this] {
        THubAccess* hub = DownloadManager();
        // Three rows of four columns give 12 tiles; without a hub the count is 0.
        return hub != nullptr ? hub->SpeedDial().SpeedDialRows() * hub->SpeedDial().SpeedDialCols() : 0;
    };
    FWebBrowser->OnSpeedDialCaption = [this](int32_t aIndex) {
        QString uri;
        QString title;
        THubAccess* hub = DownloadManager();
        // When the tile cannot be read both texts are emptied, so the label is made from the index
        // alone.
        if (hub == nullptr || !hub->SpeedDial().GetSpeedDialInfo(aIndex, uri, title))
            uri.clear(), title.clear();
        return TCEFContextMenu::SpeedDialLabel(aIndex, title, uri);
    };
    FWebBrowser->OnSpeedDialItem = [this](int32_t aIndex) { ButtonBarAddSpeedDial(aIndex); };
}

// Receives the messages the tab posts to itself and those of its worker. A handled message returns
// 0, and so does one whose handler threw: the exception is logged here and does not reach the code
// that dispatches messages.
plat::LRESULT THTTPIEPanel::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        switch (aMsg) {
        case THTTPIEThread::ThreadReadyMsg:
            TabReady();
            break;
        case THTTPIEThread::PageAnalysedMsg:
            // The message carries only the document's number; TakeAnalysis fetches the result from
            // the worker.
            TakeAnalysis(static_cast<uint32_t>(aWParam));
            break;
        case LoadPendingMessage:
            // The exchange empties the field. If two loads were posted before the first message
            // arrives, that message takes the newer address, and the second finds an empty text,
            // which LoadURINow refuses.
            static_cast<void>(LoadURINow(std::exchange(FPostedURI, QString())));
            break;
        case SafeBrowsingWarningMessage:
            ShowBlockedNavigation(static_cast<int32_t>(aWParam));
            break;
        default:
            if (FPrivateData.TakeAnswer(aMsg, aWParam))
                break;
            return TWebPanel::WindowProc(aMsg, aWParam, aLParam);
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    return 0;
}

void THTTPIEPanel::TabReady() {
    // Ends the start-up phase: from here on OpenURI posts an address at once unless the tab is
    // delayed.
    FReady = true;
    UpdateStatus(true);
    if (ButtonBar() != nullptr)
        ButtonBar()->setEnabled(true);
    switch (DefaultTask()) {
    case PageTask::LoadNothing:
        // An address may have arrived through OpenURI before the worker was ready; without one
        // nothing happens.
        static_cast<void>(CheckPendingAction());
        break;
    case PageTask::ReadParameters:
        CheckParameters();
        break;
    case PageTask::LoadDefault:
        // An address handed over while the worker was starting wins over the new tab's page.
        if (!CheckPendingAction() && FPendingURI.isEmpty())
            LoadNewTabPage();
        break;
    default:
        break;
    }
}

// Posts the address OpenURI left waiting, once, as the flag is cleared first. A delayed tab keeps
// the flag until OpenDelayedURI. The result is false for that tab too, although its address still
// waits, which is why TabReady tests FPendingURI as well.
bool THTTPIEPanel::CheckPendingAction() {
    if (WaitingDestruction() || FDelayed || !FPendingAction)
        return false;
    FPendingAction = false;
    return PostLoad(FPendingURI);
}

// The load is posted, not made, so the calling handler returns first. There is room for one
// address: a second call before the message is handled replaces the first.
bool THTTPIEPanel::PostLoad(const QString& aURI) {
    FPostedURI = aURI;
    return plat::PostMessage(Handle(), LoadPendingMessage, 0, 0);
}

bool THTTPIEPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    LeaveSpeedDial();
    // The old page's first address and icon links must not be linked with the new address.
    FInitialURI.clear();
    FFavIconURI.clear();
    FBigFavIconURI.clear();
    // From here until the engine starts loading, this makes Busy true and gives the tab its
    // caption.
    FPendingURI = aURI;
    // While the worker starts or the tab is delayed the address only waits; true then means
    // accepted, not loaded.
    if (!FReady || FDelayed) {
        FPendingAction = true;
        UpdateStatus(true);
        return true;
    }
    return PostLoad(aURI);
}

bool THTTPIEPanel::OpenWebURI(int32_t /*aPageID*/, const QString& aURI, const QString& /*aReferer*/,
                              bool /*aBkgTab*/, bool aDelayed) {
    // Must come before OpenURI, which tests FDelayed to choose between waiting and posting.
    SetDelayed(aDelayed);
    return OpenURI(aURI, false);
}

void THTTPIEPanel::OpenDelayedURI() {
    if (!FDelayed)
        return;
    // Cleared first, because CheckPendingAction refuses as long as the tab is delayed.
    FDelayed = false;
    // A tab shown while it is still busy loads as soon as it is ready, not never.
    static_cast<void>(CheckPendingAction());
}

bool THTTPIEPanel::LoadURINow(const QString& aURI) {
    LeaveSpeedDial();
    // An empty address is an ordinary case: ButtonBarStop empties FPostedURI while the load
    // message may still be queued.
    if (WaitingDestruction() || aURI.isEmpty() || !FWebBrowser)
        return false;
    ResetPageInfo(aURI, true);
    FWebBrowser->setUrl(QUrl::fromUserInput(aURI));
    UpdateStatus(true);
    return true;
}

void THTTPIEPanel::ResetPageInfo(const QString& aURI, bool aSetInitial) {
    // A new document begins. HTML, analyses and icons still under way for the old one carry the
    // old number and are dropped on arrival.
    ++FDocID;
    FCurrentTitle.clear();
    // These two flags let LoadFinished analyse the new document and enter it in the history, once
    // each.
    FFirstCompleted = true;
    FHistoryUpdated = false;
    FFavIconURI.clear();
    FBigFavIconURI.clear();
    FFavIcon = QImage();
    FBigFavIcon = QImage();
    FFeedURIs.clear();
    FFeedTitles.clear();
    RefreshFeedIcon();
    FCurrentURI = aURI;
    // Kept when the engine moves on from the first address by itself, as after a redirect; the
    // speed dial is given both addresses to find the page's tile.
    if (aSetInitial)
        FInitialURI = aURI;
    UpdateAddress(aURI);
    RefreshTabs();
}

void THTTPIEPanel::UpdateAddress(const QString& aURI) {
    // The bookmark lookup runs only if the button bar reports that it took the address.
    if (UpdateButtonBarURI(aURI))
        CheckBookmarkedURI(aURI);
}

// The engine waits for the result: true lets the navigation go on, false refuses it. Whatever may
// show a box is therefore posted or queued and runs after the return.
bool THTTPIEPanel::CheckNavigation(const QUrl& aURL, bool aIsMainFrame) {
    // A tab being closed checks nothing more and forgets the addresses noted for a warning or an
    // approval.
    if (WaitingDestruction()) {
        FBlockedURI.clear();
        FPendingApprovalURI.clear();
        FPendingApprovalID = 0;
        return true;
    }
    // Only the page itself is checked; its frames load what the page chose.
    if (!aIsMainFrame)
        return true;
    const QString address = aURL.toString().trimmed();
    switch (CanOpenScheme(address)) {
    case TSchemeCheck::TOpener::Engine:
        // Schemes the engine opens by itself are not looked up in the host lists.
        return true;
    case TSchemeCheck::TOpener::Outside:
        // The question about the outside program is modal: it comes once the engine has its answer.
        QMetaObject::invokeMethod(
            this, [this, address] { static_cast<void>(HandleSchemeURI(address)); }, Qt::QueuedConnection);
        return false;
    case TSchemeCheck::TOpener::Web:
        break;
    }
    THubAccess* hub = DownloadManager();
    // Stays in force without a hub: there are no lists then, and the address loads.
    TAddressVerdict verdict = TAddressVerdict::Load;
    if (hub != nullptr) {
        QStringList hashes;
        verdict = hub->HostLists().HTTP_AllowedURI(address, hashes);
        // Assigned at each check, even when the list is empty, so that hashes of an earlier
        // address do not remain.
        FSuspiciousHashes = hashes;
    }
    switch (verdict) {
    case TAddressVerdict::Load:
        FBlockedURI.clear();
        FPendingApprovalURI.clear();
        FPendingApprovalID = 0;
        FPendingURI.clear();
        // The same address, as in a reload, keeps the document's data; another one starts a new
        // document. It becomes the initial address only if the tab has none yet.
        if (address != FCurrentURI)
            ResetPageInfo(address, FInitialURI.isEmpty());
        return true;
    case TAddressVerdict::PhishingListed:
    case TAddressVerdict::SafeBrowsingListed:
        FPendingApprovalURI.clear();
        FPendingApprovalID = 0;
        // Kept in a field because the message carries just a number: 1 for a phishing listing, 2
        // for a Safe Browsing listing.
        FBlockedURI = address;
        static_cast<void>(plat::PostMessage(Handle(), SafeBrowsingWarningMessage,
                                            verdict == TAddressVerdict::PhishingListed ? 1 : 2, 0));
        return false;
    case TAddressVerdict::SafeBrowsingOther:
        FBlockedURI.clear();
        // Not decided yet: the address waits for approval instead of being noted as blocked, and
        // the message carries 3.
        FPendingApprovalURI = address;
        static_cast<void>(plat::PostMessage(Handle(), SafeBrowsingWarningMessage, 3, 0));
        return false;
    }
    // Reached only with a value outside the cases above; such an address is refused.
    return false;
}

void THTTPIEPanel::ShowBlockedNavigation(int32_t aVerdict) {
    // The refused address no longer waits; left here it would keep Busy true.
    FPendingURI.clear();
    if (FWebBrowser)
        FWebBrowser->stop();
    // For 3 only the full hashes are requested; the address shown stays as it is, and no warning
    // comes from here.
    if (aVerdict == 3) {
        RequestFullHashes();
        return;
    }
    // Back to the address the view reports, as LoadURINow may already have put the refused one in
    // the tab.
    FCurrentURI = FWebBrowser ? FWebBrowser->url().toString() : QString();
    UpdateAddress(FCurrentURI);
    RefreshTabs();
    ShowWarning(FBlockedURI, aVerdict);
}

void THTTPIEPanel::LoadFinished(bool aOk) {
    // Cleared ahead of the early return, so Busy does not count a finished load in a closing tab
    // either.
    FLoading = false;
    FPendingURI.clear();
    if (!FWebBrowser || WaitingDestruction())
        return;
    QWebEnginePage* page = FWebBrowser->page();
    SetBackForwardEnabled(page->history()->canGoBack(), page->history()->canGoForward());
    const QString address = page->url().toString();
    // The page may have ended at another address than the one asked for, after a redirect for
    // instance.
    if (!address.isEmpty() && address != FCurrentURI) {
        FCurrentURI = address;
        UpdateAddress(address);
    }
    // Read before the history entry is made, since AvailableTitle takes the entry's title from
    // this field or, if it is empty, from the address.
    FCurrentTitle = page->title();
    AddHistoryItem(FCurrentURI, AvailableTitle());
    // Each document is analysed once, at its first completion.
    if (aOk && FFirstCompleted && FThread) {
        // Cleared before the HTML has arrived, so another completion of the same document does not
        // start a second analysis.
        FFirstCompleted = false;
        // Copied now because toHtml answers later, when the fields may already describe another
        // document.
        const uint32_t docID = FDocID;
        const QString current = FCurrentURI;
        const QString initial = FInitialURI;
        QPointer<THTTPIEPanel> self(this);
        page->toHtml([self, docID, current, initial](const QString& aHTML) {
            // Dropped when the panel or its worker is gone or the tab has moved on: HTML asked for
            // under number 7 is of no use once FDocID is 8.
            if (self == nullptr || !self->FThread || docID != self->FDocID)
                return;
            // The task is stored before the message naming it is posted, so the worker finds it;
            // if storing fails, no message is sent.
            if (self->FThread->AddTaskInfo(docID, current, initial, aHTML))
                static_cast<void>(self->FThread->Post(THTTPIEThread::ParseDocumentMsg, docID, 0));
        });
    }
    UpdateStatus(true);
}

void THTTPIEPanel::TakeAnalysis(uint32_t aDocID) {
    TIEPageAnalysis result;
    QString current;
    QString initial;
    // A result for an older document is no longer wanted.
    if (!FThread || aDocID != FDocID || !FThread->CopyResult(aDocID, result, current, initial))
        return;
    FFeedURIs = result.FeedURIs;
    FFeedTitles = result.FeedTitles;
    RefreshFeedIcon();
    TURI page;
    page.SetURI(current);
    // Without an icon link the site's own favicon is tried.
    const QString root = TCEFNavigationRules::IsWebScheme(current) ? page.PartialURI() : QString();
    // Only the address is noted. The picture comes with the engine's iconChanged signal, and
    // ButtonBarAddBookmark hands both to the bookmark store.
    FFavIconURI = !result.SmallIcon.isEmpty()
                      ? result.SmallIcon
                      : (root.isEmpty() ? QString() : root + QStringLiteral("favicon.ico"));
    FBigFavIconURI = result.LargeIcon;
    LoadBigFavIcon(aDocID, current, initial);
}

// Fetches the large icon only for a page that the speed dial holds under its current or its
// initial address. The downloader is made at the first need and reused for later documents.
void THTTPIEPanel::LoadBigFavIcon(uint32_t aDocID, const QString& aCurrentURI, const QString& aInitialURI) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || FBigFavIconURI.isEmpty() || !TCEFNavigationRules::IsWebScheme(FBigFavIconURI) ||
        !TIESpeedDialIcon::InSpeedDial(hub->SpeedDial(), aCurrentURI, aInitialURI))
        return;
    // Through the tab's own profile: the icon request carries the page's cookies and takes its route.
    if (FBigIconDownload == nullptr)
        FBigIconDownload = new TIEIconDownload(Profile(), TIEProfiles::Global().StorageFolder(), this);
    // The document's number and addresses are captured by value, as the tab's fields may have
    // changed when the picture arrives.
    FBigIconDownload->Fetch(
        QUrl(FBigFavIconURI), [this, aDocID, aCurrentURI, aInitialURI](const QImage& aImage) {
            // Asked for anew, since the hub found before the fetch may no longer be there.
            THubAccess* dial = DownloadManager();
            // An icon for a document no longer shown is dropped.
            if (aImage.isNull() || aDocID != FDocID || dial == nullptr || DestroyingBrowser())
                return;
            // From here on StoreSpeedDialIcon does nothing for this document, so the engine's icon
            // does not replace the large one.
            FBigFavIcon = aImage;
            static_cast<void>(TIESpeedDialIcon::Store(dial->SpeedDial(), aCurrentURI, aInitialURI, aImage));
        });
}

// Enters a document at most once: FHistoryUpdated is set when the insertion succeeds and cleared
// by ResetPageInfo. After a failed insertion another completion of the document tries again.
// Private tabs and addresses outside the web schemes leave no entry.
void THTTPIEPanel::AddHistoryItem(const QString& aURI, const QString& aTitle) {
    THubAccess* hub = DownloadManager();
    if (FHistoryUpdated || PrivateMode() || DestroyingBrowser() || hub == nullptr || aTitle.isEmpty() ||
        IsBlankOrEmpty(aURI) || !TCEFNavigationRules::IsWebScheme(aURI))
        return;
    if (hub->StoreRequests().History_InsertHistoryItem(aURI, aTitle))
        FHistoryUpdated = true;
}

void THTTPIEPanel::GetFeedInfo(int32_t aIndex, QString& aURI, QString& aTitle) const {
    // Indexes start at 0; one outside the list gives two empty texts and no error.
    if (aIndex < 0 || aIndex >= FFeedURIs.size()) {
        aURI.clear();
        aTitle.clear();
        return;
    }
    aURI = FFeedURIs.at(aIndex);
    // The title list may be shorter: with two addresses and one title, index 1 gives the second
    // address and an empty title.
    aTitle = aIndex < FFeedTitles.size() ? FFeedTitles.at(aIndex) : QString();
}

void THTTPIEPanel::NewWindowRequested(QWebEngineNewWindowRequest& aRequest) {
    const TIENewWindowRules::TRequest request {
        .Flags = TIENewWindowRules::FlagsFor(
            static_cast<TIENewWindowRules::TDestination>(aRequest.destination()), aRequest.isUserInitiated()),
        .PopUpBlocker = PopUpBlocker(),
        .PopUpsAsTabs = PopUpsAsTabs(),
        .Busy = WaitingDestruction() || DestroyingBrowser()};
    const QString address = aRequest.requestedUrl().toString();
    switch (TIENewWindowRules::Decide(request)) {
    case TIENewWindowRules::TDecision::Refused:
        // A request for which openIn is not called opens no window, so leaving it alone is the
        // refusal.
        break;
    case TIENewWindowRules::TDecision::RefusedAndShown:
        // As a Chromium tab does: "Popup window blocked : address" in the status bar.
        if (FStatusBar != nullptr)
            FStatusBar->SetStatusBarText(GlobalTranslations().GetItem(BlockedPopupText) +
                                         QStringLiteral(" : ") + address);
        break;
    case TIENewWindowRules::TDecision::BackgroundTab:
        // Only the address is handed on: the new tab loads it afresh, without the engine's openIn.
        OpenInNewTab(address, true, false);
        break;
    case TIENewWindowRules::TDecision::PopupWindow: {
        // The pop-up shares the tab's profile and with it the cookies. It belongs to the main
        // window, not to the tab, and PopupWindows looks for it there.
        auto* popup = new TIEPopupWindow(window(), Profile(), PrivateMode());
        // Once the tab is gone, this callback and the next do nothing.
        popup->SetOpenTab(
            [self = QPointer<THTTPIEPanel>(this)](const QString& aURI, bool aBackground, bool aPrivate) {
                if (self != nullptr)
                    self->OpenInNewTab(aURI, aBackground, aPrivate);
            });
        popup->SetHandOutside([self = QPointer<THTTPIEPanel>(this)](const QString& aURI) {
            if (self != nullptr)
                static_cast<void>(self->HandleSchemeURI(aURI));
        });
        popup->SetPopUpRules(PopUpBlocker(), PopUpsAsTabs());
        if (const TPanelIconSource* icons = CurrentIconSource())
            popup->LoadImages(*icons);
        // The pop-up may outlive the tab that opened it: then it asks the main window.
        popup->SetHub(
            [self = QPointer<THTTPIEPanel>(this), owner = QPointer<QWidget>(window())]() -> THubAccess* {
                if (self != nullptr)
                    return self->DownloadManager();
                const TPopupTabs* tabs = TPopupTabs::Of(owner);
                return tabs != nullptr ? tabs->PopupHub() : nullptr;
            });
        popup->WebBrowser()->SetDoNotTrack(FWebBrowser->DoNotTrack());
        // openIn gives the requested page to the pop-up's view, PageAdopted tells the view so, and
        // the window is shown last, at the place and size the page asked for.
        aRequest.openIn(popup->WebBrowser()->page());
        popup->WebBrowser()->PageAdopted();
        popup->ShowAt(aRequest.requestedGeometry());
        break;
    }
    }
}

// Searches the direct children of the main window, so pop-ups that other tabs opened in the same
// window are found as well.
QList<TIEPopupWindow*> THTTPIEPanel::PopupWindows() const {
    QList<TIEPopupWindow*> popups;
    if (QWidget* owner = window(); owner != nullptr)
        popups = owner->findChildren<TIEPopupWindow*>(QString(), Qt::FindDirectChildrenOnly);
    return popups;
}

void THTTPIEPanel::OpenInNewTab(const QString& aURI, bool aBackground, bool aPrivate) {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    // A new tab is requested from the tab page that holds this panel; without it, with an empty
    // address or while closing nothing opens.
    if (page == nullptr || aURI.isEmpty() || WaitingDestruction())
        return;
    // A private tab's links stay private whatever aPrivate says; the argument can only make an
    // ordinary tab's link private.
    const int32_t type = PrivateMode() || aPrivate ? PageType::HTTPIEPrivate : PageType::HTTPIE;
    static_cast<void>(page->RequestNewTab_Web(type, aURI, QString(), QString(), aBackground, false, false));
    RefreshTabs();
}

void THTTPIEPanel::RunMenuItem(TWebBrowserEx2::TItem aItem, const TWebBrowserEx2::TMenuTarget& aTarget) {
    using TItem = TWebBrowserEx2::TItem;
    QWebEnginePage* page = FWebBrowser ? FWebBrowser->page() : nullptr;
    if (page == nullptr)
        return;
    const QString link = aTarget.Link.toString();
    // Blanks around the selected text would spoil the address, mail or search made from it.
    const QString selection = aTarget.SelectedText.trimmed();
    switch (aItem) {
    case TItem::OpenLinkTab:
        OpenInNewTab(link, false, false);
        break;
    case TItem::OpenLinkTabBkg:
        OpenInNewTab(link, true, false);
        break;
    case TItem::OpenLinkTabPriv:
        OpenInNewTab(link, false, true);
        break;
    case TItem::CopyLink:
        QGuiApplication::clipboard()->setText(link);
        break;
    case TItem::SaveLink:
        plat::TCefDownloadOrigin::Download(*page, aTarget.Link);
        break;
    case TItem::SaveImage:
        plat::TCefDownloadOrigin::Download(*page, aTarget.Image);
        break;
    case TItem::GoTo: {
        TURI uri;
        uri.SetURI(selection);
        const QString address = uri.IsComplete() ? uri.URI() : QStringLiteral("http://") + selection;
        OpenInNewTab(address, true, false);
        break;
    }
    case TItem::SendEmail: {
        auto* tabPage = qobject_cast<TBrowserTabPage*>(parentWidget());
        TBrowserTabBody* body = tabPage != nullptr ? tabPage->BrowserTabBody() : nullptr;
        if (body != nullptr && !selection.isEmpty())
            static_cast<void>(
                body->RequestNewTab_EmailMessageEditor(TCEFContextMenu::MakeMailtoURI(selection), false));
        break;
    }
    case TItem::SearchInPage:
        ButtonBarSearch(nullptr);
        break;
    case TItem::SearchInternet:
        OpenInNewTab(SearchQueryURL(selection), false, false);
        break;
    case TItem::CopyText:
        // This and the following editing commands are left to the engine, which applies them to
        // the page's own focus and selection.
        page->triggerAction(QWebEnginePage::Copy);
        break;
    case TItem::CutText:
        page->triggerAction(QWebEnginePage::Cut);
        break;
    case TItem::PasteText:
        page->triggerAction(QWebEnginePage::Paste);
        break;
    case TItem::UndoText:
        page->triggerAction(QWebEnginePage::Undo);
        break;
    case TItem::RedoText:
        page->triggerAction(QWebEnginePage::Redo);
        break;
    case TItem::SelectAllText:
        page->triggerAction(QWebEnginePage::SelectAll);
        break;
    case TItem::ViewSource:
        ViewSource();
        break;
    case TItem::SaveAsImage:
        SaveAsImage();
        break;
    case TItem::FullScreen:
        static_cast<void>(SendSwitchToFullScreen(0));
        break;
    case TItem::ShowAddressBar:
        SetVisibleButtons(!VisibleButtons());
        break;
    case TItem::ShowTabs:
        SetVisibleTabs(!VisibleTabs());
        break;
    // The dialogs come once the menu has closed.
    case TItem::Print:
        QMetaObject::invokeMethod(
            this, [this] { ButtonBarPrint(nullptr); }, Qt::QueuedConnection);
        break;
    case TItem::PrintPreview:
        QMetaObject::invokeMethod(
            this, [this] { ButtonBarPrintPreview(nullptr); }, Qt::QueuedConnection);
        break;
    // A tile is chosen through OnSpeedDialItem, which also carries its index; Count marks no menu
    // item.
    case TItem::AddToSpeedDial:
    case TItem::Count:
        break;
    }
}

void THTTPIEPanel::RunAccelerator(TIEAccelerators::TAction aAction) {
    using TAction = TIEAccelerators::TAction;
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    switch (aAction) {
    case TAction::AddBookmark:
        SendAddBookMark();
        break;
    case TAction::SetSearchBarFocus:
        FocusSearchBar();
        break;
    case TAction::SetAddressBarFocus:
        FocusAddressBar();
        break;
    case TAction::HomepageKey:
        SendBrowserHome();
        break;
    case TAction::SwitchToFullScreen:
        SendBrowserSwitchToFullScreen();
        break;
    // The new tab is of this tab's kind, so a private tab opens a private one.
    case TAction::OpenNewTab:
        if (page != nullptr)
            page->SendOpenNewTab(PrivateMode() ? PageType::HTTPIEPrivate : PageType::HTTPIE, false);
        break;
    case TAction::CloseCurrentTab:
        if (page != nullptr)
            page->SendCloseCurrentTab();
        break;
    case TAction::None:
        break;
    }
}

void THTTPIEPanel::ViewSource() {
    auto* tabPage = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (tabPage == nullptr || !FWebBrowser)
        return;
    // The HTML arrives later, when this panel may be gone, so the lambda uses a guarded pointer to
    // the tab page and a copy of the address.
    QPointer<TBrowserTabPage> target(tabPage);
    const QString caption = FCurrentURI;
    FWebBrowser->page()->toHtml([target, caption](const QString& aHTML) {
        TBrowserTabBody* body = target != nullptr ? target->BrowserTabBody() : nullptr;
        if (body == nullptr)
            return;
        // Splitting at the line feeds gives the list the text tab takes; HTML without a line feed
        // becomes a single line.
        const QStringList lines = aHTML.split(u'\n');
        static_cast<void>(body->RequestNewTab_Text(&lines, caption));
    });
}

void THTTPIEPanel::ButtonBarSaveFile(QObject* /*aSender*/, const QString& aFileName, int32_t aFilterIndex) {
    if (!FWebBrowser || aFileName.isEmpty())
        return;
    const QString fileName = TCEFPageSave::FileNameFor(aFileName, aFilterIndex);
    // A shortcut needs just the address and is written at once; the web page has to wait for the
    // engine's HTML.
    if (aFilterIndex == TCEFPageSave::FilterShortcut) {
        if (!SaveInternetShortcut(fileName, FCurrentURI)) {
            qCWarning(lcWebTabs).noquote() << "the shortcut could not be saved:" << fileName;
            TellSaveFailed(window(), GlobalTranslations().GetItem(SaveFileText), fileName);
        }
        return;
    }
    // Any filter other than these two writes nothing.
    if (aFilterIndex != TCEFPageSave::FilterWebPage)
        return;
    // The page's HTML as the engine holds it now, written as a Chromium tab writes it.
    FWebBrowser->page()->toHtml([fileName, panel = QPointer<THTTPIEPanel>(this)](const QString& aText) {
        // The name was captured by value, so the file is written even if the tab has closed
        // meanwhile; only the failure message needs the panel.
        if (TCEFPageSave::WriteHTML(fileName, aText))
            return;
        qCWarning(lcWebTabs).noquote() << "the page could not be saved:" << fileName;
        if (panel != nullptr)
            TellSaveFailed(panel->window(), GlobalTranslations().GetItem(SaveFileText), fileName);
    });
}

void THTTPIEPanel::ButtonBarSaveAsImage(QObject* /*aSender*/) {
    SaveAsImage();
}

// The picture comes from the widget as it is drawn, so parts of the page that are scrolled out of
// view are not in it.
void THTTPIEPanel::SaveAsImage() {
    if (!FWebBrowser)
        return;
    QString name = FCurrentTitle.isEmpty() ? GlobalTranslations().GetItem(DocumentText) : FCurrentTitle;
    // Takes out characters that file names may not hold on Windows: the title "A/B: C?" proposes
    // "AB C.png".
    name.remove(QRegularExpression(QStringLiteral(R"([\\/:*?"<>|\x00-\x1f])")));
    const QString fileName = AskImageFileName(name + QStringLiteral(".png"));
    // An empty name means that the dialog was cancelled.
    if (fileName.isEmpty())
        return;
    // The file dialog has asked before replacing a file.
    if (!FWebBrowser->grab().save(fileName, "PNG")) {
        qCWarning(lcWebTabs).noquote() << "the page's image could not be saved:" << fileName;
        TellSaveFailed(window(), GlobalTranslations().GetItem(SavingImageText), fileName);
    }
}

QString THTTPIEPanel::AskImageFileName(const QString& aProposed) {
    return QFileDialog::getSaveFileName(window(), QString(), aProposed,
                                        GlobalTranslations().GetItem(PngFilesText) +
                                            QStringLiteral(" (*.png)"));
}

// With aAllowBusy false the status can fall to idle but not rise to busy. ButtonBarStop needs
// this, as FLoading stays true until the engine reports the end of the load.
void THTTPIEPanel::UpdateStatus(bool aAllowBusy) {
    if (!Busy())
        TTabContentsPanel::SetStatus(StatusIdle);
    else if (aAllowBusy)
        TTabContentsPanel::SetStatus(StatusBusy);
    // Taken from the status just set, not from Busy(), so the button bar and the tab show the
    // same.
    if (ButtonBar() != nullptr)
        ButtonBar()->SetLoading(Status() == StatusBusy);
    RefreshTabs();
    if (SelectedPage())
        SetScreenCursor();
}

bool THTTPIEPanel::DrawIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                            const plat::RECT& aClipRect) {
    // The page's icon is drawn only in an idle tab that has one; otherwise the base class draws.
    if (Status() == StatusBusy || FFavIcon.isNull())
        return TTabContentsPanel::DrawIcon(aDC, aPageID, aRect, aClipRect);
    return DrawClippedTransparentBitmap(aDC, aRect, aClipRect, FFavIcon);
}

bool THTTPIEPanel::Busy() const {
    // The tab is busy while the worker starts, while the engine loads or while an address waits.
    // The last covers the gap between OpenURI and the engine's loadStarted.
    return !FReady || FLoading || !FPendingURI.isEmpty();
}

bool THTTPIEPanel::CloseQuery(bool aMustClose) {
    // Called for its effects only: its answer is not used, and the tab does not refuse to close.
    static_cast<void>(TWebPanel::CloseQuery(aMustClose));
    if (FWebBrowser)
        FWebBrowser->BrowserShutdown();
    return true;
}

void THTTPIEPanel::SetFocusedComponent() {
    // A hidden view, as after HideWebBrowser, cannot take the focus, so the button bar gets it if
    // it is visible.
    if (FWebBrowser && FWebBrowser->isVisible())
        FWebBrowser->setFocus();
    else if (ButtonBar() != nullptr && ButtonBar()->isVisible())
        ButtonBar()->SetFocusedComponent();
}

void THTTPIEPanel::SetNextCompFocused() {
    if (ButtonBar() != nullptr && ButtonBar()->isVisible() && ButtonBar()->isEnabled())
        ButtonBar()->SetFocusedComponent();
}

// The waiting address comes first, then the title, then the current address. A private tab titled
// "News" shows "News - " and the translated private-mode text. A title that only repeats the
// address does not count as one, so the address is shown without that addition.
QString THTTPIEPanel::TabCaption(int32_t /*aPageID*/) const {
    const QString address = !FPendingURI.isEmpty() ? FPendingURI : FCurrentURI;
    if (!FPendingURI.isEmpty())
        return IsBlankOrEmpty(FPendingURI) ? QString() : FPendingURI;
    if (!FCurrentTitle.isEmpty() && !TCEFNavigationRules::TitleIsAddress(FCurrentTitle, FCurrentURI))
        return PrivateMode()
                   ? FCurrentTitle + QStringLiteral(" - ") + GlobalTranslations().GetItem(PrivateModeText)
                   : FCurrentTitle;
    return IsBlankOrEmpty(address) ? QString() : address;
}

void THTTPIEPanel::SetPrivateMode(bool aValue) {
    // The profile is chosen when the page is made.
    if (!FWebBrowser)
        TWebPanel::SetPrivateMode(aValue);
}

bool THTTPIEPanel::BrowserVisible() const {
    return FWebBrowser && FWebBrowser->isVisible();
}

void THTTPIEPanel::SetBrowserVisible(bool aValue) {
    if (FWebBrowser)
        FWebBrowser->setVisible(aValue);
}

bool THTTPIEPanel::BrowserEnabled() const {
    return FWebBrowser && FWebBrowser->isEnabled();
}

void THTTPIEPanel::SetBrowserEnabled(bool aValue) {
    if (FWebBrowser)
        FWebBrowser->setEnabled(aValue);
}

void THTTPIEPanel::HideWebBrowser() {
    if (FWebBrowser) {
        FWebBrowser->hide();
        // Also moved below its siblings, so a later SetBrowserVisible(true) alone does not bring
        // it in front of them; ShowWebBrowser raises it again.
        FWebBrowser->lower();
    }
}

void THTTPIEPanel::ShowWebBrowser() {
    if (FWebBrowser) {
        FWebBrowser->show();
        FWebBrowser->raise();
    }
}

QString THTTPIEPanel::RenderingEngine() const {
    return QStringLiteral("Blink (Qt WebEngine, own profile)");
}

void THTTPIEPanel::ButtonBarStop(QObject* aSender) {
    TWebPanel::ButtonBarStop(aSender);
    // Both copies go: a load message still in the queue then finds an empty text and loads
    // nothing.
    FPendingURI.clear();
    FPostedURI.clear();
    if (FWebBrowser)
        FWebBrowser->stop();
    UpdateStatus(false);
}

void THTTPIEPanel::ButtonBarBack(QObject* aSender) {
    TWebPanel::ButtonBarBack(aSender);
    if (FWebBrowser)
        FWebBrowser->back();
}

void THTTPIEPanel::ButtonBarForward(QObject* aSender) {
    TWebPanel::ButtonBarForward(aSender);
    if (FWebBrowser)
        FWebBrowser->forward();
}

void THTTPIEPanel::ButtonBarReload(QObject* aSender) {
    TWebPanel::ButtonBarReload(aSender);
    if (FWebBrowser)
        FWebBrowser->reload();
}

void THTTPIEPanel::BrowserRefresh(bool aIgnoreCache) {
    if (!aIgnoreCache) {
        TWebPanel::BrowserRefresh(aIgnoreCache);
        return;
    }
    // The base class is not called on this path, so the panels are closed here.
    HideAllPanels();
    if (FWebBrowser)
        FWebBrowser->page()->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

void THTTPIEPanel::ButtonBarHome(QObject* /*aSender*/) {
    THubAccess* hub = DownloadManager();
    const QString home = hub != nullptr ? hub->Settings().Values().HomePage : QString();
    // Goes through OpenURI and so waits like any other address if the worker is not ready. Without
    // a hub or a home page in the settings it opens about:blank.
    static_cast<void>(OpenURI(home.isEmpty() ? QStringLiteral("about:blank") : home, true));
}

bool THTTPIEPanel::LoadFromFile(const QString& aFileName) {
    // An empty name, a folder or a missing file gives false and leaves the current page alone.
    if (aFileName.isEmpty() || !QFileInfo(aFileName).isFile())
        return false;
    TURI uri;
    uri.SetFilePath(aFileName);
    return OpenURI(uri.URI(), true);
}

// Gives history, bookmarks and speed dial a text even for a page without a title of its own: an
// empty title, or one that only repeats the address, is replaced by the address.
QString THTTPIEPanel::AvailableTitle() const {
    return FCurrentTitle.isEmpty() || TCEFNavigationRules::TitleIsAddress(FCurrentTitle, FCurrentURI)
               ? FCurrentURI
               : FCurrentTitle;
}

void THTTPIEPanel::ButtonBarAddBookmark() {
    HideAllPanels();
    if (WaitingDestruction() || !TCEFNavigationRules::IsWebScheme(FCurrentURI))
        return;
    THubAccess* hub = DownloadManager();
    // The icon is stored first because the bookmark refers to it by this hash; without a hub it is
    // 0.
    const uint64_t iconHash =
        hub != nullptr ? TIEBookmarkIcon::Store(hub->Bookmarks(), FFavIconURI, FFavIcon) : 0;
    // Looked up again after adding, as the button bar's address has not changed and would not
    // cause the lookup itself.
    if (AddBookmarkWithFolder(FCurrentURI, AvailableTitle(), iconHash))
        CheckBookmarkedURI(FCurrentURI);
}

bool THTTPIEPanel::AddToSpeedDial(int32_t aPosition) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || !TCEFNavigationRules::IsWebScheme(FCurrentURI))
        return false;
    // The tile is written before its icon and picture; if that fails, neither is stored.
    if (!hub->SpeedDial().AddSpeedDialInfo(aPosition, FCurrentURI, AvailableTitle()))
        return false;
    // A large icon already fetched for this document is preferred; otherwise the engine's present
    // icon is used.
    if (!FBigFavIcon.isNull())
        static_cast<void>(TIESpeedDialIcon::Store(hub->SpeedDial(), FCurrentURI, FInitialURI, FBigFavIcon));
    else if (FWebBrowser)
        static_cast<void>(StoreSpeedDialIcon(FWebBrowser->Page()->icon()));
    // The tile shows the page as it is shown now; a private tab leaves no picture behind.
    if (!PrivateMode() && FWebBrowser)
        static_cast<void>(TSpeedDialSnapshot::KeepPicture(*hub, aPosition, FWebBrowser->grab().toImage()));
    RequestSpeedDialRefresh();
    return true;
}

bool THTTPIEPanel::StoreSpeedDialIcon(const QIcon& aIcon) {
    THubAccess* hub = DownloadManager();
    // Does nothing once the document has its large icon, so the order in which the two icons
    // arrive does not matter.
    if (hub == nullptr || aIcon.isNull() || DestroyingBrowser() || !FBigFavIcon.isNull())
        return false;
    // The tile shows the largest picture the page offers.
    QSize largest(16, 16);
    // Sizes are compared by area: of 16 x 16, 32 x 32 and 48 x 48 the last wins with 2304. An icon
    // that lists no sizes is taken at 16 x 16.
    for (const QSize& size : aIcon.availableSizes())
        if (size.width() * size.height() > largest.width() * largest.height())
            largest = size;
    return TIESpeedDialIcon::Store(hub->SpeedDial(), FCurrentURI, FInitialURI,
                                   aIcon.pixmap(largest).toImage());
}

void THTTPIEPanel::ButtonBarClearPrivData(QObject* /*aSender*/, int32_t aTag) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || !FWebBrowser)
        return;
    // The stores get this window's handle; WindowProc offers the messages it does not know to
    // FPrivateData, which picks out the answers to the deletion.
    THubPrivateDataStores stores(*hub, Profile(), Handle());
    FPrivateData.Start(TCEFPrivateDataPlan::ForCommand(aTag), stores);
}

void THTTPIEPanel::ButtonBarAdvSettings(QObject* aSender) {
    TWebPanel::ButtonBarAdvSettings(aSender);
    ShowConfigDialog(true, -1);
}

void THTTPIEPanel::SpeedDialConfiguration(QObject* /*aSender*/) {
    ShowConfigDialog(false, TTridentConfigDlg::SpeedDialTp);
}

void THTTPIEPanel::ShowConfigDialog(bool aDefaultPage, int32_t aTabIdx) {
    TWebPanel::ShowConfigDialog(aDefaultPage, aTabIdx);
    THubAccess* hub = DownloadManager();
    if (hub == nullptr)
        return;
    TTridentConfigDlgLauncher launcher(hub, window(), CurrentIconSource());
    // When the dialog reports false, nothing is read again or redrawn.
    if (!launcher.Execute(aDefaultPage, aTabIdx))
        return;
    // The speed dial is read again before the tab page is refreshed, so that the refresh finds the
    // new values.
    static_cast<void>(hub->SpeedDial().RefreshSpeedDialInfo());
    RefreshParentTabPage();
}

void THTTPIEPanel::ButtonBarGetMIBooleanValue(QObject* aSender, int32_t aTag, bool& aValue) {
    // Set at once, so a caller gets false while there is no browser. Tags not known here go on to
    // the base class.
    aValue = false;
    if (!FWebBrowser) {
        return;
    }
    const TIEDownloadControl& control = FWebBrowser->DownloadControl();
    switch (aTag) {
    case SwitchDownloadImages:
        aValue = control.DownloadImages;
        break;
    case SwitchDownloadVideos:
        aValue = control.DownloadVideos;
        break;
    case SwitchDownloadBgSounds:
        aValue = control.DownloadBgSounds;
        break;
    case SwitchDownloadActiveX:
        aValue = control.DownloadActiveX;
        break;
    case SwitchExecuteActiveX:
        aValue = control.ExecuteActiveX;
        break;
    case SwitchExecuteScripts:
        aValue = control.ExecuteScripts;
        break;
    case SwitchExecuteJava:
        aValue = control.ExecuteJava;
        break;
    case SwitchDownloadFrames:
        aValue = control.DownloadFrames;
        break;
    case SwitchOffline:
        aValue = control.ForceOffline;
        break;
    case SwitchNotSilent:
        // The tag means the reverse of the view's flag: a silent view gives false.
        aValue = !FWebBrowser->Silent();
        break;
    default:
        TWebPanel::ButtonBarGetMIBooleanValue(aSender, aTag, aValue);
        break;
    }
}

void THTTPIEPanel::SetEngineSwitch(int32_t aTag, bool aValue) {
    if (!FWebBrowser)
        return;
    // One field of a copy is changed and the whole copy is handed back, so the other switches keep
    // their values.
    TIEDownloadControl control = FWebBrowser->DownloadControl();
    switch (aTag) {
    case SwitchDownloadImages:
        control.DownloadImages = aValue;
        break;
    case SwitchDownloadVideos:
        control.DownloadVideos = aValue;
        break;
    case SwitchDownloadBgSounds:
        control.DownloadBgSounds = aValue;
        break;
    case SwitchDownloadActiveX:
        control.DownloadActiveX = aValue;
        break;
    case SwitchExecuteActiveX:
        control.ExecuteActiveX = aValue;
        break;
    case SwitchExecuteScripts:
        control.ExecuteScripts = aValue;
        break;
    case SwitchExecuteJava:
        control.ExecuteJava = aValue;
        break;
    case SwitchDownloadFrames:
        control.DownloadFrames = aValue;
        break;
    case SwitchOffline:
        control.ForceOffline = aValue;
        break;
    case SwitchNotSilent:
        // Not part of the download control, so it is set directly and reversed: true gives
        // SetSilent(false). The return leaves out the hand-back below.
        FWebBrowser->SetSilent(!aValue);
        return;
    default:
        // An unknown tag changes nothing in the view.
        return;
    }
    FWebBrowser->SetDownloadControl(control);
}

void THTTPIEPanel::resizeEvent(QResizeEvent* aEvent) {
    TWebPanel::resizeEvent(aEvent);
    LayoutPage();
}

// Cuts the bars off the browser's area and gives the view what is left. The status bar is taken
// first, so a find bar at the bottom comes to lie directly above it.
void THTTPIEPanel::LayoutPage() {
    QRect page = BrowserRect();
    if (FStatusBar != nullptr) {
        // QRect's bottom is the last row inside, hence the + 1. With rows 0 to 599 and a bar of
        // 20, the bar starts at 580 and the page then ends at 579.
        FStatusBar->setGeometry(page.left(), page.bottom() + 1 - TIEStatusBar::BarHeight, page.width(),
                                TIEStatusBar::BarHeight);
        page.setBottom(page.bottom() - TIEStatusBar::BarHeight);
    }
    if (FFind && FFind->Visible()) {
        const int32_t height = TIEPageFind::BarHeight;
        // Layout 0 puts the find bar above the page, any other value below it; the page loses the
        // same height either way.
        if (FFind->Layout() == 0) {
            FFind->Bar()->setGeometry(page.left(), page.top(), page.width(), height);
            page.setTop(page.top() + height);
        } else {
            FFind->Bar()->setGeometry(page.left(), page.bottom() + 1 - height, page.width(), height);
            page.setBottom(page.bottom() - height);
        }
    }
    if (FWebBrowser)
        FWebBrowser->setGeometry(page);
}

void THTTPIEPanel::ButtonBarPrint(QObject* /*aSender*/) {
    // A page that cannot be printed yet is only noted in the debug log; no message is shown.
    if (FWebBrowser && !FWebBrowser->Print())
        qCDebug(lcWebTabs) << "IE tab: the page is not ready to print";
}

void THTTPIEPanel::ButtonBarPrintPreview(QObject* /*aSender*/) {
    if (FWebBrowser && !FWebBrowser->PrintPreview())
        qCDebug(lcWebTabs) << "IE tab: the page is not ready to preview";
}

void THTTPIEPanel::ButtonBarSearch(QObject* /*aSender*/) {
    // Uses the same Show call as BrowserSearchNext, told apart by the argument. There is no find
    // bar before the browser is made or after DestroyObjects, and then both do nothing.
    if (FFind)
        FFind->Show(false);
}

void THTTPIEPanel::BrowserSearchNext() {
    if (FFind)
        FFind->Show(true);
}
