/*
 * Runs a web tab on the program's own document engine, joining its window to the hub, the button
 * bar and the tab page. An address given to the tab waits in FPendingURI until the hub is ready
 * and the tab is not delayed; LoadPending then passes it to the engine or to the handler of
 * outside schemes. The engine answers through the callbacks of BindDocPanel, which refresh the
 * status, the caption and the bar. CheckWebAddress can stop a load, and a stopped web address
 * comes back as a posted message in WindowProc. Several callbacks queue their work, so that the
 * engine's call returns first.
 */
#include "webtabs/own/HTTPPanel.h"

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QPageSize>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QResizeEvent>
#include <QToolTip>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubAccess.h"
#include "broker/logins/WebLoginAccess.h"
#include "broker/stores/BookmarkAccess.h"
#include "broker/stores/StoreRequestAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/SpeedDialAccess.h"
#include "core/URI.h"
#include "core/text/TextHelpers.h"
#include "core/tables/NameTableNumbers.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHubLink.h"
#include "engine/document/PrintJob.h"
#include "engine/view/DocPanel.h"
#include "shell/SaveFailureNotice.h"
#include "shell/SpeedDialSnapshot.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/settings/HTTPConfigDlgLauncher.h"
#include "ui/URIEditEx.h"
#include "ui/DoubleInputBoxViewer.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarMenus.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "shell/PageKinds.h"
#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/SpeedDialItem.h"
#include "storage/WebDBMessages.h"
#include "webtabs/own/OwnTabsLog.h"

namespace {

// How often an address given before the hub was ready looks again.
constexpr int PendingRetryMs = 100;
// The settings dialog's speed-dial page.
constexpr int32_t SpeedDialSettingsPage = 14;
// Dots per inch of a page printed to PDF.
constexpr int PDFResolution = 300;
// Texts 1217 "Save file" and 398 "Saving image file" title the box of a file that could not be saved.
constexpr int32_t TextSaveFile = 1217;
constexpr int32_t TextSavingImage = 398;

} // namespace

THTTPPanel::THTTPPanel(QWidget* aParent) : TWebPanel(aParent) {
    // Single-shot, because LoadPending starts the timer again itself as long as the hub is not
    // ready.
    FPendingTimer.setSingleShot(true);
    FPendingTimer.setInterval(PendingRetryMs);
    connect(&FPendingTimer, &QTimer::timeout, this, [this] { LoadPending(); });
}

// Teardown may have run before; DestroyObjects then finds a null window pointer and an empty link,
// and does nothing more.
THTTPPanel::~THTTPPanel() {
    DestroyObjects();
}

// The order counts: ApplyConfig and BindDocPanel need FDocPanel, and the callbacks of BindDocPanel
// use FTilePictures without a check, so it has to exist before the first load.
void THTTPPanel::CreateObjects() {
    TWebPanel::CreateObjects();
    TWebPanel::SetBackForwardEnabled(false, false);
    // Without a button bar, or without its menus, the tab is built all the same and this setup is
    // left out.
    if (TButtonBarMenus* menus = ButtonBar() != nullptr ? ButtonBar()->Menus() : nullptr) {
        menus->SetConfigShape({.ShowAdvancedCfg = false,
                               .ShowClearPrivData = true,
                               .ShowCleanPrivDataOptions = false,
                               .ShowSaveAsImage = true,
                               .ShowPrintPreview = false,
                               .ShowPrintToPDF = true,
                               .ZoomEnabled = false,
                               .InspectEnabled = true});
        // The engine does not zoom and has no print preview or advanced settings; private data is
        // cleared as a whole.
        using TCommand = TButtonBarMenus::TCommand;
        for (const TCommand command :
             {TCommand::IncZoom, TCommand::DecZoom, TCommand::ResetZoom, TCommand::AdvSettings,
              TCommand::PrintPreview, TCommand::DeleteCache, TCommand::DeleteCookies, TCommand::DeleteHistory,
              TCommand::DeleteLoginInfo})
            menus->SetCommandOffered(command, false);
        menus->SetCommandOffered(TCommand::ViewSource, true);
        menus->SetCommandOffered(TCommand::ServerInfo, true);
    }
    FDocPanel = new THTMLDocPanel(this);
    FDocPanel->setGeometry(BrowserRect());
    // The tiles holding the page take its picture again on each visit.
    FTilePictures = new TSpeedDialPictureRenewal(
        *this, {.Hub = [this] { return DownloadManager(); },
                .CurrentURI = [this] { return FDocPanel != nullptr ? FDocPanel->DocumentURI() : QString(); },
                .InitialURI = {},
                .PrivateMode = [this] { return PrivateMode(); },
                .Shot = [this] { return FDocPanel != nullptr ? FDocPanel->Snapshot() : QImage(); },
                .Renewed = [this] { RequestSpeedDialRefresh(); }});
    // Gives the engine its hub link and settings before any address can reach it; the first load
    // comes from the queued default task at the earliest.
    ApplyConfig();
    BindDocPanel();
    FDocPanel->show();
    if (ButtonBar() != nullptr)
        ButtonBar()->setEnabled(true);
    // The default task runs once the tab page has finished setting the panel up.
    QMetaObject::invokeMethod(
        this, [this] { DoDefaultTask(); }, Qt::QueuedConnection);
}

