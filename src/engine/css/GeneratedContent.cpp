/*
 * Builds the elements that stand for ::before and ::after content and the header block of a
 * printed page, and removes them again. A generated element is first put into the tree, then gets
 * its own style record from the rules, then its display, and last its text or image child. That
 * order matters, because the specified stage reads the node's parent and the display depends on
 * the merged content value. The print block skips the rules and writes its record by hand.
 */
#include "engine/css/GeneratedContent.h"

#include <memory>

#include "core/UITextSource.h"
#include "engine/css/AutoElement.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/MessageHeaders.h"
#include "engine/css/NodeStyleCalculator.h"
#include "engine/css/RuleSearchManager.h"
#include "engine/css/UserAgentRules.h"
#include "engine/dom/Style.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/TextNode.h"

// Content is tested first, so a rule without a content value gives none whatever display it asks
// for. Example: a display of 10 (table cell) becomes 2 under an in-line parent and 1 under a block
// parent.
uint8_t GeneratedNodeDisplay(uint8_t aContentType, uint8_t aDisplay, const TStyle& aParent) {
    constexpr uint8_t Unset = 0;
    constexpr uint8_t Block = 1;
    constexpr uint8_t Inline = 2;
    constexpr uint8_t InlineBlock = 12;
    constexpr uint8_t None = 18;
    if (aContentType == 0)
        return None;
    // An unset display is passed on as 0 rather than turned into 2 here; the computed stage treats
    // 0 as in-line.
    const bool specifiedInline = aDisplay == Unset || aDisplay == Inline;
    if (aDisplay == None || specifiedInline)
        return aDisplay;
    // This comes before the block test, so even a block display turns in-line inside an in-line
    // parent.
    if (aParent.Sp_IsInlineNode)
        return Inline;
    if (aParent.Sp_IsBlockNode && aDisplay != Block && aDisplay != InlineBlock)
        return Block;
    // Reached for block and in-line-block under a block parent, and for a parent that is neither
    // in-line nor block.
    return aDisplay;
}

TNodeExt*
TGeneratedContent::GenerateAutoBeforeNode(TNodeExt& aElement,
                                          const std::vector<TSelectedRule>& SelectedRulesList) const {
    return Generate(aElement, SelectedRulesList, true);
}

TNodeExt*
TGeneratedContent::GenerateAutoAfterNode(TNodeExt& aElement,
                                         const std::vector<TSelectedRule>& SelectedRulesList) const {
    return Generate(aElement, SelectedRulesList, false);
}

TNodeExt* TGeneratedContent::Generate(TNodeExt& aElement, const std::vector<TSelectedRule>& aSelected,
                                      bool aBefore) const {
    // A document has no owner document, so when aElement is the document itself it serves as the
    // owner.
    TNode* document = aElement.ownerDocument() != nullptr ? aElement.ownerDocument() : &aElement;
    auto created = std::make_unique<TAUTO_Element>(document);
    created->FIsBefore = aBefore;
    created->FIsAfter = !aBefore;
    // The record belongs to the new element alone, so merging rules into it cannot change a record
    // that other elements use. The reference outlives the move below, which hands over the pointer
    // and not the element.
    TSpecifiedStyleData& record = StyleInfoOf(*created).CreateSelfManagedStyle();
    // The node goes in before it is styled, since inherited values and the flex item test look at
    // its parent. With no children yet, firstChild() is null and the node becomes the only child.
    auto* node =
        static_cast<TAUTO_Element*>(aBefore ? aElement.insertBefore(std::move(created), aElement.firstChild())
                                            : aElement.appendChild(std::move(created)));
    node->CopyNodeInfo();
    if (aBefore)
        FRules.MergeBeforeRules(aSelected, record);
    else
        FRules.MergeAfterRules(aSelected, record);
    // Needs the merged content kind and the parent's specified flags, so aElement must already
    // have a style. The result has to be in the record before the calculator reads it on the next
    // line.
    record.display = GeneratedNodeDisplay(record.content.ValueType, record.display, *aElement.Style());
    FCalculator.Sp_SetAllProperties(*node);
    switch (record.content.ValueType) {
    case ContentKind::String:
    case ContentKind::OpenQuote:
    case ContentKind::CloseQuote:
        node->appendChild(std::make_unique<TTextNode>(document, record.content.Value));
        break;
    case ContentKind::Url:
        // The IMG asks for its image at once; it is matched against no rule, so only its request
        // comes of reading its attributes.
        if (auto* owner = dynamic_cast<TDocumentProcessor*>(document)) {
            // Only a document processor can create the IMG; under any other document the generated
            // element stays without a child.
            TNode* image = node->appendChild(owner->CreateElement(HtmlTag::IMG, QStringLiteral("img")));
            if (auto* element = dynamic_cast<TElement*>(image)) {
                // The source has to be set before ReadAttributes, which is what makes the request.
                element->setAttribute(QStringLiteral("src"), record.content.Value);
                TUserAgentRules rules(FRules);
                element->ReadAttributes(rules);
            }
        }
        break;
    // Other kinds add no child, but the element stays in the tree and is returned.
    default:
        break;
    }
    return node;
}

