/*
 * Runs the parts of a web tab that sit around the page itself: the button bar and its drop-down
 * lists, bookmarks, the speed dial, warnings, full screen and addresses meant for another program.
 * Bar callbacks and menu commands call the ButtonBar handlers, and what is to be opened mostly
 * ends in OpenURI or LoadFromFile. Posted commands and the hub's answers arrive as messages at
 * FReceiver's window and are sorted by WindowProc. Safe Browsing answers are matched by request
 * id, suggestions by query text. The bar and the lists exist only after CreateObjects and the hub
 * may be null, so the methods test these pointers first.
 */
#include "shell/WebPanel.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>

#include "broker/announcer/AnnouncementQueue.h"
#include "broker/downloads/DownloadAccess.h"
#include "broker/addresses/HostListAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/road/PanelRequestAccess.h"
#include "broker/settings/EngineSettingsAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/BookmarkAccess.h"
#include "broker/stores/SpeedDialAccess.h"
#include "broker/stores/StoreRequestAccess.h"
#include "core/CriticalSectionLock.h"
#include "core/DataFolder.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "core/text/DateUtils.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/BookmarkFolderSelector.h"
#include "shell/BookmarkedAddressCheck.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabPage.h"
#include "shell/ButtonBar.h"
#include "shell/DesktopSchemeHandlerLookup.h"
#include "shell/FeedIconLog.h"
#include "shell/FeedSubscriber.h"
#include "shell/InternetShortcut.h"
#include "shell/OpenTarget.h"
#include "shell/PageKinds.h"
#include "shell/SafeBrowsingWarning.h"
#include "shell/SchemeHandlerDecision.h"
#include "shell/ShellLog.h"
#include "shell/SpeedDialPanel.h"
#include "shell/WebBookmarkManager.h"
#include "shell/WebBookmarks.h"
#include "shell/WebPanelList.h"
#include "shell/WebPanelResourceOwner.h"
#include "shell/WebTabPage.h"
#include "storage/Bookmark.h"
#include "storage/settings/ProtocolList.h"
#include "storage/SpeedDialItem.h"
#include "ui/SearchEditEx.h"
#include "ui/URIEditEx.h"

namespace {

// Browser numbers name the engines' locks and windows; unique for the whole run.
std::atomic<uint32_t> NextWebBrowserID {1};

// The button bar's pictures; none until the program sets them.
std::atomic<const TImgLibrary*> ButtonBarImages {nullptr};

// What the first web tab of a fresh settings store does; set by the program before its first tab.
TWebPanel::TBookmarkImportOffer& BookmarkImportOffer() {
    // Built on the first call, so a caller never meets it before it is constructed. An empty offer
    // switches the import question off: both AfterCreation and OfferBookmarkImport test it.
    static TWebPanel::TBookmarkImportOffer offer;
    return offer;
}

constexpr auto SkipImportBookmarksWarning = u"SkipImportBookmarksWarning";

// Only a stored false means the question is still open. A missing value or one that is not a bool
// counts as answered, so a store that cannot be read properly never leads to a question.
bool ImportQuestionAnswered(const THubSettings& aSettings) {
    const std::optional<TSettingValue> value = aSettings.Value(SkipImportBookmarksWarning);
    return !value || !std::holds_alternative<bool>(*value) || std::get<bool>(*value);
}

// The colour of the private-mode announcement.
constexpr uint32_t AnnouncementColor = 0xFFFFFF;

// A search text must be longer than this, trimmed, before suggestions are asked for.
constexpr qsizetype MinSuggestionQuery = 2;

// The hub's setting for what a new tab starts with.
constexpr uint8_t NewTabHomePage = 0;
constexpr uint8_t NewTabSpeedDial = 1;

// The request's status once it is done.
constexpr plat::LPARAM RequestDone = 3;

// Commands go through the bar's own button instead of calling its handler. QToolButton::click does
// nothing on a disabled button, so a Back command has no effect while SetBackForwardEnabled has
// that button off.
void ClickIfThere(QToolButton* aButton) {
    if (aButton != nullptr)
        aButton->click();
}

// The private kind of a web tab's engine; 0 for the own engine, which has no private mode.
int32_t PrivatePageTypeOf(int32_t aPageType) {
    // A kind that is already private maps to itself, so a private tab opens further private tabs
    // of its own engine. Callers test for 0 before they use the result as a page type.
    switch (aPageType) {
    case PageType::HTTPIE:
    case PageType::HTTPIEPrivate:
        return PageType::HTTPIEPrivate;
    case PageType::HTTPCEF:
    case PageType::HTTPCEFPrivate:
        return PageType::HTTPCEFPrivate;
    default:
        return 0;
    }
}

// Only web pages are bookmarked from a tab.
bool IsWebAddress(const QString& aURI) {
    // The scheme is taken from the parsed address, not from the text's first letters. An address
    // such as about:blank gives false, which keeps it out of the bookmark star's check and out of
    // the explorer's add command.
    TURI uri;
    uri.SetURI(aURI);
    return uri.Scheme() == SchemeNumber::Http || uri.Scheme() == SchemeNumber::Https;
}

} // namespace

// The receiver's callback catches this panel, so messages reach WindowProc for as long as
// FReceiver lives; the destructor ends that by resetting it. The scheme lookup and the program
// starter get their working defaults here and can be replaced through their setters.
TWebPanel::TWebPanel(QWidget* aParent)
    : TTabContentsPanel(aParent), FReceiver(std::make_unique<plat::TMessageReceiver>(
                                      [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
                                          return WindowProc(aMsg, aWParam, aLParam);
                                      })),
      FSchemeHandlerLookup(std::make_unique<TDesktopSchemeHandlerLookup>()),
      FProgramStarter(DetachedProgramStarter()) {
    // Built in the body because it needs Handle(), which is 0 until FReceiver has been set up by
    // the initializer list. Text it receives is stored through SetResourceInfo.
    FResourceOwner = std::make_unique<TWebPanelResourceOwner>(
        Handle(), [this](const QString& aText) { SetResourceInfo(aText); });
}

// The order matters: first the bookmark check with its thread, then the hub's requests while
// Handle() still names a window, then the receiver, and last the widgets that call back into this
// panel.
TWebPanel::~TWebPanel() {
    // Its thread may be asking the store for this panel.
    FBookmarkCheck.reset();
    // The hub calls may throw, and an exception that leaves a destructor ends the program. It is
    // logged instead, and the rest of the teardown still runs.
    try {
        // No finished request is reported to a panel on its way out.
        if (DownloadManager() != nullptr && Handle() != 0)
            DownloadManager()->PanelRequests().RemoveHTMLPanelFromResources(Handle());
        // Waits for a running external-address request, which would write to this panel.
        if (DownloadManager() != nullptr && FExternalIPRequestID != 0)
            DownloadManager()->PanelRequests().RemovePanelRequest(FExternalIPRequestID);
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    // Posts still on their way find no window.
    FReceiver.reset();
    // The bar and the lists call back into this panel; they go while it is still whole.
    delete FButtonBar;
    // Each pointer is cleared right after its delete, so that a callback during the remaining
    // deletes meets the null tests in methods such as HideAllPanels and not a dead object.
    FButtonBar = nullptr;
    // The closer holds pointers to the four lists, so it goes before them.
    delete FListCloser;
    FListCloser = nullptr;
    delete FAutoCompleteList;
    FAutoCompleteList = nullptr;
    delete FHistoryList;
    FHistoryList = nullptr;
    delete FSuggestionsList;
    FSuggestionsList = nullptr;
    delete FFeedInfoList;
    FFeedInfoList = nullptr;
    delete FSpeedDialPnl;
    FSpeedDialPnl = nullptr;
}

// The pointer is read when a panel builds its bar and again when it builds its speed dial. A later
// call therefore changes what is built from then on, not the bars that already exist.
void TWebPanel::SetButtonBarImages(const TImgLibrary* aImages) {
    ButtonBarImages.store(aImages);
}

void TWebPanel::SetBookmarkImportOffer(TBookmarkImportOffer aOffer) {
    BookmarkImportOffer() = std::move(aOffer);
}

// Works on a panel passed in, not on the stored offer, so it can itself serve as the offer that
// OfferBookmarkImport calls. Without a hub there is no bookmark store to import into and nothing
// is asked.
void TWebPanel::AskToImportBookmarks(TWebPanel& aPanel) {
    THubAccess* hub = aPanel.DownloadManager();
    if (hub == nullptr)
        return;
    // The window is fetched before the dialogs open, as the panel may be gone by the time the
    // second one needs a parent.
    qCInfo(lcShell) << "the web tab asks to import bookmarks";
    QWidget* window = aPanel.window();
    // The tab may close while the question and the manager are open.
    const QPointer<TWebPanel> panel(&aPanel);
    if (!ShowYesNoMessageBox(window, aPanel.Text(1605),
                             aPanel.Text(1606) + QStringLiteral("\r\n\r\n") + aPanel.Text(1628)))
        return;
    // The manager runs first and the guarded pointer is tested after it has closed. Swapping the
    // two would test a panel that can still vanish while the manager is open.
    if (TWebBookmarkManagerViewer::Execute(hub->Bookmarks(), window, &hub->SpeedDial(), true) &&
        panel != nullptr)
        panel->BookmarksManaged();
}

// The question is posted and not asked here, because a dialog opened now would run in the middle
// of the tab's creation. The posted message comes back through WindowProc to OfferBookmarkImport.
void TWebPanel::AfterCreation() {
    TTabContentsPanel::AfterCreation();
    const auto* page = qobject_cast<const TBrowserTabPage*>(parentWidget());
    THubAccess* hub = DownloadManager();
    // A read-only portable copy could not keep the answer: it never asks.
    if (BookmarkImportOffer() && page != nullptr && page->InsideBrowserTab() && !HiddenTabPage() &&
        hub != nullptr && !ImportQuestionAnswered(hub->Settings()) && DataFolderWritable())
        static_cast<void>(PostToSelf(WM_IMPORTBOOKMARKS));
}

// Tests the setting a second time, since two tabs created close together can both have posted the
// message before either was answered.
void TWebPanel::OfferBookmarkImport() {
    THubAccess* hub = DownloadManager();
    // Another tab may have asked meanwhile.
    if (hub == nullptr || !BookmarkImportOffer() || ImportQuestionAnswered(hub->Settings()))
        return;
    // The answer is noted before the question is shown. While the dialog is open, messages of
    // other tabs are still handled, and they must already find the question taken.
    static_cast<void>(hub->Settings().SetValue(SkipImportBookmarksWarning, TSettingValue(true)));
    // Reads the setting back to see whether it was really kept. If it was not, asking now would
    // mean asking again in later tabs after the user had already answered.
    if (!ImportQuestionAnswered(hub->Settings())) {
        qCDebug(lcShell) << "the settings store did not note the import question; a later tab asks";
        return;
    }
    BookmarkImportOffer()(*this);
}

// Called after the bookmark manager reports changes: the explorer reloads its tree, and the hub is
// told to renew the speed dial data, because the manager can edit both.
void TWebPanel::BookmarksManaged() {
    if (FWebBookmarks != nullptr)
        FWebBookmarks->Refresh();
    if (THubAccess* hub = DownloadManager())
        static_cast<void>(hub->SpeedDial().RefreshSpeedDialInfo());
}

// Gives 0 once the destructor has dropped the receiver. PostToSelf and the destructor's request
// cleanup both read 0 as having no window.
plat::HWND TWebPanel::Handle() const {
    return FReceiver ? FReceiver->Handle() : 0;
}

QString TWebPanel::Text(int32_t aIndex) const {
    return GlobalTranslations().GetItem(aIndex);
}

// The bar comes first, since the bindings and the list callbacks use it. FPrivateMode and
// FVisibleButtons may have been set before the bar existed, so their stored values are applied to
// it here.
void TWebPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    // fetch_add returns the value before the addition: the first panel of a run gets 1, the second
    // 2. Being atomic, it cannot hand the same number to two panels.
    FWebBrowserID = NextWebBrowserID.fetch_add(1);
    FButtonBar = new TButtonBar(this);
    FButtonBar->SetImgLibrary(ButtonBarImages.load());
    FButtonBar->SetHost(this);
    FButtonBar->AfterCreation();
    FButtonBar->SetShowHat(FPrivateMode);
    FButtonBar->SetDownloadManager(DownloadManager());
    BindButtonBar();
    BindWebBookmarks();
    FAutoCompleteList = new TWebPanelList(this, TWebPanelListLayout::IconTitleAddress, 5, 0);
    // The list has one row more than the bar's array, because row 0 is the typed text. Choosing
    // row 3 therefore opens array item 2.
    FAutoCompleteList->SetOnChoose([this](int32_t aRow) {
        QString name;
        QString uri;
        // Row 0 is the typed text itself, already in the edit: choosing it only closes the lists.
        if (aRow <= 0 || !FButtonBar->GetAutoCompleteArrayItem(aRow - 1, name, uri)) {
            HideAllPanels();
            return;
        }
        // GoToURI opens what the bar holds, so the chosen address must be put there first.
        FButtonBar->SetURI(uri);
        FButtonBar->GoToURI();
    });
    FHistoryList = new TWebPanelList(this, TWebPanelListLayout::AddressTitleDate, 10, 0);
    // Unlike the auto-complete list, this one has no extra first row, so the row number is the
    // array index as it stands. A row the bar no longer knows is ignored and the list stays open.
    FHistoryList->SetOnChoose([this](int32_t aRow) {
        QString uri;
        QString title;
        QString date;
        if (!FButtonBar->GetHistoryArrayItem(aRow, uri, title, date))
            return;
        FButtonBar->SetURI(uri);
        FButtonBar->GoToURI();
    });
    FSuggestionsList = new TWebPanelList(this, TWebPanelListLayout::Text, 8, -1);
    FSuggestionsList->SetOnChoose([this](int32_t aRow) { ChooseSuggestion(aRow); });
    FFeedInfoList = new TWebPanelList(this, TWebPanelListLayout::Text, 10, 0);
    FFeedInfoList->SetOnChoose([this](int32_t aRow) { ChooseFeed(aRow); });
    // One closer watches all four lists and reports when the mouse has left them. The callback
    // catches its own exceptions, because it is called from a timer and nothing above it would
    // handle them.
    FListCloser = new TWebPanelListCloser(
        this, {FAutoCompleteList, FHistoryList, FFeedInfoList, FSuggestionsList}, [this] {
            // A panel on its way out keeps its lists as they are.
            if (WaitingDestruction())
                return;
            try {
                qCDebug(lcShell) << "the lists close: the mouse left them";
                HideAllPanels();
            } catch (...) {
                plat::LogSwallowedError(lcShell());
            }
        });
    ApplyVisibleButtons();
}

