/*
 * Flattens a parent-linked node list into open, bookmark and close steps by a depth-first walk.
 * Nodes are first grouped by parent id and sorted, then a stack of frames goes through those
 * groups. The steps hold pointers into the caller's list, so that list must outlive them and stay
 * unchanged.
 */
#include "bookmarks/BookmarkFileWalk.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

std::vector<TBookmarkFileStep> WalkBookmarkFileTree(const TBookmarkFileNodes& aNodes, int32_t aRootID) {
    std::unordered_map<int32_t, std::vector<const TBookmarkFileNode*>> children;
    for (const TBookmarkFileNode& node : aNodes) {
        if (node.ID != node.ParentID)
            children[node.ParentID].push_back(&node);
    }
    for (auto& [parent, list] : children) {
        // Stable, so nodes sharing a position keep their order in the list.
        std::stable_sort(
            list.begin(), list.end(),
            [](const TBookmarkFileNode* a, const TBookmarkFileNode* b) { return a->Position < b->Position; });
    }

    // An explicit stack rather than recursion: a deep stored tree must not exhaust the thread's stack.
    struct TFrame {
        const std::vector<const TBookmarkFileNode*>* Children;
        size_t Next;
    };
    std::vector<TBookmarkFileStep> steps;
    std::unordered_set<int32_t> opened {aRootID};
    std::vector<TFrame> stack;
    static const std::vector<const TBookmarkFileNode*> None;
    const auto childrenOf = [&](int32_t aID) -> const std::vector<const TBookmarkFileNode*>* {
        const auto found = children.find(aID);
        return found == children.end() ? &None : &found->second;
    };
    stack.push_back({childrenOf(aRootID), 0});
    while (!stack.empty()) {
        TFrame& frame = stack.back();
        const int depth = static_cast<int>(stack.size()) - 1;
        if (frame.Next >= frame.Children->size()) {
            stack.pop_back();
            // The root's frame has no opening step, so emptying the stack adds no close. A folder
            // opened at depth 0 ends with two frames, depth 1, and closes at 0.
            if (!stack.empty())
                steps.push_back({TBookmarkFileStep::TKind::CloseFolder, nullptr, depth - 1});
            continue;
        }
        // Advances before the push below, which may reallocate the stack and leave frame dangling.
        const TBookmarkFileNode* node = (*frame.Children)[frame.Next++];
        if (!node->IsFolder) {
            steps.push_back({TBookmarkFileStep::TKind::Bookmark, node, depth});
        } else if (opened.insert(node->ID).second) {
            steps.push_back({TBookmarkFileStep::TKind::OpenFolder, node, depth});
            stack.push_back({childrenOf(node->ID), 0});
        }
    }
    return steps;
}
