/*
 * Holds plain value types and compile-time constants, nothing that draws. Colours are packed by
 * RGB and taken apart by the three Get functions, which have to agree on the byte order. The
 * records start out with default values, and those that declare an equality compare member by
 * member. The constants fall into families, and the same number occurs in several of them, so a
 * constant has a meaning only together with the parameter it is passed in.
 */
#pragma once

#include <cstdint>

#include <QString>

// The drawing types and constants the system's code is written against, with GDI's names and values.
// Rectangles are GDI's: right and bottom are outside the rectangle.
namespace plat {

using COLORREF = uint32_t; // 0x00BBGGRR

// Red goes into the lowest byte, the reverse of 0xRRGGBB notation: RGB(255, 128, 0) gives
// 0x000080FF. Each part is widened before its shift, and the top byte stays 0, so equal colours
// are equal numbers.
constexpr COLORREF RGB(uint8_t aRed, uint8_t aGreen, uint8_t aBlue) {
    return COLORREF(aRed) | (COLORREF(aGreen) << 8) | (COLORREF(aBlue) << 16);
}
constexpr uint8_t GetRValue(COLORREF aColor) {
    return uint8_t(aColor & 0xFF);
}
constexpr uint8_t GetGValue(COLORREF aColor) {
    return uint8_t((aColor >> 8) & 0xFF);
}
// The mask drops whatever the top byte holds: GetBValue(0xFF102030) is 0x10.
constexpr uint8_t GetBValue(COLORREF aColor) {
    return uint8_t((aColor >> 16) & 0xFF);
}

struct POINT {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

// {10, 10, 30, 15} is 20 wide and 5 high, and its last pixel is (29, 14). Width and Height are
// plain differences and go negative when the edges are swapped; IsEmpty covers that case as well
// as zero size. Equality compares the edges, so two empty rectangles can differ.
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    [[nodiscard]] int32_t Width() const { return right - left; }
    [[nodiscard]] int32_t Height() const { return bottom - top; }
    [[nodiscard]] bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const RECT&, const RECT&) = default;
};

// A font as it is asked for (LOGFONT's fields the callers use). A negative height is the character
// height in pixels, a positive one the cell height (ascent plus descent), 0 the default size.
struct TFontSpec {
    int32_t Height = 0;
    int32_t Weight = 400;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    QString FaceName;
    friend bool operator==(const TFontSpec&, const TFontSpec&) = default;
};

// By GDI's definition tmHeight is tmAscent plus tmDescent. Nothing here enforces that, so the code
// that fills the record has to keep the three in step.
struct TEXTMETRIC {
    int32_t tmHeight = 0;
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
};

// The defaults mean a source at full constant alpha without per-pixel alpha. AC_SRC_ALPHA in
// AlphaFormat turns on per-pixel alpha, for which GDI expects premultiplied colours.
struct BLENDFUNCTION {
    uint8_t BlendOp = 0;
    uint8_t BlendFlags = 0;
    uint8_t SourceConstantAlpha = 255;
    uint8_t AlphaFormat = 0;
};

inline constexpr uint8_t AC_SRC_OVER = 0x00;
inline constexpr uint8_t AC_SRC_ALPHA = 0x01;

inline constexpr int32_t FW_NORMAL = 400;
inline constexpr int32_t FW_BOLD = 700;

// Pen styles.
inline constexpr int32_t PS_SOLID = 0;
inline constexpr int32_t PS_DASH = 1;
inline constexpr int32_t PS_DOT = 2;
inline constexpr int32_t PS_NULL = 5;

// Mix modes of pens (SetROP2).
inline constexpr int32_t R2_NOT = 6;
// Drawing the same shape a second time in this mode restores the pixels, as it does with R2_NOT.
inline constexpr int32_t R2_XORPEN = 7;
inline constexpr int32_t R2_COPYPEN = 13;

// Background modes.
inline constexpr int32_t TRANSPARENT = 1;
inline constexpr int32_t OPAQUE = 2;

// Stretch modes.
inline constexpr int32_t COLORONCOLOR = 3;
inline constexpr int32_t HALFTONE = 4;

