#include "resources/FeedResourceElement.h"

#include "resources/FeedParser.h"
#include "resources/FeedStoreServices.h"

TFeedResourceElement::TFeedResourceElement(uint32_t aID) : TTextResourceElement(aID) {}

bool TFeedResourceElement::ContentTypeFits() const {
    const TContentType& type = ContentTypeObj();
    return type.NoneMIMEType() || type.FeedMIMEType() || type.XMLMIMEType();
}

void TFeedResourceElement::ProcessElement() {
    EndProcessing(ContentTypeFits() && DecodeText() && ParseFeed());
    OwnerSetCompleted();
}

void TFeedResourceElement::OwnerSetCompleted() {
    // Only the scheduler's thread owns a feed request; it gets the job's completion.
    static_cast<void>(NotifyOwners(JobRequestFinishedMsg, 0, 0));
}

bool TFeedResourceElement::ParseFeed() {
    TFeedParser parser;
    if (!parser.Parse(TextString(), BaseURIStr(), LastModified(), FSubscriptionID))
        return false;
    FItemList = parser.TakeItems();
    FTotalItems = static_cast<uint32_t>(FItemList.size());
    if (FFeedStore == nullptr)
        return true;
    return FFeedStore->Feeds_InsertFeedItemList(FItemList, FNewItems);
}
