/*
 * Builds the concrete nodes that tests assemble into trees. Each constructor hands the owner
 * document and node name to TNodeExt and then sets its node type, and text and comment nodes also
 * store their value. Cloning constructs a new node from the stored name or text, then has
 * CopyNodeExtDataTo fill it in.
 */
#include "TestNodes.h"

TTestElement::TTestElement(TNode* aOwnerDocument, const QString& aTag)
    : TNodeExt(aOwnerDocument, aTag), FUpperTag(aTag.toUpper()) {
    SetNodeType(NodeType::Element);
    CreateAttributes();
}

std::unique_ptr<TNode> TTestElement::CloneNode() const {
    auto copy = std::make_unique<TTestElement>(ownerDocument(), StoredNodeName());
    CopyNodeExtDataTo(*copy);
    return copy;
}

TAttr* TTestElement::SetPlainAttribute(const QString& aName, const QString& aValue) {
    TAttr* attr = setAttributeNode(std::make_unique<TAttr>(ownerDocument(), aName));
    // aAttr was moved into the map, so the value goes through the pointer the map answered.
    attr->SetValue(aValue);
    return attr;
}

TTestText::TTestText(TNode* aOwnerDocument, const QString& aText)
    : TNodeExt(aOwnerDocument, QStringLiteral("#text")) {
    SetNodeType(NodeType::Text);
    SetNodeValue(aText);
}

std::unique_ptr<TNode> TTestText::CloneNode() const {
    auto copy = std::make_unique<TTestText>(ownerDocument(), nodeValue());
    CopyNodeExtDataTo(*copy);
    return copy;
}

TTestComment::TTestComment(TNode* aOwnerDocument, const QString& aText)
    : TNodeExt(aOwnerDocument, QStringLiteral("#comment")) {
    SetNodeType(NodeType::Comment);
    SetNodeValue(aText);
}

TTestDocument::TTestDocument(bool aInsideBrowserTab)
    : TNodeExt(nullptr, QStringLiteral("#document")), FInsideBrowserTab(aInsideBrowserTab) {
    SetNodeType(NodeType::Document);
    SetOwnerDocument(this);
}
