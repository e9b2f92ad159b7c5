#include <functional>

#include <QString>

#include <gtest/gtest.h>

#include "platform/cef/ChromiumSwitches.h"
#include "support/Printers.h"

namespace {

using plat::TCefAppSettings;

// What every row starts from: nothing but the defaults' switches.
const QString DefaultFlags =
    QStringLiteral("--enable-media-stream=1 --enable-speech-input=1 --disable-gpu --disable-gpu-compositing "
                   "--disable-gpu-shader-disk-cache");

struct TSwitchCase {
    const char* Name;
    std::function<void(TCefAppSettings&)> Set;
    bool Root;
    QString Expected;
};

// The program's own choices at start-up, with a cache folder.
void ProgramSettings(TCefAppSettings& s) {
    s.Cache = QStringLiteral("/data/cache");
    s.FastUnload = true;
    s.DisableSafeBrowsing = true;
    s.EnablePrintPreview = true;
    s.DisableBackgroundNetworking = true;
    s.HyperlinkAuditing = false;
    s.DisableReadingFromCanvas = true;
}

const TSwitchCase kSwitchCases[] = {
    {.Name = "Defaults", .Set = [](TCefAppSettings&) {}, .Root = false, .Expected = DefaultFlags},
    {.Name = "RootTurnsTheSandboxOff",
     .Set = [](TCefAppSettings&) {},
     .Root = true,
     .Expected = QStringLiteral("--no-sandbox ") + DefaultFlags},
    {.Name = "ProgramSettings",
     .Set = ProgramSettings,
     .Root = false,
     .Expected = QStringLiteral(
         "--enable-media-stream=1 --enable-speech-input=1 --disable-gpu --disable-gpu-compositing "
         "--disable-reading-from-canvas --no-pings --enable-fast-unload "
         "--disable-client-side-phishing-detection --safebrowsing-disable-auto-update "
         "--safebrowsing-disable-download-protection --disable-background-networking "
         "--enable-print-preview")},
    {.Name = "GpuMediaAndStates",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             s.EnableMediaStream = false;
             s.EnableSpeechInput = false;
             s.UseFakeUIForMediaStream = true;
             s.SingleProcess = true;
             s.SmoothScrolling = plat::TCefState::STATE_DISABLED;
             s.TouchEvents = plat::TCefState::STATE_ENABLED;
             s.AutoplayPolicy = plat::TCefAutoplayPolicy::appNoUserGestureRequired;
         },
     .Root = false,
     .Expected =
         QStringLiteral("--enable-media-stream=0 --enable-speech-input=0 "
                        "--single-process --disable-smooth-scrolling --touch-events=enabled "
                        "--autoplay-policy=no-user-gesture-required")},
    {.Name = "TextsAndPolicies",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             s.SmoothScrolling = plat::TCefState::STATE_ENABLED;
             s.TouchEvents = plat::TCefState::STATE_DISABLED;
             s.AutoplayPolicy = plat::TCefAutoplayPolicy::appDocumentUserActivationRequired;
             s.PluginPolicy = plat::TCefPluginPolicySwitch::PLUGIN_POLICY_SWITCH_BLOCK;
             s.DefaultEncoding = QStringLiteral("windows-1252");
             s.DisableJavascript = true;
             s.DisableSpellChecking = true;
             s.OverrideSpellCheckLang = QStringLiteral("fr");
             s.EnableFeatures = QStringLiteral("A,B");
             s.DisableBlinkFeatures = QStringLiteral("C");
         },
     .Root = false,
     .Expected = QStringLiteral(
         "--enable-media-stream=1 --enable-speech-input=1 --enable-smooth-scrolling --touch-events=disabled "
         "--autoplay-policy=document-user-activation-required --plugin-policy=block "
         "--default-encoding=windows-1252 --disable-javascript --disable-spell-checking "
         "--override-spell-check-lang=fr --enable-features=A,B --disable-blink-features=C")},
    {.Name = "CustomSwitchesLastInOrderAndEmptyNamesSkipped",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             s.AddCustomCommandLine(QStringLiteral("--force-dark-mode"));
             s.AddCustomCommandLine(QString(), QStringLiteral("lost"));
             s.AddCustomCommandLine(QStringLiteral("--lang"), QStringLiteral("de"));
         },
     .Root = false,
     .Expected =
         QStringLiteral("--enable-media-stream=1 --enable-speech-input=1 --force-dark-mode --lang=de")},
    {.Name = "CustomSwitchesThatWeakenTheBrowserAreLeftOut",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             s.AddCustomCommandLine(QStringLiteral("--no-sandbox"));
             s.AddCustomCommandLine(QStringLiteral("--Renderer-Cmd-Prefix"), QStringLiteral("/tmp/x"));
             s.AddCustomCommandLine(QStringLiteral("-ignore-certificate-errors"));
             s.AddCustomCommandLine(QStringLiteral("--gpu-launcher=/tmp/x"));
             s.AddCustomCommandLine(QStringLiteral("--mute-audio"));
         },
     .Root = false,
     .Expected = QStringLiteral("--enable-media-stream=1 --enable-speech-input=1 --mute-audio")},
    {.Name = "ValuesWithBlanksCannotPass",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             s.DefaultEncoding = QStringLiteral("utf-8 --no-sandbox");
             s.AddCustomCommandLine(QStringLiteral("--x"), QStringLiteral("a b"));
         },
     .Root = false,
     .Expected = QStringLiteral("--enable-media-stream=1 --enable-speech-input=1")},
};

class ChromiumSwitchesTest : public ::testing::TestWithParam<TSwitchCase> {};

TEST_P(ChromiumSwitchesTest, SettingsGiveTheFlagsInTheirOrder) {
    TCefAppSettings settings;
    GetParam().Set(settings);
    EXPECT_EQ(plat::BuildChromiumSwitches(settings, GetParam().Root).Flags, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Settings, ChromiumSwitchesTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(ChromiumSwitchesRefusedTest, NamesWhatWasLeftOutAndWhy) {
    TCefAppSettings settings;
    settings.DefaultEncoding = QStringLiteral("utf-8 x");
    settings.AddCustomCommandLine(QStringLiteral("--no-sandbox"));
    const plat::TChromiumSwitches switches = plat::BuildChromiumSwitches(settings, false);
    EXPECT_EQ(switches.Refused, QStringList({QStringLiteral("--default-encoding: holds a blank"),
                                             QStringLiteral("--no-sandbox: not allowed")}));
}

} // namespace
