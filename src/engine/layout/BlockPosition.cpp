/*
 * Places a block box vertically and horizontally within its containing block, applying margin
 * collapsing, clearance and floats. SetBlockPosition and SetBlockPosition_NoRecalc drive the work:
 * they find the top through SetBlockTop and CalculateBlockTop, move a box that does not fit beside
 * floats further down, then settle the left edge and used margins. The steps communicate through
 * the box's layout record, its status flags and the caller's TPrevNodeSet, so their order matters.
 * A layout top is the margin-box top, so the border begins at top plus the margin, and bottoms
 * name the last pixel inside the box, hence the many additions and subtractions of 1.
 */
#include "engine/layout/BlockPosition.h"

#include <algorithm>
#include <unordered_map>

#include "engine/layout/BoxEdges.h"
#include "engine/layout/BreakInfo.h"
#include "engine/layout/InlinePlacement.h"
#include "engine/layout/LayoutContext.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/OriginLines.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/parser/Element.h"

using namespace BoxEdges;

namespace {

constexpr uint8_t ClearNone = 1;
constexpr uint8_t ClearLeft = 2;
constexpr uint8_t ClearRight = 3;
constexpr uint8_t ClearBoth = 4;
constexpr uint8_t DirectionRtl = 2;

bool IsBlock(const TNodeExt& aNode) {
    return aNode.Style() != nullptr && aNode.Style()->FCo_IsBlockNode;
}
// Accepts null and boxes without a style, answering false for both, so callers can pass a previous
// box or a parent block unchecked.
bool IsCollapseThrough(const TNodeExt* aNode) {
    return aNode != nullptr && aNode->Style() != nullptr && aNode->Style()->Us_COLLAPSETHROUGH;
}
bool IsInlineLike(const TNodeExt& aNode) {
    const TStyle& s = *aNode.Style();
    return s.FCo_IsInLineBlock || s.Co_IsInlineNode || s.Us_VOIDINLINE;
}
bool IsElement(const TNode& aNode) {
    return aNode.nodeType() == NodeType::Element;
}
TNodeExt* ParentBlock(const TNodeExt& aNode) {
    return aNode.LayoutValues().FParentBlockNode;
}
// CLEAREDOFFSET means that the box above the float already put this box lower than the float did.
// Such a box was not moved by clearance, so its margin still joins its parent's top chain.
bool Cleared(const TNodeExt& aNode) {
    return aNode.HasStatus(NodeStatus::CLEARED) && !aNode.HasStatus(NodeStatus::CLEAREDOFFSET);
}
// A child that takes part in the margin chains: laid out, shown, in flow.
TNodeExt* ChainChild(TNode* aNode) {
    auto* node = AsNodeExt(aNode);
    if (node == nullptr || !node->IsHandledNode() || node->IsIgnored())
        return nullptr;
    return node;
}
bool OutOfFlow(const TNodeExt& aNode) {
    return IsElement(aNode) && (IsAbsoluteOrFixed(aNode) || IsFloating(aNode));
}

// The walk of a margin chain into a box's first (aFromTop) or last children: aTake gets each
// contribution (a collapse-through child's both chains, another block's chain on that side).
// Answers false when the walk must stop (a text or a box that ends the chain).
template <typename TTake> bool WalkChain(const TNodeExt& aNode, bool aFromTop, TTake&& aTake) {
    // An in-line element is transparent here: the walk goes into it and, when nothing inside stops
    // it, goes on with the element's next sibling. True therefore means that the children ran out
    // without an end to the chain. Too deep a nesting counts as an end, so the chain is cut short
    // there.
    const TNestingGuard guard;
    if (guard.TooDeep())
        return false;
    for (TNode* child = aFromTop ? aNode.firstChild() : aNode.lastChild(); child != nullptr;
         child = aFromTop ? child->nextSibling() : child->previousSibling()) {
        TNodeExt* node = ChainChild(child);
        if (node == nullptr || OutOfFlow(*node))
            continue;
        if (!IsElement(*node))
            return false;
        if (aFromTop && Cleared(*node))
            return false;
        if (node->Style()->Us_COLLAPSETHROUGH) {
            // A cleared empty block keeps the margins before it inside its parent's bottom:
            // passing them on to the parent's bottom margin too would count them twice.
            if (!aFromTop && node->HasStatus(NodeStatus::CLEAREDCOLLAPSEDTHROUGH))
                return false;
            // The true flag tells the taker to use both ends of the child. With a last child that
            // is empty and has margins 10 and 20, after a block with bottom margin 15, the walk
            // from the bottom takes 10 and 20, then 15, and stops at that block.
            aTake(*node, true);
            if (aFromTop && node->HasStatus(NodeStatus::ISFIRSTBLOCKNODE))
                return false;
            continue;
        }
        if (node->Style()->Co_IsInlineNode) {
            if (!WalkChain(*node, aFromTop, aTake))
                return false;
            continue;
        }
        aTake(*node, false);
        return false;
    }
    return true;
}

// MarkClearedParent sets HASCLEAREDCHILDREN once a child has been moved by clearance. From then on
// the child's margin stays inside this box, and ChainsOf reports this box's own top margin alone.
bool TopChainOpen(const TNodeExt& aNode) {
    return aNode.Style()->Us_TopCollapses && !aNode.HasStatus(NodeStatus::HASCLEAREDCHILDREN);
}
// A box with a set height keeps its last child's margin inside, so the used height has to be auto
// as well as the style allowing the collapse.
bool BottomChainOpen(const TNodeExt& aNode) {
    return aNode.Style()->Us_BottomCollapses && Used(aNode).height.ValueType == UnitCode::Auto;
}

// The four chain ends of a box: the largest positive and the most negative margin of the box and of
// the first (last) in-flow descendants its top (bottom) margin collapses with. Asked for all four
// at once, as the callers need two or four of them and each query walks both chains. A collapse-through child
// takes part in both chains of its parent, so that nested empty blocks would be visited again for every chain
// above them: one query keeps each box's result for the boxes after it.
struct TChains {
    float PosTop = 0;
    float NegTop = 0;
    float PosBottom = 0;
    float NegBottom = 0;
    [[nodiscard]] float TopSum() const { return PosTop + NegTop; }
    [[nodiscard]] float BottomSum() const { return PosBottom + NegBottom; }
    // A collapse-through box: both of its chains collapse into one.
    [[nodiscard]] float BothSum() const { return std::max(PosTop, PosBottom) + std::min(NegTop, NegBottom); }
};

// The first query on a thread installs its own map, and the queries nested in it find and share
// that map. The map goes away with the outermost query, so no result outlives a change of layout
// or flags between two queries. Results() needs a live memo on the thread, since it dereferences
// the shared pointer. Copying is barred because the shared pointer refers to a member of the
// owner.
class TChainMemo {
public:
    TChainMemo() {
        if (Current() == nullptr) {
            Current() = &FResults;
            FOwner = true;
        }
    }
    ~TChainMemo() {
        if (FOwner)
            Current() = nullptr;
    }
    TChainMemo(const TChainMemo&) = delete;
    TChainMemo& operator=(const TChainMemo&) = delete;
    [[nodiscard]] static std::unordered_map<const TNodeExt*, TChains>& Results() { return *Current(); }
    // The query that made the memo: nobody asks for its node again while it runs.
    [[nodiscard]] bool Outermost() const { return FOwner; }

private:
    static std::unordered_map<const TNodeExt*, TChains>*& Current() {
        thread_local std::unordered_map<const TNodeExt*, TChains>* current = nullptr;
        return current;
    }
    std::unordered_map<const TNodeExt*, TChains> FResults;
    bool FOwner = false;
};

// Text and in-line boxes answer four zeros. For a block the ends start from its own margins and
// widen with what WalkChain hands over. Without the memo each nested empty box would be asked once
// from the top and once from the bottom, doubling the work per level, so 20 levels would cost
// about a million visits.
TChains ChainsOf(const TNodeExt& aNode) {
    if (!IsElement(aNode) || IsInlineLike(aNode))
        return {};
    const TChainMemo memo;
    auto& results = TChainMemo::Results();
    if (const auto found = results.find(&aNode); found != results.end())
        return found->second;
    TChains chains;
    if (IsBlock(aNode)) {
        chains.PosTop = std::max(0.0f, MarginTop(aNode));
        chains.NegTop = std::min(0.0f, MarginTop(aNode));
        chains.PosBottom = std::max(0.0f, MarginBottom(aNode));
        chains.NegBottom = std::min(0.0f, MarginBottom(aNode));
    }
    if (TopChainOpen(aNode))
        WalkChain(aNode, true, [&](const TNodeExt& aChild, bool aBoth) {
            // A collapse-through child puts its bottom chain into the top chain too. With an own
            // margin of 10 and such a child of 5 above and 25 below, PosTop becomes 25. The same
            // holds with the sides exchanged in the walk from the bottom.
            const TChains child = ChainsOf(aChild);
            chains.PosTop = std::max({chains.PosTop, child.PosTop, aBoth ? child.PosBottom : 0.0f});
            chains.NegTop = std::min({chains.NegTop, child.NegTop, aBoth ? child.NegBottom : 0.0f});
        });
    if (BottomChainOpen(aNode))
        WalkChain(aNode, false, [&](const TNodeExt& aChild, bool aBoth) {
            const TChains child = ChainsOf(aChild);
            chains.PosBottom = std::max({chains.PosBottom, child.PosBottom, aBoth ? child.PosTop : 0.0f});
            chains.NegBottom = std::min({chains.NegBottom, child.NegBottom, aBoth ? child.NegTop : 0.0f});
        });
    // The outermost box is not kept: most queries walk no chain, and storing would cost an
    // allocation for each of them.
    if (!memo.Outermost())
        results[&aNode] = chains;
    return chains;
}

struct TMarginRange {
    float Positive = 0;
    float Negative = 0;
    // Both ends start at 0, so a positive margin can move just the upper end and a negative one
    // just the lower. Adding 20, 30 and -10 leaves 30 and -10, a sum of 20.
    void Add(float aMargin) {
        Positive = std::max(Positive, aMargin);
        Negative = std::min(Negative, aMargin);
    }
    // Both chains of a box (a collapse-through box).
    void AddBoth(const TNodeExt& aNode) {
        const TChains chains = ChainsOf(aNode);
        Positive = std::max({Positive, chains.PosTop, chains.PosBottom});
        Negative = std::min({Negative, chains.NegTop, chains.NegBottom});
    }
    [[nodiscard]] float Sum() const { return Positive + Negative; }
};

// Compares the internal ids as positions in the tree. Null on either side gives false, so a
// missing box counts as neither earlier nor later, and a negated test on null gives true.
bool EarlierThan(const TNodeExt* aFirst, const TNodeExt* aSecond) {
    return aFirst != nullptr && aSecond != nullptr && aFirst->InternalID < aSecond->InternalID;
}

bool IsTextOrBrOrInlineBlock(const TNodeExt& aNode) {
    return !IsElement(aNode) || aNode.Is_BR_TAG() || aNode.Style()->FCo_IsInLineBlock;
}

// The state one top search shares between its steps.
struct TTopSearch {
    TElement& Node;
    TPrevNodeSet& Line;
    const TLayoutContext& Context;
    // Candidates are worked out as border tops, and M is subtracted to get back to a margin-box
    // top. It is 0 for a float, whose margins collapse with nothing, the collapsed top margins for
    // a collapse-through box, and the plain top margin otherwise.
    float M = 0;                 // the node's own margin in the search
    TNodeExt* Between = nullptr; // a collapse-through box between the node and P
    TNodeExt* Common = nullptr;  // the common parent of a cleared float
    bool ClearedWithCommonParent = false;
    bool ClearedWithoutCommonParent = false;
};

// The top margins of the block and of the ancestors whose tops collapse with it, down to the box
// numbered aLimit.
void AncestorTopMargins(const TNodeExt& aNode, int32_t aLimit, TMarginRange& aRange) {
    const TNodeExt* node = &aNode;
    for (; node != nullptr && node->InternalID > aLimit; node = ParentBlock(*node)) {
        if (node != &aNode && (!node->Style()->Us_TopCollapses || node->Style()->FCo_IsCoordSystemOrigin))
            break;
        if (IsFloating(*node))
            continue;
        if (node->Style()->Us_COLLAPSETHROUGH)
            aRange.Add(ChainsOf(*node).TopSum());
        else
            aRange.Add(MarginTop(*node));
    }
}

// Finds where the previous box's border ends, adds the one collapsed margin between the two, and
// takes the node's own margin off again. A previous box with top 0, height 70 and bottom margin 20
// ends its border at 50. With a top margin of 30 on the node, the collapsed margin is 30, so the
// result is 50 + 30 - 30 = 50 and the border starts at 80.
float TopBelowSibling(TTopSearch& aSearch, TNodeExt& aPrev) {
    TElement& node = aSearch.Node;
    TMarginRange range;
    AncestorTopMargins(node, aPrev.InternalID, range);
    const bool prevCollapses = IsCollapseThrough(&aPrev);
    if (prevCollapses)
        range.AddBoth(TBlockPosition::FirstCollapsedThroughParent(aPrev));
    else if (IsElement(aPrev)) {
        const TChains chains = ChainsOf(aPrev);
        range.Add(chains.PosBottom);
        range.Add(chains.NegBottom);
    }
    if (aSearch.Between != nullptr)
        range.AddBoth(TBlockPosition::FirstCollapsedThroughParent(*aSearch.Between));
    // An empty node brings its bottom chain along when the previous box lies before its parent
    // block. Within the same parent, the margins gathered by GetCollapsedTopMargins are enough.
    if (node.Style()->Us_COLLAPSETHROUGH) {
        if (EarlierThan(&aPrev, ParentBlock(node))) {
            range.AddBoth(node);
        } else {
            float positive = 0;
            float negative = 0;
            TBlockPosition::GetCollapsedTopMargins(node, positive, negative);
            range.Add(positive);
            range.Add(negative);
        }
    }
    float bottom = 0;
    const TNodeLayout& p = aPrev.LayoutValues();
    if (prevCollapses) {
        const TNodeExt* parent = AsNodeExt(aPrev.parentNode());
        const bool parentCollapses = parent != nullptr && parent->Style()->Us_TopCollapses;
        // CalculateBlockTop stores an empty box's top with its collapsed margins already added.
        // Subtracting them here gets back to the place before those margins, since the range above
        // contains them too and they would otherwise count twice.
        bottom = p.top + MarginTop(aPrev) -
                 (p.FTopNode == nullptr && parentCollapses ? TBlockPosition::CollapsedHeight(aPrev)
                                                           : TBlockPosition::CollapsedHeightTop(aPrev));
    } else {
        // The bottom of an ordinary box includes its margin, which is taken off because the range
        // already holds it. For text, a BR or an in-line block it stays, so their margins do not
        // collapse with the node's.
        bottom = TBlockPosition::GetBottom(aPrev, aSearch.Context.StrictMode) + 1;
        if (!IsTextOrBrOrInlineBlock(aPrev))
            bottom -= MarginBottom(aPrev);
    }
    return bottom + range.Sum() - aSearch.M;
}

// For a float cleared by the node the border goes just below the float, whatever the margin: with
// a float bottom of 99 and M of 20 the top is 80 and the border starts at 100. For a float that
// merely came before, or after a clearing BR with no empty box between, the margin box starts at
// 100 instead.
float TopBelowFloat(TTopSearch& aSearch, TNodeExt& aFloat, bool aClearanceFloat, TNodeExt* aCommon) {
    TElement& node = aSearch.Node;
    const float floatBottom = TBlockPosition::GetBottom(aFloat, aSearch.Context.StrictMode);
    float top = aClearanceFloat && (!aSearch.Line.ClearedByBR || aSearch.Between != nullptr)
                    ? floatBottom - aSearch.M + 1
                    : floatBottom + 1;
    TNodeExt* above = aFloat.LayoutValues().FTopNode;
    // The box above the float may push the node lower than the float does, through ordinary margin
    // collapsing. That place then wins, and CLEAREDOFFSET records that clearance did not decide
    // it. With a common parent, a box above that does not come after that parent is not
    // considered.
    if (above != nullptr && !IsCollapseThrough(above)) {
        const float t = TopBelowSibling(aSearch, *above);
        if (Greater(t, top) && (aCommon == nullptr || EarlierThan(aCommon, above))) {
            top = t;
            node.SetStatusFlags(NodeStatus::CLEAREDOFFSET, true);
        }
    }
    if (aSearch.Between != nullptr) {
        const float t = aSearch.Between->LayoutValues().top + MarginTop(*aSearch.Between) -
                        TBlockPosition::CollapsedHeightTop(*aSearch.Between);
        if (Greater(t, top))
            top = t;
    }
    return top;
}

// Gives the top for a box that starts at its parent's content edge. Inside a coordinate system
// origin the content starts at 0; otherwise it is the parent's top plus its upper edges. For a
// collapse-through box whose parent block comes after aParent, M is widened to both chains, and
// this change stays in the search for the caller.
float ParentContentTop(TTopSearch& aSearch, const TNodeExt& aParent) {
    TElement& node = aSearch.Node;
    const float e = node.LayoutValues().Enclosure.top;
    const float t =
        aParent.Style()->FCo_IsCoordSystemOrigin ? 0 : aParent.LayoutValues().top + TopEdge(aParent);
    if (node.Style()->Us_COLLAPSETHROUGH && EarlierThan(&aParent, ParentBlock(node)))
        aSearch.M = ChainsOf(node).BothSum();
    const float m = aSearch.M;
    if (!Greater(e, t))
        return e;
    // When the enclosure starts below the content edge, the border is aimed at the enclosure's top
    // but kept from passing the content edge t. With t = 10 and e = 40, a margin of 20 gives 20,
    // and one of 35 gives 10 instead of 5. A margin of -20 gives 40, so the border is at 20, and
    // one of -35 gives 45, so the border is at 10.
    if (!Greater(m, 0))
        return !Greater(t, e + m) ? e : t - m;
    return Greater(e - m, t) ? e - m : t;
}

bool ClearsSide(uint8_t aClear, bool aLeft) {
    return aClear == ClearBoth || aClear == (aLeft ? ClearLeft : ClearRight);
}

} // namespace

