/*
 * Feeds one progress counter a row of byte counts out of 1000 and checks which calls give a new
 * percentage and which give -1. The rows build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include "broker/fetch/ProgressSteps.h"

namespace {

TEST(ProgressSteps, ReportsOnlyRisesOfTenPointsOrMoreRoundedHalfUp) {
    struct TCase {
        const char* Name;
        int64_t Written;
        int32_t Reported;
    };
    // One sequence of calls on 1000 bytes.
    const TCase steps[] = {
        {.Name = "nothing yet", .Written = 0, .Reported = -1},
        {.Name = "9.4 rounds to 9", .Written = 94, .Reported = -1},
        {.Name = "9.5 rounds to 10", .Written = 95, .Reported = 10},
        {.Name = "same value again", .Written = 96, .Reported = -1},
        {.Name = "19 is less than ten more", .Written = 190, .Reported = -1},
        {.Name = "a leap", .Written = 555, .Reported = 56},
        {.Name = "going back", .Written = 100, .Reported = -1},
        {.Name = "all", .Written = 1000, .Reported = 100},
        {.Name = "all again", .Written = 1000, .Reported = -1},
    };
    // One object serves all the rows, so each is judged against the last value reported: after 10,
    // a count of 190 gives 19, nine more, and stays silent.
    TProgressSteps progress;
    for (const TCase& c : steps) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(progress.Next(c.Written, 1000), c.Reported);
    }
    EXPECT_EQ(TProgressSteps().Next(5, 0), -1) << "an empty message has no percentage";
}

} // namespace
