/*
 * Decides which scroll bars a box shows, places and paints them, and turns mouse, wheel and key
 * input into scrolling. UpdateScrollBars creates or destroys the bars from the room and the
 * content size; the rectangles are then worked out afresh from the owner's final padding box at
 * every call, so they follow the last layout. Rectangles and pointer positions are in device
 * pixels, while the bars are addressed in units divided by Ratio(). Input handlers change a bar
 * first and then call Scrolled, which has the document move the children and redraw the owner.
 */
#include "engine/layout/ScrollBarInfo.h"

#include <algorithm>
#include <limits>

#include <QPainter>
#include <QPolygon>

#include "engine/layout/NodeBoxes.h"

namespace {

// A box whose text metrics are not known steps by a common line and character.
constexpr float DefaultLineStep = 16;
constexpr float DefaultCharStep = 8;

constexpr uint16_t KeySpace = 0x20;
constexpr uint16_t KeyPageUp = 0x21;
constexpr uint16_t KeyPageDown = 0x22;
constexpr uint16_t KeyEnd = 0x23;
constexpr uint16_t KeyHome = 0x24;
constexpr uint16_t KeyLeft = 0x25;
constexpr uint16_t KeyUp = 0x26;
constexpr uint16_t KeyRight = 0x27;
constexpr uint16_t KeyDown = 0x28;

// A wheel setting of this many lines scrolls a page per notch.
constexpr uint32_t PagePerNotch = 0xFFFFFFFF;

// Right and Bottom are the last pixels covered, which is also how QRect reads its two corner
// points: {0, 0, 9, 9} is 10 pixels wide.
QRect ToQRect(const TIntRect& aRect) {
    return QRect(QPoint(aRect.Left, aRect.Top), QPoint(aRect.Right, aRect.Bottom));
}

// Draws a triangle centred in the button. r is a quarter of the shorter side but at least 2: a
// button of 16 by 16 gives r = 4, so an arrow 8 pixels across and 4 deep. aForward points it down
// or right, otherwise up or left.
void PaintArrow(QPainter& aPainter, const QRect& aButton, TScrollBarKind aKind, bool aForward,
                bool aEnabled) {
    const QPointF c = QRectF(aButton).center();
    const qreal r = std::max<qreal>(2, std::min(aButton.width(), aButton.height()) / 4.0);
    QPolygonF arrow;
    if (aKind == TScrollBarKind::Vertical)
        arrow << QPointF(c.x() - r, c.y() + (aForward ? -r / 2 : r / 2))
              << QPointF(c.x() + r, c.y() + (aForward ? -r / 2 : r / 2))
              << QPointF(c.x(), c.y() + (aForward ? r / 2 : -r / 2));
    else
        arrow << QPointF(c.x() + (aForward ? -r / 2 : r / 2), c.y() - r)
              << QPointF(c.x() + (aForward ? -r / 2 : r / 2), c.y() + r)
              << QPointF(c.x() + (aForward ? r / 2 : -r / 2), c.y());
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(aEnabled ? QColor(0x60, 0x60, 0x60) : QColor(0xA0, 0xA0, 0xA0));
    aPainter.drawPolygon(arrow);
}

void PaintBar(QPainter& aPainter, THTMLScrollBar& aBar, const TIntRect& aRect, float aRatio, bool aHot) {
    // An inverted rectangle stands for no room, as VertRect gives when the bar size is zero.
    if (aRect.Right < aRect.Left || aRect.Bottom < aRect.Top)
        return;
    const THTMLScrollBar::TParts parts = aBar.Layout(aRect, aRatio);
    aPainter.fillRect(ToQRect(aRect), QColor(0xF0, 0xF0, 0xF0));
    for (const bool second : {false, true}) {
        const QRect r = ToQRect(second ? parts.SecondButton : parts.FirstButton);
        aPainter.fillRect(r, QColor(0xE2, 0xE2, 0xE2));
        PaintArrow(aPainter, r, aBar.Kind(), second, aBar.Enabled());
    }
    // A disabled bar keeps its track and buttons but shows no thumb. The thumb is drawn one pixel
    // smaller on each side, so the track shows around it.
    if (aBar.Enabled() && parts.Thumb.Right >= parts.Thumb.Left && parts.Thumb.Bottom >= parts.Thumb.Top)
        aPainter.fillRect(ToQRect(parts.Thumb).adjusted(1, 1, -1, -1),
                          aHot ? QColor(0xA8, 0xA8, 0xA8) : QColor(0xC1, 0xC1, 0xC1));
}

} // namespace

