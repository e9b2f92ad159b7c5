// The settings table against the stored names, and the writer families of the hub's settings.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "broker/settings/HubSettings.h"
#include "broker/settings/SettingsTable.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Short aliases for the four kinds that occur in the list below, so that a row there stays a name
// and one letter.
constexpr TSettingKind I = TSettingKind::Integer;
constexpr TSettingKind B = TSettingKind::Boolean;
constexpr TSettingKind T = TSettingKind::Text;
constexpr TSettingKind D = TSettingKind::DateTime;

// One row of the hand-written list. It is a plain aggregate of a pointer and an enum value, so the
// long array needs no string objects of its own; a QString is made only where a row is compared.
struct TExpectedName {
    // Must point to a null-terminated UTF-16 literal, because QString::fromUtf16 is called on it
    // without a length.
    const char16_t* Name;
    TSettingKind Kind;
};

// The value names both stores keep, in writing order, with their kinds: written out by hand so
// that a setting left out of the table, or moved, shows here.
const TExpectedName kExpectedNames[] = {
    {u"DownloadsDir", T},
    {u"AskOpenLink", B},
    {u"LoadExternalLinks", B},
    {u"AskForDownloadDir", B},
    {u"ShowDownloadForm", B},
    {u"HistoryDepth", I},
    {u"MaxHistoryLongevity", I},
    {u"VisualStyleName", T},
    {u"ImageStyleName", T},
    {u"ReadTimeOut", I},
    {u"SendReferer", B},
    {u"AcceptLanguage", T},
    {u"DoNotTrack", B},
    {u"AllowCookies", B},
    {u"Allow3rdPtyCookies", B},
    {u"MaxCookieLifetime", I},
    {u"UserAgentIdx", I},
    {u"UserAgent", T},
    {u"Proxy_UseSettings", B},
    {u"Proxy_BasicAuth", B},
    {u"Proxy_Server", T},
    {u"Proxy_Port", I},
    {u"Proxy_Type", I},
    {u"Proxy_Username", T},
    {u"Proxy_Password", T},
    {u"DefaultFont", T},
    {u"DefaultViewerFont", T},
    {u"SerifFamilyFont", T},
    {u"SansserifFamilyFont", T},
    {u"CursiveFamilyFont", T},
    {u"FantasyFamilyFont", T},
    {u"MonospaceFamilyFont", T},
    {u"ShelldlgFont", T},
    {u"Shelldlg2Font", T},
    {u"SimbolFont", T},
    {u"MaxDatabaseSize", I},
    {u"ConnectionsPerHost", I},
    {u"MaxResourceTasks", I},
    {u"MinimumFontHeight", I},
    {u"UseMinimumFontHeight", B},
    {u"UseGDIPlus", B},
    {u"PrintBackground", B},
    {u"UseCustomPPI", B},
    {u"CustomPPI", I},
    {u"RefreshDocs", B},
    {u"ClosePageOnNewTab", B},
    {u"UILangID", I},
    {u"LeftPrinterMargin", I},
    {u"TopPrinterMargin", I},
    {u"RightPrinterMargin", I},
    {u"BottomPrinterMargin", I},
    {u"LeftDocMargin", I},
    {u"TopDocMargin", I},
    {u"RightDocMargin", I},
    {u"BottomDocMargin", I},
    {u"PrinterTitle", I},
    {u"PrinterTime", I},
    {u"PrinterPageNumber", I},
    {u"SpellCheckLang", T},
    {u"MustCheckSpelling", B},
    {u"MultimediaAudioViewer", I},
    {u"MultimediaVideoRenderer", I},
    {u"EmailArrangement", I},
    {u"EmailReplyOptions", I},
    {u"EmailForwardOptions", I},
    {u"EmailAccountsWidth", I},
    {u"EmailEnumeratorWidth", I},
    {u"EmailEnumeratorHeight", I},
    {u"EmailEnumeratorDateWidth", I},
    {u"NNTPArrangement", I},
    {u"NNTPReplyOptions", I},
    {u"NNTPNewsgroupsWidth", I},
    {u"NNTPEnumeratorWidth", I},
    {u"NNTPEnumeratorHeight", I},
    {u"NNTPEnumeratorDateWidth", I},
    {u"NNTPDeleteUnsubscribedArts", B},
    {u"NNTPDeleteOldArticles", I},
    {u"FeedPanelArrangement", I},
    {u"FeedSelectorWidth", I},
    {u"FeedEnumeratorWidth", I},
    {u"FeedEnumeratorHeight", I},
    {u"FeedEnumeratorDateWidth", I},
    {u"FeedAutoDelete", I},
    {u"TelnetFontName", T},
    {u"TelnetFontSize", I},
    {u"TelnetFontStyle", I},
    {u"TelnetFontColor", I},
    {u"TelnetBackgroundColor", I},
    {u"TelnetCacheSize", I},
    {u"IRCNickFontName", T},
    {u"IRCNickFontSize", I},
    {u"IRCNickFontStyle", I},
    {u"IRCNickColor", I},
    {u"IRCCommentFontName", T},
    {u"IRCCommentFontSize", I},
    {u"IRCCommentFontStyle", I},
    {u"IRCCommentColor", I},
    {u"IRCTextFontName", T},
    {u"IRCTextFontSize", I},
    {u"IRCTextFontStyle", I},
    {u"IRCTextColor", I},
    {u"IRCBkgColor", I},
    {u"IRCAddLine", B},
    {u"IRCAwayMessage", T},
    {u"AutomaticCacheClearInterval", I},
    {u"AutomaticCacheClearDate", D},
    {u"TabPosition", I},
    {u"WindowState", I},
    {u"WindowLeft", I},
    {u"WindowTop", I},
    {u"WindowWidth", I},
    {u"WindowHeight", I},
    {u"SearchBoxWidth", I},
    {u"DefaultSearchEngine", I},
    {u"DefaultWebBrowserEngine", I},
    {u"UseSafeBrowsing", B},
    {u"UsePhishTank", B},
    {u"EDMExecutable", T},
    {u"EDMParameters", T},
    {u"UseEDM", B},
    {u"FTPLayout", I},
    {u"AskCloseSeveralTabs", B},
    {u"ShowBack", B},
    {u"ShowForward", B},
    {u"ShowReload", B},
    {u"ShowHome", B},
    {u"ShowDownloads", B},
    {u"ShowSearch", B},
    {u"HQImageViewer", B},
    {u"BrowserStartupTask", I},
    {u"PopUpBlocker", I},
    {u"PopUpsAsTabs", B},
    {u"OpenLinksAsTabs", B},
    {u"UseAdBlocker", B},
    {u"CookieBlockerStatus", I},
    {u"NewBrowserTab", I},
    {u"SpeedDialCols", I},
    {u"SpeedDialRows", I},
    {u"SpeedDialItemColor", I},
    {u"SpeedDialItemAlfa", I},
    {u"SpeedDialItemSize", I},
    {u"SpeedDialItemShowFavIcon", B},
    {u"SpeedDialImgQuality", I},
    {u"SpeedDialBkgType", I},
    {u"SpeedDialBkgColor", I},
    {u"SpeedDialBkgImage", T},
    {u"SpeedDialBkgStretch", B},
    {u"SpeedDialBkgProportional", B},
    {u"SpeedDialBkgCenter", B},
    {u"UseSearchSuggestionService", B},
    {u"DockedBookmarks", B},
    {u"DockedBookmarksWidth", I},
    {u"LastVersionCheck", D},
    {u"LastPhishTankUpdate", D},
    {u"LastSafeBrowsingUpdate", D},
    {u"LastSafeBrowsingMalwareChecksum", D},
    {u"LastSafeBrowsingSocEngChecksum", D},
    {u"MalwareListState", T},
    {u"SocEngListState", T},
    {u"SafeBrowsingService", T},
    {u"SafeBrowsingKey", T},
    {u"SecondLookupService", T},
    {u"SecondLookupKey", T},
    {u"PhishTankList", T},
    {u"LastTLDCheck", D},
    {u"LastCRLCheck", D},
    {u"SkipInstallFiltersWarning", B},
    {u"SkipImportBookmarksWarning", B},
    {u"CEFUserAgentIdx", I},
    {u"CEFUserAgent", T},
    {u"CEFDoNotTrack", B},
    {u"CEFSendReferrer", B},
    {u"CEFHyperlinkAuditing", B},
    {u"CEFstandard_font_family", T},
    {u"CEFfixed_font_family", T},
    {u"CEFserif_font_family", T},
    {u"CEFsans_serif_font_family", T},
    {u"CEFcursive_font_family", T},
    {u"CEFfantasy_font_family", T},
    {u"CEFdefault_font_size", I},
    {u"CEFdefault_fixed_font_size", I},
    {u"CEFminimum_font_size", I},
    {u"CEFminimum_logical_font_size", I},
    {u"CEFdefault_encoding", I},
    {u"CEFremote_fonts", I},
    {u"CEFjavascript", I},
    {u"CEFplugins", I},
    {u"CEFwebgl", I},
    {u"CEFImageLoading", I},
    {u"CEFaccept_language_list", T},
    {u"CEFpage_size", I},
    {u"CEFmargin_top", I},
    {u"CEFmargin_right", I},
    {u"CEFmargin_bottom", I},
    {u"CEFmargin_left", I},
    {u"CEFmargin_type", I},
    {u"CEFscale_factor", I},
    {u"CEFheader_footer_enabled", B},
    {u"CEFlandscape", B},
    {u"CEFbackgrounds_enabled", B},
    {u"CEFDeleteCache", B},
    {u"CEFDeleteCookies", B},
    {u"CEFSitePerProcess", B},
    {u"CEFReadingFromCanvas", B},
    {u"CEFLastDeleteCache", D},
    {u"CEFLastDeleteCookies", D},
    {u"CEFProxyType", I},
    {u"CEFProxyScheme", I},
    {u"CEFProxyPort", I},
    {u"CEFProxyServer", T},
    {u"CEFProxyUsername", T},
    {u"CEFProxyPassword", T},
    {u"CEFBlockUnknownProtocols", B},
    {u"CEFFlashEnabled", B},
    {u"CEFEnableMediaStream", B},
    {u"CEFUseFakeUIForMediaStream", B},
    {u"CEFEnableGPU", B},
    {u"CEFSmoothScrolling", I},
    {u"CEFSpellCheckerDicts", T},
    {u"CEFDeleteCacheFreq", I},
    {u"CEFFilterCookies", I},
    {u"CEFWebRTCIPHandlingPolicy", I},
    {u"CEFWebRTCMultipleRoutes", I},
    {u"CEFWebRTCNonproxiedUDP", I},
    {u"CEFAutoplayPolicy", I},
    {u"CEFAutofill", I},
    {u"CEFIgnoreAutocompleteOFF", B},
    {u"CEFSearchBarLayout", I},
    {u"IEWBUserAgentIdx", I},
    {u"IEWBUserAgent", T},
    {u"IEWBImpResp", B},
    {u"IEWBDoNotTrack", B},
    {u"IEWBUseProxy", B},
    {u"IEWBProxyPort", I},
    {u"IEWBProxyServer", T},
    {u"IEWBProxyUsername", T},
    {u"IEWBProxyPassword", T},
    {u"HomePage", T},
    {u"TorProxyScheme", I},
    {u"TorProxyPort", I},
    {u"TorProxyServer", T},
    {u"TorProxyUsername", T},
    {u"TorProxyPassword", T},
    {u"TorBridges", T},
    {u"TorAllowedPorts", T},
    {u"TorSocksPort", I},
};

