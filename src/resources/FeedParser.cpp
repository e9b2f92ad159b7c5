/*
 * Turns the text of an RSS, RDF or Atom feed into channel data and a list of articles. Parse
 * resets the state and sets up the XML reader, ParseDocument picks the format by the root element,
 * and ParseContainer walks the children and builds a node tree for each one it wants. ChannelChild
 * and AddItem then read those trees with the shared text, link and image helpers. The reader moves
 * only forward, so FOwnNamespaces and FBaseStack must be right before the elements that depend on
 * them are read.
 */
#include "resources/FeedParser.h"

#include <QChar>
#include <QUrl>
#include <QXmlStreamReader>

#include "core/tables/EntitiesList.h"
#include "core/text/FeedDate.h"
#include "core/text/StringHash.h"

using namespace Qt::StringLiterals;

// One element, text run or CDATA section of the tree that ReadNode builds. Elements use the names,
// attributes, base and children; the other two kinds use Text alone and have no children.
struct TFeedParser::TNode {
    enum class TKind { Element, Text, CData };
    TKind Kind = TKind::Element;
    // Qualified name, as the document wrote it.
    QString Name;
    // Elements are told apart by namespace and local name, because the prefix is the document's
    // own choice. Empty for an element in no namespace.
    QString NamespaceUri;
    QString LocalName;
    QXmlStreamAttributes Attributes;
    QString Text;
    // The address relative links of this element resolve against.
    QString Base;
    // A node may hold a vector of its own type because std::vector accepts an incomplete element
    // type since C++17.
    std::vector<TNode> Children;
};

