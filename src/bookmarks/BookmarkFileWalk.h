#pragma once

#include <cstdint>
#include <vector>

#include "bookmarks/BookmarkFileNode.h"

// One step of writing a tree out: a folder opens, a bookmark, or the innermost open folder closes.
struct TBookmarkFileStep {
    enum class TKind { OpenFolder, Bookmark, CloseFolder };
    TKind Kind = TKind::Bookmark;
    // The node of an opening folder or a bookmark; nullptr when a folder closes.
    const TBookmarkFileNode* Node = nullptr;
    // 0 for the children of the root.
    int Depth = 0;
};

// The steps that write the folders and bookmarks below aRootID, each folder's children in position
// order. Children are found by their parent id alone, so a folder moved under a folder made after
// it keeps its contents. A folder reached twice (ids that loop) is written once.
[[nodiscard]] std::vector<TBookmarkFileStep> WalkBookmarkFileTree(const TBookmarkFileNodes& aNodes,
                                                                  int32_t aRootID);