// Null for a node that is no element and for an element whose ScrollBarInfo is unset or of another
// type, so callers have to test the result.
TScrollBarInfo* ScrollBarsOf(const TNodeExt& aNode) {
    const auto* element = dynamic_cast<const TElement*>(&aNode);
    return element != nullptr ? dynamic_cast<TScrollBarInfo*>(element->ScrollBarInfo.get()) : nullptr;
}

// The owner can be the scrolling document itself; only otherwise is its root document asked. The
// result is null when neither is a scrolling document.
TScrollingDocument* TScrollBarInfo::Document() const {
    if (auto* own = dynamic_cast<TScrollingDocument*>(&FOwner))
        return own;
    return dynamic_cast<TScrollingDocument*>(FOwner.RootDocument());
}

// Falls back to 1 without a document or with a ratio that is not positive, so the divisions by it
// below stay defined.
float TScrollBarInfo::Ratio() const {
    const TScrollingDocument* document = Document();
    return document != nullptr && document->PPIRatio() > 0 ? document->PPIRatio() : 1.0f;
}

// An existing bar object is given new measures rather than replaced, so pointers to it stay valid
// over a new layout. Recalculate comes last because it has to see all the values set before it.
// The scroll range is what does not fit: content of 500 in a room of 200 gives a maximum of 300.
void TScrollBarInfo::CreateScrollBarVert(bool aEnabled, float aControlHeight, float aContentHeight,
                                         float aAvailableHeight, TSingleSize aButtonSize) {
    if (FVert == nullptr)
        FVert = std::make_unique<THTMLScrollBar>(TScrollBarKind::Vertical);
    const float line = FOwner.TextLineHeight();
    FVert->SetButtonSize(aButtonSize);
    FVert->SetSmallChange(line > 0 ? line : DefaultLineStep);
    FVert->SetLargeChange(aAvailableHeight);
    FVert->SetHeight(aControlHeight);
    FVert->SetMaxPos(aContentHeight - aAvailableHeight);
    FVert->SetEnabled(aEnabled);
    FVert->Recalculate();
}

// Works as the vertical one does, but a small step is the average character width instead of the
// line height.
void TScrollBarInfo::CreateScrollBarHorz(bool aEnabled, float aControlWidth, float aContentWidth,
                                         float aAvailableWidth, TSingleSize aButtonSize) {
    if (FHorz == nullptr)
        FHorz = std::make_unique<THTMLScrollBar>(TScrollBarKind::Horizontal);
    const float character = FOwner.TextAvgCharWidth();
    FHorz->SetButtonSize(aButtonSize);
    FHorz->SetSmallChange(character > 0 ? character : DefaultCharStep);
    FHorz->SetLargeChange(aAvailableWidth);
    FHorz->SetWidth(aControlWidth);
    FHorz->SetMaxPos(aContentWidth - aAvailableWidth);
    FHorz->SetEnabled(aEnabled);
    FHorz->Recalculate();
}

void TScrollBarInfo::DestroyScrollBarVert() {
    FVert.reset();
    FStatus &= ~VertShownBit;
}

void TScrollBarInfo::DestroyScrollBarHorz() {
    FHorz.reset();
    FStatus &= ~HorzShownBit;
}

// Replaces both shown bits at once and leaves the other status bits, such as CalculatedBit, as
// they are.
void TScrollBarInfo::SetShown(bool aVertical, bool aHorizontal) {
    FStatus = (FStatus & ~(VertShownBit | HorzShownBit)) | (aVertical ? VertShownBit : 0U) |
              (aHorizontal ? HorzShownBit : 0U);
}

void TScrollBarInfo::SetCalculated(bool aValue) {
    FStatus = aValue ? (FStatus | CalculatedBit) : (FStatus & ~CalculatedBit);
}

