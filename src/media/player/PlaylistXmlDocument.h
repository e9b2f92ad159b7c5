#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

// A small read-only element tree for the XML playlist readers. Playlists come from anywhere, so
// a document with a DTD is refused (no entity can be declared, and so none is expanded or
// fetched), as are documents larger than MaxBytes or nested deeper than MaxDepth.
class TPlaylistXmlDocument {
public:
    static constexpr qsizetype MaxBytes = 16 * 1024 * 1024;
    static constexpr int MaxDepth = 64;

    struct TNode {
        QString Name; // as the document writes it, prefix included
        QString NamespaceUri;
        QXmlStreamAttributes Attributes;
        QString Text; // the text of the element and all its descendants, in order
        std::vector<std::unique_ptr<TNode>> Children;

        // Empty when missing.
        QString Attribute(QStringView aName) const;
    };

    // False for empty or oversized input, a DTD, malformed XML or too deep a nesting.
    [[nodiscard]] bool Load(const QByteArray& aData);
    const TNode* Root() const { return FRoot.get(); }

private:
    std::unique_ptr<TNode> FRoot;
};
