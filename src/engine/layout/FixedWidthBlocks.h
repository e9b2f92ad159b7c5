#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/dom/NodeLayout.h"

class TBlockEntries;
class TCoordOrigInfo;
class TElement;
class TNodeExt;
class TPrevNodeSet;

// After a change of the viewport's width, the blocks whose width cannot change keep the layout of
// their content: a block of the root's normal flow with a width and edges in pixels, whose content
// has no float, positioned, collapse-through or clearing box that would reach the boxes around it.
// The reset and the box pass leave their content alone; the layout walk places each such block as
// always and moves its content by as far as the block moved instead of laying it out again. A
// block entered with another line state than in the last layout, or that comes out of another
// size, fails the run, which is then laid out whole. Engine thread.
class TFixedWidthBlocks {
public:
    // The line state a block that could keep its layout was laid out with, as every layout walk
    // notes it after the block's content: read when the next layout is at another width.
    void NoteLaidOut(const TElement& aBlock, const TPrevNodeSet& aLine, bool aCleanEntry,
                     const TNodeExt* aPrevBlock);
    // A layout run starts: the states it notes replace those of the run before.
    void BeginRun() { FStates.clear(); }
    // The tree's boxes are no longer those the states were noted for.
    void Forget();

    // Chooses the blocks of aHtml's flow that keep their layout at the new width, from the boxes
    // and states of the last layout; after it the reset leaves their content alone.
    void Choose(TElement& aHtml);
    // Between runs of one layout: the kept boxes are those the run before left.
    void Refresh();
    // No block keeps its layout any more.
    void Clear();
    [[nodiscard]] bool Holds(const TNodeExt& aNode) const {
        return !FKept.empty() && FKept.find(&aNode) != FKept.end();
    }

    // The walk placed kept aBlock and set its children enclosure, aLine at its content's first
    // line: its content moves with it, the line state becomes what laying it out left, and true.
    // False when it cannot keep its layout: the run has failed and the content is left as it is.
    [[nodiscard]] bool MoveContent(TElement& aBlock, TPrevNodeSet& aLine, TCoordOrigInfo& aInfo,
                                   bool aCleanEntry, const TNodeExt* aPrevBlock, TBlockEntries* aEntries);
    // The block's size after the walk sized it: another than before fails the run.
    void CheckSize(const TElement& aBlock);
    // A kept block could not keep its layout: the run's boxes are wrong and must be laid out whole.
    [[nodiscard]] bool Failed() const { return FFailed; }

private:
    struct TState {
        bool CleanEntry = false;
        const TNodeExt* PrevBlock = nullptr;
        bool FirstLine = true;
        bool CleanExit = false;
    };
    struct TKept {
        TElement* Block = nullptr;
        TState State;
        float Top = 0;
        float Height = 0;
        int32_t LineID = 0;
        int32_t LastLine = 0;
        TEnclosureRecord ChildrenEncl;
        // Set when this run moved the content: how far.
        bool Moved = false;
        float Right = 0;
        float Down = 0;
    };
    // aBlock's box and content as the last layout left them; false when they cannot be kept.
    [[nodiscard]] bool Take(TElement& aBlock, TKept& aKept) const;

    std::unordered_map<const TNodeExt*, TState> FStates;
    std::unordered_map<const TNodeExt*, TKept> FKept;
    bool FFailed = false;
};
