#include "webtabs/HTTPCEFPanel.h"

#include <atomic>

#include <QLabel>
#include <QVBoxLayout>
#include <QWebEnginePage>

#include "broker/DownloadManager.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/CEFLinkedWindowParent.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/Chromium.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"
#include "ui/DrawingRoutines.h"
#include "webtabs/CEFNavigationRules.h"
#include "webtabs/CEFPageInfo.h"
#include "webtabs/CEFPrivateContext.h"
#include "webtabs/WebTabsLog.h"

namespace {

constexpr int32_t PrivateModeText = 1622;

// Browser ids count from 1 in the process; they keep the tabs' lock names apart.
std::atomic<int32_t> LastWebBrowserID {0};

QString LockName(int32_t aBrowserID, const char* aSuffix) {
    return QStringLiteral("Corvalune") + QString::number(aBrowserID) + QLatin1String(aSuffix);
}

} // namespace

THTTPCEFPanel::THTTPCEFPanel(QWidget* aParent) : TTabContentsPanel(aParent) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

THTTPCEFPanel::~THTTPCEFPanel() {
    DestroyObjects();
}

void THTTPCEFPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    try {
        FWebBrowserID = ++LastWebBrowserID;
        FPageInfo = std::make_unique<TCEFPageInfo>(LockName(FWebBrowserID, "_brin_mutex"));
        FPendingTasks = std::make_unique<TCEFPendingTasks>(LockName(FWebBrowserID, "_peta_mutex"));
        FDrain = std::make_unique<TCEFTaskDrain>(*FPendingTasks, static_cast<TCEFDrainTarget&>(*this));
        FReceiver = std::make_unique<plat::TMessageReceiver>(
            [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
                return WindowProc(aMsg, aWParam, aLParam);
            });
        FPendingTasks->SetWindow(FReceiver->Handle());
        CreateWebBrowser();
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}

