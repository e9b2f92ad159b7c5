/*
 * Builds the start-up configuration of the Chromium component and keeps it until
 * DestroyGlobalCEFApp. CreateGlobalCEFApp finds the process type on the command line first,
 * because ConfigureCEFApp branches on it: the browser process moves old cookie files and decides
 * on clearing, a renderer builds its lookup lists, and the others get the settings alone. The
 * small converters turn stored integers into the component's values. QCoreApplication must exist
 * by then, as its arguments are read.
 */
#include "core/CEFAppConfig.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/DataFolder.h"
#include "core/LocaleFormat.h"
#include "core/StartupSettings.h"
#include "core/UserAgent.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateUtils.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int64_t MsPerDay = 86'400'000;
// 30.4375 and 365.25 days, both whole numbers of milliseconds.
constexpr int64_t MsPerMonth = 2'629'800'000;
constexpr int64_t MsPerYear = 31'557'600'000;

// Returns the pointer itself by reference, so the callers can fill and reset it.
std::unique_ptr<TCEFAppConfig>& GlobalApp() {
    static std::unique_ptr<TCEFAppConfig> app;
    return app;
}

// Called for the browser process only, so child processes neither move cookie files nor decide on
// clearing. The two results are just flags; nothing is deleted here.
void DecideBrowserStart(TCEFAppConfig& aApp, const TStartupSettings& aSettings, TDataFolder& aFolder,
                        TDateTime aNowUTC) {
    MoveLegacyCookieFiles(aFolder.GetCEFCacheFolder(), aFolder.GetCEFCookiesFolder());
    aApp.DeleteCache =
        aSettings.CEFDeleteCache() ||
        CacheClearingDue(aSettings.CEFDeleteCacheFreq(), aSettings.CEFLastDeleteCache(), aNowUTC);
    aApp.DeleteCookies = aSettings.CEFDeleteCookies();
}

} // namespace

