/*
 * Turns host calls into actions on a Qt WebEngine page held only by the weak pointer FPage, so the
 * methods test it first and without a page do nothing or answer null, false or 0. Wrappers for the
 * browser, the request context and the history entries are made afresh at each call. Find results
 * and file dialogs report after the call has returned, so their callbacks look again at what still
 * exists. Developer tools have no field here: the inspected page itself remembers its tools page,
 * and showing, closing and querying them go through that link.
 */
#include "platform/cef/CefBrowserHostRef.h"

#include <cmath>

#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QWebEngineFindTextResult>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include "platform/cef/CefBrowserRef.h"
#include "platform/cef/CefDownloadOrigin.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/CustomClientHandler.h"
#include "platform/cef/CustomFindHandler.h"
#include "platform/cef/CustomLifeSpanHandler.h"

namespace plat {
namespace {

constexpr double ZoomBase = 1.2;
constexpr QSize DevToolsWindowSize {900, 600};

// Builds one entry from Qt's history item plus what only the page knows. The transition type and
// HTTP status are the page's last ones, so they are used just for the current item; another item
// gets TT_LINK and status 0. An invalid item still gives an entry, with Valid false and a null
// SSLStatus.
ICefNavigationEntry EntryOf(const TCefWebPage& aPage, const QWebEngineHistoryItem& aItem, bool aCurrent) {
    const QUrl url = aItem.url();
    ICefSSLStatus status;
    if (aItem.isValid()) {
        const bool secure = TCefSSLStatus::IsSecureScheme(url);
        TCefWebPage::TAcceptedCertificate accepted;
        // The accepted certificate is looked up by host and port, with 443 filled in when the
        // address names no port: host shop.test gives the key shop.test:443. For an insecure
        // scheme the default certificate values stand.
        if (secure)
            accepted = aPage.AcceptedCertificate(QStringLiteral("%1:%2").arg(url.host()).arg(url.port(443)));
        status = std::make_shared<TCefSSLStatus>(secure, accepted.CertStatus, accepted.Chain);
    }
    return std::make_shared<TCefNavigationEntry>(
        TCefNavigationEntry::TValues {.Valid = aItem.isValid(),
                                      .Url = url.toString(QUrl::FullyEncoded),
                                      .OriginalUrl = aItem.originalUrl().toString(QUrl::FullyEncoded),
                                      .Title = aItem.title(),
                                      .TransitionType = aCurrent ? aPage.LastTransitionType() : TT_LINK,
                                      .CompletionTime = aItem.lastVisited(),
                                      .HttpStatusCode = aCurrent ? aPage.LastHttpStatusCode() : 0,
                                      .SSLStatus = status});
}

} // namespace

// Two calls give different objects for the same browser, so compare them with IsSame and not by
// pointer.
ICefBrowser TCefBrowserHostRef::GetBrowser() const {
    if (FPage == nullptr)
        return nullptr;
    return std::make_shared<TCefBrowserRef>(FPage.data());
}

// Closes nothing itself: the request goes to the client's life-span handler, and without a client
// or handler it is dropped.
void TCefBrowserHostRef::CloseBrowser(bool aForceClose) {
    if (FPage != nullptr && FPage->Client() != nullptr && FPage->Client()->LifeSpanHandler() != nullptr)
        FPage->Client()->LifeSpanHandler()->RequestClose(aForceClose);
}

void TCefBrowserHostRef::SetFocus(bool aFocus) {
    // A page can exist without a view showing it, and then there is nothing to focus.
    QWebEngineView* view = FPage != nullptr ? QWebEngineView::forPage(FPage.data()) : nullptr;
    if (view == nullptr)
        return;
    if (aFocus)
        view->setFocus(Qt::OtherFocusReason);
    else
        view->clearFocus();
}

bool TCefBrowserHostRef::HasView() const {
    return FPage != nullptr && QWebEngineView::forPage(FPage.data()) != nullptr;
}

ICefRequestContext TCefBrowserHostRef::GetRequestContext() const {
    if (FPage == nullptr)
        return nullptr;
    return std::make_shared<TCefRequestContextRef>(FPage->profile());
}

double TCefBrowserHostRef::GetZoomLevel() const {
    if (FPage == nullptr)
        return 0;
    // The inverse of SetZoomLevel: a factor of 1.44 gives log(1.44) / log(1.2) = 2, and the
    // natural factor 1 gives 0.
    return std::log(FPage->zoomFactor()) / std::log(ZoomBase);
}

// Level 1 gives the factor 1.2, level 2 gives 1.44 and level -1 about 0.83. Qt accepts factors
// from 0.25 to 5, so levels from about -7.6 to 8.8 take effect.
void TCefBrowserHostRef::SetZoomLevel(double aZoomLevel) {
    if (FPage != nullptr)
        FPage->setZoomFactor(std::pow(ZoomBase, aZoomLevel));
}

void TCefBrowserHostRef::StartDownload(const QString& aUrl) {
    if (FPage == nullptr)
        return;
    TCefDownloadOrigin::Download(*FPage, QUrl(aUrl));
}

void TCefBrowserHostRef::Find(int32_t aIdentifier, const QString& aSearchText, bool aForward, bool aMatchCase,
                              bool) {
    // An empty text must not reach findText, where it would end the running search as StopFinding
    // does.
    if (FPage == nullptr || aSearchText.isEmpty())
        return;
    QWebEnginePage::FindFlags flags;
    if (!aForward)
        flags |= QWebEnginePage::FindBackward;
    if (aMatchCase)
        flags |= QWebEnginePage::FindCaseSensitively;
    // The result comes after this call has returned, when the page or this object may be gone, so
    // the callback holds its own weak pointer and does not touch this object.
    const QPointer<TCefWebPage> page = FPage;
    FPage->findText(aSearchText, flags, [page, aIdentifier](const QWebEngineFindTextResult& aResult) {
        // The client and its find handler are looked up when the result arrives, so a handler that
        // has been taken away meanwhile is simply not told.
        if (page != nullptr && page->Client() != nullptr && page->Client()->FindHandler() != nullptr)
            page->Client()->FindHandler()->FindResult(aIdentifier, aResult);
    });
}

void TCefBrowserHostRef::StopFinding(bool) {
    // An empty search ends the search and its highlighting.
    if (FPage != nullptr)
        FPage->findText(QString());
}

void TCefBrowserHostRef::ExitFullscreen() {
    if (FPage != nullptr)
        FPage->triggerAction(QWebEnginePage::ExitFullScreen);
}

void TCefBrowserHostRef::SetAudioMuted(bool aMute) {
    if (FPage != nullptr)
        FPage->setAudioMuted(aMute);
}

bool TCefBrowserHostRef::IsAudioMuted() const {
    return FPage != nullptr && FPage->isAudioMuted();
}

} // namespace plat

