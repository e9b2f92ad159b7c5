/*
 * Builds the Chromium application object from the program's configuration and starts the runtime,
 * in a fixed order: options are copied in, a stored proxy is applied in the browser process, and
 * the start comes last. The browser side can be held back until a window has painted, when an
 * event filter owned by that window starts it. Once a hub exists, its settings are laid over the
 * profile and the request rules are attached to it, until they are detached again. The functions
 * that run after the start find the application object through plat::GlobalCEFApp and leave the
 * runtime alone when there is none.
 */
#include "app/ChromiumRuntime.h"

#include <variant>

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "app/AppLog.h"
#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "core/CEFAppConfig.h"
#include "core/StartupSettings.h"
#include "platform/cef/ChromiumProxy.h"
#include "webtabs/CEFEngineConfig.h"
#include "webtabs/CEFRequestRules.h"
#include "webtabs/CEFStatusBarMenus.h"

namespace {

// Translates the program's own enum into the platform layer's by name, so the two need not share
// numeric values. The last enumerator leaves the switch and meets the final return, which also
// catches a value outside the enum. Without a default label, a compiler's switch warning can point
// at an enumerator added later. The overloads below work the same way, each falling back to its
// default value.
plat::TCefProcessType ToRuntime(TCefProcessType aType) {
    switch (aType) {
    case TCefProcessType::ptBrowser:
        return plat::TCefProcessType::ptBrowser;
    case TCefProcessType::ptRenderer:
        return plat::TCefProcessType::ptRenderer;
    case TCefProcessType::ptZygote:
        return plat::TCefProcessType::ptZygote;
    case TCefProcessType::ptGPU:
        return plat::TCefProcessType::ptGPU;
    case TCefProcessType::ptUtility:
        return plat::TCefProcessType::ptUtility;
    case TCefProcessType::ptOther:
        break;
    }
    return plat::TCefProcessType::ptOther;
}

plat::TCefState ToRuntime(TCefState aState) {
    switch (aState) {
    case TCefState::STATE_ENABLED:
        return plat::TCefState::STATE_ENABLED;
    case TCefState::STATE_DISABLED:
        return plat::TCefState::STATE_DISABLED;
    case TCefState::STATE_DEFAULT:
        break;
    }
    return plat::TCefState::STATE_DEFAULT;
}

plat::TCefWebRTCHandlingPolicy ToRuntime(TCefWebRTCHandlingPolicy aPolicy) {
    switch (aPolicy) {
    case TCefWebRTCHandlingPolicy::hpDefaultPublicAndPrivateInterfaces:
        return plat::TCefWebRTCHandlingPolicy::hpDefaultPublicAndPrivateInterfaces;
    case TCefWebRTCHandlingPolicy::hpDefaultPublicInterfaceOnly:
        return plat::TCefWebRTCHandlingPolicy::hpDefaultPublicInterfaceOnly;
    case TCefWebRTCHandlingPolicy::hpDisableNonProxiedUDP:
        return plat::TCefWebRTCHandlingPolicy::hpDisableNonProxiedUDP;
    case TCefWebRTCHandlingPolicy::hpDefault:
        break;
    }
    return plat::TCefWebRTCHandlingPolicy::hpDefault;
}

plat::TCefAutoplayPolicy ToRuntime(TCefAutoplayPolicy aPolicy) {
    switch (aPolicy) {
    case TCefAutoplayPolicy::appDocumentUserActivationRequired:
        return plat::TCefAutoplayPolicy::appDocumentUserActivationRequired;
    case TCefAutoplayPolicy::appNoUserGestureRequired:
        return plat::TCefAutoplayPolicy::appNoUserGestureRequired;
    case TCefAutoplayPolicy::appUserGestureRequired:
        return plat::TCefAutoplayPolicy::appUserGestureRequired;
    case TCefAutoplayPolicy::appDefault:
        break;
    }
    return plat::TCefAutoplayPolicy::appDefault;
}

// A stored fixed, detected or Tor proxy is in force before the runtime makes its profile: through
// Qt's application proxy, else as start switches ahead of the settings' others, after any the
// environment has. Direct and the system's settings (also what an absent setting reads as) wait for
// the hub's settings.
void ApplyStoredProxy() {
    // Only the proxy fields are read from the startup settings; the rest of the configuration
    // keeps its initial values, and only the Proxy part of the converted result is used.
    const TStartupSettings settings = ProcessStartupSettings();
    TCEFBrowserCfg stored;
    stored.ProxyType = settings.ReadStartupInteger(QStringLiteral("CEFProxyType"));
    if (stored.ProxyType == 0 || stored.ProxyType == 2)
        return;
    stored.ProxyScheme = settings.ReadStartupInteger(QStringLiteral("CEFProxyScheme"));
    stored.ProxyServer = settings.ReadStartupString(QStringLiteral("CEFProxyServer"));
    stored.ProxyPort = settings.ReadStartupInteger(QStringLiteral("CEFProxyPort"));
    stored.TorSocksPort = settings.ReadStartupInteger(QStringLiteral("TorSocksPort"));
    // Tor chosen before its port was: the hub's settings name the port once the program chose it.
    if (stored.ProxyType == TCEFStatusBarMenus::ProxyTor && stored.TorSocksPort == 0)
        return;
    const plat::TChromiumProxyConfig proxy = TCEFEngineConfig::FromSettings(stored, {}).Proxy;
    // True means the proxy is already in force, so no switches are added; otherwise an empty
    // switch list means there is nothing to pass on.
    if (plat::ApplyChromiumProxy(proxy))
        return;
    const QStringList switches = plat::ChromiumProxySwitches(proxy);
    if (switches.isEmpty())
        return;
    // Trimming first leaves exactly one space at the join: an environment value of "--a " and the
    // switches --x and --y become "--a --x --y". Qt WebEngine reads this variable when it
    // initialises, so it has to be set before the runtime starts.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").trimmed();
    if (!flags.isEmpty())
        flags += ' ';
    flags += switches.join(QLatin1Char(' ')).toLocal8Bit();
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

} // namespace

std::unique_ptr<plat::TCefApplicationCore> StartChromiumRuntime(TCEFAppConfig& aConfig,
                                                                TBrowserContextStart aContextStart) {
    auto app = std::make_unique<plat::TCefApplicationCore>(ToRuntime(aConfig.ProcessType));
    if (aContextStart == TBrowserContextStart::AfterFirstPaint)
        app->DeferBrowserContext();
    // A reference into the application object, so each assignment below changes the options the
    // runtime starts with. They have to be filled before StartMainProcess.
    plat::TCefAppSettings& s = app->Settings();
    s.Cache = aConfig.Cache;
    s.RootCache = aConfig.RootCache;
    s.UserDataPath = aConfig.UserDataPath;
    s.UserAgent = aConfig.UserAgent;
    s.Locale = aConfig.Locale;
    s.EnableGPU = aConfig.EnableGPU;
    s.SmoothScrolling = ToRuntime(aConfig.SmoothScrolling);
    s.AutoplayPolicy = ToRuntime(aConfig.AutoplayPolicy);
    s.EnableMediaStream = aConfig.EnableMediaStream;
    s.UseFakeUIForMediaStream = aConfig.UseFakeUIForMediaStream;
    s.DisableReadingFromCanvas = aConfig.DisableReadingFromCanvas;
    s.DisableRemoteFonts = aConfig.DisableRemoteFonts;
    s.WebRTCIPHandlingPolicy = ToRuntime(aConfig.WebRTCIPHandlingPolicy);
    s.DeleteCache = aConfig.DeleteCache;
    s.DeleteCookies = aConfig.DeleteCookies;
    s.CheckCEFFiles = aConfig.CheckCEFFiles;
    s.FastUnload = aConfig.FastUnload;
    s.DisableSafeBrowsing = aConfig.DisableSafeBrowsing;
    s.SitePerProcess = aConfig.SitePerProcess;
    s.EnablePrintPreview = aConfig.EnablePrintPreview;
    s.DisableBackgroundNetworking = aConfig.DisableBackgroundNetworking;
    s.HyperlinkAuditing = aConfig.HyperlinkAuditing;
    s.BackgroundColor = aConfig.BackgroundColor;
    // Sub-processes skip this: the proxy belongs to the process that owns the profile.
    if (app->ProcessType() == plat::TCefProcessType::ptBrowser)
        ApplyStoredProxy();
    // The version is written only after a successful start; on failure aConfig keeps what it had.
    // A false in a sub-process is not logged, since only the browser process reports a missing
    // runtime.
    if (app->StartMainProcess())
        aConfig.ChromeVersion = app->ChromeVersion();
    else if (app->ProcessType() == plat::TCefProcessType::ptBrowser)
        qCWarning(lcCorvalune).noquote()
            << "chromium: not available, the program goes on without it:" << app->StartError();
    return app;
}

namespace {

// Waits for a window's first paint, then starts the browser side once the paint has reached the
// screen; owned by the window, it goes after starting it.
class TFirstPaintWatch : public QObject {
public:
    // The wait is limited from construction on: without a paint within FirstPaintWaitMs (1000 ms)
    // the timer calls Start itself. If the window is destroyed earlier, this object and its timer
    // go with it and nothing is started.
    explicit TFirstPaintWatch(QWidget& aWindow) : QObject(&aWindow) {
        aWindow.installEventFilter(this);
        FFallback.setSingleShot(true);
        connect(&FFallback, &QTimer::timeout, this, &TFirstPaintWatch::Start);
        FFallback.start(FirstPaintWaitMs);
    }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        // Queued, so the backing store is flushed before the runtime holds the event loop.
        if (aEvent->type() == QEvent::Paint && !FPainted) {
            // A window paints many times before this object is deleted; the flag lets only the
            // first paint queue a start.
            FPainted = true;
            QMetaObject::invokeMethod(this, &TFirstPaintWatch::Start, Qt::QueuedConnection);
        }
        // The base class answers false, so the window still receives the paint and its other
        // events.
        return QObject::eventFilter(aWatched, aEvent);
    }

private:
    void Start() {
        // The object lives on until the event loop deletes it, so a timer left running could call
        // Start a second time after a paint.
        FFallback.stop();
        if (plat::TCefApplicationCore* chromium = plat::GlobalCEFApp();
            chromium != nullptr && chromium->StartBrowserContext())
            qCDebug(lcCorvalune) << "chromium: browser context started";
        // Start may be running inside the timeout signal of FFallback, a member of this object;
        // deleting at once would destroy the timer while it is still emitting.
        deleteLater();
    }

