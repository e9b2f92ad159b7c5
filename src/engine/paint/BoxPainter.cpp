/*
 * Paints a laid-out document into the canvas image, in stacking order. PaintStackingContext
 * recurses through the contexts and hands their node lists to DrawList, which leaves out runs of
 * nodes outside the visible rows; Draw then sends text to FText and elements to DrawElementBox,
 * unless an element paints itself. DrawElementBox picks a way to paint the box from its style, and
 * the box methods find the rectangle and clip before they share DrawBoxBackground, DrawSides and
 * DrawBackgroundImage. Layout must be finished first, as final coordinates are read and never set
 * here. Rectangles are in device pixels with Right and Bottom inside the box, while many layout
 * and font measures still need scaling by PPIRatio.
 */
#include "engine/paint/BoxPainter.h"

#include <algorithm>
#include <climits>
#include <map>
#include <vector>

#include <QPainter>

#include "engine/css/DeviceRounding.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/elements/ControlElement.h"
#include "engine/elements/TableElements.h"
#include "core/images/ImageResource.h"
#include "engine/layout/DrawnText.h"
#include "engine/layout/ListInfo.h"
#include "engine/layout/NodePainter.h"
#include "engine/layout/ScrollBarInfo.h"
#include "engine/layout/StackingLists.h"
#include "engine/layout/TableCellServices.h"
#include "engine/layout/TableRecords.h"
#include "engine/layout/TextDrawing.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"
#include "platform/gui/Canvas.h"
#include "ui/CssBorderPainters.h"

namespace {

// Contexts whose z-index lies within this of zero are painted by their parent's lists.
constexpr float ZeroZ = 0.015f;
// This value is compared whole, while the three below are bits that can be combined: 5 asks for an
// underline and a line through.
constexpr uint8_t DecorationNone = 16;
constexpr uint8_t DecorationUnderline = 1;
constexpr uint8_t DecorationOverline = 2;
constexpr uint8_t DecorationLineThrough = 4;
// These are plain values, not bits, although they look alike; they are compared with == and must
// not be combined.
constexpr uint8_t RepeatBoth = 1;
constexpr uint8_t RepeatX = 2;
constexpr uint8_t RepeatY = 3;
constexpr uint8_t NoRepeat = 4;

// A set of sides to paint. The bits follow another order than the array indices below, so one
// cannot be computed from the other by shifting.
enum TSideBit : uint8_t { SideTop = 1, SideLeft = 2, SideBottom = 4, SideRight = 8 };
// Index of a side in the width and extension arrays.
enum TSideIndex : uint8_t { IdxLeft = 0, IdxTop = 1, IdxRight = 2, IdxBottom = 3 };

plat::RECT ToRECT(const TIntRect& aRect) {
    // The edges are copied unchanged, so Right and Bottom still name the last pixel inside the
    // box.
    return {aRect.Left, aRect.Top, aRect.Right, aRect.Bottom};
}

QRect ToQRect(const TIntRect& aRect) {
    // Built from two corners because QRect counts both as inside: 0, 0, 9, 9 becomes 10 by 10
    // pixels. The constructor with a width and height would need one added to each difference.
    return {QPoint(aRect.Left, aRect.Top), QPoint(aRect.Right, aRect.Bottom)};
}

bool Disjoint(const TIntRect& aRect, const TIntRect& aClip) {
    return !TNodeBoxes::Overlap(aRect, aClip);
}

bool HasColor(int32_t aColor) {
    // Both codes mean that nothing is painted. Black is a colour like any other here, so a plain
    // test against zero would not do.
    return aColor != ColorCode::NoColor && aColor != ColorCode::Transparent;
}

// 0x00BBGGRR into an opaque QColor.
QColor ColorOf(int32_t aColor) {
    // The red part is in the lowest byte: 0x000000FF gives 255, 0, 0. The top byte is dropped.
    const auto c = static_cast<uint32_t>(aColor);
    return {static_cast<int>(c & 0xFFu), static_cast<int>((c >> 8) & 0xFFu),
            static_cast<int>((c >> 16) & 0xFFu)};
}

int32_t BackgroundColor(const TElement& aElement) {
    const TElementStyleInfo& info = StyleInfoOf(aElement);
    // A Used value counts once its type is set; until then the Computed one stands in.
    return info.Used.background_color.ValueType != 0 ? info.Used.background_color.Value
                                                     : info.Computed.background_color.Value;
}

bool HasAnyBorder(const TStyle& aStyle) {
    return aStyle.Us_HasTopBorder || aStyle.Us_HasLeftBorder || aStyle.Us_HasRightBorder ||
           aStyle.Us_HasBottomBorder;
}

bool HasImageContents(const TElement& aElement) {
    // An image element may exist while it has no image yet, so both are asked.
    return aElement.BG_ImageElement != nullptr && aElement.BG_ImageElement->HasImage();
}

bool IsFloated(const TNodeExt& aNode) {
    const uint8_t f = StyleInfoOf(aNode).Computed.float_;
    return f == AlignCode::Left || f == AlignCode::Right;
}

const TElement* TableOf(const TElement& aElement) {
    // Null when the element has no table parent or when that parent is not a TElement; callers
    // must test it.
    return dynamic_cast<const TElement*>(aElement.ParentTableNode());
}

template <class TInfo> const TInfo* InfoOf(const TElement& aElement) {
    // Gives null both for an element without info and for one whose info is of another kind, so a
    // table cell asked for list info is simply told there is none.
    return dynamic_cast<const TInfo*>(aElement.NodeInfo.get());
}

} // namespace

QImage& TBoxPainter::Image() {
    return FPainter.Canvas().Image;
}

void TBoxPainter::ClippingSettings(const TNodeExt& aNode, bool& aIsClipped, TIntRect& aClipRect) const {
    // The clip rectangle means something only when aIsClipped comes back true, which is why
    // callers test the flag before they compare with the rectangle.
    TNodeBoxes::GetClippingSettings(aNode, FView.Pass, aIsClipped, aClipRect);
}

void TBoxPainter::ChildrenClippingSettings(const TNodeExt& aNode, bool& aIsClipped,
                                           TIntRect& aClipRect) const {
    // The clip for what lies inside the node. Inline fragments are cut by this one, the other
    // boxes by the node's own.
    TNodeBoxes::GetChildrenClippingSettings(aNode, FView.Pass, aIsClipped, aClipRect);
}

bool TBoxPainter::InViewport(const TIntRect& aRect) const {
    // Right and Bottom are inside the box, so they are compared with >= 0, but Left and Top with
    // the size itself: in a viewport 800 wide, a box ending at 0 shows one column and one starting
    // at 800 shows none.
    return aRect.Right >= 0 && aRect.Bottom >= 0 && aRect.Left < FView.ViewPortWidth &&
           aRect.Top < FView.ViewPortHeight;
}

// ---- Stacking order ----

void TBoxPainter::PaintDocument(TElement& aHTML, const TStackingLists& aLists) {
    PaintStackingContext(aHTML, aLists);
}

