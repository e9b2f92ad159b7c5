#pragma once

#include <cstdint>

#include "platform/gui/CanvasTypes.h"
#include "ui/Colors.h"
#include "ui/StyleServices.h"

class QImage;
class QString;

namespace plat {
class TCanvas;
}

// The tab strip's own position type: left 0, top 1, right 2, bottom 3.
enum class TTabPosition : int32_t;

// Colours and backgrounds of the custom-drawn controls and of the engine's form widgets, taken
// from the active visual style (TStyleServices) at each call. Never instantiated.
//
// aRect and aClipRect include their right and bottom edges; the painters hand the style those
// rectangles grown by one to the right and bottom, so exactly aRect is painted. Every painter
// leaves the canvas's state (clip, pen, brush) as it found it. The active style is the Qt style's
// (TQtStyleServices) until another is set; with none the painters draw nothing and the colour
// getters give their fallbacks or clNone.
class TCustomUxTheme {
public:
    TCustomUxTheme() = delete;

    // The style the painters ask; not owned, may be nullptr. Answers the one installed before.
    static TStyleServices* SetActiveStyle(TStyleServices* aStyle);
    [[nodiscard]] static TStyleServices* ActiveStyle();

    [[nodiscard]] static TColor GetPanelBkgColor();
    [[nodiscard]] static TColor GetToolBtnBkgColor();
    [[nodiscard]] static TColor GetButtonBkgColor();
    [[nodiscard]] static TColor GetEditBkgColor();
    [[nodiscard]] static TColor GetEditTextColor();
    [[nodiscard]] static TColor GetInputTextColor();
    [[nodiscard]] static TColor GetMemoTextColor();
    [[nodiscard]] static TColor GetButtonTextColor();
    [[nodiscard]] static TColor GetComboBoxTextColor();
    [[nodiscard]] static TColor GetListViewBkgColor();
    [[nodiscard]] static TColor GetLisboxItemBkgColor();
    [[nodiscard]] static TColor GetTreeViewBkgColor();
    [[nodiscard]] static TColor GetMenuItemBkgColor();
    [[nodiscard]] static TColor GetMenuItemTextColor(bool aSelected);
    [[nodiscard]] static TColor GetPopupBkgColor();
    [[nodiscard]] static TColor GetTabTextColor(bool IsSelected, bool IsHot);
    [[nodiscard]] static int32_t GetTrackBarThumbHeight(plat::TCanvas& DestHDC);