// Walks both lists in step and compares them by position, not by looking names up. A row put into
// only one of them therefore fails the size check, and two swapped rows fail at both places. A new
// setting has to go into the table and into the list above at the same position.
TEST(SettingsTableTest, HoldsEveryStoredNameInWritingOrderWithItsKind) {
    const auto table = SettingsTable();
    // Has to stop the test, not just record a failure: the loop runs to the table's size and uses
    // the same index on the hand-written array, so a longer table would read past the array's end.
    ASSERT_EQ(table.size(), std::size(kExpectedNames));
    for (size_t i = 0; i < table.size(); ++i) {
        // Failures give the position counted from one, so DownloadsDir is reported as 1 and
        // AskOpenLink as 2.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(table[i].Name.toString(), QString::fromUtf16(kExpectedNames[i].Name));
        EXPECT_EQ(table[i].Kind, kExpectedNames[i].Kind);
        // Compares addresses, so the lookup must return the row inside the table and not an equal
        // copy. This also catches a name that stands twice: the lookup can return only one of the
        // two rows, and the other then fails here.
        EXPECT_EQ(FindSetting(table[i].Name), &table[i]);
        // Each row reads back as its own kind.
        EXPECT_EQ(KindOf(table[i].Get(THubSettingValues {})), table[i].Kind);
    }
}

