/*
 * Answers the inspector's numbered requests about one document. Answer builds a tree, a pair of
 * name and value lists or the details of a node from what the source lends it, hands them to the
 * host or stores them in the result lists, and last posts a message to the inspector window.
 * Storing comes before posting, so a window that reacts to the message finds its data in place.
 * The lists and the image frames share one lock, which TakeResults only tries while the other
 * users wait for it.
 */
#include "engine/document/DevToolsAnswers.h"

#include "engine/css/DocumentStyle.h"
#include "engine/css/ParentRuleSearchNode.h"
#include "engine/dom/Node.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodeRecords.h"
#include "engine/layout/NodeReportText.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/ProcessingInstruction.h"
#include "platform/base/Messages.h"

using namespace Qt::StringLiterals;

namespace {

// A node's text as the inspector quotes it: in single quotes, those inside doubled.
QString QuotedValue(const QString& aText) {
    QString text = aText;
    // Doubling comes before the outer quotes are added, so those stay single: it's becomes
    // 'it''s'.
    text.replace(u'\'', u"''"_s);
    return u'\'' + text + u'\'';
}

QString InspectorText(const TNode& aNode) {
    const uint8_t type = aNode.nodeType();
    if (const auto* node = dynamic_cast<const TNodeExt*>(&aNode); node != nullptr) {
        // Text, CDATA sections and comments show their text after their box.
        const bool hasText =
            type == NodeType::Text || type == NodeType::CDATASection || type == NodeType::Comment;
        return TNodeReportText::DOMInspectorString(*node) +
               (hasText ? QuotedValue(aNode.nodeValue()) : QString());
    }
    // Target and data share one pair of quotes: target a with data b adds 'a - b' to the node's
    // own text.
    if (const auto* instruction = dynamic_cast<const TProcessingInstruction*>(&aNode))
        return aNode.DOMInspectorString() +
               QuotedValue(instruction->target() + u" - "_s + instruction->data());
    return aNode.DOMInspectorString();
}

void AddNodeItems(TNode& aNode, TInspectorTreeItem& aItem) {
    for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
        TInspectorTreeItem* item = aItem.Add(InspectorText(*child));
        const uint8_t type = child->nodeType();
        if (const auto* node = dynamic_cast<const TNodeExt*>(child);
            node != nullptr && (type == NodeType::Element || type == NodeType::Text)) {
            // Other kinds of node keep both ids at NoID (-2).
            item->InternalID = node->InternalID;
            item->LineID = 0;
        }
        AddNodeItems(*child, *item);
    }
}

// The order of the tests decides the caption: a user agent sheet is named as such even if it has
// an address, and a plain sheet falls through to its address alone.
QString SheetCaption(const TParentRuleSearchNode& aSheet) {
    const QString address = aSheet.URI() != nullptr ? aSheet.URI()->URI() : QString();
    if (aSheet.IsUserAgent())
        return u"User agent"_s;
    if (aSheet.IsLink())
        return u"LINK "_s + address;
    if (aSheet.IsImport())
        return u"@import "_s + address;
    if (aSheet.IsStyle())
        return u"STYLE"_s;
    return address;
}

// Adds items in the order of Children(), because RuleSearchEntry reads the path chosen in this
// tree as indexes into those same children.
void AddRuleItems(const TParentRuleSearchNode& aParent, TInspectorTreeItem& aItem) {
    for (const auto& child : aParent.Children()) {
        if (const auto* sheet = dynamic_cast<const TParentRuleSearchNode*>(child.get())) {
            AddRuleItems(*sheet, *aItem.Add(SheetCaption(*sheet)));
        } else if (const auto* leaf = dynamic_cast<const TLeafRuleSearchNode*>(child.get())) {
            // A leaf without a rule still gets an item, with an empty caption, so that the indexes
            // of its later siblings stay right.
            aItem.Add(leaf->Rule != nullptr ? leaf->Rule->AsString() : QString());
        }
    }
}

