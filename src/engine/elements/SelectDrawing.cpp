// The painting of SELECT: a drop-down's box with its button and the shown option's label; a list
// box's box, its rows (the selected ones on a highlight) and its vertical scroll bar.
#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPolygon>

#include "engine/css/ValueCodes.h"
#include "engine/dom/TextInfo.h"
#include "engine/elements/ControlLook.h"
#include "engine/elements/ControlMetrics.h"
#include "engine/elements/ControlPaint.h"
#include "engine/elements/SelectElements.h"
#include "engine/layout/BoxPaint.h"
#include "engine/layout/ScrollBarInfo.h"

using namespace ControlPaint;

namespace {

// Highlights of a selected row: themed, in a focused list and in one without the focus; classic.
constexpr uint32_t ActiveRowRgb = 0xCCE8FF;
constexpr uint32_t InactiveRowRgb = 0xD9D9D9;
constexpr uint32_t ClassicRowRgb = 0x0078D7;
constexpr uint32_t ArrowRgb = 0x404040;
constexpr uint32_t DisabledArrowRgb = 0xA0A0A0;
constexpr float GroupIndent = 20;

// The arrow of the drop-down button, pointing down, centred in aButton.
void DrawArrow(QImage& aImage, const TIntRect& aButton, const TIntRect& aClip, bool aIsClipped,
               bool aDisabled) {
    QPainter painter(&aImage);
    painter.setClipRect(ToQRect(Clipped(aButton, aClip, aIsClipped)));
    const QRectF box = QRectF(ToQRect(aButton));
    const qreal half = std::max<qreal>(2, std::min(box.width(), box.height()) / 4.0);
    const QPointF c = box.center();
    QPolygonF arrow;
    arrow << QPointF(c.x() - half, c.y() - half / 2) << QPointF(c.x() + half, c.y() - half / 2)
          << QPointF(c.x(), c.y() + half / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(aDisabled ? DisabledArrowRgb : ArrowRgb));
    painter.drawPolygon(arrow);
}

} // namespace

bool TSELECT_Element::Draw(TBoxPaint& aPaint) {
    TIntRect border;
    TIntRect clip;
    bool clipped = false;
    if (!PaintsAt(*this, aPaint, border, clip, clipped))
        return true;
    if (IsListBox())
        DrawListBox(aPaint);
    else
        DrawDropDown(aPaint);
    return true;
}

bool TSELECT_Element::ThemedLook() const {
    return UseThemes() && KeepsOwnBorders(*this, ControlBorderStyle::Input);
}

// The box: the own face while the page keeps the control's borders, the page's CSS box otherwise
// (whose painting also brings a list box's scroll bar).
void TSELECT_Element::DrawControlBox(TBoxPaint& aPaint, bool aOwnLook) {
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    if (!aOwnLook) {
        aPaint.DrawElementBox(*this);
        return;
    }
    ControlLook::TState state;
    state.Themed = UseThemes();
    state.Disabled = FDisabled;
    state.Hot = Hot();
    state.Focused = Focused();
    state.Pressed = Clicked();
    ControlLook::EditFrame(aPaint.Image(), ToQRect(TNodeBoxes::GetFinalBorderRect(*this)), ToQRect(clip),
                           clipped, state);
}

