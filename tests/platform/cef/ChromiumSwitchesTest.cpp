/*
 * Fills settings objects, has BuildChromiumSwitches turn them into one flag string, and compares
 * that string without starting a browser. Table rows each change a fresh set of defaults, and the
 * parameterised test expects the exact text, so order counts as much as content. A separate test
 * reads the list of refused switches with their reasons. The last test gathers switch names from
 * the built flags and looks for them in the bytes of the Qt WebEngine library, so it needs that
 * library installed. No test depends on another, since each makes its own settings.
 */
#include <functional>

#include <QFile>
#include <QLibraryInfo>
#include <QString>

#include <gtest/gtest.h>

#include "platform/cef/ChromiumSwitches.h"
#include "support/Printers.h"

namespace {

using plat::TCefAppSettings;

// What every row starts from: nothing but the defaults' switches.
const QString DefaultFlags =
    QStringLiteral("--disable-gpu --disable-gpu-compositing --disable-gpu-shader-disk-cache");

// One row: Set changes default settings, Root is handed to the builder beside them, and Expected
// is the complete flag string, with single blanks between switches.
struct TSwitchCase {
    // Becomes part of the GoogleTest name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* Name;
    std::function<void(TCefAppSettings&)> Set;
    bool Root;
    QString Expected;
};

// The program's own choices at start-up, with a cache folder.
void ProgramSettings(TCefAppSettings& s) {
    // A cache folder takes --disable-gpu-shader-disk-cache out of the flags: the Defaults row has
    // it, the rows with a folder do not.
    s.Cache = QStringLiteral("/data/cache");
    // Fast unload, safe browsing, print preview and background networking add nothing to the flags
    // expected of this set; the canvas choice and the auditing turned off, which gives --no-pings,
    // do.
    s.FastUnload = true;
    s.DisableSafeBrowsing = true;
    s.EnablePrintPreview = true;
    s.DisableBackgroundNetworking = true;
    s.HyperlinkAuditing = false;
    s.DisableReadingFromCanvas = true;
}

// DefaultFlags must stay above this table: objects at namespace scope are initialised in their
// order within a source file, and the first rows copy its text.
const TSwitchCase kSwitchCases[] = {
    {.Name = "Defaults", .Set = [](TCefAppSettings&) {}, .Root = false, .Expected = DefaultFlags},
    {.Name = "RootTurnsTheSandboxOff",
     .Set = [](TCefAppSettings&) {},
     .Root = true,
     .Expected = QStringLiteral("--no-sandbox ") + DefaultFlags},
    {.Name = "ProgramSettings",
     .Set = ProgramSettings,
     .Root = false,
     .Expected = QStringLiteral("--disable-gpu --disable-gpu-compositing --disable-reading-from-canvas "
                                "--no-pings")},
    {.Name = "RemoteFontsAndWebRTCFollowTheCanvas",
     .Set =
         [](TCefAppSettings& s) {
             // Starting from the program's set shows where the new switches go: after the canvas
             // switch and before --no-pings, not at the end.
             ProgramSettings(s);
             s.DisableRemoteFonts = true;
             s.WebRTCIPHandlingPolicy = plat::TCefWebRTCHandlingPolicy::hpDefaultPublicInterfaceOnly;
         },
     .Root = false,
     .Expected =
         QStringLiteral("--disable-gpu --disable-gpu-compositing --disable-reading-from-canvas "
                        "--disable-remote-fonts "
                        "--force-webrtc-ip-handling-policy=default_public_interface_only --no-pings")},
    {.Name = "GpuMediaAndStates",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             // Turning the GPU on removes both --disable-gpu switches, which keeps the expected
             // text of this and later rows down to what the row itself sets.
             s.EnableGPU = true;
             // The media stream, speech input and fake prompt choices leave no trace in the
             // expected flags.
             s.EnableMediaStream = false;
             s.EnableSpeechInput = false;
             s.UseFakeUIForMediaStream = true;
             s.SingleProcess = true;
             // The two states are written differently: smooth scrolling picks between an enable
             // and a disable switch, while touch events keep one switch and change its value.
             s.SmoothScrolling = plat::TCefState::STATE_DISABLED;
             s.TouchEvents = plat::TCefState::STATE_ENABLED;
             s.AutoplayPolicy = plat::TCefAutoplayPolicy::appNoUserGestureRequired;
         },
     .Root = false,
     .Expected = QStringLiteral("--single-process --disable-smooth-scrolling --touch-events=enabled "
                                "--autoplay-policy=no-user-gesture-required")},
    {.Name = "TextsAndPolicies",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             s.SmoothScrolling = plat::TCefState::STATE_ENABLED;
             s.TouchEvents = plat::TCefState::STATE_DISABLED;
             s.AutoplayPolicy = plat::TCefAutoplayPolicy::appDocumentUserActivationRequired;
             // From here to the spell-check language nothing reaches the flags; the expected text
             // goes from the autoplay policy straight to the features.
             s.PluginPolicy = plat::TCefPluginPolicySwitch::PLUGIN_POLICY_SWITCH_BLOCK;
             s.DefaultEncoding = QStringLiteral("windows-1252");
             s.DisableJavascript = true;
             s.DisableSpellChecking = true;
             s.OverrideSpellCheckLang = QStringLiteral("fr");
             s.EnableFeatures = QStringLiteral("A,B");
             s.DisableBlinkFeatures = QStringLiteral("C");
         },
     .Root = false,
     .Expected = QStringLiteral("--enable-smooth-scrolling --touch-events=disabled "
                                "--autoplay-policy=document-user-activation-required --enable-features=A,B "
                                "--disable-blink-features=C")},
    {.Name = "CustomSwitchesLastInOrderAndEmptyNamesSkipped",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             // A name given alone passes as it is, and a name with a value is joined by an equals
             // sign, so "--lang" and "de" give --lang=de. With an empty name the value "lost" goes
             // too.
             s.AddCustomCommandLine(QStringLiteral("--force-dark-mode"));
             s.AddCustomCommandLine(QString(), QStringLiteral("lost"));
             s.AddCustomCommandLine(QStringLiteral("--lang"), QStringLiteral("de"));
         },
     .Root = false,
     .Expected = QStringLiteral("--force-dark-mode --lang=de")},
    {.Name = "TheLocaleIsTheLanguageSwitch",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             s.Locale = QStringLiteral("fr-FR");
         },
     .Root = false,
     .Expected = QStringLiteral("--lang=fr-FR")},
    {.Name = "LoggingFromASeverityUp",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             // Warning gives level 1 and fatal gives 3; verbose shares level 0 with information
             // and is told apart by the added --v=1.
             s.LogSeverity = plat::LOGSEVERITY_WARNING;
         },
     .Root = false,
     .Expected = QStringLiteral("--enable-logging --log-level=1")},
    {.Name = "FatalErrorsOnly",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             s.LogSeverity = plat::LOGSEVERITY_FATAL;
         },
     .Root = false,
     .Expected = QStringLiteral("--enable-logging --log-level=3")},
    {.Name = "VerboseLoggingKeepsInformationAndAddsDetail",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             s.LogSeverity = plat::LOGSEVERITY_VERBOSE;
         },
     .Root = false,
     .Expected = QStringLiteral("--enable-logging --log-level=0 --v=1")},
    {.Name = "TheDebuggingPortOpensOnlyInItsRange",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             s.RemoteDebuggingPort = 9222;
         },
     .Root = false,
     .Expected = QStringLiteral("--remote-debugging-port=9222")},
    {.Name = "APrivilegedOrImpossiblePortOpensNone",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             // One below 1024, the end of the privileged ports. The custom debugging address must
             // vanish as well, since the whole string is expected to be empty.
             s.RemoteDebuggingPort = 1023;
             s.AddCustomCommandLine(QStringLiteral("--remote-debugging-address"), QStringLiteral("0.0.0.0"));
         },
     .Root = false,
     .Expected = QString()},
    {.Name = "CustomSwitchesThatWeakenTheBrowserAreLeftOut",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             // The refused names come in several spellings: plain, in mixed case, with a single
             // dash, and with the value written into the name. The builder has to recognise them
             // all, and --mute-audio shows that an ordinary switch after them still passes.
             s.AddCustomCommandLine(QStringLiteral("--no-sandbox"));
             s.AddCustomCommandLine(QStringLiteral("--Renderer-Cmd-Prefix"), QStringLiteral("/tmp/x"));
             s.AddCustomCommandLine(QStringLiteral("-ignore-certificate-errors"));
             s.AddCustomCommandLine(QStringLiteral("--gpu-launcher=/tmp/x"));
             s.AddCustomCommandLine(QStringLiteral("--mute-audio"));
         },
     .Root = false,
     .Expected = QStringLiteral("--mute-audio")},
    {.Name = "ValuesWithBlanksCannotPass",
     .Set =
         [](TCefAppSettings& s) {
             s.Cache = QStringLiteral("/data/cache");
             s.EnableGPU = true;
             // Flags are separated by blanks, so this value would split and its second half would
             // become a switch of its own. The whole switch is dropped, not cut at the blank.
             s.JavaScriptFlags = QStringLiteral("--expose-gc --no-sandbox");
             s.AddCustomCommandLine(QStringLiteral("--x"), QStringLiteral("a b"));
         },
     .Root = false,
     .Expected = QString()},
};

