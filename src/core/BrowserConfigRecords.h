#pragma once

// Value records of the request, Chromium, IE-engine and Tor settings that the hub hands to its
// workers, tabs and dialogs as copies. Texts are copied by value, so a copy never changes with its
// source. No record owns an object. Every field starts at its default; the defaults that depend on
// the machine (downloads folder, user agent, Accept-Language, the hub's window) are filled in by
// the hub.

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringView>

#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"

struct TStoredPasswordKeys;

// The headers and cookie rules of the own downloads.
struct THTTPConfig {
    bool DoNotTrack {true};
    bool AllowCookies {true};
    bool Allow3rdPtyCookies {false};
    bool SendReferer {false};
    // Days; a later expiry of a persistent cookie is cut to now plus this many days.
    int32_t MaxCookieLifetime {30};
    // Milliseconds.
    int32_t ReadTimeOut {3000};
    QString Accept_Text {QStringLiteral("text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8")};
    QString Accept_Style {QStringLiteral("text/css, */*")};
    QString Accept_Image {QStringLiteral("*/*")};
    QString Accept_Other {QStringLiteral("*/*")};
    QString AcceptCharset {QStringLiteral("ISO-8859-1,utf-8;q=0.7,*;q=0.3")};
    QString AcceptLanguage;
    // Assumed when a response names none.
    QString CharSet;
    QString Connection {QStringLiteral("keep-alive")};
    QString UserAgent;
    // 0: the own engine's agent; anything else: the custom text in UserAgent.
    int32_t UserAgentIdx {0};
    // Milliseconds for one fetch as a whole, so that a trickling server cannot hold a worker.
    int32_t FetchDeadline {300000};

    bool operator==(const THTTPConfig&) const = default;
};

// The proxy of the own downloads.
struct THTTPProxyConfig {
    QString Server;
    QString Username;
    // In clear here; the settings store keeps it only in its stored form.
    QString Password;
    int32_t Port {0};
    // How the FTP client passes the proxy: 0 none, 1 user joined to the site, 2 SITE, 3 OPEN,
    // 4 user and password, 5 transparent, 6 custom, 7 HTTP proxy with FTP.
    int32_t FTP_ProxyType {0};
    bool HTTP_BasicAuth {false};
    bool UseProxySettings {false};

    bool operator==(const THTTPProxyConfig&) const = default;
};

// The request settings every download worker takes a copy of.
struct TDMConfig {
    // Without a trailing path delimiter.
    QString DownloadsDir;
    plat::DWORD DMWThreadID {0};
    plat::DWORD TMWThreadID {0};
    plat::DWORD FDMThreadID {0};
    // The window workers post their answers to.
    plat::HWND DMHandler {0};
    // Id of the chosen translation in the settings store; 0x80000000 when none is chosen.
    int32_t UILangID {static_cast<int32_t>(0x80000000U)};
    // Earlier documents an own-engine tab keeps alive for going back.
    int32_t HistoryDepth {3};
    THTTPConfig HTTP_cfg;
    THTTPProxyConfig ProxyConfig;
    uint8_t ConfigInstance {0};
    bool Modified {false};
    bool AskForDownloadDir {false};
    bool ShowDownloadForm {true};
    bool LoadExternalLinks {false};

    bool operator==(const TDMConfig&) const = default;
};

// What the hub's configuration copy hands a worker: everything but the destination's own
// HistoryDepth, ConfigInstance and Modified.
void CopyDMConfiguration(const TDMConfig& aSource, TDMConfig& aDest);

