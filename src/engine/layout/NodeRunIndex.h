#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/layout/StackingContextNodeList.h"

// The rows that runs of consecutive nodes of a stacking list cover, kept from one use to the next
// while no final coordinates change and no list is rebuilt (a scroll of the viewport moves them
// with the page, see Moved), so that a repaint or a hit test passes over whole runs away from the
// rows it looks at instead of looking at every node of a long page. Each user keeps its own index,
// as each measures a node's rows its own way.
class TNodeRunIndex {
public:
    static constexpr std::size_t RunLength = 32;
    struct TRun {
        int32_t Top = 0;
        int32_t Bottom = 0;
    };
    using TSpanOf = std::function<TRun(const TNodeExt&)>;
    // The runs of aList, made with aSpanOf when the layout changed since they were made.
    [[nodiscard]] const std::vector<TRun>& RunsOf(const TStackingContextNodeList::TNodeList& aList,
                                                  const TSpanOf& aSpanOf);
    // Every box moved aDown device pixels (a scroll of the viewport) since aBefore, the layout
    // generation just before the move: runs that were current then move with the boxes and stay
    // current, so that a scroll does not make them again.
    void Moved(uint64_t aBefore, int32_t aDown);
    // For how many lists runs were made so far, for the cost of paints.
    [[nodiscard]] int32_t Builds() const { return FBuilds; }

private:
    std::unordered_map<const TStackingContextNodeList::TNodeList*, std::vector<TRun>> FRuns;
    uint64_t FGeneration = 0;
    int32_t FBuilds = 0;
};