TPaintIndex::TRun TBoxPainter::SpanOf(const TNodeExt& aNode) const {
    // The same test as in Draw: such a node paints nothing. The reversed span leaves minima and
    // maxima unchanged and fails any overlap test, so it never makes a run visible.
    if (aNode.IsIgnored() || aNode.Style() == nullptr)
        return {INT32_MAX, INT32_MIN};
    // Told by the node type, as the index asks this of every node of a long page after each scroll.
    const uint8_t type = aNode.nodeType();
    // The type is checked first, which is what makes the static_cast below valid.
    if (type == NodeType::Text || type == NodeType::CDATASection) {
        const TIntRect rect = FText.TextRect(static_cast<const TTextNode&>(aNode));
        return {rect.Top, rect.Bottom};
    }
    const auto* element = type == NodeType::Element ? static_cast<const TElement*>(&aNode) : nullptr;
    // Other nodes (character references) paint nothing themselves.
    if (element == nullptr)
        return {INT32_MAX, INT32_MIN};
    // The root's and the body's backgrounds may cover the whole canvas.
    if (element->Is_HTML_TAG() || element->Is_BODY_TAG())
        return {INT32_MIN, INT32_MAX};
    // Cells are painted in their margin rectangle, not in their border rectangle, so the span
    // starts from the former. A span that is too tall costs some needless calls of Draw; one that
    // is too short would make DrawList drop visible nodes.
    TIntRect rect = TNodeBoxes::GetFinalMarginRect(*element);
    // An inline element's fragments run down to the line of its last box.
    if (element->Style()->FCo_IsInLineModifier)
        if (const TNodeExt* last = element->LastInlinePositioned()) {
            // FinalCoords are device pixels already, while height still has to be scaled.
            const TNodeLayout& box = last->LayoutValues();
            rect.Bottom =
                std::max(rect.Bottom, box.FinalCoords.top + DeviceRound(box.height * FView.PPIRatio));
        }
    // The outline and the inspector's frame lie outside the box, a marker beside its first line.
    int32_t pad = StyleInfoOf(*element).Actual.outline_width + 3;
    // Room for the marker, which is placed from a baseline and may reach out of the item's box.
    // With a font height of 20 at ratio 1.5 this adds 60 pixels above and below.
    if (const TTextInfo* font = element->LayoutValues().TextInfo;
        font != nullptr && element->Style()->Co_IsListItem)
        pad += DeviceRound(2 * font->Height * FView.PPIRatio);
    // The span is widened on both sides because an outline surrounds the box.
    return {rect.Top - pad, rect.Bottom + pad};
}

void TBoxPainter::DrawList(const TStackingContextNodeList::TNodeList* aList) {
    if (aList == nullptr)
        return;
    // Without an index every node is drawn, and Draw and the box methods do their own tests. The
    // index changes the cost, not the order.
    if (FIndex == nullptr) {
        for (TNodeExt* node : *aList)
            Draw(*node);
        return;
    }
    // The rows to paint, both ends included: 0 to 599 for a height of 600, narrowed further when
    // the pass has a clip rectangle.
    int32_t top = 0;
    int32_t bottom = FView.ViewPortHeight - 1;
    if (FView.Pass.UseClipRect) {
        top = std::max(top, FView.Pass.ClipRect.Top);
        bottom = std::min(bottom, FView.Pass.ClipRect.Bottom);
    }
    // The callback gives the index the span of a node when it needs one; run r stands for the
    // nodes from r * RunLength on.
    const auto& runs = FIndex->RunsOf(*aList, [this](const TNodeExt& aNode) { return SpanOf(aNode); });
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // Strict comparisons, since both ends are inside: a run whose Bottom equals top still has
        // one row to show.
        if (runs[r].Bottom < top || runs[r].Top > bottom)
            continue;
        // The last run may be short. If RunLength were 64, a list of 150 nodes would have a third
        // run from 128 to 149, and without the minimum the loop would read past the list.
        const std::size_t end = std::min(aList->size(), (r + 1) * TPaintIndex::RunLength);
        for (std::size_t i = r * TPaintIndex::RunLength; i < end; ++i)
            Draw(*(*aList)[i]);
    }
}

void TBoxPainter::PaintStackingContext(TNodeExt& aContext, const TStackingLists& aLists) {
    const TStackingContextNodeList* lists = aLists.ListOf(aContext);
    // Null lists mean a context with nothing but itself, so the children stay null as well and
    // both loops over them are passed by.
    const auto* children = lists != nullptr ? lists->StackingContextNodeList() : nullptr;
    const auto drawList = [this](const TStackingContextNodeList::TNodeList* aList) { DrawList(aList); };
    if (children != nullptr)
        for (TNodeExt* child : *children) {
            // Stopping at the first child that is not clearly negative needs the children in
            // ascending z-index order. With -2, -1, 0, 3 the first two are painted here and the
            // loop ends at the third.
            if (StyleInfoOf(*child).Computed.zindex.Value >= -ZeroZ)
                break;
            PaintStackingContext(*child, aLists);
        }
    Draw(aContext);
    // A context without lists is finished once its own box is painted.
    if (lists == nullptr)
        return;
    // The order of these four calls decides what covers what: a float hides block backgrounds,
    // in-line content lies over floats, and positioned nodes lie over them all.
    drawList(lists->BlockNodeList());
    drawList(lists->FloatNodeList());
    drawList(lists->InLineNodeList());
    drawList(lists->PositionedNodeList());
    if (children != nullptr)
        for (TNodeExt* child : *children)
            if (StyleInfoOf(*child).Computed.zindex.Value > ZeroZ)
                PaintStackingContext(*child, aLists);
}

void TBoxPainter::Draw(TNodeExt& aNode) {
    // The methods below take Style() for granted, so this test has to come before any of them.
    if (aNode.IsIgnored() || aNode.Style() == nullptr)
        return;
    // Text goes its own way and does not reach the element code.
    if (auto* text = dynamic_cast<TTextNode*>(&aNode)) {
        (void)FText.Draw(*text);
        return;
    }
    auto* element = dynamic_cast<TElement*>(&aNode);
    // An element whose Draw returns true has painted itself, and the general box is then left out.
    // No children are visited here; they have entries of their own in the stacking lists.
    if (element != nullptr && !element->Draw(*this))
        DrawElementBox(*element);
}

// ---- The box of an element ----

void TBoxPainter::DrawElementBox(TElement& aElement) {
    const TStyle& style = *aElement.Style();
    // An invisible element loses its box, marker and decorations, but visible descendants are
    // still drawn through their own list entries.
    if (!style.Co_IsVisible)
        return;
    // The root's and the body's backgrounds cover the canvas, wherever their boxes lie.
    const bool root = aElement.Is_HTML_TAG();
    // A body laid out as an inline box, cell or table does not take over the canvas; it falls
    // through to the matching branch below.
    const bool body = aElement.Is_BODY_TAG() && !style.FCo_IsInLineModifier && !style.FCo_IsTableCell &&
                      !style.FCo_IsTable && !style.Co_IsInLineTable;
    // Tested before any clip is worked out, as most work for a long page would otherwise go into
    // boxes out of sight. The root and the body are exempt because the canvas they fill can be
    // visible when their boxes are not.
    if (!root && !body && !InViewport(TNodeBoxes::GetFinalBorderRect(aElement)))
        return;
    // The first match wins, so the order matters: a list item that is laid out inline is painted
    // as inline and gets no marker, and a table is never taken for a plain block.
    if (root) {
        DrawRootBox(aElement);
    } else if (body) {
        DrawBodyBox(aElement);
        if (style.Co_IsListItem)
            DrawMarkerOf(aElement);
    } else if (style.FCo_IsInLineModifier) {
        DrawInlineBox(aElement);
    } else if (style.FCo_IsTableCell) {
        // HideBorder holds back the whole cell box, background included. A cell without info is
        // painted.
        const auto* cell = InfoOf<TTableCellInfo>(aElement);
        if (cell == nullptr || !cell->HideBorder)
            DrawBackground(aElement);
    } else if (style.FCo_IsTable || style.Co_IsInLineTable) {
        DrawCanvasBackground(aElement);
    } else if (style.Co_IsListItem) {
        DrawBlockBox(aElement);
        DrawMarkerOf(aElement);
    } else if (style.FCo_IsBlockNode || style.FCo_IsInLineBlock || style.Co_IsTableCaption) {
        DrawBlockBox(aElement);
    }
    // Zero and DecorationNone both mean no lines. The lines come after the box, whose background
    // would otherwise cover them.
    const uint8_t decoration = StyleInfoOf(aElement).Computed.text_decoration;
    if (decoration != DecorationNone && decoration != 0)
        DrawTextDecorations(aElement);
}

