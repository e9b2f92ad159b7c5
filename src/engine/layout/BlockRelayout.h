#pragma once

#include <optional>

#include "engine/layout/BlockEntries.h"

class TElement;
class TNode;
class TLayoutWorkers;

// Lays one block of normal flow out again alone, from the line state it was entered with in the
// last layout, when only its content changed size (an image arrived): its ancestors up to the root
// grow or shrink by as much as it did, and what follows it in the root's coordinates moves by that
// distance instead of being laid out again. Only a block whose layout cannot reach beyond its own
// box qualifies: in standards mode, in the root's coordinates, with no float, table, positioned or
// shrink-to-fit box in it, before it or above it; anything else asks for a full layout, as does a
// result that moved or widened the block or left a float. Engine thread.
class TBlockRelayout {
public:
    // aEntries, the entry states of the last layout, follow the boxes that move.
    TBlockRelayout(TLayoutWorkers& aWorkers, TBlockEntries& aEntries, bool aLooseMode)
        : FWorkers(aWorkers), FEntries(aEntries), FLooseMode(aLooseMode) {}

    // Whether aBlock, a block of aHtml's content entered with aEntry, may be laid out alone.
    [[nodiscard]] bool Qualifies(const TElement& aHtml, const TElement& aBlock,
                                 const TBlockEntries::TEntry& aEntry) const;
    // Resets aBlock's subtree, lays it out again and moves what follows; answers how far down it
    // moved, nullopt when the page must be laid out whole (its boxes are then left to that layout).
    [[nodiscard]] std::optional<float> Run(TElement& aHtml, TElement& aBlock,
                                           const TBlockEntries::TEntry& aEntry);

    // A box whose height is its content's and that lays its content out in its parent's lines.
    [[nodiscard]] static bool GrowsWithContent(const TElement& aNode);
    // aFirst's subtree moves right by aRight and down by aDown in the root's coordinates, its lines
    // renumbered by aLines, and so does the entry state a block of it keeps; an origin's content
    // keeps its own coordinates and lines.
    static void Move(TNode& aFirst, float aRight, float aDown, int32_t aLines, TBlockEntries& aEntries);

private:
    TLayoutWorkers& FWorkers;
    TBlockEntries& FEntries;
    bool FLooseMode;
};
