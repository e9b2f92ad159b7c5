/*
 * Drives styling for a document in two stages: ReadSheets fills the rule tree from STYLE and LINK
 * elements, then SelectAndCompute walks the nodes, matching rules, fetching a specified record and
 * computing values. Both use the same tree walk, which visits a parent before its children and
 * picks up nodes inserted during a visit. ComputeSubtree repeats the computing alone, so it needs
 * the specified records of an earlier selection. The per-node results live in the node's style
 * info.
 */
#include "engine/css/DocumentStyle.h"

#include <vector>

#include "engine/css/AncestorFilters.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "engine/parser/DocumentProcessor.h"

namespace {

// Trimming makes a value of blanks count as empty in the callers' isEmpty tests.
QString Attribute(const TNode& aNode, const QString& aName) {
    QString value;
    aNode.getAttribute(aName, QString(), value);
    return value.trimmed();
}

// A missing type counts as CSS, and parameters are ignored: "text/css; charset=utf-8" passes.
bool IsStyleSheetType(const QString& aType) {
    return aType.isEmpty() ||
           aType.section(u';', 0, 0).trimmed().compare(u"text/css", Qt::CaseInsensitive) == 0;
}

bool HasWord(const QString& aList, QStringView aWord) {
    const auto words = aList.split(u' ', Qt::SkipEmptyParts);
    for (const QString& word : words)
        if (word.compare(aWord, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The media of a STYLE or LINK element's sheet, from its media attribute.
void ReadMediaOf(const TNode& aElement, TStyleDocument& aDocument, TParentRuleSearchNode& aSheet) {
    const TRuleMedia media = aDocument.ReadMedia(Attribute(aElement, QStringLiteral("media")),
                                                 {static_cast<int32_t>(MediaCode::Initial), nullptr});
    aSheet.FMediaType = media.Types;
    aSheet.FMediaCondition = media.Condition;
}

// Every node below aRoot in document order, aRoot first; nodes a visit inserts below the node it
// visits are visited too.
template <class TVisit> void WalkTree(TNode& aRoot, TVisit&& aVisit) {
    TNode* node = &aRoot;
    while (node != nullptr) {
        aVisit(*node);
        // The first child is read after the visit, which is what lets the walk enter nodes the
        // visit has just inserted.
        if (node->firstChild() != nullptr) {
            node = node->firstChild();
            continue;
        }
        // Climbs to the nearest node that has a next sibling. Stopping at aRoot keeps the walk out
        // of aRoot's own siblings when only a subtree is asked for.
        while (node != nullptr && node != &aRoot && node->nextSibling() == nullptr)
            node = node->parentNode();
        node = node == nullptr || node == &aRoot ? nullptr : node->nextSibling();
    }
}

} // namespace

// FPaths, FUserAgent and FGenerated are built from FRules, and FGenerated from FCalculator too.
// Members are initialised in declaration order, so those two must stay declared ahead of their
// users.
TDocumentStyle::TDocumentStyle(TDocumentProcessor& aDocument, TStyleDocument& aStyleDocument)
    : FDocument(aDocument), FStyleDocument(aStyleDocument), FRules(aStyleDocument), FPaths(FRules),
      FCalculator(aStyleDocument), FUserAgent(FRules), FGenerated(FRules, FCalculator) {}

void TDocumentStyle::ReadSheets() {
    WalkTree(FDocument, [this](TNode& aNode) {
        if (aNode.nodeType() != NodeType::Element)
            return;
        const auto* element = static_cast<const TElement*>(&aNode);
        if (element->TagNumber() == HtmlTag::STYLE) {
            if (!IsStyleSheetType(Attribute(aNode, QStringLiteral("type"))))
                return;
            QString text = aNode.nodeValue();
            if (text.isEmpty())
                element->GetTextAndCommentsFromChildren(text);
            if (text.trimmed().isEmpty())
                return;
            TParentRuleSearchNode* sheet = FRules.AddStyle();
            // The media must be read before parsing, because the sheet's FMediaType is passed on
            // to ParseStyleText.
            ReadMediaOf(aNode, FStyleDocument, *sheet);
            const bool read =
                sheet->ParseStyleText(FStyleDocument, StripCSSComments(text), sheet->FMediaType, true);
            sheet->SetStatus(read ? TParentRuleSearchNode::Ok : TParentRuleSearchNode::Error);
        } else if (element->TagNumber() == HtmlTag::LINK) {
            const QString href = Attribute(aNode, QStringLiteral("href"));
            const QString type = Attribute(aNode, QStringLiteral("type"));
            const bool sheetType = type.isEmpty()
                                       ? HasWord(Attribute(aNode, QStringLiteral("rel")), u"stylesheet")
                                       : IsStyleSheetType(type);
            if (href.isEmpty() || !sheetType)
                return;
            // The sheet gets its node at the LINK's turn in the walk, before its text is asked
            // for, so its place among the sheets follows the document and not the loading.
            TParentRuleSearchNode* sheet = FRules.AddLink();
            ReadMediaOf(aNode, FStyleDocument, *sheet);
            if (sheet->ImportStyleText(FStyleDocument, href, true))
                FStyleDocument.CanChangeCodePage = false;
        }
    });
    FRules.LoadPendingStyles();
}

void TDocumentStyle::SelectAndCompute() {
    // StyleNode generates before and after content afresh, so nodes left from an earlier pass
    // would otherwise stay beside the new ones.
    TGeneratedContent::DestroyAutoNodes(FDocument);
    TAncestorFilters ancestors(FStyleDocument.IsDocModeLoose());
    WalkTree(FDocument, [&](TNode& aNode) {
        if (auto* node = AsNodeExt(&aNode))
            StyleNode(*node, ancestors);
    });
}

void TDocumentStyle::ComputeSubtree(TNode& aRoot) {
    WalkTree(aRoot, [this](TNode& aNode) {
        auto* node = AsNodeExt(&aNode);
        if (node == nullptr)
            return;
        // Nodes with a shared record go straight to computing. A self-managed record is first set
        // again, except on generated boxes. Parents are computed before their children, as in the
        // full pass.
        if (StyleInfoOf(*node).SelfManagedStyle() && !node->Is_AUTO_TAG())
            FCalculator.Sp_SetAllProperties(*node);
        FCalculator.Co_CalculateStyle(*node);
    });
}

// Nodes take one of four ways: a box with its own style is refilled and computed; an ordinary
// element selects rules; text and the children of generated boxes only have their properties set;
// a generated box itself is just computed. Generated content is then added for ordinary elements
// alone.
void TDocumentStyle::StyleNode(TNodeExt& aNode, TAncestorFilters& aAncestors) {
    const TNode* parent = aNode.parentNode();
    const bool generated = aNode.Is_AUTO_TAG() || (parent != nullptr && parent->Is_AUTO_TAG());
    auto* element = aNode.nodeType() == NodeType::Element ? static_cast<TElement*>(&aNode) : nullptr;
    // A box with a style of its own keeps it: the style record holds its specified values.
    const bool ownStyle = element != nullptr && !generated && StyleInfoOf(aNode).SelfManagedStyle();
    // ownStyle has to be worked out before this line, since its answer is held in the style that
    // is replaced here. Generated nodes are left alone because they were given their style when
    // they were made.
    if (!generated && !ownStyle)
        *aNode.Style() = TStyle();
    if (ownStyle) {
        FCalculator.Sp_SetAllProperties(aNode);
        FCalculator.Co_CalculateStyle(aNode);
        return;
    }
    if (element != nullptr && !generated) {
        SelectElementRules(*element, aAncestors);
    } else if (!aNode.Is_AUTO_TAG()) {
        FCalculator.Sp_SetAllProperties(aNode);
    }
    FCalculator.Co_CalculateStyle(aNode);
    if (FPrintHeaders != nullptr && element != nullptr && !generated && element == FDocument.BODYNode())
        FGenerated.GeneratePrintAutoBeforeNode(aNode, *FPrintHeaders);
    if (element == nullptr || generated || element->EmptyNode())
        return;
    TElementStyleInfo& info = StyleInfoOf(aNode);
    bool hasBefore = false;
    bool hasAfter = false;
    // Rules for before and after content sit in the same list as the element's own, so one scan
    // tells which boxes are needed. The boxes are made only after the element has been computed.
    for (const TSelectedRule& selected : info.SelectedRules) {
        hasBefore = hasBefore || selected.IsBefore();
        hasAfter = hasAfter || selected.IsAfter();
    }
    if (hasBefore)
        FGenerated.GenerateAutoBeforeNode(aNode, info.SelectedRules);
    if (hasAfter)
        FGenerated.GenerateAutoAfterNode(aNode, info.SelectedRules);
}

// The order matters: old results are cleared, the style attribute and the other attributes are
// read, rules are selected, and only the complete list is used to find the shared record, which
// Sp_SetAllProperties then works with.
void TDocumentStyle::SelectElementRules(TElement& aElement, TAncestorFilters& aAncestors) {
    TElementStyleInfo& info = StyleInfoOf(aElement);
    // A rerun selects everything again, the user-agent rules too.
    info.SelectedRules.clear();
    info.InlineStyle.reset();
    info.ClassList.reset();
    // Without this, ElementClassList would take the list just dropped for a finished answer and
    // return null.
    info.ClassListMade = false;
    // Set ahead of GetSelectedRules, so the flag is in place while rules are matched. An A without
    // an address does not get it here.
    if (aElement.TagNumber() == HtmlTag::A && !Attribute(aElement, QStringLiteral("href")).isEmpty())
        aElement.SetStatusFlags(NodeStatus::INTERNAL_ANYLINK, true);
    const QString styleText = Attribute(aElement, QStringLiteral("style"));
    if (!styleText.isEmpty()) {
        info.InlineStyle = std::make_unique<TInlineStyle>();
        info.InlineStyle->Properties.ReadProperties(StripCSSComments(styleText), &FStyleDocument.BaseURI(),
                                                    CSSScore::StyleAttribute, FStyleDocument.Owner());
    }
    aElement.ReadAttributes(FUserAgent);
    bool hasBefore = false;
    bool hasAfter = false;
    FRules.GetSelectedRules(aElement, info.SelectedRules, hasBefore, hasAfter, &aAncestors.Above(aElement));
    // The node stores only a pointer to this record and does not own it, so the record must
    // outlive the node's use of it.
    info.SetSharedSpecified(FPaths.SearchStyle(info.SelectedRules));
    FCalculator.Sp_SetAllProperties(aElement);
}
