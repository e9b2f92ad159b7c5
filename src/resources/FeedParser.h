#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "core/text/DateTime.h"
#include "resources/FeedItem.h"

class QXmlStreamReader;

// Reads an RSS 0.9x/2.0, RSS 1.0 (RDF) or Atom 1.0 document into articles. The document is read
// with QXmlStreamReader: no external entity or DTD is ever loaded, a document that declares
// entities of its own is refused (entity expansion attacks), and so are documents above
// MaxFeedLength characters or nested deeper than MaxDepth. HTML entities that feeds use without
// declaring them (&nbsp; ...) are read as their characters. Elements are known by their namespace
// and their local name, the name compared without regard to case; for each field of an article the
// first element that gives a value wins.
class TFeedParser {
public:
    static constexpr int64_t MaxFeedLength = int64_t(16) * 1024 * 1024;
    static constexpr int32_t MaxDepth = 64;

    // aBaseURI resolves relative Atom links (with any xml:base in force); aLastModified is the date
    // of articles that carry none; aSubscriptionID goes into every article. True when the document
    // is a feed and was read to its end; on false aItems holds nothing.
    [[nodiscard]] bool Parse(const QString& aText, const QString& aBaseURI, TDateTime aLastModified,
                             int32_t aSubscriptionID);

    [[nodiscard]] const std::vector<TFeedItem>& Items() const { return FItems; }
    [[nodiscard]] std::vector<TFeedItem> TakeItems();
    [[nodiscard]] const TFeedChannelInfo& Channel() const { return FChannel; }
    // Why the last parse failed; empty after a success.
    [[nodiscard]] const QString& ErrorText() const { return FErrorText; }

    // The encoding the XML declaration at the start of aText names ("ISO-8859-1" ...); empty when
    // the text starts with no declaration or it names none.
    [[nodiscard]] static QString DeclaredEncoding(const QString& aText);

    // Text without markup: tags and the contents of script and style dropped, character references
    // read, control characters as spaces, runs of spaces as one, trimmed.
    [[nodiscard]] static QString HTMLToPlainText(const QString& aHTML);

    // One element or text of the document, as the reader builds it for one article or channel part.
    struct TNode;

private:
    enum class TFormat { RSS, RDF, Atom };

    // The link of an Atom feed or entry: its first alternate link, else its first link of another kind.
    class TLinkChoice {
    public:
        void Offer(const QString& aLink, bool aAlternate);
        [[nodiscard]] const QString& Chosen() const { return FAlternate.isEmpty() ? FOther : FAlternate; }

    private:
        QString FAlternate;
        QString FOther;
    };

    [[nodiscard]] bool ParseDocument(QXmlStreamReader& aReader);
    // Reads the element the reader stands on, with everything in it, into aNode.
    [[nodiscard]] bool ReadNode(QXmlStreamReader& aReader, TNode& aNode, int32_t aDepth);
    // Walks the children of a container (the RSS channel, the RDF or Atom root) one at a time.
    [[nodiscard]] bool ParseContainer(QXmlStreamReader& aReader, TFormat aFormat, int32_t aDepth);
    void ChannelChild(const TNode& aNode, TFormat aFormat);
    // Image of an RSS channel or item: complete with an address, a title and a link.
    void ReadImage(const TNode& aNode, TFeedImgInfo& aImage) const;
    void AddItem(const TNode& aNode, TFormat aFormat);
    // The namespaces of the feed's own elements (none, or the root's; RSS 1.0's), by its root.
    [[nodiscard]] bool IsOwnNamespace(QStringView aNamespaceUri) const;
    [[nodiscard]] bool IsOwnElement(QStringView aNamespaceUri, QStringView aLocalName,
                                    QStringView aExpected) const;
    [[nodiscard]] bool IsOwnElement(const TNode& aNode, QStringView aExpected) const;
    // aReference resolved against the xml:base in force at aNode, then the feed's own address.
    [[nodiscard]] QString Resolve(const TNode& aNode, const QString& aReference) const;
    [[nodiscard]] QString ResolveLink(const TNode& aLink) const;
    // Element and namespace names repeat in every article: the first MaxSharedNames distinct ones
    // are kept and handed out as shared copies instead of new strings.
    [[nodiscard]] QString SharedName(QStringView aName);

    static constexpr size_t MaxSharedNames = 64;

    QString FBaseURI;
    TDateTime FLastModified = 0;
    int32_t FSubscriptionID = -1;
    std::vector<QString> FBaseStack;
    std::vector<QString> FNames;
    std::vector<QString> FOwnNamespaces;
    TLinkChoice FChannelLinks;
    std::vector<TFeedItem> FItems;
    TFeedChannelInfo FChannel;
    QString FErrorText;
};