// The base class stores the hub first, so that DownloadManager() already returns the new one when
// BindWebBookmarks asks for it. The hub may be set before or after CreateObjects; the null tests
// cover both orders.
void TWebPanel::SetDownloadManager(THubAccess* aValue) {
    TTabContentsPanel::SetDownloadManager(aValue);
    if (FButtonBar != nullptr)
        FButtonBar->SetDownloadManager(aValue);
    BindWebBookmarks();
    if (FSpeedDialPnl != nullptr) {
        FSpeedDialPnl->SetDownloadManager(aValue);
        // The tiles are made for the hub's grid.
        FSpeedDialPnl->RefreshSpeedDial();
    }
}

// Wires the bar's events to the handlers of this class. The edits and the menus are tested one by
// one, as a bar may come without them.
void TWebPanel::BindButtonBar() {
    FButtonBar->SetOnGo([this](QObject* aSender, const QString& aURI) { ButtonBarGo(aSender, aURI); });
    FButtonBar->SetOnSearchQuery(
        [this](QObject* aSender, const QString& aQuery) { ButtonBarSearchQuery(aSender, aQuery); });
    FButtonBar->SetOnStop([this](QObject* aSender) { ButtonBarStop(aSender); });
    FButtonBar->SetOnBack([this](QObject* aSender) { ButtonBarBack(aSender); });
    FButtonBar->SetOnForward([this](QObject* aSender) { ButtonBarForward(aSender); });
    FButtonBar->SetOnReload([this](QObject* aSender) { ButtonBarReload(aSender); });
    FButtonBar->SetOnHome([this](QObject* aSender) { ButtonBarHome(aSender); });
    FButtonBar->SetOnDownloads([this](QObject* aSender) { ButtonBarDownloads(aSender); });
    // Each change of the search text reaches ButtonBarSearchQueryChange, which decides whether
    // suggestions are asked for.
    if (TSearchEditEx* search = FButtonBar->SearchEdit())
        search->SetOnEditChange([this](QObject* aSender) { ButtonBarSearchQueryChange(aSender); });
    FButtonBar->SetOnAddBookmark([this](QObject*) { ButtonBarAddBookmark(); });
    if (TURIEditEx* edit = FButtonBar->URIEdit()) {
        edit->SetOnFeedClick([this](QObject* aSender) { ButtonBarFeed(aSender); });
        new TFeedIconLog(*edit);
    }
    if (TButtonBarMenus* menus = FButtonBar->Menus()) {
        menus->SetOnCommand([this](TButtonBarMenus::TCommand aCommand) { RunMenuCommand(aCommand); });
        menus->SetOnAddSpeedDial([this](int32_t aPosition) { ButtonBarAddSpeedDial(aPosition); });
    }
}

// Needs both the bar and a hub, and is called from CreateObjects and from SetDownloadManager.
// Whichever call comes second does the work; the test of FWebBookmarks turns every later call into
// a no-op.
void TWebPanel::BindWebBookmarks() {
    THubAccess* hub = DownloadManager();
    if (FWebBookmarks != nullptr || hub == nullptr || FButtonBar == nullptr)
        return;
    FWebBookmarks = new TWebBookmarks(
        *this, *hub,
        {.Open = [this](const QString& aURI) { ButtonBarGo(this, aURI); },
         .OpenInNewTab =
             [this](const QString& aURI) {
                 if (auto* page = qobject_cast<TBrowserTabPage*>(parentWidget()))
                     static_cast<void>(page->RequestNewTab_Web(ParentPageType(), aURI, QString(), QString(),
                                                               true, false, false));
             },
         .HasPrivateMode = [this] { return PrivatePageTypeOf(ParentPageType()) != 0; },
         .OpenInPrivateTab =
             [this](const QString& aURI) {
                 // The parent page and the private kind are looked up at the click and not when
                 // the callback is bound, so they follow the tab as it is then. Type 0 means this
                 // engine has no private kind, and nothing opens.
                 auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
                 const int32_t type = PrivatePageTypeOf(ParentPageType());
                 if (page != nullptr && type != 0)
                     static_cast<void>(
                         page->RequestNewTab_Web(type, aURI, QString(), QString(), false, false, false));
             },
         .AddPage = [this] { AddBookmarkToExplorerFolder(); },
         .LayoutChanged =
             [this] {
                 // The engine panels place their page in resizeEvent, by BrowserRect.
                 QResizeEvent resize(size(), size());
                 // Sent and not posted: the event is handled before sendEvent returns. Old and new
                 // size are equal, because only the docked width has changed, and BrowserRect
                 // reads that width anew.
                 QCoreApplication::sendEvent(this, &resize);
             }});
    // The options arrow shows with the bookmarks button when its menu has items.
    if (TButtonBarMenus* menus = FButtonBar->Menus()) {
        menus->SetOnDocked([this] { FWebBookmarks->DockingChanged(); });
        menus->SetOnFloating([this] { FWebBookmarks->DockingChanged(); });
    }
    // The other drop-downs close first so that they do not cover the explorer. Place gives it the
    // current page area before it opens.
    FButtonBar->SetOnBookmarksClick([this](QObject*, int, int) {
        HideAutoComplete();
        HideHistory();
        HideSuggestions();
        FWebBookmarks->Place(PageArea());
        const QToolButton* button = FButtonBar->BookmarksBtn();
        // The point is the button's lower left corner in panel coordinates: a button 30 high whose
        // top left lies at (200, 2) gives (200, 32).
        FWebBookmarks->ButtonClicked(button->mapTo(this, QPoint(0, button->height())));
    });
}

// Starts the folder selector in the folder the explorer shows, where AddBookmarkWithFolder starts
// at the root. Pages other than http and https are refused here, even if the command was offered.
void TWebPanel::AddBookmarkToExplorerFolder() {
    THubAccess* hub = DownloadManager();
    const QString address = URI();
    if (hub == nullptr || FWebBookmarks == nullptr || !IsWebAddress(address))
        return;
    TBookmark bookmark;
    bookmark.FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
    const QString title = TabCaption(PageID());
    // A page without a caption is stored under its address, so a bookmark never starts out with an
    // empty name.
    bookmark.FName = title.isEmpty() ? address : title;
    bookmark.SetURI(address);
    bookmark.FParentID = FWebBookmarks->ShownFolderID();
    if (TBookmarkFolderSelectorLauncher::Execute(hub->Bookmarks(), bookmark, window())) {
        FWebBookmarks->Refresh();
        // Asks the store again, so that the star goes out for the page just added.
        CheckBookmarkedURI(address);
    }
}

void TWebPanel::ButtonBarAddSpeedDial(int32_t aPosition) {
    HideAllPanels();
    static_cast<void>(AddToSpeedDial(aPosition));
}

