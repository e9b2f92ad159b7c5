#include "webtabs/own/HTTPPanel.h"

#include <algorithm>

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QToolTip>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "core/URI.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHubLink.h"
#include "engine/document/PrintJob.h"
#include "engine/view/DocPanel.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "platform/gui/Canvas.h"
#include "ui/URIEditEx.h"
#include "ui/DoubleInputBoxViewer.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarMenus.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "shell/PageKinds.h"
#include "webtabs/own/OwnTabsLog.h"

namespace {

// How often an address given before the hub was ready looks again.
constexpr int PendingRetryMs = 100;

} // namespace

THTTPPanel::THTTPPanel(QWidget* aParent) : TWebPanel(aParent) {
    FPendingTimer.setSingleShot(true);
    FPendingTimer.setInterval(PendingRetryMs);
    connect(&FPendingTimer, &QTimer::timeout, this, [this] { LoadPending(); });
}

THTTPPanel::~THTTPPanel() {
    DestroyObjects();
}

void THTTPPanel::CreateObjects() {
    TWebPanel::CreateObjects();
    TWebPanel::SetBackForwardEnabled(false, false);
    if (TButtonBarMenus* menus = ButtonBar() != nullptr ? ButtonBar()->Menus() : nullptr) {
        menus->SetConfigShape({.ShowAdvancedCfg = false,
                               .ShowClearPrivData = false,
                               .ShowCleanPrivDataOptions = false,
                               .ShowSaveAsImage = false,
                               .ShowPrintPreview = false,
                               .ShowPrintToPDF = true,
                               .ZoomEnabled = false,
                               .InspectEnabled = true});
        // The engine cannot zoom or save pages yet: those are not offered.
        using TCommand = TButtonBarMenus::TCommand;
        for (const TCommand command :
             {TCommand::SaveFile, TCommand::IncZoom, TCommand::DecZoom, TCommand::ResetZoom,
              TCommand::ClearPrivData, TCommand::IntSettings, TCommand::SaveAsImage, TCommand::AdvSettings,
              TCommand::PrintPreview, TCommand::DeleteCache, TCommand::DeleteCookies, TCommand::DeleteHistory,
              TCommand::DeleteLoginInfo})
            menus->SetCommandOffered(command, false);
        menus->SetCommandOffered(TCommand::ViewSource, true);
        menus->SetCommandOffered(TCommand::ServerInfo, true);
    }
    FDocPanel = new THTMLDocPanel(this);
    FDocPanel->setGeometry(BrowserRect());
    ApplyConfig();
    BindDocPanel();
    FDocPanel->show();
    if (ButtonBar() != nullptr) {
        ButtonBar()->setEnabled(true);
        ButtonBar()->URIEdit()->SetOnFeedClick([this](QObject* aSender) { ButtonBarFeed(aSender); });
    }
    // The default task runs once the tab page has finished setting the panel up.
    QMetaObject::invokeMethod(
        this, [this] { DoDefaultTask(); }, Qt::QueuedConnection);
}

void THTTPPanel::DestroyObjects() {
    FPendingTimer.stop();
    delete FDocPanel.data();
    FHubLink.reset();
}

void THTTPPanel::DoDefaultTask() {
    if (WaitingDestruction())
        return;
    switch (DefaultTask()) {
    case PageTask::ReadParameters:
        CheckParameters();
        break;
    case PageTask::LoadDefault:
        // An address handed over meanwhile wins over the new tab's page.
        if (FPendingURI.isEmpty() && FDocPanel != nullptr && FDocPanel->Document() == nullptr)
            LoadNewTabPage();
        break;
    default:
        break;
    }
}

