#pragma once

#include <cstdint>

#include <QString>

#include "compose/rtf/ProcessingInfo.h"

class TRTFContolSymbol;
class TRTFContolWord;
class TRTFDocument;
class TRTFGroup;
class TRTFHTMLWriter;

// A node of an RTF tree: a group, a control word, a control symbol or a run of text. Nodes are
// owned by their document; the links only observe. The walks over siblings and groups are the
// document's; a node's Process and ConvertToHTML do only the node's own work.
class TRTFNode {
public:
    explicit TRTFNode(TRTFDocument* aOwnerDocument) : FOwnerDocument(aOwnerDocument) {}
    virtual ~TRTFNode() = default;
    TRTFNode(const TRTFNode&) = delete;
    TRTFNode& operator=(const TRTFNode&) = delete;

    [[nodiscard]] TRTFDocument* OwnerDocument() const { return FOwnerDocument; }
    // Found by a walk from the parent's first child: the walks all go forwards, and a link back
    // in each of a large document's many nodes would cost more than that walk.
    [[nodiscard]] TRTFNode* PreviousSibling() const;
    [[nodiscard]] TRTFNode* NextSibling() const { return FNextSibling; }
    [[nodiscard]] TRTFGroup* ParentNode() const { return FParentNode; }
    [[nodiscard]] int32_t InternalID() const { return FInternalID; }
    void SetInternalID(int32_t aID) { FInternalID = aID; }
    // The formatting the processing walk stored for the node; the initial one when it stored none.
    [[nodiscard]] const TProcessingInfo& ProcessingInfo() const;

    // The node written back as RTF, as HTML, as plain text, and its undecoded bytes (one a character).
    [[nodiscard]] virtual QString AsRTFString() const { return {}; }
    [[nodiscard]] virtual QString AsHTMLString() const { return {}; }
    [[nodiscard]] virtual QString AsString() const { return {}; }
    [[nodiscard]] virtual QString RawText() const { return {}; }

    // Applies the node to the running formatting (the processing walk).
    virtual void Process(TProcessingInfo& aProcessingInfo);
    // Writes the node into the conversion (the conversion walk).
    virtual void ConvertToHTML(TRTFHTMLWriter& aWriter) const;

    [[nodiscard]] virtual TRTFGroup* AsGroup() { return nullptr; }
    [[nodiscard]] virtual const TRTFGroup* AsGroup() const { return nullptr; }
    [[nodiscard]] virtual const TRTFContolWord* AsControlWord() const { return nullptr; }
    [[nodiscard]] virtual const TRTFContolSymbol* AsControlSymbol() const { return nullptr; }

    // The code page the node's bytes are decoded in: its own \fcharset, else its font's, else the
    // document's default; 1252 for a node without a document.
    [[nodiscard]] int32_t CodePage() const;

protected:
    // The processing of nodes that stand for text: feeds the font table, the colour table or the
    // numbering text, or keeps the formatting in force for the conversion.
    void ProcessText(TProcessingInfo& aProcessingInfo);
    void StoreProcessingInfo(const TProcessingInfo& aProcessingInfo);

private:
    friend class TRTFGroup;

    TRTFDocument* FOwnerDocument = nullptr;
    TRTFNode* FNextSibling = nullptr;
    TRTFGroup* FParentNode = nullptr;
    int32_t FInternalID = 0;
    // The node's formatting in the document's table of them: most nodes share a few, and a node
    // carrying its own copy would make the tree many times the size of the text.
    int32_t FProcessingInfoIndex = -1;
};
