#include "engine/parser/OpenElements.h"

#include "engine/dom/Node.h"

void TOpenElements::Follow(TNode* aParent) {
    // The insertion point only goes down into elements it makes and up to open ones, so its path
    // joins the list at the deepest node of the list that is still open.
    FFresh.clear();
    const TNode* node = aParent;
    while (node != nullptr && !FMembers.contains(node)) {
        FFresh.push_back(node);
        node = node->parentNode();
    }
    while (!FChain.empty() && FChain.back().Node != node)
        Pop();
    for (auto fresh = FFresh.rbegin(); fresh != FFresh.rend(); ++fresh)
        Push(*fresh);
}

void TOpenElements::Push(const TNode* aNode) {
    FChain.push_back({aNode, aNode->StoredNodeName()});
    FMembers.insert(aNode);
    ++FCounts[FChain.back().Name];
}

void TOpenElements::Pop() {
    const TEntry& entry = FChain.back();
    FMembers.remove(entry.Node);
    const auto count = FCounts.find(entry.Name);
    if (--count.value() == 0)
        FCounts.erase(count);
    FChain.pop_back();
}