void THTTPPanel::ApplyConfig() {
    THubAccess* hub = DownloadManager();
    if (FDocPanel == nullptr)
        return;
    if (FHubLink == nullptr)
        if (auto* manager = dynamic_cast<TDownloadManager*>(hub))
            FHubLink = std::make_unique<TDocumentHubLink>(*manager);
    FDocPanel->SetHub(FHubLink.get());
    if (hub == nullptr)
        return;
    const auto& values = hub->Settings().Values();
    THTMLDocPanel::TConfig config;
    config.HistoryDepth = std::max(values.Config.HistoryDepth, 0);
    config.UsedPPI = values.UseCustomPPI && values.CustomPPI > 0 ? values.CustomPPI : logicalDpiY();
    config.MinFontHeight = values.MinimumFontHeight;
    config.UseMinFontHeight = values.UseMinimumFontHeight;
    config.DefaultFont = values.DefaultFont;
    config.SerifFamilyFont = values.SerifFamilyFont;
    config.SansserifFamilyFont = values.SansserifFamilyFont;
    config.CursiveFamilyFont = values.CursiveFamilyFont;
    config.FantasyFamilyFont = values.FantasyFamilyFont;
    config.MonospaceFamilyFont = values.MonospaceFamilyFont;
    // The tab has the DOM inspector, so its page menu offers the developer's items.
    config.DeveloperTools = true;
    config.AskForDownloadDir = values.Config.AskForDownloadDir;
    FDocPanel->SetConfig(config);
}

void THTTPPanel::UpdateCfg() {
    TWebPanel::UpdateCfg();
    ApplyConfig();
}

void THTTPPanel::BindDocPanel() {
    THTMLDocPanel::TEvents& events = FDocPanel->Events();
    events.OnLoading = [this] { UpdateStatus(true); };
    events.OnIdle = [this] { UpdateStatus(false); };
    events.OnDocProcessed = [this] { UpdateStatus(false); };
    events.OnError = [this](int32_t) { UpdateStatus(false); };
    events.OnRefreshDocURI = [this] {
        const QString address = FDocPanel->DocumentURI();
        if (UpdateButtonBarURI(address))
            CheckBookmarkedURI(address);
        RefreshTabs();
    };
    events.OnOpenNewTab = [this](const QString& aURI) { OpenInNewTab(aURI, false); };
    events.OnFavIconChanged = [this] { RefreshTabs(); };
    // The title is known with the page's other facts: the tab need not wait for the layout to show it.
    events.OnPageFacts = [this] {
        ShowEntryInButtonBar();
        RefreshTabs();
    };
    events.OnShowSource = [this](const QString& aSource, const QString& aURI) {
        auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
        TBrowserTabBody* body = page != nullptr ? page->BrowserTabBody() : nullptr;
        const QStringList lines = aSource.split(u'\n');
        if (body != nullptr && body->RequestNewTab_Text(&lines, aURI))
            qCDebug(lcWebTabsOwn) << "source of" << aURI << "in a text tab";
        else
            qCWarning(lcWebTabsOwn) << "no tab for the source of" << aURI;
    };
    // The question and the start of the program are the web panel's, with the address as one argument.
    events.OnOutsideScheme = [this](const QString& aURI) {
        QMetaObject::invokeMethod(
            this, [this, aURI] { static_cast<void>(HandleSchemeURI(aURI)); }, Qt::QueuedConnection);
    };
    events.OnShortcut = [this](TDocShortcut aShortcut) { RunShortcut(aShortcut); };
    events.OnBeforeLoadURI = [this](int32_t, const QString& aURI) { return CheckWebAddress(aURI); };
    events.OnFocusLeaves = [this] { SetNextCompFocused(); };
    events.Text = [this](int32_t aIndex) { return Text(aIndex); };
    events.OnPrint = [this] {
        QMetaObject::invokeMethod(
            this, [this] { PrintShownPage(); }, Qt::QueuedConnection);
    };
    events.OnOpenBackgroundTab = [this](const QString& aURI) { OpenInNewTab(aURI, true); };
    events.ContentTypeAction = [this](const QString& aContentType) {
        auto* manager = dynamic_cast<TDownloadManager*>(DownloadManager());
        return manager != nullptr ? manager->GetContentTypeAction(aContentType) : 0;
    };
    events.OnDownload = [this](const QString& aURI, bool aOpen) {
        if (THubAccess* hub = DownloadManager())
            static_cast<void>(hub->Downloads().DownloaderList_AddPendingDownload(aURI, aOpen, 0));
    };
    events.OnSearchInternet = [this](const QString& aQuery) { OpenInNewTab(SearchQueryURL(aQuery), false); };
    events.OnViewDownloads = [this] { ButtonBarDownloads(nullptr); };
    events.OnAskSearchText = [this](QString& aText) {
        TDoubleInputBoxViewer box(
            {.Label1 = Text(197), .Text1 = aText, .FormCaption = Text(196), .ShowSecondInput = false},
            window());
        if (!box.Execute())
            return false;
        aText = box.ResultStr1();
        return true;
    };
    events.OnSearchResult = [this](bool aFound) {
        // Text 705 "Not Found" where the page starts, until the next key or click.
        if (!aFound && FDocPanel != nullptr)
            QToolTip::showText(FDocPanel->mapToGlobal(QPoint(8, 8)), Text(705), FDocPanel);
    };
}

