/*
 * Parses XML bytes with a pull reader into a tree in which each node owns its children. Load
 * builds the tree in a local variable and stores it in FRoot only once the whole document has been
 * read without error, so Root() is null after a failed load, even if an earlier one succeeded.
 */
#include "media/player/PlaylistXmlDocument.h"

#include <QXmlStreamReader>

QString TPlaylistXmlDocument::TNode::Attribute(QStringView aName) const {
    for (const QXmlStreamAttribute& attribute : Attributes) {
        if (attribute.qualifiedName() == aName)
            return attribute.value().toString();
    }
    return {};
}

QString TPlaylistXmlDocument::TNode::Text() const {
    QString text;
    // Walks the subtree without recursion: each level remembers the next child and text run.
    struct TLevel {
        const TNode* Node;
        size_t Child;
        size_t Run;
    };
    std::vector<TLevel> stack {{this, 0, 0}};
    while (!stack.empty()) {
        TLevel& level = stack.back();
        const auto& runs = level.Node->TextRuns;
        // For an element holding "x", a child and then "z", the runs are (0, "x") and (1, "z"):
        // "x" is added before the child is entered, "z" once Child has reached 1.
        while (level.Run < runs.size() && runs[level.Run].first <= level.Child)
            text += runs[level.Run++].second;
        if (level.Child >= level.Node->Children.size()) {
            stack.pop_back();
            continue;
        }
        // Child advances before the push, since push_back may move the stack's storage and leave
        // level dangling.
        const TNode* child = level.Node->Children[level.Child++].get();
        stack.push_back({child, 0, 0});
    }
    return text;
}

bool TPlaylistXmlDocument::Load(const QByteArray& aData) {
    FRoot.reset();
    if (aData.isEmpty() || aData.size() > MaxBytes)
        return false;
    QXmlStreamReader reader(aData);
    std::unique_ptr<TNode> root;
    // Borrowed pointers to the unclosed elements; they stay valid when Children grows because the
    // nodes live on the heap.
    std::vector<TNode*> open;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        case QXmlStreamReader::StartElement: {
            if (static_cast<int>(open.size()) >= MaxDepth)
                return false;
            auto node = std::make_unique<TNode>();
            node->Name = reader.qualifiedName().toString();
            node->NamespaceUri = reader.namespaceUri().toString();
            node->Attributes = reader.attributes();
            TNode* raw = node.get();
            if (open.empty()) {
                if (root)
                    return false;
                root = std::move(node);
            } else {
                open.back()->Children.push_back(std::move(node));
            }
            open.push_back(raw);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!open.empty())
                open.pop_back();
            break;
        case QXmlStreamReader::Characters:
            // Kept once, by the innermost element; ancestors gather it when asked.
            if (!open.empty())
                open.back()->TextRuns.emplace_back(open.back()->Children.size(), reader.text().toString());
            break;
        default:
            break;
        }
    }
    // atEnd is also true after an error, so a truncated or malformed document ends the loop and is
    // refused here.
    if (reader.hasError() || !root)
        return false;
    FRoot = std::move(root);
    return true;
}
