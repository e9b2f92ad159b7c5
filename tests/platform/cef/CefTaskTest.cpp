#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/cef/CefTask.h"
#include "platform/cef/RuntimeHelpers.h"

namespace {

class TCountingTask final : public plat::TCefTask {
public:
    explicit TCountingTask(bool aThrows = false) : FThrows(aThrows) {}
    int Runs = 0;

protected:
    void DoExecute() override {
        ++Runs;
        if (FThrows)
            throw std::runtime_error("failed");
    }
    [[nodiscard]] QString Context() const override { return QStringLiteral("TCountingTask"); }

private:
    bool FThrows;
};

TEST(CefTaskTest, RunsItsWorkOnlyTheFirstTime) {
    TCountingTask task;
    task.Execute();
    task.Execute();
    EXPECT_EQ(task.Runs, 1);
    EXPECT_TRUE(task.Executed());
}

TEST(CefTaskTest, AFailureIsSwallowedWithoutAnApplicationObjectAndCountsAsRun) {
    TCountingTask task(true);
    EXPECT_NO_THROW(task.Execute());
    EXPECT_NO_THROW(task.Execute());
    EXPECT_EQ(task.Runs, 1);
}

TEST(CefTaskTest, NothingIsPostedBeforeTheRuntimeIsLoaded) {
    const auto task = std::make_shared<TCountingTask>();
    EXPECT_FALSE(plat::PostRuntimeTask(plat::TCefThreadId::TID_UI, task));
    EXPECT_FALSE(plat::PostDelayedRuntimeTask(plat::TCefThreadId::TID_UI, task, 10));
    EXPECT_FALSE(plat::PostRuntimeTask(plat::TCefThreadId::TID_UI, nullptr));
    EXPECT_FALSE(plat::IsOnRuntimeThread(plat::TCefThreadId::TID_UI));
    EXPECT_FALSE(task->Executed());
    EXPECT_EQ(task.use_count(), 1);
}

} // namespace
