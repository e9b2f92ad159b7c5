/*
 * Turns a domain typed in the bar, or an address handed to the tab, into one load of the result
 * window below the bar. The Query button, Enter, OpenURI and the tab page's parameters all end in
 * QueryDomain, which composes the address and passes it to LoadPending; that one waits by timer
 * until the hub is ready. The result window answers through the callbacks set in BindResultPanel,
 * which drive the tab's status and turn a failed load into an error page. FPendingAddress holds a
 * query not yet started, FQueryAddress the one last started.
 */
#include "webtabs/lookup/LookupPanel.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubAccess.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "engine/document/Document.h"
#include "engine/document/DocumentHubLink.h"
#include "engine/view/DocPanel.h"
#include "i18n/TranslationsEx.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"
#include "webtabs/lookup/LookupTabsLog.h"

namespace {

// How often a query asked for before the hub was ready looks again.
constexpr int PendingRetryMs = 100;

// The domain and server an address names: "scheme://server/domain", or "scheme://domain" alone.
struct TLookupAddress {
    QString Server;
    QString Domain;
};

TLookupAddress ReadAddress(const QString& aAddress) {
    TURI uri;
    uri.SetURI(aAddress.trimmed());
    const QStringList& segments = uri.Segments();
    QString last;
    // Walks backwards, so that a trailing slash, which leaves a blank last segment, does not hide
    // the domain before it.
    for (qsizetype i = segments.size() - 1; i >= 0 && last.isEmpty(); --i)
        last = uri.GetDecodedSegment(i).trimmed();
    if (last.isEmpty())
        return {.Server = {}, .Domain = uri.DecodedHost()};
    const QString server =
        uri.Port() != 0 ? uri.DecodedHost() + u':' + QString::number(uri.Port()) : uri.DecodedHost();
    return {.Server = server, .Domain = last};
}

} // namespace

TLookupPanel::TLookupPanel(QWidget* aParent) : TTabContentsPanel(aParent) {
    FPendingTimer.setSingleShot(true);
    FPendingTimer.setInterval(PendingRetryMs);
    connect(&FPendingTimer, &QTimer::timeout, this, [this] { LoadPending(); });
}

// The destructor reaches this class's own DestroyObjects. A call after an earlier teardown is
// harmless: the QPointers are null by then.
TLookupPanel::~TLookupPanel() {
    DestroyObjects();
}

int TLookupPanel::Scaled(int aPixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int dpi = screen != nullptr ? qRound(screen->logicalDotsPerInch()) : 96;
    // Adding 48, half of 96, rounds to the nearest pixel: 3 at 120 dots per inch gives (360 + 48)
    // / 96 = 4, where plain division would give 3.
    return (aPixels * dpi + 48) / 96;
}

QString TLookupPanel::Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

void TLookupPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    FPanel = new QWidget(this);
    FPanel->setFocusPolicy(Qt::NoFocus);
    FDomainLbl = new QLabel(Text(89), FPanel);
    FDomainEdt = new QLineEdit(FPanel);
    FDomainEdt->setObjectName(QStringLiteral("DomainEdt"));
    FQueryBtn = new QToolButton(FPanel);
    FQueryBtn->setObjectName(QStringLiteral("QueryBtn"));
    FQueryBtn->setAutoRaise(true);
    FQueryBtn->setText(QStringLiteral("?"));
    FQueryBtn->setToolTip(Text(1151));
    connect(FQueryBtn, &QToolButton::clicked, this, [this] { QueryDomain(); });
    // Enter runs the query; the edit keeps no other use of it.
    connect(FDomainEdt, &QLineEdit::returnPressed, this, [this] { FQueryBtn->click(); });
    // The shared controls are made before this call, so a kind can rely on them when it adds its
    // own.
    CreateBarControls(FPanel);

    FResultPanel = new THTMLDocPanel(this);
    FResultPanel->setObjectName(QStringLiteral("ResultPanel"));
    if (auto* manager = dynamic_cast<TDownloadManager*>(DownloadManager())) {
        FHubLink = std::make_unique<TDocumentHubLink>(*manager);
        FResultPanel->SetHub(FHubLink.get());
    }
    BindResultPanel();
    setTabOrder(FDomainEdt, FResultPanel);
    FPanel->show();
    FResultPanel->show();
    // With a null event, resizeEvent does the first layout and leaves out the base class, which
    // has no event to handle.
    resizeEvent(nullptr);
    // The parameters are read once the tab page has finished setting the panel up.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!WaitingDestruction() && DefaultTask() == PageTask::ReadParameters)
                CheckParameters();
        },
        Qt::QueuedConnection);
}

