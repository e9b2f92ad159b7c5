/*
 * Runs a browser window opened by a page, from the engine's request to its teardown. BeforePopup
 * picks the destination and, for a window, builds the object, gives its client handler to the
 * engine and shows it; from then on the handlers set in BindEvents drive address, title, lock,
 * questions, downloads and menus. Closing takes two passes: closeEvent asks the browser to close
 * and ignores the event, the browser's handlers set FClosing and then FCanClose, and a queued
 * second close is accepted and deletes the window. Settings and services are fetched through FHub
 * at each use, and a null hub is handled.
 */
#include "webtabs/CEFPopupWindow.h"

#include <atomic>

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "broker/addresses/HostListAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/road/PanelRequestAccess.h"
#include "broker/logins/BrowserLogins.h"
#include "broker/settings/HubSettings.h"
#include "core/text/TextHelpers.h"
#include "core/URI.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/CefPagePrinter.h"
#include "platform/cef/CEFLinkedWindowParent.h"
#include "platform/cef/CefNavigationEntry.h"
#include "platform/cef/CefBrowserRef.h"
#include "platform/cef/CefFrameRef.h"
#include "platform/cef/CefSSLStatus.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/Chromium.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/PageKinds.h"
#include "shell/PopupTabs.h"
#include "shell/TabContentsPanel.h"
#include "ui/Align.h"
#include "ui/GripSplitter.h"
#include "webtabs/CEFCertSelectionInfo.h"
#include "webtabs/CEFClientCertificate.h"
#include "webtabs/CEFContextMenu.h"
#include "webtabs/CEFDevToolsPanel.h"
#include "webtabs/CEFDownloadBinding.h"
#include "webtabs/CEFInfoPanel.h"
#include "webtabs/CEFLoginFill.h"
#include "webtabs/CEFMenuCommands.h"
#include "webtabs/CEFNavigationRules.h"
#include "webtabs/CEFPageGuard.h"
#include "webtabs/CEFPageQuestions.h"
#include "webtabs/CEFPopupFindBar.h"
#include "webtabs/CEFPopupRules.h"
#include "webtabs/WebPagePermissions.h"
#include "webtabs/WebTabsLog.h"