// Shows that the reading order is a rearrangement of the table in two steps, equal size and no
// repeated name, and then checks the places where rows must stand directly behind one another. The
// positions of these runs relative to each other are left open.
TEST(SettingsTableTest, ReadingOrderTakesEveryRowOnceWithTheMovedOnesWhereTheyBelong) {
    const auto& order = SettingsReadingOrder();
    ASSERT_EQ(order.size(), SettingsTable().size());
    // Keeps the names in reading order; the position lookup below depends on this vector staying
    // unsorted.
    std::vector<QString> names;
    for (const TSettingRow* row : order)
        names.push_back(row->Name.toString());
    // A sorted copy, because adjacent_find sees only equal neighbours: a name at positions 3 and
    // 90 would go unnoticed in the unsorted list.
    std::vector<QString> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    // Gives the zero-based position of a name in reading order. A name that is not there gives
    // names.size(), one past the last valid position, and no error of its own.
    const auto at = [&](const QString& aName) {
        return std::find(names.begin(), names.end(), aName) - names.begin();
    };
    // Each inner list is a run that must be read without a gap, in this order. Several differ from
    // the writing order: MaxCookieLifetime, UserAgentIdx, UserAgent are written in that order but
    // read in reverse, Proxy_Port and Proxy_Type are read after the user name and password, and
    // HomePage, written near the end, is read just before UseGDIPlus.
    const std::vector<std::vector<QString>> runs {
        {u"Allow3rdPtyCookies"_s, u"UserAgent"_s, u"UserAgentIdx"_s, u"MaxCookieLifetime"_s,
         u"Proxy_UseSettings"_s},
        {u"Proxy_Server"_s, u"Proxy_Username"_s, u"Proxy_Password"_s, u"Proxy_Port"_s, u"Proxy_Type"_s},
        {u"MinimumFontHeight"_s, u"MaxDatabaseSize"_s, u"UseMinimumFontHeight"_s, u"HomePage"_s,
         u"UseGDIPlus"_s},
        {u"BrowserStartupTask"_s, u"UseSearchSuggestionService"_s, u"DockedBookmarks"_s,
         u"DockedBookmarksWidth"_s, u"PopUpBlocker"_s},
        {u"CEFProxyPassword"_s, u"CEFDeleteCacheFreq"_s, u"CEFFilterCookies"_s,
         u"CEFBlockUnknownProtocols"_s},
        // The left edge comes before the width it is turned into the right edge with.
        {u"WindowLeft"_s, u"WindowTop"_s, u"WindowWidth"_s, u"WindowHeight"_s},
    };
    for (const auto& run : runs) {
        // The first name of the run labels its failures, since the message on the check itself
        // gives only the later name of the pair.
        SCOPED_TRACE(run.front().toStdString());
        // Starts at the second name because each one is checked against the one before it. If
        // Proxy_Server is at position 20, Proxy_Username must be at 21 and Proxy_Password at 22; a
        // foreign row in between breaks the check at that spot.
        for (size_t i = 1; i < run.size(); ++i)
            EXPECT_EQ(at(run[i]), at(run[i - 1]) + 1) << run[i].toStdString();
    }
}

