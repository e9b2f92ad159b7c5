#pragma once

#include <cstdint>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"

class QString;

namespace plat {
class TCanvas;
}

// The menu background among the system colours (COLOR_MENU), which the style answers for.
inline constexpr TColor clMenu = clSystemColor | 4;

// The parts of a visual style that the themed painters draw, by the names the painters choose
// them by.
enum class TThemedElement : uint16_t {
    // Edits and their borders.
    teBackgroundNormal,
    teEditBorderNoScrollNormal,
    teEditBorderNoScrollHot,
    teEditBorderNoScrollFocused,
    teEditBorderNoScrollDisabled,
    teEditBorderVScrollNormal,
    teEditBorderVScrollHot,
    teEditBorderVScrollFocused,
    teEditBorderVScrollDisabled,
    teEditBorderHScrollNormal,
    teEditBorderHScrollHot,
    teEditBorderHScrollFocused,
    teEditBorderHScrollDisabled,
    teEditBorderHVScrollNormal,
    teEditBorderHVScrollHot,
    teEditBorderHVScrollFocused,
    teEditBorderHVScrollDisabled,
    // Buttons.
    tbPushButtonNormal,
    tbPushButtonHot,
    tbPushButtonPressed,
    tbPushButtonDisabled,
    tbPushButtonDefaulted,
    tbCheckBoxUncheckedNormal,
    tbCheckBoxUncheckedHot,
    tbCheckBoxUncheckedDisabled,
    tbCheckBoxCheckedNormal,
    tbCheckBoxCheckedHot,
    tbCheckBoxCheckedDisabled,
    tbRadioButtonUncheckedNormal,
    tbRadioButtonUncheckedHot,
    tbRadioButtonUncheckedDisabled,
    tbRadioButtonCheckedNormal,
    tbRadioButtonCheckedHot,
    tbRadioButtonCheckedDisabled,
    // Combo boxes.
    tcDropDownButtonNormal,
    tcDropDownButtonHot,
    tcDropDownButtonPressed,
    tcDropDownButtonDisabled,
    tcDropDownButtonRightNormal,
    tcDropDownButtonRightHot,
    tcDropDownButtonRightPressed,
    tcDropDownButtonRightDisabled,
    tcReadOnlyNormal,
    tcReadOnlyHot,
    tcReadOnlyPressed,
    tcReadOnlyDisabled,
    // List views, panels, headers.
    tlListItemSelected,
    tlListItemSelectedNotFocus,
    tpPanelBackground,
    thHeaderItemNormal,
    thHeaderItemHot,
    thHeaderItemPressed,
    thHeaderItemLeftNormal,
    thHeaderItemLeftHot,
    thHeaderItemLeftPressed,
    thHeaderItemRightNormal,
    thHeaderItemRightHot,
    thHeaderItemRightPressed,
    thHeaderSortArrowSortedUp,
    thHeaderSortArrowSortedDown,
    // Tabs.
    ttTabItemNormal,
    ttTabItemHot,
    ttTabItemSelected,
    ttTabItemLeftEdgeNormal,
    ttTabItemLeftEdgeHot,
    ttTabItemLeftEdgeSelected,
    ttTabItemRightEdgeNormal,
    ttTabItemRightEdgeHot,
    ttTabItemRightEdgeSelected,
    ttTabItemBothEdgeNormal,
    ttTabItemBothEdgeHot,
    ttTabItemBothEdgeSelected,
    ttPane,
    // Status bar and scroll bars.
    tsGripper,
    tsGripperPane,
    tsSizeBoxHalfBottomRightAlign,
    tsUpperTrackVertNormal,
    tsUpperTrackVertDisabled,
    tsUpperTrackHorzNormal,
    tsUpperTrackHorzDisabled,
    tsArrowBtnUpNormal,
    tsArrowBtnUpDisabled,
    tsArrowBtnDownNormal,
    tsArrowBtnDownDisabled,
    tsArrowBtnLeftNormal,
    tsArrowBtnLeftDisabled,
    tsArrowBtnRightNormal,
    tsArrowBtnRightDisabled,
    tsThumbBtnVertNormal,
    tsThumbBtnVertDisabled,
    tsThumbBtnHorzNormal,
    tsThumbBtnHorzDisabled,
    // Menus, progress and track bars.
    tmMenuItemNormal,
    tmPopupItemNormal,
    tmPopupItemHot,
    tmPopupBackground,
    tmPopupBorders,
    tpBar,
    tpChunk,
    ttbThumbNormal,
};

enum class TElementColor : uint8_t { ecFillColor, ecTextColor };
enum class TStyleColor : uint8_t { scButtonNormal, scListBox, scListView, scTreeView, scWindow };
enum class TStyleFont : uint8_t {
    sfEditBoxTextNormal,
    sfButtonTextNormal,
    sfComboBoxItemNormal,
    sfPopupMenuItemTextNormal,
    sfPopupMenuItemTextHot,
};

// The active visual style as the themed painters ask it. Rectangles handed to it exclude their
// right and bottom edges. Each answer is read anew at each call, so a style switch shows at the
// next paint.
class TStyleServices {
public:
    // False when the style cannot draw the element; aClip (may be nullptr) limits the drawing.
    [[nodiscard]] virtual bool DrawElement(plat::TCanvas& aCanvas, TThemedElement aElement,
                                           const plat::RECT& aRect, const plat::RECT* aClip) = 0;
    [[nodiscard]] virtual bool DrawText(plat::TCanvas& aCanvas, TThemedElement aElement,
                                        const plat::RECT& aRect, const QString& aText, uint32_t aFlags,
                                        TColor aColor) = 0;
    // False when the style gives the element no such colour; aColor is then untouched.
    [[nodiscard]] virtual bool GetElementColor(TThemedElement aElement, TElementColor aKind,
                                               TColor& aColor) = 0;
    [[nodiscard]] virtual TColor GetStyleColor(TStyleColor aColor) = 0;
    [[nodiscard]] virtual TColor GetStyleFontColor(TStyleFont aFont) = 0;
    // The style's colour for a system colour such as clMenu or clHighlight.
    [[nodiscard]] virtual TColor GetSystemColor(TColor aColor) = 0;
    // The element's natural size; false when the style gives none.
    [[nodiscard]] virtual bool GetElementSize(TThemedElement aElement, plat::SIZE& aSize) = 0;
    [[nodiscard]] virtual bool HasTransparentParts(TThemedElement aElement) = 0;
    // Paints what the parent of the window aHandle shows under aRect.
    virtual void DrawParentBackground(uint32_t aHandle, plat::TCanvas& aCanvas, const plat::RECT& aRect) = 0;

protected:
    // Styles are owned by whoever installs them, never deleted through this interface.
    ~TStyleServices() = default;
};
