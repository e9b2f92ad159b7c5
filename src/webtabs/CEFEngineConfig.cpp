/*
 * Translates the hub's stored Chromium settings into the engine's types and then applies them.
 * FromSettings does the first part and touches no browser or profile: small helpers turn stored
 * numbers into enums, each with a default, and proxy, paper and margins are converted.
 * TakeBrowserConfig does the second in a fixed order: the program-wide request rules and proxy,
 * then the profile, then the browser. Profile and browser may each be null, and their steps are
 * then skipped.
 */
#include "webtabs/CEFEngineConfig.h"

#include <QWebEngineProfile>

#include "core/BrowserConfigRecords.h"
#include "core/UserAgent.h"
#include "core/text/SystemHelpers.h"
#include "platform/cef/Chromium.h"
#include "webtabs/CEFRequestRules.h"
#include "webtabs/WebTabsLog.h"

namespace {

constexpr int32_t TorProxyType = 100;

// The stored number is converted by IntToCefState first. A result other than 1 or 2 leaves the
// feature at the engine's default, neither forced on nor off.
plat::TCefState StateOf(int32_t aValue) {
    switch (IntToCefState(aValue)) {
    case 1:
        return plat::TCefState::STATE_ENABLED;
    case 2:
        return plat::TCefState::STATE_DISABLED;
    default:
        return plat::TCefState::STATE_DEFAULT;
    }
}

// HTTP is the fallback for every converted value except 1 and 2.
plat::TChromiumProxyScheme SchemeOf(int32_t aValue) {
    switch (IntToProxyScheme(aValue)) {
    case 1:
        return plat::TChromiumProxyScheme::SOCKS4;
    case 2:
        return plat::TChromiumProxyScheme::SOCKS5;
    default:
        return plat::TChromiumProxyScheme::HTTP;
    }
}

// Switches on the stored number directly, so 0 and values out of range, such as -1 or 4, give
// hpDefault.
plat::TCefWebRTCHandlingPolicy PolicyOf(int32_t aValue) {
    switch (aValue) {
    case 1:
        return plat::TCefWebRTCHandlingPolicy::hpDefaultPublicAndPrivateInterfaces;
    case 2:
        return plat::TCefWebRTCHandlingPolicy::hpDefaultPublicInterfaceOnly;
    case 3:
        return plat::TCefWebRTCHandlingPolicy::hpDisableNonProxiedUDP;
    default:
        return plat::TCefWebRTCHandlingPolicy::hpDefault;
    }
}

// An empty result stands for Chromium's own agent. Choice 1 with a text of blanks alone trims to
// empty and so ends up the same as choice 2.
QString UserAgentOf(const TCEFBrowserCfg& aConfig) {
    switch (aConfig.UserAgentIdx) {
    case 0:
        return GetUserAgentString(2);
    case 1:
        return aConfig.UserAgent.trimmed();
    default:
        return {};
    }
}

} // namespace

