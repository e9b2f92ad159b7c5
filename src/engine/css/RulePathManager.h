#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/css/SelectedRule.h"
#include "engine/css/CascadeStyleData.h"

class TCSSRule;
class TRuleSearchManager;

// The rule-path cache of a document: one specified record for every distinct sequence of
// selected rules (each with its score), shared by every element with that sequence. A sequence
// whose prefix has a record starts from a copy of it and merges only the rules after it.
class TRulePathManager {
public:
    explicit TRulePathManager(const TRuleSearchManager& aRules) : FRules(aRules) {}

    // The shared record of the normal rules of aSelected (before and after rules are left out).
    [[nodiscard]] const TSpecifiedStyleData* SearchStyle(const std::vector<TSelectedRule>& aSelected);
    // The number of records the cache holds.
    [[nodiscard]] int32_t RecordCount() const { return FRecords; }

    // For the DOM inspector: the cache's entries depth first, in their order, each with its depth
    // (1 for the first rules of a sequence), its rule and its score.
    using TEntryVisit = std::function<void(int32_t aDepth, const TCSSRule* aRule, int32_t aScore)>;
    void VisitEntries(const TEntryVisit& aVisit) const;
    // The rule and score of the entry at aPath (the index at each level); nullptr when none.
    [[nodiscard]] const TCSSRule* EntryRule(const std::vector<int32_t>& aPath, int32_t& aScore) const;

private:
    struct TPathNode {
        std::map<std::pair<const TCSSRule*, int32_t>, std::unique_ptr<TPathNode>> Children;
        std::unique_ptr<TSpecifiedStyleData> Record;
    };

    const TRuleSearchManager& FRules;
    TPathNode FRoot;
    int32_t FRecords = 0;
};
