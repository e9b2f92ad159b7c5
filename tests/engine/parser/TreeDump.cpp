/*
 * Turns a node tree into text that a test can compare as one string. DumpTree walks the nodes in
 * document order with its own stack of nodes and depths, and Line writes the part of a row that
 * depends on the node's type.
 */
#include "TreeDump.h"

#include <vector>

#include "engine/dom/NamedNodeMap.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/EntityReference.h"

namespace {

QString Line(const TNode& aNode) {
    switch (aNode.nodeType()) {
    case NodeType::Element: {
        QString line = u'<' + aNode.nodeName() + u'>';
        if (const TNamedNodeMap* attributes = aNode.attributes()) {
            for (const TNode* a = attributes->firstNode(); a != nullptr; a = a->nextSibling())
                line += u' ' + a->nodeName() + QStringLiteral("=\"") + a->nodeValue() + u'"';
        }
        return line;
    }
    case NodeType::Text:
        return u'"' + aNode.nodeValue() + u'"';
    case NodeType::Comment:
        return QStringLiteral("<!--") + aNode.nodeValue() + QStringLiteral("-->");
    case NodeType::EntityReference:
        // The cast rests on the case label: only a node of this type is taken for a
        // TEntityReference.
        return u'&' + aNode.StoredNodeName() + QStringLiteral(";(") +
               QString::number(static_cast<const TEntityReference&>(aNode).EntRefNumber) + u')';
    default:
        return aNode.nodeName() + u' ' + aNode.StoredNodeName() + QStringLiteral(" \"") + aNode.nodeValue() +
               u'"';
    }
}

} // namespace

QString DumpTree(const TNode& aRoot) {
    QString out;
    std::vector<std::pair<const TNode*, int>> pending;
    // The root itself gets no line. Its children go in last to first, so that the first one is
    // popped first.
    for (const TNode* child = aRoot.lastChild(); child != nullptr; child = child->previousSibling())
        pending.emplace_back(child, 0);
    while (!pending.empty()) {
        // A copy, since pop_back destroys the entry.
        const auto [node, depth] = pending.back();
        pending.pop_back();
        out += QString(depth * 2, u' ') + Line(*node) + u'\n';
        // These land above the waiting siblings, so a node's subtree is written before its next
        // sibling.
        for (const TNode* child = node->lastChild(); child != nullptr; child = child->previousSibling())
            pending.emplace_back(child, depth + 1);
    }
    return out;
}

QString DumpDocument(const TDocumentProcessor& aDocument) {
    return DumpTree(aDocument);
}
