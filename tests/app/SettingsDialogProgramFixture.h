#pragma once

// The settings dialogs in the real program, under a private X server: the program started and
// stopped, a dialog opened from the main menu, keys and clicks through the X server's test
// extension (xdotool), pictures of the screen, and the settings the program stored.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"
#include "platform/base/Registry.h"
#include "support/TestPath.h"

inline constexpr int SettingsDialogLimitMs = 90000;

inline const QString SettingsProgramName = QStringLiteral("Corvalune");
inline const QString SettingsDialogTitle = QStringLiteral("Web browser configuration \u2014 Corvalune");
// The main window's tab strip: the top of the window, this many pixels high, the menu button first.
inline constexpr int SettingsTabStripHeight = 28;
inline constexpr int SettingsMenuButtonWidth = 28;

class TSettingsDialogProgramTest : public TProgramTestBase {
protected:
    // aEntryFromBottom: the dialog's entry, counted upwards from Exit at the bottom of the main menu;
    // aMoreLogging: further logging rules, one a line; aSettings: what the home's store holds first.
    explicit TSettingsDialogProgramTest(int aEntryFromBottom, const QString& aMoreLogging = {},
                                        TFreshSettings aSettings = TFreshSettings::ImportQuestionAnswered)
        : TProgramTestBase(
              {.Screenshots = true,
               // The shell tells what the dialogs show.
               .LoggingRules =
                   QStringLiteral("corvalune.app.debug=true\ncorvalune.shell.info=true\n") + aMoreLogging,
               .Settings = aSettings}),
          FEntryFromBottom(aEntryFromBottom) {}
    void TearDown() override {
        if (FProcess)
            StopProgramProcess(*FProcess, SettingsDialogLimitMs);
    }

    // aArguments: the program's command line (addresses to open).
    void Start(const QStringList& aArguments = {}) {
        if (FProcess)
            StopProgramProcess(*FProcess, SettingsDialogLimitMs);
        FOutput.clear();
        FProcess = std::make_unique<QProcess>();
        PrepareProgramProcess(*FProcess, FEnvironment);
        FProcess->start(TestPath(CORVALUNE_EXE), aArguments);
        ASSERT_TRUE(FProcess->waitForStarted(SettingsDialogLimitMs));
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(SettingsProgramName, 1);
        ASSERT_EQ(windows.size(), 1U) << Output();
        FWindow = windows.front();
        ASSERT_TRUE(WaitFor([&] { return FOutput.contains("hub: ready"); })) << Output();
    }
    [[nodiscard]] bool Ended() {
        const bool ended = FProcess->waitForFinished(SettingsDialogLimitMs);
        FOutput += FProcess->readAll();
        return ended && FProcess->exitStatus() == QProcess::NormalExit && FProcess->exitCode() == 0;
    }
    [[nodiscard]] const char* Output() {
        if (FProcess)
            FOutput += FProcess->readAll();
        return FOutput.constData();
    }
    template <typename TDone> [[nodiscard]] bool WaitFor(TDone aDone) {
        const QDeadlineTimer deadline(SettingsDialogLimitMs);
        while (!aDone()) {
            if (FProcess->state() == QProcess::NotRunning || deadline.hasExpired()) {
                FOutput += FProcess->readAll();
                return aDone();
            }
            FProcess->waitForReadyRead(100);
            FOutput += FProcess->readAll();
            FWatcher->Drain(50);
        }
        return true;
    }
    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool Focus(uint32_t aWindow) const {
        return Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(aWindow)});
    }
    [[nodiscard]] bool Key(const QString& aKeys) const {
        return Xdotool(QStringList {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("100")} +
                       aKeys.split(QLatin1Char(' ')));
    }
    [[nodiscard]] bool Type(const QString& aText) const {
        return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), aText});
    }
    [[nodiscard]] static QString Repeat(const QString& aKey, int aCount) {
        QStringList keys;
        for (int i = 0; i < aCount; ++i)
            keys.append(aKey);
        return keys.join(QLatin1Char(' '));
    }
    // Lets the display settle, as a menu or dialog fills itself before it takes keys.
    void Settle(int aMs = 1500) {
        const QDeadlineTimer settled(aMs);
        while (!settled.hasExpired())
            FWatcher->Drain(static_cast<int>(std::max<qint64>(1, settled.remainingTime())));
    }
    void SaveScreen(const QString& aName) const {
        EXPECT_TRUE(ScreenImage(FXServer.Display()).save(QDir(ScreenshotsFolder()).filePath(aName)));
    }

    // Opens the dialog from the main menu; its window, 0 when it never showed.
    [[nodiscard]] uint32_t OpenSettings() {
        const QRect window = XWindowGeometry(FEnvironment, FWindow);
        if (window.isEmpty() || !Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                          QString::number(window.left() + SettingsMenuButtonWidth / 2),
                                          QString::number(window.top() + SettingsTabStripHeight / 2),
                                          QStringLiteral("click"), QStringLiteral("1")}))
            return 0;
        Settle();
        if (!Key(Repeat(QStringLiteral("Up"), FEntryFromBottom) + QStringLiteral(" Return")))
            return 0;
        const std::vector<uint32_t> found =
            FWatcher->WaitForMapped(SettingsDialogTitle, 1, SettingsDialogLimitMs);
        if (found.empty())
            return 0;
        Settle();
        return Focus(found.front()) ? found.front() : 0;
    }

    // A stored setting of the program's settings file, from the instance in force.
    [[nodiscard]] std::optional<QString> StoredString(const QString& aName) const {
        plat::TRegistry registry(FHome.filePath(QStringLiteral("config/Corvalune/registry.ini")));
        if (!registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Corvalune\\")))
            return std::nullopt;
        const int32_t instance = registry.ReadInteger(QStringLiteral("ConfigurationInstance")).value_or(1);
        if (!registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Corvalune\\instance%1\\").arg(instance)))
            return std::nullopt;
        return registry.ReadString(aName);
    }
    [[nodiscard]] std::optional<bool> StoredBool(const QString& aName) const {
        plat::TRegistry registry(FHome.filePath(QStringLiteral("config/Corvalune/registry.ini")));
        if (!registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Corvalune\\")))
            return std::nullopt;
        const int32_t instance = registry.ReadInteger(QStringLiteral("ConfigurationInstance")).value_or(1);
        if (!registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Corvalune\\instance%1\\").arg(instance)))
            return std::nullopt;
        return registry.ReadBool(aName);
    }
    [[nodiscard]] std::optional<int32_t> StoredInteger(const QString& aName) const {
        plat::TRegistry registry(FHome.filePath(QStringLiteral("config/Corvalune/registry.ini")));
        if (!registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Corvalune\\")))
            return std::nullopt;
        const int32_t instance = registry.ReadInteger(QStringLiteral("ConfigurationInstance")).value_or(1);
        if (!registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Corvalune\\instance%1\\").arg(instance)))
            return std::nullopt;
        return registry.ReadInteger(aName);
    }

    // Stores a text setting for the next start, in the first instance.
    [[nodiscard]] bool StoreString(const QString& aName, const QString& aValue) const {
        plat::TRegistry registry(FHome.filePath(QStringLiteral("config/Corvalune/registry.ini")));
        return registry.OpenKey(QStringLiteral("\\Software\\Corvalune\\instance1\\"), true) &&
               registry.WriteString(aName, aValue) && registry.Flush();
    }

    std::unique_ptr<QProcess> FProcess;
    QByteArray FOutput;
    uint32_t FWindow = 0;
    int FEntryFromBottom;
};
