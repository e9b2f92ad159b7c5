// The scheduler's thread with a clock moved by hand and a recording hub: due jobs run, completions
// announce and free, pruning, and the "last check" stamps.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "broker/jobs/JobSchedulerThread.h"
#include "broker/jobs/JobServices.h"
#include "FakeJobClock.h"
#include "resources/ResourceElement.h"

namespace {

using J = TJobSchedulerItem;
using namespace std::chrono_literals;

// What one Announce call was given, without its last argument, which the recorder drops.
struct TAnnouncement {
    QString Title;
    QString Text;
    uint32_t Color;
};

// Records every call; tests wait on the record, never on the clock.
class TRecordingJobServices final : public TJobServices {
public:
    // The Load methods only note their call and report success. Nothing is fetched, so a
    // completion arrives only when a test posts one.
    bool LoadFeedJob(int32_t aSubscriptionID) override {
        return Record("feed " + std::to_string(aSubscriptionID));
    }
    // Without an entry it returns false and leaves aLastCheck alone, as for an account that was
    // never checked.
    bool EMAIL_GetLastCheck(int32_t aAccountID, TDateTime& aLastCheck) override {
        const std::lock_guard guard(FLock);
        const auto it = FLastMailChecks.find(aAccountID);
        if (it == FLastMailChecks.end())
            return false;
        aLastCheck = it->second;
        return true;
    }
    void EMAIL_UpdateLastCheck(int32_t aAccountID, TDateTime aValue) override {
        const std::lock_guard guard(FLock);
        FLastMailChecks[aAccountID] = aValue;
    }
    bool LoadEmail(int32_t aAccountID) override { return Record("mail " + std::to_string(aAccountID)); }
    bool LoadNewsgroup(int32_t aID) override { return Record("news " + std::to_string(aID)); }
    bool LoadTLD(int32_t aJobID) override { return Record("tld " + std::to_string(aJobID)); }
    bool LoadVersion(int32_t aJobID) override { return Record("version " + std::to_string(aJobID)); }
    bool LoadSNTP(int32_t aJobID) override { return Record("time " + std::to_string(aJobID)); }
    // One setting is off and the other on, so a single test can see a set-up job that is skipped
    // and one that is carried out.
    bool UsePhishTank() override { return false; }
    bool UseSafeBrowsing() override { return true; }
    bool LoadPhishTankUpdate(int32_t aJobID) override { return Record("phish " + std::to_string(aJobID)); }
    bool LoadSafeBrowsingUpdate(int32_t aJobID) override { return Record("sb " + std::to_string(aJobID)); }
    // Type first, then the job's number, in the same order as the "free" and "tabs" entries.
    bool LoadThreatLookup(int32_t aJobID, uint8_t aJobType) override {
        return Record("threat " + std::to_string(aJobType) + " " + std::to_string(aJobID));
    }
    void AddUpdateJobs(uint8_t aType) override { (void)Record("setup " + std::to_string(aType)); }
    void PrepareOnSchedulerThread() override {
        {
            // The inner block gives the lock back before Record takes it again. FLock is not
            // recursive, so holding it across that call would block the thread on itself.
            const std::lock_guard guard(FLock);
            FPreparedOn = std::this_thread::get_id();
        }
        (void)Record("prepare");
    }
    // A pair with no stored result returns false, which is how the tests play an element that has
    // gone by the time its completion is handled.
    bool GetJobResult(uint8_t aJobType, uint32_t aResourceID24, TJobResult& aResult) override {
        const std::lock_guard guard(FLock);
        const auto it = FResults.find({aJobType, aResourceID24});
        if (it == FResults.end())
            return false;
        aResult = it->second;
        return true;
    }
    void RemoveJobResource(uint8_t aJobType, uint32_t aResourceID24) override {
        (void)Record("free " + std::to_string(aJobType) + " " + std::to_string(aResourceID24));
    }
    void UpdateTabs(uint8_t aJobType, int32_t aJobID, uint32_t aNewItems) override {
        (void)Record("tabs " + std::to_string(aJobType) + " " + std::to_string(aJobID) + " " +
                     std::to_string(aNewItems));
    }
    // Announcements are kept apart from the recorded calls and wake nobody, so WaitFor cannot wait
    // for them. Tests read them after a drain.
    void Announce(const QString& aTitle, const QString& aMsgText, uint32_t aColor, uint8_t) override {
        const std::lock_guard guard(FLock);
        FAnnouncements.push_back({aTitle, aMsgText, aColor});
    }
    // Fixed words for the three texts the tests compare. Any other number comes back as "text N",
    // so an unexpected message names itself in the failure.
    QString Text(int32_t aIndex) override {
        switch (aIndex) {
        case 761:
            return QStringLiteral("Error processing the feed.");
        case 762:
            return QStringLiteral("new items.");
        case 1262:
            return QStringLiteral("New version available !");
        default:
            return QStringLiteral("text %1").arg(aIndex);
        }
    }
    void SetLastTLDCheck(TDateTime aValue) override {
        const std::lock_guard guard(FLock);
        FLastTLDCheck = aValue;
    }
    void SetLastVersionCheck(TDateTime aValue) override {
        const std::lock_guard guard(FLock);
        FLastVersionCheck = aValue;
    }
    void DictionaryInstalled() override { (void)Record("dictionaries"); }
    // Only the feed subscription in FLiveSubscription exists; for any other type or number the
    // answer is no.
    bool JobTargetExists(uint8_t aJobType, int32_t aID) override {
        const std::lock_guard guard(FLock);
        return aJobType == J::JobFeed && aID == FLiveSubscription;
    }

