#pragma once

#include <cstdint>

class QByteArray;
class QImage;
class THubAccess;

// The speed dial's pictures of pages, taken from what a web tab shows: the shown page scaled to
// the tiles' width, kept as a tile's snapshot. Private tabs keep no pictures. GUI thread.
class TSpeedDialSnapshot {
public:
    // The BMP file of aShot scaled to aWidth, its proportions kept; empty for no picture.
    [[nodiscard]] static QByteArray Thumbnail(const QImage& aShot, int32_t aWidth);
    // The width of the hub's speed-dial tiles, in logical pixels.
    [[nodiscard]] static int32_t TileWidth(THubAccess& aHub);
    // The tile at aPosition, just given the page a tab shows, keeps aShot as its picture and shows
    // it; its address, title and other pictures stay. False without a tile there or a picture.
    [[nodiscard]] static bool KeepPicture(THubAccess& aHub, int32_t aPosition, const QImage& aShot);
};