// Unlike the walk in ChainsOf, this one passes over text and ordinary blocks instead of stopping,
// and gathers just the margins of collapse-through children, also those inside in-line elements.
// Both results are written before the early return, so callers get the box's own margin when the
// chain is closed or the nesting too deep.
void TBlockPosition::GetCollapsedTopMargins(const TNodeExt& aNode, float& aPositive, float& aNegative) {
    const TNestingGuard guard;
    const float own = MarginTop(aNode);
    aPositive = own >= 0 ? own : 0;
    aNegative = own < 0 ? own : 0;
    if (!TopChainOpen(aNode) || guard.TooDeep())
        return;
    for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
        TNodeExt* node = ChainChild(child);
        if (node == nullptr || !IsElement(*node) || OutOfFlow(*node) || Cleared(*node))
            continue;
        if (node->Style()->Us_COLLAPSETHROUGH) {
            const TChains chains = ChainsOf(*node);
            aPositive = std::max({aPositive, chains.PosTop, chains.PosBottom});
            aNegative = std::min({aNegative, chains.NegTop, chains.NegBottom});
        } else if (node->Style()->Co_IsInlineNode) {
            float positive = 0;
            float negative = 0;
            GetCollapsedTopMargins(*node, positive, negative);
            aPositive = std::max(aPositive, positive);
            aNegative = std::min(aNegative, negative);
        }
    }
}

