// The scheduler's job list with a clock moved by hand: numbering, due jobs and pruning.
#include <vector>

#include <gtest/gtest.h>

#include "broker/jobs/JobList.h"

namespace {

using J = TJobSchedulerItem;
// Starting point in milliseconds. The list is told the time in each call, so the tests move
// through hours without waiting.
constexpr uint64_t T0 = 500000;

// Asking changes the list: TakeDue moves a recurring job on to its next time and drops a one-shot
// job. A second call with the same time therefore does not return the same jobs.
std::vector<int32_t> DueIDs(TJobList& aList, uint64_t aNowMs) {
    std::vector<int32_t> ids;
    for (const TJobList::TDueJob& job : aList.TakeDue(aNowMs))
        ids.push_back(job.ID);
    return ids;
}

TEST(JobList, TheNextFreeNumberFollowsTheLargestOfItsType) {
    // The Existing numbers are all added as JobSafeBrowsingLists, whatever Type says. So 7 does
    // not count for JobThreatLookup, which starts at 1, while 1 and 4 lead to 5 and the gap at 2
    // and 3 is not filled.
    struct {
        const char* Name;
        std::vector<int32_t> Existing;
        uint8_t Type;
        int32_t Expected;
    } const cases[] = {
        {.Name = "AfterOneAndFour", .Existing = {1, 4}, .Type = J::JobSafeBrowsingLists, .Expected = 5},
        {.Name = "NoneOfTheType", .Existing = {7}, .Type = J::JobThreatLookup, .Expected = 1},
        {.Name = "OtherTypesDoNotCount", .Existing = {}, .Type = J::JobSafeBrowsingLists, .Expected = 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TJobList list;
        for (const int32_t id : c.Existing)
            ASSERT_TRUE(list.Add(id, 1000, J::JobSafeBrowsingLists, T0));
        // Starts at 0, which no row expects, so a number that was never written back is noticed.
        int32_t id = 0;
        ASSERT_TRUE(list.Add(TJobList::NextFreeID, 1000, c.Type, T0, &id));
        EXPECT_EQ(id, c.Expected);
        EXPECT_TRUE(list.Exists(c.Expected, c.Type));
    }
}

TEST(JobList, AddingAnExistingJobChangesOrRemovesIt) {
    // Add serves three purposes, depending on whether the job exists and whether the interval is
    // 0. Its result tells whether the call had something to do or keep, so removing twice gives
    // true and then false.
    TJobList list;
    ASSERT_TRUE(list.Add(3, 60000, J::JobFeed, T0));
    EXPECT_TRUE(list.Add(3, 60000, J::JobFeed, T0)) << "same interval";
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(list.Add(3, 0, J::JobFeed, T0)) << "a zero interval removes";
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Add(3, 0, J::JobFeed, T0)) << "nothing to remove, nothing to add";
    EXPECT_FALSE(list.Add(0, 1000, J::JobFeed, T0)) << "a job numbered 0 could never be removed";
    EXPECT_FALSE(list.Remove(0, J::JobFeed));
    ASSERT_TRUE(list.Add(3, 60000, J::JobFeed, T0));
    EXPECT_FALSE(list.Remove(3, J::JobMail)) << "found by number and type";
    EXPECT_TRUE(list.Remove(3, J::JobFeed));
}

TEST(JobList, RecurringJobsRunAtOnceThenEveryInterval) {
    TJobList list;
    ASSERT_TRUE(list.Add(1, 1800000, J::JobFeed, T0));
    // The time is inclusive: after the run at T0 the next falls exactly on T0 + 1800000, and one
    // millisecond earlier gives nothing.
    EXPECT_EQ(DueIDs(list, T0), std::vector<int32_t>({1})) << "right after it was added";
    EXPECT_TRUE(DueIDs(list, T0 + 1799999).empty());
    EXPECT_EQ(DueIDs(list, T0 + 1800000), std::vector<int32_t>({1}));
    EXPECT_TRUE(DueIDs(list, T0 + 1800001).empty());
    EXPECT_EQ(list.Count(), 1);
}

TEST(JobList, OneShotJobsRunOnceAfterTheirDelayAndGo) {
    TJobList list;
    ASSERT_TRUE(list.Add(1, 15000, J::JobPublicSuffixList, T0));
    ASSERT_TRUE(list.Add(2, 30000, J::JobVersion, T0));
    EXPECT_TRUE(DueIDs(list, T0 + 14999).empty());
    EXPECT_EQ(DueIDs(list, T0 + 15000), std::vector<int32_t>({1}));
    EXPECT_FALSE(list.Exists(1, J::JobPublicSuffixList));
    // Asked ten seconds late, the job due at T0 + 30000 is still handed out, once.
    EXPECT_EQ(DueIDs(list, T0 + 40000), std::vector<int32_t>({2}));
    EXPECT_EQ(list.Count(), 0);
}

TEST(JobList, ANewIntervalRestartsTheJobAtOnce) {
    TJobList list;
    ASSERT_TRUE(list.Add(1, 15000, J::JobVersion, T0));
    // A one-shot job normally waits for its delay, but a changed interval makes it due at the
    // moment of the update, here T0 + 10.
    ASSERT_TRUE(list.Update(1, 20000, J::JobVersion, T0 + 10));
    EXPECT_EQ(DueIDs(list, T0 + 10), std::vector<int32_t>({1}));
    EXPECT_EQ(list.Count(), 0) << "a one-shot job runs and goes";

    ASSERT_TRUE(list.Add(4, 60000, J::JobMail, T0));
    (void)list.TakeDue(T0);
    // The first run was taken at T0. An unchanged interval succeeds without restarting the job, so
    // nothing is due five milliseconds later.
    ASSERT_TRUE(list.Update(4, 60000, J::JobMail, T0 + 5)) << "unchanged interval";
    EXPECT_TRUE(DueIDs(list, T0 + 5).empty());
}

TEST(JobList, DictionaryJobsAreNeverTimed) {
    TJobList list;
    ASSERT_TRUE(list.Add(2, 10, J::JobDictionary, T0));
    EXPECT_TRUE(DueIDs(list, T0 + 100000).empty());
    uint64_t due = 0;
    // The job is in the list but has no time, so NextDue reports false as it would for an empty
    // list.
    EXPECT_FALSE(list.NextDue(due));
}

TEST(JobList, PruningAsksFromTheLastJobToTheFirst) {
    TJobList list;
    ASSERT_TRUE(list.Add(1, 1000, J::JobFeed, T0));
    ASSERT_TRUE(list.Add(2, 1000, J::JobFeed, T0));
    ASSERT_TRUE(list.Add(1, 15000, J::JobPublicSuffixList, T0));
    std::vector<int32_t> asked;
    // Returning true keeps a job. The jobs were added as feed 1, feed 2 and list 1, so the two 1s
    // in the expected order are different jobs, and only feed 2 is dropped.
    list.Prune([&](const TJobSchedulerItem& aJob) {
        asked.push_back(aJob.ID());
        return aJob.ItemType() != J::JobFeed || aJob.ID() != 2;
    });
    EXPECT_EQ(asked, std::vector<int32_t>({1, 2, 1}));
    EXPECT_FALSE(list.Exists(2, J::JobFeed));
    EXPECT_TRUE(list.Exists(1, J::JobFeed));
    EXPECT_TRUE(list.Exists(1, J::JobPublicSuffixList));
}

} // namespace
