#pragma once

#include <cstdint>

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the speed dial puts things: the tile size for the tile-size setting, the tiles of a grid
// centred in the panel, and the background picture. Sizes are pixels at aPixelsPerInch; the panel
// works in Qt's logical pixels, which are 96 per inch.
class TSpeedDialLayout {
public:
    static constexpr int32_t LogicalPixelsPerInch = 96;

    struct TItemSize {
        int32_t Width = 0;
        int32_t Height = 0;
        // Width and height of each corner arc.
        int32_t Radius = 0;
        friend bool operator==(const TItemSize&, const TItemSize&) = default;
    };

    enum class TPlacement { Proportional, Stretched, Centred, TopLeft };

    // Setting 0 small, 1 medium, anything else large.
    [[nodiscard]] static TItemSize ItemSize(int32_t aSetting, int32_t aPixelsPerInch);
    // The space around and between tiles.
    [[nodiscard]] static int32_t Gap(int32_t aPixelsPerInch);
    // The top-left corner of tile aIndex (row by row) of a grid aColumns wide and aRows high,
    // centred in aPanel; a grid larger than the panel overflows it equally on both sides.
    [[nodiscard]] static QPoint ItemPosition(int32_t aIndex, int32_t aColumns, int32_t aRows, QSize aItem,
                                             QSize aPanel, int32_t aGap);
    // Where a background picture of aImage's size goes in aPanel. Proportional keeps its
    // proportions at the panel's width or height, at the top-left corner or centred with aCentre.
    [[nodiscard]] static QRect BkgImageRect(QSize aImage, QSize aPanel, TPlacement aPlacement, bool aCentre);
};
