/*
 * Caches, per stacking list, the top and bottom row covered by each group of RunLength nodes. One
 * generation number covers all lists: RunsOf drops everything when it is out of date, while Moved
 * shifts the rows and brings it up to date.
 */
#include "engine/layout/NodeRunIndex.h"

#include <algorithm>
#include <climits>

#include "engine/layout/LayoutGeneration.h"

const std::vector<TNodeRunIndex::TRun>&
TNodeRunIndex::RunsOf(const TStackingContextNodeList::TNodeList& aList, const TSpanOf& aSpanOf) {
    if (FGeneration != TLayoutGeneration::Current()) {
        FRuns.clear();
        FGeneration = TLayoutGeneration::Current();
    }
    // The list's address is the key. The returned reference holds until a later generation clears
    // the map.
    auto [found, added] = FRuns.try_emplace(&aList);
    if (!added)
        return found->second;
    ++FBuilds;
    std::vector<TRun>& runs = found->second;
    runs.reserve(aList.size() / RunLength + 1);
    for (std::size_t i = 0; i < aList.size(); ++i) {
        const TRun span = aSpanOf(*aList[i]);
        // Node 0 opens the first run, node 32 the second; the last may be shorter.
        if (i % RunLength == 0)
            runs.push_back(span);
        TRun& run = runs.back();
        run.Top = std::min(run.Top, span.Top);
        run.Bottom = std::max(run.Bottom, span.Bottom);
    }
    return runs;
}

void TNodeRunIndex::Moved(uint64_t aBefore, int32_t aDown) {
    if (FGeneration != aBefore)
        return;
    // Each box's rows are rounded on their own: a run may move a pixel more or less than the root.
    const auto move = [aDown](int32_t aRow, int32_t aSlack) {
        if (aRow == INT32_MIN || aRow == INT32_MAX)
            return aRow;
        // Rows 100 to 200 moved by -50 become 49 to 151. The clamp stops one short of both limits,
        // which mark rows that stay put.
        const int64_t moved = int64_t(aRow) + aDown + aSlack;
        return static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN + 1, INT32_MAX - 1));
    };
    for (auto& [list, runs] : FRuns)
        for (TRun& run : runs)
            if (run.Top <= run.Bottom) {
                run.Top = move(run.Top, -1);
                run.Bottom = move(run.Bottom, 1);
            }
    FGeneration = TLayoutGeneration::Current();
}
