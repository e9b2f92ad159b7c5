#include "app/TabbedBrowser.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AppLog.h"
#include "app/BkgBrowser.h"
#include "app/BrowserCloseSequence.h"
#include "app/ProgramFeedStore.h"
#include "app/ProgramMailStore.h"
#include "app/ProgramNewsStore.h"
#include "app/ChromiumRuntime.h"
#include "app/CoreCloseSteps.h"
#include "app/LoaderPanel.h"
#include "app/MailWindows.h"
#include "app/MainWindowPlacement.h"
#include "app/ProgramCookies.h"
#include "app/ProgramHubThreadFactory.h"
#include "app/ProgramChromiumSettings.h"
#include "app/ProgramTor.h"
#include "app/SettingsFormPlacementStore.h"
#include "app/SharedPrivateContext.h"
#include "app/Startup.h"
#include "app/URLRequests.h"
#include "contacts/ContactsManagerLauncher.h"
#include "app/UserQuestionDialog.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DefaultHubThreadFactory.h"
#include "broker/hub/DownloadManager.h" // the core creates and owns the hub: the whole facade
#include "broker/settings/HubSettingValues.h"
#include "broker/settings/HubSettings.h"
#include "broker/hub/HubThreads.h"
#include "broker/settings/LanguageCodeListTable.h"
#include "broker/settings/SettingsEnvironment.h"
#include "broker/settings/SettingsStore.h"
#include "broker/jobs/StoreJobAccounts.h"
#include "core/DataFolder.h"
#include "core/DocumentRecords.h"
#include "core/ProcessHelpers.h"
#include "core/StartupSettings.h"
#include "core/StoredPassword.h"
#include "core/text/DateUtils.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/dom/EngineLookupLists.h"
#include "i18n/TranslationsEx.h"
#include "irc/ChatConfigDlg.h"
#include "irc/IRCBookmarkManager.h"
#include "mail/dialogs/MailAccountDialogs.h"
#include "mail/dialogs/MailSettingsNotice.h"
#include "mail/tab/EmailPanel.h"
#include "shell/WebBookmarkManager.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CustomClientHandler.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/BrowserMainMenu.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/DownloadFormViewer.h"
#include "shell/ExitConfirmationFrm.h"
#include "shell/ExitConfirmationViewer.h"
#include "shell/FullScreenState.h"
#include "shell/KeyboardShortcuts.h"
#include "shell/LibraryIconSource.h"
#include "shell/LoginDialogViewer.h"
#include "shell/MainTrayIcon.h"
#include "shell/SelectedPageCommands.h"
#include "shell/TabContextMenu.h"
#include "shell/TabContentsPanel.h"
#include "shell/WebPanel.h"
#include "ui/Colors.h"
#include "ui/FormPlacement.h"
#include "ui/ImgLibrary.h"
#include "ui/WheelMessage.h"
#include "shell/AnnouncerPopups.h"
#include "storage/DatabaseThread.h"
#include "storage/FeedStoreSubscriptions.h"
#include "shell/WebTabPage.h"
#include "webtabs/CEFPopupWindow.h"
#include "webtabs/CEFStatusBarMenus.h"
#include "webtabs/CoreURLRequests.h"
#include "viewers/ViewerTabKinds.h"
#include "webtabs/ProfileURLRequestClientSource.h"
#include "webtabs/URLRequestClient.h"
#include "webtabs/URLRequestClientSource.h"

