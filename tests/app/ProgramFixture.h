#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "XServer.h"
#include "support/PeerProcess.h"

// What a test needs set up before it starts the real program.
struct TProgramTestSetup {
    // The loopback HTTP peer serves pages.
    bool HTTPPeer = false;
    // Screens are saved in the build's screenshots folder.
    bool Screenshots = false;
    // Closing several tabs at once asks first; runs that close several tabs turn it off, the exit
    // confirmation having a test of its own.
    bool AskCloseSeveralTabs = true;
    // The debug log the program writes to its output.
    QString LoggingRules = QStringLiteral("corvalune.app.debug=true");
    // What the home's settings store holds before the first run.
    TFreshSettings Settings = TFreshSettings::ImportQuestionAnswered;
};

// The base of the tests that start the real program: a private home, a private X server with a
// watcher of its windows, the environment the program runs in and, when asked, the HTTP peer, the
// screenshots folder and the exit confirmation turned off. A failure in SetUp stops the test before
// its body.
class TProgramTestBase : public ::testing::Test {
protected:
    explicit TProgramTestBase(TProgramTestSetup aSetup = {});

    void SetUp() override;

    [[nodiscard]] static QString ScreenshotsFolder();

    // As the free function, and the watcher's waits keep taking aProcess's output meanwhile, so
    // that a program logging while a test waits for its windows never stops on a full pipe.
    void PrepareProgramProcess(QProcess& aProcess, const QProcessEnvironment& aEnvironment);
    // The watcher's waits keep taking aProcess's output, for a process prepared elsewhere.
    void KeepReading(QProcess& aProcess);

    // The screen once aCondition holds for it, handling the display's events between looks; null
    // when aProgram ended or aLimitMs passed first.
    template <typename TCondition>
    [[nodiscard]] QImage WaitForProgramScreen(const QProcess& aProgram, TCondition aCondition, int aLimitMs) {
        const QDeadlineTimer deadline(aLimitMs);
        while (!deadline.hasExpired() && aProgram.state() != QProcess::NotRunning) {
            QImage screen = ScreenImage(FXServer.Display());
            if (!screen.isNull() && aCondition(screen))
                return screen;
            FWatcher->Drain(250);
        }
        return {};
    }

    // The body of the loopback HTTP peer's answer at aPath once it holds aText, handling the
    // display's events between looks; what it last answered when aLimitMs passed first.
    [[nodiscard]] QByteArray WaitForPeerAnswer(const char* aPath, const QByteArray& aText, int aLimitMs);

    QTemporaryDir FHome;
    TXServer FXServer;
    TPeerProcess FPeer;
    std::unique_ptr<TXWindowWatcher> FWatcher;
    QProcessEnvironment FEnvironment;

private:
    TProgramTestSetup FSetup;
    // Processes of the test's own scopes leave the list as they go.
    std::vector<QPointer<QProcess>> FReadProcesses;
};

// The bounding box of the pixels of exactly aColour inside aArea of aScreen; null for none.
[[nodiscard]] QRect ColourBox(const QImage& aScreen, const QRect& aArea, QRgb aColour);

// aProcess gets aEnvironment and its output and errors merged into one channel.
void PrepareProgramProcess(QProcess& aProcess, const QProcessEnvironment& aEnvironment);

// Kills aProcess when it still runs and waits up to aLimitMs for its end.
void StopProgramProcess(QProcess& aProcess, int aLimitMs);

// Reads aProcess's output into aOutput until aDone holds; false when the program ended, or nothing
// came for aLimitMs, first.
template <typename TDone>
[[nodiscard]] bool ReadOutputUntil(QProcess& aProcess, QByteArray& aOutput, TDone aDone, int aLimitMs) {
    // What a watcher's wait took from the pipe meanwhile comes first.
    aOutput += aProcess.readAll();
    while (!aDone()) {
        if (aProcess.state() == QProcess::NotRunning || !aProcess.waitForReadyRead(aLimitMs)) {
            aOutput += aProcess.readAll();
            return aDone();
        }
        aOutput += aProcess.readAll();
    }
    return true;
}

// Reads aProcess's output into aOutput until it holds aText; false as for ReadOutputUntil.
[[nodiscard]] bool ReadOutputUntilText(QProcess& aProcess, QByteArray& aOutput, const QByteArray& aText,
                                       int aLimitMs);

// One run of the program with its merged output collected; killed with the object when it still
// runs.
class TProgramRun {
public:
    // Upper bound of each wait for a loaded machine; every wait ends on its event long before.
    static constexpr int LimitMs = 60000;

    TProgramRun(const QProcessEnvironment& aEnvironment, const QStringList& aArguments);
    ~TProgramRun();
    TProgramRun(const TProgramRun&) = delete;
    TProgramRun& operator=(const TProgramRun&) = delete;

    // Reads until aDone holds; false when the program ended or stalled first.
    template <typename TDone> [[nodiscard]] bool WaitFor(TDone aDone) {
        return ReadOutputUntil(FProcess, FOutput, aDone, LimitMs);
    }
    // Reads until the output holds aText; false as for WaitFor.
    [[nodiscard]] bool WaitForOutput(const QByteArray& aText);
    // The exit code of a normal end; -1 for a crash or when it did not end within aLimitMs.
    [[nodiscard]] int WaitForExit(int aLimitMs = LimitMs);
    [[nodiscard]] const QByteArray& Output() const { return FOutput; }
    // For a test fixture's KeepReading.
    [[nodiscard]] QProcess& Process() { return FProcess; }

private:
    QProcess FProcess;
    QByteArray FOutput;
};