float TBlockPosition::CollapsedHeightTop(const TNodeExt& aNode) {
    float positive = 0;
    float negative = 0;
    GetCollapsedTopMargins(aNode, positive, negative);
    return positive + negative;
}

// Climbs to the outermost box of an unbroken run of collapse-through parents. The node itself
// comes back when its parent is not one. Nested empty boxes share one collapsed margin, which has
// to be taken from the outermost to be complete.
const TNodeExt& TBlockPosition::FirstCollapsedThroughParent(const TNodeExt& aNode) {
    const TNodeExt* node = &aNode;
    for (auto* parent = AsNodeExt(node->parentNode());
         parent != nullptr && IsElement(*parent) && IsCollapseThrough(parent);
         parent = AsNodeExt(parent->parentNode()))
        node = parent;
    return *node;
}

float TBlockPosition::CollapsedHeight(const TNodeExt& aNode) {
    const TNodeExt& outer = FirstCollapsedThroughParent(aNode);
    return ChainsOf(outer).BothSum();
}

void TBlockPosition::BottomMargins(const TNodeExt& aNode, bool aBothEnds, float& aPositive,
                                   float& aNegative) {
    const TChains chains = ChainsOf(aNode);
    aPositive = aBothEnds ? std::max(chains.PosTop, chains.PosBottom) : chains.PosBottom;
    aNegative = aBothEnds ? std::min(chains.NegTop, chains.NegBottom) : chains.NegBottom;
}

