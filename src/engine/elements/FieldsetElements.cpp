/*
 * Styles, lays out and paints a group box whose caption sits on its top border. During the style
 * walk a fieldset first forgets its legend, then a legend below it registers itself again. Once
 * the box is laid out, SetNodeCoords lifts that legend into the top padding, and Draw later reads
 * the legend's final position to find where the border starts and where it breaks. Layout works in
 * float coordinates, while painting uses the whole device pixels of FinalCoords and the Actual
 * style values. Without a registered legend the box is painted as a plain bordered block.
 */
#include "engine/elements/FieldsetElements.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/FastStringList.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/Style.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/BoxPaint.h"
#include "engine/layout/ContentExtents.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/layout/OriginLines.h"

using namespace Qt::StringLiterals;

namespace {

// Red is in the lowest byte: 0xD4 is 212, 0xD0 is 208 and 0xC8 is 200.
constexpr int32_t FrameGrey = 0x00C8D0D4; // rgb(212, 208, 200)
constexpr uint8_t Groove = 6;
constexpr uint8_t NoBorder = 1;
constexpr uint8_t DisplayBlock = 1;
constexpr uint8_t DisplayInline = 2;
constexpr uint8_t DisplayInlineBlock = 12;
constexpr uint8_t DisplayInlineTable = 17;
constexpr uint8_t DisplayNone = 18;

// Inline displays make an inline-block, none hides, anything else is a block.
uint8_t GroupDisplay(uint8_t aDisplay) {
    // A value that is not named here, such as a table cell's, falls through to a block, so neither
    // a fieldset nor a legend becomes part of a table.
    if (aDisplay == DisplayInline || aDisplay == DisplayInlineBlock || aDisplay == DisplayInlineTable)
        return DisplayInlineBlock;
    return aDisplay == DisplayNone ? DisplayNone : DisplayBlock;
}

// The device height (width) of a margin box from its actual values.
int32_t MarginBoxHeight(const TActualStyleInfoRecord& a) {
    // With no margins, borders of 2 and 2, paddings of 4 and 9 and a height of 50 this gives 67. A
    // negative margin makes the sum smaller.
    return a.margin_top + a.border_top_width + a.padding_top + a.height + a.padding_bottom +
           a.border_bottom_width + a.margin_bottom;
}
int32_t MarginBoxWidth(const TActualStyleInfoRecord& a) {
    return a.margin_left + a.border_left_width + a.padding_left + a.width + a.padding_right +
           a.border_right_width + a.margin_right;
}

} // namespace

void TFIELDSET_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    aRules.Select(*this, aRules.TypeRule(43, [] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::FIELDSET);
        TCSSStylePropertiesManager& p = rule->Properties;
        p.AddBorderColorBottom(FrameGrey, false);
        p.AddBorderColorLeft(FrameGrey, false);
        p.AddBorderColorRight(FrameGrey, false);
        p.AddBorderColorTop(FrameGrey, false);
        p.AddBorderStyleBottom(Groove, false);
        p.AddBorderStyleLeft(Groove, false);
        p.AddBorderStyleRight(Groove, false);
        p.AddBorderStyleTop(Groove, false);
        p.AddBorderBottomWidth(2, UnitCode::Px, false);
        p.AddBorderLeftWidth(2, UnitCode::Px, false);
        p.AddBorderRightWidth(2, UnitCode::Px, false);
        p.AddBorderTopWidth(2, UnitCode::Px, false);
        p.AddDisplay(DisplayBlock, false);
        p.AddMarginLeft(2, UnitCode::Px, false);
        p.AddMarginRight(2, UnitCode::Px, false);
        // The paddings follow the element's own font size: at 16px they are 5.6px above, 12px
        // below and 10px at each side. The top one is also the distance SetNodeCoords lifts the
        // legend by.
        p.AddPaddingTop(0.35F, UnitCode::Em, false);
        p.AddPaddingBottom(0.75F, UnitCode::Em, false);
        p.AddPaddingLeft(0.625F, UnitCode::Em, false);
        p.AddPaddingRight(0.625F, UnitCode::Em, false);
        return rule;
    }));
}

