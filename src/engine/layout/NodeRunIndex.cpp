#include "engine/layout/NodeRunIndex.h"

#include <algorithm>

#include "engine/layout/LayoutGeneration.h"

const std::vector<TNodeRunIndex::TRun>&
TNodeRunIndex::RunsOf(const TStackingContextNodeList::TNodeList& aList, const TSpanOf& aSpanOf) {
    if (FGeneration != TLayoutGeneration::Current()) {
        FRuns.clear();
        FGeneration = TLayoutGeneration::Current();
    }
    auto [found, added] = FRuns.try_emplace(&aList);
    if (!added)
        return found->second;
    ++FBuilds;
    std::vector<TRun>& runs = found->second;
    runs.reserve(aList.size() / RunLength + 1);
    for (std::size_t i = 0; i < aList.size(); ++i) {
        const TRun span = aSpanOf(*aList[i]);
        if (i % RunLength == 0)
            runs.push_back(span);
        TRun& run = runs.back();
        run.Top = std::min(run.Top, span.Top);
        run.Bottom = std::max(run.Bottom, span.Bottom);
    }
    return runs;
}
