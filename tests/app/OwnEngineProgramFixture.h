#pragma once

#include <vector>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include "ProgramFixture.h"
#include "XServer.h"

// The real program with the own engine chosen for new web tabs, against the loopback HTTP peer:
// pages of given markup, the program started on one, clicks and keys through xdotool, screens
// saved, and the main window closed at the end.
class TOwnEngineProgramTest : public TProgramTestBase {
protected:
    static constexpr int LimitMs = 90000;
    // The settings' engine of new web tabs: 0 the own engine.
    static constexpr int32_t OwnEngine = 0;

    TOwnEngineProgramTest()
        : TProgramTestBase({.HTTPPeer = true,
                            .Screenshots = true,
                            .LoggingRules = QStringLiteral(
                                "corvalune.app.debug=true\ncorvalune.engine.view.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), OwnEngine));
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, LimitMs); }

    // The peer's page of the given markup.
    [[nodiscard]] QString Page(const QString& aMarkup) const {
        return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(aMarkup)));
    }

    [[nodiscard]] bool WaitForLog(const QString& aText) {
        return ReadOutputUntil(
            FProcess, FOutput, [&] { return FOutput.contains(aText.toUtf8()); }, LimitMs);
    }

    // Starts the program on aAddress; the geometry of its main window, null when none showed.
    [[nodiscard]] QRect Start(const QString& aAddress) {
        FProcess.start(QStringLiteral(CORVALUNE_EXE), {aAddress});
        if (!FProcess.waitForStarted(LimitMs))
            return {};
        FWindows = FWatcher->WaitForMapped(QStringLiteral("Corvalune"), 1);
        return FWindows.size() == 1 ? XWindowGeometry(FEnvironment, FWindows.front()) : QRect();
    }

    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }

    [[nodiscard]] bool ClickAt(QPoint aAt) const {
        return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(aAt.x()),
                        QString::number(aAt.y())}) &&
               Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }

    void Save(const QImage& aScreen, const char* aName) const {
        EXPECT_TRUE(aScreen.save(QDir(ScreenshotsFolder()).filePath(QString::fromLatin1(aName))));
    }

    void Close() {
        FWatcher->Close(FWindows.front());
        ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << FOutput.constData();
        EXPECT_EQ(FProcess.exitCode(), 0) << FOutput.constData();
    }

    QProcess FProcess;
    QByteArray FOutput;
    std::vector<uint32_t> FWindows;
};
