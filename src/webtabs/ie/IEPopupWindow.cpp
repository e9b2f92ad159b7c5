/*
 * Runs a pop-up as a top-level window around its own browser widget. The constructor builds the
 * widgets and connects the page's signals; SetHub then adds the logins, the navigation check and
 * the downloads, which all look the hub up through FHub at each use. A new window asked for by the
 * page is decided in NewWindowRequested, which may build another window of this type with the same
 * settings and hand the request to its page. Closing shuts the browser down first, and the window
 * is deleted afterwards.
 */
#include "webtabs/ie/IEPopupWindow.h"

#include <atomic>

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineCertificateError>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>

#include "broker/addresses/HostListAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "platform/cef/CefRequest.h"
#include "platform/cef/CefTypes.h"
#include "webtabs/CEFDownloadBinding.h"
#include "webtabs/CEFPageGuard.h"
#include "webtabs/CEFTabDownloads.h"
#include "webtabs/CEFPopupRules.h"
#include "webtabs/WebPageLogins.h"
#include "webtabs/WebPagePermissions.h"
#include "webtabs/WebTabsLog.h"
#include "webtabs/ie/IENewWindowRules.h"
#include "webtabs/ie/IEStatusBar.h"
#include "webtabs/ie/IEWebPage.h"
#include "webtabs/ie/WebBrowserEx2.h"

namespace {
constexpr QSize DefaultSize {800, 600};
// Counts up across all pop-ups and is not set back when one closes. The downloads list subtracts
// it from the base: pop-up 1 is page -2000001, pop-up 2 is -2000002.
std::atomic<uint32_t> NextPopupNumber {1};
// The pop-up windows' numbers in the hub's downloads list, apart from the tabs' and Chromium's.
constexpr int32_t PopupPageIDBase = -2000000;
// "Blocked popup window", as the tabs say it.
constexpr int32_t BlockedPopupText = 1574;

// The kind of a navigation as the lists' check knows it.
uint32_t TransitionOf(QWebEnginePage::NavigationType aType) {
    switch (aType) {
    case QWebEnginePage::NavigationTypeTyped:
        return plat::TT_EXPLICIT;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return plat::TT_FORM_SUBMIT;
    case QWebEnginePage::NavigationTypeBackForward:
        return plat::TT_EXPLICIT | plat::TT_FORWARD_BACK_FLAG;
    case QWebEnginePage::NavigationTypeReload:
        return plat::TT_RELOAD;
    // A redirect keeps the link as its basic kind and only adds the flag, as going back or forward
    // does with the explicit kind.
    case QWebEnginePage::NavigationTypeRedirect:
        return plat::TT_LINK | plat::TT_SERVER_REDIRECT_FLAG;
    // Both leave the switch for the plain link below, as does a value that the switch does not
    // list.
    case QWebEnginePage::NavigationTypeLinkClicked:
    case QWebEnginePage::NavigationTypeOther:
        break;
    }
    return plat::TT_LINK;
}
} // namespace

