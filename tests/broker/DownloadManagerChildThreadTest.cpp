#include "broker/fetch/DownloadManagerChildThread.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FakeFetchWorkerServices.h"
#include "broker/dispatch/ResourceListItem.h"
#include "core/CriticalSectionLock.h"
#include "core/CriticalSectionWrapper.h"
#include "resources/ResourceFetchWorker.h"
#include "core/tables/GlobalLookupLists.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "core/tables/NameTableNumbers.h"

using namespace Qt::StringLiterals;

namespace {

using TRequestData = TDownloadManagerChildThread::TRequestData;

// The value of header aName; "-" when it is absent, so that an empty value shows.
QByteArray Header(const plat::THTTPHeaders& aHeaders, const char* aName) {
    // Names compare without regard to case, as HTTP header names do. The first match wins, so a
    // header sent twice would show only its first value.
    for (const auto& header : aHeaders)
        if (header.first.compare(aName, Qt::CaseInsensitive) == 0)
            return header.second;
    return "-";
}

TEST(DownloadManagerChildThread, RequestHeadersFollowTheKindTheSettingsAndTheOldCopy) {
    TDateTime lastModified = 0;
    // The OldCopysDate case expects exactly these fields back as "Tue, 05 Mar 2024 06:07:08 GMT",
    // so they count as GMT and the machine's time zone must not shift them.
    ASSERT_TRUE(TryEncodeDateTime({2024, 3, 5, 6, 7, 8, 0}, lastModified));
    // A case names only what it changes, and what it leaves out keeps its default. Each case looks
    // at one header, so a row says nothing about the others.
    const struct {
        const char* Name;
        bool SendReferer = false;
        bool DoNotTrack = false;
        // The last two cases fill in the old copy's date and the reload flag, one of them a tag
        // too, but leave HasOldResElement out and expect no such header. That flag decides, not
        // the filled fields.
        TRequestData Data;
        const char* Header;
        // "-" demands that the header is absent, since Header returns it for a missing name.
        QByteArray Value;
    } cases[] = {
        {.Name = "ImageAccept", .Data = {.ResourceType = 1}, .Header = "Accept", .Value = "image/*"},
        {.Name = "PageAccept", .Data = {.ResourceType = 2}, .Header = "Accept", .Value = "text/html"},
        {.Name = "StyleAccept", .Data = {.ResourceType = 3}, .Header = "Accept", .Value = "text/css"},
        {.Name = "OtherAccept", .Data = {.ResourceType = 19}, .Header = "Accept", .Value = "other/*"},
        {.Name = "RefererSentWhenAllowed",
         .SendReferer = true,
         .Data = {.ResourceType = 2, .Referer = u"http://a.example/"_s},
         .Header = "Referer",
         .Value = "http://a.example/"},
        {.Name = "RefererKeptBackWhenNot",
         .Data = {.ResourceType = 2, .Referer = u"http://a.example/"_s},
         .Header = "Referer",
         .Value = "-"},
        {.Name = "DoNotTrackOn",
         .DoNotTrack = true,
         .Data = {.ResourceType = 2},
         .Header = "DNT",
         .Value = "1"},
        {.Name = "DoNotTrackOff", .Data = {.ResourceType = 2}, .Header = "DNT", .Value = "-"},
        {.Name = "OldCopysDate",
         .Data = {.ResourceType = 1, .HasOldResElement = true, .OldResLastModified = lastModified},
         .Header = "If-Modified-Since",
         .Value = "Tue, 05 Mar 2024 06:07:08 GMT"},
        {.Name = "OldCopyWithoutDate",
         .Data = {.ResourceType = 1, .HasOldResElement = true},
         .Header = "If-Modified-Since",
         .Value = "-"},
        {.Name = "OldCopysTag",
         .Data = {.ResourceType = 1, .HasOldResElement = true, .OldResETag = u"\"v1\""_s},
         .Header = "If-None-Match",
         .Value = "\"v1\""},
        {.Name = "ReloadAsksForAFreshAnswer",
         .Data = {.ResourceType = 1, .HasOldResElement = true, .DocIsReloading = true},
         .Header = "Cache-Control",
         .Value = "max-age=0"},
        {.Name = "NoConditionsWithoutAnOldCopy",
         .Data = {.ResourceType = 1,
                  .OldResLastModified = lastModified,
                  .OldResETag = u"x"_s,
                  .DocIsReloading = true},
         .Header = "If-None-Match",
         .Value = "-"},
        {.Name = "NoCacheControlWithoutAnOldCopy",
         .Data = {.ResourceType = 1, .OldResLastModified = lastModified, .DocIsReloading = true},
         .Header = "Cache-Control",
         .Value = "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THTTPConfig config;
        // The four strings differ so that the answer shows which setting was picked: type 1 takes
        // the image one, 2 the text one, 3 the style one, and 19 falls to the other one.
        config.Accept_Image = u"image/*"_s;
        config.Accept_Text = u"text/html"_s;
        config.Accept_Style = u"text/css"_s;
        config.Accept_Other = u"other/*"_s;
        config.SendReferer = c.SendReferer;
        config.DoNotTrack = c.DoNotTrack;
        const plat::THTTPHeaders headers = TDownloadManagerChildThread::RequestHeaders(config, c.Data);
        EXPECT_EQ(Header(headers, c.Header), c.Value);
    }
}

// The name tables are made once before the suite's first test and dropped after its last, so its
// tests share one set.
class FetchWorkerIdentity : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::Names);
    }
    // Without this the static pointer would keep the tables until the program exits, while the
    // tests of other suites run.
    static void TearDownTestSuite() { Tables.reset(); }
    static inline std::unique_ptr<TScopedLookupLists> Tables;
};

