#pragma once

#include <QString>

#include "engine/dom/Node.h"

// An element-type declaration: the element name is the stored name, the content model the value.
class TElementType final : public TNode {
public:
    TElementType(TNode* aOwnerDocument, const QString& aName, const QString& aContentSpec)
        : TNode(aOwnerDocument, aName) {
        SetNodeValue(aContentSpec);
        SetNodeType(NodeType::ElementType);
    }
    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#element"); }
    [[nodiscard]] const QString& name() const { return StoredNodeName(); }
    [[nodiscard]] const QString& contentSpec() const { return nodeValue(); }
};
