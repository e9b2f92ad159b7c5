#pragma once

#include "engine/dom/NodeInfo.h"
#include "engine/dom/NodeLayout.h"

class TElement;

// What layout keeps of a BR beyond its box: the bottom of the float its clear took it below, which
// the BR's own bottom reaches down to, so that the block holding it holds the float too.
class TBreakInfo final : public TNodeInfo {
public:
    float ClearedFloatBottom = TNodeLayout::NotSet;
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
};

// The bottom of the float the BR aBreak cleared in the last run; NotSet when it cleared none.
[[nodiscard]] float ClearedFloatBottomOf(const TElement& aBreak);
// Records it for the run under way (NotSet for none).
void SetClearedFloatBottom(TElement& aBreak, float aBottom);
