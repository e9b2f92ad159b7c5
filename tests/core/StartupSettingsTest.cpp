/*
 * Checks which store TStartupSettings reads in each mode and how it treats absent, mistyped and
 * out-of-range values. Each table row fills a registry file, a "settings.cfg" or neither in a
 * temporary folder; the parameterized test then builds the settings and compares the listed ones
 * through ReadSetting. The stores must be written out before the settings object is built. A
 * separate test covers the text reader, which looks at the file again on each call.
 */
#include "core/StartupSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/Registry.h"
#include "support/Printers.h"

namespace {

// The test turns these into the two flags of TStartupSettingsSource. The read-only kind is still
// portable and reads "settings.cfg", but there CEFFlashEnabled=True reads as false while
// CEFEnableGPU=true is honoured.
enum class TMode { Installed, Portable, ReadOnlyPortable };

using TRegistrySetup = std::function<void(plat::TRegistry&)>;
using TExpectations = std::vector<std::pair<const char*, QVariant>>;

// One row of the table. An empty Registry function means that no registry file is written.
// Settings left out of Expected are not checked, so a row names just those its stores affect, or
// takes Defaults whole.
struct TStartupCase {
    const char* Name;
    TMode Mode;
    TRegistrySetup Registry;
    // No "settings.cfg" when null.
    const char* ConfigFile;
    // "Instance" is the configuration instance, every other name the reader of that setting.
    TExpectations Expected;
};

// Opens the key, creating it if needed, and runs aWrite on it. A failed assertion leaves this
// function only, so the setup that called it goes on, but the test is marked as failed with the
// key in the message. The writers chain their calls with &&, so the first write that fails ends
// the chain and is reported here.
void Write(plat::TRegistry& aRegistry, const char* aKey,
           const std::function<bool(plat::TRegistry&)>& aWrite) {
    ASSERT_TRUE(aRegistry.OpenKey(QString::fromLatin1(aKey), true)) << aKey;
    ASSERT_TRUE(aWrite(aRegistry)) << aKey;
}

// Uses EXPECT because the ASSERT macros return without a value and so cannot stand in a function
// that returns one.
[[nodiscard]] TDateTime July15th2024HalfPastNoon() {
    TDateTime value = 0;
    EXPECT_TRUE(TryEncodeDateTime({2024, 7, 15, 12, 30, 0, 0}, value));
    return value;
}

// Finds the reader by its exact name and runs that one alone. The names are those of the stored
// values, which may differ from the method: "CEFremote_fonts" calls CEFRemoteFonts. A new setting
// needs a row here before a case can expect it, otherwise the lookup ends in a test failure and an
// invalid QVariant.
[[nodiscard]] QVariant ReadSetting(const TStartupSettings& aSettings, const QString& aName) {
    const std::pair<const char*, std::function<QVariant()>> readers[] = {
        {"Instance", [&] { return QVariant(int(aSettings.GetConfigurationInstance())); }},
        {"VisualStyleName", [&] { return QVariant(aSettings.VisualStyleName()); }},
        {"CEFUserAgentIdx", [&] { return QVariant(aSettings.CEFUserAgentIdx()); }},
        {"CEFUserAgent", [&] { return QVariant(aSettings.CEFUserAgent()); }},
        {"CEFDeleteCacheFreq", [&] { return QVariant(aSettings.CEFDeleteCacheFreq()); }},
        {"CEFLastDeleteCache", [&] { return QVariant(aSettings.CEFLastDeleteCache()); }},
        {"CEFDeleteCache", [&] { return QVariant(aSettings.CEFDeleteCache()); }},
        {"CEFDeleteCookies", [&] { return QVariant(aSettings.CEFDeleteCookies()); }},
        {"CEFSmoothScrolling", [&] { return QVariant(aSettings.CEFSmoothScrolling()); }},
        {"CEFAutoplayPolicy", [&] { return QVariant(aSettings.CEFAutoplayPolicy()); }},
        {"CEFFlashEnabled", [&] { return QVariant(aSettings.CEFFlashEnabled()); }},
        {"CEFEnableGPU", [&] { return QVariant(aSettings.CEFEnableGPU()); }},
        {"CEFEnableMediaStream", [&] { return QVariant(aSettings.CEFEnableMediaStream()); }},
        {"CEFUseFakeUIForMediaStream", [&] { return QVariant(aSettings.CEFUseFakeUIForMediaStream()); }},
        {"CEFReadingFromCanvas", [&] { return QVariant(aSettings.CEFReadingFromCanvas()); }},
        {"CEFremote_fonts", [&] { return QVariant(aSettings.CEFRemoteFonts()); }},
        {"CEFWebRTCIPHandlingPolicy", [&] { return QVariant(aSettings.CEFWebRTCIPHandlingPolicy()); }},
        {"CEFWebRTCMultipleRoutes", [&] { return QVariant(aSettings.CEFWebRTCMultipleRoutes()); }},
        {"CEFWebRTCNonproxiedUDP", [&] { return QVariant(aSettings.CEFWebRTCNonproxiedUDP()); }},
        {"FlashDir", [&] { return QVariant(aSettings.FlashDir()); }},
    };
    for (const auto& [name, read] : readers)
        if (aName == QLatin1String(name))
            return read();
    ADD_FAILURE() << "no reader for " << aName.toStdString();
    return {};
}

// What a first start reads: nothing stored yet.
const TExpectations Defaults = {
    {"Instance", 1},
    {"VisualStyleName", QString()},
    {"CEFUserAgentIdx", 0},
    {"CEFUserAgent", QString()},
    {"CEFDeleteCacheFreq", 0},
    {"CEFLastDeleteCache", 0.0},
    {"CEFDeleteCache", false},
    {"CEFDeleteCookies", false},
    {"CEFSmoothScrolling", 0},
    {"CEFAutoplayPolicy", 0},
    {"CEFFlashEnabled", false},
    {"CEFEnableGPU", false},
    {"CEFEnableMediaStream", false},
    {"CEFUseFakeUIForMediaStream", false},
    {"CEFReadingFromCanvas", false},
    {"CEFremote_fonts", 0},
    {"CEFWebRTCIPHandlingPolicy", 0},
    {"CEFWebRTCMultipleRoutes", 0},
    {"CEFWebRTCNonproxiedUDP", 0},
    {"FlashDir", QString()},
};

// Defaults must stay above this table: objects in one source file are initialized from top to
// bottom, and the rows copy it. FlashDir has three outcomes here: empty when installed, empty in
// portable mode when the file is absent or has no pairs, and "Flash" when the file has pairs but
// none for FlashDir.
const TStartupCase StartupCases[] = {
    {"FirstStartInstalled", TMode::Installed, nullptr, nullptr, Defaults},
    {"Instance259IsInstance3",
     TMode::Installed,
     [](plat::TRegistry& aRegistry) {
         // 259 is 256 + 3, and the settings are expected to come from instance 3, the remainder
         // after division by 256.
         Write(aRegistry, "\\Software\\Corvalune\\", [](plat::TRegistry& r) {
             return r.WriteInteger(QStringLiteral("ConfigurationInstance"), 259);
         });
         Write(aRegistry, "\\Software\\Corvalune\\instance3\\", [](plat::TRegistry& r) {
             return r.WriteInteger(QStringLiteral("CEFDeleteCacheFreq"), 7) &&
                    r.WriteBool(QStringLiteral("CEFEnableGPU"), true) &&
                    r.WriteString(QStringLiteral("VisualStyleName"), QStringLiteral("Glow")) &&
                    r.WriteDateTime(QStringLiteral("CEFLastDeleteCache"), 45488.5) &&
                    r.WriteInteger(QStringLiteral("CEFAutoplayPolicy"), 2);
         });
         // A decoy: CEFUserAgentIdx is expected to be 0, so the 5 stored under instance1 must not
         // show through when instance 3 lacks the value.
         Write(aRegistry, "\\Software\\Corvalune\\instance1\\",
               [](plat::TRegistry& r) { return r.WriteInteger(QStringLiteral("CEFUserAgentIdx"), 5); });
     },
     nullptr,
     {{"Instance", 3},
      {"CEFDeleteCacheFreq", 7},
      {"CEFEnableGPU", true},
      {"VisualStyleName", QStringLiteral("Glow")},
      {"CEFLastDeleteCache", 45488.5},
      {"CEFAutoplayPolicy", 2},
      {"CEFUserAgentIdx", 0}}},
    {"InstanceMissingIsInstance1",
     TMode::Installed,
     [](plat::TRegistry& aRegistry) {
         // ConfigurationInstance is not written at all, so the 1 stored here can be read only if
         // the instance falls back to 1.
         Write(aRegistry, "\\Software\\Corvalune\\instance1\\",
               [](plat::TRegistry& r) { return r.WriteInteger(QStringLiteral("CEFUserAgentIdx"), 1); });
     },
     nullptr,
     {{"Instance", 1}, {"CEFUserAgentIdx", 1}}},
    {"InstanceOfWrongKindIsInstance1",
     TMode::Installed,
     [](plat::TRegistry& aRegistry) {
         // The text "3" is not converted to a number: the instance becomes 1, not 3.
         Write(aRegistry, "\\Software\\Corvalune\\", [](plat::TRegistry& r) {
             return r.WriteString(QStringLiteral("ConfigurationInstance"), QStringLiteral("3"));
         });
         Write(aRegistry, "\\Software\\Corvalune\\instance1\\",
               [](plat::TRegistry& r) { return r.WriteInteger(QStringLiteral("CEFDeleteCacheFreq"), 4); });
     },
     nullptr,
     {{"Instance", 1}, {"CEFDeleteCacheFreq", 4}}},
    {"ValuesOfAnotherKindReadAsAbsent",
     TMode::Installed,
     [](plat::TRegistry& aRegistry) {
         Write(aRegistry, "\\Software\\Corvalune\\instance1\\", [](plat::TRegistry& r) {
             // No conversion between kinds takes place: the text "2" does not become the number 2,
             // nor the integer 5 a date. Each such value reads as its default.
             return r.WriteString(QStringLiteral("CEFDeleteCacheFreq"), QStringLiteral("2")) &&
                    r.WriteString(QStringLiteral("CEFEnableGPU"), QStringLiteral("1")) &&
                    r.WriteInteger(QStringLiteral("VisualStyleName"), 5) &&
                    r.WriteInteger(QStringLiteral("CEFLastDeleteCache"), 5);
         });
     },
     nullptr,
     {{"CEFDeleteCacheFreq", 0},
      {"CEFEnableGPU", false},
      {"VisualStyleName", QString()},
      {"CEFLastDeleteCache", 0.0}}},
    {"InstalledNonZeroIsTrueAndPolicyOutOfRange",
     TMode::Installed,
     [](plat::TRegistry& aRegistry) {
         Write(aRegistry, "\\Software\\Corvalune\\instance1\\", [](plat::TRegistry& r) {
             // Any nonzero integer counts as true, here 2. Policy 4 is out of range and gives 0,
             // while other rows accept 2 and 3. FlashDir stays empty although the registry holds
             // it, and the CEFEnableGPU line of the config file is ignored because the mode is
             // installed.
             return r.WriteInteger(QStringLiteral("CEFDeleteCache"), 2) &&
                    r.WriteInteger(QStringLiteral("CEFAutoplayPolicy"), 4) &&
                    r.WriteString(QStringLiteral("FlashDir"), QStringLiteral("Plugins"));
         });
     },
     "CEFEnableGPU=True\n",
     {{"CEFDeleteCache", true}, {"CEFAutoplayPolicy", 0}, {"CEFEnableGPU", false}, {"FlashDir", QString()}}},
    {"PortableTypedValues",
     TMode::Portable,
     [](plat::TRegistry& aRegistry) {
         // Another decoy: portable mode must not see this 3, so CEFUserAgentIdx reads 0. The
         // file's text has rules of its own: "+2" is the number 2, "2x" is no number and gives 0,
         // "TRUE" is true in any case of letters, but "1" is not true. Blanks around a name and
         // its value are dropped, while the one inside "Onyx Blue" stays.
         Write(aRegistry, "\\Software\\Corvalune\\instance1\\",
               [](plat::TRegistry& r) { return r.WriteInteger(QStringLiteral("CEFUserAgentIdx"), 3); });
     },
     "CEFDeleteCacheFreq=+2\r\n"
     "CEFSmoothScrolling=2x\r\n"
     "CEFFlashEnabled=TRUE\r\n"
     "CEFEnableGPU=1\r\n"
     "cefdeletecookies=False\r\n"
     "  VisualStyleName = Onyx Blue  \r\n"
     "CEFLastDeleteCache=0F0707E80C1E0000\r\n"
     "FlashDir=Plugins\r\n"
     "CEFAutoplayPolicy=3\r\n",
     {{"CEFDeleteCacheFreq", 2},
      {"CEFSmoothScrolling", 0},
      {"CEFFlashEnabled", true},
      {"CEFEnableGPU", false},
      {"CEFDeleteCookies", false},
      {"VisualStyleName", QStringLiteral("Onyx Blue")},
      {"CEFLastDeleteCache", July15th2024HalfPastNoon()},
      {"FlashDir", QStringLiteral("Plugins")},
      {"CEFAutoplayPolicy", 3},
      {"CEFUserAgentIdx", 0}}},
    {"FontAndWebRTCStatesInstalled",
     TMode::Installed,
     [](plat::TRegistry& aRegistry) {
         Write(aRegistry, "\\Software\\Corvalune\\instance1\\", [](plat::TRegistry& r) {
             // CEFWebRTCNonproxiedUDP is left out on purpose, so its expected 0 is the default
             // beside three stored neighbours.
             return r.WriteInteger(QStringLiteral("CEFremote_fonts"), 2) &&
                    r.WriteInteger(QStringLiteral("CEFWebRTCIPHandlingPolicy"), 3) &&
                    r.WriteInteger(QStringLiteral("CEFWebRTCMultipleRoutes"), 1);
         });
     },
     nullptr,
     {{"CEFremote_fonts", 2},
      {"CEFWebRTCIPHandlingPolicy", 3},
      {"CEFWebRTCMultipleRoutes", 1},
      {"CEFWebRTCNonproxiedUDP", 0}}},
    {"FontAndWebRTCStatesPortable",
     TMode::Portable,
     nullptr,
     "CEFremote_fonts=1\r\nCEFWebRTCNonproxiedUDP=2\r\n",
     {{"CEFremote_fonts", 1}, {"CEFWebRTCNonproxiedUDP", 2}, {"CEFWebRTCMultipleRoutes", 0}}},
    {"PortableWithoutPairs", TMode::Portable, nullptr, "no pairs here\n", Defaults},
    {"PortableWithoutFile", TMode::Portable, nullptr, nullptr, Defaults},
    {"PortableFlashDirDefault",
     TMode::Portable,
     nullptr,
     "CEFUserAgentIdx=1\n",
     {{"FlashDir", QStringLiteral("Flash")}, {"CEFUserAgentIdx", 1}, {"CEFLastDeleteCache", 0.0}}},
    {"PortableBadValues",
     TMode::Portable,
     nullptr,
     "CEFAutoplayPolicy=-1\nCEFLastDeleteCache=12345\nCEFDeleteCache=yes\n",
     {{"CEFAutoplayPolicy", 0}, {"CEFLastDeleteCache", 0.0}, {"CEFDeleteCache", false}}},
    {"ReadOnlyPortableHasNoFlash",
     TMode::ReadOnlyPortable,
     nullptr,
     "CEFFlashEnabled=True\nCEFEnableGPU=true\n",
     {{"CEFFlashEnabled", false}, {"CEFEnableGPU", true}}},
};

class StartupSettingsTest : public ::testing::TestWithParam<TStartupCase> {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no case runs without a folder.
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }

