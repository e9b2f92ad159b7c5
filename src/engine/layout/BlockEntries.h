#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/layout/PrevNodeSet.h"

class TNodeExt;

// The line state a block in normal flow was entered with, kept for the blocks that hold an image
// whose size waits for the image: when it arrives, the block alone is laid out again from that
// state instead of the whole page. Only the states of the last layout run are kept. Engine thread.
class TBlockEntries {
public:
    struct TEntry {
        TPrevNodeSet Line;
        // What the origin's next line would have been numbered.
        int32_t NextLineID = 0;
        // The block started a fresh line and no float, positioned or collapse-through box of its
        // origin came before it: nothing else of the origin's lists is read while it is laid out.
        bool Plain = false;
    };

    // Held while a block lays its content out; the innermost open one is what a waiting image
    // keeps.
    class TOpen {
    public:
        TOpen(TBlockEntries* aEntries, const TNodeExt& aBlock, const TPrevNodeSet& aLine, int32_t aNextLineID,
              bool aPlain);
        ~TOpen();
        TOpen(const TOpen&) = delete;
        TOpen& operator=(const TOpen&) = delete;

    private:
        TBlockEntries* FEntries;
    };

    void Clear();
    // An element of aBlock whose size waits for its content was laid out: aBlock's entry is kept
    // when aBlock is the innermost open block.
    void KeepFor(const TNodeExt* aBlock);
    [[nodiscard]] const TEntry* Find(const TNodeExt* aBlock) const;
    // The lines before aBlock were renumbered by aLines: its entry follows.
    void Renumber(const TNodeExt* aBlock, int32_t aLines);

private:
    struct TOpenBlock {
        const TNodeExt* Block;
        TEntry Entry;
    };
    std::vector<TOpenBlock> FOpen;
    std::unordered_map<const TNodeExt*, TEntry> FKept;
};