void THTTPPanel::PrintShownPage() {
    if (FDocPanel == nullptr || FDocPanel->Document() == nullptr)
        return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), window());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setMinMax(1, 9999);
    dialog.setFromTo(1, 999);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TPrintSettings settings = PrintSettings();
    if (printer->printRange() == QPrinter::PageRange) {
        settings.PrintFrom = printer->fromPage();
        settings.PrintTo = printer->toPage();
    }
    static_cast<void>(FDocPanel->Print(std::move(printer), settings));
}

void THTTPPanel::RunShortcut(TDocShortcut aShortcut) {
    switch (aShortcut) {
    case TDocShortcut::BrowserHome:
        static_cast<void>(RunPanelCommand(TBrowserCommand::Home, 0));
        break;
    case TDocShortcut::AddressBarFocused:
        static_cast<void>(RunPanelCommand(TBrowserCommand::FocusAddressBar, 0));
        break;
    case TDocShortcut::AddBookmark:
        static_cast<void>(RunPanelCommand(TBrowserCommand::AddBookmark, 0));
        break;
    case TDocShortcut::SearchBarFocused:
        static_cast<void>(RunPanelCommand(TBrowserCommand::FocusSearchBar, 0));
        break;
    case TDocShortcut::Refresh:
        static_cast<void>(RunPanelCommand(TBrowserCommand::Reload, 0));
        break;
    case TDocShortcut::RefreshIgnoreCache:
        static_cast<void>(RunPanelCommand(TBrowserCommand::Reload, 1));
        break;
    case TDocShortcut::OpenNewTab:
        static_cast<void>(RunPanelCommand(TBrowserCommand::NewTab, 0));
        break;
    case TDocShortcut::CloseTab:
        static_cast<void>(RunPanelCommand(TBrowserCommand::CloseTab, 0));
        break;
    case TDocShortcut::FullScreen:
        static_cast<void>(RunPanelCommand(TBrowserCommand::FullScreen, 0));
        break;
    case TDocShortcut::Back:
        static_cast<void>(RunPanelCommand(TBrowserCommand::Back, 0));
        break;
    case TDocShortcut::Forward:
        static_cast<void>(RunPanelCommand(TBrowserCommand::Forward, 0));
        break;
    case TDocShortcut::Stop:
        static_cast<void>(RunPanelCommand(TBrowserCommand::Stop, 0));
        break;
    case TDocShortcut::Favorites:
        static_cast<void>(RunPanelCommand(TBrowserCommand::Favourites, 0));
        break;
    // The document window finds and prints itself: these never arrive here.
    case TDocShortcut::SearchNew:
    case TDocShortcut::SearchNext:
    case TDocShortcut::Print:
    case TDocShortcut::None:
        break;
    }
}