void TLookupPanel::DestroyObjects() {
    // The result window goes before FHubLink, because it was given a bare pointer to the link.
    // Deleting FPanel also deletes the bar's controls, which are its children.
    FPendingTimer.stop();
    delete FResultPanel.data();
    delete FPanel.data();
    FHubLink.reset();
}

void TLookupPanel::resizeEvent(QResizeEvent* aEvent) {
    if (aEvent != nullptr)
        TTabContentsPanel::resizeEvent(aEvent);
    // A resize can arrive before CreateObjects has made both parts.
    if (FPanel == nullptr || FResultPanel == nullptr)
        return;
    const int bar = Scaled(BarHeight);
    FPanel->setGeometry(0, 0, width(), bar);
    LayoutBar();
    FResultPanel->setGeometry(0, bar, width(), std::max(height() - bar, 1));
}

void TLookupPanel::BindResultPanel() {
    THTMLDocPanel::TEvents& events = FResultPanel->Events();
    events.OnLoading = [this] { UpdateStatus(true); };
    events.OnIdle = [this] { UpdateStatus(false); };
    events.OnDocProcessed = [this] {
        const TDocument* shown = FResultPanel->Document();
        qCDebug(lcLookupTabs).noquote()
            << "shows" << FResultPanel->DocumentURI() << "with"
            << (shown != nullptr ? shown->HTMLSource().size() : 0) << "characters";
        UpdateStatus(false);
    };
    // The tab names the step that failed by the document's own code, not a fixed one.
    events.OnError = [this](int32_t aCode) {
        // The failed document is still in the window's hands: the error page follows the message.
        if (!FShowingError)
            QMetaObject::invokeMethod(
                this, [this, aCode] { ShowQueryError(aCode); }, Qt::QueuedConnection);
        // The status is updated at once, while the error page waits for the queued call.
        // FShowingError keeps an error of that page from asking for another one.
        UpdateStatus(false);
    };
    events.OnRefreshDocURI = [this] { RefreshTabs(); };
    events.OnFocusLeaves = [this] { SetNextCompFocused(); };
}

QString TLookupPanel::Domain() const {
    return FDomainEdt != nullptr ? FDomainEdt->text() : QString();
}

void TLookupPanel::SetDomain(const QString& aValue) {
    if (FDomainEdt != nullptr)
        FDomainEdt->setText(aValue);
}

void TLookupPanel::QueryDomain() {
    const QString domain = Domain().trimmed();
    const QString server = Server().trimmed();
    if (domain.isEmpty() || server.isEmpty() || FResultPanel == nullptr)
        return;
    FPendingAddress = Scheme() + QStringLiteral("://") + server + u'/' + domain;
    FQueriedDomain = domain;
    LoadPending();
}

void TLookupPanel::LoadPending() {
    if (FPendingAddress.isEmpty() || FResultPanel == nullptr || WaitingDestruction())
        return;
    // Until the hub is ready the address stays in FPendingAddress, and the single-shot timer calls
    // this method again.
    THubAccess* hub = DownloadManager();
    if (hub == nullptr || !hub->IsReady()) {
        FPendingTimer.start();
        return;
    }
    // The address leaves FPendingAddress before the load, so a late timer tick finds nothing to
    // start twice. The error state is cleared first too, or a failure of this query would not be
    // reported.
    FQueryAddress = FPendingAddress;
    FPendingAddress.clear();
    FErrorText.clear();
    FShowingError = false;
    qCDebug(lcLookupTabs) << "queries" << FQueryAddress;
    // A query replaces the shown answer: the tab keeps no history.
    // A query the window refused has no step of its own: code 1.
    if (FResultPanel->LoadFromURI(FQueryAddress, false).isEmpty())
        ShowQueryError(1);
    UpdateStatus(true);
    RefreshTabs();
}

