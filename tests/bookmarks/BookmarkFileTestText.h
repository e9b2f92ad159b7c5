#pragma once

#include <string>
#include <vector>

#include "bookmarks/BookmarkFileNode.h"

using TLines = std::vector<std::string>;

// One line per node, "id parent position F|B title|address|added", for readable comparisons.
[[nodiscard]] TLines NodeLines(const TBookmarkFileNodes& aNodes);

// A small tree as the store keeps it after edits: folder 5 was moved under folder 9, made after it.
[[nodiscard]] TBookmarkFileNodes MovedFolderTree();