// ---- The before-load check ----

TAddressVerdict THTTPPanel::AddressVerdict(const QString& aURI, QStringList& aHashes) {
    THubAccess* hub = DownloadManager();
    return hub != nullptr ? hub->HostLists().HTTP_AllowedURI(aURI, aHashes) : TAddressVerdict::Load;
}

bool THTTPPanel::CheckWebAddress(const QString& aURI) {
    if (WaitingDestruction() || CanOpenScheme(aURI) != TSchemeCheck::TOpener::Web)
        return true;
    QStringList hashes;
    const TAddressVerdict verdict = AddressVerdict(aURI, hashes);
    FSuspiciousHashes = hashes;
    switch (verdict) {
    case TAddressVerdict::Load:
        FBlockedURI.clear();
        FPendingApprovalURI.clear();
        FPendingApprovalID = 0;
        return true;
    case TAddressVerdict::PhishingListed:
    case TAddressVerdict::SafeBrowsingListed:
        FPendingApprovalURI.clear();
        FPendingApprovalID = 0;
        FBlockedURI = aURI;
        static_cast<void>(plat::PostMessage(Handle(), SafeBrowsingWarningMessage,
                                            verdict == TAddressVerdict::PhishingListed ? 1 : 2, 0));
        return false;
    case TAddressVerdict::SafeBrowsingOther:
        // Held back until the online check answers.
        FBlockedURI.clear();
        FPendingApprovalURI = aURI;
        static_cast<void>(plat::PostMessage(Handle(), SafeBrowsingWarningMessage, 3, 0));
        return false;
    }
    return false;
}

void THTTPPanel::ShowBlockedNavigation(int32_t aVerdict) {
    UpdateStatus(false);
    if (aVerdict == 3) {
        RequestFullHashes();
        return;
    }
    ShowWarning(FBlockedURI, aVerdict);
}

plat::LRESULT THTTPPanel::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (aMsg != SafeBrowsingWarningMessage)
        return TWebPanel::WindowProc(aMsg, aWParam, aLParam);
    try {
        ShowBlockedNavigation(static_cast<int32_t>(aWParam));
    } catch (...) {
        plat::LogSwallowedError(lcWebTabsOwn());
    }
    return 0;
}

// ---- Loading ----

bool THTTPPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    if (FDocPanel == nullptr)
        return false;
    LeaveSpeedDial();
    ShowWebBrowser();
    FPendingURI = aURI.trimmed();
    LoadPending();
    return true;
}

void THTTPPanel::LoadPending() {
    if (FPendingURI.isEmpty() || FDocPanel == nullptr || WaitingDestruction() || FDelayed)
        return;
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || !hub->IsReady()) {
        FPendingTimer.start();
        return;
    }
    const QString address = FPendingURI;
    FPendingURI.clear();
    // Outside schemes ask the user first; they never reach the engine.
    if (CanOpenScheme(address) == TSchemeCheck::TOpener::Outside) {
        static_cast<void>(HandleSchemeURI(address));
        return;
    }
    const QString loaded = FDocPanel->LoadFromURI(address, false);
    if (!loaded.isEmpty() && UpdateButtonBarURI(loaded))
        CheckBookmarkedURI(loaded);
    RefreshNavigation();
    UpdateStatus(true);
}

bool THTTPPanel::OpenWebURI(int32_t /*aPageID*/, const QString& aURI, const QString& /*aReferer*/,
                            bool /*aBkgTab*/, bool aDelayed) {
    SetDelayed(aDelayed);
    return OpenURI(aURI, false);
}

void THTTPPanel::OpenDelayedURI() {
    if (!FDelayed)
        return;
    FDelayed = false;
    LoadPending();
}

