/*
 * Drives the parse of an HTML text and holds what the parse finds out about the document. A whole
 * text goes through one tokenizer and is then completed by the tree builder; a text in chunks
 * keeps its tokenizer in FChunks until the last chunk or a Reset. The document mode comes from the
 * resource's MIME type or else from the first DOCTYPE, so that DOCTYPE must have its own mode
 * before SetDocModeFlags reads it.
 */
#include "engine/parser/DocumentProcessor.h"

#include "engine/dom/TreeWalk.h"
#include "engine/parser/HtmlTokenizer.h"
#include "engine/parser/ParseResource.h"
#include "engine/parser/TreeBuilder.h"

TDocumentProcessor::TDocumentProcessor(const TElementFactory& aElements, TNode* aOwnerDocument)
    : TElement(aOwnerDocument, QStringLiteral("#document"), HtmlTag::None), FElements(aElements) {
    SetNodeType(NodeType::Document);
    InitializeVars();
}

// Defined here because FChunks can only be destroyed where THtmlTokenizer is a complete type.
TDocumentProcessor::~TDocumentProcessor() {
    DestroyDocType();
}

// FResource and FCanChangeCodePage are left alone, so they outlast a Reset.
void TDocumentProcessor::InitializeVars() {
    FDocType.reset();
    FLaterDocTypes.clear();
    FBASENode = FHTMLNode = FBODYNode = FHEADNode = FFRAMESETNode = FNOFRAMESNode = FTITLENode = nullptr;
    FIsDocModeLoose = true;
    FIsDocModeStrict = false;
    FIsDocModeAlmost = false;
    FContinueParsing.store(true, std::memory_order_relaxed);
}

void TDocumentProcessor::DestroyDocType() {
    FLaterDocTypes.clear();
    FDocType.reset();
}

void TDocumentProcessor::Reset() {
    // The tokenizer goes before the nodes, as it holds on to open elements among them.
    // InitializeVars comes last and clears the pointers to the principal elements, which would
    // otherwise dangle.
    FChunks.reset();
    DestroyChildNodes();
    DestroyDocType();
    InitializeVars();
}

QString TDocumentProcessor::TitleText() const {
    if (FTITLENode == nullptr)
        return {};
    QString text;
    // A reference's character is the text node below it.
    WalkChain(static_cast<const TNode*>(FTITLENode->firstChild()), [&text](const TNode* aNode) {
        if (aNode->nodeType() == NodeType::Text || aNode->nodeType() == NodeType::CDATASection)
            text += aNode->nodeValue();
        return TWalkStep::Descend;
    });
    // White space is collapsed on the joined text, so "A " and " B" from two nodes give "A B".
    return text.simplified();
}

int32_t TDocumentProcessor::CodePage() const {
    return FResource != nullptr ? FResource->CodePage() : NoCodePage;
}

int32_t TDocumentProcessor::CharSet() const {
    return FResource != nullptr ? FResource->CharSet() : NoCodePage;
}

void TDocumentProcessor::AddDocType(std::unique_ptr<TDocumentType> aDocType) {
    if (FDocType == nullptr)
        FDocType = std::move(aDocType);
    else
        FLaterDocTypes.push_back(std::move(aDocType));
}

void TDocumentProcessor::SetDocModeFlags() {
    // An XHTML MIME type wins over any DOCTYPE, and a document with neither is in quirks mode.
    if (FResource != nullptr && FResource->XHTMLMIMEType())
        FDocMode = DocumentMode::Strict;
    else if (FDocType != nullptr)
        FDocMode = FDocType->DocMode();
    else
        FDocMode = DocumentMode::Loose;
    FIsDocModeStrict = FDocMode == DocumentMode::Strict;
    FIsDocModeLoose = FDocMode == DocumentMode::Loose;
    FIsDocModeAlmost = !FIsDocModeStrict && !FIsDocModeLoose;
}

bool TDocumentProcessor::ParseString(const QString& aHTMLString) {
    THtmlTokenizer tokenizer(*this, aHTMLString);
    const bool result = tokenizer.Run();
    // After StopParsing the tree is left as far as it got.
    if (ContinueParsing())
        TTreeBuilder(*this, tokenizer).Complete();
    return result;
}

TDocumentProcessor::TChunkResult TDocumentProcessor::ParseChunk(const QString& aText, bool aLast) {
    // As ParseString's caller trims the whole text: the chunks lose the same leading white space.
    qsizetype lead = 0;
    while (lead < aText.size() && aText[lead].isSpace())
        ++lead;
    // Trailing white space is cut only from the last chunk; earlier it may stand between words
    // that the next chunk continues, as in "one " followed by "two".
    const QString text = aLast ? aText.trimmed() : aText.mid(lead);
    if (FChunks == nullptr)
        FChunks = std::make_unique<THtmlTokenizer>(*this, QString());
    // On this and the other early returns FChunks stays set, so ParsingChunks() remains true until
    // Reset.
    if (!FChunks->Extend(text))
        return TChunkResult::Lost;
    const bool result = aLast ? FChunks->Run() : FChunks->RunArriving();
    if (!result)
        return TChunkResult::CodePage;
    if (FChunks->RanOut())
        return TChunkResult::Lost;
    if (aLast) {
        if (ContinueParsing())
            TTreeBuilder(*this, *FChunks).Complete();
        FChunks.reset();
    }
    return TChunkResult::Parsed;
}