    // The lock is released before the waiters are woken, so a woken test can take it at once. The
    // constant true lets the Load methods return this call's result directly.
    bool Record(const std::string& aCall) {
        {
            const std::lock_guard guard(FLock);
            FCalls.push_back(aCall);
        }
        FChanged.notify_all();
        return true;
    }
    // Waits until aCall was recorded aTimes times; the limit only keeps a broken test from hanging.
    bool WaitFor(const std::string& aCall, size_t aTimes = 1) {
        std::unique_lock guard(FLock);
        return FChanged.wait_for(guard, 30s, [&] { return CountLocked(aCall) >= aTimes; });
    }
    size_t Count(const std::string& aCall) {
        const std::lock_guard guard(FLock);
        return CountLocked(aCall);
    }
    // An empty string means that nothing was recorded yet.
    std::string FirstCall() {
        const std::lock_guard guard(FLock);
        return FCalls.empty() ? std::string() : FCalls.front();
    }
    std::thread::id PreparedOn() {
        const std::lock_guard guard(FLock);
        return FPreparedOn;
    }
    // Returns a copy, so a test can look through it without the lock while the scheduler's thread
    // may still add to the original.
    std::vector<TAnnouncement> Announcements() {
        const std::lock_guard guard(FLock);
        return FAnnouncements;
    }
    void SetResult(uint8_t aJobType, uint32_t aResourceID24, const TJobResult& aResult) {
        const std::lock_guard guard(FLock);
        FResults[{aJobType, aResourceID24}] = aResult;
    }

    // Open to the tests, which set and read the stamps below directly. They must hold this lock
    // while they do, since the scheduler's thread uses the same members.
    std::mutex FLock;
    std::map<int32_t, TDateTime> FLastMailChecks;
    TDateTime FLastTLDCheck = 0;
    TDateTime FLastVersionCheck = 0;
    int32_t FLiveSubscription = 0;

private:
    // The caller must already hold FLock. It is not taken here because WaitFor calls this from its
    // wait condition, with the lock held.
    size_t CountLocked(const std::string& aCall) const {
        size_t n = 0;
        for (const std::string& call : FCalls)
            n += call == aCall ? 1 : 0;
        return n;
    }

