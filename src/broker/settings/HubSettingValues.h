#pragma once

#include <cstdint>

#include <QString>

#include "core/BrowserConfigRecords.h"
#include "core/MessageConfigRecords.h"
#include "core/text/DateTime.h"

// An edge rectangle as the settings keep it: Right and Bottom are the last pixel inside.
struct TSettingRect {
    int32_t Left {0};
    int32_t Top {0};
    int32_t Right {0};
    int32_t Bottom {0};

    bool operator==(const TSettingRect&) const = default;
};

// Every user setting the hub holds, in the records its workers, tabs and dialogs copy and in plain
// fields named after the properties. The defaults here are the fixed ones; those that depend on
// the machine (folders, screen, user agents, languages) are filled in by THubSettings. Texts are
// copied by value, so a copy never changes with its source.
struct THubSettingValues {
    TDMConfig Config;
    TCEFBrowserCfg CEF;
    TIEWebBrowserCfg IE;
    TTorControllerCfg Tor;
    TNNTPConfig NNTP {5, true};
    TFeedConfig Feed {7};
    TIRCConfig IRC;

    bool AskOpenLink {true};
    int32_t MaxHistoryLongevity {4};
    QString VisualStyleName;
    QString ImageStyleName;
    // What the next start applies: the store writes these under the two style names.
    QString NextVisualStyleName;
    QString NextImageStyleName;

    QString DefaultFont {QStringLiteral("Times New Roman")};
    QString DefaultViewerFont {QStringLiteral("Arial")};
    QString SerifFamilyFont {QStringLiteral("Times New Roman")};
    QString SansserifFamilyFont {QStringLiteral("Arial")};
    QString CursiveFamilyFont {QStringLiteral("Times New Roman")};
    QString FantasyFamilyFont {QStringLiteral("Terminal")};
    QString MonospaceFamilyFont {QStringLiteral("Courier New")};
    QString ShelldlgFont {QStringLiteral("Microsoft Sans Serif")};
    QString Shelldlg2Font {QStringLiteral("Tahoma")};
    QString SimbolFont {QStringLiteral("Marlett")};

    // Bytes; the stores keep the low 32 bits.
    int64_t MaxDatabaseSize {0x4000000};
    int32_t ConnectionsPerHost {5};
    int32_t MaxResourceTasks {1};
    int32_t MinimumFontHeight {9};
    bool UseMinimumFontHeight {false};
    bool UseGDIPlus {true};
    bool PrintBackground {true};
    bool UseCustomPPI {false};
    int32_t CustomPPI {96};
    bool RefreshDocs {true};
    bool ClosePageOnNewTab {false};

    TSettingRect PrinterMargins {50, 50, 50, 50};
    TSettingRect DocumentMargins;
    uint8_t PrinterTitle {1};
    uint8_t PrinterTime {3};
    uint8_t PrinterPageNumber {5};

    QString SpellCheckLang {QStringLiteral("en_US")};
    bool MustCheckSpelling {true};
    int32_t MultimediaAudioViewer {7};
    int32_t MultimediaVideoRenderer {0};

    int32_t EmailPanelArrangement {0};
    int32_t EmailReplyOptions {0};
    int32_t EmailForwardOptions {0};
    int32_t EmailAccountsWidth {300};
    int32_t EmailEnumeratorWidth {300};
    int32_t EmailEnumeratorHeight {200};
    int32_t EmailEnumeratorDateWidth {75};
    int32_t NNTPPanelArrangement {0};
    int32_t NNTPReplyOptions {0};
    int32_t NNTPNewsgroupsWidth {300};
    int32_t NNTPEnumeratorWidth {300};
    int32_t NNTPEnumeratorHeight {200};
    int32_t NNTPEnumeratorDateWidth {75};
    int32_t FeedPanelArrangement {0};
    int32_t FeedSelectorWidth {300};
    int32_t FeedEnumeratorWidth {300};
    int32_t FeedEnumeratorHeight {200};
    int32_t FeedEnumeratorDateWidth {75};

    QString TelnetFontName {QStringLiteral("Terminal")};
    int32_t TelnetFontSize {12};
    int32_t TelnetFontStyle {0};
    int32_t TelnetFontColor {0};
    int32_t TelnetBackgroundColor {0xFFFFFF};
    int32_t TelnetCacheSize {120};

    // When the web cache is cleared at start-up: 0 never, 1 every start, 2 daily, 3 weekly,
    // 4 monthly. The date is the UTC time of the last clearing.
    int32_t AutomaticCacheClearInterval {0};
    TDateTime AutomaticCacheClearDate {0};

    uint8_t TabPosition {1};
    uint8_t WindowState {0};
    TSettingRect WindowRect;
    int32_t SearchBoxWidth {250};
    int32_t DefaultSearchEngine {0};
    // Not stored: the engine in use, the default again at every start.
    int32_t SelectedSearchEngine {0};
    // 0 own engine, 1 IE engine, 2 Chromium.
    int32_t DefaultWebBrowserEngine {2};
    bool UseSafeBrowsing {true};
    bool UsePhishTank {true};
    QString EDMExecutable;
    QString EDMParameters {QStringLiteral("%s")};
    bool UseEDM {false};

    int32_t FTPLayout {0};
    bool AskCloseSeveralTabs {true};
    bool ShowBack {true};
    bool ShowForward {true};
    bool ShowReload {true};
    bool ShowHome {true};
    bool ShowDownloads {true};
    bool ShowSearch {true};
    bool HQImageViewer {true};
    int32_t BrowserStartupTask {0};
    uint8_t PopUpBlocker {2};
    bool PopUpsAsTabs {false};
    bool OpenLinksAsTabs {false};
    bool UseAdBlocker {false};
    int32_t CookieBlockerStatus {0};
    uint8_t NewBrowserTab {0};

    int32_t SpeedDialCols {4};
    int32_t SpeedDialRows {3};
    int32_t SpeedDialItemColor {0xC0C0C0};
    int32_t SpeedDialItemAlfa {120};
    int32_t SpeedDialItemSize {1};
    bool SpeedDialItemShowFavIcon {true};
    int32_t SpeedDialImgQuality {1};
    int32_t SpeedDialBkgType {0};
    int32_t SpeedDialBkgColor {0xC0C0C0};
    QString SpeedDialBkgImage;
    bool SpeedDialBkgStretch {false};
    bool SpeedDialBkgProportional {false};
    bool SpeedDialBkgCenter {false};

    bool UseSearchSuggestionService {true};
    bool DockedBookmarks {false};
    int32_t DockedBookmarksWidth {0};

    TDateTime LastVersionCheck {0};
    TDateTime LastPhishTankUpdate {0};
    TDateTime LastSafeBrowsingUpdate {0};
    TDateTime LastSafeBrowsingMalwareChecksum {0};
    TDateTime LastSafeBrowsingSocEngChecksum {0};
    QString MalwareListState;
    QString SocEngListState;
    // The safe-browsing services, scheme and host, with their keys: none unless the user names them.
    QString SafeBrowsingService;
    QString SafeBrowsingKey;
    QString SecondLookupService;
    QString SecondLookupKey;
    // The whole address of the phishing list, its key in it where the list needs one: none unless
    // the user names it.
    QString PhishTankList;
    TDateTime LastTLDCheck {0};
    TDateTime LastCRLCheck {0};
    bool SkipInstallFiltersWarning {false};
    bool SkipImportBookmarksWarning {false};

    QString HomePage;

    bool operator==(const THubSettingValues&) const = default;
};