void THTTPPanel::DestroyObjects() {
    // The document window is deleted before the link, because it was given a bare pointer to it in
    // ApplyConfig.
    FPendingTimer.stop();
    delete FDocPanel.data();
    FHubLink.reset();
}

// Runs from a queued call, so the tab may already be on its way out by the time it starts.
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

// Runs at creation and again after each change of the settings. The link is made once and then
// kept, and the configuration is built anew from the hub's values each time.
void THTTPPanel::ApplyConfig() {
    THubAccess* hub = DownloadManager();
    if (FDocPanel == nullptr)
        return;
    if (FHubLink == nullptr)
        if (auto* manager = dynamic_cast<TDownloadManager*>(hub))
            FHubLink = std::make_unique<TDocumentHubLink>(*manager);
    // Private mode is applied here too, because SetPrivateMode may have been called before there
    // was a link to tell.
    if (FHubLink != nullptr)
        FHubLink->SetKeepsHistory(!PrivateMode());
    // The pointer is null if no link could be made; the window then works without a hub.
    FDocPanel->SetHub(FHubLink.get());
    // Without a hub there are no settings to read, so the window keeps the configuration it has.
    if (hub == nullptr)
        return;
    const auto& values = hub->Settings().Values();
    THTMLDocPanel::TConfig config;
    // A negative depth in the settings counts as 0.
    config.HistoryDepth = std::max(values.Config.HistoryDepth, 0);
    // The custom value needs both its switch and a positive number: 120 with the switch on gives
    // 120, while 0, or the switch off, gives the screen's own logicalDpiY().
    config.UsedPPI = values.UseCustomPPI && values.CustomPPI > 0 ? values.CustomPPI : logicalDpiY();
    config.MinFontHeight = values.MinimumFontHeight;
    config.UseMinFontHeight = values.UseMinimumFontHeight;
    config.DefaultFont = values.DefaultFont;
    config.SerifFamilyFont = values.SerifFamilyFont;
    config.SansserifFamilyFont = values.SansserifFamilyFont;
    config.CursiveFamilyFont = values.CursiveFamilyFont;
    config.FantasyFamilyFont = values.FantasyFamilyFont;
    config.MonospaceFamilyFont = values.MonospaceFamilyFont;
    config.ShelldlgFont = values.ShelldlgFont;
    config.Shelldlg2Font = values.Shelldlg2Font;
    config.SimbolFont = values.SimbolFont;
    // The tab has the DOM inspector, so its page menu offers the developer's items.
    config.DeveloperTools = true;
    config.AskForDownloadDir = values.Config.AskForDownloadDir;
    config.AllowDocRefresh = values.RefreshDocs;
    config.SendReferer = values.Config.HTTP_cfg.SendReferer;
    FDocPanel->SetConfig(config);
}

void THTTPPanel::SetPrivateMode(bool aValue) {
    TWebPanel::SetPrivateMode(aValue);
    // If the link does not exist yet, ApplyConfig passes on the mode when it makes one.
    if (FHubLink != nullptr)
        FHubLink->SetKeepsHistory(!aValue);
}

void THTTPPanel::UpdateCfg() {
    TWebPanel::UpdateCfg();
    ApplyConfig();
}

