/*
 * Builds specified style records and keeps them in a tree whose branches are keyed by rule and
 * score, so elements that select the same normal rules share one. SearchStyle walks the tree along
 * the selection, adding nodes as needed, and fills a missing record from the deepest one passed on
 * the way. VisitEntries and EntryRule read the same tree.
 */
#include "engine/css/RulePathManager.h"

#include <iterator>

#include "engine/css/RuleSearchManager.h"

const TSpecifiedStyleData* TRulePathManager::SearchStyle(const std::vector<TSelectedRule>& aSelected) {
    TPathNode* node = &FRoot;
    // The deepest node on the way that already holds a record, and how many rules it covers.
    const TSpecifiedStyleData* prefix = FRoot.Record.get();
    std::size_t prefixEnd = 0;
    for (std::size_t i = 0; i < aSelected.size(); ++i) {
        const TSelectedRule& selected = aSelected[i];
        if (!selected.IsNormal())
            continue;
        const TCSSRule* rule = FRules.GetRule(selected.RulePath);
        if (rule == nullptr)
            continue;
        auto& child = node->Children[{rule, selected.Score}];
        if (child == nullptr)
            child = std::make_unique<TPathNode>();
        node = child.get();
        if (node->Record != nullptr) {
            prefix = node->Record.get();
            prefixEnd = i + 1;
        }
    }
    if (node->Record != nullptr)
        return node->Record.get();
    auto record = std::make_unique<TSpecifiedStyleData>();
    if (prefix != nullptr)
        record->CopyFrom(*prefix);
    else
        prefixEnd = 0;
    // prefixEnd counts positions in aSelected, left-out rules included. With A, B and C selected
    // and a record already at B, it is 2, so only C is scored and merged.
    for (std::size_t i = prefixEnd; i < aSelected.size(); ++i) {
        const TSelectedRule& selected = aSelected[i];
        if (!selected.IsNormal())
            continue;
        TCSSRule* rule = FRules.GetRule(selected.RulePath);
        if (rule == nullptr)
            continue;
        // The score is written into the rule's shared properties, so it must be set right before
        // they are merged.
        FRules.ScoreRule(selected);
        record->MergeProperties(rule->Properties);
    }
    node->Record = std::move(record);
    ++FRecords;
    return node->Record.get();
}

namespace {

template <typename TNode, typename TVisit>
void VisitChildren(const TNode& aNode, int32_t aDepth, const TVisit& aVisit) {
    for (const auto& [key, child] : aNode.Children) {
        aVisit(aDepth, key.first, key.second);
        VisitChildren(*child, aDepth + 1, aVisit);
    }
}

} // namespace

void TRulePathManager::VisitEntries(const TEntryVisit& aVisit) const {
    VisitChildren(FRoot, 1, aVisit);
}

const TCSSRule* TRulePathManager::EntryRule(const std::vector<int32_t>& aPath, int32_t& aScore) const {
    const TPathNode* node = &FRoot;
    const TCSSRule* rule = nullptr;
    for (const int32_t index : aPath) {
        if (index < 0 || static_cast<std::size_t>(index) >= node->Children.size())
            return nullptr;
        // The index counts in map order, as VisitEntries does, so a new entry can shift the
        // indexes after it.
        const auto entry = std::next(node->Children.begin(), index);
        rule = entry->first.first;
        aScore = entry->first.second;
        node = entry->second.get();
    }
    return rule;
}
