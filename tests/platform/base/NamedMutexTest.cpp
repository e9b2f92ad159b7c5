/*
 * Tests TNamedMutex between objects, threads and processes. Waits on a second thread show who owns
 * the mutex, since the owning thread itself would be let in again. A helper program plays the
 * other process: it either tries the mutex once and prints the outcome, or holds it until its
 * standard input closes or it is killed. Names are unique per test, so tests and parallel runs do
 * not block one another.
 */
#include <atomic>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/base/NamedMutex.h"
#include "platform/base/Thread.h"
#include "support/TestPath.h"

using namespace plat;

namespace {

QString UniqueName() {
    static std::atomic<int> counter {0};
    // The process id separates test programs running at the same time, the counter separates names
    // within one: process 4242 gets names with 4242_1, then 4242_2.
    return QStringLiteral("CorvaluneTest_%1_%2_mutex").arg(getpid()).arg(++counter);
}

// Runs one wait on another thread of this process.
DWORD WaitOnOtherThread(TNamedMutex& aMutex, DWORD aTimeoutMs, bool aRelease = true) {
    DWORD result = WAIT_FAILED;
    class TWaiter : public TThread {
    public:
        TWaiter(TNamedMutex& aMutex, DWORD aTimeoutMs, bool aRelease, DWORD& aResult)
            : FMutex(aMutex), FTimeoutMs(aTimeoutMs), FRelease(aRelease), FResult(aResult) {}
        ~TWaiter() override { (void)WaitFor(INFINITE); }

    protected:
        void Execute() override {
            FResult = FMutex.WaitFor(FTimeoutMs);
            // With aRelease false the thread ends while it still owns the mutex, which leaves the
            // caller a mutex owned by someone else.
            if (FResult == WAIT_OBJECT_0 && FRelease)
                (void)FMutex.Release();
        }

    private:
        TNamedMutex& FMutex;
        DWORD FTimeoutMs;
        bool FRelease;
        DWORD& FResult;
    } waiter(aMutex, aTimeoutMs, aRelease, result);
    waiter.Start();
    EXPECT_TRUE(waiter.WaitFor(60000));
    return result;
}

QString Helper() {
    return TestPath(NAMED_MUTEX_HELPER);
}

QByteArray RunTry(const QString& aName) {
    QProcess process;
    process.start(Helper(), {QStringLiteral("try"), aName});
    if (!process.waitForFinished(60000))
        return "did not finish";
    return process.readAllStandardOutput().trimmed();
}

TEST(NamedMutexTest, TheOwningThreadMayAcquireAgainAndMustReleaseAsOften) {
    TNamedMutex mutex(UniqueName());
    ASSERT_EQ(mutex.WaitFor(0), WAIT_OBJECT_0);
    ASSERT_EQ(mutex.WaitFor(0), WAIT_OBJECT_0);
    // Two waits succeeded, so this ends one hold of two and the other thread must still be
    // refused.
    EXPECT_TRUE(mutex.Release());
    EXPECT_EQ(WaitOnOtherThread(mutex, 0), WAIT_TIMEOUT) << "still owned once";
    EXPECT_TRUE(mutex.Release());
    EXPECT_FALSE(mutex.Release()) << "not owned any more";
    EXPECT_EQ(WaitOnOtherThread(mutex, 0), WAIT_OBJECT_0);
}

TEST(NamedMutexTest, ObjectsOfOneNameShareTheMutexAndOnlyTheOwnerReleases) {
    const QString name = UniqueName();
    TNamedMutex first(name);
    TNamedMutex second(name);
    TNamedMutex other(UniqueName());
    ASSERT_TRUE(first.Acquire());
    EXPECT_EQ(WaitOnOtherThread(second, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitOnOtherThread(other, 0), WAIT_OBJECT_0);
    // The hold was taken through first. Ownership goes with the name and the thread, not with the
    // object, so second can end it.
    EXPECT_TRUE(second.Release()) << "same mutex, same owning thread";
    EXPECT_EQ(WaitOnOtherThread(second, INFINITE, false), WAIT_OBJECT_0);
    EXPECT_FALSE(first.Release()) << "now owned by the other thread";
}

TEST(NamedMutexTest, UnnamedMutexesAreSeparate) {
    // Braces, because parentheses around QString() would declare a function.
    TNamedMutex first {QString()};
    TNamedMutex second {QString()};
    ASSERT_TRUE(first.Acquire());
    EXPECT_EQ(WaitOnOtherThread(second, 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitOnOtherThread(first, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(first.Release());
}

TEST(NamedMutexTest, AMutexHeldInThisProcessKeepsAnotherProcessOut) {
    const QString name = UniqueName();
    TNamedMutex mutex(name);
    ASSERT_TRUE(mutex.Acquire());
    EXPECT_EQ(RunTry(name), "timeout");
    ASSERT_TRUE(mutex.Release());
    EXPECT_EQ(RunTry(name), "acquired");
}

TEST(NamedMutexTest, AMutexHeldByAnotherProcessBlocksUntilThatProcessDies) {
    const QString name = UniqueName();
    QProcess holder;
    holder.start(Helper(), {QStringLiteral("hold"), name});
    ASSERT_TRUE(holder.waitForReadyRead(60000));
    // The helper prints this after taking the mutex. Going on earlier could let this process take
    // it first.
    ASSERT_EQ(holder.readLine().trimmed(), "held");

    TNamedMutex mutex(name);
    EXPECT_EQ(mutex.WaitFor(0), WAIT_TIMEOUT);
    EXPECT_EQ(mutex.WaitFor(30), WAIT_TIMEOUT);

    // Ends the helper without its Release call, so the mutex has to come free through the death of
    // the process alone.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(60000));
    EXPECT_EQ(mutex.WaitFor(60000), WAIT_OBJECT_0);
    EXPECT_TRUE(mutex.Release());
}

TEST(NamedMutexTest, AnEndlessWaitEndsWhenTheOtherProcessReleases) {
    const QString name = UniqueName();
    QProcess holder;
    holder.start(Helper(), {QStringLiteral("hold"), name});
    ASSERT_TRUE(holder.waitForReadyRead(60000));
    ASSERT_EQ(holder.readLine().trimmed(), "held");
    TNamedMutex mutex(name);
    ASSERT_EQ(mutex.WaitFor(0), WAIT_TIMEOUT);
    // The helper's read loop meets the end of input, releases the mutex and exits. Its exit code
    // 0, checked below, confirms that the release succeeded.
    holder.closeWriteChannel();
    EXPECT_TRUE(mutex.Acquire());
    EXPECT_TRUE(holder.waitForFinished(60000));
    EXPECT_EQ(holder.exitCode(), 0);
    EXPECT_TRUE(mutex.Release());
}

TEST(NamedMutexTest, NamesThatAreNoFileNamesStillWork) {
    // Holds path separators, a parent-folder step and 300 extra letters, more than the 255 bytes
    // common file systems allow in a name. Both processes must still arrive at the same mutex.
    const QString name = QStringLiteral("Global\\../") + UniqueName() + QString(300, QLatin1Char('x'));
    TNamedMutex mutex(name);
    ASSERT_TRUE(mutex.Acquire());
    EXPECT_EQ(RunTry(name), "timeout");
    EXPECT_TRUE(mutex.Release());
}

} // namespace
