#pragma once

#include <cstdint>

// One entry of a document's colour table: red in byte 0, green in byte 1, blue in byte 2.
class TRTFColorInfo {
public:
    [[nodiscard]] uint32_t Color() const { return FColor; }
    // An entry given no component (the leading ";" of most tables) is the automatic colour.
    [[nodiscard]] bool IsAuto() const { return FAuto; }
    [[nodiscard]] uint8_t Red() const { return uint8_t(FColor); }
    [[nodiscard]] uint8_t Green() const { return uint8_t(FColor >> 8); }
    [[nodiscard]] uint8_t Blue() const { return uint8_t(FColor >> 16); }
    // Each setter replaces its own byte with the value modulo 256.
    void SetRed(int32_t aValue) { SetByte(0, aValue); }
    void SetGreen(int32_t aValue) { SetByte(8, aValue); }
    void SetBlue(int32_t aValue) { SetByte(16, aValue); }

private:
    void SetByte(int aShift, int32_t aValue) {
        FAuto = false;
        FColor = (FColor & ~(0xFFu << aShift)) | (uint32_t(uint8_t(aValue)) << aShift);
    }

    uint32_t FColor = 0;
    bool FAuto = true;
};
