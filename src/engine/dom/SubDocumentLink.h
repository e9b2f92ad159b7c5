#pragma once

class TNode;

// What a sub-document (the document of a frame or object) tells about the document that shows it.
// The document classes implement it; the node reads it to find the top document.
class TSubDocumentLink {
public:
    [[nodiscard]] virtual TNode* ParentDocument() const = 0;

protected:
    // Never freed through this interface: the tree owns the document.
    ~TSubDocumentLink() = default;
};