// The limit is exclusive: 300 seconds idle is not yet expired, 300.001 is.
TEST_F(FetchWorkerIdentity, ExpiresOnlyAfterFiveMinutesIdle) {
    // Times count in days, hence the division by 86400 below. A double near 46000 moves in steps
    // of about 7e-12 day, less than a microsecond, so the extra millisecond of the third case
    // survives the addition.
    const TDateTime start = 46000.25;
    const struct {
        const char* Name;
        double IdleSeconds;
        bool Expired;
    } cases[] = {
        {"JustUsed", 0, false},
        {"FiveMinutes", 300, false},
        {"FiveMinutesAndAMillisecond", 300.001, true},
        {"TenMinutes", 600, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The worker's clock callback holds this by reference, so it is declared before the worker
        // and destroyed after it.
        std::atomic<TDateTime> now = start;
        TFakeFetchWorkerServices hub;
        // The worker is never started. Its idle time runs from its making, while the clock still
        // reads start, so the clock may be moved only after this line.
        const TDownloadManagerChildThread worker(&hub, 1, [&now] { return now.load(); });
        now = start + c.IdleSeconds / 86400.0;
        EXPECT_EQ(worker.Expired(), c.Expired);
    }
}

TEST_F(FetchWorkerIdentity, WithoutAnAddressTheWorkerHoldsNothing) {
    TFakeFetchWorkerServices hub;
    const TDownloadManagerChildThread worker(&hub, 1);
    EXPECT_FALSE(worker.Initialized());
    EXPECT_EQ(worker.Protocol(), SchemeNumber::Unknown);
    EXPECT_EQ(worker.Port(), 0);
    EXPECT_TRUE(worker.Host().isEmpty());
    TURI uri;
    uri.SetURI(u"http://127.0.0.1/"_s);
    // A complete address must not match a worker that holds none.
    EXPECT_FALSE(worker.SameConnectionData(uri));
    EXPECT_TRUE(worker.IsDownloader());
}

// 8080 in the address beats the default 80 of http. A scheme without a default port, mailto here,
// gives 0.
TEST_F(FetchWorkerIdentity, PortIsTheExplicitOneElseTheSchemesDefault) {
    const struct {
        const char* Name;
        QString Address;
        int32_t Protocol;
        int32_t Port;
    } cases[] = {
        {"HttpWithoutPort", u"http://127.0.0.1/a"_s, SchemeNumber::Http, 80},
        {"HttpWithPort", u"http://127.0.0.1:8080/a"_s, SchemeNumber::Http, 8080},
        {"HttpsWithoutPort", u"https://127.0.0.1/a"_s, SchemeNumber::Https, 443},
        {"MailTo", u"mailto:someone@example.org"_s, SchemeNumber::Mailto, 0},
    };
    TFakeFetchWorkerServices hub;
    // Nothing answers quickly enough to matter: every fetch here fails at the connect.
    hub.Config.HTTP_cfg.ReadTimeOut = 5000;
    // Locals go in reverse order: first the worker, then the elements it was handed as bare
    // pointers, then the hub they use. The unique_ptrs keep each element in place when the vector
    // grows.
    std::vector<std::unique_ptr<TFakeFetchElement>> elements;
    TDownloadManagerChildThread worker(&hub, 1);
    bool started = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The size is read before the push, so the IDs run 1, 2, 3, 4.
        elements.push_back(std::make_unique<TFakeFetchElement>(elements.size() + 1, 1, c.Address, hub));
        TFakeFetchElement& element = *elements.back();
        worker.AddResource(&element);
        // One worker serves all the cases. Its thread starts once the first element is queued, and
        // the later elements reach it while it runs, so each case also shows that the data of the
        // one before is replaced.
        if (!started) {
            worker.Start();
            started = true;
        }
        // The worker's own thread fills in the address, so reading port and protocol before the
        // fetch has ended could still show the previous case.
        ASSERT_TRUE(hub.WaitUntil([&] { return element.Ends() > 0; }));
        EXPECT_EQ(element.Status(), TResourceElement::DOWNLOAD_ERROR);
        EXPECT_EQ(worker.Port(), c.Port);
        EXPECT_EQ(worker.Protocol(), c.Protocol);
        TURI same;
        same.SetURI(c.Address);
        EXPECT_TRUE(worker.SameConnectionData(same));
        // Only the two ends of the text are fixed, "Download (" and the quoted address. What
        // stands between them is left open.
        EXPECT_TRUE(worker.ThreadInfo().startsWith(u"Download ("_s)) << worker.ThreadInfo().toStdString();
        EXPECT_TRUE(worker.ThreadInfo().endsWith(u" '"_s + same.URI() + u"'"_s))
            << worker.ThreadInfo().toStdString();
    }
}

