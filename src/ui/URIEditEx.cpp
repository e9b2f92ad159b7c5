/*
 * Connects the address edit's pictures and flags to the area calculation, the mouse and the
 * painting. The areas are computed afresh from the present size, pictures and flags at each use,
 * so drawing, hover and clicks agree without a cache to refresh. Setters that can move something
 * store the value first and then lay out the inner edit. Hovering sets the location that the
 * painting reads to choose the highlighted picture, and a click is turned into a call of the
 * matching handler.
 */
#include "ui/URIEditEx.h"

#include <utility>

#include "platform/gui/Canvas.h"
#include "ui/DrawingRoutines.h"
#include "ui/EditFramePainter.h"
#include "ui/UiLog.h"

using plat::RECT;

namespace {

constexpr int32_t ArrowWidth = 16;

} // namespace

TURIEditEx::TURIEditEx(QWidget* aParent) : TFramedEditEx(aParent) {}

// An unusable picture is passed as a default QSize, whose sides are -1, so the layout gives it no
// room.
TURIEditAreas TURIEditEx::Areas() const {
    const auto sizeOf = [](const QImage& aPicture) {
        return TEditFramePainter::Usable(aPicture) ? aPicture.size() : QSize();
    };
    // The initializers must keep the order in which TPictures declares its fields, as C++
    // requires.
    return TURIEditAreas(size(), InnerPadding(), ArrowWidth,
                         {.Lock = sizeOf(FLock),
                          .FavIcon = sizeOf(FFavIcon),
                          .Hat = sizeOf(FHat),
                          .Tor = sizeOf(FTorIcon),
                          .Star = sizeOf(FAddBookmark),
                          .Feed = sizeOf(FFeed)},
                         FFlags);
}

QRect TURIEditEx::TextEdtBounds(int32_t aTextHeight) const {
    return Areas().TextEdtBounds(aTextHeight);
}

// The picture's width counts in the room the text gives up, so a new picture needs a new layout
// even when the flags stay the same. The same holds for the other picture setters.
void TURIEditEx::SetAddBookmark(const QImage& aValue) {
    FAddBookmark = aValue;
    LayoutEdit();
}

void TURIEditEx::SetLock(const QImage& aValue) {
    FLock = aValue;
    LayoutEdit();
}

void TURIEditEx::SetHat(const QImage& aValue) {
    FHat = aValue;
    LayoutEdit();
}

void TURIEditEx::SetTor(const QImage& aValue) {
    FTorIcon = aValue;
    LayoutEdit();
}

void TURIEditEx::SetFeed(const QImage& aValue) {
    FFeed = aValue;
    LayoutEdit();
}

void TURIEditEx::SetFavIcon(const QImage& aValue) {
    FFavIcon = aValue;
    LayoutEdit();
}

