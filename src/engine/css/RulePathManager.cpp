#include "engine/css/RulePathManager.h"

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
    for (std::size_t i = prefixEnd; i < aSelected.size(); ++i) {
        const TSelectedRule& selected = aSelected[i];
        if (!selected.IsNormal())
            continue;
        TCSSRule* rule = FRules.GetRule(selected.RulePath);
        if (rule == nullptr)
            continue;
        FRules.ScoreRule(selected);
        record->MergeProperties(rule->Properties);
    }
    node->Record = std::move(record);
    ++FRecords;
    return node->Record.get();
}