void THTTPCEFPanel::DestroyObjects() {
    try {
        // Chromium's events must not reach a tab that is going.
        if (FPendingTasks)
            FPendingTasks->SetWindow(0);
        FReceiver.reset();
        FWebBrowser.reset();
        delete FWebBrowserContainer.data();
        FPrivateContext.reset();
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    TTabContentsPanel::DestroyObjects();
}

void THTTPCEFPanel::CreateWebBrowser() {
    if (FWebBrowser)
        return;
    FWebBrowser = std::make_unique<plat::TChromium>();
    FWebBrowser->setObjectName(QStringLiteral("WebBrowser") + QString::number(FWebBrowserID));
    FWebBrowserContainer = new plat::TCEFLinkedWindowParent(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FWebBrowserContainer);
    FWebBrowserContainer->SetChromium(FWebBrowser.get());
    FWebBrowserContainer->setFocusPolicy(Qt::StrongFocus);
    BindEvents();
    // A pop-up opened as this tab gets its browser from its opener.
    if (DefaultTask() == PageTask::HiddenCEF)
        return;
    plat::ICefRequestContext context;
    if (FPrivateMode) {
        FPrivateContext = TCEFPrivateContext::Share();
        context = FPrivateContext->Context();
    }
    const plat::TCefApplicationCore* app = plat::GlobalCEFApp();
    if (app == nullptr || !app->GlobalContextInitialized() ||
        !FWebBrowser->CreateBrowser(FWebBrowserContainer, TabName(), context))
        BrowserFailed();
}

void THTTPCEFPanel::BrowserFailed() {
    // A tab without a browser must not stay busy for ever: it ends its initialisation idle, says
    // why in its page, and can still be closed.
    qCWarning(lcWebTabs) << "tab" << FWebBrowserID << ": the Chromium browser could not be created";
    FBrowserFailed = true;
    FWebBrowser.reset();
    if (FWebBrowserContainer)
        FWebBrowserContainer->hide();
    FFailureLabel =
        new QLabel(QStringLiteral("This page cannot be shown: the Chromium browser is not available."), this);
    FFailureLabel->setAlignment(Qt::AlignCenter);
    FFailureLabel->setWordWrap(true);
    layout()->addWidget(FFailureLabel);
    (void)FPageInfo->MarkComponentCreated();
    (void)FPageInfo->MarkDefaultURLLoaded();
    FPageInfo->SetPendingURI(QString());
    TTabContentsPanel::SetStatus(StatusIdle);
}

void THTTPCEFPanel::BindEvents() {
    using namespace plat;
    TChromium& browser = *FWebBrowser;
    browser.OnAddressChange = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                     const QString& aURL) {
        if (!WaitingDestruction() && FPageInfo->SetCurrentURI(aURL))
            FPendingTasks->PendingTaskURI();
    };
    browser.OnTitleChange = [this](TChromiumCore*, const ICefBrowser&, const QString& aTitle) {
        if (FPageInfo->SetCurrentTitle(aTitle))
            FPendingTasks->PendingTaskTitle();
    };
    browser.OnBeforeBrowse = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                    const ICefRequest& aRequest, bool, bool, bool& aCancel) {
        aCancel = false;
        if (aRequest == nullptr || aRequest->GetResourceType() != TCefResourceType::RT_MAIN_FRAME)
            return;
        // Every main-frame navigation is a new page: links, redirects, back and forward included.
        if (FPageInfo->UpdateCurrentURI(aRequest->GetUrl(), false))
            FPendingTasks->PendingTaskURI();
        FPendingTasks->PendingTaskStatus();
    };
    browser.OnLoadStart = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&, uint32_t) {
        FPendingTasks->PendingTaskStatus();
    };
    browser.OnLoadingStateChange = [this](TChromiumCore*, const ICefBrowser&, bool aLoading, bool aCanGoBack,
                                          bool aCanGoForward) {
        if (!aLoading) {
            FPageInfo->SetPendingURI(QString());
            SyncCurrentTitle();
        }
        FPendingTasks->PendingTaskStatus(aCanGoBack, aCanGoForward);
        FPendingTasks->PendingTaskProgress(aLoading ? FPendingTasks->Progress() : 1.0F);
    };
    browser.OnLoadingProgressChange = [this](TChromiumCore*, const ICefBrowser&, double aProgress) {
        FPendingTasks->PendingTaskProgress(float(aProgress));
    };
    browser.OnLoadEnd = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&, int32_t) {
        if (FPageInfo->MarkDefaultURLLoaded())
            CompleteInitialization();
        FPendingTasks->PendingTaskStatus();
    };
    browser.OnLoadError = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&, int32_t,
                                 const QString&, const QString&) {
        if (FPageInfo->MarkDefaultURLLoaded())
            CompleteInitialization();
        FPendingTasks->PendingTaskStatus();
    };
    browser.OnStatusMessage = [this](TChromiumCore*, const ICefBrowser&, const QString& aText) {
        FPendingTasks->PendingTaskStatusBar(aText);
    };
    browser.OnFavIconUrlChange = [this](TChromiumCore*, const ICefBrowser&, const QStringList& aURLs) {
        FPageInfo->SetFavIconURI(aURLs.isEmpty() ? QString() : aURLs.front());
        FPendingTasks->PendingTaskFavIcon();
    };
    browser.OnBeforePopup = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&, const QString& aURL,
                                   const QString& aFrameName, TCefWindowOpenDisposition aDisposition, bool,
                                   const TCefPopupFeatures&, TCefWindowInfo&, ICefClient&, bool&,
                                   bool& aCancel) {
        // The tab opens the address itself, by its disposition, once the drain runs.
        aCancel = true;
        FPendingTasks->PendingTaskOpenURI({.URI = aURL,
                                           .FrameName = aFrameName,
                                           .Disposition = static_cast<int32_t>(aDisposition),
                                           .ForcedPrivateMode = false,
                                           .ShowPageID = -1});
    };
    browser.OnAfterCreated = [this](TChromiumCore*, const ICefBrowser&) {
        if (FWebBrowser && FWebBrowser->Browser() != nullptr) {
            if (TCefWebPage* page = FWebBrowser->Browser()->Page())
                connect(page, &QWebEnginePage::iconChanged, this, &THTTPCEFPanel::TakePageIcon);
        }
        if (FPageInfo->MarkComponentCreated())
            CompleteInitialization();
    };
    browser.OnClose = [this](TChromiumCore*, const ICefBrowser&, TCefCloseBrowserAction& aAction) {
        FClosingCEFBrowser = true;
        aAction = TCefCloseBrowserAction::cbaClose;
        if (FReceiver)
            (void)plat::PostMessage(FReceiver->Handle(), FreeContainerMessage, 0, 0);
    };
    browser.OnBeforeClose = [this](TChromiumCore*, const ICefBrowser&) {
        if (FCanUnload)
            return;
        FCanUnload = true;
        // The tab page asked and was told to wait; now it may close the tab.
        if (auto* page = qobject_cast<TBrowserTabPage*>(parentWidget()))
            page->SendClosePageID(PageID());
    };
}

void THTTPCEFPanel::CompleteInitialization() {
    if (!FReceiver)
        return;
    (void)plat::PostMessage(FReceiver->Handle(), UpdateSizeMessage, 0, 0);
    // The tab has no worker thread of its own to wait for, so it is ready at once.
    (void)plat::PostMessage(FReceiver->Handle(), ReadyMessage, 0, 0);
}

