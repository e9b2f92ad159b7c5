/*
 * Lays out a tree of boxes: it walks sibling chains and hands each element, by its style, to a
 * worker that places it, lays out its content and sizes it. The workers share one moving line
 * state, which holds the pen position, the current line ID and the previous blocks, and they enter
 * each box in the record of its coordinate-system origin. Content is prepared by CalculateNodeBox,
 * which sets pass flags, used sizes and enclosures, before HandleNode places it. A box whose width
 * depends on its content goes through a measuring pass and a second pass.
 * SetIgnoredSpacesCollapseThrough sets the style and status flags that the dispatch and the passes
 * read.
 */
#include "engine/layout/LayoutWorkers.h"

#include <algorithm>

#include "engine/css/UsedStyleCalculator.h"
#include "engine/layout/BlockEntries.h"
#include "engine/layout/BlockPosition.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/BoxSizing.h"
#include "engine/layout/FixedWidthBlocks.h"
#include "engine/layout/JustifiedLines.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/layout/RelayoutReset.h"
#include "engine/layout/TableCellServices.h"
#include "engine/layout/TableLayout.h"
#include "engine/layout/TextLayout.h"
#include "engine/parser/Element.h"

using namespace BoxEdges;

namespace {

// The three pass states exclude each other. CalculateNodeBoxOf clears them together with this mask
// before it sets one, so a new state has to be added here too or a box could carry two at once.
constexpr uint32_t PassFlags = NodeStatus::SINGLE_PASS | NodeStatus::FIRST_PASS | NodeStatus::SECOND_PASS;
// CollapseThroughStep treats this value and 0 alike: a box with either of them does not count as
// clearing.
constexpr uint8_t ClearNone = 1;

// The node type is tested before the static_cast, which checks nothing itself. Null goes in and
// comes out as null, so callers can pass a sibling or parent pointer straight in and test the
// result.
TElement* AsElement(TNode* aNode) {
    return aNode != nullptr && aNode->nodeType() == NodeType::Element ? static_cast<TElement*>(aNode)
                                                                      : nullptr;
}
TElement* ParentBlock(const TNodeExt& aNode) {
    return AsElement(aNode.LayoutValues().FParentBlockNode);
}
// The room the node's parent block offers: its children enclosure (the node's own enclosure when it
// has no parent block).
TEnclosureRecord ParentEncl(const TNodeExt& aNode) {
    const TElement* block = ParentBlock(aNode);
    return block != nullptr ? block->ChildrenEncl : aNode.LayoutValues().Enclosure;
}
// Reads the style without a null test. HandleElement and CalculateNodeBoxOf drop nodes that have
// no style, and Prologue tests the parent's style before it asks this question.
bool IsOrigin(const TNodeExt& aNode) {
    return aNode.Style()->FCo_IsCoordSystemOrigin;
}
bool HasHandledChildren(const TNodeExt& aNode) {
    return aNode.firstChild() != nullptr && aNode.HandledChildren();
}
bool ParentFirstPass(const TNodeExt& aNode) {
    return aNode.ParentIsFirstPass();
}
// Such a box gets its size from its own style in CalculateNodeBox_Block, so the workers leave out
// the step that would size it from content.
bool ReplacedWithoutChildren(const TNodeExt& aNode) {
    return aNode.IsReplacedNode() && !aNode.HandledChildren();
}
// FIRST_PASS alone is not enough, because a box also takes that state from a measuring parent.
// Only together with DOUBLEPASS does it mean that the box is measuring its own content.
bool InOwnFirstPass(const TNodeExt& aNode) {
    return aNode.HasStatus(NodeStatus::DOUBLEPASS) && aNode.HasStatus(NodeStatus::FIRST_PASS);
}
bool IsTablePart(const TNodeExt& aNode) {
    return aNode.Style()->Co_IsTableElement;
}

// One shared fallback for runs whose context brings no in-line flow. The base methods here write
// only to the node and the line state they are given, so sharing the object mixes nothing between
// runs.
TInlineFlow& BaseInlineFlow() {
    static TInlineFlow flow;
    return flow;
}

// A percentage text-indent as px of the width offered.
void ResolveTextIndent(TElement& aNode, const TNodeExt& aFrom, float aWidth) {
    // The indent may come from another node than the one written to: an inline takes its block's
    // indent. At 10% and a width offered of 400 the result is 40 px. An indent in another unit
    // leaves the used value as it stands.
    const TDoubleTypeStyle& indent = Computed(aFrom).text_indent;
    if (indent.ValueType == UnitCode::Percent)
        StyleInfoOf(aNode).Used.text_indent = {indent.Value * 0.01f * aWidth, UnitCode::Px};
}

// The minimum is applied after the maximum, so it wins when the two conflict: a width of 250 with
// maximum 200 and minimum 300 becomes 200, then 300. With aExtended the limits include padding and
// border, which are taken off first, as children are offered only the content room: maximum 200
// with 30 of padding and border limits the room to 170. The height follows the same steps.
void ClampEncl(const TNodeExt& aNode, float& aWidth, float& aHeight, bool aExtended) {
    const TUsedStyleRecord& u = Used(aNode);
    if (u.max_width.ValueType != UnitCode::KeywordNone) {
        const float max =
            aExtended ? std::max(0.0f, u.max_width.Value - HorzPaddingBorder(aNode)) : u.max_width.Value;
        if (Greater(aWidth, max))
            aWidth = max;
    }
    if (Greater(u.min_width.Value, 0)) {
        const float min =
            aExtended ? std::max(0.0f, u.min_width.Value - HorzPaddingBorder(aNode)) : u.min_width.Value;
        if (Greater(min, aWidth))
            aWidth = min;
    }
    if (u.max_height.ValueType != UnitCode::KeywordNone) {
        const float max =
            aExtended ? std::max(0.0f, u.max_height.Value - VertPaddingBorder(aNode)) : u.max_height.Value;
        if (Greater(aHeight, max))
            aHeight = max;
    }
    if (Greater(u.min_height.Value, 0)) {
        const float min =
            aExtended ? std::max(0.0f, u.min_height.Value - VertPaddingBorder(aNode)) : u.min_height.Value;
        if (Greater(min, aHeight))
            aHeight = min;
    }
}

// The height a box offers its children: in loose mode the room offered less its edges when its own
// height is open, else its own height.
float EnclHeight(const TNodeExt& aNode, bool aLoose, float aParentHeight, bool aExtended) {
    // A height of exactly zero counts as open, like auto. With 600 offered and 20 of vertical
    // edges, an open box offers 580 in loose mode and 0 otherwise.
    const TDoubleTypeStyle& height = Used(aNode).height;
    if (height.ValueType == UnitCode::Auto || IsZero(height.Value))
        return aLoose ? std::max(0.0f, aParentHeight - VertEdges(aNode)) : 0;
    return aExtended ? std::max(0.0f, height.Value - VertPaddingBorder(aNode)) : height.Value;
}

} // namespace

// The in-line layout's base behaviour: boxes go where the line stands.

void TInlineFlow::SetInlineLeft(TElement& aNode, TPrevNodeSet& aLine) {
    aNode.Layout().left = aLine.x;
}

// Without fonts there are no line metrics: a box's baseline offset is its line box's ascent, so
// that its top is its line's top (left NotSet, the offset would move the box by that sentinel).
void TInlineFlow::SetBaseLineOffset(TElement& aNode, TPrevNodeSet& /*aLine*/) {
    TNodeLayout& layout = aNode.Layout();
    layout.BaseLineOffset = layout.LineBoxUpperExtLeading + layout.LineBoxAscent;
}

// The box goes at the pen, which then moves right by the box's width, so that width must be final
// before the call. Bottoms name the last row a box covers, hence the + 1: below a block covering
// rows 0 to 19 the top is 20. With no block before it the box starts at the top of its enclosure.
void TInlineFlow::LayoutInlineBlockLine(TElement& aNode, TPrevNodeSet& aLine) {
    TNodeLayout& layout = aNode.Layout();
    layout.left = aLine.x;
    if (aLine.PrevBlock != nullptr)
        layout.top = TBlockPosition::GetNodeBottom(*aLine.PrevBlock, false, false) + 1;
    else
        layout.top = layout.Enclosure.top;
    aLine.x += layout.width;
}

// Text is given its line and its left here, but the pen stays where it is, so in this base flow
// text takes no room on the line.
void TInlineFlow::HandleCharacterNode(TNodeExt& aNode, TPrevNodeSet& aLine) {
    TNodeLayout& layout = aNode.Layout();
    layout.lineID = aLine.LineID;
    layout.left = aLine.x;
}

TLayoutWorkers::~TLayoutWorkers() = default;

// Returns a usable record in either case, so callers need no null test. The fallback is made on
// first need and then shared by the boxes of this object that lack an origin, which keeps their
// line IDs in one sequence. References to it last as long as this object.
TCoordOrigInfo& TLayoutWorkers::RootInfo(const TNodeExt& aNode) {
    if (TCoordOrigInfo* info = RootOrigInfoOf(aNode, true))
        return *info;
    // A box outside any origin keeps its lines in a record of this run only.
    if (!FNoOrigin)
        FNoOrigin = std::make_unique<TCoordOrigInfo>();
    return *FNoOrigin;
}

// The dispatch.

void TLayoutWorkers::HandleNode(TNode* aFirst, TPrevNodeSet& aLine) {
    // HandleNode, HandleElement and the workers call each other once per level of the tree. The
    // guard counts those levels while it is in scope and stops before the stack runs out; content
    // below the limit is left unplaced.
    const TNestingGuard guard;
    if (guard.TooDeep())
        return;
    TInlineFlow& flow = FContext.Inline != nullptr ? *FContext.Inline : BaseInlineFlow();
    for (TNode* node = aFirst; node != nullptr; node = node->nextSibling()) {
        if (TElement* element = AsElement(node)) {
            HandleElement(*element, aLine);
            continue;
        }
        auto* ext = AsNodeExt(node);
        if (ext != nullptr && ext->IsHandledNode() && !ext->IsIgnored() && ext->Style() != nullptr)
            flow.HandleCharacterNode(*ext, aLine);
    }
}

// The order of the tests decides, since one style can satisfy several. CollapseThroughStep marks
// some in-line modifiers as Us_VOIDINLINE, so that test precedes the modifier test. Floating and
// positioned boxes are picked out before the origin test, because an origin in the flow ends the
// line while these two give the line back unchanged.
void TLayoutWorkers::HandleElement(TElement& aNode, TPrevNodeSet& aLine) {
    if (aNode.IsIgnored() || aNode.Style() == nullptr)
        return;
    // Counts layouts, not distinct elements: a box laid out in two passes adds two.
    if (FContext.LaidOutElements != nullptr)
        ++*FContext.LaidOutElements;
    if (aNode.Is_HTML_TAG()) {
        HandleRoot(aNode, aLine);
        return;
    }
    // CalculateNodeBox has set these enclosures already, but the parent has been placed since
    // then, and ChildrenEncl_Block derives the children's top and left from placed positions.
    // Taking them afresh makes the worker start from the current values.
    aNode.Layout().Enclosure = ParentEncl(aNode);
    CalculateChildrenEncl(aNode);
    const TStyle& s = *aNode.Style();
    if (aNode.TagNumber() == HtmlTag::BR || aNode.TagNumber() == HtmlTag::WBR) {
        TInlineFlow& flow = FContext.Inline != nullptr ? *FContext.Inline : BaseInlineFlow();
        flow.HandleLineBreak(aNode, aLine);
    } else if (s.Us_VOIDINLINE)
        HandleNode_VoidInLine(aNode, aLine);
    else if (s.FCo_IsInLineBlock)
        HandleNode_InLineBlock(aNode, aLine);
    else if (s.FCo_IsInLineModifier)
        HandleNode_InLineModifier(aNode, aLine);
    else if (s.Co_IsTableElement)
        HandleNode_TableElement(aNode, aLine);
    else if (!s.FCo_IsBlockNode)
        return;
    else if (IsFloating(aNode))
        HandleNode_Float(aNode, aLine);
    else if (IsAbsoluteOrFixed(aNode))
        HandleNode_Positioned(aNode, aLine);
    else if (s.FCo_IsCoordSystemOrigin)
        HandleNode_CoordOrigin(aNode, aLine);
    else if (s.Us_COLLAPSETHROUGH)
        HandleNode_CollapseThrough(aNode, aLine);
    else
        HandleNode_Block(aNode, aLine);
}