// The labels take FAddressPanel as their parent in the initializer list, so the panel must stay
// declared before them. The window can be used before SetHub: the status bar's hub function then
// answers null.
TIEPopupWindow::TIEPopupWindow(QWidget* aOwner, QWebEngineProfile* aProfile, bool aPrivateMode)
    : QWidget(aOwner, Qt::Window), FWebBrowser(new TWebBrowserEx2(aProfile, this)),
      FAddressPanel(new QWidget(this)), FLock(new QLabel(FAddressPanel)), FAddress(new QLabel(FAddressPanel)),
      FPrivateMode(aPrivateMode), FNumber(NextPopupNumber.fetch_add(1)) {
    // Made once every member it reads is: a pop-up has no connection information to show.
    FStatusBar =
        new TIEStatusBar(this, {.Hub = [this] { return FHub ? FHub() : nullptr; }, .ShowConnection = {}});
    // Closing deletes the window, so whoever keeps a pointer to it must expect it to go at the
    // user's or the page's wish.
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window's end does not wait for its pop-ups.
    setAttribute(Qt::WA_QuitOnClose, false);
    FLock->setPixmap(QIcon::fromTheme(QStringLiteral("channel-secure-symbolic")).pixmap(16, 16));
    FLock->setAccessibleName(QStringLiteral("secure"));
    FLock->hide();
    FAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* panelLayout = new QHBoxLayout(FAddressPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(FLock);
    panelLayout->addWidget(FAddress, 1);
    new TWebPagePermissions(*FWebBrowser->Page(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FAddressPanel);
    layout->addWidget(FWebBrowser, 1);
    layout->addWidget(FStatusBar);
    // Comes last because the handlers use the labels, the status bar and the browser made above.
    BindEvents();
}

void TIEPopupWindow::LoadImages(const TPanelIconSource& aIcons) {
    // Only the address is kept, for the pop-ups opened later, so the icon source must outlive this
    // window.
    FIcons = &aIcons;
    FStatusBar->LoadImages(aIcons);
}

// May be called again: the function is replaced each time, while the logins, guard and downloads
// are built once, on the first call with a hub function. They need no rebuilding, because their
// hooks read FHub when they are called.
void TIEPopupWindow::SetHub(THub aHub) {
    FHub = std::move(aHub);
    FStatusBar->Refresh();
    if (!FHub || FLogins != nullptr)
        return;
    const auto hub = [this] { return FHub ? FHub() : nullptr; };
    FLogins = new TWebPageLogins(*FWebBrowser->Page(), hub);
    // The page's navigations get the lists' check, as a Chromium pop-up's do.
    FPageGuard = new TCEFPageGuard(this, FWebBrowser,
                                   {.Hub = hub,
                                    .Verdict =
                                        [hub](const QString& aURL, QStringList& aHashes) {
                                            // The hub is fetched for each check and may be gone by
                                            // then; an address is loaded without a list check in
                                            // that case.
                                            THubAccess* access = hub();
                                            return access != nullptr
                                                       ? access->HostLists().HTTP_AllowedURI(aURL, aHashes)
                                                       : TAddressVerdict::Load;
                                        },
                                    .Load = [this](const QString& aURL) { FWebBrowser->load(QUrl(aURL)); },
                                    .Going = [] { return false; },
                                    .HandOutside =
                                        [this](const QString& aURL) {
                                            if (FHandOutside)
                                                FHandOutside(aURL);
                                        }});
    // Frames inside the page pass through here as well as the page itself, told apart by the
    // resource type. The returned value decides whether the navigation goes on.
    FWebBrowser->Page()->SetNavigationCheck(
        [this](const QUrl& aURL, QWebEnginePage::NavigationType aType, bool aIsMainFrame) {
            const plat::TCefRequest request(aURL.toString(), QByteArrayLiteral("GET"),
                                            aIsMainFrame ? plat::TCefResourceType::RT_MAIN_FRAME
                                                         : plat::TCefResourceType::RT_SUB_FRAME,
                                            TransitionOf(aType), true);
            // A window on its way out loads nothing more.
            const bool allowed =
                FPageGuard != nullptr &&
                !FPageGuard->BeforeBrowse(request, aType == QWebEnginePage::NavigationTypeRedirect);
            qCDebug(lcWebTabs).noquote() << "third-engine pop-up" << FNumber << ":"
                                         << (allowed ? "loads" : "holds back") << aURL.toString();
            return allowed;
        });
    // The page's downloads are listed in the downloads window, as a Chromium pop-up's are.
    FDownloads = BindPageDownloads(
        *FWebBrowser->page(),
        {.Hub = hub,
         .PageID = [number = FNumber] { return PopupPageIDBase - static_cast<int32_t>(number); },
         .Referrer = [this] { return CurrentURI(); },
         .Going = [] { return false; },
         .Answered = {},
         .DialogParent = this,
         .LogName = QStringLiteral("third-engine pop-up ") + QString::number(FNumber)});
}

TIEPopupWindow::~TIEPopupWindow() {
    // Its hooks reach this window's members, which go before the window's children.
    delete FPageGuard;
    // The navigation check tests this pointer and the page is still alive here, so null makes it
    // refuse whatever the page starts during the steps below.
    FPageGuard = nullptr;
    // Those still running stop and are listed as cancelled.
    if (FDownloads)
        FDownloads->CancelAll();
    FDownloads.reset();
    // A window that was closed has been through this in closeEvent already; one that goes with its
    // owner gets no close event and is shut down only here. The call therefore has to bear being
    // made twice.
    FWebBrowser->BrowserShutdown();
}

QString TIEPopupWindow::CurrentURI() const {
    return FWebBrowser->url().toString();
}

void TIEPopupWindow::SetPopUpRules(int32_t aPopUpBlocker, bool aPopUpsAsTabs) {
    // This mode counts only while there is no hub, but FPopUpsAsTabs is used with a hub too.
    FPopUpBlocker = aPopUpBlocker;
    FPopUpsAsTabs = aPopUpsAsTabs;
}

int32_t TIEPopupWindow::PopUpBlocker() const {
    // The status bar's icon changes the hub's mode: the next window follows it.
    THubAccess* hub = FHub ? FHub() : nullptr;
    return hub != nullptr ? hub->Settings().Values().PopUpBlocker : FPopUpBlocker;
}

void TIEPopupWindow::ShowLock(bool aShown) {
    // Kept apart from the label because a widget's isVisible is false while its window is hidden,
    // even when the padlock is meant to show.
    FLockShown = aShown;
    FLock->setVisible(aShown);
}

// The padlock follows three signals: the start of a load clears the error flag and hides it, a
// certificate error sets the flag, and the end of the load decides. The flag has to be cleared at
// the start, or one bad page would keep the padlock away from the pages after it.
void TIEPopupWindow::BindEvents() {
    QWebEnginePage* page = FWebBrowser->page();
    connect(page, &QWebEnginePage::urlChanged, this,
            [this](const QUrl& aURL) { FAddress->setText(aURL.toString()); });
    // Watching the errors accepts no certificate: the engine refuses it once the signal returns.
    connect(page, &QWebEnginePage::certificateError, this, [this](const QWebEngineCertificateError&) {
        FCertificateError = true;
        ShowLock(false);
    });
    connect(page, &QWebEnginePage::loadStarted, this, [this] {
        FCertificateError = false;
        ShowLock(false);
    });
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool aOk) {
        // The address is read at the end of the load, so redirects count: a page asked for over
        // http that ends on https gets the padlock, and one that ends on http does not. A failed
        // load never shows it.
        ShowLock(aOk && !FCertificateError &&
                 FWebBrowser->url().scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0);
        qCDebug(lcWebTabs).noquote() << "third-engine pop-up" << FNumber << ":"
                                     << FWebBrowser->url().toString()
                                     << (FLockShown ? "loaded with the padlock"
                                                    : "loaded without the padlock");
    });
    connect(page, &QWebEnginePage::linkHovered, this,
            [this](const QString& aURL) { FStatusBar->SetStatusBarText(aURL); });
    connect(page, &QWebEnginePage::titleChanged, this,
            [this](const QString& aTitle) { setWindowTitle(aTitle); });
    // Takes the same way as the user's closing: closeEvent shuts the browser down, then the window
    // is deleted.
    connect(page, &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    // The present geometry goes along as the fallback, for a request whose area is empty or
    // invalid.
    connect(page, &QWebEnginePage::geometryChangeRequested, this, [this](const QRect& aGeometry) {
        // The page asks for its own area: the address line comes on top of it, on the desktop.
        setGeometry(FrameFor(aGeometry, geometry()));
    });
    connect(page, &QWebEnginePage::newWindowRequested, this,
            [this](QWebEngineNewWindowRequest& aRequest) { NewWindowRequested(aRequest); });
    FWebBrowser->OnPopupMenuShow = [this](TIEContextMenuRules::TInput& aInput) {
        aInput.IsPopUp = true;
        aInput.PrivateMode = FPrivateMode;
    };
    // Carries out the entry picked in the page's menu. Links go to the opener's tabs because this
    // window has none; entries not listed do nothing.
    FWebBrowser->OnMenuItem = [this](TWebBrowserEx2::TItem aItem,
                                     const TWebBrowserEx2::TMenuTarget& aTarget) {
        using TItem = TWebBrowserEx2::TItem;
        switch (aItem) {
        // One call serves the three entries, with the flags background and private: OpenLinkTab
        // gives false and false, OpenLinkTabBkg true and false, OpenLinkTabPriv false and true.
        case TItem::OpenLinkTab:
        case TItem::OpenLinkTabBkg:
        case TItem::OpenLinkTabPriv:
            if (FOpenTab)
                FOpenTab(aTarget.Link.toString(), aItem == TItem::OpenLinkTabBkg,
                         aItem == TItem::OpenLinkTabPriv);
            break;
        case TItem::CopyLink:
            QGuiApplication::clipboard()->setText(aTarget.Link.toString());
            break;
        case TItem::CopyText:
            FWebBrowser->page()->triggerAction(QWebEnginePage::Copy);
            break;
        case TItem::CutText:
            FWebBrowser->page()->triggerAction(QWebEnginePage::Cut);
            break;
        case TItem::PasteText:
            FWebBrowser->page()->triggerAction(QWebEnginePage::Paste);
            break;
        case TItem::UndoText:
            FWebBrowser->page()->triggerAction(QWebEnginePage::Undo);
            break;
        case TItem::RedoText:
            FWebBrowser->page()->triggerAction(QWebEnginePage::Redo);
            break;
        case TItem::SelectAllText:
            FWebBrowser->page()->triggerAction(QWebEnginePage::SelectAll);
            break;
        // The dialogs come once the menu has closed.
        case TItem::Print:
            // The window is the context of the queued call, so the call is dropped if the window
            // is deleted before its turn comes.
            QMetaObject::invokeMethod(
                this, [this] { static_cast<void>(FWebBrowser->Print()); }, Qt::QueuedConnection);
            break;
        case TItem::PrintPreview:
            QMetaObject::invokeMethod(
                this, [this] { static_cast<void>(FWebBrowser->PrintPreview()); }, Qt::QueuedConnection);
            break;
        default:
            break;
        }
    };
}

void TIEPopupWindow::NewWindowRequested(QWebEngineNewWindowRequest& aRequest) {
    // The cast passes Qt's destination on by its number, so the values of TDestination must stay
    // equal to those of Qt's enumeration.
    const TIENewWindowRules::TRequest request {
        .Flags = TIENewWindowRules::FlagsFor(
            static_cast<TIENewWindowRules::TDestination>(aRequest.destination()), aRequest.isUserInitiated()),
        .PopUpBlocker = PopUpBlocker(),
        .PopUpsAsTabs = FPopUpsAsTabs};
    // The request is answered within the signal: a page gets the new window only through openIn,
    // so a branch without that call refuses it. Decisions without a case of their own refuse it
    // without a message.
    switch (TIENewWindowRules::Decide(request)) {
    case TIENewWindowRules::TDecision::RefusedAndShown:
        FStatusBar->SetStatusBarText(GlobalTranslations().GetItem(BlockedPopupText) + QStringLiteral(" : ") +
                                     aRequest.requestedUrl().toString());
        break;
    case TIENewWindowRules::TDecision::BackgroundTab:
        // The tab is given the address alone and loads it afresh; the page's own request is not
        // opened in it.
        if (FOpenTab)
            FOpenTab(aRequest.requestedUrl().toString(), true, false);
        break;
    case TIENewWindowRules::TDecision::PopupWindow: {
        // The new window gets this one's owner, not this one, as its parent, so it stays open when
        // this one closes. The shared profile keeps it in the same session, private or not.
        auto* popup = new TIEPopupWindow(parentWidget(), FWebBrowser->page()->profile(), FPrivateMode);
        popup->SetOpenTab(FOpenTab);
        popup->SetHandOutside(FHandOutside);
        popup->SetPopUpRules(FPopUpBlocker, FPopUpsAsTabs);
        if (FIcons != nullptr)
            popup->LoadImages(*FIcons);
        // Comes before openIn so that the navigation check and the downloads are in place when the
        // page takes the request over.
        popup->SetHub(FHub);
        popup->WebBrowser()->SetDoNotTrack(FWebBrowser->DoNotTrack());
        aRequest.openIn(popup->WebBrowser()->page());
        popup->WebBrowser()->PageAdopted();
        popup->ShowAt(aRequest.requestedGeometry());
        break;
    }
    default:
        break;
    }
}

void TIEPopupWindow::ShowAt(const QRect& aGeometry) {
    // A window the page gave no place opens at a size of its own in the middle of the desktop.
    const QRect desktop = Desktop();
    // On a desktop of 1920 x 1040 at 0, 0 this gives 800 x 600 at 560, 220; on one of 640 x 480
    // the size shrinks to the desktop's.
    QRect frame(QPoint(0, 0), DefaultSize.boundedTo(desktop.size()));
    frame.moveCenter(desktop.center());
    setGeometry(FrameFor(aGeometry, frame));
    show();
}

QRect TIEPopupWindow::Desktop() const {
    // Without a screen, a desktop of the default size stands in, so the geometry rules still have
    // an area to work in.
    return screen() != nullptr ? screen()->availableGeometry() : QRect(QPoint(0, 0), DefaultSize);
}

QRect TIEPopupWindow::FrameFor(const QRect& aPageArea, const QRect& aCurrent) const {
    // The same rules as a Chromium pop-up's: the page's area as asked within the desktop, with the
    // address line on top.
    plat::TCefPopupFeatures features;
    // The Set flags tell the rules which numbers the page gave. With no usable area none is set,
    // and aCurrent is what the rules have to go by.
    if (aPageArea.isValid() && !aPageArea.isEmpty()) {
        features = {.x = aPageArea.x(),
                    .xSet = true,
                    .y = aPageArea.y(),
                    .ySet = true,
                    .width = aPageArea.width(),
                    .widthSet = true,
                    .height = aPageArea.height(),
                    .heightSet = true};
    }
    // The last argument is the height the window needs besides the page. The panel's size hint is
    // used because its real height is not settled before the window is first shown.
    return TCEFPopupRules::WindowGeometry(features, aCurrent, Desktop(),
                                          FAddressPanel->sizeHint().height() + TIEStatusBar::BarHeight);
}

void TIEPopupWindow::closeEvent(QCloseEvent* aEvent) {
    // Done here since the deletion follows only after the event, and the page should not run on in
    // a closed window until then.
    FWebBrowser->BrowserShutdown();
    aEvent->accept();
}
