#include "webtabs/ie/IEPageAnalysis.h"

#include <cstdint>
#include <memory>

#include "core/ProcessHelpers.h"
#include "core/URI.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/HtmlTag.h"

namespace {

struct TIconLink {
    QString URI;
    QString Sizes;
};

// By name: the parser numbers attributes only where the engine's attribute table is loaded.
QString Attribute(const TNode& aNode, const char* aName) {
    QString value;
    aNode.getAttribute(QLatin1String(aName), QString(), value);
    return value.trimmed();
}

bool IsFeedType(const QString& aType) {
    const QString type = aType.toLower();
    return type == u"application/rss+xml" || type == u"application/atom+xml";
}

// The page icons, then the touch icons, in the order the head lists them.
void CollectLinks(const TNode& aHead, TIEPageAnalysis& aResult, std::vector<TIconLink>& aIcons,
                  const std::function<bool()>& aStop) {
    std::vector<TIconLink> touchIcons;
    for (const TNode* node = aHead.firstChild(); node != nullptr; node = node->nextSibling()) {
        if (aStop && aStop())
            return;
        const auto* element = dynamic_cast<const TElement*>(node);
        if (element == nullptr || element->TagNumber() != HtmlTag::LINK)
            continue;
        const QString href = Attribute(*node, "href");
        if (href.isEmpty())
            continue;
        const QStringList rel = Attribute(*node, "rel").toLower().split(u' ', Qt::SkipEmptyParts);
        if (rel.contains(u"alternate") && IsFeedType(Attribute(*node, "type"))) {
            aResult.FeedTitles.append(Attribute(*node, "title"));
            aResult.FeedURIs.append(href);
            continue;
        }
        const QString sizes = Attribute(*node, "sizes");
        if (rel.contains(u"icon"))
            aIcons.push_back({href, sizes});
        else if (rel.contains(u"apple-touch-icon") || rel.contains(u"apple-touch-icon-precomposed"))
            touchIcons.push_back({href, sizes});
    }
    aIcons.insert(aIcons.end(), touchIcons.begin(), touchIcons.end());
}

void ChooseIcons(const std::vector<TIconLink>& aIcons, TIEPageAnalysis& aResult,
                 const std::function<bool()>& aStop) {
    if (aIcons.empty())
        return;
    int smallIndex = -1;
    int largeIndex = -1;
    int64_t largestArea = 0;
    for (size_t i = 0; i < aIcons.size(); ++i) {
        if (aStop && aStop())
            return;
        int32_t width = 0;
        int32_t height = 0;
        // A "sizes" list names its first size; "any" and the like read as none.
        if (!ParseSizeWxH(aIcons[i].Sizes.section(u' ', 0, 0), width, height))
            continue;
        if (smallIndex < 0 && width == 16 && height == 16)
            smallIndex = static_cast<int>(i);
        const int64_t area = int64_t(width) * height;
        if (largeIndex < 0 || area > largestArea) {
            largeIndex = static_cast<int>(i);
            largestArea = area;
        }
    }
    aResult.SmallIcon = aIcons[smallIndex < 0 ? 0 : size_t(smallIndex)].URI;
    aResult.LargeIcon = aIcons[largeIndex < 0 ? 0 : size_t(largeIndex)].URI;
}

} // namespace

QString TIEPageAnalysis::HeadPart(const QString& aHTML) {
    const qsizetype body = aHTML.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive);
    if (body < 0)
        return aHTML;
    return aHTML.left(body) + QStringLiteral("<body></body></html>");
}

QString TIEPageAnalysis::Resolve(const QString& aURI, const QString& aBaseURI) {
    TURI base;
    base.SetURI(aBaseURI);
    TURI uri;
    uri.SetURI(aURI);
    uri.MergeBaseURI(&base);
    return uri.URI();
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
    // A BASE element of the head moves the base the page's own addresses are read against.
    QString base = aPageURI;
    if (const TElement* baseNode = document->BASENode(); baseNode != nullptr) {
        const QString href = Attribute(*baseNode, "href");
        if (!href.isEmpty())
            base = Resolve(href, aPageURI);
    }
    std::vector<TIconLink> icons;
    CollectLinks(*head, result, icons, aStop);
    for (QString& feed : result.FeedURIs)
        feed = Resolve(feed, base);
    ChooseIcons(icons, result, aStop);
    if (!result.SmallIcon.isEmpty())
        result.SmallIcon = Resolve(result.SmallIcon, base);
    if (!result.LargeIcon.isEmpty())
        result.LargeIcon = Resolve(result.LargeIcon, base);
    return result;
}
