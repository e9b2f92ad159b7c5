/*
 * Keeps a stack of the blocks being laid out and copies the top entry into a map on request, where
 * it outlives the stack.
 */
#include "engine/layout/BlockEntries.h"

TBlockEntries::TOpen::TOpen(TBlockEntries* aEntries, const TNodeExt& aBlock, const TPrevNodeSet& aLine,
                            int32_t aNextLineID, bool aPlain)
    : FEntries(aEntries) {
    if (FEntries != nullptr)
        FEntries->FOpen.push_back({&aBlock, {aLine, aNextLineID, aPlain}});
}

TBlockEntries::TOpen::~TOpen() {
    if (FEntries != nullptr)
        FEntries->FOpen.pop_back();
}

// Must not run while a TOpen is alive, whose destructor would then pop an empty stack.
void TBlockEntries::Clear() {
    FOpen.clear();
    FKept.clear();
}

void TBlockEntries::KeepFor(const TNodeExt* aBlock) {
    // A block that is open but not innermost keeps nothing.
    if (aBlock != nullptr && !FOpen.empty() && FOpen.back().Block == aBlock)
        FKept.insert_or_assign(aBlock, FOpen.back().Entry);
}

const TBlockEntries::TEntry* TBlockEntries::Find(const TNodeExt* aBlock) const {
    const auto it = FKept.find(aBlock);
    return it != FKept.end() ? &it->second : nullptr;
}

void TBlockEntries::Renumber(const TNodeExt* aBlock, int32_t aLines) {
    const auto it = FKept.find(aBlock);
    if (it == FKept.end())
        return;
    it->second.Line.LineID += aLines;
    it->second.NextLineID += aLines;
}