// The shared steps of the workers.

void TLayoutWorkers::Prologue(TElement& aNode, TPrevNodeSet& aLine) {
    // The baseline comes from the nearest source on the same line: the parent, else the first node
    // of the line, else the origin's record. A parent that is itself an origin is passed over,
    // because its baseline is in other coordinates than those of its children. The node takes the
    // current line ID first, since the comparisons are about that line; workers that open a new
    // line overwrite the ID afterwards.
    TNodeLayout& layout = aNode.Layout();
    layout.lineID = aLine.LineID;
    const auto* parent = AsNodeExt(aNode.parentNode());
    if (parent != nullptr && parent->Style() != nullptr && parent->LayoutValues().lineID == aLine.LineID &&
        !IsOrigin(*parent))
        layout.baseline = parent->LayoutValues().baseline;
    else if (aLine.FirstSameLineID != nullptr && aLine.FirstSameLineID->LayoutValues().lineID == aLine.LineID)
        TLineMetrics::GetRealBaseline(*aLine.FirstSameLineID, aNode);
    else
        RootInfo(aNode).GetBaseLine(aNode);
}

// Acts only when the node before it on this line carries ADDNEWLINE. It has to run before
// Prologue, which copies the line ID into the node; in the other order the node would keep the ID
// of the line just ended.
void TLayoutWorkers::ForcedLineBreak(TElement& aNode, TPrevNodeSet& aLine) {
    TNodeExt* prev = aLine.PrevSameLineID;
    if (prev == nullptr || !prev->HasStatus(NodeStatus::ADDNEWLINE))
        return;
    aLine.x = aNode.LayoutValues().Enclosure.left;
    aLine.IncLineID(RootInfo(aNode).GetNextLineID());
    aLine.AddNewLine();
}

// A block ends its line: what follows starts on a new line below it.
void TLayoutWorkers::MoveBelowBlock(TElement& aNode, TPrevNodeSet& aLine) {
    TNodeLayout& layout = aNode.Layout();
    // Placing the box may have changed its enclosure, for instance narrowed it beside floats. It
    // goes back to the parent's whole room, so that the next line starts at the parent's left
    // edge.
    layout.Enclosure = ParentEncl(aNode);
    aLine.x = layout.Enclosure.left;
    aLine.IncLineID(RootInfo(aNode).GetNextLineID());
    // This block is now the one from which the next box measures its top, and the float pointers
    // are dropped because they belonged to the line just ended.
    aLine.PrevSameLineIDMaxBottom = aLine.PrevInLine = aLine.PrevBlock = &aNode;
    aLine.PrevFloat = aLine.SameLineFloat = nullptr;
    aLine.ClearedByBR = false;
}

// Only the first box found in a parent gets through, as FIRSTNODEFOUND on the parent turns later
// ones away. If the parent's top margin collapses, that first block shares it, and
// UpdateLineBoxTop adjusts for this. A cleared block takes part only with CLEAREDOFFSET. Callers
// must read aLine.FirstLine before they set it to true for the content, and pass the old value.
void TLayoutWorkers::FirstLineBookkeeping(TElement& aNode, bool aFirstLine) {
    TElement* parent = ParentBlock(aNode);
    if (!aFirstLine || parent == nullptr || parent->HasStatus(NodeStatus::FIRSTNODEFOUND))
        return;
    parent->SetStatusFlags(NodeStatus::FIRSTNODEFOUND, true);
    if (parent->Style()->Us_TopCollapses &&
        (!aNode.HasStatus(NodeStatus::CLEARED) || aNode.HasStatus(NodeStatus::CLEAREDOFFSET))) {
        aNode.SetStatusFlags(NodeStatus::ISFIRSTBLOCKNODE, true);
        TBlockPosition::UpdateLineBoxTop(aNode);
    }
}

// The children flow in the node's lines, with the cleared parent of their margins.
void TLayoutWorkers::LayoutChildren(TElement& aNode, TPrevNodeSet& aLine) {
    if (!HasHandledChildren(aNode))
        return;
    // The cleared parent matters only to margins that can meet. An origin, or a box whose top does
    // not collapse, cuts its children off from the one above. A box that is itself cleared then
    // takes that role for its children, even if the first test has just emptied it. The old value
    // returns afterwards for the siblings.
    TNodeExt* const savedCleared = aLine.ParentClearedNode;
    if (IsOrigin(aNode) || !aNode.Style()->Us_TopCollapses)
        aLine.ParentClearedNode = nullptr;
    if (aNode.HasStatus(NodeStatus::CLEARED))
        aLine.ParentClearedNode = &aNode;
    HandleNode(aNode.firstChild(), aLine);
    aLine.ParentClearedNode = savedCleared;
}

// An origin's children in its own coordinates, with a line state of their own.
TLayoutWorkers::TLayoutWorkers(const TLayoutContext& aContext)
    : FContext(aContext), FSizing(*this),
      FFloats([this](TElement& aNode, TPrevNodeSet& aLine, bool aKeepIfLower, float& aTop, float& aLeftBottom,
                     float& aRightBottom) {
          // Float placement passes the top in and out by reference, while SetBlockTop works on the
          // node's own layout. The value is therefore stored in the node, adjusted there and read
          // back. The callback captures this object and is usable only while the object lives.
          aNode.Layout().top = aTop;
          TBlockPosition::SetBlockTop(aNode, aKeepIfLower, aLine, FContext, aLeftBottom, aRightBottom);
          aTop = aNode.LayoutValues().top;
      }) {}

// The reset comes first, since content that kept its earlier state would mix old positions and
// enclosures with the new ones. LayoutChildrenFresh then runs as it does for a first layout.
void TLayoutWorkers::LayoutChildrenAgain(TElement& aNode) {
    SetDefaultValues2ndPass(aNode.firstChild(), true);
    LayoutChildrenFresh(aNode);
}

// Gives 0 when the box is not centred, so the caller can add the result without a test.
float TLayoutWorkers::AutoMarginCenter(TElement& aNode) {
    float offset = 0;
    return TBlockPosition::AutoMarginCenter(aNode, offset) ? offset : 0;
}

TSingleSize TLayoutWorkers::ScrollBarSize() const {
    return {FContext.VertScrollBarWidth, FContext.HorzScrollBarHeight};
}

bool TLayoutWorkers::DocModeLoose() const {
    return FContext.LooseMode;
}

bool TLayoutWorkers::DocModeStrict() const {
    return FContext.StrictMode;
}

// Each step needs the one before it: the children's boxes are calculated from ChildrenEncl,
// placing reads the calculated boxes, justifying needs finished lines, and flex items are arranged
// once their content has been placed. The line state is a new one, so nothing of the lines around
// this box reaches its content.
void TLayoutWorkers::LayoutChildrenFresh(TElement& aNode) {
    if (!HasHandledChildren(aNode))
        return;
    // The lines and floats of an earlier pass would number and place this one's.
    if (TCoordOrigInfo* info = CoordOrigInfoOf(&aNode))
        info->FreeLists();
    TPrevNodeSet line;
    CalculateChildrenEncl(aNode);
    CalculateNodeBox(aNode.firstChild(), true);
    HandleNode(aNode.firstChild(), line);
    JustifyLines(aNode);
    ArrangeFlexItems(aNode);
}

void TLayoutWorkers::JustifyLines(TElement& aNode) {
    // A first pass measures the content's natural widths.
    if (!aNode.HasStatus(NodeStatus::FIRST_PASS) && !ParentFirstPass(aNode))
        TJustifiedLines::Justify(aNode);
}

void TLayoutWorkers::ArrangeFlexItems(TElement& aNode) {
    if (aNode.Style()->Co_IsFlexContainer)
        TFlexLayout(*this).Arrange(aNode, InOwnFirstPass(aNode));
}

void TLayoutWorkers::RelayoutFlexItem(TElement& aItem, float aContentWidth) {
    // An item laid out again lays the items inside it out again too, which doubles the work at every
    // level of nested containers: below this many levels an item keeps the content it has.
    constexpr int32_t MaxNestedRelayouts = 6;
    // RelayoutChildren works through a new TLayoutWorkers object, so a member could not count the
    // levels. Being thread_local, the counter also keeps layouts on different threads apart.
    thread_local int32_t nested = 0;
    if (nested >= MaxNestedRelayouts)
        return;
    // Counts the level up and, on leaving the function by whatever path, down again. Copying is
    // forbidden because a copy would count down without having counted up.
    struct TLevel {
        TLevel() { ++nested; }
        ~TLevel() { --nested; }
        TLevel(const TLevel&) = delete;
        TLevel& operator=(const TLevel&) = delete;
    } level;
    // The used width is fixed in px before the content is laid out again, because
    // ChildrenEncl_InlineBlock reads it to find the room to offer. The layout width also covers
    // the edges: content of 200 with 30 of horizontal edges passes 230 on.
    StyleInfoOf(aItem).Used.width = {aContentWidth, UnitCode::Px};
    const TBoxEdges edges = TBoxEdges::Of(aItem, aItem.IsExtendedWidth());
    (void)RelayoutChildren(aItem, aContentWidth + edges.Horizontal());
    FSizing.SetSize_Float(aItem);
    SizeFlexContainer(aItem);
}

// Overwrites the height from the general sizing, so it has to follow SetSize_Float or
// SetSize_InLineBlock. The minimum wins over the maximum: content 120, maximum 100 and minimum 110
// give 100, then 110, and with 20 of vertical edges the box is 130 high. Without a maximum the
// content height stands in for it, which makes that limit harmless.
void TLayoutWorkers::SizeFlexContainer(TElement& aNode) {
    const TUsedStyleRecord& u = Used(aNode);
    if (!aNode.Style()->Co_IsFlexContainer || u.height.ValueType != UnitCode::Auto)
        return;
    const float maximum = u.max_height.ValueType == UnitCode::KeywordNone ? TFlexLayout::ContentHeight(aNode)
                                                                          : u.max_height.Value;
    const float height = std::max(u.min_height.Value, std::min(TFlexLayout::ContentHeight(aNode), maximum));
    aNode.Layout().height = height + TBoxEdges::Of(aNode, aNode.IsExtendedWidth()).Vertical();
}

// True means the columns are known and the measuring pass can be left out. Either answer prepares
// the table: kept columns get their list of widths set up, otherwise the children are reset for a
// full layout. A table that is already processed, or that has a height, minimum or maximum in
// percent, measures again.
bool TLayoutWorkers::TableKeepsColumns(TElement& aNode) {
    if (!aNode.NodeInfo || !aNode.NodeInfo->IsTableInfo())
        return false;
    auto& info = static_cast<TTableInfo&>(*aNode.NodeInfo);
    const TComputedStyleRecord& c = Computed(aNode);
    // Decided afresh in every run, so that a flag left by an earlier run never keeps stale widths.
    bool keep = false;
    if (!aNode.HasStatus(NodeStatus::PROCESSED) && !IsPercent(c.min_height) && !IsPercent(c.max_height) &&
        !IsPercent(c.height))
        keep = TTableLayout(*this, FContext, aNode).TryOmitFirstPass();
    if (keep)
        info.InitColSameWidthLst();
    else
        ResetForRelayout(aNode.firstChild());
    info.OmitFirstPass = info.KeptColumns = keep;
    return keep;
}