TNodeExt* TGeneratedContent::GeneratePrintAutoBeforeNode(TNodeExt& aBody,
                                                         const TMessageHeaders& aHeaders) const {
    // The labels' numbers among the interface texts.
    constexpr int32_t TextFrom = 92;
    constexpr int32_t TextTo = 95;
    constexpr int32_t TextSubject = 98;
    constexpr int32_t TextDate = 99;
    constexpr int32_t TextNewsgroup = 100;
    constexpr uint8_t Inline = 2;
    TNode* document = aBody.ownerDocument() != nullptr ? aBody.ownerDocument() : &aBody;
    auto* owner = dynamic_cast<TDocumentProcessor*>(document);
    auto created = std::make_unique<TAUTO_Element>(document);
    created->FIsBefore = true;
    TSpecifiedStyleData& record = StyleInfoOf(*created).CreateSelfManagedStyle();
    auto* node = static_cast<TAUTO_Element*>(aBody.insertBefore(std::move(created), aBody.firstChild()));
    node->CopyNodeInfo();
    // No rules are merged for this block, so display and content are set directly. The String kind
    // with an empty value marks it as having content, while the visible text comes from the
    // children added below.
    record.display = Inline;
    record.content.ValueType = ContentKind::String;
    record.content.Value.clear();
    FCalculator.Sp_SetAllProperties(*node);
    const auto lineBreak = [&] {
        if (owner != nullptr)
            node->appendChild(owner->CreateElement(HtmlTag::BR, QStringLiteral("br")));
    };
    // Adds one "label : value" line with its break, or nothing at all for an empty value, so no
    // bare label is printed.
    const auto line = [&](int32_t aLabel, const QString& aValue) {
        if (aValue.isEmpty())
            return;
        node->appendChild(
            std::make_unique<TTextNode>(document, UIText(aLabel) + QStringLiteral(" : ") + aValue));
        lineBreak();
    };
    line(TextFrom, aHeaders.From);
    line(TextTo, aHeaders.To);
    line(TextSubject, aHeaders.Subject);
    line(TextDate, aHeaders.Date);
    if (!aHeaders.Newsgroups.isEmpty())
        line(TextNewsgroup, aHeaders.Newsgroups.join(QStringLiteral(", ")));
    // This break is added even when all headers were empty.
    lineBreak();
    return node;
}

// Walks with a stack of its own, so deep trees do not use up the call stack. aNode itself stays
// even if it is generated.
void TGeneratedContent::DestroyAutoNodes(TNode& aNode) {
    std::vector<TNode*> stack {&aNode};
    while (!stack.empty()) {
        TNode* parent = stack.back();
        stack.pop_back();
        for (TNode* child = parent->firstChild(); child != nullptr;) {
            // The sibling is read before the child may be destroyed.
            TNode* next = child->nextSibling();
            // The removed child is freed at once, so pointers into its subtree are dead
            // afterwards. It is not pushed, as its descendants go with it.
            if (child->Is_AUTO_TAG())
                parent->removeChild(child).reset();
            else
                stack.push_back(child);
            child = next;
        }
    }
}
