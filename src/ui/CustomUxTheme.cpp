#include "ui/CustomUxTheme.h"

#include <algorithm>
#include <utility>

#include <QImage>
#include <QString>

#include "core/text/TextHelpers.h"
#include "platform/gui/Canvas.h"
#include "ui/DrawingRoutines.h"
#include "ui/QtStyleServices.h"

using plat::RECT;
using plat::TCanvas;
using E = TThemedElement;

namespace {

TQtStyleServices GQtStyle;
TStyleServices* GActiveStyle = &GQtStyle;

RECT Grown(const RECT& aRect) {
    return {aRect.left, aRect.top, aRect.right + 1, aRect.bottom + 1};
}

// Saves the canvas's state, selects the clip when asked, draws the element, restores the state.
void PaintElement(TThemedElement aElement, const RECT& aRect, const RECT& aClipRect, TCanvas& aCanvas,
                  bool aClipped) {
    TStyleServices* style = GActiveStyle;
    if (style == nullptr)
        return;
    const int32_t saved = aCanvas.SaveDC();
    const RECT element = Grown(aRect);
    const RECT clip = Grown(aClipRect);
    if (aClipped)
        aCanvas.SelectClipRect(&clip);
    static_cast<void>(style->DrawElement(aCanvas, aElement, element, aClipped ? &clip : nullptr));
    static_cast<void>(aCanvas.RestoreDC(saved));
}

TColor ElementColor(TThemedElement aElement, TElementColor aKind, TColor aFallback) {
    TColor color = aFallback;
    if (GActiveStyle != nullptr && GActiveStyle->GetElementColor(aElement, aKind, color))
        return color;
    return aFallback;
}

TColor StyleColor(TStyleColor aColor) {
    return GActiveStyle != nullptr ? GActiveStyle->GetStyleColor(aColor) : clNone;
}

TColor StyleFontColor(TStyleFont aFont) {
    return GActiveStyle != nullptr ? GActiveStyle->GetStyleFontColor(aFont) : clNone;
}

TColor StyleSystemColor(TColor aColor) {
    return GActiveStyle != nullptr ? GActiveStyle->GetSystemColor(aColor) : ColorToRGB(aColor);
}

// Four states in the order disabled, focused, hot, normal; the first that holds wins.
TThemedElement ByState(bool aDisabled, bool aFocused, bool aHot, const TThemedElement (&aStates)[4]) {
    if (aDisabled)
        return aStates[0];
    if (aFocused)
        return aStates[1];
    if (aHot)
        return aStates[2];
    return aStates[3];
}

TThemedElement EditBorder(int32_t aScrollBars, bool aDisabled, bool aFocused, bool aHot) {
    static constexpr TThemedElement Rows[4][4] = {
        {E::teEditBorderNoScrollDisabled, E::teEditBorderNoScrollFocused, E::teEditBorderNoScrollHot,
         E::teEditBorderNoScrollNormal},
        {E::teEditBorderVScrollDisabled, E::teEditBorderVScrollFocused, E::teEditBorderVScrollHot,
         E::teEditBorderVScrollNormal},
        {E::teEditBorderHScrollDisabled, E::teEditBorderHScrollFocused, E::teEditBorderHScrollHot,
         E::teEditBorderHScrollNormal},
        {E::teEditBorderHVScrollDisabled, E::teEditBorderHVScrollFocused, E::teEditBorderHVScrollHot,
         E::teEditBorderHVScrollNormal},
    };
    const size_t row = (aScrollBars & 3) == 3   ? 3
                       : (aScrollBars & 1) != 0 ? 1
                       : (aScrollBars & 2) != 0 ? 2
                                                : 0;
    return ByState(aDisabled, aFocused, aHot, Rows[row]);
}

TThemedElement TabElement(TTabPosition aPosition, bool aSelected, bool aHot) {
    // Rows by the tab strip's positions left, top, right, bottom; columns selected, hot, normal.
    static constexpr TThemedElement Rows[4][3] = {
        {E::ttTabItemLeftEdgeSelected, E::ttTabItemLeftEdgeHot, E::ttTabItemLeftEdgeNormal},
        {E::ttTabItemSelected, E::ttTabItemHot, E::ttTabItemNormal},
        {E::ttTabItemRightEdgeSelected, E::ttTabItemRightEdgeHot, E::ttTabItemRightEdgeNormal},
        {E::ttTabItemBothEdgeSelected, E::ttTabItemBothEdgeHot, E::ttTabItemBothEdgeNormal},
    };
    const auto position = std::clamp(int32_t(aPosition), 0, 3);
    return Rows[size_t(position)][aSelected ? 0 : aHot ? 1 : 2];
}

enum class TScrollBarKind { Vertical, Horizontal };

void DrawScrollBar(TScrollBarKind aKind, const RECT& aClipRect, const RECT& aBtnRect1, const RECT& aBtnRect2,
                   const RECT& aThumbRect, TCanvas& aCanvas, bool aClipped, bool aDisabled) {
    TStyleServices* style = GActiveStyle;
    if (style == nullptr)
        return;
    const bool vertical = aKind == TScrollBarKind::Vertical;
    const RECT button1 = Grown(aBtnRect1);
    const RECT button2 = Grown(aBtnRect2);
    const RECT thumb = Grown(aThumbRect);
    const RECT clip = Grown(aClipRect);
    const RECT bar {button1.left, button1.top, button2.right, button2.bottom};
    const int32_t outer = aCanvas.SaveDC();
    if (aClipped)
        aCanvas.SelectClipRect(&clip);
    FillSolidRect(aCanvas, bar, style->GetStyleColor(TStyleColor::scWindow));
    const RECT* elementClip = aClipped ? &clip : nullptr;
    const std::pair<TThemedElement, RECT> parts[] = {
        {vertical ? (aDisabled ? E::tsUpperTrackVertDisabled : E::tsUpperTrackVertNormal)
                  : (aDisabled ? E::tsUpperTrackHorzDisabled : E::tsUpperTrackHorzNormal),
         bar},
        {vertical ? (aDisabled ? E::tsArrowBtnUpDisabled : E::tsArrowBtnUpNormal)
                  : (aDisabled ? E::tsArrowBtnLeftDisabled : E::tsArrowBtnLeftNormal),
         button1},
        {vertical ? (aDisabled ? E::tsArrowBtnDownDisabled : E::tsArrowBtnDownNormal)
                  : (aDisabled ? E::tsArrowBtnRightDisabled : E::tsArrowBtnRightNormal),
         button2},
        {vertical ? (aDisabled ? E::tsThumbBtnVertDisabled : E::tsThumbBtnVertNormal)
                  : (aDisabled ? E::tsThumbBtnHorzDisabled : E::tsThumbBtnHorzNormal),
         thumb},
    };
    for (const auto& [element, rect] : parts) {
        const int32_t saved = aCanvas.SaveDC();
        static_cast<void>(style->DrawElement(aCanvas, element, rect, elementClip));
        static_cast<void>(aCanvas.RestoreDC(saved));
    }
    static_cast<void>(aCanvas.RestoreDC(outer));
}

} // namespace

