/*
 * Creates, replaces, reloads, frees and draws the one sub-document an element shows. Each load
 * goes through the owner document, which must implement TSubDocumentFactory; the new view is built
 * first, then the old one is freed, then the new one is stored. Layout publishes the content size
 * and drawing reads the content box, and both also store the box's origin. Size and origin share
 * one mutex because other threads read them, while the view pointer itself is used without a lock.
 */
#include "engine/elements/SubDocumentHost.h"

#include <exception>

#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ValueCodes.h"
#include "engine/parser/Element.h"

TSubDocumentHost::~TSubDocumentHost() {
    FreeSubDocument();
}

bool TSubDocumentHost::LoadSubDocument(const QString& aURI, bool aIsReloading) {
    try {
        // A copy, not a reference: the current view is destroyed further down. A reload without a
        // current sub-document falls back to aURI.
        const QString address = aIsReloading && FSubDocument != nullptr ? FSubDocument->Address() : aURI;
        auto* owner = dynamic_cast<TSubDocumentFactory*>(HostElement().ownerDocument());
        std::unique_ptr<TSubDocumentView> created;
        // With an empty address or an owner that is no factory, nothing is created, yet the
        // current sub-document is still freed and the answer is false.
        if (owner != nullptr && !address.isEmpty())
            created = owner->CreateSubDocument(*this, address, aIsReloading);
        // The new one is registered with the parent before the old one goes, so that the parent
        // does not finish loading in between.
        FreeSubDocument();
        FSubDocument = std::move(created);
        return FSubDocument != nullptr;
    } catch (const std::exception&) {
        // When creation throws, FreeSubDocument has not run yet, so the current sub-document stays
        // in place.
        return false;
    }
}

void TSubDocumentHost::FreeSubDocument() {
    // Cleared first, so that nothing reaches a sub-document while it stops.
    std::unique_ptr<TSubDocumentView> going = std::move(FSubDocument);
    try {
        going.reset();
    } catch (const std::exception&) {
        // A sub-document that fails to stop is gone all the same.
    }
}

bool TSubDocumentHost::HasLiveSubDocument() const {
    return FSubDocument != nullptr && !FSubDocument->Failed();
}

bool TSubDocumentHost::HasFinishedLiveSubDocument() const {
    return HasLiveSubDocument() && FSubDocument->Finished();
}

int32_t TSubDocumentHost::LiveSubDocID() const {
    return HasLiveSubDocument() ? FSubDocument->SubDocID() : -1;
}

void TSubDocumentHost::PublishContentSize() {
    const TElementStyleInfo& info = StyleInfoOf(HostElement());
    // Only positive px values count; auto, percent or negative sizes are published as 0.
    const auto pixels = [](const TDoubleTypeStyle& aValue) {
        return aValue.ValueType == UnitCode::Px && aValue.Value > 0 ? aValue.Value : 0.0F;
    };
    SetContentSize(pixels(info.Used.width), pixels(info.Used.height));
    KeepContentOrigin(ContentBox());
    if (FSubDocument != nullptr)
        FSubDocument->HostResized();
}

void TSubDocumentHost::SetContentSize(float aWidth, float aHeight) {
    const std::lock_guard guard(FContentSizeCS);
    FContentWidth = aWidth;
    FContentHeight = aHeight;
    FPublished = true;
}

TIntPoint TSubDocumentHost::ContentOrigin() const {
    const std::lock_guard guard(FContentSizeCS);
    return FContentOrigin;
}

bool TSubDocumentHost::GetContentSize(float& aWidth, float& aHeight) const {
    const std::lock_guard guard(FContentSizeCS);
    // Both outputs are written even when the answer is false; they are then the initial zeros.
    aWidth = FContentWidth;
    aHeight = FContentHeight;
    return FPublished;
}

void TSubDocumentHost::KeepContentOrigin(const TIntRect& aBox) {
    const std::lock_guard guard(FContentSizeCS);
    FContentOrigin = {aBox.Left, aBox.Top};
}

void TSubDocumentHost::ReloadSubDocument(int32_t aDocID) {
    if (FSubDocument == nullptr)
        return;
    if (aDocID == FSubDocument->SubDocID())
        static_cast<void>(LoadSubDocument(QString(), true));
    else
        FSubDocument->ReloadNested(aDocID);
}

void TSubDocumentHost::FollowLinkHere(const QString& aURI) {
    static_cast<void>(LoadSubDocument(aURI, false));
}

TIntRect TSubDocumentHost::ContentBox() const {
    const TElement& element = HostElement();
    const TActualStyleInfoRecord& a = StyleInfoOf(element).Actual;
    const TFinalCoords& final = element.LayoutValues().FinalCoords;
    TIntRect box;
    box.Left = final.left + a.margin_left + a.border_left_width + a.padding_left;
    box.Top = final.top + a.margin_top + a.border_top_width + a.padding_top;
    // Inclusive edges: Left 10 and width 100 give Right 109. Width 0 gives Right = Left - 1, which
    // DrawSubDocument takes as empty.
    box.Right = box.Left + a.width - 1;
    box.Bottom = box.Top + a.height - 1;
    return box;
}

bool TSubDocumentHost::DrawSubDocument(QImage& aDest, bool aClipped, const TIntRect& aClip) {
    if (!HasFinishedLiveSubDocument())
        return false;
    const TIntRect box = ContentBox();
    // Stored before the test for an empty box, so the origin follows the host even when nothing is
    // copied.
    KeepContentOrigin(box);
    if (box.Right < box.Left || box.Bottom < box.Top)
        return false;
    const TIntRect source {0, 0, box.Right - box.Left, box.Bottom - box.Top};
    return FSubDocument->DrawDocument(aDest, source, aClipped, aClip, box);
}
