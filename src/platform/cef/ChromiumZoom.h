#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>

namespace plat {

// The zoom of one browser in steps of a fixed table of percentages, by five percent, or set to a
// level or percentage. A level is the runtime's: 0 is the natural size and each unit multiplies it
// by 1.2. The step is ZOOM_STEP_UNK while the zoom is none of the table's percentages. Changes come
// on the GUI thread; Step may be read from any thread. Each change answers the percentage that the
// component reports for it.
class TChromiumZoom {
public:
    static constexpr std::array<double, 16> ZoomStepValues {25,  33,  50,  67,  75,  90,  100, 110,
                                                            125, 150, 175, 200, 250, 300, 400, 500};
    static constexpr uint8_t ZOOM_STEP_MIN = 0;
    static constexpr uint8_t ZOOM_STEP_MAX = 15;
    static constexpr uint8_t ZOOM_STEP_DEF = 6;
    static constexpr uint8_t ZOOM_STEP_UNK = 16;
    static constexpr double ZOOM_PCT_DELTA = 5;

    // aReadLevel and aApplyLevel reach the browser's zoom level.
    TChromiumZoom(std::function<double()> aReadLevel, std::function<void(double)> aApplyLevel)
        : FReadLevel(std::move(aReadLevel)), FApplyLevel(std::move(aApplyLevel)) {}

    [[nodiscard]] static double PctOfLevel(double aLevel);
    [[nodiscard]] static double LevelOfPct(double aPct);
    // The table's index of aPct, the last bits a level's rounding leaves aside; ZOOM_STEP_UNK when none.
    [[nodiscard]] static uint8_t StepOfPct(double aPct);

    [[nodiscard]] uint8_t Step() const;
    [[nodiscard]] double Pct() const { return PctOfLevel(FReadLevel()); }

    // To the next table percentage above (below) the zoom; nothing at the table's end.
    double UpdateStep(bool aInc);
    // Five percent more (less), within the table's first and last percentage.
    double UpdatePct(bool aInc);
    double SetLevel(double aValue);
    // A percentage outside the table's range changes nothing.
    double SetPct(double aValue);
    // A step beyond the table changes nothing.
    double SetStep(uint8_t aValue);

private:
    void ApplyPct(double aPct);

    std::function<double()> FReadLevel;
    std::function<void(double)> FApplyLevel;
    mutable std::mutex FStepLock;
    uint8_t FStep {ZOOM_STEP_DEF};
};

} // namespace plat
