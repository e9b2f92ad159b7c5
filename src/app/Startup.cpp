/*
 * Carries a process from its command line to its exit code. RunProgram prepares the translations,
 * makes the Qt application, stops if there is no data folder and starts Chromium; in the browser
 * process RunBrowser then settles the single-instance question, applies the style, registers the
 * tab kinds and runs the main window's message loop. Teardown follows a fixed order: mutex,
 * runtime, global CEF object, marked temporary folders, then a requested restart. File-level state
 * remembers the mutex, whether this process owns it, and whether to start again.
 */
#include "app/Startup.h"

#include <map>
#include <memory>

#include <QApplication>
#include <QSessionManager>
#include <QStringList>
#include <QWidget>

#include "app/AppLog.h"
#include "app/ChromiumRuntime.h"
#include "app/CorvaluneMainFrm.h"
#include "app/ParameterHandOver.h"
#include "app/ParameterServer.h"
#include "app/ProgramApplication.h"
#include "app/TabbedBrowser.h"
#include "compose/composer/ComposerTabKinds.h"
#include "contacts/ContactsManagerLauncher.h"
#include "contacts/VCardViewer.h"
#include "core/LanguageCodeList.h"
#include "core/CEFAppConfig.h"
#include "core/DataFolder.h"
#include "core/StartupSettings.h"
#include "feeds/FeedTabKinds.h"
#include "ftp/tab/FTPTabKinds.h"
#include "ftp/telnet/TelnetTabKinds.h"
#include "i18n/TranslationsEx.h"
#include "irc/ChatTabKinds.h"
#include "mail/tab/MailTabKinds.h"
#include "mail/viewer/MailViewTabKinds.h"
#include "mail/viewer/MessageViewer.h"
#include "media/tab/MediaTabKinds.h"
#include "news/NewsTabKinds.h"
#include "platform/base/Messages.h"
#include "platform/base/NamedMutex.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/BrowserWindowSurface.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/WebPanel.h"
#include "ui/VclStyleScaler.h"
#include "ui/VisualStyle.h"
#include "webtabs/WebTabKinds.h"
#include "webtabs/ie/IEProfiles.h"
#include "webtabs/ie/IETabKinds.h"
#include "webtabs/lookup/LookupTabKinds.h"
#include "webtabs/own/OwnTabKinds.h"
#include "viewers/ViewerTabKinds.h"

namespace {

const QString ProgramTitle = QStringLiteral("Corvalune");

// Returns a reference to the pointer itself, so that CheckSingleInstance can fill it and
// FreeSingleInstanceMutex can empty it.
std::unique_ptr<plat::TNamedMutex>& SingleInstanceMutex() {
    static std::unique_ptr<plat::TNamedMutex> mutex;
    return mutex;
}

// Kept apart from the mutex pointer, because a process that found the mutex held elsewhere has the
// object too but must not release it.
bool SingleInstanceMutexOwned = false;
bool RestartFlag = false;

void BringToFront(QWidget& aWindow) {
    // Only a minimised window is shown normally; doing it regardless would take a maximised window
    // out of that state.
    if (aWindow.isMinimized())
        aWindow.showNormal();
    aWindow.raise();
    aWindow.activateWindow();
}

// aCleanup is filled only after the message loop has ended. An early return, or an exception
// before that, leaves both flags false, so ShutdownGlobals then deletes no folder.
int RunBrowser(QApplication& aApp, const QStringList& aParameters, TEndOfRunCleanup& aCleanup) {
    const TInstanceDecision decision = CheckSingleInstance(aParameters);
    // CheckSingleInstance has already sent the parameters for HandOver. Both outcomes return 0, so
    // neither looks like a failure to whoever started the process.
    if (decision == TInstanceDecision::HandOver || decision == TInstanceDecision::Quit) {
        qCDebug(lcCorvalune) << "instance: ended after the single-instance check";
        return 0;
    }
    qCDebug(lcCorvalune) << (decision == TInstanceDecision::RunFirst ? "instance: first"
                                                                     : "instance: beside");
    DeleteTempCacheFolder();
    const TStartupStyle style = ApplyStartupStyle(ProcessStartupSettings().VisualStyleName());
    qCDebug(lcCorvalune) << "style:" << style.ActiveName;
    QApplication::setApplicationDisplayName(ProgramTitle);

    RegisterWebTabKinds();
    RegisterIETabKinds();
    RegisterOwnTabKinds();
    RegisterLookupTabKinds();
    RegisterMediaTabKinds();
    RegisterFTPTabKinds();
    RegisterFeedTabKinds();
    RegisterMailViewTabKinds();
    RegisterViewerTabKinds();
    // These hooks are set before the main window is made, so they are in place for whatever it
    // opens. The launcher is made anew for each call, on the hub the viewer passes in.
    TMessageViewer::SetContactAdder(
        [](QWidget* aParent, THubAccess& aHub, const QString& aName, const QString& aAddress) {
            return TContactsManagerLauncher(aHub).Execute(aParent, aName, aAddress);
        });
    TMessageViewer::SetContactViewerMaker(&TVCardViewer::NewCardPage);
    TWebPanel::SetBookmarkImportOffer(&TWebPanel::AskToImportBookmarks);
    RegisterMailTabKinds();
    RegisterComposerTabKinds();
    RegisterTelnetTabKinds();
    RegisterChatTabKinds();
    RegisterNewsTabKinds();
    TCorvaluneMainFrm form;
    // The core keeps the parameters until it makes its tabs, or gives them to the tab strip at
    // once if that exists.
    form.TabbedBrowser()->SetStartParameters(aParameters);
    std::unique_ptr<TParameterServer> server;
    // A process running beside the first makes no server, since later starts address the instance
    // that holds the mutex.
    if (decision == TInstanceDecision::RunFirst) {
        server = std::make_unique<TParameterServer>(ParametersServerPath(), form.Handle(),
                                                    [&form] { BringToFront(form); });
        // A server that cannot listen does not stop the start.
        if (server->Listen())
            qCDebug(lcCorvalune) << "listening for parameters";
    }
    // The answer is dropped, so nothing here cancels the session's end. With the form as context,
    // Qt drops the connection when the form is destroyed.
    QObject::connect(&aApp, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager&) {
        static_cast<void>(plat::SendMessage(form.Handle(), WM_QUERYENDSESSION, 0, 0));
    });
    // Only a window that will hold browser views needs their surface.
    if (const plat::TCefApplicationCore* chromium = plat::GlobalCEFApp();
        chromium != nullptr && chromium->Status() == plat::TCefAplicationStatus::asInitialized)
        plat::PrepareWindowForBrowserViews(form);
    // The window and its loader show first; the runtime's heavy start follows their first paint.
    StartBrowserContextAfterFirstPaint(form);
    form.show();
    const int exitCode = QApplication::exec();
    // The server holds the form's handle and a callback that refers to the form, so it must go
    // before the form does.
    server.reset();
    aCleanup = MarkTempFoldersForDeletion(GlobalDataFolder().Mode());
    qCDebug(lcCorvalune) << "message loop ended";
    return exitCode;
}