// Gives the last pixel of the box: top 10 and height 30 make 39. Text and boxes without a style
// take their bottom from the line metrics. Callers that want the first free position add 1.
float TBlockPosition::GetBottom(const TNodeExt& aNode, bool aStrictMode) {
    const TNodeLayout& box = aNode.LayoutValues();
    const TStyle* style = aNode.Style();
    // In strict mode in-line content reaches down to its line's strut.
    const float strut = aStrictMode ? TLineMetrics::StrutBottom(aNode) : NotSet;
    if (style == nullptr || !IsElement(aNode)) {
        float bottom = 0;
        TLineMetrics::GetBottom(aNode, bottom, aStrictMode);
        return std::max(bottom, strut);
    }
    const bool atomic = style->FCo_IsInLineBlock || style->Us_VOIDINLINE;
    const bool plain =
        !aStrictMode || !atomic || style->Us_VerticalAlign == AlignCode::Bottom || !IsSet(strut);
    float bottom = 0;
    if (plain) {
        // In-line boxes end at their content, without the lower edges. A collapse-through box has
        // no extent, so its bottom is the pixel before its border top, and its stored height is
        // not used.
        if (style->Co_IsInlineNode || style->FCo_IsInLineModifier)
            bottom = box.top + box.height - BottomEdge(aNode) - 1;
        else if (style->Us_COLLAPSETHROUGH)
            bottom = box.top + MarginTop(aNode) - 1;
        else
            bottom = box.top + box.height - 1;
    } else {
        // An in-line block, or a void in-line box, that is not aligned to the bottom reaches at
        // least to the strut. With top 10, height 30 and a strut at 44 the result is max(45, 40) -
        // 1 = 44.
        bottom =
            std::max(strut + 1, box.top + box.height - (style->Us_VOIDINLINE ? BottomEdge(aNode) : 0)) - 1;
    }
    if (aStrictMode && (aNode.HasStatus(NodeStatus::HASSUBSUPPARENT) || style->ShiftsBaseline()))
        bottom = std::max(bottom, TLineMetrics::RealLineBottom(aNode));
    return bottom;
}

// Tells the parent how high this child reaches. When the parent's top collapses, the margin lies
// outside the parent and the border top counts. Otherwise the whole collapsed margin belongs to
// the parent's content: with a border top of 80, an own margin of 20 and a first child's margin of
// 30, the result is 50.
float TBlockPosition::GetNodeTop(const TNodeExt& aNode, bool aParentTopCollapses, bool aStrictMode) {
    const TNodeLayout& box = aNode.LayoutValues();
    if (IsElement(aNode) && IsBlock(aNode)) {
        if (IsFloating(aNode))
            return box.top;
        const float top = box.top + MarginTop(aNode);
        if (aParentTopCollapses)
            return top;
        if (aNode.Style()->Us_COLLAPSETHROUGH)
            return top - CollapsedHeightTop(aNode);
        return top - ChainsOf(aNode).TopSum();
    }
    float top = 0;
    TLineMetrics::GetNodeTop(aNode, top, aStrictMode);
    return top;
}

// The counterpart of GetNodeTop for the parent's lower end. The child's collapsed bottom margin is
// added just when it stays inside the parent: a border ending at 49 and a bottom chain of 30 give
// 79, or 49 when the parent's bottom collapses too. Table elements answer NotSet.
float TBlockPosition::GetNodeBottom(const TNodeExt& aNode, bool aParentBottomCollapses, bool aStrictMode) {
    const TStyle* style = aNode.Style();
    if (style != nullptr && IsElement(aNode) && style->Co_IsTableElement)
        return NotSet;
    if (style == nullptr || !IsElement(aNode) || !IsBlock(aNode) || IsFloating(aNode)) {
        const float bottom = GetBottom(aNode, aStrictMode);
        // A BR reaches down to the float it cleared.
        if (const TElement* br = AsElementNode(&aNode); br != nullptr && br->TagNumber() == HtmlTag::BR)
            return std::max(bottom, ClearedFloatBottomOf(*br));
        return bottom;
    }
    const TNodeLayout& box = aNode.LayoutValues();
    if (style->Us_COLLAPSETHROUGH) {
        // Starts from the place before the box's own margins. With top 50 and margins 10 and 30
        // that is 49, and a parent that keeps the margin gets 49 + 30 = 79. A cleared empty box
        // adds its margin even under a collapsing parent, matching WalkChain, which keeps it out
        // of the parent's bottom chain.
        float bottom = box.top + MarginTop(aNode) - CollapsedHeightTop(aNode) - 1;
        if (!aParentBottomCollapses || aNode.HasStatus(NodeStatus::CLEAREDCOLLAPSEDTHROUGH))
            bottom += CollapsedHeight(aNode);
        return bottom;
    }
    float bottom = GetBottom(aNode, aStrictMode) - MarginBottom(aNode);
    if (!aParentBottomCollapses)
        bottom += ChainsOf(aNode).BottomSum();
    return bottom;
}

