#include "ui/MutexWrapper.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(MutexWrapper, IsReEntrantForItsHolder) {
    TMutexWrapper mutex(QStringLiteral("Corvalune_test_reentrant"));
    mutex.Acquire();
    mutex.Acquire();
    EXPECT_TRUE(mutex.Release());
    EXPECT_TRUE(mutex.Release());
    EXPECT_FALSE(mutex.Release()) << "released more often than acquired";
}

TEST(MutexWrapper, AnotherThreadCannotReleaseIt) {
    TMutexWrapper mutex(QStringLiteral("Corvalune_test_owner"));
    mutex.Acquire();
    bool releasedElsewhere = true;
    std::thread([&] { releasedElsewhere = mutex.Release(); }).join();
    EXPECT_FALSE(releasedElsewhere);
    EXPECT_TRUE(mutex.Release()) << "the refused release changed the holder";
}

// Wrappers of one name are one lock: the second thread gets it only after the first lets go.
TEST(MutexWrapper, WrappersOfOneNameShareTheLock) {
    TMutexWrapper first(QStringLiteral("Corvalune_test_shared"));
    TMutexWrapper second(QStringLiteral("Corvalune_test_shared"));
    std::mutex orderMutex;
    std::vector<std::string> order;
    const auto note = [&](const char* aWhat) {
        std::lock_guard guard(orderMutex);
        order.emplace_back(aWhat);
    };
    std::atomic<bool> waiting = false;
    first.Acquire();
    std::thread other([&] {
        waiting = true;
        second.Acquire();
        note("other acquired");
        EXPECT_TRUE(second.Release());
    });
    while (!waiting)
        std::this_thread::yield();
    note("first releasing");
    EXPECT_TRUE(first.Release());
    other.join();
    EXPECT_EQ(order, (std::vector<std::string> {"first releasing", "other acquired"}));
}

TEST(MutexWrapper, OtherNamesAndUnnamedLocksAreSeparate) {
    TMutexWrapper held(QStringLiteral("Corvalune_test_one"));
    TMutexWrapper otherName(QStringLiteral("Corvalune_test_two"));
    TMutexWrapper unnamedA(QString {});
    TMutexWrapper unnamedB(QString {});
    held.Acquire();
    unnamedA.Acquire();
    bool taken = false;
    std::thread([&] {
        otherName.Acquire();
        unnamedB.Acquire();
        taken = otherName.Release() && unnamedB.Release();
    }).join();
    EXPECT_TRUE(taken);
    EXPECT_TRUE(held.Release());
    EXPECT_TRUE(unnamedA.Release());
}

} // namespace
