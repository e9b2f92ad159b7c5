#include "GlyphBlackBox.h"

#include <cmath>

#include <QFont>
#include <QRawFont>
#include <QRectF>

TGlyphBlackBox GetGlyphBlackBox(const QFont& aFont, QChar aChar) {
    // The raw font measures the glyph of this font itself; font metrics would fall back to
    // another family for a character the font lacks.
    const QRawFont raw = QRawFont::fromFont(aFont);
    if (!raw.isValid())
        return {};
    const QList<quint32> glyphs = raw.glyphIndexesForString(QString(aChar));
    if (glyphs.size() != 1 || glyphs.front() == 0)
        return {};
    const QRectF ink = raw.boundingRect(glyphs.front());
    if (ink.isEmpty())
        return {};
    // Whole pixels that the ink touches, as a rasterizer's black box counts them.
    return {static_cast<int32_t>(std::ceil(ink.right()) - std::floor(ink.left())),
            static_cast<int32_t>(std::ceil(ink.bottom()) - std::floor(ink.top()))};
}
