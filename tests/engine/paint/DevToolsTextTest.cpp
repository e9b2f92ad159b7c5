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

// The element's own list starts with the lines of the node (name, box, line and final
// coordinates), so the inspector shows both from one call; its collapsed top margin is the sum of
// the largest positive and the most negative margin that collapse at its top.
TEST(DevToolsTextTest, ElementLinesFollowTheNodesAndShowTheCollapsedTopMargin) {
    TPaintedPage page(Page(u"<div id=m style=\"margin-top:20px\"><p style=\"margin-top:-5px\">x</p></div>"
                           "<div id=lone style=\"margin-top:7px\">y</div>"
                           "<div id=bordered style=\"margin-top:4px;border-top:1px solid\">"
                           "<p style=\"margin-top:9px\">z</p></div>"_s));
    const TElement& div = page.ById(u"m"_s);
    TFastStringList names;
    TFastStringList values;
    div.GetAllPropertiesAsText(names, values);
    const auto indexOf = [&](const QString& aName) {
        for (int32_t i = 0; i < names.Count(); ++i)
            if (names.Items[static_cast<std::size_t>(i)] == aName)
                return i;
        return -1;
    };
    EXPECT_EQ(indexOf(u"NodeName"_s), 0);
    for (const QString& name :
         {u"lineID"_s, u"FinalCoords.top"_s, u"Enclosure.width"_s, u"HandledChildren"_s}) {
        EXPECT_GE(indexOf(name), 0) << name.toStdString();
        EXPECT_LT(indexOf(name), indexOf(u"ChildrenEncl.left"_s)) << name.toStdString();
    }
    EXPECT_EQ(ValueOf(div, u"FinalCoords.top"_s), QString::number(div.LayoutValues().FinalCoords.top));
    struct TCase {
        const char* Id;
        const char* Margin;
    };
    // 20 and -5 collapse to 15; a lone margin stays; a border keeps the child's margin apart.
    for (const TCase& c : {TCase {"m", "15"}, TCase {"lone", "7"}, TCase {"bordered", "4"}})
        EXPECT_EQ(ValueOf(page.ById(QString::fromLatin1(c.Id)), u"CollapsedMarginTop"_s),
                  QString::fromLatin1(c.Margin))
            << c.Id;
    EXPECT_EQ(indexOf(u"CollapsedMarginTop"_s), indexOf(u"CollapsedHeightTop"_s) + 1);
}

// Each shown scroll bar of a box adds its lines, the vertical bar's first; a bar that is not
// shown adds none.
TEST(DevToolsTextTest, ShownScrollBarsAddTheirLines) {
    TPaintedPage page(Page(u"<div id=both style=\"width:60px;height:40px;overflow:scroll\">"
                           "<div style=\"height:200px\"></div></div>"
                           "<div id=vert style=\"width:60px;height:40px;overflow:auto\">"
                           "<div style=\"height:200px\"></div></div>"
                           "<div id=none style=\"width:60px;height:40px;overflow:auto\"></div>"_s));
    struct TCase {
        const char* Id;
        bool Vertical;
        bool Horizontal;
    };
    for (const TCase& c :
         {TCase {"both", true, true}, TCase {"vert", true, false}, TCase {"none", false, false}}) {
        const TElement& box = page.ById(QString::fromLatin1(c.Id));
        TFastStringList names;
        TFastStringList values;
        box.GetAllPropertiesAsText(names, values);
        int vertical = -1;
        int horizontal = -1;
        int count = 0;
        for (int32_t i = 0; i < names.Count(); ++i) {
            const QString& name = names.Items[static_cast<std::size_t>(i)];
            if (name.startsWith(u"VerticalScrollBar."_s) || name.startsWith(u"HorizontalScrollBar."_s))
                ++count;
            if (name == u"VerticalScrollBar.FPosition"_s)
                vertical = i;
            if (name == u"HorizontalScrollBar.FPosition"_s)
                horizontal = i;
        }
        EXPECT_EQ(vertical >= 0, c.Vertical) << c.Id;
        EXPECT_EQ(horizontal >= 0, c.Horizontal) << c.Id;
        EXPECT_EQ(count, 15 * ((c.Vertical ? 1 : 0) + (c.Horizontal ? 1 : 0))) << c.Id;
        if (c.Vertical && c.Horizontal) {
            EXPECT_LT(vertical, horizontal) << c.Id;
        }
    }
    // The vertical bar of the auto box: its length is the box's height, its range the content
    // less the room, and it is enabled at the top.
    const TElement& box = page.ById(u"vert"_s);
    EXPECT_EQ(ValueOf(box, u"VerticalScrollBar.FHeight"_s), u"40"_s);
    EXPECT_EQ(ValueOf(box, u"VerticalScrollBar.FMaxPos"_s), u"160"_s);
    EXPECT_EQ(ValueOf(box, u"VerticalScrollBar.FPosition"_s), u"0"_s);
    EXPECT_EQ(ValueOf(box, u"VerticalScrollBar.FEnabled"_s), u"True"_s);
}
