/*
 * Adds a clickable loupe to the framed edit. Areas builds the geometry anew from the current size
 * and picture at each request, so layout, hit test and painting work from the same numbers. Mouse
 * movement ends up in FLocation, which PaintPictures hands to the painter along with the loupe.
 */
#include "ui/SearchEditEx.h"

#include <utility>

#include "ui/BkgTextEdt.h"
#include "ui/EditFramePainter.h"

using plat::RECT;
using TLocation = TSearchEditAreas::TLocation;

namespace {

// The loupe's area is as wide as the address edit's arrow, whatever the bitmap's width.
constexpr int32_t LoupeAreaWidth = 16;

} // namespace

TSearchEditEx::TSearchEditEx(QWidget* aParent) : TFramedEditEx(aParent) {}

TSearchEditAreas TSearchEditEx::Areas() const {
    return TSearchEditAreas(size(), InnerPadding(), LoupeAreaWidth, FLoupe.size(), FShowLoupe);
}

QRect TSearchEditEx::TextEdtBounds(int32_t aTextHeight) const {
    return Areas().TextEdtBounds(aTextHeight);
}

// TextEdtBounds depends on the picture's width, so a new picture needs a new layout of the inner
// edit.
void TSearchEditEx::SetLoupe(const QImage& aValue) {
    FLoupe = aValue;
    LayoutEdit();
}

void TSearchEditEx::SetShowLoupe(bool aValue) {
    FShowLoupe = aValue;
    LayoutEdit();
}

int32_t TSearchEditEx::SelStart() const {
    return InnerEdit() != nullptr ? InnerEdit()->cursorPosition() : 0;
}

// Without an inner edit the position is dropped, not kept for later, and SelStart answers 0.
void TSearchEditEx::SetSelStart(int32_t aValue) {
    if (InnerEdit() != nullptr)
        InnerEdit()->setCursorPosition(aValue);
}

void TSearchEditEx::SetLocation(TLocation aValue) {
    // exchange stores the new value and yields the old one, so mouse movement within one area asks
    // for no repaint.
    if (std::exchange(FLocation, aValue) != aValue)
        RepaintIfThemed();
}

RECT TSearchEditEx::LoupeRect() const {
    return Areas().LoupeRect();
}

void TSearchEditEx::HoverChanged(THover aHover, QPoint aAt) {
    SetLocation(
        HoverLocation<TLocation>(aHover, [this, aAt] { return Areas().LocationAt(aAt.x(), aAt.y()); }));
}

// The click's own point is tested, not FLocation, so the result does not depend on an earlier
// hover. Without a handler the click does nothing.
void TSearchEditEx::FrameClicked(QPoint aAt) {
    if (Areas().LocationAt(aAt.x(), aAt.y()) == TLocation::Loupe && FOnLoupeClick)
        FOnLoupeClick(this);
}

void TSearchEditEx::PaintPictures(TEditFramePainter& aPainter) {
    if (FShowLoupe)
        aPainter.PictureFitted(FLoupe, LoupeRect(), FLocation == TLocation::Loupe);
}
