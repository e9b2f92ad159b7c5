#include "core/CEFAppConfig.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/StartupSettings.h"
#include "core/UserAgent.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateUtils.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

TEST(CEFAppConfig, TheLastTypeSwitchNamesTheProcess) {
    struct Case {
        const char* Name;
        QStringList Arguments;
        TCefProcessType Expected;
    };
    const Case cases[] = {
        {"NoSwitchIsBrowser", {u"corvalune"_s, u"https://example.org/"_s}, TCefProcessType::ptBrowser},
        {"Renderer", {u"corvalune"_s, u"--type=renderer"_s}, TCefProcessType::ptRenderer},
        {"Zygote", {u"corvalune"_s, u"--type=zygote"_s}, TCefProcessType::ptZygote},
        {"GPU", {u"corvalune"_s, u"--type=gpu-process"_s, u"--lang=en"_s}, TCefProcessType::ptGPU},
        {"Utility", {u"corvalune"_s, u"--type=utility"_s}, TCefProcessType::ptUtility},
        {"SwitchLetterCase", {u"corvalune"_s, u"--TYPE=Renderer"_s}, TCefProcessType::ptRenderer},
        {"LastOneWins", {u"--type=renderer"_s, u"--type=utility"_s}, TCefProcessType::ptUtility},
        {"UnknownTypeIsOther", {u"--type=ppapi"_s}, TCefProcessType::ptOther},
        {"EmptyTypeIsOther", {u"--type="_s}, TCefProcessType::ptOther},
        {"SimilarSwitchIsNotIt", {u"--types=renderer"_s, u"type=renderer"_s}, TCefProcessType::ptBrowser},
        {"NoArguments", {}, TCefProcessType::ptBrowser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ProcessTypeFromCommandLine(c.Arguments), c.Expected);
    }
}

TEST(CEFAppConfig, TheScheduleClearsTheCacheOnceItsIntervalHasPassed) {
    const TDateTime now = 46000.25;
    const TDateTime hour = 1.0 / 24;
    struct Case {
        const char* Name;
        int32_t Frequency;
        TDateTime Last;
        bool Expected;
    };
    const Case cases[] = {
        {"NeverEvenWithoutLastClearing", 0, 0, false},
        {"EveryStart", 1, now, true},
        {"DailyAfterTwentyThreeHours", 2, now - 23 * hour, false},
        {"DailyAfterOneDay", 2, now - 1, true},
        {"WeeklySixDaysTwentyThreeHours", 3, now - 6 - 23 * hour, false},
        {"WeeklyExactlySevenDays", 3, now - 7, true},
        {"WeeklyClockSetBackCountsTheDistance", 3, now + 8, true},
        {"MonthlyThirtyDays", 4, now - 30, false},
        {"MonthlyThirtyOneDays", 4, now - 31, true},
        {"QuarterlyNinetyOneDays", 5, now - 91, false},
        {"QuarterlyNinetyTwoDays", 5, now - 92, true},
        {"HalfYearly182Days", 6, now - 182, false},
        {"HalfYearly183Days", 6, now - 183, true},
        {"Yearly365Days", 7, now - 365, false},
        {"Yearly366Days", 7, now - 366, true},
        {"UnknownScheduleNever", 8, 0, false},
        {"NegativeScheduleNever", -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CacheClearingDue(c.Frequency, c.Last, now), c.Expected);
    }
    // Without a stored last clearing every interval has passed.
    for (int32_t frequency = 2; frequency <= 7; ++frequency) {
        SCOPED_TRACE(frequency);
        EXPECT_TRUE(CacheClearingDue(frequency, 0, now));
    }
}

