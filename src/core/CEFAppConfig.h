#pragma once

// The options of the process's one Chromium application object, set first thing in every process
// before the runtime starts: fixed choices, the data folders of the installation mode and the
// start-up settings. The Chromium layer reads them when it starts the runtime.

#include <cstdint>
#include <functional>

#include <QString>
#include <QtContainerFwd>

#include "core/ProcessHelpers.h"
#include "core/text/DateTime.h"

class TDataFolder;
class TStartupSettings;

enum class TCefProcessType { ptBrowser, ptRenderer, ptZygote, ptGPU, ptUtility, ptOther };
enum class TCefState { STATE_DEFAULT, STATE_ENABLED, STATE_DISABLED };
enum class TCefAutoplayPolicy {
    appDefault,
    appDocumentUserActivationRequired,
    appNoUserGestureRequired,
    appUserGestureRequired
};

// The program's own client id, the same in every process and run.
inline constexpr char16_t CorvaluneApplicationClientID[] = u"6A3E1F52-9C4B-4D27-B8E1-0F7C5A2D9E34";

struct TCEFAppConfig {
    TCefProcessType ProcessType {TCefProcessType::ptBrowser};
    // Empty folders keep that data in memory.
    QString Cache;
    QString RootCache;
    QString UserDataPath;
    QString Locale;
    bool FlashEnabled {false};
    bool EnableGPU {false};
    bool CheckCEFFiles {false};
    bool FastUnload {false};
    bool DisableSafeBrowsing {false};
    TCefState SmoothScrolling {TCefState::STATE_DEFAULT};
    bool ShowMessageDlg {false};
    // ARGB.
    uint32_t BackgroundColor {0};
    QString CustomFlashPath;
    bool SitePerProcess {false};
    bool SetCurrentDir {false};
    TCefAutoplayPolicy AutoplayPolicy {TCefAutoplayPolicy::appDefault};
    bool EnableMediaStream {false};
    bool UseFakeUIForMediaStream {false};
    bool EnablePrintPreview {false};
    bool DisableBackgroundNetworking {false};
    bool HyperlinkAuditing {false};
    bool DisableReadingFromCanvas {false};
    bool DisableRemoteFonts {false};
    // hpDefault leaves WebRTC to each profile's own setting.
    TCefWebRTCHandlingPolicy WebRTCIPHandlingPolicy {TCefWebRTCHandlingPolicy::hpDefault};
    QString ApplicationClientID;
    // Empty: the runtime's own agent.
    QString UserAgent;
    // Make the runtime delete its cache or its cookies before it starts.
    bool DeleteCache {false};
    bool DeleteCookies {false};
    // The loaded runtime's version; the Chromium layer sets it once the runtime is loaded, before
    // other threads start, and leaves it empty until then.
    QString ChromeVersion;

    bool operator==(const TCEFAppConfig&) const = default;
};

// The last argument that starts with "--type=" (letter case aside) names the sub-process; without
// one this is the browser process.
[[nodiscard]] TCefProcessType ProcessTypeFromCommandLine(const QStringList& aArguments);

// 1 STATE_ENABLED, 2 STATE_DISABLED, anything else STATE_DEFAULT.
[[nodiscard]] TCefState IntToCefStateValue(int32_t aValue);
// The WebRTC rule the runtime starts with: the strictest of the stored policy (1 to 3), multiple
// routes turned off (only the default route's public interface) and UDP without the proxy turned
// off (state values, 2 is off).
[[nodiscard]] TCefWebRTCHandlingPolicy StartWebRTCPolicy(int32_t aPolicy, int32_t aMultipleRoutes,
                                                         int32_t aNonproxiedUDP);
// 1 document user activation, 2 no user gesture, 3 user gesture required, else the default.
[[nodiscard]] TCefAutoplayPolicy IntToAutoplayPolicy(int32_t aValue);

// Whether the start-up schedule aFrequency ("CEFDeleteCacheFreq") asks for the Chromium cache to
// be cleared now, given when it was last cleared (0: never). Both times are UTC.
[[nodiscard]] bool CacheClearingDue(int32_t aFrequency, TDateTime aLastCleared, TDateTime aNowUTC);

// Moves "Cookies" and "Cookies-journal" from the older layout's folder aSource into aTarget when
// the target has none yet, then removes aSource if that left it empty. Only when both folders
// exist; failures leave things as they are.
void MoveLegacyCookieFiles(const QString& aTarget, const QString& aSource);

// The language tag of a Windows primary language and sub-language in the language code list;
// empty when the list does not know the pair.
using TWinLangCodeLookup = std::function<QString(int32_t aWinLangCode, int32_t aWinLangSubCode)>;

// The tag handed to Chromium for aLanguageId (primary language in the low 10 bits, sub-language in
// the next 6); empty when there is none (Chromium then uses its own default).
[[nodiscard]] QString GetChromiumLocale(uint16_t aLanguageId, const TWinLangCodeLookup& aLookup);
// The same for the user's interface language (GetUserUILanguage).
[[nodiscard]] QString GetChromiumLocale(const TWinLangCodeLookup& aLookup);

// Sets every option of aApp for the process type it already holds. aLocale is the language tag
// for Chromium (empty: Chromium's default). The browser process also moves the older layout's
// cookie files and decides on clearing the cache and cookies; a renderer creates the global name
// tables its page scans read.
void ConfigureCEFApp(TCEFAppConfig& aApp, const TStartupSettings& aSettings, TDataFolder& aFolder,
                     const QString& aLocale, TDateTime aNowUTC);

// The process's object; nullptr before CreateGlobalCEFApp.
[[nodiscard]] TCEFAppConfig* GlobalCEFApp();
// Creates and configures the process's object from the process's command line, data folder and
// settings, once; later calls change nothing. aLookup gives the locale (GetChromiumLocale).
void CreateGlobalCEFApp(const TWinLangCodeLookup& aLookup);
// Frees the object at the end of the program body.
void DestroyGlobalCEFApp();