namespace {

// Numbers the pop-up windows in the log and the downloads list; unique for the whole run.
std::atomic<uint32_t> NextPopupNumber {1};
// The downloads list keeps the pop-ups apart from the tabs, whose page ids count up from 1.
constexpr int32_t PopupPageIDBase = -1000000;
// The page's area starts with this size; the constructor adds the height of the address panel to
// it.
constexpr int32_t DefaultClientWidth = 640;
constexpr int32_t DefaultClientHeight = 480;
// Numbers of translated texts, looked up through Text below.
constexpr int32_t TextDocument = 204;
constexpr int32_t TextPNGFiles = 696;
constexpr int32_t TextFullScreenMode = 1366;
constexpr int32_t TextLeaveFullScreen = 1367;
constexpr int32_t TextReload = 1144;
constexpr int32_t TextClose = 1011;

// Also handed on as a plain function to the context menu and its commands, so it must not depend
// on a window.
QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

// The number is taken before the body runs, because the object names, the page id and the log
// entries are made from it. The browser is made before the container that is linked to it, and
// BindEvents comes last, because its handlers and the page guard use the widgets made here.
TCEFPopupWindow::TCEFPopupWindow(QWidget* aOwner, std::function<THubAccess*()> aHub, bool aPrivateMode)
    : QWidget(aOwner, Qt::Window), FHub(std::move(aHub)), FPrivateMode(aPrivateMode),
      FNumber(NextPopupNumber.fetch_add(1)), FLogins(std::make_unique<TBrowserLogins>()) {
    // An accepted close deletes the window, so code that may run later has to hold it by a
    // QPointer or queue its call on the window itself.
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window alone keeps the program running: closing it ends the program, and with it
    // every pop-up window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setObjectName(QStringLiteral("popup") + QString::number(FNumber));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FAddressPanel = new QWidget(this);
    auto* panelLayout = new QHBoxLayout(FAddressPanel);
    panelLayout->setContentsMargins(3, 3, 3, 3);
    FLockLabel = new QLabel(FAddressPanel);
    FLockLabel->setPixmap(QIcon::fromTheme(QStringLiteral("channel-secure-symbolic")).pixmap(16, 16));
    FLockLabel->setAccessibleName(QStringLiteral("secure"));
    FLockLabel->hide();
    FAddressLabel = new QLabel(FAddressPanel);
    FAddressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panelLayout->addWidget(FLockLabel);
    panelLayout->addWidget(FAddressLabel, 1);
    layout->addWidget(FAddressPanel);
    FPageArea = new QWidget(this);
    // The container, the tools panel and the splitter lie in the page area without a layout. This
    // filter is what makes PlacePage follow the area's size; without it the page would keep its
    // old geometry.
    FPageArea->installEventFilter(this);
    layout->addWidget(FPageArea, 1);
    FWebBrowser = std::make_unique<plat::TChromium>();
    FWebBrowser->setObjectName(QStringLiteral("PopupBrowser") + QString::number(FNumber));
    FContainer = new plat::TCEFLinkedWindowParent(FPageArea);
    FContainer->SetChromium(FWebBrowser.get());
    FContainer->setFocusPolicy(Qt::StrongFocus);
    // The page id counts down from the base: the first window of a run gets -1000000 - 1 =
    // -1000001.
    FDevToolsPanel = new TCEFDevToolsPanel(FPageArea, static_cast<TCEFDevToolsHost&>(*this),
                                           PopupPageIDBase - static_cast<int32_t>(FNumber));
    FDevToolsPanel->hide();
    // The panel is watched as well, since it can change its place or visibility while the page
    // area keeps its size.
    FDevToolsPanel->installEventFilter(this);
    if (const TPanelIconSource* icons = TTabContentsPanel::CurrentIconSource())
        FDevToolsPanel->LoadImages(*icons);
    FDevToolsSplitter = new TGripSplitter(FPageArea);
    FDevToolsSplitter->AfterConstruction();
    FDevToolsSplitter->hide();
    FDevToolsPanel->SetGripSplitter(FDevToolsSplitter);
    // The bar gets the window's column and the page area, so it takes its room from the page area
    // and not from the container inside it. It reaches the browser through these two functions.
    FFindBar = std::make_unique<TCEFPopupFindBar>(
        this, *layout, *FPageArea,
        [this](int32_t aIdentifier, const QString& aText, bool aForward, bool aFindNext) {
            if (FWebBrowser)
                FWebBrowser->Find(aIdentifier, aText, aForward, false, aFindNext);
        },
        [this] {
            if (FWebBrowser)
                FWebBrowser->StopFinding(true);
        });
    FInfoPanel = new TCEFInfoPanel(this);
    // The size hint stands in for the panel's real height, which is not known before the window
    // has been laid out.
    resize(DefaultClientWidth, DefaultClientHeight + FAddressPanel->sizeHint().height());
    BindEvents();
}

// Deletes the pop-ups directly, without the wait for the browser that closeEvent makes. Direct
// children are enough, because a pop-up opened from another pop-up gets the same owner. The list
// is complete before the first delete, so the owner losing children does not disturb the loop.
void TCEFPopupWindow::DestroyAll(QWidget* aOwner) {
    if (aOwner == nullptr)
        return;
    const QList<TCEFPopupWindow*> popups = aOwner->findChildren<TCEFPopupWindow*>(Qt::FindDirectChildrenOnly);
    for (TCEFPopupWindow* popup : popups)
        delete popup;
}

// Takes the parts down by hand while the window's members still exist. The users of the page go
// first: the tools stop inspecting it, then the guard, the find bar and the login filling go, and
// after them the browser. Leaving this to the members' own destruction would tie the order to
// their declaration.
TCEFPopupWindow::~TCEFPopupWindow() {
    if (FDevToolsPanel != nullptr)
        FDevToolsPanel->InspectPage(nullptr);
    if (FQuestions)
        FQuestions->CertErrors.Clear();
    // The guard's hooks capture this window and load through FWebBrowser, so it goes before the
    // browser. PlacePage tests the pointer, which is why it is set to null.
    delete FPageGuard;
    FPageGuard = nullptr;
    FFindBar.reset();
    FLoginFill.reset();
    FWebBrowser.reset();
    FDownloads.reset();
}

// Makes this window the home of the browser the engine is about to create: aClient receives the
// handler of FWebBrowser and aWindowInfo names the container as the parent. On false aWindowInfo
// is left as it came, and the caller has to get rid of the window.
bool TCEFPopupWindow::CreateClientHandler(plat::ICefClient& aClient, plat::TCefWindowInfo& aWindowInfo,
                                          const plat::TCefPopupFeatures& aFeatures) {
    if (FClosing || !FWebBrowser || !FContainer || !FWebBrowser->CreateClientHandler(aClient, false))
        return false;
    // These are the first bounds of the browser, with the least size applied but not the limit of
    // the desktop, which follows in ShowWithFeatures. An asked width of 40 becomes 100; a width
    // not asked for stays that of the container.
    QRect bounds = FContainer->rect();
    if (aFeatures.widthSet)
        bounds.setWidth(std::max(aFeatures.width, TCEFPopupRules::MinClientSize));
    if (aFeatures.heightSet)
        bounds.setHeight(std::max(aFeatures.height, TCEFPopupRules::MinClientSize));
    aWindowInfo.Parent = FContainer;
    aWindowInfo.Bounds = bounds;
    aWindowInfo.WindowName.clear();
    aWindowInfo.Windowless = false;
    return true;
}

// Whatever the page did not ask for comes from the size set in the constructor and from the
// centred position. Without a screen the placing is skipped and the window is still shown.
void TCEFPopupWindow::ShowWithFeatures(const plat::TCefPopupFeatures& aFeatures) {
    const QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // A new window is centred on its owner, then moved where the page asks.
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(parentWidget() != nullptr ? parentWidget()->geometry().center()
                                                   : screen->availableGeometry().center());
        // Changing the width keeps the left edge, so a window narrower than the default one is not
        // centred again: asked for a width of 300 alone, it starts where the centred 640 wide
        // frame would have started.
        setGeometry(TCEFPopupRules::WindowGeometry(aFeatures, frame, screen->availableGeometry(),
                                                   FAddressPanel->sizeHint().height()));
    }
    show();
    raise();
    activateWindow();
}