TEST(CEFAppConfig, StoredIntegersBecomeStatesAndPolicies) {
    EXPECT_EQ(IntToCefStateValue(1), TCefState::STATE_ENABLED);
    EXPECT_EQ(IntToCefStateValue(2), TCefState::STATE_DISABLED);
    EXPECT_EQ(IntToCefStateValue(0), TCefState::STATE_DEFAULT);
    EXPECT_EQ(IntToCefStateValue(3), TCefState::STATE_DEFAULT);
    EXPECT_EQ(IntToAutoplayPolicy(1), TCefAutoplayPolicy::appDocumentUserActivationRequired);
    EXPECT_EQ(IntToAutoplayPolicy(2), TCefAutoplayPolicy::appNoUserGestureRequired);
    EXPECT_EQ(IntToAutoplayPolicy(3), TCefAutoplayPolicy::appUserGestureRequired);
    EXPECT_EQ(IntToAutoplayPolicy(4), TCefAutoplayPolicy::appDefault);
    EXPECT_EQ(IntToAutoplayPolicy(-1), TCefAutoplayPolicy::appDefault);
}

TEST(CEFAppConfig, TheLocaleComesFromTheLanguageCodeList) {
    const TWinLangCodeLookup lookup = [](int32_t aCode, int32_t aSubCode) {
        if (aCode == 9 && aSubCode == 1)
            return u"en-US"_s;
        if (aCode == 10 && aSubCode == 3)
            return u"es"_s;
        return QString();
    };
    EXPECT_EQ(GetChromiumLocale(0x0409, lookup), u"en-US"_s);
    EXPECT_EQ(GetChromiumLocale(0x0C0A, lookup), u"es"_s);
    EXPECT_EQ(GetChromiumLocale(0x0809, lookup), QString()) << "a pair the list does not know";
    EXPECT_EQ(GetChromiumLocale(0, lookup), QString());
    EXPECT_EQ(GetChromiumLocale(0x0409, TWinLangCodeLookup()), QString()) << "no list";
}

class LegacyCookieFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        ASSERT_TRUE(QDir(FRoot.path()).mkpath(u"cache"_s));
        ASSERT_TRUE(QDir(FRoot.path()).mkpath(u"cookies"_s));
    }
    [[nodiscard]] QString Path(const QString& aName) const { return FRoot.filePath(aName); }
    void Write(const QString& aName, const QByteArray& aContent) const {
        QFile file(Path(aName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(aContent), aContent.size());
    }
    [[nodiscard]] QByteArray Read(const QString& aName) const {
        QFile file(Path(aName));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    QTemporaryDir FRoot;
};

TEST_F(LegacyCookieFilesTest, BothFilesMoveAndTheEmptyOldFolderGoes) {
    Write(u"cookies/Cookies"_s, "old cookies");
    Write(u"cookies/Cookies-journal"_s, "old journal");
    MoveLegacyCookieFiles(Path(u"cache"_s), Path(u"cookies"_s));
    EXPECT_EQ(Read(u"cache/Cookies"_s), "old cookies");
    EXPECT_EQ(Read(u"cache/Cookies-journal"_s), "old journal");
    EXPECT_FALSE(QFileInfo::exists(Path(u"cookies"_s)));
}

TEST_F(LegacyCookieFilesTest, NewerFilesAreNeverOverwritten) {
    Write(u"cookies/Cookies"_s, "old cookies");
    Write(u"cookies/Cookies-journal"_s, "old journal");
    Write(u"cache/Cookies"_s, "new cookies");
    Write(u"cache/Cookies-journal"_s, "new journal");
    MoveLegacyCookieFiles(Path(u"cache"_s), Path(u"cookies"_s));
    EXPECT_EQ(Read(u"cache/Cookies"_s), "new cookies");
    EXPECT_EQ(Read(u"cache/Cookies-journal"_s), "new journal");
    EXPECT_EQ(Read(u"cookies/Cookies"_s), "old cookies");
    EXPECT_TRUE(QFileInfo(Path(u"cookies"_s)).isDir()) << "the old folder is not empty";
}

TEST_F(LegacyCookieFilesTest, EachFileIsDecidedOnItsOwn) {
    Write(u"cookies/Cookies"_s, "old cookies");
    Write(u"cookies/Cookies-journal"_s, "old journal");
    Write(u"cache/Cookies"_s, "new cookies");
    MoveLegacyCookieFiles(Path(u"cache"_s), Path(u"cookies"_s));
    EXPECT_EQ(Read(u"cache/Cookies"_s), "new cookies");
    EXPECT_EQ(Read(u"cache/Cookies-journal"_s), "old journal");
    EXPECT_EQ(Read(u"cookies/Cookies"_s), "old cookies");
}

TEST_F(LegacyCookieFilesTest, NothingHappensWithoutBothFolders) {
    Write(u"cookies/Cookies"_s, "old cookies");
    MoveLegacyCookieFiles(Path(u"missing"_s), Path(u"cookies"_s));
    MoveLegacyCookieFiles(QString(), Path(u"cookies"_s));
    MoveLegacyCookieFiles(Path(u"cache"_s), QString());
    EXPECT_EQ(Read(u"cookies/Cookies"_s), "old cookies");
    EXPECT_FALSE(QFileInfo::exists(Path(u"cache/Cookies"_s)));
    EXPECT_FALSE(QFileInfo::exists(Path(u"missing"_s)));
}

// A portable copy whose "settings.cfg" holds the given lines, in a writable or read-only folder.
class ConfigureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        ASSERT_TRUE(QDir(FRoot.path()).mkpath(u"exe"_s));
        ASSERT_TRUE(QDir(FRoot.path()).mkpath(u"run"_s));
    }
    void TearDown() override { FreeGlobalLookupLists(); }

    [[nodiscard]] TCEFAppConfig Configure(const QByteArray& aSettings, bool aWritable,
                                          TCefProcessType aType = TCefProcessType::ptBrowser,
                                          TDateTime aNow = 46000.5) {
        QFile file(FRoot.filePath(u"exe/settings.cfg"_s));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aSettings);
        file.close();
        TInstallationEnvironment environment;
        environment.ProgramFolder = FRoot.filePath(u"exe"_s);
        environment.LocalAppDataFolder = FRoot.filePath(u"data"_s);
        environment.RuntimeFolder = FRoot.filePath(u"run"_s);
        environment.FolderWritable = [aWritable](const QString&) { return aWritable; };
        FFolder = std::make_unique<TDataFolder>(environment);
        TStartupSettingsSource source;
        source.PortableMode = true;
        source.DataFolderWritable = aWritable;
        source.RegistryFile = FRoot.filePath(u"registry.ini"_s);
        source.ConfigFile = FRoot.filePath(u"exe/settings.cfg"_s);
        TCEFAppConfig app;
        app.ProcessType = aType;
        ConfigureCEFApp(app, TStartupSettings(source), *FFolder, u"fr"_s, aNow);
        return app;
    }
    [[nodiscard]] QString Exe(const QString& aName) const { return FRoot.filePath(u"exe/"_s) + aName; }

    QTemporaryDir FRoot;
    std::unique_ptr<TDataFolder> FFolder;
};