namespace {

const QString ProgramTitle = QStringLiteral("Corvalune");
// The tab strip's height at 96 dots per inch.
constexpr int TabStripHeight = 28;

// Numbers of the translated texts the core shows.
constexpr int32_t TextUpgradingDatabase = 1388;
constexpr int32_t TextCreatingDatabase = 1662;
constexpr int32_t TextInitializationError = 1499;
constexpr int32_t TextComponentsError = 1500;
constexpr int32_t TextDatabaseFileError = 1501;
constexpr int32_t TextWebEngineError = 1625;
constexpr int32_t TextInstallAgain = 1627;
// The main window's caption flashes five times, 500 ms apart.
constexpr int FlashDurationMs = 2500;
constexpr int32_t TextFullScreenMode = 1366;
constexpr int32_t TextFullScreenHint = 1367;
constexpr int32_t TextDownloadComplete = 1660;
// "Downloads", the caption of the question about closing while downloads run.
constexpr int32_t TextActiveDownloadsTitle = 869;
// "Subscriptions", the root folder of the feeds.
constexpr int32_t TextFeedsRoot = 451;
// The colour of Tor's announcements.
constexpr uint32_t TorAnnouncementColor = 0x0059316B;

QString Translated(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// The database file of a store's readiness bit; empty for a component that has none.
QString DatabaseFileOf(uint32_t aBit) {
    switch (aBit) {
    case RB_CACHE_STORE:
        return QStringLiteral("cache.db");
    case RB_BOOKMARKS_STORE:
        return QStringLiteral("bookmarks.db");
    case RB_FTP_BOOKMARKS_STORE:
        return QStringLiteral("ftpbookmarks.db");
    case RB_IRC_BOOKMARKS_STORE:
        return QStringLiteral("ircbookmarks.db");
    case RB_COOKIES_STORE:
        return QStringLiteral("cookies.db");
    case RB_NEWS_STORE:
        return QStringLiteral("newsgroups.db");
    case RB_MAIL_STORE:
        return QStringLiteral("email.db");
    case RB_CONTACTS_STORE:
        return QStringLiteral("contacts.db");
    case RB_SIGNATURES_STORE:
        return QStringLiteral("signatures.db");
    case RB_FEEDS_STORE:
        return QStringLiteral("feeds.db");
    case RB_SETTINGS_STORE:
        return QStringLiteral("settings.db");
    case RB_PHISHTANK_STORE:
        return QStringLiteral("phishtank.db");
    case RB_SAFE_BROWSING_STORE:
        return QStringLiteral("safebrowsing.db");
    default:
        return {};
    }
}

} // namespace

TTabbedBrowser::TTabbedBrowser(QWidget* aParent)
    : QWidget(aParent), FReceiver(std::make_unique<plat::TMessageReceiver>(
                            [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
                                return WindowProc(aMsg, aWParam, aLParam);
                            })) {
    setObjectName(QStringLiteral("TabbedBrowser"));
    FHandle = FReceiver->Handle();
    TCoreCloseSteps::THooks hooks;
    hooks.TabsCloseQuery = [this](bool aMustClose) {
        // The strip keeps or drops the stored open tabs as it closes, also for a window closed
        // before the tabs were made.
        EnsureTabs();
        // The user may still keep the tabs; the close sequence holds no lock while the question shows.
        if (FTabHeader != nullptr && !FTabHeader->ConfirmClose(aMustClose))
            return TBrowserCloseSteps::TTabsAnswer::Refused;
        // Tabs close from the event loop, as they would when each has a page to shut down.
        QMetaObject::invokeMethod(this, &TTabbedBrowser::FinishClosing, Qt::QueuedConnection);
        return TBrowserCloseSteps::TTabsAnswer::ClosingTabs;
    };
    hooks.FinishClose = [this] {
        // A window of its own would keep the program running once the main window has gone.
        if (FDownloadFormViewer)
            FDownloadFormViewer->DestroyForm();
        TCEFPopupWindow::DestroyAll(window());
    };
    hooks.VisibleTabCount = [this] { return FTabHeader != nullptr ? FTabHeader->VisibleTabCount() : 0; };
    hooks.StartPulse = [this](int32_t aIntervalMs) {
        QTimer::singleShot(aIntervalMs, this, [this] { FCloseSequence->Pulse(); });
    };
    hooks.RequestClose = [this] {
        QMetaObject::invokeMethod(this, &TTabbedBrowser::CloseAgain, Qt::QueuedConnection);
    };
    hooks.AskRunningDownloads = [this](const QString& aText) {
        return ShowYesNoMessageBox(window(), Translated(TextActiveDownloadsTitle), aText);
    };
    FCloseSteps = std::make_unique<TCoreCloseSteps>(std::move(hooks), [this] { return FDownloadManager; });
    FCloseSequence = std::make_unique<TBrowserCloseSequence>(*FCloseSteps);
    FPrivateContext = std::make_unique<TSharedPrivateContext>([this] { return DestroyingBrowser(); });
    plat::TPrivateContextSource::SetProgramSource(FPrivateContext.get());
    FDownloadOpening.Ask = [this](const QString& aCaption, const QString& aText) {
        return ShowYesNoMessageBox(window(), aCaption, aText);
    };
    FDownloadOpening.Open = [](const QUrl& aLocation) { return QDesktopServices::openUrl(aLocation); };
    FCommands = std::make_unique<TSelectedPageCommands>(TSelectedPageCommands::THooks {
        .MainFormInFront = [this] { return QApplication::activeWindow() == window(); },
        .IsFullScreen = [this] { return IsFullScreen(); },
        .SwitchToFullScreen = [this](int32_t aAction) { return SwitchToFullScreen(aAction); }});
}

TTabbedBrowser::~TTabbedBrowser() {
    // The pages reach the hub and the program's services as they go; a core destroyed without the
    // close sequence still frees them first, as that sequence does.
    DestroyTabs();
    FShortcuts.reset();
    FTrayIcon.reset();
    if (plat::TPrivateContextSource::ProgramSource() == FPrivateContext.get())
        plat::TPrivateContextSource::SetProgramSource(nullptr);
    FBkgBrowserTakesDownloads = false;
    FCloseSteps->SetBkgBrowser(nullptr);
    FProgramCookies.reset();
    FBkgBrowser.reset();
    // Nothing may reach the placements or the icons once they go.
    if (FPlacementStore && TFormPlacement::ProgramStore() == FPlacementStore.get())
        TFormPlacement::SetProgramStore(nullptr);
    if (FIconSource)
        TTabContentsPanel::SetIconSource(nullptr);
    if (FImgLibrary)
        TWebPanel::SetButtonBarImages(nullptr);
    FProgramTor.reset();
    ReleaseURLRequests();
    ReleaseHubEngineSettings();
    // The hub's threads still post to this window while they stop; the handle goes afterwards.
    FDownloadManagerObj.reset();
    FMailStore.reset();
    FNewsStore.reset();
    FFeedStore.reset();
    FDownloadManager = nullptr;
    FHandle = 0;
    FReceiver.reset();
    if (FOwnsLookupLists)
        FreeGlobalLookupLists();
}

void TTabbedBrowser::AfterCreation() {
    if (FCreationComplete || FDownloadManagerObj)
        return;
    // The hub's threads read the name tables without a lock, so they exist before any starts. The
    // own engine's tables (attribute numbers among them) are made with them.
    CreateMimeTypeLists();
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(GlobalDataFolder().GetAppDataFolder());
    FOwnsLookupLists = true;
    const auto storePath = [](const char16_t* aFileName) {
        return TDatabaseThread::DatabasePath(GlobalDataFolder(), QString::fromUtf16(aFileName));
    };
    // Makes the data folder, which the mail store's file needs: SQLite makes no folders.
    auto threads =
        std::make_unique<TDefaultHubThreadFactory>(GlobalDataFolder(), TStoredPasswordKeys::FromProcess());
    // Before the hub, whose contacts and signatures stores tell it of their deletions.
    FMailStore = std::make_unique<TProgramMailStore>(storePath(TMailStoreAccounts::FileName),
                                                     TStoredPasswordKeys::FromProcess());
    threads->SetMailAccountLinks(FMailStore->AccountLinks());
    auto programThreads = std::make_unique<TProgramHubThreadFactory>(std::move(threads));
    TProgramHubThreadFactory& spellingThreads = *programThreads;
    FDownloadManagerObj = std::make_unique<TDownloadManager>(
        this, std::move(programThreads),
        TDownloadManager::TLifecycleConfig {.LanguageCodes = std::make_unique<TLanguageCodeListTable>(),
                                            .JobAddresses = TJobAddresses::Published()});
    FDownloadManager = FDownloadManagerObj.get();
    spellingThreads.SetHub(FDownloadManager);
    // The mail, news and feed jobs read the stores' files.
    FJobAccounts = std::make_unique<TStoreJobAccounts>(storePath(TMailStoreAccounts::FileName),
                                                       storePath(TNewsStoreGroups::FileName),
                                                       TStoredPasswordKeys::FromProcess());
    FDownloadManager->Jobs().SetAccounts(FJobAccounts.get());
    FJobFeeds = std::make_unique<TFeedStoreSubscriptions>(storePath(TFeedStoreSubscriptions::FileName));
    FDownloadManager->Jobs().SetFeeds(FJobFeeds.get());
    FDownloadManager->SetFetchMailStore(FMailStore.get());
    FNewsStore = std::make_unique<TProgramNewsStore>(storePath(TNewsStoreGroups::FileName),
                                                     TStoredPasswordKeys::FromProcess());
    FDownloadManager->SetFetchNewsStore(FNewsStore.get());
    FFeedStore = std::make_unique<TProgramFeedStore>(storePath(TFeedStoreSubscriptions::FileName),
                                                     Translated(TextFeedsRoot));
    // The windows' facades and the feed updates reach the three stores through the hub, which goes
    // before them.
    FDownloadManager->MessageStores().SetMailStore(&FMailStore->Store());
    FDownloadManager->MessageStores().SetNewsStore(&FNewsStore->Store());
    FDownloadManager->MessageStores().SetFeedStore(&FFeedStore->Store());
    CreateURLRequests();
    static TAnnouncerPopups popups;
    FDownloadManager->SetAnnouncerDisplay(&popups);
    LoadSettings();
    CreateProgramTor();
    CreateInterfaceServices();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FLoader = new TLoaderPanel(this);
    layout->addWidget(FLoader);
    CreateWindowServices();

    window()->setWindowTitle(ProgramTitle);
    FTestFetch = TTestFetch::FromEnvironment(FHandle);
    FDownloadManager->AfterCreation();
    FCreationComplete = true;
    // Without Tor as the proxy nothing waits for it; else it holds the start until it joined the
    // network or failed.
    if (FDownloadManager != nullptr && FProgramTor->State() == TTorState::Stopped)
        FDownloadManager->NextStatus(RB_TOR, true);
    // The hidden background browser waits for the Chromium runtime's context. Without a runtime
    // the program runs without Chromium tabs (the start-up has logged why), which holds nothing up.
    plat::TCefApplicationCore* chromium = plat::GlobalCEFApp();
    if (chromium != nullptr && chromium->Status() == plat::TCefAplicationStatus::asInitialized &&
        !chromium->GlobalContextInitialized()) {
        chromium->OnContextInitialized = [self = QPointer<TTabbedBrowser>(this)] {
            if (self != nullptr)
                self->CreateEngineBrowsers();
        };
    } else if (chromium != nullptr && chromium->GlobalContextInitialized()) {
        CreateEngineBrowsers();
    } else {
        if (FDownloadManager != nullptr)
            FDownloadManager->NextStatus(RB_BACKGROUND_BROWSER, true);
        EnsureTabs();
    }
}

void TTabbedBrowser::CreateProgramTor() {
    TProgramTorView view;
    view.Announce = [this](const QString& aTitle, const QString& aText) {
        if (FDownloadManager != nullptr)
            static_cast<void>(
                FDownloadManager->AddAnnoucerItem(aTitle, aText, TorAnnouncementColor, 0, false));
    };
    view.Changed = [this] {
        if (FTabBody != nullptr && FProgramTor)
            FTabBody->RequestTorBootstrapProgress(FProgramTor->BootstrapProgress());
    };
    view.Settled = [this] {
        if (FDownloadManager != nullptr)
            FDownloadManager->NextStatus(RB_TOR, true);
    };
    view.Closing = [this] { return Closing(); };
    // Before the hub hands Chromium its proxy, which names this port.
    static_cast<void>(EnsureTorSocksPort(FDownloadManager->Settings()));
    FProgramTor = std::make_unique<TProgramTor>(
        GlobalDataFolder().GetAppDataFolder(), [this] { return FDownloadManager->Settings().Values().Tor; },
        FDownloadManager->Settings().Values().CEF.ProxyType == TCEFStatusBarMenus::ProxyTor, std::move(view));
}

plat::LRESULT TTabbedBrowser::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    switch (aMsg) {
    case TWheelMessage::WM_MOUSEHOOK_WHEEL:
        WheelOverTabs(aWParam, aLParam);
        break;
    case TWheelMessage::WM_MOUSEHOOK_CTRLWHEEL:
    case TWheelMessage::WM_MOUSEHOOK_CTRLSHIFTWHEEL:
        WheelZoom(aMsg == TWheelMessage::WM_MOUSEHOOK_CTRLSHIFTWHEEL, aWParam, aLParam);
        break;
    case TBM_READINESS_PROGRESS:
        if (FLoader != nullptr)
            FLoader->UpdateProgressBar(static_cast<uint32_t>(aWParam));
        break;
    case TBM_READINESS_FAILED:
        HubFailed(static_cast<uint32_t>(aWParam));
        break;
    case TBM_READY:
        HubReady();
        break;
    case TBM_UPGRADING_DATABASE:
        ShowLoaderText(TextUpgradingDatabase);
        break;
    case TBM_CREATING_DATABASE:
        ShowLoaderText(TextCreatingDatabase);
        break;
    case TBM_RESUME_DOWNLOADS:
        if (FTabBody != nullptr)
            FTabBody->ResumeDownloads();
        if (FBkgBrowser != nullptr)
            FBkgBrowser->ResumeDownloads();
        break;
    case TBM_FLASH_WINDOW:
        // An announcement asked for attention; with lParam 0 only when the user looks elsewhere.
        if (aLParam != 0 || !window()->isActiveWindow())
            QApplication::alert(window(), FlashDurationMs);
        break;
    case TTestFetch::DoneMsg:
        ReportTestFetch();
        break;
    case TURLRequests::WM_URLREQUESTNEXT:
        if (FURLRequests)
            FURLRequests->StartPending();
        break;
    case TURLRequests::WM_URLREQUESTDONE:
        ShowURLRequestResult();
        break;
    default:
        break;
    }
    return 0;
}

