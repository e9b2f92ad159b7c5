#include "engine/document/SubDocument.h"

#include <exception>
#include <functional>

#include <QPainter>

#include "engine/document/DocStatus.h"
#include "engine/document/DocumentMessages.h"
#include "engine/document/DocumentViewport.h"

namespace {

// What the parent is told: the sub-document's own side of the host, with its back buffer.
TDocHost SubDocumentSide(const TDocHost& aParentSide, TScratchBitmapMutex& aBitmap) {
    TDocHost side;
    side.BackBuffer = &aBitmap.Image();
    side.BkgMutex = &aBitmap.Mutex();
    side.DrawWaitMs = aParentSide.DrawWaitMs;
    side.InsideBrowserTab = aParentSide.InsideBrowserTab;
    side.FontNameList = aParentSide.FontNameList;
    side.SystemColors = aParentSide.SystemColors;
    return side;
}

// The viewport starts at the host's size as far as it is known when the host loads it.
TDocParameters WithHostSize(TDocParameters aParameters, const TSubDocumentHost& aHost) {
    float width = 0;
    float height = 0;
    static_cast<void>(aHost.GetContentSize(width, height));
    const float ratio = TDocumentViewport::RatioOf(aParameters.UsedPPI);
    aParameters.ImageWidth = TDocumentViewport::Round(width * ratio);
    aParameters.ImageHeight = TDocumentViewport::Round(height * ratio);
    aParameters.DCWidth = 0;
    aParameters.DCHeight = 0;
    aParameters.MemDC = nullptr;
    aParameters.DestScanlineSize = 0;
    aParameters.DestBufferBits = nullptr;
    return aParameters;
}

} // namespace

std::optional<TSubDocumentCopy> ClipSubDocumentCopy(const TIntRect& aSource, bool aClipped,
                                                    const TIntRect& aClip, const TIntRect& aDest) {
    TSubDocumentCopy copy {aSource, aDest};
    if (!aClipped)
        return copy;
    if (aDest.Right < aClip.Left || aDest.Left > aClip.Right || aDest.Bottom < aClip.Top ||
        aDest.Top > aClip.Bottom)
        return std::nullopt;
    const int32_t dw = aDest.Right - aDest.Left + 1;
    const int32_t dh = aDest.Bottom - aDest.Top + 1;
    const int32_t sw = aSource.Right - aSource.Left + 1;
    const int32_t sh = aSource.Bottom - aSource.Top + 1;
    if (dw <= 0 || dh <= 0)
        return std::nullopt;
    if (aDest.Left < aClip.Left) {
        copy.Source.Left = sw * (aClip.Left - aDest.Left) / dw;
        copy.Dest.Left = aClip.Left;
    }
    if (aDest.Top < aClip.Top) {
        copy.Source.Top = (aClip.Top - aDest.Top) * sh / dh;
        copy.Dest.Top = aClip.Top;
    }
    if (aClip.Right < aDest.Right) {
        copy.Source.Right = aSource.Right - (aDest.Right - aClip.Right) * sw / dw;
        copy.Dest.Right = aClip.Right;
    }
    if (aClip.Bottom < aDest.Bottom) {
        copy.Source.Bottom = aSource.Bottom - sh * (aDest.Bottom - aClip.Bottom) / dh;
        copy.Dest.Bottom = aClip.Bottom;
    }
    return copy;
}

// ---- Reports to the parent ----

void TParentReports::Registered() {
    try {
        FParent.AddSubDoc(FDocID);
    } catch (const std::exception&) {
        // The parent then never waits for this one.
    }
}

void TParentReports::Completed(bool aError) {
    const std::lock_guard guard(FCompletedCS);
    if (FHasNotifiedParent)
        return;
    try {
        FParent.SetCompletedSubDoc(FDocID, aError, FLoadedFromObject);
        FHasNotifiedParent = true;
    } catch (const std::exception&) {
        // Left open: a later event reports the completion.
    }
}

void TParentReports::Drawn() {
    try {
        FParent.SetDrawnSubDoc(FDocID);
    } catch (const std::exception&) {
        // The next drawing step reports again.
    }
}

void TParentReports::Gone() {
    try {
        FParent.RemoveSubDoc(FDocID);
    } catch (const std::exception&) {
        // Nothing to keep: the sub-document goes anyway.
    }
}

bool TParentReports::HasNotifiedParent() const {
    const std::lock_guard guard(FCompletedCS);
    return FHasNotifiedParent;
}

