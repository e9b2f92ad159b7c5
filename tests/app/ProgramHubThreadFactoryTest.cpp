#include <gtest/gtest.h>

#include "app/ProgramHubThreadFactory.h"
#include "platform/base/Thread.h"

namespace {

// Makes no thread, so that every component is left unreported.
class TNoThreadsFactory final : public THubThreadFactory {
public:
    [[nodiscard]] std::unique_ptr<plat::TThread> CreateThread(THubThread, TDownloadManagerServices&) override {
        return nullptr;
    }
    [[nodiscard]] uint32_t UnreportedComponents() const override { return RB_ALL; }
};

TEST(ProgramHubThreadFactoryTest, LeavesOnlyTheBackgroundBrowsersBitToTheCore) {
    const TProgramHubThreadFactory factory(std::make_unique<TNoThreadsFactory>());
    EXPECT_EQ(factory.UnreportedComponents(), RB_ALL & ~RB_BACKGROUND_BROWSER);
}

} // namespace