// The callbacks run inside the engine's own calls. Those that queue work name this panel as the
// receiver, or the tab body in one case, so Qt drops the call if the receiver is deleted first.
// They capture strings by value, because the references end with the callback.
void THTTPPanel::BindDocPanel() {
    THTMLDocPanel::TEvents& events = FDocPanel->Events();
    events.OnLoading = [this] {
        UpdateStatus(true);
        // LoadStarted here and LoadFinished in OnDocProcessed mark the two ends of a load for the
        // renewal of the tile pictures.
        FTilePictures->LoadStarted();
    };
    events.OnIdle = [this] { UpdateStatus(false); };
    events.OnDocProcessed = [this] {
        UpdateStatus(false);
        FTilePictures->LoadFinished();
    };
    // The code is not used here; the callback just brings the status up to date.
    events.OnError = [this](int32_t) { UpdateStatus(false); };
    events.OnRefreshDocURI = [this] {
        // The bookmark state is looked up again when UpdateButtonBarURI returns true for the
        // address, and the tabs are refreshed in either case.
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
        // The text tab takes a list of lines. Splitting at the line feed leaves a carriage return,
        // where the source has one, at the end of its line.
        const QStringList lines = aSource.split(u'\n');
        if (body != nullptr && body->RequestNewTab_Text(&lines, aURI))
            qCDebug(lcWebTabsOwn) << "source of" << aURI << "in a text tab";
        else
            qCWarning(lcWebTabsOwn) << "no tab for the source of" << aURI;
    };
    // The question and the start of the program are the web panel's, with the address as one argument.
    events.OnOutsideScheme = [this](const QString& aURI) {
        // Queued, so that the question to the user does not hold up the engine in the middle of
        // its callback.
        QMetaObject::invokeMethod(
            this, [this, aURI] { static_cast<void>(HandleSchemeURI(aURI)); }, Qt::QueuedConnection);
    };
    events.OnShortcut = [this](TDocShortcut aShortcut) { RunShortcut(aShortcut); };
    events.OnBeforeLoadURI = [this](int32_t, const QString& aURI) { return CheckWebAddress(aURI); };
    events.OnFocusLeaves = [this] { SetNextCompFocused(); };
    events.OnDropFile = [this](const QString& aFileName) {
        if (!LoadFromFile(aFileName))
            qCWarning(lcWebTabsOwn) << "the dropped file could not be opened:" << aFileName;
    };
    events.OnChooseFile = [this](QString& aPath) {
        // Text 580 "All files".
        aPath =
            QFileDialog::getOpenFileName(window(), QString(), QString(), Text(580) + QStringLiteral(" (*)"));
        // A cancelled dialog leaves the path empty, and the engine is told that no file was
        // chosen.
        return !aPath.isEmpty();
    };
    events.OnAllowDocRefresh = [this](bool aValue) {
        if (THubAccess* hub = DownloadManager())
            static_cast<void>(hub->Settings().SetValue(u"RefreshDocs", aValue));
    };
    events.Text = [this](int32_t aIndex) { return Text(aIndex); };
    events.OnPrinted = [this](bool aPrinted) {
        // Queued, so that the message box opens after the engine has finished its own print call.
        QMetaObject::invokeMethod(
            this, [this, aPrinted] { TellPrintEnd(aPrinted); }, Qt::QueuedConnection);
    };
    events.OnPrint = [this] {
        // Queued for the same reason: the print dialog runs its own event loop, which should not
        // start inside an engine callback.
        QMetaObject::invokeMethod(
            this, [this] { PrintShownPage(); }, Qt::QueuedConnection);
    };
    events.OnOpenBackgroundTab = [this](const QString& aURI) { OpenInNewTab(aURI, true); };
    events.ContentTypeAction = [this](const QString& aContentType) {
        auto* manager = dynamic_cast<TDownloadManager*>(DownloadManager());
        // Without a download manager no action is known for the content type, and the answer is 0.
        return manager != nullptr ? manager->GetContentTypeAction(aContentType) : 0;
    };
    events.OnOpenMedia = [this](const THTMLDocPanel::TEvents::TMediaOpen& aMedia) {
        auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
        TBrowserTabBody* body = page != nullptr ? page->BrowserTabBody() : nullptr;
        // The player tab is asked for in the last test of this condition, so it is not requested
        // from a tab that is being destroyed.
        if (body == nullptr || WaitingDestruction() ||
            !body->RequestNewTab_MultiMediaPlayer(aMedia.URI, aMedia.ContentType, aMedia.Playlist)) {
            qCWarning(lcWebTabsOwn) << "no media player tab for" << aMedia.URI;
            return;
        }
        THubAccess* hub = DownloadManager();
        // The page is closed when two things hold: the media was opened from a page, and the user
        // has ClosePageOnNewTab switched on.
        if (!aMedia.FromPage || hub == nullptr || !hub->Settings().Values().ClosePageOnNewTab)
            return;
        // The settings close the tab the player's page was opened in; after this message, which
        // still runs in its panel.
        qCDebug(lcWebTabsOwn) << "closes the page handed to the player";
        // The body receives the call and the page is named by its id, so nothing here holds a
        // pointer to a page that may be gone when the call runs.
        QMetaObject::invokeMethod(
            body,
            [body = QPointer<TBrowserTabBody>(body), id = page->PageID()] {
                if (body != nullptr)
                    body->ClosePageID(id, true);
            },
            Qt::QueuedConnection);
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
        // Cancelling returns false and leaves aText as the engine passed it.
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

// Serves both the engine's print request and the button bar's print command. Without a shown
// document no dialog appears.
void THTTPPanel::PrintShownPage() {
    if (FDocPanel == nullptr || FDocPanel->Document() == nullptr)
        return;
    // The dialog writes the user's choices into this printer, and Print then takes it over, so it
    // is held by a unique_ptr.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), window());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // Page numbers from 1 to 9999 are accepted, and the dialog starts with the range 1 to 999.
    dialog.setMinMax(1, 9999);
    dialog.setFromTo(1, 999);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TPrintSettings settings = PrintSettings();
    // Has to be read before std::move gives the printer away, and after the dialog, in which the
    // user may have changed the paper.
    settings.PageSize = THTMLDocPanel::PageSizeOf(*printer);
    // The numbers count when the user picked a page range; otherwise PrintFrom and PrintTo keep
    // the defaults of TPrintSettings.
    if (printer->printRange() == QPrinter::PageRange) {
        settings.PrintFrom = printer->fromPage();
        settings.PrintTo = printer->toPage();
    }
    static_cast<void>(FDocPanel->Print(std::move(printer), settings));
}

void THTTPPanel::RunShortcut(TDocShortcut aShortcut) {
    // Each shortcut becomes a panel command, so a key pressed in the page takes the same way as
    // the panel's own commands. There is no default branch, so a compiler that checks switches can
    // point out a shortcut added to the enum but not handled here.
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
        // The same command as for Refresh; the argument 1 instead of 0 is what sets this reload
        // apart.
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

void THTTPPanel::TellPrintEnd(bool aPrinted) {
    const QString address = URI();
    // The address goes on a line of its own, and without one the text has no empty line at its
    // end.
    const QString more = address.isEmpty() ? QString() : QStringLiteral("\r\n") + address;
    // Texts 44 "Print job information", 42 "Print job ended.", 43 "Print error", 40 "Unable to
    // start print job."
    if (aPrinted)
        ShowInfoMessageBox(window(), Text(44), Text(42) + more);
    else
        ShowErrorMessageBox(window(), Text(43), Text(40) + more);
}

// ---- The before-load check ----

TAddressVerdict THTTPPanel::AddressVerdict(const QString& aURI, QStringList& aHashes) {
    THubAccess* hub = DownloadManager();
    return hub != nullptr ? hub->HostLists().HTTP_AllowedURI(aURI, aHashes) : TAddressVerdict::Load;
}

// Returns true to let the engine go on and false to stop it. With each named reason to stop, the
// next step is already arranged: a queued call for the outside program, or a posted message that
// leads to a warning or to the online check.
bool THTTPPanel::CheckWebAddress(const QString& aURI) {
    if (WaitingDestruction())
        return true;
    const TSchemeCheck::TOpener opener = CanOpenScheme(aURI);
    // A scheme the engine opens itself, which the user's protocol list hands to a program.
    if (opener == TSchemeCheck::TOpener::Outside && TakenByProtocolList(aURI)) {
        QMetaObject::invokeMethod(
            this, [this, aURI] { static_cast<void>(HandleSchemeURI(aURI)); }, Qt::QueuedConnection);
        return false;
    }
    // The host lists judge web addresses; other kinds pass without a lookup and leave the block
    // state as it is.
    if (opener != TSchemeCheck::TOpener::Web)
        return true;
    QStringList hashes;
    const TAddressVerdict verdict = AddressVerdict(aURI, hashes);
    // Stored in a member because a posted message acts on the verdict later, after this call and
    // its local list are gone.
    FSuspiciousHashes = hashes;
    switch (verdict) {
    case TAddressVerdict::Load:
        // An address that may load ends an earlier block or open approval, so no later step works
        // with the address of a previous attempt.
        FBlockedURI.clear();
        FPendingApprovalURI.clear();
        FPendingApprovalID = 0;
        return true;
    case TAddressVerdict::PhishingListed:
    case TAddressVerdict::SafeBrowsingListed:
        FPendingApprovalURI.clear();
        FPendingApprovalID = 0;
        // Kept for ShowBlockedNavigation, which gets a number but no address in its message. The
        // number is 1 for PhishingListed and 2 for SafeBrowsingListed. The message is posted, not
        // sent, so the engine finishes the stopped load before the warning opens.
        FBlockedURI = aURI;
        static_cast<void>(plat::PostMessage(Handle(), SafeBrowsingWarningMessage,
                                            verdict == TAddressVerdict::PhishingListed ? 1 : 2, 0));
        return false;
    case TAddressVerdict::SafeBrowsingOther:
        // Held back until the online check answers.
        FBlockedURI.clear();
        // The address waits here rather than in FBlockedURI, as it is not yet known to be listed.
        // The number 3 makes ShowBlockedNavigation call RequestFullHashes instead of showing a
        // warning.
        FPendingApprovalURI = aURI;
        static_cast<void>(plat::PostMessage(Handle(), SafeBrowsingWarningMessage, 3, 0));
        return false;
    }
    // A verdict that the switch does not name stops the load.
    return false;
}

// Receives the number that CheckWebAddress posted: 3 starts the online check and returns, 1 and 2
// show the warning for FBlockedURI. The status comes first, because the stopped load must not
// leave the tab looking busy.
void THTTPPanel::ShowBlockedNavigation(int32_t aVerdict) {
    UpdateStatus(false);
    if (aVerdict == 3) {
        RequestFullHashes();
        return;
    }
    ShowWarning(FBlockedURI, aVerdict);
}

plat::LRESULT THTTPPanel::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    TPrivDataDeletion::TKind kind {};
    // PrivDataKindOf fills in kind when it knows the message. For the warning message the test
    // ends before that call, and kind stays unused.
    if (aMsg != SafeBrowsingWarningMessage && !PrivDataKindOf(aMsg, kind))
        return TWebPanel::WindowProc(aMsg, aWParam, aLParam);
    // An exception must not leave a window procedure, so it is logged here and the message still
    // counts as handled.
    try {
        if (aMsg == SafeBrowsingWarningMessage)
            ShowBlockedNavigation(static_cast<int32_t>(aWParam));
        else
            MarkPrivDataDeleted(kind, aWParam != 0);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabsOwn());
    }
    return 0;
}

// ---- Loading ----

bool THTTPPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    // The callers learn from the result whether the address was taken, not whether it loaded: true
    // is returned even while the address is still waiting for the hub.
    if (FDocPanel == nullptr)
        return false;
    LeaveSpeedDial();
    ShowWebBrowser();
    // An address still waiting is replaced, so the latest one given to the tab is the one that
    // loads.
    FPendingURI = aURI.trimmed();
    LoadPending();
    return true;
}