// Returns true when a new pop-up window takes the engine's browser; the handler in BindEvents
// turns false into a cancel. For this tab or a new tab the engine's browser is turned down too,
// and the address is opened through the hooks of aOpener instead. The hooks may be empty, so each
// is tested before its call. A refusal also sets aClient to null.
bool TCEFPopupWindow::BeforePopup(const TOpener& aOpener, const QString& aURL, int32_t aDisposition,
                                  bool aUserGesture, const plat::TCefPopupFeatures& aFeatures,
                                  plat::TCefWindowInfo& aWindowInfo, plat::ICefClient& aClient) {
    THubAccess* hub = aOpener.Hub ? aOpener.Hub() : nullptr;
    // These values hold when there is no hub: what the user started gets through, the rest is
    // blocked, and pop-ups open as windows.
    int32_t blocker = TCEFPopupRules::AllowUserStarted;
    bool asTabs = false;
    if (hub != nullptr) {
        const THubSettingValues values = hub->Settings().Values();
        blocker = values.PopUpBlocker;
        asTabs = values.PopUpsAsTabs;
    }
    const QString address = aURL.trimmed();
    switch (TCEFPopupRules::Place(blocker, aUserGesture, aDisposition, asTabs)) {
    case TCEFPopupRules::TPlace::ThisTab:
        if (aOpener.OpenHere)
            aOpener.OpenHere(address);
        return false;
    case TCEFPopupRules::TPlace::NewTab:
        if (aOpener.OpenTab)
            aOpener.OpenTab(address, aDisposition);
        return false;
    case TCEFPopupRules::TPlace::PopupWindow: {
        // Nobody keeps this pointer. The window belongs to its Qt parent and, once shown, lives
        // until a close is accepted or DestroyAll removes it.
        auto* window = new TCEFPopupWindow(aOpener.Owner, aOpener.Hub, aOpener.PrivateMode);
        if (!window->CreateClientHandler(aClient, aWindowInfo, aFeatures)) {
            // This window was not shown and gets no close event, so deletion on close does not
            // reach it; without this call it would stay with its owner until that goes.
            window->deleteLater();
            aClient = nullptr;
            if (aOpener.Refused)
                aOpener.Refused(address);
            return false;
        }
        qCDebug(lcWebTabs).noquote() << "pop-up" << window->FNumber << ": opens" << address;
        window->ShowWithFeatures(aFeatures);
        return true;
    }
    case TCEFPopupRules::TPlace::Refused:
        break;
    }
    aClient = nullptr;
    if (aOpener.Refused)
        aOpener.Refused(address);
    return false;
}

// Passes a server's or proxy's question for a login to the hub's login store. Without a host, a
// callback or a hub, or while the window closes, it returns false and leaves aCallback untouched.
bool TCEFPopupWindow::GetAuthCredentials(const QString& aOriginUrl, bool aIsProxy, const QString& aHost,
                                         int32_t aPort, const QString& aRealm,
                                         const plat::ICefAuthCallback& aCallback) {
    THubAccess* hub = FHub ? FHub() : nullptr;
    if (aHost.isEmpty() || aCallback == nullptr || hub == nullptr || FClosing)
        return false;
    // The answer can come after the window has gone. The lambda therefore holds the callback
    // itself and a guarded pointer, and answers the engine without touching the window.
    const QPointer<TCEFPopupWindow> self(this);
    return FLogins->Request(
        hub->Logins(), aOriginUrl, TLoginTarget::OfOrigin(aOriginUrl, aIsProxy, aHost, aPort, aRealm),
        [aCallback, self](bool aGiven, const QString& aUsername, const QString& aPassword) {
            if (aGiven)
                aCallback->Cont(aUsername, aPassword);
            else
                aCallback->Cancel();
            // The news reaches the window's logins here, as the main window tells only its tabs.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    // Window and hub are looked up when the queued call runs, as either may have
                    // gone since it was queued. The call is bound to the application, so the
                    // deletion of the window does not drop it; self is then null and nothing is
                    // resumed.
                    THubAccess* news = self != nullptr && self->FHub ? self->FHub() : nullptr;
                    if (news != nullptr)
                        self->FLogins->Resume(news->Logins());
                },
                Qt::QueuedConnection);
        });
}

