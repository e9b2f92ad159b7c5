/*
 * Lays out the address edit's pictures from sizes and flags alone; it draws nothing and stores no
 * computed area. Areas on the left form a chain, each starting one padding after the right edge of
 * the one before, while those on the right are moved in by the room of the shown ones beyond them.
 * The text gets what remains between the two groups. Hover and click test a point against the same
 * rectangles, but in different orders.
 */
#include "ui/URIEditAreas.h"

using plat::RECT;

TURIEditAreas::TURIEditAreas(QSize aControlSize, int32_t aPadding, int32_t aArrowWidth,
                             const TPictures& aPictures, const TFlags& aFlags)
    : FControlSize(aControlSize), FPadding(aPadding), FArrowWidth(aArrowWidth), FPictures(aPictures),
      FFlags(aFlags) {}

bool TURIEditAreas::Contains(const RECT& aArea, int32_t aX, int32_t aY) {
    return aArea.left <= aX && aX <= aArea.right && aArea.top <= aY && aY <= aArea.bottom;
}

RECT TURIEditAreas::LeftArea(int32_t aLeft, int32_t aWidth, bool aShown) const {
    const int32_t top = FPadding;
    // Edges are inclusive: a control 24 high with padding 3 has an inner height of 18, so areas
    // cover rows 3 to 20.
    const int32_t bottom = FPadding + InnerHeight() - 1;
    return {aLeft, top, aShown ? aLeft + aWidth - 1 : aLeft - 1, bottom};
}

RECT TURIEditAreas::RightArea(int32_t aRight, int32_t aWidth, bool aShown) const {
    const int32_t top = FPadding;
    const int32_t bottom = FPadding + InnerHeight() - 1;
    return {aShown ? aRight - aWidth + 1 : aRight + 1, top, aRight, bottom};
}

// The room is the star's visible half plus one padding, or 0 when it is hidden: a 32 wide bitmap
// with padding 3 takes 19.
int32_t TURIEditAreas::StarRoom() const {
    return FFlags.ShowStar && Usable(FPictures.Star) ? FPictures.Star.width() / 2 + FPadding : 0;
}

int32_t TURIEditAreas::FeedRoom() const {
    return FFlags.ShowFeed && Usable(FPictures.Feed) ? FPictures.Feed.width() + FPadding : 0;
}

RECT TURIEditAreas::FavIconRect() const {
    if (FFlags.ShowLock)
        return LeftArea(FPadding, FPictures.Lock.width(), Usable(FPictures.Lock));
    return LeftArea(FPadding, FPictures.FavIcon.width(), FFlags.ShowFavIcon && Usable(FPictures.FavIcon));
}

RECT TURIEditAreas::HatRect() const {
    return LeftArea(FavIconRect().right + FPadding, FPictures.Hat.width(),
                    FFlags.ShowHat && Usable(FPictures.Hat));
}

RECT TURIEditAreas::TorRect() const {
    // With the hat switched off the chain skips its empty area, so its padding is not added a
    // second time.
    const RECT before = FFlags.ShowHat ? HatRect() : FavIconRect();
    return LeftArea(before.right + FPadding, FPictures.Tor.width() / 2,
                    FFlags.ShowTor && Usable(FPictures.Tor));
}

RECT TURIEditAreas::StarRect() const {
    return RightArea(FControlSize.width() - FPadding - 1, FPictures.Star.width() / 2,
                     FFlags.ShowStar && Usable(FPictures.Star));
}

RECT TURIEditAreas::FeedRect() const {
    // In a control 300 wide with padding 3, a 32 wide star bitmap covers 281 to 296 and the feed
    // icon ends at 277, which leaves 3 columns between them.
    return RightArea(FControlSize.width() - FPadding - 1 - StarRoom(), FPictures.Feed.width(),
                     FFlags.ShowFeed && Usable(FPictures.Feed));
}

RECT TURIEditAreas::ArrowRect() const {
    return RightArea(FControlSize.width() - FPadding - 1 - StarRoom() - FeedRoom(), FArrowWidth,
                     FFlags.ShowArrow);
}

QRect TURIEditAreas::TextEdtBounds(int32_t aTextHeight) const {
    const int32_t p = FPadding;
    int32_t width = FControlSize.width() - 2 * p;
    int32_t x = p;
    // The left picture reserves room by the lock when it is usable, else by the favicon.
    if (FFlags.ShowLock && Usable(FPictures.Lock)) {
        width -= FPictures.Lock.width() + p;
        x += FPictures.Lock.width() + p;
    } else if (FFlags.ShowFavIcon && Usable(FPictures.FavIcon)) {
        width -= FPictures.FavIcon.width() + p;
        x += FPictures.FavIcon.width() + p;
    }
    if (FFlags.ShowHat && Usable(FPictures.Hat)) {
        width -= FPictures.Hat.width() + p;
        x += FPictures.Hat.width() + p;
    }
    if (FFlags.ShowTor && Usable(FPictures.Tor)) {
        width -= FPictures.Tor.width() / 2 + p;
        x += FPictures.Tor.width() / 2 + p;
    }
    // Both rooms are already 0 for a hidden picture, so no flag is tested here.
    width -= StarRoom() + FeedRoom();
    if (FFlags.ShowArrow)
        width -= FArrowWidth + p;
    // Centres the text in the inner height. Text taller than that starts above the padding: 22 in
    // an inner height of 18 with padding 3 gives top 1.
    const int32_t top = (InnerHeight() - aTextHeight) / 2 + p;
    return QRect(x, top, width, aTextHeight);
}

TURIEditAreas::TLocation TURIEditAreas::LocationAt(int32_t aX, int32_t aY, bool aStarIsOn) const {
    if ((FFlags.ShowFavIcon || FFlags.ShowLock) && Contains(FavIconRect(), aX, aY))
        return TLocation::FavIcon;
    // A star that is off is never reported as hovered; the search goes on to the areas after it.
    if (FFlags.ShowStar && aStarIsOn && Contains(StarRect(), aX, aY))
        return TLocation::Star;
    if (FFlags.ShowFeed && Contains(FeedRect(), aX, aY))
        return TLocation::Feed;
    if (FFlags.ShowHat && Contains(HatRect(), aX, aY))
        return TLocation::Hat;
    if (FFlags.ShowTor && Contains(TorRect(), aX, aY))
        return TLocation::Tor;
    if (FFlags.ShowArrow && Contains(ArrowRect(), aX, aY))
        return TLocation::Arrow;
    return TLocation::None;
}

// No flag is tested here: a hidden picture's area has its right edge before its left one, so no
// point lies in it.
TURIEditAreas::TClick TURIEditAreas::ClickAt(int32_t aX, int32_t aY, bool aStarIsOn, bool aEnabled) const {
    if (Contains(FavIconRect(), aX, aY))
        return TClick::FavIcon;
    // A point on the star ends the search even when the star may not answer.
    if (Contains(StarRect(), aX, aY))
        return aStarIsOn && aEnabled ? TClick::Star : TClick::None;
    if (Contains(FeedRect(), aX, aY))
        return TClick::Feed;
    if (Contains(ArrowRect(), aX, aY))
        return TClick::Arrow;
    if (Contains(HatRect(), aX, aY))
        return TClick::Hat;
    if (Contains(TorRect(), aX, aY))
        return TClick::Tor;
    return TClick::None;
}
