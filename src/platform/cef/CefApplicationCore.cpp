/*
 * Starts Qt WebEngine in stages, each of which must succeed before the next: file checks, version
 * check, cache deletion and switches, then the profile. FStatus carries the progress and guards
 * the calls: a start needs asLoading, while the profile, the context report and the shutdown need
 * asInitialized. A failure goes through ReportStartError, which moves FStatus off asLoading, so a
 * start is not tried twice. The context report arrives through the event loop and finds the object
 * again through GlobalCEFApp. The process and memory figures are read from the system afresh at
 * each call.
 */
#include "platform/cef/CefApplicationCore.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWebEngineProfile>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <QtWebEngineCore/qtwebenginecoreversion.h>

#include "platform/base/SwallowedError.h"
#include "platform/cef/CacheDeleter.h"
#include "platform/cef/CefListValue.h"
#include "platform/cef/CefLog.h"
#include "platform/cef/ChromiumSwitches.h"
#include "platform/cef/CustomClientHandler.h"
#include "platform/cef/RuntimeHelpers.h"
#include "platform/cef/SystemMemory.h"

namespace plat {
namespace {

// Points to the first object constructed; a later one neither replaces it nor clears it when
// destroyed.
TCefApplicationCore* GlobalApp = nullptr;

const QString ProfileName = QStringLiteral("Corvalune");

QString TrimmedLines(const QString& aText) {
    return aText.trimmed();
}

// Text that does not parse gives a default TFileVersionInfo, not an error.
TFileVersionInfo VersionOf(const char* aText) {
    TFileVersionInfo version;
    if (!ParseFileVersion(QString::fromLatin1(aText), version))
        return {};
    return version;
}

// The parent of a process from /proc/<pid>/stat: the field after the name, which may hold blanks
// and parentheses, so the name ends at the last ')'.
pid_t ParentOf(const QString& aStatFile) {
    QFile file(aStatFile);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return -1;
    // Skips the parenthesis and the blank after it: "812 (a) b) S 77 1" leaves "S 77 1", so field
    // 0 is the state S and field 1 the parent 77. A zombie (Z) gives -1, which keeps a helper that
    // has ended but is not yet reaped out of the count.
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    // state, ppid
    if (fields.size() < 2 || fields.at(0) == "Z")
        return -1;
    return static_cast<pid_t>(fields.at(1).toInt());
}

} // namespace

TCefApplicationCore* GlobalCEFApp() {
    return GlobalApp;
}

TCefApplicationCore::TCefApplicationCore(TCefProcessType aProcessType, TCefRuntimeFiles aFiles)
    : FProcessType(aProcessType), FFiles(std::move(aFiles)) {
    if (GlobalApp == nullptr)
        GlobalApp = this;
}

TCefApplicationCore::~TCefApplicationCore() {
    // Callbacks that still arrive find no application object.
    if (GlobalApp == this)
        GlobalApp = nullptr;
    // ShutDown returns at once unless the runtime was initialised, so this also serves an object
    // whose start failed or that was shut down before.
    if (FProcessType == TCefProcessType::ptBrowser)
        ShutDown();
    FCacheDeleter.reset();
    FLibLoaded = false;
    FStatus = TCefAplicationStatus::asUnloaded;
}

void TCefApplicationCore::PrepareProcess(bool aHardwareDrawing) {
    // Qt WebEngine shares its OpenGL contexts with the application's; Qt needs this before the
    // application object of Qt exists. Without the GPU the runtime uses no OpenGL, and the shared
    // context (loading the system's OpenGL driver, with a compiler in it) and the views' OpenGL
    // drawing would only hold up the first window and the first page.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, aHardwareDrawing);
    if (aHardwareDrawing)
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The X platform would otherwise load the driver when it starts; a choice of the user's stays.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

QString TCefApplicationCore::LibCefVersion() const {
    return FormatFileVersion(VersionOf(qWebEngineVersion()));
}

bool TCefApplicationCore::StartMainProcess() {
    // Any earlier start in the browser process, successful or failed, has moved the status on, so
    // a second call ends here without touching the first one's error text.
    if (FStatus != TCefAplicationStatus::asLoading)
        return false;
    if (FProcessType != TCefProcessType::ptBrowser) {
        // Qt WebEngine's sub-processes run its own helper; nothing of the runtime runs here.
        qCDebug(lcPlatformCef) << "chromium: started as a sub-process; nothing to run";
        return false;
    }
    // An exception from any stage becomes a reported start error here, so the caller sees only
    // false and can go on without Chromium.
    try {
        if (!CheckCEFBinaries() || !LoadLibCef())
            return false;
        return InitializeLibrary();
    } catch (...) {
        LogSwallowedError(lcPlatformCef());
        ReportStartError(TCefAplicationStatus::asErrorInitializingLibrary,
                         QStringLiteral("The Chromium runtime could not be started."));
        return false;
    }
}

bool TCefApplicationCore::CheckCEFBinaries() {
    // Turning the check off also skips the machine comparison below; LoadLibCef still looks for
    // the helper.
    if (!FSettings.CheckCEFFiles)
        return true;
    // All three checks run before any result is judged, so that one message can list the missing
    // files of all of them.
    const bool helper = CheckSubprocessPath(FFiles.HelperProcess, FMissingLibFiles);
    const bool resources =
        CheckResources(FFiles.ResourcesDir, FMissingLibFiles, FSettings.CheckDevToolsResources);
    const bool locales = CheckLocales(FFiles.LocalesDir, FMissingLibFiles, FSettings.LocalesRequired);
    if (!helper || !resources || !locales) {
        QString text = QStringLiteral("Chromium runtime files missing !");
        if (!TrimmedLines(FMissingLibFiles).isEmpty())
            text += QStringLiteral("\n\nThe missing files are :\n") + TrimmedLines(FMissingLibFiles);
        ReportStartError(TCefAplicationStatus::asErrorMissingFiles, text);
        return false;
    }
    uint16_t machine = 0;
    // Only a machine that was read and differs stops the start; when GetELFMachine returns false,
    // the start goes on to LoadLibCef.
    if (GetELFMachine(FFiles.HelperProcess, machine) && machine != OwnELFMachine()) {
        ReportStartError(TCefAplicationStatus::asErrorDLLVersion,
                         QStringLiteral("Wrong Chromium runtime binaries !\n\n%1 is built for machine %2; "
                                        "this program for machine %3.")
                             .arg(FFiles.HelperProcess)
                             .arg(machine)
                             .arg(OwnELFMachine()));
        return false;
    }
    return true;
}

bool TCefApplicationCore::LoadLibCef() {
    if (FStatus != TCefAplicationStatus::asLoading || FLibLoaded) {
        ReportStartError(TCefAplicationStatus::asErrorLoadingLibrary,
                         QStringLiteral("GlobalCEFApp can only be initialized once per process."));
        return false;
    }
    // Qt WebEngine ends the process when it cannot start its helper, so the helper is looked for
    // first, whatever the checks were told.
    const QFileInfo helper(FFiles.HelperProcess);
    if (!helper.isFile() || !helper.isExecutable()) {
        if (!FMissingLibFiles.contains(FFiles.HelperProcess))
            FMissingLibFiles += FFiles.HelperProcess + QLatin1Char('\n');
        ReportStartError(TCefAplicationStatus::asErrorLoadingLibrary,
                         QStringLiteral("Error loading the Chromium runtime\n\nIts helper process %1 is "
                                        "missing or cannot be run.")
                             .arg(FFiles.HelperProcess));
        return false;
    }
    // The first version is that of the library loaded at run time, the second that of the headers
    // this program was compiled with; they can differ when the system's Qt is updated without a
    // rebuild.
    const TFileVersionInfo found = VersionOf(qWebEngineVersion());
    const TFileVersionInfo built = VersionOf(QTWEBENGINECORE_VERSION_STR);
    if (!RuntimeVersionCompatible(found, built)) {
        ReportStartError(
            TCefAplicationStatus::asErrorDLLVersion,
            QStringLiteral("Unsupported Chromium runtime version !\n\nExpected Qt WebEngine version "
                           ": %1\nFound Qt WebEngine version : %2")
                .arg(FormatFileVersion(built), FormatFileVersion(found)));
        return false;
    }
    // Replaces DefaultChromeVersion, so version-dependent callers get the real number only from
    // here on.
    FChromeVersion = VersionOf(qWebEngineChromiumVersion());
    FStatus = TCefAplicationStatus::asLoaded;
    FLibLoaded = true;
    if (FSettings.LogProcessInfo)
        WriteDebugLogWithProcessInfo(QStringLiteral("Process started"));
    return true;
}

bool TCefApplicationCore::InitializeLibrary() {
    // Runs before the profile is made, because afterwards the runtime has the files of that folder
    // in use. The result is dropped: a cache that could not be deleted does not stop the start.
    FCacheDeleter = std::make_unique<TCefCacheDeleter>(FSettings.RootCache);
    static_cast<void>(FCacheDeleter->Apply(FSettings.Cache, FSettings.DeleteCache, FSettings.DeleteCookies));

    const bool root = geteuid() == 0;
    const TChromiumSwitches switches = BuildChromiumSwitches(FSettings, root);
    for (const QString& refused : switches.Refused)
        qCWarning(lcPlatformCef) << "chromium: switch left out:" << refused;
    if (root)
        qCWarning(lcPlatformCef) << "chromium: running as root, so without Chromium's sandbox";
    // Switches already in the environment (the user's, a test's) stay, ahead of the settings' ones.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    if (!flags.isEmpty() && !switches.Flags.isEmpty())
        flags += ' ';
    flags += switches.Flags.toLocal8Bit();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    qCDebug(lcPlatformCef) << "chromium: flags" << flags;

    // Must precede StartBrowserContext, which refuses any other status.
    FStatus = TCefAplicationStatus::asInitialized;
    if (!FDeferContext)
        static_cast<void>(StartBrowserContext());
    return true;
}

bool TCefApplicationCore::StartBrowserContext() {
    // An existing profile means the context was started already; a second call must not replace it
    // under the pages that use it.
    if (FStatus != TCefAplicationStatus::asInitialized || FProfile != nullptr)
        return false;
    CreateProfile();
    // As the runtime does, the context reports itself once the start-up code has gone on.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // Captures no pointer to the object: if it is destroyed before this event is
            // delivered, GlobalCEFApp returns nullptr and nothing is called.
            if (TCefApplicationCore* app = GlobalCEFApp())
                app->ContextInitialized();
        },
        Qt::QueuedConnection);
    return true;
}

