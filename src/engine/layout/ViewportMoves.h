#pragma once

#include <cstdint>
#include <vector>

class TNodeExt;
struct TNodeLayout;

// The boxes a scroll of the viewport by whole device pixels moves, in the order of the layout
// walk, with what each needs besides its coordinates. Made by one walk of the tree and kept while
// no final coordinates are set but by such moves and no node leaves the tree or drops its layout record, so
// that the next wheel steps go through one array instead of walking the tree and reading every node's style.
class TViewportMoves {
public:
    enum class TKind : uint8_t {
        // A text run or another node that keeps nothing but its box.
        Box,
        // An element whose background scrolls with it: what its class derives from its box follows.
        Element,
        // An element whose background stays fixed to the viewport: its image's offset follows too.
        FixedBackground,
        // An element that is a coordinate origin: its clips follow too.
        Origin,
    };
    struct TEntry {
        TNodeExt* Node;
        // The node's layout record, which no release has freed while the list is current.
        TNodeLayout* Box;
        TKind Kind;
    };

    // A walk starts recording; Add takes each box it moves, in order.
    void Start();
    void Add(TNodeExt& aNode, TKind aKind);
    // The walk met a box that does not move with the page (a sticky one): no list is kept.
    void Refuse() { FRefused = true; }
    // The last walk met such a box.
    [[nodiscard]] bool Refused() const { return FRefused; }
    // The walk ended: the list stands for the tree as it is now.
    void Finish();
    // The list still stands for the tree: nothing but moves set final coordinates since Finish
    // or the last Moved, and no node left a tree or dropped its record.
    [[nodiscard]] bool Current() const;
    // A move through the list ended.
    void Moved();
    [[nodiscard]] const std::vector<TEntry>& Entries() const { return FEntries; }

private:
    std::vector<TEntry> FEntries;
    uint64_t FGeneration = 0;
    uint64_t FReleases = 0;
    bool FRefused = false;
    bool FValid = false;
};
