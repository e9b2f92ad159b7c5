#pragma once

#include <cstdint>

class QByteArray;
class QImage;
class QString;
class THubAccess;

// The speed dial's pictures of pages, taken from what a web tab shows: the shown page scaled to
// the tiles' width, kept as a tile's snapshot. Private tabs keep no pictures. GUI thread.
class TSpeedDialSnapshot {
public:
    // The BMP file of aShot scaled to aWidth, its proportions kept; empty for no picture.
    [[nodiscard]] static QByteArray Thumbnail(const QImage& aShot, int32_t aWidth);
    // The width of the hub's speed-dial tiles, in logical pixels.
    [[nodiscard]] static int32_t TileWidth(THubAccess& aHub);
    // What a tile of the page shows once it keeps the picture.
    enum class TChoice : uint8_t {
        ShowPicture,   // the picture: the user just put the shown page on the tile
        KeepUsersPick, // the picture only where the tile had nothing to show (its favicon chosen, none
                       // stored)
    };
    // A tab has shown aURI as aShot: every tile of that address keeps the picture, shown as
    // aChoice says. True when a tile changed.
    [[nodiscard]] static bool PageShown(THubAccess& aHub, const QString& aURI, const QImage& aShot,
                                        TChoice aChoice);
};