// Lock and favicon share one area, so this flag also changes which picture's width sizes it.
void TURIEditEx::SetShowLock(bool aValue) {
    FFlags.ShowLock = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowHat(bool aValue) {
    FFlags.ShowHat = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowFeed(bool aValue) {
    FFlags.ShowFeed = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowFavIcon(bool aValue) {
    FFlags.ShowFavIcon = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowStar(bool aValue) {
    FFlags.ShowStar = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowArrow(bool aValue) {
    FFlags.ShowArrow = aValue;
    LayoutEdit();
}

void TURIEditEx::SetShowTor(bool aValue) {
    // std::exchange stores the new value and returns the old one, so setting the same value again
    // costs neither a layout nor a repaint.
    if (std::exchange(FFlags.ShowTor, aValue) == aValue)
        return;
    LayoutEdit();
    RepaintIfShowing();
}

// The value only affects how the icon is painted; a click on the Tor icon raises its event either
// way.
void TURIEditEx::SetTorEnabled(bool aValue) {
    if (std::exchange(FTorEnabled, aValue) == aValue)
        return;
    LayoutEdit();
    RepaintIfShowing();
}

// The star takes the same room on or off, so a repaint is enough and the text stays where it is.
void TURIEditEx::SetStarIsOn(bool aValue) {
    if (std::exchange(FStarIsOn, aValue) != aValue)
        RepaintIfShowing();
}

void TURIEditEx::SetLocation(TLocation aValue) {
    if (std::exchange(FLocation, aValue) != aValue)
        RepaintIfThemed();
}

void TURIEditEx::HoverChanged(THover aHover, QPoint aAt) {
    // The areas are computed inside the lambda, so that work is done only if HoverLocation calls
    // it.
    SetLocation(HoverLocation<TLocation>(
        aHover, [this, aAt] { return Areas().LocationAt(aAt.x(), aAt.y(), FStarIsOn); }));
}

void TURIEditEx::FrameClicked(QPoint aAt) {
    const TURIEditAreas areas = Areas();
    // Calling an empty std::function throws, so an event without a handler is passed over.
    const auto raise = [this](const TNotifyEvent& aHandler) {
        if (aHandler)
            aHandler(this);
    };
    switch (areas.ClickAt(aAt.x(), aAt.y(), FStarIsOn, isEnabled())) {
    case TURIEditAreas::TClick::FavIcon:
        raise(FOnFavIconClick);
        break;
    case TURIEditAreas::TClick::Star:
        raise(FOnStarClick);
        break;
    case TURIEditAreas::TClick::Feed:
        raise(FOnFeedClick);
        break;
    case TURIEditAreas::TClick::Arrow:
        raise(FOnArrowClick);
        break;
    case TURIEditAreas::TClick::Hat:
        raise(FOnHatClick);
        break;
    case TURIEditAreas::TClick::Tor:
        if (FOnTorClick) {
            // Taken from the same areas that decided the click, so the point handed on matches the
            // icon that was hit.
            const RECT tor = areas.TorRect();
            const QPoint below = mapToGlobal(QPoint(tor.left, tor.bottom + 1));
            FOnTorClick(this, below.x(), below.y());
        }
        break;
    case TURIEditAreas::TClick::None:
        break;
    }
}

void TURIEditEx::PaintPictures(TEditFramePainter& aPainter) {
    plat::TCanvas& canvas = aPainter.Canvas();
    const TURIEditAreas areas = Areas();
    const auto hot = [this](TLocation aLocation) { return FLocation == aLocation; };
    if (FFlags.ShowLock && TEditFramePainter::Usable(FLock))
        aPainter.PictureFitted(FLock, areas.FavIconRect(), hot(TLocation::FavIcon));
    else if (FFlags.ShowFavIcon)
        aPainter.PictureFitted(FFavIcon, areas.FavIconRect(), hot(TLocation::FavIcon));
    if (FFlags.ShowHat) {
        const RECT hat = areas.HatRect();
        aPainter.PictureFitted(FHat, hat, hot(TLocation::Hat));
        const QRect drawnAt(mapToGlobal(QPoint(hat.left, hat.top)),
                            QSize(hat.right - hat.left, hat.bottom - hat.top));
        // Repaints at an unchanged place log nothing. The place is in screen coordinates, so
        // moving the window counts as a new one, and only the last is kept: a hat moved away and
        // back is logged again.
        if (TEditFramePainter::HasArea(hat) && TEditFramePainter::Usable(FHat) && drawnAt != FHatDrawnAt) {
            FHatDrawnAt = drawnAt;
            qCDebug(lcUi).noquote() << "address edit draws the hat at" << drawnAt.x() << drawnAt.y()
                                    << drawnAt.width() << drawnAt.height();
        }
    }
    const RECT tor = areas.TorRect();
    if (FFlags.ShowTor && TEditFramePainter::Usable(FTorIcon) && TEditFramePainter::HasArea(tor)) {
        // The highlight goes down first so that the icon is drawn over it.
        if (hot(TLocation::Tor))
            aPainter.HotHighlight(tor);
        DrawSquareBitmapFitted(FTorIcon, canvas, tor, !FTorEnabled, true);
    }
    const RECT star = areas.StarRect();
    if (FFlags.ShowStar && TEditFramePainter::Usable(FAddBookmark) && TEditFramePainter::HasArea(star)) {
        const int32_t half = FAddBookmark.width() / 2;
        const int32_t starHeight = FAddBookmark.height();
        // The + 1 makes up for the inclusive edges: in rows 3 to 20 a star 16 high gets top 4,
        // with one row free above and one below.
        const int32_t top = star.top + (star.bottom - star.top - starHeight + 1) / 2;
        // A disabled edit shows its star as off, with no highlight, which matches the click that
        // is then ignored.
        const bool on = FStarIsOn && isEnabled();
        if (on && hot(TLocation::Star))
            aPainter.HotHighlight(star);
        const int32_t sourceLeft = on ? 0 : half;
        // The star is copied at its own size. From a 32 wide bitmap, on takes columns 0 to 15 and
        // off takes 16 to 31.
        DrawTransparentBitmapPart(FAddBookmark, canvas,
                                  {star.left, top, star.left + half - 1, top + starHeight - 1},
                                  {sourceLeft, 0, sourceLeft + half - 1, starHeight - 1});
    }
    if (FFlags.ShowFeed)
        aPainter.PictureFitted(FFeed, areas.FeedRect(), hot(TLocation::Feed));
    const RECT arrow = areas.ArrowRect();
    if (FFlags.ShowArrow && TEditFramePainter::HasArea(arrow)) {
        if (hot(TLocation::Arrow))
            aPainter.HotHighlight(arrow);
        // The triangle is set in by 4 on each side: an arrow area from 262 to 277 draws it between
        // 266 and 273.
        DrawSupersampledTriangle(canvas, {arrow.left + 4, arrow.top, arrow.right - 4, arrow.bottom},
                                 FArrowColor, 3);
    }
}