void TLookupPanel::ShowQueryError(int32_t aCode) {
    if (FResultPanel == nullptr || WaitingDestruction())
        return;
    QString text;
    GetErrorText(aCode, text);
    text += QStringLiteral("\r\n\r\n") + FQueryAddress;
    FErrorText = text;
    // Set before the page is loaded, since OnError reads it to tell the error page from a query.
    FShowingError = true;
    qCDebug(lcLookupTabs) << "query failed" << FQueryAddress;
    // The error is a page of its own, so it shows where the answer would have.
    static_cast<void>(FResultPanel->LoadFromString(text));
}

QString TLookupPanel::TabCaption(int32_t /*aPageID*/) const {
    return FQueriedDomain;
}

bool TLookupPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    TURI uri;
    uri.SetURI(aURI.trimmed());
    const TLookupAddress address = ReadAddress(aURI);
    // A bare domain, as the tab is reopened with, is a domain of the tab's own server.
    const bool plainDomain = uri.Scheme() == SchemeNumber::Unknown && !aURI.contains(QStringLiteral("://"));
    const QString domain = plainDomain ? aURI.trimmed() : address.Domain;
    if (domain.isEmpty())
        return false;
    // The server must be in place before QueryDomain reads it. A bare domain, or an address
    // without a server, leaves the bar's server as it was.
    if (!plainDomain && !address.Server.isEmpty())
        SetServer(address.Server);
    SetDomain(domain);
    QueryDomain();
    return true;
}

// Takes the last parameter and marks the parameters used before opening it, so a second call does
// not run the query again. A parameter of another scheme is used up without being opened.
void TLookupPanel::CheckParameters() {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (page == nullptr || page->UsedParameters() || WaitingDestruction() || page->ParameterCount() == 0)
        return;
    const QString parameter = page->GetParameters(page->ParameterCount() - 1).trimmed();
    page->SetUsedParameters(true);
    if (parameter.startsWith(Scheme() + u':', Qt::CaseInsensitive))
        static_cast<void>(OpenURI(parameter, false));
}

// Idle is set whenever the window is not loading. Busy needs aAllowBusy as well: with false, a
// window still loading leaves the status unchanged.
void TLookupPanel::UpdateStatus(bool aAllowBusy) {
    const bool busy = FResultPanel != nullptr && FResultPanel->Loading();
    if (!busy)
        TTabContentsPanel::SetStatus(StatusIdle);
    else if (aAllowBusy)
        TTabContentsPanel::SetStatus(StatusBusy);
    RefreshTabs();
}

void TLookupPanel::SetNextCompFocused() {
    if (FResultPanel != nullptr) {
        FResultPanel->clearFocus();
        FResultPanel->update();
    }
    if (FDomainEdt != nullptr && isVisible() && FDomainEdt->isEnabled())
        FDomainEdt->setFocus();
}

void TLookupPanel::UpdateTranslation() {
    TTabContentsPanel::UpdateTranslation();
    if (FQueryBtn != nullptr)
        FQueryBtn->setToolTip(Text(1151));
}

// With code 1 the result is the kind's error line, then on a second line text 200 and the code in
// brackets, as "(... : 1)".
void TLookupPanel::GetErrorText(int32_t aCode, QString& aText) const {
    aText = Text(ErrorTextNumber()) + QStringLiteral("\r\n(") + Text(200) + QStringLiteral(" : ") +
            QString::number(aCode) + u')';
}

void TLookupPanel::GetErrorCaption(int32_t /*aCode*/, QString& aText) const {
    aText = Text(1044);
}
