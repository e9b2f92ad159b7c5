#pragma once

#include <cstdint>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>

class TNode;

// The nodes from the document down to the tree builder's insertion point, with how many of them
// carry each node name, so that an end tag whose name no open element carries is ignored at once
// instead of walking to the root. The list follows the insertion point when asked: the nodes it went
// down into are added, those it left are dropped, each once, so keeping it costs no more than
// making the elements.
class TOpenElements {
public:
    // Brings the list in line with aParent, the insertion point. Must run before a node of the list
    // leaves the tree, so that the list never holds a freed node.
    void Follow(TNode* aParent);
    // How many open nodes carry aName.
    [[nodiscard]] int32_t Count(const QString& aName) const { return FCounts.value(aName, 0); }

private:
    struct TEntry {
        const TNode* Node;
        QString Name;
    };

    void Push(const TNode* aNode);
    void Pop();

    std::vector<TEntry> FChain;
    // Open addressing: no heap block per open element, as a node-based set would take.
    QSet<const TNode*> FMembers;
    QHash<QString, int32_t> FCounts;
    // The nodes of one Follow that are not in the list yet, innermost first.
    std::vector<const TNode*> FFresh;
};