void TCefApplicationCore::CreateProfile() {
    if (FSettings.Cache.isEmpty()) {
        // Nothing of the browsing reaches the disk.
        FProfile = std::make_unique<QWebEngineProfile>();
    } else {
        // The name is what makes Qt keep the profile on disk; the constructor without one, used
        // above, makes an off-the-record profile.
        FProfile = std::make_unique<QWebEngineProfile>(ProfileName);
        FProfile->setPersistentStoragePath(FSettings.Cache);
        FProfile->setCachePath(FSettings.Cache);
        // The forced policy also saves session cookies, which would otherwise not outlast the
        // session.
        FProfile->setPersistentCookiesPolicy(FSettings.PersistSessionCookies
                                                 ? QWebEngineProfile::ForcePersistentCookies
                                                 : QWebEngineProfile::AllowPersistentCookies);
    }
    if (!FSettings.UserAgent.isEmpty())
        FProfile->setHttpUserAgent(FSettings.UserAgent);
    if (!FSettings.AcceptLanguageList.isEmpty())
        FProfile->setHttpAcceptLanguage(FSettings.AcceptLanguageList);
}

void TCefApplicationCore::ContextInitialized() {
    // The event was queued, so ShutDown may have run in between; the handler is then not raised,
    // as there is no profile any more.
    if (FStatus != TCefAplicationStatus::asInitialized || FGlobalContextInitialized)
        return;
    // Set before the handler runs, so the handler already sees the context as initialised and an
    // exception from it does not lead to a second call.
    FGlobalContextInitialized = true;
    if (OnContextInitialized) {
        try {
            OnContextInitialized();
        } catch (...) {
            // The call comes from Qt's event loop, through which an exception must not pass.
            LogSwallowedError(lcPlatformCef());
        }
    }
}