// Step 1 of the inline-block worker, shared by floats and origins: the content of a table or of
// another origin, its second pass and its size.
void TLayoutWorkers::LayoutOriginContent(TElement& aNode, bool aRecalc, bool aInline) {
    // A table lays out its rows unless its columns are kept or the parent is in its second pass,
    // and then LayoutTableBox does the rest. Other origins lay out their content, then shrink to
    // fit if they are double-pass, then take their size. That order matters, since the final size
    // builds on the width the shrink step settles. Callers place the box before this call or after
    // it, depending on whether they need its width to do so.
    const bool doublePass = aNode.HasStatus(NodeStatus::DOUBLEPASS);
    const bool canLayOut = aRecalc && aNode.hasChildNodes() && !aNode.HasStatus(NodeStatus::PROCESSED);
    if (aNode.Style()->FCo_IsTable) {
        bool keep = false;
        if (doublePass && !FContext.RecalculateRun && !aNode.ParentIsSecondPass())
            keep = TableKeepsColumns(aNode);
        if (canLayOut && (!doublePass || (!aNode.ParentIsSecondPass() && !keep)))
            LayoutChildrenFresh(aNode);
        if (aNode.NodeInfo && aNode.NodeInfo->IsTableInfo())
            TTableLayout(*this, FContext, aNode).LayoutTableBox();
    } else {
        if (canLayOut && !(doublePass && aNode.ParentIsSecondPass()))
            LayoutChildrenFresh(aNode);
        if (doublePass) {
            const TElement* block = ParentBlock(aNode);
            FSizing.ShrinkToFitPostProcessing(aNode, block != nullptr ? block->ChildrenEncl.width : 0);
        }
        // Left out are table parts, which SetSize_TablePart sizes, a box still measuring its own
        // content, and replaced boxes sized from their style.
        const bool sized =
            aRecalc && !IsTablePart(aNode) && !InOwnFirstPass(aNode) && !ReplacedWithoutChildren(aNode);
        if (sized) {
            if (aInline)
                FSizing.SetSize_InLineBlock(aNode);
            else
                FSizing.SetSize_Float(aNode);
            SizeFlexContainer(aNode);
        }
    }
    // PROCESSED keeps a later visit from laying out the same content again. A double-pass box does
    // not get it here, since it has to come back for its second pass.
    if (!doublePass)
        aNode.SetStatusFlags(NodeStatus::PROCESSED, true);
}

// In a recalculation run a box whose size does not depend on its container keeps it in later runs.
void TLayoutWorkers::DropRecalculate(TElement& aNode, bool aWasRecalculate) {
    // The caller reads RECALCULATE when its worker starts and passes it here. Clearing it tells
    // later runs that the size holds. That needs a single-pass box with children, no percentage
    // heights, and a width that is not in percent or is taken from a fixed parent: 50% of a parent
    // fixed at 400 stays 200. Tables with fixed layout may have an auto width; other tables need
    // both the used and the computed width to be definite.
    if (!FContext.RecalculateRun || !aWasRecalculate)
        return;
    const TUsedStyleRecord& u = Used(aNode);
    const TComputedStyleRecord& c = Computed(aNode);
    const bool heightFixed = !IsPercent(c.min_height) && !IsPercent(c.max_height) && !IsPercent(c.height);
    const bool widthFixed = !IsPercent(c.width) || aNode.HasStatus(NodeStatus::HASFIXEDWIDTHPARENT);
    const bool doublePass = aNode.HasStatus(NodeStatus::DOUBLEPASS);
    bool keeps = false;
    if (!aNode.Style()->FCo_IsTable)
        keeps = aNode.HasStatus(NodeStatus::HASCHILDREN) && !doublePass && !IsAutoOrShrink(u.width) &&
                heightFixed && widthFixed;
    else if (aNode.Style()->Co_IsTableFixedLayout)
        keeps = aNode.HasStatus(NodeStatus::HASCHILDREN) && !doublePass && heightFixed && widthFixed;
    else
        keeps = aNode.HasStatus(NodeStatus::HASCHILDREN) && !doublePass && !IsAutoOrShrink(u.width) &&
                !IsAutoOrShrink(c.width) && heightFixed && widthFixed;
    if (keeps)
        aNode.SetStatusFlags(NodeStatus::RECALCULATE, false);
}

// While the parent is measuring, the lists are kept. Otherwise they can go once the origin's
// content is finished, which is why the workers call this at the very end.
void TLayoutWorkers::FreeOriginLists(TElement& aNode) {
    if (ParentFirstPass(aNode))
        return;
    if (TCoordOrigInfo* info = CoordOrigInfoOf(&aNode))
        info->FreeLists();
}

// The workers.

void TLayoutWorkers::HandleNode_Block(TElement& aNode, TPrevNodeSet& aLine, bool aCollapseThrough) {
    // The steps run in a fixed order: open a new line, place the block, settle whether its margin
    // meets the parent's, lay out the content in the same line state, size the box from it, and
    // leave the line below. The top must be known before the content, whose coordinates are in the
    // same system, and the height only after it.
    TCoordOrigInfo& info = RootInfo(aNode);
    TNodeLayout& layout = aNode.Layout();
    const bool plain = aLine.PrevSameLineID == nullptr && aLine.FirstSameLineID == nullptr &&
                       info.GetAbsFltColNodesListCount() == 0;
    // An image that arrives later lays this block out again from the state it starts from here.
    const TBlockEntries::TOpen entry(aCollapseThrough ? nullptr : FContext.Entries, aNode, aLine,
                                     info.GetNextLineID(), plain);
    // At another width, a block of a fixed width may keep its content's layout from this state.
    TFixedWidthBlocks* const fixedWidth = aCollapseThrough ? nullptr : FContext.FixedWidth;
    // True only when nothing from before the block can affect its content: no node on its line, no
    // entries in the origin's list, no pending clear. FixedWidth takes this into account when it
    // moves or records the content's layout.
    const bool cleanEntry = plain && aLine.ClearedNode == nullptr && aLine.ParentClearedNode == nullptr &&
                            !aLine.ForcedClearAll && !aLine.ClearedByBR;
    // 1.
    Prologue(aNode, aLine);
    // The old value says whether this block is on its parent's first line. It is saved because the
    // next statement sets the flag again for the block's own content.
    const bool firstLine = aLine.FirstLine;
    aLine.FirstLine = true;
    aLine.x = layout.Enclosure.left;
    aLine.IncLineID(info.GetNextLineID());
    // Replaces the ID that Prologue took over from the line before, as a block stands on a line of
    // its own.
    layout.lineID = aLine.LineID;
    info.AddLineIDNode(&aNode);
    aLine.PrevInLine = nullptr;
    aLine.PrevBlock = aLine.PrevSameLineIDMaxBottom;
    // Step 4 may set aLine.PrevBlock to null and the content moves it on, so the block that stood
    // before this one is kept aside for the fixed-width bookkeeping.
    const TNodeExt* const prevBlock = aLine.PrevBlock;
    // 2.
    float leftBottom = NotSet;
    float rightBottom = NotSet;
    TBlockPosition::SetBlockPosition(aNode, aLine, FContext, leftBottom, rightBottom);
    // 3.
    TElement* parent = ParentBlock(aNode);
    // A collapse-through block normally leaves FIRSTNODEFOUND unset, so that the next sibling
    // still counts as the first block and its margin can meet the parent's. One that was cleared
    // without an offset ends this: it sets the flag, and later siblings no longer take part.
    if (!aCollapseThrough) {
        FirstLineBookkeeping(aNode, firstLine);
    } else {
        info.AddCollapseNode(&aNode);
        if (firstLine && parent != nullptr && !parent->HasStatus(NodeStatus::FIRSTNODEFOUND) &&
            parent->Style()->Us_TopCollapses) {
            if (aNode.HasStatus(NodeStatus::CLEARED) && !aNode.HasStatus(NodeStatus::CLEAREDOFFSET))
                parent->SetStatusFlags(NodeStatus::FIRSTNODEFOUND, true);
            else
                TBlockPosition::UpdateLineBoxTop(aNode);
        }
    }
    // 4.
    TNodeExt* const savedCleared = aLine.ParentClearedNode;
    // If the top collapses, the first child's margin can meet what stands before this block, so
    // the content keeps the previous-block pointers. If it does not, the pointers are emptied and
    // the content starts as though nothing came before it; otherwise the child's margin would be
    // joined with one outside this block.
    const bool topCollapses = aNode.Style()->Us_TopCollapses;
    if (topCollapses && aNode.HasStatus(NodeStatus::CLEARED)) {
        aLine.SameLineFloat = aLine.ClearedNode;
        aLine.ParentClearedNode = &aNode;
    } else if (!topCollapses) {
        aLine.PrevBlock = aLine.PrevSameLineID = aLine.PrevSameLineIDMaxBottom = aLine.FirstSameLineID =
            nullptr;
        aLine.ParentClearedNode = nullptr;
    }
    // 5.
    if (HasHandledChildren(aNode)) {
        // ChildrenEncl_Block computes the top as layout.top plus the top edge, and layout.top is
        // final only since step 2. The content then begins on a line of its own at that
        // enclosure's left.
        CalculateChildrenEncl(aNode);
        aLine.x = aNode.ChildrenEncl.left;
        aLine.IncLineID(info.GetNextLineID());
        // A kept block that cannot keep its layout fails the run, which is laid out whole again.
        if (fixedWidth == nullptr || !fixedWidth->Holds(aNode)) {
            HandleNode(aNode.firstChild(), aLine);
            JustifyLines(aNode);
        } else
            (void)fixedWidth->MoveContent(aNode, aLine, info, cleanEntry, prevBlock, FContext.Entries);
    }
    if (fixedWidth != nullptr)
        fixedWidth->NoteLaidOut(aNode, aLine, cleanEntry, prevBlock);
    aLine.ParentClearedNode = savedCleared;
    // 6.
    if (aCollapseThrough || !ReplacedWithoutChildren(aNode)) {
        // While the parent measures, the box takes the sizing meant for that pass. In the other
        // passes the width offered is real and the normal sizing applies.
        if (ParentFirstPass(aNode))
            FSizing.SetSize_BlockFirstPass(aNode);
        else
            FSizing.SetSize_Block(aNode);
    }
    if (fixedWidth != nullptr)
        fixedWidth->CheckSize(aNode);
    // 7.
    info.AddBaseLineNode(&aNode);
    MoveBelowBlock(aNode, aLine);
    // 8.
    if (aNode.HasStatus(NodeStatus::FIRST_PASS))
        aLine.ForcedClearAll = true;
}

void TLayoutWorkers::HandleNode_CollapseThrough(TElement& aNode, TPrevNodeSet& aLine) {
    HandleNode_Block(aNode, aLine, true);
}

// Unlike a plain block, an origin lays out its content in its own coordinates and with its own
// line state, so aLine changes only around the box. RECALCULATE is read at the start, because
// DropRecalculate may clear it before the worker ends.
void TLayoutWorkers::HandleNode_CoordOrigin(TElement& aNode, TPrevNodeSet& aLine) {
    TCoordOrigInfo& info = RootInfo(aNode);
    TNodeLayout& layout = aNode.Layout();
    const bool recalc = aNode.HasStatus(NodeStatus::RECALCULATE);
    Prologue(aNode, aLine);
    const bool firstLine = aLine.FirstLine;
    aLine.FirstLine = true;
    aLine.x = layout.Enclosure.left;
    aLine.IncLineID(info.GetNextLineID());
    layout.lineID = aLine.LineID;
    info.AddLineIDNode(&aNode);
    aLine.PrevBlock = aLine.PrevSameLineIDMaxBottom;
    float leftBottom = NotSet;
    float rightBottom = NotSet;
    // A box that is not recalculated takes the shorter placement. Both calls fill in the bottoms
    // of the floats beside the box, which a table needs below.
    if (recalc)
        TBlockPosition::SetBlockPosition(aNode, aLine, FContext, leftBottom, rightBottom);
    else
        TBlockPosition::SetBlockPosition_NoRecalc(aNode, aLine, FContext, leftBottom, rightBottom);
    FirstLineBookkeeping(aNode, firstLine);
    LayoutOriginContent(aNode, recalc, false);
    // A table knows its width only now: too wide for the room beside the floats, it moves below.
    if (aNode.Style()->FCo_IsTable &&
        TBlockPosition::MoveBelowFloatsUntilFits(aNode, leftBottom, rightBottom)) {
        // The move below the floats can change the enclosure, so the left is taken from it again
        // before any auto margins centre the table in it.
        layout.left = layout.Enclosure.left;
        float offset = 0;
        (void)TBlockPosition::AutoMarginCenter(aNode, offset);
    }
    DropRecalculate(aNode, recalc);
    info.AddBaseLineNode(&aNode);
    MoveBelowBlock(aNode, aLine);
    // In a measuring pass the next sibling enters with ForcedClearAll set. That keeps a plain
    // block from counting as a clean entry, and the float and positioned workers set it back to
    // false.
    if (aNode.HasStatus(NodeStatus::FIRST_PASS))
        aLine.ForcedClearAll = true;
    FreeOriginLists(aNode);
}

