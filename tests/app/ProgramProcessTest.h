#pragma once

#include <utility>

#include <QByteArray>
#include <QProcess>

#include <gtest/gtest.h>

#include "ProgramFixture.h"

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

    // Only keeps a program that does not end from hanging the run.
    static constexpr int StopLimitMs = 90000;

    QProcess FProcess;
    QByteArray FOutput;
};
