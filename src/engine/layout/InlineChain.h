#pragma once

class TNode;

// Links the in-line order of the boxes that share lines: text runs, atomic boxes (inline-blocks,
// void in-line boxes) and WBR, in tree order through in-line elements. A block or a BR ends the
// order; the content of an atomic box, a float or a positioned box has an order of its own.
class TInlineChain {
public:
    // Relinks aRoot's subtree from its computed styles; hidden subtrees are left out.
    static void Link(TNode& aRoot);
};
