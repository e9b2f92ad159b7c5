#pragma once

#include <cstdint>

#include "engine/css/GeneratedContent.h"
#include "engine/css/NodeStyleCalculator.h"
#include "engine/css/RulePathManager.h"
#include "engine/css/RuleSearchManager.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/UserAgentRules.h"

class TAncestorFilters;
class TDocumentProcessor;
class TElement;
struct TMessageHeaders;

// The style of one parsed document: its rule-search tree with the user-agent sheet and its style
// sheets, the rule-path cache of shared specified records, and the pass that gives every node its
// selected rules, its specified record, its generated content and its computed values. Runs on the
// document's engine thread.
class TDocumentStyle {
public:
    TDocumentStyle(TDocumentProcessor& aDocument, TStyleDocument& aStyleDocument);

    // Reads the sheets of the document's STYLE elements and asks for those of its LINK elements,
    // in document order, as those elements do when the parser meets them.
    void ReadSheets();
    // Selects the rules of every node again and computes every node's values, parents first.
    // Boxes the layout made with a style of their own (anonymous table boxes) keep it and select
    // no rules.
    void SelectAndCompute();
    // Computes again, without selecting rules, the values of aRoot and its subtree: after the
    // layout moved them under a box it made.
    void ComputeSubtree(TNode& aRoot);
    // While the page is laid out for paper: the headers its BODY lists first; null otherwise.
    // Observed, not owned.
    void SetPrintHeaders(const TMessageHeaders* aHeaders) { FPrintHeaders = aHeaders; }
    [[nodiscard]] const TNodeStyleCalculator& Calculator() const { return FCalculator; }

    [[nodiscard]] TRuleSearchManager& Rules() { return FRules; }
    [[nodiscard]] TRulePathManager& Paths() { return FPaths; }
    [[nodiscard]] const TUserAgentRules& UserAgent() const { return FUserAgent; }
    [[nodiscard]] TStyleDocument& StyleDocument() { return FStyleDocument; }

private:
    // aAncestors follows the walk: the filters of the elements above each node.
    void StyleNode(TNodeExt& aNode, TAncestorFilters& aAncestors);
    void SelectElementRules(TElement& aElement, TAncestorFilters& aAncestors);

    TDocumentProcessor& FDocument;
    TStyleDocument& FStyleDocument;
    TRuleSearchManager FRules;
    TRulePathManager FPaths;
    TNodeStyleCalculator FCalculator;
    TUserAgentRules FUserAgent;
    TGeneratedContent FGenerated;
    const TMessageHeaders* FPrintHeaders = nullptr;
};