TStyleServices* TCustomUxTheme::SetActiveStyle(TStyleServices* aStyle) {
    return std::exchange(GActiveStyle, aStyle);
}

TStyleServices* TCustomUxTheme::ActiveStyle() {
    return GActiveStyle;
}

TColor TCustomUxTheme::GetPanelBkgColor() {
    // The fallback is the desktop's button face, not the style's.
    return ElementColor(E::tpPanelBackground, TElementColor::ecFillColor, ColorToRGB(clBtnFace));
}

TColor TCustomUxTheme::GetToolBtnBkgColor() {
    return StyleColor(TStyleColor::scButtonNormal);
}

TColor TCustomUxTheme::GetButtonBkgColor() {
    return StyleColor(TStyleColor::scButtonNormal);
}

TColor TCustomUxTheme::GetEditBkgColor() {
    return ElementColor(E::teBackgroundNormal, TElementColor::ecFillColor, clNone);
}

TColor TCustomUxTheme::GetEditTextColor() {
    return StyleFontColor(TStyleFont::sfEditBoxTextNormal);
}

TColor TCustomUxTheme::GetInputTextColor() {
    return StyleFontColor(TStyleFont::sfEditBoxTextNormal);
}

TColor TCustomUxTheme::GetMemoTextColor() {
    return StyleFontColor(TStyleFont::sfEditBoxTextNormal);
}

