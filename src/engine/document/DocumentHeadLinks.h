#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include <QImage>
#include <QStringList>

class TDocumentHub;
class THEAD_Element;
class THubDocument;
class TImageResourceElement;
class TURI;

// What the head's links tell the tab that shows the page. Its site icon: the head's icon link,
// else /favicon.ico of the page's server, asked of the hub like an image of the page and kept
// decoded once it is in. Its feeds: the alternate links to feeds, with their titles.
class TDocumentHeadLinks {
public:
    // The icon to ask for: of the head's icons (aURIs with their lower-cased aSizes, in head order)
    // the first one of 16 by 16 or without sizes, else the first; resolved against aBase. Without
    // one, /favicon.ico at the server of an http or https page; empty otherwise.
    [[nodiscard]] static QString Address(const QStringList& aURIs, const QStringList& aSizes,
                                         const TURI& aBase, const TURI& aPage);

    // The parsed head's feeds and icon (asked of aHub, once, for aDocument, whose address is aPage):
    // true when the icon is there already. Engine thread.
    bool Read(const THEAD_Element* aHead, const TURI& aBase, const TURI& aPage, TDocumentHub* aHub,
              THubDocument* aDocument);
    // An image of the document finished: true when it was the icon, whose picture is then kept
    // when it decoded. Engine thread.
    bool Arrived(uint32_t aID, bool aError);
    // The decoded icon; null before, or when it failed. Any thread.
    [[nodiscard]] QImage Icon() const;
    // The key the icon stores are searched by for the decoded icon (its address's hash); 0 while
    // there is no icon. Any thread.
    [[nodiscard]] uint64_t IconHash() const;

    // The feeds' titles and addresses. Any thread.
    void Feeds(QStringList& aTitles, QStringList& aURIs) const;

private:
    // Asks the hub once; false when it refused or there was nothing to ask.
    bool Request(TDocumentHub& aHub, const QString& aURI, const TURI& aReferer, THubDocument* aDocument);

    std::atomic<uint32_t> FID = 0;
    bool FRequested = false;
    // Guards the icon and the feeds.
    mutable std::mutex FIconCS;
    QImage FIcon;
    uint64_t FIconHash = 0;
    QStringList FFeedTitles;
    QStringList FFeedURIs;
    // Owned by the hub while the document is among its owners.
    TImageResourceElement* FElement = nullptr;
};
