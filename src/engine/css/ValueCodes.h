#pragma once

#include <cstdint>

// The value codes the engine's attribute readers, CSS readers, style records and layout share.

// Units of a length or number (its value type).
namespace UnitCode {
inline constexpr uint8_t None = 0; // not a length: the parse failed, or nothing is set
inline constexpr uint8_t Em = 1;
inline constexpr uint8_t Ex = 2;
inline constexpr uint8_t In = 3;
inline constexpr uint8_t Cm = 4;
inline constexpr uint8_t Mm = 5;
inline constexpr uint8_t Pt = 6;
inline constexpr uint8_t Pc = 7;
inline constexpr uint8_t Percent = 8;
inline constexpr uint8_t Px = 9;
inline constexpr uint8_t Auto = 10;
inline constexpr uint8_t KeywordNone = 11;
inline constexpr uint8_t Number = 12;
inline constexpr uint8_t ShrinkToFit = 13;
inline constexpr uint8_t Relative = 15; // "*" of frameset rows and columns
inline constexpr uint8_t Normal = 100;  // letter-spacing, line-height, word-spacing
} // namespace UnitCode

// Border width keywords, stored as the unit of a width ("thin" shares 100 with "normal").
namespace BorderWidthCode {
inline constexpr uint8_t Thin = 100;
inline constexpr uint8_t Medium = 101;
inline constexpr uint8_t Thick = 102;
} // namespace BorderWidthCode

// Alignments: text-align, vertical-align, the align and valign attributes, legends and float.
namespace AlignCode {
inline constexpr uint8_t Left = 51;
inline constexpr uint8_t Center = 52;
inline constexpr uint8_t Right = 53;
inline constexpr uint8_t Bottom = 54;
inline constexpr uint8_t Middle = 55;
inline constexpr uint8_t Top = 56;
inline constexpr uint8_t Justify = 58;
inline constexpr uint8_t Baseline = 59;
inline constexpr uint8_t ReplacedMiddle = 60;
inline constexpr uint8_t TextTop = 62;
inline constexpr uint8_t Sub = 63;
inline constexpr uint8_t Super = 64;
inline constexpr uint8_t TextBottom = 65;
inline constexpr uint8_t InternalLeft = 66;
inline constexpr uint8_t InternalRight = 67;
inline constexpr uint8_t InternalCenter = 68;
inline constexpr uint8_t InternalStart = 69;
inline constexpr uint8_t Start = 70;
inline constexpr uint8_t End = 71;
} // namespace AlignCode

// Font sizes: keywords, the relative HTML sizes "+1" .. "+6" (110 .. 115), "-1" .. "-6" (116 .. 121)
// and "0" (122). Any other code is a unit code and the size a length.
namespace FontSizeCode {
inline constexpr uint8_t XXSmall = 101;
inline constexpr uint8_t XSmall = 102;
inline constexpr uint8_t Small = 103;
inline constexpr uint8_t Medium = 104;
inline constexpr uint8_t Large = 105;
inline constexpr uint8_t XLarge = 106;
inline constexpr uint8_t XXLarge = 107;
inline constexpr uint8_t XXXLarge = 108;
inline constexpr uint8_t Plus1 = 110;
inline constexpr uint8_t Plus6 = 115;
inline constexpr uint8_t Minus1 = 116;
inline constexpr uint8_t Minus6 = 121;
inline constexpr uint8_t Zero = 122;
inline constexpr uint8_t Larger = 123;
inline constexpr uint8_t Smaller = 124;
} // namespace FontSizeCode

// List markers.
namespace ListMarkerCode {
inline constexpr uint8_t Square = 1;
inline constexpr uint8_t Circle = 2;
inline constexpr uint8_t Disc = 3;
inline constexpr uint8_t UpperRoman = 4;
inline constexpr uint8_t LowerRoman = 5;
inline constexpr uint8_t UpperAlpha = 6;
inline constexpr uint8_t LowerAlpha = 7;
inline constexpr uint8_t Decimal = 8;
inline constexpr uint8_t DecimalLeadingZero = 9;
inline constexpr uint8_t Georgian = 10;
inline constexpr uint8_t Armenian = 11;
inline constexpr uint8_t LowerGreek = 12;
inline constexpr uint8_t None = 13;
} // namespace ListMarkerCode

// Where a list item's marker stands.
namespace ListPositionCode {
inline constexpr uint8_t Inside = 1;
inline constexpr uint8_t Outside = 2;
} // namespace ListPositionCode

