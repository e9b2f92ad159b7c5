#pragma once

class TElement;
class TNode;
class TUsedStyleCalculator;

// The style step of the layout on the selected and computed styles, parents first: every node
// takes its parent block, origin and inherited flags from its parent; an element gets its used
// values, the layout record its box kind needs, its clipping flag and, for a cell, the background
// of the part it shows; and positioned and floating boxes mark the ancestors whose layout must
// look for them.
class TElementStyles {
public:
    explicit TElementStyles(const TUsedStyleCalculator& aUsed) : FUsed(aUsed) {}

    // aFirst, its subtree and its following siblings; hidden subtrees are left out.
    void CalculateAllStyles(TNode* aFirst) const;
    void CalculateStyles(TElement& aElement) const;

private:
    static void MatchNodeInfo(TElement& aElement);
    static void SetClipped(TElement& aElement);
    void ShowCellBackground(TElement& aCell) const;
    static void FlagAncestors(TElement& aElement);

    const TUsedStyleCalculator& FUsed;
};
