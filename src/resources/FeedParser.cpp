#include "resources/FeedParser.h"

#include <QChar>
#include <QUrl>
#include <QXmlStreamReader>

#include "core/tables/EntitiesList.h"
#include "core/text/FeedDate.h"
#include "core/text/StringHash.h"

using namespace Qt::StringLiterals;

struct TFeedParser::TNode {
    enum class TKind { Element, Text, CData };
    TKind Kind = TKind::Element;
    // Qualified name, as the document wrote it.
    QString Name;
    QString NamespaceUri;
    QString LocalName;
    QXmlStreamAttributes Attributes;
    QString Text;
    // The address relative links of this element resolve against.
    QString Base;
    std::vector<TNode> Children;
};

namespace {

using TNode = TFeedParser::TNode;

const TEntitiesList& Entities() {
    static const TEntitiesList list;
    return list;
}

// Feeds use HTML's named characters without declaring them; no other entity is read.
class TFeedEntityResolver final : public QXmlStreamEntityResolver {
public:
    QString resolveUndeclaredEntity(const QString& aName) override {
        QChar character;
        return Entities().GetEntity(aName, character) ? QString(character) : QString();
    }
};

// Case folding keeps the length, so names of another length are told apart without folding.
bool NameIs(const QString& aName, QStringView aExpected) {
    return aName.size() == aExpected.size() && aName.compare(aExpected, Qt::CaseInsensitive) == 0;
}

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

void AppendMarkup(QString& aResult, const TNode& aNode, int32_t aDepth);

void AppendChildrenMarkup(QString& aResult, const TNode& aNode, int32_t aDepth) {
    for (const TNode& child : aNode.Children)
        AppendMarkup(aResult, child, aDepth + 1);
}

// Depth is bounded by the reader's own cap on the tree it built.
void AppendMarkup(QString& aResult, const TNode& aNode, int32_t aDepth) {
    switch (aNode.Kind) {
    case TNode::TKind::Text:
        aResult += EscapeHTML(aNode.Text);
        return;
    case TNode::TKind::CData:
        aResult += u"<![CDATA["_s + aNode.Text + u"]]>"_s;
        return;
    case TNode::TKind::Element:
        break;
    }
    aResult += u'<' + aNode.Name;
    for (const QXmlStreamAttribute& attribute : aNode.Attributes)
        aResult += u' ' + attribute.qualifiedName().toString() + u"=\""_s +
                   EscapeHTML(attribute.value().toString()) + u'"';
    if (aNode.Children.empty()) {
        aResult += u"/>"_s;
        return;
    }
    aResult += u'>';
    AppendChildrenMarkup(aResult, aNode, aDepth);
    aResult += u"</"_s + aNode.Name + u'>';
}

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
    if (HoldsOnlyText(aNode)) {
        for (const TNode& child : aNode.Children)
            result += child.Text;
        return result;
    }
    AppendChildrenMarkup(result, aNode, 0);
    return result;
}

QString TrimmedText(const TNode& aNode) {
    return NodeText(aNode).trimmed();
}

void SetFirst(QString& aField, const QString& aValue) {
    if (aField.isEmpty())
        aField = aValue;
}

// An Atom text construct as HTML and as plain text, by its type.
void AtomText(const TNode& aNode, QString& aHTML, QString& aPlain) {
    const QString type = aNode.Attributes.value(QStringLiteral("type")).toString().trimmed();
    if (NameIs(type, u"html"_s)) {
        if (!aNode.Children.empty() && aNode.Children.front().Kind == TNode::TKind::CData)
            aHTML = aNode.Children.front().Text;
        else
            aHTML = NodeText(aNode);
        aPlain = TFeedParser::HTMLToPlainText(aHTML);
    } else if (NameIs(type, u"xhtml"_s)) {
        aHTML = NodeText(aNode);
        aPlain = TFeedParser::HTMLToPlainText(aHTML);
    } else {
        aPlain = NodeText(aNode);
        aHTML = EscapeHTML(aPlain);
    }
}

