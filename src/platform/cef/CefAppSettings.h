#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QString>

#include "platform/cef/CefTypes.h"
#include "platform/cef/ChromiumPreferences.h"

namespace plat {

enum class TCefPluginPolicySwitch {
    PLUGIN_POLICY_SWITCH_ALLOW,
    PLUGIN_POLICY_SWITCH_DETECT,
    PLUGIN_POLICY_SWITCH_BLOCK
};

// The settings of the process's Chromium runtime, written once before it starts and only read
// afterwards. Folders are absolute; an empty Cache keeps the profile in memory.
struct TCefAppSettings {
    // The profile's folder (cookies, storage and the disk cache); it must lie inside RootCache.
    QString Cache;
    QString RootCache;
    QString UserDataPath;
    bool PersistSessionCookies {false};
    // Empty: the runtime's own.
    QString UserAgent;
    QString AcceptLanguageList;
    // The language tag of the browser's own texts and of the pages' navigator.language.
    QString Locale;
    QString JavaScriptFlags;
    // The runtime's log, written to standard error (Qt WebEngine 6.4 takes no log file) from this
    // severity up; LOGSEVERITY_DISABLE writes none.
    uint32_t LogSeverity {LOGSEVERITY_DISABLE};
    // The developer tools' port, 1024 to 65535, bound to the loopback interface only; any other
    // value (0 by default) opens none. Whoever reaches the port controls every page of the browser.
    int32_t RemoteDebuggingPort {0};
    // ARGB; a browser shows it before its page has painted and where the page sets no colour. Only
    // an opaque colour counts; a transparent one (0 by default) leaves the runtime's white.
    uint32_t BackgroundColor {0};

    // Start.
    bool DeleteCache {false};
    bool DeleteCookies {false};
    bool CheckCEFFiles {true};
    bool CheckDevToolsResources {true};
    // Locale codes separated by commas or blanks; empty: the full list.
    QString LocalesRequired;
    bool LogProcessInfo {false};
    bool ReRaiseExceptions {false};

    // Command-line switches.
    bool SingleProcess {false};
    bool EnableMediaStream {true};
    bool EnableSpeechInput {true};
    bool UseFakeUIForMediaStream {false};
    bool EnableGPU {false};
    TCefState SmoothScrolling {TCefState::STATE_DEFAULT};
    TCefState TouchEvents {TCefState::STATE_DEFAULT};
    bool DisableReadingFromCanvas {false};
    bool DisableRemoteFonts {false};
    // Forced on every page of the run; hpDefault leaves it to each profile's setting.
    TCefWebRTCHandlingPolicy WebRTCIPHandlingPolicy {TCefWebRTCHandlingPolicy::hpDefault};
    bool HyperlinkAuditing {true};
    TCefAutoplayPolicy AutoplayPolicy {TCefAutoplayPolicy::appDefault};
    bool FastUnload {false};
    bool DisableSafeBrowsing {false};
    bool MuteAudio {false};
    bool DisableWebSecurity {false};
    bool DisablePDFExtension {false};
    bool DisableSiteIsolationTrials {false};
    bool SitePerProcess {false};
    bool DisableExtensions {false};
    bool DisableBackgroundNetworking {false};
    bool MetricsRecordingOnly {false};
    bool AllowFileAccessFromFiles {false};
    bool AllowRunningInsecureContent {false};
    bool EnablePrintPreview {false};
    TCefPluginPolicySwitch PluginPolicy {TCefPluginPolicySwitch::PLUGIN_POLICY_SWITCH_ALLOW};
    QString DefaultEncoding;
    bool DisableJavascript {false};
    bool DisableJavascriptCloseWindows {false};
    bool DisableJavascriptAccessClipboard {false};
    bool DisableJavascriptDomPaste {false};
    bool AllowUniversalAccessFromFileUrls {false};
    bool DisableImageLoading {false};
    bool ImageShrinkStandaloneToFit {false};
    bool DisableTextAreaResize {false};
    bool DisableTabToLinks {false};
    bool DisablePlugins {false};
    bool EnableProfanityFilter {false};
    bool DisableSpellChecking {false};
    QString OverrideSpellCheckLang;
    QString EnableFeatures;
    QString DisableFeatures;
    QString EnableBlinkFeatures;
    QString DisableBlinkFeatures;
    // Name (as given, with its dashes) and value (empty for a bare switch), in the order added.
    std::vector<std::pair<QString, QString>> CustomCommandLine;

    void AddCustomCommandLine(const QString& aCommandLine, const QString& aValue = QString()) {
        CustomCommandLine.emplace_back(aCommandLine, aValue);
    }
};

} // namespace plat