// Called by OpenURI, by the retry timer and by OpenDelayedURI. A delayed tab keeps its address
// without starting the timer; OpenDelayedURI is what sets it going.
void THTTPPanel::LoadPending() {
    if (FPendingURI.isEmpty() || FDocPanel == nullptr || WaitingDestruction() || FDelayed)
        return;
    THubAccess* hub = DownloadManager();
    // The address stays in FPendingURI during the wait, so URI() and the caption can already show
    // it.
    if (hub == nullptr || !hub->IsReady()) {
        FPendingTimer.start();
        return;
    }
    // Taken out before the load, because URI() and TabCaption prefer a pending address and would
    // go on naming it after the engine has moved to another page.
    const QString address = FPendingURI;
    FPendingURI.clear();
    // Outside schemes ask the user first; they never reach the engine.
    if (CanOpenScheme(address) == TSchemeCheck::TOpener::Outside) {
        static_cast<void>(HandleSchemeURI(address));
        return;
    }
    const QString loaded = FDocPanel->LoadFromURI(address, false);
    // An empty result means that the engine did not take the address; the bar and the bookmark
    // state then stay as they are.
    if (!loaded.isEmpty() && UpdateButtonBarURI(loaded))
        CheckBookmarkedURI(loaded);
    RefreshNavigation();
    UpdateStatus(true);
}