// Each bar takes room from the other direction, so one can make the other necessary. Take a room
// of 100 by 100, bars of 16 and content 120 wide and 95 high, both rules AsNeeded: the height fits
// at first, the width does not, the horizontal bar leaves a height of 84, and 84 < 95 now brings
// the vertical bar too. No further round is needed, since both bars are then shown.
void TScrollBarInfo::UpdateScrollBars(float aAvailableHeight, float aAvailableWidth, float aContentHeight,
                                      float aContentWidth, TSingleSize aBarSize, TSingleSize aPaddings,
                                      TBarRule aVertical, TBarRule aHorizontal) {
    const auto shows = [](TBarRule aRule, float aAvailable, float aContent) {
        return aRule == TBarRule::Always || (aRule == TBarRule::AsNeeded && aAvailable < aContent);
    };
    float ah = aAvailableHeight;
    float aw = aAvailableWidth;
    bool vertical = shows(aVertical, ah, aContentHeight);
    if (vertical)
        aw = std::max(0.0f, aw - aBarSize.cx);
    const bool horizontal = shows(aHorizontal, aw, aContentWidth);
    if (horizontal) {
        ah = std::max(0.0f, ah - aBarSize.cy);
        if (!vertical && shows(aVertical, ah, aContentHeight)) {
            vertical = true;
            aw = std::max(0.0f, aw - aBarSize.cx);
        }
    }
    SetShown(vertical, horizontal);
    // A bar shown for content that fits is there, disabled, with nothing to scroll.
    const bool enabled = !FOwner.Disabled();
    // The control length includes the padding, since the bar runs along the padding box, while the
    // page step is the room without it. Raising the content size to at least the room keeps the
    // maximum position from going below zero.
    if (vertical)
        CreateScrollBarVert(enabled && ah < aContentHeight, aPaddings.cy + ah, std::max(aContentHeight, ah),
                            ah, aBarSize);
    else
        DestroyScrollBarVert();
    if (horizontal)
        CreateScrollBarHorz(enabled && aw < aContentWidth, aPaddings.cx + aw, std::max(aContentWidth, aw), aw,
                            aBarSize);
    else
        DestroyScrollBarHorz();
}

TIntRect TScrollBarInfo::BarsBox() const {
    return TNodeBoxes::GetFinalPaddingRect(FOwner);
}

// The + 1 follows from Right being inclusive: with Right = 99 and a width of 16 the bar covers 84
// to 99. When a horizontal bar is there too, the bottom is pulled up by that bar's height to leave
// the corner free. Without a document the size is zero and Left lands beyond Right, an empty
// rectangle.
TIntRect TScrollBarInfo::VertRect() const {
    const TIntRect b = BarsBox();
    const TScrollingDocument* document = Document();
    const TIntPoint size = document != nullptr ? document->DeviceScrollBarSize() : TIntPoint {};
    TIntRect r = b;
    r.Left = std::max(b.Left, b.Right - size.X + 1);
    if (HasHorz())
        r.Bottom = std::max(b.Top, b.Bottom - size.Y);
    return r;
}

// The mirror of VertRect: it lies along the bottom edge and stops short of the corner when there
// is a vertical bar.
TIntRect TScrollBarInfo::HorzRect() const {
    const TIntRect b = BarsBox();
    const TScrollingDocument* document = Document();
    const TIntPoint size = document != nullptr ? document->DeviceScrollBarSize() : TIntPoint {};
    TIntRect r = b;
    r.Top = std::max(b.Top, b.Bottom - size.Y + 1);
    if (HasVert())
        r.Right = std::max(b.Left, b.Right - size.X);
    return r;
}

TIntRect TScrollBarInfo::SizeGripRect() const {
    if (!HasVert() || !HasHorz())
        return {};
    const TIntRect b = BarsBox();
    const TScrollingDocument* document = Document();
    const TIntPoint size = document != nullptr ? document->DeviceScrollBarSize() : TIntPoint {};
    // Here Right and Bottom lie one past the last pixel, unlike in the bars' rectangles: a box
    // ending at 99 with bars of 16 gives 84 to 100.
    return {std::max(b.Left, b.Right - size.X + 1), std::max(b.Top, b.Bottom - size.Y + 1), b.Right + 1,
            b.Bottom + 1};
}

