#include <atomic>

#include <gtest/gtest.h>

#include "app/ProgramHubThreadFactory.h"
#include "broker/hub/DownloadManager.h"
#include "compose/spelling/SpellCheckerThread.h"
#include "platform/base/Thread.h"
#include "storage/DownloadManagerServices.h"
#include "support/SpinUntil.h"

namespace {

// Records the readiness bits reported to it.
class TRecordingServices final : public TDownloadManagerServices {
public:
    void NextStatus(uint32_t aInitThread, bool aOK) override {
        if (aOK)
            FReported |= aInitThread;
    }
    void SendDMMessage(uint32_t /*aMsg*/, uint32_t /*aWParam*/, int32_t /*aLParam*/) override {}
    [[nodiscard]] uint32_t GetNextResourceID() override { return 0; }
    [[nodiscard]] uint32_t Reported() const { return FReported; }

private:
    std::atomic<uint32_t> FReported {0};
};

// Makes no thread, so that every component is left unreported.
class TNoThreadsFactory final : public THubThreadFactory {
public:
    [[nodiscard]] std::unique_ptr<plat::TThread> CreateThread(THubThread,
                                                              TDownloadManagerServices&) override {
        return nullptr;
    }
    [[nodiscard]] uint32_t UnreportedComponents() const override { return RB_ALL; }
};

TEST(ProgramHubThreadFactoryTest, LeavesTheBackgroundBrowsersBitToTheCoreAndMakesThePingThread) {
    TProgramHubThreadFactory factory(std::make_unique<TNoThreadsFactory>());
    // The ping thread reports its own bit.
    EXPECT_EQ(factory.UnreportedComponents(), RB_ALL & ~(RB_BACKGROUND_BROWSER | RB_PING));
    TRecordingServices services;
    const std::unique_ptr<plat::TThread> ping = factory.CreateThread(THubThread::htPing, services);
    ASSERT_NE(ping, nullptr);
    ping->Start();
    EXPECT_TRUE(SpinUntil([&] { return services.Reported() == RB_PING; }));
}

// The hub hands its threads a services gate, never itself: the checker is made for the hub the
// program named, and without one none is made.
TEST(ProgramHubThreadFactoryTest, MakesTheSpellCheckerForTheHubItWasGiven) {
    TProgramHubThreadFactory factory(std::make_unique<TNoThreadsFactory>());
    TRecordingServices gate;
    EXPECT_EQ(factory.CreateThread(THubThread::htSpellChecker, gate), nullptr);
    TDownloadManager hub(nullptr, std::make_unique<TNoThreadsFactory>(), {});
    factory.SetHub(&hub);
    const std::unique_ptr<plat::TThread> checker = factory.CreateThread(THubThread::htSpellChecker, gate);
    EXPECT_NE(dynamic_cast<TSpellCheckerThread*>(checker.get()), nullptr);
}

} // namespace