    std::condition_variable FChanged;
    std::vector<std::string> FCalls;
    std::vector<TAnnouncement> FAnnouncements;
    std::thread::id FPreparedOn;
    // Keyed by job type and the low 24 bits of the resource number, so the same number under two
    // types stands for two results.
    std::map<std::pair<uint8_t, uint32_t>, TJobResult> FResults;
};

// Each test gets a running scheduler thread of its own. A test moves the fake clock, posts a
// message and then either waits for a recorded call or drains the queue, after which the absence
// of a call can be checked too.
class JobSchedulerThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scheduler = std::make_unique<TJobSchedulerThread>(Services, Clock, 0);
        Scheduler->Start();
        // Waits until the thread reports that it is ready, so that no test posts to it too early.
        ASSERT_TRUE(Scheduler->WaitReady(plat::INFINITE));
    }
    // The scheduler goes first, while the services and the clock it was given still exist.
    void TearDown() override { Scheduler.reset(); }

    // A completion as an element posts it, then a drain.
    void Complete(uint8_t aJobType, uint32_t aResourceID, int32_t aJobID) {
        // The job type and the resource number travel packed in one parameter and the job's number
        // in the other. A failed assertion here leaves only this helper, not the test that called
        // it.
        ASSERT_TRUE(Scheduler->Post(TJobSchedulerThread::JobFinishedMsg,
                                    TJobSchedulerThread::FinishedParam(aJobType, aResourceID), aJobID));
        Drain();
    }
    // A heartbeat, then the completion of a time query nobody made, whose freeing shows that the
    // scheduler has handled everything posted before it (its queue is first in, first out).
    void Drain() {
        // The heartbeat makes the scheduler look for due jobs at the clock's present time.
        ASSERT_TRUE(Scheduler->Post(TJobSchedulerThread::HeartbeatMsg));
        // Marker grows with each drain, so each barrier waits for a "free" entry of its own; the
        // first is 0xF00001, recorded as "free 7 15728641". The numbers fit into 24 bits and lie
        // far above those the tests give to their own elements.
        const uint32_t barrier = 0xF00000 + static_cast<uint32_t>(++Marker);
        ASSERT_TRUE(Scheduler->Post(TJobSchedulerThread::JobFinishedMsg,
                                    TJobSchedulerThread::FinishedParam(J::JobTime, barrier), 0));
        ASSERT_TRUE(Services.WaitFor("free 7 " + std::to_string(barrier)));
    }

    // Clock and Services are declared before Scheduler and so destroyed after it, as the scheduler
    // works with both.
    TFakeJobClock Clock;
    TRecordingJobServices Services;
    std::unique_ptr<TJobSchedulerThread> Scheduler;
    int32_t Marker = 0;
};

TEST_F(JobSchedulerThreadTest, AFeedJobRunsWhenAddedAndThenEveryInterval) {
    // Neither the clock nor a heartbeat is needed for the first run: adding the job is enough.
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(7, 30 * 60000, J::JobFeed));
    ASSERT_TRUE(Services.WaitFor("feed 7"));
    // One millisecond short of the interval.
    Clock.Advance(30 * 60000 - 1);
    // The drain is what makes the count below final. Without it a wrong second run might simply
    // not have been recorded yet.
    Drain();
    EXPECT_EQ(Services.Count("feed 7"), 1u) << "not yet due";
    Clock.Advance(1);
    ASSERT_TRUE(Scheduler->Post(TJobSchedulerThread::HeartbeatMsg));
    EXPECT_TRUE(Services.WaitFor("feed 7", 2));
}

// The work on files the services do at start waits for the disk: the thread that started the
// scheduler (the GUI thread) does not do it.
TEST_F(JobSchedulerThreadTest, TheServicesArePreparedOnceOnTheSchedulersOwnThreadBeforeAnyJob) {
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(7, 30 * 60000, J::JobFeed));
    ASSERT_TRUE(Services.WaitFor("feed 7"));
    // Gives a second preparation time to appear before the calls are counted.
    Drain();
    EXPECT_EQ(Services.Count("prepare"), 1u);
    EXPECT_EQ(Services.FirstCall(), "prepare");
    EXPECT_NE(Services.PreparedOn(), std::this_thread::get_id());
    // A default thread id belongs to no thread. Without this check the one above would also hold
    // if the preparation had never stored an id.
    EXPECT_NE(Services.PreparedOn(), std::thread::id());
}