// Image of an RSS channel or item: complete with an address, a title and a link.
void ReadImage(const TNode& aNode, TFeedImgInfo& aImage) {
    if (aImage.HasInfo || aNode.Children.empty())
        return;
    for (const TNode& child : aNode.Children) {
        if (child.Kind != TNode::TKind::Element)
            continue;
        if (NameIs(child.Name, u"title"_s))
            SetFirst(aImage.Title, NodeText(child));
        else if (NameIs(child.Name, u"url"_s))
            SetFirst(aImage.URL, TrimmedText(child));
        else if (NameIs(child.Name, u"link"_s))
            SetFirst(aImage.Link, TrimmedText(child));
        else if (NameIs(child.Name, u"description"_s))
            SetFirst(aImage.Desc, NodeText(child));
        else if (NameIs(child.Name, u"width"_s))
            SetFirst(aImage.Width, TrimmedText(child));
        else if (NameIs(child.Name, u"height"_s))
            SetFirst(aImage.Height, TrimmedText(child));
    }
    aImage.HasInfo = !aImage.URL.isEmpty() && !aImage.Title.isEmpty() && !aImage.Link.isEmpty();
}

// The character a numeric reference stands for; U+FFFD for one that is no character.
char32_t ReferencedCodePoint(uint32_t aCode) {
    if (aCode == 0 || aCode > 0x10FFFF || (aCode >= 0xD800 && aCode <= 0xDFFF))
        return 0xFFFD;
    return aCode;
}