// Collects candidate tops from the cleared float, the previous float, the previous box and the
// parent's content edge, and keeps the lowest, with FTopNode naming the box that decided it. Take
// a node with margin 30 that clears a float ending at 99, after a box whose border ends at 50 with
// bottom margin 20: the float gives 70 and the box 50, so the top is 70 and the border starts at
// 100.
void TBlockPosition::CalculateBlockTop(TElement& aNode, TPrevNodeSet& aLine, const TLayoutContext& aContext,
                                       float& aTop) {
    const TStyle& style = *aNode.Style();
    const bool collapseThrough = style.Us_COLLAPSETHROUGH;
    TNodeExt* parentBlock = ParentBlock(aNode);
    // 1.
    if (collapseThrough && IsCollapseThrough(parentBlock)) {
        // Nested empty boxes share one border top. With the parent at top 40 and margin 10, a
        // child with margin 25 gets top 25, and both borders lie at 50. The search below is
        // skipped, so the child's clear flags and FTopNode stay as they were.
        aTop = parentBlock->LayoutValues().top + MarginTop(*parentBlock) - MarginTop(aNode);
        return;
    }
    // 2.
    aNode.SetStatusFlags(NodeStatus::CLEARED | NodeStatus::CLEAREDOFFSET, false);
    const uint8_t clear = Used(aNode).clear;
    const bool clears = clear != 0 && clear != ClearNone;
    TTopSearch search {aNode, aLine, aContext};
    TNodeExt* prev = aLine.PrevBlock;
    TNodeExt* prevFloat = aLine.PrevFloat;
    float top = NotSet;
    if (collapseThrough && clears)
        aNode.SetStatusFlags(NodeStatus::CLEAREDCOLLAPSEDTHROUGH, true);
    // 3.
    bool prevWasCleared = false;
    if (IsCollapseThrough(prev) && IsElement(*prev)) {
        // An empty box is no place to measure from, as its margins collapse with those around it.
        // The search goes on from the box above it, and Between keeps the empty one so that its
        // margins still join the range.
        if (TNodeExt* above = prev->LayoutValues().FTopNode) {
            search.Between = prev;
            prevWasCleared = prev->HasStatus(NodeStatus::CLEARED);
            if (collapseThrough && prevWasCleared)
                aNode.SetStatusFlags(NodeStatus::CLEAREDCOLLAPSEDTHROUGH, true);
            prev = above;
        } else {
            const TUsedStyleRecord& u = Used(*prev);
            const bool noMargins = IsZero(u.margin_top.Value) && IsZero(u.margin_bottom.Value) &&
                                   IsZero(u.margin_left.Value) && IsZero(u.margin_right.Value);
            // With nothing above it, an empty previous box sits at the start of its parent. It is
            // dropped when it has no margins to add, or when the node is the solid one of the two
            // inside a collapse-through parent, and the place then comes from the other
            // candidates.
            if ((!collapseThrough && IsCollapseThrough(parentBlock)) || noMargins)
                prev = nullptr;
        }
    }
    const bool requested = aLine.ClearedByBR || clears || prevWasCleared;
    // 4.
    if (IsFloating(aNode))
        search.M = 0;
    else if (collapseThrough)
        search.M = CollapsedHeightTop(aNode);
    else
        search.M = MarginTop(aNode);
    // 5.
    bool clearedMark = false;
    TNodeExt* cleared = nullptr;
    TNodeLayout& layout = aNode.Layout();
    TNodeExt* root = layout.FRootNode;
    // A clearing node looks up the floats registered with its coordinate system. Otherwise it can
    // inherit the float its cleared parent was placed below, provided no box between them is
    // nearer.
    if (clears && root != nullptr && root->HasStatus(NodeStatus::HASFLOATINGCHILDREN)) {
        if (TCoordOrigInfo* info = CoordOrigInfoOf(root))
            cleared =
                info->SearchFloatingNode(layout.lineID, ClearsSide(clear, true), ClearsSide(clear, false));
    } else if (TNodeExt* parentCleared = aLine.ParentClearedNode;
               parentCleared != nullptr && parentCleared->LayoutValues().FTopNode != nullptr &&
               (prev == nullptr || EarlierThan(prev, parentCleared))) {
        cleared = parentCleared->LayoutValues().FTopNode;
    }
    if (cleared != nullptr) {
        aNode.GetCommonParent(cleared->InternalID, search.Common);
        top = TopBelowFloat(search, *cleared, true, search.Common);
        layout.FTopNode = cleared;
        clearedMark = true;
        (search.Common != nullptr ? search.ClearedWithCommonParent : search.ClearedWithoutCommonParent) =
            true;
    }
    // 6.
    if (prevFloat != nullptr) {
        TNodeExt* common = nullptr;
        aNode.GetCommonParent(prevFloat->InternalID, common);
        const float t = TopBelowFloat(search, *prevFloat, false, common);
        // A candidate that ties with the current top replaces it, so FTopNode ends up as the later
        // candidate that reaches the same place.
        if (!IsSet(top) || !Greater(top, t)) {
            top = t;
            layout.FTopNode = prevFloat;
            cleared = prevFloat;
            clearedMark = true;
            (common != nullptr ? search.ClearedWithCommonParent : search.ClearedWithoutCommonParent) = true;
        }
    }
    // 7.
    // A box before the common parent of a float cleared inside it, or a collapse-through one in
    // that case, is above the clearance already.
    const bool prevAllowed =
        !search.ClearedWithCommonParent ||
        ((search.Common == nullptr || !EarlierThan(prev, search.Common)) && !IsCollapseThrough(prev));
    // TopBelowFloat has already weighed the box above the cleared float, so that box is not
    // measured again. The test has to come after the float steps, which set the common parent
    // flags and cleared.
    if (prev != nullptr && prevAllowed && (cleared == nullptr || cleared->LayoutValues().FTopNode != prev)) {
        const bool prevFloats = IsElement(*prev) && IsFloating(*prev);
        const float t =
            prevFloats ? TopBelowFloat(search, *prev, false, nullptr) : TopBelowSibling(search, *prev);
        if (!IsSet(top) || !Greater(top, t)) {
            top = t;
            layout.FTopNode = prev;
            // An ordinary previous box that puts the node at least as low makes clearance
            // needless, and the mark is dropped. A collapse-through node keeps it, because its
            // flags also govern how its margins pass on to the parent.
            if (!prevFloats)
                clearedMark = clearedMark && collapseThrough;
            else
                clearedMark = aLine.ClearedByBR || EarlierThan(prev, aLine.ParentClearedNode);
        }
    }
    // 8.
    const bool absolute = IsAbsoluteOrFixed(aNode);
    if (!absolute) {
        // A box in normal flow with a sibling above is already below its parent's edge. Floats,
        // first boxes and boxes cleared without a common parent are checked against it. A null
        // FTopNode afterwards means that the parent's edge decided the place.
        if (IsFloating(aNode) || !IsSet(top) || search.ClearedWithoutCommonParent) {
            if (const TNodeExt* parent = aNode.ParentNonCollapsingTop()) {
                const float edge = ParentContentTop(search, *parent);
                if (!IsSet(top) || Greater(edge, top)) {
                    top = edge;
                    layout.FTopNode = nullptr;
                }
            }
        }
    } else if (parentBlock != nullptr) {
        // For an absolute or fixed box this is the place it would have had in the flow. A deciding
        // box outside the parent block says nothing about where the parent's content starts, so
        // the parent's edge is compared as well.
        const bool inside =
            IsSet(top) && layout.FTopNode != nullptr && layout.FTopNode->HasParentID(parentBlock->InternalID);
        if (!inside) {
            const float edge = ParentContentTop(search, *parentBlock);
            if (!IsSet(top) || Greater(edge, top)) {
                top = edge;
                layout.FTopNode = nullptr;
            }
        }
    }
    if (!IsSet(top))
        top = layout.Enclosure.top;
    // 9.
    if (collapseThrough)
        top += search.M - MarginTop(aNode);
    // 10.
    if (requested && clearedMark) {
        // Recorded just when clearance was asked for and a float really decided the top.
        // MarkClearedParent and the margin walks rely on CLEARED having this meaning.
        aLine.ClearedNode = cleared != nullptr ? cleared : layout.FTopNode;
        aNode.SetStatusFlags(NodeStatus::CLEARED, true);
        if (collapseThrough && clears)
            aNode.SetStatusFlags(NodeStatus::CLEAREDCOLLAPSEDTHROUGH, true);
    }
    aTop = top;
}

