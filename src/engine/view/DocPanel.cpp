/*
 * Shows HTML documents in a Qt widget and stands between them and the host window. A load makes a
 * TDocument, puts it into its page's history, retires the one it replaces and then starts the new
 * one's threads. From there the two sides talk by messages: input events are packed and posted to
 * the document's engine thread, and the document reports back to HandleMessage, which finds its
 * history entry by id and calls the host through FEvents. The picture travels through FBuffer,
 * which is touched here under FBufferMutex, with a time limit on each wait.
 */
#include "engine/view/DocPanel.h"

#include <algorithm>
#include <chrono>

#include <QClipboard>
#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QWheelEvent>
#include <QWindow>

#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHub.h"
#include "engine/document/DocumentMessages.h"
#include "engine/view/DocPrinter.h"
#include "engine/elements/FormElements.h"
#include "engine/view/ServerInfoDialog.h"
#include "engine/elements/LinkElement.h"
#include "engine/view/EngineViewLog.h"
#include "engine/view/SelectDropDown.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/gui/CanvasSysColors.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/base/SwallowedError.h"

namespace {

// The longest a paint of the window waits for a document that is drawing.
constexpr std::chrono::milliseconds PaintWait(50);

// Gives the empty string for blank text and for an address that is still incomplete after Fix;
// callers test for that instead of an error.
QString NormalizeURI(const QString& aText) {
    if (aText.trimmed().isEmpty())
        return {};
    TURI uri;
    uri.SetURI(aText.trimmed());
    uri.Fix(SchemeNumber::Http, false);
    return uri.IsComplete() ? uri.DecodedURI() : QString();
}

QStringList SortedFamilies() {
    QStringList families = QFontDatabase::families();
    // A case-sensitive sort would put families that begin with a small letter after those that
    // begin with Z.
    families.sort(Qt::CaseInsensitive);
    return families;
}

} // namespace