namespace {

using TNode = TFeedParser::TNode;

// Namespaces are identifiers compared character for character, so a trailing slash or # is part of
// them. Nothing is fetched from these addresses.
const QString RSS1Namespace = u"http://purl.org/rss/1.0/"_s;
const QString RSS090Namespace = u"http://my.netscape.com/rdf/simple/0.9/"_s;
const QString RDFNamespace = u"http://www.w3.org/1999/02/22-rdf-syntax-ns#"_s;
const QString DublinCoreNamespace = u"http://purl.org/dc/elements/1.1/"_s;
const QString ContentNamespace = u"http://purl.org/rss/1.0/modules/content/"_s;
const QString XHTMLNamespace = u"http://www.w3.org/1999/xhtml"_s;
const QString XMLNamespace = u"http://www.w3.org/XML/1998/namespace"_s;

// The list is built on first use and then shared by the XML reader's resolver and by
// ReadReference, so both know the same names.
const TEntitiesList& Entities() {
    static const TEntitiesList list;
    return list;
}

// Feeds use HTML's named characters without declaring them; no other entity is read.
class TFeedEntityResolver final : public QXmlStreamEntityResolver {
public:
    // The null string for an unknown name tells the reader that the entity is unresolved; it does
    // not stand for an empty replacement.
    QString resolveUndeclaredEntity(const QString& aName) override {
        QChar character;
        return Entities().GetEntity(aName, character) ? QString(character) : QString();
    }
};

// Case folding keeps the length, so names of another length are told apart without folding.
bool NameIs(QStringView aName, QStringView aExpected) {
    return aName.size() == aExpected.size() && aName.compare(aExpected, Qt::CaseInsensitive) == 0;
}

// Escaping the quote as well lets the same function serve element text and double-quoted attribute
// values. The ampersand must be escaped too, or a text that spells out a reference would turn into
// its character.
QString EscapeHTML(const QString& aText) {
    QString result;
    result.reserve(aText.size());
    for (const QChar c : aText) {
        switch (c.unicode()) {
        case u'&':
            result += u"&amp;"_s;
            break;
        case u'<':
            result += u"&lt;"_s;
            break;
        case u'>':
            result += u"&gt;"_s;
            break;
        case u'"':
            result += u"&quot;"_s;
            break;
        default:
            result += c;
        }
    }
    return result;
}

// HTML's elements that never have contents; only these may close themselves, as HTML reads "<a/>" or
// "<span/>" as a start tag that takes in everything after it.
bool IsVoidElement(QStringView aName) {
    // Names are compared without regard to case, so BR counts as br.
    static constexpr QStringView VoidElements[] = {u"area",  u"base",   u"br",    u"col",  u"embed",
                                                   u"hr",    u"img",    u"input", u"link", u"meta",
                                                   u"param", u"source", u"track", u"wbr"};
    for (const QStringView name : VoidElements) {
        if (NameIs(aName, name))
            return true;
    }
    return false;
}

// Declared ahead because the two append functions call each other.
void AppendMarkup(QString& aResult, const TNode& aNode, int32_t aDepth);

void AppendChildrenMarkup(QString& aResult, const TNode& aNode, int32_t aDepth) {
    for (const TNode& child : aNode.Children)
        AppendMarkup(aResult, child, aDepth + 1);
}

// Depth is bounded by the reader's own cap on the tree it built.
void AppendMarkup(QString& aResult, const TNode& aNode, int32_t aDepth) {
    switch (aNode.Kind) {
    case TNode::TKind::Text:
        // The reader has already decoded references, so the text is escaped again; otherwise a
        // literal less-than sign in it would start a tag.
        aResult += EscapeHTML(aNode.Text);
        return;
    case TNode::TKind::CData:
        aResult += u"<![CDATA["_s + aNode.Text + u"]]>"_s;
        return;
    case TNode::TKind::Element:
        break;
    }
    // HTML knows its elements by their names alone, without the prefix an XHTML text gave them.
    const QString& name = aNode.NamespaceUri == XHTMLNamespace ? aNode.LocalName : aNode.Name;
    aResult += u'<' + name;
    for (const QXmlStreamAttribute& attribute : aNode.Attributes)
        aResult += u' ' + attribute.qualifiedName().toString() + u"=\""_s +
                   EscapeHTML(attribute.value().toString()) + u'"';
    // A childless element that is not void gets a separate end tag, so an empty anchor does not
    // take in what follows it. A void element that does have children is written with an end tag
    // too, so that they are kept.
    if (aNode.Children.empty() && IsVoidElement(name)) {
        aResult += u"/>"_s;
        return;
    }
    aResult += u'>';
    AppendChildrenMarkup(aResult, aNode, aDepth);
    aResult += u"</"_s + name + u'>';
}

// Looking at direct children is enough, because text and CDATA nodes have none of their own. A
// node without children also passes.
bool HoldsOnlyText(const TNode& aNode) {
    for (const TNode& child : aNode.Children) {
        if (child.Kind == TNode::TKind::Element)
            return false;
    }
    return true;
}

// The node's text when it holds only text (CDATA included), else the markup of its children.
QString NodeText(const TNode& aNode) {
    if (aNode.Children.empty())
        return {};
    QString result;
    // Text-only content is returned decoded and unescaped. That way HTML that a feed embeds in
    // escaped form or in CDATA comes out as HTML again, the same form that the markup branch below
    // gives.
    if (HoldsOnlyText(aNode)) {
        for (const TNode& child : aNode.Children)
            result += child.Text;
        return result;
    }
    AppendChildrenMarkup(result, aNode, 0);
    return result;
}

// For addresses, dates and ids, where the line breaks and indentation around the value do not
// belong to it.
QString TrimmedText(const TNode& aNode) {
    return NodeText(aNode).trimmed();
}

// The first value that is not empty wins; an empty one leaves the field open for a later element.
void SetFirst(QString& aField, const QString& aValue) {
    if (aField.isEmpty())
        aField = aValue;
}

// The div an xhtml text is wrapped in, which is not part of the text; null when there is none.
const TNode* XHTMLWrapper(const TNode& aNode) {
    // The wrapper must be the single element child, a div, with nothing but blanks beside it. A
    // second element, even another div, or stray text means that there is none, and the caller
    // then takes the whole node as the content.
    const TNode* wrapper = nullptr;
    for (const TNode& child : aNode.Children) {
        if (child.Kind == TNode::TKind::Element) {
            if (wrapper != nullptr || !NameIs(child.LocalName, u"div"))
                return nullptr;
            wrapper = &child;
        } else if (!child.Text.trimmed().isEmpty()) {
            return nullptr;
        }
    }
    return wrapper;
}

// An Atom text construct as HTML and as plain text, by its type.
void AtomText(const TNode& aNode, QString& aHTML, QString& aPlain) {
    // The type decides whether the decoded text is already HTML or still has to be escaped. A
    // missing type gives an empty string, which ends in the plain text branch.
    const QString type = aNode.Attributes.value(QStringLiteral("type")).toString().trimmed();
    if (NameIs(type, u"html"_s)) {
        aHTML = NodeText(aNode);
        aPlain = TFeedParser::HTMLToPlainText(aHTML);
    } else if (NameIs(type, u"xhtml"_s)) {
        // Markup throughout: its text is escaped even where no element stands beside it.
        const TNode* wrapper = XHTMLWrapper(aNode);
        // The append functions add to what is there, so the target is emptied first.
        aHTML.clear();
        AppendChildrenMarkup(aHTML, wrapper != nullptr ? *wrapper : aNode, 0);
        aPlain = TFeedParser::HTMLToPlainText(aHTML);
    } else {
        // Here the text itself is the plain form and the HTML is derived from it: 1 < 2 stays so
        // in aPlain and becomes 1 &lt; 2 in aHTML.
        aPlain = NodeText(aNode);
        aHTML = EscapeHTML(aPlain);
    }
}

// An Atom link that is the alternate version of its feed or entry: one without rel is.
bool IsAlternateLink(const TNode& aLink) {
    const QStringView rel = aLink.Attributes.value(QStringLiteral("rel")).trimmed();
    return rel.isEmpty() || NameIs(rel, u"alternate") ||
           rel == u"http://www.iana.org/assignments/relation/alternate";
}

// An RSS guid is a permalink unless it says it is not; only a web address serves as the item's link.
QString PermalinkOf(const TNode& aGuid, const QString& aGuidText) {
    // Without the attribute the guid is still considered, since a permalink is the default.
    if (NameIs(aGuid.Attributes.value(QStringLiteral("isPermaLink")).trimmed(), u"false"))
        return {};
    // A guid such as 1234 has no scheme or host and so gives no link, though it still serves as
    // the guid.
    const QUrl url(aGuidText, QUrl::StrictMode);
    const bool web = url.isValid() && (NameIs(url.scheme(), u"http") || NameIs(url.scheme(), u"https")) &&
                     !url.host().isEmpty();
    return web ? aGuidText : QString();
}

// The character a numeric reference stands for; U+FFFD for one that is no character.
char32_t ReferencedCodePoint(uint32_t aCode) {
    // Zero, surrogate values and numbers above 0x10FFFF are replaced, so the caller can write any
    // result as well-formed UTF-16.
    if (aCode == 0 || aCode > 0x10FFFF || (aCode >= 0xD800 && aCode <= 0xDFFF))
        return 0xFFFD;
    return aCode;
}

// Reads the character reference at aText[aStart] ('&') into aCode; false, with nothing read, when
// there is none. The reference is always longer than the one or two UTF-16 units of its character.
bool ReadReference(QStringView aText, qsizetype aStart, char32_t& aCode, qsizetype& aNext) {
    // The limit, counted from the ampersand to the semicolon, keeps a bare ampersand from being
    // paired with a semicolon much further on. For &amp; at 0 the semicolon is at 4, the name is
    // the three characters between them and aNext becomes 5.
    constexpr qsizetype MaxReferenceLength = 40;
    const qsizetype end = aText.indexOf(u';', aStart + 1);
    if (end < 0 || end - aStart > MaxReferenceLength)
        return false;
    const QStringView name = aText.mid(aStart + 1, end - aStart - 1);
    if (name.startsWith(u'#')) {
        bool ok = false;
        // #x41 is read from its third character in base 16 and #65 from its second in base 10;
        // both give the letter A. The size test keeps name[1] in range for a lone #.
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const uint32_t code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (!ok)
            return false;
        aCode = ReferencedCodePoint(code);
    } else {
        QChar character;
        if (!Entities().GetEntity(name, character))
            return false;
        aCode = character.unicode();
    }
    aNext = end + 1;
    return true;
}

// A less-than sign before a blank or a digit, as in 1 < 2, or at the very end is ordinary text.
bool StartsTag(const QString& aText, qsizetype aAt) {
    if (aAt + 1 >= aText.size())
        return false;
    const QChar next = aText[aAt + 1];
    return next.isLetter() || next == u'/' || next == u'!' || next == u'?';
}

} // namespace