TCEFEngineConfig TCEFEngineConfig::FromSettings(const TCEFBrowserCfg& aConfig,
                                                const QString& aDefaultEncoding) {
    TCEFEngineConfig c;
    plat::TChromiumProfileConfig& p = c.Profile;
    p.UserAgent = UserAgentOf(aConfig);
    p.StandardFontFamily = aConfig.standard_font_family;
    p.FixedFontFamily = aConfig.fixed_font_family;
    p.SerifFontFamily = aConfig.serif_font_family;
    p.SansSerifFontFamily = aConfig.sans_serif_font_family;
    p.CursiveFontFamily = aConfig.cursive_font_family;
    p.FantasyFontFamily = aConfig.fantasy_font_family;
    p.DefaultFontSize = aConfig.default_font_size;
    p.DefaultFixedFontSize = aConfig.default_fixed_font_size;
    p.MinimumFontSize = aConfig.minimum_font_size;
    p.MinimumLogicalFontSize = aConfig.minimum_logical_font_size;
    p.DefaultEncoding = aDefaultEncoding;
    p.Javascript = StateOf(aConfig.javascript);
    p.Plugins = StateOf(aConfig.plugins);
    p.ImageLoading = StateOf(aConfig.ImageLoading);
    p.Webgl = StateOf(aConfig.webgl);

    // Type 100 is the settings' own number and does not reach the engine: it goes out as type 3.
    // The log-in fields stay empty here, so TakeBrowserConfig also clears a log-in the browser
    // held from earlier settings.
    if (aConfig.ProxyType == TorProxyType) {
        c.Proxy = {.Type = 3,
                   .Scheme = plat::TChromiumProxyScheme::SOCKS5,
                   .Server = QStringLiteral("127.0.0.1"),
                   .Port = aConfig.TorSocksPort};
    } else {
        c.Proxy = {.Type = aConfig.ProxyType,
                   .Scheme = SchemeOf(aConfig.ProxyScheme),
                   .Server = aConfig.ProxyServer,
                   .Port = aConfig.ProxyPort};
        c.ProxyUsername = aConfig.ProxyUsername;
        c.ProxyPassword = aConfig.ProxyPassword;
    }

    c.SendReferrer = aConfig.SendReferrer;
    c.HyperlinkAuditing = aConfig.HyperlinkAuditing;
    c.DoNotTrack = aConfig.DoNotTrack;
    // While this is off both strings stay empty, and TakeBrowserConfig writes them over a header
    // set before.
    if (c.DoNotTrack) {
        c.CustomHeaderName = QStringLiteral("DNT");
        c.CustomHeaderValue = QStringLiteral("1");
    }
    c.WebRTCIPHandlingPolicy = PolicyOf(aConfig.WebRTCIPHandlingPolicy);
    c.SpellCheckerDicts = aConfig.SpellCheckerDicts;
    c.AcceptLanguageList = aConfig.accept_language_list;

    int32_t width = 0;
    int32_t height = 0;
    // The size comes in millimetres and the print options take thousandths of one: A4, 210 by 297,
    // becomes 210000 by 297000.
    GetPaperSizeMM(aConfig.page_size, width, height);
    c.PDF.page_width = width * 1000;
    c.PDF.page_height = height * 1000;
    // The settings keep margins in pixels at 96 per inch; the layout takes points.
    constexpr double PointsPerPixel = 72.0 / 96.0;
    // A margin of 20 pixels becomes 15 points. The factor is computed from doubles, as 72 / 96 in
    // integers would be 0.
    c.PDF.margin_top = aConfig.margin_top * PointsPerPixel;
    c.PDF.margin_right = aConfig.margin_right * PointsPerPixel;
    c.PDF.margin_bottom = aConfig.margin_bottom * PointsPerPixel;
    c.PDF.margin_left = aConfig.margin_left * PointsPerPixel;
    // The stored number is mapped first, because the cast itself checks no range.
    c.PDF.margin_type = static_cast<plat::TCefPdfPrintMarginType>(IntToPdfMarginType(aConfig.margin_type));
    c.PDF.scale_factor = aConfig.scale_factor;
    c.PDF.header_footer_enabled = aConfig.header_footer_enabled;
    c.PDF.landscape = aConfig.landscape;
    c.PDF.backgrounds_enabled = aConfig.backgrounds_enabled;
    return c;
}

// FProfile turns null by itself when the profile is destroyed. FBrowser is a plain pointer, so the
// browser has to outlive this target.
TCEFEngineConfigTarget::TCEFEngineConfigTarget(plat::TChromium* aBrowser, QWebEngineProfile* aProfile)
    : FBrowser(aBrowser), FProfile(aProfile) {}

void TCEFEngineConfigTarget::TakeBrowserConfig(const TCEFBrowserCfg& aConfig, const QString& aDefaultEncoding,
                                               bool aUpdate) {
    const TCEFEngineConfig config = TCEFEngineConfig::FromSettings(aConfig, aDefaultEncoding);
    // The rules are shared by the whole program, so this takes effect even with neither a profile
    // nor a browser.
    TCEFRequestRules::Program()->SetDoNotTrack(config.DoNotTrack);
    // Comes before the profile's refresh, so that the refresh follows the new proxy. A false
    // answer is only logged, and the remaining settings are still applied.
    if (!plat::ApplyChromiumProxy(config.Proxy))
        qCInfo(lcWebTabs) << "chromium: the proxy of type" << config.Proxy.Type
                          << "takes effect the next time the program starts";
    if (FProfile != nullptr) {
        plat::RefreshProfileProxy(*FProfile);
        TCEFRequestRules::SetUpProfile(*FProfile);
        plat::ApplyChromiumProfileConfig(config.Profile, *FProfile);
    }
    if (FBrowser == nullptr)
        return;
    FBrowser->SetCustomHeaderName(config.CustomHeaderName);
    FBrowser->SetCustomHeaderValue(config.CustomHeaderValue);
    FBrowser->SetSendReferrer(config.SendReferrer);
    FBrowser->SetHyperlinkAuditing(config.HyperlinkAuditing);
    FBrowser->SetSpellCheckerDicts(config.SpellCheckerDicts);
    FBrowser->SetAcceptLanguageList(config.AcceptLanguageList);
    FBrowser->SetWebRTCIPHandlingPolicy(config.WebRTCIPHandlingPolicy);
    FBrowser->PDFPrintOptions = config.PDF;
    FBrowser->ProxyType = config.Proxy.Type;
    FBrowser->ProxyUsername = config.ProxyUsername;
    FBrowser->ProxyPassword = config.ProxyPassword;
    // Comes last, so that one update carries all the values set above.
    if (aUpdate)
        FBrowser->UpdatePreferences();
}