// A float takes no place in the line. The line state is saved, used to place the float as if it
// were a block, and restored, so that the content after it carries on where it was. The float is
// placed first, but its width is known only after its content, so ApplyFloatOffsets moves it once
// it is laid out. Entering it with AddFloatingNode tells the origin that later content has it
// beside it.
void TLayoutWorkers::HandleNode_Float(TElement& aNode, TPrevNodeSet& aLine) {
    TCoordOrigInfo& info = RootInfo(aNode);
    TNodeLayout& layout = aNode.Layout();
    // 1.
    const bool recalc = aNode.HasStatus(NodeStatus::RECALCULATE);
    Prologue(aNode, aLine);
    const float savedX = aLine.x;
    TPrevNodeSet saved;
    saved.CopyFrom(aLine);
    // 2.
    aLine.FirstLine = true;
    aLine.x = layout.Enclosure.left;
    aLine.IncLineID(info.GetNextLineID());
    layout.lineID = aLine.LineID;
    info.AddLineIDNode(&aNode);
    aLine.PrevBlock = aLine.PrevSameLineIDMaxBottom;
    // 3.
    float leftBottom = NotSet;
    float rightBottom = NotSet;
    if (recalc)
        FFloats.SetFloatPosition(aNode, aLine, leftBottom, rightBottom);
    else
        FFloats.SetFloatPosition_NoRecalc(aNode, aLine, leftBottom, rightBottom);
    // 4.
    LayoutOriginContent(aNode, recalc, false);
    DropRecalculate(aNode, recalc);
    // 5.
    TFloatPlacement::ApplyFloatOffsets(aNode, leftBottom, rightBottom);
    // 6.
    aLine.CopyFrom(saved);
    aLine.x = savedX;
    info.AddBaseLineNode(&aNode);
    info.AddFloatingNode(&aNode);
    aLine.ForcedClearAll = false;
    // 7.
    FreeOriginLists(aNode);
}

// Finds the spot the box would have in the flow and enters it with AddAbsoluteNode; its content is
// neither laid out nor sized in this worker. The line state is restored at the end, so the
// siblings are placed as if the box were absent. Prologue is not called, and so no baseline is
// taken from the line.
void TLayoutWorkers::HandleNode_Positioned(TElement& aNode, TPrevNodeSet& aLine) {
    TCoordOrigInfo& info = RootInfo(aNode);
    TNodeLayout& layout = aNode.Layout();
    const bool recalc = aNode.HasStatus(NodeStatus::RECALCULATE);
    const float savedX = aLine.x;
    TPrevNodeSet saved;
    saved.CopyFrom(aLine);
    aLine.FirstLine = true;
    aLine.x = layout.Enclosure.left;
    aLine.IncLineID(info.GetNextLineID());
    layout.lineID = aLine.LineID;
    info.AddLineIDNode(&aNode);
    aLine.PrevBlock = aLine.PrevSameLineIDMaxBottom;
    float leftBottom = NotSet;
    float rightBottom = NotSet;
    if (recalc)
        TBlockPosition::SetBlockPosition(aNode, aLine, FContext, leftBottom, rightBottom);
    else
        TBlockPosition::SetBlockPosition_NoRecalc(aNode, aLine, FContext, leftBottom, rightBottom);
    info.AddBaseLineNode(&aNode);
    info.AddAbsoluteNode(&aNode);
    aLine.CopyFrom(saved);
    aLine.x = savedX;
    aLine.ForcedClearAll = false;
    FreeOriginLists(aNode);
}

// The content comes before the placing, in contrast to blocks and floats: LayoutInlineBlockLine
// moves the pen by the box's width, which is known only after LayoutOriginContent. The baseline
// offset likewise needs the finished box. For a positioned box the content step is left out.
void TLayoutWorkers::HandleNode_InLineBlock(TElement& aNode, TPrevNodeSet& aLine) {
    TInlineFlow& flow = FContext.Inline != nullptr ? *FContext.Inline : BaseInlineFlow();
    KeepEntryForImage(aNode);
    ForcedLineBreak(aNode, aLine);
    Prologue(aNode, aLine);
    // Content on the first line stands between the parent's top and any block after it. Setting
    // the flag makes FirstLineBookkeeping pass over that later block, whose margin then stays
    // inside the parent. The void in-line worker does the same.
    if (aLine.FirstLine)
        if (TElement* parent = ParentBlock(aNode))
            parent->SetStatusFlags(NodeStatus::FIRSTNODEFOUND, true);
    const bool recalc = aNode.HasStatus(NodeStatus::RECALCULATE);
    const float savedX = aLine.x;
    const bool absolute = IsAbsoluteOrFixed(aNode);
    if (!absolute)
        LayoutOriginContent(aNode, recalc, true);
    aLine.x = savedX;
    flow.SetBaseLineOffset(aNode, aLine);
    flow.LayoutInlineBlockLine(aNode, aLine);
    DropRecalculate(aNode, recalc);
    // A positioned box is not entered as the previous node on the line, so the boxes that follow
    // take neither a baseline nor a line break from it.
    if (!absolute)
        aLine.SetPrevFirstSameLineID(&aNode);
    if (aNode.Style()->FCo_IsTable || IsOrigin(aNode))
        FreeOriginLists(aNode);
}

// An inline has no size of its own beforehand. It takes a provisional left at the pen, lets its
// children flow in the same line state, and gets its box from the first and last of them in
// SetSize_InLine.
void TLayoutWorkers::HandleNode_InLineModifier(TElement& aNode, TPrevNodeSet& aLine) {
    TInlineFlow& flow = FContext.Inline != nullptr ? *FContext.Inline : BaseInlineFlow();
    ForcedLineBreak(aNode, aLine);
    Prologue(aNode, aLine);
    RootInfo(aNode).AddLineIDNode(&aNode);
    const float savedX = aLine.x;
    flow.SetInlineLeft(aNode, aLine);
    // The top of what follows is measured from PrevBlock, so naming the cleared node there puts
    // the content below it.
    if (aNode.HasStatus(NodeStatus::CLEARED))
        aLine.PrevBlock = aLine.ClearedNode;
    // The inline is offered as first node of the line before its children are, so that they can
    // take the baseline from it. SetSize_InLine corrects this if the content ends up on another
    // line.
    aLine.SetFirstSameLineID(&aNode);
    if (IsAbsoluteOrFixed(aNode)) {
        aLine.x = savedX;
    } else {
        LayoutChildren(aNode, aLine);
        SetSize_InLine(aNode, aLine);
    }
    RootInfo(aNode).AddBaseLineNode(&aNode);
}

// Concerns only replaced elements with an open width or height, whose size can still change when
// the image arrives. The parent block's entry state is then kept, so that the layout can start
// again from there. With both dimensions given there is nothing to wait for.
void TLayoutWorkers::KeepEntryForImage(const TElement& aNode) {
    if (FContext.Entries != nullptr && aNode.IsReplacedNode() &&
        (Computed(aNode).width.ValueType == UnitCode::Auto ||
         Computed(aNode).height.ValueType == UnitCode::Auto))
        FContext.Entries->KeepFor(ParentBlock(aNode));
}

// Placed like an inline-block, but without a content pass first: CalculateNodeBox_InLine has
// already given it its horizontal edges as width and its line box plus vertical edges as height.
// Children, if present, flow after the box has been placed.
void TLayoutWorkers::HandleNode_VoidInLine(TElement& aNode, TPrevNodeSet& aLine) {
    TInlineFlow& flow = FContext.Inline != nullptr ? *FContext.Inline : BaseInlineFlow();
    KeepEntryForImage(aNode);
    ForcedLineBreak(aNode, aLine);
    Prologue(aNode, aLine);
    RootInfo(aNode).AddLineIDNode(&aNode);
    if (aLine.FirstLine)
        if (TElement* parent = ParentBlock(aNode))
            parent->SetStatusFlags(NodeStatus::FIRSTNODEFOUND, true);
    const float savedX = aLine.x;
    flow.SetBaseLineOffset(aNode, aLine);
    flow.LayoutInlineBlockLine(aNode, aLine);
    const bool absolute = IsAbsoluteOrFixed(aNode);
    if (!absolute)
        aLine.SetPrevFirstSameLineID(&aNode);
    if (aNode.HasStatus(NodeStatus::CLEARED))
        aLine.PrevBlock = aLine.ClearedNode;
    if (absolute)
        aLine.x = savedX;
    else
        LayoutChildren(aNode, aLine);
    RootInfo(aNode).AddBaseLineNode(&aNode);
}

// Row groups and rows that are not origins pass the line state on to their children. A part that
// is an origin lays out its content with a line state of its own, and cells and captions then take
// their size from it. Only cells and captions in the flow move the line below themselves; a row or
// row group leaves it where its content ended.
void TLayoutWorkers::HandleNode_TableElement(TElement& aNode, TPrevNodeSet& aLine) {
    TCoordOrigInfo& info = RootInfo(aNode);
    TNodeLayout& layout = aNode.Layout();
    Prologue(aNode, aLine);
    const float savedX = aLine.x;
    aLine.x = layout.Enclosure.left;
    aLine.IncLineID(info.GetNextLineID());
    layout.lineID = aLine.LineID;
    info.AddLineIDNode(&aNode);
    const TStyle& s = *aNode.Style();
    const bool absolute = IsAbsoluteOrFixed(aNode);
    if (!absolute && aNode.HandledChildren()) {
        if (!IsOrigin(aNode)) {
            LayoutChildren(aNode, aLine);
        } else {
            LayoutChildrenFresh(aNode);
            if (s.FCo_IsTableCell || s.Co_IsTableCaption)
                FSizing.SetSize_TablePart(aNode);
        }
    }
    info.AddBaseLineNode(&aNode);
    if (absolute) {
        aLine.x = savedX;
    } else if ((s.FCo_IsTableCell || s.Co_IsTableCaption) && !IsFloating(aNode)) {
        MoveBelowBlock(aNode, aLine);
    }
}