// Called once, by the constructor. The handlers capture this, which holds because the destructor
// ends the browser while the other members are still there. Message boxes and the certificate
// selector are queued, so that the engine's callback returns before a modal loop starts.
void TCEFPopupWindow::BindEvents() {
    using namespace plat;
    TChromium& browser = *FWebBrowser;
    // HTTP and proxy logins go to the login manager, as the tab's do.
    browser.OnGetAuthCredentials = [this](TChromiumCore*, const ICefBrowser&, const QString& aOriginUrl,
                                          bool aIsProxy, const QString& aHost, int32_t aPort,
                                          const QString& aRealm, const QString&,
                                          const ICefAuthCallback& aCallback, bool& aResult) {
        aResult = GetAuthCredentials(aOriginUrl, aIsProxy, aHost, aPort, aRealm, aCallback);
    };
    browser.OnAddressChange = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                     const QString& aURL) { SetAddress(aURL); };
    browser.OnTitleChange = [this](TChromiumCore*, const ICefBrowser&, const QString& aTitle) {
        // A page without a title shows the address last given to SetAddress.
        setWindowTitle(aTitle.isEmpty() ? FCurrentURI : aTitle);
        UpdateLock();
    };
    browser.OnLoadingStateChange = [this](TChromiumCore*, const ICefBrowser&, bool aLoading, bool, bool) {
        if (!aLoading)
            UpdateLock();
    };
    browser.OnLoadEnd = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&, int32_t) {
        UpdateLock();
        // The address is that of the page, not of the frame that ended its load, so a finished
        // sub-frame reports the top page's address as well.
        if (FWebBrowser && FWebBrowser->Browser() != nullptr && FWebBrowser->Browser()->Page() != nullptr)
            FDownloadOnly.Loaded(FWebBrowser->Browser()->Page()->url());
    };
    // As in a tab: the page's own failures and an ended render process are told in the interface's
    // language, the latter with the offer to load the page again.
    browser.OnLoadError = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame& aFrame, int32_t aCode,
                                 const QString& aErrorText, const QString& aFailedURL) {
        // Failures inside a sub-frame and of internal addresses are not told to the user. A null
        // frame is taken for the main one.
        if (FClosing || (aFrame != nullptr && !aFrame->IsMain()) ||
            TCEFLoadErrors::IsInternalAddress(aFailedURL))
            return;
        if (const auto message = LoadErrors().LoadError(aCode, aErrorText, aFailedURL))
            QMetaObject::invokeMethod(
                this, [this, message] { ShowErrorMessageBox(this, message->Title, message->Text); },
                Qt::QueuedConnection);
    };
    browser.OnRenderProcessTerminated = [this](TChromiumCore*, const ICefBrowser&,
                                               plat::TCefTerminationStatus aStatus) {
        if (FClosing)
            return;
        if (const auto message = LoadErrors().RenderProcessEnded(aStatus))
            QMetaObject::invokeMethod(
                this, [this, message] { OfferReload(*message); }, Qt::QueuedConnection);
    };
    browser.OnFindResult = [this](TChromiumCore*, const ICefBrowser&, int32_t, int32_t aCount, const QRect*,
                                  int32_t aActiveMatchOrdinal, bool aFinalUpdate) {
        // Interim counts go to the bar as they arrive; the log gets the final one.
        if (FFindBar)
            FFindBar->ShowFindResult(aActiveMatchOrdinal, aCount);
        if (aFinalUpdate)
            qCDebug(lcWebTabs).noquote()
                << "pop-up" << FNumber << ": finds match" << aActiveMatchOrdinal << "of" << aCount;
    };
    // The owner passed on is this window's parent, so pop-ups are siblings: closing one leaves
    // those it opened in place, and DestroyAll finds them all. The private mode is handed down as
    // well. Refused is empty, so a blocked request from a pop-up passes without a notice.
    browser.OnBeforePopup = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&, const QString& aURL,
                                   const QString&, TCefWindowOpenDisposition aDisposition, bool aUserGesture,
                                   const TCefPopupFeatures& aFeatures, TCefWindowInfo& aWindowInfo,
                                   ICefClient& aClient, bool&, bool& aCancel) {
        // A pop-up has no tabs of its own: what would open in this tab opens here, a new tab in
        // the main window's tab strip.
        aCancel = !BeforePopup(
            {.Owner = parentWidget(),
             .Hub = FHub,
             .PrivateMode = FPrivateMode,
             .OpenHere =
                 [this](const QString& aAddress) {
                     if (FWebBrowser)
                         FWebBrowser->LoadURL(aAddress);
                 },
             .OpenTab = [this](const QString& aAddress,
                               int32_t aDisposition) { OpenAddress(aAddress, aDisposition, false); },
             .Refused = {}},
            aURL, static_cast<int32_t>(aDisposition), aUserGesture, aFeatures, aWindowInfo, aClient);
    };
    browser.OnAfterCreated = [this](TChromiumCore*, const ICefBrowser&) {
        // The page is there only once the browser has been created, so login filling, printing and
        // permissions are attached here and not in the constructor.
        if (FWebBrowser && FWebBrowser->Browser() != nullptr && FWebBrowser->Browser()->Page() != nullptr) {
            FLoginFill = std::make_unique<TCEFLoginFill>(FWebBrowser->Browser()->Page(),
                                                         TCEFLoginFill::ViewHooks(FContainer, FHub));
            // The page's window.print() asks for a printer, as Ctrl+P does.
            static_cast<void>(plat::TCefPagePrinter::Of(*FWebBrowser->Browser()->Page()));
            new TWebPagePermissions(*FWebBrowser->Browser()->Page(), this);
        }
    };
    browser.OnClose = [this](TChromiumCore*, const ICefBrowser&, TCefCloseBrowserAction& aAction) {
        // window.close() or the user: the window hides at once and goes with its browser.
        FClosing = true;
        aAction = TCefCloseBrowserAction::cbaClose;
        hide();
    };
    browser.OnBeforeClose = [this](TChromiumCore*, const ICefBrowser&) { BrowserGone(); };
    BindMenuEvents();
    // The guard must exist before the first navigation, as OnBeforeBrowse uses it without a test.
    FPageGuard = new TCEFPageGuard(this, FPageArea,
                                   {.Hub = FHub,
                                    .Verdict =
                                        [this](const QString& aURL, QStringList& aHashes) {
                                            // Lists that are not in use let every address through.
                                            THubAccess* hub = FHub ? FHub() : nullptr;
                                            return hub != nullptr
                                                       ? hub->HostLists().HTTP_AllowedURI(aURL, aHashes)
                                                       : TAddressVerdict::Load;
                                        },
                                    .Load =
                                        [this](const QString& aURL) {
                                            if (FWebBrowser)
                                                FWebBrowser->LoadURL(aURL);
                                        },
                                    .Going = [this] { return FClosing; }});
    browser.OnBeforeBrowse = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                    const ICefRequest& aRequest, bool, bool aIsRedirect, bool& aCancel) {
        try {
            // True stops the navigation. A missing request is stopped, and so is one whose check
            // throws, so an address that could not be checked does not load.
            aCancel = aRequest == nullptr || FPageGuard->BeforeBrowse(*aRequest, aIsRedirect);
        } catch (...) {
            plat::LogSwallowedError(lcWebTabs());
            aCancel = true;
        }
    };
    FQuestions = BindPageQuestions(browser, {.Going = [this] { return FClosing; },
                                             .CertificateError =
                                                 [this] {
                                                     // The lock goes at once instead of waiting for the
                                                     // next UpdateLock; flag and label are changed
                                                     // together to stay in step.
                                                     FLockShown = false;
                                                     FLockLabel->setVisible(false);
                                                 },
                                             .DialogParent = this});
    // A server asking for a client certificate: the user chooses among them, as in a tab.
    browser.OnSelectClientCertificate =
        [this](TChromiumCore*, const ICefBrowser&, bool aProxy, const QString& aHost, int32_t aPort,
               const QList<QSslCertificate>& aCertificates,
               const ICefSelectClientCertificateCallback& aCallback, bool& aResult) {
            try {
                // Leaving here keeps aResult as the engine passed it in.
                if (FClosing || !aCallback)
                    return;
                // The queued call shares the request and keeps it alive after this handler has
                // returned. If the window is deleted first, Qt drops the call and the request goes
                // with it.
                auto request = std::make_shared<TCEFCertSelectionInfo>();
                aResult = request->CopyFromSelectionInfo(aHost, aPort, aProxy, aCertificates, aCallback);
                // The selector is modal: it comes once the engine has its answer.
                if (aResult)
                    QMetaObject::invokeMethod(
                        this,
                        [this, request] {
                            AnswerClientCertificate(*request, this,
                                                    QStringLiteral("pop-up ") + QString::number(FNumber));
                        },
                        Qt::QueuedConnection);
            } catch (...) {
                plat::LogSwallowedError(lcWebTabs());
            }
        };
    // The page id is the same as the one given to the developer tools panel. It is worked out from
    // a copy of the number, so that hook does not need the window.
    FDownloads = BindEngineDownloads(
        browser, {.Hub = FHub,
                  .PageID = [number = FNumber] { return PopupPageIDBase - static_cast<int32_t>(number); },
                  .Referrer = [this] { return FCurrentURI; },
                  .Going = [this] { return FClosing; },
                  .Answered =
                      [this] {
                          // A window opened only to reach a file goes once the file is downloaded.
                          using TAnswer = TCEFDownloadOnlyClose::TAnswer;
                          // The first argument is false for a window already closing, and the
                          // second tells whether a download is still running, which decides
                          // between closing now and closing later.
                          const TAnswer answer =
                              FDownloadOnly.Answered(!FClosing, FDownloads && FDownloads->HasRunning());
                          if (answer == TAnswer::Stays)
                              return;
                          qCDebug(lcWebTabs).noquote()
                              << "pop-up" << FNumber
                              << ": opened only for a download, it closes once that has ended";
                          // Any answer other than these two leaves the close to the Ended hook
                          // below. The close is queued, so the window is not taken down in the
                          // middle of a call from its own downloads.
                          if (answer == TAnswer::ClosesNow)
                              QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
                      },
                  .Ended =
                      [this] {
                          // For a window not marked by an earlier answer nothing happens here, and
                          // it stays open when its downloads end.
                          if (FDownloadOnly.Closing())
                              QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
                      },
                  .DialogParent = this,
                  .LogName = QStringLiteral("pop-up ") + QString::number(FNumber)});
}