plat::LRESULT THTTPCEFPanel::WindowProc(plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
    try {
        switch (aMsg) {
        case TCEFPendingTasks::DrainMessage:
            if (FDrain)
                (void)FDrain->Run();
            break;
        case LoadPendingMessage:
            (void)LoadURINow(PendingURI(), LoadInitByUser());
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
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    return 0;
}

void THTTPCEFPanel::TabReady() {
    CheckSwitchToThisPage();
    UpdateStatus(true);
    switch (DefaultTask()) {
    case PageTask::LoadDefault: {
        TDownloadManager* hub = DownloadManager();
        if (hub != nullptr && hub->Settings().Values().NewBrowserTab == 0)
            GoHome();
        else
            (void)LoadURINow(QStringLiteral("about:blank"), false);
        break;
    }
    case PageTask::LoadNothing:
        if (!WaitingDestruction() && !Delayed() && FPageInfo->TakePendingAction() && FReceiver)
            (void)plat::PostMessage(FReceiver->Handle(), LoadPendingMessage, 0, 0);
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
    const plat::TCefWebPage* page = FWebBrowser->Browser()->Page();
    if (page != nullptr && FPageInfo->SetCurrentTitle(page->title()))
        FPendingTasks->PendingTaskTitle();
}

void THTTPCEFPanel::FreeContainer() {
    // The container's window holds the browser's view.
    delete FWebBrowserContainer.data();
    SetEraseBkg(true);
}

void THTTPCEFPanel::TakePageIcon() {
    if (!FWebBrowser || FWebBrowser->Browser() == nullptr || FPageInfo == nullptr)
        return;
    const plat::TCefWebPage* page = FWebBrowser->Browser()->Page();
    if (page == nullptr || page->icon().isNull())
        return;
    const QIcon icon = page->icon();
    if (FPageInfo->SetFavIcon(icon.pixmap(16, 16).toImage(), FPageInfo->DocID()))
        RefreshTabs();
}

QString THTTPCEFPanel::CurrentURI() const {
    return FPageInfo ? FPageInfo->CurrentURI() : QString();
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
    if (!FPageInfo)
        return false;
    const QImage icon = FPageInfo->FavIcon();
    return !icon.isNull() && icon.width() > 0 && icon.height() > 0;
}

bool THTTPCEFPanel::Initializing() const {
    return FPageInfo == nullptr || FPageInfo->Initializing();
}

bool THTTPCEFPanel::CanUnload() const {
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
    if (Status() == StatusBusy || !HasFavIcon())
        return TTabContentsPanel::DrawIcon(aDC, aPageID, aRect, aClipRect);
    return DrawClippedTransparentBitmap(aDC, aRect, aClipRect, FPageInfo->FavIcon());
}

bool THTTPCEFPanel::CloseQuery(bool aMustClose) {
    try {
        if (CanUnload()) {
            FCanUnload = true;
            return true;
        }
        FWebBrowser->CloseBrowser(aMustClose);
        // A close that must happen does not wait: the browser goes with the tab. Otherwise the page
        // stays until the browser has closed, and OnBeforeClose asks the tab page again.
        return aMustClose;
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
        return true;
    }
}

bool THTTPCEFPanel::OpenURI(const QString& aURI, bool aLoadInitByUser) {
    try {
        if (!FPageInfo)
            return false;
        if (!FPageInfo->StoreOpenURI(aURI, aLoadInitByUser))
            return true;
        return FReceiver && plat::PostMessage(FReceiver->Handle(), LoadPendingMessage, 0, 0);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
        return false;
    }
}

bool THTTPCEFPanel::OpenWebURI(int32_t /*aPageID*/, const QString& aURI, const QString& /*aReferer*/,
                               bool /*aBkgTab*/, bool aDelayed) {
    SetDelayed(aDelayed);
    return OpenURI(aURI, false);
}

void THTTPCEFPanel::CheckParameters() {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (page == nullptr || page->UsedParameters() || page->ParameterCount() == 0)
        return;
    const QString address = page->GetParameters(0).trimmed();
    page->SetUsedParameters(true);
    if (!address.isEmpty())
        (void)OpenURI(address, true);
}

void THTTPCEFPanel::SetFocusedComponent() {
    if (FWebBrowser && isVisible())
        FWebBrowser->SetFocus(true);
}

QString THTTPCEFPanel::TabCaption(int32_t /*aPageID*/) const {
    return FPageInfo ? FPageInfo->TabCaption(FPrivateMode, GlobalTranslations().GetItem(PrivateModeText))
                     : QString();
}

void THTTPCEFPanel::SetPrivateMode(bool aValue) {
    // The browser's context is chosen when it is made.
    if (!FWebBrowser)
        FPrivateMode = aValue;
}

void THTTPCEFPanel::ResetPage(const QString& aURI, bool aSetInitial) {
    if (FPageInfo->ResetPageInfo(aURI, aSetInitial))
        FPendingTasks->PendingTaskURI();
}

bool THTTPCEFPanel::LoadURINow(const QString& aURI, bool aByUser) {
    try {
        if (WaitingDestruction() || aURI.isEmpty() || !FPageInfo)
            return false;
        ResetPage(aURI, true);
        if (!FWebBrowser || !FWebBrowser->Initialized()) {
            // No load event will ever end this address, which would keep the tab busy.
            FPageInfo->SetPendingURI(QString());
            FPendingTasks->PendingTaskStatus();
            return false;
        }
        SetLoadInitByUser(aByUser);
        FWebBrowser->LoadURL(aURI);
        FPendingTasks->PendingTaskStatus();
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
        return false;
    }
}

void THTTPCEFPanel::GoHome() {
    TDownloadManager* hub = DownloadManager();
    const QString home = hub != nullptr ? hub->Settings().Values().HomePage : QString();
    (void)LoadURINow(home.isEmpty() ? QStringLiteral("about:blank") : home, false);
}

void THTTPCEFPanel::Stop() {
    if (!FWebBrowser || !FPageInfo)
        return;
    FWebBrowser->StopLoad();
    FPageInfo->Stop();
    FPendingTasks->PendingTaskStatusBar(QString());
}

void THTTPCEFPanel::GoBack() {
    if (!FWebBrowser || !FWebBrowser->CanGoBack())
        return;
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
    return type > 0 ? type : (FPrivateMode ? PageType::HTTPCEFPrivate : PageType::HTTPCEF);
}

bool THTTPCEFPanel::DrainBlocked() const {
    return WaitingDestruction() || DestroyingBrowser();
}

void THTTPCEFPanel::UpdateLoadingStatus() {
    TTabContentsPanel::SetStatus(Busy() ? StatusBusy : StatusIdle);
}

bool THTTPCEFPanel::Busy() const {
    return !FBrowserFailed &&
           (Initializing() || !PendingURI().isEmpty() || (FWebBrowser && FWebBrowser->IsLoading()));
}

void THTTPCEFPanel::UpdateButtonBarURI() {}

void THTTPCEFPanel::SetBackForwardEnabled(bool /*aCanGoBack*/, bool /*aCanGoForward*/) {}

void THTTPCEFPanel::AddHistoryItem() {
    (void)FPageInfo->AddHistoryItem(FPrivateMode, DestroyingBrowser(),
                                    [this](const QString& aURI, const QString& aTitle) {
                                        if (FHistoryInsert)
                                            return FHistoryInsert(aURI, aTitle);
                                        TDownloadManager* hub = DownloadManager();
                                        return hub != nullptr && hub->History_InsertHistoryItem(aURI, aTitle);
                                    });
}

void THTTPCEFPanel::SetStatusBarText(const QString& /*aText*/) {}

void THTTPCEFPanel::RefreshTabs() {
    TTabContentsPanel::RefreshTabs();
}

void THTTPCEFPanel::OpenPendingURI(const TCEFPendingTasks::TOpenRequest& aRequest) {
    TDownloadManager* hub = DownloadManager();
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
        (void)OpenURI(aRequest.URI, false);
        break;
    case TOpenAction::ForegroundTab:
    case TOpenAction::BackgroundTab:
        if (page != nullptr)
            (void)page->RequestNewTab_Web(decision.PageType, aRequest.URI, CurrentURI(), aRequest.FrameName,
                                          decision.Action == TOpenAction::BackgroundTab, false, false);
        break;
    case TOpenAction::PopupWindow:
        // No pop-up window of the engine yet: the page opens in a tab of its own.
        if (page != nullptr)
            (void)page->RequestNewTab_Web(ParentPageTypeOrOwn(), aRequest.URI, CurrentURI(),
                                          aRequest.FrameName, false, false, false);
        break;
    case TOpenAction::None:
        break;
    }
}

void THTTPCEFPanel::LoadFavIcon() {
    // A new icon address: the old icon goes, the page's new one arrives from the browser.
    if (FPageInfo->FavIconURI().isEmpty())
        return;
    TakePageIcon();
}

void THTTPCEFPanel::RepaintStatusBar() {
    SetProgressPct(int32_t(Progress() * 100));
}
