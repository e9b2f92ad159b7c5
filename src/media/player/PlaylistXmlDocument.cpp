#include "media/player/PlaylistXmlDocument.h"

#include <QXmlStreamReader>

QString TPlaylistXmlDocument::TNode::Attribute(QStringView aName) const {
    for (const QXmlStreamAttribute& attribute : Attributes) {
        if (attribute.qualifiedName() == aName)
            return attribute.value().toString();
    }
    return {};
}

bool TPlaylistXmlDocument::Load(const QByteArray& aData) {
    FRoot.reset();
    if (aData.isEmpty() || aData.size() > MaxBytes)
        return false;
    QXmlStreamReader reader(aData);
    std::unique_ptr<TNode> root;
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
            for (TNode* node : open)
                node->Text += reader.text();
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !root)
        return false;
    FRoot = std::move(root);
    return true;
}
