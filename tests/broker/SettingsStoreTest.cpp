// Loading and saving the hub's settings in the registry file and in "settings.cfg".
#include <cstdint>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/settings/HubSettings.h"
#include "broker/settings/SettingsStore.h"
#include "broker/settings/SettingsTable.h"
#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/TextProtection.h"
#include "core/UserAgent.h"
#include "platform/base/Registry.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// The time handed to each load made through TLoaded. Being fixed, it lets the tests compare the
// dates a load stamps for exact equality.
constexpr TDateTime LoadTime = 46000.25;

enum class TStoreKind { Registry, ConfigFile };

// A registry file and a "settings.cfg" of the test's own, and the defaults of a fixed machine.
class TStoreFolder {
public:
    [[nodiscard]] bool Valid() const { return FDir.isValid(); }

    // Both paths are filled in whichever kind is asked for; PortableMode decides which one is
    // used. The key file and the pass phrase are the same at each call, so a second store over the
    // same folder can read the passwords written through the first. aWritable changes the
    // installation mode only for the configuration file.
    [[nodiscard]] TSettingsStore Store(TStoreKind aKind, bool aWritable = true) const {
        TStartupSettingsSource source;
        source.PortableMode = aKind == TStoreKind::ConfigFile;
        source.DataFolderWritable = aWritable;
        source.RegistryFile = RegistryFile();
        source.ConfigFile = ConfigFile();
        TStoredPasswordKeys keys;
        keys.Mode = aKind == TStoreKind::Registry
                        ? TInstallationMode::Installed
                        : (aWritable ? TInstallationMode::Portable : TInstallationMode::ReadOnlyPortable);
        keys.ProtectionKeyFile = FDir.filePath(u"protection.key"_s);
        keys.PassPhrase = u"a pass phrase of the tests"_s;
        return TSettingsStore(source, keys);
    }

    [[nodiscard]] QString RegistryFile() const { return FDir.filePath(u"registry.ini"_s); }
    [[nodiscard]] QString ConfigFile() const { return FDir.filePath(u"settings.cfg"_s); }

    // One value stored as aValue's kind, as another program or an older version left it.
    void StoreOne(TStoreKind aKind, const QString& aName, const TSettingValue& aValue,
                  uint8_t aInstance = 1) const {
        // The kind held by aValue picks the write call, not the kind the setting should have. That
        // lets a test put text where a number belongs. An instance other than 1 is read by a load
        // only if ConfigurationInstance names it, which the caller has to store separately.
        if (aKind == TStoreKind::Registry) {
            plat::TRegistry registry(RegistryFile());
            ASSERT_TRUE(registry.OpenKey(TSettingsStore::InstanceKey(aInstance), true));
            bool written = false;
            if (const auto* value = std::get_if<int32_t>(&aValue))
                written = registry.WriteInteger(aName, *value);
            else if (const auto* flag = std::get_if<bool>(&aValue))
                written = registry.WriteBool(aName, *flag);
            else if (const auto* text = std::get_if<QString>(&aValue))
                written = registry.WriteString(aName, *text);
            else
                written = registry.WriteDateTime(aName, std::get<TDateTime>(aValue));
            ASSERT_TRUE(written && registry.Flush());
            return;
        }
        // The file is loaded first so that a further call adds to the pairs already there instead
        // of replacing them. The result is ignored because the first call finds no file.
        TConfigFile file;
        (void)file.LoadFromFile(ConfigFile());
        if (const auto* value = std::get_if<int32_t>(&aValue))
            file.WriteInteger(aName, *value);
        else if (const auto* flag = std::get_if<bool>(&aValue))
            file.WriteBool(aName, *flag);
        else if (const auto* text = std::get_if<QString>(&aValue))
            file.WriteString(aName, *text);
        else
            file.WriteDateTime(aName, std::get<TDateTime>(aValue));
        ASSERT_TRUE(file.SaveToFile(ConfigFile()));
    }

    // Reads the number straight from the registry file, past the hub's own loading. Empty means
    // that the product's key is not there yet.
    [[nodiscard]] std::optional<int32_t> StoredInstance() const {
        plat::TRegistry registry(RegistryFile());
        if (!registry.OpenKeyReadOnly(TSettingsStore::ProductKey()))
            return std::nullopt;
        return registry.ReadInteger(u"ConfigurationInstance"_s);
    }

private:
    // QTemporaryDir removes the folder when it is destroyed, so a TStoreFolder has to outlive the
    // stores and loads that use its paths.
    QTemporaryDir FDir;
};

