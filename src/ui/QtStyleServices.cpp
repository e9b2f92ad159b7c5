/*
 * Draws themed parts of controls by having the current Qt style paint them, and answers colour
 * requests from the application palette. DrawElement hands a scratch image to Paint, whose switch
 * maps an element to a plain fill or to a small helper that builds the matching style option with
 * its state flags. The helpers use the style without a null check and count on the test
 * DrawElement makes first. The colour methods do not go through Paint, so a brush chosen there and
 * the colour reported for the same element have to be changed together. Nothing is remembered
 * between calls.
 */
#include "ui/QtStyleServices.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOption>

#include "platform/gui/Canvas.h"

using plat::RECT;
using plat::TCanvas;
using E = TThemedElement;

namespace {

// Red, green and blue each fit a byte; the alpha of the Qt colour is dropped, so a translucent
// palette entry comes out opaque.
TColor FromQColor(const QColor& aColor) {
    return TColor(plat::RGB(uint8_t(aColor.red()), uint8_t(aColor.green()), uint8_t(aColor.blue())));
}

// The application's palette rather than a widget's own, so a palette set on a single widget has no
// effect on what is drawn or reported here.
QPalette Palette() {
    return QApplication::palette();
}

// The application owns the style and may replace it, so the pointer is fetched again for each use
// and must be neither kept nor deleted.
QStyle* Style() {
    return QApplication::style();
}

// The state flags an element's name carries.
struct TElementState {
    // With no flag set the element is enabled, idle and unchecked, which is why Paint can use a
    // default-constructed value as its normal state.
    bool Disabled = false;
    bool Hot = false;
    bool Pressed = false;
    bool Focused = false;
    bool Checked = false;
};

// Translates the flags to Qt's bits. Disabled is the odd one out: Qt has a bit for enabled, so it
// is the absence of Disabled that sets something. Hot and Pressed together give Enabled,
// MouseOver, Sunken and Off.
QStyle::State StateFlags(const TElementState& aState) {
    QStyle::State state = QStyle::State_None;
    if (!aState.Disabled)
        state |= QStyle::State_Enabled;
    if (aState.Hot)
        state |= QStyle::State_MouseOver;
    if (aState.Pressed)
        state |= QStyle::State_Sunken;
    if (aState.Focused)
        state |= QStyle::State_HasFocus;
    // One of On and Off is set for elements that cannot be checked as well; the indicators need it
    // to choose between a marked and an empty box.
    state |= aState.Checked ? QStyle::State_On : QStyle::State_Off;
    return state;
}

// TOption has to be the option class the style expects for the element. Styles test the option's
// type before they read it, and a plain QStyleOption where a tab or header option is expected
// leaves the part undrawn.
template <typename TOption> TOption Option(const QRect& aRect, const TElementState& aState) {
    TOption option;
    option.rect = aRect;
    option.palette = Palette();
    option.state = StateFlags(aState);
    return option;
}

// For primitives that need no more than rectangle, palette and state: button panels, bevels and
// arrows.
void Primitive(QPainter& aPainter, QStyle::PrimitiveElement aElement, const QRect& aRect,
               const TElementState& aState) {
    const QStyleOption option = Option<QStyleOption>(aRect, aState);
    Style()->drawPrimitive(aElement, &option, &aPainter);
}

// Check boxes and radio buttons take a button's option.
void Indicator(QPainter& aPainter, QStyle::PrimitiveElement aElement, const QRect& aRect,
               const TElementState& aState) {
    const QStyleOptionButton option = Option<QStyleOptionButton>(aRect, aState);
    Style()->drawPrimitive(aElement, &option, &aPainter);
}

// Used for line edits, the tab pane and the menu border, which read their line width from a frame
// option.
void Frame(QPainter& aPainter, QStyle::PrimitiveElement aElement, const QRect& aRect,
           const TElementState& aState) {
    QStyleOptionFrame option = Option<QStyleOptionFrame>(aRect, aState);
    // A fresh frame option has a line width of 0, with which Qt's common styles paint a line
    // edit's background but no border.
    option.lineWidth = 1;
    Style()->drawPrimitive(aElement, &option, &aPainter);
}

// Paints the shape of the tab without its label; text comes separately through DrawText. aShape
// tells the style on which side of the page the tab sits, and so which of its edges is open
// towards the page.
void Tab(QPainter& aPainter, const QRect& aRect, QTabBar::Shape aShape, const TElementState& aState,
         bool aSelected) {
    QStyleOptionTab option = Option<QStyleOptionTab>(aRect, aState);
    option.shape = aShape;
    // Selection is a flag of its own, outside TElementState, because only tabs use it here.
    if (aSelected)
        option.state |= QStyle::State_Selected;
    Style()->drawControl(QStyle::CE_TabBarTabShape, &option, &aPainter);
}

// The section's background only. The sort arrows are elements of their own, and a caller draws
// them over the section.
void Header(QPainter& aPainter, const QRect& aRect, const TElementState& aState) {
    QStyleOptionHeader option = Option<QStyleOptionHeader>(aRect, aState);
    Style()->drawControl(QStyle::CE_HeaderSection, &option, &aPainter);
}

// A button with an arrow on it, used for drop-down buttons and the ends of scroll bars.
void ArrowButton(QPainter& aPainter, QStyle::PrimitiveElement aArrow, const QRect& aRect,
                 const TElementState& aState) {
    // The bevel has to come first, since it covers the whole rectangle and would hide the arrow.
    // Both get the same state, so a disabled button has a disabled arrow too.
    Primitive(aPainter, QStyle::PE_PanelButtonBevel, aRect, aState);
    Primitive(aPainter, aArrow, aRect, aState);
}

// Paints the element into aPainter over aRect; false for an element this style does not draw.
bool Paint(QPainter& aPainter, TThemedElement aElement, const QRect& aRect) {
    // One copy of the palette serves the plain fills below; the helpers fetch their own through
    // Option.
    const QPalette palette = Palette();
    const TElementState normal;
    const TElementState hot {.Hot = true};
    // A pressed element is also under the mouse, so it carries both flags; styles may shade a
    // sunken button differently without the hover bit.
    const TElementState pressed {.Hot = true, .Pressed = true};
    const TElementState disabled {.Disabled = true};
    const TElementState focused {.Focused = true};
    // The four scroll bar variants of an edit border share one frame, so only the state is passed
    // on.
    const auto edit = [&](const TElementState& aState) {
        Frame(aPainter, QStyle::PE_PanelLineEdit, aRect, aState);
    };
    switch (aElement) {
    case E::teBackgroundNormal:
        aPainter.fillRect(aRect, palette.base());
        return true;
    case E::teEditBorderNoScrollNormal:
    case E::teEditBorderVScrollNormal:
    case E::teEditBorderHScrollNormal:
    case E::teEditBorderHVScrollNormal:
        edit(normal);
        return true;
    case E::teEditBorderNoScrollHot:
    case E::teEditBorderVScrollHot:
    case E::teEditBorderHScrollHot:
    case E::teEditBorderHVScrollHot:
        edit(hot);
        return true;
    case E::teEditBorderNoScrollFocused:
    case E::teEditBorderVScrollFocused:
    case E::teEditBorderHScrollFocused:
    case E::teEditBorderHVScrollFocused:
        edit(focused);
        return true;
    case E::teEditBorderNoScrollDisabled:
    case E::teEditBorderVScrollDisabled:
    case E::teEditBorderHScrollDisabled:
    case E::teEditBorderHVScrollDisabled:
        edit(disabled);
        return true;
    // The read-only combo box is painted as a push button in each of its four states, because it
    // has no editable field to show.
    case E::tbPushButtonNormal:
    case E::tcReadOnlyNormal:
        Primitive(aPainter, QStyle::PE_PanelButtonCommand, aRect, normal);
        return true;
    case E::tbPushButtonHot:
    case E::tcReadOnlyHot:
        Primitive(aPainter, QStyle::PE_PanelButtonCommand, aRect, hot);
        return true;
    case E::tbPushButtonPressed:
    case E::tcReadOnlyPressed:
        Primitive(aPainter, QStyle::PE_PanelButtonCommand, aRect, pressed);
        return true;
    case E::tbPushButtonDisabled:
    case E::tcReadOnlyDisabled:
        Primitive(aPainter, QStyle::PE_PanelButtonCommand, aRect, disabled);
        return true;
    // The default button is told apart from a normal one by the focus flag alone.
    case E::tbPushButtonDefaulted:
        Primitive(aPainter, QStyle::PE_PanelButtonCommand, aRect, focused);
        return true;
    case E::tbCheckBoxUncheckedNormal:
    case E::tbCheckBoxUncheckedHot:
    case E::tbCheckBoxUncheckedDisabled:
    case E::tbCheckBoxCheckedNormal:
    case E::tbCheckBoxCheckedHot:
    case E::tbCheckBoxCheckedDisabled: {
        // This comparison depends on the order of the enumeration: the three checked values must
        // follow the three unchecked ones. For tbCheckBoxCheckedHot, checked and isHot are true
        // and isDisabled is false, which gives Enabled, MouseOver and On.
        const bool checked = aElement >= E::tbCheckBoxCheckedNormal;
        const bool isHot = aElement == E::tbCheckBoxUncheckedHot || aElement == E::tbCheckBoxCheckedHot;
        const bool isDisabled =
            aElement == E::tbCheckBoxUncheckedDisabled || aElement == E::tbCheckBoxCheckedDisabled;
        Indicator(aPainter, QStyle::PE_IndicatorCheckBox, aRect,
                  {.Disabled = isDisabled, .Hot = isHot, .Checked = checked});
        return true;
    }
    case E::tbRadioButtonUncheckedNormal:
    case E::tbRadioButtonUncheckedHot:
    case E::tbRadioButtonUncheckedDisabled:
    case E::tbRadioButtonCheckedNormal:
    case E::tbRadioButtonCheckedHot:
    case E::tbRadioButtonCheckedDisabled: {
        // The same dependence on order as for check boxes: the checked radio values must come
        // after the unchecked ones.
        const bool checked = aElement >= E::tbRadioButtonCheckedNormal;
        const bool isHot = aElement == E::tbRadioButtonUncheckedHot || aElement == E::tbRadioButtonCheckedHot;
        const bool isDisabled =
            aElement == E::tbRadioButtonUncheckedDisabled || aElement == E::tbRadioButtonCheckedDisabled;
        Indicator(aPainter, QStyle::PE_IndicatorRadioButton, aRect,
                  {.Disabled = isDisabled, .Hot = isHot, .Checked = checked});
        return true;
    }
    // The plain and the right-hand drop-down button look the same here; the two names differ only
    // for the caller.
    case E::tcDropDownButtonNormal:
    case E::tcDropDownButtonRightNormal:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowDown, aRect, normal);
        return true;
    case E::tcDropDownButtonHot:
    case E::tcDropDownButtonRightHot:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowDown, aRect, hot);
        return true;
    case E::tcDropDownButtonPressed:
    case E::tcDropDownButtonRightPressed:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowDown, aRect, pressed);
        return true;
    case E::tcDropDownButtonDisabled:
    case E::tcDropDownButtonRightDisabled:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowDown, aRect, disabled);
        return true;
    // The highlight of the active colour group, for a list that has the focus; the case below
    // takes the inactive group, which many palettes make paler.
    case E::tlListItemSelected:
        aPainter.fillRect(aRect, palette.brush(QPalette::Active, QPalette::Highlight));
        return true;
    case E::tlListItemSelectedNotFocus:
        aPainter.fillRect(aRect, palette.brush(QPalette::Inactive, QPalette::Highlight));
        return true;
    case E::tpPanelBackground:
    case E::tsGripperPane:
        aPainter.fillRect(aRect, palette.window());
        return true;
    // Left, middle and right header items are drawn alike, as the option does not say where in the
    // header the section stands.
    case E::thHeaderItemNormal:
    case E::thHeaderItemLeftNormal:
    case E::thHeaderItemRightNormal:
        Header(aPainter, aRect, normal);
        return true;
    case E::thHeaderItemHot:
    case E::thHeaderItemLeftHot:
    case E::thHeaderItemRightHot:
        Header(aPainter, aRect, hot);
        return true;
    case E::thHeaderItemPressed:
    case E::thHeaderItemLeftPressed:
    case E::thHeaderItemRightPressed:
        Header(aPainter, aRect, pressed);
        return true;
    // Only the arrow, with no background, so the header section beneath stays visible around it.
    case E::thHeaderSortArrowSortedUp:
        Primitive(aPainter, QStyle::PE_IndicatorArrowUp, aRect, normal);
        return true;
    case E::thHeaderSortArrowSortedDown:
        Primitive(aPainter, QStyle::PE_IndicatorArrowDown, aRect, normal);
        return true;
    // The edge in the name selects the tab's shape: none gives North, left gives West, right gives
    // East and both gives South. Each group then has a normal, a hot and a selected form.
    case E::ttTabItemNormal:
        Tab(aPainter, aRect, QTabBar::RoundedNorth, normal, false);
        return true;
    case E::ttTabItemHot:
        Tab(aPainter, aRect, QTabBar::RoundedNorth, hot, false);
        return true;
    // A selected tab uses the normal state plus the selection flag, so it does not react to the
    // mouse.
    case E::ttTabItemSelected:
        Tab(aPainter, aRect, QTabBar::RoundedNorth, normal, true);
        return true;
    case E::ttTabItemLeftEdgeNormal:
        Tab(aPainter, aRect, QTabBar::RoundedWest, normal, false);
        return true;
    case E::ttTabItemLeftEdgeHot:
        Tab(aPainter, aRect, QTabBar::RoundedWest, hot, false);
        return true;
    case E::ttTabItemLeftEdgeSelected:
        Tab(aPainter, aRect, QTabBar::RoundedWest, normal, true);
        return true;
    case E::ttTabItemRightEdgeNormal:
        Tab(aPainter, aRect, QTabBar::RoundedEast, normal, false);
        return true;
    case E::ttTabItemRightEdgeHot:
        Tab(aPainter, aRect, QTabBar::RoundedEast, hot, false);
        return true;
    case E::ttTabItemRightEdgeSelected:
        Tab(aPainter, aRect, QTabBar::RoundedEast, normal, true);
        return true;
    case E::ttTabItemBothEdgeNormal:
        Tab(aPainter, aRect, QTabBar::RoundedSouth, normal, false);
        return true;
    case E::ttTabItemBothEdgeHot:
        Tab(aPainter, aRect, QTabBar::RoundedSouth, hot, false);
        return true;
    case E::ttTabItemBothEdgeSelected:
        Tab(aPainter, aRect, QTabBar::RoundedSouth, normal, true);
        return true;
    case E::ttPane:
        Frame(aPainter, QStyle::PE_FrameTabWidget, aRect, normal);
        return true;
    case E::tsGripper:
    // The corner decides which way the grip's marks run; both elements sit at the bottom right.
    case E::tsSizeBoxHalfBottomRightAlign: {
        QStyleOptionSizeGrip option = Option<QStyleOptionSizeGrip>(aRect, normal);
        option.corner = Qt::BottomRightCorner;
        Style()->drawControl(QStyle::CE_SizeGrip, &option, &aPainter);
        return true;
    }
    // The track is a flat fill, the same for both directions and for enabled and disabled; only
    // the thumb and the arrow buttons show the state.
    case E::tsUpperTrackVertNormal:
    case E::tsUpperTrackHorzNormal:
    case E::tsUpperTrackVertDisabled:
    case E::tsUpperTrackHorzDisabled:
        aPainter.fillRect(aRect, palette.mid());
        return true;
    case E::tsArrowBtnUpNormal:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowUp, aRect, normal);
        return true;
    case E::tsArrowBtnUpDisabled:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowUp, aRect, disabled);
        return true;
    case E::tsArrowBtnDownNormal:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowDown, aRect, normal);
        return true;
    case E::tsArrowBtnDownDisabled:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowDown, aRect, disabled);
        return true;
    case E::tsArrowBtnLeftNormal:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowLeft, aRect, normal);
        return true;
    case E::tsArrowBtnLeftDisabled:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowLeft, aRect, disabled);
        return true;
    case E::tsArrowBtnRightNormal:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowRight, aRect, normal);
        return true;
    case E::tsArrowBtnRightDisabled:
        ArrowButton(aPainter, QStyle::PE_IndicatorArrowRight, aRect, disabled);
        return true;
    case E::tsThumbBtnVertNormal:
    case E::tsThumbBtnHorzNormal:
        Primitive(aPainter, QStyle::PE_PanelButtonBevel, aRect, normal);
        return true;
    case E::tsThumbBtnVertDisabled:
    case E::tsThumbBtnHorzDisabled:
        Primitive(aPainter, QStyle::PE_PanelButtonBevel, aRect, disabled);
        return true;
    // An idle menu item has the same fill as the popup background, so it does not stand out until
    // it becomes hot.
    case E::tmMenuItemNormal:
    case E::tmPopupItemNormal:
    case E::tmPopupBackground:
        aPainter.fillRect(aRect, palette.window());
        return true;
    case E::tmPopupItemHot:
        aPainter.fillRect(aRect, palette.highlight());
        return true;
    case E::tmPopupBorders:
        Frame(aPainter, QStyle::PE_FrameMenu, aRect, normal);
        return true;
    // The empty groove only. The filled part is tpChunk, drawn over it in a call of its own.
    case E::tpBar: {
        QStyleOptionProgressBar option = Option<QStyleOptionProgressBar>(aRect, normal);
        Style()->drawControl(QStyle::CE_ProgressBarGroove, &option, &aPainter);
        return true;
    }
    // Fills the whole rectangle, so the progress has to be worked out by the caller: for 40
    // percent of a 200 pixel bar it passes a rectangle 80 pixels wide.
    case E::tpChunk:
        aPainter.fillRect(aRect, palette.highlight());
        return true;
    // This element has a size, given by GetElementSize, but no drawing; the false tells the caller
    // that nothing was painted.
    case E::ttbThumbNormal:
        return false;
    }
    // Reached by a value that has no case above; DrawElement then leaves the canvas as it was.
    return false;
}

} // namespace