TEST_F(JobSchedulerThreadTest, AMailAccountIsNotCheckedWithinFiveMinutesOfItsLastCheck) {
    {
        // The scheduler's thread is already running, so even these starting values are written
        // under the lock.
        const std::lock_guard guard(Services.FLock);
        // Times are counted in days, so a number of seconds is divided by 86400. With a limit of
        // 300 seconds, 200 falls inside it and 301 just outside.
        Services.FLastMailChecks[1] = Clock.UTCNow() - 200.0 / 86400;
        Services.FLastMailChecks[2] = Clock.UTCNow() - 301.0 / 86400;
    }
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(1, 600000, J::JobMail));
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(2, 600000, J::JobMail));
    ASSERT_TRUE(Services.WaitFor("mail 2"));
    // Waiting for account 2 shows that checks do happen; the drain then makes sure that account 1
    // has been dealt with as well before its count is taken as 0.
    Drain();
    EXPECT_EQ(Services.Count("mail 1"), 0u);
}

TEST_F(JobSchedulerThreadTest, OneShotJobsRunOnceAndSetUpJobsFollowTheirSetting) {
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(1, 15000, J::JobPublicSuffixList));
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(8, 36000, J::JobSetUpPhishing));
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(9, 60000, J::JobSetUpSafeBrowsing));
    // One step of a minute passes all three delays, 15000, 36000 and 60000, so a single heartbeat
    // finds all three jobs due.
    Clock.Advance(60000);
    Drain();
    EXPECT_EQ(Services.Count("tld 1"), 1u);
    EXPECT_EQ(Services.Count("setup 13"), 0u) << "the phishing list is off";
    EXPECT_EQ(Services.Count("setup 14"), 1u);
    EXPECT_FALSE(Scheduler->JobExists(1, J::JobPublicSuffixList));
    // A further minute would bring the list job back if it were recurring; its count has to stay
    // at 1.
    Clock.Advance(60000);
    Drain();
    EXPECT_EQ(Services.Count("tld 1"), 1u);
}

TEST_F(JobSchedulerThreadTest, FeedCompletionsAnnounceFreeAndRefreshTheTabs) {
    // The announced text depends on the status. A download error shows the response text, or text
    // 761 if there is none; a processing error shows 761 and ignores the response; success shows
    // the number of new items before text 762, and nothing when that number is 0.
    struct {
        const char* Name;
        uint8_t Status;
        QString ResponseText;
        uint32_t NewItems;
        QString Expected; // empty: no announcement
    } const cases[] = {
        {.Name = "DownloadErrorWithText",
         .Status = TResourceElement::DOWNLOAD_ERROR,
         .ResponseText = QStringLiteral("HTTP 503"),
         .NewItems = 0,
         .Expected = QStringLiteral("HTTP 503")},
        {.Name = "DownloadErrorWithoutText",
         .Status = TResourceElement::DOWNLOAD_ERROR,
         .ResponseText = {},
         .NewItems = 0,
         .Expected = QStringLiteral("Error processing the feed.")},
        {.Name = "ProcessingError",
         .Status = TResourceElement::PROCESSING_ERROR,
         .ResponseText = QStringLiteral("ignored"),
         .NewItems = 0,
         .Expected = QStringLiteral("Error processing the feed.")},
        {.Name = "ThreeNewItems",
         .Status = TResourceElement::OK,
         .ResponseText = {},
         .NewItems = 3,
         .Expected = QStringLiteral("3 new items.")},
        {.Name = "NothingNew",
         .Status = TResourceElement::OK,
         .ResponseText = {},
         .NewItems = 0,
         .Expected = {}},
    };
    uint32_t resource = 0x1000000; // beyond 24 bits: matched by its low bits
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new number for each row, so that exactly one "free" entry belongs to it. The first row
        // posts 0x1000001, while its result is stored and freed under 1.
        ++resource;
        TJobResult result;
        result.Status = c.Status;
        result.ResponseText = c.ResponseText;
        result.NewItems = c.NewItems;
        result.Name = QStringLiteral("Planet");
        result.Color = 0x123456;
        Services.SetResult(J::JobFeed, resource & 0xFFFFFF, result);
        const size_t before = Services.Announcements().size();
        const std::string tabs = "tabs 1 42 " + std::to_string(c.NewItems);
        // Four rows have no new items and so share the text "tabs 1 42 0". Only the difference
        // from this earlier count tells whether the present row refreshed the tabs.
        const size_t tabsBefore = Services.Count(tabs);
        Complete(J::JobFeed, resource, 42);
        const auto announcements = Services.Announcements();
        const std::string resourceText = std::to_string(resource & 0xFFFFFF);
        EXPECT_EQ(Services.Count("free 1 " + resourceText), 1u);
        EXPECT_EQ(Services.Count(tabs), tabsBefore + 1);
        if (c.Expected.isEmpty()) {
            EXPECT_EQ(announcements.size(), before);
            // Leaves before the checks on the last announcement, which would still be that of an
            // earlier row.
            continue;
        }
        // Has to hold before back() is called, which is undefined on an empty vector.
        ASSERT_EQ(announcements.size(), before + 1);
        EXPECT_EQ(announcements.back().Title, QStringLiteral("Planet"));
        EXPECT_EQ(announcements.back().Text, c.Expected);
        EXPECT_EQ(announcements.back().Color, 0x123456u);
    }
}

