#include <gtest/gtest.h>

#include "PaintedPage.h"
#include "core/FastStringList.h"
#include "engine/layout/ContentExtents.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

namespace {

QString Page(const QString& aBody) {
    return u"<!DOCTYPE html><html><body style=\"margin:8px\">"_s + aBody + u"</body></html>"_s;
}

// The value the inspector shows under aName; "(missing)" without such a line.
QString ValueOf(const TElement& aElement, const QString& aName) {
    TFastStringList names;
    TFastStringList values;
    aElement.GetAllPropertiesAsText(names, values);
    for (int32_t i = 0; i < names.Count(); ++i)
        if (names.Items[static_cast<std::size_t>(i)] == aName)
            return values.Items[static_cast<std::size_t>(i)];
    return u"(missing)"_s;
}

} // namespace

// The extent of what was drawn, from which the document takes its size, in device pixels.
TEST(ContentExtentsPaintTest, TheDocumentExtentCoversWhatIsDrawn) {
    struct TCase {
        const char* Name;
        QString Body;
        float Bottom;
        float Right;
    };
    const TCase cases[] = {
        {"a tall block reaches below the viewport", u"<div style=\"height:300px\"></div>"_s, 315, 199},
        {"a wide block reaches past it", u"<div style=\"width:500px;height:10px\"></div>"_s, 25, 507},
        {"clipped content does not count",
         u"<div style=\"height:20px;overflow:hidden\"><div style=\"height:900px\"></div></div>"_s, 35, 199},
        {"a box placed above the page does not count",
         u"<div style=\"height:30px\"></div><div style=\"position:absolute;left:0;top:-500px;width:100px;"
         "height:400px\"></div>"_s,
         45, 199},
        {"an absolutely placed box counts",
         u"<div style=\"position:absolute;left:300px;top:400px;width:50px;height:50px\"></div>"_s, 449, 349},
    };
    for (const TCase& c : cases) {
        TPaintedPage page(Page(c.Body));
        TSingleRect extent {TNodeExt::NotSet, TNodeExt::NotSet, TNodeExt::NotSet, TNodeExt::NotSet};
        TContentExtents::GetBitmapMetrics(page.Document().HTMLNode(), 1, extent);
        EXPECT_FLOAT_EQ(extent.Top, 0) << c.Name;
        EXPECT_FLOAT_EQ(extent.Bottom, c.Bottom) << c.Name;
        EXPECT_FLOAT_EQ(extent.Left, 0) << c.Name;
        EXPECT_FLOAT_EQ(extent.Right, c.Right) << c.Name;
    }
}

// The inspector's lines of an element: box of its children, quoted ID and class, its background
// image, its answers and the lines of its layout record.
TEST(DevToolsTextTest, ElementLinesShowItsBoxIdClassImageAndRecord) {
    QImage tile(3, 2, QImage::Format_RGB32);
    tile.fill(Qt::red);
    TFixedImage image(tile);
    TPaintedPage page(Page(u"<div id=d class=\"it's\" style=\"width:50px;padding:4px\">x</div>"
                           "<ol><li id=l value=7>y</ol>"_s));
    TElement& div = page.ById(u"d"_s);
    EXPECT_EQ(ValueOf(div, u"ID"_s), u"'d'"_s);
    EXPECT_EQ(ValueOf(div, u"class"_s), u"'it''s'"_s);
    EXPECT_EQ(ValueOf(div, u"ChildrenEncl.width"_s), u"50"_s);
    EXPECT_EQ(ValueOf(div, u"HasImage"_s), u"False"_s);
    EXPECT_EQ(ValueOf(div, u"HasSubDocument"_s), u"False"_s);
    EXPECT_EQ(ValueOf(div, u"BG_ImageElement"_s), QString());
    EXPECT_FALSE(div.HasBackgroundImage());
    div.BG_ImageElement = &image;
    EXPECT_EQ(ValueOf(div, u"BG_ImageElement"_s), u"fixed"_s);
    EXPECT_TRUE(div.HasBackgroundImage());
    const TElement& item = page.ById(u"l"_s);
    EXPECT_EQ(ValueOf(item, u"ListInfo.ItemValue"_s), u"7"_s);
    EXPECT_EQ(ValueOf(item, u"ListInfo.ItemString"_s), u"'7.'"_s);
    EXPECT_EQ(ValueOf(item, u"compact"_s), u"False"_s);
    // An ordered list shows its start and the number its next item would take.
    const auto* list = dynamic_cast<const TElement*>(item.parentNode());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ValueOf(*list, u"StartValue"_s), u"1"_s);
    EXPECT_EQ(ValueOf(*list, u"ItemValue"_s), u"8"_s);
}