bool THTTPPanel::OpenWebURI(int32_t /*aPageID*/, const QString& aURI, const QString& /*aReferer*/,
                            bool /*aBkgTab*/, bool aDelayed) {
    // Has to come before OpenURI, which calls LoadPending at once; a flag set afterwards would
    // come too late to hold the address back.
    SetDelayed(aDelayed);
    return OpenURI(aURI, false);
}

void THTTPPanel::OpenDelayedURI() {
    // A tab that is not delayed is left alone, so calling this on every visit does not load the
    // page again.
    if (!FDelayed)
        return;
    FDelayed = false;
    LoadPending();
}

bool THTTPPanel::LoadFromFile(const QString& aFileName) {
    // isFile is false for a missing path and for a folder as well, so neither is turned into an
    // address.
    if (aFileName.isEmpty() || !QFileInfo(aFileName).isFile())
        return false;
    TURI uri;
    uri.SetFilePath(aFileName);
    return OpenURI(uri.URI(), true);
}

// The new tab is asked for through the tab page that holds this panel. A panel without such a
// page, or an empty address, opens nothing.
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
    // The engine's own state decides: not loading gives idle, whatever the caller passed. Loading
    // gives busy if aAllowBusy is true; otherwise the status stays as it was, so a late callback
    // cannot turn an idle tab busy.
    const bool busy = FDocPanel != nullptr && FDocPanel->Loading();
    if (!busy)
        TTabContentsPanel::SetStatus(StatusIdle);
    else if (aAllowBusy)
        TTabContentsPanel::SetStatus(StatusBusy);
    // The bar follows Status() and not the local busy, so it agrees with the tab even where busy
    // was not allowed.
    if (ButtonBar() != nullptr)
        ButtonBar()->SetLoading(Status() == StatusBusy);
    RefreshNavigation();
    ShowEntryInButtonBar();
    RefreshTabs();
}

// The feed and lock marks belong to the current entry of the selected history. Without a history
// both are switched off, so marks of an earlier page do not stay behind.
void THTTPPanel::ShowEntryInButtonBar() {
    TURIEditEx* edit = ButtonBar() != nullptr ? ButtonBar()->URIEdit() : nullptr;
    if (edit == nullptr)
        return;
    TDocHistory* history = FDocPanel != nullptr ? FDocPanel->SelectedHistory() : nullptr;
    edit->SetShowFeed(history != nullptr && history->Current().HasFeedLinks);
    edit->SetShowLock(history != nullptr && history->Current().SecureProtocol);
}

// The lists are cleared first, so the callers get two empty lists when no document is shown. An
// index means the same feed in both.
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
    // The index is checked against both lists, since they are filled separately. With two feeds, 0
    // and 1 are valid; -1 or 2 gives an empty address and an empty title.
    const bool valid = aIndex >= 0 && aIndex < addresses.size() && aIndex < titles.size();
    aURI = valid ? addresses.at(aIndex) : QString();
    aTitle = valid ? titles.at(aIndex) : QString();
}

// With the titles "News", "Blog", "News", looking for "News" gives 2. A title that is not there
// gives -1, which GetFeedInfo answers with empty strings.
int32_t THTTPPanel::FindFeedInfo(const QString& aTitle) const {
    QStringList titles;
    QStringList addresses;
    ShownFeeds(titles, addresses);
    // The last of equal titles, as the list shows them in order.
    return static_cast<int32_t>(titles.lastIndexOf(aTitle));
}