// The rule-search entry at aPath below the manager; nullptr when the path leads nowhere.
const TRuleSearchNode* RuleSearchEntry(const TParentRuleSearchNode& aRoot,
                                       const std::vector<int32_t>& aPath) {
    // Path {1, 0} leads to the second child of the root and then to that child's first. An empty
    // path gives the root itself, and a path that goes on below a leaf fails at the cast.
    const TRuleSearchNode* node = &aRoot;
    for (const int32_t index : aPath) {
        const auto* parent = dynamic_cast<const TParentRuleSearchNode*>(node);
        if (parent == nullptr || index < 0 || static_cast<std::size_t>(index) >= parent->Children().size())
            return nullptr;
        node = parent->Children()[static_cast<std::size_t>(index)].get();
    }
    return node;
}

} // namespace

// Searches depth first in document order and returns the first match. aDocument itself is not
// compared, so a caller that may mean the document has to check its id separately, as the node
// details request does.
TNodeExt* TDevToolsAnswers::NodeOfID(TNode& aDocument, int32_t aInternalID) {
    for (TNode* child = aDocument.firstChild(); child != nullptr; child = child->nextSibling()) {
        if (auto* node = dynamic_cast<TNodeExt*>(child); node != nullptr && node->InternalID == aInternalID)
            return node;
        if (TNodeExt* found = NodeOfID(*child, aInternalID))
            return found;
    }
    return nullptr;
}

std::unique_ptr<TInspectorTreeItem> TDevToolsAnswers::HTMLTreeOf(TNode& aDocument) {
    auto root = std::make_unique<TInspectorTreeItem>();
    root->Caption = aDocument.DOMInspectorString();
    if (const auto* node = dynamic_cast<const TNodeExt*>(&aDocument)) {
        root->InternalID = node->InternalID;
        root->LineID = 0;
    }
    // The DOCTYPE leads, with the declarations of its internal subset below it.
    if (const auto* page = dynamic_cast<const TDocumentProcessor*>(&aDocument);
        page != nullptr && page->DocType())
        AddNodeItems(*page->DocType(), *root->Add(InspectorText(*page->DocType())));
    AddNodeItems(aDocument, *root);
    return root;
}

void TDevToolsAnswers::StatisticsOf(TNode& aDocument, QStringList& aNames, QStringList& aValues) {
    TStatisticsRecord s;
    for (TNode* child = aDocument.firstChild(); child != nullptr; child = child->nextSibling())
        child->FillStatisticsInfo(s);
    // The document counts itself as the document node.
    ++s.NumberOfNodes;
    ++s.NumberOf_DocumentNode;
    // Appending to both lists at once keeps them parallel: the value at an index belongs to the
    // name at that index.
    const auto row = [&](const QString& aName, int32_t aValue) {
        aNames.append(aName);
        aValues.append(QString::number(aValue));
    };
    row(u"Nodes"_s, s.NumberOfNodes);
    row(u"Not Recalculated"_s, s.NumberOf_NotRecalculated);
    row(u"Text"_s, s.NumberOf_TextNode);
    row(u"Element"_s, s.NumberOf_ElementNode);
    row(u"Entity Reference"_s, s.NumberOf_EntityReferenceNode);
    row(u"CData"_s, s.NumberOf_CDataNode);
    row(u"Proc. Instruction"_s, s.NumberOf_ProcInstructionNode);
    row(u"Comment"_s, s.NumberOf_CommentNode);
    row(u"Document"_s, s.NumberOf_DocumentNode);
    row(u"Attribute"_s, s.NumberOf_Attribute);
    row(u"Ignore"_s, s.NumberOf_Ignore);
    row(u"BlockNode"_s, s.NumberOf_BlockNode);
    row(u"Table"_s, s.NumberOf_Table);
    row(u"TableCell"_s, s.NumberOf_TableCell);
    row(u"InLineBlock"_s, s.NumberOf_InLineBlock);
    row(u"InLineModifier"_s, s.NumberOf_InLineModifier);
    row(u"CoordSystemOrigin"_s, s.NumberOf_CoordSystemOrigin);
// Builds label and counter from one token, so they cannot drift apart: LISTITEM becomes the row
// "LISTITEM" with s.NumberOf_LISTITEM.
#define CORVALUNE_STATISTICS_ROW(Name) row(QStringLiteral(#Name), s.NumberOf_##Name);
    CORVALUNE_STATISTICS_ROW(INLINENODE)
    CORVALUNE_STATISTICS_ROW(TABLECAPTION)
    CORVALUNE_STATISTICS_ROW(TABLEROW)
    CORVALUNE_STATISTICS_ROW(TABLEROWGROUP)
    CORVALUNE_STATISTICS_ROW(TABLEHEADERGROUP)
    CORVALUNE_STATISTICS_ROW(TABLEFOOTERGROUP)
    CORVALUNE_STATISTICS_ROW(TABLECOLUMNGROUP)
    CORVALUNE_STATISTICS_ROW(TABLESECTION)
    CORVALUNE_STATISTICS_ROW(TABLECOLUMN)
    CORVALUNE_STATISTICS_ROW(INLINETABLE)
    CORVALUNE_STATISTICS_ROW(TABLEELEMENT)
    CORVALUNE_STATISTICS_ROW(TABLEFIXEDLAYOUT)
    CORVALUNE_STATISTICS_ROW(LISTITEM)
    CORVALUNE_STATISTICS_ROW(VOIDINLINE)
    CORVALUNE_STATISTICS_ROW(COLLAPSETHROUGH)
    CORVALUNE_STATISTICS_ROW(FLOATS)
    CORVALUNE_STATISTICS_ROW(POSITIONED)
#undef CORVALUNE_STATISTICS_ROW
#define CORVALUNE_STATISTICS_TAG_ROW(Tag) row(QStringLiteral(#Tag), s.NumberOf_##Tag##_TAG);
    CORVALUNE_HTML_TAGS(CORVALUNE_STATISTICS_TAG_ROW)
#undef CORVALUNE_STATISTICS_TAG_ROW
    row(u"AUTO"_s, s.NumberOf_AUTO_TAG);
    row(u"UNKNOWN_TAG"_s, s.NumberOf_UNKNOWN_TAG);
}

