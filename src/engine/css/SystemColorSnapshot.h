#pragma once

#include <array>
#include <cstdint>
#include <functional>

// The desktop's system colours (0x00BBGGRR by Windows colour index, COLOR_SCROLLBAR 0 to
// COLOR_INFOBK 24), read once where the platform layer may be asked (the interface thread) and never
// changed afterwards, so engine threads read it without locks.
class TSystemColorSnapshot {
public:
    static constexpr int32_t IndexCount = 25;

    // Every colour black: for documents that were given no snapshot.
    TSystemColorSnapshot() = default;
    // Asks aSource for the colour of every index once.
    explicit TSystemColorSnapshot(const std::function<uint32_t(int32_t)>& aSource);

    // The colour of a Windows colour index; black for an index outside the table.
    [[nodiscard]] int32_t Color(int32_t aIndex) const;
    // The colour of a CSS system colour value (0x40000000 .. 0x5B000000, in the order of the colour
    // names); black for any other value.
    [[nodiscard]] int32_t ColorOfSystemValue(int32_t aValue) const;

private:
    std::array<int32_t, IndexCount> FColors {};
};
