/*
 * Places one text run at a time on the current line and cuts it where the line ends. HandleNode
 * chooses the line and a starting baseline, lets LayoutText do the placing, and then registers the
 * run with the host. LayoutText works in rounds: it trims the text, gets the top from
 * CalculateTextTop and asks TTextBreaking for a decision, after which the run stays, is divided by
 * SplitAt, or is tried again on a line opened by StartNewLine. The position, line number and
 * previous boxes travel in aLine from run to run, so runs have to come in the order they stand on
 * the line.
 */
#include "engine/layout/TextLayout.h"

#include <cmath>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/ListInfo.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/PrevNodeSet.h"
#include "engine/layout/TextBreaking.h"
#include "engine/layout/TextMeasuring.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"
#include "engine/parser/TextWhiteSpace.h"

namespace {

constexpr float Tolerance = TNodeExt::Tolerance;

uint8_t WhiteSpaceOf(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Computed.white_space;
}

// Any other value, such as pre or nowrap, counts as not wrapping.
bool Wraps(uint8_t aWhiteSpace) {
    return aWhiteSpace == TextWhiteSpace::Normal || aWhiteSpace == TextWhiteSpace::PreWrap ||
           aWhiteSpace == TextWhiteSpace::PreLine;
}

bool IsNotSet(float aValue) {
    return std::fabs(aValue - TNodeExt::NotSet) <= Tolerance;
}

TElement* ParentBlock(const TNodeExt& aNode) {
    return AsElementNode(aNode.LayoutValues().FParentBlockNode);
}

// Without a parent block this is the node's own enclosure, and IsNarrowed then answers false.
TEnclosureRecord BlockArea(const TNodeExt& aNode) {
    const TElement* block = ParentBlock(aNode);
    return block != nullptr ? block->ChildrenEncl : aNode.LayoutValues().Enclosure;
}

bool RootHasFloats(const TNodeExt& aNode) {
    const TNodeExt* root = aNode.LayoutValues().FRootNode;
    return root != nullptr && root->HasStatus(NodeStatus::HASFLOATINGCHILDREN);
}

// HandleNode and StartNewLine set the enclosure back to the block's area, so a different width
// means that it was changed for the line in between.
bool IsNarrowed(const TNodeExt& aNode) {
    return std::fabs(aNode.LayoutValues().Enclosure.width - BlockArea(aNode).width) > Tolerance;
}

// The next node in document order after aNode, children first.
TNode* NextInDocument(TNode* aNode) {
    if (aNode->firstChild() != nullptr)
        return aNode->firstChild();
    // Climbs to the nearest ancestor that has a next sibling. The walk is not confined to a
    // subtree: it ends with null only at the end of the document.
    while (aNode != nullptr && aNode->nextSibling() == nullptr)
        aNode = aNode->parentNode();
    return aNode != nullptr ? aNode->nextSibling() : nullptr;
}

// Applies aChange to the boxes of one line, from aFirst up to and including the number
// aLastInternalID. It relies on the numbers rising in document order. Both pieces of a split run
// carry the same number, so the line number is what tells them apart.
template <typename TChange>
void ForLine(TNodeExt* aFirst, int32_t aLastInternalID, int32_t aLineID, TChange&& aChange) {
    for (TNode* node = aFirst; node != nullptr; node = NextInDocument(node)) {
        auto* box = AsNodeExt(node);
        if (box == nullptr || !box->IsHandledNode())
            continue;
        if (box->InternalID > aLastInternalID)
            break;
        if (box->LayoutValues().lineID == aLineID && !box->IsIgnored())
            aChange(box->Layout());
    }
}

// The previous run ends in a word (or does not wrap) and no WBR stands between it and aNode.
bool IsGlued(const TTextNode& aNode, const TNodeExt* aPrevious) {
    const auto* text = AsTextNode(aPrevious);
    if (text == nullptr || aNode.PrevInLineSibling() != text)
        return false;
    if (!Wraps(WhiteSpaceOf(*text)))
        return true;
    const QString& laidOut = text->FTextString;
    // A trimmed run has lost its space from FTextString: "word " is laid out as "word", and only
    // FTrimmedRight still tells that a break is possible after it.
    return !text->FTrimmedRight && !laidOut.isEmpty() && !TTextMeasuring::IsBreakChar(laidOut.back());
}

bool OffersBreak(const TNodeExt* aPrevious) {
    if (aPrevious == nullptr || !Wraps(WhiteSpaceOf(*aPrevious)))
        return false;
    if (const auto* text = AsTextNode(aPrevious))
        return text->FTrimmedRight;
    return aPrevious->Style() != nullptr && aPrevious->Style()->FCo_IsInLineBlock;
}

float MarkerOffset(const TNodeExt& aNode) {
    if (!aNode.HasStatus(NodeStatus::HASLISTITEMPARENT))
        return 0;
    const auto* item = AsElementNode(aNode.ParentListItemNode());
    // The cast yields null when the item's record is of another kind, and the offset is then 0.
    const auto* info = item != nullptr ? dynamic_cast<const TListInfo*>(item->NodeInfo.get()) : nullptr;
    return info != nullptr ? info->x_offset : 0;
}

} // namespace