THTMLDocPanel::THTMLDocPanel(QWidget* aParent)
    : QWidget(aParent), FReceiver(std::make_unique<plat::TMessageReceiver>(
                            [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
                                return HandleMessage(aMsg, aWParam, aLParam);
                            })),
      FHistories([this](std::unique_ptr<TDocument> aDocument) { FReaper.Retire(std::move(aDocument)); }) {
    // The inspector works with ids and looks the document up at each use, so it gets nullptr for
    // one that has gone instead of a stale pointer.
    FDevHelper = std::make_unique<TDevHelper>([this](int32_t aDocID) { return DocumentOfID(aDocID); });
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Without tracking, Qt reports moves only while a button is held, and the page would get no
    // hover.
    setMouseTracking(true);
    // Qt does not wipe the widget before paintEvent then, so a paint that gives up waiting for the
    // buffer leaves the previous picture standing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A one-pixel image gives fill and drawImage something valid to work on until the first
    // resizeEvent makes the real size.
    FBuffer = QImage(QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    FBuffer.fill(palette().color(QPalette::Window));
}

// Destroying FHistories sends the live documents to the sink, which calls FReaper. FReaper must
// therefore be declared before FHistories, as members are destroyed in reverse order.
THTMLDocPanel::~THTMLDocPanel() = default;

plat::HWND THTMLDocPanel::Handle() const {
    return FReceiver->Handle();
}

// ---- Pages ----

bool THTMLDocPanel::AddPageID(int32_t aPageID, int32_t aPageIndex) {
    return FHistories.Add(aPageID, aPageIndex);
}

bool THTMLDocPanel::RemovePageID(int32_t aPageID) {
    // FSelectedPageID keeps its value when the selected page goes. The buffer is cleared because
    // it may still hold that page's picture, and a later load makes a new history for the same id.
    const bool removed = FHistories.Remove(aPageID);
    if (removed && aPageID == FSelectedPageID)
        ClearBackBuffer();
    return removed;
}

bool THTMLDocPanel::ShowPageID(int32_t aPageID) {
    // The id is taken even when it has no history yet: the next load then creates one for it
    // through SelectedOrNewHistory. False means just that nothing could be shown.
    FSelectedPageID = aPageID;
    TDocHistory* history = FHistories.Find(aPageID);
    if (history == nullptr) {
        ClearBackBuffer();
        return false;
    }
    ShowDocument(history->Current().Document());
    return true;
}

TDocHistory* THTMLDocPanel::SelectedHistory() {
    return FHistories.Find(FSelectedPageID);
}

TDocHistory& THTMLDocPanel::SelectedOrNewHistory() {
    // Add leaves an existing history as it is, so it can be called without a test, and the Find
    // after it cannot return nullptr.
    static_cast<void>(FHistories.Add(FSelectedPageID, 0));
    return *FHistories.Find(FSelectedPageID);
}

// ---- Loading ----

QString THTMLDocPanel::LoadFromURI(const QString& aURI, bool aAddHistory) {
    // The caller gets the normalized address back, which can differ from the text passed in, or an
    // empty string when the text is no address or the load was refused.
    const QString uri = NormalizeURI(aURI);
    if (uri.isEmpty())
        return {};
    TDocHistory& history = SelectedOrNewHistory();
    return LoadDocument(history, &history.Current(), uri, aAddHistory, false) ? uri : QString();
}

bool THTMLDocPanel::LoadFromString(const QString& aText) {
    if (aText.isEmpty())
        return false;
    TDocHistory& history = SelectedOrNewHistory();
    // Given text has no address. It takes the current entry's place without a new step, and the
    // host's before-load check is passed over, since that runs just for loads by address.
    return LoadDocument(history, &history.Current(), QString(), false, false, aText);
}

bool THTMLDocPanel::LoadFromHTMLString(const QString& aHTML, bool aLoadExternal) {
    if (aHTML.isEmpty())
        return false;
    TDocHistory& history = SelectedOrNewHistory();
    return LoadDocument(history, &history.Current(), QString(), false, false, aHTML, nullptr, false, true,
                        aLoadExternal);
}

// Makes a document, stores it in the history and starts it. aEntry must belong to aHistory. On
// false the entry keeps its document and address. With aAddHistory the append can move the
// vector's entries, so a caller's pointer or reference to an entry is stale after a true result.
bool THTMLDocPanel::LoadDocument(TDocHistory& aHistory, TDocInfo* aEntry, const QString& aURI,
                                 bool aAddHistory, bool aIsReloading, const QString& aDataString,
                                 const TLinkActionInfo* aPost, bool aFromPage, bool aDataIsHTML,
                                 bool aLoadExternal) {
    if (FHub == nullptr || !FHub->IsReady() || aEntry == nullptr)
        return false;
    // The page the load comes from, before a new entry takes its place.
    const QString referer = aFromPage && FConfig.SendReferer ? aHistory.Current().URI : QString();
    // Taken before the history changes: true when the load replaces what the user is looking at. A
    // load for a page in the background leaves the inspector and the host's loading notice alone.
    const bool shown = aHistory.PageID() == FSelectedPageID && aEntry == &aHistory.Current();
    // The inspector shows one document: a new page closes it.
    if (shown)
        FDevHelper->DestroyForm();
    if (shown && FEvents.OnLoading)
        FEvents.OnLoading();
    // Every page the window loads is checked, pages made again from the history among them.
    if (aDataString.isEmpty() && FEvents.OnBeforeLoadURI &&
        !FEvents.OnBeforeLoadURI(aHistory.PageID(), aURI)) {
        // The refused address waits in the entry while the current page stays. SetDocument clears
        // it when a later load replaces that page's document.
        aEntry->PendingApprovalURI = aURI;
        return false;
    }

    TDocParameters parameters;
    parameters.Referer = referer;
    // Texts 184 "Submit" and 185 "Reset".
    if (FEvents.Text) {
        parameters.SubmitLabel = FEvents.Text(184);
        parameters.ResetLabel = FEvents.Text(185);
    }
    // A widget not yet laid out can be 0 wide or high; at least one pixel keeps the sizes usable
    // as image dimensions.
    parameters.ImageWidth = std::max(width(), 1);
    parameters.ImageHeight = std::max(height(), 1);
    parameters.DCWidth = parameters.ImageWidth;
    parameters.DCHeight = parameters.ImageHeight;
    parameters.UsedPPI = FConfig.UsedPPI;
    parameters.ScreenPPI = FConfig.UsedPPI;
    parameters.UseMinFontHeight = FConfig.UseMinFontHeight;
    parameters.MinFontHeight = FConfig.MinFontHeight;
    parameters.MaxCSSImportLevel = FConfig.MaxCSSImportLevel;
    parameters.TimerInterval = FConfig.TimerInterval;
    parameters.TimerInitialDelay = FConfig.TimerInitialDelay;
    parameters.MediaType = 32;
    parameters.IsReloading = aIsReloading;
    parameters.LoadExternalLinks = aLoadExternal;
    parameters.DefaultFont = FConfig.DefaultFont;
    parameters.SerifFamilyFont = FConfig.SerifFamilyFont;
    parameters.SansserifFamilyFont = FConfig.SansserifFamilyFont;
    parameters.CursiveFamilyFont = FConfig.CursiveFamilyFont;
    parameters.FantasyFamilyFont = FConfig.FantasyFamilyFont;
    parameters.MonospaceFamilyFont = FConfig.MonospaceFamilyFont;
    parameters.ShelldlgFont = FConfig.ShelldlgFont;
    parameters.Shelldlg2Font = FConfig.Shelldlg2Font;
    parameters.SimbolFont = FConfig.SimbolFont;
    // These are stored before the document exists, because the ViewPortSize callback below reads
    // them. It does so through load() and not through width(), as a widget may be asked only on
    // the interface thread.
    FViewWidth = parameters.ImageWidth;
    FViewHeight = parameters.ImageHeight;

    TDocHost host;
    host.Window = Handle();
    // The document receives the addresses of the image and its mutex, not copies. The panel's
    // image object must thus stay in place, and its contents may be swapped only while the mutex
    // is held, as resizeEvent does.
    host.BackBuffer = &FBuffer;
    host.BkgMutex = &FBufferMutex;
    host.ViewPortSize = [this] { return QSize(FViewWidth.load(), FViewHeight.load()); };
    host.FontNameList = SortedFamilies();
    host.SystemColors = TSystemColorSnapshot([](int32_t aIndex) { return plat::GetSysColor(aIndex); });
    host.Inspector = FDevHelper.get();
    host.InsideBrowserTab = FConfig.InsideBrowserTab;
    host.ScrollBarSize = GetScrollBarSize();

    // 0 loads from the address, 1 takes aDataString as text and 2 takes it as HTML. An empty
    // aDataString gives 0 whatever aDataIsHTML says.
    const int32_t dataType = aDataString.isEmpty() ? 0 : (aDataIsHTML ? 2 : 1);
    auto document =
        std::make_unique<TDocument>(parameters, host, FHub, aURI, aHistory.PageID(), aDataString, dataType);
    // The form data has to be in the document before CreateThreads starts the work that sends it.
    if (aPost != nullptr && aPost->FormDataSetList != nullptr)
        document->SetFormSubmission(*aPost->FormDataSetList, aPost->ContentType, aPost->CodePage);
    // Ownership moves into the history below; this plain pointer is kept to start the document
    // afterwards.
    TDocument* made = document.get();
    // What this load replaces or drops from the history is freed once the load is done.
    FReaper.LoadStarted();
    TDocInfo* entry = aEntry;
    std::unique_ptr<TDocument> replaced;
    // A new step is added only behind an entry that holds a document. The first load of a new
    // history therefore fills its empty entry and leaves count 1 and index 0; the next one appends
    // and gives count 2 and index 1.
    if (aAddHistory && aEntry->Document() != nullptr) {
        TDocInfo fresh;
        // A fresh entry held nothing, so there is no replaced document to keep.
        static_cast<void>(fresh.SetDocument(std::move(document)));
        fresh.URI = aURI;
        fresh.ButtonBarIsLoading = true;
        aHistory.Add(std::move(fresh), FConfig.HistoryDepth);
        // Add made the new entry current and may have moved the others, so aEntry must not be used
        // from here on.
        entry = &aHistory.Current();
    } else {
        // SetDocument comes first: when it replaces a document it resets the entry's state, and a
        // ButtonBarIsLoading set before it would be lost.
        replaced = aEntry->SetDocument(std::move(document));
        aEntry->URI = aURI;
        aEntry->ButtonBarIsLoading = true;
    }
    // The page replaced stops before the new one starts, as a page dropped from the history does;
    // only its freeing waits, and off this thread.
    FReaper.Retire(std::move(replaced));
    // Started last, when the history already owns the document, since HandleMessage finds the
    // sender of each message there and ignores an id it cannot find.
    made->CreateThreads();
    qCDebug(lcEngineView) << (aIsReloading ? "remakes" : "loads") << aURI << "as document" << made->DocID();
    // Wipes the previous page's picture, which would otherwise stay until the new document draws.
    // A page in the background must not touch the shared buffer.
    if (aHistory.PageID() == FSelectedPageID && entry == &aHistory.Current())
        ClearBackBuffer();
    return true;
}

bool THTMLDocPanel::PrevURI() {
    TDocHistory* history = SelectedHistory();
    // The index moves before the entry is shown. When ShowCurrentEntry then fails, the result is
    // false but the history stays at the new position.
    return history != nullptr && history->DecIndex(FConfig.HistoryDepth) && ShowCurrentEntry(*history);
}

bool THTMLDocPanel::NextURI() {
    TDocHistory* history = SelectedHistory();
    return history != nullptr && history->IncIndex(FConfig.HistoryDepth) && ShowCurrentEntry(*history);
}

// Shows the entry the history has just moved to. Its document may have been dropped by Prune; it
// is then loaded into the same entry, without a new step, so the entries after it remain
// reachable.
bool THTMLDocPanel::ShowCurrentEntry(TDocHistory& aHistory) {
    FDevHelper->DestroyForm();
    TDocInfo& entry = aHistory.Current();
    if (entry.Document() != nullptr) {
        qCDebug(lcEngineView) << "shows" << entry.URI << "again";
        ShowDocument(entry.Document());
        return true;
    }
    // A dropped document is made again from the entry's address, without asking the host again.
    return LoadDocument(aHistory, &entry, entry.URI, false, true);
}

bool THTMLDocPanel::ReloadURI() {
    TDocHistory* history = SelectedHistory();
    // An entry without an address has nothing to fetch again; this is so for a new history.
    if (history == nullptr || history->Current().URI.isEmpty())
        return false;
    return LoadDocument(*history, &history->Current(), history->Current().URI, false, true);
}

void THTMLDocPanel::StopLoading() {
    TDocument* document = Document();
    // The inspector closes even when there is nothing left to stop.
    FDevHelper->DestroyForm();
    if (document == nullptr || document->FinishedDownloading())
        return;
    // The hub drops what it still fetches for the page; the document ends as finished.
    if (FHub != nullptr)
        FHub->RemoveDocFromResources(document->DocID());
    document->SetDocStatus_ABORTED();
    if (TDocHistory* history = SelectedHistory())
        history->Current().ButtonBarIsLoading = false;
}

// Decides where a link goes, in this order: schemes outside the engine go to the host, links the
// address rules refuse end here, and the rest is routed by target. True means that some receiver
// took the link, not that the page loaded.
bool THTMLDocPanel::FollowLink(const TFollowedLink& aLink) {
    const QString uri = aLink.URI.trimmed();
    if (uri.isEmpty())
        return false;
    if (!TLinkAddressRules::IsEngineScheme(uri)) {
        if (FEvents.OnOutsideScheme)
            FEvents.OnOutsideScheme(uri);
        // True when the host has a callback for it; what the user answers there is not known here.
        return FEvents.OnOutsideScheme != nullptr;
    }
    // A remote page never reaches the local files, whatever the target.
    if (!TLinkAddressRules::MayFollow(DocumentURI(), uri))
        return false;
    switch (RouteLink({aLink.Target, aLink.InTopDocument, aLink.FrameNamed})) {
    case TLinkRoute::Page: {
        // Counts as a step of the history and as coming from the page, so the referer is sent when
        // the settings allow it.
        TDocHistory& history = SelectedOrNewHistory();
        return LoadDocument(history, &history.Current(), uri, true, false, {}, aLink.Post, true);
    }
    case TLinkRoute::NewTab:
        // A refused address, or a host without tabs, drops the link instead of loading it over the
        // current page.
        if (!TLinkAddressRules::MayOpenInNewTab(uri) || !FEvents.OnOpenNewTab)
            return false;
        FEvents.OnOpenNewTab(uri);
        return true;
    case TLinkRoute::EngineSelf:
    case TLinkRoute::EngineParent:
        // A frame named by the target loads on its document's engine thread.
        if (aLink.FrameNamed && !aLink.Target.startsWith(QLatin1Char('_'))) {
            TDocument* document = Document();
            if (document == nullptr)
                return false;
            qCDebug(lcEngineView) << "opens" << uri << "in frame" << aLink.Target;
            document->OpenInFrame(aLink.Target, uri);
            return true;
        }
        // The top-level document is its own frame.
        if (aLink.InTopDocument) {
            TDocHistory& history = SelectedOrNewHistory();
            return LoadDocument(history, &history.Current(), uri, true, false, {}, aLink.Post, true);
        }
        return false;
    }
    return false;
}

// Lets the host's setting for a content type take over a link. Action 3 plays it, 1 and 2 download
// it, and 2 also sets the callback's second argument. True means the link is dealt with. Action 3
// without an OnOpenMedia callback gives false, so the link opens as a page.
bool THTMLDocPanel::DownloadsByType(const QString& aURI, const QString& aContentType) {
    if (aContentType.trimmed().isEmpty() || !FEvents.ContentTypeAction || !FEvents.OnDownload ||
        !TLinkAddressRules::MayOpenInNewTab(aURI))
        return false;
    const int32_t action = FEvents.ContentTypeAction(aContentType.trimmed());
    if (action == 3 && FEvents.OnOpenMedia) {
        qCDebug(lcEngineView) << "plays" << aURI;
        FEvents.OnOpenMedia(
            {.URI = aURI, .ContentType = aContentType.trimmed(), .Playlist = {}, .FromPage = false});
        return true;
    }
    if (action != 1 && action != 2)
        return false;
    qCDebug(lcEngineView) << "downloads" << aURI;
    FEvents.OnDownload(aURI, action == 2);
    return true;
}

void THTMLDocPanel::DropDownloadedPage(int32_t aPageID, int32_t aDocID) {
    TDocHistory* history = FHistories.Find(aPageID);
    if (history == nullptr)
        return;
    // Must be read before Drop: afterwards the id is in no entry and the answer would be false.
    const bool shown = IsShownDocID(aDocID);
    qCDebug(lcEngineView) << "document" << aDocID << "went to the downloads; the page before it stays";
    if (!history->Drop(aDocID) || !shown)
        return;
    // Drop has made another entry current, or has emptied the only one. The emptied one has
    // neither document nor address, so the window goes blank.
    if (history->Current().Document() != nullptr || !history->Current().URI.isEmpty())
        static_cast<void>(ShowCurrentEntry(*history));
    else
        ClearBackBuffer();
    // The host's address and buttons still describe the dropped page, and no later message of that
    // document will correct them.
    if (FEvents.OnRefreshDocURI)
        FEvents.OnRefreshDocURI();
    if (FEvents.OnDocProcessed)
        FEvents.OnDocProcessed();
}

void THTMLDocPanel::RefreshPage(int32_t aPageID, TDocInfo& aEntry, const TLinkActionInfo& aAction) {
    if (!FConfig.AllowDocRefresh || aAction.URI.isEmpty())
        return;
    // A frame's page reloads in its frame.
    TLinkActionInfo inFrame = aAction;
    // The copy turns the refresh into a plain link without a target for the frame routing; the
    // original stays unchanged for the page's own load below.
    inFrame.LinkAction = LinkAction::OpenInTarget;
    inFrame.Target.clear();
    if (TDocument* document = aEntry.Document(); document != nullptr && document->RouteLinkToFrame(inFrame))
        return;
    // A page the user has stepped away from stays as it is.
    TDocHistory* history = FHistories.Find(aPageID);
    // Compared by address of the entry, so the same URI at another step of the history does not
    // count. The page need not be the selected one: a tab in the background refreshes too.
    if (history == nullptr || &history->Current() != &aEntry)
        return;
    // The load adds no step, so a page that refreshes itself over and over still fills one entry.
    // It counts as a reload when the address stays the same.
    qCDebug(lcEngineView) << "refreshes" << aEntry.URI << "with" << aAction.URI;
    static_cast<void>(
        LoadDocument(*history, &aEntry, aAction.URI, false, aAction.URI == aEntry.URI, {}, nullptr, true));
}

// Turns an action reported by a document into a download, a frame load, a tab or a page load. The
// order matters: the content type is asked before the action, and frames are asked before the
// page's own history.
void THTMLDocPanel::CarryOutLinkAction(const TLinkActionInfo& aAction) {
    // A type the settings download goes to the downloads whatever the target; the page stays.
    const bool opens = aAction.LinkAction == LinkAction::OpenInTarget ||
                       aAction.LinkAction == LinkAction::NewTab ||
                       aAction.LinkAction == LinkAction::NewBackgroundTab;
    if (opens && DownloadsByType(aAction.URI, aAction.ContentType))
        return;
    switch (aAction.LinkAction) {
    case LinkAction::Save:
        // Only what a download can fetch; a mail address saves nothing.
        if (FEvents.OnDownload && TLinkAddressRules::MayOpenInNewTab(aAction.URI) &&
            TLinkAddressRules::MayFollow(DocumentURI(), aAction.URI)) {
            qCDebug(lcEngineView) << "downloads" << aAction.URI;
            FEvents.OnDownload(aAction.URI, false);
        }
        break;
    case LinkAction::OpenInTarget:
        // A link inside a frame, or aimed at a named frame, loads in that frame.
        if (TDocument* document = Document(); document != nullptr && document->RouteLinkToFrame(aAction)) {
            qCDebug(lcEngineView) << "opens" << aAction.URI << "in frame" << aAction.Target;
            break;
        }
        // No frame took the link, so it is followed like the others, by its target.
        [[fallthrough]];
    case LinkAction::MailTo:
    case LinkAction::External:
        // Outside schemes (mail and registered programs) go to the host, which asks the user.
        qCDebug(lcEngineView) << "follows" << aAction.URI;
        static_cast<void>(
            FollowLink({aAction.URI, aAction.Target, true,
                        Document() != nullptr && Document()->ExistsTargetName(aAction.Target)}));
        break;
    case LinkAction::NewBackgroundTab:
        if (FEvents.OnOpenBackgroundTab && TLinkAddressRules::MayOpenInNewTab(aAction.URI) &&
            TLinkAddressRules::MayFollow(DocumentURI(), aAction.URI)) {
            FEvents.OnOpenBackgroundTab(aAction.URI);
            break;
        }
        // Reached when the host has no callback for background tabs or the address was refused.
        // FollowLink checks the address itself, so the fall to a normal new tab does not get round
        // the rules.
        [[fallthrough]];
    case LinkAction::NewTab:
        static_cast<void>(FollowLink({aAction.URI, QStringLiteral("_blank"), true, false}));
        break;
    case FormLinkAction::Get:
        qCDebug(lcEngineView) << "submits" << aAction.URI;
        static_cast<void>(FollowLink({aAction.URI, aAction.Target, true, false}));
        break;
    case FormLinkAction::Post:
        // A new tab takes only the address; the data goes where the page itself loads it.
        qCDebug(lcEngineView) << "posts to" << aAction.URI;
        // The whole action goes along as the last field, where LoadDocument finds the form's data,
        // content type and code page.
        static_cast<void>(FollowLink({aAction.URI, aAction.Target, true, false, &aAction}));
        break;
    default:
        break;
    }
}

// ---- Queries ----

bool THTMLDocPanel::ShowDevHelper(int32_t aDocID, int32_t aInternalID, int32_t aLineID, float aLeft) {
    // Looks up a page's own document only. The id of a document inside a frame gives false, which
    // HandleMessage uses to show the page that holds the frame.
    if (DocumentOfID(aDocID) == nullptr)
        return false;
    FDevHelper->ShowDevHelper(aDocID, aInternalID, aLineID, aLeft);
    return true;
}

// Uses the full sheet, margins included. A4 in points, 595 by 842, becomes 793 by 1123: 595 * 96 /
// 72 is 793.3 and 842 * 96 / 72 is 1122.7, both rounded.
QSize THTMLDocPanel::PageSizeOf(const QPrinter& aPrinter) {
    // CSS pixels are 96 to the inch, points 72.
    const QSizeF points = aPrinter.pageLayout().fullRect(QPageLayout::Point).size();
    return {qRound(points.width() * 96.0 / 72.0), qRound(points.height() * 96.0 / 72.0)};
}

bool THTMLDocPanel::Print(std::unique_ptr<QPrinter> aPrinter, const TPrintSettings& aSettings) {
    TDocument* document = Document();
    // A set FPrinter marks a print run in progress, so a second one is refused until
    // HostPrinterStatus has ended the first.
    if (document == nullptr || aPrinter == nullptr || FPrinter != nullptr)
        return false;
    // Without a range of its own, the run prints the pages the print dialog chose.
    TPrintSettings settings = aSettings;
    // Qt reports 0 for fromPage when no range was chosen. A dialog range of 2 to 4 is copied here,
    // while a range already in the settings wins.
    if (settings.PrintFrom <= 0 && settings.PrintTo <= 0 && aPrinter->fromPage() > 0) {
        settings.PrintFrom = aPrinter->fromPage();
        settings.PrintTo = aPrinter->toPage();
    }
    // The pages are pictures at the printer's dots, up to a bound on the memory one page takes.
    settings.Resolution = std::min(aPrinter->resolution(), MaxPrintResolution);
    // Stored before the document starts, because HostPrintPage needs FPrinter for the first page.
    // A failed start takes it back, or later runs would be refused.
    FPrinter = std::move(aPrinter);
    if (document->StartPrinting(settings))
        return true;
    FPrinter.reset();
    return false;
}

bool THTMLDocPanel::ViewSource() {
    TDocument* document = Document();
    // Just asks the engine thread; the text comes back later with HostSource. True means the
    // request was posted. ViewServerInfo works the same way with HostServerInfo.
    return document != nullptr && document->PostCommand(DocCommand::ViewSource);
}

bool THTMLDocPanel::ViewServerInfo() {
    TDocument* document = Document();
    return document != nullptr && document->PostCommand(DocCommand::ServerInfo);
}

bool THTMLDocPanel::InspectShownDocument() {
    TDocument* document = Document();
    if (document == nullptr)
        return false;
    // The HTML element is numbered right after the document.
    return ShowDevHelper(document->DocID(), 2, 0, 0);
}

// Null when the selected page has no history and when its current entry is empty or had its
// document dropped, so each caller has to test. The history owns the result.
TDocument* THTMLDocPanel::Document() {
    TDocHistory* history = SelectedHistory();
    return history != nullptr ? history->Current().Document() : nullptr;
}

QImage THTMLDocPanel::FavIcon(int32_t aPageID) {
    TDocHistory* history = FHistories.Find(aPageID);
    const TDocument* document = history != nullptr ? history->Current().Document() : nullptr;
    return document != nullptr ? document->FavIcon() : QImage();
}

uint64_t THTMLDocPanel::FavIconHash(int32_t aPageID) {
    TDocHistory* history = FHistories.Find(aPageID);
    const TDocument* document = history != nullptr ? history->Current().Document() : nullptr;
    return document != nullptr ? document->FavIconHash() : 0;
}

QString THTMLDocPanel::DocumentURI() {
    TDocHistory* history = SelectedHistory();
    return history != nullptr ? history->Current().URI : QString();
}

QString THTMLDocPanel::DocumentTitle() {
    const TDocument* document = Document();
    return document != nullptr ? document->Title() : QString();
}

// Reads a flag that LoadDocument sets and that HostProcessed, HostError and StopLoading clear.
bool THTMLDocPanel::Loading() {
    TDocHistory* history = SelectedHistory();
    return history != nullptr && history->Current().ButtonBarIsLoading;
}

QImage THTMLDocPanel::Snapshot() {
    // Gives a null image when the buffer stays locked for the whole of PaintWait.
    if (!FBufferMutex.try_lock_for(PaintWait))
        return {};
    // adopt_lock hands the lock gained above to the guard, which then just releases it.
    const std::unique_lock guard(FBufferMutex, std::adopt_lock);
    // The buffer can differ in size from the widget, so the copy is cut to what both cover.
    return FBuffer.copy(0, 0, std::min(FBuffer.width(), width()), std::min(FBuffer.height(), height()));
}

// Finds a page's document in any history, shown or not. Documents inside frames are not found;
// HandleMessage uses EntryKnowingDocID for those.
TDocument* THTMLDocPanel::DocumentOfID(int32_t aDocID) {
    TDocInfo* entry = FHistories.EntryOfDocID(aDocID);
    return entry != nullptr ? entry->Document() : nullptr;
}

bool THTMLDocPanel::IsShownDocID(int32_t aDocID) {
    const TDocument* shown = Document();
    return shown != nullptr && shown->DocID() == aDocID;
}

void THTMLDocPanel::ShowDropDown(TDocument& aDocument, int32_t aDocID, uint32_t aPoint) {
    const std::unique_ptr<TComboBoxItem> tree = aDocument.TakeComboBoxTree();
    if (tree == nullptr)
        return;
    // A member and not a local, because popup returns at once and the menu must live until the
    // user chooses. Assigning it also destroys the menu of an earlier drop-down.
    FDropDownMenu = std::make_unique<QMenu>(this);
    FillDropDownMenu(*FDropDownMenu, *tree, [this, aDocID](TDropDownChoice aChoice) {
        // The document may have gone while the menu was open.
        TDocument* document = DocumentOfID(aDocID);
        if (document == nullptr)
            return;
        uint32_t wParam = 0;
        uint32_t lParam = 0;
        // The choice is squeezed into two 32-bit numbers, the form in which SelectedOption takes
        // it.
        PackDropDownChoice(aChoice, wParam, lParam);
        document->SelectedOption(wParam, lParam);
    });
    // The point arrives in device pixels, x in the low and y in the high word, both signed.
    // 0x00C80064 is (100, 200), which at a pixel ratio of 2 becomes (50, 100) in the widget.
    const QPointF device(static_cast<int16_t>(aPoint & 0xFFFF), static_cast<int16_t>(aPoint >> 16));
    FDropDownMenu->popup(mapToGlobal((device / devicePixelRatioF()).toPoint()));
}

// ---- Search and the context menu ----

bool THTMLDocPanel::SearchText(bool aNewSearch) {
    TDocument* document = Document();
    if (document == nullptr)
        return false;
    // Asks for a new search, and also for a repeated one while there is no text yet. With "tree"
    // as the last search, F3 goes on without asking. A cancelled box leaves the earlier text in
    // place.
    if ((aNewSearch || FLastSearch.isEmpty()) && FEvents.OnAskSearchText) {
        qCDebug(lcEngineView) << "asks for a search";
        QString text = FLastSearch;
        if (FEvents.OnAskSearchText(text))
            FLastSearch = text;
    }
    // The key goes to the page whatever the box answered; without a search text it finds nothing.
    document->SetSearchText(FLastSearch);
    // The same code VirtualKeyOf gives for F3. It is posted by hand because keyPressEvent turns
    // both search shortcuts into a call of this method and does not pass the key itself on.
    constexpr plat::WPARAM F3 = 0x72;
    return PostToDocument(DocInputMsg::KeyDown, F3, static_cast<plat::LPARAM>(DocInput::PackKeyData(1, {})));
}

void THTMLDocPanel::ShowContextMenu(TDocument& aDocument, int32_t aDocID, uint32_t aFlags) {
    const TDocContextMenu::TShape shape {.InsideBrowserTab = FConfig.InsideBrowserTab,
                                         .DeveloperTools = FConfig.DeveloperTools,
                                         .AskForDownloadDir = FConfig.AskForDownloadDir,
                                         .ServerInfo = true,
                                         .DocRefreshSwitch = static_cast<bool>(FEvents.OnAllowDocRefresh)};
    // Taken from the document now and copied into each item's handler, which runs later, when the
    // document may have changed or gone.
    const QString menuText = aDocument.TakeMenuText();
    FContextMenu = std::make_unique<QMenu>(this);
    for (const TDocMenuItem item : TDocContextMenu::Items(aFlags, shape)) {
        if (TDocContextMenu::IsSeparator(item)) {
            FContextMenu->addSeparator();
            continue;
        }
        const int32_t number = TDocContextMenu::TextNumberOf(item, shape.AskForDownloadDir);
        QString caption = number > 0 && FEvents.Text ? FEvents.Text(number) : QString();
        // Covers a host without a text callback, an item without a text number and a text that
        // came back empty.
        if (caption.isEmpty())
            caption = TDocContextMenu::DefaultCaption(item, shape.AskForDownloadDir);
        QAction* action = FContextMenu->addAction(caption, this, [this, item, aDocID, menuText] {
            // Qt calls this from its event loop, which exceptions must not pass through, so they
            // are logged and end here.
            try {
                RunMenuItem(item, aDocID, menuText);
            } catch (...) {
                plat::LogSwallowedError(lcEngineView());
            }
        });
        if (item == TDocMenuItem::AllowDocRefresh) {
            action->setCheckable(true);
            // The mark is read from the settings each time the menu is built; RunMenuItem flips
            // the setting when the item is chosen.
            action->setChecked(FConfig.AllowDocRefresh);
        }
    }
    qCDebug(lcEngineView).nospace() << "context menu 0x" << Qt::hex << aFlags;
    FContextMenu->popup(QCursor::pos());
}

// Items that concern the host or the panel are handled here and return. The rest leave the switch
// and go to the engine thread as a command. aMenuText is what the document gave when the menu
// opened.
void THTMLDocPanel::RunMenuItem(TDocMenuItem aItem, int32_t aDocID, const QString& aMenuText) {
    qCDebug(lcEngineView) << "menu item" << static_cast<int>(aItem);
    switch (aItem) {
    case TDocMenuItem::SearchInPage:
        static_cast<void>(SearchText(true));
        return;
    case TDocMenuItem::Print:
        if (FEvents.OnPrint)
            FEvents.OnPrint();
        return;
    case TDocMenuItem::AllowDocRefresh:
        FConfig.AllowDocRefresh = !FConfig.AllowDocRefresh;
        if (FEvents.OnAllowDocRefresh)
            FEvents.OnAllowDocRefresh(FConfig.AllowDocRefresh);
        return;
    case TDocMenuItem::ViewDownloads:
        if (FEvents.OnViewDownloads)
            FEvents.OnViewDownloads();
        return;
    case TDocMenuItem::SearchInternet:
        if (!aMenuText.isEmpty() && FEvents.OnSearchInternet)
            FEvents.OnSearchInternet(aMenuText);
        return;
    case TDocMenuItem::GoTo: {
        // The text is whatever the page had under the menu, so it must first become a complete
        // address that may open in a tab. A tab in the background is preferred, with a normal one
        // as the fallback.
        const QString uri = NormalizeURI(aMenuText);
        if (!uri.isEmpty() && TLinkAddressRules::MayOpenInNewTab(uri)) {
            if (FEvents.OnOpenBackgroundTab)
                FEvents.OnOpenBackgroundTab(uri);
            else if (FEvents.OnOpenNewTab)
                FEvents.OnOpenNewTab(uri);
        }
        return;
    }
    case TDocMenuItem::SendEmail: {
        QString address = aMenuText.trimmed();
        if (!address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
            address.prepend(QStringLiteral("mailto:"));
        // The desktop's mail program writes it, once the user agreed to start it.
        if (!aMenuText.trimmed().isEmpty() && FEvents.OnOutsideScheme)
            FEvents.OnOutsideScheme(address);
        return;
    }
    default:
        break;
    }
    const int32_t command = TDocContextMenu::CommandOf(aItem);
    if (command == 0)
        return;
    // A paste reads the clipboard as it is now.
    if (TDocument* document = Document(); document != nullptr && command == DocCommand::Paste)
        document->SetClipboardCopy(QGuiApplication::clipboard()->text());
    // Posted to the shown page's thread but with the id the menu was opened for, which can be that
    // of a page in one of its frames.
    PostToDocument(DocMsg::Command, static_cast<plat::WPARAM>(aDocID), static_cast<plat::LPARAM>(command));
}

// ---- Documents' messages ----

plat::LRESULT THTMLDocPanel::HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // Each message carries the sender's id in aWParam. An id that belongs to no history, as after
    // its page was removed, is ignored with 0. The result has a meaning for HostPrintPage and
    // HostChooseFile; other messages return 0. The catch at the end keeps exceptions from leaving
    // through the message receiver.
    try {
        const auto docID = static_cast<int32_t>(aWParam);
        int32_t pageID = 0;
        // A frame's page speaks through the document that holds it.
        TDocInfo* entry = FHistories.EntryKnowingDocID(docID, &pageID);
        TDocument* document = entry != nullptr ? entry->Document() : nullptr;
        if (document == nullptr)
            return 0;
        // shown is true when the sender itself is the page on view; shownPage is also true when
        // the sender sits in a frame of that page. The context menu and the inspector go by the
        // second.
        const bool shown = IsShownDocID(docID);
        const bool shownPage = document == Document();
        switch (aMsg) {
        case DocMsg::HostDraw:
            document->StartDrawing(docID, shown);
            break;
        case DocMsg::HostDrawn:
            if (shown)
                update();
            // Sent for a hidden page as well; being shown decides only about the repaint.
            document->Refreshed(docID);
            break;
        case DocMsg::HostFirstScreen:
            if (shown)
                update();
            break;
        case DocMsg::HostIdle:
            // The counterpart of LoadStarted in LoadDocument. A load that fails reports HostError
            // instead, so that case calls it too.
            FReaper.LoadEnded();
            if (shown && FEvents.OnIdle)
                FEvents.OnIdle();
            break;
        case DocMsg::HostFavIcon:
            if (FEvents.OnFavIconChanged)
                FEvents.OnFavIconChanged();
            break;
        case DocMsg::HostNotAPage:
            if (aLParam == 3 && entry != nullptr && FEvents.OnOpenMedia) {
                // The media player plays it; the page before stays.
                const TDocument::TMediaHandOff handOff = document->MediaHandOff();
                const QString uri = entry->URI;
                qCDebug(lcEngineView) << "plays" << uri << "of type" << handOff.ContentType
                                      << (handOff.Playlist.isEmpty() ? "as a stream" : "as a play list");
                DropDownloadedPage(pageID, docID);
                FEvents.OnOpenMedia({.URI = uri,
                                     .ContentType = handOff.ContentType,
                                     .Playlist = handOff.Playlist,
                                     .FromPage = true});
            } else if (aLParam >= 1 && aLParam <= 3)
                DropDownloadedPage(pageID, docID);
            break;
        case DocMsg::HostError:
            FReaper.LoadEnded();
            entry->ButtonBarIsLoading = false;
            if (FEvents.OnError)
                FEvents.OnError(static_cast<int32_t>(aLParam));
            break;
        case DocMsg::HostProgress:
            // Both halves count from zero, completed in the high word and total in the low one:
            // 0x00040009 reads as 5 of 10.
            entry->CompletedResources = static_cast<int32_t>((aLParam >> 16) & 0xFFFF) + 1;
            entry->TotalResources = static_cast<int32_t>(aLParam & 0xFFFF) + 1;
            if (shown && FEvents.OnStatus)
                FEvents.OnStatus(entry->CompletedResources, entry->TotalResources);
            break;
        case DocMsg::HostDropDown:
            if (shown)
                ShowDropDown(*document, docID, static_cast<uint32_t>(aLParam));
            break;
        case DocMsg::HostPrintPage: {
            // The printer is the interface thread's: each page goes onto it here, while the
            // document waits.
            const auto* run = reinterpret_cast<const TPrintedPages*>(aLParam);
            // Without a printer or a page the 0 tells the document that nothing was printed.
            if (FPrinter == nullptr || run == nullptr)
                return 0;
            // Made with the first page and kept for the following ones; HostPrinterStatus ends it.
            if (FPrintRun == nullptr)
                FPrintRun = std::make_unique<TDocPrinter>(*FPrinter);
            return FPrintRun->PrintPage(*run) ? 1 : 0;
        }
        case DocMsg::HostPrinterStatus:
            // Status 1 leaves the run as it is. Any other value ends it, and 2 is the one that can
            // count as printed.
            if (aLParam == 1 || FPrinter == nullptr)
                break;
            {
                // End is called for failed runs too, and a failure in it turns a status of 2 into
                // not printed. A run that never got a page has nothing to end.
                const bool ended = FPrintRun == nullptr || FPrintRun->End();
                const bool printed = aLParam == 2 && ended;
                // The run works on the printer by reference, so it has to go first. Both are gone
                // before OnPrinted is called, which lets the host start another print from there.
                FPrintRun.reset();
                FPrinter.reset();
                qCDebug(lcEngineView) << "print run of document" << docID << (printed ? "printed" : "failed");
                if (FEvents.OnPrinted)
                    FEvents.OnPrinted(printed);
            }
            break;
        case DocMsg::HostSource: {
            QString source;
            // Nothing is shown when the document has no source to hand over.
            if (document->TakeSource(source) && FEvents.OnShowSource)
                FEvents.OnShowSource(source, document->URIText());
            break;
        }
        case DocMsg::HostServerInfo: {
            TPageServerInfo info;
            if (!document->TakeServerInfo(info))
                break;
            // Keeps a single window: the earlier one is deleted before its successor is made.
            // Deleting a null pointer does nothing, so the first time needs no test.
            delete FServerInfoWindow.data();
            auto* window = new TServerInfoDialog(info, this);
            window->setAttribute(Qt::WA_DeleteOnClose);
            FServerInfoWindow = window;
            window->open();
            qCDebug(lcEngineView) << "server information of" << info.URI << "shown, server"
                                  << info.Server.SoftwareName;
            break;
        }
        case DocMsg::HostPageFacts:
            // Two independent bits: 1 for feed links, 2 for a secure protocol, so 3 sets both
            // flags.
            entry->HasFeedLinks = (aLParam & 1) != 0;
            entry->SecureProtocol = (aLParam & 2) != 0;
            if (shown && FEvents.OnPageFacts)
                FEvents.OnPageFacts();
            break;
        case DocMsg::HostParsing:
            // From here the entry carries the document's own address, which replaces the one the
            // load was asked for and serves a later reload or return to this step.
            entry->URI = document->URIText();
            entry->ButtonBarURI = entry->URI;
            if (shown && FEvents.OnRefreshDocURI)
                FEvents.OnRefreshDocURI();
            break;
        case DocMsg::HostLinkAction: {
            const TLinkActionInfo action = document->TakeLinkAction();
            // A refresh is bound to the entry it came from, so it gets the entry and page id.
            // Other link actions act on the selected page.
            if (action.LinkAction == LinkAction::Refresh)
                RefreshPage(pageID, *entry, action);
            else
                CarryOutLinkAction(action);
            break;
        }
        case DocMsg::HostPointer:
            if (shown)
                setCursor(aLParam == 1   ? Qt::BusyCursor
                          : aLParam == 2 ? Qt::IBeamCursor
                          : aLParam == 3 ? Qt::PointingHandCursor
                          : aLParam == 4 ? Qt::SizeFDiagCursor
                                         : Qt::ArrowCursor);
            break;
        case DocMsg::HostContextMenu:
            if (shownPage)
                ShowContextMenu(*document, docID, static_cast<uint32_t>(aLParam));
            break;
        case DocMsg::HostInspectNode:
            // The inspector knows the tab's pages; a frame's page shows as the page that holds it.
            if (shownPage && !ShowDevHelper(docID, static_cast<int32_t>(aLParam), 0, 0))
                static_cast<void>(InspectShownDocument());
            break;
        case DocMsg::HostSearchResult:
            qCDebug(lcEngineView) << "search of" << FLastSearch << (aLParam != 0 ? "found" : "not found");
            if (shown && FEvents.OnSearchResult)
                FEvents.OnSearchResult(aLParam != 0);
            break;
        case DocMsg::HostFocusLeaves:
            if (shown && FEvents.OnFocusLeaves)
                FEvents.OnFocusLeaves();
            break;
        case DocMsg::HostChooseFile:
            // aLParam is the address of the sender's string, which must stay alive until this call
            // has returned.
            return ChooseFile(reinterpret_cast<QString*>(aLParam)) ? 1 : 0;
        case DocMsg::HostProcessed:
            // Also for a page left while it loaded, which is not loading when it is shown again.
            entry->ButtonBarIsLoading = false;
            qCDebug(lcEngineView) << "laid out" << entry->URI;
            if (shown && FEvents.OnDocProcessed)
                FEvents.OnDocProcessed();
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcEngineView());
    }
    return 0;
}

QString THTMLDocPanel::DroppedFile(const QMimeData* aData) const {
    if (aData == nullptr || !FEvents.OnDropFile || !aData->hasUrls())
        return {};
    // Read once: a drag from another program fetches the list again on each call, and a second
    // fetch can come back empty.
    const QList<QUrl> urls = aData->urls();
    if (urls.isEmpty())
        return {};
    // Only the first of several dropped items counts, and a folder or a remote address gives the
    // empty string. Without an OnDropFile callback the drop is refused earlier, so dropEvent can
    // call it without a test.
    const QUrl& url = urls.front();
    return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile() ? url.toLocalFile() : QString();
}

void THTMLDocPanel::dragEnterEvent(QDragEnterEvent* aEvent) {
    if (!DroppedFile(aEvent->mimeData()).isEmpty())
        aEvent->acceptProposedAction();
}

// Qt asks again while the drag moves over the widget, so the same test has to be answered here as
// on entering.
void THTMLDocPanel::dragMoveEvent(QDragMoveEvent* aEvent) {
    if (!DroppedFile(aEvent->mimeData()).isEmpty())
        aEvent->acceptProposedAction();
}

void THTMLDocPanel::dropEvent(QDropEvent* aEvent) {
    const QString file = DroppedFile(aEvent->mimeData());
    if (file.isEmpty())
        return;
    aEvent->acceptProposedAction();
    qCDebug(lcEngineView) << "opens the dropped file" << file;
    FEvents.OnDropFile(file);
}

bool THTMLDocPanel::ChooseFile(QString* aPath) {
    QString path;
    // Writes to aPath only after the host has chosen an existing file. A cancelled box or a path
    // that is no file leaves the sender's string as it was.
    if (aPath == nullptr || !FEvents.OnChooseFile || !FEvents.OnChooseFile(path) || !QFileInfo(path).isFile())
        return false;
    qCDebug(lcEngineView) << "a file input takes" << path;
    *aPath = path;
    return true;
}

// ---- Showing ----

void THTMLDocPanel::ShowDocument(TDocument* aDocument) {
    // A document that ended in an error is shown as a blank window, like no document.
    if (aDocument == nullptr || aDocument->DocStatus() == DocStatus::ERROR) {
        ClearBackBuffer();
        return;
    }
    const QSize viewport(aDocument->Viewport().DeviceWidth(), aDocument->Viewport().DeviceHeight());
    // resizeEvent informs just the page on view, so a page that was hidden during a resize still
    // has the old size. The mismatch shows that here and has it laid out anew; otherwise drawing
    // is enough.
    if (viewport != QSize(FViewWidth.load(), FViewHeight.load()))
        aDocument->SetDocStatus_RESIZING();
    else
        aDocument->SetDocStatus_DRAWING();
}

void THTMLDocPanel::ClearBackBuffer() {
    // Gives up when a document holds the buffer longer than PaintWait; the old picture then stays.
    if (!FBufferMutex.try_lock_for(PaintWait))
        return;
    {
        // The inner block ends the lock before update, as the paint takes the mutex itself.
        const std::unique_lock guard(FBufferMutex, std::adopt_lock);
        FBuffer.fill(Qt::white);
    }
    update();
}

void THTMLDocPanel::paintEvent(QPaintEvent* /*aEvent*/) {
    QPainter painter(this);
    // A document that is drawing keeps the window as it was; its drawn message paints again.
    if (!FBufferMutex.try_lock_for(PaintWait))
        return;
    const std::unique_lock guard(FBufferMutex, std::adopt_lock);
    // Drawn unscaled from the top left corner.
    painter.drawImage(0, 0, FBuffer);
}

void THTMLDocPanel::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    const QSize size(std::max(width(), 1), std::max(height(), 1));
    // The buffer follows the panel rather than the largest window, so a tab holds no more than it shows.
    if (FBufferMutex.try_lock_for(std::chrono::milliseconds(500))) {
        const std::unique_lock guard(FBufferMutex, std::adopt_lock);
        // The image is swapped under the lock because a document may be drawing into it. Its
        // address does not change, so the pointer the document holds stays good.
        if (FBuffer.size() != size) {
            QImage grown(size, QImage::Format_ARGB32_Premultiplied);
            grown.fill(Qt::white);
            // The old picture is carried over, so the window does not turn white until the page
            // has redrawn. The unnamed painter ends with this statement and no longer holds the
            // image when it is assigned.
            QPainter(&grown).drawImage(0, 0, FBuffer);
            FBuffer = grown;
        }
    }
    // Stored before the document hears of the resize, since it reads the new size through
    // ViewPortSize.
    FViewWidth = size.width();
    FViewHeight = size.height();
    if (TDocument* document = Document())
        document->SetDocStatus_RESIZING();
}

