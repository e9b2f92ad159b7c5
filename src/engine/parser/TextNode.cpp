#include "engine/parser/TextNode.h"

#include <algorithm>
#include <memory>

#include "engine/dom/Style.h"
#include "engine/parser/TextWhiteSpace.h"

TWalkStep TTextNode::RemoveAllCRLFTABSingleNode(uint8_t aWhiteSpace, uint8_t& /*aChildWhiteSpace*/) {
    FIsSpace = TextWhiteSpace::IsSpaceOnly(nodeValue());
    const auto* parent = dynamic_cast<const TNodeExt*>(parentNode());
    if (FIsSpace && parent != nullptr && parent->Style() != nullptr) {
        const TStyle& style = *parent->Style();
        const bool edge = parent->firstChild() == this || parent->lastChild() == this;
        if (edge && (style.Sp_IsBlockNode || style.Sp_IsTableCell || style.Sp_IsTableCaption)) {
            Style()->FSp_Ignore = true;
            UnlinkInLine();
        }
    }
    SetNodeValue(TextWhiteSpace::Rewrite(nodeValue(), aWhiteSpace));
    FShownValue = nodeValue();
    FTextString = TextWhiteSpace::LaidOutText(FShownValue, aWhiteSpace);
    return TWalkStep::Skip;
}

TTextNode* TTextNode::splitText(qsizetype aOffset) {
    TNode* parent = parentNode();
    if (parent == nullptr)
        return nullptr;
    const qsizetype offset = std::clamp<qsizetype>(aOffset, 0, nodeValue().size());
    auto rest = std::make_unique<TTextNode>(ownerDocument(), nodeValue().mid(offset));
    SetNodeValue(nodeValue().left(offset));
    return static_cast<TTextNode*>(parent->insertBefore(std::move(rest), nextSibling()));
}

void TTextNode::UnlinkInLine() {
    if (!HasLayout())
        return;
    TNodeLayout& box = Layout();
    TNodeExt* previous = box.FPrevInLinePosSibling;
    TNodeExt* next = box.FNextInLinePosSibling;
    if (previous != nullptr)
        previous->Layout().FNextInLinePosSibling = next;
    if (next != nullptr)
        next->Layout().FPrevInLinePosSibling = previous;
    box.FPrevInLinePosSibling = nullptr;
    box.FNextInLinePosSibling = nullptr;
}

void TTextNode::Initialize2ndPass() {
    TCharacterData::Initialize2ndPass();
    if (InternalID >= 0) {
        while (auto* piece = dynamic_cast<TTextNode*>(nextSibling())) {
            if (piece->InternalID != InternalID)
                break;
            SetNodeValue(nodeValue() + piece->nodeValue());
            piece->UnlinkInLine();
            const std::unique_ptr<TNode> removed = parentNode()->removeChild(piece);
        }
    }
    FTrimmedRight = false;
}

TWalkStep TTextNode::SelectRulesSingleNode(TNode*& aPrevInlinePosNode) {
    if (IsIgnored())
        return TWalkStep::Skip;
    auto* previous = dynamic_cast<TNodeExt*>(aPrevInlinePosNode);
    Layout().FPrevInLinePosSibling = previous;
    if (previous != nullptr)
        previous->Layout().FNextInLinePosSibling = this;
    aPrevInlinePosNode = this;
    return TWalkStep::Skip;
}