// The hub's start-up state, switched by the test.
struct TStarting {
    // False means the hub counts as started, which is the state the settings object is built in
    // before a case switches it.
    bool Value = false;
};

// One write to a freshly built settings object and what must come of it. Stored and Modified are
// separate because a write can be taken without marking the settings for saving, as the UseGDIPlus
// row shows.
struct TWriterCase {
    const char* Name;
    // Need not be a name from the table: one case asks for a name that no row has.
    const char16_t* Setting;
    TSettingValue Value;
    // What the start-up callback answers at the moment of the write, not while the settings object
    // is built.
    bool HubStarting;
    // The expected return value of SetValue. When false, the setting must also still read as it
    // did before the write.
    bool Stored;
    // The expected ConfigModified after this single write.
    bool Modified;
};

// The cases lean on the values a new THubSettings holds: the "same value" rows work only while
// ShowBack starts as true and FeedEnumeratorWidth as 300, so changing a default means changing its
// row. The limit for sizes is tested on both sides, 49 refused and 50 taken. For TabPosition, 257
// cut to eight bits is 257 - 256 = 1, which equals the value already held, so nothing is stored.
const TWriterCase kWriterCases[] = {
    {.Name = "GuardedIgnoredWhileStarting",
     .Setting = u"HomePage",
     .Value = u"http://example.test/"_s,
     .HubStarting = true,
     .Stored = false,
     .Modified = false},
    {.Name = "GuardedTakenOnceStarted",
     .Setting = u"HomePage",
     .Value = u"http://example.test/"_s,
     .HubStarting = false,
     .Stored = true,
     .Modified = true},
    {.Name = "GuardedSameValueIsNoChange",
     .Setting = u"ShowBack",
     .Value = true,
     .HubStarting = false,
     .Stored = false,
     .Modified = false},
    {.Name = "GuardedComparesTextsByLetterCase",
     .Setting = u"EDMParameters",
     .Value = u"%S"_s,
     .HubStarting = false,
     .Stored = true,
     .Modified = true},
    {.Name = "ChangeTakenWhileStarting",
     .Setting = u"TelnetFontSize",
     .Value = int32_t {14},
     .HubStarting = true,
     .Stored = true,
     .Modified = true},
    {.Name = "ChangeSameValueIsNoChange",
     .Setting = u"AskOpenLink",
     .Value = true,
     .HubStarting = false,
     .Stored = false,
     .Modified = false},
    {.Name = "SizeUnderFiftyIgnored",
     .Setting = u"FeedEnumeratorWidth",
     .Value = int32_t {49},
     .HubStarting = false,
     .Stored = false,
     .Modified = false},
    {.Name = "SizeOfFiftyTaken",
     .Setting = u"FeedEnumeratorWidth",
     .Value = int32_t {50},
     .HubStarting = false,
     .Stored = true,
     .Modified = true},
    {.Name = "SizeSameValueIsNoChange",
     .Setting = u"FeedEnumeratorWidth",
     .Value = int32_t {300},
     .HubStarting = false,
     .Stored = false,
     .Modified = false},
    {.Name = "UnconditionalSameValueStillModifies",
     .Setting = u"RefreshDocs",
     .Value = true,
     .HubStarting = false,
     .Stored = true,
     .Modified = true},
    {.Name = "PlainTakenWithoutModifying",
     .Setting = u"UseGDIPlus",
     .Value = false,
     .HubStarting = true,
     .Stored = true,
     .Modified = false},
    {.Name = "PlainSameValueIsNoChange",
     .Setting = u"UseGDIPlus",
     .Value = true,
     .HubStarting = false,
     .Stored = false,
     .Modified = false},
    // Chat settings are saved like the others, not only when some other setting changes.
    {.Name = "ChatSettingChangeIsSaved",
     .Setting = u"IRCNickFontSize",
     .Value = int32_t {11},
     .HubStarting = false,
     .Stored = true,
     .Modified = true},
    {.Name = "EightBitValueCutToTheSameIsNoChange",
     .Setting = u"TabPosition",
     .Value = int32_t {257},
     .HubStarting = false,
     .Stored = false,
     .Modified = false},
    {.Name = "WrongKindRefused",
     .Setting = u"TelnetFontSize",
     .Value = u"14"_s,
     .HubStarting = false,
     .Stored = false,
     .Modified = false},
    {.Name = "UnknownNameRefused",
     .Setting = u"NoSuchSetting",
     .Value = int32_t {1},
     .HubStarting = false,
     .Stored = false,
     .Modified = false},
};