// Turns the menu's commands into calls of the bar handlers. The senders of these handlers are set
// to the bar, as if its own buttons had been used.
void TWebPanel::RunMenuCommand(TButtonBarMenus::TCommand aCommand) {
    using TCommand = TButtonBarMenus::TCommand;
    switch (aCommand) {
    // The file dialog returns the chosen filter as text, while the handlers want its number: a
    // filter ending in (*.url) becomes 2, the HTML filter 1. Changing the filter strings means
    // changing this test too. A cancelled dialog gives an empty name and nothing happens.
    case TCommand::OpenFile: {
        QString filter;
        const QString name = QFileDialog::getOpenFileName(
            this, QString(), QString(), QStringLiteral("HTML (*.htm *.html);;Internet shortcut (*.url)"),
            &filter);
        if (!name.isEmpty())
            ButtonBarOpenFile(FButtonBar, name, filter.endsWith(u"(*.url)") ? 2 : 1);
        break;
    }
    case TCommand::SaveFile: {
        QString filter;
        const QString name = QFileDialog::getSaveFileName(
            this, QString(), QString(), QStringLiteral("HTML (*.htm *.html);;Internet shortcut (*.url)"),
            &filter);
        if (!name.isEmpty())
            ButtonBarSaveFile(FButtonBar, name, filter.endsWith(u"(*.url)") ? 2 : 1);
        break;
    }
    case TCommand::Print:
        ButtonBarPrint(FButtonBar);
        break;
    case TCommand::Search:
        ButtonBarSearch(FButtonBar);
        break;
    case TCommand::IncZoom:
        ButtonBarIncZoom(FButtonBar);
        break;
    case TCommand::DecZoom:
        ButtonBarDecZoom(FButtonBar);
        break;
    case TCommand::ResetZoom:
        ButtonBarResetZoom(FButtonBar);
        break;
    // Whois, DNS and Ping work on the host in the address bar, which may be a typed address that
    // has not been opened yet.
    case TCommand::Whois:
        static_cast<void>(RequestNewTab_Whois(BarHost()));
        break;
    case TCommand::DNS:
        static_cast<void>(RequestNewTab_DNS(BarHost()));
        break;
    case TCommand::Ping:
        if (THubAccess* hub = DownloadManager())
            static_cast<void>(hub->PanelRequests().Ping_PingDomain(BarHost()));
        break;
    // The clearing commands share one handler; the constant passed along says which kind of data
    // was asked for.
    case TCommand::ClearPrivData:
        ButtonBarClearPrivData(FButtonBar, ClearEverything);
        break;
    case TCommand::IntSettings:
        ButtonBarIntSettings(FButtonBar);
        break;
    case TCommand::SaveAsImage:
        ButtonBarSaveAsImage(FButtonBar);
        break;
    case TCommand::AdvSettings:
        ButtonBarAdvSettings(FButtonBar);
        break;
    case TCommand::PrintToPDF:
        ButtonBarPrintToPDF(FButtonBar);
        break;
    case TCommand::PrintPreview:
        ButtonBarPrintPreview(FButtonBar);
        break;
    case TCommand::InspectElement:
        ButtonBarInspectElement(FButtonBar);
        break;
    case TCommand::ViewSource:
        ButtonBarViewSource(FButtonBar);
        break;
    case TCommand::ServerInfo:
        ButtonBarServerInfo(FButtonBar);
        break;
    case TCommand::DeleteCache:
        ButtonBarClearPrivData(FButtonBar, ClearCache);
        break;
    case TCommand::DeleteCookies:
        ButtonBarClearPrivData(FButtonBar, ClearCookies);
        break;
    case TCommand::DeleteHistory:
        ButtonBarClearPrivData(FButtonBar, ClearHistory);
        break;
    case TCommand::DeleteLoginInfo:
        ButtonBarClearPrivData(FButtonBar, ClearLogins);
        break;
    }
}

QString TWebPanel::BarHost() const {
    if (FButtonBar == nullptr)
        return {};
    TURI uri;
    uri.SetURI(FButtonBar->URI());
    return uri.Host();
}

// The bar spans the full width at a fixed height, or height 0 when hidden. The explorer is placed
// before the speed dial and the warning, because both take their area from BrowserRect, which
// subtracts the explorer's docked width.
void TWebPanel::resizeEvent(QResizeEvent* aEvent) {
    TTabContentsPanel::resizeEvent(aEvent);
    if (FButtonBar != nullptr)
        FButtonBar->setGeometry(0, 0, width(), FVisibleButtons ? TButtonBar::BarHeight : 0);
    if (FWebBookmarks != nullptr)
        FWebBookmarks->Place(PageArea());
    PlaceSpeedDial();
    PlaceWarning();
}

void TWebPanel::PlaceSpeedDial() {
    if (FSpeedDialPnl != nullptr)
        FSpeedDialPnl->setGeometry(BrowserRect());
}

// The area below the bar over the full width, with the docked explorer still included. The height
// is held at 0 or more, because a panel can be lower than its bar while it is being laid out.
QRect TWebPanel::PageArea() const {
    const int top = FButtonBar != nullptr && FVisibleButtons ? TButtonBar::BarHeight : 0;
    return {0, top, width(), std::max(0, height() - top)};
}

// What is left for the page itself. Only the left edge moves: a page area 1000 wide with an
// explorer docked at 200 starts at x 200 and is 800 wide.
QRect TWebPanel::BrowserRect() const {
    const int docked = FWebBookmarks != nullptr ? FWebBookmarks->DockedWidth() : 0;
    return PageArea().adjusted(docked, 0, 0, 0);
}

// Applies FVisibleButtons to the bar and then moves the speed dial, whose top edge depends on
// whether the bar takes up space.
void TWebPanel::ApplyVisibleButtons() {
    if (FButtonBar == nullptr)
        return;
    FButtonBar->setEnabled(FVisibleButtons);
    FButtonBar->SetEnabledComp(FVisibleButtons);
    FButtonBar->setVisible(FVisibleButtons);
    FButtonBar->setGeometry(0, 0, width(), FVisibleButtons ? TButtonBar::BarHeight : 0);
    PlaceSpeedDial();
}

// The value is stored even before the bar exists; CreateObjects then hands it to the new bar.
void TWebPanel::SetPrivateMode(bool aValue) {
    FPrivateMode = aValue;
    if (FButtonBar != nullptr)
        FButtonBar->SetShowHat(aValue);
}

void TWebPanel::SetVisibleButtons(bool aValue) {
    FVisibleButtons = aValue;
    ApplyVisibleButtons();
}

// True when the tab was opened with parameters that have not been used and the panel's default
// task is to read them.
bool TWebPanel::ParametersToRead() const {
    const auto* page = qobject_cast<const TBrowserTabPage*>(parentWidget());
    return page != nullptr && !page->UsedParameters() && page->ParameterCount() > 0 &&
           DefaultTask() == PageTask::ReadParameters;
}

void TWebPanel::CheckParameters() {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (page == nullptr || !ParametersToRead() || WaitingDestruction())
        return;
    // The last parameter is the one that is opened; with three parameters that is index 2.
    // ParametersToRead has made sure that there is at least one, so the index cannot be -1.
    const TOpenTarget target = TOpenTarget::ForParameter(page->GetParameters(page->ParameterCount() - 1));
    switch (target.Action()) {
    case TOpenTarget::TAction::OpenURI:
        static_cast<void>(OpenURI(target.Target(), false));
        break;
    case TOpenTarget::TAction::OpenShortcut:
        static_cast<void>(OpenFileOrShortcut(target.Target()));
        break;
    case TOpenTarget::TAction::LoadFile:
        static_cast<void>(LoadFromFile(target.Target()));
        break;
    }
    // Set after the opening, whatever its result, so the parameters are tried once and a later
    // call returns at the test above.
    page->SetUsedParameters(true);
}

// The page is brought back before the base class asks whether the tab may close, so a question
// about the page is not hidden behind the speed dial.
bool TWebPanel::CloseQuery(bool aMustClose) {
    LeaveSpeedDial();
    return TTabContentsPanel::CloseQuery(aMustClose);
}

void TWebPanel::UpdateTranslation() {
    TTabContentsPanel::UpdateTranslation();
    if (FButtonBar != nullptr)
        FButtonBar->UpdateTranslation();
    if (FSpeedDialPnl != nullptr)
        FSpeedDialPnl->UpdateTranslation();
}

void TWebPanel::UnFocus() {
    TTabContentsPanel::UnFocus();
    HideAllPanels();
}

// Builds two lines, the second holding the code in brackets: for code 12 it reads "(", text 200, "
// : 12)".
void TWebPanel::GetErrorText(int32_t aCode, QString& aText) const {
    aText = Text(410) + QStringLiteral("\r\n(") + Text(200) + QStringLiteral(" : ") + QString::number(aCode) +
            u')';
}

void TWebPanel::GetErrorCaption(int32_t /*aCode*/, QString& aText) const {
    aText = Text(409);
}

// The lists.

void TWebPanel::HideAllPanels() {
    // Closes every drop-down including the bookmarks one, and then stops the closer altogether, as
    // no list is left for it to watch.
    if (FWebBookmarks != nullptr)
        FWebBookmarks->HideDropDown();
    HideAutoComplete();
    HideHistory();
    HideSuggestions();
    HideFeedInfo();
    if (FListCloser != nullptr)
        FListCloser->Stop();
}

// Used by the Show methods just before they fill their own list. It leaves that one open, so a
// refill does not close and reopen it.
void TWebPanel::HideOtherPanels(const TWebPanelList* aShown) {
    if (FWebBookmarks != nullptr)
        FWebBookmarks->HideDropDown();
    if (aShown != FAutoCompleteList)
        HideAutoComplete();
    if (aShown != FHistoryList)
        HideHistory();
    if (aShown != FSuggestionsList)
        HideSuggestions();
    if (aShown != FFeedInfoList)
        HideFeedInfo();
}

// False before CreateObjects as well, when there is no closer yet.
bool TWebPanel::ListBoxTimerEnabled() const {
    return FListCloser != nullptr && FListCloser->ListBoxTimerEnabled();
}

bool TWebPanel::MouseTimerEnabled() const {
    return FListCloser != nullptr && FListCloser->MouseTimerEnabled();
}