// Fixed values keep the defaults independent of the computer that runs the tests. Some expected
// results rest on them: an empty stored icon set, for instance, has to load as the "Fugue" named
// here.
TSettingsEnvironment Machine() {
    TSettingsEnvironment environment;
    environment.ScreenWidth = 1920;
    environment.ScreenHeight = 1080;
    environment.DownloadsFolder = u"/home/tester/Documents"_s;
    environment.UseThemedStyle = true;
    environment.ActiveStyleName = u"Onyx Blue"_s;
    environment.IconSetName = u"Fugue"_s;
    environment.AcceptLanguage = u"en-US,en"_s;
    environment.ProcessorCount = 4;
    return environment;
}

// A hub's settings at the machine's defaults, then loaded from aStore.
struct TLoaded {
    THubSettings Settings;
    TSettingsLoadResult Result;

    // The defaults go in before the load, because a setting that the store lacks keeps the value
    // it had. Loading first would let the defaults overwrite what was read.
    explicit TLoaded(const TSettingsStore& aStore) {
        Settings.SetDefaultSettings(Machine());
        Result = Settings.LoadConfiguration(aStore, LoadTime);
    }
};

// A value of the row's kind unlike its default that every load rule keeps as it is.
TSettingValue Changed(const TSettingRow& aRow, const TSettingValue& aDefault, int aIndex) {
    switch (aRow.Kind) {
    case TSettingKind::Boolean:
        return !std::get<bool>(aDefault);
    case TSettingKind::Text:
        // The index makes each text different, so two settings stored under each other's names
        // would show. The accented letter takes the text beyond ASCII.
        return u"changed %1 \u00e9"_s.arg(aIndex);
    case TSettingKind::DateTime:
        return 45000.5 + aIndex;
    case TSettingKind::Integer:
        break;
    }
    // Integers need care, since a load may adjust them; the value picked here has to pass the
    // row's rule untouched.
    const int32_t value = std::get<int32_t>(aDefault);
    switch (aRow.Rule) {
    case TLoadRule::Clamp:
    case TLoadRule::Range:
        // Min is always inside the limits, so it is taken unless it is the default itself. With
        // Min 0, a default of 3 gives 0 and a default of 0 gives 1.
        return value == aRow.Min ? aRow.Min + 1 : aRow.Min;
    case TLoadRule::FileEngineChoice:
        // Engine 1 would not survive, as a load from the configuration file turns it into 2.
        // Counting up from the default could land on it, so 0 is used.
        return int32_t {0};
    // The amount added runs from 1 to 100, so the result differs from the default: index 130 adds
    // 1 + 30 = 31.
    default:
        // Small enough for the 8-bit fields to keep whole.
        return value + 1 + aIndex % 100;
    }
}

// Runs each of its tests once for the registry and once for the configuration file. GoogleTest
// builds a new fixture for each run, so no run sees the files of another.
class RoundTripTest : public ::testing::TestWithParam<TStoreKind> {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.Valid()); }

    TStoreFolder Folder;
};

TEST_P(RoundTripTest, DefaultsWrittenReadBackEqual) {
    const TSettingsStore store = Folder.Store(GetParam());
    THubSettings written;
    written.SetDefaultSettings(Machine());
    // Fresh defaults do not count as a change, and a save without a change writes nothing yet
    // still returns true. Without this line the load below would find an empty store.
    written.SetConfigModified(true);
    ASSERT_TRUE(written.SaveConfiguration(store));
    EXPECT_FALSE(written.ConfigModified());

    const TLoaded loaded(store);
    EXPECT_EQ(loaded.Result.Outcome, TSettingsLoadResult::TOutcome::Loaded);
    const THubSettingValues expected = written.Values();
    const THubSettingValues actual = loaded.Settings.Values();
    // Comparing row by row lets the trace name the setting that differs, which one comparison of
    // the whole structures would not do.
    for (const TSettingRow& row : SettingsTable()) {
        SCOPED_TRACE(row.Name.toString().toStdString());
        EXPECT_EQ(row.Get(actual), row.Get(expected));
    }
}

