// Where a page shows an image: the boxes that show it as their content, their background or their
// list marker, each grown by its 3-pixel clip margin; hidden boxes and other images do not count.
#include <gtest/gtest.h>

#include "PaintedPage.h"
#include "engine/layout/ListInfo.h"
#include "engine/layout/ResourceRects.h"
#include "engine/parser/Element.h"

using namespace Qt::StringLiterals;

namespace {

// An image that has not arrived, known by its number only.
class TNumberedImage final : public TImageResource {
public:
    explicit TNumberedImage(uint32_t aID) : FID(aID) {}
    [[nodiscard]] uint32_t ImageID() const override { return FID; }
    [[nodiscard]] bool HasImage() const override { return false; }
    [[nodiscard]] int32_t ImageWidth() const override { return 0; }
    [[nodiscard]] int32_t ImageHeight() const override { return 0; }
    [[nodiscard]] bool IsAnimated() const override { return false; }
    [[nodiscard]] int32_t FrameIndexAt(int64_t) const override { return -1; }
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t) const override { return nullptr; }
    [[nodiscard]] QString GetInfoString() const override { return QString::number(FID); }

private:
    uint32_t FID;
};

// Image 1 for addresses ending in "one.png", 2 for "two.png".
class TNumberedImages final : public TImageLoader {
public:
    [[nodiscard]] TImageResource* LoadImage(const QString& aURI, bool, bool) override {
        return aURI.endsWith(u"one.png"_s) ? &One : aURI.endsWith(u"two.png"_s) ? &Two : nullptr;
    }
    TNumberedImage One {1};
    TNumberedImage Two {2};
    TNumberedImage Three {3};
    TNumberedImage Four {4};
};

QRect ToQRect(const TIntRect& aRect) {
    return TResourceRects::IsNone(aRect)
               ? QRect()
               : QRect(QPoint(aRect.Left, aRect.Top), QPoint(aRect.Right, aRect.Bottom));
}

} // namespace

TEST(ResourceRectsTest, AnImageCoversTheBoxesThatShowIt) {
    TNumberedImages images;
    const QString box = u"display:block;margin:0;border:0;padding:0;"_s;
    TPaintedPage page(
        u"<!DOCTYPE html><html><body id=body style=\"margin:0\">"
        "<img id=a src=one.png style=\"%1width:20px;height:10px\">"
        "<div id=b style=\"%1width:30px;height:5px\"></div>"
        "<input id=c type=image src=two.png style=\"%1width:8px;height:8px\">"
        "<object id=d data=one.png type=\"image/png\" style=\"%1width:6px;height:6px\"></object>"
        "<img id=e src=one.png style=\"display:none\">"
        "<div style=\"display:none\"><div id=g style=\"width:50px;height:50px\"></div></div>"
        "<ul style=\"margin:0;padding:0 0 0 40px\"><li id=f style=\"height:10px\">x</ul>"
        "</body></html>"_s.arg(box),
        200, 150, &images);
    // The background and the marker images a style would name.
    page.ById(u"b"_s).BG_ImageElement = &images.Two;
    page.ById(u"g"_s).BG_ImageElement = &images.One;
    auto* list = dynamic_cast<TListInfo*>(page.ById(u"f"_s).NodeInfo.get());
    ASSERT_NE(list, nullptr);
    list->ImageElement = &images.Three;
    page.ById(u"body"_s).BG_ImageElement = &images.Four;
    ASSERT_EQ(page.ById(u"c"_s).OwnImage(), &images.Two) << "the image input asked for its image";
    ASSERT_EQ(page.ById(u"d"_s).OwnImage(), &images.One) << "the object asked for its image";

    struct TCase {
        const char* Name;
        uint32_t ImageID;
        QRect Area;
    };
    const TCase cases[] = {
        // IMG a (0,0)-(19,9) and OBJECT d (0,23)-(5,28), each grown by 3; the hidden IMG e and the
        // background of the hidden g add nothing.
        {"own images of IMG and OBJECT", 1, QRect(QPoint(-3, -3), QPoint(22, 31))},
        // The background of b (0,10)-(29,14) and the image input c (0,15)-(7,22).
        {"a background and an image input", 2, QRect(QPoint(-3, 7), QPoint(32, 25))},
        // The item (40,29)-(199,38): its rows from the page's left edge hold an outside marker.
        {"a list marker", 3, QRect(QPoint(0, 26), QPoint(202, 41))},
        // The body's background covers the canvas, beyond its own box.
        {"the body's background", 4, ToQRect(TResourceRects::Canvas)},
        {"an image shown nowhere", 9, QRect()},
    };
    TNode& html = *page.ById(u"a"_s).parentNode()->parentNode();
    for (const TCase& c : cases)
        EXPECT_EQ(ToQRect(TResourceRects::GetMaxResourceRect(html, c.ImageID)), c.Area) << c.Name;
    EXPECT_EQ(ToQRect(TResourceRects::GetMaxResourceRect(html, std::vector<uint32_t> {9, 2, 1})),
              QRect(QPoint(-3, -3), QPoint(32, 31)))
        << "several images: the union of their areas";
}
