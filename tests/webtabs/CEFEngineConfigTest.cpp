// The hub's Chromium settings as the engine takes them: the proxy (the local Tor client for type
// 100), Do-Not-Track as a header, the user agent's choice and the states of the page options.

#include <gtest/gtest.h>

#include "core/UserAgent.h"
#include "support/Printers.h"
#include "webtabs/CEFEngineConfig.h"

namespace {

using namespace Qt::StringLiterals;
using plat::TChromiumProxyScheme;

TCEFBrowserCfg WithProxy(int32_t aType, int32_t aScheme) {
    TCEFBrowserCfg config;
    config.ProxyType = aType;
    config.ProxyScheme = aScheme;
    config.ProxyServer = u"proxy.example"_s;
    config.ProxyPort = 3128;
    config.ProxyUsername = u"user"_s;
    config.ProxyPassword = u"secret"_s;
    config.TorSocksPort = 19150;
    return config;
}

TEST(CEFEngineConfig, TheProxyFollowsTheSettingsAndTorIgnoresTheirServerAndLogIn) {
    struct TCase {
        const char* Name;
        TCEFBrowserCfg Settings;
        plat::TChromiumProxyConfig Proxy;
        QString Username;
    };
    const TCase cases[] = {
        {"fixed HTTP server",
         WithProxy(3, 0),
         {.Type = 3, .Scheme = TChromiumProxyScheme::HTTP, .Server = u"proxy.example"_s, .Port = 3128},
         u"user"_s},
        {"fixed SOCKS5 server",
         WithProxy(3, 2),
         {.Type = 3, .Scheme = TChromiumProxyScheme::SOCKS5, .Server = u"proxy.example"_s, .Port = 3128},
         u"user"_s},
        {"an unknown scheme is HTTP",
         WithProxy(3, 7),
         {.Type = 3, .Scheme = TChromiumProxyScheme::HTTP, .Server = u"proxy.example"_s, .Port = 3128},
         u"user"_s},
        {"Tor: the program's own tor on its port",
         WithProxy(100, 0),
         {.Type = 3, .Scheme = TChromiumProxyScheme::SOCKS5, .Server = u"127.0.0.1"_s, .Port = 19150},
         QString()},
        {"the system's settings",
         WithProxy(2, 0),
         {.Type = 2, .Scheme = TChromiumProxyScheme::HTTP, .Server = u"proxy.example"_s, .Port = 3128},
         u"user"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCEFEngineConfig config = TCEFEngineConfig::FromSettings(c.Settings, QString());
        EXPECT_EQ(config.Proxy, c.Proxy);
        EXPECT_EQ(config.ProxyUsername, c.Username);
        EXPECT_EQ(config.ProxyPassword.isEmpty(), c.Username.isEmpty());
    }
}

TEST(CEFEngineConfig, DoNotTrackIsAHeaderOnlyWhileItIsOn) {
    TCEFBrowserCfg settings;
    settings.DoNotTrack = true;
    const TCEFEngineConfig on = TCEFEngineConfig::FromSettings(settings, QString());
    EXPECT_TRUE(on.DoNotTrack);
    EXPECT_EQ(on.CustomHeaderName, u"DNT"_s);
    EXPECT_EQ(on.CustomHeaderValue, u"1"_s);
    settings.DoNotTrack = false;
    const TCEFEngineConfig off = TCEFEngineConfig::FromSettings(settings, QString());
    EXPECT_FALSE(off.DoNotTrack);
    EXPECT_TRUE(off.CustomHeaderName.isEmpty());
    EXPECT_TRUE(off.CustomHeaderValue.isEmpty());
}

TEST(CEFEngineConfig, TheUserAgentIsTheChosenOne) {
    struct TCase {
        const char* Name;
        int32_t Index;
        QString Own;
        QString Expected;
    };
    const TCase cases[] = {
        {"the Chromium-style agent with the product token", 0, u"own"_s, GetUserAgentString(2)},
        {"the settings' own text, trimmed", 1, u"  Agent/1.0 "_s, u"Agent/1.0"_s},
        {"Chromium's own", 2, u"own"_s, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCEFBrowserCfg settings;
        settings.UserAgentIdx = c.Index;
        settings.UserAgent = c.Own;
        EXPECT_EQ(TCEFEngineConfig::FromSettings(settings, QString()).Profile.UserAgent, c.Expected);
    }
}

TEST(CEFEngineConfig, PageOptionsFontsAndEncodingComeFromTheSettings) {
    TCEFBrowserCfg settings;
    settings.javascript = 2;
    settings.plugins = 1;
    settings.ImageLoading = 7;
    settings.webgl = 0;
    settings.serif_font_family = u"DejaVu Serif"_s;
    settings.default_font_size = 17;
    settings.minimum_font_size = 9;
    settings.accept_language_list = u"fr,en"_s;
    settings.WebRTCIPHandlingPolicy = 3;
    const TCEFEngineConfig config = TCEFEngineConfig::FromSettings(settings, u"windows-1252"_s);
    EXPECT_EQ(config.Profile.Javascript, plat::TCefState::STATE_DISABLED);
    EXPECT_EQ(config.Profile.Plugins, plat::TCefState::STATE_ENABLED);
    EXPECT_EQ(config.Profile.ImageLoading, plat::TCefState::STATE_DEFAULT);
    EXPECT_EQ(config.Profile.Webgl, plat::TCefState::STATE_DEFAULT);
    EXPECT_EQ(config.Profile.SerifFontFamily, u"DejaVu Serif"_s);
    EXPECT_EQ(config.Profile.DefaultFontSize, 17);
    EXPECT_EQ(config.Profile.MinimumFontSize, 9);
    EXPECT_EQ(config.Profile.DefaultEncoding, u"windows-1252"_s);
    EXPECT_EQ(config.AcceptLanguageList, u"fr,en"_s);
    EXPECT_EQ(config.WebRTCIPHandlingPolicy, plat::TCefWebRTCHandlingPolicy::hpDisableNonProxiedUDP);
}

TEST(CEFEngineConfig, PdfPrintingTakesThePaperMarginsAndFlagsOfTheSettings) {
    struct TCase {
        const char* Name;
        int32_t PageSize;
        int32_t MarginType;
        int32_t Width;
        int32_t Height;
        plat::TCefPdfPrintMarginType Expected;
    };
    const TCase cases[] = {
        {"A4 (code 5), custom margins", 5, 3, 210000, 297000,
         plat::TCefPdfPrintMarginType::PDF_PRINT_MARGIN_CUSTOM},
        {"letter (code 12), no margins", 12, 1, 216000, 279000,
         plat::TCefPdfPrintMarginType::PDF_PRINT_MARGIN_NONE},
        {"an unknown paper and margin type", 9999, 7, 0, 0,
         plat::TCefPdfPrintMarginType::PDF_PRINT_MARGIN_DEFAULT},
    };
    for (const TCase& c : cases) {
        TCEFBrowserCfg settings;
        settings.page_size = c.PageSize;
        settings.margin_type = c.MarginType;
        settings.margin_top = 96;
        settings.margin_left = 48;
        settings.scale_factor = 80;
        settings.landscape = true;
        settings.backgrounds_enabled = true;
        const plat::TPDFPrintOptions pdf = TCEFEngineConfig::FromSettings(settings, QString()).PDF;
        EXPECT_EQ(pdf.page_width, c.Width) << c.Name;
        EXPECT_EQ(pdf.page_height, c.Height) << c.Name;
        EXPECT_EQ(pdf.margin_type, c.Expected) << c.Name;
        EXPECT_DOUBLE_EQ(pdf.margin_top, 72.0) << c.Name << ": an inch of pixels is an inch of points";
        EXPECT_DOUBLE_EQ(pdf.margin_left, 36.0) << c.Name;
        EXPECT_DOUBLE_EQ(pdf.margin_bottom, 0.0) << c.Name;
        EXPECT_EQ(pdf.scale_factor, 80) << c.Name;
        EXPECT_TRUE(pdf.landscape && pdf.backgrounds_enabled && !pdf.header_footer_enabled) << c.Name;
    }
}

} // namespace