TEST_P(RoundTripTest, AChangedValueOfEverySettingSurvivesASaveAndANewHub) {
    const TSettingsStore store = Folder.Store(GetParam());
    THubSettings written;
    written.SetDefaultSettings(Machine());
    THubSettingValues expected = written.Values();
    int index = 0;
    // Two copies are changed side by side: expected through the row's own setter, and the hub
    // through SetValue by name. A row whose name and accessors disagree therefore shows up as a
    // difference.
    for (const TSettingRow& row : SettingsTable()) {
        const TSettingValue value = Changed(row, row.Get(expected), ++index);
        // A value equal to the default would prove nothing, since a setting lost by the save would
        // load as that default too.
        ASSERT_NE(value, row.Get(expected)) << row.Name.toString().toStdString();
        row.Set(expected, value);
        (void)written.SetValue(row.Name, value);
        // Read back before saving, so that a value which SetValue refuses or alters is reported
        // here and not mistaken for a fault of the store.
        ASSERT_EQ(written.Value(row.Name), value) << row.Name.toString().toStdString();
    }
    // The one-shot requests are carried out at the start that loads them.
    expected.CEF.DeleteCache = false;
    expected.CEF.DeleteCookies = false;
    // The loop above stored 45000.5 plus the row's index in these dates. The load replaces them
    // with its own time when it carries out the requests, so the expected values have to follow.
    expected.CEF.LastDeleteCache = LoadTime;
    expected.CEF.LastDeleteCookies = LoadTime;
    written.SetConfigModified(true);
    ASSERT_TRUE(written.SaveConfiguration(store));

    const TLoaded loaded(store);
    EXPECT_EQ(loaded.Result.Outcome, TSettingsLoadResult::TOutcome::Loaded);
    const THubSettingValues actual = loaded.Settings.Values();
    for (const TSettingRow& row : SettingsTable()) {
        SCOPED_TRACE(row.Name.toString().toStdString());
        EXPECT_EQ(row.Get(actual), row.Get(expected));
    }
    // A load also makes the stored default search engine the selected one.
    EXPECT_EQ(actual.SelectedSearchEngine, expected.DefaultSearchEngine);
    // The load's own fix-up is saved at the next save point.
    EXPECT_TRUE(loaded.Settings.ConfigModified());
}

TEST_P(RoundTripTest, PasswordsAreNeverStoredInClear) {
    const TSettingsStore store = Folder.Store(GetParam());
    THubSettings written;
    const QString password = u"s3cret-Pa55"_s;
    for (const char16_t* name :
         {u"Proxy_Password", u"CEFProxyPassword", u"IEWBProxyPassword", u"TorProxyPassword"})
        ASSERT_TRUE(written.SetValue(name, password));
    ASSERT_TRUE(written.SaveConfiguration(store));
    // Only one of the two files exists in each run. The other does not open and is skipped.
    for (const QString& file : {Folder.RegistryFile(), Folder.ConfigFile()}) {
        QFile stored(file);
        if (stored.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(stored.readAll().contains(password.toUtf8())) << file.toStdString();
        }
    }
    // The search above would also pass if the passwords had been dropped. Loading them again shows
    // that they were stored and can be recovered.
    const TLoaded loaded(store);
    EXPECT_EQ(loaded.Settings.Value(u"TorProxyPassword"), TSettingValue(password));
    EXPECT_EQ(loaded.Settings.Value(u"Proxy_Password"), TSettingValue(password));
}

// A portable copy's password of the earlier salted pass-phrase form still loads, and the load marks
// the settings changed, so that the next save writes it in the present form.
TEST(SettingsStorePortable, APasswordOfTheEarlierFormIsReadAndWrittenAgain) {
    const TStoreFolder folder;
    ASSERT_TRUE(folder.Valid());
    const TSettingsStore store = folder.Store(TStoreKind::ConfigFile);
    const QString password = u"s3cret-Pa55"_s;
    QString earlier;
    // The pass phrase has to be the one that TStoreFolder::Store hands to the store, or the load
    // could not decrypt this text.
    ASSERT_TRUE(EncryptStringToHex(password, u"a pass phrase of the tests"_s, earlier));
    folder.StoreOne(TStoreKind::ConfigFile, u"Proxy_Password"_s, earlier);

    TLoaded loaded(store);
    ASSERT_EQ(loaded.Result.Outcome, TSettingsLoadResult::TOutcome::Loaded);
    EXPECT_EQ(loaded.Settings.Value(u"Proxy_Password"), TSettingValue(password));
    // The save that follows depends on this flag: on unmodified settings it would succeed without
    // writing, and the earlier form would stay in the file.
    ASSERT_TRUE(loaded.Settings.ConfigModified());
    ASSERT_TRUE(loaded.Settings.SaveConfiguration(store));

    // The file is read directly, because the hub would hand back the decrypted password and hide
    // the form in which it is stored.
    TConfigFile file;
    ASSERT_TRUE(file.LoadFromFile(folder.ConfigFile()));
    const QString rewritten = file.ReadString(u"Proxy_Password"_s, QString());
    // An empty text would pass the next check as well, so it is ruled out first.
    EXPECT_FALSE(rewritten.isEmpty());
    EXPECT_FALSE(rewritten.startsWith(u"53616C7465645F5F"_s, Qt::CaseInsensitive));
    const TLoaded again(store);
    EXPECT_EQ(again.Settings.Value(u"Proxy_Password"), TSettingValue(password));
}