void TBoxPainter::DrawMarkerOf(const TElement& aItem) {
    // A marker image is used only once it has its picture; until then, or without one, the item
    // shows the marker of its list-style type, if that is not none.
    const auto* list = InfoOf<TListInfo>(aItem);
    if (list != nullptr && list->ImageElement != nullptr && list->ImageElement->HasImage())
        DrawListMarkerImage(aItem, *list->ImageElement);
    else if (StyleInfoOf(aItem).Computed.list_style_type != ListMarkerCode::None)
        DrawListMarker(aItem);
}

namespace {

// The canvas a root background covers: the viewport and the box, whichever reaches further.
TIntRect CanvasRect(const TIntRect& aBox, int32_t aWidth, int32_t aHeight) {
    // For a viewport of 800 by 600 and a box from 8, 8 to 400, 2000 the result is 0, 0, 799, 2000:
    // the full width of the view and the full length of the page.
    return {std::min(0, aBox.Left), std::min(0, aBox.Top), std::max(aWidth - 1, aBox.Right),
            std::max(aHeight - 1, aBox.Bottom)};
}

bool PaintsABackground(const TElement& aElement) {
    // Borders and outlines do not count: a root with nothing but a border still leaves the canvas
    // to the body.
    return HasColor(BackgroundColor(aElement)) || HasImageContents(aElement);
}

} // namespace

void TBoxPainter::DrawRootBox(const TElement& aRoot) {
    const TIntRect border = TNodeBoxes::GetFinalBorderRect(aRoot);
    bool clipped = false;
    TIntRect clip;
    ClippingSettings(aRoot, clipped, clip);
    // Tells whether the box itself can be seen. It governs the outline and borders alone, as the
    // canvas background may be visible where the box is not.
    const bool shown = !clipped || !Disjoint(border, clip);
    if (shown && StyleInfoOf(aRoot).Actual.outline_width > 0)
        FPainter.DrawOutline(aRoot, border, clip, clipped);
    // The margin rectangle, so that the background also covers the space around the root's box.
    const TIntRect canvas =
        CanvasRect(TNodeBoxes::GetFinalMarginRect(aRoot), FView.ViewPortWidth, FView.ViewPortHeight);
    DrawBoxBackground(aRoot, canvas, clip, clipped, true);
    if (shown && HasAnyBorder(*aRoot.Style()))
        DrawBorders(aRoot, border, clip, clipped);
}

void TBoxPainter::DrawBodyBox(const TElement& aBody) {
    const auto* root = dynamic_cast<const TElement*>(aBody.parentNode());
    // A root that has a background of its own keeps the canvas, and the body is then an ordinary
    // block.
    if (root != nullptr && root->Is_HTML_TAG() && PaintsABackground(*root)) {
        DrawBlockBox(aBody);
        return;
    }
    // Without a root background the body's covers the canvas, then its box is drawn without it.
    bool clipped = false;
    TIntRect clip;
    ClippingSettings(aBody, clipped, clip);
    const TIntRect canvas =
        CanvasRect(TNodeBoxes::GetFinalMarginRect(aBody), FView.ViewPortWidth, FView.ViewPortHeight);
    // Comes before the clip test below, because the canvas reaches beyond the body's box and may
    // be visible without it.
    DrawBoxBackground(aBody, canvas, clip, clipped, true);
    const TIntRect border = TNodeBoxes::GetFinalBorderRect(aBody);
    if (clipped && Disjoint(border, clip))
        return;
    // Has to follow the background here: the canvas also covers the area around the box, where the
    // outline lies, and would paint over it.
    if (StyleInfoOf(aBody).Actual.outline_width > 0)
        FPainter.DrawOutline(aBody, border, clip, clipped);
    if (HasAnyBorder(*aBody.Style()))
        DrawBorders(aBody, border, clip, clipped);
    if (!FView.IsPrinting && aBody.HasScrollBarInfo())
        DrawScrollBars(aBody, clip, clipped);
}

void TBoxPainter::DrawBoxBackground(const TElement& aElement, const TIntRect& aRect,
                                    const TIntRect& aClipRect, bool aIsClipped, bool aWithImage) {
    // Holds back colours and images alike. Whoever calls DrawBackgroundImage directly has to ask
    // this too, as DrawBackground does for a row's image.
    if (!MayDrawBackgrounds())
        return;
    const int32_t color = BackgroundColor(aElement);
    // The root's and the body's backgrounds cover the canvas even when their boxes have no height.
    const bool collapsed =
        aElement.Style()->Us_COLLAPSETHROUGH && !aElement.Is_BODY_TAG() && !aElement.Is_HTML_TAG();
    // A box whose margins collapse through it gets no colour. The image below is not tied to this
    // condition.
    if (!collapsed && HasColor(color)) {
        const TIntRect viewport {0, 0, FView.ViewPortWidth - 1, FView.ViewPortHeight - 1};
        // The canvas ends with this block, before DrawBackgroundImage opens a QPainter on the same
        // image; Qt allows one active painter on a device at a time.
        plat::TCanvas canvas(Image());
        FillClippedBackground(ToRECT(aRect), ToRECT(aClipRect), ToRECT(viewport), canvas, aIsClipped, color);
    }
    // Fragments of an inline box pass false here when the image belongs to the first line alone;
    // the colour is painted for each.
    if (aWithImage && HasImageContents(aElement))
        DrawBackgroundImage(aElement, aRect, aClipRect, aIsClipped);
}

void TBoxPainter::DrawBlockBox(const TElement& aElement) {
    const TIntRect border = TNodeBoxes::GetFinalBorderRect(aElement);
    bool clipped = false;
    TIntRect clip;
    ClippingSettings(aElement, clipped, clip);
    // Nothing of the box can show, so its outline, borders and scroll bars are passed over as
    // well.
    if (clipped && Disjoint(border, clip))
        return;
    if (StyleInfoOf(aElement).Actual.outline_width > 0)
        FPainter.DrawOutline(aElement, border, clip, clipped);
    DrawBoxBackground(aElement, border, clip, clipped, true);
    if (HasAnyBorder(*aElement.Style()))
        DrawBorders(aElement, border, clip, clipped);
    // Last, so that the bars lie over the background and borders. Paper gets none.
    if (!FView.IsPrinting && aElement.HasScrollBarInfo())
        DrawScrollBars(aElement, clip, clipped);
}