TEST_F(JobSchedulerThreadTest, ACompletionForAMissingElementStillFreesAndRefreshes) {
    // No result was stored for 77, so the services report the element as missing. The job's number
    // 5 still reaches the tabs because it came with the message, and the number of new items falls
    // back to 0.
    Complete(J::JobFeed, 77, 5);
    EXPECT_EQ(Services.Count("free 1 77"), 1u);
    EXPECT_EQ(Services.Count("tabs 1 5 0"), 1u);
    EXPECT_TRUE(Services.Announcements().empty());
}

TEST_F(JobSchedulerThreadTest, StampsMoveOnlyWhenTheJobSucceeded) {
    // Moving the stamp and announcing are independent: a newer version does both, a refused mail
    // check only announces, a fetched list only moves the stamp. In the rows with Found false no
    // result is stored, so their Status is not used.
    struct {
        const char* Name;
        uint8_t JobType;
        uint8_t Status;
        bool Found;
        bool NewVersion;
        bool StampMoves;
        bool Announced;
    } const cases[] = {
        {"ListFetched", J::JobPublicSuffixList, TResourceElement::OK, true, false, true, false},
        {"ListFailed", J::JobPublicSuffixList, TResourceElement::DOWNLOAD_ERROR, true, false, false, false},
        {"ListElementGone", J::JobPublicSuffixList, TResourceElement::OK, false, false, false, false},
        {"VersionNewer", J::JobVersion, TResourceElement::OK, true, true, true, true},
        {"VersionSame", J::JobVersion, TResourceElement::OK, true, false, true, false},
        {"VersionUnreadable", J::JobVersion, TResourceElement::PROCESSING_ERROR, true, false, false, false},
        {"MailChecked", J::JobMail, TResourceElement::OK, true, false, true, false},
        {"MailRefused", J::JobMail, TResourceElement::DOWNLOAD_ERROR, true, false, false, true},
        {"MailElementGone", J::JobMail, TResourceElement::OK, false, false, false, false},
    };
    uint32_t resource = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            // The block ends before the completion is posted. With the lock still held, the
            // services would block on the scheduler's thread and the wait inside Complete would
            // block as well.
            const std::lock_guard guard(Services.FLock);
            Services.FLastTLDCheck = 0;
            Services.FLastVersionCheck = 0;
            Services.FLastMailChecks[1] = 0;
        }
        ++resource;
        if (c.Found) {
            TJobResult result;
            result.Status = c.Status;
            // Contents are present only for a successful row, so no failed row claims to have any.
            result.HasContents = c.Status == TResourceElement::OK;
            result.NewVersionAvailable = c.NewVersion;
            Services.SetResult(c.JobType, resource, result);
        }
        const size_t before = Services.Announcements().size();
        // Gives each row a time of its own, so a stamp that moved has to carry this row's time and
        // not an earlier one.
        Clock.Advance(1000);
        Complete(c.JobType, resource, 1);
        EXPECT_EQ(Services.Announcements().size(), before + (c.Announced ? 1 : 0));
        // Taken only now, because Complete and Announcements both lock FLock themselves.
        const std::lock_guard guard(Services.FLock);
        // Each job type has its own stamp. Mail keeps one per account, here account 1, which is
        // the job number passed to Complete.
        const TDateTime stamp = c.JobType == J::JobPublicSuffixList ? Services.FLastTLDCheck
                                : c.JobType == J::JobVersion        ? Services.FLastVersionCheck
                                                                    : Services.FLastMailChecks[1];
        // The stamp was reset to 0 at the start of the row, so 0 means that it was not touched.
        EXPECT_EQ(stamp, c.StampMoves ? Clock.UTCNow() : 0);
    }
}

