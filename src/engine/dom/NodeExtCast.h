#pragma once

#include "engine/dom/NodeExt.h"

// The node as a layout box, nullptr when it is none. Elements, character data, entity references
// and documents are boxes by their type, which one virtual call answers; a dynamic_cast would
// compare class names along the whole class chain, for every node of every layout run.
[[nodiscard]] inline TNodeExt* AsNodeExt(TNode* aNode) {
    if (aNode == nullptr)
        return nullptr;
    switch (aNode->nodeType()) {
    case NodeType::Element:
    case NodeType::Text:
    case NodeType::CDATASection:
    case NodeType::EntityReference:
    case NodeType::Comment:
    case NodeType::Document:
        return static_cast<TNodeExt*>(aNode);
    default:
        return dynamic_cast<TNodeExt*>(aNode);
    }
}
[[nodiscard]] inline const TNodeExt* AsNodeExt(const TNode* aNode) {
    return AsNodeExt(const_cast<TNode*>(aNode));
}