// Replaces both lists whole; results that nobody has taken by then are lost.
void TDevToolsAnswers::SetResults(QStringList aNames, QStringList aValues) {
    const std::lock_guard lock(FResultsCS);
    FNames = std::move(aNames);
    FValues = std::move(aValues);
}

bool TDevToolsAnswers::TakeResults(QStringList& aNames, QStringList& aValues) {
    // Trying the lock keeps the interface thread from waiting for the engine thread. On false the
    // caller's lists are unchanged and the results stay for another attempt.
    const std::unique_lock lock(FResultsCS, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    // The exchange leaves the stored lists empty, so a second call without a new answer returns
    // true with two empty lists.
    aNames = std::exchange(FNames, {});
    aValues = std::exchange(FValues, {});
    return true;
}

std::vector<std::shared_ptr<const TImageFrame>> TDevToolsAnswers::TakeImageFrames() {
    // Unlike TakeResults this waits for the lock, so an empty vector means that no frames are
    // stored.
    const std::lock_guard lock(FResultsCS);
    return std::exchange(FImageFrames, {});
}

bool TDevToolsAnswers::Answer(int32_t aRequest, const TSource& aSource) {
    if (aSource.Document == nullptr || aSource.Host == nullptr)
        return false;
    QStringList names;
    QStringList values;
    TRuleSearchManager* rules = aSource.Style != nullptr ? &aSource.Style->Rules() : nullptr;
    // Stays false on each path that breaks out early, which also suppresses the message at the
    // end.
    bool made = false;
    switch (aRequest) {
    case HTMLTree: {
        const std::unique_ptr<TInspectorTreeItem> tree = HTMLTreeOf(*aSource.Document);
        // The frames' additions have to be in the tree before CopyTree passes it on.
        if (aSource.ExtendTree)
            aSource.ExtendTree(*tree);
        made = aSource.Host->CopyTree(*tree);
        break;
    }
    case Statistics:
        StatisticsOf(*aSource.Document, names, values);
        if (aSource.ExtendStatistics)
            aSource.ExtendStatistics(names, values);
        SetResults(std::move(names), std::move(values));
        made = true;
        break;
    case RuleSearchTree: {
        if (rules == nullptr)
            break;
        TInspectorTreeItem root;
        root.Caption = u"#document"_s;
        AddRuleItems(*rules, root);
        made = aSource.Host->CopyTree(root);
        break;
    }
    case RulePathTree: {
        if (aSource.Style == nullptr)
            break;
        TInspectorTreeItem root;
        root.Caption = u"#document"_s;
        // The stack of open ancestors, with the root at index 0. The raw pointers hold because
        // each item is allocated on its own and the root outlives the visit.
        std::vector<TInspectorTreeItem*> levels {&root};
        aSource.Style->Paths().VisitEntries([&](int32_t aDepth, const TCSSRule* aRule, int32_t aScore) {
            // Cutting the stack to aDepth leaves the entry's parent on top. After depths 1 and 2
            // it holds three items; a following entry of depth 1 cuts it to the root and becomes
            // the root's child. This relies on depths that start at 1 and grow by at most one from
            // entry to entry.
            levels.resize(static_cast<std::size_t>(aDepth));
            const QString text =
                aRule != nullptr ? aRule->AsString() + u" ["_s + QString::number(aScore) + u']' : u"[]"_s;
            levels.push_back(levels.back()->Add(text));
        });
        made = aSource.Host->CopyTree(root);
        break;
    }
    case Resources:
    case Images:
        // Addresses fill the name list only; the value list is emptied, so no values of an earlier
        // answer remain beside them.
        SetResults(aRequest == Resources ? aSource.ResourceAddresses : aSource.ImageAddresses, {});
        if (aRequest == Images) {
            // SetResults has released the lock by now. Calling it inside this scope would lock the
            // same non-recursive mutex twice.
            const std::lock_guard lock(FResultsCS);
            FImageFrames = aSource.ImageFrames;
        }
        made = true;
        break;
    case RulePathDetails:
    case RuleSearchDetails: {
        std::vector<int32_t> path;
        // The host is asked for the path last, only when style and fonts are there to use it. The
        // style check also covers rules, which is dereferenced below and is null exactly when
        // Style is.
        if (aSource.Style == nullptr || aSource.Fonts == nullptr || !aSource.Host->CopyPathArray(path))
            break;
        const TCSSRule* rule = nullptr;
        if (aRequest == RulePathDetails) {
            int32_t score = 0;
            // The score is only an output the call requires; the details leave it out.
            rule = aSource.Style->Paths().EntryRule(path, score);
        } else if (const auto* leaf =
                       dynamic_cast<const TLeafRuleSearchNode*>(RuleSearchEntry(*rules, path))) {
            rule = leaf->Rule.get();
        }
        // A path that ends on a sheet, or nowhere, yields no rule and so no answer.
        if (rule == nullptr)
            break;
        rule->Properties.GetAllPropertiesAsText(names, values, *aSource.Fonts);
        SetResults(std::move(names), std::move(values));
        made = true;
        break;
    }
    case NodeDetails: {
        int32_t internalID = TInspectorTreeItem::NoID;
        int32_t lineID = TInspectorTreeItem::NoID;
        float left = 0;
        if (aSource.Fonts == nullptr || !aSource.Host->CopySelectedData(internalID, lineID, left))
            break;
        TInspectorNodeDetails details;
        TNodeExt* node = NodeOfID(*aSource.Document, internalID);
        auto* document = dynamic_cast<TNodeExt*>(aSource.Document);
        // The document counts as chosen only when no node below it has the id, since NodeOfID does
        // not look at the document itself.
        const bool isDocument = node == nullptr && document != nullptr && document->InternalID == internalID;
        // With neither a node nor the document found, SetInfo receives null and returns false,
        // which ends the request unanswered.
        if (!details.SetInfo(isDocument ? document : node, *aSource.Fonts, rules))
            break;
        // Must follow SetInfo, which resets the whole record and would wipe rows added earlier.
        if (isDocument && aSource.DocumentProperties)
            aSource.DocumentProperties(details.NodeNames, details.NodeValues);
        made = aSource.Host->CopyNodeInfo(details);
        // The id is recorded only once the host has taken the details, so a refused copy leaves
        // the previous one standing.
        if (made && aSource.DetailedNodeID != nullptr)
            *aSource.DetailedNodeID = internalID;
        break;
    }
    default:
        break;
    }
    // Without a window the message is skipped, yet the result still says whether the data was
    // made. Request 1 is answered with 0x81A0 and request 9 with 0x81A8.
    const plat::HWND window = aSource.Host->InspectorWindow();
    if (made && window != 0)
        static_cast<void>(
            plat::PostMessage(window, AnswerOf(aRequest), static_cast<plat::WPARAM>(aSource.DocID), 0));
    return made;
}
