// The zoom of a browser in steps, by five percent and set directly, against a level store that
// converts as the runtime does, so that the rounding of real levels is part of every case.

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/cef/ChromiumZoom.h"

namespace {

using plat::TChromiumZoom;

// A browser's zoom as a level, kept as a zoom factor the way Qt WebEngine keeps it.
class TLevelStore {
public:
    // The level is the logarithm of the factor to base 1.2: factor 1 gives level 0 and factor 1.2
    // gives level 1. Because of the division of two logarithms, a factor such as 1.1 need not come
    // back exactly.
    [[nodiscard]] double Level() const { return std::log(FFactor) / std::log(1.2); }
    // Inverse of Level(). Only the factor is kept, so a level that is set and read again has gone
    // through pow and log, and may differ in its last digits.
    void Apply(double aLevel) { FFactor = std::pow(1.2, aLevel); }

private:
    double FFactor {1};
};

// One case: Before brings a fresh zoom into its starting state, and Act makes the one call under
// test. Reported is compared twice, with what Act returns and with the percentage read afterwards,
// so a call that is ignored has to report the unchanged zoom.
struct TZoomRow {
    const char* Name;
    std::function<void(TChromiumZoom&)> Before;
    std::function<double(TChromiumZoom&)> Act;
    double Reported;
    // Steps 0 to 15 are table entries; 16 is expected when the percentage matches none of them.
    uint8_t Step;
};

// Keeps three decimals, so that 110.00000000000001 becomes 110 and can be compared with EXPECT_EQ.
// A deviation of 0.001 or more still shows.
double Rounded(double aPct) {
    return std::round(aPct * 1000) / 1000;
}

TEST(ChromiumZoom, StepsPercentagesAndLevelsMoveTheZoomAsTheTableSays) {
    // The rows fix these table entries: 25 at step 0, 75 at 4, 90 at 5, 100 at 6, 110 at 7, 400 at
    // 14 and 500 at 15. So 80 lies between steps 4 and 5, and stepping from it lands on 90 or 75.
    // Steps by five percent are clamped: 498 + 5 gives 500, not 503, and 27 - 5 gives 25, not 22.
    // SetPct(600) is ignored instead of clamped.
    const TZoomRow rows[] = {
        {.Name = "StartsAtTheDefaultStep",
         .Before = [](TChromiumZoom&) {},
         .Act = [](TChromiumZoom& z) { return z.Pct(); },
         .Reported = 100,
         .Step = 6},
        {.Name = "StepUpFromTheDefault",
         .Before = [](TChromiumZoom&) {},
         .Act = [](TChromiumZoom& z) { return z.UpdateStep(true); },
         .Reported = 110,
         .Step = 7},
        {.Name = "StepUpAtTheLastStepChangesNothing",
         .Before = [](TChromiumZoom& z) { z.SetStep(15); },
         .Act = [](TChromiumZoom& z) { return z.UpdateStep(true); },
         .Reported = 500,
         .Step = 15},
        {.Name = "StepDownAtTheFirstStepChangesNothing",
         .Before = [](TChromiumZoom& z) { z.SetStep(0); },
         .Act = [](TChromiumZoom& z) { return z.UpdateStep(false); },
         .Reported = 25,
         .Step = 0},
        {.Name = "FivePercentMoreStopsAtTheTop",
         .Before = [](TChromiumZoom& z) { z.SetPct(498); },
         .Act = [](TChromiumZoom& z) { return z.UpdatePct(true); },
         .Reported = 500,
         .Step = 15},
        {.Name = "FivePercentLessStopsAtTheBottom",
         .Before = [](TChromiumZoom& z) { z.SetPct(27); },
         .Act = [](TChromiumZoom& z) { return z.UpdatePct(false); },
         .Reported = 25,
         .Step = 0},
        {.Name = "APercentageBeyondTheTableIsIgnored",
         .Before = [](TChromiumZoom&) {},
         .Act = [](TChromiumZoom& z) { return z.SetPct(600); },
         .Reported = 100,
         .Step = 6},
        {.Name = "APercentageOffTheTableLeavesTheStepUnknown",
         .Before = [](TChromiumZoom&) {},
         .Act = [](TChromiumZoom& z) { return z.SetPct(80); },
         .Reported = 80,
         .Step = 16},
        {.Name = "StepUpFromOffTheTableGoesToTheNextEntryAbove",
         .Before = [](TChromiumZoom& z) { z.SetPct(80); },
         .Act = [](TChromiumZoom& z) { return z.UpdateStep(true); },
         .Reported = 90,
         .Step = 5},
        {.Name = "StepDownFromOffTheTableGoesToTheNextEntryBelow",
         .Before = [](TChromiumZoom& z) { z.SetPct(80); },
         .Act = [](TChromiumZoom& z) { return z.UpdateStep(false); },
         .Reported = 75,
         .Step = 4},
        {.Name = "StepUpFromBelowTheTableGoesToItsFirstEntry",
         .Before = [](TChromiumZoom& z) { z.SetLevel(TChromiumZoom::LevelOfPct(20)); },
         .Act = [](TChromiumZoom& z) { return z.UpdateStep(true); },
         .Reported = 25,
         .Step = 0},
        {.Name = "StepDownFromBelowTheTableChangesNothing",
         .Before = [](TChromiumZoom& z) { z.SetLevel(TChromiumZoom::LevelOfPct(20)); },
         .Act = [](TChromiumZoom& z) { return z.UpdateStep(false); },
         .Reported = 20,
         .Step = 16},
        {.Name = "AStepBeyondTheTableIsIgnored",
         .Before = [](TChromiumZoom&) {},
         .Act = [](TChromiumZoom& z) { return z.SetStep(16); },
         .Reported = 100,
         .Step = 6},
        {.Name = "ALevelOfZeroIsTheDefaultStep",
         .Before = [](TChromiumZoom& z) { z.SetStep(3); },
         .Act = [](TChromiumZoom& z) { return z.SetLevel(0); },
         .Reported = 100,
         .Step = 6},
        // 110 % read back through a level is 110.00000000000001: still the table's entry, so the
        // next step down leaves it.
        {.Name = "ATablePercentageThatComesBackRoundedKeepsItsStep",
         .Before = [](TChromiumZoom& z) { z.SetPct(110); },
         .Act = [](TChromiumZoom& z) { return z.UpdateStep(false); },
         .Reported = 100,
         .Step = 6},
        {.Name = "TheLastEntryComesBackRoundedAndStepsDown",
         .Before = [](TChromiumZoom& z) { z.SetPct(500); },
         .Act = [](TChromiumZoom& z) { return z.UpdateStep(false); },
         .Reported = 400,
         .Step = 14},
    };
    for (const TZoomRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // A new store for each row starts at factor 1, which is 100 %, so no row depends on the
        // one before it.
        TLevelStore store;
        // Both callbacks hold the store by reference, so it has to be declared before the zoom and
        // outlive it.
        TChromiumZoom zoom([&] { return store.Level(); }, [&](double aLevel) { store.Apply(aLevel); });
        row.Before(zoom);
        // Act has to run before the two checks below, which read the state it leaves behind.
        EXPECT_EQ(Rounded(row.Act(zoom)), row.Reported);
        EXPECT_EQ(zoom.Step(), row.Step);
        EXPECT_EQ(Rounded(zoom.Pct()), row.Reported);
    }
}

TEST(ChromiumZoom, EveryTableEntryIsItsOwnStepAfterARoundTripThroughALevel) {
    // With <= and a uint8_t counter the loop ends only while ZOOM_STEP_MAX is below 255; at 255
    // the counter would wrap to 0.
    for (uint8_t step = TChromiumZoom::ZOOM_STEP_MIN; step <= TChromiumZoom::ZOOM_STEP_MAX; ++step) {
        // The cast makes the trace show a number; a uint8_t would be printed as a character.
        SCOPED_TRACE(static_cast<int>(step));
        const double pct = TChromiumZoom::ZoomStepValues[step];
        // The percentage that returns from the level may be off in its last digits, so StepOfPct
        // has to match with a tolerance; an exact comparison could lose some entries.
        EXPECT_EQ(TChromiumZoom::StepOfPct(TChromiumZoom::PctOfLevel(TChromiumZoom::LevelOfPct(pct))), step);
    }
    EXPECT_EQ(TChromiumZoom::StepOfPct(80), TChromiumZoom::ZOOM_STEP_UNK);
    // Bounds that tolerance from the other side: half a percent away from the entry 100 is no
    // longer that entry.
    EXPECT_EQ(TChromiumZoom::StepOfPct(100.5), TChromiumZoom::ZOOM_STEP_UNK);
}

} // namespace
