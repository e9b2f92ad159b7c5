/*
 * Checks that a wait for a named mutex gives up at its time-out without owning it, and that the
 * owner may take it again but must release it as often. The rival in each test is a second object
 * of the same name on another thread, because the owning thread would simply be let in again.
 */
#include "storage/TimeoutMutex.h"

#include <atomic>

#include <QString>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/base/Thread.h"

namespace {

// The process id separates test processes that run at the same time and the counter separates
// calls within one, so no test meets a mutex that another one holds.
QString UniqueName() {
    static std::atomic<int> counter {0};
    return QStringLiteral("CorvaluneTimeoutTest_%1_%2_mutex").arg(getpid()).arg(++counter);
}

// Tries the mutex once from another thread and answers whether that thread got it.
bool AcquiredOnOtherThread(const QString& aName, uint32_t aTimeout) {
    class TTrier : public plat::TThread {
    public:
        TTrier(const QString& aName, uint32_t aTimeout) : FMutex(aName) { FMutex.SetTimeout(aTimeout); }
        // Execute() works on FMutex, so the thread has to end before the members are destroyed.
        ~TTrier() override { (void)WaitFor(plat::INFINITE); }
        bool Acquired = false;

    protected:
        void Execute() override {
            Acquired = FMutex.Acquire();
            if (Acquired)
                FMutex.Release();
        }

    private:
        TTimeoutMutex FMutex;
    } trier(aName, aTimeout);
    trier.Start();
    EXPECT_TRUE(trier.WaitFor(60000));
    return trier.Acquired;
}

TEST(TimeoutMutexTest, AWaitForAMutexHeldElsewhereGivesUpWithoutOwnership) {
    const QString name = UniqueName();
    TTimeoutMutex holder(name);
    ASSERT_TRUE(holder.Acquire()) << "a free mutex is taken at once, whatever the time-out";
    EXPECT_FALSE(AcquiredOnOtherThread(name, 50));
    // The failed wait left nothing owned behind: once the holder lets go, others get it.
    EXPECT_TRUE(holder.Release());
    EXPECT_TRUE(AcquiredOnOtherThread(name, 50));
}

TEST(TimeoutMutexTest, TheOwnerAcquiresAgainAndReleasesAsOften) {
    const QString name = UniqueName();
    TTimeoutMutex mutex(name);
    mutex.SetTimeout(200);
    EXPECT_EQ(mutex.Timeout(), 200U);
    ASSERT_TRUE(mutex.Acquire());
    ASSERT_TRUE(mutex.Acquire());
    EXPECT_TRUE(mutex.Release());
    EXPECT_FALSE(AcquiredOnOtherThread(name, 0)) << "still owned once";
    EXPECT_TRUE(mutex.Release());
    EXPECT_FALSE(mutex.Release()) << "no longer owned";
    EXPECT_TRUE(AcquiredOnOtherThread(name, 0));
}

} // namespace
