/*
 * Converts between zoom levels and percentages and moves a browser's zoom along the table or by a
 * fixed amount. The zoom itself is kept by the browser and reached through the two callbacks; only
 * the table step is stored here, under FStepLock. The changing methods hold that lock while they
 * call FApplyLevel, and the mutex is not recursive, so the callback must not ask for Step() or
 * start another change.
 */
#include "platform/cef/ChromiumZoom.h"

#include <algorithm>
#include <cmath>

namespace plat {
namespace {

constexpr double ZoomBase = 1.2;
// The upper end of the interval above the table's last entry.
constexpr double PctBeyondTable = 1000;
// A table percentage read back through a level differs from the entry in its last bits
// (110 % comes back as 110.00000000000001); it is still that entry.
constexpr double SamePctTolerance = 1e-9;

} // namespace

double TChromiumZoom::PctOfLevel(double aLevel) {
    return 100 * std::pow(ZoomBase, aLevel);
}

// The inverse of PctOfLevel: 120 % gives level 1, 100 % gives 0. It needs a percentage above 0,
// which ApplyPct checks.
double TChromiumZoom::LevelOfPct(double aPct) {
    return std::log(aPct / 100) / std::log(ZoomBase);
}

uint8_t TChromiumZoom::StepOfPct(double aPct) {
    for (uint8_t i = ZOOM_STEP_MIN; i <= ZOOM_STEP_MAX; ++i) {
        if (std::abs(ZoomStepValues[i] - aPct) <= SamePctTolerance)
            return i;
    }
    return ZOOM_STEP_UNK;
}

uint8_t TChromiumZoom::Step() const {
    const std::lock_guard<std::mutex> lock(FStepLock);
    return FStep;
}

void TChromiumZoom::ApplyPct(double aPct) {
    if (aPct > 0)
        FApplyLevel(LevelOfPct(aPct));
}

double TChromiumZoom::UpdateStep(bool aInc) {
    {
        const std::lock_guard<std::mutex> lock(FStepLock);
        if (FStep <= ZOOM_STEP_MAX) {
            if (aInc && FStep < ZOOM_STEP_MAX)
                ApplyPct(ZoomStepValues[++FStep]);
            else if (!aInc && FStep > ZOOM_STEP_MIN)
                ApplyPct(ZoomStepValues[--FStep]);
        } else {
            // Off the table: the interval around the zoom gives the neighbouring entries.
            const double pct = Pct();
            double lower = 0;
            // One turn more than the table has entries, for the interval from 500 to 1000. At 115
            // % the interval is 110 to 125 with i = 8: up goes to step 8 (125 %), down to step 7
            // (110 %). At 600 % up does nothing and down goes to 500 %.
            for (uint8_t i = ZOOM_STEP_MIN; i <= ZOOM_STEP_UNK; ++i) {
                const double upper = i <= ZOOM_STEP_MAX ? ZoomStepValues[i] : PctBeyondTable;
                if (lower + SamePctTolerance < pct && pct < upper - SamePctTolerance) {
                    if (aInc && i <= ZOOM_STEP_MAX) {
                        FStep = i;
                        ApplyPct(ZoomStepValues[i]);
                    } else if (!aInc && i > ZOOM_STEP_MIN) {
                        FStep = static_cast<uint8_t>(i - 1);
                        ApplyPct(ZoomStepValues[FStep]);
                    }
                    break;
                }
                lower = upper;
            }
        }
    }
    return Pct();
}

double TChromiumZoom::UpdatePct(bool aInc) {
    const double pct = Pct();
    const double next = aInc ? std::min(pct + ZOOM_PCT_DELTA, ZoomStepValues[ZOOM_STEP_MAX])
                             : std::max(pct - ZOOM_PCT_DELTA, ZoomStepValues[ZOOM_STEP_MIN]);
    // Pct() reads the browser and not FStep, so the lock is needed only from here on. From 105 %
    // up, next is 110 and the step becomes 7; from 110 % it is 115, which has no step.
    const std::lock_guard<std::mutex> lock(FStepLock);
    FStep = StepOfPct(next);
    ApplyPct(next);
    return next;
}

double TChromiumZoom::SetLevel(double aValue) {
    const std::lock_guard<std::mutex> lock(FStepLock);
    FApplyLevel(aValue);
    // The step follows the level read back from the browser, not the one asked for.
    FStep = StepOfPct(Pct());
    return Pct();
}

double TChromiumZoom::SetPct(double aValue) {
    const std::lock_guard<std::mutex> lock(FStepLock);
    if (aValue >= ZoomStepValues[ZOOM_STEP_MIN] && aValue <= ZoomStepValues[ZOOM_STEP_MAX]) {
        ApplyPct(aValue);
        FStep = StepOfPct(Pct());
    }
    return Pct();
}

double TChromiumZoom::SetStep(uint8_t aValue) {
    const std::lock_guard<std::mutex> lock(FStepLock);
    if (aValue <= ZOOM_STEP_MAX) {
        FStep = aValue;
        ApplyPct(ZoomStepValues[aValue]);
    }
    return Pct();
}

} // namespace plat