void TFIELDSET_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    // GroupDisplay maps its own results to themselves (12 to 12, 1 to 1, 18 to 18), so a specified
    // value mapped here is not changed again when it comes back as the computed one.
    TElementOf::SetSpecifiedDisplayProperties(GroupDisplay(aDisplay));
}

void TFIELDSET_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(GroupDisplay(aDisplay));
}

void TFIELDSET_Element::SetUsedIntrinsicSize() {
    TDoubleTypeStyle& width = StyleInfoOf(*this).Used.width;
    const TCoordOrigInfo* origin = CoordOrigInfoOf(this);
    // An automatic width is left as it is, and without an estimate there is nothing to compare
    // with. Otherwise a width of 100 with an estimated minimum of 180 becomes 180, while 250 stays
    // 250.
    if (BoxEdges::IsAutoOrShrink(width) || origin == nullptr || !BoxEdges::IsSet(origin->EstimatedMinWidth))
        return;
    width.Value = std::max(width.Value, origin->EstimatedMinWidth);
}

TWalkStep TFIELDSET_Element::ReadExtraAttributesSingleNode() {
    if (IsIgnored())
        return TWalkStep::Skip;
    // Its legends register again below, after every style pass.
    FLegendNode = nullptr;
    // Cleared together with the legend, so that the next SetNodeCoords moves the legend even if
    // layout puts it at the height where it was last placed.
    FPlacedLegendTop = NotSet;
    return TWalkStep::Descend;
}

void TFIELDSET_Element::RegisterLegend(TLEGEND_Element& aLegend) {
    if (FLegendNode == nullptr)
        FLegendNode = &aLegend;
}

void TFIELDSET_Element::SetNodeCoords() {
    if (FLegendNode == nullptr || FLegendNode->IsIgnored())
        return;
    TNodeLayout& legend = FLegendNode->Layout();
    // Both shifts below are relative, so a second run over an already placed legend would lift it
    // twice. Only the top is compared, and it guards the sideways move as well.
    if (FPlacedLegendTop != NotSet && std::fabs(legend.top - FPlacedLegendTop) < Tolerance)
        return;
    const float paddingTop = StyleInfoOf(*this).Used.padding_top.Value;
    // Lifts the legend by the whole top padding, up against the inner edge of the top border. A
    // padding of 5.6 gives a dy of -5.6; one within Tolerance of zero gives no move.
    const float dy = paddingTop > Tolerance ? -paddingTop : 0;
    float dx = 0;
    // The distance from where the legend stands to the right end of its enclosure: with an
    // enclosure at 10 that is 300 wide and a legend at 10 that is 50 wide, dx is 310 - 50 - 10 =
    // 250. The other alignments leave the legend where layout put it.
    if (FLegendNode->Align == TLEGEND_Element::AlignRight)
        dx = legend.Enclosure.left + legend.Enclosure.width - legend.width - legend.left;
    legend.top += dy;
    legend.left += dx;
    // The baseline is a position like the top and has to move with it; NotSet is a marker and must
    // not be shifted.
    if (legend.baseline != NotSet)
        legend.baseline += dy;
    FPlacedLegendTop = legend.top;
    // Children of a legend that is its own coordinate origin follow it by themselves. In any other
    // case their positions do not depend on the legend's and need the same shift, or its text
    // would stay behind.
    if (auto* first = dynamic_cast<TNodeExt*>(FLegendNode->firstChild());
        first != nullptr && !FLegendNode->Style()->FCo_IsCoordSystemOrigin)
        TContentExtents::UpdateTopLeft(first, {dx, dy});
}