void TTextLayout::UpdateLineID(TNodeExt* aFirst, int32_t aLastInternalID, int32_t aLineID, float aDelta) {
    ForLine(aFirst, aLastInternalID, aLineID, [aDelta](TNodeLayout& aBox) {
        aBox.top += aDelta;
        // An unset baseline is left alone: with aDelta added, IsNotSet would no longer recognise
        // it and it would pass for a real position.
        if (!IsNotSet(aBox.baseline))
            aBox.baseline += aDelta;
    });
}

// The first box found sets the value, whatever NotSet compares like; a line without boxes answers
// NotSet.
float TTextLayout::LineTop(TNodeExt* aFirst, int32_t aLastInternalID, int32_t aLineID) {
    float top = TNodeExt::NotSet;
    ForLine(aFirst, aLastInternalID, aLineID, [&top](TNodeLayout& aBox) {
        if (IsNotSet(top) || aBox.top < top)
            top = aBox.top;
    });
    return top;
}

// A positive aDelta moves the boxes to the left: 5 takes a box from 100 to 95. LayoutText hands
// this method to the alignment calls.
void TTextLayout::ShiftLine(TNodeExt* aFirst, int32_t aLastInternalID, int32_t aLineID, float aDelta) {
    ForLine(aFirst, aLastInternalID, aLineID, [aDelta](TNodeLayout& aBox) { aBox.left -= aDelta; });
}

void TTextLayout::HandleNode(TTextNode& aNode, TPrevNodeSet& aLine) {
    if (aNode.IsIgnored())
        return;
    TNodeLayout& box = aNode.Layout();
    box.Enclosure = BlockArea(aNode);
    // The box before ended its line, for instance because SplitAt cut it. The new line has to be
    // opened before the line number is copied into the run below.
    if (aLine.PrevSameLineID != nullptr && aLine.PrevSameLineID->HasStatus(NodeStatus::ADDNEWLINE)) {
        aLine.x = box.Enclosure.left;
        aLine.IncLineID(FHost.GetNextLineID(aNode));
        aLine.AddNewLine();
    }
    box.lineID = aLine.LineID;
    // The starting baseline comes from the box before on the line when the in-line parent has none
    // yet, else from the parent, else from the first box of the line, and last from the host.
    // CalculateTextTop may still lower it.
    const auto* parent = AsNodeExt(aNode.parentNode());
    const bool parentOnLine = parent != nullptr && parent->LayoutValues().lineID == box.lineID &&
                              !parent->Style()->FCo_IsCoordSystemOrigin;
    const TNodeExt* previous = aLine.PrevSameLineID;
    if (parentOnLine && IsNotSet(parent->LayoutValues().baseline) && previous != nullptr &&
        previous->LayoutValues().lineID == box.lineID && !IsNotSet(previous->LayoutValues().baseline)) {
        // An in-line parent without a baseline yet (loose mode, an image or inline-block first in
        // it): the line's is that of the box before on the line, which the text then moves down.
        TLineMetrics::GetRealBaseline(*previous, aNode);
    } else if (parentOnLine) {
        box.baseline = parent->LayoutValues().baseline;
    } else if (aLine.FirstSameLineID != nullptr &&
               aLine.FirstSameLineID->LayoutValues().lineID == box.lineID) {
        TLineMetrics::GetRealBaseline(*aLine.FirstSameLineID, aNode);
    } else {
        FHost.GetBaseLine(aNode);
    }
    box.height = box.LineBoxHeight;
    LayoutText(aNode, aLine);
    // Registered only after LayoutText, which may have moved the run to another line; its line
    // number is final from here on.
    FHost.AddLineIDNode(aNode);
    FHost.AddBaseLineNode(aNode);

    if (auto* reference = AsNodeExt(aNode.parentNode());
        reference != nullptr && reference->nodeType() == NodeType::EntityReference) {
        // The reference stands where its character does: an in-line parent whose first or last
        // child it is takes its edges and baseline from it.
        TNodeLayout& place = reference->Layout();
        place.left = box.left;
        place.top = box.top;
        place.width = box.width;
        place.height = box.height;
        place.baseline = box.baseline;
        place.SubSupBaseLineOffset = box.SubSupBaseLineOffset;
    }
    if (aNode.HasStatus(NodeStatus::CLEARED))
        if (TElement* block = ParentBlock(aNode))
            block->SetStatusFlags(NodeStatus::HASCLEAREDCHILDREN, true);
    aLine.SetPrevFirstSameLineID(&aNode);
    // A trimmed space or a break position inside the run ends the hold of an earlier no-break
    // space. The position is sought as for normal white space, whatever value the run itself has.
    if (aNode.FTrimmedRight || TInlinePlacement::BreakPosition(aNode.FShownValue, TextWhiteSpace::Normal) > 0)
        aLine.HasPreviousNBSP = false;
}

