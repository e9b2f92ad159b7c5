#include "resources/FeedResourceElement.h"

#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/DateUtils.h"
#include "resources/FeedParser.h"
#include "resources/FeedStoreServices.h"

TFeedResourceElement::TFeedResourceElement(uint32_t aID) : TTextResourceElement(aID) {}

bool TFeedResourceElement::ContentTypeFits() const {
    const TContentType& type = ContentTypeObj();
    return type.NoneMIMEType() || type.FeedMIMEType() || type.XMLMIMEType();
}

void TFeedResourceElement::ProcessElement() {
    EndProcessing(ContentTypeFits() && DecodeText() && DecodeAsDeclared() && ParseFeed());
    OwnerSetCompleted();
}

void TFeedResourceElement::OwnerSetCompleted() {
    // Only the scheduler's thread owns a feed request; it gets the job's completion.
    static_cast<void>(NotifyOwners(JobRequestFinishedMsg, 0, 0));
}

bool TFeedResourceElement::DecodeAsDeclared() {
    if (CharSetValue() != TCharSetList::Unknown || BOMType() != TTextResourceDecoder::BOM_NONE)
        return true;
    const QString encoding = TFeedParser::DeclaredEncoding(TextString());
    if (encoding.isEmpty())
        return true;
    const QString named = CharSet();
    SetCharSet(encoding);
    if (CharSetValue() == TCharSetList::Unknown) {
        SetCharSet(named);
        return true;
    }
    // Most feeds declare the UTF-8 they were already read in.
    if (CharSetList()->GetCodePageByCharSet(CharSetValue()) == CodePage())
        return true;
    if (DecodeText() && TextString().startsWith(u"<?xml"))
        return true;
    // Bytes that are not of the declared encoding (a wide one, when the declaration could be read).
    SetCharSet(named);
    return DecodeText();
}

bool TFeedResourceElement::ParseFeed() {
    TFeedParser parser;
    // Items without a date of their own take the feed's; a feed that tells none was current when it
    // was fetched, or its undated items would count as older than any age the store keeps.
    const TDateTime feedDate = LastModified() != 0 ? LastModified() : UTCNow();
    if (!parser.Parse(TextString(), BaseURIStr(), feedDate, FSubscriptionID))
        return false;
    FItemList = parser.TakeItems();
    for (TFeedItem& item : FItemList)
        item.CalculateContent(parser.Channel());
    FTotalItems = static_cast<uint32_t>(FItemList.size());
    if (FFeedStore == nullptr)
        return true;
    return FFeedStore->Feeds_InsertFeedItemList(FItemList, FNewItems);
}
