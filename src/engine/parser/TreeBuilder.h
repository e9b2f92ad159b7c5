#pragma once

#include <array>
#include <cstdint>

#include <QString>

#include "engine/parser/HtmlTag.h"
#include "engine/parser/OpenElements.h"

class TDocumentProcessor;
class THtmlTokenizer;
class TNode;
class TElement;

// The half of the parse that turns tags into elements: it closes what a start tag implicitly ends,
// makes the element of the tag's class with its attributes, switches the raw-text modes, closes
// elements at end tags and unwraps those that must not stay, and after the last token adds the
// missing HTML, HEAD and BODY and moves stray nodes where they belong. Its state is the document's
// and the tokenizer's; it only numbers the elements it makes and counts the open ones by name.
class TTreeBuilder {
public:
    TTreeBuilder(TDocumentProcessor& aDocument, THtmlTokenizer& aTokenizer)
        : FDocument(aDocument), FTokenizer(aTokenizer) {}

    // The start tag named aName, with the position just after the name; consumes the tag. False
    // only when a META asked for another code page.
    [[nodiscard]] bool ProcessStartTag(const QString& aName);
    // The end tag named aName, already consumed.
    void ProcessEndTag(const QString& aName);
    void Complete();

private:
    void ImplicitClose(int32_t aTag);
    void ReadAttributes(TElement& aElement);
    void ReadAttributeValue(TNode& aAttribute);
    // After the element's tag: false when its META switched the code page.
    [[nodiscard]] bool AfterStartTag(TElement& aElement);
    void SkipFirstLineBreak();
    void Unwrap(TNode* aNode);
    void DeleteFrameNodes(TNode* aFrameset);
    // The document's principal element records.
    [[nodiscard]] std::array<TElement**, 7> Records();
    // Clears the records that refer to aNode, or to any node of aSubtree.
    void ForgetRecordOf(const TNode* aNode);
    void ForgetRecordsIn(const TNode* aSubtree);
    void DistributeNodes();

    TDocumentProcessor& FDocument;
    THtmlTokenizer& FTokenizer;
    TOpenElements FOpen;
    int32_t FNodeID = 0;
};
