// A feed request's processing: the answer read into articles and handed to the feeds store.
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "resources/FeedResourceElement.h"
#include "resources/FeedStoreServices.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

class TFakeFeedStore final : public TFeedStoreServices {
public:
    bool Feeds_InsertFeedItemList(std::vector<TFeedItem>& aItems, uint32_t& aNewItems) override {
        Received = static_cast<int>(aItems.size());
        aNewItems = NewItems;
        return Accepts;
    }
    bool Accepts = true;
    uint32_t NewItems = 0;
    int Received = -1;
};

const QByteArray Feed = "<rss><channel><item><title>a</title></item><item><title>b</title></item>"
                        "<item><link>x</link></item></channel></rss>";

TEST(FeedResourceElement, ProcessingHandsTheArticlesToTheStore) {
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes);
    struct {
        const char* Name;
        QByteArray Body;
        QString Type;
        bool StoreAccepts;
        uint8_t Status;
        int Received; // -1: the store was not asked
        uint32_t NewItems;
    } const cases[] = {
        {.Name = "RSSType",
         .Body = Feed,
         .Type = u"application/rss+xml"_s,
         .StoreAccepts = true,
         .Status = TResourceElement::OK,
         .Received = 2,
         .NewItems = 1},
        {.Name = "XMLType",
         .Body = Feed,
         .Type = u"text/xml"_s,
         .StoreAccepts = true,
         .Status = TResourceElement::OK,
         .Received = 2,
         .NewItems = 1},
        {.Name = "StoreFails",
         .Body = Feed,
         .Type = u"application/rss+xml"_s,
         .StoreAccepts = false,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Received = 2,
         .NewItems = 1},
        {.Name = "ImageType",
         .Body = Feed,
         .Type = u"image/png"_s,
         .StoreAccepts = true,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Received = -1,
         .NewItems = 0},
        {.Name = "HTMLPage",
         .Body = "<html><body>x</body></html>",
         .Type = u"text/xml"_s,
         .StoreAccepts = true,
         .Status = TResourceElement::PROCESSING_ERROR,
         .Received = -1,
         .NewItems = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeFeedStore store;
        store.Accepts = c.StoreAccepts;
        store.NewItems = 1;
        TFeedResourceElement element(1);
        element.SetFeedStore(&store);
        ASSERT_TRUE(element.LoadFromStream(c.Body));
        element.SetContentType(c.Type);
        element.ProcessElement();
        EXPECT_EQ(element.Status(), c.Status);
        EXPECT_EQ(element.HasContents(), c.Status == TResourceElement::OK);
        EXPECT_EQ(store.Received, c.Received);
        EXPECT_EQ(element.NewItems(), c.NewItems);
        EXPECT_EQ(element.TotalItems(), c.Received < 0 ? 0u : 2u) << "the item without text is not counted";
    }
}

} // namespace