// ---- The sub-document ----

TSubDocumentBitmap::TSubDocumentBitmap(const QString& aDefaultFont, uint32_t aWaitMs)
    : Bitmap(aDefaultFont, 10, 10, aWaitMs) {
    Bitmap.ClearBitmap();
}

TSubDocument::TSubDocument(TDocument& aParent, TSubDocumentHost& aHost, const TDocParameters& aParameters,
                           const TDocHost& aParentSide, TDocumentHub* aHub, const QString& aURI,
                           int32_t aPageID)
    : TSubDocumentBitmap(aParameters.DefaultFont, aParentSide.DrawWaitMs),
      TDocument(WithHostSize(aParameters, aHost), SubDocumentSide(aParentSide, Bitmap), aHub, aURI, aPageID),
      FParent(aParent), FHost(aHost), FReports(aParent, DocID(), aHost.IsObjectHost()) {
    Machine().SetWaitsForHost();
    // Registered at once, on the parent's engine thread: the parent waits for it from the layout
    // run that made it on, whenever its own thread starts.
    FReports.Registered();
}

TSubDocument::~TSubDocument() {
    // The threads end and the frames below go before the parent forgets this one.
    StopEngine();
    {
        const std::lock_guard guard(FOwnTargetNamesCS);
        for (auto name = FOwnTargetNames.crbegin(); name != FOwnTargetNames.crend(); ++name)
            FParent.RemoveTargetName(*name);
    }
    // Uncounted before the parent hears of it: its going may finish the page at once, and the
    // page's host then reads the count.
    TopDocument().ReleaseSubDocument();
    FReports.Gone();
}

bool TSubDocument::Failed() const {
    return DocStatus() == DocStatus::ERROR;
}

void TSubDocument::HostResized() {
    PostEngine(DocMsg::SubDocChangedSize, 0, 0);
}

void TSubDocument::AddSubDoc(int32_t aID) {
    TDocument::AddSubDoc(aID);
    FParent.AddSubDoc(aID);
}

void TSubDocument::SetCompletedSubDoc(int32_t aID, bool aError, bool aLoadedFromObject) {
    TDocument::SetCompletedSubDoc(aID, aError, aLoadedFromObject);
    FParent.SetCompletedSubDoc(aID, aError, aLoadedFromObject);
}

void TSubDocument::SetDrawnSubDoc(int32_t aID) {
    TDocument::SetDrawnSubDoc(aID);
    FParent.SetDrawnSubDoc(aID);
}

void TSubDocument::RemoveSubDoc(int32_t aID) {
    TDocument::RemoveSubDoc(aID);
    FParent.RemoveSubDoc(aID);
}

void TSubDocument::AddTargetName(const QString& aName) {
    TDocument::AddTargetName(aName);
    {
        const std::lock_guard guard(FOwnTargetNamesCS);
        FOwnTargetNames.append(aName);
    }
    FParent.AddTargetName(aName);
}

void TSubDocument::RemoveTargetName(const QString& aName) {
    TDocument::RemoveTargetName(aName);
    {
        const std::lock_guard guard(FOwnTargetNamesCS);
        FOwnTargetNames.removeOne(aName);
    }
    FParent.RemoveTargetName(aName);
}

void TSubDocument::SetLinkAction(const TLinkActionInfo& aAction) {
    TLinkActionInfo action = aAction;
    action.DocID = DocID();
    action.ParentDocID = FParent.DocID();
    TopDocument().SetLinkAction(action);
}

TIntPoint TSubDocument::FinalClientCoords() const {
    const TIntPoint host = FHost.ContentOrigin();
    const TIntPoint parent = FParent.FinalClientCoords();
    return {host.X + parent.X, host.Y + parent.Y};
}

std::vector<THostedFrameRows> TSubDocument::InspectorRowsBelow(TDocument& aDocument) {
    std::vector<THostedFrameRows> rows;
    const std::function<void(TNode&)> walk = [&](TNode& aNode) {
        for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
            if (const auto* host = dynamic_cast<const TSubDocumentHost*>(child); host != nullptr) {
                const auto* frame = dynamic_cast<const TSubDocument*>(host->SubDocument());
                if (frame != nullptr && !frame->Failed())
                    if (std::shared_ptr<const TFrameRows> made = frame->FInspectorRows.Get())
                        rows.push_back({.HostID = host->HostElement().InternalID, .Rows = std::move(made)});
            }
            walk(*child);
        }
    };
    walk(aDocument);
    return rows;
}