// Fills the menu from the window's state at the moment of the click and sends the chosen command
// to RunMenuCommand. Exceptions are logged and stopped here, so they do not run into the engine.
void TCEFPopupWindow::BindMenuEvents() {
    using namespace plat;
    TChromium& browser = *FWebBrowser;
    browser.OnBeforeContextMenu = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                         const ICefContextMenuParams& aParams, const ICefMenuModel& aModel) {
        try {
            if (!aParams || !aModel)
                return;
            if (FFindBar)
                FFindBar->StopShowingResults();
            THubAccess* hub = FHub ? FHub() : nullptr;
            const TCefWebPage* page =
                FWebBrowser && FWebBrowser->Browser() != nullptr ? FWebBrowser->Browser()->Page() : nullptr;
            // Without a hub engine 0 is taken. The menu offers a search when that engine yields an
            // address for the probe text "a".
            const int32_t engine = hub != nullptr ? hub->Settings().Values().SelectedSearchEngine : 0;
            // Saving as an image needs a hub whose EnableGPU setting is off. The speed dial is
            // off, which fits the empty AddToSpeedDial hook in RunMenuCommand.
            TCEFContextMenu::AddItems(
                *aParams,
                {.PrivateMode = FPrivateMode,
                 .FullScreen = isFullScreen(),
                 .ShowSaveAsImage = hub != nullptr && !hub->Settings().Values().CEF.EnableGPU,
                 .AudioMuted = page != nullptr && page->isAudioMuted(),
                 .DevToolsOpen = DevToolsVisible(),
                 .CanSearch = !TTabContentsPanel::SearchQueryURLOf(engine, QStringLiteral("a")).isEmpty(),
                 .SpeedDial = false,
                 .SpeedDialCount = 0,
                 .SpeedDialLabel = {},
                 .Text = Text},
                *aModel);
        } catch (...) {
            plat::LogSwallowedError(lcWebTabs());
        }
    };
    browser.OnContextMenuCommand = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                          const ICefContextMenuParams& aParams, int32_t aCommandId, uint32_t,
                                          bool& aHandled) {
        try {
            // A command without parameters counts as not handled. When a command throws, aHandled
            // keeps the value the engine passed in.
            aHandled = aParams && RunMenuCommand(*aParams, aCommandId);
        } catch (...) {
            plat::LogSwallowedError(lcWebTabs());
        }
    };
    browser.OnDownloadImageFinished = [](TChromiumCore*, const QString&, int32_t aHttpStatusCode,
                                         const QImage& aImage) {
        // The clipboard is replaced only by an image that arrived with status 200; after a 404 or
        // with unreadable data it keeps what the user had there.
        if (aHttpStatusCode == 200 && !aImage.isNull())
            QGuiApplication::clipboard()->setImage(aImage);
    };
}

