#pragma once

#include <cstdint>

#include <QChar>

class QFont;

// The black box of one character in a font: the smallest rectangle of device pixels that holds
// every inked pixel of its glyph, as list markers measure "W" to size their bullets.
struct TGlyphBlackBox {
    int32_t Width {0};
    int32_t Height {0};
};

// Both sizes are 0 when the font has no ink for the character (a blank, or no glyph at all).
[[nodiscard]] TGlyphBlackBox GetGlyphBlackBox(const QFont& aFont, QChar aChar);