TColor TCustomUxTheme::GetButtonTextColor() {
    return StyleFontColor(TStyleFont::sfButtonTextNormal);
}

TColor TCustomUxTheme::GetComboBoxTextColor() {
    return StyleFontColor(TStyleFont::sfComboBoxItemNormal);
}

TColor TCustomUxTheme::GetListViewBkgColor() {
    return StyleColor(TStyleColor::scListView);
}

TColor TCustomUxTheme::GetLisboxItemBkgColor() {
    return StyleColor(TStyleColor::scListBox);
}

TColor TCustomUxTheme::GetTreeViewBkgColor() {
    return StyleColor(TStyleColor::scTreeView);
}

TColor TCustomUxTheme::GetMenuItemBkgColor() {
    return ElementColor(E::tmMenuItemNormal, TElementColor::ecFillColor, StyleSystemColor(clMenu));
}

TColor TCustomUxTheme::GetMenuItemTextColor(bool aSelected) {
    return ElementColor(aSelected ? E::tmPopupItemHot : E::tmPopupItemNormal, TElementColor::ecTextColor,
                        StyleFontColor(aSelected ? TStyleFont::sfPopupMenuItemTextHot
                                                 : TStyleFont::sfPopupMenuItemTextNormal));
}

TColor TCustomUxTheme::GetPopupBkgColor() {
    return ElementColor(E::tmPopupBackground, TElementColor::ecFillColor, StyleSystemColor(clMenu));
}

TColor TCustomUxTheme::GetTabTextColor(bool IsSelected, bool IsHot) {
    return ElementColor(IsSelected ? E::ttTabItemSelected
                        : IsHot    ? E::ttTabItemHot
                                   : E::ttTabItemNormal,
                        TElementColor::ecTextColor, clNone);
}

int32_t TCustomUxTheme::GetTrackBarThumbHeight(TCanvas& /*DestHDC*/) {
    plat::SIZE size;
    if (GActiveStyle == nullptr || !GActiveStyle->GetElementSize(E::ttbThumbNormal, size))
        return 0;
    return size.cy;
}

