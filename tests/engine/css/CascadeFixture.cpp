/*
 * Turns a string of HTML into a styled page that tests can query. Load parses the text, builds the
 * style context and the style on top of the parsed document, and reads the sheets; Style goes on
 * to select and compute. ById and Leaves only walk what Load has built, so they need an earlier
 * Load or Style.
 */
#include "CascadeFixture.h"

#include <functional>

#include "CSSTestSupport.h"
#include "engine/elements/ElementClasses.h"

TDocumentStyle& CascadeFixture::Load(const QString& aHtml, const QString& aAddress) {
    // The style is built on the two objects replaced below, so a second Load drops it before them.
    DocStyle.reset();
    Document = std::make_unique<TDocumentProcessor>(ElementClasses());
    EXPECT_TRUE(Document->ParseString(aHtml));
    StyleDocument = std::make_unique<TStyleDocument>(TestDocument(Document->IsDocModeLoose()), aAddress);
    // Sheets are requested while ReadSheets runs, so a test assigns Loader before it calls Load.
    StyleDocument->Loader = Loader;
    DocStyle = std::make_unique<TDocumentStyle>(*Document, *StyleDocument);
    DocStyle->ReadSheets();
    return *DocStyle;
}

TDocumentStyle& CascadeFixture::Style(const QString& aHtml) {
    TDocumentStyle& style = Load(aHtml);
    style.SelectAndCompute();
    return style;
}

TElement& CascadeFixture::ById(const QString& aId) const {
    // Depth first in document order, so the first of several equal ids is returned.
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

QString CascadeFixture::Leaves() const {
    QString text;
    std::function<void(const TParentRuleSearchNode&)> walk = [&](const TParentRuleSearchNode& aNode) {
        for (const auto& child : aNode.Children()) {
            if (child->IsParent()) {
                walk(static_cast<const TParentRuleSearchNode&>(*child));
                continue;
            }
            if (!text.isEmpty())
                text += u"; ";
            text += static_cast<const TLeafRuleSearchNode&>(*child).Rule->AsString();
        }
    };
    walk(DocStyle->Rules());
    return text;
}
