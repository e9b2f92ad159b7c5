#pragma once

#include <cstdint>

#include <QString>

class THubDocument;
class TResourceElement;
class TURI;

// What a document needs of the request hub: its readiness, the document numbers, the loads of its
// text and style sheets and the release of its resources. The hub's link implements it
// (DocumentHubLink.h); a document never includes the hub itself.
class TDocumentHub {
public:
    virtual ~TDocumentHub() = default;
    // A document whose hub is not ready never leaves its first status.
    [[nodiscard]] virtual bool IsReady() const = 0;
    [[nodiscard]] virtual uint32_t GetNextDocID() = 0;
    // True when aElement is queued and the document will be told; false with aElement when it is
    // complete already; false without it when refused. The hub keeps the element.
    [[nodiscard]] virtual bool LoadText(const QString& aURI, const QString& aReferer, THubDocument* aDocument,
                                        TResourceElement*& aElement) = 0;
    [[nodiscard]] virtual bool LoadStyle(const TURI& aURI, const TURI& aReferer, THubDocument* aDocument,
                                         TResourceElement*& aElement) = 0;
    // An image of the page: aURI resolved against aBase, aReferer cut by the hub's policy.
    [[nodiscard]] virtual bool LoadImage(const QString& aURI, const TURI& aReferer, const TURI& aBase,
                                         THubDocument* aDocument, bool aIsBackground, bool aIsObject,
                                         TResourceElement*& aElement) = 0;
    // The page's site icon, decoded whatever its type and kept on disk; false without it when the
    // hub refused.
    [[nodiscard]] virtual bool LoadFavIcon(const QString& /*aURI*/, const TURI& /*aReferer*/,
                                           THubDocument* /*aDocument*/, TResourceElement*& aElement) {
        aElement = nullptr;
        return false;
    }
    // A page the user visited, for the history; false when it was not kept.
    [[nodiscard]] virtual bool InsertHistoryItem(const QString& /*aURI*/, const QString& /*aTitle*/) {
        return false;
    }
    // The settings' action for a resource of aContentType: 3 hands it to the media player.
    [[nodiscard]] virtual int32_t GetContentTypeAction(const QString& /*aContentType*/) { return 0; }
    // Asks the hub to trim the disk cache to its size limit; it answers nothing.
    virtual void CheckCacheSize() {}
    // The document is going: the hub forgets it as an owner of its resources.
    virtual void RemoveDocFromResources(int32_t aDocID) = 0;

protected:
    TDocumentHub() = default;
};