void TCustomUxTheme::DrawEditBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC, bool IsClipped,
                                 bool IsFocused, bool IsHot, bool IsDisabled, int32_t ScrollBars) {
    PaintElement(EditBorder(ScrollBars, IsDisabled, IsFocused, IsHot), aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawButtonBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC, bool IsClipped,
                                   bool IsDisabled, bool IsClicked, bool IsFocused, bool IsHot,
                                   const QImage* aGlyph) {
    const TThemedElement element = IsDisabled  ? E::tbPushButtonDisabled
                                   : IsClicked ? E::tbPushButtonPressed
                                   : IsHot     ? E::tbPushButtonHot
                                   : IsFocused ? E::tbPushButtonDefaulted
                                               : E::tbPushButtonNormal;
    PaintElement(element, aRect, aClipRect, DestHDC, IsClipped);
    if (GActiveStyle != nullptr && aGlyph != nullptr && !aGlyph->isNull() && aGlyph->width() > 0 &&
        aGlyph->height() > 0)
        DrawButtonGlyph(Grown(aRect), DestHDC, *aGlyph, IsDisabled);
}

void TCustomUxTheme::DrawCheckBoxBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                     bool IsClipped, bool IsDisabled, bool IsChecked, bool IsHot) {
    const TThemedElement element = IsChecked ? (IsDisabled ? E::tbCheckBoxCheckedDisabled
                                                : IsHot    ? E::tbCheckBoxCheckedHot
                                                           : E::tbCheckBoxCheckedNormal)
                                             : (IsDisabled ? E::tbCheckBoxUncheckedDisabled
                                                : IsHot    ? E::tbCheckBoxUncheckedHot
                                                           : E::tbCheckBoxUncheckedNormal);
    PaintElement(element, aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawRadioButtonBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                        bool IsClipped, bool IsDisabled, bool IsChecked, bool IsHot) {
    const TThemedElement element = IsChecked ? (IsDisabled ? E::tbRadioButtonCheckedDisabled
                                                : IsHot    ? E::tbRadioButtonCheckedHot
                                                           : E::tbRadioButtonCheckedNormal)
                                             : (IsDisabled ? E::tbRadioButtonUncheckedDisabled
                                                : IsHot    ? E::tbRadioButtonUncheckedHot
                                                           : E::tbRadioButtonUncheckedNormal);
    PaintElement(element, aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawComboBoxBtnBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                        bool IsClipped, bool IsClicked, bool IsFocused, bool IsHot,
                                        bool IsDisabled) {
    const TThemedElement element = IsDisabled           ? E::tcDropDownButtonDisabled
                                   : IsClicked          ? E::tcDropDownButtonPressed
                                   : IsHot || IsFocused ? E::tcDropDownButtonHot
                                                        : E::tcDropDownButtonNormal;
    PaintElement(element, aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawComboBoxBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                     bool IsClipped, bool IsClicked, bool IsFocused, bool IsHot,
                                     bool IsDisabled, int32_t ButtonWidth, int32_t& ButtonLeft) {
    TStyleServices* style = GActiveStyle;
    if (style == nullptr)
        return;
    const int32_t saved = DestHDC.SaveDC();
    const RECT box = Grown(aRect);
    const RECT clip = Grown(aClipRect);
    RECT button = box;
    button.left = std::max(box.left, box.right - ButtonWidth + 1);
    const auto [boxElement, buttonElement] =
        IsDisabled           ? std::pair(E::tcReadOnlyDisabled, E::tcDropDownButtonRightDisabled)
        : IsClicked          ? std::pair(E::tcReadOnlyPressed, E::tcDropDownButtonRightPressed)
        : IsHot || IsFocused ? std::pair(E::tcReadOnlyHot, E::tcDropDownButtonRightHot)
                             : std::pair(E::tcReadOnlyNormal, E::tcDropDownButtonRightNormal);
    static_cast<void>(style->DrawElement(DestHDC, boxElement, box, IsClipped ? &clip : nullptr));
    static_cast<void>(style->DrawElement(DestHDC, buttonElement, button, IsClipped ? &clip : nullptr));
    ButtonLeft = button.left;
    if (IsFocused && !IsDisabled) {
        if (IsClipped)
            DestHDC.SelectClipRect(&clip);
        DestHDC.DrawFocusRect({box.left + 3, box.top + 3, ButtonLeft - 3, box.bottom - 3});
    }
    static_cast<void>(DestHDC.RestoreDC(saved));
}

void TCustomUxTheme::DrawListBoxBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                    bool IsClipped, bool IsFocused, bool IsHot, bool IsDisabled,
                                    bool NeedsScrollBar) {
    PaintElement(EditBorder(NeedsScrollBar ? 1 : 0, IsDisabled, IsFocused, IsHot), aRect, aClipRect, DestHDC,
                 IsClipped);
}

void TCustomUxTheme::DrawListViewBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                     bool IsClipped, bool IsFocused, bool IsHot, bool IsDisabled,
                                     bool NeedsScrollBar) {
    DrawListBoxBkg(aRect, aClipRect, DestHDC, IsClipped, IsFocused, IsHot, IsDisabled, NeedsScrollBar);
}

void TCustomUxTheme::DrawListBoxItemBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                        bool IsClipped, bool IsSelected) {
    if (GActiveStyle == nullptr)
        return;
    const int32_t saved = DestHDC.SaveDC();
    const RECT clip = Grown(aClipRect);
    if (IsClipped)
        DestHDC.SelectClipRect(&clip);
    // FillSolidRect includes the right and bottom edges of the element rectangle it is given.
    FillSolidRect(DestHDC, Grown(aRect),
                  IsSelected ? StyleSystemColor(clHighlight) : StyleColor(TStyleColor::scListBox));
    static_cast<void>(DestHDC.RestoreDC(saved));
}

void TCustomUxTheme::DrawListViewItemBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                         bool IsClipped, bool IsFocused, bool ClearBkg) {
    if (ClearBkg)
        DrawPanelFillBkg(aRect, DestHDC);
    PaintElement(IsFocused ? E::tlListItemSelected : E::tlListItemSelectedNotFocus, aRect, aClipRect, DestHDC,
                 IsClipped);
}