TEST_P(RoundTripTest, NoSaveHappensWhenNothingChanged) {
    const TSettingsStore store = Folder.Store(GetParam());
    THubSettings settings;
    // True here means that nothing was waiting to be saved. The two missing files show that the
    // store was not touched.
    ASSERT_TRUE(settings.SaveConfiguration(store));
    EXPECT_FALSE(QFile::exists(Folder.RegistryFile()));
    EXPECT_FALSE(QFile::exists(Folder.ConfigFile()));
}

INSTANTIATE_TEST_SUITE_P(Stores, RoundTripTest,
                         ::testing::Values(TStoreKind::Registry, TStoreKind::ConfigFile),
                         [](const ::testing::TestParamInfo<TStoreKind>& aInfo) {
                             // GoogleTest appends this to the test's name, so it may hold only
                             // letters, digits and underscores and has to differ between the
                             // parameters.
                             return aInfo.param == TStoreKind::Registry ? "Registry" : "ConfigFile";
                         });

// One stored value and what a load makes of it. The comparison covers the kind as well as the
// value, which is why the numbers are spelled as int32_t and the texts as QString.
struct TLoadRuleCase {
    const char* Name;
    const char16_t* Setting;
    TSettingValue Stored;
    TSettingValue Loaded;
    // Only in that store; both when empty.
    std::optional<TStoreKind> Only;
};

// Numbers outside a setting's limits fare differently: cut to eight bits (257 - 256 = 1), moved to
// the nearest bound (5 becomes 1, -3 becomes 0), dropped for the default (port 65536 gives 0) or
// raised to a minimum (10 becomes 50). Rows such as 65535 and 50 show that the limit itself is
// accepted. The date row stores text in a date's place and runs for the file only, since a value
// of the wrong kind stops a registry load.
const TLoadRuleCase kLoadRuleCases[] = {
    {.Name = "EightBitsKept", .Setting = u"TabPosition", .Stored = int32_t {257}, .Loaded = int32_t {1}},
    {.Name = "UserAgentIndexClampedHigh",
     .Setting = u"UserAgentIdx",
     .Stored = int32_t {5},
     .Loaded = int32_t {1}},
    {.Name = "UserAgentIndexClampedLow",
     .Setting = u"UserAgentIdx",
     .Stored = int32_t {-3},
     .Loaded = int32_t {0}},
    {.Name = "ChromiumUserAgentIndexNotClamped",
     .Setting = u"CEFUserAgentIdx",
     .Stored = int32_t {9},
     .Loaded = int32_t {9}},
    {.Name = "ScriptStateClampedHigh",
     .Setting = u"CEFjavascript",
     .Stored = int32_t {7},
     .Loaded = int32_t {2}},
    {.Name = "ScriptStateClampedLow",
     .Setting = u"CEFjavascript",
     .Stored = int32_t {-1},
     .Loaded = int32_t {0}},
    {.Name = "MarginTypeClamped", .Setting = u"CEFmargin_type", .Stored = int32_t {9}, .Loaded = int32_t {3}},
    {.Name = "NegativeCookieLifetimeKeepsDefault",
     .Setting = u"MaxCookieLifetime",
     .Stored = int32_t {-1},
     .Loaded = int32_t {30}},
    {.Name = "ZeroCookieLifetimeTaken",
     .Setting = u"MaxCookieLifetime",
     .Stored = int32_t {0},
     .Loaded = int32_t {0}},
    {.Name = "PortAboveRangeKeepsDefault",
     .Setting = u"Proxy_Port",
     .Stored = int32_t {65536},
     .Loaded = int32_t {0}},
    {.Name = "HighestPortTaken",
     .Setting = u"Proxy_Port",
     .Stored = int32_t {65535},
     .Loaded = int32_t {65535}},
    {.Name = "FTPThroughHTTPProxyTypeTaken",
     .Setting = u"Proxy_Type",
     .Stored = int32_t {7},
     .Loaded = int32_t {7}},
    {.Name = "UnknownProxyTypeKeepsDefault",
     .Setting = u"Proxy_Type",
     .Stored = int32_t {8},
     .Loaded = int32_t {0}},
    {.Name = "FontHeightBelowRangeKeepsDefault",
     .Setting = u"MinimumFontHeight",
     .Stored = int32_t {6},
     .Loaded = int32_t {9}},
    {.Name = "FontHeightAboveRangeKeepsDefault",
     .Setting = u"MinimumFontHeight",
     .Stored = int32_t {21},
     .Loaded = int32_t {9}},
    {.Name = "HighestFontHeightTaken",
     .Setting = u"MinimumFontHeight",
     .Stored = int32_t {20},
     .Loaded = int32_t {20}},
    {.Name = "PanelSizeRaisedToFifty",
     .Setting = u"EmailEnumeratorHeight",
     .Stored = int32_t {10},
     .Loaded = int32_t {50}},
    {.Name = "PanelSizeOfFiftyKept",
     .Setting = u"FeedEnumeratorWidth",
     .Stored = int32_t {50},
     .Loaded = int32_t {50}},
    {.Name = "NarrowWindowRaisedToTheMinimum",
     .Setting = u"WindowWidth",
     .Stored = int32_t {100},
     .Loaded = int32_t {800}},
    {.Name = "LowWindowRaisedToTheMinimum",
     .Setting = u"WindowHeight",
     .Stored = int32_t {100},
     .Loaded = int32_t {600}},
    {.Name = "IEEngineBecomesChromiumInTheFile",
     .Setting = u"DefaultWebBrowserEngine",
     .Stored = int32_t {1},
     .Loaded = int32_t {2},
     .Only = TStoreKind::ConfigFile},
    {.Name = "IEEngineStaysInTheRegistry",
     .Setting = u"DefaultWebBrowserEngine",
     .Stored = int32_t {1},
     .Loaded = int32_t {1},
     .Only = TStoreKind::Registry},
    {.Name = "StoredUserAgentReplacedUnderIndexZero",
     .Setting = u"IEWBUserAgent",
     .Stored = u"Custom/1.0"_s,
     .Loaded = GetUserAgentString(1)},
    {.Name = "EmptyIconSetBecomesTheScreens",
     .Setting = u"ImageStyleName",
     .Stored = u""_s,
     .Loaded = u"Fugue"_s},
    {.Name = "NonHexDateKeepsDefault",
     .Setting = u"LastVersionCheck",
     .Stored = u"00E0C4G000000000"_s,
     .Loaded = TDateTime {0},
     .Only = TStoreKind::ConfigFile},
};

