// Where stacked announcer pop-ups go and how tall they are.
#include "broker/announcer/AnnouncerPlacement.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Handed to NextPosition as the life of a pop-up; the gaps in the cases are built around it.
constexpr uint32_t kLife = 5000;

struct TPlacementCase {
    const char* Name;
    // The tick of each pop-up, in order.
    std::vector<uint32_t> Ticks;
    std::vector<int32_t> Positions;
};

// There are ten slots, 0 to 9, and then 0 again. A gap must be longer than a life to restart the
// stack: 400 to 5401 is 5001 and restarts, 100 to 5100 is exactly 5000 and does not. Gaps hold
// across the wrap of the 32-bit tick: 0xFFFFFFF0 to 0x10 is 32 ms.
const TPlacementCase kPlacementCases[] = {
    {.Name = "ElevenInQuickSuccessionWrapAfterSlotNine",
     .Ticks = {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110},
     .Positions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
    {.Name = "AQuietSpellLongerThanALifeStartsAgainAtZero",
     .Ticks = {100, 200, 300, 400, 400 + kLife + 1},
     .Positions = {0, 1, 2, 3, 0}},
    {.Name = "ExactlyOneLifeLaterStillStacks", .Ticks = {100, 100 + kLife}, .Positions = {0, 1}},
    {.Name = "ATickCountThatWrappedStillStacks",
     .Ticks = {0xFFFFFF00u, 0xFFFFFFF0u, 0x10u},
     .Positions = {0, 1, 2}},
    {.Name = "AQuietSpellAcrossTheWrapStartsAgain",
     .Ticks = {0xFFFFFF00u, 0xFFFFFFF0u, kLife + 0x100u},
     .Positions = {0, 1, 0}},
};

class AnnouncerPlacementTest : public ::testing::TestWithParam<TPlacementCase> {};

TEST_P(AnnouncerPlacementTest, PositionsFollowTheStack) {
    const TPlacementCase& c = GetParam();
    // One object takes all ticks of a case in order, since each position depends on the calls
    // before it.
    TAnnouncerPlacement placement;
    std::vector<int32_t> positions;
    for (const uint32_t tick : c.Ticks)
        positions.push_back(placement.NextPosition(tick, kLife));
    EXPECT_EQ(positions, c.Positions);
}

INSTANTIATE_TEST_SUITE_P(Announcer, AnnouncerPlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

TEST(AnnouncerPlacement, IdentifiersCountFromOne) {
    TAnnouncerPlacement placement;
    EXPECT_EQ(placement.NextID(), 1u);
    EXPECT_EQ(placement.NextID(), 2u);
}

struct THeightCase {
    const char* Name;
    int32_t Lines;
    int32_t LineHeight;
    int32_t Height;
};

// A line counts as at least 22 high, and a gap of 3 lies above, below and between lines. Two lines
// of 16 give 2 * 22 + 3 * 3 = 53, two of 30 give 60 + 9 = 69, and no lines leave the single gap of
// 3.
const THeightCase kHeightCases[] = {
    {.Name = "ShortLinesTakeTheMinimumHeight", .Lines = 2, .LineHeight = 16, .Height = 53},
    {.Name = "TallLinesKeepTheirHeight", .Lines = 2, .LineHeight = 30, .Height = 69},
    {.Name = "TheMinimumItselfIsKept", .Lines = 1, .LineHeight = 22, .Height = 28},
    {.Name = "NoLinesLeavesOneGap", .Lines = 0, .LineHeight = 30, .Height = 3},
};

TEST(AnnouncerPlacement, HeightCountsGapsAndLines) {
    for (const THeightCase& c : kHeightCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TAnnouncerPlacement::PopupHeight(c.Lines, c.LineHeight), c.Height);
    }
}

} // namespace