void TCustomUxTheme::DrawPanelBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                  bool IsClipped) {
    TStyleServices* style = GActiveStyle;
    if (style == nullptr)
        return;
    const int32_t saved = DestHDC.SaveDC();
    const RECT element = Grown(aRect);
    const RECT clip = Grown(aClipRect);
    if (IsClipped)
        DestHDC.SelectClipRect(&clip);
    if (!style->DrawElement(DestHDC, E::tpPanelBackground, element, IsClipped ? &clip : nullptr))
        DrawPanelFillBkg(element, DestHDC);
    static_cast<void>(DestHDC.RestoreDC(saved));
}

void TCustomUxTheme::DrawHeaderBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC, bool IsClipped,
                                   bool /*IsFocused*/, bool IsHot, bool IsPressed) {
    PaintElement(IsPressed ? E::thHeaderItemPressed
                 : IsHot   ? E::thHeaderItemHot
                           : E::thHeaderItemNormal,
                 aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawHeaderLeftBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                       bool IsClipped, bool /*IsFocused*/, bool IsHot, bool IsPressed) {
    PaintElement(IsPressed ? E::thHeaderItemLeftPressed
                 : IsHot   ? E::thHeaderItemLeftHot
                           : E::thHeaderItemLeftNormal,
                 aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawHeaderRightBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                        bool IsClipped, bool /*IsFocused*/, bool IsHot, bool IsPressed) {
    PaintElement(IsPressed ? E::thHeaderItemRightPressed
                 : IsHot   ? E::thHeaderItemRightHot
                           : E::thHeaderItemRightNormal,
                 aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawHeaderArrowBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                        bool IsClipped, bool IsUp, bool IsDown) {
    if (!IsUp && !IsDown)
        return;
    PaintElement(IsUp ? E::thHeaderSortArrowSortedUp : E::thHeaderSortArrowSortedDown, aRect, aClipRect,
                 DestHDC, IsClipped);
}

void TCustomUxTheme::DrawTabItemBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                    bool IsClipped, TTabPosition aTabPosition, bool IsSelected, bool IsHot) {
    PaintElement(TabElement(aTabPosition, IsSelected, IsHot), aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawTabPaneBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                    bool IsClipped) {
    PaintElement(E::ttPane, aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawGripper(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC, bool IsClipped) {
    PaintElement(E::tsGripper, aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawGripperPane(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                     bool IsClipped) {
    PaintElement(E::tsGripperPane, aRect, aClipRect, DestHDC, IsClipped);
}

void TCustomUxTheme::DrawMenuPopupItemBkg(const RECT& aRect, const RECT* aClipRect, TCanvas& DestHDC,
                                          bool IsSelected) {
    PaintElement(IsSelected ? E::tmPopupItemHot : E::tmPopupItemNormal, aRect,
                 aClipRect != nullptr ? *aClipRect : RECT {}, DestHDC, aClipRect != nullptr);
}

void TCustomUxTheme::DrawMenuPopupBkg(const RECT& aRect, const RECT* aClipRect, TCanvas& DestHDC) {
    TStyleServices* style = GActiveStyle;
    if (style == nullptr)
        return;
    const RECT element = Grown(aRect);
    const RECT clip = aClipRect != nullptr ? Grown(*aClipRect) : RECT {};
    if (!style->DrawElement(DestHDC, E::tmPopupBackground, element, aClipRect != nullptr ? &clip : nullptr))
        FillSolidRect(DestHDC, element, style->GetSystemColor(clMenu));
}

void TCustomUxTheme::DrawMenuPopupBordersBkg(const RECT& aRect, const RECT* aClipRect, TCanvas& DestHDC) {
    PaintElement(E::tmPopupBorders, aRect, aClipRect != nullptr ? *aClipRect : RECT {}, DestHDC,
                 aClipRect != nullptr);
}

void TCustomUxTheme::DrawSizeBoxScrollBarBkg(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                             bool IsClipped, bool DrawSizeBox) {
    TStyleServices* style = GActiveStyle;
    if (style == nullptr)
        return;
    const int32_t saved = DestHDC.SaveDC();
    const RECT clip = Grown(aClipRect);
    if (IsClipped)
        DestHDC.SelectClipRect(&clip);
    FillSolidRect(DestHDC, aRect, style->GetStyleColor(TStyleColor::scButtonNormal));
    if (DrawSizeBox)
        static_cast<void>(style->DrawElement(DestHDC, E::tsSizeBoxHalfBottomRightAlign, aRect,
                                             IsClipped ? &clip : nullptr));
    static_cast<void>(DestHDC.RestoreDC(saved));
}

void TCustomUxTheme::DrawVertScrollBarBkg(const RECT& aClipRect, const RECT& BtnRect1, const RECT& BtnRect2,
                                          const RECT& ThumbRect, TCanvas& DestHDC, bool IsClipped,
                                          bool /*IsFocused*/, bool /*IsHot*/, bool IsDisabled) {
    DrawScrollBar(TScrollBarKind::Vertical, aClipRect, BtnRect1, BtnRect2, ThumbRect, DestHDC, IsClipped,
                  IsDisabled);
}

void TCustomUxTheme::DrawHorizScrollBarBkg(const RECT& aClipRect, const RECT& BtnRect1, const RECT& BtnRect2,
                                           const RECT& ThumbRect, TCanvas& DestHDC, bool IsClipped,
                                           bool /*IsFocused*/, bool /*IsHot*/, bool IsDisabled) {
    DrawScrollBar(TScrollBarKind::Horizontal, aClipRect, BtnRect1, BtnRect2, ThumbRect, DestHDC, IsClipped,
                  IsDisabled);
}

void TCustomUxTheme::DrawPanelFillBkg(const RECT& aRect, TCanvas& DestHDC) {
    const TColor color = GetPanelBkgColor();
    if (color != clNone)
        FillSolidRect(DestHDC, aRect, color);
}

void TCustomUxTheme::DrawPanelText(const RECT& aRect, TCanvas& DestHDC, const QString& aText,
                                   uint32_t dwTextFlags) {
    TStyleServices* style = GActiveStyle;
    if (style == nullptr)
        return;
    const int32_t saved = DestHDC.SaveDC();
    const RECT element = Grown(aRect);
    DestHDC.SelectClipRect(&element);
    const TColor color =
        ElementColor(E::tpPanelBackground, TElementColor::ecTextColor, style->GetSystemColor(clBtnText));
    static_cast<void>(style->DrawText(DestHDC, E::tpPanelBackground, element, aText, dwTextFlags, color));
    static_cast<void>(DestHDC.RestoreDC(saved));
}

void TCustomUxTheme::DrawTabItemText(const RECT& aRect, const RECT& aClipRect, TCanvas& DestHDC,
                                     const QString& aText, uint32_t dwTextFlags, TTabPosition aTabPosition,
                                     bool IsClipped, bool IsSelected, bool IsHot, TColor aColor) {
    TStyleServices* style = GActiveStyle;
    if (style == nullptr)
        return;
    const int32_t saved = DestHDC.SaveDC();
    const RECT clip = Grown(aClipRect);
    if (IsClipped)
        DestHDC.SelectClipRect(&clip);
    static_cast<void>(style->DrawText(DestHDC, TabElement(aTabPosition, IsSelected, IsHot), Grown(aRect),
                                      aText, dwTextFlags, aColor));
    static_cast<void>(DestHDC.RestoreDC(saved));
}

void TCustomUxTheme::DrawProgressBar(const RECT& aRect, uint32_t aHandle, TCanvas& DestHDC, float aProgress) {
    TStyleServices* style = GActiveStyle;
    if (style == nullptr)
        return;
    const int32_t saved = DestHDC.SaveDC();
    if (style->HasTransparentParts(E::tpBar))
        style->DrawParentBackground(aHandle, DestHDC, aRect);
    static_cast<void>(style->DrawElement(DestHDC, E::tpBar, aRect, nullptr));
    if (aRect.right >= aRect.left) {
        const int32_t width = RoundFloat(float(aRect.right - aRect.left + 1) * aProgress);
        if (width > 0) {
            const RECT chunk {aRect.left, aRect.top, std::min(aRect.left + width, aRect.right), aRect.bottom};
            static_cast<void>(style->DrawElement(DestHDC, E::tpChunk, chunk, nullptr));
        }
    }
    static_cast<void>(DestHDC.RestoreDC(saved));
}