// The HTML element: its box is the viewport's, its children one coordinate system.
void TLayoutWorkers::HandleRoot(TElement& aHtml, TPrevNodeSet& aLine) {
    // The root's box has to come first, since its enclosure is read throughout this worker. The
    // record asked for next is used without a null test: the root must have one, as the boxes
    // outside nested origins keep their lines in it.
    CalculateRootNodeBox(aHtml, aHtml.HasStatus(NodeStatus::RECALCULATE));
    TCoordOrigInfo& info = *CoordOrigInfoOf(&aHtml, true);
    TNodeLayout& layout = aHtml.Layout();
    // 1.
    const bool recalc = aHtml.HasStatus(NodeStatus::RECALCULATE);
    layout.lineID = aLine.LineID;
    info.GetBaseLine(aHtml);
    // 2.
    aLine.FirstLine = true;
    aLine.x = layout.Enclosure.left;
    aLine.IncLineID(info.GetNextLineID());
    layout.lineID = aLine.LineID;
    info.AddLineIDNode(&aHtml);
    aLine.PrevBlock = aLine.PrevSameLineIDMaxBottom;
    // 3.
    layout.left = layout.Enclosure.left;
    layout.top = layout.baseline = 0;
    const bool doublePass = aHtml.HasStatus(NodeStatus::DOUBLEPASS);
    // Auto margins can be shared out only around a definite width. In the measuring pass, or with
    // an auto or shrink width, the root stays at its enclosure's left.
    if (!aHtml.HasStatus(NodeStatus::FIRST_PASS) && !IsAutoOrShrink(Used(aHtml).width)) {
        float offset = 0;
        (void)TBlockPosition::AutoMarginCenter(aHtml, offset);
    }
    // 4.
    if (recalc && HasHandledChildren(aHtml) && !aHtml.HasStatus(NodeStatus::PROCESSED) &&
        (!doublePass || !aHtml.ParentIsSecondPass())) {
        // The content gets a new line state, while aLine goes on describing the place of the root
        // itself. The calls follow the order used in LayoutChildrenFresh.
        TPrevNodeSet line;
        CalculateChildrenEncl(aHtml);
        CalculateNodeBox(aHtml.firstChild(), true);
        HandleNode(aHtml.firstChild(), line);
    }
    // 5.
    if (doublePass)
        FSizing.ShrinkToFitPostProcessing(aHtml, layout.Enclosure.width);
    if (recalc && !InOwnFirstPass(aHtml))
        FSizing.SetSize_Float(aHtml);
    // 6.
    if (!doublePass) {
        // The same rule that DropRecalculate applies to boxes that are not tables: a root with
        // children, a definite width and no percentage heights keeps its size in later runs.
        aHtml.SetStatusFlags(NodeStatus::PROCESSED, true);
        const TComputedStyleRecord& c = Computed(aHtml);
        if (FContext.RecalculateRun && recalc && aHtml.HasStatus(NodeStatus::HASCHILDREN) &&
            !IsAutoOrShrink(Used(aHtml).width) && !IsPercent(c.min_height) && !IsPercent(c.max_height) &&
            !IsPercent(c.height) && (!IsPercent(c.width) || aHtml.HasStatus(NodeStatus::HASFIXEDWIDTHPARENT)))
            aHtml.SetStatusFlags(NodeStatus::RECALCULATE, false);
    }
    // 7.
    info.AddBaseLineNode(&aHtml);
    // Differs from MoveBelowBlock: a root has no parent block, so its own content room becomes the
    // enclosure and the next line starts at that room's left.
    layout.Enclosure = aHtml.ChildrenEncl;
    aLine.x = layout.Enclosure.left;
    aLine.IncLineID(info.GetNextLineID());
    aLine.PrevSameLineIDMaxBottom = aLine.PrevInLine = aLine.PrevBlock = &aHtml;
    aLine.PrevFloat = aLine.SameLineFloat = nullptr;
    aLine.ClearedByBR = false;
    if (aHtml.HasStatus(NodeStatus::FIRST_PASS))
        aLine.ForcedClearAll = true;
    // 9.
    info.FreeLists();
}

// Boxes and enclosures.

void TLayoutWorkers::CalculateNodeBox(TNode* aFirst, bool aRecalc) {
    const TNestingGuard guard;
    if (guard.TooDeep())
        return;
    for (TNode* node = aFirst; node != nullptr; node = node->nextSibling())
        if (TElement* element = AsElement(node))
            CalculateNodeBoxOf(*element, aRecalc);
}

// The height is remembered before the calculation, because a percentage limit taken from a
// content-based height may already have cut it down. With height 100 px and a maximum of 50% of an
// unknown height, the 100 is put back, the maximum becomes none, and the limits are checked again.
// The intrinsic size is updated last, from the corrected values.
void TLayoutWorkers::CalculateBox(TElement& aNode, float aWidth, float aHeight) const {
    if (FContext.Used != nullptr)
        FContext.Used->Us_CopyBoxStyle(aNode);
    TUsedStyleRecord& u = StyleInfoOf(aNode).Used;
    const TDoubleTypeStyle height = u.height;
    TUsedStyleCalculator::Us_CalculateBox(aNode, aWidth, aHeight);
    const TComputedStyleRecord& c = Computed(aNode);
    if ((!IsPercent(c.height) && !IsPercent(c.min_height) && !IsPercent(c.max_height)) ||
        ContainingHeightKnown(aNode))
        return;
    // Against a height that comes from the content a percentage height is auto, a percentage
    // minimum none and a percentage maximum none.
    u.height = IsPercent(c.height) ? TDoubleTypeStyle {0, UnitCode::Auto} : height;
    if (IsPercent(c.min_height))
        u.min_height = {0, UnitCode::Px};
    if (IsPercent(c.max_height))
        u.max_height = {0, UnitCode::KeywordNone};
    TUsedStyleCalculator::Us_CheckMaxMinDimensions(aNode);
    aNode.SetUsedIntrinsicSize();
}

// In standards mode a percentage height needs a containing block whose height does not come from
// its content. Quirks mode, table parts and positioned boxes keep the room they are offered.
bool TLayoutWorkers::ContainingHeightKnown(const TElement& aNode) const {
    if (FContext.LooseMode || IsAbsoluteOrFixed(aNode) || IsTablePart(aNode))
        return true;
    const TElement* block = ParentBlock(aNode);
    if (block == nullptr || IsTablePart(*block) || IsAbsoluteOrFixed(*block))
        return true;
    // The parent's own percentage height has been turned into auto by CalculateBox if it could not
    // be resolved, so one look at the parent covers the whole chain above it. This relies on
    // parents being calculated before their children.
    return Used(*block).height.ValueType != UnitCode::Auto;
}

// Calculates one box from the top down: first its pass state, then its used size and enclosures by
// kind, then its children. The state comes first because the steps after it, such as
// ChildrenEncl_Table, read it.
void TLayoutWorkers::CalculateNodeBoxOf(TElement& aNode, bool aRecalc) {
    // 1.
    if (aNode.IsIgnored() || aNode.Style() == nullptr)
        return;
    const TStyle& s = *aNode.Style();
    const bool absolute = IsAbsoluteOrFixed(aNode);
    // 2.
    const auto* parent = AsNodeExt(aNode.parentNode());
    uint32_t mode = NodeStatus::SINGLE_PASS;
    // Boxes that are not origins, positioned boxes and table parts follow their parent's pass. An
    // origin in the flow decides for itself: without DOUBLEPASS it stays in a single pass; with
    // it, SINGLE_PASS turns into FIRST_PASS on one visit and into SECOND_PASS on the next,
    // provided the parent is no longer measuring.
    if (!s.FCo_IsCoordSystemOrigin || absolute || s.Co_IsTableElement) {
        if (parent == nullptr || parent->HasStatus(NodeStatus::SINGLE_PASS))
            mode = NodeStatus::SINGLE_PASS;
        else if (parent->HasStatus(NodeStatus::FIRST_PASS))
            mode = NodeStatus::FIRST_PASS;
        else
            mode = NodeStatus::SECOND_PASS;
    } else if (aNode.HasStatus(NodeStatus::DOUBLEPASS)) {
        // A nested box comes here twice while its cell measures (the table's walk and the cell's
        // own layout): it measures until the table around it does, or it would report only its
        // narrowest width.
        mode = aNode.HasStatus(NodeStatus::SINGLE_PASS) ||
                       (aNode.HasStatus(NodeStatus::FIRST_PASS) && aNode.ParentIsFirstPass())
                   ? NodeStatus::FIRST_PASS
                   : NodeStatus::SECOND_PASS;
    }
    aNode.Status = (aNode.Status & ~PassFlags) | mode;
    // 3.
    const bool r = aNode.HasStatus(NodeStatus::RECALCULATE);
    const bool own = aRecalc && r;
    // A positioned box hands its own flag down even if the walk above it does not recalculate, as
    // its size need not follow from the boxes it is nested in. Other boxes recalculate their
    // children only if the walk and their own flag both say so.
    const bool children = absolute ? r : own;
    // 4.
    if (s.Us_VOIDINLINE)
        CalculateNodeBox_InLine(aNode, own, true);
    else if (s.FCo_IsInLineBlock)
        CalculateNodeBox_Block(aNode, own);
    else if (s.FCo_IsInLineModifier)
        CalculateNodeBox_InLine(aNode, own, false);
    else if (s.Co_IsTableElement)
        CalculateNodeBox_TableElement(aNode, own);
    else if (s.FCo_IsBlockNode)
        CalculateNodeBox_Block(aNode, own);
    else {
        aNode.Layout().Enclosure = ParentEncl(aNode);
        CalculateChildrenEncl(aNode);
    }
    // 5.
    const bool kept = FContext.FixedWidth != nullptr && FContext.FixedWidth->Holds(aNode);
    // An origin's children wait until LayoutChildrenFresh, when the width they are offered is
    // known. Cells and captions are walked here in spite of being origins. A block held at a fixed
    // width keeps the boxes of its content.
    if ((!s.FCo_IsCoordSystemOrigin || s.FCo_IsTableCell || s.Co_IsTableCaption) && !kept)
        CalculateNodeBox(aNode.firstChild(), children);
}

// Sets the used edges and the enclosure but a size only for a void inline, as an ordinary one is
// sized from its content later. A void inline that is not recalculated keeps its size and only has
// its enclosures renewed.
void TLayoutWorkers::CalculateNodeBox_InLine(TElement& aNode, bool aRecalc, bool aVoid) {
    TNodeLayout& layout = aNode.Layout();
    const TEnclosureRecord parent = ParentEncl(aNode);
    const bool indentApplies = aRecalc && !IsAbsoluteOrFixed(aNode);
    if (aVoid && !aRecalc) {
        layout.Enclosure = parent;
        CalculateChildrenEncl(aNode);
        return;
    }
    CalculateBox(aNode, parent.width, parent.height);
    if (indentApplies)
        if (const TElement* block = ParentBlock(aNode))
            ResolveTextIndent(aNode, *block, parent.width);
    layout.Enclosure = parent;
    CalculateChildrenEncl(aNode);
    if (aVoid) {
        layout.width = HorzEdges(aNode);
        layout.height = layout.LineBoxHeight + VertEdges(aNode);
        return;
    }
    // The inline's own edges travel with the first and last boxes of its content, where line
    // placement reserves them.
    if (!aRecalc || IsAbsoluteOrFixed(aNode))
        return;
    // Edges add up when nested inlines share their first content: an outer left edge of 5 and an
    // inner one of 3 reserve 8 before it. As this is a sum, the content's values must be reset
    // before the boxes are calculated again, or the edge counts twice. Positioned inlines and
    // walks without recalculation have returned already.
    if (const float left = LeftEdge(aNode); !IsZero(left))
        if (TNodeExt* first = aNode.FirstInlinePositioned())
            first->Layout().ParentLeftWidth += left;
    if (const float right = RightEdge(aNode); !IsZero(right))
        if (TNodeExt* last = aNode.LastInlinePositioned())
            last->Layout().ParentRightWidth += right;
}