// The Chromium engine's settings. A "state" is 0 Chromium's default, 1 enabled, 2 disabled.
struct TCEFBrowserCfg {
    // 0: the Chromium-style agent with the product token; 1: UserAgent, trimmed; other values:
    // Chromium's own agent.
    int32_t UserAgentIdx {0};
    QString UserAgent;
    bool DoNotTrack {true};
    bool SendReferrer {true};
    bool HyperlinkAuditing {false};
    // Empty font names and sizes of 0 leave Chromium's defaults.
    QString standard_font_family;
    QString fixed_font_family;
    QString serif_font_family;
    QString sans_serif_font_family;
    QString cursive_font_family;
    QString fantasy_font_family;
    int32_t default_font_size {0};
    int32_t default_fixed_font_size {0};
    int32_t minimum_font_size {0};
    int32_t minimum_logical_font_size {0};
    // 0 or less: none; otherwise a row of the character-set list.
    int32_t default_encoding {0};
    int32_t remote_fonts {0};
    int32_t javascript {0};
    int32_t plugins {0};
    int32_t webgl {0};
    int32_t ImageLoading {0};
    QString accept_language_list;
    // PDF printing: a paper size code, margins in pixels at 96 dots per inch, scale in percent.
    int32_t page_size {0};
    int32_t margin_top {0};
    int32_t margin_right {0};
    int32_t margin_bottom {0};
    int32_t margin_left {0};
    int32_t margin_type {0};
    int32_t scale_factor {100};
    bool header_footer_enabled {false};
    bool landscape {false};
    bool backgrounds_enabled {false};
    // 0 direct, 1 detect, 2 the system's settings, 3 a fixed server, 4 a proxy script; 100 and
    // above through the local Tor client.
    int32_t ProxyType {2};
    int32_t ProxyPort {80};
    int32_t ProxyScheme {0};
    QString ProxyServer;
    QString ProxyUsername;
    // In clear here; the settings store keeps it only in its stored form.
    QString ProxyPassword;
    // The start-up cache-clearing schedule: 0 never ... 7 yearly.
    int32_t DeleteCacheFreq {0};
    // When the program closes: 0 keep, 1 delete all cookies, 2 filter them.
    int32_t FilterCookies {0};
    bool BlockUnknownProtocols {false};
    // The next start reads these switches and takes a missing one as off; so does the record, and
    // the switch in force, its dialog and the hub agree.
    bool FlashEnabled {false};
    bool EnableMediaStreaming {false};
    bool UseFakeUIForMediaStream {false};
    bool EnableGPU {false};
    bool DeleteCache {false};
    bool DeleteCookies {false};
    // Stored only: the Chromium application is always set up without it.
    bool SitePerProcess {false};
    // Off unless stored, as the start reads it.
    bool ReadingFromHTML5Canvas {false};
    // UTC.
    TDateTime LastDeleteCache {0};
    TDateTime LastDeleteCookies {0};
    int32_t WebRTCIPHandlingPolicy {0};
    int32_t WebRTCMultipleRoutes {0};
    int32_t WebRTCNonproxiedUDP {0};
    int32_t SmoothScrolling {1};
    QString SpellCheckerDicts;
    int32_t AutoplayPolicy {0};
    // Saving login data: 0 never, 1 always, 2 ask.
    int32_t Autofill {2};
    bool IgnoreAutocompleteOFF {true};
    // The find bar: 0 top, 1 bottom.
    int32_t SearchBarLayout {1};
    // The loopback SOCKS port of the program's own tor, which proxy type 100 goes through.
    // Stored with the Tor settings ("TorSocksPort"); the hub fills it in when it hands these over.
    int32_t TorSocksPort {0};

    bool operator==(const TCEFBrowserCfg&) const = default;
};

// The IE engine's settings.
struct TIEWebBrowserCfg {
    // 0: the system agent with the product token; anything else: the custom text in UserAgent.
    int32_t UserAgentIdx {0};
    QString UserAgent;
    bool ImprovedResponsiveness {false};
    bool DoNotTrack {true};
    bool UseProxy {false};
    int32_t ProxyPort {80};
    QString ProxyServer;
    QString ProxyUsername;
    // In clear here; the settings store keeps it only in its stored form.
    QString ProxyPassword;

    bool operator==(const TIEWebBrowserCfg&) const = default;
};

// The upstream proxy, bridges and allowed ports of the local Tor client.
struct TTorControllerCfg {
    int32_t ProxyPort {80};
    // 0 HTTPS, 1 SOCKS4, 2 SOCKS5.
    int32_t ProxyScheme {0};
    QString ProxyServer;
    QString ProxyUsername;
    // In clear here; the settings store keeps it only in its stored form.
    QString ProxyPassword;
    QString Bridges;
    QString AllowedPorts;
    // The loopback SOCKS port of the program's own tor: chosen once, when none is stored, among the
    // free ones, so that a tor of the system on its default port changes nothing; 0 before that.
    int32_t SocksPort {0};

    bool operator==(const TTorControllerCfg&) const = default;
};

void SetCEFBrowserCfgDefaults(TCEFBrowserCfg& aCfg);
void SetIEWebBrowserCfgDefaults(TIEWebBrowserCfg& aCfg);
void SetTorControllerCfgDefaults(TTorControllerCfg& aCfg);

// Stored integers to the Chromium component's values: unknown values give the default 0.
// 1 SOCKS4, 2 SOCKS5, else 0 (HTTP).
[[nodiscard]] int32_t IntToProxyScheme(int32_t aValue);
// 1 enabled, 2 disabled, else 0 (default).
[[nodiscard]] int32_t IntToCefState(int32_t aValue);
// 1, 2 and 3 as they are, else 0 (Chromium's default margins).
[[nodiscard]] int32_t IntToPdfMarginType(int32_t aValue);

// The proxy passwords of these records ("Proxy_Password", "CEFProxyPassword",
// "IEWBProxyPassword", "TorProxyPassword") and the look-up services' keys ("SafeBrowsingKey",
// "SecondLookupKey") reach the settings store only in their stored form.
[[nodiscard]] bool IsStoredPasswordSetting(QStringView aName);
// The value to write under aName: a password setting's stored form, any other value as it is.
// Nothing when a password cannot be protected: the caller then writes nothing rather than the
// password in clear.
[[nodiscard]] std::optional<QString> SettingValueToStore(QStringView aName, const QString& aValue,
                                                         const TStoredPasswordKeys& aKeys);
// The value read under aName: a password setting's field (empty when the stored form cannot be
// read), any other value as it is.
[[nodiscard]] QString SettingValueFromStore(QStringView aName, const QString& aStored,
                                            const TStoredPasswordKeys& aKeys);