// A document that scrolls itself starts from its padding box, another box from its content box.
// The bars' thickness is then taken off, and the lower limits let a side shrink to empty, with
// Right at Left - 1, but no further.
TIntRect TScrollBarInfo::ContentsRect() const {
    TIntRect r = dynamic_cast<TScrollingDocument*>(&FOwner) != nullptr
                     ? BarsBox()
                     : TNodeBoxes::GetFinalContentsRect(FOwner);
    const TScrollingDocument* document = Document();
    const TIntPoint size = document != nullptr ? document->DeviceScrollBarSize() : TIntPoint {};
    if (HasVert())
        r.Right = std::max(r.Left - 1, r.Right - size.X);
    if (HasHorz())
        r.Bottom = std::max(r.Top - 1, r.Bottom - size.Y);
    return r;
}

bool TScrollBarInfo::InsideVertRect(TIntPoint aPt) const {
    return HasVert() && TNodeBoxes::Contains(VertRect(), aPt);
}

bool TScrollBarInfo::InsideHorzRect(TIntPoint aPt) const {
    return HasHorz() && TNodeBoxes::Contains(HorzRect(), aPt);
}

bool TScrollBarInfo::InsideSizeGripRect(TIntPoint aPt) const {
    return HasVert() && HasHorz() && TNodeBoxes::Contains(SizeGripRect(), aPt);
}

bool TScrollBarInfo::InsideVertThumbRect(TIntPoint aPt) const {
    if (!InsideVertRect(aPt))
        return false;
    // The pointer is turned into a distance from the bar's start and divided by the ratio: 60
    // device pixels below the top at a ratio of 2 is 30 for the bar.
    return FVert->InsideThumbRect(static_cast<float>(aPt.Y - VertRect().Top) / Ratio());
}

bool TScrollBarInfo::InsideHorzThumbRect(TIntPoint aPt) const {
    if (!InsideHorzRect(aPt))
        return false;
    return FHorz->InsideThumbRect(static_cast<float>(aPt.X - HorzRect().Left) / Ratio());
}

bool TScrollBarInfo::InsideContentRect(TIntPoint aPt) const {
    return TNodeBoxes::Contains(ContentsRect(), aPt);
}

// Call this after the bar has its new position. The children are moved before the owner is
// redrawn, so the redraw finds them in their new places. Without a document nothing happens.
void TScrollBarInfo::Scrolled() {
    if (TScrollingDocument* document = Document()) {
        document->ScrollChildren(FOwner);
        document->RedrawNode(FOwner);
    }
}

void TScrollBarInfo::SetVertPosition(int32_t aY) {
    if (!HasVert())
        return;
    FVert->SetThumbPosition(static_cast<float>(aY - VertRect().Top) / Ratio());
    Scrolled();
}

void TScrollBarInfo::SetHorzPosition(int32_t aX) {
    if (!HasHorz())
        return;
    FHorz->SetThumbPosition(static_cast<float>(aX - HorzRect().Left) / Ratio());
    Scrolled();
}

// Stores how far into the thumb the pointer lies: 50 along the bar with the thumb starting at 40
// gives 10. Nothing scrolls here.
void TScrollBarInfo::SetVertThumbOffset(int32_t aY) {
    if (HasVert())
        FVert->SetThumbOffset(static_cast<float>(aY - VertRect().Top) / Ratio() - FVert->ThumbStart());
}

void TScrollBarInfo::SetHorzThumbOffset(int32_t aX) {
    if (HasHorz())
        FHorz->SetThumbOffset(static_cast<float>(aX - HorzRect().Left) / Ratio() - FHorz->ThumbStart());
}

void TScrollBarInfo::ScrollVert(int32_t aNotches) {
    if (!HasVert())
        return;
    const uint32_t lines = FOwner.VertWheelLines();
    // The page setting has to be caught before the cast below, which would make it -1 and so a
    // single line in the opposite direction.
    if (lines == PagePerNotch)
        FVert->DecPosLarge(aNotches);
    else
        FVert->Scroll(aNotches * static_cast<int32_t>(lines));
    Scrolled();
}

void TScrollBarInfo::ScrollHoriz(int32_t aNotches) {
    if (!HasHorz())
        return;
    FHorz->Scroll(aNotches * static_cast<int32_t>(FOwner.HorzWheelChars()));
    Scrolled();
}

