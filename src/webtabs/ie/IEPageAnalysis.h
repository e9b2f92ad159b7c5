#pragma once

#include <functional>

#include <QString>
#include <QStringList>

// What a page's head announces, found by the own engine's parser: its feeds (titles and absolute
// addresses) and its icons. Only the text before the first "<body" (in any case) is parsed. The
// small icon is the first 16 x 16 one, else the first listed; the large icon the one of the
// largest area (the first of equal ones), else the first listed; page icons are listed before
// touch icons. Every address is made absolute against the page's address, or the head's BASE.
// Any thread.
struct TIEPageAnalysis {
    QStringList FeedTitles;
    QStringList FeedURIs;
    QString SmallIcon;
    QString LargeIcon;
    // The text had a head: without one nothing else is set.
    bool HasHead {false};

    // Stops before the links are chosen once aStop answers true (may be empty).
    [[nodiscard]] static TIEPageAnalysis Analyse(const QString& aHTML, const QString& aPageURI,
                                                 const std::function<bool()>& aStop = {});
    // The text the parser is given: the head part, closed with an empty body.
    [[nodiscard]] static QString HeadPart(const QString& aHTML);
    // aURI made absolute against aBaseURI.
    [[nodiscard]] static QString Resolve(const QString& aURI, const QString& aBaseURI);
};
