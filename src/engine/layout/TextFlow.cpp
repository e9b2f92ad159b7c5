/*
 * Connects text layout, text measuring and in-line boxes to the flow that the layout workers call.
 * PrepareContent has to run before any line is laid out, as it supplies the styles, fonts and
 * widths the line handlers read. The handlers then pass each node with the shared line state aLine
 * to FText or FBoxes, which call back through the private host methods. Those methods find the
 * line records through the node's coordinate origin; where there is no record, a lookup gives a
 * neutral value and a registration does nothing.
 */
#include "engine/layout/TextFlow.h"

#include <limits>

#include "engine/css/UsedStyleCalculator.h"
#include "engine/layout/BreakInfo.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/NodeCasts.h"
#include "engine/layout/OriginLines.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"

void TTextFlow::PrepareContent(TNode& aRoot, const TUsedStyleCalculator& aUsed) {
    // An ignored node is passed over with its whole subtree. The used values come first, then the
    // font, then the widths measured with it. aRoot itself gets nothing here, only what lies below
    // it.
    for (TNode* child = aRoot.firstChild(); child != nullptr; child = child->nextSibling()) {
        auto* node = AsNodeExt(child);
        if (node == nullptr || node->IsIgnored())
            continue;
        if (auto* text = AsTextNode(node)) {
            aUsed.Us_CopyStyle(*text);
            FMeasuring.PrepareText(*text, FFonts, FStrictMode);
            FMeasuring.SetPreCalcWidth(*text);
            continue;
        }
        TLineMetrics::GetTextNodeMetrics(*node, FFonts, FMeasuring.Measurer(), FStrictMode);
        PrepareContent(*child, aUsed);
    }
}

void TTextFlow::SetInlineLeft(TElement& aNode, TPrevNodeSet& aLine) {
    FBoxes.SetInlineLeft(aNode, aLine);
}

void TTextFlow::SetBaseLineOffset(TElement& aNode, TPrevNodeSet& aLine) {
    FBoxes.SetBaseLineOffset(aNode, aLine);
}

void TTextFlow::LayoutInlineBlockLine(TElement& aNode, TPrevNodeSet& aLine) {
    FBoxes.LayoutInlineBlockLine(aNode, aLine);
}

void TTextFlow::HandleCharacterNode(TNodeExt& aNode, TPrevNodeSet& aLine) {
    if (auto* text = AsTextNode(&aNode)) {
        FText.HandleNode(*text, aLine);
        return;
    }
    if (aNode.nodeType() != NodeType::EntityReference) {
        TInlineFlow::HandleCharacterNode(aNode, aLine);
        return;
    }
    // A character reference's character is its text child, laid out in the line like any run; the
    // reference takes the line its character went to (the text layout gives it its place). It is on
    // no line before, or its character would take the reference's unset baseline for a parent's.
    for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
        auto* text = AsTextNode(child);
        // LayoutText reads the run's style, so a child that has none cannot be laid out.
        if (text == nullptr || text->IsIgnored() || text->Style() == nullptr)
            continue;
        FText.HandleNode(*text, aLine);
        // Read after HandleNode, which may have moved the run to a new line. If the run was cut
        // there, the rest is its next sibling and the loop reaches it too, so the line of the last
        // part stands.
        aNode.Layout().lineID = text->LayoutValues().lineID;
    }
}

void TTextFlow::HandleLineBreak(TElement& aNode, TPrevNodeSet& aLine) {
    if (aNode.TagNumber() == HtmlTag::BR) {
        // SetClearedFloatBottom gets NotSet when HandleBreak leaves the value untouched.
        float clearedBottom = TNodeExt::NotSet;
        FBoxes.HandleBreak(aNode, aLine, clearedBottom);
        SetClearedFloatBottom(aNode, clearedBottom);
    } else {
        FBoxes.HandleWordBreak(aNode, aLine);
    }
}

// A node that is not text gives the default summary.
TMinWidthSummary TTextFlow::TextMinWidth(const TNodeExt& aNode) {
    const TTextNode* text = AsTextNode(&aNode);
    if (text == nullptr)
        return {};
    const TTextMinWidth m = FMeasuring.GetMinWidth(*text);
    TMinWidthSummary s;
    s.FirstWidth = m.FirstWidth;
    s.MaxWidth = m.MaxWidth;
    s.LastWidth = m.LastWidth;
    s.MaxIsFirst = m.MaxIsFirst;
    s.MaxIsLast = m.MaxIsLast;
    s.HasBreakChar = m.HasBreakChar;
    s.FirstBreakChar = m.FirstBreakChar;
    s.LastBreakChar = m.LastBreakChar;
    return s;
}

int32_t TTextFlow::GetNextLineID(TNodeExt& aNode) {
    const TCoordOrigInfo* info = RootOrigInfoOf(aNode, true);
    return info != nullptr ? info->GetNextLineID() : 0;
}

void TTextFlow::AddLineIDNode(TNodeExt& aNode) {
    if (TCoordOrigInfo* info = RootOrigInfoOf(aNode, true))
        info->AddLineIDNode(&aNode);
}

void TTextFlow::AddBaseLineNode(TNodeExt& aNode) {
    if (TCoordOrigInfo* info = RootOrigInfoOf(aNode, true))
        info->AddBaseLineNode(&aNode);
}

// NotSet tells CalculateTextTop that the line has no baseline yet, and the run then starts at the
// line's top.
void TTextFlow::GetBaseLine(TNodeExt& aNode) {
    if (const TCoordOrigInfo* info = RootOrigInfoOf(aNode))
        info->GetBaseLine(aNode);
    else
        aNode.Layout().baseline = TNodeExt::NotSet;
}

const TInlinePlacement::TMarginNodeSearch* TTextFlow::Floats(TNodeExt& aNode) {
    return RootOrigInfoOf(aNode);
}

// The two flags admit left and right floats: aClear 2 gives true and false, 3 gives false and
// true, and another value admits both sides.
TNodeExt* TTextFlow::LowestFloat(TNodeExt& aNode, uint8_t aClear) {
    const TCoordOrigInfo* info = RootOrigInfoOf(aNode);
    if (info == nullptr)
        return nullptr;
    constexpr uint8_t ClearLeft = 2;
    constexpr uint8_t ClearRight = 3;
    return info->SearchFloatingNode(std::numeric_limits<int32_t>::max(), aClear != ClearRight,
                                    aClear != ClearLeft);
}

// Asks the record of aOrigin itself, whereas the other lookups go from a node to the record of its
// root.
TNodeExt* TTextFlow::LastLineNode(TNodeExt& aOrigin) {
    const TCoordOrigInfo* info = CoordOrigInfoOf(&aOrigin);
    return info != nullptr ? info->GetLastNode() : nullptr;
}