    // GoogleTest makes a new fixture for each case, so the cases share no stored files, and the
    // folder is deleted with the fixture.
    QTemporaryDir FFolder;
};

TEST_P(StartupSettingsTest, ReadsTheStoreOfTheMode) {
    const TStartupCase& c = GetParam();
    TStartupSettingsSource source;
    source.PortableMode = c.Mode != TMode::Installed;
    source.DataFolderWritable = c.Mode != TMode::ReadOnlyPortable;
    source.RegistryFile = FFolder.filePath(QStringLiteral("config/registry.ini"));
    source.ConfigFile = FFolder.filePath(QStringLiteral("settings.cfg"));
    if (c.Registry) {
        plat::TRegistry registry(source.RegistryFile);
        c.Registry(registry);
        // The values have to reach the file before the settings read it through their own access.
        ASSERT_TRUE(registry.Flush());
    }
    // Null means no file, which is a different case from a file without pairs. The QFile goes out
    // of scope at the end of this block, which closes it and writes out its buffer before the
    // settings are built.
    if (c.ConfigFile != nullptr) {
        QFile file(source.ConfigFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.ConfigFile);
    }

    const TStartupSettings settings(source);
    for (const auto& [name, expected] : c.Expected) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadSetting(settings, QString::fromLatin1(name)), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StartupSettingsTest, ::testing::ValuesIn(StartupCases),
                         [](const ::testing::TestParamInfo<TStartupCase>& aInfo) {
                             // The name becomes the end of the test's name, as in
                             // Stores/StartupSettingsTest.ReadsTheStoreOfTheMode/FirstStartInstalled.
                             // GoogleTest therefore needs each row's Name to be unique and made of
                             // ASCII letters, digits and underscores.
                             return aInfo.param.Name;
                         });

