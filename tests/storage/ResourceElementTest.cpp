#include "storage/ResourceElement.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "storage/FeedResourceElement.h"
#include "storage/ImageResourceElement.h"
#include "storage/StyleResourceElement.h"
#include "support/Printers.h"

namespace {

class ResourceElement : public ::testing::Test {
protected:
    ResourceElement() {
        CreateMimeTypeLists();
        CreateGlobalLookupLists(QString());
    }
    ~ResourceElement() override { FreeGlobalLookupLists(); }
};

TEST_F(ResourceElement, ContentTypeTakesTheTypeAndTheCharsetParameter) {
    struct TCase {
        const char* Name;
        const char16_t* Written;
        const char16_t* Type;
        const char16_t* CharSet;
    };
    const TCase cases[] = {
        {"TypeWithCharset", u"text/html; charset=utf-8", u"text/html", u"utf-8"},
        {"CharsetAfterAnotherParameterInCapitals", u"text/css;q=1; Charset = ISO-8859-1 ", u"text/css",
         u"ISO-8859-1"},
        {"FirstCharsetWins", u"text/plain; charset=koi8-r; charset=utf-8", u"text/plain", u"koi8-r"},
        {"NoParametersKeepsCharset", u"image/png", u"image/png", u"windows-1252"},
        {"EmptyTextChangesNothing", u"", u"text/xml", u"windows-1252"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TResourceElement element(1);
        element.SetContentType(QStringLiteral("text/xml"));
        element.SetCharSet(QStringLiteral("windows-1252"));
        element.SetContentType(QString::fromUtf16(c.Written));
        EXPECT_EQ(element.ContentType(), QString::fromUtf16(c.Type));
        EXPECT_EQ(element.CharSet(), QString::fromUtf16(c.CharSet));
        EXPECT_EQ(element.CharSetValue(),
                  CharSetList()->GetCharSetByName(QString::fromUtf16(c.CharSet).toLower()));
    }
}

TEST_F(ResourceElement, EmptyCharsetKeepsTheNumber) {
    TResourceElement element(1);
    element.SetCharSet(QStringLiteral(" UTF-8 "));
    const int32_t number = element.CharSetValue();
    EXPECT_NE(number, TCharSetList::Unknown);
    EXPECT_EQ(element.CharSet(), QStringLiteral("UTF-8"));
    element.SetCharSet(QStringLiteral("  "));
    EXPECT_TRUE(element.CharSet().isEmpty());
    EXPECT_EQ(element.CharSetValue(), number);
}

TEST(ResourceElementData, BufferIsRefusedWithoutData) {
    TResourceElement element(1);
    QByteArray buffer("untouched");
    EXPECT_FALSE(element.CopyToBuffer(buffer));
    ASSERT_TRUE(element.LoadFromStream(QByteArray()));
    EXPECT_FALSE(element.CopyToBuffer(buffer));
    EXPECT_EQ(buffer, QByteArray("untouched"));
    ASSERT_TRUE(element.LoadFromStream(QByteArray("body")));
    ASSERT_TRUE(element.CopyToBuffer(buffer));
    EXPECT_EQ(buffer, QByteArray("body"));
    EXPECT_EQ(element.StreamSize(), 4);
}

TEST(ResourceElementKinds, EachKindAnswersItsOwnTest) {
    const TTextResourceElement text(1);
    const TStyleResourceElement style(2);
    const TFeedResourceElement feed(3);
    const TImageResourceElement image(4, true);
    EXPECT_TRUE(text.IsText() && !text.IsStyle() && !text.IsFeed() && !text.IsImage());
    EXPECT_TRUE(style.IsStyle() && !style.IsText());
    EXPECT_TRUE(feed.IsFeed() && !feed.IsText());
    EXPECT_TRUE(image.IsImage() && image.UseGDIPlus());
    EXPECT_EQ(text.ResourceType(), 2);
    EXPECT_EQ(style.ResourceType(), 3);
    EXPECT_EQ(feed.ResourceType(), 12);
    EXPECT_EQ(image.ResourceType(), 1);
    EXPECT_TRUE(text.SaveToCache());
    EXPECT_FALSE(text.IsCacheCopy());
}

} // namespace