TIntRect TFIELDSET_Element::BorderRect() const {
    const TFinalCoords& fc = LayoutValues().FinalCoords;
    const TActualStyleInfoRecord& a = StyleInfoOf(*this).Actual;
    int32_t top = fc.top;
    int32_t height = MarginBoxHeight(a);
    if (FLegendNode != nullptr && !FLegendNode->IsIgnored()) {
        // Half of the legend's whole margin box, with halves rounded away from zero: 17 gives 9.
        const int32_t half =
            static_cast<int32_t>(std::lround(MarginBoxHeight(StyleInfoOf(*FLegendNode).Actual) / 2.0));
        const int32_t middle = FLegendNode->LayoutValues().FinalCoords.top + half;
        // What is taken off the top is taken off the height too, so the bottom edge stays put.
        // Without margins, a box at 100 that is 67 high with a legend at 102 that is 18 high has
        // its middle at 111; 56 rows remain, and the bottom is 111 + 56 - 1 = 166, the same as 100
        // + 67 - 1.
        height -= middle - top;
        top = middle;
    }
    TIntRect rect;
    rect.Left = fc.left + a.margin_left;
    // The edges are inclusive, hence the -1: a box 100 wide starting at 10 ends at 109.
    rect.Right = rect.Left + MarginBoxWidth(a) - a.margin_left - a.margin_right - 1;
    rect.Top = top + a.margin_top;
    rect.Bottom = rect.Top + height - a.margin_top - a.margin_bottom - 1;
    return rect;
}

TLegendGap TFIELDSET_Element::LegendGap() const {
    if (FLegendNode == nullptr || FLegendNode->IsIgnored())
        return {};
    const int32_t left = FLegendNode->LayoutValues().FinalCoords.left;
    const TActualStyleInfoRecord& a = StyleInfoOf(*FLegendNode).Actual;
    TLegendGap gap;
    // The gap reaches one pixel past the legend's border box on a side without a margin and two
    // pixels where there is one. A legend at 20 that is 44 wide covers 20 to 63 and opens 19 to
    // 64; with margins of 5 added on both sides the box covers 25 to 68 and opens 23 to 70.
    gap.Left = a.margin_left > 0 ? left + a.margin_left - 2 : left - 1;
    gap.Right = left + MarginBoxWidth(a) - a.margin_right + (a.margin_right > 0 ? 1 : 0);
    return gap;
}

namespace {

// The clips that leave out the gap in the top band of aOuter (aBand rows): the band left of the
// gap, right of it, and everything below the band. They do not overlap, so that an inverting line
// is painted once.
std::array<TIntRect, 3> GapClips(const TIntRect& aOuter, int32_t aBand, const TLegendGap& aGap) {
    // For an outer box from 0,0 to 99,49 with a band of 2 and a gap from 19 to 64, the parts are
    // columns 0 to 18 and 65 to 99 of rows 0 and 1, then rows 2 to 49 in full. A band of 0 leaves
    // the first two empty and the third covers the whole box.
    const int32_t bandBottom = aOuter.Top + aBand - 1;
    return {TIntRect {aOuter.Left, aOuter.Top, aGap.Left - 1, bandBottom},
            TIntRect {aGap.Right + 1, aOuter.Top, aOuter.Right, bandBottom},
            TIntRect {aOuter.Left, bandBottom + 1, aOuter.Right, aOuter.Bottom}};
}

} // namespace

