#include "webtabs/PendingCEFRscItem.h"

#include <QBuffer>
#include <QImageReader>

#include "resources/ImageResourceElement.h"

TPendingCEFRscItem::TPendingCEFRscItem() = default;

TPendingCEFRscItem::~TPendingCEFRscItem() = default;

bool TPendingCEFRscItem::CopyFromStream(const QByteArray& aStream) {
    if (aStream.isEmpty())
        return false;
    FStream = aStream;
    return true;
}

bool TPendingCEFRscItem::CopyToStream(QByteArray& aStream) const {
    if (FStream.isEmpty())
        return false;
    aStream = FStream;
    return true;
}

void TPendingCEFRscItem::CopyToItem(TPendingCEFRscItem& aItem) {
    aItem.FStream = FStream;
    aItem.FImage.reset();
    if (FImage) {
        aItem.FImage = std::make_unique<TImageResourceElement>(FImage->ID(), FImage->UseGDIPlus());
        static_cast<void>(aItem.FImage->CopyResource(FImage.get()));
        aItem.FImage->SetURI(FURL);
    }
    aItem.FDecoded = FDecoded;
    aItem.FURL = FURL;
    aItem.FCurrentDocURI = FCurrentDocURI;
    aItem.FInitialDocURI = FInitialDocURI;
    aItem.FRequestID = FRequestID;
    aItem.FRequestType = FRequestType;
    aItem.FDocID = FDocID;
    aItem.FProcessed = FProcessed;
    aItem.FCopied = true;
    FCopied = true;
}

bool TPendingCEFRscItem::CreateImage(bool aUseGDIPlus) {
    if (FProcessed || FImage || FStream.isEmpty())
        return false;
    FImage = std::make_unique<TImageResourceElement>(static_cast<uint32_t>(FRequestID), aUseGDIPlus);
    FImage->SetURI(FURL);
    if (!FImage->LoadFromStream(FStream))
        return false;
    QBuffer buffer(&FStream);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // An icon file holds several sizes; the reader's first is the one a favicon shows.
    QImage image = reader.read();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return false;
    FDecoded = std::move(image);
    // The element decodes its own frames as well: a copy of it shares them, and an element
    // without a picture stands for nothing.
    FImage->ProcessElementFavIcon();
    return true;
}