// Has three paths: a table laid out once works out its columns straight away; a recalculated box
// gets its used values anew; the rest only follow changes in their percentage edges. Each path
// leaves the enclosure set to the parent's room.
void TLayoutWorkers::CalculateNodeBox_Block(TElement& aNode, bool aRecalc) {
    TNodeLayout& layout = aNode.Layout();
    const TEnclosureRecord parent = ParentEncl(aNode);
    if (aRecalc && aNode.Style()->FCo_IsTable && aNode.NodeInfo && aNode.NodeInfo->IsTableInfo() &&
        !aNode.HasStatus(NodeStatus::DOUBLEPASS | NodeStatus::PROCESSED)) {
        // A table laid out once knows its columns and width before its children.
        layout.Enclosure = parent;
        TTableLayout table(*this, FContext, aNode);
        if (aNode.Style()->Co_IsTableFixedLayout)
            table.CalculateTableBoxFixed(parent.height, parent.width);
        else
            table.CalculateTableBoxAuto(parent.height, parent.width);
        return;
    }
    if (!IsAbsoluteOrFixed(aNode))
        ResolveTextIndent(aNode, aNode, parent.width);
    if (aRecalc) {
        // A processed box keeps its used values. An origin with a percentage width is the
        // exception, because its width follows the room it is now offered.
        if (!aNode.HasStatus(NodeStatus::PROCESSED) ||
            (IsOrigin(aNode) && IsPercent(Computed(aNode).width))) {
            CalculateBox(aNode, parent.width, parent.height);
            // Blocks with handled children are sized by the workers after their content. The
            // others get their outer size here, for each definite dimension: a width of 200 that
            // already includes padding and border grows only by its margins, so with 10 on each
            // side the box is 220 wide.
            const bool sizesItself = !aNode.Style()->FCo_IsBlockNode || !aNode.HandledChildren();
            if (sizesItself) {
                const TUsedStyleRecord& u = Used(aNode);
                const bool extended = IsExtendedWidth(aNode);
                if (!IsAutoOrShrink(u.width))
                    layout.width = u.width.Value +
                                   (extended ? u.margin_left.Value + u.margin_right.Value : HorzEdges(aNode));
                if (u.height.ValueType != UnitCode::Auto)
                    layout.height = u.height.Value +
                                    (extended ? MarginTop(aNode) + MarginBottom(aNode) : VertEdges(aNode));
            }
        }
        layout.Enclosure = parent;
        CalculateChildrenEncl(aNode);
        return;
    }
    bool widthChanged = false;
    bool heightChanged = false;
    // The edges are summed before and after the percentages are resolved anew, and the box grows
    // by the difference. Borders are left out of both sums, so only margin and padding count: a
    // change from 20 to 30 widens the box by 10.
    const float oldHorz =
        HorzEdges(aNode) - Computed(aNode).border_left_width.Value - Computed(aNode).border_right_width.Value;
    const float oldVert =
        VertEdges(aNode) - Computed(aNode).border_top_width.Value - Computed(aNode).border_bottom_width.Value;
    TUsedStyleCalculator::Us_CalculateBox_pct(aNode, parent.width, widthChanged, heightChanged);
    if (widthChanged)
        layout.width += HorzEdges(aNode) - Computed(aNode).border_left_width.Value -
                        Computed(aNode).border_right_width.Value - oldHorz;
    if (heightChanged)
        layout.height += VertEdges(aNode) - Computed(aNode).border_top_width.Value -
                         Computed(aNode).border_bottom_width.Value - oldVert;
    layout.Enclosure = parent;
    CalculateChildrenEncl(aNode);
}

// A caption is as wide as the table's whole box, so the table's padding and border are added to
// its content width: 300 plus 20 gives 320. Its width is then raised to the estimated minimum of
// its content, cut to its maximum and lastly raised to its minimum. Other parts only receive their
// enclosure here.
void TLayoutWorkers::CalculateNodeBox_TableElement(TElement& aNode, bool aRecalc) {
    TNodeLayout& layout = aNode.Layout();
    const TEnclosureRecord parent = ParentEncl(aNode);
    ResolveTextIndent(aNode, aNode, parent.width);
    auto* table = AsElementNode(aNode.ParentTableNode());
    if (aNode.Style()->Co_IsTableCaption && aRecalc && table != nullptr) {
        TEnclosureRecord e = table->ChildrenEncl;
        e.width += HorzPaddingBorder(*table);
        layout.Enclosure = e;
        CalculateBox(aNode, e.width, table->ChildrenEncl.height);
        const TUsedStyleRecord& u = Used(aNode);
        float width = IsAutoOrShrink(u.width) ? e.width : u.width.Value;
        if (const TCoordOrigInfo* info = CoordOrigInfoOf(&aNode);
            info != nullptr && IsSet(info->EstimatedMinWidth))
            width = std::max(width, info->EstimatedMinWidth);
        if (u.max_width.ValueType != UnitCode::KeywordNone && Greater(width, u.max_width.Value))
            width = u.max_width.Value;
        if (Greater(u.min_width.Value, 0) && Greater(u.min_width.Value, width))
            width = u.min_width.Value;
        layout.width = width;
    } else {
        layout.Enclosure = parent;
    }
    // Must follow the width set above, from which ChildrenEncl_TableCaption takes the room for the
    // caption's content.
    CalculateChildrenEncl(aNode);
}

// Chooses the rule by the kind of box, and the first match counts: a floating table is handled as
// a table, a floating cell as a table part. An inline that matches none of the kinds keeps its
// ChildrenEncl unchanged, as its content takes its room from the block around it.
void TLayoutWorkers::CalculateChildrenEncl(TElement& aNode) {
    const TStyle& s = *aNode.Style();
    if (aNode.Is_HTML_TAG())
        ChildrenEncl_Root(aNode);
    else if (s.FCo_IsTable)
        ChildrenEncl_Table(aNode);
    else if (s.Co_IsTableSection || s.Co_IsTableRow || s.FCo_IsTableCell)
        ChildrenEncl_TablePart(aNode);
    else if (s.Co_IsTableCaption)
        ChildrenEncl_TableCaption(aNode);
    else if (s.FCo_IsInLineBlock || IsFloating(aNode) || IsAbsoluteOrFixed(aNode) || aNode.Is_LEGEND_TAG())
        ChildrenEncl_InlineBlock(aNode, false);
    // A fieldset, a flex container and a flex item are the origin of their content, which they
    // offer their full width.
    else if (s.Co_IsClippingNode || aNode.Is_FIELDSET_TAG() || s.Co_IsFlexContainer || s.Co_IsFlexItem)
        ChildrenEncl_InlineBlock(aNode, true);
    else if (!s.Co_IsInlineNode)
        ChildrenEncl_Block(aNode);
}

// The room starts at 0,0 because the box is the origin of its content. An open width is the room
// to the right of the box if aHasMaxWidth is set or a positioned box has a left offset: enclosure
// left 50 and width 400, box left 120 and edges 20 leave 310. A double-pass box offers its
// measured width less its edges, and the rest the parent's width less theirs.
void TLayoutWorkers::ChildrenEncl_InlineBlock(TElement& aNode, bool aHasMaxWidth) {
    const TNodeLayout& layout = aNode.LayoutValues();
    const TUsedStyleRecord& u = Used(aNode);
    const TEnclosureRecord parent = ParentEncl(aNode);
    const bool extended = IsExtendedWidth(aNode);
    const float e = HorzEdges(aNode);
    TEnclosureRecord& c = aNode.ChildrenEncl;
    c.top = 0;
    c.left = 0;
    float width = 0;
    if (IsAutoOrShrink(u.width)) {
        if (aHasMaxWidth)
            width = layout.Enclosure.left + layout.Enclosure.width - layout.left - e;
        else if (aNode.HasStatus(NodeStatus::DOUBLEPASS))
            width = layout.width - e;
        else if (!IsAbsoluteOrFixed(aNode) || Computed(aNode).left.ValueType == UnitCode::Auto ||
                 Computed(aNode).left.ValueType == UnitCode::KeywordNone)
            width = parent.width - e;
        else
            width = layout.Enclosure.left + layout.Enclosure.width - layout.left - e;
    } else {
        width = extended ? std::max(0.0f, u.width.Value - HorzPaddingBorder(aNode)) : u.width.Value;
    }
    float height = EnclHeight(aNode, FContext.LooseMode, parent.height, extended);
    ClampEncl(aNode, width, height, extended);
    // The bars come off after the limits have been applied, since they take their room inside the
    // box. Before the clamp, a minimum width could give that room back to the content.
    if (TOverflowScrollBars::ShowsVerticalBar(aNode))
        width = std::max(0.0f, width - FContext.VertScrollBarWidth);
    if (TOverflowScrollBars::ShowsHorizontalBar(aNode))
        height = std::max(0.0f, height - FContext.HorzScrollBarHeight);
    c.width = width;
    c.height = height;
}

// The children share the block's coordinates, so their top derives from layout.top and is right
// only once the block has been placed. With an open width the left comes from the parent: at left
// 10, width 300 and edges of 5 on each side, the children get left 15 and width 290. With a
// definite width the left follows the block's own position, which may have been centred.
void TLayoutWorkers::ChildrenEncl_Block(TElement& aNode) {
    const TNodeLayout& layout = aNode.LayoutValues();
    const TUsedStyleRecord& u = Used(aNode);
    const TEnclosureRecord parent = ParentEncl(aNode);
    const bool extended = IsExtendedWidth(aNode);
    TEnclosureRecord& c = aNode.ChildrenEncl;
    c.top = layout.top + TopEdge(aNode);
    float width = 0;
    if (IsAutoOrShrink(u.width)) {
        c.left = parent.left + LeftEdge(aNode);
        width = parent.width - HorzEdges(aNode);
    } else {
        width = extended ? std::max(0.0f, u.width.Value - HorzPaddingBorder(aNode)) : u.width.Value;
        c.left = layout.left + LeftEdge(aNode);
    }
    float height = EnclHeight(aNode, FContext.LooseMode, parent.height, extended);
    ClampEncl(aNode, width, height, extended);
    c.width = width;
    c.height = height;
}

void TLayoutWorkers::ChildrenEncl_Table(TElement& aNode) {
    const TNodeLayout& layout = aNode.LayoutValues();
    float width = 0;
    if (aNode.HasStatus(NodeStatus::FIRST_PASS) && IsZero(layout.width)) {
        // The measuring pass of a table without a width of its own measures in the room it is
        // offered: with none its cells' text would break at every word and the table keep its
        // narrowest width. Floats beside it narrow the width it takes, not what its columns
        // prefer, so it measures in its container's whole room; inside a box that is still
        // measuring its own content (a float that shrinks to fit) in the room of the first box
        // above that offers one.
        const TDoubleTypeStyle& used = Used(aNode).width;
        float room = std::max(layout.Enclosure.width, ParentEncl(aNode).width);
        // Climbs through the parent blocks and stops at the first with a width other than zero, or
        // at the top, where the room stays zero.
        for (const TElement* block = ParentBlock(aNode); block != nullptr && IsZero(room);
             block = ParentBlock(*block))
            room = block->ChildrenEncl.width;
        width = IsAutoOrShrink(used) ? room - HorzEdges(aNode) : used.Value - HorzPaddingBorder(aNode);
    } else
        width = layout.width - HorzEdges(aNode);
    aNode.ChildrenEncl.width = std::max(0.0f, width);
}

// Row groups, rows and cells: the room of the part above, a row less the spacing between its
// columns, a cell its own box.
void TLayoutWorkers::ChildrenEncl_TablePart(TElement& aNode) {
    const TStyle& s = *aNode.Style();
    const TEnclosureRecord parent = ParentEncl(aNode);
    const TUsedStyleRecord& u = Used(aNode);
    TEnclosureRecord& c = aNode.ChildrenEncl;
    const float openHeight = FContext.LooseMode ? std::max(0.0f, parent.height - VertEdges(aNode)) : 0;
    auto* table = AsElementNode(aNode.ParentTableNode());
    if (!s.FCo_IsTableCell) {
        c.top = parent.top;
        c.left = parent.left;
        c.width = parent.width;
        c.height = openHeight;
        if (s.Co_IsTableRow && table != nullptr) {
            // A row loses one spacing more than it has columns: with 3 columns and a spacing of 2,
            // a width of 300 becomes 292. Without table info the column count is taken as 0.
            if (Used(*table).border_collapse != 1) {
                const auto* info = dynamic_cast<const TTableInfo*>(table->NodeInfo.get());
                const float columns = info != nullptr ? static_cast<float>(info->TableColumnInfo.size()) : 0;
                c.width = std::max(0.0f, c.width - (columns + 1) * Used(*table).border_spacing_h.Value);
            }
            if (FContext.LooseMode && u.height.ValueType != UnitCode::Auto)
                c.height = u.height.Value;
        }
        return;
    }
    const TNodeLayout& layout = aNode.LayoutValues();
    c.width = parent.width;
    c.height = openHeight;
    if (table == nullptr)
        return;
    // While the table measures, a cell offers its measured width less padding and border if it has
    // one, else its own definite width, else the room of the row less its padding and border. Its
    // height stays open unless one is given.
    if (table->HasStatus(NodeStatus::FIRST_PASS)) {
        if (IsZero(layout.width))
            c.width = !IsAutoOrShrink(u.width) && Greater(u.width.Value, 0)
                          ? u.width.Value
                          : parent.width - HorzPaddingBorder(aNode);
        else
            c.width = layout.width - HorzPaddingBorder(aNode);
        if (u.height.ValueType != UnitCode::Auto)
            c.height = u.height.Value;
        return;
    }
    // From here on the table has set the cell's width and height, and the content gets what
    // padding and border leave. In loose mode a cell of a single-pass table offers its specified
    // height instead.
    c.width = layout.width - HorzPaddingBorder(aNode);
    if (FContext.LooseMode && !table->HasStatus(NodeStatus::DOUBLEPASS) &&
        u.height.ValueType != UnitCode::Auto)
        c.height = u.height.Value;
    else
        c.height = std::max(0.0f, layout.height - VertPaddingBorder(aNode));
}

