/*
 * Choose walks the links once, putting feeds straight into the result and icon candidates into two
 * lists, which it joins for ChooseIcons. Icon addresses stay as written until the small and the
 * large one are chosen, so only those are resolved. Nothing is kept between calls.
 */
#include "webtabs/PageHeadLinks.h"

#include <cstdint>

#include "core/ProcessHelpers.h"
#include "core/URI.h"

namespace {

struct TIconLink {
    QString URI;
    QString Sizes;
};

bool IsFeedType(const QString& aType) {
    const QString type = aType.trimmed().toLower();
    return type == u"application/rss+xml" || type == u"application/atom+xml";
}

void ChooseIcons(const std::vector<TIconLink>& aIcons, TPageHeadLinks::TResult& aResult) {
    if (aIcons.empty())
        return;
    // An index of -1 means no match yet and falls back to the first entry at the end.
    int smallIndex = -1;
    int largeIndex = -1;
    int64_t largestArea = 0;
    for (size_t i = 0; i < aIcons.size(); ++i) {
        int32_t width = 0;
        int32_t height = 0;
        // A "sizes" list names its first size; "any" and the like read as none.
        if (!ParseSizeWxH(aIcons[i].Sizes.section(u' ', 0, 0), width, height))
            continue;
        if (smallIndex < 0 && width == 16 && height == 16)
            smallIndex = static_cast<int>(i);
        // Widened before multiplying, as 65536 x 65536 would overflow 32 bits.
        const int64_t area = int64_t(width) * height;
        // With the sizes 16x16, 32x32 and 32x32, the small icon is entry 0 and the large one entry
        // 1: 1024 beats 256, and the second 1024 is not larger.
        if (largeIndex < 0 || area > largestArea) {
            largeIndex = static_cast<int>(i);
            largestArea = area;
        }
    }
    aResult.SmallIcon = aIcons[smallIndex < 0 ? 0 : size_t(smallIndex)].URI;
    aResult.LargeIcon = aIcons[largeIndex < 0 ? 0 : size_t(largeIndex)].URI;
}

} // namespace

QString TPageHeadLinks::Resolve(const QString& aURI, const QString& aBaseURI) {
    TURI base;
    base.SetURI(aBaseURI);
    TURI uri;
    uri.SetURI(aURI);
    uri.MergeBaseURI(&base);
    return uri.URI();
}

TPageHeadLinks::TResult TPageHeadLinks::Choose(const std::vector<TLink>& aLinks, const QString& aBaseHref,
                                               const QString& aPageURI) {
    TResult result;
    const QString baseHref = aBaseHref.trimmed();
    const QString base = baseHref.isEmpty() ? aPageURI : Resolve(baseHref, aPageURI);
    std::vector<TIconLink> icons;
    std::vector<TIconLink> touchIcons;
    for (const TLink& link : aLinks) {
        const QString href = link.Href.trimmed();
        if (href.isEmpty())
            continue;
        const QStringList rel = link.Rel.trimmed().toLower().split(u' ', Qt::SkipEmptyParts);
        // Both the word and the type are needed. An alternate link of another type goes on to the
        // icon tests.
        if (rel.contains(u"alternate") && IsFeedType(link.Type)) {
            result.FeedTitles.append(link.Title.trimmed());
            // Appended together with the title, even an empty one, so both lists keep matching
            // indexes.
            result.FeedURIs.append(Resolve(href, base));
            continue;
        }
        const QString sizes = link.Sizes.trimmed();
        // Whole words are compared: "shortcut icon" counts as an icon, "mask-icon" does not.
        if (rel.contains(u"icon"))
            icons.push_back({href, sizes});
        else if (rel.contains(u"apple-touch-icon") || rel.contains(u"apple-touch-icon-precomposed"))
            touchIcons.push_back({href, sizes});
    }
    icons.insert(icons.end(), touchIcons.begin(), touchIcons.end());
    ChooseIcons(icons, result);
    // Empty when no icon was listed, and it then stays empty instead of being merged with the
    // base.
    if (!result.SmallIcon.isEmpty())
        result.SmallIcon = Resolve(result.SmallIcon, base);
    if (!result.LargeIcon.isEmpty())
        result.LargeIcon = Resolve(result.LargeIcon, base);
    return result;
}