void TSELECT_Element::DrawDropDown(TBoxPaint& aPaint) {
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    const float ratio = aPaint.PPIRatio();
    const bool ownLook = KeepsOwnBorders(*this, ControlBorderStyle::Input);
    DrawControlBox(aPaint, ownLook);
    const TIntRect border = TNodeBoxes::GetFinalBorderRect(*this);
    const TIntRect content = TNodeBoxes::GetFinalContentsRect(*this);
    const int32_t buttonLeft =
        std::max(content.Left, content.Right - Device(ControlMetrics::ScrollBarWidth, ratio) + 1);
    const TIntRect button {buttonLeft, content.Top, content.Right, content.Bottom};
    if (!Empty(button)) {
        ControlLook::TState face;
        face.Themed = UseThemes();
        face.Disabled = FDisabled;
        face.Hot = Hot() && !FDisabled;
        face.Pressed = Clicked();
        ControlLook::ButtonFace(aPaint.Image(), ToQRect(button), ToQRect(clip), clipped, face);
        DrawArrow(aPaint.Image(), button, clip, clipped, FDisabled);
    }
    // The themed face shows the focus in its frame; the others get the dotted rectangle.
    if (Focused() && !ThemedLook())
        aPaint.DrawFocusFrame(*this, {content.Left + 1, content.Top + 1, buttonLeft - 2, content.Bottom - 1});
    const TOPTION_Element* shown = SelectedOption();
    const TTextInfo* font = LayoutValues().TextInfo;
    if (shown == nullptr || shown->TextString().isEmpty() || font == nullptr ||
        StyleInfoOf(*this).Computed.color.Value == ColorCode::Transparent)
        return;
    const int32_t side = ratio == 1.0F ? 3 : Device(3, ratio);
    const int32_t left = border.Left + StyleInfoOf(*this).Actual.border_left_width + side;
    const int32_t top = content.Top + Device(static_cast<float>(y_offset_top_abs + 1), ratio);
    const TIntRect text {left, top, left + Device(FText_Width, ratio) - 1,
                         top + Device(font->Height, ratio) - 1};
    const TIntRect band = Clipped({left, content.Top, buttonLeft - side, content.Bottom}, clip, clipped);
    if (!Empty(band))
        aPaint.TextOutClipped(*this, shown->TextString(), text, band, true);
}

void TSELECT_Element::DrawListBox(TBoxPaint& aPaint) {
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    const float ratio = aPaint.PPIRatio();
    const bool ownLook = KeepsOwnBorders(*this, ControlBorderStyle::Input);
    DrawControlBox(aPaint, ownLook);
    TScrollBarInfo* bars = ScrollBarsOf(*this);
    // The rows stay beside the scroll bar.
    const TIntRect rows = bars != nullptr ? bars->ContentsRect() : TNodeBoxes::GetFinalContentsRect(*this);
    const int32_t top = rows.Top - Device(ScrollVertPos(), ratio);
    TIntRect item {rows.Left, top, rows.Right, top + Device(TextLineHeight(), ratio) - 1};
    if (item.Bottom >= item.Top) {
        for (TSelectChildElement* row : ShownRows())
            if (!row->DrawItem(aPaint, rows, clip, item, clipped))
                break;
    }
    if (ownLook && bars != nullptr && !aPaint.IsPrinting()) {
        QPainter painter(&aPaint.Image());
        if (clipped)
            painter.setClipRect(ToQRect(clip));
        bars->PaintScrollBars(painter, Hot(), Focused());
    }
}

bool TSelectChildElement::DrawItem(TBoxPaint& aPaint, const TIntRect& aContents, const TIntRect& aClip,
                                   TIntRect& aItemRect, bool aIsClipped) {
    const TIntRect row = aItemRect;
    aItemRect.Top = row.Bottom + 1;
    aItemRect.Bottom = 2 * row.Bottom - row.Top + 1;
    if (aContents.Bottom < row.Top)
        return false;
    const TIntRect band = Clipped(aContents, aClip, aIsClipped);
    if (row.Bottom < aContents.Top || Empty(band))
        return true;
    const TSELECT_Element* select = ParentSelect();
    const auto* option = dynamic_cast<const TOPTION_Element*>(this);
    if (option != nullptr && option->FSelected && select != nullptr) {
        const bool active = !FDisabled && !select->Disabled() && select->Focused();
        const uint32_t rgb = !select->ThemedLook() ? ClassicRowRgb : active ? ActiveRowRgb : InactiveRowRgb;
        const TIntRect highlight = TNodeBoxes::Intersect(row, band);
        if (!Empty(highlight)) {
            QPainter painter(&aPaint.Image());
            painter.fillRect(ToQRect(highlight), QColor::fromRgb(rgb));
        }
    }
    if (FTextString.isEmpty() || Style() == nullptr ||
        StyleInfoOf(*this).Computed.color.Value == ColorCode::Transparent)
        return true;
    TIntRect text = row;
    if (option != nullptr && parentNode() != nullptr && parentNode()->Is_OPTGROUP_TAG())
        text.Left += Device(GroupIndent, aPaint.PPIRatio());
    aPaint.TextOutClipped(*this, FTextString, text, band, true);
    return true;
}