// With aKeepIfLower the box can move down but not up, so an earlier, lower place survives. Both
// float bottoms come back as NotSet when the coordinate system has no floating children, and
// callers test for that.
void TBlockPosition::SetBlockTop(TElement& aNode, bool aKeepIfLower, TPrevNodeSet& aLine,
                                 const TLayoutContext& aContext, float& aLeftBottom, float& aRightBottom) {
    TNodeLayout& layout = aNode.Layout();
    const TNodeExt* parentBlock = ParentBlock(aNode);
    float top = layout.top;
    if (!aKeepIfLower) {
        if (parentBlock != nullptr && parentBlock->Style()->Us_TopCollapses)
            top = layout.Enclosure.top - MarginTop(aNode);
        else if (IsSet(layout.baseline))
            top =
                layout.baseline - (TopEdge(aNode) + layout.LineBoxUpperExtLeading + layout.LineBoxAscent) + 1;
    }
    float t = 0;
    CalculateBlockTop(aNode, aLine, aContext, t);
    if (!aKeepIfLower || Greater(t, top))
        top = t;
    layout.top = top;
    layout.baseline = top;
    aNode.Margins.CollapsedMarginTop = ChainsOf(aNode).TopSum();
    aLeftBottom = aRightBottom = NotSet;
    const TNodeExt* root = layout.FRootNode;
    if (root == nullptr || !root->HasStatus(NodeStatus::HASFLOATINGCHILDREN))
        return;
    TNodeExt* leftNode = nullptr;
    TNodeExt* rightNode = nullptr;
    TInlinePlacement::GetFloatMargins(aNode, CoordOrigInfoOf(layout.FRootNode), top, leftNode, rightNode,
                                      aLeftBottom, aRightBottom);
    if (IsFloating(aNode) && aLine.ForcedClearAll) {
        // The request is used up by the first float that meets it. That float goes below the
        // floats on both sides and gets the parent's full room back. With bottoms of 120 on the
        // left and none on the right and a top of 80, it moves to 120.
        aLine.ForcedClearAll = false;
        const float lowest =
            std::max(IsSet(aLeftBottom) ? aLeftBottom : top, IsSet(aRightBottom) ? aRightBottom : top);
        if (Greater(lowest, top)) {
            if (const auto* block = AsElementNode(parentBlock))
                layout.Enclosure = block->ChildrenEncl;
            layout.top = layout.baseline = lowest;
        }
    }
}

namespace {

// Step 5 of the block placement: the left edge from the parent's alignment, auto margins and
// direction; aWidth is the box's margin-box width.
void PlaceHorizontally(TElement& aNode, float aWidth, float aUsedWidthAndEdges) {
    TNodeLayout& layout = aNode.Layout();
    const TEnclosureRecord& e = layout.Enclosure;
    const TNodeExt* parentBlock = ParentBlock(aNode);
    const bool open = IsAutoOrShrink(Used(aNode).width);
    const bool parentFirstPass = aNode.ParentIsFirstPass();
    if (open || parentFirstPass) {
        layout.left = e.left;
    } else if (parentBlock != nullptr) {
        const TStyle& p = *parentBlock->Style();
        if (p.Us_IsLeftAlignedBlk)
            layout.left = e.left;
        else if (p.Us_IsRightAlignedBlk)
            layout.left = e.left + e.width - aUsedWidthAndEdges;
        else if (p.Us_IsCenterAlignedBlk)
            layout.left = (e.width - aUsedWidthAndEdges) * 0.5f + e.left;
    }
    const TStyle& style = *aNode.Style();
    // Replaced elements resolve auto margins every time. Other boxes wait until their first pass
    // is over, and tables, absolute boxes and boxes of open width in a floating coordinate system
    // are left out.
    bool autoCentre = aNode.IsReplacedNode();
    if (!autoCentre && !style.FCo_IsTable && !aNode.HasStatus(NodeStatus::FIRST_PASS) &&
        !IsAbsoluteOrFixed(aNode)) {
        const TNodeExt* root = layout.FRootNode;
        autoCentre = !(open && root != nullptr && IsFloating(*root));
    }
    if (autoCentre) {
        float offset = 0;
        (void)TBlockPosition::AutoMarginCenter(aNode, offset);
    }
    const bool rtl = parentBlock != nullptr && Computed(*parentBlock).direction == DirectionRtl;
    // Too wide a box must overflow on the end side of the parent's direction. A 300 wide box
    // centred in 200 starts at -50: it is moved to 0 in left-to-right text, and to -100 in
    // right-to-left text so that its right edge stays at 200.
    if (!rtl) {
        if (Greater(e.left, layout.left))
            layout.left = e.left;
    } else if (Greater(layout.left + aWidth, e.left + e.width)) {
        layout.left = e.left + e.width - aWidth;
    }
}

float HorizontalEdgesOf(const TNodeExt& aNode) {
    // An extended width already covers padding and border, so the margins alone are added to it.
    // Adding the full edges would count padding and border twice.
    const TUsedStyleRecord& u = Used(aNode);
    return IsExtendedWidth(aNode) ? u.margin_left.Value + u.margin_right.Value : HorzEdges(aNode);
}

// Has to run after SetBlockTop and MoveBelowFloatsUntilFits, since both can set CLEARED. The
// parent's flag closes its top margin chain in TopChainOpen.
void MarkClearedParent(TElement& aNode) {
    if (aNode.HasStatus(NodeStatus::CLEARED))
        if (TNodeExt* block = ParentBlock(aNode))
            block->SetStatusFlags(NodeStatus::HASCLEAREDCHILDREN, true);
}

// The margin-box width a new formatting context needs beside floats: its own width when it has
// one, a table its laid-out width; 0 for a box that shrinks into whatever room it gets.
float WidthNeededBesideFloats(const TElement& aNode) {
    const TUsedStyleRecord& u = Used(aNode);
    if (!IsAutoOrShrink(u.width))
        return u.width.Value + HorizontalEdgesOf(aNode);
    return aNode.Style()->FCo_IsTable ? aNode.LayoutValues().width : 0;
}

} // namespace

