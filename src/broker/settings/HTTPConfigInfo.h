#pragma once

#include <cstdint>

#include <QString>

// The settings the own engine's settings dialog shows and edits, as the hub hands them over.
// InitialPage belongs to the dialog: the hub neither fills nor reads it.
struct THTTPConfigInfo {
    QString HomePage;
    QString InitialPage;
    QString DownloadsDir;
    bool AskForDownloadDir = false;
    bool ShowDownloadForm = false;
    bool DoNotTrack = false;
    bool AllowCookies = false;
    bool Allow3rdPtyCookies = false;
    bool SendReferer = false;
    int32_t ReadTimeOut = 0;
    int32_t ConnectionsPerHost = 0;
    bool UseProxySettings = false;
    bool HTTP_BasicAuth = false;
    QString Server;
    QString Username;
    QString Password;
    int32_t Port = 0;
    int32_t FTP_ProxyType = 0;
    bool UseGDIPlus = false;
    bool PrintBackground = false;
    bool UseCustomPPI = false;
    int32_t CustomPPI = 0;
    // Bytes; the setting is 64 bits wide, so a larger one reads truncated and a write sign-extends.
    int32_t MaxDatabaseSize = 0;
    int32_t MaxCookieLifetime = 0;
    int32_t HistoryDepth = 0;
    QString DefaultFont;
    QString SerifFamilyFont;
    QString SansserifFamilyFont;
    QString CursiveFamilyFont;
    QString FantasyFamilyFont;
    QString MonospaceFamilyFont;
    QString ShelldlgFont;
    QString Shelldlg2Font;
    QString SimbolFont;
    // 7 or more also switches the minimum font height on.
    int32_t MinimumFontHeight = 0;
    int32_t UserAgentIdx = 0;
    QString UserAgent;
    int32_t PrinterMarginsLeft = 0;
    int32_t PrinterMarginsTop = 0;
    int32_t PrinterMarginsRight = 0;
    int32_t PrinterMarginsBottom = 0;
    // Only the low byte is kept.
    int32_t PrinterTitle = 0;
    int32_t PrinterTime = 0;
    int32_t PrinterPageNumber = 0;
    QString AcceptLanguage;

    bool operator==(const THTTPConfigInfo&) const = default;
};