// A worker's side of the stop chain as the fetch worker plays it: the queue lock, then the entry's
// stop, then the element's own StopDownload. It tells the test once the element's link lock is held.
class TStoppingWorker final : public TResourceFetchWorker {
public:
    void StopResourceDownload(TResourceElement* aElement, bool aSoftStop) override {
        // This must come before the lock. The other thread keeps the queue lock until it sees this
        // signal, so the reverse order would hang by itself. A promise takes one value, so a
        // worker of this kind can be stopped only once.
        InsideStop.set_value();
        const TCriticalSectionLock lock(QueueCS);
        Item->SetStopping(true);
        aElement->StopDownload(aSoftStop);
    }
    void StopDownload(uint32_t, bool) override {}
    void RemoveResource(uint32_t) override {}
    [[nodiscard]] plat::DWORD ThreadID() const override { return 0; }

    TCriticalSectionWrapper QueueCS;
    // Not owned. The test must set it before the stop, which uses it without a check.
    TResourceListItem* Item = nullptr;
    std::promise<void> InsideStop;
};

// Runs aStop on this thread while another thread holds aQueueLock until the stop is inside the
// worker (aInsideStop), then does aUnderQueueLock before it lets the lock go. Under a lock order
// that is not one, the two threads wait for each other for ever.
void RunStopAgainstTheQueueLock(TCriticalSectionWrapper& aQueueLock, std::future<void> aInsideStop,
                                const std::function<void()>& aUnderQueueLock,
                                const std::function<void()>& aStop) {
    std::promise<void> queueHeld;
    std::future<void> queueHeldFuture = queueHeld.get_future();
    std::thread holder([&] {
        // Lock first, then signal: the other way round, the stop could run before the lock is held
        // and the two threads would never meet.
        const TCriticalSectionLock lock(aQueueLock);
        queueHeld.set_value();
        aInsideStop.wait();
        aUnderQueueLock();
    });
    // Without this wait the stop could be over before the other thread has the lock, and the test
    // would pass without having tried the lock order.
    queueHeldFuture.wait();
    aStop();
    // The thread uses this function's locals and arguments by reference, so it must end before the
    // return. The join also makes what aUnderQueueLock wrote visible to the caller.
    holder.join();
}

