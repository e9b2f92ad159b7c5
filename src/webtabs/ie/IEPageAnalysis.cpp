/*
 * Turns a page's text into the feeds and icons that its head announces. Analyse cuts the text
 * before the body, parses what is left, gathers the head's LINK elements in document order and
 * leaves the choice among them to TPageHeadLinks. The result holds strings only, so it outlives
 * the parsed document, which goes when Analyse returns.
 */
#include "webtabs/ie/IEPageAnalysis.h"

#include <memory>
#include <vector>

#include "engine/elements/ElementClasses.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/HtmlTag.h"
#include "webtabs/PageHeadLinks.h"

namespace {

// By name: the parser numbers attributes only where the engine's attribute table is loaded.
QString Attribute(const TNode& aNode, const char* aName) {
    QString value;
    aNode.getAttribute(QLatin1String(aName), QString(), value);
    return value.trimmed();
}

// Looks at the head's direct children only and keeps their order, since the choice falls back on
// the first listed. A stop leaves the list incomplete.
std::vector<TPageHeadLinks::TLink> HeadLinks(const TNode& aHead, const std::function<bool()>& aStop) {
    std::vector<TPageHeadLinks::TLink> links;
    for (const TNode* node = aHead.firstChild(); node != nullptr; node = node->nextSibling()) {
        if (aStop && aStop())
            break;
        const auto* element = dynamic_cast<const TElement*>(node);
        if (element == nullptr || element->TagNumber() != HtmlTag::LINK)
            continue;
        links.push_back({.Rel = Attribute(*node, "rel"),
                         .Type = Attribute(*node, "type"),
                         .Href = Attribute(*node, "href"),
                         .Title = Attribute(*node, "title"),
                         .Sizes = Attribute(*node, "sizes")});
    }
    return links;
}

} // namespace

QString TIEPageAnalysis::HeadPart(const QString& aHTML) {
    // The match leaves the tag open so that attributes do not matter: "<html><head></head><BODY
    // id=a>text" is cut at 19 and becomes "<html><head></head><body></body></html>".
    const qsizetype body = aHTML.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (body < 0)
        return aHTML;
    return aHTML.left(body) + QStringLiteral("<body></body></html>");
}

QString TIEPageAnalysis::Resolve(const QString& aURI, const QString& aBaseURI) {
    return TPageHeadLinks::Resolve(aURI, aBaseURI);
}

TIEPageAnalysis TIEPageAnalysis::Analyse(const QString& aHTML, const QString& aPageURI,
                                         const std::function<bool()>& aStop) {
    TIEPageAnalysis result;
    auto document = std::make_unique<TDocumentProcessor>(ElementClasses());
    // A META that asks for another code page stops the parse: what was read of the head stays.
    static_cast<void>(document->ParseString(HeadPart(aHTML)));
    const TElement* head = document->HEADNode();
    if (head == nullptr)
        return result;
    result.HasHead = true;
    const TElement* base = document->BASENode();
    const std::vector<TPageHeadLinks::TLink> links = HeadLinks(*head, aStop);
    // Asked again because HeadLinks may have ended early: no choice is made from part of the
    // links. HasHead is true by then, with the lists and icons empty.
    if (aStop && aStop())
        return result;
    const TPageHeadLinks::TResult chosen =
        TPageHeadLinks::Choose(links, base != nullptr ? Attribute(*base, "href") : QString(), aPageURI);
    result.FeedTitles = chosen.FeedTitles;
    result.FeedURIs = chosen.FeedURIs;
    result.SmallIcon = chosen.SmallIcon;
    result.LargeIcon = chosen.LargeIcon;
    return result;
}
