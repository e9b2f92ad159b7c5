#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include <QImage>

#include "engine/document/Document.h"
#include "engine/document/FrameDevToolsRows.h"
#include "engine/dom/SubDocumentLink.h"
#include "engine/layout/ScratchBitmap.h"

// Where a copy of a sub-document's bitmap goes in its host's content box: the source and
// destination rectangles (inclusive, device pixels) once the destination is cut to the clip
// rectangle. A side cut off the destination moves the matching source side by the same share.
struct TSubDocumentCopy {
    TIntRect Source;
    TIntRect Dest;
};
// Nothing when aClipped and aDest lies wholly outside aClip.
[[nodiscard]] std::optional<TSubDocumentCopy>
ClipSubDocumentCopy(const TIntRect& aSource, bool aClipped, const TIntRect& aClip, const TIntRect& aDest);

// The reports of a sub-document to its parent: registration, completion (once, whatever follows),
// drawing and going away. A report that fails (the parent raised) leaves completion open, so a
// later event can report it.
class TParentReports {
public:
    TParentReports(TSubDocumentParent& aParent, int32_t aDocID, bool aLoadedFromObject)
        : FParent(aParent), FDocID(aDocID), FLoadedFromObject(aLoadedFromObject) {}

    void Registered();
    void Completed(bool aError);
    void Drawn();
    void Gone();
    [[nodiscard]] bool HasNotifiedParent() const;

private:
    TSubDocumentParent& FParent;
    const int32_t FDocID;
    const bool FLoadedFromObject;
    mutable std::mutex FCompletedCS;
    bool FHasNotifiedParent = false;
};

// The bitmap a sub-document paints into, with its mutex; a base of the sub-document so that it
// exists before the document that paints into it. Made at 10 by 10 pixels and cleared.
struct TSubDocumentBitmap {
    TSubDocumentBitmap(const QString& aDefaultFont, uint32_t aWaitMs);
    TScratchBitmapMutex Bitmap;
};

// The document of a FRAME, IFRAME or OBJECT: its own engine thread, timers, status machine and
// bitmap. Its viewport is its host's content box; what a top document posts to its host window it
// turns into its own drawing steps and reports to its parent document, which counts it as pending
// from its creation until it is parsed or fails, and forgets it when it goes.
class TSubDocument final : private TSubDocumentBitmap,
                           public TDocument,
                           public TSubDocumentView,
                           public TSubDocumentLink {
public:
    TSubDocument(TDocument& aParent, TSubDocumentHost& aHost, const TDocParameters& aParameters,
                 const TDocHost& aParentSide, TDocumentHub* aHub, const QString& aURI, int32_t aPageID);
    ~TSubDocument() override;

    // TSubDocumentView.
    [[nodiscard]] int32_t SubDocID() const override { return DocID(); }
    [[nodiscard]] bool Failed() const override;
    [[nodiscard]] bool Finished() const override { return FinishedDownloading(); }
    [[nodiscard]] QString Address() const override { return URIText(); }
    [[nodiscard]] bool KnowsDocID(int32_t aDocID) const override { return KnownDocID(aDocID); }
    void HostResized() override;
    void ReloadNested(int32_t aDocID) override { ReloadSubDocument(aDocID); }
    bool DrawDocument(QImage& aDest, const TIntRect& aSource, bool aClipped, const TIntRect& aClip,
                      const TIntRect& aDestRect) override;

    // TSubDocumentLink.
    [[nodiscard]] TNode* ParentDocument() const override { return &FParent; }

    // Up the chain: every ancestor counts what lies below it.
    void AddSubDoc(int32_t aID) override;
    void SetCompletedSubDoc(int32_t aID, bool aError, bool aLoadedFromObject) override;
    void SetDrawnSubDoc(int32_t aID) override;
    void RemoveSubDoc(int32_t aID) override;
    [[nodiscard]] bool RecursiveURI(const TURI& aURI) const override;
    [[nodiscard]] int32_t FrameDepth() const override { return FParent.FrameDepth() + 1; }
    // The host's content box in the parent's client area.
    [[nodiscard]] TIntPoint FinalClientCoords() const override;
    [[nodiscard]] uint8_t ViewportScrolling() const override { return FHost.HostScrolling(); }
    [[nodiscard]] TDocument& TopDocument() override { return FParent.TopDocument(); }
    [[nodiscard]] std::optional<TURI> ParentDocumentURI() const override { return FParent.DocumentURI(); }
    [[nodiscard]] bool HasNotifiedParent() const { return FReports.HasNotifiedParent(); }
    // Every document above knows the names of the frames below it.
    void AddTargetName(const QString& aName) override;
    void RemoveTargetName(const QString& aName) override;
    // A link of this page goes to the top document, which the host asks, naming this document.
    void SetLinkAction(const TLinkActionInfo& aAction) override;
    // The inspector rows of the live frames right below aDocument, as last made; its engine thread.
    [[nodiscard]] static std::vector<THostedFrameRows> InspectorRowsBelow(TDocument& aDocument);

private:
    void SubDocChangedSize() override;
    void TextRequested(bool aAccepted) override;
    void DocumentParsed() override;
    void PostHost(plat::UINT aMsg, plat::LPARAM aLParam) override;
    void UpdateViewPortSize() override;
    void DocumentFailed(int32_t aCode) override;
    void DocumentFinished() override;
    // The bitmap as large as the viewport (grown with a margin, never shrunk), cleared when it grew.
    void ResizeDocBitmap();
    // The host's published size in device pixels.
    [[nodiscard]] QSize HostDeviceSize() const;

    TDocument& FParent;
    TSubDocumentHost& FHost;
    TParentReports FReports;
    // What the inspector of the page above shows of this one, made whenever it becomes idle.
    TFrameDevToolsRows FInspectorRows;
    // The names this document passed up, taken back when it goes.
    std::mutex FOwnTargetNamesCS;
    QStringList FOwnTargetNames;
};