// aCount includes row 0, the typed text, so aCount - 1 entries are read from the bar: a count of 4
// gives array items 0 to 2 in rows 1 to 3. The loop also ends early if the bar has fewer entries.
void TWebPanel::ShowAutoComplete(int32_t aCount, const QRect& aRect) {
    if (FAutoCompleteList == nullptr || FButtonBar == nullptr || aCount <= 0)
        return;
    HideOtherPanels(FAutoCompleteList);
    // Row 0, the typed text, has neither title nor icon.
    std::vector<TWebPanelListRow> rows {{.Address = FButtonBar->URI()}};
    int32_t withIcon = 0;
    for (int32_t i = 0; i + 1 < aCount; ++i) {
        TWebPanelListRow row;
        if (!FButtonBar->GetAutoCompleteArrayItem(i, row.Title, row.Address))
            break;
        // An entry without an icon, or with data Qt cannot decode, still gets its row; only the
        // picture is missing.
        const QByteArray icon = FButtonBar->AutoCompleteArrayIcon(i);
        if (!icon.isEmpty() && row.Icon.loadFromData(icon))
            ++withIcon;
        rows.push_back(std::move(row));
    }
    // aRect is in the bar's coordinates and has to be mapped to the panel's. QRect::bottomLeft is
    // the last row inside the rectangle, so 1 is added below: a field from y 4 with height 24 ends
    // at 27 and the list starts at 28.
    const QPoint origin = FButtonBar->mapTo(this, aRect.bottomLeft());
    // A list shown again keeps the checks of the mouse already over it.
    if (FListCloser != nullptr && !FAutoCompleteList->isVisible())
        FListCloser->Stop();
    FAutoCompleteList->ShowRows(rows, origin.x(), origin.y() + 1, aRect.width());
    qCDebug(lcShell) << "the auto-complete list shows" << rows.size() << "rows," << withIcon
                     << "with an icon";
}

// Also stops the closer's watch for the mouse leaving, which would otherwise still act for a list
// that is gone. The other Hide methods do the same.
void TWebPanel::HideAutoComplete() {
    if (FAutoCompleteList != nullptr)
        FAutoCompleteList->HideRows();
    if (FListCloser != nullptr)
        FListCloser->StopMouseExit();
}

bool TWebPanel::AutoCompleteVisible() const {
    return FAutoCompleteList != nullptr && FAutoCompleteList->isVisible();
}

// -1 stands for no list; row 0, the typed text, is a valid answer.
int32_t TWebPanel::AutoCompleteItemIndex() const {
    return FAutoCompleteList != nullptr ? FAutoCompleteList->ItemIndex() : -1;
}

void TWebPanel::SetAutoCompleteItemIndex(int32_t aIndex) {
    if (FAutoCompleteList != nullptr)
        FAutoCompleteList->SetItemIndex(aIndex);
}

// Works like ShowAutoComplete but without a row for the typed text, so list rows and the bar's
// history items have the same numbers. The choose callback depends on that.
void TWebPanel::ShowHistory(int32_t aCount, const QRect& aRect) {
    if (FHistoryList == nullptr || FButtonBar == nullptr || aCount <= 0)
        return;
    HideOtherPanels(FHistoryList);
    std::vector<TWebPanelListRow> rows;
    for (int32_t i = 0; i < aCount; ++i) {
        TWebPanelListRow row;
        if (!FButtonBar->GetHistoryArrayItem(i, row.Address, row.Title, row.Date))
            break;
        rows.push_back(std::move(row));
    }
    const QPoint origin = FButtonBar->mapTo(this, aRect.bottomLeft());
    // A list shown again keeps the checks of the mouse already over it.
    if (FListCloser != nullptr && !FHistoryList->isVisible())
        FListCloser->Stop();
    FHistoryList->ShowRows(rows, origin.x(), origin.y() + 1, aRect.width());
    qCDebug(lcShell) << "the history list shows" << rows.size() << "rows in three columns";
}

void TWebPanel::HideHistory() {
    if (FHistoryList != nullptr)
        FHistoryList->HideRows();
    if (FListCloser != nullptr)
        FListCloser->StopMouseExit();
}

bool TWebPanel::HistoryVisible() const {
    return FHistoryList != nullptr && FHistoryList->isVisible();
}

// Search suggestions.

void TWebPanel::ShowSuggestions(const QStringList& aSuggestions, const QRect& aRect) {
    // The rectangle is already in panel coordinates, unlike the one ShowHistory gets. Only its
    // left, top and width are used.
    if (FSuggestionsList == nullptr)
        return;
    HideOtherPanels(FSuggestionsList);
    // A list shown again keeps the checks of the mouse already over it.
    if (FListCloser != nullptr && !FSuggestionsList->isVisible())
        FListCloser->Stop();
    FSuggestionsList->ShowRows(aSuggestions, aRect.left(), aRect.top(), aRect.width());
}

void TWebPanel::HideSuggestions() {
    if (FSuggestionsList != nullptr)
        FSuggestionsList->HideRows();
    if (FListCloser != nullptr)
        FListCloser->StopMouseExit();
}

bool TWebPanel::SuggestionsVisible() const {
    return FSuggestionsList != nullptr && FSuggestionsList->isVisible();
}

// Reads the rows back from the list widget, so it returns what is shown, and an empty list before
// the widget exists.
QStringList TWebPanel::Suggestions() const {
    QStringList rows;
    if (FSuggestionsList != nullptr)
        for (int row = 0; row < FSuggestionsList->count(); ++row)
            rows.append(FSuggestionsList->item(row)->text());
    return rows;
}

// Gives the place where the suggestions list starts. The height is 0 because the list takes only
// position and width from it; without a search edit the rectangle is empty.
QRect TWebPanel::SuggestionsRect() const {
    const QWidget* edit = FButtonBar != nullptr ? FButtonBar->SearchEdit() : nullptr;
    if (edit == nullptr)
        return {};
    // The edit's last row: the list overlaps the edit's bottom line.
    const QPoint bottomLeft = edit->mapTo(this, edit->rect().bottomLeft());
    return {bottomLeft.x(), bottomLeft.y(), edit->width(), 0};
}

// Asks the hub for suggestions as the user types, provided the setting allows it. The answer comes
// later as WM_SEARCHSUGGESTIONS and is handled in SuggestionsAnswered.
void TWebPanel::ButtonBarSearchQueryChange(QObject* /*aSender*/) {
    THubAccess* hub = DownloadManager();
    if (FButtonBar == nullptr || hub == nullptr || !hub->Settings().Values().UseSearchSuggestionService)
        return;
    const QString text = FButtonBar->SearchText();
    // Spaces at the ends do not count: "ab " trims to 2 characters and closes the lists, while
    // "abc" has 3 and is sent. The request itself carries the text untrimmed, as the answer is
    // compared with the edit's exact text.
    if (text.trimmed().size() <= MinSuggestionQuery) {
        // An answer still on its way is for a text that is gone.
        FSuggestionQuery.clear();
        HideAllPanels();
        return;
    }
    // A request the hub refuses brings no answer, so it must not be counted. A count too high
    // would make SuggestionsAnswered drop the answers that follow.
    if (!hub->PanelRequests().LoadAutocompleteQuery(Handle(), text))
        return;
    FSuggestionQuery = text;
    ++FPendingSuggestions;
}

// Typing "abc" and then "abcd" quickly makes two requests. The first answer lowers the count to 1
// and is dropped, the second lowers it to 0, and if the edit still holds "abcd" its suggestions
// are shown.
void TWebPanel::SuggestionsAnswered() {
    // Lowered before any return, so that dropped answers are counted as well. The test keeps a
    // stray message from taking the count below 0.
    if (FPendingSuggestions > 0)
        --FPendingSuggestions;
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || FButtonBar == nullptr || FSuggestionsList == nullptr) {
        HideAllPanels();
        return;
    }
    // The hub keeps only the last answer: one for an older text, or followed by a newer request
    // of this panel, is dropped.
    const QString text = FButtonBar->SearchText();
    if (FPendingSuggestions > 0 || FSuggestionQuery.isEmpty() || text != FSuggestionQuery)
        return;
    QStringList suggestions;
    // With no suggestions to copy, a list already open stays as it is in the selected tab; in a
    // tab in the background everything is closed.
    if (!hub->PanelRequests().Suggestions_CopyFromSuggestions(Handle(), text, suggestions)) {
        if (!SelectedPage())
            HideAllPanels();
        return;
    }
    if (suggestions.isEmpty())
        HideAllPanels();
    else
        ShowSuggestions(suggestions, SuggestionsRect());
}

// A row outside the list, such as -1 for no choice, is ignored. The row's text is copied before
// the list closes and then used both for the edit and for the search.
void TWebPanel::ChooseSuggestion(int32_t aRow) {
    if (FButtonBar == nullptr || FSuggestionsList == nullptr || aRow < 0 || aRow >= FSuggestionsList->count())
        return;
    const QString query = FSuggestionsList->item(aRow)->text();
    FButtonBar->SetSearchText(query);
    HideAllPanels();
    ButtonBarSearchQuery(FButtonBar, query);
}

// The engine interface's base behaviour.

void TWebPanel::GetFeedInfo(int32_t /*aIndex*/, QString& aURI, QString& aTitle) const {
    // The base knows no feeds and clears both texts, so a caller never goes on with values left
    // from an earlier call. FindFeedInfo matches this with -1 for not found.
    aURI.clear();
    aTitle.clear();
}

int32_t TWebPanel::FindFeedInfo(const QString& /*aTitle*/) const {
    return -1;
}

// Works as a switch: a click while the feed list is open closes it, otherwise the list opens at
// the lower edge of the address edit.
void TWebPanel::ButtonBarFeed(QObject* /*aSender*/) {
    const QWidget* edit = FButtonBar != nullptr ? FButtonBar->URIEdit() : nullptr;
    if (edit == nullptr || FeedInfoVisible()) {
        HideAllPanels();
        return;
    }
    // From the edit's last row, as wide as the edit.
    const QPoint bottomLeft = edit->mapTo(this, edit->rect().bottomLeft());
    ShowFeedInfo(QRect(bottomLeft.x(), bottomLeft.y(), edit->width(), 0));
}

void TWebPanel::ShowFeedInfo(const QRect& aRect) {
    HideAllPanels();
    const int32_t count = FeedItemsCount();
    if (FFeedInfoList == nullptr || count <= 0)
        return;
    QStringList rows;
    for (int32_t i = 0; i < count; ++i) {
        QString address;
        QString title;
        GetFeedInfo(i, address, title);
        const QString name = title.isEmpty() ? address : title;
        // A feed with neither title nor address still gets an empty row. Leaving it out would
        // shift the rows below it, and ChooseFeed uses the row number as the feed's index.
        rows.append(name.isEmpty() ? QString() : Text(117) + QStringLiteral(" : ") + name);
    }
    // A list shown again keeps the checks of the mouse already over it.
    if (FListCloser != nullptr && !FFeedInfoList->isVisible())
        FListCloser->Stop();
    FFeedInfoList->ShowRows(rows, aRect.left(), aRect.top(), aRect.width());
    // Where the first row is, in the window: a test clicks it.
    const QPoint firstRow = FFeedInfoList->viewport()->mapTo(
        window(), FFeedInfoList->visualItemRect(FFeedInfoList->item(0)).center());
    qCDebug(lcShell) << "lists the page's" << rows.size() << "feeds, rows" << FFeedInfoList->RowHeight()
                     << "high from" << firstRow.x() << firstRow.y() << "in its window";
}

void TWebPanel::HideFeedInfo() {
    if (FFeedInfoList != nullptr)
        FFeedInfoList->HideRows();
    if (FListCloser != nullptr)
        FListCloser->StopMouseExit();
}