TEST(StartupSettingsFileTest, TheTextReaderGivesItsDefaultOnlyForAFileThatLoads) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TStartupSettingsSource source;
    source.PortableMode = true;
    source.ConfigFile = folder.filePath(QStringLiteral("settings.cfg"));
    // Built before the file exists; the same object then serves all the reads below.
    const TStartupSettings settings(source);
    // With no file to load, the result is an empty string and not the fallback passed in.
    EXPECT_EQ(settings.ReadConfigFileString(QStringLiteral("Missing"), QStringLiteral("fallback")),
              QString());

    QFile file(source.ConfigFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Other=1\nEmpty=\n");
    // Closing writes out the buffered text; without it the next read could find an empty file.
    file.close();
    EXPECT_EQ(settings.ReadConfigFileString(QStringLiteral("Missing"), QStringLiteral("fallback")),
              QStringLiteral("fallback"));
    // A name with nothing after the equals sign is treated like a missing one.
    EXPECT_EQ(settings.ReadConfigFileString(QStringLiteral("Empty"), QStringLiteral("fallback")),
              QStringLiteral("fallback"));
    // Read afresh each time: a changed file is seen at once.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Opening with WriteOnly cut the file to nothing, so this pair is now its whole content.
    file.write("Missing=found\n");
    file.close();
    EXPECT_EQ(settings.ReadConfigFileString(QStringLiteral("Missing"), QStringLiteral("fallback")),
              QStringLiteral("found"));
}

} // namespace
