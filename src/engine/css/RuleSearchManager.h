#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>

#include "engine/css/ParentRuleSearchNode.h"
#include "engine/css/SelectedRule.h"

class TAncestorFilter;
class TNode;
class TSpecifiedStyleData;
class TStyleDocument;
struct TStyleSheetAnswer;

// The root of a document's rule-search tree. Its first child is the user-agent sheet, where the
// element classes keep the rules of their default style; the sheets of STYLE and LINK elements
// follow in document order.
class TRuleSearchManager final : public TParentRuleSearchNode {
public:
    explicit TRuleSearchManager(TStyleDocument& aDocument);

    [[nodiscard]] bool IsManager() const override { return true; }
    [[nodiscard]] const TURI* URI() const override;
    [[nodiscard]] TStyleDocument& Document() const { return FDocument; }
    [[nodiscard]] TParentRuleSearchNode& UserAgentSheet() const;

    // The rule of the leaf a path names; nullptr when it names none.
    [[nodiscard]] TCSSRule* GetRule(const std::vector<int32_t>& aRulePath) const;
    [[nodiscard]] TCSSRule* GetUARule(int32_t idx) const;
    // The index of the first user-agent leaf of the type; -1 when none.
    [[nodiscard]] int32_t SearchUARule(int32_t aRuleType) const;
    // The index of the first user-agent leaf whose rule equals NewRule; -1 when none.
    [[nodiscard]] int32_t SearchCustomUARule(const TCSSRule& NewRule) const;
    int32_t AddUARule(std::unique_ptr<TCSSRule> NewRule, int32_t aRuleType);

    // Appends to aSelected the rules of the tree that match aElement, in tree order: one entry per
    // rule and kind (element, before, after) with the greatest specificity that matched; the
    // user-agent leaves the element selected itself are skipped. aAbove, when given, holds the
    // elements above aElement and skips the selectors that ask for more of them.
    void GetSelectedRules(const TNode& aElement, std::vector<TSelectedRule>& aSelected, bool& HasBefore,
                          bool& HasAfter, const TAncestorFilter* aAbove = nullptr) const;
    // Scores a selected rule's declarations for its merge.
    void ScoreRule(const TSelectedRule& aSelected) const;
    void MergeBeforeRules(const std::vector<TSelectedRule>& aSelected, TSpecifiedStyleData& aResult) const;
    void MergeAfterRules(const std::vector<TSelectedRule>& aSelected, TSpecifiedStyleData& aResult) const;

    // A sheet the hub queued has arrived: read into every node that waits for it, then ask for the
    // sheets its imports put off.
    void StyleArrived(uint32_t aResourceID, const TStyleSheetAnswer& aAnswer);
    void LoadPendingStyles();

    // The user-agent leaves whose rule may select aElement (of tag aTag), in sheet order: those
    // whose subject is any tag, those whose subject is that tag, and of those that test an
    // attribute's value only the ones with the element's value.
    [[nodiscard]] std::vector<int32_t> UALeavesFor(const TNode& aElement, int32_t aTag) const;

    // An author leaf with its path, in tree order.
    struct TAuthorLeaf {
        std::vector<int32_t> Path;
        const TLeafRuleSearchNode* Leaf = nullptr;
    };
    // The author leaves whose rule may select aElement, by their position in tree order: those
    // whose subject names the element's ID, one of its classes, the value of one of its
    // attributes or its tag, and those whose subject names none of them. Rebuilt when the sheets
    // changed.
    [[nodiscard]] std::vector<int32_t> AuthorLeavesFor(const TElement& aElement) const;
    [[nodiscard]] const std::vector<TAuthorLeaf>& AuthorLeaves() const { return FAuthor.Leaves; }

private:
    void MergeKind(const std::vector<TSelectedRule>& aSelected, bool aBefore,
                   TSpecifiedStyleData& aResult) const;

    TStyleDocument& FDocument;
    // The user-agent leaves by the tag of their subject (0 for any tag), so that an element looks
    // only at the rules that can select it; and by the text of their selectors, so that a rule
    // made from an attribute value is found among thousands without comparing each.
    std::array<std::vector<int32_t>, 101> FUALeavesByTag;
    // The leaves of a tag whose subject tests one attribute for equality, by that value: the
    // rules made from attribute values, one per distinct value.
    struct TValueLeaves {
        int32_t Number = 0; // the attribute's number; 0 when it has none and goes by Name
        QString Name;
        QHash<QString, std::vector<int32_t>> Leaves;
    };
    std::array<std::vector<TValueLeaves>, 101> FUALeavesByValue;
    // The first leaf of each fixed rule type; -1 while there is none.
    std::array<int32_t, 128> FUALeafByType;
    QMultiHash<QString, int32_t> FUALeavesBySelectors;

    // The author sheets indexed by the rightmost compound of each selector, so that an element is
    // matched against the rules that name its ID, a class of it, its tag or nothing of these,
    // rather than against every rule. Keys are lower case: a loose-mode page compares IDs and
    // classes without case, and a superset is matched exactly afterwards.
    struct TAuthorIndex {
        uint64_t Signature = ~0ULL;
        std::vector<TAuthorLeaf> Leaves;
        QHash<QString, std::vector<int32_t>> ByName; // "#id", ".class" and "@name=value"
        QSet<QString> AttributeNames;                // the names of the "@name=value" keys
        std::array<std::vector<int32_t>, 101> ByTag; // 0: any element
    };
    [[nodiscard]] uint64_t AuthorSignature() const;
    void IndexAuthorRules() const;
    mutable TAuthorIndex FAuthor;
    // The signature's walk, kept: the index is checked once for every element styled.
    mutable std::vector<const TParentRuleSearchNode*> FSignatureStack;
};
