#pragma once

#include <vector>

#include "engine/css/SelectedRule.h"

class TNode;
class TNodeExt;
struct TMessageHeaders;
class TNodeStyleCalculator;
class TRuleSearchManager;

class TStyle;

// The display of a generated box: none without a content value; otherwise one that fits the
// element it belongs to: in-line inside an in-line element, and a plain block inside a block for
// anything but an in-line, block or in-line-block display (a table or list item display).
[[nodiscard]] uint8_t GeneratedNodeDisplay(uint8_t aContentType, uint8_t aDisplay, const TStyle& aParent);

// The nodes of ::before and ::after content: a generated element as the first or last child of
// the element its rules matched, styled from those rules, holding a text or an image child by the
// kind of its content value.
class TGeneratedContent {
public:
    // aRules is changed only by the image of a url() content, whose IMG registers its rules.
    TGeneratedContent(TRuleSearchManager& aRules, const TNodeStyleCalculator& aCalculator)
        : FRules(aRules), FCalculator(aCalculator) {}

    TNodeExt* GenerateAutoBeforeNode(TNodeExt& aElement,
                                     const std::vector<TSelectedRule>& SelectedRulesList) const;
    TNodeExt* GenerateAutoAfterNode(TNodeExt& aElement,
                                    const std::vector<TSelectedRule>& SelectedRulesList) const;
    // The block a printed page starts with, as the first child of aBody: a line per message header
    // that is not empty ("From : ..."), then one more line break. The values become text nodes, so
    // markup in them shows as typed.
    TNodeExt* GeneratePrintAutoBeforeNode(TNodeExt& aBody, const TMessageHeaders& aHeaders) const;
    // Removes every generated node below aNode, with its subtree.
    static void DestroyAutoNodes(TNode& aNode);

private:
    TNodeExt* Generate(TNodeExt& aElement, const std::vector<TSelectedRule>& aSelected, bool aBefore) const;

    TRuleSearchManager& FRules;
    const TNodeStyleCalculator& FCalculator;
};