void TBoxPainter::DrawScrollBars(const TElement& aElement, const TIntRect& aClipRect, bool aIsClipped) {
    TScrollBarInfo* bars = ScrollBarsOf(aElement);
    if (bars == nullptr)
        return;
    // A painter of its own, so that the clip set here ends with this method.
    QPainter painter(&FPainter.Canvas().Image);
    if (aIsClipped)
        painter.setClipRect(
            QRect(QPoint(aClipRect.Left, aClipRect.Top), QPoint(aClipRect.Right, aClipRect.Bottom)));
    // Focus is known for controls alone; other elements are painted as not focused.
    const auto* control = dynamic_cast<const TControlElement*>(&aElement);
    bars->PaintScrollBars(painter, aElement.Hot(), control != nullptr && control->Focused());
}

void TBoxPainter::DrawBackground(const TElement& aElement) {
    // The cell's margin rectangle serves as its whole box here, for the outline, background and
    // borders alike.
    const TIntRect box = TNodeBoxes::GetFinalMarginRect(aElement);
    bool clipped = false;
    TIntRect clip;
    ClippingSettings(aElement, clipped, clip);
    if (clipped && Disjoint(box, clip))
        return;
    if (StyleInfoOf(aElement).Actual.outline_width > 0)
        FPainter.DrawOutline(aElement, box, clip, clipped);
    DrawBoxBackground(aElement, box, clip, clipped, true);
    // A row's, row group's or column's image is placed in that element's box, so that it runs on
    // unbroken from one cell to the next; each cell paints its own part of it.
    const TElement* shown = nullptr;
    // The first rectangle is where tiling is counted from, the second what may be painted. For a
    // row starting at 0 and a cell from 100 to 199, tiles are counted from 0 and shown from 100 to
    // 199. A cell with an image of its own does not get the row's.
    if (!HasImageContents(aElement) && TTableCellServices::GetBackgroundNode(aElement, shown) &&
        shown != nullptr && HasImageContents(*shown) && MayDrawBackgrounds())
        DrawBackgroundImage(*shown, TNodeBoxes::GetFinalBorderRect(*shown), box, clip, clipped);
    if (HasAnyBorder(*aElement.Style()))
        DrawCellBorders(aElement, box);
}

void TBoxPainter::DrawCanvasBackground(const TElement& aElement) {
    TIntRect box = TNodeBoxes::GetFinalBorderRect(aElement);
    // Left and Right stay as they are; top and height come from the table info, which is unscaled,
    // while margin_top is not scaled again. With top 100, BorderTop 20, margin 5 and ratio 1.5,
    // Top is 100 + 30 + 5 = 135, and a BorderHeight of 40 puts Bottom at 135 + 60 - 1 = 194.
    if (const auto* table = InfoOf<TTableInfo>(aElement)) {
        const TActualStyleInfoRecord& a = StyleInfoOf(aElement).Actual;
        const TFinalCoords& fc = aElement.LayoutValues().FinalCoords;
        box.Top = fc.top + DeviceRound(table->BorderTop * FView.PPIRatio) + a.margin_top;
        box.Bottom = box.Top + DeviceRound(table->BorderHeight * FView.PPIRatio) - 1;
    }
    bool clipped = false;
    TIntRect clip;
    ClippingSettings(aElement, clipped, clip);
    if (clipped && Disjoint(box, clip))
        return;
    if (StyleInfoOf(aElement).Actual.outline_width > 0)
        FPainter.DrawOutline(aElement, box, clip, clipped);
    DrawBoxBackground(aElement, box, clip, clipped, true);
    if (HasAnyBorder(*aElement.Style()))
        DrawBorders(aElement, box, clip, clipped);
}

// ---- Borders ----

void TBoxPainter::DrawSides(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                            bool aIsClipped, uint8_t aSides, const int32_t (&aWidths)[4],
                            const int32_t (&aExtensions)[4][2]) {
    // Paints the sides chosen by aSides that also have a colour. Each row of aExtensions tells how
    // far a side's line runs on past the box: left and right for the top and bottom sides, up and
    // down for the other two.
    const TComputedStyleRecord& c = StyleInfoOf(aElement).Computed;
    // All four widths go to every painter, even for sides not painted, since a corner depends on
    // the two sides that meet there.
    const TBorderWidths widths {aWidths[IdxLeft], aWidths[IdxTop], aWidths[IdxRight], aWidths[IdxBottom]};
    const plat::RECT box = ToRECT(aRect);
    const plat::RECT clip = ToRECT(aClipRect);
    plat::TCanvas canvas(Image());
    // Bottom, left, top, right: the order in which the mitred corners overlap.
    if ((aSides & SideBottom) != 0 && HasColor(c.border_color_bottom.Value))
        PaintBorderBottom(c.border_color_bottom.Value, aExtensions[IdxBottom][0], aExtensions[IdxBottom][1],
                          c.border_style_bottom, box, clip, widths, aIsClipped, canvas);
    if ((aSides & SideLeft) != 0 && HasColor(c.border_color_left.Value))
        PaintBorderLeft(c.border_color_left.Value, aExtensions[IdxLeft][0], aExtensions[IdxLeft][1],
                        c.border_style_left, box, clip, widths, aIsClipped, canvas);
    if ((aSides & SideTop) != 0 && HasColor(c.border_color_top.Value))
        PaintBorderTop(c.border_color_top.Value, aExtensions[IdxTop][0], aExtensions[IdxTop][1],
                       c.border_style_top, box, clip, widths, aIsClipped, canvas);
    if ((aSides & SideRight) != 0 && HasColor(c.border_color_right.Value))
        PaintBorderRight(c.border_color_right.Value, aExtensions[IdxRight][0], aExtensions[IdxRight][1],
                         c.border_style_right, box, clip, widths, aIsClipped, canvas);
}

void TBoxPainter::DrawOutline(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                              bool aIsClipped) {
    // Guarded here for callers that have not looked at the width themselves.
    if (StyleInfoOf(aElement).Actual.outline_width > 0)
        FPainter.DrawOutline(aElement, aRect, aClipRect, aIsClipped);
}

void TBoxPainter::DrawBorders(const TElement& aElement, const TIntRect& aRect, const TIntRect& aClipRect,
                              bool aIsClipped) {
    const TStyle& style = *aElement.Style();
    const TActualStyleInfoRecord& a = StyleInfoOf(aElement).Actual;
    // The style's flags decide which sides exist; whether one has a visible colour is left to
    // DrawSides.
    const uint8_t sides = (style.Us_HasTopBorder ? SideTop : 0) | (style.Us_HasLeftBorder ? SideLeft : 0) |
                          (style.Us_HasBottomBorder ? SideBottom : 0) |
                          (style.Us_HasRightBorder ? SideRight : 0);
    const int32_t widths[4] = {a.border_left_width, a.border_top_width, a.border_right_width,
                               a.border_bottom_width};
    // No extensions: the lines end at the box's corners.
    const int32_t none[4][2] = {};
    DrawSides(aElement, aRect, aClipRect, aIsClipped, sides, widths, none);
}