bool TWebPanel::FeedInfoVisible() const {
    return FFeedInfoList != nullptr && FFeedInfoList->isVisible();
}

// The address and the title are fetched before the lists close and the subscription starts, which
// may open a dialog. An empty address ends in SubscribeToFeed without effect.
void TWebPanel::ChooseFeed(int32_t aRow) {
    QString address;
    QString title;
    GetFeedInfo(aRow, address, title);
    HideAllPanels();
    SubscribeToFeed(address, title);
}

// With a feed subscriber and a hub the feed is subscribed to, under its address if it has no
// title. Without one of them the feed's address opens in this tab like a page.
void TWebPanel::SubscribeToFeed(const QString& aURI, const QString& aTitle) {
    if (aURI.isEmpty())
        return;
    TFeedSubscriber* subscriber = ProgramFeedSubscriber();
    THubAccess* hub = DownloadManager();
    if (subscriber != nullptr && hub != nullptr) {
        const bool subscribed =
            subscriber->SubscribeToFeed(*hub, aTitle.isEmpty() ? aURI : aTitle, aURI, window());
        qCDebug(lcShell) << (subscribed ? "subscribed to the feed" : "did not subscribe to the feed") << aURI;
    } else if (OpenURI(aURI, true)) {
        qCDebug(lcShell) << "opens the feed" << aURI;
    }
}

void TWebPanel::RefreshFeedIcon() {
    // The icon follows the number of feeds the page has now, so this has to be called again
    // whenever that number changes.
    if (TURIEditEx* edit = FButtonBar != nullptr ? FButtonBar->URIEdit() : nullptr)
        edit->SetShowFeed(FeedItemsCount() > 0);
}

void TWebPanel::ButtonBarClearPrivData(QObject* /*aSender*/, int32_t /*aTag*/) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || FButtonBar == nullptr)
        return;
    static_cast<void>(hub->Bookmarks().Bookmark_Cache_Delete(0));
    static_cast<void>(hub->StoreRequests().Cookies_Delete(FButtonBar->Handle()));
    static_cast<void>(hub->StoreRequests().History_DeleteOldHistoryItems(FButtonBar->Handle(), true));
    static_cast<void>(hub->StoreRequests().Cache_Delete(FButtonBar->Handle()));
}

// Only the lists are closed here; the handler does nothing to the page. The same holds for the
// Back, Forward, Reload and Home handlers below.
void TWebPanel::ButtonBarStop(QObject* /*aSender*/) {
    HideAllPanels();
}

// The order of the tests decides where an address goes: first to an outside program, then to an
// FTP tab, and only what is left to OpenURI. This is also the way bookmarks opened from the
// explorer take.
void TWebPanel::ButtonBarGo(QObject* /*aSender*/, const QString& aURI) {
    HideAllPanels();
    // A typed address of an outside scheme (irc, telnet ...) never reaches the engine, which would
    // drop it: it opens where it belongs.
    if (CanOpenScheme(aURI) == TSchemeCheck::TOpener::Outside) {
        static_cast<void>(HandleSchemeURI(aURI));
        return;
    }
    // An ftp address is the FTP tab's, not a page's.
    TURI typed;
    typed.SetURI(aURI.trimmed());
    if (typed.Scheme() == SchemeNumber::Ftp) {
        // If there is no tab body, or it does not take the address, the ftp address falls through
        // to OpenURI instead of being lost.
        TBrowserTabBody* body = BrowserTabBodyParent();
        if (body != nullptr && body->RequestNewTab_URL(aURI.trimmed()))
            return;
    }
    static_cast<void>(OpenURI(aURI, true));
}

// Turns the query into a search address. An empty address means that there is nothing to open for
// this query, and the page stays.
void TWebPanel::ButtonBarSearchQuery(QObject* /*aSender*/, const QString& aQuery) {
    const QString address = SearchQueryURL(aQuery);
    if (!address.isEmpty())
        static_cast<void>(OpenURI(address, true));
}

void TWebPanel::ButtonBarBack(QObject* /*aSender*/) {
    HideAllPanels();
}

void TWebPanel::ButtonBarForward(QObject* /*aSender*/) {
    HideAllPanels();
}

void TWebPanel::ButtonBarReload(QObject* /*aSender*/) {
    HideAllPanels();
}

void TWebPanel::ButtonBarHome(QObject* /*aSender*/) {
    HideAllPanels();
}

void TWebPanel::ButtonBarServerInfo(QObject* /*aSender*/) {
    HideAllPanels();
}

void TWebPanel::ButtonBarOpenFile(QObject* /*aSender*/, const QString& aFileName, int32_t aFilterIndex) {
    // Filter number and file name together decide the kind of target. Only a shortcut is read for
    // its address; anything else is loaded as a file.
    const TOpenTarget target = TOpenTarget::ForOpenedFile(aFileName, aFilterIndex);
    if (target.Action() == TOpenTarget::TAction::OpenShortcut)
        static_cast<void>(OpenFileOrShortcut(target.Target()));
    else
        static_cast<void>(LoadFromFile(target.Target()));
}

void TWebPanel::ButtonBarIntSettings(QObject* /*aSender*/) {
    HideAllPanels();
}

void TWebPanel::ButtonBarAdvSettings(QObject* /*aSender*/) {
    HideAllPanels();
}

void TWebPanel::ButtonBarHatClick(QObject* /*aSender*/) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr)
        return;
    static_cast<void>(hub->Announcements().AddAnnoucerItem(
        Text(1624), Text(1622) + QStringLiteral(" : ") + Text(1397), AnnouncementColor, 0, false));
}

void TWebPanel::ButtonBarDownloads(QObject* /*aSender*/) {
    HideAllPanels();
    if (DownloadManager() != nullptr)
        DownloadManager()->Downloads().ShowDownloadForm();
}

void TWebPanel::AutoFillListClick(QObject* /*aSender*/) {
    HideAllPanels();
}

void TWebPanel::WarningCloseClick(QObject* /*aSender*/) {
    HideWarning();
}

void TWebPanel::WarningIgnoreClick(QObject* /*aSender*/) {
    // Copied first, because the member is shared with ShowWarning. The address is put on the
    // allowed list before it is opened, or it would be held back again. If it cannot be added, the
    // warning closes and nothing opens.
    const QString url = FBlockedURI;
    HideWarning();
    if (url.isEmpty() || DownloadManager() == nullptr ||
        !DownloadManager()->HostLists().HTTP_AddAllowedURI(url))
        return;
    FBlockedURI.clear();
    static_cast<void>(OpenURI(url, true));
}

// The base schemes are the least a panel handles. CanOpenScheme and TakenByProtocolList ask
// through this method, so the answer for a panel has one source.
bool TWebPanel::IsSchemeHandled(int32_t aScheme) const {
    return TSchemeCheck::IsBaseSchemeHandled(aScheme);
}

void TWebPanel::BrowserSwitchToFullScreen() {
    // Shown when the window is about to leave full screen, hidden when it is about to enter it.
    const bool shown = IsFullScreen();
    // In full screen, shown is true: the bar and the tabs return and the mark for hidden bars is
    // cleared. In a normal window it is false: both are hidden and the mark is set. The window
    // itself switches last, after the panel is ready.
    SetVisibleButtons(shown);
    SetBarsHiddenForFullScreen(!shown);
    SetVisibleTabs(shown);
    static_cast<void>(SendSwitchToFullScreen(0));
}

// For a window that left full screen by another way than BrowserSwitchToFullScreen. The mark
// limits it to bars that full screen had hidden, so a bar hidden for another reason stays hidden.
void TWebPanel::LeftFullScreen() {
    if (!BarsHiddenForFullScreen())
        return;
    SetBarsHiddenForFullScreen(false);
    SetVisibleButtons(true);
}

// The speed dial.

void TWebPanel::CreateSpeedDial() {
    // Made at first use, since many tabs never show it, and kept until the destructor. It stays
    // hidden while it receives its hub, its images and its callbacks; ShowSpeedDial then brings it
    // up.
    if (FSpeedDialPnl != nullptr)
        return;
    FSpeedDialPnl = new TSpeedDialPanel(this);
    FSpeedDialPnl->AfterConstruction();
    FSpeedDialPnl->hide();
    FSpeedDialPnl->SetDownloadManager(DownloadManager());
    FSpeedDialPnl->SetImgLibrary(ButtonBarImages.load());
    FSpeedDialPnl->AfterCreation();
    BindSpeedDial();
    PlaceSpeedDial();
}

// Each callback carries the tile's position, and the hub is looked up again when it runs. The
// changes refresh the display only if the hub reports that it stored something.
void TWebPanel::BindSpeedDial() {
    FSpeedDialPnl->SetOnOpenSpeedDialURI([this](TSpeedDialPanel*, int32_t aPosition, const QString&) {
        static_cast<void>(OpenSpeedDialURI(aPosition));
    });
    FSpeedDialPnl->SetOnRequestSpeedDialRefresh([this](TSpeedDialPanel*) { RequestSpeedDialRefresh(); });
    FSpeedDialPnl->SetOnOpen([this](TSpeedDialPanel*, int32_t aPosition) {
        if (aPosition >= 0)
            static_cast<void>(OpenSpeedDialURI(aPosition));
    });
    FSpeedDialPnl->SetOnOpenNewTab(
        [this](TSpeedDialPanel*, int32_t aPosition) { OpenSpeedDialInNewTab(aPosition, ParentPageType()); });
    FSpeedDialPnl->SetOnOpenIncognitoTab([this](TSpeedDialPanel*, int32_t aPosition) {
        // The private tab is of the CEF kind whatever engine this tab has, unlike the bookmarks
        // explorer, which keeps to the tab's own engine.
        OpenSpeedDialInNewTab(aPosition, PageType::HTTPCEFPrivate);
    });
    FSpeedDialPnl->SetOnEdit(
        [this](TSpeedDialPanel*, int32_t aPosition) { FSpeedDialPnl->ShowEditBookmarkDlg(aPosition); });
    FSpeedDialPnl->SetOnAdd(
        [this](TSpeedDialPanel*, int32_t aPosition) { FSpeedDialPnl->ShowAddBookmarkDlg(aPosition); });
    FSpeedDialPnl->SetOnDelete([this](TSpeedDialPanel*, int32_t aPosition) {
        THubAccess* hub = DownloadManager();
        if (hub != nullptr && hub->SpeedDial().ClearSpeedDialInfo(aPosition))
            RequestSpeedDialRefresh();
    });
    FSpeedDialPnl->SetOnUseFavIcon([this](TSpeedDialPanel*, int32_t aPosition) {
        ChangeSpeedDialImage(aPosition, TSpeedDialItem::USEDIMG_FAVICON);
    });
    FSpeedDialPnl->SetOnUseCustomImg([this](TSpeedDialPanel*, int32_t aPosition) {
        ChangeSpeedDialImage(aPosition, TSpeedDialItem::USEDIMG_CUSTOM);
    });
    FSpeedDialPnl->SetOnSelectCustomImg(
        [this](TSpeedDialPanel*, int32_t aPosition) { SelectSpeedDialImage(aPosition); });
    FSpeedDialPnl->SetOnConfiguration([this](TSpeedDialPanel* aSender) { SpeedDialConfiguration(aSender); });
    FSpeedDialPnl->SetOnBookmarksMgr([this](TSpeedDialPanel*) {
        // The tiles show what the manager saved.
        THubAccess* hub = DownloadManager();
        if (hub != nullptr &&
            TWebBookmarkManagerViewer::Execute(hub->Bookmarks(), window(), &hub->SpeedDial()))
            BookmarksManaged();
    });
}

