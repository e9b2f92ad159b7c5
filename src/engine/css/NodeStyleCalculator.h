#pragma once

#include <cstdint>

class TNodeExt;
class TStyleDocument;

// The specified and computed stages of a node's style: the specified display, position and float
// flags, and the computed values from the node's specified record, its style attribute and its
// parent's computed values. Parents are computed before their children.
class TNodeStyleCalculator {
public:
    explicit TNodeStyleCalculator(const TStyleDocument& aDocument) : FDocument(aDocument) {}

    // Position, float and display flags of the specified stage, in that order.
    void Sp_SetAllProperties(TNodeExt& aNode) const;
    void Sp_SetDisplayProperties(TNodeExt& aNode) const;
    // The whole computed stage.
    void Co_CalculateStyle(TNodeExt& aNode) const;
    // An absolutely positioned box is laid out as a block while the layout places it: its display
    // is made block-level (an inline table a table), then set back to the cascade's value.
    static void Co_SetAbsoluteDefaultDisplay(TNodeExt& aNode);
    static void Co_RestoreAbsoluteDisplay(TNodeExt& aNode);

    // Font sizes one step up or down from aSize, as "larger" and "smaller" make them.
    [[nodiscard]] static float StepUp(float aSize);
    [[nodiscard]] static float StepDown(float aSize);

private:
    // The specified keyword of a property with the style attribute weighed in; with aInheritUnset
    // an unset value also takes the parent's.
    [[nodiscard]] uint8_t SpecifiedByte(const TNodeExt& aNode, int32_t aNumber, bool aInheritUnset) const;

    const TStyleDocument& FDocument;
};