TEST_F(JobSchedulerThreadTest, OnlyAnUnpackedDictionarySendsTheSpellCheckerLooking) {
    // Searches is the number of new "dictionaries" entries a completion should add; only a result
    // that was found with status OK adds one.
    struct TCase {
        const char* Name;
        bool Found;
        uint8_t Status;
        size_t Searches;
    };
    const TCase cases[] = {
        {.Name = "unpacked", .Found = true, .Status = TResourceElement::OK, .Searches = 1},
        {.Name = "refused archive",
         .Found = true,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Searches = 0},
        {.Name = "not fetched", .Found = true, .Status = TResourceElement::DOWNLOAD_ERROR, .Searches = 0},
        {.Name = "element gone", .Found = false, .Status = TResourceElement::OK, .Searches = 0},
    };
    uint32_t resource = 200;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ++resource;
        // Without a stored result the completion meets a missing element, which must not start a
        // search but is still freed.
        if (c.Found) {
            TJobResult result;
            result.Status = c.Status;
            Services.SetResult(J::JobDictionary, resource, result);
        }
        // Recorded calls add up over the rows, so each row is judged by the difference.
        const size_t before = Services.Count("dictionaries");
        Complete(J::JobDictionary, resource, 3);
        EXPECT_EQ(Services.Count("dictionaries"), before + c.Searches);
        EXPECT_EQ(Services.Count("free 6 " + std::to_string(resource)), 1u)
            << "the request is freed either way";
    }
}

TEST_F(JobSchedulerThreadTest, PruningDropsFeedJobsOfDeletedSubscriptionsOnly) {
    {
        const std::lock_guard guard(Services.FLock);
        // Feed 2 becomes the only target that exists before any job is added.
        Services.FLiveSubscription = 2;
    }
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(1, 60000, J::JobFeed));
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(2, 60000, J::JobFeed));
    // Shares its number with the feed job that is pruned, so the test also shows that number and
    // type together decide what goes.
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(1, 15000, J::JobPublicSuffixList));
    ASSERT_TRUE(Scheduler->AddJobSchedulerItem(3, 600000, J::JobMail));
    // The services answer no for each job here but feed 2. The list job stays all the same, so
    // that answer does not decide over its type, while the mail job without an account goes.
    ASSERT_TRUE(Scheduler->Post(TJobSchedulerThread::PruneJobsMsg));
    Drain();
    EXPECT_FALSE(Scheduler->JobExists(1, J::JobFeed));
    EXPECT_TRUE(Scheduler->JobExists(2, J::JobFeed));
    EXPECT_TRUE(Scheduler->JobExists(1, J::JobPublicSuffixList));
    EXPECT_FALSE(Scheduler->JobExists(3, J::JobMail)) << "no such account";
}

} // namespace