// Paints off screen first and touches the canvas only once Paint has succeeded. True means that
// the element was both painted and blended, so on false the caller may draw something of its own.
bool TQtStyleServices::DrawElement(TCanvas& aCanvas, TThemedElement aElement, const RECT& aRect,
                                   const RECT* aClip) {
    // An empty rectangle would give an image without pixels, on which a painter cannot start; the
    // null test covers the helpers, which do not repeat it.
    if (aRect.IsEmpty() || Style() == nullptr)
        return false;
    // The blend below uses the source's own alpha, which requires colours already multiplied by
    // it; with another format, soft edges would come out too bright.
    QImage element(aRect.Width(), aRect.Height(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and whatever the style leaves unpainted must stay fully
    // transparent.
    element.fill(Qt::transparent);
    bool drawn = false;
    {
        // The painter lives in a block of its own so that it has finished before the image is
        // read. It works from the origin: for a target from (10, 20) to (110, 45) the image is 100
        // by 25, and the blend moves it into place.
        QPainter painter(&element);
        drawn = Paint(painter, aElement, QRect(0, 0, aRect.Width(), aRect.Height()));
    }
    if (!drawn)
        return false;
    // Saved so that the clip set next ends with this call and does not limit what the caller draws
    // afterwards.
    const int32_t saved = aCanvas.SaveDC();
    // Intersecting can only narrow the clip already on the canvas. aClip may be null, and then the
    // existing clip applies unchanged.
    if (aClip != nullptr)
        aCanvas.IntersectClipRect(*aClip);
    // Source and target have the same size, so nothing is scaled. The constant alpha of 255 adds
    // no further transparency to that of the pixels.
    const bool blended = aCanvas.AlphaBlend(
        aRect, element, {0, 0, aRect.Width(), aRect.Height()},
        {.BlendOp = plat::AC_SRC_OVER, .SourceConstantAlpha = 255, .AlphaFormat = plat::AC_SRC_ALPHA});
    // Runs whether or not the blend succeeded, so that each save has its restore; the outcome of
    // the blend is what gets returned.
    static_cast<void>(aCanvas.RestoreDC(saved));
    return blended;
}

// The element is ignored: text looks the same on any of them, in the caller's colour and the font
// the canvas holds.
bool TQtStyleServices::DrawText(TCanvas& aCanvas, TThemedElement /*aElement*/, const RECT& aRect,
                                const QString& aText, uint32_t aFlags, TColor aColor) {
    const int32_t saved = aCanvas.SaveDC();
    aCanvas.SetTextColor(plat::COLORREF(ColorToRGB(aColor)));
    // Without this the text would be set on a filled box and cover the element drawn beneath it.
    aCanvas.SetBkMode(plat::TRANSPARENT);
    // The canvas call works on a copy, which leaves the caller's rectangle as it was whatever
    // aFlags ask for.
    RECT rect = aRect;
    const int32_t height = aCanvas.DrawText(aText, rect, aFlags);
    static_cast<void>(aCanvas.RestoreDC(saved));
    // The height serves only as a sign of success; 0 or less is reported as not drawn.
    return height > 0;
}

// Writes aColor only when it returns true, so a caller can put its own fallback there beforehand.
bool TQtStyleServices::GetElementColor(TThemedElement aElement, TElementColor aKind, TColor& aColor) {
    const QPalette palette = Palette();
    // The fill colours match the brushes Paint uses for the same elements: Window for panels and
    // menus, Base for an edit's background.
    if (aKind == TElementColor::ecFillColor) {
        switch (aElement) {
        case E::tpPanelBackground:
        case E::tmMenuItemNormal:
        case E::tmPopupBackground:
            aColor = FromQColor(palette.color(QPalette::Window));
            return true;
        case E::teBackgroundNormal:
            aColor = FromQColor(palette.color(QPalette::Base));
            return true;
        default:
            return false;
        }
    }
    // Any kind other than the fill colour is answered with a text colour.
    switch (aElement) {
    case E::tpPanelBackground:
    case E::ttTabItemNormal:
    case E::ttTabItemHot:
    case E::ttTabItemSelected:
    case E::tmPopupItemNormal:
        aColor = FromQColor(palette.color(QPalette::WindowText));
        return true;
    // Goes with the highlight fill Paint gives this item; the normal text colour could be
    // unreadable on it.
    case E::tmPopupItemHot:
        aColor = FromQColor(palette.color(QPalette::HighlightedText));
        return true;
    default:
        return false;
    }
}

// Only the button has a colour of its own; any other value gets the Base colour of input fields.
TColor TQtStyleServices::GetStyleColor(TStyleColor aColor) {
    const QPalette palette = Palette();
    return aColor == TStyleColor::scButtonNormal ? FromQColor(palette.color(QPalette::Button))
                                                 : FromQColor(palette.color(QPalette::Base));
}

TColor TQtStyleServices::GetStyleFontColor(TStyleFont aFont) {
    const QPalette palette = Palette();
    switch (aFont) {
    case TStyleFont::sfButtonTextNormal:
        return FromQColor(palette.color(QPalette::ButtonText));
    case TStyleFont::sfPopupMenuItemTextHot:
        return FromQColor(palette.color(QPalette::HighlightedText));
    case TStyleFont::sfPopupMenuItemTextNormal:
        return FromQColor(palette.color(QPalette::WindowText));
    // Fonts not listed are taken to stand on a Base background, for which Text is the palette's
    // matching colour.
    default:
        return FromQColor(palette.color(QPalette::Text));
    }
}

// Three colours are taken from the palette so that they agree with the elements drawn here, such
// as clMenu with the popup background.
TColor TQtStyleServices::GetSystemColor(TColor aColor) {
    const QPalette palette = Palette();
    if (aColor == clMenu)
        return FromQColor(palette.color(QPalette::Window));
    if (aColor == clHighlight)
        return FromQColor(palette.color(QPalette::Highlight));
    if (aColor == clBtnText)
        return FromQColor(palette.color(QPalette::ButtonText));
    // Anything else, including a plain RGB value, goes through the general conversion and does not
    // follow the palette.
    return ColorToRGB(aColor);
}

// Answers for the slider thumb alone; for other elements it returns false and leaves aSize
// untouched.
bool TQtStyleServices::GetElementSize(TThemedElement aElement, plat::SIZE& aSize) {
    if (aElement != E::ttbThumbNormal || Style() == nullptr)
        return false;
    // The width is the thumb's thickness across the groove and the height its length along it.
    // With no option or widget passed, the style gives its general values.
    aSize = {Style()->pixelMetric(QStyle::PM_SliderThickness), Style()->pixelMetric(QStyle::PM_SliderLength)};
    return aSize.cy > 0;
}

bool TQtStyleServices::HasTransparentParts(TThemedElement /*aElement*/) {
    // Every element is blended over what the canvas already holds.
    return false;
}

// Does nothing, so the canvas keeps the background it already has.
void TQtStyleServices::DrawParentBackground(uint32_t /*aHandle*/, TCanvas& /*aCanvas*/,
                                            const RECT& /*aRect*/) {}