    // aScrollBars: bit value 1 a vertical bar, bit value 2 a horizontal bar.
    static void DrawEditBkg(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                            bool IsClipped, bool IsFocused, bool IsHot, bool IsDisabled, int32_t ScrollBars);
    // aGlyph (may be nullptr) holds the normal and the disabled glyph side by side.
    static void DrawButtonBkg(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                              bool IsClipped, bool IsDisabled, bool IsClicked, bool IsFocused, bool IsHot,
                              const QImage* aGlyph);
    static void DrawCheckBoxBkg(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                                bool IsClipped, bool IsDisabled, bool IsChecked, bool IsHot);
    static void DrawRadioButtonBkg(const plat::RECT& aRect, const plat::RECT& aClipRect,
                                   plat::TCanvas& DestHDC, bool IsClipped, bool IsDisabled, bool IsChecked,
                                   bool IsHot);
    static void DrawComboBoxBtnBkg(const plat::RECT& aRect, const plat::RECT& aClipRect,
                                   plat::TCanvas& DestHDC, bool IsClipped, bool IsClicked, bool IsFocused,
                                   bool IsHot, bool IsDisabled);
    // ButtonLeft receives the drop-down button's left edge.
    static void DrawComboBoxBkg(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                                bool IsClipped, bool IsClicked, bool IsFocused, bool IsHot, bool IsDisabled,
                                int32_t ButtonWidth, int32_t& ButtonLeft);
    static void DrawListBoxBkg(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                               bool IsClipped, bool IsFocused, bool IsHot, bool IsDisabled,
                               bool NeedsScrollBar);
    static void DrawListViewBkg(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                                bool IsClipped, bool IsFocused, bool IsHot, bool IsDisabled,
                                bool NeedsScrollBar);
    static void DrawListBoxItemBkg(const plat::RECT& aRect, const plat::RECT& aClipRect,
                                   plat::TCanvas& DestHDC, bool IsClipped, bool IsSelected);
    static void DrawListViewItemBkg(const plat::RECT& aRect, const plat::RECT& aClipRect,
                                    plat::TCanvas& DestHDC, bool IsClipped, bool IsFocused, bool ClearBkg);
    static void DrawPanelBkg(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                             bool IsClipped);
    static void DrawHeaderBkg(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                              bool IsClipped, bool IsFocused, bool IsHot, bool IsPressed);
    static void DrawHeaderLeftBkg(const plat::RECT& aRect, const plat::RECT& aClipRect,
                                  plat::TCanvas& DestHDC, bool IsClipped, bool IsFocused, bool IsHot,
                                  bool IsPressed);
    static void DrawHeaderRightBkg(const plat::RECT& aRect, const plat::RECT& aClipRect,
                                   plat::TCanvas& DestHDC, bool IsClipped, bool IsFocused, bool IsHot,
                                   bool IsPressed);
    static void DrawHeaderArrowBkg(const plat::RECT& aRect, const plat::RECT& aClipRect,
                                   plat::TCanvas& DestHDC, bool IsClipped, bool IsUp, bool IsDown);
    static void DrawTabItemBkg(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                               bool IsClipped, TTabPosition aTabPosition, bool IsSelected, bool IsHot);
    static void DrawTabPaneBkg(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                               bool IsClipped);
    static void DrawGripper(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                            bool IsClipped);
    static void DrawGripperPane(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                                bool IsClipped);

    // aClipRect may be nullptr: no clipping.
    static void DrawMenuPopupItemBkg(const plat::RECT& aRect, const plat::RECT* aClipRect,
                                     plat::TCanvas& DestHDC, bool IsSelected);
    static void DrawMenuPopupBkg(const plat::RECT& aRect, const plat::RECT* aClipRect,
                                 plat::TCanvas& DestHDC);
    static void DrawMenuPopupBordersBkg(const plat::RECT& aRect, const plat::RECT* aClipRect,
                                        plat::TCanvas& DestHDC);
    static void DrawSizeBoxScrollBarBkg(const plat::RECT& aRect, const plat::RECT& aClipRect,
                                        plat::TCanvas& DestHDC, bool IsClipped, bool DrawSizeBox);
    static void DrawVertScrollBarBkg(const plat::RECT& aClipRect, const plat::RECT& BtnRect1,
                                     const plat::RECT& BtnRect2, const plat::RECT& ThumbRect,
                                     plat::TCanvas& DestHDC, bool IsClipped, bool IsFocused, bool IsHot,
                                     bool IsDisabled);
    static void DrawHorizScrollBarBkg(const plat::RECT& aClipRect, const plat::RECT& BtnRect1,
                                      const plat::RECT& BtnRect2, const plat::RECT& ThumbRect,
                                      plat::TCanvas& DestHDC, bool IsClipped, bool IsFocused, bool IsHot,
                                      bool IsDisabled);
    static void DrawPanelFillBkg(const plat::RECT& aRect, plat::TCanvas& DestHDC);
    static void DrawPanelText(const plat::RECT& aRect, plat::TCanvas& DestHDC, const QString& aText,
                              uint32_t dwTextFlags);
    static void DrawTabItemText(const plat::RECT& aRect, const plat::RECT& aClipRect, plat::TCanvas& DestHDC,
                                const QString& aText, uint32_t dwTextFlags, TTabPosition aTabPosition,
                                bool IsClipped, bool IsSelected, bool IsHot, TColor aColor);
    // aProgress from 0 to 1; aHandle is the window whose parent shows through transparent parts.
    static void DrawProgressBar(const plat::RECT& aRect, uint32_t aHandle, plat::TCanvas& DestHDC,
                                float aProgress);
};