class LoadRuleTest : public ::testing::TestWithParam<TLoadRuleCase> {};

TEST_P(LoadRuleTest, LoadsTheStoredValueAsTheRuleSays) {
    const TLoadRuleCase& c = GetParam();
    for (const TStoreKind kind : {TStoreKind::Registry, TStoreKind::ConfigFile}) {
        // A row tied to one store is passed over for the other, where the same stored value has a
        // different outcome.
        if (c.Only && *c.Only != kind)
            continue;
        SCOPED_TRACE(kind == TStoreKind::Registry ? "registry" : "file");
        // Each kind gets a new folder, so the stored value is the only one there and the other
        // settings load at their defaults.
        TStoreFolder folder;
        ASSERT_TRUE(folder.Valid());
        folder.StoreOne(kind, QString::fromUtf16(c.Setting), c.Stored);
        const TLoaded loaded(folder.Store(kind));
        EXPECT_EQ(loaded.Result.Outcome, TSettingsLoadResult::TOutcome::Loaded);
        EXPECT_EQ(loaded.Settings.Value(c.Setting), c.Loaded);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, LoadRuleTest, ::testing::ValuesIn(kLoadRuleCases),
                         [](const ::testing::TestParamInfo<TLoadRuleCase>& aInfo) {
                             // The row's name becomes part of the test's name, so two rows must
                             // not share one.
                             return aInfo.param.Name;
                         });

TEST(SettingsStoreTest, ACacheSizeOfZeroStampsTheClearingDateUnlessADateIsStored) {
    for (const TStoreKind kind : {TStoreKind::Registry, TStoreKind::ConfigFile}) {
        SCOPED_TRACE(kind == TStoreKind::Registry ? "registry" : "file");
        TStoreFolder folder;
        ASSERT_TRUE(folder.Valid());
        folder.StoreOne(kind, u"MaxDatabaseSize"_s, int32_t {0});
        // This load is not saved, so its stamp stays in memory and the store still has no date
        // when the next line adds one.
        EXPECT_EQ(TLoaded(folder.Store(kind)).Settings.AutomaticCacheClearDate(), LoadTime);
        folder.StoreOne(kind, u"AutomaticCacheClearDate"_s, TDateTime {45000.5});
        const TLoaded loaded(folder.Store(kind));
        EXPECT_EQ(loaded.Settings.AutomaticCacheClearDate(), 45000.5);
        // The zero is kept as stored; only the clearing date was filled in because of it.
        EXPECT_EQ(loaded.Settings.MaxDatabaseSize(), 0);
    }
}

// The registry load goes through the settings in the table's order, not in the order they are
// stored here. What was read before the bad value stays, and what comes after it is left at its
// default.
TEST(SettingsStoreTest, AValueOfTheWrongKindStopsTheRegistryLoadThere) {
    TStoreFolder folder;
    ASSERT_TRUE(folder.Valid());
    folder.StoreOne(TStoreKind::Registry, u"AskOpenLink"_s, false);
    // Text that looks like a number is not converted: "7" still counts as the wrong kind for an
    // integer setting.
    folder.StoreOne(TStoreKind::Registry, u"HistoryDepth"_s, u"7"_s);
    folder.StoreOne(TStoreKind::Registry, u"MaxHistoryLongevity"_s, int32_t {9});
    // A complete load would carry out this request and mark the settings modified. It is stored so
    // that the last check can tell whether the fix-ups ran.
    folder.StoreOne(TStoreKind::Registry, u"CEFDeleteCache"_s, true);
    const TLoaded loaded(folder.Store(TStoreKind::Registry));
    EXPECT_EQ(loaded.Result.Outcome, TSettingsLoadResult::TOutcome::WrongKind);
    EXPECT_EQ(loaded.Result.ValueName, u"HistoryDepth"_s);
    EXPECT_EQ(loaded.Result.Position, 6);
    EXPECT_EQ(loaded.Settings.Value(u"AskOpenLink"), TSettingValue(false));
    EXPECT_EQ(loaded.Settings.Value(u"HistoryDepth"), TSettingValue(int32_t {3}));
    // The stored 9 was not reached, so the default of 4 remains.
    EXPECT_EQ(loaded.Settings.Value(u"MaxHistoryLongevity"), TSettingValue(int32_t {4}));
    // The fix-ups did not run.
    EXPECT_FALSE(loaded.Settings.ConfigModified());
}

TEST(SettingsStoreTest, ASingleSettingInTheFileLeavesTheOthersAtTheirDefaults) {
    TStoreFolder folder;
    ASSERT_TRUE(folder.Valid());
    folder.StoreOne(TStoreKind::ConfigFile, u"HistoryDepth"_s, int32_t {8});
    const TLoaded loaded(folder.Store(TStoreKind::ConfigFile));
    THubSettings defaults;
    defaults.SetDefaultSettings(Machine());
    // The expected values are the defaults with one field changed, and the whole structures are
    // compared, so a load that disturbed another setting would fail.
    THubSettingValues expected = defaults.Values();
    expected.Config.HistoryDepth = 8;
    EXPECT_EQ(loaded.Settings.Values(), expected);
}

TEST(SettingsStoreTest, OneShotCacheRequestIsClearedAndStampedAndSavedAgain) {
    TStoreFolder folder;
    ASSERT_TRUE(folder.Valid());
    folder.StoreOne(TStoreKind::ConfigFile, u"CEFDeleteCookies"_s, true);
    const TLoaded loaded(folder.Store(TStoreKind::ConfigFile));
    EXPECT_EQ(loaded.Settings.Value(u"CEFDeleteCookies"), TSettingValue(false));
    EXPECT_EQ(loaded.Settings.Value(u"CEFLastDeleteCookies"), TSettingValue(LoadTime));
    // The flag is what gets the cleared request written at the next save. Otherwise the file would
    // keep it, and the next load would find it again.
    EXPECT_TRUE(loaded.Settings.ConfigModified());
}

// With nothing stored the hub counts as being at instance 1, so the first save goes to 2. Saves
// then move through five instances, 0 to 4, and after 4 comes 0.
TEST(SettingsStoreTest, InstancesRotateAndTheNumberFollowsTheValues) {
    TStoreFolder folder;
    ASSERT_TRUE(folder.Valid());
    const TSettingsStore store = folder.Store(TStoreKind::Registry);
    TLoaded loaded(store);
    EXPECT_EQ(loaded.Result.Outcome, TSettingsLoadResult::TOutcome::NothingStored);
    for (const int expected : {2, 3, 4, 0, 1, 2}) {
        SCOPED_TRACE(expected);
        // A successful save clears the flag, so it has to be set again in each round, or the save
        // would write nothing and the number would stay.
        loaded.Settings.SetConfigModified(true);
        ASSERT_TRUE(loaded.Settings.SaveConfiguration(store));
        EXPECT_EQ(folder.StoredInstance(), expected);
        plat::TRegistry registry(folder.RegistryFile());
        // The number just read has to name a key that exists, or the next load would look for
        // values that were not written.
        EXPECT_TRUE(registry.OpenKeyReadOnly(TSettingsStore::InstanceKey(static_cast<uint8_t>(expected))));
    }
}

TEST(SettingsStoreTest, AStoredFourthInstanceIsFollowedByInstanceZero) {
    TStoreFolder folder;
    ASSERT_TRUE(folder.Valid());
    // Values are put in instance 4 only, and the number that points to them is written separately
    // below.
    folder.StoreOne(TStoreKind::Registry, u"HistoryDepth"_s, int32_t {6}, 4);
    {
        // The block closes this registry object before the store opens the same file.
        plat::TRegistry registry(folder.RegistryFile());
        ASSERT_TRUE(registry.OpenKey(TSettingsStore::ProductKey(), true));
        ASSERT_TRUE(registry.WriteInteger(u"ConfigurationInstance"_s, 4) && registry.Flush());
    }
    const TSettingsStore store = folder.Store(TStoreKind::Registry);
    TLoaded loaded(store);
    // A 6 shows that the load followed the stored number, since the default is 3 and instance 1
    // holds nothing.
    EXPECT_EQ(loaded.Settings.Value(u"HistoryDepth"), TSettingValue(int32_t {6}));
    ASSERT_TRUE(loaded.Settings.SetValue(u"HistoryDepth", int32_t {5}));
    ASSERT_TRUE(loaded.Settings.SaveConfiguration(store));
    EXPECT_EQ(folder.StoredInstance(), 0);
    // Instance 4 still has the older 6, so reading 5 shows that a new load follows the number to
    // instance 0.
    EXPECT_EQ(TLoaded(store).Settings.Value(u"HistoryDepth"), TSettingValue(int32_t {5}));
}

TEST(SettingsStoreTest, AReadOnlyPortableCopyLoadsButNeverWrites) {
    TStoreFolder folder;
    ASSERT_TRUE(folder.Valid());
    folder.StoreOne(TStoreKind::ConfigFile, u"CEFFlashEnabled"_s, true);
    folder.StoreOne(TStoreKind::ConfigFile, u"HistoryDepth"_s, int32_t {8});
    QFile file(folder.ConfigFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // The same QFile is opened again at the end, and opening it while it is still open would fail.
    file.close();

    const TSettingsStore store = folder.Store(TStoreKind::ConfigFile, false);
    TLoaded loaded(store);
    EXPECT_EQ(loaded.Settings.Value(u"HistoryDepth"), TSettingValue(int32_t {8}));
    // The file says true, but a read-only copy does not take it, although it does take
    // HistoryDepth from the same file.
    EXPECT_EQ(loaded.Settings.Value(u"CEFFlashEnabled"), TSettingValue(false));
    ASSERT_TRUE(loaded.Settings.SetValue(u"HistoryDepth", int32_t {2}));
    EXPECT_FALSE(loaded.Settings.SaveConfiguration(store));
    // The change was not stored, so it still has to count as unsaved.
    EXPECT_TRUE(loaded.Settings.ConfigModified());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(SettingsStoreTest, AFailedSaveKeepsTheSettingsMarkedModified) {
    TStoreFolder folder;
    ASSERT_TRUE(folder.Valid());
    // A folder where the registry file should be: it cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(folder.RegistryFile()));
    const TSettingsStore store = folder.Store(TStoreKind::Registry);
    THubSettings settings;
    // The change is needed for the test: without one, SaveConfiguration returns true before it
    // meets the blocked path.
    ASSERT_TRUE(settings.SetValue(u"HistoryDepth", int32_t {5}));
    EXPECT_FALSE(settings.SaveConfiguration(store));
    // Keeping the mark lets a later save try again instead of skipping the change as already
    // stored.
    EXPECT_TRUE(settings.ConfigModified());
}

TEST(SettingsStoreTest, TheFileKeepsItsFlashFolderAndOtherPairsAndTheHubDoesNotReadThem) {
    TStoreFolder folder;
    ASSERT_TRUE(folder.Valid());
    folder.StoreOne(TStoreKind::ConfigFile, u"FlashDir"_s, u"MyFlash"_s);
    folder.StoreOne(TStoreKind::ConfigFile, u"PortablePasswordKey"_s, u"my own phrase"_s);
    const TSettingsStore store = folder.Store(TStoreKind::ConfigFile);
    TLoaded loaded(store);
    THubSettings defaults;
    defaults.SetDefaultSettings(Machine());
    // The hub's values equal the defaults, so neither of the two extra pairs leaked into a
    // setting.
    EXPECT_EQ(loaded.Settings.Values(), defaults.Values());
    loaded.Settings.SetConfigModified(true);
    ASSERT_TRUE(loaded.Settings.SaveConfiguration(store));
    TConfigFile file;
    ASSERT_TRUE(file.LoadFromFile(folder.ConfigFile()));
    EXPECT_EQ(file.ReadString(u"FlashDir"_s, QString()), u"MyFlash"_s);
    EXPECT_EQ(file.ReadString(u"PortablePasswordKey"_s, QString()), u"my own phrase"_s);
    // ReadString returns a single value and would not reveal a pair written twice, so the names
    // are counted too.
    EXPECT_EQ(file.Names().count(u"FlashDir"_s), 1);
    EXPECT_EQ(file.Names().count(u"PortablePasswordKey"_s), 1);
}

class SaveInterruptionTest : public ::testing::TestWithParam<TStoreKind> {};

// A process killed at any point of a save leaves the settings of a whole earlier save, never a mix
// or a file that does not load: the helper saves round after round, each round's number in two
// settings far apart, until it is killed.
TEST_P(SaveInterruptionTest, AKillInTheMiddleOfASaveLoopLeavesSettingsThatLoad) {
    TStoreFolder folder;
    ASSERT_TRUE(folder.Valid());
    const bool registry = GetParam() == TStoreKind::Registry;
    QProcess helper;
    // The helper gets only the folder and builds the file names, key file and pass phrase itself.
    // They have to match those in TStoreFolder::Store, or the load below would look elsewhere.
    helper.start(TestPath(SETTINGS_SAVE_LOOP_HELPER),
                 {registry ? u"registry"_s : u"file"_s, QFileInfo(folder.ConfigFile()).path()});
    ASSERT_TRUE(helper.waitForStarted());
    // Enough rounds that the kill falls inside the loop's steady run, whichever step it hits.
    QByteArray reported;
    while (reported.count('\n') < 25) {
        ASSERT_TRUE(helper.waitForReadyRead(60000)) << "the helper stopped: " << helper.exitCode();
        reported += helper.readAllStandardOutput();
    }
    helper.kill();
    ASSERT_TRUE(helper.waitForFinished(60000));
    // A helper that ended by itself, for instance after a failed save, would exit normally, and
    // the test would have interrupted nothing.
    ASSERT_EQ(helper.exitStatus(), QProcess::CrashExit);
    // Rounds printed between the last read and the kill are still in the pipe. If 25 were read but
    // 31 saved, leaving them out would set the upper limit at 26 and fail a correct result.
    reported += helper.readAllStandardOutput();
    // Trimming removes the final line break, which would otherwise leave an empty last entry that
    // converts to 0.
    const QList<QByteArray> rounds = reported.trimmed().split('\n');
    const int lastReported = rounds.last().toInt();

    const TLoaded loaded(folder.Store(GetParam()));
    ASSERT_EQ(loaded.Result.Outcome, TSettingsLoadResult::TOutcome::Loaded);
    // If the setting were missing, the empty text would become round 0 and fail the lower limit
    // below.
    const QString ports = std::get<QString>(loaded.Settings.Value(u"TorAllowedPorts").value_or(QString()));
    const int round = ports.toInt();
    // The last save reported, or the one it was in when killed.
    EXPECT_GE(round, lastReported);
    // The helper prints a number only after its save has returned. A kill between the two leaves
    // round 31 stored while 30 is the last one printed, hence the one extra round.
    EXPECT_LE(round, lastReported + 1);
    // Both settings have to carry the same number. "round 30" beside 31 would mean that values of
    // two saves were mixed.
    EXPECT_EQ(loaded.Settings.Value(u"DownloadsDir"), TSettingValue(u"round %1"_s.arg(ports)));
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveInterruptionTest,
                         ::testing::Values(TStoreKind::Registry, TStoreKind::ConfigFile),
                         [](const ::testing::TestParamInfo<TStoreKind>& aInfo) {
                             return aInfo.param == TStoreKind::Registry ? "Registry" : "ConfigFile";
                         });

} // namespace
