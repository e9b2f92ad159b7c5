#pragma once

#include <cstdint>
#include <vector>

#include "engine/css/AncestorFilter.h"

class TElement;
class TNode;

// The filters of the elements above each node of one styling walk, kept level by level: the walk
// visits the tree in document order, so the next node's ancestors are mostly those of the last, and
// only the levels that differ are made again. Each request checks the node's real ancestor chain,
// so a tree changed between requests still gets its own filter; a node freed meanwhile (whose
// address a new one may take) empties the levels.
class TAncestorFilters {
public:
    explicit TAncestorFilters(bool aDocModeLoose) : FLoose(aDocModeLoose) {}

    // The filter of the elements above aNode, up to its document.
    [[nodiscard]] const TAncestorFilter& Above(const TNode& aNode);

private:
    struct TLevel {
        const TElement* Element;
        TAncestorFilter Filter;
    };

    bool FLoose;
    uint64_t FReleases = 0;
    std::vector<TLevel> FLevels;
    // The chain of the last request, nearest first.
    std::vector<const TElement*> FChain;
    TAncestorFilter FNone;
};
