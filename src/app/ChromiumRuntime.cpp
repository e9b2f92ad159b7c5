#include "app/ChromiumRuntime.h"

#include <variant>

#include "app/AppLog.h"
#include "broker/HubSettings.h"
#include "core/CEFAppConfig.h"

namespace {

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

} // namespace

std::unique_ptr<plat::TCefApplicationCore> StartChromiumRuntime(TCEFAppConfig& aConfig) {
    auto app = std::make_unique<plat::TCefApplicationCore>(ToRuntime(aConfig.ProcessType));
    plat::TCefAppSettings& s = app->Settings();
    s.Cache = aConfig.Cache;
    s.RootCache = aConfig.RootCache;
    s.UserDataPath = aConfig.UserDataPath;
    s.UserAgent = aConfig.UserAgent;
    s.EnableGPU = aConfig.EnableGPU;
    s.SmoothScrolling = ToRuntime(aConfig.SmoothScrolling);
    s.AutoplayPolicy = ToRuntime(aConfig.AutoplayPolicy);
    s.EnableMediaStream = aConfig.EnableMediaStream;
    s.UseFakeUIForMediaStream = aConfig.UseFakeUIForMediaStream;
    s.DisableReadingFromCanvas = aConfig.DisableReadingFromCanvas;
    s.DeleteCache = aConfig.DeleteCache;
    s.DeleteCookies = aConfig.DeleteCookies;
    s.CheckCEFFiles = aConfig.CheckCEFFiles;
    s.FastUnload = aConfig.FastUnload;
    s.DisableSafeBrowsing = aConfig.DisableSafeBrowsing;
    s.SitePerProcess = aConfig.SitePerProcess;
    s.EnablePrintPreview = aConfig.EnablePrintPreview;
    s.DisableBackgroundNetworking = aConfig.DisableBackgroundNetworking;
    s.HyperlinkAuditing = aConfig.HyperlinkAuditing;
    if (app->StartMainProcess())
        aConfig.ChromeVersion = app->ChromeVersion();
    else if (app->ProcessType() == plat::TCefProcessType::ptBrowser)
        qCWarning(lcCorvalune).noquote()
            << "chromium: not available, the program goes on without it:" << app->StartError();
    return app;
}

void ApplyHubAcceptLanguage(const THubSettings& aSettings) {
    plat::TCefApplicationCore* chromium = plat::GlobalCEFApp();
    const std::optional<TSettingValue> value = aSettings.Value(u"AcceptLanguage");
    if (chromium == nullptr || !value || !std::holds_alternative<QString>(*value))
        return;
    chromium->SetAcceptLanguageList(std::get<QString>(*value));
}
