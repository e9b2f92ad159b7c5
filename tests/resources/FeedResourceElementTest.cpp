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

// An XML feed is read in the encoding its declaration names when neither the response's character
// set nor a byte-order mark decides; both of those win over the declaration.
TEST(FeedResourceElement, ReadsTheEncodingTheFeedDeclares) {
    const TScopedLookupLists tables(TScopedLookupLists::TTables::NamesAndMimeTypes);
    const auto feed = [](const QByteArray& aDeclaration, const QByteArray& aTitle) {
        return aDeclaration + "<rss><channel><item><title>" + aTitle + "</title></item></channel></rss>";
    };
    const QByteArray latin1 = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)";
    struct {
        const char* Name;
        QByteArray Body;
        QString Type;
        QString Title;
    } const cases[] = {
        {.Name = "Latin1",
         .Body = feed(latin1, "Caf\xE9"),
         .Type = u"application/rss+xml"_s,
         .Title = u"Café"_s},
        {.Name = "Windows1252InSingleQuotes",
         .Body = feed("<?xml version='1.0' encoding = 'windows-1252' standalone='yes'?>", "\x93Hi\x94 \x80"),
         .Type = u"text/xml"_s,
         .Title = u"\u201CHi\u201D \u20AC"_s},
        {.Name = "Koi8R",
         .Body = feed(R"(<?xml version="1.0" encoding="KOI8-R"?>)", "\xED\xC9\xD2"),
         .Type = u"application/rss+xml"_s,
         .Title = u"\u041C\u0438\u0440"_s},
        {.Name = "DeclarationBeatsTheGuessOfUTF8",
         .Body = feed(latin1, "\xC3\xA9"),
         .Type = u"application/rss+xml"_s,
         .Title = u"\u00C3\u00A9"_s},
        {.Name = "ResponseCharsetWins",
         .Body = feed(latin1, "Caf\xC3\xA9"),
         .Type = u"application/rss+xml; charset=utf-8"_s,
         .Title = u"Café"_s},
        {.Name = "ByteOrderMarkWins",
         .Body = "\xEF\xBB\xBF" + feed(latin1, "Caf\xC3\xA9"),
         .Type = u"application/rss+xml"_s,
         .Title = u"Café"_s},
        {.Name = "WideDeclarationOfNarrowBytes",
         .Body = feed(R"(<?xml version="1.0" encoding="UTF-16"?>)", "Caf\xC3\xA9"),
         .Type = u"application/rss+xml"_s,
         .Title = u"Café"_s},
        {.Name = "UnknownEncoding",
         .Body = feed(R"(<?xml version="1.0" encoding="x-no-such"?>)", "Caf\xC3\xA9"),
         .Type = u"application/rss+xml"_s,
         .Title = u"Café"_s},
        {.Name = "NoDeclarationIsUTF8",
         .Body = feed("", "Caf\xC3\xA9"),
         .Type = u"text/xml"_s,
         .Title = u"Café"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFeedResourceElement element(1);
        ASSERT_TRUE(element.LoadFromStream(c.Body));
        element.SetContentType(c.Type);
        element.ProcessElement();
        EXPECT_EQ(element.Status(), TResourceElement::OK);
        if (element.Items().size() != 1u) {
            ADD_FAILURE() << element.Items().size() << " articles";
            continue;
        }
        EXPECT_EQ(element.Items()[0].Title, c.Title);
    }
}

// An item's flags: the content bit, and the bit of each rule whose text its title (field 1) or
// description (field 2) holds, compared case-sensitively; whatever bits it held before go.
TEST(FeedItemFlags, TheContentBitAndTheLabelsOfTheRulesThatMatch) {
    TArticlesFlagsCfgArray rules;
    InitArticlesFlagsCfgArray(rules);
    rules[0] = {.Field = 1, .ImageIdx = 0, .SearchStr = u"News"_s, .Description = {}};
    rules[2] = {.Field = 2, .ImageIdx = 0, .SearchStr = u"storm"_s, .Description = {}};
    rules[4] = {.Field = 3, .ImageIdx = 0, .SearchStr = u"News"_s, .Description = {}};
    rules[6] = {.Field = 1, .ImageIdx = 0, .SearchStr = QString(), .Description = {}};
    const struct {
        QString Title;
        QString Description;
        int32_t Flags;
    } cases[] = {
        {u"Daily News"_s, u"calm"_s, 0x80 | 0x1000},
        {u"daily news"_s, u"calm"_s, 0x80},
        {u"Weather"_s, u"a storm ahead"_s, 0x80 | 0x4000},
        {u"News of a storm"_s, u"storm"_s, 0x80 | 0x1000 | 0x4000},
        {QString(), QString(), 0x80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        TFeedItem item;
        item.Title = c.Title;
        item.Description = c.Description;
        item.Flags = 0x20 | 0x40000;
        item.CalculateFlags(rules);
        EXPECT_EQ(item.Flags, c.Flags);
    }
}

} // namespace
