/*
 * Checks how an animation's elapsed time selects a frame and how the delays behind that choice are
 * clamped. A delay missing from the list counts as the shortest one.
 */
#include "core/images/ImageResource.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

struct TFrameAtCase {
    int64_t Elapsed;
    int32_t Frame;
};

TEST(ImageAnimation, FrameIndexFollowsTheClampedDelays) {
    // Shown for 100, 30 (from 20), 10000 (from 20000) and 30 (no delay given) ms: a cycle of 10160.
    const std::vector<uint32_t> delays {100, 20, 20000};
    const std::vector<TFrameAtCase> cases {
        {-5, 0},
        {0, 0},
        {99, 0},
        {100, 1},
        {129, 1},
        {130, 2},
        {10129, 2},
        {10130, 3},
        {10159, 3},
        {10160, 0},
        {10160 * 1000 + 100, 1},
    };
    // The last time is 1000 full cycles plus 100 ms, so it lands where 100 does, on frame 1.
    for (const TFrameAtCase& c : cases)
        EXPECT_EQ(AnimationFrameIndex(delays, 4, c.Elapsed), c.Frame) << c.Elapsed;
    // Without frames there is no index to give.
    EXPECT_EQ(AnimationFrameIndex(delays, 0, 50), -1);
    EXPECT_EQ(AnimationFrameIndex(delays, 1, 500), 0);
}

TEST(ImageAnimation, DelaysAreHeldBetween30MsAnd10Seconds) {
    const std::vector<uint32_t> delays {0, 2, 30, 500, 10000, 20000};
    // One entry longer than delays: index 6 lies past the list and expects 30.
    const std::vector<uint32_t> expected {30, 30, 30, 500, 10000, 10000, 30};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(ClampedFrameDelay(delays, i), expected[i]) << i;
}

} // namespace