    QTimer FFallback;
    bool FPainted = false;
};

} // namespace

void StartBrowserContextAfterFirstPaint(QWidget& aWindow) {
    const plat::TCefApplicationCore* chromium = plat::GlobalCEFApp();
    // A runtime that is not initialised has nothing to start, and one that already has a profile
    // was not deferred or has started since.
    if (chromium == nullptr || chromium->Status() != plat::TCefAplicationStatus::asInitialized ||
        chromium->Profile() != nullptr)
        return;
    // Not a leak: the window is the parent, and the watch deletes itself after starting.
    new TFirstPaintWatch(aWindow);
}

void ApplyHubEngineSettings(THubAccess& aHub) {
    // Attached before the runtime is looked at, so the rules know the hub even when there is no
    // profile to configure yet.
    TCEFRequestRules::Program()->Attach(&aHub);
    plat::TCefApplicationCore* chromium = plat::GlobalCEFApp();
    if (chromium == nullptr || chromium->Profile() == nullptr)
        return;
    TCEFEngineConfigTarget target(nullptr, chromium->Profile());
    aHub.Settings().CopyCEFWebBrowserConfig(target, true);
    // An absent value, or one that is not a string, leaves the language list as it was.
    const std::optional<TSettingValue> value = aHub.Settings().Value(u"AcceptLanguage");
    if (value && std::holds_alternative<QString>(*value))
        chromium->SetAcceptLanguageList(std::get<QString>(*value));
}

void ReleaseHubEngineSettings() {
    // Attach was handed a plain pointer to the hub, so this has to run while the hub still exists.
    TCEFRequestRules::Program()->Detach();
}
