#pragma once

#include <utility>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "XServer.h"

// A test of the real program run in one process of its own, its output and errors merged and
// collected; the process is killed at the end when it still runs.
class TProgramProcessTest : public TProgramTestBase {
protected:
    explicit TProgramProcessTest(TProgramTestSetup aSetup = {}) : TProgramTestBase(std::move(aSetup)) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramTestBase::SetUp());
        PrepareProgramProcess(FProcess, FEnvironment);
    }
    void TearDown() override { StopProgramProcess(FProcess, StopLimitMs); }

    // What the program has written so far.
    [[nodiscard]] QByteArray Output() {
        FOutput += FProcess.readAll();
        return FOutput;
    }

    // Clicks the screen's point.
    [[nodiscard]] bool Click(const QPoint& aPoint) const {
        return Xdotool(FEnvironment,
                       {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(aPoint.x()),
                        QString::number(aPoint.y()), QStringLiteral("click"), QStringLiteral("1")})
            .has_value();
    }
    // The box of aColour once the page fills most of the screen with it; null when it never did.
    [[nodiscard]] QRect PageBox(QRgb aColour) {
        QRect box;
        const QImage screen = WaitForProgramScreen(
            FProcess,
            [&box, aColour](const QImage& aScreen) {
                box = ColourBox(aScreen, aScreen.rect(), aColour);
                return box.width() > 200 && box.height() > 200;
            },
            ScreenLimitMs);
        return screen.isNull() ? QRect() : box;
    }

    // Only keeps a program that does not end from hanging the run.
    static constexpr int StopLimitMs = 90000;
    static constexpr int ScreenLimitMs = 90000;

    QProcess FProcess;
    QByteArray FOutput;
};