// Carries only the parameter. The settings object is built in the test body, so no case sees
// another's writes.
class WriterFamilyTest : public ::testing::TestWithParam<TWriterCase> {};

// Makes one write and checks three results together: the return value, the modified flag and the
// value read back. A refused write that still changed the value, or a taken one that left it
// alone, is caught by the last of them.
TEST_P(WriterFamilyTest, StoresAndMarksAsItsFamilySays) {
    const TWriterCase& c = GetParam();
    TStarting starting;
    // The callback captures the state by reference, so the switch made below reaches the settings
    // object after it is built. The state is declared first and therefore outlives the callback.
    THubSettings settings([&starting] { return starting.Value; });
    // Read before the write because the cases don't list the starting value. It stays an optional,
    // so the unknown name can go through the same comparison as the others.
    const std::optional<TSettingValue> before = settings.Value(c.Setting);
    starting.Value = c.HubStarting;
    EXPECT_EQ(settings.SetValue(c.Setting, c.Value), c.Stored);
    // Rests on a new settings object being unmodified; otherwise the rows that expect no change
    // would fail whatever the write did.
    EXPECT_EQ(settings.ConfigModified(), c.Modified);
    // The whole variant is compared, kind included, so a case that expects storing must use a
    // value the setting can hold uncut.
    if (c.Stored)
        EXPECT_EQ(settings.Value(c.Setting), c.Value);
    else
        EXPECT_EQ(settings.Value(c.Setting), before);
}