class ChromiumSwitchesTest : public ::testing::TestWithParam<TSwitchCase> {};

TEST_P(ChromiumSwitchesTest, SettingsGiveTheFlagsInTheirOrder) {
    TCefAppSettings settings;
    // The settings are new for each row, so nothing set by one row can reach the next.
    GetParam().Set(settings);
    EXPECT_EQ(plat::BuildChromiumSwitches(settings, GetParam().Root).Flags, GetParam().Expected);
}

// The generator replaces the default numbering, so a failure shows the row's name instead of its
// index.
INSTANTIATE_TEST_SUITE_P(Settings, ChromiumSwitchesTest, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Each refused entry is the switch name, a colon and the reason. The script flags come before the
// custom switch, and the exact list also proves that nothing else was refused.
TEST(ChromiumSwitchesRefusedTest, NamesWhatWasLeftOutAndWhy) {
    TCefAppSettings settings;
    settings.JavaScriptFlags = QStringLiteral("--expose-gc x");
    settings.AddCustomCommandLine(QStringLiteral("--no-sandbox"));
    const plat::TChromiumSwitches switches = plat::BuildChromiumSwitches(settings, false);
    EXPECT_EQ(switches.Refused, QStringList({QStringLiteral("--js-flags: holds a blank"),
                                             QStringLiteral("--no-sandbox: not allowed")}));
}

// Every switch the program can pass is one this Chromium knows: its name is among the runtime
// library's strings.
TEST(ChromiumSwitchesRuntimeTest, EverySwitchIsKnownToTheRuntime) {
    TCefAppSettings settings;
    // Every choice that gives a switch of its own.
    settings.EnableGPU = false;
    settings.SingleProcess = true;
    settings.SmoothScrolling = plat::TCefState::STATE_ENABLED;
    settings.TouchEvents = plat::TCefState::STATE_ENABLED;
    settings.DisableReadingFromCanvas = true;
    settings.DisableRemoteFonts = true;
    settings.WebRTCIPHandlingPolicy = plat::TCefWebRTCHandlingPolicy::hpDisableNonProxiedUDP;
    settings.HyperlinkAuditing = false;
    settings.AutoplayPolicy = plat::TCefAutoplayPolicy::appNoUserGestureRequired;
    settings.MuteAudio = true;
    settings.DisableWebSecurity = true;
    settings.DisableSiteIsolationTrials = true;
    settings.SitePerProcess = true;
    settings.DisableExtensions = true;
    settings.AllowFileAccessFromFiles = true;
    settings.AllowRunningInsecureContent = true;
    // The feature values are mere fillers: only the name before the equals sign is looked up, but
    // an empty value might give no switch to look up.
    settings.EnableFeatures = QStringLiteral("A");
    settings.DisableFeatures = QStringLiteral("B");
    settings.EnableBlinkFeatures = QStringLiteral("C");
    settings.DisableBlinkFeatures = QStringLiteral("D");
    settings.JavaScriptFlags = QStringLiteral("--expose-gc");
    settings.Locale = QStringLiteral("de-DE");
    settings.LogSeverity = plat::LOGSEVERITY_VERBOSE;
    settings.RemoteDebuggingPort = 9222;
    QStringList names;
    // Both values of root are built because --no-sandbox comes only with root; the names they
    // share are removed below.
    for (const bool root : {false, true}) {
        // Splitting at blanks works because no value with a blank gets into the flags. From
        // "--js-flags=--expose-gc" the two leading dashes go first and then everything from the
        // first equals sign, which leaves "js-flags".
        for (const QString& flag : plat::BuildChromiumSwitches(settings, root).Flags.split(u' ')) {
            if (flag.startsWith(QStringLiteral("--")))
                names.append(flag.mid(2).section(u'=', 0, 0));
        }
    }
    // The smooth-scrolling switch turned the other way.
    settings.SmoothScrolling = plat::TCefState::STATE_DISABLED;
    // One settings object can give only one of the two smooth-scrolling switches, so the other
    // needs this second build.
    for (const QString& flag : plat::BuildChromiumSwitches(settings, false).Flags.split(u' '))
        names.append(flag.mid(2).section(u'=', 0, 0));
    names.removeDuplicates();
    // Guards against an empty pass: if the builder gave few flags or none, the loop below would
    // check next to nothing and still succeed.
    ASSERT_GE(names.size(), 20);

    QFile library(QLibraryInfo::path(QLibraryInfo::LibrariesPath) +
                  QStringLiteral("/libQt6WebEngineCore.so.6"));
    ASSERT_TRUE(library.open(QIODevice::ReadOnly)) << library.fileName().toStdString();
    // The library is read whole once, and both loops below search the same bytes.
    const QByteArray strings = library.readAll();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        // A name is a C string of its own, or the end of a longer one the linker merged it into.
        EXPECT_TRUE(strings.contains(name.toLatin1() + '\0'));
    }
    // The WebRTC rule's values are the runtime's own words too.
    using P = plat::TCefWebRTCHandlingPolicy;
    for (const P policy : {P::hpDefaultPublicAndPrivateInterfaces, P::hpDefaultPublicInterfaceOnly,
                           P::hpDisableNonProxiedUDP}) {
        // Fresh settings, so the large set above cannot affect the flags this policy gives.
        TCefAppSettings webRTC;
        webRTC.WebRTCIPHandlingPolicy = policy;
        const QString flags = plat::BuildChromiumSwitches(webRTC, false).Flags;
        // Takes the text after the switch up to the next blank; with default_public_interface_only
        // that is exactly this word. Without the switch the result is empty.
        const QString value =
            flags.section(QStringLiteral("--force-webrtc-ip-handling-policy="), 1).section(u' ', 0, 0);
        SCOPED_TRACE(flags.toStdString());
        // Must stop here on an empty value: the search below would then look for a lone zero byte,
        // which a binary library is bound to contain.
        ASSERT_FALSE(value.isEmpty());
        EXPECT_TRUE(strings.contains(value.toLatin1() + '\0'));
    }
}

} // namespace