void TCefApplicationCore::Internal_OnRenderProcessThreadCreated(int64_t aProcessId) {
    // Several pages can share one render process, so its id is remembered and reported once; 0
    // stands for no process yet. The id is stored even when no handler is set, so a handler
    // assigned later hears only of new processes.
    if (aProcessId == 0 || FRenderProcesses.contains(aProcessId))
        return;
    FRenderProcesses.insert(aProcessId);
    if (!OnRenderProcessThreadCreated)
        return;
    try {
        OnRenderProcessThreadCreated(TCefListValue::New());
    } catch (...) {
        LogSwallowedError(lcPlatformCef());
    }
}

void TCefApplicationCore::ShutDown() {
    if (FStatus != TCefAplicationStatus::asInitialized)
        return;
    // Changed before the profile goes, so that a call to StartBrowserContext or a queued context
    // report during the teardown does nothing.
    FStatus = TCefAplicationStatus::asShuttingDown;
    // A page must go before its profile.
    TCustomClientHandler::ReleaseSparePage();
    FProfile.reset();
}

void TCefApplicationCore::SetAcceptLanguageList(const QString& aList) {
    if (aList.isEmpty())
        return;
    // Stored in the settings as well: before the profile exists that is the only effect, and
    // CreateProfile applies the list later.
    FSettings.AcceptLanguageList = aList;
    if (FProfile != nullptr)
        FProfile->setHttpAcceptLanguage(aList);
}