// The address is read from the hub by position and not taken from the tile. An empty or unknown
// position makes GetSpeedDialInfo fail and no tab is opened.
void TWebPanel::OpenSpeedDialInNewTab(int32_t aPosition, int32_t aPageType) {
    THubAccess* hub = DownloadManager();
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    QString uri;
    QString title;
    if (aPosition < 0 || hub == nullptr || page == nullptr ||
        !hub->SpeedDial().GetSpeedDialInfo(aPosition, uri, title))
        return;
    static_cast<void>(page->RequestNewTab_Web(aPageType, uri, QString(), QString(), false, false, false));
}

void TWebPanel::ChangeSpeedDialImage(int32_t aPosition, int32_t aUsedImg) {
    THubAccess* hub = DownloadManager();
    if (hub != nullptr && hub->SpeedDial().SpeedDialSetUsedImg(aPosition, aUsedImg))
        RequestSpeedDialRefresh();
}

void TWebPanel::SelectSpeedDialImage(int32_t aPosition) {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || aPosition < 0)
        return;
    const QString name =
        QFileDialog::getOpenFileName(window(), QString(), QString(),
                                     Text(1302) + QStringLiteral(" (*.jpg *.jpeg *.png *.gif *.bmp *.ico)"));
    if (name.isEmpty())
        return;
    // The hub keeps its pictures as BMP files; a file that is no picture leaves the entry as it was.
    const QImage picture(name);
    // The picture is decoded and written again as BMP in memory, whatever format the file had. The
    // tests run in order, so nothing is saved from a picture that could not be read or into a
    // buffer that did not open.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "BMP"))
        return;
    if (hub->SpeedDial().SpeedDial_UpdateCustomImg(aPosition, bytes))
        RequestSpeedDialRefresh();
}

// Raised after showing so that it lies above the page widget. Callers hide the page themselves, as
// LoadNewTabPage does.
void TWebPanel::ShowSpeedDial() {
    CreateSpeedDial();
    FSpeedDialPnl->show();
    FSpeedDialPnl->raise();
    FSpeedDialPnl->ShowSpeedDial();
}

void TWebPanel::HideSpeedDial() {
    if (FSpeedDialPnl == nullptr)
        return;
    FSpeedDialPnl->lower();
    FSpeedDialPnl->hide();
    FSpeedDialPnl->HideSpeedDial();
}

bool TWebPanel::SpeedDialVisible() const {
    return FSpeedDialPnl != nullptr && FSpeedDialPnl->isVisible();
}

// Tests for visibility first, so a tab that shows its page is left alone and ShowWebBrowser is not
// called without need.
void TWebPanel::LeaveSpeedDial() {
    if (SpeedDialVisible()) {
        HideSpeedDial();
        ShowWebBrowser();
    }
}

void TWebPanel::LoadNewTabPage() {
    THubAccess* hub = DownloadManager();
    // Without a hub the tab behaves as if the home page were set. Of the stored values 0 is home
    // and 1 the speed dial; any other, such as 2, opens a blank page.
    const uint8_t setting = hub != nullptr ? hub->Settings().Values().NewBrowserTab : NewTabHomePage;
    switch (setting) {
    case NewTabHomePage:
        ButtonBarHome(FButtonBar);
        break;
    case NewTabSpeedDial:
        HideWebBrowser();
        ShowSpeedDial();
        break;
    default:
        static_cast<void>(OpenURI(QStringLiteral("about:blank"), false));
        break;
    }
}

bool TWebPanel::OpenSpeedDialURI(int32_t aPosition) {
    THubAccess* hub = DownloadManager();
    QString uri;
    QString title;
    // Everything that can fail is tested before the speed dial is hidden, so an empty tile leaves
    // the user where he was.
    if (hub == nullptr || aPosition < 0 || !hub->SpeedDial().GetSpeedDialInfo(aPosition, uri, title))
        return false;
    HideSpeedDial();
    ShowWebBrowser();
    return OpenURI(uri, false);
}

// The bar's menu lists the entries too and is refreshed in any case, the tiles only while they are
// on screen.
void TWebPanel::RefreshSpeedDial() {
    if (FButtonBar != nullptr && FButtonBar->Menus() != nullptr)
        FButtonBar->Menus()->RefreshSpeedDial();
    if (SpeedDialVisible())
        FSpeedDialPnl->RefreshSpeedDial();
}

void TWebPanel::RequestSpeedDialRefresh() {
    RefreshSpeedDial();
}

void TWebPanel::BrowserRefresh(bool /*aIgnoreCache*/) {
    if (FButtonBar != nullptr && FButtonBar->ReloadBtn() != nullptr)
        FButtonBar->ReloadBtn()->click();
}

void TWebPanel::BrowserSearchNext() {
    ButtonBarSearch(FButtonBar);
}

// The address and the kind are stored first, as WarningIgnoreClick works from FBlockedURI. The
// warning widget is made once and used again for later addresses.
void TWebPanel::ShowWarning(const QString& aURL, int32_t aType) {
    FBlockedURI = aURL;
    FWarningType = aType;
    if (FWarning == nullptr) {
        FWarning = new TSafeBrowsingWarning(this, [this](int aIndex) { return Text(aIndex); });
        FWarning->OnIgnore = [this] { WarningIgnoreClick(FWarning); };
        FWarning->OnClose = [this] { WarningCloseClick(FWarning); };
    }
    PlaceWarning();
    FWarning->ShowFor(aURL, aType);
}

// Clears the kind but leaves FBlockedURI as it is; only a successful Ignore empties that.
void TWebPanel::HideWarning() {
    FWarningType = 0;
    if (FWarning != nullptr)
        FWarning->hide();
}

bool TWebPanel::WarningVisible() const {
    return FWarning != nullptr && FWarning->isVisible();
}

// Asks for the full hashes behind the suspicious ones. An id of 0 stands for any reason why no
// request runs: no hub, no owner, no hashes or a refusal. The address is then not opened but shown
// with a warning.
void TWebPanel::RequestFullHashes() {
    THubAccess* hub = DownloadManager();
    const uint32_t id =
        hub != nullptr && FResourceOwner && !FSuspiciousHashes.isEmpty()
            ? hub->HostLists().LoadSafeBrowsing_FULLHASHES_FIND(FResourceOwner.get(), FSuspiciousHashes)
            : 0;
    if (id == 0) {
        // Taken out of the member before the warning opens, so no later answer finds an address
        // still waiting.
        const QString url = FPendingApprovalURI;
        FPendingApprovalURI.clear();
        ShowWarning(url, TSafeBrowsingWarning::KindSafeBrowsing);
        return;
    }
    FPendingApprovalID = id;
}

// Only the answer to the latest request counts: with 8 pending, a late answer for 7 returns at
// once. The test for 0 is needed because FPendingApprovalID is 0 when nothing is pending.
void TWebPanel::SafeBrowsingAnswered(uint32_t aID, uint8_t aStatus) {
    if (aID == 0 || aID != FPendingApprovalID)
        return;
    if (THubAccess* hub = DownloadManager(); hub != nullptr)
        hub->HostLists().SafeBrowsing_RemoveRequest(aID);
    // Both pending fields are emptied before OpenURI, because the renewed check there can start a
    // request of its own and fill them again.
    FPendingApprovalID = 0;
    const QString url = FPendingApprovalURI;
    FPendingApprovalURI.clear();
    if (url.isEmpty())
        return;
    // With the verdicts cached the address is checked again as it opens; without them it stays held back.
    if (aStatus == THostListAccess::SafeBrowsingAnswerIn)
        static_cast<void>(OpenURI(url, true));
    else
        ShowWarning(url, TSafeBrowsingWarning::KindSafeBrowsing);
}

void TWebPanel::PlaceWarning() {
    if (FWarning != nullptr)
        FWarning->setGeometry(BrowserRect());
}

// Checks for navigation.

TSchemeCheck::TOpener TWebPanel::CanOpenScheme(const QString& aURI) const {
    // Kept in a local for the whole call, as the lambda below refers to it. The user's list may be
    // missing, and a scheme is in it when SearchScheme gives 0 or more.
    const TUserProtocols user = UserProtocols();
    return TSchemeCheck::CanOpenScheme(
        aURI, [this](int32_t aScheme) { return IsSchemeHandled(aScheme); },
        [&user](int32_t aScheme) { return user.Protocols && user.Protocols->SearchScheme(aScheme) >= 0; });
}

// Asks twice, with and without the user's list. True means the list alone sends the address
// outside; a scheme the panel does not handle anyway is outside in both answers and gives false.
bool TWebPanel::TakenByProtocolList(const QString& aURI) const {
    return CanOpenScheme(aURI) == TSchemeCheck::TOpener::Outside &&
           TSchemeCheck::CanOpenScheme(aURI, [this](int32_t aScheme) { return IsSchemeHandled(aScheme); }) !=
               TSchemeCheck::TOpener::Outside;
}

// Fetches a fresh copy at each call, so a change in the settings takes effect at the next address.
// Protocols stays null if there is no hub or the list cannot be copied, and callers must test it.
TWebPanel::TUserProtocols TWebPanel::UserProtocols() const {
    TUserProtocols user;
    THubAccess* hub = DownloadManager();
    if (hub == nullptr)
        return user;
    auto protocols = std::make_shared<TProtocolList>();
    if (hub->EngineSettings().CopyToProtocolList(*protocols))
        user.Protocols = std::move(protocols);
    user.BlockUnknown = hub->Settings().Values().CEF.BlockUnknownProtocols;
    return user;
}