// The case name becomes the last part of the test name, as in
// Families/WriterFamilyTest.StoresAndMarksAsItsFamilySays/SizeOfFiftyTaken. GoogleTest requires
// these names to be unique and to consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Families, WriterFamilyTest, ::testing::ValuesIn(kWriterCases),
                         [](const ::testing::TestParamInfo<TWriterCase>& aInfo) { return aInfo.param.Name; });

// Checks that the typed setters keep the same rules as writing by name: two guarded ones, one that
// is taken even during start-up, and one with a 64-bit value. The order matters, because the
// modified flag is shared by all of them.
TEST(HubSettingsTest, NamedWritersFollowTheirRowsFamilies) {
    bool starting = true;
    THubSettings settings([&starting] { return starting; });
    // Written with the opposite of the default, so that a write wrongly let through during
    // start-up would show in the reading below.
    settings.SetUsePhishTank(false);
    settings.SetLastTLDCheck(45000.5);
    EXPECT_TRUE(settings.UsePhishTank());
    EXPECT_EQ(settings.LastTLDCheck(), 0);
    // Must come before the language is set, since that write raises the flag.
    EXPECT_FALSE(settings.ConfigModified());
    // Taken although the hub is still starting, unlike the two writes above, and it marks the
    // settings as modified.
    settings.SetUILangID(7);
    EXPECT_EQ(settings.UILangID(), 7);
    EXPECT_TRUE(settings.ConfigModified());
    starting = false;
    // Clears the flag the language write left behind; without this the last expectation would pass
    // even if the size setter marked nothing.
    settings.SetConfigModified(false);
    // 2^33 is 8589934592, too large for 32 bits; cut to 32 bits it would read back as 0. The one
    // is made 64 bits wide before the shift, because shifting a 32-bit int by 33 is undefined.
    settings.SetMaxDatabaseSize(int64_t {1} << 33);
    EXPECT_EQ(settings.MaxDatabaseSize(), int64_t {1} << 33);
    EXPECT_TRUE(settings.ConfigModified());
}