// Raster operations of the block copies and pattern fills.
inline constexpr uint32_t SRCCOPY = 0x00CC0020;
// Bits 16 to 23 are a truth table over pattern 0xF0, source 0xCC and destination 0xAA: SRCAND
// holds 0xCC & 0xAA = 0x88, SRCINVERT 0xCC ^ 0xAA = 0x66.
inline constexpr uint32_t SRCPAINT = 0x00EE0086;
inline constexpr uint32_t SRCAND = 0x008800C6;
inline constexpr uint32_t SRCINVERT = 0x00660046;
inline constexpr uint32_t NOTSRCCOPY = 0x00330008;
inline constexpr uint32_t PATCOPY = 0x00F00021;
inline constexpr uint32_t PATINVERT = 0x005A0049;
inline constexpr uint32_t DSTINVERT = 0x00550009;
inline constexpr uint32_t BLACKNESS = 0x00000042;
inline constexpr uint32_t WHITENESS = 0x00FF0062;

// DrawText formats.
inline constexpr uint32_t DT_LEFT = 0x0000;
// DT_LEFT and DT_TOP are 0 and cannot be tested with &: they apply when the other alignment bits
// of their direction are absent.
inline constexpr uint32_t DT_TOP = 0x0000;
inline constexpr uint32_t DT_CENTER = 0x0001;
inline constexpr uint32_t DT_RIGHT = 0x0002;
inline constexpr uint32_t DT_VCENTER = 0x0004;
inline constexpr uint32_t DT_BOTTOM = 0x0008;
inline constexpr uint32_t DT_WORDBREAK = 0x0010;
inline constexpr uint32_t DT_SINGLELINE = 0x0020;
inline constexpr uint32_t DT_NOCLIP = 0x0100;
inline constexpr uint32_t DT_CALCRECT = 0x0400;
inline constexpr uint32_t DT_NOPREFIX = 0x0800;
inline constexpr uint32_t DT_END_ELLIPSIS = 0x8000;

// DrawFrameControl kinds and states.
inline constexpr uint32_t DFC_SCROLL = 3;
inline constexpr uint32_t DFC_BUTTON = 4;
// The kind decides what the low values mean: 0x0000 is a check box with DFC_BUTTON and an up arrow
// with DFC_SCROLL. The scroll values are numbers, not flags (3 is right, not down plus left), so
// compare them whole after masking off the state bits from 0x0100 up.
inline constexpr uint32_t DFCS_BUTTONCHECK = 0x0000;
inline constexpr uint32_t DFCS_BUTTONRADIO = 0x0004;
inline constexpr uint32_t DFCS_BUTTONPUSH = 0x0010;
inline constexpr uint32_t DFCS_SCROLLUP = 0x0000;
inline constexpr uint32_t DFCS_SCROLLDOWN = 0x0001;
inline constexpr uint32_t DFCS_SCROLLLEFT = 0x0002;
inline constexpr uint32_t DFCS_SCROLLRIGHT = 0x0003;
inline constexpr uint32_t DFCS_SCROLLCOMBOBOX = 0x0005;
inline constexpr uint32_t DFCS_SCROLLSIZEGRIP = 0x0008;
inline constexpr uint32_t DFCS_INACTIVE = 0x0100;
inline constexpr uint32_t DFCS_PUSHED = 0x0200;
inline constexpr uint32_t DFCS_CHECKED = 0x0400;
inline constexpr uint32_t DFCS_TRANSPARENT = 0x0800;
inline constexpr uint32_t DFCS_HOT = 0x1000;

// System colour indexes (GetSysColor).
inline constexpr int32_t COLOR_SCROLLBAR = 0;
inline constexpr int32_t COLOR_WINDOW = 5;
inline constexpr int32_t COLOR_WINDOWTEXT = 8;
inline constexpr int32_t COLOR_HIGHLIGHT = 13;
inline constexpr int32_t COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int32_t COLOR_BTNFACE = 15;
inline constexpr int32_t COLOR_BTNSHADOW = 16;
inline constexpr int32_t COLOR_GRAYTEXT = 17;
inline constexpr int32_t COLOR_BTNTEXT = 18;
inline constexpr int32_t COLOR_BTNHIGHLIGHT = 20;
inline constexpr int32_t COLOR_3DDKSHADOW = 21;
inline constexpr int32_t COLOR_3DLIGHT = 22;
inline constexpr int32_t COLOR_HOTLIGHT = 26;

} // namespace plat
