#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamAttributes>

// A small read-only element tree for the XML playlist readers. Playlists come from anywhere, so
// a document with a DTD is refused (no entity can be declared, and so none is expanded or
// fetched), as are documents larger than MaxBytes or nested deeper than MaxDepth. Each text run
// is kept once, so the tree stays about the size of the document.
class TPlaylistXmlDocument {
public:
    static constexpr qsizetype MaxBytes = 16 * 1024 * 1024;
    static constexpr int MaxDepth = 64;

    struct TNode {
        QString Name; // as the document writes it, prefix included
        QString NamespaceUri;
        QXmlStreamAttributes Attributes;
        std::vector<std::unique_ptr<TNode>> Children;
        // The element's own text runs, each with the number of children before it.
        std::vector<std::pair<size_t, QString>> TextRuns;

        // Empty when missing.
        QString Attribute(QStringView aName) const;
        // The text of the element and all its descendants, in document order.
        QString Text() const;
    };

    // False for empty or oversized input, a DTD, malformed XML or too deep a nesting.
    [[nodiscard]] bool Load(const QByteArray& aData);
    const TNode* Root() const { return FRoot.get(); }

private:
    std::unique_ptr<TNode> FRoot;
};