void ShutdownGlobals(const TEndOfRunCleanup& aCleanup) {
    // The global CEF object goes before the folders, so that none is deleted while it still
    // exists.
    DestroyGlobalCEFApp();
    if (aCleanup.DeleteTempUserData)
        DeleteTempUserDataFolder();
    if (aCleanup.DeleteTempCache)
        DeleteTempCacheFolder();
}

void RestartIfRequested() {
    // The running binary itself, whatever argv[0] claims.
    if (RestartFlag)
        static_cast<void>(ShellOpen(nullptr, QStringLiteral("/proc/self/exe"), QStringLiteral("/w")));
}

} // namespace

// Parameters matter only when another process holds the mutex: with one address given the answer
// is HandOver, with none RunBeside. An owner runs first either way.
TInstanceDecision DecideInstance(TMutexOutcome aOutcome, bool aHasParameters) {
    switch (aOutcome) {
    case TMutexOutcome::Owned:
        return TInstanceDecision::RunFirst;
    case TMutexOutcome::HeldElsewhere:
        return aHasParameters ? TInstanceDecision::HandOver : TInstanceDecision::RunBeside;
    case TMutexOutcome::Failed:
        break;
    }
    return TInstanceDecision::Quit;
}

TInstanceDecision CheckSingleInstance(const QStringList& aParameters) {
    auto& mutex = SingleInstanceMutex();
    mutex = std::make_unique<plat::TNamedMutex>(QStringLiteral("CORVALUNEMAINAPPMUTEX"));
    TMutexOutcome outcome = TMutexOutcome::Failed;
    // A wait of 0 only asks and never blocks the start. Any answer other than the two handled
    // leaves Failed, which DecideInstance turns into Quit.
    switch (mutex->WaitFor(0)) {
    case plat::WAIT_OBJECT_0:
        outcome = TMutexOutcome::Owned;
        SingleInstanceMutexOwned = true;
        break;
    case plat::WAIT_TIMEOUT:
        outcome = TMutexOutcome::HeldElsewhere;
        break;
    default:
        break;
    }
    const TInstanceDecision decision = DecideInstance(outcome, !aParameters.isEmpty());
    if (decision == TInstanceDecision::HandOver)
        SendParametersToFirstInstance(aParameters);
    return decision;
}

void FreeSingleInstanceMutex() {
    auto& mutex = SingleInstanceMutex();
    // Releases only what this process took; calling it without a mutex, or twice, does nothing
    // further.
    if (mutex && SingleInstanceMutexOwned)
        static_cast<void>(mutex->Release());
    SingleInstanceMutexOwned = false;
    mutex.reset();
}

QString StartupStyleName(const QString& aVisualStyleName) {
    // Trimming comes before the test, so a name of blanks alone counts as empty; "  Windows "
    // becomes "Windows".
    const QString name = aVisualStyleName.trimmed();
    return name.isEmpty() ? QString::fromUtf16(TVisualStyle::DefaultStyleName) : name;
}

