#pragma once

#include <cstdint>
#include <vector>

// What a node's share of a pipeline step answers to the walk that carries the step along the tree.
enum class TWalkStep : uint8_t {
    Descend,  // go on with the node's first child, then with its next sibling
    Skip,     // go on with the next sibling, leaving the children out
    EndChain, // end this sibling chain; the enclosing chain goes on after its node
    Finish,   // end the whole walk (a search found its answer)
};

// The chain of a pipeline step without recursion: aStart, then (when it descends) its subtree,
// then each following sibling with its subtree, in pre-order. The nodes whose subtrees are open
// wait on a heap stack, so neither deep nesting nor long sibling lists grow the call stack. Links
// are read only after a node's share has run, so a share may insert nodes after itself or below.
// aVisit(TNode*) answers a TWalkStep. Answers false when a share answered Finish.
template <typename TNodeType, typename TVisit> bool WalkChain(TNodeType* aStart, TVisit&& aVisit) {
    std::vector<TNodeType*> open;
    TNodeType* node = aStart;
    while (node != nullptr) {
        const TWalkStep step = aVisit(node);
        if (step == TWalkStep::Finish)
            return false;
        TNodeType* next = nullptr;
        if (step == TWalkStep::Descend && node->firstChild() != nullptr) {
            open.push_back(node);
            next = node->firstChild();
        } else if (step != TWalkStep::EndChain) {
            next = node->nextSibling();
        }
        while (next == nullptr && !open.empty()) {
            next = open.back()->nextSibling();
            open.pop_back();
        }
        node = next;
    }
    return true;
}

// The same walk for steps whose argument changes on the way down (a white-space mode the children
// inherit): aVisit(TNodeType*, const TLevel& aLevel, TLevel& aChildLevel) gets the value of its
// sibling chain and may set the value its children's chain gets (aLevel by default).
template <typename TNodeType, typename TLevel, typename TVisit>
void WalkChainWithLevel(TNodeType* aStart, const TLevel& aLevel, TVisit&& aVisit) {
    struct TOpen {
        TNodeType* Node;
        TLevel Level; // the value of the chain the node belongs to
    };
    std::vector<TOpen> open;
    TNodeType* node = aStart;
    TLevel level = aLevel;
    while (node != nullptr) {
        TLevel childLevel = level;
        const TWalkStep step = aVisit(node, level, childLevel);
        if (step == TWalkStep::Finish)
            return;
        TNodeType* next = nullptr;
        if (step == TWalkStep::Descend && node->firstChild() != nullptr) {
            open.push_back({node, level});
            next = node->firstChild();
            level = childLevel;
        } else if (step != TWalkStep::EndChain) {
            next = node->nextSibling();
        }
        while (next == nullptr && !open.empty()) {
            next = open.back().Node->nextSibling();
            level = open.back().Level;
            open.pop_back();
        }
        node = next;
    }
}