bool THTTPPanel::LoadFromFile(const QString& aFileName) {
    if (aFileName.isEmpty() || !QFileInfo(aFileName).isFile())
        return false;
    TURI uri;
    uri.SetFilePath(aFileName);
    return OpenURI(uri.URI(), true);
}

void THTTPPanel::OpenInNewTab(const QString& aURI, bool aBackground) {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (page == nullptr || aURI.isEmpty() || WaitingDestruction())
        return;
    static_cast<void>(
        page->RequestNewTab_Web(PageType::HTTP, aURI, QString(), QString(), aBackground, false, false));
    RefreshTabs();
}

// ---- Status and navigation ----

void THTTPPanel::UpdateStatus(bool aAllowBusy) {
    const bool busy = FDocPanel != nullptr && FDocPanel->Loading();
    if (!busy)
        TTabContentsPanel::SetStatus(StatusIdle);
    else if (aAllowBusy)
        TTabContentsPanel::SetStatus(StatusBusy);
    if (ButtonBar() != nullptr)
        ButtonBar()->SetLoading(Status() == StatusBusy);
    RefreshNavigation();
    ShowEntryInButtonBar();
    RefreshTabs();
}

void THTTPPanel::ShowEntryInButtonBar() {
    TURIEditEx* edit = ButtonBar() != nullptr ? ButtonBar()->URIEdit() : nullptr;
    if (edit == nullptr)
        return;
    TDocHistory* history = FDocPanel != nullptr ? FDocPanel->SelectedHistory() : nullptr;
    edit->SetShowFeed(history != nullptr && history->Current().HasFeedLinks);
    edit->SetShowLock(history != nullptr && history->Current().SecureProtocol);
}

void THTTPPanel::ShownFeeds(QStringList& aTitles, QStringList& aURIs) const {
    aTitles.clear();
    aURIs.clear();
    if (const TDocument* document = FDocPanel != nullptr ? FDocPanel->Document() : nullptr)
        document->Feeds(aTitles, aURIs);
}

void THTTPPanel::GetFeedInfo(int32_t aIndex, QString& aURI, QString& aTitle) const {
    QStringList titles;
    QStringList addresses;
    ShownFeeds(titles, addresses);
    const bool valid = aIndex >= 0 && aIndex < addresses.size() && aIndex < titles.size();
    aURI = valid ? addresses.at(aIndex) : QString();
    aTitle = valid ? titles.at(aIndex) : QString();
}

int32_t THTTPPanel::FindFeedInfo(const QString& aTitle) const {
    QStringList titles;
    QStringList addresses;
    ShownFeeds(titles, addresses);
    // The last of equal titles, as the list shows them in order.
    return static_cast<int32_t>(titles.lastIndexOf(aTitle));
}

void THTTPPanel::ButtonBarFeed(QObject* /*aSender*/) {
    QStringList titles;
    QStringList addresses;
    ShownFeeds(titles, addresses);
    TURIEditEx* edit = ButtonBar() != nullptr ? ButtonBar()->URIEdit() : nullptr;
    if (titles.isEmpty() || edit == nullptr)
        return;
    FFeedMenu = std::make_unique<QMenu>(this);
    for (qsizetype i = 0; i < titles.size() && i < addresses.size(); ++i) {
        const QString address = addresses.at(i);
        FFeedMenu->addAction(titles.at(i), this, [this, address] {
            if (OpenURI(address, true))
                qCDebug(lcWebTabsOwn) << "opens the feed" << address;
        });
    }
    FFeedMenu->popup(edit->mapToGlobal(QPoint(0, edit->height())));
}

void THTTPPanel::RefreshNavigation() {
    TDocHistory* history = FDocPanel != nullptr ? FDocPanel->SelectedHistory() : nullptr;
    SetBackForwardEnabled(history != nullptr && history->CanGoBack(),
                          history != nullptr && history->CanGoForward());
}