bool TSubDocument::RecursiveURI(const TURI& aURI) const {
    return TDocument::RecursiveURI(aURI) || FParent.RecursiveURI(aURI);
}

QSize TSubDocument::HostDeviceSize() const {
    float width = 0;
    float height = 0;
    static_cast<void>(FHost.GetContentSize(width, height));
    const float ratio = Viewport().PPIRatio();
    return {TDocumentViewport::Round(width * ratio), TDocumentViewport::Round(height * ratio)};
}

void TSubDocument::SubDocChangedSize() {
    const QSize size = HostDeviceSize();
    // Zero sizes from a host are ignored once the sub-document runs; the first one releases it.
    const bool changed =
        size.width() > 0 && size.height() > 0 &&
        (size.width() != Viewport().DeviceWidth() || size.height() != Viewport().DeviceHeight());
    Machine().HostSizeArrived(changed);
}

void TSubDocument::UpdateViewPortSize() {
    const QSize size = HostDeviceSize();
    MutableViewport().SetDeviceSize(size.width(), size.height());
    ResizeDocBitmap();
}

void TSubDocument::ResizeDocBitmap() {
    // Skipped when the parent holds the bitmap longer than a drawing waits; the next resize grows it.
    static_cast<void>(Bitmap.SetSize(Viewport().DeviceWidth(), Viewport().DeviceHeight(), false));
}

bool TSubDocument::DrawDocument(QImage& aDest, const TIntRect& aSource, bool aClipped, const TIntRect& aClip,
                                const TIntRect& aDestRect) {
    const std::optional<TSubDocumentCopy> copy = ClipSubDocumentCopy(aSource, aClipped, aClip, aDestRect);
    if (!copy)
        return false;
    if (!Bitmap.Mutex().try_lock_for(Bitmap.Wait()))
        return false;
    const std::unique_lock guard(Bitmap.Mutex(), std::adopt_lock);
    const QRect dest(QPoint(copy->Dest.Left, copy->Dest.Top), QPoint(copy->Dest.Right, copy->Dest.Bottom));
    if (dest.isEmpty())
        return false;
    // A block of the destination's size from the source's corner, unscaled.
    QPainter painter(&aDest);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(dest.topLeft(), Bitmap.Image(),
                      QRect(QPoint(copy->Source.Left, copy->Source.Top), dest.size()));
    return true;
}

void TSubDocument::TextRequested(bool aAccepted) {
    // A text that cannot be asked for still completes, without the error flag.
    if (!aAccepted)
        FReports.Completed(false);
}

void TSubDocument::DocumentParsed() {
    FReports.Completed(false);
    // A size the host published before this engine thread took messages is not lost: the
    // parse goes on to rule selection at once.
    float width = 0;
    float height = 0;
    if (FHost.GetContentSize(width, height))
        Machine().HostSizeArrived(true);
}

void TSubDocument::DocumentFailed(int32_t) {
    FReports.Completed(true);
}

void TSubDocument::DocumentFinished() {
    TDocument::DocumentFinished();
    // Also called on an abort, which is an error status too.
    if (Failed())
        FReports.Completed(true);
}

void TSubDocument::PostHost(plat::UINT aMsg, plat::LPARAM aLParam) {
    switch (aMsg) {
    case DocMsg::HostDraw:
        // Its own drawing step, into its own bitmap.
        StartDrawing(DocID(), true);
        break;
    case DocMsg::HostDrawn:
        Refreshed(DocID());
        if (Machine().Quiet())
            FReports.Drawn();
        // The parent paints the host again with the new bitmap.
        FParent.SetDocStatus_DRAWING();
        break;
    case DocMsg::HostIdle:
        FInspectorRows.Set(TFrameDevToolsRows::Make(InspectorSource(), URIText()));
        FParent.SetDocStatus_DRAWING();
        break;
    case DocMsg::HostPointer:
        // The window shows the shape the page under the pointer asks for.
        TopDocument().ShowFramePointer(static_cast<int32_t>(aLParam));
        break;
    case DocMsg::HostContextMenu:
        TopDocument().SetMenuText(TakeMenuText());
        [[fallthrough]];
    case DocMsg::HostInspectNode:
        // The menu and the inspector are the window's; its commands come back with this page's id.
        TopDocument().PostHostFor(DocID(), aMsg, aLParam);
        break;
    default:
        // Progress, parsing and page facts are the top document's to tell.
        break;
    }
}
