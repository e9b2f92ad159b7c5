#pragma once

#include <cstdint>
#include <vector>

#include "engine/css/ValueCodes.h"

// One rule that matched one element: the path of its leaf in the rule-search tree, the weight it
// matched with and whether it applies to the element or to the content generated before or after
// it.
class TSelectedRule {
public:
    // A rule of the user-agent sheet at leaf index aIndex: path 0, aIndex and the user-agent score.
    void AddUARule(int32_t aIndex) {
        RulePath = {0, aIndex};
        Score = CSSScore::UserAgent;
        FIsUARule = true;
    }
    [[nodiscard]] bool GetIsUARule() const { return FIsUARule || (RulePath.size() == 2 && RulePath[0] == 0); }
    [[nodiscard]] bool CheckUARule(int32_t aIndex, bool& IsUserAgentRule) const {
        IsUserAgentRule = GetIsUARule();
        return IsUserAgentRule && RulePath.size() == 2 && RulePath[1] == aIndex;
    }

    [[nodiscard]] bool IsAfter() const { return FIsAfter; }
    [[nodiscard]] bool IsBefore() const { return FIsBefore; }
    [[nodiscard]] bool IsNormal() const { return FIsNormal; }
    void SetIsAfter(bool aValue) { SetKind(aValue, false); }
    void SetIsBefore(bool aValue) { SetKind(false, aValue); }
    void SetIsNormal(bool /*aValue*/) { SetKind(false, false); }

    int32_t Score = 0;
    std::vector<int32_t> RulePath;

private:
    void SetKind(bool aAfter, bool aBefore) {
        FIsAfter = aAfter;
        FIsBefore = aBefore;
        FIsNormal = !aAfter && !aBefore;
    }

    bool FIsUARule = false;
    bool FIsAfter = false;
    bool FIsBefore = false;
    bool FIsNormal = true;
};