void TBoxPainter::DrawCellBorders(const TElement& aCell, const TIntRect& aRect) {
    // The table's rules decide which sides a cell may show, so a cell without a table gets none.
    const TElement* table = TableOf(aCell);
    if (table == nullptr)
        return;
    const auto* tableElement = dynamic_cast<const TTABLE_Element*>(table);
    // A table made by style from another element has no rules attribute and is treated as allowing
    // all sides.
    const uint8_t rules = tableElement != nullptr ? tableElement->rules : TTABLE_Element::RulesAll;
    if (rules == TTABLE_Element::RulesNone)
        return;
    const auto* cell = InfoOf<TTableCellInfo>(aCell);
    const auto* grid = InfoOf<TTableInfo>(*table);
    // Without cell info the cell counts as first and last in both directions, so none of its lines
    // is extended.
    const int32_t row = cell != nullptr ? cell->RowIndex : 0;
    const int32_t col = cell != nullptr ? cell->ColIndex : 0;
    // The span counts: a cell in column 2 with colspan 2 is the last one of a table with 4
    // columns, as 2 + 2 >= 4.
    const bool lastCol = cell == nullptr || grid == nullptr || col + cell->colspan >= grid->ColCount;
    const bool lastRow = cell == nullptr || grid == nullptr || row + cell->rowspan >= grid->RowCount;
    const TUsedStyleRecord& tableUsed = StyleInfoOf(*table).Used;
    const int32_t hs = DeviceRound(tableUsed.border_spacing_h.Value * FView.PPIRatio);
    const int32_t vs = DeviceRound(tableUsed.border_spacing_v.Value * FView.PPIRatio);
    // As used below, 0 is a cell at the left limit of its column group, 1 at the right limit, 2 at
    // both and 3 at neither. Under other rules 3 is taken, so that group limits play no part.
    const int32_t position =
        rules == TTABLE_Element::RulesGroups ? TTableCellServices::IsColumnGroupLimit(aCell, *table) : 3;
    const bool groups = rules == TTABLE_Element::RulesGroups;
    const bool rows = rules == TTABLE_Element::RulesRows;
    const bool cols = rules == TTABLE_Element::RulesCols;
    const bool all = rules == TTABLE_Element::RulesAll;

    // Inner lines follow the rules, and the table's outer edge is added to them. Under rows, for
    // instance, the middle cell of three gets top and bottom, the first one also left and the last
    // one also right.
    uint8_t sides = 0;
    if (rows || all || ((groups || cols) && row == 0))
        sides |= SideTop;
    if (cols || all || (rows && col == 0) || (groups && (position == 0 || position == 2)))
        sides |= SideLeft;
    if (rows || all || ((groups || cols) && lastRow))
        sides |= SideBottom;
    if (cols || all || (rows && lastCol) || (groups && (position == 1 || position == 2)))
        sides |= SideRight;

    const TStyle& style = *aCell.Style();
    // The rules can take sides away but never add one: a side for which the cell's style has no
    // border stays unpainted.
    sides &= (style.Us_HasTopBorder ? SideTop : 0) | (style.Us_HasLeftBorder ? SideLeft : 0) |
             (style.Us_HasBottomBorder ? SideBottom : 0) | (style.Us_HasRightBorder ? SideRight : 0);
    int32_t ext[4][2] = {};
    // Rules run on through the cell spacing, so that a row or group line is unbroken.
    if (groups || rows) {
        // Horizontal lines cross the gap to a neighbour but stop at the edge of the table or
        // column group. With a spacing of 2 under rows, the middle cell of three gets 2 on each
        // side, the first one 2 on the right alone.
        const int32_t right = !lastCol && position != 1 && position != 2 ? hs : 0;
        const int32_t left = col > 0 && (position == 1 || position == 3) ? hs : 0;
        ext[IdxTop][0] = ext[IdxBottom][0] = left;
        ext[IdxTop][1] = ext[IdxBottom][1] = right;
    }
    if (groups || cols) {
        // Vertical lines cross the gap above and below, except at the first and last row; groups
        // of rows are not looked at.
        const int32_t down = lastRow ? 0 : vs;
        const int32_t up = row > 0 ? vs : 0;
        ext[IdxLeft][0] = ext[IdxRight][0] = up;
        ext[IdxLeft][1] = ext[IdxRight][1] = down;
    }
    // The box was laid out with these widths, so they are passed in full even where the rules hid
    // a side.
    const TActualStyleInfoRecord& a = StyleInfoOf(aCell).Actual;
    const int32_t widths[4] = {a.border_left_width, a.border_top_width, a.border_right_width,
                               a.border_bottom_width};
    bool clipped = false;
    TIntRect clip;
    ClippingSettings(aCell, clipped, clip);
    DrawSides(aCell, aRect, clip, clipped, sides, widths, ext);
}

// A black dotted frame one pixel wide on the edge of aRect. It calls the border painters directly,
// as the element's own colours, styles and widths must not affect it.
void TBoxPainter::DrawFocusFrame(const TElement& aElement, const TIntRect& aRect) {
    bool clipped = false;
    TIntRect clip;
    ClippingSettings(aElement, clipped, clip);
    const TBorderWidths widths {1, 1, 1, 1};
    const auto dotted = static_cast<uint8_t>(TCssBorderStyle::Dotted);
    plat::TCanvas canvas(Image());
    const plat::RECT box = ToRECT(aRect);
    const plat::RECT clipRect = ToRECT(clip);
    PaintBorderBottom(0, 0, 0, dotted, box, clipRect, widths, clipped, canvas);
    PaintBorderLeft(0, 0, 0, dotted, box, clipRect, widths, clipped, canvas);
    PaintBorderTop(0, 0, 0, dotted, box, clipRect, widths, clipped, canvas);
    PaintBorderRight(0, 0, 0, dotted, box, clipRect, widths, clipped, canvas);
}

bool TBoxPainter::TextOutClipped(const TNodeExt& aNode, const QString& aText, const TIntRect& aRect,
                                 const TIntRect& aClipRect, bool aIsClipped) {
    return FPainter.TextOutClipped(aNode, aText, aRect, aClipRect, aIsClipped);
}

TIntPoint TBoxPainter::MeasureText(const TNodeExt& aNode, const QString& aText) {
    QSize size;
    FPainter.MeasureText(aNode, aText, size);
    // The point carries a size: its first value is the width, its second the height.
    return {size.width(), size.height()};
}

// ---- Background image ----

