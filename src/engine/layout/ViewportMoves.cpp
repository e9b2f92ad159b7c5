/*
 * Records the boxes one walk moves, from Start to Finish, and tells by two counters whether the
 * list still stands; Moved takes both anew, so a move through the list does not outdate it.
 */
#include "engine/layout/ViewportMoves.h"

#include "engine/dom/NodeExt.h"
#include "engine/layout/LayoutGeneration.h"

void TViewportMoves::Start() {
    FEntries.clear();
    FRefused = false;
    FValid = false;
}

void TViewportMoves::Add(TNodeExt& aNode, TKind aKind) {
    FEntries.push_back({&aNode, &aNode.Layout(), aKind});
}

void TViewportMoves::Finish() {
    FValid = !FRefused;
    if (!FValid)
        FEntries = {};
    Moved();
}

bool TViewportMoves::Current() const {
    return FValid && FGeneration == TLayoutGeneration::Current() && FReleases == TNode::Releases();
}

void TViewportMoves::Moved() {
    FGeneration = TLayoutGeneration::Current();
    FReleases = TNode::Releases();
}