int32_t THTTPPanel::FeedItemsCount() const {
    QStringList titles;
    QStringList addresses;
    ShownFeeds(titles, addresses);
    // The shorter list sets the count, so each index below it passes the check in GetFeedInfo.
    return static_cast<int32_t>(std::min(titles.size(), addresses.size()));
}

// Without a history both buttons are disabled; otherwise each follows what the history says about
// its own direction.
void THTTPPanel::RefreshNavigation() {
    TDocHistory* history = FDocPanel != nullptr ? FDocPanel->SelectedHistory() : nullptr;
    SetBackForwardEnabled(history != nullptr && history->CanGoBack(),
                          history != nullptr && history->CanGoForward());
}

void THTTPPanel::ButtonBarStop(QObject* aSender) {
    TWebPanel::ButtonBarStop(aSender);
    // Stopping also drops an address that still waits for the hub. A retry timer already running
    // then finds nothing to load.
    FPendingURI.clear();
    if (FDocPanel != nullptr)
        FDocPanel->StopLoading();
    UpdateStatus(false);
}

void THTTPPanel::ButtonBarBack(QObject* aSender) {
    TWebPanel::ButtonBarBack(aSender);
    // PrevURI tells whether the engine took the step; if not, the bar keeps its address.
    if (FDocPanel != nullptr && FDocPanel->PrevURI())
        static_cast<void>(UpdateButtonBarURI(FDocPanel->DocumentURI()));
    UpdateStatus(true);
}

void THTTPPanel::ButtonBarForward(QObject* aSender) {
    TWebPanel::ButtonBarForward(aSender);
    // The mirror image of ButtonBarBack: the bar changes its address after a step that was really
    // taken.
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
    // With no home page set, the shown page stays, and so does the speed dial if it is open.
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

// ---- Bookmarks and the speed dial ----

bool THTTPPanel::ShowsWebPage() const {
    // The test for what may become a bookmark or a tile: http and https addresses pass, while an
    // empty address or a local file does not.
    TURI uri;
    uri.SetURI(URI());
    return !URI().isEmpty() && (uri.Scheme() == SchemeNumber::Http || uri.Scheme() == SchemeNumber::Https);
}

// A page without a title is named by its address, so bookmarks and tiles do not get an empty name
// while there is an address.
QString THTTPPanel::AvailableTitle() const {
    const QString title = FDocPanel != nullptr ? FDocPanel->DocumentTitle() : QString();
    return title.isEmpty() ? URI() : title;
}

void THTTPPanel::ButtonBarAddBookmark() {
    HideAllPanels();
    if (WaitingDestruction() || !ShowsWebPage())
        return;
    // Read once, so that the bookmark and the check after it concern the same address.
    const QString address = URI();
    // The bookmark shows the page's icon, which the hub keeps under this key.
    const uint64_t iconHash = FDocPanel != nullptr ? FDocPanel->FavIconHash(FDocPanel->SelectedPageID()) : 0;
    if (AddBookmarkWithFolder(address, AvailableTitle(), iconHash))
        CheckBookmarkedURI(address);
    else
        qCWarning(lcWebTabsOwn) << "no bookmark for" << address;
}

// Returns false without a hub, for a page that is not http or https, and when the hub does not
// store the tile. A picture that cannot be kept does not count as a failure, because the tile
// itself exists by then.
bool THTTPPanel::AddToSpeedDial(int32_t aPosition) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || !ShowsWebPage())
        return false;
    QByteArray favIcon;
    const QImage icon = FDocPanel != nullptr ? FDocPanel->FavIcon(FDocPanel->SelectedPageID()) : QImage();
    // The buffer writes straight into favIcon. If opening or encoding fails, the bytes are
    // cleared, so the tile is stored without an icon rather than with part of one.
    QBuffer buffer(&favIcon);
    if (!icon.isNull() && (!buffer.open(QIODevice::WriteOnly) || !icon.save(&buffer, "BMP")))
        favIcon.clear();
    if (!hub->SpeedDial().SetSpeedDialInfo(aPosition, URI(), AvailableTitle(), QByteArray(), favIcon,
                                           QByteArray(), TSpeedDialItem::USEDIMG_FAVICON))
        return false;
    // The tile shows the page as it is shown now; a private tab leaves no picture behind.
    if (!PrivateMode() && FDocPanel != nullptr)
        static_cast<void>(TSpeedDialSnapshot::KeepPicture(*hub, aPosition, FDocPanel->Snapshot()));
    // The tile and its picture are stored before this, so the refreshed speed dial can show both.
    RequestSpeedDialRefresh();
    return true;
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
    // aRect's right and bottom lie one past the last pixel: left 4 and right 20 make a width of
    // 16.
    const QSize room(aRect.right - aRect.left, aRect.bottom - aRect.top);
    // While the tab loads, or when the page has no icon, the base class draws instead; an empty
    // place goes the same way, as there is nothing to scale the icon to.
    if (Status() == StatusBusy || icon.isNull() || room.isEmpty())
        return TWebPanel::DrawIcon(aDC, aPageID, aRect, aClipRect);
    // The icon fills the tab's icon place, whatever size the site made it, blended by its own alpha:
    // a site's icon has no key colour.
    const QImage scaled = icon.scaled(room, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The narrowed clip must not outlast this method, so the state is saved here and restored
    // before the result is returned.
    const int32_t saved = aDC.SaveDC();
    // Unlike aRect, the clip's right and bottom are taken as the last pixels inside, hence the +
    // 1: a clip from 0 to 15 covers 16 pixels.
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
    // Reached for a waiting address and for a page without a title; both are named by their
    // address.
    return URI();
}

