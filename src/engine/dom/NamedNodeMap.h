#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "engine/dom/NodePool.h"

class TAttr;
class TNode;

// The attribute list of an element: its attribute nodes in insertion order, chained through their
// sibling links, each with the element as its parent. The list owns its nodes; it has no storage
// of its own, so an element with few attributes costs two pointers more than one without.
class TNamedNodeMap : public TPooledAllocation {
public:
    explicit TNamedNodeMap(TNode* aOwnerNode);
    ~TNamedNodeMap(); // frees every node of the list
    TNamedNodeMap(const TNamedNodeMap&) = delete;
    TNamedNodeMap& operator=(const TNamedNodeMap&) = delete;

    [[nodiscard]] TNode* firstNode() const { return FFirstNode; }
    [[nodiscard]] TNode* lastNode() const { return FLastNode; }
    [[nodiscard]] TNode* ownerNode() const { return FOwnerNode; }

    // Appends a detached attribute node and makes the owner its parent.
    TAttr* addNode(std::unique_ptr<TAttr> TempNode);
    // Adds a detached attribute node in place of the first one with the same attribute number, or,
    // for a node without a number (0 or 255), of the first one with exactly the same name; the node
    // replaced is freed and the new one goes to the end.
    TAttr* setNamedItem(std::unique_ptr<TAttr> arg);
    // The first node with attribute number TagNmbr, else nullptr.
    void getByTagNumber(int32_t TagNmbr, TNode*& Result) const;
    // The first node whose name equals name exactly, else nullptr.
    void getNamedItem(const QString& name, TNode*& Result) const;
    void removeNamedItem(const QString& name);
    // Unlinks and frees the node, and clears the caller's reference to it.
    void removeNode(TNode*& TempNode);
    [[nodiscard]] bool hasNodes() const { return FFirstNode != nullptr; }
    [[nodiscard]] int32_t length() const;

private:
    TNode* FOwnerNode = nullptr;
    TNode* FFirstNode = nullptr; // owned, with its siblings
    TNode* FLastNode = nullptr;
};
