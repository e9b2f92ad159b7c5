#include "engine/document/DocumentHeadLinks.h"

#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "engine/document/DocumentHub.h"
#include "engine/elements/HeadElements.h"
#include "core/images/ImageFrame.h"
#include "resources/ImageResourceElement.h"

QString TDocumentHeadLinks::Address(const QStringList& aURIs, const QStringList& aSizes, const TURI& aBase,
                                    const TURI& aPage) {
    QString chosen;
    for (qsizetype i = 0; i < aURIs.size() && chosen.isEmpty(); ++i) {
        const QString sizes = i < aSizes.size() ? aSizes.at(i) : QString();
        if (sizes.isEmpty() || sizes == u"16x16")
            chosen = aURIs.at(i);
    }
    if (chosen.isEmpty() && !aURIs.isEmpty())
        chosen = aURIs.front();
    if (chosen.trimmed().isEmpty()) {
        // A server's own icon is only a web server's.
        if (aPage.Scheme() != SchemeNumber::Http && aPage.Scheme() != SchemeNumber::Https)
            return {};
        TURI address;
        address.SetURI(QStringLiteral("/favicon.ico"));
        address.MergeBaseURI(&aPage);
        return address.IsComplete() ? address.URI() : QString();
    }
    TURI address;
    address.SetURI(chosen.trimmed());
    address.MergeBaseURI(&aBase);
    return address.IsComplete() ? address.URI() : QString();
}

bool TDocumentHeadLinks::Request(TDocumentHub& aHub, const QString& aURI, const TURI& aReferer,
                                 THubDocument* aDocument) {
    // A page parsed again (another code page) keeps the icon it asked for.
    if (FRequested || aURI.isEmpty())
        return false;
    FRequested = true;
    TResourceElement* element = nullptr;
    static_cast<void>(aHub.LoadFavIcon(aURI, aReferer, aDocument, element));
    FElement = dynamic_cast<TImageResourceElement*>(element);
    if (FElement == nullptr)
        return false;
    FID = FElement->ID();
    // An icon the hub had already is there at once.
    if (FElement->HasImage())
        static_cast<void>(Arrived(FElement->ID(), false));
    return true;
}

bool TDocumentHeadLinks::Arrived(uint32_t aID, bool aError) {
    if (aID == 0 || aID != FID.load() || FElement == nullptr)
        return false;
    if (aError || !FElement->HasImage())
        return true;
    const std::shared_ptr<const TImageFrame> frame = FElement->FrameAt(TImageResourceElement::NowMs());
    if (frame == nullptr || frame->Bitmap().isNull())
        return true;
    const std::lock_guard guard(FIconCS);
    FIcon = frame->Bitmap().copy();
    FIconHash = FElement->URI().Hash();
    return true;
}

QImage TDocumentHeadLinks::Icon() const {
    const std::lock_guard guard(FIconCS);
    return FIcon;
}

uint64_t TDocumentHeadLinks::IconHash() const {
    const std::lock_guard guard(FIconCS);
    return FIcon.isNull() ? 0 : FIconHash;
}

bool TDocumentHeadLinks::Read(const THEAD_Element* aHead, const TURI& aBase, const TURI& aPage,
                              TDocumentHub* aHub, THubDocument* aDocument) {
    QStringList titles;
    QStringList feeds;
    QStringList icons;
    QStringList sizes;
    if (aHead != nullptr) {
        aHead->GetFeedInfo(titles, feeds, &aBase);
        static_cast<void>(aHead->GetFavIconURI(icons, sizes));
    }
    {
        const std::lock_guard guard(FIconCS);
        FFeedTitles = titles;
        FFeedURIs = feeds;
    }
    return aHub != nullptr && Request(*aHub, Address(icons, sizes, aBase, aPage), aPage, aDocument) &&
           !Icon().isNull();
}

void TDocumentHeadLinks::Feeds(QStringList& aTitles, QStringList& aURIs) const {
    const std::lock_guard guard(FIconCS);
    aTitles = FFeedTitles;
    aURIs = FFeedURIs;
}