// The two bar rectangles do not share the corner, and a point outside both returns before
// Scrolled, so such a click causes no redraw.
void TScrollBarInfo::OnLeftMouseButtonUp(TIntPoint aPt) {
    if (InsideVertRect(aPt))
        FVert->Click(static_cast<float>(aPt.Y - VertRect().Top) / Ratio());
    else if (InsideHorzRect(aPt))
        FHorz->Click(static_cast<float>(aPt.X - HorzRect().Left) / Ratio());
    else
        return;
    Scrolled();
}

// Answers whether it scrolled. While the button is held on a bar each call acts as another click;
// once the thumb lies under the pointer the answer is false, so the thumb is not driven past it.
bool TScrollBarInfo::OnHeldBtn(TIntPoint aPt) {
    if (InsideVertRect(aPt)) {
        if (InsideVertThumbRect(aPt))
            return false;
        FVert->Click(static_cast<float>(aPt.Y - VertRect().Top) / Ratio());
    } else if (InsideHorzRect(aPt)) {
        if (InsideHorzThumbRect(aPt))
            return false;
        FHorz->Click(static_cast<float>(aPt.X - HorzRect().Left) / Ratio());
    } else {
        return false;
    }
    Scrolled();
    return true;
}

void TScrollBarInfo::OnKeyDown(uint16_t aKey, int32_t aRepeatCount) {
    // A repeat count of zero or less still counts as one key press.
    const int32_t count = std::max(1, aRepeatCount);
    THTMLScrollBar* vert = Vert();
    THTMLScrollBar* horz = Horz();
    switch (aKey) {
    case KeySpace:
    case KeyPageDown:
        if (vert != nullptr)
            vert->IncPosLarge(count);
        break;
    case KeyPageUp:
        if (vert != nullptr)
            vert->DecPosLarge(count);
        break;
    case KeyEnd:
        // End needs no knowledge of the content size: the largest float asks for a position beyond
        // any the bar can have.
        if (vert != nullptr)
            vert->SetPosition(std::numeric_limits<float>::max());
        break;
    case KeyHome:
        if (vert != nullptr)
            vert->SetPosition(THTMLScrollBar::MinPos);
        break;
    case KeyLeft:
        if (horz != nullptr)
            horz->DecPosSmall(count);
        break;
    case KeyUp:
        if (vert != nullptr)
            vert->DecPosSmall(count);
        break;
    case KeyRight:
        if (horz != nullptr)
            horz->IncPosSmall(count);
        break;
    case KeyDown:
        if (vert != nullptr)
            vert->IncPosSmall(count);
        break;
    default:
        // Other keys leave before Scrolled, so they cause neither a move nor a redraw.
        return;
    }
    // Also when no bar moved: the box is painted again.
    Scrolled();
}

void TScrollBarInfo::PaintScrollBars(QPainter& aPainter, bool aHot, bool /*aFocused*/) {
    const float ratio = Ratio();
    if (THTMLScrollBar* vert = Vert())
        PaintBar(aPainter, *vert, VertRect(), ratio, aHot);
    if (THTMLScrollBar* horz = Horz())
        PaintBar(aPainter, *horz, HorzRect(), ratio, aHot);
    // With both bars shown, neither rectangle covers the corner, so it is filled separately in the
    // track's colour.
    if (HasVert() && HasHorz()) {
        const TIntRect grip = SizeGripRect();
        // The grip's far edges are exclusive while QRect's corner points are inclusive, hence the
        // - 1 on both.
        aPainter.fillRect(QRect(QPoint(grip.Left, grip.Top), QPoint(grip.Right - 1, grip.Bottom - 1)),
                          QColor(0xF0, 0xF0, 0xF0));
    }
}

// The prefixes keep the two bars' properties apart in the shared lists; a bar that is not there
// adds nothing.
void TScrollBarInfo::GetAllPropertiesAsText(TFastStringList& aNames, TFastStringList& aValues) const {
    if (HasVert())
        FVert->GetAllPropertiesAsText(QStringLiteral("VerticalScrollBar."), aNames, aValues);
    if (HasHorz())
        FHorz->GetAllPropertiesAsText(QStringLiteral("HorizontalScrollBar."), aNames, aValues);
}
