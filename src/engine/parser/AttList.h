#pragma once

#include <QString>

#include "engine/dom/Node.h"

// An attribute-list declaration: the element name is the stored name, the definitions the value.
class TAttList final : public TNode {
public:
    TAttList(TNode* aOwnerDocument, const QString& aName, const QString& aAttDef)
        : TNode(aOwnerDocument, aName) {
        SetNodeValue(aAttDef);
        SetNodeType(NodeType::AttList);
    }
    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#attribute-list"); }
    [[nodiscard]] const QString& name() const { return StoredNodeName(); }
    [[nodiscard]] const QString& attDef() const { return nodeValue(); }
};
