#pragma once

#include "engine/dom/Node.h"

// A conditional section of an internal DTD subset; its children are the declarations inside it.
class TConditionalSection final : public TNode {
public:
    explicit TConditionalSection(TNode* aOwnerDocument) : TNode(aOwnerDocument, QString()) {
        SetNodeType(NodeType::ConditionalSection);
    }
    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#conditional-section"); }
};
