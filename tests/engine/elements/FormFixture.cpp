/*
 * Builds a page of form controls for tests: Load parses the markup into a document that itself
 * answers the controls' questions, then runs the cascade and the pass after it. ById searches the
 * loaded tree, so Load has to come first.
 */
#include "FormFixture.h"

#include <functional>
#include <stdexcept>

#include "CSSTestSupport.h"
#include "engine/elements/ElementClasses.h"

TFormDocument::TFormDocument() : TDocumentProcessor(ElementClasses()) {}

bool TFormDocument::FontMetrics(const TNodeExt&, TControlFontMetrics& aMetrics) const {
    aMetrics.LineHeight = 16;
    aMetrics.XWidth = 8;
    aMetrics.AvgCharWidth = 7;
    aMetrics.Ascent = 12;
    aMetrics.Descent = 4;
    return true;
}

bool TFormDocument::ClipboardText(QString& aText) {
    aText = Clipboard;
    return HasClipboard;
}

bool TFormDocument::SelectFile(QString& aPath) {
    ++Choosings;
    aPath = ChosenFile;
    return !ChosenFile.isEmpty();
}

void FormFixture::Load(const QString& aHtml, const QString& aAddress, int32_t aCodePage) {
    // The previous style was built on the document and style document about to be replaced, so it
    // is dropped before either of them.
    DocStyle.reset();
    Document = std::make_unique<TFormDocument>();
    Document->CodePage = aCodePage;
    Document->Base.SetURI(aAddress);
    ASSERT_TRUE(Document->ParseString(aHtml));
    StyleDocument = std::make_unique<TStyleDocument>(TestDocument(Document->IsDocModeLoose()), aAddress);
    DocStyle = std::make_unique<TDocumentStyle>(*Document, *StyleDocument);
    DocStyle->ReadSheets();
    DocStyle->SelectAndCompute();
    int32_t id = 2;
    Document->SetInternalID(id);
    AfterCascade();
}

// Walks depth first in document order, so the first of several equal ids wins; when none matches
// it throws instead of returning a null reference.
TElement& FormFixture::ById(const QString& aId) const {
    std::function<TElement*(TNode&)> find = [&](TNode& aNode) -> TElement* {
        for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
            auto* element = dynamic_cast<TElement*>(child);
            if (element != nullptr && element->CssId() == aId)
                return element;
            if (TElement* found = find(*child))
                return found;
        }
        return nullptr;
    };
    TElement* element = find(*Document);
    if (element == nullptr)
        throw std::runtime_error("no element with id " + aId.toStdString());
    return *element;
}