TEST_F(ConfigureTest, EveryOptionOfABrowserProcess) {
    const TCEFAppConfig app = Configure("CEFFlashEnabled=True\n"
                                        "CEFEnableGPU=True\n"
                                        "CEFSmoothScrolling=2\n"
                                        "CEFAutoplayPolicy=3\n"
                                        "CEFEnableMediaStream=True\n"
                                        "CEFUseFakeUIForMediaStream=True\n"
                                        "CEFReadingFromCanvas=False\n"
                                        "CEFremote_fonts=2\n"
                                        "CEFWebRTCMultipleRoutes=2\n"
                                        "CEFUserAgentIdx=1\n"
                                        "CEFUserAgent=  Custom/2.0 (X11)  \n"
                                        "FlashDir=Plugins\n"
                                        "CEFDeleteCookies=True\n",
                                        true);
    TCEFAppConfig expected;
    expected.ProcessType = TCefProcessType::ptBrowser;
    expected.Cache = Exe(u"cache"_s);
    expected.RootCache = Exe(QString());
    expected.UserDataPath = Exe(u"User Data"_s);
    expected.Locale = u"fr"_s;
    expected.FlashEnabled = true;
    expected.EnableGPU = true;
    expected.CheckCEFFiles = false;
    expected.FastUnload = true;
    expected.DisableSafeBrowsing = true;
    expected.SmoothScrolling = TCefState::STATE_DISABLED;
    expected.ShowMessageDlg = false;
    expected.BackgroundColor = 0xFFFFFFFF;
    expected.CustomFlashPath = u"Plugins"_s;
    expected.SitePerProcess = false;
    expected.SetCurrentDir = true;
    expected.AutoplayPolicy = TCefAutoplayPolicy::appUserGestureRequired;
    expected.EnableMediaStream = true;
    expected.UseFakeUIForMediaStream = true;
    expected.EnablePrintPreview = true;
    expected.DisableBackgroundNetworking = true;
    expected.HyperlinkAuditing = false;
    expected.DisableReadingFromCanvas = true;
    expected.DisableRemoteFonts = true;
    expected.WebRTCIPHandlingPolicy = TCefWebRTCHandlingPolicy::hpDefaultPublicInterfaceOnly;
    expected.ApplicationClientID = u"6A3E1F52-9C4B-4D27-B8E1-0F7C5A2D9E34"_s;
    expected.UserAgent = u"Custom/2.0 (X11)"_s;
    expected.DeleteCache = false;
    expected.DeleteCookies = true;
    EXPECT_TRUE(app == expected);
    EXPECT_EQ(app.UserAgent, expected.UserAgent);
    EXPECT_EQ(app.Cache, expected.Cache);
}

// The strictest of the three wins; only "off" (2) of a route box restricts.
TEST(StartWebRTCPolicyTest, TheStrictestChoiceWins) {
    using P = TCefWebRTCHandlingPolicy;
    struct TCase {
        int32_t Policy;
        int32_t MultipleRoutes;
        int32_t NonproxiedUDP;
        P Expected;
    };
    const TCase cases[] = {
        {0, 0, 0, P::hpDefault},
        {1, 0, 0, P::hpDefaultPublicAndPrivateInterfaces},
        {2, 1, 1, P::hpDefaultPublicInterfaceOnly},
        {3, 0, 0, P::hpDisableNonProxiedUDP},
        {7, 0, 0, P::hpDefault},
        {0, 2, 0, P::hpDefaultPublicInterfaceOnly},
        {1, 2, 1, P::hpDefaultPublicInterfaceOnly},
        {3, 2, 0, P::hpDisableNonProxiedUDP},
        {0, 0, 2, P::hpDisableNonProxiedUDP},
        {1, 1, 2, P::hpDisableNonProxiedUDP},
        {0, 1, 1, P::hpDefault},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Policy << ' ' << c.MultipleRoutes << ' ' << c.NonproxiedUDP);
        EXPECT_EQ(StartWebRTCPolicy(c.Policy, c.MultipleRoutes, c.NonproxiedUDP), c.Expected);
    }
}

TEST_F(ConfigureTest, TheClientIdIsAnUpperCaseGuid) {
    const QString id = Configure({}, true).ApplicationClientID;
    const QStringList groups = id.split(u'-');
    ASSERT_EQ(groups.size(), 5);
    const int lengths[] = {8, 4, 4, 4, 12};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(groups.at(i).size(), lengths[i]);
        for (const QChar c : groups.at(i))
            EXPECT_TRUE(c.isDigit() || (c >= u'A' && c <= u'F')) << id.toStdString();
    }
}

TEST_F(ConfigureTest, TheUserAgentSettingChoosesTheAgent) {
    struct Case {
        const char* Name;
        QByteArray Settings;
        QString Expected;
    };
    const Case cases[] = {
        {"BuiltInChromiumAgent", "CEFUserAgent=Ignored\n", GetUserAgentString(2)},
        {"CustomTrimmed", "CEFUserAgentIdx=1\nCEFUserAgent= Mine \n", u"Mine"_s},
        {"CustomEmptyLeavesRuntimesOwn", "CEFUserAgentIdx=1\n", QString()},
        {"OtherIndexLeavesRuntimesOwn", "CEFUserAgentIdx=5\nCEFUserAgent=Mine\n", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Configure(c.Settings, true).UserAgent, c.Expected);
    }
}