// A stop from the window's thread holds the element's link lock while it waits for the worker's
// queue lock; the worker, holding that queue lock, hands a redirected element back to the
// dispatcher. The hand-back must not wait for the link lock, or neither thread ever goes on.
TEST(FetchWorkerHandBack, RedirectHandBackDuringAStopDoesNotDeadlock) {
    TFakeFetchWorkerServices hub;
    TFakeFetchElement element(7, 2, u"http://127.0.0.1/redirected"_s, hub);
    element.SetStatus(TResourceElement::LOADING);
    TStoppingWorker worker;
    element.SetDownloaderThread(&worker);
    TResourceListItem item(&element, 1);
    worker.Item = &item;
    // RemoveDownloaderThreadInfo enters the worker's StopResourceDownload and waits there for
    // QueueCS. The holder then does the hand-back and lets go, and only after that does the stop
    // go on.
    RunStopAgainstTheQueueLock(
        worker.QueueCS, worker.InsideStop.get_future(),
        [&] { item.SetResourceInfo(&hub, TResourceElement::IDLE, TResourceListItem::Finished); },
        [&] { element.RemoveDownloaderThreadInfo(false); });

    EXPECT_EQ(element.DownloaderThread(), nullptr);
    // The hand-back set IDLE first and the stop ran to its end afterwards, so the stop must leave
    // that status alone.
    EXPECT_EQ(element.Status(), TResourceElement::IDLE);
    EXPECT_EQ(item.Status(), TResourceListItem::Finished);
    EXPECT_TRUE(item.Stopping());
    const std::lock_guard guard(hub.Lock);
    // The hand-back queues the element once, and the stop that follows must not queue it again.
    EXPECT_EQ(hub.Requeues, 1);
}

// A worker whose stop of the transfer in flight needs its queue lock, as the fetch worker's does.
class TQueueLockingWorker final : public TResourceFetchWorker {
public:
    void StopResourceDownload(TResourceElement* aElement, bool aSoftStop) override {
        aElement->StopDownload(aSoftStop);
    }
    void StopDownload(uint32_t aID, bool) override {
        // Signalled before the lock for the same reason as in TStoppingWorker.
        InsideStop.set_value();
        const TCriticalSectionLock lock(QueueCS);
        StoppedID = aID;
    }
    void RemoveResource(uint32_t aID) override { RemovedID = aID; }
    [[nodiscard]] plat::DWORD ThreadID() const override { return 0; }

    TCriticalSectionWrapper QueueCS;
    std::promise<void> InsideStop;
    // 0 stands for "not called". The test's element has ID 9, so the two cannot be mixed up.
    uint32_t StoppedID = 0;
    uint32_t RemovedID = 0;
};

// The element's own StopDownload, called directly, meets a worker that holds its queue lock and
// reads the element's status under it: the element must not hold its status lock while it waits for
// the queue lock, or neither thread ever goes on.
TEST(FetchWorkerHandBack, DirectStopWhileTheWorkerReadsTheStatusDoesNotDeadlock) {
    TFakeFetchWorkerServices hub;
    TFakeFetchElement element(9, 2, u"http://127.0.0.1/stopped"_s, hub);
    element.SetStatus(TResourceElement::LOADING);
    TQueueLockingWorker worker;
    element.SetDownloaderThread(&worker);
    // Written by the other thread and read only after the join, so it needs no atomic.
    uint8_t seen = 0;
    RunStopAgainstTheQueueLock(
        worker.QueueCS, worker.InsideStop.get_future(), [&] { seen = element.Status(); },
        [&] { element.StopDownload(false); });

    // The stop was already inside the worker when the status was read, so the element must not
    // change its status before the worker's StopDownload returns.
    EXPECT_EQ(seen, TResourceElement::LOADING);
    EXPECT_EQ(worker.StoppedID, 9u);
    EXPECT_EQ(worker.RemovedID, 9u);
    EXPECT_EQ(element.DownloaderThread(), nullptr);
}

// The release clears the link only when it still points to the worker that asks. With second
// linked, a release by first returns false and leaves second in place, so a late worker cannot cut
// off its successor.
TEST(FetchWorkerHandBack, LinkIsReleasedOnlyFromItsOwnWorker) {
    TFakeFetchWorkerServices hub;
    TFakeFetchElement element(8, 2, u"http://127.0.0.1/x"_s, hub);
    TStoppingWorker first;
    TStoppingWorker second;
    const struct {
        const char* Name;
        TResourceFetchWorker* Linked;
        TResourceFetchWorker* Releasing;
        bool Released;
        TResourceFetchWorker* After;
    } cases[] = {
        {"OwnWorker", &first, &first, true, nullptr},
        {"WorkerPlacedMeanwhile", &second, &first, false, &second},
        {"NoLink", nullptr, &first, false, nullptr},
        {"NoWorker", &first, nullptr, false, &first},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        element.SetDownloaderThread(c.Linked);
        EXPECT_EQ(element.ReleaseDownloaderThread(c.Releasing), c.Released);
        EXPECT_EQ(element.DownloaderThread(), c.After);
    }
    // The last case leaves the link on first. The workers are destroyed before the element, which
    // would otherwise be left with a dangling pointer.
    element.SetDownloaderThread(nullptr);
}

} // namespace