void TCefApplicationCore::ReportStartError(TCefAplicationStatus aStatus, const QString& aText) {
    FStatus = aStatus;
    FStartError = aText;
    WriteDebugLog(QStringLiteral("chromium: ") + aText);
}

QList<pid_t> TCefApplicationCore::HelperChildren() const {
    const QString helperName = QFileInfo(FFiles.HelperProcess).fileName();
    const pid_t self = getpid();
    QList<pid_t> children;
    // An empty name would match every child whose executable link cannot be read, as that gives an
    // empty name too.
    if (helperName.isEmpty())
        return children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const int pid = entry.toInt(&number);
        // /proc also holds folders that are no processes, such as "sys"; only names that are whole
        // numbers pass.
        if (!number || pid == self)
            continue;
        const QString folder = QStringLiteral("/proc/") + entry;
        // A process can end between the listing and this read; ParentOf then gives -1, which is no
        // process's id, and the entry is skipped.
        if (ParentOf(folder + QStringLiteral("/stat")) != self)
            continue;
        const QString exe = QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget();
        if (QFileInfo(exe).fileName() == helperName)
            children.append(static_cast<pid_t>(pid));
    }
    return children;
}

int TCefApplicationCore::ChildProcessesCount() const {
    return static_cast<int>(HelperChildren().size());
}

uint64_t TCefApplicationCore::UsedMemory() const {
    // A sum of resident sizes counts memory shared between the processes once for each of them, so
    // it can exceed what they really occupy together.
    uint64_t used = ProcessResidentBytes(getpid());
    for (const pid_t child : HelperChildren())
        used += ProcessResidentBytes(child);
    return used;
}

uint64_t TCefApplicationCore::TotalSystemMemory() const {
    // Each of these three getters takes its own reading, so figures from separate calls need not
    // add up exactly.
    return ReadSystemMemoryStatus().TotalBytes;
}

uint64_t TCefApplicationCore::AvailableSystemMemory() const {
    return ReadSystemMemoryStatus().AvailableBytes;
}

uint32_t TCefApplicationCore::SystemMemoryLoad() const {
    return ReadSystemMemoryStatus().LoadPercent;
}

} // namespace plat