TEST_F(ConfigureTest, AReadOnlyCopyKeepsChromiumDataOutOfItsFolder) {
    QDir(FRoot.path()).mkpath(u"exe/cookies"_s);
    QDir(FRoot.path()).mkpath(u"exe/cache"_s);
    QFile cookies(Exe(u"cookies/Cookies"_s));
    ASSERT_TRUE(cookies.open(QIODevice::WriteOnly));
    cookies.close();

    const TCEFAppConfig app = Configure("CEFFlashEnabled=True\n", false);
    EXPECT_FALSE(app.FlashEnabled);
    EXPECT_EQ(app.Cache, QString());
    EXPECT_EQ(app.RootCache, QString());
    EXPECT_TRUE(app.UserDataPath.endsWith(u"/User Data"_s)) << app.UserDataPath.toStdString();
    EXPECT_TRUE(app.UserDataPath.startsWith(FRoot.filePath(u"run/"_s)));
    EXPECT_TRUE(QFileInfo::exists(Exe(u"cookies/Cookies"_s))) << "no cookie file is moved";
    EXPECT_FALSE(QFileInfo::exists(Exe(u"cache/Cookies"_s)));
    FFolder->DeleteTempUserDataFolder();
}

TEST_F(ConfigureTest, OnlyTheBrowserProcessDecidesOnClearingAndMovesCookies) {
    const QByteArray settings = "CEFDeleteCache=True\nCEFDeleteCookies=True\n";
    struct Case {
        const char* Name;
        TCefProcessType Type;
        bool Decides;
        bool CreatesTables;
    };
    const Case cases[] = {
        {"Browser", TCefProcessType::ptBrowser, true, false},
        {"Renderer", TCefProcessType::ptRenderer, false, true},
        {"GPU", TCefProcessType::ptGPU, false, false},
        {"Utility", TCefProcessType::ptUtility, false, false},
        {"Zygote", TCefProcessType::ptZygote, false, false},
        {"Other", TCefProcessType::ptOther, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FreeGlobalLookupLists();
        QDir(FRoot.path()).mkpath(u"exe/cookies"_s);
        QDir(FRoot.path()).mkpath(u"exe/cache"_s);
        QFile::remove(Exe(u"cache/Cookies"_s));
        QFile cookies(Exe(u"cookies/Cookies"_s));
        ASSERT_TRUE(cookies.open(QIODevice::WriteOnly));
        cookies.close();

        const TCEFAppConfig app = Configure(settings, true, c.Type);
        EXPECT_EQ(app.DeleteCache, c.Decides);
        EXPECT_EQ(app.DeleteCookies, c.Decides);
        EXPECT_EQ(QFileInfo::exists(Exe(u"cache/Cookies"_s)), c.Decides);
        EXPECT_EQ(MimeTypeList() != nullptr, c.CreatesTables);
        EXPECT_EQ(SchemeList() != nullptr, c.CreatesTables);
    }
}

TEST_F(ConfigureTest, TheStoredScheduleDecidesWithoutTheClearFlag) {
    const TDateTime now = 46000.5;
    struct Case {
        const char* Name;
        QByteArray Settings;
        bool Expected;
    };
    const Case cases[] = {
        {"WeeklyNotYet",
         "CEFDeleteCacheFreq=3\nCEFLastDeleteCache=" + DateTimeToHexDate(now - 6.9).toLatin1() + "\n", false},
        {"WeeklyDue",
         "CEFDeleteCacheFreq=3\nCEFLastDeleteCache=" + DateTimeToHexDate(now - 7).toLatin1() + "\n", true},
        {"NeverClearedBefore", "CEFDeleteCacheFreq=6\n", true},
        {"UnknownScheduleNever", "CEFDeleteCacheFreq=8\n", false},
        {"FlagWinsOverSchedule", "CEFDeleteCacheFreq=0\nCEFDeleteCache=True\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Configure(c.Settings, true, TCefProcessType::ptBrowser, now).DeleteCache, c.Expected);
    }
}

} // namespace