TTextLayout::TLineTop TTextLayout::CalculateTextTop(TTextNode& aNode, TPrevNodeSet& aLine) {
    TLineTop result;
    TNodeLayout& box = aNode.Layout();
    // The distance from the run's top row to its baseline row, hence the minus one: leading 2 and
    // ascent 12 give 13, and a baseline of 100 puts the top at 87.
    const float ascent = box.LineBoxUpperExtLeading + box.LineBoxAscent - 1;
    // A text whose line has no baseline yet (its in-line parent's is still unset, as after a
    // character reference in loose mode) starts at the line's top: measured from the unset value
    // it would move the whole line down by it.
    const bool known = !IsNotSet(box.baseline);
    float top = known ? box.baseline - ascent : TNodeExt::NotSet;
    float extra = 0;
    if (FHost.StrictMode() && aNode.HasStatus(NodeStatus::HASSUBSUPPARENT)) {
        // Only the part of the offset that goes beyond the run's own ascent pushes the line top
        // down.
        const float offset = TLineMetrics::RealLineTopOffset(aNode) - ascent;
        if (offset > Tolerance)
            extra = offset;
    }
    float lineTop = 0;
    TInlinePlacement::CalculateLineTop(aNode, aLine, lineTop, FHost.StrictMode());
    lineTop += extra;
    // Adding one gives back the full ascent, without the row taken off above.
    if (FHost.StrictMode())
        lineTop += TLineMetrics::StrutRaise(aNode, ascent + 1);
    if (!known) {
        top = lineTop;
    } else if (lineTop - top > Tolerance) {
        // The run would stick out above the line, so it goes down to the line's top. With baseline
        // 100, ascent 13 and line top 90, the top moves from 87 to 90, Delta is 3 and the baseline
        // becomes 103. LayoutText then moves the earlier boxes of the line by the same 3.
        result.Delta = lineTop - top;
        top = lineTop;
    }
    box.top = top;
    box.baseline = ascent + top;
    result.LeftBottom = TNodeExt::NotSet;
    result.RightBottom = TNodeExt::NotSet;
    // Floats are looked up at the final top, as other floats may stand beside the line at another
    // height.
    if (RootHasFloats(aNode))
        TInlinePlacement::GetFloatMargins(aNode, FHost.Floats(aNode), top, result.LeftFloat,
                                          result.RightFloat, result.LeftBottom, result.RightBottom);
    return result;
}