void TBoxPainter::DrawBackgroundImage(const TElement& aSource, const TIntRect& aOrigin, const TIntRect& aArea,
                                      const TIntRect& aClipRect, bool aIsClipped) {
    // Tiles aSource's image over aArea, counted from aOrigin. The two rectangles are the same for
    // an element's own background and differ for a cell that shows its row's image.
    const TImageResource* image = aSource.BG_ImageElement;
    if (image == nullptr)
        return;
    // The frame due at the time of this view, so an animated image moves on with NowMs. A frame
    // without a size could not be tiled.
    const auto frame = image->FrameAt(FView.NowMs);
    if (frame == nullptr || frame->Width() <= 0 || frame->Height() <= 0)
        return;
    const float r = FView.PPIRatio;
    // At ratio 1 the size is taken as it is, without the way through float and rounding; at 1.5 a
    // tile of 20 pixels takes 30.
    const int32_t tileW = r == 1.0f ? frame->Width() : DeviceRound(static_cast<float>(frame->Width()) * r);
    const int32_t tileH = r == 1.0f ? frame->Height() : DeviceRound(static_cast<float>(frame->Height()) * r);
    const TActualStyleInfoRecord& a = StyleInfoOf(aSource).Actual;
    // The position is measured from the padding edge.
    const int32_t x0 = aOrigin.Left + a.background_position_h + a.border_left_width;
    // An origin at 100 with a border of 2 and a position of 10 puts the first tile at 112. None of
    // the three is scaled here.
    const int32_t y0 = aOrigin.Top + a.background_position_v + a.border_top_width;
    TIntRect area = aArea;
    const uint8_t repeat = StyleInfoOf(aSource).Used.background_repeat;
    // Any other value, RepeatBoth among them, leaves the whole area to be tiled.
    if (repeat == RepeatX || repeat == RepeatY || repeat == NoRepeat) {
        // A direction without repeat is narrowed to the one tile at x0 or y0. A tile 50 wide at
        // 180 in an area from 100 to 199 gives 180 to 229, and the cut below leaves 180 to 199.
        if (repeat != RepeatX) {
            area.Left = x0;
            area.Right = x0 + tileW - 1;
        }
        if (repeat != RepeatY) {
            area.Top = y0;
            area.Bottom = y0 + tileH - 1;
        }
        // Rectangles that do not meet are sorted out before Intersect is called, here and twice
        // more below.
        if (Disjoint(area, aArea))
            return;
        area = TNodeBoxes::Intersect(area, aArea);
    }
    if (aIsClipped) {
        if (Disjoint(area, aClipRect))
            return;
        area = TNodeBoxes::Intersect(area, aClipRect);
    }
    // A background can be as long as the page, so it is cut to what is in view before any tile is
    // drawn.
    const TIntRect viewport {0, 0, FView.ViewPortWidth - 1, FView.ViewPortHeight - 1};
    if (Disjoint(area, viewport))
        return;
    area = TNodeBoxes::Intersect(area, viewport);
    QPainter painter(&Image());
    // The tiles still start at x0, y0 however much the area was cut. Starting from the cut area
    // instead would shift the pattern with the clip and the scroll position.
    frame->TileBitmap(painter, QPoint(x0, y0), r, ToQRect(area));
}

// ---- In-line boxes ----

namespace {

// Where an inline element's content lies on one line.
struct TLineSpan {
    // The line as layout numbered it; spans are sorted by this.
    int32_t LineID = 0;
    // First and last pixel column of the content on this line, both inside it.
    int32_t Left = 0;
    int32_t Right = 0;
    // Taken from the first leaf met on the line; later ones do not change it.
    int32_t Baseline = 0;
};

// The lines an inline element's content takes, in line order: its text runs and atomic boxes,
// without entering boxes that lay their own content out.
std::vector<TLineSpan> LineSpans(const TElement& aElement, float aRatio) {
    // A map, so that the spans come out by line number whatever order the walk finds them in.
    std::map<int32_t, TLineSpan> lines;
    // A stack instead of recursion. Children are pushed from last to first and so come off in
    // document order.
    std::vector<const TNode*> pending;
    for (const TNode* child = aElement.lastChild(); child != nullptr; child = child->previousSibling())
        pending.push_back(child);
    while (!pending.empty()) {
        const auto* node = dynamic_cast<const TNodeExt*>(pending.back());
        pending.pop_back();
        // Passes over the node together with everything below it.
        if (node == nullptr || !node->IsHandledNode() || node->IsIgnored() || node->Style() == nullptr)
            continue;
        const TStyle& style = *node->Style();
        // Boxes that sit in a line as one piece: they are measured whole, and their content has
        // lines of its own that must not be mixed with these.
        const bool atomic = node->nodeType() == NodeType::Element &&
                            (style.FCo_IsInLineBlock || style.Co_IsInLineTable || style.Us_VOIDINLINE);
        const bool leaf = node->nodeType() == NodeType::Text || atomic;
        if (!leaf) {
            // Absolute and fixed elements are out of the flow, so their content does not widen the
            // element's lines.
            if (node->nodeType() == NodeType::Element && style.IsPositionAbsoluteOrFixed())
                continue;
            for (const TNode* child = node->lastChild(); child != nullptr; child = child->previousSibling())
                pending.push_back(child);
            continue;
        }
        const TNodeLayout& box = node->LayoutValues();
        // A negative line number means the node stands on no line, and a float is placed beside
        // the lines, so neither adds to a span.
        if (box.lineID < 0 || IsFloated(*node))
            continue;
        TIntRect rect;
        if (atomic) {
            // The whole margin box is covered for an atomic box, while text has no margins and is
            // measured by its width.
            rect = TNodeBoxes::GetFinalMarginRect(*node);
        } else {
            rect.Left = box.FinalCoords.left;
            // A text at 10 with width 40 at ratio 1.5 ends at 10 + 60 - 1 = 69.
            rect.Right = rect.Left + DeviceRound(box.width * aRatio) - 1;
        }
        const auto found = lines.find(box.lineID);
        if (found == lines.end()) {
            lines[box.lineID] = {box.lineID, rect.Left, rect.Right, box.FinalCoords.baseline};
        } else {
            found->second.Left = std::min(found->second.Left, rect.Left);
            found->second.Right = std::max(found->second.Right, rect.Right);
        }
    }
    std::vector<TLineSpan> result;
    result.reserve(lines.size());
    for (const auto& [id, span] : lines)
        result.push_back(span);
    return result;
}

} // namespace

void TBoxPainter::DrawInlineBox(const TElement& aElement) {
    const TStyle& style = *aElement.Style();
    const TActualStyleInfoRecord& a = StyleInfoOf(aElement).Actual;
    const bool hasImage = HasImageContents(aElement);
    // Most inline elements have nothing to show, and this saves them the walk through their
    // content.
    if (!HasColor(BackgroundColor(aElement)) && !HasAnyBorder(style) && a.outline_width <= 0 && !hasImage)
        return;
    const TNodeLayout& box = aElement.LayoutValues();
    const float r = FView.PPIRatio;
    const float upper = box.TextInfo != nullptr ? box.TextInfo->UpperExternalLeading : 0;
    const float fontHeight = box.TextInfo != nullptr ? box.TextInfo->Height : box.LineBoxHeight;
    // The three terms are layout units, added before rounding so that the error of one rounding is
    // all there is. This moves the top from the line box down to the text.
    const int32_t top = box.FinalCoords.top + DeviceRound((upper + box.HalfLeading) * r);
    // The last term exchanges the line box's height for the font's, so that a tall line-height
    // does not stretch the background. With a content height and line box of 30 and a font height
    // of 20 at ratio 1, the content part becomes 20. Without font info the term is zero.
    const int32_t height = a.margin_top + a.border_top_width + a.padding_top + a.height + a.padding_bottom +
                           a.border_bottom_width + a.margin_bottom +
                           DeviceRound((fontHeight - box.LineBoxHeight) * r);
    const int32_t left = box.FinalCoords.left;
    const int32_t width = a.margin_left + a.border_left_width + a.padding_left + a.width + a.padding_right +
                          a.border_right_width + a.margin_right;
    // A void inline element has no content to spread over lines and is painted as one box.
    const std::vector<TLineSpan> lines =
        style.Us_VOIDINLINE ? std::vector<TLineSpan> {} : LineSpans(aElement, r);
    if (lines.size() <= 1) {
        // On a single line the element's own box is used, without its margins. With left 10, width
        // 50 and margins of 5 it runs from 15 to 54.
        const TIntRect rect {left + a.margin_left, top + a.margin_top, left + width - 1 - a.margin_right,
                             top + height - 1 - a.margin_bottom};
        DrawInlineBoxFragment(aElement, rect, EdgeLeft | EdgeTop | EdgeRight | EdgeBottom | EdgeImage);
        return;
    }
    const int32_t fragmentTop = top + a.margin_top;
    const int32_t fragmentHeight = height - a.margin_top - a.margin_bottom;
    // How far the fragment's top lies above its baseline. Keeping this distance gives fragments of
    // equal height and position on each line, whatever else stands there.
    const int32_t baselineToTop = box.FinalCoords.baseline - fragmentTop;
    const uint8_t repeat = StyleInfoOf(aElement).Used.background_repeat;
    // An image that does not repeat horizontally belongs to the start of the element and would
    // otherwise show up again on each line.
    const uint8_t laterImage = repeat == RepeatBoth || repeat == RepeatX ? EdgeImage : 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TLineSpan& line = lines[i];
        TIntRect rect;
        uint8_t edges = EdgeTop | EdgeBottom;
        // Starts at the element's own edge, not at the content, to take in the left border and
        // padding.
        if (i == 0) {
            rect.Left = left + a.margin_left;
            rect.Top = fragmentTop;
            rect.Right = line.Right;
            edges |= EdgeLeft | EdgeImage;
        } else {
            rect.Left = line.Left;
            // With a first top of 100 and baseline of 116 the distance is 16, so a line with its
            // baseline at 140 gets a fragment from 124.
            rect.Top = line.Baseline - baselineToTop;
            rect.Right = line.Right;
            edges |= laterImage;
        }
        // The right border and padding follow the content of the last line; on the lines before,
        // the box stays open at the right.
        if (i + 1 == lines.size()) {
            rect.Right += a.padding_right + a.border_right_width;
            edges |= EdgeRight;
        }
        rect.Bottom = rect.Top + fragmentHeight - 1;
        DrawInlineBoxFragment(aElement, rect, edges);
    }
}