// ---- Input ----

bool THTMLDocPanel::PostToDocument(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // False when there is no document, when its engine thread has no id yet and when the posting
    // fails. Most callers ignore that; keyPressEvent uses it to give up the focus.
    const TDocument* document = Document();
    return document != nullptr && document->EngineThreadID() != 0 &&
           plat::PostThreadMessage(document->EngineThreadID(), aMsg, aWParam, aLParam);
}

void THTMLDocPanel::mousePressEvent(QMouseEvent* aEvent) {
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    const QPoint at = aEvent->position().toPoint();
    const auto point = static_cast<plat::LPARAM>(DocInput::PackPoint(at.x(), at.y()));
    const plat::WPARAM modifiers = DocInput::PointerModifiers(aEvent->modifiers());
    // A right click is only that: a press of the left button as well would keep a frame holding
    // the pointer, as if dragging, until a release that never comes.
    if (aEvent->button() == Qt::RightButton) {
        PostToDocument(DocInputMsg::RightButtonDown, modifiers, point);
        return;
    }
    if (aEvent->button() != Qt::LeftButton)
        return;
    // The page's size grip sizes the window from its bottom-right corner.
    const TDocument* document = Document();
    // On the grip the press goes to the window system and not to the page. windowHandle is null
    // for a window without a native one, and the press then goes to the page.
    if (document != nullptr && document->OnSizeGrip(at) && window()->windowHandle() != nullptr)
        window()->windowHandle()->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
    else
        PostToDocument(DocInputMsg::LeftButtonDown, modifiers, point);
}

