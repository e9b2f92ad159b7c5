#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "engine/parser/DocumentMode.h"
#include "engine/parser/DocumentType.h"
#include "engine/parser/Element.h"

class THtmlTokenizer;
class TParseResource;

// The document node that parses an HTML text into its own children. ParseString runs the tokenizer
// and the tree builder; the document keeps the DOCTYPE nodes (outside its children), its principal
// elements and the document mode the DOCTYPE decided.
class TDocumentProcessor : public TElement {
public:
    static constexpr int32_t NoCodePage = 0xFFFF;

    explicit TDocumentProcessor(const TElementFactory& aElements, TNode* aOwnerDocument = nullptr);
    ~TDocumentProcessor() override;

    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#document"); }

    // A new element of this document by tag number, of its tag's class.
    [[nodiscard]] std::unique_ptr<TElement> CreateElement(int32_t aTagNumber, const QString& aName) {
        return FElements.CreateElement(this, aTagNumber, aName);
    }

    // Parses aHTMLString into the document's children. False when a META asked for another code
    // page: the parse stopped, the resource has its new code page and the caller frees the
    // children, calls Reset and parses the re-decoded text again.
    [[nodiscard]] bool ParseString(const QString& aHTMLString);
    // What a chunk of a text that arrives in chunks came to.
    enum class TChunkResult : uint8_t {
        Parsed,   // its nodes are in; the next chunk goes on from them
        CodePage, // a META asked for another code page, as ParseString's false
        Lost,     // the text differs from the chunks before, or a token ran past its end: the
                  // children are not those of the whole text
    };
    // Parses the text so far (aText starts with each earlier chunk's text) beyond what the chunks
    // before read, keeping the tokenizer and the open elements between chunks; aLast gives the
    // whole text, which is completed as ParseString completes it. The nodes come out as
    // ParseString makes them from the whole text. After CodePage or Lost, call Reset.
    [[nodiscard]] TChunkResult ParseChunk(const QString& aText, bool aLast);
    // A text arriving in chunks is under way.
    [[nodiscard]] bool ParsingChunks() const { return FChunks != nullptr; }
    // Frees the children and the DOCTYPE nodes and forgets the principal elements, for a re-parse.
    // The one code-page switch an object allows stays used.
    void Reset();
    // Stops a parse running on the document's thread at its next item; the completion then does
    // not run. Safe from any thread.
    void StopParsing() { FContinueParsing.store(false, std::memory_order_relaxed); }

    // The text the document was downloaded as; none for the temporary documents.
    void SetResource(TParseResource* aResource) { FResource = aResource; }
    [[nodiscard]] TParseResource* Resource() const { return FResource; }
    [[nodiscard]] int32_t CodePage() const;
    [[nodiscard]] int32_t CharSet() const;
    [[nodiscard]] bool CanChangeCodePage() const { return FCanChangeCodePage; }

    // The first DOCTYPE of the text, and those after it, in order.
    [[nodiscard]] TDocumentType* DocType() const { return FDocType.get(); }
    [[nodiscard]] const std::vector<std::unique_ptr<TDocumentType>>& LaterDocTypes() const {
        return FLaterDocTypes;
    }

    [[nodiscard]] uint8_t DocMode() const { return FDocMode; }
    [[nodiscard]] bool IsDocModeLoose() const { return FIsDocModeLoose; }
    [[nodiscard]] bool IsDocModeStrict() const { return FIsDocModeStrict; }
    [[nodiscard]] bool IsDocModeAlmost() const { return FIsDocModeAlmost; }

    [[nodiscard]] TElement* BASENode() const { return FBASENode; }
    [[nodiscard]] TElement* HTMLNode() const { return FHTMLNode; }
    [[nodiscard]] TElement* HEADNode() const { return FHEADNode; }
    [[nodiscard]] TElement* BODYNode() const { return FBODYNode; }
    [[nodiscard]] TElement* FRAMESETNode() const { return FFRAMESETNode; }
    [[nodiscard]] TElement* NOFRAMESNode() const { return FNOFRAMESNode; }
    [[nodiscard]] TElement* TITLENode() const { return FTITLENode; }
    // The text of the first TITLE element, character references and all, its white space
    // collapsed as a tab caption or a printed page's heading shows it; empty without one.
    [[nodiscard]] QString TitleText() const;

private:
    friend class THtmlTokenizer;
    friend class TTreeBuilder;

    void InitializeVars();
    void DestroyDocType();
    // Takes over a DOCTYPE node read from the text: the first one decides the mode.
    void AddDocType(std::unique_ptr<TDocumentType> aDocType);
    void SetDocModeFlags();
    [[nodiscard]] bool ContinueParsing() const { return FContinueParsing.load(std::memory_order_relaxed); }

    const TElementFactory& FElements;
    // The tokenizer of a text arriving in chunks, between them.
    std::unique_ptr<THtmlTokenizer> FChunks;
    TParseResource* FResource = nullptr;
    std::unique_ptr<TDocumentType> FDocType;
    std::vector<std::unique_ptr<TDocumentType>> FLaterDocTypes;
    TElement* FBASENode = nullptr;
    TElement* FHTMLNode = nullptr;
    TElement* FBODYNode = nullptr;
    TElement* FHEADNode = nullptr;
    TElement* FFRAMESETNode = nullptr;
    TElement* FNOFRAMESNode = nullptr;
    TElement* FTITLENode = nullptr;
    bool FIsDocModeLoose = true;
    bool FIsDocModeStrict = false;
    bool FIsDocModeAlmost = false;
    bool FCanChangeCodePage = true;
    std::atomic<bool> FContinueParsing {true};
    uint8_t FDocMode = DocumentMode::Loose;
};
