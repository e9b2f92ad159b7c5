#include "platform/cef/ChromiumProfileConfig.h"

#include <utility>

#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace plat {
namespace {

void SetState(QWebEngineSettings& aSettings, QWebEngineSettings::WebAttribute aAttribute, TCefState aState) {
    switch (aState) {
    case TCefState::STATE_ENABLED:
        aSettings.setAttribute(aAttribute, true);
        return;
    case TCefState::STATE_DISABLED:
        aSettings.setAttribute(aAttribute, false);
        return;
    case TCefState::STATE_DEFAULT:
        break;
    }
    aSettings.resetAttribute(aAttribute);
}

void SetFamily(QWebEngineSettings& aSettings, QWebEngineSettings::FontFamily aWhich, const QString& aFamily) {
    if (aFamily.trimmed().isEmpty())
        aSettings.resetFontFamily(aWhich);
    else
        aSettings.setFontFamily(aWhich, aFamily.trimmed());
}

void SetSize(QWebEngineSettings& aSettings, QWebEngineSettings::FontSize aWhich, int32_t aSize) {
    if (aSize <= 0)
        aSettings.resetFontSize(aWhich);
    else
        aSettings.setFontSize(aWhich, aSize);
}

} // namespace

void ApplyChromiumProfileConfig(const TChromiumProfileConfig& aConfig, QWebEngineProfile& aProfile) {
    if (aProfile.httpUserAgent() != aConfig.UserAgent)
        aProfile.setHttpUserAgent(aConfig.UserAgent);
    QWebEngineSettings& settings = *aProfile.settings();
    const std::pair<QWebEngineSettings::FontFamily, const QString&> families[] = {
        {QWebEngineSettings::StandardFont, aConfig.StandardFontFamily},
        {QWebEngineSettings::FixedFont, aConfig.FixedFontFamily},
        {QWebEngineSettings::SerifFont, aConfig.SerifFontFamily},
        {QWebEngineSettings::SansSerifFont, aConfig.SansSerifFontFamily},
        {QWebEngineSettings::CursiveFont, aConfig.CursiveFontFamily},
        {QWebEngineSettings::FantasyFont, aConfig.FantasyFontFamily},
    };
    for (const auto& [which, family] : families)
        SetFamily(settings, which, family);
    const std::pair<QWebEngineSettings::FontSize, int32_t> sizes[] = {
        {QWebEngineSettings::DefaultFontSize, aConfig.DefaultFontSize},
        {QWebEngineSettings::DefaultFixedFontSize, aConfig.DefaultFixedFontSize},
        {QWebEngineSettings::MinimumFontSize, aConfig.MinimumFontSize},
        {QWebEngineSettings::MinimumLogicalFontSize, aConfig.MinimumLogicalFontSize},
    };
    for (const auto& [which, size] : sizes)
        SetSize(settings, which, size);
    settings.setDefaultTextEncoding(aConfig.DefaultEncoding);
    SetState(settings, QWebEngineSettings::JavascriptEnabled, aConfig.Javascript);
    SetState(settings, QWebEngineSettings::PluginsEnabled, aConfig.Plugins);
    SetState(settings, QWebEngineSettings::AutoLoadImages, aConfig.ImageLoading);
    SetState(settings, QWebEngineSettings::WebGLEnabled, aConfig.Webgl);
}

} // namespace plat