void THTMLDocPanel::mouseReleaseEvent(QMouseEvent* aEvent) {
    if (aEvent->button() != Qt::LeftButton)
        return;
    const QPoint at = aEvent->position().toPoint();
    PostToDocument(DocInputMsg::LeftButtonUp, DocInput::PointerModifiers(aEvent->modifiers()),
                   static_cast<plat::LPARAM>(DocInput::PackPoint(at.x(), at.y())));
}

void THTMLDocPanel::mouseMoveEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    PostToDocument(DocInputMsg::MouseMove, DocInput::PointerModifiers(aEvent->modifiers()),
                   static_cast<plat::LPARAM>(DocInput::PackPoint(at.x(), at.y())));
}

// Qt sends this event in place of the second press of a double click, so the page gets DoubleClick
// there and no second LeftButtonDown.
void THTMLDocPanel::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    PostToDocument(DocInputMsg::DoubleClick, 0,
                   static_cast<plat::LPARAM>(DocInput::PackPoint(at.x(), at.y())));
}

void THTMLDocPanel::wheelEvent(QWheelEvent* aEvent) {
    // Qt gives the angle in eighths of a degree, 120 for one notch of a common wheel. A tilt in
    // both directions posts two messages.
    const QPoint delta = aEvent->angleDelta();
    if (delta.y() != 0)
        PostToDocument(DocInputMsg::WheelVertical, 0, static_cast<plat::LPARAM>(delta.y()));
    if (delta.x() != 0)
        PostToDocument(DocInputMsg::WheelHorizontal, 0, static_cast<plat::LPARAM>(delta.x()));
    // Accepted even without a document, so that a parent widget does not scroll instead.
    aEvent->accept();
}

