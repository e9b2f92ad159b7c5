// libFuzzer target for the engine's style sheet reader and selector parser: a sheet's text read
// into a document's rule-search tree, then every rule's selectors matched against a small tree and
// printed back.
#include <cstddef>
#include <cstdint>

#include <QString>

#include "core/tables/GlobalLookupLists.h"
#include "engine/css/CSSOwnerDocument.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/css/DocumentStyle.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

// Walks every leaf below aNode; the tree is only as deep as the import levels, none here.
void CheckLeaves(const TParentRuleSearchNode& aNode, const TNode& aSubject, bool aLoose) {
    for (const auto& child : aNode.Children()) {
        if (child->IsParent()) {
            CheckLeaves(static_cast<const TParentRuleSearchNode&>(*child), aSubject, aLoose);
            continue;
        }
        const TCSSRule& rule = *static_cast<const TLeafRuleSearchNode&>(*child).Rule;
        for (const auto& set : rule.SelectorSetList) {
            (void)set->Match(aSubject, aLoose);
            (void)set->AsString();
            if (set->FScore < 0)
                __builtin_trap(); // weights only add up
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    // The first byte picks the mode (bit 1) and the reading of the rest: UTF-16 code units (bit 0)
    // or UTF-8.
    if (aSize == 0)
        return 0;
    const bool loose = (aData[0] & 2) != 0;
    QString text;
    if ((aData[0] & 1) != 0)
        text = QString(reinterpret_cast<const QChar*>(aData + 1), qsizetype((aSize - 1) / 2));
    else
        text = QString::fromUtf8(reinterpret_cast<const char*>(aData + 1), qsizetype(aSize - 1));
    static const QString page = QStringLiteral(
        "<html><body><div id=a class='x y'><p title='t u' lang=en-gb>one<b>two</b></p><ul><li>1<li "
        "class=x>2</ul><foo>3</foo></div></body></html>");
    TDocumentProcessor document(ElementClasses());
    if (!document.ParseString(page))
        __builtin_trap();
    TStyleDocument styleDocument(
        TCSSOwnerDocument(loose, TSystemColorSnapshot([](int32_t) { return 0u; }), {}),
        QStringLiteral("http://example.org/dir/page.html"));
    TDocumentStyle style(document, styleDocument);
    TParentRuleSearchNode* sheet = style.Rules().AddStyle();
    sheet->FMediaType = static_cast<int32_t>(MediaCode::Initial);
    (void)sheet->ParseStyleText(styleDocument, StripCSSComments(text), sheet->FMediaType, true);
    sheet->SetStatus(TParentRuleSearchNode::Ok);
    CheckLeaves(style.Rules(), *document.BODYNode()->firstChild()->firstChild(), loose);
    style.SelectAndCompute();
    return 0;
}
