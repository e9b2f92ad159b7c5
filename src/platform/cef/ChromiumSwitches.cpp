/*
 * Turns the stored browser settings into one string of Chromium switches and a list of those
 * refused. BuildChromiumSwitches walks the settings in a fixed order and hands each wanted switch
 * to a TSwitchList, which checks it, joins it to the others and at the end gives up the result.
 * Settings with several states first pass through small helpers that answer an empty string when
 * Chromium's own default should stay. The user's custom switches come last and are the only ones
 * compared with the forbidden names.
 */
#include "platform/cef/ChromiumSwitches.h"

#include <array>

namespace plat {
namespace {

// Switch names (without dashes) that a custom switch may not carry.
constexpr std::array<QStringView, 12> ForbiddenCustomSwitches = {u"no-sandbox",
                                                                 u"disable-setuid-sandbox",
                                                                 u"disable-namespace-sandbox",
                                                                 u"disable-seccomp-filter-sandbox",
                                                                 u"ignore-certificate-errors",
                                                                 u"renderer-cmd-prefix",
                                                                 u"utility-cmd-prefix",
                                                                 u"gpu-launcher",
                                                                 u"ppapi-plugin-launcher",
                                                                 u"browser-subprocess-path",
                                                                 u"nacl-loader-cmd-prefix",
                                                                 u"remote-debugging-address"};

// True for tabs, line breaks and other Unicode spaces too, not only for the plain blank.
bool HasBlank(const QString& aText) {
    for (const QChar c : aText) {
        if (c.isSpace())
            return true;
    }
    return false;
}

// Collects the result switch by switch. A refused switch leaves Flags as it was and adds one line
// to Refused, so the remaining switches still pass.
class TSwitchList {
public:
    // Adds "name" when the value is empty, otherwise "name=value". A blank in either refuses the
    // whole switch, because the part after it would be read as a switch of its own.
    void Append(const QString& aName, const QString& aValue = QString()) {
        if (HasBlank(aName) || HasBlank(aValue)) {
            FResult.Refused.append(aName + QStringLiteral(": holds a blank"));
            return;
        }
        // The separator goes before each switch but the first, so Flags neither starts nor ends
        // with a blank.
        if (!FResult.Flags.isEmpty())
            FResult.Flags += QLatin1Char(' ');
        FResult.Flags += aValue.isEmpty() ? aName : aName + QLatin1Char('=') + aValue;
    }
    // Reduces the name to its bare form before comparing it, since a user may write it with any
    // number of dashes, in any case, or with the value attached. "--GPU-Launcher=x" becomes
    // "GPU-Launcher", which matches "gpu-launcher" and is refused.
    void AppendCustom(const QString& aName, const QString& aValue) {
        QStringView bare(aName);
        while (bare.startsWith(u'-'))
            bare = bare.mid(1);
        const qsizetype equals = bare.indexOf(u'=');
        if (equals >= 0)
            bare = bare.left(equals);
        for (QStringView forbidden : ForbiddenCustomSwitches) {
            if (bare.compare(forbidden, Qt::CaseInsensitive) == 0) {
                FResult.Refused.append(aName + QStringLiteral(": not allowed"));
                return;
            }
        }
        // The name is passed on as it was written: the bare form serves the comparison only, and
        // missing dashes are not added.
        Append(aName, aValue);
    }
    // Moves the result out, so it must be the last call on the list.
    [[nodiscard]] TChromiumSwitches Take() { return std::move(FResult); }

private:
    TChromiumSwitches FResult;
};

// Answers the text for the chosen state, or an empty string for the default state, which callers
// take as "pass no switch". The texts may be whole switches, as for smooth scrolling, or just a
// value, as for touch events.
QString StateSwitch(TCefState aState, const QString& aEnabled, const QString& aDisabled) {
    switch (aState) {
    case TCefState::STATE_ENABLED:
        return aEnabled;
    case TCefState::STATE_DISABLED:
        return aDisabled;
    case TCefState::STATE_DEFAULT:
        break;
    }
    return {};
}

// The value for --autoplay-policy; empty for the default, and the caller then leaves the switch
// out.
QString AutoplayPolicyText(TCefAutoplayPolicy aPolicy) {
    switch (aPolicy) {
    case TCefAutoplayPolicy::appDocumentUserActivationRequired:
        return QStringLiteral("document-user-activation-required");
    case TCefAutoplayPolicy::appNoUserGestureRequired:
        return QStringLiteral("no-user-gesture-required");
    case TCefAutoplayPolicy::appUserGestureRequired:
        return QStringLiteral("user-gesture-required");
    case TCefAutoplayPolicy::appDefault:
        break;
    }
    return {};
}

// The value for --force-webrtc-ip-handling-policy, with empty again meaning that the switch is
// left out.
QString WebRTCPolicyText(TCefWebRTCHandlingPolicy aPolicy) {
    switch (aPolicy) {
    case TCefWebRTCHandlingPolicy::hpDefaultPublicAndPrivateInterfaces:
        return QStringLiteral("default_public_and_private_interfaces");
    case TCefWebRTCHandlingPolicy::hpDefaultPublicInterfaceOnly:
        return QStringLiteral("default_public_interface_only");
    case TCefWebRTCHandlingPolicy::hpDisableNonProxiedUDP:
        return QStringLiteral("disable_non_proxied_udp");
    case TCefWebRTCHandlingPolicy::hpDefault:
        break;
    }
    return {};
}

// Chromium's minimum log level: 0 information, 1 warnings, 2 errors, 3 fatal errors only. The
// runtime's default and verbose severities keep information.
QString LogLevelText(uint32_t aSeverity) {
    // LOGSEVERITY_DISABLE would also end up as "0" here, so the caller has to sort it out before
    // asking.
    switch (aSeverity) {
    case LOGSEVERITY_WARNING:
        return QStringLiteral("1");
    case LOGSEVERITY_ERROR:
        return QStringLiteral("2");
    case LOGSEVERITY_FATAL:
        return QStringLiteral("3");
    default:
        break;
    }
    return QStringLiteral("0");
}

// Both ends are included: 1024 and 65535 give a debugging port, while 0, 1023 or a negative number
// gives none.
constexpr int32_t LowestDebuggingPort = 1024;
constexpr int32_t HighestDebuggingPort = 65535;

} // namespace

// Only switches this Chromium knows are passed. Those of the Chromium Embedded Framework that it
// does not (media stream and speech input, fast unload, safe browsing, the PDF extension,
// background networking, metrics, print preview, plug-in policy, default encoding, the page's
// script, image, text-area, tab, plug-in and spelling switches) would be ignored; where Qt
// WebEngine has such a choice at all, it is a page setting (the browser's options) or a profile's.
TChromiumSwitches BuildChromiumSwitches(const TCefAppSettings& aSettings, bool aRunningAsRoot) {
    const TCefAppSettings& s = aSettings;
    TSwitchList list;
    // This goes through Append because AppendCustom refuses that very name: only the caller's
    // aRunningAsRoot can bring the switch in, never a custom entry.
    if (aRunningAsRoot)
        list.Append(QStringLiteral("--no-sandbox"));
    // A stored grant of camera, microphone and screen to every site is never applied: no page
    // gets them without the user.
    if (!s.EnableGPU) {
        list.Append(QStringLiteral("--disable-gpu"));
        list.Append(QStringLiteral("--disable-gpu-compositing"));
    }
    if (s.SingleProcess)
        list.Append(QStringLiteral("--single-process"));
    const QString smooth = StateSwitch(s.SmoothScrolling, QStringLiteral("--enable-smooth-scrolling"),
                                       QStringLiteral("--disable-smooth-scrolling"));
    if (!smooth.isEmpty())
        list.Append(smooth);
    const QString touch = StateSwitch(s.TouchEvents, QStringLiteral("enabled"), QStringLiteral("disabled"));
    if (!touch.isEmpty())
        list.Append(QStringLiteral("--touch-events"), touch);
    if (s.DisableReadingFromCanvas)
        list.Append(QStringLiteral("--disable-reading-from-canvas"));
    if (s.DisableRemoteFonts)
        list.Append(QStringLiteral("--disable-remote-fonts"));
    const QString webRTC = WebRTCPolicyText(s.WebRTCIPHandlingPolicy);
    if (!webRTC.isEmpty())
        list.Append(QStringLiteral("--force-webrtc-ip-handling-policy"), webRTC);
    // The setting is positive and the switch negative, so the switch is passed when auditing is
    // off.
    if (!s.HyperlinkAuditing)
        list.Append(QStringLiteral("--no-pings"));
    const QString autoplay = AutoplayPolicyText(s.AutoplayPolicy);
    if (!autoplay.isEmpty())
        list.Append(QStringLiteral("--autoplay-policy"), autoplay);
    // Without a cache folder the shader cache would have nowhere of the program's to go.
    if (s.Cache.isEmpty())
        list.Append(QStringLiteral("--disable-gpu-shader-disk-cache"));
    // Plain on/off settings; each name is passed without a value when its setting is true.
    const std::pair<bool, const char*> flags[] = {
        {s.MuteAudio, "--mute-audio"},
        {s.DisableWebSecurity, "--disable-web-security"},
        {s.DisableSiteIsolationTrials, "--disable-site-isolation-trials"},
        {s.SitePerProcess, "--site-per-process"},
        {s.DisableExtensions, "--disable-extensions"},
        {s.AllowFileAccessFromFiles, "--allow-file-access-from-files"},
        {s.AllowRunningInsecureContent, "--allow-running-insecure-content"},
    };
    for (const auto& [on, name] : flags) {
        if (on)
            list.Append(QString::fromLatin1(name));
    }
    // The pairs refer to the strings in aSettings without copying them. An empty text passes no
    // switch. A text with a blank inside, such as two JavaScript flags side by side, is refused as
    // a whole and listed under its switch name.
    const std::pair<const QString&, const char*> texts[] = {
        {s.Locale, "--lang"},
        {s.EnableFeatures, "--enable-features"},
        {s.DisableFeatures, "--disable-features"},
        {s.EnableBlinkFeatures, "--enable-blink-features"},
        {s.DisableBlinkFeatures, "--disable-blink-features"},
        {s.JavaScriptFlags, "--js-flags"},
    };
    for (const auto& [text, name] : texts) {
        if (!text.isEmpty())
            list.Append(QString::fromLatin1(name), text);
    }
    // A warning severity gives "--enable-logging --log-level=1". Verbose gives level 0 and adds
    // "--v=1", since the minimum level alone does not turn verbose messages on.
    if (s.LogSeverity != LOGSEVERITY_DISABLE) {
        list.Append(QStringLiteral("--enable-logging"));
        list.Append(QStringLiteral("--log-level"), LogLevelText(s.LogSeverity));
        if (s.LogSeverity == LOGSEVERITY_VERBOSE)
            list.Append(QStringLiteral("--v"), QStringLiteral("1"));
    }
    // No address goes with the port: Chromium then listens on the loopback interface only.
    if (s.RemoteDebuggingPort >= LowestDebuggingPort && s.RemoteDebuggingPort <= HighestDebuggingPort)
        list.Append(QStringLiteral("--remote-debugging-port"), QString::number(s.RemoteDebuggingPort));
    // An entry with an empty name is skipped, as its value would have no switch to belong to.
    for (const auto& [name, value] : s.CustomCommandLine) {
        if (!name.isEmpty())
            list.AppendCustom(name, value);
    }
    return list.Take();
}

} // namespace plat
