#include "engine/dom/NamedNodeMap.h"

#include "engine/dom/Attr.h"
#include "engine/dom/Node.h"

namespace {

// Attribute numbers that stand for "no number": the name identifies such a node.
bool IsUnnumbered(int32_t aNumber) {
    return aNumber == 0 || aNumber == 255;
}

} // namespace

TNamedNodeMap::TNamedNodeMap(TNode* aOwnerNode) : FOwnerNode(aOwnerNode) {}

TNamedNodeMap::~TNamedNodeMap() {
    while (FFirstNode != nullptr) {
        TNode* node = FFirstNode;
        removeNode(node);
    }
}

TAttr* TNamedNodeMap::addNode(std::unique_ptr<TAttr> TempNode) {
    TAttr* node = TempNode.release();
    node->FParentNode = FOwnerNode;
    node->FPreviousSibling = FLastNode;
    node->FNextSibling = nullptr;
    if (FLastNode != nullptr)
        FLastNode->FNextSibling = node;
    else
        FFirstNode = node;
    FLastNode = node;
    return node;
}

TAttr* TNamedNodeMap::setNamedItem(std::unique_ptr<TAttr> arg) {
    TNode* existing = nullptr;
    if (!IsUnnumbered(arg->TagNumber()))
        getByTagNumber(arg->TagNumber(), existing);
    else
        getNamedItem(arg->nodeName(), existing);
    if (existing != nullptr)
        removeNode(existing);
    return addNode(std::move(arg));
}

void TNamedNodeMap::getByTagNumber(int32_t TagNmbr, TNode*& Result) const {
    // Only attribute nodes enter the list (addNode takes nothing else).
    for (TNode* node = FFirstNode; node != nullptr; node = node->FNextSibling) {
        if (static_cast<const TAttr*>(node)->TagNumber() == TagNmbr) {
            Result = node;
            return;
        }
    }
    Result = nullptr;
}

void TNamedNodeMap::getNamedItem(const QString& name, TNode*& Result) const {
    for (TNode* node = FFirstNode; node != nullptr; node = node->FNextSibling) {
        if (node->nodeName() == name) {
            Result = node;
            return;
        }
    }
    Result = nullptr;
}

void TNamedNodeMap::removeNamedItem(const QString& name) {
    TNode* node = nullptr;
    getNamedItem(name, node);
    if (node != nullptr)
        removeNode(node);
}

void TNamedNodeMap::removeNode(TNode*& TempNode) {
    TNode* node = TempNode;
    if (node->FPreviousSibling != nullptr)
        node->FPreviousSibling->FNextSibling = node->FNextSibling;
    else
        FFirstNode = node->FNextSibling;
    if (node->FNextSibling != nullptr)
        node->FNextSibling->FPreviousSibling = node->FPreviousSibling;
    else
        FLastNode = node->FPreviousSibling;
    node->FParentNode = nullptr;
    node->FPreviousSibling = nullptr;
    node->FNextSibling = nullptr;
    TempNode = nullptr;
    delete node;
}

int32_t TNamedNodeMap::length() const {
    int32_t count = 0;
    for (const TNode* node = FFirstNode; node != nullptr; node = node->FNextSibling)
        ++count;
    return count;
}
