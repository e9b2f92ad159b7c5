#pragma once

#include <cstdint>
#include <memory>

#include "engine/css/CSSRule.h"

// A node of a document's rule-search tree: a sheet (TParentRuleSearchNode and its kinds) or a
// leaf that holds one rule. A node's index among its parent's children is fixed once added.
class TRuleSearchNode {
public:
    TRuleSearchNode() = default;
    TRuleSearchNode(const TRuleSearchNode&) = delete;
    TRuleSearchNode& operator=(const TRuleSearchNode&) = delete;
    virtual ~TRuleSearchNode() = default;

    [[nodiscard]] virtual bool IsRule() const { return false; }
    [[nodiscard]] virtual bool IsLink() const { return false; }
    [[nodiscard]] virtual bool IsImport() const { return false; }
    [[nodiscard]] virtual bool IsUserAgent() const { return false; }
    [[nodiscard]] virtual bool IsStyle() const { return false; }
    [[nodiscard]] virtual bool IsParent() const { return false; }
    [[nodiscard]] virtual bool IsManager() const { return false; }
    [[nodiscard]] virtual bool IsUALeaf() const { return false; }

    int32_t FRuleIndex = -1; // the index among the parent's children; -1 until added
};

// A leaf: one rule, owned.
class TLeafRuleSearchNode : public TRuleSearchNode {
public:
    explicit TLeafRuleSearchNode(int32_t aMediaType) : Rule(std::make_unique<TCSSRule>(aMediaType)) {}
    [[nodiscard]] bool IsRule() const override { return true; }
    // Takes aNewRule in place of the rule the leaf holds.
    void AssignRule(std::unique_ptr<TCSSRule> aNewRule) { Rule = std::move(aNewRule); }

    std::unique_ptr<TCSSRule> Rule;
};

// A leaf of the user-agent sheet with the fixed type of its rule (0 for rules made from
// presentational attributes).
class TUALeafRuleSearchNode final : public TLeafRuleSearchNode {
public:
    TUALeafRuleSearchNode(int32_t aMediaType, int32_t aRuleType)
        : TLeafRuleSearchNode(aMediaType), FRuleType(aRuleType) {}
    [[nodiscard]] bool IsUALeaf() const override { return true; }

    int32_t FRuleType;
};
