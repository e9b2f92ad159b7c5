#include "broker/announcer/AnnouncerPlacement.h"

#include <algorithm>

int32_t TAnnouncerPlacement::NextPosition(uint32_t aNowTick, uint32_t aLifeExpectancyMs) {
    // Unsigned difference, so that a tick count that wrapped still measures the quiet spell.
    const bool earlierGone = aNowTick - FLastAnnoucerTick > aLifeExpectancyMs;
    FLastAnnoucerPos = (FLastAnnoucerPos >= SlotCount - 1 || earlierGone) ? 0 : FLastAnnoucerPos + 1;
    FLastAnnoucerTick = aNowTick;
    return FLastAnnoucerPos;
}

int32_t TAnnouncerPlacement::PopupHeight(int32_t aLines, int32_t aLineHeight) {
    constexpr int32_t gap = 3;
    constexpr int32_t minLineHeight = 22;
    return gap * (aLines + 1) + aLines * std::max(aLineHeight, minLineHeight);
}