// True means that an outside program was started. Every other end gives false, also when the
// address goes to a new tab or the user says no, so false alone does not mean a failure.
bool TWebPanel::HandleSchemeURI(const QString& aURI) {
    if (WaitingDestruction() || DestroyingBrowser() || aURI.isEmpty() || !FSchemeHandlerLookup)
        return false;
    const TUserProtocols user = UserProtocols();
    // arguments() begins with the program's own name, so a size above 1 means real parameters.
    // Together with the own path the decision can recognise that this program is itself the
    // registered handler.
    const TSchemeHandlerDecision decision =
        TSchemeHandlerDecision::Decide(aURI, *FSchemeHandlerLookup,
                                       {.Protocols = user.Protocols.get(),
                                        .BlockUnknown = user.BlockUnknown,
                                        .OwnProgram = QCoreApplication::applicationFilePath(),
                                        .StartedWithParameters = QCoreApplication::arguments().size() > 1});
    switch (decision.Verdict()) {
    case TSchemeHandlerDecision::TVerdict::Refuse:
        return false;
    case TSchemeHandlerDecision::TVerdict::Blocked:
        ShowSchemeBlocked(aURI, decision.Scheme());
        return false;
    case TSchemeHandlerDecision::TVerdict::OpenInNewTab:
        PendingTaskNewTab(aURI);
        return false;
    case TSchemeHandlerDecision::TVerdict::AskToRun:
        break;
    }
    if (!ConfirmSchemeHandler(aURI, decision.HandlerName()))
        return false;
    // The command is built only after the user has agreed. Its first element is the program and
    // the rest are the arguments, which is why takeFirst is done before the list is passed on.
    std::optional<QStringList> command = decision.Command(aURI, *FSchemeHandlerLookup);
    if (!command || command->isEmpty() || !FProgramStarter)
        return false;
    const QString program = command->takeFirst();
    if (FProgramStarter(program, *command))
        return true;
    qCWarning(lcShell) << "the program for" << decision.Scheme() << "did not start:" << program;
    return false;
}

void TWebPanel::PendingTaskNewTab(const QString& aURL) {
    // Queued, so the tab opens after the current call has returned to the event loop. With this as
    // context Qt drops the call if the panel is destroyed first, and the test inside covers a
    // panel that is only waiting for its end.
    QMetaObject::invokeMethod(
        this,
        [this, aURL] {
            if (TBrowserTabBody* body = BrowserTabBodyParent(); body != nullptr && !WaitingDestruction())
                static_cast<void>(body->RequestNewTab_URL(aURL));
        },
        Qt::QueuedConnection);
}