// Gives the shared menu commands this window's way of doing things and returns whether the command
// was handled. The hooks are built for each command and live as long as this call; work that goes
// on later has to be queued on the window, as SaveAsImage is.
bool TCEFPopupWindow::RunMenuCommand(const plat::TCefContextMenuParams& aParams, int32_t aCommand) {
    const TCEFMenuCommands::THooks hooks {
        .Open = [this](const QString& aURI, int32_t aDisposition,
                       bool aPrivate) { OpenAddress(aURI, aDisposition, aPrivate); },
        .Save =
            [this](const QString& aAddress, const QString& aName) {
                if (!FWebBrowser || !FDownloads)
                    return;
                // Fetched by the engine, on the page's own session and route.
                FDownloads->RequestSave(aAddress, aName);
                // Comes after RequestSave, so that the name is already noted when the engine
                // announces the download.
                FWebBrowser->StartDownload(aAddress);
            },
        .ShowDevTools = [this] { ShowDevTools(); },
        .Zoom =
            [this](int32_t aZoom) {
                if (!FWebBrowser)
                    return;
                // Any value other than the two steps sets the zoom back.
                if (aZoom == TCEFContextMenu::ZoomIn)
                    FWebBrowser->IncZoomStep();
                else if (aZoom == TCEFContextMenu::ZoomOut)
                    FWebBrowser->DecZoomStep();
                else
                    FWebBrowser->ResetZoomStep();
            },
        .SwitchFullScreen = [this] { SwitchFullScreen(); },
        // The menu closes before the dialog opens.
        .SaveAsImage =
            [this] {
                QMetaObject::invokeMethod(
                    this, [this] { static_cast<void>(SaveAsImage()); }, Qt::QueuedConnection);
            },
        .SearchInPage =
            [this] {
                if (FFindBar)
                    FFindBar->Show(false);
            },
        .SendEmail =
            [this](const QString& aURI) {
                // Without a tab strip the mail address is silently dropped.
                if (TPopupTabs* tabs = Tabs())
                    static_cast<void>(tabs->OpenPopupMail(aURI));
            },
        .AddToSpeedDial = {},
        .SearchQueryURL =
            [this](const QString& aQuery) {
                THubAccess* hub = FHub ? FHub() : nullptr;
                return TTabContentsPanel::SearchQueryURLOf(
                    hub != nullptr ? hub->Settings().Values().SelectedSearchEngine : 0, aQuery);
            },
        .Text = Text,
        // A pop-up names a saved address by the address alone.
        .TitleNamesSaves = false};
    return TCEFMenuCommands::Run(aParams, aCommand, FWebBrowser.get(), hooks);
}

// The current tab means this window, which keeps its own mode, so aPrivate has no effect there.
// Everything else becomes a tab of the owner, with the address of this page passed along; without
// a tab strip nothing opens.
void TCEFPopupWindow::OpenAddress(const QString& aURI, int32_t aDisposition, bool aPrivate) {
    if (aDisposition == TCEFNavigationRules::DispositionCurrentTab) {
        if (FWebBrowser)
            FWebBrowser->LoadURL(aURI);
        return;
    }
    TPopupTabs* tabs = Tabs();
    if (tabs == nullptr)
        return;
    // A private pop-up's links stay private.
    const int32_t pageType = aPrivate || FPrivateMode ? PageType::HTTPCEFPrivate : PageType::HTTPCEF;
    // Dispositions for a window or a pop-up also end as tabs here, and open in the background like
    // a background tab. A foreground tab is among those that come to the front.
    const bool background = aDisposition == TCEFNavigationRules::DispositionNewBackgroundTab ||
                            aDisposition == TCEFNavigationRules::DispositionNewPopup ||
                            aDisposition == TCEFNavigationRules::DispositionNewWindow;
    if (!tabs->OpenPopupTab(pageType, aURI, FCurrentURI, background))
        qCDebug(lcWebTabs).noquote() << "pop-up" << FNumber << ": no tab for" << aURI;
}

// May be null, so the callers test the result before they use it.
TPopupTabs* TCEFPopupWindow::Tabs() const {
    return TPopupTabs::Of(parentWidget());
}

// Asks the browser for the document's address and falls back to the one last shown in the address
// panel when there is no browser. Whois, DNS and ping all take their host from here.
QString TCEFPopupWindow::DocumentHost() const {
    TURI uri;
    uri.SetURI(FWebBrowser ? FWebBrowser->DocumentURL() : FCurrentURI);
    return uri.Host();
}

void TCEFPopupWindow::RequestWhois() {
    if (TPopupTabs* tabs = Tabs())
        static_cast<void>(tabs->OpenPopupWhois(DocumentHost()));
}

void TCEFPopupWindow::RequestDNS() {
    if (TPopupTabs* tabs = Tabs())
        static_cast<void>(tabs->OpenPopupDNS(DocumentHost()));
}

// Goes to the hub itself, not through the owner's tabs as the two requests above do; without a hub
// nothing happens.
void TCEFPopupWindow::PingDomain() {
    if (THubAccess* hub = FHub ? FHub() : nullptr)
        static_cast<void>(hub->PanelRequests().Ping_PingDomain(DocumentHost()));
}

bool TCEFPopupWindow::DevToolsVisible() const {
    return FDevToolsPanel != nullptr && FDevToolsPanel->isVisible();
}

