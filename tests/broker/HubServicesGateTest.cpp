// The services gate's hold on the hub while a dispatcher drains under the hub's pending lock, and
// what else it forwards.
#include "broker/hub/HubServicesGate.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "broker/announcer/AnnouncementQueue.h"
#include "broker/announcer/AnnouncerItem.h"
#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreadFactory.h"
#include "core/CriticalSectionWrapper.h"
#include "resources/TextResourceElement.h"

using namespace Qt::StringLiterals;

namespace {

// The hub is freed the way the hub frees itself: the gate is detached first, then the hub goes.
// A drain that runs under the hub's pending lock must hold that up until it returns, so neither
// the hub nor its lock is freed under it; calls the drain makes meanwhile answer as detached
// instead of waiting for the detach that waits for them.
TEST(HubServicesGate, ADrainUnderThePendingLockKeepsTheHubUntilItReturns) {
    TTextResourceElement element {1};
    element.SetURI(u"http://shop.example/page"_s);
    auto hub = std::make_unique<TDownloadManager>(nullptr, nullptr, TDownloadManager::TLifecycleConfig {});
    TDownloadManager* const raw = hub.get();
    hub->DMWT_AddPendingResource(&element);
    THubServicesGate gate(*hub);
    std::atomic<bool> freed = false;
    std::atomic<bool> drainDone = false;
    std::atomic<bool> drainDoneWhenDetached = false;
    std::thread closing;
    std::vector<TResourceElement*> taken;

    const bool ran = gate.RunUnderPendingLock([&] {
        gate.GetPendingResourcesList(taken);
        closing = std::thread([&] {
            gate.Detach();
            drainDoneWhenDetached = drainDone.load();
            hub.reset();
            freed = true;
        });
        // Once the gate answers as detached, the detach has begun and waits for this drain.
        while (gate.ConnectionsPerHost() != 0)
            std::this_thread::yield();
        EXPECT_FALSE(freed);
        ASSERT_TRUE(raw->PendingCS().Enter()) << "the hub's pending lock is gone under the drain";
        raw->PendingCS().Leave();
        drainDone = true;
    });
    closing.join();

    EXPECT_TRUE(ran);
    EXPECT_TRUE(freed);
    EXPECT_TRUE(drainDoneWhenDetached) << "the detach returned while the drain still ran";
    EXPECT_EQ(taken, std::vector<TResourceElement*> {&element});
}

// Once the hub has gone the gate runs a drain under a lock of its own and hands it nothing of the
// hub's.
TEST(HubServicesGate, ADrainAfterTheHubIsFreedFindsNothingOfIt) {
    TTextResourceElement element {1};
    element.SetURI(u"http://shop.example/page"_s);
    auto hub = std::make_unique<TDownloadManager>(nullptr, nullptr, TDownloadManager::TLifecycleConfig {});
    hub->DMWT_AddPendingResource(&element);
    THubServicesGate gate(*hub);
    gate.Detach();
    hub.reset();

    std::vector<TResourceElement*> taken;
    bool drained = false;
    const bool ran = gate.RunUnderPendingLock([&] {
        gate.GetPendingResourcesList(taken);
        drained = true;
    });

    EXPECT_TRUE(ran);
    EXPECT_TRUE(drained);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(element.Status(), TResourceElement::IDLE);
}

// The hub's threads queue announcements through the gate (the ping thread does): they reach the hub
// while it is attached and go nowhere once it has detached.
TEST(HubServicesGate, AnnouncementsReachTheHubOnlyWhileAttached) {
    TDownloadManager hub(nullptr, nullptr, TDownloadManager::TLifecycleConfig {});
    THubServicesGate gate(hub);
    auto& queue = dynamic_cast<TAnnouncementQueue&>(static_cast<TDownloadManagerServices&>(gate));
    EXPECT_TRUE(queue.AddAnnoucerItem(u"127.0.0.1"_s, u"Ping : 0 ms"_s, 0xFFFFFF, 0, false));
    std::vector<TAnnouncerItem> items;
    ASSERT_TRUE(hub.CopyAnnouncements(items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items.front().FTitle, u"127.0.0.1"_s);
    EXPECT_EQ(items.front().FMsgText, u"Ping : 0 ms"_s);
    gate.Detach();
    EXPECT_FALSE(queue.AddAnnoucerItem(u"late"_s, u"Ping timeout"_s, 0xFFFFFF, 0, false));
    items.clear();
    EXPECT_FALSE(hub.CopyAnnouncements(items)) << "nothing is queued";
    EXPECT_TRUE(items.empty());
}

// A ping needs a name and the hub's ping thread: without either nothing is asked.
TEST(HubServicesGate, TheHubPingsNothingWithoutANameOrItsThread) {
    TDownloadManager hub(nullptr, nullptr, TDownloadManager::TLifecycleConfig {});
    EXPECT_FALSE(hub.Ping_PingDomain(QString()));
    EXPECT_FALSE(hub.Ping_PingDomain(u"127.0.0.1"_s));
}

} // namespace
