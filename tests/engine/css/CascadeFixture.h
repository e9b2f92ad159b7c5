#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QString>

#include "engine/css/DocumentStyle.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/parser/DocumentProcessor.h"

// A parsed page with its style: a document, its style context and tree. The name tables are the
// test program's (CSSTestSupport).
class CascadeFixture : public ::testing::Test {
protected:
    // Parses aHtml (loose unless it has a standards DOCTYPE) and reads its STYLE and LINK sheets.
    TDocumentStyle& Load(const QString& aHtml,
                         const QString& aAddress = QStringLiteral("http://example.org/p.html"));
    // Load, then select and compute every node.
    TDocumentStyle& Style(const QString& aHtml);
    // The element whose id attribute is aId; fails the test when there is none.
    [[nodiscard]] TElement& ById(const QString& aId) const;
    [[nodiscard]] static const TComputedStyleRecord& Computed(const TNodeExt& aNode) {
        return StyleInfoOf(aNode).Computed;
    }
    // Each leaf of the tree in tree order: "selectors (media)", "; " between them.
    [[nodiscard]] QString Leaves() const;

    std::unique_ptr<TDocumentProcessor> Document;
    std::unique_ptr<TStyleDocument> StyleDocument;
    std::unique_ptr<TDocumentStyle> DocStyle;
    TStyleSheetLoader* Loader = nullptr;
};