// The button bar comes first, and the page gets the focus when the bar is missing, hidden or
// disabled.
void THTTPPanel::SetFocusedComponent() {
    if (ButtonBar() != nullptr && ButtonBar()->isVisible() && ButtonBar()->isEnabled())
        ButtonBar()->SetFocusedComponent();
    else if (FDocPanel != nullptr && FDocPanel->isVisible())
        FDocPanel->setFocus();
}

// Called when the focus leaves the page. If the bar cannot take it, the page has still given it
// up.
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

// Lowered as well as hidden, so that the other child widgets lie above it; ShowWebBrowser undoes
// both.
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
    // The base class handles the new size first, and BrowserRect is asked for the page's area
    // after that.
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

// ---- Private data ----

void THTTPPanel::ButtonBarClearPrivData(QObject* /*aSender*/, int32_t /*aTag*/) {
    HideAllPanels();
    THubAccess* hub = DownloadManager();
    if (hub == nullptr)
        return;
    using TKind = TPrivDataDeletion::TKind;
    // Set before the requests below, because one that cannot start is marked as failed at once.
    // The others answer with window messages to Handle(), which WindowProc turns into
    // MarkPrivDataDeleted calls.
    PrivDataDeletion().SetPrivDataDeleted(true, true, true, true, true, false, false);
    // A deletion that cannot start has failed already; the others answer this window.
    const auto started = [this](bool aStarted, TKind aKind) {
        if (!aStarted)
            MarkPrivDataDeleted(aKind, false);
    };
    started(hub->StoreRequests().Cookies_Delete(Handle()), TKind::Cookies);
    // Both caches answer with one message; the bookmark store's comes once the cache is done.
    started(hub->StoreRequests().Cache_Delete(Handle()), TKind::Cache);
    started(hub->Bookmarks().Bookmark_Cache_Delete(Handle()), TKind::BookmarkCache);
    started(hub->StoreRequests().History_DeleteOldHistoryItems(Handle(), true), TKind::History);
    started(hub->WebLogins().Web_DeleteLoginAutoFill(Handle()), TKind::Logins);
}

// Returns false for a message of another sort and leaves aKind untouched; WindowProc then passes
// that message on to the base class.
bool THTTPPanel::PrivDataKindOf(plat::UINT aMsg, TPrivDataDeletion::TKind& aKind) {
    using TKind = TPrivDataDeletion::TKind;
    switch (aMsg) {
    case DBM_ALL_COOKIES_DELETED:
        aKind = TKind::Cookies;
        return true;
    case DBM_CACHE_CLEARED:
        aKind = TKind::Cache;
        return true;
    case TCacheDBThread::HISTORY_DELETED:
        aKind = TKind::History;
        return true;
    case WDB_LOGIN_AUTOFILL_DELETED:
        aKind = TKind::Logins;
        return true;
    default:
        return false;
    }
}

// Called once for each kind's answer or failed start. The method stays silent until the tracker
// returns true, so the user gets one closing box for the whole deletion; anyFailed decides which
// of the two it is.
void THTTPPanel::MarkPrivDataDeleted(TPrivDataDeletion::TKind aKind, bool aSuccess) {
    bool anyFailed = false;
    if (!PrivDataDeletion().MarkPrivDataDeleted(aKind, TPrivDataDeletion::BoolToState(aSuccess), anyFailed))
        return;
    // Texts 35 "Private data", 37 "There was an error clearing the Private data.", 36 "Private data
    // cleared successfully."
    if (anyFailed)
        ShowErrorMessageBox(window(), Text(35), Text(37));
    else
        ShowInfoMessageBox(window(), Text(35), Text(36));
}

// ---- Saving and the settings ----