void THTTPPanel::ButtonBarStop(QObject* aSender) {
    TWebPanel::ButtonBarStop(aSender);
    FPendingURI.clear();
    if (FDocPanel != nullptr)
        FDocPanel->StopLoading();
    UpdateStatus(false);
}

void THTTPPanel::ButtonBarBack(QObject* aSender) {
    TWebPanel::ButtonBarBack(aSender);
    if (FDocPanel != nullptr && FDocPanel->PrevURI())
        static_cast<void>(UpdateButtonBarURI(FDocPanel->DocumentURI()));
    UpdateStatus(true);
}

void THTTPPanel::ButtonBarForward(QObject* aSender) {
    TWebPanel::ButtonBarForward(aSender);
    if (FDocPanel != nullptr && FDocPanel->NextURI())
        static_cast<void>(UpdateButtonBarURI(FDocPanel->DocumentURI()));
    UpdateStatus(true);
}

void THTTPPanel::ButtonBarReload(QObject* aSender) {
    TWebPanel::ButtonBarReload(aSender);
    if (FDocPanel != nullptr)
        static_cast<void>(FDocPanel->ReloadURI());
    UpdateStatus(true);
}

void THTTPPanel::ButtonBarHome(QObject* aSender) {
    TWebPanel::ButtonBarHome(aSender);
    THubAccess* hub = DownloadManager();
    const QString home = hub != nullptr ? hub->Settings().Values().HomePage : QString();
    if (home.isEmpty() || FDocPanel == nullptr)
        return;
    LeaveSpeedDial();
    ShowWebBrowser();
    // Unlike a typed address, the home page is a step of its own in the history.
    const QString loaded = FDocPanel->LoadFromURI(home, true);
    if (!loaded.isEmpty() && UpdateButtonBarURI(loaded))
        CheckBookmarkedURI(loaded);
    UpdateStatus(true);
}

// ---- Caption, focus and the browser area ----

QString THTTPPanel::URI() const {
    // A tab that waits to load (a delayed one of the tabs kept from the last run) keeps its address,
    // so that the list of open tabs does not lose it.
    if (!FPendingURI.isEmpty())
        return FPendingURI;
    return FDocPanel != nullptr ? FDocPanel->DocumentURI() : QString();
}