void TBoxPainter::DrawInlineBoxFragment(const TElement& aElement, const TIntRect& aRect, uint8_t aEdges) {
    bool clipped = false;
    TIntRect clip;
    ChildrenClippingSettings(aElement, clipped, clip);
    // Tested for each fragment, as one line of an element can be in view while the next is not.
    if ((clipped && Disjoint(aRect, clip)) || !InViewport(aRect))
        return;
    if (StyleInfoOf(aElement).Actual.outline_width > 0)
        FPainter.DrawOutline(aElement, aRect, clip, clipped);
    DrawBoxBackground(aElement, aRect, clip, clipped, (aEdges & EdgeImage) != 0);
    const TStyle& style = *aElement.Style();
    const TActualStyleInfoRecord& a = StyleInfoOf(aElement).Actual;
    // An open edge gets width 0, so that the top and bottom lines run straight to the break
    // instead of being cut for a corner with a side that is not there.
    const int32_t widths[4] = {(aEdges & EdgeLeft) != 0 ? a.border_left_width : 0,
                               (aEdges & EdgeTop) != 0 ? a.border_top_width : 0,
                               (aEdges & EdgeRight) != 0 ? a.border_right_width : 0,
                               (aEdges & EdgeBottom) != 0 ? a.border_bottom_width : 0};
    // A side needs both the fragment's edge and a border in the style.
    const uint8_t sides = ((aEdges & EdgeTop) != 0 && style.Us_HasTopBorder ? SideTop : 0) |
                          ((aEdges & EdgeBottom) != 0 && style.Us_HasBottomBorder ? SideBottom : 0) |
                          ((aEdges & EdgeRight) != 0 && style.Us_HasRightBorder ? SideRight : 0) |
                          ((aEdges & EdgeLeft) != 0 && style.Us_HasLeftBorder ? SideLeft : 0);
    if (sides == 0)
        return;
    const int32_t none[4][2] = {};
    DrawSides(aElement, aRect, clip, clipped, sides, widths, none);
}

// ---- List markers ----

TBoxPainter::TMarkerAnchor TBoxPainter::MarkerAnchor(const TElement& aItem) const {
    // Finds the line the marker belongs to: the item's first in-line child, else its first child
    // element, else the item itself. Position and clip come from that node, the baseline from its
    // first line where it has a usable one.
    const TNodeExt* anchor = &aItem;
    int32_t baseline = aItem.LayoutValues().FinalCoords.baseline;
    int32_t indent = 0;
    const TNodeExt* inLine = aItem.FirstInLineChild();
    const auto* first = dynamic_cast<const TElement*>(aItem.FirstElementNode());
    // True when the first child element does not hold the item's first line: there is none, it is
    // floated or anchored, or the in-line child does not come after it. The >= also covers the
    // case that both are the same node.
    const bool firstIsApart = first == nullptr || IsFloated(*first) ||
                              first->HasStatus(NodeStatus::ANCHOREDTOP) ||
                              (inLine != nullptr && first->InternalID >= inLine->InternalID);
    if (inLine != nullptr && firstIsApart) {
        anchor = inLine;
        baseline = inLine->LayoutValues().FinalCoords.baseline;
        // Text indent has moved the first line's left edge; the callers subtract it again, so the
        // marker stays where it would be without the indent.
        indent = StyleInfoOf(aItem).Actual.text_indent;
    } else if (first != nullptr) {
        anchor = first;
        const TNodeExt* firstLine = first->FirstInLineChild();
        // In these cases the child's lines say nothing about the item's first line, or there are
        // none, and the item's own baseline is kept.
        const bool ownBaseline = first->IsIgnored() || IsFloated(*first) ||
                                 first->HasStatus(NodeStatus::ANCHOREDTOP) ||
                                 first->Style()->IsPositionAbsoluteOrFixed() || firstLine == nullptr;
        if (!ownBaseline)
            baseline = firstLine->LayoutValues().FinalCoords.baseline;
    }
    TMarkerAnchor result;
    result.Left = anchor->LayoutValues().FinalCoords.left;
    result.Baseline = baseline;
    result.Indent = indent;
    ClippingSettings(*anchor, result.Clipped, result.Clip);
    return result;
}