// Applies to an in-flow box that starts its own coordinate system, which may not overlap floats.
// Each round goes to the nearest float bottom below the border. For a needed width of 400 in 500,
// with floats of 200 ending at 100 and of 100 ending at 60, the room is 200 at first, 300 from 60
// and 500 from 100, where the box fits. The bottoms passed in are updated with each move.
bool TBlockPosition::MoveBelowFloatsUntilFits(TElement& aNode, float& aLeftBottom, float& aRightBottom) {
    const TStyle& style = *aNode.Style();
    if (!style.FCo_IsCoordSystemOrigin || IsFloating(aNode) || IsAbsoluteOrFixed(aNode) ||
        aNode.ParentIsFirstPass())
        return false;
    const auto* block = AsElementNode(ParentBlock(aNode));
    const TNodeExt* root = aNode.LayoutValues().FRootNode;
    if (block == nullptr || root == nullptr || !root->HasStatus(NodeStatus::HASFLOATINGCHILDREN))
        return false;
    const float needed = WidthNeededBesideFloats(aNode);
    TNodeLayout& layout = aNode.Layout();
    bool moved = false;
    for (int32_t round = 0; round < MaxBoxNesting; ++round) {
        const bool narrowed = Greater(block->ChildrenEncl.width, layout.Enclosure.width);
        if (!narrowed || !Greater(needed, layout.Enclosure.width))
            return moved;
        const float borderTop = layout.top + MarginTop(aNode);
        float next = NotSet;
        // Taking just bottoms strictly below the border top guarantees progress in each round, and
        // the lesser of them keeps the box as high as possible.
        for (const float bottom : {aLeftBottom, aRightBottom})
            if (IsSet(bottom) && Greater(bottom, borderTop) && (!IsSet(next) || Greater(next, bottom)))
                next = bottom;
        if (!IsSet(next))
            return moved;
        moved = true;
        // Moved as by clearance: its margin no longer carries its parent's top with it.
        layout.top = layout.baseline = next - MarginTop(aNode);
        aNode.SetStatusFlags(NodeStatus::CLEARED, true);
        layout.Enclosure = block->ChildrenEncl;
        TNodeExt* leftNode = nullptr;
        TNodeExt* rightNode = nullptr;
        TInlinePlacement::GetFloatMargins(aNode, CoordOrigInfoOf(root), layout.top, leftNode, rightNode,
                                          aLeftBottom, aRightBottom);
    }
    return moved;
}

namespace {

void TakeParentEnclosure(TElement& aNode) {
    // A plain block runs behind floats and just its lines are shortened, so it gets the parent's
    // full room. Boxes with their own coordinate system and replaced ones keep the room narrowed
    // by floats.
    if (aNode.Style()->FCo_IsCoordSystemOrigin || aNode.IsReplacedNode())
        return;
    if (const auto* block = AsElementNode(ParentBlock(aNode)))
        aNode.Layout().Enclosure = block->ChildrenEncl;
}

} // namespace

void TBlockPosition::SetBlockPosition(TElement& aNode, TPrevNodeSet& aLine, const TLayoutContext& aContext,
                                      float& aLeftBottom, float& aRightBottom) {
    const TUsedStyleRecord& u = Used(aNode);
    const bool extended = IsExtendedWidth(aNode);
    const float h = HorizontalEdgesOf(aNode);
    const float v = extended ? u.margin_top.Value + u.margin_bottom.Value : VertEdges(aNode);
    const float bottomPart = extended ? u.margin_bottom.Value : BottomEdge(aNode);
    // The vertical steps come first because they decide which floats lie beside the box, and so
    // its enclosure. PlaceHorizontally reads that enclosure, and therefore follows
    // TakeParentEnclosure.
    SetBlockTop(aNode, false, aLine, aContext, aLeftBottom, aRightBottom);
    (void)MoveBelowFloatsUntilFits(aNode, aLeftBottom, aRightBottom);
    TNodeLayout& layout = aNode.Layout();
    // A box without laid-out children gets its size here from the style, margins and edges
    // included: a height of 40 with vertical edges of 20 is stored as 60. The height has to be set
    // before GetBottom, which reads it for the baseline.
    if (!aNode.HandledChildren() || !aNode.HasStatus(NodeStatus::HASCHILDREN)) {
        if (!IsAutoOrShrink(u.width))
            layout.width = u.width.Value + h;
        if (u.height.ValueType != UnitCode::Auto) {
            layout.height = u.height.Value + v;
            layout.baseline = GetBottom(aNode, aContext.StrictMode) - bottomPart;
        }
    }
    TakeParentEnclosure(aNode);
    PlaceHorizontally(aNode, IsAutoOrShrink(u.width) ? layout.width : u.width.Value + h, u.width.Value + h);
    MarkClearedParent(aNode);
    PlaceInFrameGrid(aNode);
}

// Takes the width from the existing layout instead of the style, and leaves height and content as
// they were. The order of steps is that of SetBlockPosition, for the same reasons.
void TBlockPosition::SetBlockPosition_NoRecalc(TElement& aNode, TPrevNodeSet& aLine,
                                               const TLayoutContext& aContext, float& aLeftBottom,
                                               float& aRightBottom) {
    SetBlockTop(aNode, false, aLine, aContext, aLeftBottom, aRightBottom);
    (void)MoveBelowFloatsUntilFits(aNode, aLeftBottom, aRightBottom);
    TakeParentEnclosure(aNode);
    const float width = aNode.LayoutValues().width;
    PlaceHorizontally(aNode, width, width);
    MarkClearedParent(aNode);
    PlaceInFrameGrid(aNode);
}

// Runs last in both placements, as a position in a frame grid replaces the left and top found
// before. Boxes that have none are left untouched.
void TBlockPosition::PlaceInFrameGrid(TElement& aNode) {
    TNodeLayout& layout = aNode.Layout();
    float left = 0;
    float top = 0;
    if (!aNode.FrameGridPosition(layout.Enclosure.width, layout.Enclosure.height, left, top))
        return;
    layout.left = layout.Enclosure.left + left;
    layout.top = layout.Enclosure.top + top;
    layout.baseline = layout.top;
}

namespace {

// The border-box width of a block of auto width in aRoom: all of it, within its minimum and
// maximum widths (CSS 2.1 §10.3.3), whatever it measured before.
float FilledWidth(const TElement& aNode, float aRoom) {
    const TUsedStyleRecord& u = Used(aNode);
    const float edges = IsExtendedWidth(aNode) ? 0 : HorzPaddingBorder(aNode);
    float w = aRoom;
    // The minimum is applied after the maximum and so wins. In a room of 800 with edges of 20, a
    // maximum of 600 gives 620, and a minimum of 700 raises that to 720.
    if (u.max_width.ValueType != UnitCode::KeywordNone)
        w = std::min(w, u.max_width.Value + edges);
    if (Greater(u.min_width.Value, 0))
        w = std::max(w, u.min_width.Value + edges);
    return w;
}

} // namespace