bool TWebPanel::ConfirmSchemeHandler(const QString& aURI, const QString& aProgramName) {
    // The two-argument form of arg fills both places in one pass. Chained calls would also replace
    // a "%2" that happens to be part of the program's name.
    const QString text = QStringLiteral("Open this address with %1?\n\n%2").arg(aProgramName, aURI);
    // No is the default button, so pressing Enter without reading does not start a program.
    return QMessageBox::question(this, Text(1350), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void TWebPanel::ShowSchemeBlocked(const QString& aURI, const QString& aScheme) {
    const QString text = QStringLiteral("No program was started for this address: the protocol \"%1\" is not "
                                        "in the protocol list, and \"%2\" is on.\n\n%3")
                             .arg(aScheme, Text(1455), aURI);
    QMessageBox::information(this, Text(1350), text);
}

// Replaces the system lookup, for example with one that needs no desktop. With a null lookup
// HandleSchemeURI returns false for every address.
void TWebPanel::SetSchemeHandlerLookup(std::unique_ptr<TSchemeHandlerLookup> aLookup) {
    FSchemeHandlerLookup = std::move(aLookup);
}

void TWebPanel::SetProgramStarter(TProgramStarter aStarter) {
    FProgramStarter = std::move(aStarter);
}

// Files.

bool TWebPanel::OpenFileOrShortcut(const QString& aFileName) {
    // True only when a shortcut's address was opened by OpenURI. A file that is no shortcut, or a
    // shortcut whose target is no address to open, goes to LoadFromFile, and the result is then
    // false.
    QString url;
    if (TInternetShortcut::Read(aFileName, url)) {
        const TOpenTarget target = TOpenTarget::ForShortcut(aFileName, url);
        if (target.Action() == TOpenTarget::TAction::OpenURI)
            return OpenURI(target.Target(), false);
    }
    static_cast<void>(LoadFromFile(aFileName));
    return false;
}

bool TWebPanel::SaveInternetShortcut(const QString& aFileName, const QString& aURL) {
    return TInternetShortcut::Save(aFileName, aURL);
}

// The button bar.

bool TWebPanel::AddBookmarkWithFolder(const QString& aURI, const QString& aTitle, uint64_t aIconHash) {
    // Returns whether a bookmark was stored. The selector edits the prepared bookmark and saves
    // it; a cancelled dialog gives false and no explorer is refreshed.
    THubAccess* hub = DownloadManager();
    if (aURI.isEmpty() || hub == nullptr)
        return false;
    TBookmark bookmark;
    bookmark.FBookmarkType = TCommonBookmark::BOOKMARK_ITEM;
    bookmark.FName = aTitle.isEmpty() ? aURI : aTitle;
    bookmark.SetURI(aURI);
    bookmark.FIconHash = aIconHash;
    // The selector starts at the top folder; the user picks where the bookmark goes.
    bookmark.FParentID = hub->Bookmarks().Bookmark_RootBookmarkID();
    bookmark.FLastModified = UTCNow();
    if (!TBookmarkFolderSelectorLauncher::Execute(hub->Bookmarks(), bookmark, window())) {
        qCDebug(lcShell) << "no bookmark stored for" << aURI;
        return false;
    }
    qCDebug(lcShell) << "bookmark stored for" << aURI;
    // Every explorer of the window shows the new bookmark, not only this tab's.
    if (QWidget* top = window())
        for (TWebBookmarks* explorer : top->findChildren<TWebBookmarks*>())
            explorer->Refresh();
    return true;
}

// Called for the address now shown. The check runs in the background and answers through
// ShowBookmarkedState, so the star is out until the answer is there.
void TWebPanel::CheckBookmarkedURI(const QString& aURI) {
    if (FButtonBar == nullptr || FButtonBar->URIEdit() == nullptr)
        return;
    THubAccess* hub = DownloadManager();
    // Unlit while the store is asked: an unlit star adds nothing.
    FButtonBar->URIEdit()->SetStarIsOn(false);
    if (FWebBookmarks != nullptr)
        FWebBookmarks->SetCanAddPage(false);
    if (hub == nullptr || !IsWebAddress(aURI)) {
        // An answer still to come for the previous page would light the star for this one, so the
        // checker has to forget it.
        if (FBookmarkCheck != nullptr)
            FBookmarkCheck->Forget();
        qCDebug(lcShell) << "bookmark star out for" << aURI;
        return;
    }
    // The checker is bound to one store. It is built on first use and again if the hub's store is
    // no longer the one it was made for.
    if (FBookmarkCheck == nullptr || FBookmarkCheckStore != &hub->Bookmarks()) {
        FBookmarkCheckStore = &hub->Bookmarks();
        FBookmarkCheck = std::make_unique<TBookmarkedAddressCheck>(
            hub->Bookmarks(), [this](const QString& aChecked, bool aBookmarked) {
                ShowBookmarkedState(aChecked, aBookmarked);
            });
    }
    FBookmarkCheck->Check(aURI);
}

void TWebPanel::ShowBookmarkedState(const QString& aURI, bool aBookmarked) {
    if (FButtonBar == nullptr || FButtonBar->URIEdit() == nullptr)
        return;
    // A lit star means the page can still be added, so it is the opposite of being bookmarked. The
    // explorer's add command follows the same value.
    const bool lit = !aBookmarked;
    qCDebug(lcShell) << "bookmark star" << (lit ? "lit" : "out") << "for" << aURI;
    FButtonBar->URIEdit()->SetStarIsOn(lit);
    if (FWebBookmarks != nullptr)
        FWebBookmarks->SetCanAddPage(lit);
}

// False when the bar already shows the address, when the panel is closing, or when the bar keeps
// the user's text.
bool TWebPanel::UpdateButtonBarURI(const QString& aURI) {
    if (WaitingDestruction() || DestroyingBrowser() || FButtonBar == nullptr || FButtonBar->URI() == aURI)
        return false;
    // An address the page reports while the user types (a new tab's first blank page, a redirect)
    // would mix with the typed text, which then opens something else.
    return FButtonBar->ShowPageURI(aURI);
}

void TWebPanel::SetBackForwardEnabled(bool aBack, bool aForward) {
    if (WaitingDestruction() || DestroyingBrowser() || FButtonBar == nullptr)
        return;
    if (FButtonBar->BackBtn() != nullptr)
        FButtonBar->BackBtn()->setEnabled(aBack);
    if (FButtonBar->ForwardBtn() != nullptr)
        FButtonBar->ForwardBtn()->setEnabled(aForward);
}

void TWebPanel::UpdateButtonBar() {
    if (FButtonBar != nullptr)
        FButtonBar->UpdateButtons();
}

void TWebPanel::HideButtonBar() {
    if (FButtonBar == nullptr)
        return;
    FButtonBar->hide();
    FButtonBar->lower();
}

void TWebPanel::ShowButtonBar() {
    if (FButtonBar == nullptr)
        return;
    FButtonBar->show();
    FButtonBar->raise();
}

void TWebPanel::BrowserBack() {
    if (FButtonBar != nullptr)
        ClickIfThere(FButtonBar->BackBtn());
}

void TWebPanel::BrowserForward() {
    if (FButtonBar != nullptr)
        ClickIfThere(FButtonBar->ForwardBtn());
}

void TWebPanel::BrowserStop() {
    if (FButtonBar != nullptr)
        ClickIfThere(FButtonBar->StopBtn());
}

void TWebPanel::BrowserHome() {
    if (FButtonBar != nullptr)
        ClickIfThere(FButtonBar->HomeBtn());
}

void TWebPanel::BrowserDownloads() {
    if (FButtonBar != nullptr)
        ClickIfThere(FButtonBar->DownloadsBtn());
}

void TWebPanel::BrowserFavorites() {
    if (FButtonBar != nullptr)
        ClickIfThere(FButtonBar->BookmarksBtn());
}

void TWebPanel::BrowserPrint() {
    ButtonBarPrint(FButtonBar);
}

void TWebPanel::BrowserSearch() {
    ButtonBarSearch(FButtonBar);
}

void TWebPanel::BrowserAddBookmark() {
    ButtonBarAddBookmark();
}

// Posting lets the caller finish before the command runs. False means that there is no window any
// more or that the message could not be queued.
bool TWebPanel::PostToSelf(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    const plat::HWND handle = Handle();
    return handle != 0 && plat::PostMessage(handle, aMsg, aWParam, aLParam);
}

// The page commands are posted as the panel's own messages of the same numbers.
static_assert(static_cast<plat::UINT>(TBrowserCommand::Print) == TWebPanel::WM_BROWSERPRINT);
// RunPanelCommand casts these commands straight to message numbers. If one side were renumbered, a
// key would run another command without any sign; these checks stop the build instead. Home,
// AddBookmark and FullScreen are not listed, as they are translated by name.
static_assert(static_cast<plat::UINT>(TBrowserCommand::Find) == TWebPanel::WM_BROWSERSEARCH);
static_assert(static_cast<plat::UINT>(TBrowserCommand::ZoomIn) == TWebPanel::WM_INCZOOM);
static_assert(static_cast<plat::UINT>(TBrowserCommand::ZoomOut) == TWebPanel::WM_DECZOOM);
static_assert(static_cast<plat::UINT>(TBrowserCommand::ZoomReset) == TWebPanel::WM_RESETZOOM);
static_assert(static_cast<plat::UINT>(TBrowserCommand::Reload) == TWebPanel::WM_BROWSERREFRESH);
static_assert(static_cast<plat::UINT>(TBrowserCommand::Favourites) == TWebPanel::WM_BROWSERFAVORITES);
static_assert(static_cast<plat::UINT>(TBrowserCommand::Back) == TWebPanel::WM_BROWSERBACK);
static_assert(static_cast<plat::UINT>(TBrowserCommand::Forward) == TWebPanel::WM_BROWSERFORWARD);
static_assert(static_cast<plat::UINT>(TBrowserCommand::Stop) == TWebPanel::WM_BROWSERSTOP);
static_assert(static_cast<plat::UINT>(TBrowserCommand::Downloads) == TWebPanel::WM_BROWSERDOWNLOADS);
static_assert(static_cast<plat::UINT>(TBrowserCommand::DevTools) == TWebPanel::WM_SWITCHDEVTOOLS);

// True means the command was taken, not that it has finished: most are only posted. Focus and
// percent zoom run at once.
bool TWebPanel::RunPanelCommand(TBrowserCommand aCommand, int32_t aParam) {
    if (WaitingDestruction())
        return false;
    switch (aCommand) {
    case TBrowserCommand::FocusAddressBar:
        FocusAddressBar();
        return true;
    case TBrowserCommand::FocusSearchBar:
        FocusSearchBar();
        return true;
    case TBrowserCommand::Home:
        return PostToSelf(WM_BROWSERHOME);
    case TBrowserCommand::AddBookmark:
        return PostToSelf(WM_ADDBOOKMARK);
    case TBrowserCommand::Print:
    case TBrowserCommand::Find:
    case TBrowserCommand::ZoomIn:
    case TBrowserCommand::ZoomOut:
    case TBrowserCommand::ZoomReset:
    case TBrowserCommand::Reload:
    case TBrowserCommand::Favourites:
    case TBrowserCommand::Back:
    case TBrowserCommand::Forward:
    case TBrowserCommand::Stop:
    case TBrowserCommand::Downloads:
    case TBrowserCommand::DevTools:
        // The parameter travels as WPARAM. WindowProc reads it for Find, where nonzero means the
        // next match, and for Reload, where nonzero means to ignore the cache.
        return PostToSelf(static_cast<plat::UINT>(aCommand), static_cast<plat::WPARAM>(aParam));
    case TBrowserCommand::ZoomPctUp:
        static_cast<void>(IncZoomPct());
        return true;
    case TBrowserCommand::ZoomPctDown:
        static_cast<void>(DecZoomPct());
        return true;
    case TBrowserCommand::FullScreen:
        // The toggle goes through the panel, which hides or shows its bars with the window's
        // mode; entering or leaving alone is for other kinds of tab.
        return aParam == 0 && PostToSelf(WM_SWITCHTOFULLSCREEN);
    case TBrowserCommand::CloseTab:
    case TBrowserCommand::NewTab:
        // Tabs belong to the window around this panel, so these two are handed back as not taken.
        return false;
    }
    return false;
}

void TWebPanel::FocusAddressBar() {
    if (FButtonBar != nullptr)
        FocusEdit(FButtonBar->URIEdit());
}

void TWebPanel::FocusSearchBar() {
    if (FButtonBar != nullptr)
        FocusEdit(FButtonBar->SearchEdit());
}

void TWebPanel::SendBrowserHome() {
    PostToSelf(WM_BROWSERHOME);
}

void TWebPanel::SendBrowserSwitchToFullScreen() {
    PostToSelf(WM_SWITCHTOFULLSCREEN);
}

void TWebPanel::SendAddBookMark() {
    PostToSelf(WM_ADDBOOKMARK);
}

// Does nothing while the bar is hidden, so the focus does not go to an edit nobody can see. The
// text is selected so that typing replaces it.
void TWebPanel::FocusEdit(QWidget* aEdit) {
    if (FButtonBar == nullptr || aEdit == nullptr || !FButtonBar->isVisible() || !aEdit->isEnabled())
        return;
    aEdit->setFocus(Qt::ShortcutFocusReason);
    if (auto* uriEdit = qobject_cast<TURIEditEx*>(aEdit))
        uriEdit->SelectAll();
    else if (auto* searchEdit = qobject_cast<TSearchEditEx*>(aEdit))
        searchEdit->SelectAll();
}

// Receives all posted commands and the hub's answers. Exceptions are logged here, since the
// message loop that calls it has no way to handle them; messages with unknown numbers are ignored.
plat::LRESULT TWebPanel::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        switch (aMsg) {
        case THostListAccess::SafeBrowsingAnsweredMsg:
            SafeBrowsingAnswered(static_cast<uint32_t>(aWParam), static_cast<uint8_t>(aLParam));
            break;
        case WM_BROWSERHOME:
            BrowserHome();
            break;
        case WM_SWITCHTOFULLSCREEN:
            BrowserSwitchToFullScreen();
            break;
        case WM_ADDBOOKMARK:
            ButtonBarAddBookmark();
            break;
        case WM_BROWSERPRINT:
            BrowserPrint();
            break;
        case WM_BROWSERSEARCH:
            if (aWParam != 0)
                BrowserSearchNext();
            else
                BrowserSearch();
            break;
        case WM_INCZOOM:
            static_cast<void>(IncZoomStep());
            break;
        case WM_DECZOOM:
            static_cast<void>(DecZoomStep());
            break;
        case WM_RESETZOOM:
            static_cast<void>(ResetZoomStep());
            break;
        case WM_BROWSERREFRESH:
            BrowserRefresh(aWParam != 0);
            break;
        case WM_BROWSERFAVORITES:
            BrowserFavorites();
            break;
        case WM_BROWSERBACK:
            BrowserBack();
            break;
        case WM_BROWSERFORWARD:
            BrowserForward();
            break;
        case WM_BROWSERSTOP:
            BrowserStop();
            break;
        case WM_BROWSERDOWNLOADS:
            BrowserDownloads();
            break;
        case WM_SEARCHSUGGESTIONS:
            SuggestionsAnswered();
            break;
        case WM_EXTERNALIPINFO:
            // The id is cleared only if it is still the current one. After a newer request it must
            // stay, because the destructor uses it to remove the request that is still running.
            if (aWParam == FExternalIPRequestID)
                FExternalIPRequestID = 0;
            // The status sits in the low four bits of LPARAM: 0x13 masked with 0xF gives 3, which
            // is done, and the stored text is shown. Any other status shows text 1494 in its
            // place.
            ShowExternalIPInfo((aLParam & 0xF) == RequestDone ? ResourceInfo() : Text(1494));
            break;
        case WM_SWITCHDEVTOOLS:
            static_cast<void>(SwitchDevTools());
            break;
        case WM_IMPORTBOOKMARKS:
            OfferBookmarkImport();
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    return 0;
}

// Forwarding.

bool TWebPanel::RequestNewTab_Whois(const QString& aDomain) {
    // Only a panel inside a web tab page with a tab body can open the new tab; in other places the
    // result is false. The DNS request below follows the same way.
    auto* page = qobject_cast<TWebTabPage*>(parentWidget());
    TBrowserTabBody* body = page != nullptr ? page->BrowserTabBody() : nullptr;
    return body != nullptr && body->RequestNewTab_Whois(aDomain);
}

bool TWebPanel::RequestNewTab_DNS(const QString& aDomain) {
    auto* page = qobject_cast<TWebTabPage*>(parentWidget());
    TBrowserTabBody* body = page != nullptr ? page->BrowserTabBody() : nullptr;
    return body != nullptr && body->RequestNewTab_DNS(aDomain);
}

void TWebPanel::ClosePageID(int32_t aPageID) {
    if (auto* page = qobject_cast<TBrowserTabPage*>(parentWidget()))
        page->SendClosePageID(aPageID);
}

int32_t TWebPanel::PopUpBlocker() const {
    THubAccess* hub = DownloadManager();
    return hub != nullptr ? hub->Settings().Values().PopUpBlocker : 2;
}

// Without a hub the answer is no, so pop-ups are not turned into tabs by default.
bool TWebPanel::PopUpsAsTabs() const {
    THubAccess* hub = DownloadManager();
    return hub != nullptr && hub->Settings().Values().PopUpsAsTabs;
}

// The connection information box.

QString TWebPanel::ExternalIPInfoText(const QString& aIP) const {
    // Builds four lines of name and value: address, proxy, engine and private mode. The last value
    // is text 1397 in private mode and 1398 otherwise, the same 1397 that the hat's announcement
    // uses.
    const QString separator = QStringLiteral(" : ");
    return Text(1496) + separator + aIP + QStringLiteral("\r\n") + Text(1497) + separator + ProxyInfo() +
           QStringLiteral("\r\n") + Text(1498) + separator + RenderingEngine() + QStringLiteral("\r\n") +
           Text(1622) + separator + Text(FPrivateMode ? 1397 : 1398);
}

void TWebPanel::ShowExternalIPInfo(const QString& aIP) {
    // Plain text: the address is a server's answer, and Qt would render a text that looks like
    // markup as rich text.
    QMessageBox box(QMessageBox::Information, Text(1495), ExternalIPInfoText(aIP.trimmed()), QMessageBox::Ok,
                    this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Starts the request and returns at once; the result arrives as WM_EXTERNALIPINFO. False means
// that nothing was started and no message will follow.
bool TWebPanel::RequestExternalIPInfo() {
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || !FResourceOwner)
        return false;
    // The owner has to carry the page number before it is handed to the hub.
    FResourceOwner->SetPageID(PageID());
    const uint32_t id = hub->PanelRequests().ExternalIP_LoadResource(FResourceOwner.get());
    if (id == 0)
        return false;
    FExternalIPRequestID = id;
    return true;
}

QString TWebPanel::ResourceInfo() const {
    // The text can be written by the request's thread, so the copy is made while the lock is held.
    // If the lock is not obtained, the result is empty and the shared string is not touched.
    const TCriticalSectionLock lock(ResourceInfoCS);
    return lock.Owned() ? FResourceInfo : QString();
}

void TWebPanel::SetResourceInfo(const QString& aValue) {
    {
        // The block releases the lock before the follow-up task is started. Whoever handles that
        // task can then call ResourceInfo without waiting for this method to end.
        const TCriticalSectionLock lock(ResourceInfoCS);
        if (lock.Owned())
            FResourceInfo = aValue.trimmed();
    }
    PendingTaskResourceInfo();
}