void THTTPPanel::ButtonBarSaveFile(QObject* aSender, const QString& aFileName, int32_t aFilterIndex) {
    TWebPanel::ButtonBarSaveFile(aSender, aFileName, aFilterIndex);
    // Without a name there is nothing to write, and the user is not told of a failure.
    if (aFileName.isEmpty())
        return;
    const QString suffix = QFileInfo(aFileName).suffix().toLower();
    // Filter 1 saves the document, filter 2 a shortcut to its address; another index writes
    // nothing.
    if (aFilterIndex == 1) {
        // The suffix was put in lower case above, so "page.HTML" keeps its name, while "page.txt"
        // becomes "page.txt.htm".
        const QString name =
            suffix == u"htm" || suffix == u"html" ? aFileName : aFileName + QStringLiteral(".htm");
        const TDocument* document = FDocPanel != nullptr ? FDocPanel->Document() : nullptr;
        if (document == nullptr || !document->SaveToFile(name)) {
            qCWarning(lcWebTabsOwn) << "the page could not be saved as" << name;
            TellSaveFailed(window(), Text(TextSaveFile), name);
        }
    } else if (aFilterIndex == 2) {
        // As with pages, a missing extension is added: "page" becomes "page.url". An empty address
        // cannot make a shortcut and is reported as a failed save.
        const QString name = suffix == u"url" ? aFileName : aFileName + QStringLiteral(".url");
        if (URI().isEmpty() || !SaveInternetShortcut(name, URI())) {
            qCWarning(lcWebTabsOwn) << "no shortcut could be saved as" << name;
            TellSaveFailed(window(), Text(TextSaveFile), name);
        }
    }
}

QString THTTPPanel::AskImageFileName(const QString& aProposed) {
    // Text 696 "PNG files"; the dialog asks before it replaces a file.
    return QFileDialog::getSaveFileName(window(), QString(), aProposed,
                                        Text(696) + QStringLiteral(" (*.png)"));
}

void THTTPPanel::ButtonBarSaveAsImage(QObject* aSender) {
    TWebPanel::ButtonBarSaveAsImage(aSender);
    THubAccess* hub = DownloadManager();
    if (FDocPanel == nullptr || hub == nullptr)
        return;
    // Text 204 "Document" names a page without a title.
    const QString title = FDocPanel->DocumentTitle().isEmpty() ? Text(204) : FDocPanel->DocumentTitle();
    // A title may hold characters that a file name cannot, so it is sanitized together with its
    // extension before it is joined to the downloads folder.
    const QString fileName =
        AskImageFileName(QDir(hub->Settings().Values().Config.DownloadsDir)
                             .filePath(SanitizeFileName(title + QStringLiteral(".png"))));
    if (fileName.isEmpty())
        return;
    // Taken after the dialog, so the picture shows the page as it is once the name is chosen. A
    // null picture is reported like a failed write.
    const QImage shown = FDocPanel->Snapshot();
    if (shown.isNull() || !shown.save(fileName, "PNG")) {
        qCWarning(lcWebTabsOwn) << "the page's image could not be saved as" << fileName;
        TellSaveFailed(window(), Text(TextSavingImage), fileName);
    }
}

void THTTPPanel::ButtonBarIntSettings(QObject* aSender) {
    TWebPanel::ButtonBarIntSettings(aSender);
    // Asks for the dialog's default page, so no page number is given: -1.
    ShowConfigDialog(true, -1);
}

void THTTPPanel::SpeedDialConfiguration(QObject* /*aSender*/) {
    ShowConfigDialog(false, SpeedDialSettingsPage);
}

// Shared by the general settings command and the speed dial's own. A cancelled dialog returns
// before anything is saved or refreshed.
void THTTPPanel::ShowConfigDialog(bool aDefaultPage, int32_t aTabIdx) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr)
        return;
    THTTPConfigDlgLauncher launcher(&hub->EngineSettings(), &hub->StoreRequests(), window(),
                                    CurrentIconSource());
    if (!launcher.Execute(aDefaultPage, aTabIdx))
        return;
    // The content types changed in the hub while the dialog was open; the speed dial may look new.
    static_cast<void>(hub->EngineSettings().SaveContentTypeActionList());
    static_cast<void>(hub->SpeedDial().RefreshSpeedDialInfo());
    // Every open tab follows, not this one alone: the settings are the program's.
    if (ParentPage() != nullptr)
        RefreshParentTabPage();
    else
        UpdateCfg();
    // Texts 1258 "Configuration updated", 1256 "The configuration has been updated.", 1257 "Some of
    // the changes will take effect the next time that you run this program."
    ShowInfoMessageBox(window(), Text(1258), Text(1256) + QStringLiteral("\r\n\r\n") + Text(1257));
}

QString THTTPPanel::AskPDFFileName() {
    return QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("PDF (*.pdf)"));
}

// Fills in what the user's settings decide; the callers add the paper size and, after a print
// dialog, the page range. Without a hub the defaults of TPrintSettings remain.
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
    // Asked before the printer is set up, so a cancelled dialog leaves nothing to undo.
    const QString fileName = AskPDFFileName();
    if (fileName.isEmpty())
        return;
    TPrintSettings settings = PrintSettings();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    // The file's pages are pictures at a printer's usual dots, not the writer's finest; with no
    // print dialog to choose one, the paper is the user's usual: Letter in the United States.
    printer->setResolution(PDFResolution);
    // At 300 dots per inch a Letter sheet of 8.5 by 11 inches is 2550 by 3300 dots.
    printer->setPageSize(QPageSize(
        QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4));
    // Read after the paper is set and before std::move hands the printer over.
    settings.PageSize = THTMLDocPanel::PageSizeOf(*printer);
    static_cast<void>(FDocPanel->Print(std::move(printer), settings));
}
