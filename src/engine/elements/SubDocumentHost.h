#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include <QString>

#include "engine/dom/NodeRecords.h"

class QImage;
class TElement;
class TSubDocumentHost;

// A sub-document as the element that shows it sees it: the document of a FRAME, IFRAME or
// OBJECT, with its own engine thread. The document layer implements it; the host owns it.
class TSubDocumentView {
public:
    virtual ~TSubDocumentView() = default;
    [[nodiscard]] virtual int32_t SubDocID() const = 0;
    // It entered its error status: the host shows its own content again.
    [[nodiscard]] virtual bool Failed() const = 0;
    // Nothing of it is loading any more.
    [[nodiscard]] virtual bool Finished() const = 0;
    [[nodiscard]] virtual QString Address() const = 0;
    // Its own id or that of a sub-document below it.
    [[nodiscard]] virtual bool KnowsDocID(int32_t aDocID) const = 0;
    // The host published a new content size (a message to its engine thread).
    virtual void HostResized() = 0;
    // Reloads the sub-document with that id, which lies below this one (a message to its engine
    // thread).
    virtual void ReloadNested(int32_t aDocID) = 0;
    // Copies its bitmap into aDest: aSource of the bitmap to aDestRect, cut to aClip when aClipped.
    // Inclusive device-pixel rectangles; false when nothing was copied.
    virtual bool DrawDocument(QImage& aDest, const TIntRect& aSource, bool aClipped, const TIntRect& aClip,
                              const TIntRect& aDestRect) = 0;

protected:
    TSubDocumentView() = default;
};

// What a host asks of the document that owns it.
class TSubDocumentFactory {
public:
    virtual ~TSubDocumentFactory() = default;
    // A started sub-document of aURI (absolute) for aHost; nullptr when it is refused: the address
    // is that of this document or an ancestor, the frames nest too deep, the page has too many, or
    // there is no hub.
    [[nodiscard]] virtual std::unique_ptr<TSubDocumentView>
    CreateSubDocument(TSubDocumentHost& aHost, const QString& aURI, bool aIsReloading) = 0;
    // aAddress made absolute against the document's base address.
    [[nodiscard]] virtual QString SubDocumentAddress(const QString& aAddress) const = 0;
    // A frame named aName, which links may target, lives in this document.
    virtual void AddTargetName(const QString& aName) = 0;

protected:
    TSubDocumentFactory() = default;
};

// The share of FRAME, IFRAME and OBJECT that creates, reloads, retargets and frees their
// sub-document and publishes the host's content size to it. Everything but the size runs on the
// owner document's engine thread; the size is read on the sub-document's thread too.
class TSubDocumentHost {
public:
    virtual ~TSubDocumentHost();
    TSubDocumentHost(const TSubDocumentHost&) = delete;
    TSubDocumentHost& operator=(const TSubDocumentHost&) = delete;

    [[nodiscard]] virtual TElement& HostElement() = 0;
    [[nodiscard]] virtual const TElement& HostElement() const = 0;
    // 1 auto, 2 yes, 3 no: the sub-document's viewport overflow when its page sets none.
    [[nodiscard]] virtual uint8_t HostScrolling() const { return 1; }
    // The sub-document was asked for by an OBJECT.
    [[nodiscard]] virtual bool IsObjectHost() const { return false; }
    // The frame's name, which links target; empty for an OBJECT.
    [[nodiscard]] virtual QString HostTargetName() const { return {}; }

    // Starts a sub-document of aURI, unless the owner refuses it, and frees the current one. aURI
    // is absolute; a reload takes the current sub-document's address instead.
    bool LoadSubDocument(const QString& aURI, bool aIsReloading);
    void FreeSubDocument();
    // A sub-document exists and has not failed.
    [[nodiscard]] bool HasLiveSubDocument() const;
    // ... and has finished loading.
    [[nodiscard]] bool HasFinishedLiveSubDocument() const;
    // Its id while it is live, else -1.
    [[nodiscard]] int32_t LiveSubDocID() const;
    [[nodiscard]] TSubDocumentView* SubDocument() const { return FSubDocument.get(); }

    // The host's used content size (CSS pixels) becomes the sub-document's viewport; the
    // sub-document is told. Owner's engine thread, after a layout run.
    void PublishContentSize();
    void SetContentSize(float aWidth, float aHeight);
    // The published size; false while none was published. Any thread.
    bool GetContentSize(float& aWidth, float& aHeight) const;
    // Where the host last drew its sub-document: its content box's top left in the owner
    // document's viewport, device pixels. Any thread.
    [[nodiscard]] TIntPoint ContentOrigin() const;

    // aDocID is the sub-document: it loads its address again; else it lies deeper and is told.
    void ReloadSubDocument(int32_t aDocID);
    // A link aimed at this frame: the sub-document is replaced by one of aURI.
    void FollowLinkHere(const QString& aURI);

    // The drawing step of the host: the finished sub-document's bitmap copied into the host's
    // content box in aDest, cut to aClip when aClipped. False when nothing was copied.
    bool DrawSubDocument(QImage& aDest, bool aClipped, const TIntRect& aClip);
    // The content box in device pixels (inclusive), from the final coordinates and actual edges.
    [[nodiscard]] TIntRect ContentBox() const;

protected:
    TSubDocumentHost() = default;

private:
    void KeepContentOrigin(const TIntRect& aBox);

    std::unique_ptr<TSubDocumentView> FSubDocument;
    mutable std::mutex FContentSizeCS;
    float FContentWidth = 0;
    float FContentHeight = 0;
    bool FPublished = false;
    TIntPoint FContentOrigin;
};