// Changes settings at different depths of the configuration, copies them into a TDMConfig that
// already has a value, and checks which fields were overwritten and which were left alone.
TEST(HubSettingsTest, WorkersCopyTheLanguageAndRequestSettingsButKeepTheirOwnHistoryDepth) {
    THubSettings settings;
    settings.SetUILangID(3);
    // These writes are asserted because a refused one would leave the checks below comparing the
    // copy with a default.
    ASSERT_TRUE(settings.SetValue(u"DoNotTrack", false));
    ASSERT_TRUE(settings.SetValue(u"Proxy_Server", u"proxy.test"_s));
    ASSERT_TRUE(settings.SetValue(u"HistoryDepth", int32_t {9}));
    TDMConfig copy;
    // Differs from the 9 set above, so the check can tell a field left alone from one that was
    // copied.
    copy.HistoryDepth = 1;
    settings.CopyConfiguration(copy);
    EXPECT_EQ(copy.UILangID, 3);
    EXPECT_FALSE(copy.HTTP_cfg.DoNotTrack);
    EXPECT_EQ(copy.ProxyConfig.Server, u"proxy.test"_s);
    EXPECT_EQ(copy.HistoryDepth, 1);
    // The source is modified by now, through the writes above, yet the flag must not travel with
    // the copy.
    EXPECT_FALSE(copy.Modified);
}

// Runs each environment through SetDefaultSettings and asks for the style twice, before and after
// another style name is stored. Without themes the answer is true whatever the name; with themes
// the name decides, regardless of letter case but with blanks counted.
TEST(HubSettingsTest, DefaultStyleOnlyForAnEmptyNameOrWindowsInAnyCase) {
    struct TCase {
        const char* Name;
        bool UseThemedStyle;
        QString ActiveStyleName;
        bool DefaultStyle;
    };
    // The first row has a name that alone would mean a non-default style, as the OnyxBlue row
    // shows, so it proves that the theme switch outranks the name.
    const TCase cases[] = {
        {.Name = "NoThemesMeansWindows",
         .UseThemedStyle = false,
         .ActiveStyleName = u"Onyx Blue"_s,
         .DefaultStyle = true},
        {.Name = "EmptyName", .UseThemedStyle = true, .ActiveStyleName = QString(), .DefaultStyle = true},
        {.Name = "Windows", .UseThemedStyle = true, .ActiveStyleName = u"Windows"_s, .DefaultStyle = true},
        {.Name = "WindowsInOtherCase",
         .UseThemedStyle = true,
         .ActiveStyleName = u"wINDOWS"_s,
         .DefaultStyle = true},
        {.Name = "OnyxBlue",
         .UseThemedStyle = true,
         .ActiveStyleName = u"Onyx Blue"_s,
         .DefaultStyle = false},
        {.Name = "WindowsWithBlanksIsAnotherName",
         .UseThemedStyle = true,
         .ActiveStyleName = u" Windows"_s,
         .DefaultStyle = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Built anew for each case, since the style name stored at the end of one would otherwise
        // carry into the next.
        THubSettings settings;
        TSettingsEnvironment environment;
        environment.UseThemedStyle = c.UseThemedStyle;
        environment.ActiveStyleName = c.ActiveStyleName;
        settings.SetDefaultSettings(environment);
        EXPECT_EQ(settings.DefaultStyle(), c.DefaultStyle);
        // The style chosen for the next start is not the one in force.
        ASSERT_TRUE(settings.SetValue(u"VisualStyleName", c.DefaultStyle ? u"Onyx Blue"_s : u"Windows"_s));
        // The name stored just above is the one that would give the opposite answer: Windows for
        // the Onyx Blue case, Onyx Blue for the cases in the default style. If DefaultStyle
        // followed the stored setting and not the environment, the result would flip here.
        EXPECT_EQ(settings.DefaultStyle(), c.DefaultStyle);
    }
}

} // namespace