TCefProcessType ProcessTypeFromCommandLine(const QStringList& aArguments) {
    // Searched from the end, so the last switch wins: "--type=utility --type=renderer" gives
    // ptRenderer.
    const QString prefix = u"--type="_s;
    for (qsizetype i = aArguments.size() - 1; i >= 0; --i) {
        const QString& argument = aArguments.at(i);
        if (!argument.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString type = argument.mid(prefix.size()).toLower();
        if (type == u"renderer")
            return TCefProcessType::ptRenderer;
        if (type == u"zygote")
            return TCefProcessType::ptZygote;
        if (type == u"gpu-process")
            return TCefProcessType::ptGPU;
        if (type == u"utility")
            return TCefProcessType::ptUtility;
        // An unknown or empty type is still a child process; only a command line without the
        // switch means the browser process.
        return TCefProcessType::ptOther;
    }
    return TCefProcessType::ptBrowser;
}

TCefWebRTCHandlingPolicy StartWebRTCPolicy(int32_t aPolicy, int32_t aMultipleRoutes, int32_t aNonproxiedUDP) {
    // 2 means disabled. Switching off UDP outside the proxy overrides the other two settings.
    if (aNonproxiedUDP == 2)
        return TCefWebRTCHandlingPolicy::hpDisableNonProxiedUDP;
    // The values are listed from the loosest to the strictest.
    const TCefWebRTCHandlingPolicy stored = IntToWebRTCIPHandlingPolicy(aPolicy);
    // Raises a looser stored policy to this level and leaves a stricter one alone; this depends on
    // the order of the enum's values.
    if (aMultipleRoutes == 2)
        return std::max(stored, TCefWebRTCHandlingPolicy::hpDefaultPublicInterfaceOnly);
    return stored;
}

TCefState IntToCefStateValue(int32_t aValue) {
    switch (aValue) {
    case 1:
        return TCefState::STATE_ENABLED;
    case 2:
        return TCefState::STATE_DISABLED;
    default:
        return TCefState::STATE_DEFAULT;
    }
}

TCefAutoplayPolicy IntToAutoplayPolicy(int32_t aValue) {
    switch (aValue) {
    case 1:
        return TCefAutoplayPolicy::appDocumentUserActivationRequired;
    case 2:
        return TCefAutoplayPolicy::appNoUserGestureRequired;
    case 3:
        return TCefAutoplayPolicy::appUserGestureRequired;
    default:
        return TCefAutoplayPolicy::appDefault;
    }
}

bool CacheClearingDue(int32_t aFrequency, TDateTime aLastCleared, TDateTime aNowUTC) {
    // Rounded to whole milliseconds first, so that exactly seven days apart is not read as a hair
    // less because of the fraction's binary form.
    const double span = std::fabs(aNowUTC - aLastCleared) * static_cast<double>(MsPerDay);
    // llround has no defined result for values beyond its range, so these and non-finite spans
    // become the largest number, which makes any schedule from 1 to 7 due.
    const int64_t ms = std::isfinite(span) && span < 9.0e18 ? std::llround(span) : INT64_MAX;
    // Integer division counts completed units only: 6 days and 23 hours give 6, so the weekly
    // schedule is not due. Three months are 91.3125 days, so case 5 is not due after 91 days but
    // is after 92.
    switch (aFrequency) {
    case 1:
        return true;
    case 2:
        return ms / MsPerDay >= 1;
    case 3:
        return ms / MsPerDay >= 7;
    case 4:
        return ms / MsPerMonth >= 1;
    case 5:
        return ms / MsPerMonth >= 3;
    case 6:
        return ms / MsPerMonth >= 6;
    case 7:
        return ms / MsPerYear >= 1;
    default:
        return false;
    }
}

void MoveLegacyCookieFiles(const QString& aTarget, const QString& aSource) {
    // An empty path would make QDir stand for the current directory.
    if (aTarget.isEmpty() || aSource.isEmpty() || !QFileInfo(aTarget).isDir() || !QFileInfo(aSource).isDir())
        return;
    const QDir target(aTarget);
    QDir source(aSource);
    for (const QString& name : {u"Cookies"_s, u"Cookies-journal"_s}) {
        const QString from = source.filePath(name);
        const QString to = target.filePath(name);
        // A file already in the target wins. The old one then stays where it is, and its folder
        // with it.
        if (QFileInfo::exists(from) && !QFileInfo::exists(to))
            static_cast<void>(QFile::rename(from, to));
    }
    // Removes the folder only when it is empty.
    static_cast<void>(source.rmdir(source.absolutePath()));
}

QString GetChromiumLocale(uint16_t aLanguageId, const TWinLangCodeLookup& aLookup) {
    if (!aLookup)
        return QString();
    // A Windows language id has the primary language in its low 10 bits and the sublanguage above:
    // 0x0407 is passed on as 7 and 1.
    return aLookup(aLanguageId & 0x3FF, aLanguageId >> 10);
}

QString GetChromiumLocale(const TWinLangCodeLookup& aLookup) {
    return GetChromiumLocale(GetUserUILanguage(), aLookup);
}

void ConfigureCEFApp(TCEFAppConfig& aApp, const TStartupSettings& aSettings, TDataFolder& aFolder,
                     const QString& aLocale, TDateTime aNowUTC) {
    aApp.Cache = aFolder.GetCEFCacheFolder();
    aApp.RootCache = aFolder.GetCEFRootCacheFolder();
    aApp.UserDataPath = aFolder.GetCEFUserDataFolder();
    aApp.Locale = aLocale;
    // The setting alone is not enough: Flash also needs a writable data folder.
    aApp.FlashEnabled = aFolder.DataFolderWritable() && aSettings.CEFFlashEnabled();
    aApp.EnableGPU = aSettings.CEFEnableGPU();
    aApp.CheckCEFFiles = false;
    aApp.FastUnload = true;
    aApp.DisableSafeBrowsing = true;
    aApp.SmoothScrolling = IntToCefStateValue(aSettings.CEFSmoothScrolling());
    aApp.ShowMessageDlg = false;
    aApp.BackgroundColor = 0xFFFFFFFF;
    aApp.CustomFlashPath = aFolder.PortableMode() ? aSettings.FlashDir() : QString();
    aApp.SitePerProcess = false;
    aApp.SetCurrentDir = true;
    aApp.AutoplayPolicy = IntToAutoplayPolicy(aSettings.CEFAutoplayPolicy());
    aApp.EnableMediaStream = aSettings.CEFEnableMediaStream();
    aApp.UseFakeUIForMediaStream = aSettings.CEFUseFakeUIForMediaStream();
    aApp.EnablePrintPreview = true;
    aApp.DisableBackgroundNetworking = true;
    aApp.HyperlinkAuditing = false;
    aApp.DisableReadingFromCanvas = !aSettings.CEFReadingFromCanvas();
    // Only a stored 2 turns remote fonts off; 0, 1 and unknown values leave them on.
    aApp.DisableRemoteFonts = IntToCefStateValue(aSettings.CEFRemoteFonts()) == TCefState::STATE_DISABLED;
    aApp.WebRTCIPHandlingPolicy =
        StartWebRTCPolicy(aSettings.CEFWebRTCIPHandlingPolicy(), aSettings.CEFWebRTCMultipleRoutes(),
                          aSettings.CEFWebRTCNonproxiedUDP());
    aApp.ApplicationClientID = QString::fromUtf16(CorvaluneApplicationClientID);
    // Values other than 0 and 1 leave UserAgent as the record had it.
    switch (aSettings.CEFUserAgentIdx()) {
    case 0:
        aApp.UserAgent = GetUserAgentString(2);
        break;
    case 1:
        aApp.UserAgent = aSettings.CEFUserAgent().trimmed();
        break;
    default:
        break;
    }

    // ProcessType must already be set by the caller.
    switch (aApp.ProcessType) {
    case TCefProcessType::ptBrowser:
        DecideBrowserStart(aApp, aSettings, aFolder, aNowUTC);
        break;
    case TCefProcessType::ptRenderer:
        // Processes share no memory, so a renderer has to build these lists for itself.
        CreateMimeTypeLists();
        CreateGlobalLookupLists(aFolder.GetAppDataFolder());
        break;
    default:
        break;
    }
}

TCEFAppConfig* GlobalCEFApp() {
    return GlobalApp().get();
}

void CreateGlobalCEFApp(const TWinLangCodeLookup& aLookup) {
    std::unique_ptr<TCEFAppConfig>& app = GlobalApp();
    // A second call keeps the existing configuration, so pointers from GlobalCEFApp stay valid.
    if (app)
        return;
    auto created = std::make_unique<TCEFAppConfig>();
    created->ProcessType = ProcessTypeFromCommandLine(QCoreApplication::arguments());
    ConfigureCEFApp(*created, ProcessStartupSettings(), GlobalDataFolder(), GetChromiumLocale(aLookup),
                    UTCNow());
    // Published only once fully configured: if a step above throws, GlobalCEFApp still returns
    // null.
    app = std::move(created);
}

void DestroyGlobalCEFApp() {
    // Pointers obtained from GlobalCEFApp dangle after this; the function returns null until the
    // next creation.
    GlobalApp().reset();
}