// Turns auto margins into pixels in the used style and widens the layout to hold them. aLeftOffset
// is how far content that was already laid out has to move right, and the answer is true when that
// is not zero. With neither side margin auto nothing but the offset is written.
bool TBlockPosition::AutoMarginCenter(TElement& aNode, float& aLeftOffset) {
    TElementStyleInfo& info = StyleInfoOf(aNode);
    TUsedStyleRecord& u = info.Used;
    const TComputedStyleRecord& c = info.Computed;
    TNodeLayout& layout = aNode.Layout();
    const TEnclosureRecord& e = layout.Enclosure;
    // A block of auto width fills its room, its auto margins getting only what a maximum width
    // leaves; a shrinking box (a table, a float) keeps the width it measured.
    const bool fills =
        u.width.ValueType == UnitCode::Auto && !aNode.Style()->FCo_IsTable && !aNode.IsReplacedNode();
    const bool open = IsAutoOrShrink(u.width) && !fills;
    const float w = fills  ? FilledWidth(aNode, e.width)
                    : open ? layout.width
                           : u.width.Value + (IsExtendedWidth(aNode) ? 0 : HorzPaddingBorder(aNode));
    // Asked of the computed style, because the used margins are overwritten with pixels below. A
    // second run would no longer recognise them as auto there.
    const bool leftAuto = c.margin_left.ValueType == UnitCode::Auto;
    const bool rightAuto = c.margin_right.ValueType == UnitCode::Auto;
    const TNodeExt* parentBlock = ParentBlock(aNode);
    const bool rtl = parentBlock != nullptr && Computed(*parentBlock).direction == DirectionRtl;
    aLeftOffset = 0;
    if (leftAuto && rightAuto) {
        const float room = e.width - w;
        // The two margins always add up to the room left. A box of 300 in 500 gets 100 on each
        // side. A box of 600 in 500 gets 0 at the start side and -100 at the end side, so the
        // overflow goes to the end.
        const float one = std::max(0.0f, room * 0.5f);
        const float other = room - one;
        u.margin_left = {rtl ? other : one, UnitCode::Px};
        u.margin_right = {rtl ? one : other, UnitCode::Px};
        layout.left = e.left;
        layout.width = e.width;
        // A filling block's content was laid out inside its margins already.
        aLeftOffset = fills ? 0 : u.margin_left.Value;
        return !IsZero(aLeftOffset);
    }
    if (leftAuto) {
        // The auto margin takes what the other one leaves: in 500, a border box of 300 with a
        // right margin of 50 gets 150 on the left. An open box's measured width already includes
        // its margins, so the right one is not subtracted again.
        float f = open ? e.width - layout.width : e.width - (w + u.margin_right.Value);
        if (rtl) {
            u.margin_left = {f, UnitCode::Px};
            layout.left = e.left;
            layout.width = e.width;
            return false;
        }
        if (!(f < 0)) {
            layout.width = e.width;
            layout.left = e.left;
        } else {
            f = 0;
            if (open) {
                layout.left = e.left + e.width - layout.width;
            } else {
                // Without room the left margin becomes 0 and the box is aligned to the right end.
                // A box of 480 with a right margin of 50 in 500 is 530 wide and starts 30 before
                // the enclosure. PlaceHorizontally then moves it back to the enclosure's left
                // edge.
                layout.width = w + u.margin_right.Value;
                layout.left = e.left + e.width - layout.width;
            }
        }
        u.margin_left = {f, UnitCode::Px};
        aLeftOffset = fills ? 0 : f;
        return !IsZero(aLeftOffset);
    }
    if (rightAuto) {
        // Mirrors the left side, but reports no offset, since a change of the right margin does
        // not move content that starts from the left. In right-to-left text a negative rest
        // becomes 0, and the box keeps its own width.
        float f = open ? e.width - layout.width : e.width - (w + u.margin_left.Value);
        if (!rtl) {
            u.margin_right = {f, UnitCode::Px};
            layout.left = e.left;
            layout.width = e.width;
            return false;
        }
        if (f < 0) {
            f = 0;
            layout.width = open ? layout.width : w + u.margin_left.Value;
        } else {
            layout.width = e.width;
        }
        layout.left = e.left;
        u.margin_right = {f, UnitCode::Px};
        return false;
    }
    return false;
}

// Brings the line box tops registered with the coordinate system up to date once the block's
// border top is known. They were noted under an ancestor whose top collapses with this block, so
// its final margin moves them too.
void TBlockPosition::UpdateLineBoxTop(TElement& aNode) {
    const TNodeLayout& layout = aNode.LayoutValues();
    const float newTop = layout.top + MarginTop(aNode);
    TNodeExt* root = layout.FRootNode;
    TCoordOrigInfo* info = CoordOrigInfoOf(root);
    if (info == nullptr)
        return;
    // The id of the outermost parent, through first blocks whose tops collapse, that carries aFlag.
    const auto search = [&aNode](uint32_t aFlag, bool aThroughCollapsed) {
        int32_t id = -1;
        for (TNodeExt* block = ParentBlock(aNode); block != nullptr; block = ParentBlock(*block)) {
            const bool through = aThroughCollapsed && block->Style()->Us_COLLAPSETHROUGH;
            // A parent whose top does not collapse ends the climb, and counts itself just in the
            // search for collapsed children. Otherwise the climb goes on from first blocks and, in
            // that search, through collapse-through ones. The last match is kept, so the outermost
            // one wins, and -1 means none.
            if (!block->Style()->Us_TopCollapses) {
                if (aThroughCollapsed && block->HasStatus(aFlag))
                    id = block->InternalID;
                break;
            }
            if (!block->HasStatus(NodeStatus::ISFIRSTBLOCKNODE) && !block->HasStatus(aFlag) && !through)
                break;
            if (block->HasStatus(aFlag))
                id = block->InternalID;
            if (!block->HasStatus(NodeStatus::ISFIRSTBLOCKNODE) && !through)
                break;
        }
        return id;
    };
    if (root->HasStatus(NodeStatus::HASFLOATINGCHILDREN))
        if (const int32_t id = search(NodeStatus::HASFLOATINGCHILDREN, false); id >= 0) {
            float lineBox = 0;
            // Floats are shifted by the difference and just downwards: a line box noted at 40 with
            // a new top of 55 moves them by 15, while a new top of 30 leaves them alone.
            if (info->GetFirstFloatLineBox(id, lineBox) && Greater(newTop - lineBox, 0))
                info->IncFloatTop(id, newTop - lineBox);
        }
    if (root->HasStatus(NodeStatus::HASABSOLUTECHILDREN))
        if (const int32_t id = search(NodeStatus::HASABSOLUTECHILDREN, false); id >= 0) {
            float lineBox = 0;
            if (info->GetFirstAbsoluteLineBox(id, lineBox) && Greater(newTop - lineBox, 0))
                info->IncAbsoluteTop(id, newTop - lineBox);
        }
    // Here the new top is handed over as it is, with no comparison to the old one, so this entry
    // is also updated when the block ended up higher.
    if (const int32_t id = search(NodeStatus::HASCOLLAPSEDCHILDREN, true); id >= 0)
        info->SetNewCollapsedLineBoxTop(id, newTop);
}