bool TFIELDSET_Element::Draw(TBoxPaint& aPaint) {
    if (!Style()->Co_IsVisible)
        return true;
    const TIntRect box = BorderRect();
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    if (clipped && !TNodeBoxes::Overlap(box, clip))
        return true;
    const TActualStyleInfoRecord& a = StyleInfoOf(*this).Actual;
    const TLegendGap gap = LegendGap();
    // Each of the two frames, the outline outside and the border, is painted in its own clips
    // when the legend breaks its top side.
    const auto paint = [&](const TIntRect& aOuter, int32_t aBand, const auto& aDraw) {
        // LegendGap sets both ends or neither, so testing the left one is enough.
        if (gap.Left == TLegendGap::NoGap) {
            aDraw(clip, clipped);
            return;
        }
        for (const TIntRect& part : GapClips(aOuter, aBand, gap)) {
            const TIntRect partClip = clipped ? TNodeBoxes::Intersect(part, clip) : part;
            // A part can be empty, either because the gap reaches past a corner of the box or
            // because the outer clip cuts the part away. Its edges then cross, and it is left out.
            if (partClip.Right >= partClip.Left && partClip.Bottom >= partClip.Top)
                aDraw(partClip, true);
        }
    };
    if (a.outline_width > 0) {
        const int32_t w = a.outline_width;
        // The outline lies outside the border box, so its band starts w rows higher and is w rows
        // deep. The same gap columns break it, as the legend stands across both frames.
        paint(TIntRect {box.Left - w, box.Top - w, box.Right + w, box.Bottom + w}, w,
              [&](const TIntRect& aClip, bool aClipped) { aPaint.DrawOutline(*this, box, aClip, aClipped); });
    }
    // Painted before the borders, so that they end up on top, and without the gap: the background
    // also fills the space under the legend.
    aPaint.DrawBoxBackground(*this, box, clip, clipped);
    const TStyle& style = *Style();
    if (style.Us_HasTopBorder || style.Us_HasLeftBorder || style.Us_HasBottomBorder ||
        style.Us_HasRightBorder)
        paint(box, a.border_top_width,
              [&](const TIntRect& aClip, bool aClipped) { aPaint.DrawBorders(*this, box, aClip, aClipped); });
    return true;
}

void TLEGEND_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    QString align;
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::ALIGN, QString(), align));
    align = align.trimmed().toLower();
    // A missing or unknown word counts as top. Only AlignRight changes where SetNodeCoords puts
    // the legend.
    Align = align == u"right"    ? AlignRight
            : align == u"left"   ? AlignLeft
            : align == u"bottom" ? AlignBottom
                                 : AlignTop;
    aRules.Select(*this, aRules.TypeRule(72, [] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::LEGEND);
        TCSSStylePropertiesManager& p = rule->Properties;
        p.AddBorderStyleBottom(NoBorder, false);
        p.AddBorderStyleLeft(NoBorder, false);
        p.AddBorderStyleRight(NoBorder, false);
        p.AddBorderStyleTop(NoBorder, false);
        p.AddDisplay(DisplayBlock, false);
        p.AddPaddingLeft(2, UnitCode::Px, false);
        p.AddPaddingRight(2, UnitCode::Px, false);
        return rule;
    }));
}

void TLEGEND_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetSpecifiedDisplayProperties(GroupDisplay(aDisplay));
}

void TLEGEND_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(GroupDisplay(aDisplay));
}

TWalkStep TLEGEND_Element::ReadExtraAttributesSingleNode() {
    if (IsIgnored())
        return TWalkStep::Skip;
    const uint8_t floated = StyleInfoOf(*this).Computed.float_;
    const bool outOfFlow =
        Style()->IsPositionAbsoluteOrFixed() || floated == AlignCode::Left || floated == AlignCode::Right;
    // A positioned or floated legend does not register, so it is not lifted onto the border and
    // opens no gap, and a later legend in normal flow can take its place. The fieldset above has
    // already cleared its pointer, since the walk reaches it before its descendants.
    if (auto* fieldset = dynamic_cast<TFIELDSET_Element*>(ParentFieldSetNode());
        fieldset != nullptr && !outOfFlow)
        fieldset->RegisterLegend(*this);
    return TWalkStep::Descend;
}

void TLEGEND_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    // The two lists run in parallel, so each name needs exactly one value. Top and bottom are
    // written as an empty value.
    NamesSL.Add(u"Align"_s);
    PropertiesSL.Add(Align == AlignLeft ? u"left"_s : Align == AlignRight ? u"right"_s : QString());
}

QString TLEGEND_Element::GetAttrib_ACCESSKEY() const {
    QString value;
    static_cast<void>(getAttributeByTagNumber(HtmlAttribute::ACCESSKEY, QString(), value));
    return value.trimmed();
}