namespace plat {

// Returns at once: the dialog runs on its own and aCallback hears of the outcome later. Without a
// page no dialog opens and aCallback is not called.
void TCefBrowserHostRef::RunFileDialog(uint32_t aMode, const QString& aTitle, const QString& aDefaultFilePath,
                                       const QStringList& aAcceptFilters, int32_t aSelectedAcceptFilter,
                                       const TRunFileDialogCallback& aCallback) {
    if (FPage == nullptr)
        return;
    auto* dialog = new QFileDialog(QWebEngineView::forPage(FPage.data()), aTitle);
    // Nothing here keeps the dialog, so it has to delete itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The low bits of aMode name the kind of dialog and the rest are flags, so the mask comes
    // first. A kind without its own case opens a single existing file.
    switch (aMode & FILE_DIALOG_TYPE_MASK) {
    case FILE_DIALOG_OPEN_MULTIPLE:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case FILE_DIALOG_OPEN_FOLDER:
        dialog->setFileMode(QFileDialog::Directory);
        break;
    case FILE_DIALOG_SAVE:
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        // Qt asks before overwriting unless told not to, so the option is the reverse of the
        // prompt flag.
        dialog->setOption(QFileDialog::DontConfirmOverwrite, (aMode & FILE_DIALOG_OVERWRITEPROMPT_FLAG) == 0);
        break;
    default:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    }
    QStringList filters;
    for (const QString& filter : aAcceptFilters) {
        if (filter.startsWith(QLatin1Char('.')))
            filters.append(QLatin1Char('*') + filter);
        else if (filter.contains(QLatin1Char('/')) && !filter.contains(QLatin1Char('('))) {
            // A MIME type shows as its name and patterns; a family ("image/*") as itself, unfiltered.
            const QMimeType type = QMimeDatabase().mimeTypeForName(filter);
            filters.append(type.isValid() ? type.filterString() : filter + QStringLiteral(" (*)"));
        } else
            filters.append(filter);
    }
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        // A negative or too large index selects the first filter; the enclosing test makes sure
        // there is one.
        dialog->selectNameFilter(filters.value(aSelectedAcceptFilter, filters.first()));
    }
    if (!aDefaultFilePath.isEmpty()) {
        const QFileInfo file(aDefaultFilePath);
        dialog->setDirectory(file.absolutePath());
        if (!file.isDir())
            dialog->selectFile(file.fileName());
    }
    // The dialog is also the context of the connection, so the callback can't run once the dialog
    // is gone. The filters are captured by value because the local list ends with this call.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, filters, aCallback](int aResult) {
        if (!aCallback)
            return;
        // With no filters, or a selection not in the list, indexOf gives -1, which is reported as
        // 0. If two filters have the same text, the first one's index is reported.
        const auto filter =
            static_cast<int32_t>(std::max<qsizetype>(0, filters.indexOf(dialog->selectedNameFilter())));
        aCallback(filter, aResult == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
    dialog->open();
}

void TCefBrowserHostRef::ShowDevTools(const TCefWindowInfo& aWindowInfo, const QPoint&) {
    if (FPage == nullptr)
        return;
    // With tools already open, aWindowInfo is ignored and their existing view is brought to the
    // front.
    if (QWebEnginePage* open = FPage->devToolsPage()) {
        if (QWebEngineView* view = QWebEngineView::forPage(open)) {
            view->show();
            view->raise();
        }
        return;
    }
    // The tools' page goes with the inspected one at the latest.
    auto* tools = new QWebEnginePage(FPage->profile(), FPage.data());
    auto* view = new QWebEngineView(aWindowInfo.Parent);
    view->setPage(tools);
    // Embedded tools take the caller's name and bounds and go with the parent widget. A window of
    // its own is deleted on closing, which sets off the clean-up connected to destroyed below.
    if (aWindowInfo.Parent != nullptr) {
        view->setObjectName(aWindowInfo.WindowName);
        view->setGeometry(aWindowInfo.Bounds);
    } else {
        view->setAttribute(Qt::WA_DeleteOnClose);
        view->setWindowTitle(QStringLiteral("DevTools"));
        view->resize(DevToolsWindowSize);
    }
    const QPointer<TCefWebPage> inspected = FPage;
    // The view does not own the tools page, whose parent is the inspected page, so the page has to
    // be deleted when the view goes. The link is cut only if it still leads to these tools, since
    // others may have been opened meanwhile. With tools as the context, nothing runs if the page
    // went first.
    QObject::connect(view, &QObject::destroyed, tools, [inspected, tools] {
        if (inspected != nullptr && inspected->devToolsPage() == tools)
            inspected->setDevToolsPage(nullptr);
        tools->deleteLater();
    });
    FPage->setDevToolsPage(tools);
    view->show();
}

void TCefBrowserHostRef::CloseDevTools() {
    if (FPage == nullptr)
        return;
    QWebEnginePage* tools = FPage->devToolsPage();
    if (tools == nullptr)
        return;
    // Cut the link first: deletion happens later, and until then HasDevTools must answer false and
    // ShowDevTools must open new tools instead of raising the dying ones.
    FPage->setDevToolsPage(nullptr);
    // Deleting the view is enough when there is one, because its destroyed signal then deletes the
    // tools page.
    if (QWebEngineView* view = QWebEngineView::forPage(tools))
        view->deleteLater();
    else
        tools->deleteLater();
}

bool TCefBrowserHostRef::HasDevTools() const {
    return FPage != nullptr && FPage->devToolsPage() != nullptr;
}

ICefNavigationEntry TCefBrowserHostRef::GetVisibleNavigationEntry() const {
    if (FPage == nullptr)
        return nullptr;
    // With an empty history Qt gives an invalid item, so the result is an entry with Valid false,
    // not nullptr.
    return EntryOf(*FPage, FPage->history()->currentItem(), true);
}

void TCefBrowserHostRef::GetNavigationEntries(const TNavigationEntryVisitor& aVisitor,
                                              bool aCurrentOnly) const {
    if (FPage == nullptr || !aVisitor)
        return;
    QWebEngineHistory* history = FPage->history();
    // The list, the current index and the total are taken once, so a visitor that navigates does
    // not shift the walk under way.
    const QList<QWebEngineHistoryItem> items = history->items();
    const int current = history->currentItemIndex();
    const auto total = static_cast<int32_t>(items.size());
    for (int32_t i = 0; i < total; ++i) {
        // A visit to the current entry alone is numbered as a list of one: with five entries and
        // the current at index 3, the visitor gets index 0 of 1 here, but 3 of 5 in a full walk.
        if (aCurrentOnly && i != current)
            continue;
        // The page may go inside the visitor.
        const QPointer<TCefWebPage> page = FPage;
        if (!aVisitor(EntryOf(*FPage, items.at(i), i == current), i == current, aCurrentOnly ? 0 : i,
                      aCurrentOnly ? 1 : total) ||
            page == nullptr)
            return;
    }
}

} // namespace plat