// Sorts a key in steps: searching and printing first, then the host's shortcuts, then the page. A
// page key goes out as KeyDown and, when it types something, as a Character message after that.
void THTMLDocPanel::keyPressEvent(QKeyEvent* aEvent) {
    const TDocShortcut shortcut = ShortcutOfKey(aEvent->key(), aEvent->modifiers());
    // Finding and printing are the window's own; the other shortcuts are the host's.
    if (shortcut == TDocShortcut::SearchNew || shortcut == TDocShortcut::SearchNext) {
        static_cast<void>(SearchText(shortcut == TDocShortcut::SearchNew));
        aEvent->accept();
        return;
    }
    if (shortcut == TDocShortcut::Print) {
        if (Document() != nullptr && FEvents.OnPrint)
            FEvents.OnPrint();
        aEvent->accept();
        return;
    }
    // Swallowed even when the host has no callback, so a browser command does not reach the page
    // by accident.
    if (shortcut != TDocShortcut::None) {
        if (FEvents.OnShortcut)
            FEvents.OnShortcut(shortcut);
        aEvent->accept();
        return;
    }
    const auto keyData = static_cast<plat::LPARAM>(
        DocInput::PackKeyData(static_cast<uint32_t>(aEvent->count()), aEvent->modifiers()));
    // A paste in the page reads the clipboard as it is now.
    if (TDocument* document = Document();
        document != nullptr && aEvent->modifiers().testFlag(Qt::ControlModifier))
        document->SetClipboardCopy(QGuiApplication::clipboard()->text());
    const bool posted = PostToDocument(DocInputMsg::KeyDown, DocInput::VirtualKeyOf(aEvent->key()), keyData);
    // Remembered under Qt's key number, for keyReleaseEvent to tell which releases belong to the
    // page.
    FPressedKeys.insert(aEvent->key());
    // Starts as true so that a key without text, such as an arrow, does not look like a failed
    // character.
    bool typed = true;
    // Enter types a carriage return, the hard line break of a text area; an INPUT ignores it.
    const bool enter = (aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter) &&
                       !aEvent->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    // Asked before the text, because the carriage return is not printable and would fail the test
    // below. The same test keeps Ctrl+C, whose text is a control character, from typing anything.
    if (enter)
        typed = PostToDocument(DocInputMsg::Character, u'\r', keyData);
    else if (!aEvent->text().isEmpty() && aEvent->text().front().isPrint())
        typed = PostToDocument(DocInputMsg::Character, aEvent->text().front().unicode(), keyData);
    // The focus is given up when a Tab or a typed character could not be delivered, for instance
    // when no page is loaded. Other undelivered keys change nothing.
    if ((!posted && aEvent->key() == Qt::Key_Tab) || !typed) {
        if (FEvents.OnFocusLeaves)
            FEvents.OnFocusLeaves();
    }
    aEvent->accept();
}