void TTextLayout::StartNewLine(TTextNode& aNode, TPrevNodeSet& aLine) {
    TNodeLayout& box = aNode.Layout();
    box.Enclosure = BlockArea(aNode);
    aLine.x = box.Enclosure.left;
    aLine.IncLineID(FHost.GetNextLineID(aNode));
    box.lineID = aLine.LineID;
    // With the baseline unset, CalculateTextTop takes the new line's top instead of a position
    // measured from the old line.
    box.baseline = TNodeExt::NotSet;
    box.top = 0;
    aLine.AddNewLine();
    if (StyleInfoOf(aNode).Used.vertical_align.ValueType == AlignCode::Top)
        TLineMetrics::CalculateBaseLineOffset(aNode, aLine);
}

void TTextLayout::LayoutText(TTextNode& aNode, TPrevNodeSet& aLine) {
    TNodeLayout& box = aNode.Layout();
    const uint8_t whiteSpace = WhiteSpaceOf(aNode);
    const bool collapsing = TextWhiteSpace::Collapses(whiteSpace);
    // Inside a marquee the run is not offered for cutting at all and may run past the line's end.
    const bool noWrap = aNode.Style()->Us_HASMARQUEEPARENT;
    const bool firstPass = aNode.ParentIsFirstPass();
    FMeasuring.RefreshText(aNode);
    const TTextInfo* info = box.TextInfo;
    TElement* block = ParentBlock(aNode);

    float indent = 0;
    float marker = 0;
    // Indent and marker are taken once, by the first run of the first line. Unlike the gap, they
    // are kept when the run moves down and count again in the next round.
    if (aLine.FirstLine) {
        if (block != nullptr) {
            block->SetStatusFlags(NodeStatus::FIRSTNODEFOUND, true);
            indent = StyleInfoOf(*block).Used.text_indent.Value;
        }
        marker = MarkerOffset(aNode);
        aNode.SetStatusFlags(NodeStatus::ADDINDENT, true);
        aLine.FirstLine = false;
    }

    float gap = 0;
    bool dropLead = false;
    const auto* previousText = AsTextNode(aLine.PrevSameLineID);
    // The previous run gave up its trailing space as if it ended the line, but this run follows
    // it. The space comes back as a gap, as wide as in the previous run's font, and this run's
    // leading space is dropped: "foo " and " bar" show one space between them.
    if (previousText != nullptr && TextWhiteSpace::Collapses(WhiteSpaceOf(*previousText)) &&
        previousText->FTrimmedRight && !aNode.FIsSpace && info != nullptr) {
        gap = previousText->LayoutValues().TextInfo != nullptr
                  ? previousText->LayoutValues().TextInfo->SpaceWidth
                  : info->SpaceWidth;
        dropLead = true;
    }
    if (aLine.FirstInlinePos)
        dropLead = true;

    float previousTop = TNodeExt::NotSet;
    QString text;
    bool leadTrimmed = false;
    bool broke = false;
    bool emptyOnLine = false;
    float delta = 0;
    bool firstOnLine = false;
    float offset = 0;
    while (true) {
        // Each round starts from the untrimmed string, as a run that moved to a new line may lose
        // a leading space it kept before.
        text = aNode.FTextString;
        leadTrimmed = false;
        if (dropLead && collapsing && !aNode.FIsSpace) {
            leadTrimmed = text.startsWith(u' ');
            text = TextWhiteSpace::TrimmedLeft(text);
        }
        if (text.isEmpty()) {
            aNode.FTrimmedRight = false;
        } else if (collapsing && text.endsWith(u' ')) {
            text = TextWhiteSpace::TrimmedRight(text);
            aNode.FTrimmedRight = true;
        }
        // A last space that is trimmed to nothing must not push down the boxes already on the
        // line; the shift after the loop is skipped for it.
        emptyOnLine = aNode.FLastInlineSpace && text.isEmpty();

        const TLineTop lineTop = CalculateTextTop(aNode, aLine);
        delta = lineTop.Delta;
        firstOnLine = false;
        if (aLine.FirstInlinePos) {
            aLine.FirstInlinePos = false;
            firstOnLine = true;
            // Tested after CalculateTextTop, which looks up the floats beside the line. The
            // position only moves right here, up to the enclosure's edge.
            if (box.Enclosure.left - aLine.x > Tolerance)
                aLine.x = box.Enclosure.left;
        }
        offset = marker + indent + gap + box.ParentLeftWidth;
        // A further round does not add this twice, because StartNewLine puts x back to the left
        // edge.
        aLine.x += offset;
        box.left = aLine.x;
        // The last move did not change the height, so another one would meet the same room. The
        // run then stays here even if it does not fit, which keeps the loop from going on for
        // ever.
        const bool lastPass = std::fabs(box.top - previousTop) <= Tolerance;

        TBreakOutcome outcome;
        // During the parent's first pass only pre runs are examined, which are cut at line ends
        // and not by width. A normal run of white space is left whole in either pass.
        const bool cuts = !noWrap && (whiteSpace == TextWhiteSpace::Pre || !firstPass) &&
                          !(whiteSpace == TextWhiteSpace::Normal && aNode.FIsSpace);
        if (cuts) {
            TBreakContext context;
            context.Value = aNode.FShownValue;
            context.WhiteSpace = whiteSpace;
            const TNodeExt& alignNode = block != nullptr ? static_cast<const TNodeExt&>(*block) : aNode;
            TInlinePlacement::GetLineSpaceLeft(aNode, alignNode, aLine, context.Available, firstOnLine,
                                               offset);
            context.ParentRightWidth = box.ParentRightWidth;
            float run = 0;
            const bool runWraps = TInlinePlacement::GetNoBreakRunWidth(aNode, run);
            (void)runWraps;
            context.FollowingRun = run;
            context.TotalWidth = aNode.FPreCalcTotalWidth;
            context.SpaceWidth = info != nullptr ? info->SpaceWidth : 0;
            context.AvgCharWidth = info != nullptr ? info->AvgCharWidth : 0;
            context.LeadDropped = leadTrimmed;
            context.TrimmedRight = aNode.FTrimmedRight;
            context.IsSpace = aNode.FIsSpace;
            context.HasPreviousNBSP = aLine.HasPreviousNBSP;
            // A BR leaves itself as the lowest box of the line it ended: the new line is still empty.
            context.LineEmpty = aLine.PrevSameLineIDMaxBottom == nullptr ||
                                aLine.PrevSameLineIDMaxBottom->LayoutValues().lineID != aLine.LineID;
            context.Narrowed = IsNarrowed(aNode);
            context.PreviousGlued = IsGlued(aNode, aLine.PrevSameLineID);
            const auto* reference = AsNodeExt(aNode.parentNode());
            context.KeptByNoBreakSpace =
                reference != nullptr && reference->nodeType() == NodeType::EntityReference &&
                aNode.nodeValue() == QStringLiteral("\u00A0") &&
                (context.PreviousGlued || AsElementNode(aLine.PrevSameLineID) != nullptr);
            context.PreviousOffersBreak = OffersBreak(aLine.PrevSameLineID);
            context.FloatsMayPush =
                RootHasFloats(aNode) && context.Narrowed && !aLine.HasPreviousNBSP && run > Tolerance;
            // The callback refers to aNode and measures prefixes as text of this run; it is used
            // only within this round.
            const TTextBreaking breaking(
                context, [this, &aNode](QStringView aText) { return FMeasuring.Width(aNode, aText); });
            // BreakPre and BreakNoWrap judge by the context alone, while the other two work on the
            // text as trimmed in this round.
            switch (whiteSpace) {
            case TextWhiteSpace::Pre:
                outcome = breaking.BreakPre();
                break;
            case TextWhiteSpace::Nowrap:
                outcome = breaking.BreakNoWrap();
                break;
            case TextWhiteSpace::PreWrap:
            case TextWhiteSpace::PreLine:
                outcome = breaking.BreakPreWrap(text);
                break;
            default:
                outcome = breaking.BreakNormal(text);
                break;
            }
        }
        if (outcome.Result) {
            broke = true;
            // With -1 the run ends its line uncut, and no second node is made.
            if (outcome.SplitAt >= 0)
                SplitAt(aNode, outcome.SplitAt);
            if (outcome.AddNewLine)
                aNode.SetStatusFlags(NodeStatus::ADDNEWLINE, true);
            // SplitAt has rebuilt FTextString for the shorter run, so the text is taken from it
            // again. Pre-wrap keeps its spaces; otherwise "foo " becomes "foo", and FTrimmedRight
            // remembers the space. The leading space goes only if this round had dropped it.
            if (whiteSpace == TextWhiteSpace::PreWrap) {
                text = aNode.FTextString;
            } else {
                aNode.FTrimmedRight = aNode.FTextString.endsWith(u' ');
                text = leadTrimmed ? TextWhiteSpace::Trimmed(aNode.FTextString)
                                   : TextWhiteSpace::TrimmedRight(aNode.FTextString);
            }
        }
        if (!outcome.MoveWhole || lastPass)
            break;

        if (firstOnLine && RootHasFloats(aNode) && IsNarrowed(aNode)) {
            // The next try starts below the float that ends first: the line may fit there.
            TNodeExt* below = lineTop.LeftFloat;
            // The float with the higher bottom edge is chosen: if the left one ends at 80 and the
            // right one at 60, the right one. When the two are level, the left one stays.
            if (lineTop.RightFloat != nullptr &&
                (below == nullptr || lineTop.LeftBottom - lineTop.RightBottom > Tolerance))
                below = lineTop.RightFloat;
            if (below != nullptr) {
                aLine.PrevSameLineIDMaxBottom = nullptr;
                aLine.SameLineFloat = below;
            }
        }
        // Saved before StartNewLine, which sets the top to 0; the next round compares its own top
        // with this one.
        previousTop = box.top;
        StartNewLine(aNode, aLine);
        // The gap stood between two runs of the old line. At the start of a line both it and the
        // run's leading space fall away.
        gap = 0;
        dropLead = true;
    }

    // The run already stands at the lowered top, so the shift stops at the number before its own.
    if (!emptyOnLine && delta > Tolerance && aLine.FirstSameLineID != nullptr)
        UpdateLineID(aLine.FirstSameLineID, aNode.InternalID - 1, box.lineID, delta);
    // The gap is zeroed when the run moves down, so the space is restored only where both runs
    // remained on one line.
    if (!aNode.FIsSpace && aLine.PrevSameLineID != nullptr && gap > Tolerance) {
        float added = 0;
        TInlinePlacement::RestoreTrimmedSpace(aNode, nullptr, added, 0);
    }
    // After a cut this is the width of the kept part, as SplitAt has measured it anew. A leading
    // space that was not dropped is added below: a total of 30 and a space of 4 give 34.
    box.width = aNode.FPreCalcTotalWidth;
    if (collapsing && !aNode.FIsSpace && info != nullptr) {
        if (!broke && !aNode.FTrimmedRight && aNode.FTextString.endsWith(u' '))
            box.width += info->SpaceWidth;
        if (!leadTrimmed && aNode.FTextString.startsWith(u' '))
            box.width += info->SpaceWidth;
    }
    // Stored only now: the rounds start from the untrimmed string and the width tests above look
    // for its outer spaces.
    aNode.FTextString = text;
    if (!aNode.HasStatus(NodeStatus::FIRST_PASS) && block != nullptr) {
        // Leaves marker, indent and gap, without the left edge of the in-line parent.
        const float alignOffset = offset - box.ParentLeftWidth;
        if (block->Style()->Us_IsCenterAlignedText)
            TInlinePlacement::AlignLineCenter(aNode, aLine, firstOnLine, alignOffset, ShiftLine);
        else if (block->Style()->Us_IsRightAlignedText)
            TInlinePlacement::AlignLineRight(aNode, aLine, firstOnLine, alignOffset, ShiftLine);
    }
    aLine.x += box.width + box.ParentRightWidth;
}

