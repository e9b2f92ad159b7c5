#pragma once

#include <cstdint>

#include <QRect>
#include <QSize>

#include "platform/gui/CanvasTypes.h"

// Where the address edit puts its pictures and its inner edit, and what a point over it hits.
// Sizes are logical pixels, already scaled for the screen. Areas include their right and bottom
// edges; an empty area on the left has Right = Left - 1, on the right Left = Right + 1. A point
// is in an area when it lies on or between its edges, so the last column and row of each picture
// answer too.
class TURIEditAreas {
public:
    // Pictures; a picture is usable when both sides are above 0. Tor and Star hold a normal and a
    // grey picture side by side, so their area is half as wide as the bitmap.
    struct TPictures {
        QSize Lock;
        QSize FavIcon;
        QSize Hat;
        QSize Tor;
        QSize Star;
        QSize Feed;
    };
    struct TFlags {
        bool ShowLock = false;
        bool ShowHat = false;
        bool ShowFeed = false;
        bool ShowFavIcon = true;
        bool ShowStar = true;
        bool ShowArrow = true;
        bool ShowTor = false;
    };
    // What the mouse is over, as the edit's Location: nothing, favicon or lock, feed, arrow, star,
    // hat, Tor icon; 7 (the text) is set by the inner edit itself.
    enum class TLocation : uint8_t {
        None = 0,
        FavIcon = 1,
        Feed = 2,
        Arrow = 3,
        Star = 4,
        Hat = 5,
        Tor = 6,
        Text = 7
    };
    // The event a click raises.
    enum class TClick : uint8_t { None, FavIcon, Star, Feed, Arrow, Hat, Tor };

    TURIEditAreas(QSize aControlSize, int32_t aPadding, int32_t aArrowWidth, const TPictures& aPictures,
                  const TFlags& aFlags);

    [[nodiscard]] int32_t InnerHeight() const { return FControlSize.height() - 2 * FPadding; }
    [[nodiscard]] plat::RECT FavIconRect() const;
    [[nodiscard]] plat::RECT HatRect() const;
    [[nodiscard]] plat::RECT TorRect() const;
    [[nodiscard]] plat::RECT StarRect() const;
    [[nodiscard]] plat::RECT FeedRect() const;
    [[nodiscard]] plat::RECT ArrowRect() const;

    // The inner edit's bounds for an edit of aTextHeight.
    [[nodiscard]] QRect TextEdtBounds(int32_t aTextHeight) const;

    // For a mouse move over the frame.
    [[nodiscard]] TLocation LocationAt(int32_t aX, int32_t aY, bool aStarIsOn) const;
    // For a mouse button released over the frame. The first area that holds the point decides; the
    // star raises its event only while it is on and the edit is enabled.
    [[nodiscard]] TClick ClickAt(int32_t aX, int32_t aY, bool aStarIsOn, bool aEnabled) const;

    [[nodiscard]] static bool Contains(const plat::RECT& aArea, int32_t aX, int32_t aY);

private:
    [[nodiscard]] static bool Usable(QSize aSize) { return aSize.width() > 0 && aSize.height() > 0; }
    [[nodiscard]] plat::RECT LeftArea(int32_t aLeft, int32_t aWidth, bool aShown) const;
    [[nodiscard]] plat::RECT RightArea(int32_t aRight, int32_t aWidth, bool aShown) const;
    [[nodiscard]] int32_t StarRoom() const;
    [[nodiscard]] int32_t FeedRoom() const;

    QSize FControlSize;
    int32_t FPadding = 0;
    int32_t FArrowWidth = 0;
    TPictures FPictures;
    TFlags FFlags;
};