void THTMLDocPanel::keyReleaseEvent(QKeyEvent* aEvent) {
    // Only the release of a key the page saw pressed: the Enter that picks a drop-down's choice is
    // pressed in the menu and may be released here, where it would open the menu again.
    if (!aEvent->isAutoRepeat() && !FPressedKeys.remove(aEvent->key()))
        return;
    PostToDocument(DocInputMsg::KeyUp, DocInput::VirtualKeyOf(aEvent->key()),
                   static_cast<plat::LPARAM>(DocInput::PackKeyData(1, aEvent->modifiers())));
}

void THTMLDocPanel::focusOutEvent(QFocusEvent* aEvent) {
    QWidget::focusOutEvent(aEvent);
    // Keys still held are released in another window, and their entries would let a later,
    // unrelated release through to the page.
    FPressedKeys.clear();
    PostToDocument(DocInputMsg::FocusLost, 0, 0);
}

void THTMLDocPanel::enterEvent(QEnterEvent* aEvent) {
    QWidget::enterEvent(aEvent);
    const QPoint at = aEvent->position().toPoint();
    PostToDocument(DocInputMsg::MouseEnter, 0,
                   static_cast<plat::LPARAM>(DocInput::PackPoint(at.x(), at.y())));
}

void THTMLDocPanel::leaveEvent(QEvent* aEvent) {
    QWidget::leaveEvent(aEvent);
    PostToDocument(DocInputMsg::MouseLeave, 0, 0);
}

bool THTMLDocPanel::focusNextPrevChild(bool /*aNext*/) {
    // False tells Qt that the focus did not move, so Tab and Shift+Tab arrive in keyPressEvent and
    // the page can use them for its own fields.
    return false;
}
