#include "ui/GenericTabHeader.h"

#include <QFontMetrics>
#include <QRegion>

#include "core/text/TextHelpers.h"
#include "platform/gui/Canvas.h"
#include "ui/CustomUxTheme.h"
#include "ui/DrawingRoutines.h"
#include "ui/TabBody.h"

using plat::RECT;

namespace {

TThemedElement TabElement(TTabPosition aPosition, bool aSelected, bool aHot) {
    const int state = aSelected ? 2 : aHot ? 1 : 0;
    const auto pick = [state](TThemedElement aNormalItem, TThemedElement aHotItem,
                              TThemedElement aSelectedItem) {
        return state == 2 ? aSelectedItem : state == 1 ? aHotItem : aNormalItem;
    };
    switch (aPosition) {
    case TTabPosition::tpLeft:
        return pick(TThemedElement::ttTabItemLeftEdgeNormal, TThemedElement::ttTabItemLeftEdgeHot,
                    TThemedElement::ttTabItemLeftEdgeSelected);
    case TTabPosition::tpRight:
        return pick(TThemedElement::ttTabItemRightEdgeNormal, TThemedElement::ttTabItemRightEdgeHot,
                    TThemedElement::ttTabItemRightEdgeSelected);
    case TTabPosition::tpBottom:
        return pick(TThemedElement::ttTabItemBothEdgeNormal, TThemedElement::ttTabItemBothEdgeHot,
                    TThemedElement::ttTabItemBothEdgeSelected);
    case TTabPosition::tpTop:
        break;
    }
    return pick(TThemedElement::ttTabItemNormal, TThemedElement::ttTabItemHot,
                TThemedElement::ttTabItemSelected);
}

} // namespace

TGenericTabHeader::TGenericTabHeader(QWidget* aParent) : TTabHeader(aParent) {
    SetAllowTabClose(false);
    SetAllowTabAdd(false);
    SetHasMenu(false);
    SetAllowTabClosing(false);
    SetLastTabCloseForm(false);
}

TColor TGenericTabHeader::GetTabTextColor(int32_t aListIndex, int32_t aPageIndex) const {
    if (!CanUseThemes())
        return TTabHeader::GetTabTextColor(aListIndex, aPageIndex);
    TStyleServices* style = TCustomUxTheme::ActiveStyle();
    if (style == nullptr)
        return clNone;
    const TThemedElement element = aPageIndex == LastSelectIdx()  ? TThemedElement::ttTabItemSelected
                                   : aPageIndex == LastHoverIdx() ? TThemedElement::ttTabItemHot
                                                                  : TThemedElement::ttTabItemNormal;
    TColor colour = clNone;
    return style->GetElementColor(element, TElementColor::ecTextColor, colour) ? colour : clNone;
}

RECT TGenericTabHeader::ColourBarRect(const RECT& aCell, int32_t aTextHeight, int32_t aBkgTabOffset) {
    const int32_t width = aCell.right - aCell.left;
    const int32_t height = aCell.bottom - aCell.top;
    const int32_t edge = RoundFloat(float(width) / 4.0F);
    const int32_t captionBottom =
        aTextHeight > 0 ? aCell.top + RoundFloat(float(height - aTextHeight + 1) / 2.0F) + aTextHeight
                        : aCell.bottom - 3 * aBkgTabOffset;
    const int32_t top =
        captionBottom + RoundFloat(float(aCell.bottom - captionBottom - aBkgTabOffset) / 2.0F);
    return {aCell.left + edge, top, aCell.right - edge, top + aBkgTabOffset};
}

bool TGenericTabHeader::HasOwnColour(int32_t aPageIndex, TColor aColour) const {
    if (aPageIndex == LastSelectIdx())
        return aColour != SelectedBkg;
    return aColour != NormalBkg && aColour != HoverBkg;
}

void TGenericTabHeader::DrawTabBkg(int32_t aListIndex, int32_t aPageIndex, bool aIsTab, const RECT& aClipRect,
                                   const RECT& aRect) {
    TStyleServices* style = TCustomUxTheme::ActiveStyle();
    if (!CanUseThemes() || style == nullptr || MemDC() == nullptr) {
        TTabHeader::DrawTabBkg(aListIndex, aPageIndex, aIsTab, aClipRect, aRect);
        return;
    }
    plat::TCanvas& dc = *MemDC();
    const TColor colour = GetTabBkgColor(aListIndex, aPageIndex, aIsTab);
    const bool selected = aPageIndex == LastSelectIdx();
    RECT cell = aRect;
    if (!selected) {
        switch (TabPosition()) {
        case TTabPosition::tpTop:
            cell.top += BkgTabOffset();
            break;
        case TTabPosition::tpBottom:
            cell.bottom -= BkgTabOffset();
            break;
        case TTabPosition::tpLeft:
            cell.left += BkgTabOffset();
            break;
        case TTabPosition::tpRight:
            cell.right -= BkgTabOffset();
            break;
        }
    }
    const RECT exclusive {cell.left, cell.top, cell.right + 1, cell.bottom + 1};
    const RECT clip {aClipRect.left, aClipRect.top, aClipRect.right + 1, aClipRect.bottom + 1};
    static_cast<void>(style->DrawElement(
        dc, TabElement(TabPosition(), selected, aPageIndex == LastHoverIdx()), exclusive, &clip));
    if (!aIsTab || !HasOwnColour(aPageIndex, colour))
        return;

    TColor panel = clNone;
    if (!style->GetElementColor(TThemedElement::tpPanelBackground, TElementColor::ecFillColor, panel))
        panel = clNone;
    const int32_t textHeight = QFontMetrics(font()).height();
    const RECT bar = ColourBarRect(cell, textHeight, BkgTabOffset());
    const int32_t third = (bar.right - bar.left + 2) / 3;
    const QRegion region(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top);
    dc.SelectClipRegion(&region);
    const RECT first {bar.left, bar.top, bar.left + third, bar.bottom};
    const RECT middle {first.right, bar.top, first.right + third, bar.bottom};
    const RECT last {middle.right, bar.top, bar.right, bar.bottom};
    const TColor from = panel == clNone ? colour : panel;
    GradientFillHorz(dc, first, from, colour);
    FillSolidRect(dc, middle, colour);
    GradientFillHorz(dc, last, colour, from);
    dc.SelectClipRegion(nullptr);
}

void TGenericTabHeader::DrawRowBkg() {
    TStyleServices* style = TCustomUxTheme::ActiveStyle();
    if (!CanUseThemes() || style == nullptr || MemDC() == nullptr) {
        TTabHeader::DrawRowBkg();
        return;
    }
    static_cast<void>(
        style->DrawElement(*MemDC(), TThemedElement::ttPane, RECT {0, 0, width(), height()}, nullptr));
}

void TGenericTabHeader::CloseTabAt(int32_t /*aListIndex*/, bool /*aRefresh*/, bool /*aMustClose*/) {}