// Gives the readable text of an HTML fragment: tags, comments and the contents of script and style
// go, references become characters, and blanks at both ends are cut.
QString TFeedParser::HTMLToPlainText(const QString& aHTML) {
    if (aHTML.isEmpty())
        return {};
    // One pass into a buffer of the HTML's length: tags are dropped and every reference is longer
    // than its character, so the text never outgrows it. Tabs, line breaks and form feeds become
    // spaces and runs of spaces one as the text is written.
    QString text(aHTML.size(), Qt::Uninitialized);
    // QChar is a single UTF-16 unit, so the buffer can be written as char16_t. The pointer is good
    // until the string is changed, which first happens in the final truncate.
    char16_t* const start = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = start;
    const auto put = [&](char16_t aChar) {
        if (aChar == u'\t' || aChar == u'\n' || aChar == u'\f' || aChar == u'\r')
            aChar = u' ';
        // An "a", a blank, a line break and a "b" come out as "a b". A blank at the very start is
        // still written and falls to the final trim.
        if (aChar == u' ' && out != start && out[-1] == u' ')
            return;
        *out++ = aChar;
    };
    const QStringView html(aHTML);
    qsizetype i = 0;
    const qsizetype n = html.size();
    while (i < n) {
        const char16_t c = html[i].unicode();
        if (c == u'<' && StartsTag(aHTML, i)) {
            // Comments are handled before tags because they may contain a greater-than sign. One
            // that is never closed takes the rest of the text with it.
            if (html.mid(i, 4) == u"<!--") {
                const qsizetype end = html.indexOf(u"-->", i + 4);
                i = end < 0 ? n : end + 3;
                continue;
            }
            qsizetype end = html.indexOf(u'>', i + 1);
            // A tag without an end also ends the text: what was written before it is the result.
            if (end < 0)
                break;
            // For an end tag the first character is the slash, so the name is empty and a stray
            // closing script tag does not start the skipping below.
            qsizetype nameEnd = i + 1;
            while (nameEnd < end && html[nameEnd].isLetterOrNumber())
                ++nameEnd;
            const QStringView name = html.mid(i + 1, nameEnd - i - 1);
            if (name.compare(u"script", Qt::CaseInsensitive) == 0 ||
                name.compare(u"style", Qt::CaseInsensitive) == 0) {
                // The code inside is not text and may itself contain less-than signs, so the
                // search goes straight to the matching end tag, in either case of letters.
                const qsizetype close =
                    aHTML.indexOf(u"</"_s + name.toString(), end + 1, Qt::CaseInsensitive);
                // Without an end tag, or when that tag is not closed, end becomes the last
                // position; i then reaches n and the loop stops.
                end = close < 0 ? n - 1 : html.indexOf(u'>', close);
                if (end < 0)
                    end = n - 1;
            }
            i = end + 1;
            continue;
        }
        char32_t code = 0;
        // Passing i both as the start and as the next position works because the start is taken by
        // value. On failure i is unchanged and the ampersand is kept below as ordinary text.
        if (c == u'&' && ReadReference(html, i, code, i)) {
            // A character beyond 16 bits is written directly, as neither half can be a blank. The
            // reference &#128512; takes nine units of the input and two of the output.
            if (QChar::requiresSurrogates(code)) {
                *out++ = QChar::highSurrogate(code);
                *out++ = QChar::lowSurrogate(code);
            } else {
                // Referenced line breaks and blanks go through put as well, so &#10; collapses
                // like a typed one.
                put(static_cast<char16_t>(code));
            }
            continue;
        }
        put(c);
        ++i;
    }
    text.truncate(out - start);
    return std::move(text).trimmed();
}

