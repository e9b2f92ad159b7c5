#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// What the LINK elements of a page's head announce, however they were read: its feeds (titles and
// absolute addresses) and its icons. The small icon is the first 16 x 16 one, else the first
// listed; the large icon the one of the largest area (the first of equal ones), else the first
// listed; page icons are listed before touch icons. Every address is made absolute against the
// page's own address, or the head's BASE read against it. Pure, any thread.
class TPageHeadLinks {
public:
    // One LINK element's attributes as the page wrote them.
    struct TLink {
        QString Rel;
        QString Type;
        QString Href;
        QString Title;
        QString Sizes;
    };
    struct TResult {
        QStringList FeedTitles;
        QStringList FeedURIs;
        QString SmallIcon;
        QString LargeIcon;
    };

    // aBaseHref is the BASE element's address as written, empty without one.
    [[nodiscard]] static TResult Choose(const std::vector<TLink>& aLinks, const QString& aBaseHref,
                                        const QString& aPageURI);
    // aURI made absolute against aBaseURI.
    [[nodiscard]] static QString Resolve(const QString& aURI, const QString& aBaseURI);
};