TTextNode* TTextLayout::SplitAt(TTextNode& aNode, qsizetype aShownOffset) {
    const uint8_t whiteSpace = WhiteSpaceOf(aNode);
    // The offset counts shown characters, but the node is cut in its raw value. With collapsing,
    // "a  b" shows as "a b", so the end at shown offset 3 is offset 4 in the value.
    const qsizetype offset =
        TextWhiteSpace::ValueOffset(aNode.nodeValue(), whiteSpace, aShownOffset, aNode.FTabColumn);
    TTextNode* rest = aNode.splitText(offset);
    if (rest == nullptr)
        return nullptr;
    *rest->Style() = *aNode.Style();
    // The rest did not exist when PrepareContent ran, so the styles, font and line metrics it
    // would have received there are copied from the first piece.
    const TElementStyleInfo& from = StyleInfoOf(aNode);
    TElementStyleInfo& to = StyleInfoOf(*rest);
    to.SetSharedSpecified(from.Specified());
    to.Computed = from.Computed;
    to.Used = from.Used;
    to.Actual = from.Actual;

    const TNodeLayout& own = aNode.LayoutValues();
    TNodeLayout& box = rest->Layout();
    box.LineBoxMinAscent = own.LineBoxMinAscent;
    box.LineBoxMinDescent = own.LineBoxMinDescent;
    box.LineBoxMinUpperExtLeading = own.LineBoxMinUpperExtLeading;
    box.LineBoxMinLowerExtLeading = own.LineBoxMinLowerExtLeading;
    box.FParentBlockNode = own.FParentBlockNode;
    box.FRootNode = own.FRootNode;
    box.height = own.height;
    box.TextInfo = own.TextInfo;
    box.HalfLeading = own.HalfLeading;
    box.LineBoxHeight = own.LineBoxHeight;
    box.LineBoxAscent = own.LineBoxAscent;
    box.LineBoxDescent = own.LineBoxDescent;
    box.LineBoxUpperExtLeading = own.LineBoxUpperExtLeading;
    box.LineBoxLowerExtLeading = own.LineBoxLowerExtLeading;
    box.BaseLineOffset = own.BaseLineOffset;
    box.SubSupBaseLineOffset = own.SubSupBaseLineOffset;
    // The in-line parent's left edge stays with the first piece and its right edge goes to the
    // last. With 5 on either side, the first piece has 5 and 0 and the rest 0 and 5. The right
    // width must be copied before the first piece's is cleared, because own refers to that same
    // layout.
    box.ParentLeftWidth = 0;
    box.ParentRightWidth = own.ParentRightWidth;
    aNode.Layout().ParentRightWidth = 0;
    // Only these flags pass to the rest. ADDNEWLINE is not among them, or the rest would end its
    // own line as well.
    constexpr uint32_t inherited = NodeStatus::HASDOUBLEPASSPARENT | NodeStatus::HASLISTITEMPARENT |
                                   NodeStatus::HASSUBSUPPARENT | NodeStatus::ISCLIPPED |
                                   NodeStatus::SINGLE_PASS | NodeStatus::FIRST_PASS | NodeStatus::SECOND_PASS;
    rest->Status = (rest->Status & ~inherited) | (aNode.Status & inherited);
    rest->InternalID = aNode.InternalID; // both pieces keep the number of the run they came from
    rest->FPreCalcPartialWidth = 0;
    rest->FPreCalcTotalWidth = 0;
    aNode.FPreCalcPartialWidth = 0;
    aNode.FPreCalcTotalWidth = 0;

    // The next run given to HandleNode finds this flag on the piece before it and opens a new
    // line.
    aNode.SetStatusFlags(NodeStatus::ADDNEWLINE, true);
    // Either piece may now be white space only, even though the whole run was not.
    aNode.FIsSpace = TextWhiteSpace::IsSpaceOnly(aNode.nodeValue());
    rest->FIsSpace = TextWhiteSpace::IsSpaceOnly(rest->nodeValue());
    // A run is split where a line ends: the rest starts the next line.
    rest->FTabColumn = 0;
    TTextMeasuring::UpdateTextString(aNode);
    TTextMeasuring::UpdateTextString(*rest);

    // The old neighbour is read before the link is overwritten; the chain then runs from the first
    // piece to the rest and on to that neighbour.
    TNodeExt* next = own.FNextInLinePosSibling;
    aNode.Layout().FNextInLinePosSibling = rest;
    box.FPrevInLinePosSibling = &aNode;
    box.FNextInLinePosSibling = next;
    if (next != nullptr)
        next->Layout().FPrevInLinePosSibling = rest;

    FMeasuring.SetPreCalcWidth(*rest);
    // Both widths, not only the total: a relayout joins the parts again, and the text before the
    // run measures its unbreakable run with this first part's width before the run is laid out.
    FMeasuring.SetPreCalcWidth(aNode);
    return rest;
}