void TBoxPainter::DrawListMarker(const TElement& aItem) {
    const auto* list = InfoOf<TListInfo>(aItem);
    const TTextInfo* font = aItem.LayoutValues().TextInfo;
    if (list == nullptr || font == nullptr)
        return;
    const TMarkerAnchor anchor = MarkerAnchor(aItem);
    const float r = FView.PPIRatio;
    // One average character is left free between marker and content. With content at 40, a marker
    // 12 wide and a character width of 6, x is 22: the marker takes 22 to 33 and the gap 34 to 39.
    const int32_t x = anchor.Left - anchor.Indent - DeviceRound((list->IdxWidth + font->AvgCharWidth) * r);
    const uint8_t type = StyleInfoOf(aItem).Computed.list_style_type;
    // Relies on the numbering of ListMarkerCode: the types written as text must lie together
    // between these two, and the drawn shapes between Square and Disc below.
    const bool textMarker = type >= ListMarkerCode::UpperRoman && type <= ListMarkerCode::LowerGreek;
    if (textMarker) {
        // The ascent ends on the baseline row itself: with baseline 100 and ascent 12 the text
        // starts at 89.
        const int32_t top = anchor.Baseline - DeviceRound(font->Ascent * r) + 1;
        const TIntRect rect {x, top, x + DeviceRound(list->IdxWidth * r) - 1,
                             top + DeviceRound(font->Height * r) - 1};
        // Noted only when the text was really drawn, so that clipped markers do not appear in the
        // record.
        if (FPainter.TextOutClipped(aItem, list->ItemString, rect, anchor.Clip, anchor.Clipped))
            NoteMarker(aItem, list->ItemString, rect);
        return;
    }
    if (type < ListMarkerCode::Square || type > ListMarkerCode::Disc)
        return;
    const int32_t size = DeviceRound(list->IdxWidth * r);
    // The shape floats a little above the baseline. At size 10 the lift is 13, so with baseline
    // 100 it takes the rows 87 to 96.
    const int32_t lift = DeviceRound(list->IdxWidth * 1.3f * r);
    if (size <= 0)
        return;
    const TIntRect rect {x, anchor.Baseline - lift, x + size - 1, anchor.Baseline + size - lift - 1};
    if (anchor.Clipped && Disjoint(rect, anchor.Clip))
        return;
    const QColor color = ColorOf(StyleInfoOf(aItem).Computed.color.Value);
    QPainter painter(&Image());
    if (anchor.Clipped)
        painter.setClipRect(ToQRect(anchor.Clip));
    if (type == ListMarkerCode::Square) {
        painter.fillRect(ToQRect(rect), color);
        NoteMarker(aItem, QStringLiteral("square"), rect);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen grows with the circle but never falls to zero: 2 for a size of 12, and 1 for
    // anything below 12.
    const int32_t pen = std::max(1, size / 6);
    // Moved in by half the pen, as Qt strokes on both sides of the outline. At size 12 with pen 2
    // the ellipse is 10 wide and its stroke fills the 12.
    const QRectF ellipse(rect.Left + pen / 2.0, rect.Top + pen / 2.0, size - pen, size - pen);
    if (type == ListMarkerCode::Disc) {
        // Without a pen the disc fills the rectangle exactly; a stroke would make it larger.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(rect.Left, rect.Top, size, size));
        NoteMarker(aItem, QStringLiteral("disc"), rect);
    } else {
        painter.setPen(QPen(color, pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ellipse);
        NoteMarker(aItem, QStringLiteral("circle"), rect);
    }
}

void TBoxPainter::NoteMarker(const TElement& aItem, const QString& aKind, const TIntRect& aRect) const {
    // The record of drawn text is optional; without one nothing is noted.
    if (TDrawnText* drawn = FText.Drawn())
        drawn->AddMarker({aItem.CssId(), aKind, aRect.Left, aRect.Top, aRect.Right, aRect.Bottom});
}

void TBoxPainter::DrawListMarkerImage(const TElement& aItem, const TImageResource& aImage) {
    const auto frame = aImage.FrameAt(FView.NowMs);
    const TTextInfo* font = aItem.LayoutValues().TextInfo;
    // The font is needed even for an image, as its character width sets the gap.
    if (frame == nullptr || font == nullptr)
        return;
    const TMarkerAnchor anchor = MarkerAnchor(aItem);
    const float r = FView.PPIRatio;
    const auto w = static_cast<float>(frame->Width());
    const auto h = static_cast<float>(frame->Height());
    const int32_t x = anchor.Left - anchor.Indent - DeviceRound((w + font->AvgCharWidth) * r);
    const int32_t width = r == 1.0f ? frame->Width() : DeviceRound(w * r);
    const int32_t height = r == 1.0f ? frame->Height() : DeviceRound(h * r);
    // The image stands on the baseline row: with baseline 100 and height 16 it takes the rows 85
    // to 100.
    const QRect rect(QPoint(x, anchor.Baseline - height + 1), QPoint(x + width - 1, anchor.Baseline));
    QPainter painter(&Image());
    frame->DrawImage(painter, rect, r, anchor.Clipped, ToQRect(anchor.Clip));
    NoteMarker(aItem, QStringLiteral("image"), {rect.left(), rect.top(), rect.right(), rect.bottom()});
}

// ---- Text decorations ----

void TBoxPainter::DrawTextDecorations(const TElement& aElement) {
    const TTextInfo* font = aElement.LayoutValues().TextInfo;
    if (font == nullptr)
        return;
    // Offsets are worked out once from this element's font and used for all text below it, so the
    // lines stay level across children with other font sizes.
    const uint8_t flags = StyleInfoOf(aElement).Computed.text_decoration;
    const float r = FView.PPIRatio;
    const float d = r * font->Descent;
    const float asc = r * font->Ascent;
    // A fifth of the descent: 2 for a descent of 10. Small fonts would round to 0, so anything
    // below 2 becomes 1.
    int32_t thickness = DeviceRound(d * 0.2f);
    if (thickness < 2)
        thickness = 1;
    // Offsets count upwards from the baseline, so this one lies at the top of the ascent. NoLine
    // marks a line that was not asked for.
    const int32_t overline = (flags & DecorationOverline) != 0 ? DeviceRound(asc) - 1 : TTextDrawing::NoLine;
    const int32_t through =
        (flags & DecorationLineThrough) != 0 ? DeviceRound(asc * 0.33f) - 1 : TTextDrawing::NoLine;
    int32_t underline = TTextDrawing::NoLine;
    if ((flags & DecorationUnderline) != 0) {
        const int32_t u = DeviceRound((d - static_cast<float>(thickness)) * 0.5f);
        // At least 2 below the baseline, but not below the descent. Descent 10 with thickness 2
        // gives 4, descent 3 gives 2, and descent 1 is held to 1; the minus sign puts it under the
        // baseline.
        const int32_t v = u >= 3 ? u : 2;
        underline = -DeviceRound(std::min(static_cast<float>(v), d));
    }
    // The children with the colour that applies to them; boxes that lay their own lines out are
    // not entered.
    struct TPending {
        TNode* Node;
        // The colour for the lines of this node, handed down from its parent.
        int32_t Color;
    };
    std::vector<TPending> pending;
    const int32_t ownColor = StyleInfoOf(aElement).Computed.color.Value;
    for (TNode* child = aElement.lastChild(); child != nullptr; child = child->previousSibling())
        pending.push_back({child, ownColor});
    while (!pending.empty()) {
        const TPending next = pending.back();
        pending.pop_back();
        auto* node = dynamic_cast<TNodeExt*>(next.Node);
        if (node == nullptr || !node->IsHandledNode() || node->IsIgnored() || node->Style() == nullptr)
            continue;
        if (const auto* text = dynamic_cast<const TTextNode*>(node)) {
            FText.DrawTextDecoration(*text, thickness, overline, next.Color, underline, through);
            continue;
        }
        // An element that is a coordinate origin lays out its own lines, so this element's
        // decoration stops there.
        if (node->Style()->FCo_IsCoordSystemOrigin || node->firstChild() == nullptr)
            continue;
        // The line keeps the colour of the element that asked for it, unless a node on the way
        // says that its own applies; from there on, that colour goes to its whole subtree.
        const int32_t color =
            node->UpdateTextDecorationColor() ? StyleInfoOf(*node).Computed.color.Value : next.Color;
        for (TNode* child = node->lastChild(); child != nullptr; child = child->previousSibling())
            pending.push_back({child, color});
    }
}