void TLayoutWorkers::ChildrenEncl_TableCaption(TElement& aNode) {
    const TNodeLayout& layout = aNode.LayoutValues();
    aNode.ChildrenEncl.width = layout.width - HorzEdges(aNode);
    aNode.ChildrenEncl.height = std::max(0.0f, layout.height - VertEdges(aNode));
}

void TLayoutWorkers::CalculateRootEnclosure(TElement& aHtml) {
    if (FContext.Document != nullptr)
        aHtml.Layout().Enclosure = FContext.Document->ChildrenEncl;
}

// The root's counterpart to CalculateNodeBoxOf. The enclosure is set first because the percentages
// are taken from it, and ChildrenEncl_Root reads both afterwards. Without recalculation just the
// percentages are resolved, and the two change flags go unused.
void TLayoutWorkers::CalculateRootNodeBox(TElement& aHtml, bool aRecalc) {
    CalculateRootEnclosure(aHtml);
    const TEnclosureRecord e = aHtml.LayoutValues().Enclosure;
    if (!IsAbsoluteOrFixed(aHtml))
        ResolveTextIndent(aHtml, aHtml, e.width);
    if (aRecalc) {
        CalculateBox(aHtml, e.width, e.height);
    } else {
        bool widthChanged = false;
        bool heightChanged = false;
        TUsedStyleCalculator::Us_CalculateBox_pct(aHtml, e.width, widthChanged, heightChanged);
    }
    CalculateChildrenEncl(aHtml);
}

// An open width or height fills the enclosure less the root's edges, in loose and strict mode
// alike. The scroll bars come off after the limits, and neither side drops below zero.
void TLayoutWorkers::ChildrenEncl_Root(TElement& aHtml) {
    const TEnclosureRecord& e = aHtml.LayoutValues().Enclosure;
    const TUsedStyleRecord& u = Used(aHtml);
    const TComputedStyleRecord& c = Computed(aHtml);
    float width = IsAutoOrShrink(c.width) ? e.width - HorzEdges(aHtml) : u.width.Value;
    float height = c.height.ValueType == UnitCode::Auto || IsZero(c.height.Value)
                       ? e.height - VertEdges(aHtml)
                       : u.height.Value;
    ClampEncl(aHtml, width, height, false);
    if (aHtml.CanScrollVert())
        width -= FContext.VertScrollBarWidth;
    if (aHtml.CanScrollHorz())
        height -= FContext.HorzScrollBarHeight;
    aHtml.ChildrenEncl = {0, std::max(0.0f, height), 0, std::max(0.0f, width)};
}

// The box of an inline element from its in-line content.
void TLayoutWorkers::SetSize_InLine(TElement& aNode, TPrevNodeSet& aLine) {
    TNodeLayout& layout = aNode.Layout();
    TNodeExt* first = aNode.FirstInLineChild();
    TNodeExt* last = aNode.LastInLineChild();
    // Without in-line content there is no line to measure. If the first element child is in the
    // flow, the inline becomes an empty box at that child's top. If the child is positioned, the
    // inline stays on its line and the pen moves past its own edges. With no element child its
    // layout is left as it is.
    if (first == nullptr) {
        auto* child = AsNodeExt(aNode.FirstElementNode());
        if (child == nullptr)
            return;
        if (!IsAbsoluteOrFixed(*child)) {
            layout.width = layout.height = 0;
            layout.top = layout.baseline = child->LayoutValues().top;
        } else {
            layout.baseline = layout.top + Used(aNode).padding_top.Value +
                              Computed(aNode).border_top_width.Value + layout.LineBoxUpperExtLeading +
                              layout.LineBoxAscent - 1;
            aLine.x += HorzEdges(aNode);
        }
        return;
    }
    const TNodeLayout& f = first->LayoutValues();
    // Has to be read before the baseline is overwritten below, as the loose-mode step needs to
    // know whether the inline already had one.
    const bool lineStarted = IsSet(layout.baseline);
    float baseline = f.baseline;
    // A raised or lowered first child would otherwise pull the inline's baseline along, so its
    // shift is taken out.
    if (first->Style()->ShiftsBaseline())
        baseline -= f.SubSupBaseLineOffset;
    if (!Same(baseline, layout.baseline)) {
        layout.baseline = baseline;
        // Counts up from the baseline row, which belongs to the ascent, hence the + 1: baseline 17
        // with a top edge of 4, leading of 2 and ascent of 12 gives 17 - 18 + 1 = 0.
        layout.top = baseline - (TopEdge(aNode) + layout.LineBoxUpperExtLeading + layout.LineBoxAscent) + 1;
    }
    layout.left = f.left - LeftEdge(aNode);
    layout.height = layout.LineBoxHeight + VertEdges(aNode);
    aNode.SetStatusFlags(NodeStatus::ADDINDENT, first->HasStatus(NodeStatus::ADDINDENT));
    // The content may have wrapped to a later line than the one the inline was opened on. The
    // inline moves there with it and takes the child's place as first node of that line.
    if (f.lineID != layout.lineID) {
        if (aLine.FirstSameLineID == first)
            aLine.FirstSameLineID = &aNode;
        layout.lineID = f.lineID;
    }
    const TStyle& firstStyle = *first->Style();
    if (!FContext.StrictMode && !lineStarted && (firstStyle.FCo_IsInLineBlock || firstStyle.Us_VOIDINLINE)) {
        // In loose mode an in-line box that opens its line with an image or inline-block shorter
        // than its font's ascent would reach above the line, and its block with it over the box
        // before: the line moves down until the in-line box starts at the line's top.
        const float lineTop = TTextLayout::LineTop(first, last->InternalID, layout.lineID);
        if (lineTop - layout.top > Tolerance)
            TTextLayout::UpdateLineID(&aNode, last->InternalID, layout.lineID, lineTop - layout.top);
    }
    const TNodeLayout& l = last->LayoutValues();
    // A width has a meaning only if the content ends on the line it began on: first left 10, last
    // box at 60 with width 30 and a right edge of 5 give 85. Content that spans several lines sets
    // it to 0.
    layout.width = l.lineID == layout.lineID ? l.left + l.width + RightEdge(aNode) - layout.left : 0;
}

// Looks for a place for a float that is too wide for the gap it was put in. Each round moves it
// down to the nearest float bottom below its current top and measures the gap there: at top 100,
// with bottoms at 150 and 130, aDy becomes 30. It ends when the float fits, the enclosure is as
// wide as the parent's, or no float bottom lies lower. The results are offsets; layout.left and
// layout.top stay unchanged.
void TLayoutWorkers::SetFloatingNodeOffsets(TElement& aNode, float& aDx, float& aDy, float& aRightBottom,
                                            float& aLeftBottom, float aHeight, float aWidth) {
    TNodeLayout& layout = aNode.Layout();
    const bool left = Computed(aNode).float_ == AlignCode::Left;
    const TEnclosureRecord parent = ParentEncl(aNode);
    // Each round moves below at least one float, so the rounds end with the floats.
    for (int32_t round = 0; round < 10000; ++round) {
        const TEnclosureRecord& e = layout.Enclosure;
        bool fits = Same(e.width, parent.width);
        if (!fits)
            fits = left ? !Greater(layout.left + aDx + aWidth - 1, e.left + e.width - 1)
                        : !Greater(e.left, layout.left + aDx);
        if (fits)
            return;
        const float t = layout.top + aDy;
        const bool leftCounts = IsSet(aLeftBottom) && Greater(aLeftBottom, t);
        const bool rightCounts = IsSet(aRightBottom) && Greater(aRightBottom, t);
        if (!leftCounts && !rightCounts)
            return;
        float bottom = 0;
        if (leftCounts && rightCounts)
            bottom = std::min(aLeftBottom, aRightBottom);
        else
            bottom = leftCounts ? aLeftBottom : aRightBottom;
        // GetMargins narrows the enclosure by the floats at the new height, so it has to start
        // from the whole room and not from the gap of the round before.
        layout.Enclosure = parent;
        aDy = bottom - layout.top;
        TNodeExt* leftNode = nullptr;
        TNodeExt* rightNode = nullptr;
        TInlinePlacement::GetMargins(aNode, CoordOrigInfoOf(layout.FRootNode), layout.top + aDy,
                                     layout.top + aDy + aHeight - 1, aLeftBottom, aRightBottom, leftNode,
                                     rightNode);
        aDx = left ? layout.Enclosure.left - layout.left
                   : layout.Enclosure.left + layout.Enclosure.width - aWidth - layout.left;
    }
}

// Pass bookkeeping.

void TLayoutWorkers::SetDoublePassStatus(TElement& aNode) {
    // Two passes are needed if the width depends on the content: for shrink-to-fit, or for a
    // percentage of a parent that itself goes through two passes. A positioned box with both left
    // and right given takes its width from these offsets and needs one pass. Cells, captions and
    // boxes without handled children come out with the flag cleared.
    const TStyle& s = *aNode.Style();
    const TUsedStyleRecord& u = Used(aNode);
    const bool shrink = u.width.ValueType == UnitCode::ShrinkToFit;
    const bool percent = IsPercent(Computed(aNode).width);
    const bool doublePassParent = aNode.HasStatus(NodeStatus::HASDOUBLEPASSPARENT);
    bool doublePass = false;
    if (s.FCo_IsTable) {
        // A table decides with its column widths.
        TTableLayout::CalculateColumnWidths(aNode);
        return;
    }
    if (HasHandledChildren(aNode) && !s.FCo_IsTableCell && !s.Co_IsTableCaption &&
        aNode.HasStatus(NodeStatus::HASCHILDREN)) {
        const bool absolute = IsAbsoluteOrFixed(aNode);
        const bool floatOrInline = IsFloating(aNode) || s.FCo_IsInLineBlock;
        if (!absolute && !floatOrInline) {
            if (s.Co_IsClippingNode)
                doublePass = doublePassParent && (IsAutoOrShrink(u.width) || percent);
            else
                doublePass = IsOrigin(aNode) && (shrink || (percent && doublePassParent));
        } else if (floatOrInline) {
            doublePass = shrink || (percent && doublePassParent);
        } else {
            const TComputedStyleRecord& c = Computed(aNode);
            const bool offsetOpen = c.left.ValueType == UnitCode::Auto || c.right.ValueType == UnitCode::Auto;
            doublePass = (shrink || (percent && doublePassParent)) && offsetOpen;
        }
    }
    aNode.SetStatusFlags(NodeStatus::DOUBLEPASS, doublePass);
}

