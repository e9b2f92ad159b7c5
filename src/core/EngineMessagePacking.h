#pragma once

// Packing of mouse positions, key states, key codes and drop-down choices into the two message
// parameters between a document panel and its engine thread, so both ends agree bit for bit; and
// small geometry and FRAMESET length helpers of the engine. The packed values use the low 32 bits
// of the parameters; the receivers read only those.

#include <cstdint>
#include <vector>

#include <QChar>
#include <QPoint>
#include <QRect>
#include <QString>

#include "platform/base/WinTypes.h"

// Unit codes of lengths.
inline constexpr uint8_t LengthUnitNone = 0;
inline constexpr uint8_t LengthUnitEm = 1;
inline constexpr uint8_t LengthUnitEx = 2;
inline constexpr uint8_t LengthUnitIn = 3;
inline constexpr uint8_t LengthUnitCm = 4;
inline constexpr uint8_t LengthUnitMm = 5;
inline constexpr uint8_t LengthUnitPt = 6;
inline constexpr uint8_t LengthUnitPc = 7;
inline constexpr uint8_t LengthUnitPercent = 8;
inline constexpr uint8_t LengthUnitPx = 9;
inline constexpr uint8_t LengthUnitAuto = 10;
inline constexpr uint8_t LengthUnitNoneKeyword = 11;
inline constexpr uint8_t LengthUnitNumber = 12;
inline constexpr uint8_t LengthUnitShrinkToFit = 13;
inline constexpr uint8_t LengthUnitRelative = 15;

// One length of a FRAMESET rows or cols list.
struct TDoubleTypeStyle {
    float Value {0};
    uint8_t ValueType {LengthUnitNone};

    bool operator==(const TDoubleTypeStyle&) const = default;
};

using TDoubleTypeStyleArray = std::vector<TDoubleTypeStyle>;

// Point: x in bits 0-15, y in bits 16-31, each a 16-bit two's-complement number.
[[nodiscard]] QPoint LParamToPoint(plat::LPARAM aParam);
[[nodiscard]] plat::LPARAM PointToLParam(QPoint aPoint);

// Mouse keys: bit 0 Shift, bit 1 Ctrl; Alt is not carried.
[[nodiscard]] Qt::KeyboardModifiers MouseKeysToShiftState(plat::WPARAM aKeys);
[[nodiscard]] plat::WPARAM ShiftStateToMouseKeys(Qt::KeyboardModifiers aShift);

// Key data: the key code in bits 0-15; bit 27 Shift, bit 28 Ctrl, bit 29 Alt.
[[nodiscard]] Qt::KeyboardModifiers KeyDataToShiftState(plat::LPARAM aKeyData);
[[nodiscard]] plat::LPARAM PackKeyData(Qt::KeyboardModifiers aShift, uint32_t aKeyCode);

// The ids of a picked drop-down entry in two words. DocID and SelectID keep their low 21 bits,
// NodeID its low 22 bits; wider ids lose their high bits.
void PackDocSelectNodeIDs(int32_t aDocID, int32_t aSelectID, int32_t aNodeID, plat::WPARAM& aWParam,
                          plat::LPARAM& aLParam);
void UnpackDocSelectNodeIDs(plat::WPARAM aWParam, plat::LPARAM aLParam, int32_t& aDocID, int32_t& aSelectID,
                            int32_t& aNodeID);

// Compares the edges as given (QRect's right() and bottom() are taken as the edges), so rectangles
// that only touch intersect.
[[nodiscard]] bool RectsIntersect(const QRect& aRect1, const QRect& aRect2);

// A carriage return, a space, or a character of a script written without spaces, after which a
// line may break.
[[nodiscard]] bool IsWordBreakChar(QChar aChar);

// One entry of a FRAMESET list: "%" 8, "*" 15 (an empty number counts as 1), px, ex, em, pt, in,
// cm, mm, pc (any case), else a plain number 12. The number holds only digits, signs and ".", read
// with "." as the decimal separator; anything else gives unit 0 and value 0. Always true.
bool StrToFrameLength(const QString& aText, uint8_t& aType, float& aValue);
// A value with its unit's suffix, rounded to four decimals, in the user's locale without group
// separators; "auto", "none" and "shrink-to-fit" for 10, 11 and 13; empty for unknown codes.
[[nodiscard]] QString FloatToInspectorStr(uint8_t aType, float aValue);

// A comma-separated FRAMESET list; the empty text gives an empty array.
void StrToMultiLengths(const QString& aText, TDoubleTypeStyleArray& aLengths);
// The entries joined with "," and no blank. The numbers follow the user's locale, so the text is
// for display: it reads back only where the decimal separator is ".".
[[nodiscard]] QString MultiLengthsToStr(const TDoubleTypeStyleArray& aLengths);