bool TTabbedBrowser::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (FTabHeader != nullptr && aWatched == FTabHeader && aEvent->type() == QEvent::Wheel)
        return true;
    return QWidget::eventFilter(aWatched, aEvent);
}

void TTabbedBrowser::WheelOverTabs(plat::WPARAM aPosition, plat::LPARAM aDelta) {
    // The zoom turns (with Ctrl) wait for web pages, which the program does not show yet.
    if (FTabHeader == nullptr || FTabBody == nullptr || !FTabHeader->isVisible() ||
        FTabHeader->VisibleTabCount() == 0 || QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    const auto packed = static_cast<uint32_t>(aPosition);
    const QPoint pointer(static_cast<int16_t>(packed >> 16), static_cast<int16_t>(packed & 0xFFFF));
    if (!QRect(FTabHeader->mapToGlobal(QPoint(0, 0)), FTabHeader->size()).contains(pointer))
        return;
    const int32_t step = static_cast<int32_t>(aDelta) < 0 ? 1 : -1;
    const int32_t selected = FTabBody->GetPageIndex(FTabHeader->SelectedPageID());
    FTabHeader->ShowPageIndex(std::clamp(selected + step, 0, FTabHeader->VisibleTabCount() - 1));
}

void TTabbedBrowser::WheelZoom(bool aPercentage, plat::WPARAM aPosition, plat::LPARAM aDelta) {
    const QWidget* front = QApplication::activeWindow();
    if (front == nullptr || QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    const auto packed = static_cast<uint32_t>(aPosition);
    const QPoint pointer(static_cast<int16_t>(packed >> 16), static_cast<int16_t>(packed & 0xFFFF));
    static_cast<void>(
        FCommands->WheelZoom(aPercentage, pointer, static_cast<int32_t>(aDelta), front->frameGeometry()));
}

void TTabbedBrowser::CreateWindowServices() {
    FFullScreen = std::make_unique<TFullScreenState>(window());
    FFullScreen->SetMinimumSize(QSize(TDownloadManager::FormMinWidth, TDownloadManager::FormMinHeight));
    FFullScreen->OnEntered = [this] {
        // The way back is announced where the user looks.
        if (FDownloadManager != nullptr)
            static_cast<void>(FDownloadManager->AddAnnoucerItem(
                Translated(TextFullScreenMode), Translated(TextFullScreenHint), clWhite, 0, true));
    };
    FShortcuts = std::make_unique<TKeyboardShortcuts>(*FCommands, this);
    FTrayIcon =
        std::make_unique<TMainTrayIcon>(window()->windowIcon(), QSystemTrayIcon::isSystemTrayAvailable());
    FTrayIcon->OnClicked = [this](const QPoint& aScreenPoint) {
        if (FTabHeader != nullptr)
            FTabHeader->TrayIconClicked(aScreenPoint.x(), aScreenPoint.y());
    };
}

void TTabbedBrowser::CreateMainMenuHooks() {
    FTabHeader->MainMenu()->SetIconSource(FIconSource.get());
    if (FDownloadManager != nullptr)
        FChromiumSettings = std::make_unique<TProgramChromiumSettings>(*FDownloadManager);
    FTabHeader->MainMenu()->SetHooks(TBrowserMainMenu::THooks {
        .IsFullScreen = [this] { return IsFullScreen(); },
        .SwitchToFullScreen = [this](int32_t aAction) { return SwitchToFullScreen(aAction); },
        .Restart =
            [this] {
                SetRestartRequested(true);
                QMetaObject::invokeMethod(window(), &QWidget::close, Qt::QueuedConnection);
            },
        .Exit = [this] { QMetaObject::invokeMethod(window(), &QWidget::close, Qt::QueuedConnection); },
        .ChromiumSettings = FChromiumSettings.get(),
        .ShowChatSettings =
            [this] {
                if (FDownloadManager != nullptr)
                    EditChatSettings(*FDownloadManager, window());
            },
        .ManageIRCBookmarks =
            [this] {
                if (FDownloadManager != nullptr)
                    static_cast<void>(TIRCBookmarkManagerViewer::Execute(*FDownloadManager, window()));
            },
        .ShowContacts =
            [this] {
                if (FDownloadManager != nullptr)
                    static_cast<void>(TContactsManagerLauncher(*FDownloadManager).Execute(window()));
            },
        .NewMailAccount =
            [this] {
                // Open mail tabs show the accounts as stored.
                if (FDownloadManager != nullptr && RunNewMailAccountWizard(*FDownloadManager, window()))
                    TEmailPanel::ReloadAllAccounts();
            },
        .ShowMailSettings =
            [this] {
                if (FDownloadManager != nullptr && RunMailSettingsDialog(*FDownloadManager, window()))
                    TEmailPanel::ReloadAllAccounts();
            },
        .ManageBookmarks =
            [this] {
                if (FDownloadManager != nullptr)
                    static_cast<void>(TWebBookmarkManagerViewer::Execute(
                        FDownloadManager->Bookmarks(), window(), &FDownloadManager->SpeedDial()));
            },
    });
}

bool TTabbedBrowser::SwitchToFullScreen(int32_t aAction) {
    if (!FFullScreen || !FFullScreen->SwitchToFullScreen(aAction))
        return false;
    // A tab that hid the strip and its bars may not be the one in front when the window leaves.
    if (!FFullScreen->IsFullScreen()) {
        SetVisibleTabs(true);
        if (FTabBody != nullptr)
            FTabBody->LeftFullScreen();
    }
    return true;
}

void TTabbedBrowser::SetVisibleTabs(bool aValue) {
    FVisibleTabs = aValue;
    if (FTabHeader != nullptr && FLoader == nullptr) {
        FTabHeader->setEnabled(aValue);
        FTabHeader->setVisible(aValue);
    }
}

bool TTabbedBrowser::IsFullScreen() const {
    return FFullScreen && FFullScreen->IsFullScreen();
}

void TTabbedBrowser::ShowBalloon(const QString& aTitle, const QString& aText, uint32_t aTimeoutMs) {
    if (FTrayIcon)
        static_cast<void>(FTrayIcon->ShowBalloon(aTitle, aText, aTimeoutMs));
}

void TTabbedBrowser::ShowLoaderText(int32_t aTextIndex) {
    if (FLoader == nullptr)
        return;
    FLoaderTextIndex = aTextIndex;
    FLoader->ShowLoaderText(Translated(aTextIndex));
    qCDebug(lcCorvalune).noquote() << "loader text:" << FLoader->LoaderText();
}

void TTabbedBrowser::UpdateTranslation() {
    // The settings store has loaded the chosen language by now; texts shown before are English.
    if (FLoaderTextIndex >= 0)
        ShowLoaderText(FLoaderTextIndex);
}

void TTabbedBrowser::HubReady() {
    UpdateTranslation();
    if (FDownloadManager != nullptr)
        ApplyHubEngineSettings(*FDownloadManager);
    qCDebug(lcCorvalune) << "hub: ready";
    // The loader gives way to the first tabs.
    if (FLoader != nullptr) {
        FLoader->hide();
        FLoader->deleteLater();
        FLoader = nullptr;
    }
    if (FTabHeader != nullptr && FTabBody != nullptr) {
        // The side the user last put the strip on.
        const uint8_t position =
            FDownloadManager != nullptr ? FDownloadManager->Settings().Values().TabPosition : uint8_t(1);
        if (position <= static_cast<uint8_t>(TTabPosition::tpBottom))
            FTabHeader->SetTabPosition(static_cast<TTabPosition>(position));
        DockTabStrip();
        FTabHeader->setVisible(FVisibleTabs);
        FTabBody->show();
        FTabHeader->AddInitialPage();
    }
    // The first tabs are open: a render process started for one that did not come would only wait.
    plat::TCustomClientHandler::ReleaseSparePage();
    if (FTestFetch && FDownloadManager != nullptr && !FTestFetch->Start(*FDownloadManager))
        ReportTestFetch();
    Q_EMIT StartupEnded();
}

void TTabbedBrowser::HubFailed(uint32_t aFailedBit) {
    qCWarning(lcCorvalune) << "hub: a component failed to start, bit" << Qt::hex << aFailedBit;
    plat::TCustomClientHandler::ReleaseSparePage();
    Q_EMIT StartupEnded();
    ShowErrorMessageBox(window(), Translated(TextInitializationError), InitializationErrorText(aFailedBit));
    QMetaObject::invokeMethod(window(), &QWidget::close, Qt::QueuedConnection);
}

QString TTabbedBrowser::WindowTitleFor(const QString& aCaption) {
    if (aCaption.isEmpty() || aCaption == ProgramTitle)
        return ProgramTitle;
    return aCaption + QStringLiteral(" - ") + ProgramTitle;
}

QString TTabbedBrowser::InitializationErrorText(uint32_t aFailedBit) {
    const QString file = DatabaseFileOf(aFailedBit);
    if (!file.isEmpty())
        return Translated(TextDatabaseFileError) + QLatin1Char(' ') + file;
    if (aFailedBit == RB_BACKGROUND_BROWSER)
        return Translated(TextWebEngineError);
    return Translated(TextComponentsError) + QStringLiteral("\r\n\r\n") + Translated(TextInstallAgain);
}

void TTabbedBrowser::ReportTestFetch() {
    if (!FTestFetch || FTestFetchReported || !FTestFetch->Finished())
        return;
    FTestFetchReported = true;
    const QByteArray line = FTestFetch->Outcome().toUtf8();
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
}

bool TTabbedBrowser::CloseQuery(bool aMustClose) {
    FMustClose = FMustClose || aMustClose;
    return FCloseSequence->CloseQuery(aMustClose);
}

void TTabbedBrowser::ResetBrowserStatus() {
    FCloseSequence->ResetBrowserStatus();
}

bool TTabbedBrowser::Closing() const {
    return FCloseSequence->Status() >= TBkgBrowserStatus::bsClosingTabs;
}

void TTabbedBrowser::FinishClosing() {
    // The program's other windows go out of sight with its tabs.
    if (FDownloadFormViewer)
        FDownloadFormViewer->HideForm();
    // Kept for the next start, by the start-up task, before the pages go.
    if (FTabHeader != nullptr)
        FTabHeader->SaveOpenTabs();
    DestroyTabs();
    SaveSettings();
    CloseAgain();
}

void TTabbedBrowser::DestroyTabs() {
    if (FTabHeader != nullptr)
        FTabHeader->SetDestroyingBrowser(true);
    if (FTabBody != nullptr)
        FTabBody->CancelDelayedDestruction();
    delete std::exchange(FTabHeader, nullptr);
    delete std::exchange(FTabBody, nullptr);
}

void TTabbedBrowser::CloseAgain() {
    Q_EMIT CloseStateChanged();
    if (!FMustClose)
        window()->close();
}

void TTabbedBrowser::LoadSettings() {
    TSettingsEnvironment machine;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        machine.ScreenWidth = screen->size().width();
        machine.ScreenHeight = screen->size().height();
    }
    machine.FormMinWidth = TDownloadManager::FormMinWidth;
    machine.FormMinHeight = TDownloadManager::FormMinHeight;
    machine.DownloadsFolder =
        TSettingsEnvironment::DesktopDownloadsFolder(QCoreApplication::applicationDirPath());
    machine.UseThemedStyle = UseThemedStyle();
    machine.ActiveStyleName = StartupStyleName(ProcessStartupSettings().VisualStyleName());
    machine.IconSetName = GetIconSetName(DocumentPixelsPerInch);
    machine.AcceptLanguage = FDownloadManager->AcceptLanguageList();
    machine.ProcessorCount = QThread::idealThreadCount();
    if (GlobalDataFolder().DataFolderWritable())
        machine.DataFolder = GlobalDataFolder().GetAppDataFolder();
    FDownloadManager->Settings().SetDefaultSettings(machine);

    FSettingsStore = std::make_unique<TSettingsStore>(TStartupSettingsSource::FromProcess(),
                                                      TStoredPasswordKeys::FromProcess());
    const TSettingsLoadResult loaded =
        FDownloadManager->Settings().LoadConfiguration(*FSettingsStore, UTCNow());
    qCDebug(lcCorvalune) << "settings: style" << FDownloadManager->Settings().Values().VisualStyleName
                         << (FDownloadManager->DefaultStyle() ? "plain" : "themed");
    if (loaded.Outcome == TSettingsLoadResult::TOutcome::Loaded)
        ApplyStoredPlacement();
    if (loaded.Outcome != TSettingsLoadResult::TOutcome::WrongKind)
        return;
    // Only the value's name is told, never a value.
    qCWarning(lcCorvalune).noquote()
        << "settings: the stored value" << loaded.ValueName
        << "has the wrong kind; it and the values read after it keep their defaults";
    const QString text =
        QStringLiteral("The stored setting \"%1\" (number %2) holds a value of the wrong kind. "
                       "It and the settings read after it start from their defaults.")
            .arg(loaded.ValueName)
            .arg(loaded.Position);
    QMetaObject::invokeMethod(
        this, [this, text] { ShowErrorMessageBox(window(), ProgramTitle, text); }, Qt::QueuedConnection);
}

void TTabbedBrowser::ApplyStoredPlacement() {
    // Only a core inside a main window places one.
    if (parentWidget() == nullptr || FDownloadManager == nullptr)
        return;
    const THubSettingValues values = FDownloadManager->Settings().Values();
    TMainWindowPlacement(values.WindowState, values.WindowRect).Apply(*window());
}

void TTabbedBrowser::DockTabStrip() {
    auto* box = qobject_cast<QBoxLayout*>(layout());
    if (FTabHeader == nullptr || box == nullptr)
        return;
    // The strip comes before the body in the layout, so the direction puts it on its side.
    switch (FTabHeader->TabPosition()) {
    case TTabPosition::tpLeft:
        box->setDirection(QBoxLayout::LeftToRight);
        break;
    case TTabPosition::tpTop:
        box->setDirection(QBoxLayout::TopToBottom);
        break;
    case TTabPosition::tpRight:
        box->setDirection(QBoxLayout::RightToLeft);
        break;
    case TTabPosition::tpBottom:
        box->setDirection(QBoxLayout::BottomToTop);
        break;
    }
    if (FTabHeader->IsHorizontal()) {
        FTabHeader->setMinimumWidth(0);
        FTabHeader->setMaximumWidth(QWIDGETSIZE_MAX);
        FTabHeader->setFixedHeight(TabStripHeight);
    } else {
        FTabHeader->setMinimumHeight(0);
        FTabHeader->setMaximumHeight(QWIDGETSIZE_MAX);
        FTabHeader->setFixedWidth(std::max(FTabHeader->TabWidth(), TabStripHeight));
    }
}

void TTabbedBrowser::CreateInterfaceServices() {
    if (FSettingsStore) {
        FPlacementStore = std::make_unique<TSettingsFormPlacementStore>(*FSettingsStore);
        TFormPlacement::SetProgramStore(FPlacementStore.get());
    }
    FImgLibrary = std::make_unique<TImgLibrary>(GlobalDataFolder().GetAppDataFolder());
    const QString setName = FDownloadManager->Settings().Values().ImageStyleName;
    if (!setName.isEmpty())
        FImgLibrary->SetLibraryName(setName);
    FIconSource = std::make_unique<TLibraryIconSource>(*FImgLibrary);
    TTabContentsPanel::SetIconSource(FIconSource.get());
    TWebPanel::SetButtonBarImages(FImgLibrary.get());
    FDownloadFormViewer = std::make_unique<TDownloadFormViewer>(FImgLibrary.get());
    // Downloaded pictures and RTF documents open in the program's own viewer tabs.
    FDownloadFormViewer->SetOpener([this](const QUrl& aLocation) {
        if (!aLocation.isLocalFile() || FTabHeader == nullptr || !OpensInViewerTab(aLocation.toLocalFile()))
            return QDesktopServices::openUrl(aLocation);
        FTabHeader->AddParametersAndPage(aLocation.toLocalFile());
        FTabHeader->window()->raise();
        FTabHeader->window()->activateWindow();
        return true;
    });
    FDownloadManager->SetDownloadFormDisplay(FDownloadFormViewer.get());
    // The login dialog's launcher lives as long as the hub's login manager that runs it.
    FDownloadManager->SetLoginDialog(
        [viewer = std::make_shared<TLoginDialogViewer>(FDownloadManager)](
            const TLoginDialogRequest& aRequest, QString& aUsername, QString& aPassword) {
            return viewer->Execute(aRequest, aUsername, aPassword);
        });
}

void TTabbedBrowser::ShowDownloadForm() {
    if (FDownloadManager != nullptr)
        FDownloadManager->ShowDownloadForm();
}

QString TTabbedBrowser::AskDownloadPath(const QString& aDirectory, const QString& aFileName) {
    return QFileDialog::getSaveFileName(window(), QString(), QDir(aDirectory).filePath(aFileName), QString(),
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

void TTabbedBrowser::SaveSettings() {
    // A read-only portable copy keeps its settings as they were.
    if (FDownloadManager == nullptr || !FSettingsStore || !FSettingsStore->Writable())
        return;
    if (!FDownloadManager->Settings().SaveConfiguration(*FSettingsStore))
        qCWarning(lcCorvalune) << "settings: not saved";
}

void TTabbedBrowser::CreateTabs(QBoxLayout& aLayout) {
    FTabHeader = new TBrowserTabHeader(this);
    FTabHeader->setFixedHeight(TabStripHeight);
    FTabHeader->OnTabPositionChanged = [this] { DockTabStrip(); };
    FTabHeader->SetImgLibrary(FImgLibrary.get());
    // The wheel hook decides what a turn over the strip does.
    FTabHeader->installEventFilter(this);
    FTabBody = new TBrowserTabBody(this);
    FTabHeader->hide();
    FTabBody->hide();
    aLayout.addWidget(FTabHeader);
    aLayout.addWidget(FTabBody, 1);
    FTabHeader->SetTabBody(FTabBody);
    FTabBody->SetTabHeader(FTabHeader);
    FTabBody->SetFullScreenHost(this);
    FCommands->SetTabs(FTabHeader, FTabBody);
    // A settings change reaches the program's tor as well as the tabs.
    FTabBody->OnUpdateCfg = [this] {
        if (FProgramTor)
            FProgramTor->SyncSettings();
    };
    FTabBody->OnRequestURL = [this](const QString& aURL, int32_t aPageID) {
        return RequestURL(aURL, aPageID);
    };
    // Owned by the strip, on whose right clicks it opens.
    new TTabContextMenu(*FTabHeader);
    FTabHeader->OnConfirmExit = [this] {
        TExitConfirmationViewer confirmation(FDownloadManager, window());
        return confirmation.Execute();
    };
    FTabHeader->OnSelectedCaptionChanged = [this](const QString& aCaption) {
        window()->setWindowTitle(WindowTitleFor(aCaption));
    };
    FTabHeader->SetDownloadManager(FDownloadManager);
    FTabBody->SetDownloadManager(FDownloadManager);
    FTabHeader->AfterConstruction();
    FTabHeader->AfterCreation();
    FTabBody->AfterConstruction();
    FTabBody->AfterCreation();
}

void TTabbedBrowser::CreateEngineBrowsers() {
    // A page on the command line opens once the background browser has loaded: the render process
    // of its tab starts meanwhile instead of after it. It is asked for first: the tab takes it as
    // soon as the background browser has loaded.
    if (CommandLinePagePending())
        if (const plat::TCefApplicationCore* chromium = plat::GlobalCEFApp())
            plat::TCustomClientHandler::PrepareSparePage(chromium->Profile());
    CreateBkgBrowser();
    // The tabs are made while both load: the hub's readiness, which opens the first tabs, waits for
    // the background browser's load.
    EnsureTabs();
}

void TTabbedBrowser::CreateBkgBrowser() {
    if (FBkgBrowser)
        return;
    TBkgBrowser::THooks hooks;
    hooks.ReportReadiness = [this](bool aOK) {
        FBkgBrowserTakesDownloads = aOK;
        if (FDownloadManager != nullptr)
            FDownloadManager->NextStatus(RB_BACKGROUND_BROWSER, aOK);
    };
    hooks.DownloadManager = [this] { return FDownloadManager; };
    hooks.DownloadCompleted = [this](const QString& aFileName) { DownloadCompleted(aFileName); };
    hooks.DestroyingBrowser = [this] { return DestroyingBrowser(); };
    hooks.CookieAllowed = [this](const QString& aDomain) {
        return FDownloadManager != nullptr && FDownloadManager->CheckCookieAllowed(aDomain);
    };
    FBkgBrowser = std::make_unique<TBkgBrowser>(*FCloseSequence, std::move(hooks));
    FCloseSteps->SetBkgBrowser(FBkgBrowser.get());
    FProgramCookies = std::make_unique<TProgramCookies>(*FBkgBrowser);
    FBkgBrowser->Create(0);
}

void TTabbedBrowser::SetStartParameters(const QStringList& aParameters) {
    if (FTabHeader != nullptr)
        FTabHeader->CopyParameters(aParameters);
    else if (!FTabsCreated)
        FStartParameters = aParameters;
}

bool TTabbedBrowser::CommandLinePagePending() const {
    if (FTabHeader == nullptr)
        return !FTabsCreated && !FStartParameters.isEmpty();
    return FTabHeader->ParameterCount() > 0 && !FTabHeader->UsedParameters();
}

void TTabbedBrowser::EnsureTabs() {
    auto* box = qobject_cast<QBoxLayout*>(layout());
    if (FTabsCreated || box == nullptr)
        return;
    FTabsCreated = true;
    CreateTabs(*box);
    FTabHeader->CopyParameters(std::exchange(FStartParameters, {}));
    CreateMainMenuHooks();
    ConnectMailWindows([this] { return FDownloadManager; });
    // Every open tab reads the mail settings again, whichever menu opened their dialog.
    connect(&TMailSettingsNotice::Global(), &TMailSettingsNotice::Stored, this, [this] {
        if (FTabBody != nullptr)
            FTabBody->UpdateCfg();
    });
}

bool TTabbedBrowser::PostBrowserTabBodyMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (aMsg != TBM_PANEL_UPDATE)
        return false;
    const QPointer<TTabbedBrowser> self(this);
    return QMetaObject::invokeMethod(
        this,
        [self, aWParam, aLParam] {
            if (self != nullptr && self->FTabBody != nullptr)
                self->FTabBody->PanelUpdateMessage(aWParam, aLParam);
        },
        Qt::QueuedConnection);
}

void TTabbedBrowser::ProcessParameter(const QString& aParameter) {
    // Parameters handed over before the tabs were made wait in them for the hub, as the command
    // line's do.
    EnsureTabs();
    if (FTabHeader == nullptr || Closing())
        return;
    for (const QString& entry : aParameter.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        const QString parameter = entry.trimmed();
        if (!parameter.isEmpty())
            qCDebug(lcCorvalune).noquote() << "opening tab" << parameter;
    }
    FTabHeader->AddParametersAndPage(aParameter);
}

bool TTabbedBrowser::MainFormCanResize(int aNewWidth, int aNewHeight) const {
    return FDownloadManager != nullptr && FDownloadManager->MainFormCanResize(aNewWidth, aNewHeight);
}

void TTabbedBrowser::NotifyMoveOrResizeStarted() {}

void TTabbedBrowser::ApplicationMinimized() {
    if (FCreationComplete)
        FAppMinimized = true;
}

void TTabbedBrowser::ApplicationRestored() {
    if (FCreationComplete)
        FAppMinimized = false;
}

void TTabbedBrowser::MainFormResized() {
    // Nothing is kept while the loader is up, nor for a core outside a main window.
    if (!FCreationComplete || parentWidget() == nullptr || FTabBody == nullptr || !FTabBody->Initialized() ||
        FDownloadManager == nullptr)
        return;
    const QWidget* form = window();
    const Qt::WindowStates states = form->windowState();
    // Full screen counts as maximised: the bounds it covers are not the window's own.
    const int32_t state = states.testFlag(Qt::WindowMinimized)                              ? 1
                          : states.testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen) ? 2
                                                                                            : 0;
    THubSettings& settings = FDownloadManager->Settings();
    static_cast<void>(settings.SetValue(u"WindowState", state));
    if (state != 0)
        return;
    const QRect bounds = form->geometry();
    // The width and height are kept as edges from the left and top, which go first.
    static_cast<void>(settings.SetValue(u"WindowLeft", int32_t(bounds.left())));
    static_cast<void>(settings.SetValue(u"WindowTop", int32_t(bounds.top())));
    static_cast<void>(settings.SetValue(u"WindowWidth", int32_t(bounds.width())));
    static_cast<void>(settings.SetValue(u"WindowHeight", int32_t(bounds.height())));
}

// Downloads.

bool TTabbedBrowser::StartDownload(const QString& aURL) {
    // The engine fetches web addresses; the hub's own worker knows the other schemes, which the
    // engine would leave without an answer.
    const QString scheme = QUrl(aURL).scheme();
    const bool web = scheme.compare(u"http", Qt::CaseInsensitive) == 0 ||
                     scheme.compare(u"https", Qt::CaseInsensitive) == 0;
    if (!web || !FBkgBrowserTakesDownloads || DestroyingBrowser())
        return false;
    return QMetaObject::invokeMethod(
        this, [this, aURL] { StartBkgDownload(aURL); }, Qt::QueuedConnection);
}

void TTabbedBrowser::StartBkgDownload(const QString& aURL) {
    if (FBkgBrowser && FBkgBrowser->Ready() && !DestroyingBrowser() && !Closing()) {
        FBkgBrowser->StartDownload(aURL);
        return;
    }
    if (FDownloadManager != nullptr)
        FDownloadManager->DownloaderList_SetProcessingError(aURL);
}

void TTabbedBrowser::DownloadCompleted(const QString& aFileName) {
    if (FDownloadFormViewer && FDownloadFormViewer->FormIsShowing()) {
        FDownloadFormViewer->FlashTaskbarButton();
        return;
    }
    if (FDownloadManager != nullptr)
        static_cast<void>(FDownloadManager->AddAnnoucerItem(Translated(TextDownloadComplete), aFileName,
                                                            clWhite, 0, false));
}

void TTabbedBrowser::OfferToOpenDownload(const QString& aPath) {
    const QFileInfo file(aPath);
    if (!file.isFile() || !FDownloadOpening.Ask || !FDownloadOpening.Open)
        return;
    const QString name = file.fileName();
    // The desktop's handler of the file's kind opens it: even a file that has become
    // executable meanwhile is not run as a program from here.
    if (FDownloadOpening.Ask(name,
                             QStringLiteral("The download of \"%1\" has finished. Open it now?").arg(name)))
        static_cast<void>(FDownloadOpening.Open(QUrl::fromLocalFile(file.absoluteFilePath())));
}

void TTabbedBrowser::QuestionsPending() {
    QMetaObject::invokeMethod(this, &TTabbedBrowser::AnswerQuestions, Qt::QueuedConnection);
}

void TTabbedBrowser::AnswerQuestions() {
    if (FAnsweringQuestions)
        return;
    FAnsweringQuestions = true;
    for (;;) {
        const std::vector<TUserQuestion> questions = FDownloadManager != nullptr
                                                         ? FDownloadManager->PendingQuestions()
                                                         : std::vector<TUserQuestion> {};
        if (questions.empty())
            break;
        for (const TUserQuestion& question : questions) {
            TUserQuestionDialog dialog(question, this);
            dialog.exec();
            // The hub may have begun to shut down while the dialog was open.
            if (FDownloadManager == nullptr)
                break;
            static_cast<void>(FDownloadManager->AnswerQuestion(question.ID, dialog.Answer()));
        }
    }
    FAnsweringQuestions = false;
}

// Background URL requests.

void TTabbedBrowser::CreateURLRequests() {
    // The tabs' icons and the connection box's address go the way Chromium's pages go.
    FURLRequestSource = std::make_unique<TProfileURLRequestClientSource>();
    TURLRequestClientSource::SetProgramSource(FURLRequestSource.get());
    FURLRequests = std::make_unique<TURLRequests>(FHandle.load(), [this] { return DestroyingBrowser(); });
    FURLRequests->SetClient(FURLRequestSource->CreateClient(*FURLRequests, false));
    TCoreURLRequests::SetProgramRequests(FURLRequests.get());
}

void TTabbedBrowser::ReleaseURLRequests() {
    if (TCoreURLRequests::ProgramRequests() == FURLRequests.get())
        TCoreURLRequests::SetProgramRequests(nullptr);
    FURLRequests.reset();
    if (TURLRequestClientSource::ProgramSource() == FURLRequestSource.get())
        TURLRequestClientSource::SetProgramSource(nullptr);
    FURLRequestSource.reset();
}

bool TTabbedBrowser::RequestURL(const QString& aURL, int32_t aPageID) {
    return FURLRequests && FURLRequests->RequestURL(aURL, aPageID);
}

void TTabbedBrowser::ShowURLRequestResult() {
    QString text;
    int32_t pageID = 0;
    if (FURLRequests && !DestroyingBrowser() && FTabBody != nullptr &&
        FURLRequests->TakeResult(text, pageID)) {
        auto* page = qobject_cast<TWebTabPage*>(FTabBody->PageOfID(pageID));
        if (auto* panel = page != nullptr ? qobject_cast<TWebPanel*>(page->Panel()) : nullptr)
            panel->ShowExternalIPInfo(text);
    }
    // A waiting address starts next.
    static_cast<void>(plat::PostMessage(FHandle, TURLRequests::WM_URLREQUESTNEXT, 0, 0));
}