// Does nothing until the browser has a page. The tools come back on the side they last had, and
// the page is placed anew at the end, once the panel has its layout.
void TCEFPopupWindow::ShowDevTools() {
    if (FDevToolsPanel == nullptr || !FWebBrowser || FWebBrowser->Browser() == nullptr ||
        FWebBrowser->Browser()->Page() == nullptr)
        return;
    FDevToolsPanel->SetDevToolsLayout(FDevToolsPanel->LastDevToolsLayout());
    FDevToolsPanel->InspectPage(FWebBrowser->Browser()->Page());
    PlacePage();
}

// Works in the reverse order of ShowDevTools: the page is released first, then the panel is
// hidden, and the page gets the whole area back.
void TCEFPopupWindow::HideDevTools() {
    if (FDevToolsPanel == nullptr)
        return;
    FDevToolsPanel->InspectPage(nullptr);
    FDevToolsPanel->SetDevToolsLayout(TCEFDevToolsPanel::dlHidden);
    PlacePage();
}

void TCEFPopupWindow::SwitchDevTools() {
    if (DevToolsVisible())
        HideDevTools();
    else
        ShowDevTools();
}

void TCEFPopupWindow::SwitchFullScreen() {
    // Leaving lets a box still sliding finish.
    if (isFullScreen()) {
        showNormal();
        return;
    }
    showFullScreen();
    FInfoPanel->ShowInfo(Text(TextFullScreenMode), Text(TextLeaveFullScreen), Qt::white);
}

// Asks for the file first and takes the picture afterwards. False covers a missing browser or hub,
// a cancelled dialog, a failed snapshot, a failed write and an exception; the menu ignores the
// result.
bool TCEFPopupWindow::SaveAsImage() {
    try {
        THubAccess* hub = FHub ? FHub() : nullptr;
        if (!FWebBrowser || hub == nullptr)
            return false;
        const QString title = windowTitle().isEmpty() ? Text(TextDocument) : windowTitle();
        // The title is chosen by the page, so it goes through SanitizeFileName before it becomes
        // part of a path.
        const QString proposed = QDir(hub->Settings().Values().Config.DownloadsDir)
                                     .filePath(SanitizeFileName(title + QStringLiteral(".png")));
        // The dialog asks before it replaces a file.
        const QString fileName = QFileDialog::getSaveFileName(
            this, QString(), proposed, Text(TextPNGFiles) + QStringLiteral(" (*.png)"));
        QImage snapshot;
        // The chain stops at the first failure: a cancelled dialog gives an empty name, and no
        // snapshot is taken.
        return !fileName.isEmpty() && FWebBrowser->TakeSnapshot(snapshot) && snapshot.save(fileName, "PNG");
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
        return false;
    }
}

// Gives the container the part of the page area that the tools and their splitter leave free. It
// reads the splitter's geometry and does not change it, so panel and splitter have to be arranged
// before the call.
void TCEFPopupWindow::PlacePage() {
    QRect page = FPageArea->rect();
    if (FDevToolsPanel != nullptr && FDevToolsPanel->isVisible() && FDevToolsSplitter != nullptr) {
        switch (WidgetAlign(FDevToolsPanel)) {
        case TAlign::alLeft:
            // QRect::right() is the last column inside the rectangle: a splitter 4 wide at x = 300
            // ends at 303, so the page starts at 304.
            page.setLeft(FDevToolsSplitter->geometry().right() + 1);
            break;
        case TAlign::alRight:
            // The same splitter with the tools on the right gives the page 299 as its last column.
            page.setRight(FDevToolsSplitter->geometry().left() - 1);
            break;
        case TAlign::alBottom:
            page.setBottom(FDevToolsSplitter->geometry().top() - 1);
            break;
        // With any other alignment the page keeps the whole area.
        default:
            break;
        }
    }
    if (FContainer)
        FContainer->setGeometry(page);
    // The warning is placed after the container has its new geometry, so both follow the same
    // change.
    if (FPageGuard != nullptr)
        FPageGuard->PlaceWarning();
}