bool THTTPPanel::DrawIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                          const plat::RECT& aClipRect) {
    const QImage icon = FDocPanel != nullptr ? FDocPanel->FavIcon(FDocPanel->SelectedPageID()) : QImage();
    const QSize room(aRect.right - aRect.left, aRect.bottom - aRect.top);
    if (Status() == StatusBusy || icon.isNull() || room.isEmpty())
        return TWebPanel::DrawIcon(aDC, aPageID, aRect, aClipRect);
    // The icon fills the tab's icon place, whatever size the site made it, blended by its own alpha:
    // a site's icon has no key colour.
    const QImage scaled = icon.scaled(room, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int32_t saved = aDC.SaveDC();
    aDC.IntersectClipRect({aClipRect.left, aClipRect.top, aClipRect.right + 1, aClipRect.bottom + 1});
    const bool drawn =
        aDC.AlphaBlend({aRect.left, aRect.top, aRect.left + room.width(), aRect.top + room.height()}, scaled,
                       {0, 0, room.width(), room.height()},
                       {.BlendOp = plat::AC_SRC_OVER, .AlphaFormat = plat::AC_SRC_ALPHA});
    static_cast<void>(aDC.RestoreDC(saved));
    return drawn;
}

QString THTTPPanel::TabCaption(int32_t /*aPageID*/) const {
    // An address still waiting to load names the tab, not the title of the page it replaces.
    if (FPendingURI.isEmpty() && FDocPanel != nullptr)
        if (QString title = FDocPanel->DocumentTitle(); !title.isEmpty())
            return title;
    return URI();
}

void THTTPPanel::SetFocusedComponent() {
    if (ButtonBar() != nullptr && ButtonBar()->isVisible() && ButtonBar()->isEnabled())
        ButtonBar()->SetFocusedComponent();
    else if (FDocPanel != nullptr && FDocPanel->isVisible())
        FDocPanel->setFocus();
}

void THTTPPanel::SetNextCompFocused() {
    if (FDocPanel != nullptr)
        FDocPanel->clearFocus();
    if (ButtonBar() != nullptr && ButtonBar()->isVisible() && ButtonBar()->isEnabled())
        ButtonBar()->SetFocusedComponent();
}

bool THTTPPanel::BrowserVisible() const {
    return FDocPanel != nullptr && FDocPanel->isVisible();
}

void THTTPPanel::SetBrowserVisible(bool aValue) {
    if (FDocPanel != nullptr)
        FDocPanel->setVisible(aValue);
}

bool THTTPPanel::BrowserEnabled() const {
    return FDocPanel != nullptr && FDocPanel->isEnabled();
}

void THTTPPanel::SetBrowserEnabled(bool aValue) {
    if (FDocPanel != nullptr)
        FDocPanel->setEnabled(aValue);
}

void THTTPPanel::HideWebBrowser() {
    if (FDocPanel != nullptr) {
        FDocPanel->hide();
        FDocPanel->lower();
    }
}

void THTTPPanel::ShowWebBrowser() {
    if (FDocPanel != nullptr) {
        FDocPanel->show();
        FDocPanel->raise();
    }
}

void THTTPPanel::resizeEvent(QResizeEvent* aEvent) {
    TWebPanel::resizeEvent(aEvent);
    if (FDocPanel != nullptr)
        FDocPanel->setGeometry(BrowserRect());
}

void THTTPPanel::ButtonBarSearch(QObject* /*aSender*/) {
    if (FDocPanel != nullptr)
        static_cast<void>(FDocPanel->SearchText(true));
}

void THTTPPanel::BrowserSearchNext() {
    if (FDocPanel != nullptr)
        static_cast<void>(FDocPanel->SearchText(false));
}

void THTTPPanel::ButtonBarPrint(QObject* /*aSender*/) {
    PrintShownPage();
}

void THTTPPanel::ButtonBarViewSource(QObject* /*aSender*/) {
    if (FDocPanel != nullptr)
        static_cast<void>(FDocPanel->ViewSource());
}

void THTTPPanel::ButtonBarServerInfo(QObject* aSender) {
    TWebPanel::ButtonBarServerInfo(aSender);
    if (FDocPanel != nullptr)
        static_cast<void>(FDocPanel->ViewServerInfo());
}

void THTTPPanel::ButtonBarInspectElement(QObject* /*aSender*/) {
    if (FDocPanel != nullptr)
        static_cast<void>(FDocPanel->InspectShownDocument());
}

QString THTTPPanel::AskPDFFileName() {
    return QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("PDF (*.pdf)"));
}

TPrintSettings THTTPPanel::PrintSettings() {
    TPrintSettings settings;
    if (THubAccess* hub = DownloadManager()) {
        const auto& values = hub->Settings().Values();
        settings.Margins = {values.PrinterMargins.Left, values.PrinterMargins.Top,
                            values.PrinterMargins.Right, values.PrinterMargins.Bottom};
        settings.TitlePosition = values.PrinterTitle;
        settings.TimePosition = values.PrinterTime;
        settings.PageNumberPosition = values.PrinterPageNumber;
        settings.PrintBackground = values.PrintBackground;
    }
    return settings;
}

void THTTPPanel::ButtonBarPrintToPDF(QObject* /*aSender*/) {
    if (FDocPanel == nullptr || FDocPanel->Document() == nullptr)
        return;
    const QString fileName = AskPDFFileName();
    if (fileName.isEmpty())
        return;
    const TPrintSettings settings = PrintSettings();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    static_cast<void>(FDocPanel->Print(std::move(printer), settings));
}
