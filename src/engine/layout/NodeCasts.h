#pragma once

#include "engine/dom/NodeExtCast.h"
#include "engine/parser/Element.h"
#include "engine/parser/TextNode.h"

// Down-casts by node type for the layout steps, which ask them of every node on every run: a
// dynamic_cast compares class names along the class chain (AsNodeExt says more).

// Elements and documents are the engine's elements.
[[nodiscard]] inline TElement* AsElementNode(TNode* aNode) {
    if (aNode == nullptr)
        return nullptr;
    const uint8_t type = aNode->nodeType();
    return type == NodeType::Element || type == NodeType::Document ? static_cast<TElement*>(aNode) : nullptr;
}
[[nodiscard]] inline const TElement* AsElementNode(const TNode* aNode) {
    return AsElementNode(const_cast<TNode*>(aNode));
}

// Text and CDATA sections are the text runs.
[[nodiscard]] inline TTextNode* AsTextNode(TNode* aNode) {
    if (aNode == nullptr)
        return nullptr;
    const uint8_t type = aNode->nodeType();
    return type == NodeType::Text || type == NodeType::CDATASection ? static_cast<TTextNode*>(aNode)
                                                                    : nullptr;
}
[[nodiscard]] inline const TTextNode* AsTextNode(const TNode* aNode) {
    return AsTextNode(const_cast<TNode*>(aNode));
}
