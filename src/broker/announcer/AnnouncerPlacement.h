#pragma once

#include <cstdint>

// Where the next announcer pop-up goes: pop-ups stack in ten slots (0 to 9, then 0 again), and a
// pop-up that comes after the earlier ones have gone starts again at slot 0. Sizes are in
// device-independent pixels. User-interface thread only.
class TAnnouncerPlacement {
public:
    static constexpr int32_t SlotCount = 10;

    // The slot of a pop-up shown at aNowTick (milliseconds, wrapping at 32 bits) that lives
    // aLifeExpectancyMs; remembers the tick.
    [[nodiscard]] int32_t NextPosition(uint32_t aNowTick, uint32_t aLifeExpectancyMs);
    // The identifier of the next pop-up, from 1 up.
    [[nodiscard]] uint32_t NextID() { return ++FLastAnnoucerID; }
    // The height of a pop-up of aLines lines of aLineHeight pixels (at least 22 each), with a gap of
    // 3 above, between and below them.
    [[nodiscard]] static int32_t PopupHeight(int32_t aLines, int32_t aLineHeight);

private:
    int32_t FLastAnnoucerPos = -1;
    uint32_t FLastAnnoucerTick = 0;
    uint32_t FLastAnnoucerID = 0;
};