// The flexible box layout's display values and keywords.
namespace FlexCode {
inline constexpr uint8_t DisplayFlex = 19;
inline constexpr uint8_t DisplayInlineFlex = 20;
// flex-direction
inline constexpr uint8_t Row = 1;
inline constexpr uint8_t RowReverse = 2;
inline constexpr uint8_t Column = 3;
inline constexpr uint8_t ColumnReverse = 4;
// flex-wrap
inline constexpr uint8_t NoWrap = 1;
inline constexpr uint8_t Wrap = 2;
inline constexpr uint8_t WrapReverse = 3;
// justify-content and align-content share the distribution codes; align-content's 0 stays unset.
inline constexpr uint8_t Start = 1;
inline constexpr uint8_t End = 2;
inline constexpr uint8_t Center = 3;
inline constexpr uint8_t SpaceBetween = 4;
inline constexpr uint8_t SpaceAround = 5;
inline constexpr uint8_t SpaceEvenly = 6;
inline constexpr uint8_t Stretch = 7;
inline constexpr uint8_t Baseline = 8;
inline constexpr uint8_t Auto = 9; // align-self only: the container's align-items
} // namespace FlexCode

// Colours: 0x00BBGGRR (red in the low byte) or one of the special values.
// The kinds of a "content" value.
namespace ContentKind {
inline constexpr uint8_t String = 3;
inline constexpr uint8_t Url = 4;
inline constexpr uint8_t OpenQuote = 7;
inline constexpr uint8_t CloseQuote = 8;
} // namespace ContentKind

namespace ColorCode {
inline constexpr int32_t NoColor = 0x1FFFFFFF;
inline constexpr int32_t Transparent = 0x20000000;
inline constexpr int32_t Invert = 0x21000000;
inline constexpr int32_t UnknownName = 0x22000000; // never stored
inline constexpr int32_t FirstSystem = 0x40000000;
inline constexpr int32_t LastSystem = 0x5B000000;
inline constexpr int32_t Link = 0x5C000000;
inline constexpr int32_t BodyColor = 0x5D000000;
} // namespace ColorCode

// Media types (bits).
namespace MediaCode {
inline constexpr uint32_t Braille = 1;
inline constexpr uint32_t Embossed = 2;
inline constexpr uint32_t Handheld = 4;
inline constexpr uint32_t Print = 8;
inline constexpr uint32_t Projection = 16;
inline constexpr uint32_t Screen = 32;
inline constexpr uint32_t Speech = 64;
inline constexpr uint32_t Tty = 128;
inline constexpr uint32_t Tv = 256;
inline constexpr uint32_t All = 511;
inline constexpr uint32_t Initial = 4096;
inline constexpr uint32_t Unknown = 8192;
} // namespace MediaCode

// Link types: member k of the set stands for bit k of a TLinkType.
enum TLinkTypeSet : uint8_t {
    LINK_TYPE_ALTERNATE,
    LINK_TYPE_STYLESHEET,
    LINK_TYPE_START,
    LINK_TYPE_NEXT,
    LINK_TYPE_PREV,
    LINK_TYPE_CONTENTS,
    LINK_TYPE_ICON,
    LINK_TYPE_FOAF,
    LINK_TYPE_NOFOLLOW,
    LINK_TYPE_IMAGE_SRC,
    LINK_TYPE_INDEX,
    LINK_TYPE_GLOSSARY,
    LINK_TYPE_COPYRIGHT,
    LINK_TYPE_CHAPTER,
    LINK_TYPE_SECTION,
    LINK_TYPE_SUBSECTION,
    LINK_TYPE_APPENDIX,
    LINK_TYPE_HELP,
    LINK_TYPE_BOOKMARK,
    LINK_TYPE_APPLE_TOUCH_ICON,
    LINK_TYPE_APPLE_TOUCH_PC_ICON,
    LINK_TYPE_UNKNOWN
};
using TLinkType = uint32_t;

// Cascade scores of declarations.
namespace CSSScore {
inline constexpr int32_t NotSet = INT32_MIN;
inline constexpr int32_t UserAgent = -2097152;
inline constexpr int32_t UserAgentImportant = INT32_MAX;
inline constexpr int32_t StyleAttribute = 0x1FFFFFFF;
inline constexpr int32_t ImportantBonus = 0x3FFFFFFF;
} // namespace CSSScore