// Reads the character reference at aText[aStart] ('&') into aCode; false, with nothing read, when
// there is none. The reference is always longer than the one or two UTF-16 units of its character.
bool ReadReference(QStringView aText, qsizetype aStart, char32_t& aCode, qsizetype& aNext) {
    constexpr qsizetype MaxReferenceLength = 40;
    const qsizetype end = aText.indexOf(u';', aStart + 1);
    if (end < 0 || end - aStart > MaxReferenceLength)
        return false;
    const QStringView name = aText.mid(aStart + 1, end - aStart - 1);
    if (name.startsWith(u'#')) {
        bool ok = false;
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

bool StartsTag(const QString& aText, qsizetype aAt) {
    if (aAt + 1 >= aText.size())
        return false;
    const QChar next = aText[aAt + 1];
    return next.isLetter() || next == u'/' || next == u'!' || next == u'?';
}

} // namespace

QString TFeedParser::HTMLToPlainText(const QString& aHTML) {
    if (aHTML.isEmpty())
        return {};
    // One pass into a buffer of the HTML's length: tags are dropped and every reference is longer
    // than its character, so the text never outgrows it. Tabs, line breaks and form feeds become
    // spaces and runs of spaces one as the text is written.
    QString text(aHTML.size(), Qt::Uninitialized);
    char16_t* const start = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = start;
    const auto put = [&](char16_t aChar) {
        if (aChar == u'\t' || aChar == u'\n' || aChar == u'\f' || aChar == u'\r')
            aChar = u' ';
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
            if (html.mid(i, 4) == u"<!--") {
                const qsizetype end = html.indexOf(u"-->", i + 4);
                i = end < 0 ? n : end + 3;
                continue;
            }
            qsizetype end = html.indexOf(u'>', i + 1);
            if (end < 0)
                break;
            qsizetype nameEnd = i + 1;
            while (nameEnd < end && html[nameEnd].isLetterOrNumber())
                ++nameEnd;
            const QStringView name = html.mid(i + 1, nameEnd - i - 1);
            if (name.compare(u"script", Qt::CaseInsensitive) == 0 ||
                name.compare(u"style", Qt::CaseInsensitive) == 0) {
                const qsizetype close =
                    aHTML.indexOf(u"</"_s + name.toString(), end + 1, Qt::CaseInsensitive);
                end = close < 0 ? n - 1 : html.indexOf(u'>', close);
                if (end < 0)
                    end = n - 1;
            }
            i = end + 1;
            continue;
        }
        char32_t code = 0;
        if (c == u'&' && ReadReference(html, i, code, i)) {
            if (QChar::requiresSurrogates(code)) {
                *out++ = QChar::highSurrogate(code);
                *out++ = QChar::lowSurrogate(code);
            } else {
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

std::vector<TFeedItem> TFeedParser::TakeItems() {
    std::vector<TFeedItem> items;
    items.swap(FItems);
    return items;
}

bool TFeedParser::Parse(const QString& aText, const QString& aBaseURI, TDateTime aLastModified,
                        int32_t aSubscriptionID) {
    FItems.clear();
    FChannel = {};
    FErrorText.clear();
    FBaseURI = aBaseURI;
    FLastModified = aLastModified;
    FSubscriptionID = aSubscriptionID;
    FBaseStack.assign(1, aBaseURI);
    if (aText.size() > MaxFeedLength) {
        FErrorText = QStringLiteral("The feed is too large.");
        return false;
    }
    QXmlStreamReader reader(aText);
    TFeedEntityResolver resolver;
    reader.setEntityResolver(&resolver);
    reader.setNamespaceProcessing(true);
    const bool ok = ParseDocument(reader);
    if (!ok || reader.hasError()) {
        if (FErrorText.isEmpty())
            FErrorText = reader.hasError() ? reader.errorString() : QStringLiteral("Not a feed.");
        FItems.clear();
        return false;
    }
    return true;
}

bool TFeedParser::ParseDocument(QXmlStreamReader& aReader) {
    bool parsed = false;
    while (!aReader.atEnd()) {
        const QXmlStreamReader::TokenType token = aReader.readNext();
        if (token == QXmlStreamReader::DTD) {
            if (!aReader.entityDeclarations().isEmpty() || !aReader.notationDeclarations().isEmpty()) {
                FErrorText = QStringLiteral("The feed declares entities of its own.");
                return false;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (parsed)
            return false;
        const QString root = aReader.qualifiedName().toString();
        if (NameIs(root, u"rss"_s)) {
            bool channel = false;
            while (aReader.readNextStartElement()) {
                if (!channel && NameIs(aReader.qualifiedName().toString(), u"channel"_s)) {
                    channel = true;
                    if (!ParseContainer(aReader, TFormat::RSS, 1))
                        return false;
                } else {
                    aReader.skipCurrentElement();
                }
            }
            if (!channel)
                return false;
        } else if (NameIs(root, u"rdf:RDF"_s)) {
            if (!ParseContainer(aReader, TFormat::RDF, 0))
                return false;
        } else if (NameIs(root, u"feed"_s)) {
            if (!ParseContainer(aReader, TFormat::Atom, 0))
                return false;
        } else if (NameIs(root, u"channel"_s)) {
            if (!ParseContainer(aReader, TFormat::RSS, 0))
                return false;
        } else {
            return false;
        }
        parsed = true;
    }
    return parsed && !aReader.hasError();
}

QString TFeedParser::SharedName(QStringView aName) {
    for (const QString& name : FNames) {
        if (name == aName)
            return name;
    }
    QString name = aName.toString();
    if (FNames.size() < MaxSharedNames)
        FNames.push_back(name);
    return name;
}

bool TFeedParser::ReadNode(QXmlStreamReader& aReader, TNode& aNode, int32_t aDepth) {
    if (aDepth > MaxDepth) {
        FErrorText = QStringLiteral("The feed is nested too deeply.");
        return false;
    }
    aNode.Kind = TNode::TKind::Element;
    aNode.Name = SharedName(aReader.qualifiedName());
    aNode.NamespaceUri = SharedName(aReader.namespaceUri());
    aNode.LocalName = SharedName(aReader.name());
    aNode.Attributes = aReader.attributes();
    const QString base =
        aNode.Attributes.value(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("base"))
            .toString();
    aNode.Base = base.isEmpty() ? FBaseStack.back() : QUrl(FBaseStack.back()).resolved(QUrl(base)).toString();
    FBaseStack.push_back(aNode.Base);
    while (!aReader.atEnd()) {
        switch (aReader.readNext()) {
        case QXmlStreamReader::StartElement: {
            aNode.Children.emplace_back();
            if (!ReadNode(aReader, aNode.Children.back(), aDepth + 1))
                return false;
            break;
        }
        case QXmlStreamReader::Characters: {
            const TNode::TKind kind = aReader.isCDATA() ? TNode::TKind::CData : TNode::TKind::Text;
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
        default:
            break;
        }
    }
    return false;
}

bool TFeedParser::ParseContainer(QXmlStreamReader& aReader, TFormat aFormat, int32_t aDepth) {
    const QString base =
        aReader.attributes()
            .value(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("base"))
            .toString();
    FBaseStack.push_back(base.isEmpty() ? FBaseStack.back()
                                        : QUrl(FBaseStack.back()).resolved(QUrl(base)).toString());
    while (aReader.readNextStartElement()) {
        const QString name = aReader.qualifiedName().toString();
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
        } else if (NameIs(name, u"items"_s)) {
            for (const TNode& child : node.Children) {
                if (child.Kind == TNode::TKind::Element && NameIs(child.Name, u"item"_s))
                    AddItem(child, aFormat);
            }
        } else {
            ChannelChild(node, aFormat);
        }
    }
    FBaseStack.pop_back();
    return !aReader.hasError();
}

void TFeedParser::ChannelChild(const TNode& aNode, TFormat aFormat) {
    FChannel.HasInfo = true;
    if (aFormat == TFormat::Atom) {
        QString html;
        QString plain;
        if (NameIs(aNode.Name, u"title"_s)) {
            AtomText(aNode, html, plain);
            SetFirst(FChannel.Title, html);
        } else if (NameIs(aNode.Name, u"subtitle"_s)) {
            AtomText(aNode, html, plain);
            SetFirst(FChannel.Desc, html);
        } else if (NameIs(aNode.Name, u"link"_s)) {
            SetFirst(FChannel.Link, ResolveLink(aNode));
        } else if (NameIs(aNode.Name, u"logo"_s) && FChannel.ImgInfo.URL.isEmpty()) {
            FChannel.ImgInfo.URL = TrimmedText(aNode);
            FChannel.ImgInfo.HasInfo = !FChannel.ImgInfo.URL.isEmpty();
        }
        return;
    }
    if (NameIs(aNode.Name, u"channel"_s)) {
        // RSS 1.0: the channel's own texts sit in a child of the root.
        for (const TNode& child : aNode.Children) {
            if (child.Kind == TNode::TKind::Element && !NameIs(child.Name, u"image"_s) &&
                !NameIs(child.Name, u"items"_s))
                ChannelChild(child, aFormat);
        }
    } else if (NameIs(aNode.Name, u"title"_s)) {
        SetFirst(FChannel.Title, NodeText(aNode));
    } else if (NameIs(aNode.Name, u"description"_s)) {
        SetFirst(FChannel.Desc, NodeText(aNode));
    } else if (NameIs(aNode.Name, u"link"_s)) {
        SetFirst(FChannel.Link, TrimmedText(aNode));
    } else if (NameIs(aNode.Name, u"image"_s)) {
        ReadImage(aNode, FChannel.ImgInfo);
    }
}

QString TFeedParser::ResolveLink(const TNode& aLink) const {
    QString href = aLink.Attributes.value(QStringLiteral("href")).toString().trimmed();
    if (href.isEmpty())
        href = TrimmedText(aLink);
    if (href.isEmpty() || aLink.Base.isEmpty())
        return href;
    const QUrl base(aLink.Base);
    const QUrl link(href);
    return base.isValid() && link.isValid() ? base.resolved(link).toString() : href;
}

void TFeedParser::AddItem(const TNode& aNode, TFormat aFormat) {
    if (aNode.Children.empty())
        return;
    TFeedItem item;
    for (const TNode& child : aNode.Children) {
        if (child.Kind != TNode::TKind::Element)
            continue;
        const QString& name = child.Name;
        if (aFormat == TFormat::Atom) {
            if (NameIs(name, u"title"_s) && item.Title_raw.isEmpty()) {
                AtomText(child, item.Title_raw, item.Title);
            } else if (NameIs(name, u"summary"_s) && item.Description_raw.isEmpty()) {
                AtomText(child, item.Description_raw, item.Description);
            } else if (NameIs(name, u"subtitle"_s) && item.Subtitle_raw.isEmpty()) {
                AtomText(child, item.Subtitle_raw, item.Subtitle);
            } else if (NameIs(name, u"content"_s) && item.Contents.isEmpty()) {
                QString plain;
                AtomText(child, item.Contents, plain);
            } else if (NameIs(name, u"link"_s)) {
                SetFirst(item.Link, ResolveLink(child));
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
            item.Date = ParseRFC822Date(TrimmedText(child));
        } else if (aFormat == TFormat::RSS && NameIs(name, u"guid"_s)) {
            SetFirst(item.guid, TrimmedText(child));
        } else if (aFormat == TFormat::RSS && NameIs(name, u"image"_s)) {
            ReadImage(child, item.ImgInfo);
        } else if (aFormat == TFormat::RDF && child.NamespaceUri == u"http://purl.org/dc/elements/1.1/"_s &&
                   child.LocalName == u"date"_s && item.Date == 0) {
            item.Date = ParseW3CDateTime(TrimmedText(child));
        }
    }
    if (aFormat == TFormat::RDF)
        item.guid =
            aNode.Attributes
                .value(QStringLiteral("http://www.w3.org/1999/02/22-rdf-syntax-ns#"), QStringLiteral("about"))
                .toString();
    if (item.Title.isEmpty() && item.Description.isEmpty())
        return;
    if (item.Date == 0)
        item.Date = FLastModified;
    item.SubscriptionID = FSubscriptionID;
    const QString hashed = aFormat == TFormat::Atom
                               ? item.Title + item.Description + item.Contents + item.Link + item.guid
                               : item.Title + item.Description + item.Link + item.guid;
    item.Hash = StringHash64(hashed);
    FItems.push_back(std::move(item));
}