// Reads the encoding name from an XML declaration at the very start of the text. Whatever is
// missing or malformed on the way gives an empty string, never a partial name.
QString TFeedParser::DeclaredEncoding(const QString& aText) {
    constexpr qsizetype MaxDeclarationLength = 256;
    const auto isSpace = [](QChar aChar) {
        return aChar == u' ' || aChar == u'\t' || aChar == u'\r' || aChar == u'\n';
    };
    const QStringView text(aText);
    // The blank after the five characters tells the declaration from other instructions whose
    // names begin with xml, such as xml-stylesheet. The size is tested first, so text[5] exists.
    if (!text.startsWith(u"<?xml") || text.size() < 6 || !isSpace(text[5]))
        return {};
    const qsizetype end = text.indexOf(u"?>");
    if (end < 0 || end > MaxDeclarationLength)
        return {};
    const QStringView declaration = text.first(end);
    const qsizetype name = declaration.indexOf(u"encoding");
    // The text begins with the declaration's opening and a blank, so a match cannot be at 0 and
    // name - 1 is in range. The blank before it makes sure that a whole attribute name was found,
    // not the end of a longer one.
    if (name < 0 || !isSpace(declaration[name - 1]))
        return {};
    // 8 is the length of the word encoding; blanks are allowed on both sides of the equals sign.
    qsizetype at = name + 8;
    while (at < end && isSpace(declaration[at]))
        ++at;
    if (at >= end || declaration[at] != u'=')
        return {};
    ++at;
    while (at < end && isSpace(declaration[at]))
        ++at;
    if (at >= end || (declaration[at] != u'"' && declaration[at] != u'\''))
        return {};
    // The value ends at the same kind of quote that opened it.
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    if (close < 0)
        return {};
    const QStringView encoding = declaration.sliced(at + 1, close - at - 1);
    // A Latin letter, then letters, digits, '.', '_' and '-'.
    for (qsizetype i = 0; i < encoding.size(); ++i) {
        const char16_t c = encoding[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        // Only a letter may come first: utf-8 passes, while 8859-1 is refused at its first
        // character.
        if (!letter && (i == 0 || !((c >= u'0' && c <= u'9') || c == u'.' || c == u'_' || c == u'-')))
            return {};
    }
    return encoding.toString();
}

// The swap leaves FItems empty, so a second call gives nothing until another Parse succeeds.
std::vector<TFeedItem> TFeedParser::TakeItems() {
    std::vector<TFeedItem> items;
    items.swap(FItems);
    return items;
}

// Each call starts afresh. On false there are no items and FErrorText holds the reason, though the
// channel may keep what was read before the failure.
bool TFeedParser::Parse(const QString& aText, const QString& aBaseURI, TDateTime aLastModified,
                        int32_t aSubscriptionID) {
    FItems.clear();
    FChannel = {};
    FChannelLinks = {};
    FOwnNamespaces.clear();
    FErrorText.clear();
    FBaseURI = aBaseURI;
    FLastModified = aLastModified;
    FSubscriptionID = aSubscriptionID;
    // The feed's own address is the bottom entry, so back() is valid from here on. Assigning also
    // drops the levels that an earlier parse left behind when it failed midway.
    FBaseStack.assign(1, aBaseURI);
    if (aText.size() > MaxFeedLength) {
        FErrorText = QStringLiteral("The feed is too large.");
        return false;
    }
    QXmlStreamReader reader(aText);
    // The reader merely borrows the resolver, so it has to live until parsing is over.
    TFeedEntityResolver resolver;
    reader.setEntityResolver(&resolver);
    reader.setNamespaceProcessing(true);
    const bool ok = ParseDocument(reader);
    if (!ok || reader.hasError()) {
        // A reason recorded by the parser itself, such as excessive nesting, goes before the
        // reader's message.
        if (FErrorText.isEmpty())
            FErrorText = reader.hasError() ? reader.errorString() : QStringLiteral("Not a feed.");
        // Articles read before the error are dropped, so a broken document does not deliver a part
        // of itself.
        FItems.clear();
        return false;
    }
    return true;
}

// Finds the root element, sets the namespaces that count as the feed's own and hands over to
// ParseContainer. True needs one recognised root and a document that is well-formed to its end.
bool TFeedParser::ParseDocument(QXmlStreamReader& aReader) {
    bool parsed = false;
    while (!aReader.atEnd()) {
        const QXmlStreamReader::TokenType token = aReader.readNext();
        if (token == QXmlStreamReader::DTD) {
            // Entities declared by the feed could expand to far more text than the length limit in
            // Parse admits. A plain document type without such declarations is let through.
            if (!aReader.entityDeclarations().isEmpty() || !aReader.notationDeclarations().isEmpty()) {
                FErrorText = QStringLiteral("The feed declares entities of its own.");
                return false;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The branches below consume the root up to its end tag, so a further start element here
        // lies outside it.
        if (parsed)
            return false;
        // This is a view into the reader's data, so it is compared before the reader moves on; the
        // namespace is copied because it is needed for longer.
        const QStringView root = aReader.name();
        const QString rootNamespace = aReader.namespaceUri().toString();
        if (NameIs(root, u"rss"_s)) {
            // Elements in no namespace are accepted beside those in the root's, since RSS elements
            // usually have none.
            FOwnNamespaces = {QString(), rootNamespace};
            bool channel = false;
            while (aReader.readNextStartElement()) {
                // The first channel is read and any later one skipped. It starts at depth 1
                // because it lies one level below the root.
                if (!channel && IsOwnElement(aReader.namespaceUri(), aReader.name(), u"channel")) {
                    channel = true;
                    if (!ParseContainer(aReader, TFormat::RSS, 1))
                        return false;
                } else {
                    aReader.skipCurrentElement();
                }
            }
            if (!channel)
                return false;
        } else if (NameIs(root, u"RDF"_s)) {
            // The RDF root is of another namespace than the feed's elements: those of RSS 1.0 and
            // 0.90, and whatever the root makes the default.
            FOwnNamespaces = {RSS1Namespace, RSS090Namespace, QString()};
            for (const QXmlStreamNamespaceDeclaration& declaration : aReader.namespaceDeclarations()) {
                if (declaration.prefix().isEmpty())
                    FOwnNamespaces.push_back(declaration.namespaceUri().toString());
            }
            if (!ParseContainer(aReader, TFormat::RDF, 0))
                return false;
        } else if (NameIs(root, u"feed"_s)) {
            // Whatever namespace the root is in is taken as the feed's, so the elements are not
            // tied to one edition of Atom.
            FOwnNamespaces = {rootNamespace};
            if (!ParseContainer(aReader, TFormat::Atom, 0))
                return false;
            // The link can be chosen only now, because the alternate one may come after others in
            // the document.
            FChannel.Link = FChannelLinks.Chosen();
        } else if (NameIs(root, u"channel"_s)) {
            // A channel that is itself the root is read like one inside an rss element, but from
            // depth 0.
            FOwnNamespaces = {QString(), rootNamespace};
            if (!ParseContainer(aReader, TFormat::RSS, 0))
                return false;
        } else {
            return false;
        }
        parsed = true;
    }
    // The loop also ends on a reader error, so having seen a root is not enough.
    return parsed && !aReader.hasError();
}

bool TFeedParser::IsOwnNamespace(QStringView aNamespaceUri) const {
    for (const QString& own : FOwnNamespaces) {
        if (own == aNamespaceUri)
            return true;
    }
    return false;
}

bool TFeedParser::IsOwnElement(QStringView aNamespaceUri, QStringView aLocalName,
                               QStringView aExpected) const {
    // The name is compared without regard to case, the namespace exactly.
    return NameIs(aLocalName, aExpected) && IsOwnNamespace(aNamespaceUri);
}

bool TFeedParser::IsOwnElement(const TNode& aNode, QStringView aExpected) const {
    return aNode.Kind == TNode::TKind::Element &&
           IsOwnElement(aNode.NamespaceUri, aNode.LocalName, aExpected);
}

QString TFeedParser::SharedName(QStringView aName) {
    // QString shares its data between copies, so nodes with equal names use one buffer. The list
    // is not cleared by Parse and serves later feeds too.
    for (const QString& name : FNames) {
        if (name == aName)
            return name;
    }
    QString name = aName.toString();
    // The cap bounds both the memory and the linear search above. Once the list is full, new names
    // still work but are no longer shared.
    if (FNames.size() < MaxSharedNames)
        FNames.push_back(name);
    return name;
}

// Reads the element the reader stands on with all its contents and leaves the reader on its end
// tag, so the caller's next read goes on behind it.
bool TFeedParser::ReadNode(QXmlStreamReader& aReader, TNode& aNode, int32_t aDepth) {
    // The cap bounds this recursion and with it the later recursions over the finished tree.
    if (aDepth > MaxDepth) {
        FErrorText = QStringLiteral("The feed is nested too deeply.");
        return false;
    }
    aNode.Kind = TNode::TKind::Element;
    aNode.Name = SharedName(aReader.qualifiedName());
    aNode.NamespaceUri = SharedName(aReader.namespaceUri());
    aNode.LocalName = SharedName(aReader.name());
    aNode.Attributes = aReader.attributes();
    const QString base = aNode.Attributes.value(XMLNamespace, QStringLiteral("base")).toString();
    // An xml:base may itself be relative, so it is resolved against the enclosing element's base.
    // Without one the element inherits that base.
    aNode.Base = base.isEmpty() ? FBaseStack.back() : QUrl(FBaseStack.back()).resolved(QUrl(base)).toString();
    // Pushed before the children are read, which take their base from the top, and popped at the
    // end tag. A failed read leaves it for the next Parse to clear.
    FBaseStack.push_back(aNode.Base);
    while (!aReader.atEnd()) {
        switch (aReader.readNext()) {
        case QXmlStreamReader::StartElement: {
            aNode.Children.emplace_back();
            // The reference to the last child stays valid during the call, since the recursion
            // adds to that child's own list and not to this one.
            if (!ReadNode(aReader, aNode.Children.back(), aDepth + 1))
                return false;
            break;
        }
        case QXmlStreamReader::Characters: {
            const TNode::TKind kind = aReader.isCDATA() ? TNode::TKind::CData : TNode::TKind::Text;
            // The reader may deliver one text in several pieces, for example around a comment;
            // they are joined into one node. CDATA stays apart because AppendMarkup writes it
            // differently.
            if (kind == TNode::TKind::Text && !aNode.Children.empty() && aNode.Children.back().Kind == kind)
                aNode.Children.back().Text += aReader.text();
            else
                aNode.Children.push_back({.Kind = kind, .Text = aReader.text().toString()});
            break;
        }
        case QXmlStreamReader::EndElement:
            FBaseStack.pop_back();
            return true;
        case QXmlStreamReader::Invalid:
            return false;
        // Comments and processing instructions leave no node.
        default:
            break;
        }
    }
    // Reached when the input is over before this element's end tag.
    return false;
}

// Reads the children of the element the reader stands on. Foreign and unwanted ones are skipped
// without building a tree, and each tree is dropped once it has been used, so memory holds no more
// than one child at a time.
bool TFeedParser::ParseContainer(QXmlStreamReader& aReader, TFormat aFormat, int32_t aDepth) {
    const QString base = aReader.attributes().value(XMLNamespace, QStringLiteral("base")).toString();
    FBaseStack.push_back(base.isEmpty() ? FBaseStack.back()
                                        : QUrl(FBaseStack.back()).resolved(QUrl(base)).toString());
    while (aReader.readNextStartElement()) {
        if (!IsOwnNamespace(aReader.namespaceUri())) {
            aReader.skipCurrentElement();
            continue;
        }
        // This view is good until the reader moves, so the code after ReadNode goes by
        // node.LocalName instead.
        const QStringView name = aReader.name();
        const bool item = (aFormat == TFormat::Atom && NameIs(name, u"entry"_s)) ||
                          (aFormat != TFormat::Atom && NameIs(name, u"item"_s));
        const bool channelPart = aFormat == TFormat::Atom
                                     ? NameIs(name, u"title"_s) || NameIs(name, u"subtitle"_s) ||
                                           NameIs(name, u"link"_s) || NameIs(name, u"logo"_s)
                                     : NameIs(name, u"title"_s) || NameIs(name, u"description"_s) ||
                                           NameIs(name, u"link"_s) || NameIs(name, u"image"_s) ||
                                           NameIs(name, u"channel"_s) || NameIs(name, u"items"_s);
        if (!item && !channelPart) {
            aReader.skipCurrentElement();
            continue;
        }
        TNode node;
        if (!ReadNode(aReader, node, aDepth + 1))
            return false;
        if (item) {
            AddItem(node, aFormat);
        } else if (NameIs(node.LocalName, u"items"_s)) {
            // Articles may also sit together in an items element; they are added in document
            // order, as if they stood directly in the container.
            for (const TNode& child : node.Children) {
                if (IsOwnElement(child, u"item"_s))
                    AddItem(child, aFormat);
            }
        } else {
            ChannelChild(node, aFormat);
        }
    }
    FBaseStack.pop_back();
    return !aReader.hasError();
}

// Takes one part of the channel's description. HasInfo is set even if the part turns out to be
// empty.
void TFeedParser::ChannelChild(const TNode& aNode, TFormat aFormat) {
    FChannel.HasInfo = true;
    const QString& name = aNode.LocalName;
    if (aFormat == TFormat::Atom) {
        // Of the two forms AtomText gives, the HTML one is kept, because
        // TFeedItem::CalculateContent puts the channel's title and description into the page as
        // markup.
        QString html;
        QString plain;
        if (NameIs(name, u"title"_s)) {
            AtomText(aNode, html, plain);
            SetFirst(FChannel.Title, html);
        } else if (NameIs(name, u"subtitle"_s)) {
            AtomText(aNode, html, plain);
            SetFirst(FChannel.Desc, html);
        } else if (NameIs(name, u"link"_s)) {
            FChannelLinks.Offer(ResolveLink(aNode), IsAlternateLink(aNode));
        } else if (NameIs(name, u"logo"_s) && FChannel.ImgInfo.URL.isEmpty()) {
            FChannel.ImgInfo.URL = Resolve(aNode, TrimmedText(aNode));
            FChannel.ImgInfo.HasInfo = !FChannel.ImgInfo.URL.isEmpty();
        }
        return;
    }
    // The call to itself goes one level deep: just title, description and link are passed on, and
    // none of them leads back here.
    if (NameIs(name, u"channel"_s)) {
        // RSS 1.0: the channel's own texts sit in a child of the root.
        for (const TNode& child : aNode.Children) {
            if (IsOwnElement(child, u"title"_s) || IsOwnElement(child, u"description"_s) ||
                IsOwnElement(child, u"link"_s))
                ChannelChild(child, aFormat);
        }
    } else if (NameIs(name, u"title"_s)) {
        SetFirst(FChannel.Title, NodeText(aNode));
    } else if (NameIs(name, u"description"_s)) {
        SetFirst(FChannel.Desc, NodeText(aNode));
    } else if (NameIs(name, u"link"_s)) {
        SetFirst(FChannel.Link, TrimmedText(aNode));
    } else if (NameIs(name, u"image"_s)) {
        ReadImage(aNode, FChannel.ImgInfo);
    }
}

void TFeedParser::ReadImage(const TNode& aNode, TFeedImgInfo& aImage) const {
    // The first complete image wins. An element without children has nothing to read.
    if (aImage.HasInfo || aNode.Children.empty())
        return;
    for (const TNode& child : aNode.Children) {
        if (IsOwnElement(child, u"title"_s))
            SetFirst(aImage.Title, NodeText(child));
        else if (IsOwnElement(child, u"url"_s))
            SetFirst(aImage.URL, TrimmedText(child));
        else if (IsOwnElement(child, u"link"_s))
            SetFirst(aImage.Link, TrimmedText(child));
        else if (IsOwnElement(child, u"description"_s))
            SetFirst(aImage.Desc, NodeText(child));
        else if (IsOwnElement(child, u"width"_s))
            SetFirst(aImage.Width, TrimmedText(child));
        else if (IsOwnElement(child, u"height"_s))
            SetFirst(aImage.Height, TrimmedText(child));
    }
    // An image needs its address, title and link to count. An incomplete one leaves its fields
    // filled, so a later image element can still supply the missing parts.
    aImage.HasInfo = !aImage.URL.isEmpty() && !aImage.Title.isEmpty() && !aImage.Link.isEmpty();
}

QString TFeedParser::Resolve(const TNode& aNode, const QString& aReference) const {
    // An empty reference must stay empty, because resolving it would give the base address itself
    // and so a link where the feed has none.
    if (aReference.isEmpty() || aNode.Base.isEmpty())
        return aReference;
    const QUrl base(aNode.Base);
    const QUrl reference(aReference);
    // With a base that ends in /blog/feed.xml, the reference news/1.html gives an address ending
    // in /blog/news/1.html. If either address is invalid, the reference is kept as written.
    return base.isValid() && reference.isValid() ? base.resolved(reference).toString() : aReference;
}

QString TFeedParser::ResolveLink(const TNode& aLink) const {
    QString href = aLink.Attributes.value(QStringLiteral("href")).toString().trimmed();
    // Without an href the element's own text is taken as the address.
    if (href.isEmpty())
        href = TrimmedText(aLink);
    return Resolve(aLink, href);
}

void TFeedParser::TLinkChoice::Offer(const QString& aLink, bool aAlternate) {
    // The first link of each of the two kinds is kept, so the order in the document decides only
    // between links of the same kind.
    SetFirst(aAlternate ? FAlternate : FOther, aLink);
}

// Builds one article from an item or entry tree and adds it to FItems if it has enough to show.
// For most fields the first filled element wins; what depends on the whole tree, such as the Atom
// link, the fallback date and the hash, is settled after the loop.
void TFeedParser::AddItem(const TNode& aNode, TFormat aFormat) {
    if (aNode.Children.empty())
        return;
    TFeedItem item;
    TLinkChoice atomLinks;
    QString permalink;
    for (const TNode& child : aNode.Children) {
        if (child.Kind != TNode::TKind::Element)
            continue;
        // From foreign namespaces only the Dublin Core date and the encoded content are read, and
        // those not for Atom.
        if (!IsOwnNamespace(child.NamespaceUri)) {
            if (aFormat == TFormat::Atom)
                continue;
            // A date of 0 means none so far, so among several date elements the first usable one
            // counts, whichever kind it is.
            if (child.NamespaceUri == DublinCoreNamespace && child.LocalName == u"date"_s && item.Date == 0)
                item.Date = ParseW3CDateTime(TrimmedText(child));
            else if (child.NamespaceUri == ContentNamespace && child.LocalName == u"encoded"_s)
                SetFirst(item.Contents, NodeText(child));
            continue;
        }
        const QString& name = child.LocalName;
        if (aFormat == TFormat::Atom) {
            // AtomText writes the raw and the plain form together, so the raw one is tested to
            // keep a second title from replacing the pair.
            if (NameIs(name, u"title"_s) && item.Title_raw.isEmpty()) {
                AtomText(child, item.Title_raw, item.Title);
            } else if (NameIs(name, u"summary"_s) && item.Description_raw.isEmpty()) {
                AtomText(child, item.Description_raw, item.Description);
            } else if (NameIs(name, u"subtitle"_s) && item.Subtitle_raw.isEmpty()) {
                AtomText(child, item.Subtitle_raw, item.Subtitle);
            } else if (NameIs(name, u"content"_s) && item.Contents.isEmpty()) {
                // AtomText needs a target for the plain form, but an article's contents are kept
                // as HTML alone.
                QString plain;
                AtomText(child, item.Contents, plain);
            } else if (NameIs(name, u"link"_s)) {
                atomLinks.Offer(ResolveLink(child), IsAlternateLink(child));
            } else if (NameIs(name, u"updated"_s) && item.Date == 0) {
                item.Date = ParseW3CDateTime(TrimmedText(child));
            } else if (NameIs(name, u"id"_s)) {
                SetFirst(item.guid, TrimmedText(child));
            }
            continue;
        }
        if (NameIs(name, u"title"_s) && item.Title_raw.isEmpty()) {
            item.Title_raw = NodeText(child);
            item.Title = HTMLToPlainText(item.Title_raw);
        } else if (NameIs(name, u"description"_s) && item.Description_raw.isEmpty()) {
            item.Description_raw = NodeText(child);
            item.Description = HTMLToPlainText(item.Description_raw);
        } else if (NameIs(name, u"link"_s)) {
            SetFirst(item.Link, TrimmedText(child));
        } else if (aFormat == TFormat::RSS && NameIs(name, u"pubDate"_s) && item.Date == 0) {
            // This date is in the mail format, unlike the W3C format of the Dublin Core and Atom
            // dates.
            item.Date = ParseRFC822Date(TrimmedText(child));
        } else if (aFormat == TFormat::RSS && NameIs(name, u"guid"_s) && item.guid.isEmpty()) {
            item.guid = TrimmedText(child);
            // Kept aside instead of going into item.Link, because the link takes part in the hash
            // below.
            permalink = PermalinkOf(child, item.guid);
        } else if (aFormat == TFormat::RSS && NameIs(name, u"image"_s)) {
            ReadImage(child, item.ImgInfo);
        }
    }
    if (aFormat == TFormat::Atom)
        item.Link = atomLinks.Chosen();
    // RDF items carry their identity in the about attribute of the item element itself.
    if (aFormat == TFormat::RDF)
        item.guid = aNode.Attributes.value(RDFNamespace, QStringLiteral("about")).toString();
    // An Atom entry's title may be empty; its contents alone are an article.
    if (item.Title.isEmpty() && item.Description.isEmpty() &&
        (aFormat != TFormat::Atom || item.Contents.trimmed().isEmpty()))
        return;
    // An article without a usable date takes the feed's modification time.
    if (item.Date == 0)
        item.Date = FLastModified;
    item.SubscriptionID = FSubscriptionID;
    // The hash is the article's identity in the store; a link read from its guid adds nothing to it.
    const QString hashed = aFormat == TFormat::Atom
                               ? item.Title + item.Description + item.Contents + item.Link + item.guid
                               : item.Title + item.Description + item.Link + item.guid;
    // The order and choice of the joined parts matter: changing either gives articles already in
    // the store another hash. Atom entries include their contents, which may be all they have.
    item.Hash = StringHash64(hashed);
    // An explicit link takes precedence. Only the RSS branch fills permalink, so for the other
    // formats an empty link stays empty.
    if (item.Link.isEmpty())
        item.Link = permalink;
    FItems.push_back(std::move(item));
}
