#pragma once

#include <memory>
#include <unordered_map>

#include "engine/layout/StackingContextNodeList.h"

class TNodeExt;

// The paint lists of a laid-out document: one for the HTML element and one for every element
// whose style makes it a stacking context, rebuilt after a layout. The content of a stacking
// context goes into its own lists only; that of a positioned box (without a context), a float and
// an inline-block is painted in the layer of that box and goes into its context's positioned,
// float and in-line lists.
class TStackingLists {
public:
    // Drops the lists and files the HTML element's subtree anew.
    void Build(TNodeExt& aHTML);
    void Clear() { FLists.clear(); }
    // The lists of aContext; nullptr when it is neither the HTML element nor a stacking context.
    [[nodiscard]] const TStackingContextNodeList* ListOf(const TNodeExt& aContext) const;

private:
    std::unordered_map<const TNodeExt*, std::unique_ptr<TStackingContextNodeList>> FLists;
};