// Only nodes marked RECALCULATE are reset; another node is skipped together with everything below
// it. Positioned boxes are left out as well, with their content.
void TLayoutWorkers::SetDefaultValues2ndPass(TNode* aFirst, bool aReset) {
    const TNestingGuard guard;
    if (guard.TooDeep())
        return;
    for (TNode* node = aFirst; node != nullptr; node = node->nextSibling()) {
        auto* ext = AsNodeExt(node);
        if (ext == nullptr || ext->Style() == nullptr || ext->IsIgnored() ||
            ext->Style()->IsPositionAbsoluteOrFixed())
            continue;
        if (!aReset || !ext->HasStatus(NodeStatus::RECALCULATE))
            continue;
        ext->Initialize2ndPass();
        ext->Layout().Enclosure = {};
        TElement* element = AsElement(node);
        if (element == nullptr)
            continue;
        element->ChildrenEncl = {};
        const TStyle& s = *element->Style();
        const bool origin = s.FCo_IsCoordSystemOrigin;
        // The walk goes down into content that is going to be laid out again. The children of a
        // processed origin are left as they are, because PROCESSED also keeps LayoutOriginContent
        // from placing them anew. Lists are freed only for origins, whose old lines and floats
        // would otherwise stay among the new ones.
        if ((element->hasChildNodes() && !origin) || s.Co_IsTableElement ||
            (element->HasStatus(NodeStatus::DOUBLEPASS) && !element->HasStatus(NodeStatus::PROCESSED))) {
            if (TCoordOrigInfo* info = CoordOrigInfoOf(element); info != nullptr && origin)
                info->FreeLists();
            SetDefaultValues2ndPass(element->firstChild(), true);
        }
    }
}

// Works on a copy of the entry state, so the kept state can serve again for a later relayout. The
// box is calculated first, since HandleElement expects its pass state and used sizes to be set.
void TLayoutWorkers::RelayoutBlock(TElement& aBlock, const TPrevNodeSet& aEntry) {
    CalculateNodeBoxOf(aBlock, true);
    TPrevNodeSet line = aEntry;
    HandleElement(aBlock, line);
}

// The layout width is set before ChildrenEncl is calculated from it, and old lists and child
// states are cleared so that only this layout counts. A worker of its own, with RecalculateRun
// off, leaves the RECALCULATE flags alone. The context copy is declared before the worker and so
// outlives it.
bool TLayoutWorkers::RelayoutChildren(TElement& aNode, float aWidth) {
    aNode.Layout().width = aWidth;
    if (TCoordOrigInfo* info = CoordOrigInfoOf(&aNode))
        info->FreeLists();
    TLayoutContext context = FContext;
    context.RecalculateRun = false;
    TLayoutWorkers workers(context);
    if (TNode* first = aNode.firstChild()) {
        ResetForRelayout(first);
        TPrevNodeSet line;
        workers.CalculateChildrenEncl(aNode);
        workers.CalculateNodeBox(first, true);
        workers.HandleNode(first, line);
        workers.ArrangeFlexItems(aNode);
    }
    return true;
}

// Once per selection.

namespace {

// Whether a box laid out in aReference's content follows the passes of a double-pass box above it.
bool DoublePassParent(const TNodeExt& aReference) {
    // Cells and captions pass on what they received, as their own flag is not set. A definite
    // width that is not in percent stops the dependence here, unless the box is double-pass
    // itself. Beyond that an origin answers for itself, and other boxes hand down the answer they
    // got.
    const TStyle& r = *aReference.Style();
    if (r.FCo_IsTableCell || r.Co_IsTableCaption)
        return aReference.HasStatus(NodeStatus::HASDOUBLEPASSPARENT);
    const TDoubleTypeStyle& rw = Used(aReference).width;
    if (!IsAutoOrShrink(rw) && !IsPercent(Computed(aReference).width) &&
        !aReference.HasStatus(NodeStatus::DOUBLEPASS))
        return false;
    return r.FCo_IsCoordSystemOrigin ? aReference.HasStatus(NodeStatus::DOUBLEPASS)
                                     : aReference.HasStatus(NodeStatus::HASDOUBLEPASSPARENT);
}

} // namespace

void TLayoutWorkers::SetIgnoredSpacesCollapseThrough(TElement& aRoot) {
    // Takes what the root reports to its parent and drops it, since nothing above the root uses
    // it.
    TChildFlags flags;
    CollapseThroughStep(aRoot, flags);
}

// Works in both directions. On the way down it sets the flags for fixed width and double pass,
// which the children read from their parent and so must be set before they are visited. On the way
// up each node reports through aParentFlags whether it holds text, was left out or counts as
// content; this decides whether the parent collapses through.
void TLayoutWorkers::CollapseThroughStep(TNodeExt& aNode, TChildFlags& aParentFlags) {
    const TNestingGuard guard;
    if (guard.TooDeep()) {
        // Content below the cap is not laid out, but it is content.
        aParentFlags.CollapseThrough = false;
        return;
    }
    if (aNode.IsIgnored() || aNode.Style() == nullptr)
        return;
    TElement* element = AsElement(&aNode);
    if (element == nullptr) {
        // Text lays out in the passes of the box around it: unbroken while a shrink-to-fit box
        // measures its content.
        if (const TNodeExt* parent = AsNodeExt(aNode.parentNode());
            parent != nullptr && parent->Style() != nullptr)
            aNode.SetStatusFlags(NodeStatus::HASDOUBLEPASSPARENT, DoublePassParent(*parent));
        // Text and entity references are content.
        if (aNode.IsHandledNode()) {
            aParentFlags.HasText = true;
            aParentFlags.CollapseThrough = false;
        }
        return;
    }
    TStyle& s = *element->Style();
    const bool absolute = s.IsPositionAbsoluteOrFixed();
    // A line break makes a line, even alone in its block.
    if (element->TagNumber() == HtmlTag::BR && !absolute && !IsFloating(*element))
        aParentFlags.CollapseThrough = false;
    // 1.
    const TNodeExt* reference = absolute ? element->PositionedRootNode() : AsNodeExt(element->parentNode());
    if (reference != nullptr && reference->Style() != nullptr &&
        AsElement(const_cast<TNodeExt*>(reference)) != nullptr) {
        const TStyle& r = *reference->Style();
        const TDoubleTypeStyle& rw = Used(*reference).width;
        const bool rPercent = IsPercent(Computed(*reference).width);
        // Tells the element whether the box its percentages refer to has a width that is sure not
        // to change. A double-pass box does not, as its width is still to be found. Otherwise the
        // box needs a definite width of its own that is not in percent, or must have inherited the
        // flag from above.
        bool fixedWidth = false;
        if (reference->HasStatus(NodeStatus::DOUBLEPASS))
            fixedWidth = false;
        else if (!r.IsPositionAbsoluteOrFixed())
            fixedWidth = (rw.ValueType != UnitCode::None && !IsAutoOrShrink(rw) && !rPercent &&
                          !r.FCo_IsTableCell && !r.Co_IsTableCaption) ||
                         reference->HasStatus(NodeStatus::HASFIXEDWIDTHPARENT);
        else
            fixedWidth =
                (!IsAutoOrShrink(rw) && !rPercent) || reference->HasStatus(NodeStatus::HASFIXEDWIDTHPARENT);
        element->SetStatusFlags(NodeStatus::HASFIXEDWIDTHPARENT, fixedWidth);
        element->SetStatusFlags(NodeStatus::HASDOUBLEPASSPARENT, DoublePassParent(*reference));
    }
    // 2.
    if (element->Is_HTML_TAG())
        element->SetStatusFlags(NodeStatus::DOUBLEPASS, false);
    else
        SetDoublePassStatus(*element);
    // 3.
    TChildFlags own;
    if (element->HandledChildren())
        for (TNode* child = element->firstChild(); child != nullptr; child = child->nextSibling())
            if (auto* ext = AsNodeExt(child))
                CollapseThroughStep(*ext, own);
    // Text inside an inline is text of the block around it, so the report passes through inlines
    // and ends at the first box that is not one.
    if (s.Co_IsInlineNode && own.HasText)
        aParentFlags.HasText = true;
    if (own.ChildIgnored) {
        // An empty inline left out is no child that produces a box.
        bool shown = false;
        for (TNode* child = element->firstChild(); child != nullptr && !shown; child = child->nextSibling())
            if (auto* ext = AsNodeExt(child))
                shown = ext->IsHandledNode() && !ext->IsIgnored();
        element->SetStatusFlags(NodeStatus::HASCHILDREN, shown);
    }
    // 4.
    if (!own.HasText && s.FCo_IsInLineModifier) {
        // An inline without text would leave nothing to place, yet padding or a border must still
        // show. An empty one with 5 px of left padding becomes a void inline, which takes room on
        // the line and counts as content. If its first element child is an in-line box in the
        // flow, the edges go with that child and the inline stays ordinary.
        const TComputedStyleRecord& c = Computed(*element);
        const TUsedStyleRecord& u = Used(*element);
        const bool hasEdges = !IsZero(c.border_left_width.Value) || !IsZero(c.border_right_width.Value) ||
                              !IsZero(u.padding_left.Value) || !IsZero(u.padding_right.Value);
        if (hasEdges || element->Is_WBR_TAG()) {
            auto* first = AsNodeExt(element->FirstElementNode());
            if (first == nullptr || first->Style() == nullptr ||
                !(first->Style()->FCo_IsInLineBlock || first->Style()->FCo_IsInLineModifier) ||
                first->Style()->IsPositionAbsoluteOrFixed()) {
                s.Us_VOIDINLINE = true;
                aParentFlags.CollapseThrough = false;
            }
        }
    }
    // 5.
    if (s.FCo_IsInLineModifier && !absolute && !s.Us_VOIDINLINE && !own.HasText) {
        // An inline with neither text nor elements nor edges is left out of the layout, and the
        // parent is told to check its children again. If it has element children but none that
        // produce a box, it stays and is marked ANCHOREDTOP.
        if (element->FirstElementNode() == nullptr) {
            s.FSp_Ignore = true;
            aParentFlags.ChildIgnored = true;
        } else if (!element->HasStatus(NodeStatus::HASCHILDREN))
            element->SetStatusFlags(NodeStatus::ANCHOREDTOP, true);
    }
    // 6.
    if (!s.FSp_Ignore) {
        if (s.FCo_IsBlockNode && !element->IsReplacedNode() && !element->EmptyNode() &&
            !s.FCo_IsCoordSystemOrigin && !s.Co_IsTableElement) {
            const TComputedStyleRecord& c = Computed(*element);
            const TUsedStyleRecord& u = Used(*element);
            // A block collapses through only if nothing keeps its top and bottom margins apart: no
            // child that counts as content, no vertical padding or border, no height and no
            // minimum height. Origins, table parts and replaced elements are ruled out by the test
            // around this.
            s.Us_COLLAPSETHROUGH = own.CollapseThrough && IsZero(u.padding_top.Value) &&
                                   IsZero(u.padding_bottom.Value) && !s.Us_HasTopBorder &&
                                   !s.Us_HasBottomBorder && IsZero(c.min_height.Value) &&
                                   IsZero(c.height.Value);
        } else {
            s.Us_COLLAPSETHROUGH = false;
        }
        if (s.Us_COLLAPSETHROUGH) {
            // Marks the blocks above, up to and including the nearest origin. The walk stops there
            // because the origin is where the coordinates these blocks share begin.
            for (TNodeExt* block = element->LayoutValues().FParentBlockNode; block != nullptr;
                 block = block->LayoutValues().FParentBlockNode) {
                block->SetStatusFlags(NodeStatus::HASCOLLAPSEDCHILDREN, true);
                if (IsOrigin(*block))
                    break;
            }
            const TNodeExt* root = element->LayoutValues().FRootNode;
            // A clearing box may be pushed below floats, and then it does separate the margins
            // around it. If the root has floating children, the parent therefore cannot collapse
            // through.
            if (Used(*element).clear != ClearNone && Used(*element).clear != 0 && root != nullptr &&
                root->HasStatus(NodeStatus::HASFLOATINGCHILDREN))
                aParentFlags.CollapseThrough = false;
        } else if (!IsFloating(*element) && !absolute &&
                   // An atomic in-line box (an image, a frame) is content of its own, whatever its
                   // children.
                   !(s.Co_IsInlineNode && !s.FCo_IsInLineBlock && !element->IsReplacedNode() &&
                     own.CollapseThrough)) {
            aParentFlags.CollapseThrough = false;
        }
    }
}