// Watches the page area and the tools panel without consuming their events, which go on to the
// base class. Exceptions end here, as Qt does not support throwing out of an event handler.
bool TCEFPopupWindow::eventFilter(QObject* aWatched, QEvent* aEvent) {
    try {
        const QEvent::Type type = aEvent->type();
        if (aWatched == FPageArea && type == QEvent::Resize) {
            // The developer tools keep their share of the new size.
            if (FDevToolsPanel != nullptr && FDevToolsPanel->DevToolsLayout() != TCEFDevToolsPanel::dlHidden)
                FDevToolsPanel->ArrangeDevToolsPanel();
            // Has to follow the arranging above, because PlacePage reads where the splitter now
            // lies.
            PlacePage();
        } else if (aWatched == FDevToolsPanel && (type == QEvent::Resize || type == QEvent::Move ||
                                                  type == QEvent::Show || type == QEvent::Hide)) {
            // The page area keeps its size in these cases, for example when the tools are hidden,
            // so its own resize event would not bring the page along.
            PlacePage();
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

// The address kept here also serves as the title of untitled pages, as the referrer of downloads
// and as the source of new tabs. It fills the window title only while that is empty, so a
// navigation does not replace a page's title before OnTitleChange brings the next one.
void TCEFPopupWindow::SetAddress(const QString& aURL) {
    FCurrentURI = aURL;
    FAddressLabel->setText(aURL);
    FAddressLabel->setToolTip(aURL);
    if (windowTitle().isEmpty())
        setWindowTitle(aURL);
}

// Called on a title change, at the end of a load and when loading stops, so the lock follows the
// entry shown at that time. A missing browser, entry or status is passed on as no status, not
// secure and certificate state 0.
void TCEFPopupWindow::UpdateLock() {
    const plat::ICefNavigationEntry entry = FWebBrowser ? FWebBrowser->VisibleNavigationEntry() : nullptr;
    const plat::ICefSSLStatus status = entry != nullptr ? entry->GetSSLStatus() : nullptr;
    FLockShown = TCEFNavigationRules::ShowsSecureLock(status != nullptr,
                                                      status != nullptr && status->IsSecureConnection(),
                                                      status != nullptr ? status->GetCertStatus() : 0);
    // The flag keeps the decision itself; the label's own visibility would also read false while
    // the window is hidden.
    FLockLabel->setVisible(FLockShown);
}

// Made anew for each message; it is given just the lookup of translated texts.
TCEFLoadErrors TCEFPopupWindow::LoadErrors() {
    return TCEFLoadErrors([](int32_t aNumber) { return Text(aNumber); });
}

void TCEFPopupWindow::OfferReload(const TCEFLoadErrors::TMessage& aMessage) {
    // The call was queued, so the window may have begun to close since the render process ended.
    if (FClosing)
        return;
    QMessageBox box(QMessageBox::Critical, aMessage.Title, aMessage.Text, QMessageBox::NoButton, this);
    const QPushButton* reload = box.addButton(Text(TextReload), QMessageBox::AcceptRole);
    // This button dismisses the box alone: the window stays open without loading the page again.
    box.addButton(Text(TextClose), QMessageBox::RejectRole);
    box.exec();
    // A new render process takes the page.
    if (box.clickedButton() == reload && FWebBrowser)
        FWebBrowser->Reload();
}

// The browser has ended, so the window may go now. A repeated call returns at once, and FCanClose
// is set before the close is queued because closeEvent decides by it.
void TCEFPopupWindow::BrowserGone() {
    if (FCanClose)
        return;
    FCanClose = true;
    qCDebug(lcWebTabs).noquote() << "pop-up" << FNumber << ": closed";
    // Running downloads lose the browser that reports them.
    if (FDownloads)
        FDownloads->CancelAll();
    // Queued because the accepted close deletes the window and with it FWebBrowser, whose own
    // callback is still running at this point.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// Normally runs twice for a window with a browser. The first pass ignores the event and asks the
// browser to close; the second comes from BrowserGone with FCanClose set, is accepted and leads to
// the deletion.
void TCEFPopupWindow::closeEvent(QCloseEvent* aEvent) {
    try {
        // Without a living browser there is no page to ask and no later event to wait for, so the
        // close is accepted straight away.
        if (FCanClose || !FWebBrowser || !FWebBrowser->HasBrowser()) {
            FCanClose = true;
            aEvent->accept();
            return;
        }
        // The page's unload handlers run first; the browser's close event comes back here.
        aEvent->ignore();
        // The false leaves the page its say: if its unload handler keeps it open, FClosing stays
        // false and a later close asks again. Once FClosing is set, the browser is already on its
        // way out.
        if (!FClosing)
            FWebBrowser->CloseBrowser(false);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
        // Accepting after a failure keeps the window from becoming impossible to close.
        aEvent->accept();
    }
}

// A shortcut that is carried out returns; a key without the modifier it needs breaks out of the
// switch and reaches the base class. A plain W therefore goes on to QWidget, while Ctrl+W closes
// the window.
void TCEFPopupWindow::keyPressEvent(QKeyEvent* aEvent) {
    if (!FWebBrowser) {
        QWidget::keyPressEvent(aEvent);
        return;
    }
    const bool control = aEvent->modifiers().testFlag(Qt::ControlModifier);
    const bool alt = aEvent->modifiers().testFlag(Qt::AltModifier);
    switch (aEvent->key()) {
    case Qt::Key_Plus:
    // On many keyboards plus is the shifted equals key, so Ctrl with equals zooms in without
    // Shift.
    case Qt::Key_Equal:
        if (!control)
            break;
        FWebBrowser->IncZoomStep();
        return;
    case Qt::Key_Minus:
        if (!control)
            break;
        FWebBrowser->DecZoomStep();
        return;
    case Qt::Key_0:
        if (!control)
            break;
        FWebBrowser->ResetZoomStep();
        return;
    case Qt::Key_F5:
        if (control)
            FWebBrowser->ReloadIgnoreCache();
        else
            FWebBrowser->Reload();
        return;
    case Qt::Key_Escape:
        FWebBrowser->StopLoad();
        return;
    case Qt::Key_Left:
        if (!alt)
            break;
        FWebBrowser->GoBack();
        return;
    case Qt::Key_Right:
        if (!alt)
            break;
        FWebBrowser->GoForward();
        return;
    case Qt::Key_W:
        if (!control)
            break;
        // Takes the same way through closeEvent as the window's close button, so the page's unload
        // handlers get their turn.
        close();
        return;
    case Qt::Key_F:
        if (!control)
            break;
        FFindBar->Show(false);
        return;
    case Qt::Key_F3:
        FFindBar->Show(true);
        return;
    case Qt::Key_P:
        if (!control)
            break;
        // Before the browser has a page the key is consumed without effect.
        if (FWebBrowser->Browser() != nullptr && FWebBrowser->Browser()->Page() != nullptr)
            static_cast<void>(plat::TCefPagePrinter::Of(*FWebBrowser->Browser()->Page()).Print());
        return;
    case Qt::Key_F12:
        SwitchDevTools();
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(aEvent);
}
