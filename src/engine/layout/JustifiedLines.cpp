#include "engine/layout/JustifiedLines.h"

#include <vector>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/layout/BoxEdges.h"
#include "engine/layout/NodeCasts.h"
#include "engine/parser/Element.h"
#include "engine/parser/HtmlTag.h"
#include "engine/parser/TextNode.h"
#include "engine/parser/TextWhiteSpace.h"

namespace {

constexpr uint8_t DirectionLtr = 1;
constexpr float Room = 0.01f;

// A box on one of the block's lines, or what ends a line by force (a BR, a block), and how far
// justifying moved it and widened it.
struct TLineBox {
    TNodeExt* Node;
    bool Break;
    float Shift = 0;
    float Wider = 0;
};

// An in-line element and the boxes it holds, [First, End) of the list.
struct TSpan {
    TNodeExt* Element;
    std::size_t First;
    std::size_t End;
};

// The boxes of aBlock's own lines in document order: runs, atomic boxes, and BRs and the blocks
// inside it as the ends of lines; floats and positioned boxes stand on no line.
void CollectLineBoxes(TNode& aParent, const TElement& aBlock, std::vector<TLineBox>& aBoxes,
                      std::vector<TSpan>& aSpans) {
    for (TNode* child = aParent.firstChild(); child != nullptr; child = child->nextSibling()) {
        TNodeExt* node = AsNodeExt(child);
        if (node == nullptr || node->IsIgnored() || node->Style() == nullptr || !node->HasLayout())
            continue;
        if (child->nodeType() == NodeType::Text) {
            if (node->LayoutValues().FParentBlockNode == &aBlock)
                aBoxes.push_back({node, false, 0, 0});
            continue;
        }
        const TElement* element = AsElementNode(node);
        if (element == nullptr)
            continue;
        const TStyle& style = *node->Style();
        if (BoxEdges::IsAbsoluteOrFixed(*node) || BoxEdges::IsFloating(*node))
            continue;
        if (element->TagNumber() == HtmlTag::BR) {
            aBoxes.push_back({node, true, 0, 0});
            continue;
        }
        if (style.FCo_IsInLineBlock || style.Us_VOIDINLINE) {
            if (node->LayoutValues().FParentBlockNode == &aBlock)
                aBoxes.push_back({node, false, 0, 0});
            continue;
        }
        if (!style.FCo_IsInLineModifier) {
            // A block inside ends the line before it, as a break does.
            aBoxes.push_back({node, true, 0, 0});
            continue;
        }
        if (node->HandledChildren()) {
            const std::size_t first = aBoxes.size();
            CollectLineBoxes(*node, aBlock, aBoxes, aSpans);
            aSpans.push_back({node, first, aBoxes.size()});
        }
    }
}

// The spaces of a run that widen: those between its words, and a last one that a later box on
// the line follows.
qsizetype WideningSpaces(const TTextNode& aRun, bool aFirstOnLine, bool aLastOnLine) {
    const QString& text = aRun.FTextString;
    qsizetype from = 0;
    qsizetype to = text.size();
    if (aFirstOnLine)
        while (from < to && text.at(from) == u' ')
            ++from;
    if (aLastOnLine)
        while (to > from && text.at(to - 1) == u' ')
            --to;
    return QStringView(text).mid(from, to - from).count(u' ');
}

void JustifyLine(std::vector<TLineBox>& aBoxes, std::size_t aFirst, std::size_t aEnd) {
    std::vector<qsizetype> spaces(aEnd - aFirst, 0);
    qsizetype total = 0;
    for (std::size_t i = aFirst; i < aEnd; ++i) {
        const auto* run = AsTextNode(aBoxes[i].Node);
        if (run == nullptr)
            continue;
        if (StyleInfoOf(*run).Computed.white_space != TextWhiteSpace::Normal)
            return;
        spaces[i - aFirst] = WideningSpaces(*run, i == aFirst, i + 1 == aEnd);
        total += spaces[i - aFirst];
    }
    if (total == 0)
        return;
    const TNodeLayout& last = aBoxes[aEnd - 1].Node->LayoutValues();
    const float right = last.Enclosure.left + last.Enclosure.width;
    const float free = right - (last.left + last.width + last.ParentRightWidth);
    if (free <= Room)
        return;
    const float perSpace = free / static_cast<float>(total);
    float shift = 0;
    for (std::size_t i = aFirst; i < aEnd; ++i) {
        TLineBox& entry = aBoxes[i];
        TNodeLayout& box = entry.Node->Layout();
        box.left += shift;
        entry.Shift = shift;
        if (auto* run = AsTextNode(entry.Node); run != nullptr && spaces[i - aFirst] > 0) {
            entry.Wider = perSpace * static_cast<float>(spaces[i - aFirst]);
            run->FWordSpacing = perSpace;
            box.width += entry.Wider;
            shift += entry.Wider;
        }
    }
}

// An in-line element's box is that of its first line: it moves with its first box there and
// widens with the boxes it holds on that line.
void MoveSpan(const std::vector<TLineBox>& aBoxes, const TSpan& aSpan) {
    std::size_t first = aSpan.First;
    while (first < aSpan.End && aBoxes[first].Break)
        ++first;
    if (first == aSpan.End)
        return;
    const int32_t line = aBoxes[first].Node->LayoutValues().lineID;
    std::size_t last = first;
    while (last + 1 < aSpan.End && !aBoxes[last + 1].Break &&
           aBoxes[last + 1].Node->LayoutValues().lineID == line)
        ++last;
    TNodeLayout& box = aSpan.Element->Layout();
    box.left += aBoxes[first].Shift;
    box.width += aBoxes[last].Shift + aBoxes[last].Wider - aBoxes[first].Shift;
}

} // namespace

void TJustifiedLines::Justify(TElement& aBlock) {
    const TElementStyleInfo& info = StyleInfoOf(aBlock);
    if (info.Used.text_align != AlignCode::Justify || info.Computed.direction != DirectionLtr)
        return;
    std::vector<TLineBox> boxes;
    std::vector<TSpan> spans;
    CollectLineBoxes(aBlock, aBlock, boxes, spans);
    // Lines by their numbers; the block's last line and one a break ends stay as they are.
    std::size_t first = 0;
    while (first < boxes.size()) {
        if (boxes[first].Break) {
            ++first;
            continue;
        }
        const int32_t line = boxes[first].Node->LayoutValues().lineID;
        std::size_t end = first;
        while (end < boxes.size() && !boxes[end].Break && boxes[end].Node->LayoutValues().lineID == line)
            ++end;
        const bool broken = end < boxes.size() && boxes[end].Break;
        if (end < boxes.size() && !broken)
            JustifyLine(boxes, first, end);
        first = end;
    }
    for (const TSpan& span : spans)
        MoveSpan(boxes, span);
}