TStartupStyle ApplyStartupStyle(const QString& aVisualStyleName) {
    TStartupStyle style;
    style.RequestedName = StartupStyleName(aVisualStyleName);
    // Set first, so that each early return below reports the system style as the one in use.
    style.ActiveName = QString::fromUtf16(TVisualStyle::SystemStyleName);
    if (!UseThemedStyle() || style.RequestedName.compare(style.ActiveName, Qt::CaseInsensitive) == 0)
        return style;
    // The program's own styles and those the user keeps in the data folder; an unknown name
    // keeps the current look.
    const std::map<QString, QString> files =
        TVisualStyle::FindStyleFiles(GetAppDataFolder() + QStringLiteral("Styles/"));
    // The lookup respects case, unlike the comparison with the system style's name above.
    const auto file = files.find(style.RequestedName);
    if (file == files.end())
        return style;
    const std::unique_ptr<TVisualStyle> loaded = TVisualStyle::LoadFromFile(file->second);
    if (!loaded)
        return style;
    // Scaling works on the loaded style, so it comes before the palette and style sheet are read
    // from it. Its result is ignored: the style is applied in any case. Qt keeps its own copies,
    // so the loaded object may go at the end of the function.
    TVclStyleScaler scaler(GetScreenPixelsPerInch());
    static_cast<void>(scaler.ScaleStyle(loaded.get()));
    QApplication::setPalette(loaded->Palette());
    qApp->setStyleSheet(loaded->StyleSheet());
    // The name the style gives itself, which need not be the one asked for.
    style.ActiveName = loaded->Name();
    return style;
}

// Only decides; ShutdownGlobals deletes later, once the runtime has gone. The cache is marked in
// every mode, the user data only for ReadOnlyPortable.
TEndOfRunCleanup MarkTempFoldersForDeletion(TInstallationMode aMode) {
    TEndOfRunCleanup cleanup;
    cleanup.DeleteTempUserData = aMode == TInstallationMode::ReadOnlyPortable;
    cleanup.DeleteTempCache = true;
    return cleanup;
}

bool RestartRequested() {
    return RestartFlag;
}

void SetRestartRequested(bool aValue) {
    RestartFlag = aValue;
}

int RunProgram(int aArgc, char* aArgv[]) {
    // The translations module's step of the start: every text asked for from here on has a
    // language, English until the settings store loads the chosen one.
    static_cast<void>(GlobalTranslations());
    // Copied before the application object is made, because Qt removes the options it knows from
    // argv. The program's own path is left out, so a plain start gives an empty list.
    QStringList parameters;
    for (int i = 1; i < aArgc; ++i)
        parameters.append(QString::fromLocal8Bit(aArgv[i]));
    // The GPU switch decides how browser views draw, which Qt fixes with its application object.
    plat::TCefApplicationCore::PrepareProcess(ProcessStartupSettings().CEFEnableGPU());
    TProgramApplication app(aArgc, aArgv);
    QApplication::setApplicationName(ProgramTitle);

    // Nothing may be written anywhere when there is no data folder.
    const QString folderError = GlobalDataFolder().LastError();
    // Returns before the mutex and the Chromium runtime exist, so there is nothing to tear down.
    if (!folderError.isEmpty()) {
        ShowErrorMessageBox(nullptr, ProgramTitle, folderError);
        return 1;
    }

    // Chromium speaks the user's interface language, by its tag in the language list.
    CreateGlobalCEFApp(
        [languages = std::make_shared<const TLanguageCodeList>()](int32_t aCode, int32_t aSubCode) {
            // Row 0 is the list's wildcard, no language.
            const int32_t row = languages->SearchWinLangCode(aCode, aSubCode);
            return row > 0 ? languages->GetLanguageCode(row) : QString();
        });
    // Started before any window exists; a sub-process ends here. The browser side (the profile)
    // waits for the main window's first paint.
    std::unique_ptr<plat::TCefApplicationCore> chromium =
        StartChromiumRuntime(*GlobalCEFApp(), TBrowserContextStart::AfterFirstPaint);
    int exitCode = 0;
    TEndOfRunCleanup cleanup;
    // Any other process type skips the program body and reaches the teardown with the cleanup
    // flags still false.
    if (chromium->ProcessType() == plat::TCefProcessType::ptBrowser) {
        try {
            exitCode = RunBrowser(app, parameters, cleanup);
            // The windows and their pages are gone: the third engine's profiles go before the
            // runtime, as Chromium's do.
            TIEProfiles::Global().Release();
        } catch (...) {
            // Caught here so that the mutex, the runtime and the global objects are still released
            // after a failure.
            plat::LogSwallowedError(lcCorvalune());
            exitCode = 1;
        }
        // Must come before RestartIfRequested: the new process gets "/w" as a parameter, so if it
        // found the mutex still held it would choose HandOver and end.
        FreeSingleInstanceMutex();
    }
    // Made from the global CEF object, so it goes before ShutdownGlobals destroys that.
    chromium.reset();
    ShutdownGlobals(cleanup);
    RestartIfRequested();
    return exitCode;
}
