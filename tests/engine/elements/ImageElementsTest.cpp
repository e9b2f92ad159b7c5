/*
 * Checks image elements at two stages: the style that markup and CSS give them, and the boxes they
 * get once a page is laid out. The style tests load a page, hang a loader on its StyleDocument and
 * run the cascade by hand, then read the flags and specified values of single elements. The layout
 * tests give a second loader to the page fixture and compare border boxes as strings. Both loaders
 * create an image on the first request for an address and keep it, so equal addresses give the
 * same object. The second loader can also hold images back as not arrived, which lets a test
 * compare the page before and after they come in.
 */
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "CascadeFixture.h"
#include "ControlPageFixture.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/Style.h"
#include "engine/elements/ImageElements.h"
#include "core/images/ImageResource.h"

using namespace Qt::StringLiterals;

namespace {

// An image that is there from the start, always 200 by 50, so a test can tell that an element
// passes on the size of its image. FrameAt gives null although HasImage is true, which suits tests
// that read styles and sizes but draw nothing.
class TFakeImage final : public TImageResource {
public:
    explicit TFakeImage(uint32_t aID) : FID(aID) {}
    [[nodiscard]] uint32_t ImageID() const override { return FID; }
    [[nodiscard]] bool HasImage() const override { return true; }
    [[nodiscard]] int32_t ImageWidth() const override { return 200; }
    [[nodiscard]] int32_t ImageHeight() const override { return 50; }
    [[nodiscard]] bool IsAnimated() const override { return false; }
    [[nodiscard]] int32_t FrameIndexAt(int64_t) const override { return 0; }
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t) const override { return nullptr; }
    [[nodiscard]] QString GetInfoString() const override { return u"fake"_s; }

private:
    uint32_t FID;
};

// Hands out one shared image per address, as the hub does, and counts the requests.
class TFakeLoader final : public TImageLoader {
public:
    [[nodiscard]] TImageResource* LoadImage(const QString& aURI, bool, bool) override {
        // Recorded before the lookup, so an address asked for twice appears twice even though only
        // one image is made for it.
        Requests.push_back(aURI);
        // Indexing the map inserts a null entry for a new address, so the size used below already
        // counts it: the first image gets ID 1, the second 2, and none gets 0.
        auto& image = FImages[aURI];
        if (image == nullptr)
            image = std::make_unique<TFakeImage>(static_cast<uint32_t>(FImages.size()));
        // The map keeps ownership. The caller gets a plain pointer that is good for as long as
        // this loader lives.
        return image.get();
    }
    std::vector<QString> Requests;

private:
    std::map<QString, std::unique_ptr<TFakeImage>> FImages;
};

class ImageElementsTest : public CascadeFixture {
protected:
    // The loader is attached between loading and the cascade, so in a new fixture the requests it
    // records come from SelectAndCompute. A test that wants another style pass on the same page
    // calls SelectAndCompute itself instead of loading again.
    void StyleWithImages(const QString& aHtml) {
        Load(aHtml);
        StyleDocument->ImageLoader = &Images;
        DocStyle->SelectAndCompute();
    }
    // Throws when the element is not an image, because a reference cannot be null. The test then
    // fails with a message instead of crashing on the first use.
    [[nodiscard]] TIMG_Element& Img(const char* aId) const {
        auto* image = dynamic_cast<TIMG_Element*>(&ById(QString::fromLatin1(aId)));
        if (image == nullptr)
            throw std::runtime_error("not an IMG");
        return *image;
    }
    // Reads the specified style and not the computed one: there a property that no rule has set
    // still shows the unit None, which is what many rows of the attribute test expect.
    [[nodiscard]] static const TSpecifiedStyleData& Specified(const TElement& aElement) {
        return *StyleInfoOf(aElement).Specified();
    }
    TFakeLoader Images;
};

const QString Strict = u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
                       "\"http://www.w3.org/TR/html4/strict.dtd\">"_s;

// One IMG tag and the values its attributes should turn into. The margins, the width unit and the
// border unit are compared for every row. A Float of 0 or a VerticalAlign of None means that the
// property is not compared, and Width is compared only when WidthUnit is not None.
struct TAttributeCase {
    const char* Html;
    bool Strict;
    uint8_t Float;
    uint8_t MarginLeft;
    uint8_t MarginRight;
    uint8_t WidthUnit;
    float Width;
    uint8_t BorderUnit;
    uint8_t VerticalAlign;
};

TEST_F(ImageElementsTest, PresentationalAttributesBecomeRules) {
    constexpr uint8_t N = UnitCode::None;
    constexpr uint8_t Px = UnitCode::Px;
    // The rows show where an attribute stops counting. align=left adds a px margin on the right
    // outside strict mode and none within it; align=RIGHT is accepted in capitals and puts the
    // margin on the left. hspace=4 sets both side margins, hspace=-5 neither. width=0 is a real
    // width with the unit Number, while -10 and 3em leave the width unset, just as border=2em
    // leaves the border unset.
    const std::vector<TAttributeCase> cases {
        {"<img id=e>", false, 0, N, N, N, 0, N, N},
        {"<img id=e align=left>", false, AlignCode::Left, N, Px, N, 0, N, N},
        {"<img id=e align=left>", true, AlignCode::Left, N, N, N, 0, N, N},
        {"<img id=e align=RIGHT>", false, AlignCode::Right, Px, N, N, 0, N, N},
        {"<img id=e align=absmiddle>", false, 0, N, N, N, 0, N, AlignCode::Middle},
        {"<img id=e align=bogus>", false, 0, N, N, N, 0, N, N},
        {"<img id=e hspace=4>", false, 0, Px, Px, N, 0, N, N},
        {"<img id=e hspace=-5>", false, 0, N, N, N, 0, N, N},
        {"<img id=e width=-10>", false, 0, N, N, N, 0, N, N},
        {"<img id=e width=0>", false, 0, N, N, UnitCode::Number, 0, N, N},
        {"<img id=e width=50%>", false, 0, N, N, UnitCode::Percent, 50, N, N},
        {"<img id=e width=3em>", false, 0, N, N, N, 0, N, N},
        {"<img id=e border=2>", false, 0, N, N, N, 0, Px, N},
        {"<img id=e border=2em>", false, 0, N, N, N, 0, N, N},
    };
    for (const TAttributeCase& c : cases) {
        SCOPED_TRACE(c.Html);
        StyleWithImages((c.Strict ? Strict : QString()) + u"<p>"_s + QString::fromLatin1(c.Html));
        const TSpecifiedStyleData& s = Specified(Img("e"));
        if (c.Float != 0)
            EXPECT_EQ(s.float_, c.Float);
        EXPECT_EQ(s.margin_left.ValueType, c.MarginLeft);
        EXPECT_EQ(s.margin_right.ValueType, c.MarginRight);
        EXPECT_EQ(s.width.ValueType, c.WidthUnit);
        if (c.WidthUnit != N)
            EXPECT_FLOAT_EQ(s.width.Value, c.Width);
        EXPECT_EQ(s.border_top_width.ValueType, c.BorderUnit);
        if (c.VerticalAlign != N)
            EXPECT_EQ(s.vertical_align.ValueType, c.VerticalAlign);
    }
}

TEST_F(ImageElementsTest, ImagesAreAskedForOnceAndShared) {
    // The spaces around src and alt are trimmed, so " pic.gif " and pic.gif are one address. Two
    // requests are expected, not three, because the third tag has no src. Each of the other two
    // asks for itself, and it is the loader that makes them share.
    StyleWithImages(u"<p><img id=a src=\" pic.gif \" alt=\" a picture \"><img id=b src=pic.gif><img id=c>"_s);
    EXPECT_EQ(Images.Requests, (std::vector<QString> {u"pic.gif"_s, u"pic.gif"_s}));
    EXPECT_EQ(Img("a").ImageElement(), Img("b").ImageElement()) << "one image for one address";
    EXPECT_EQ(Img("a").alt(), u"a picture"_s);
    EXPECT_TRUE(Img("a").HasImage());
    EXPECT_EQ(Img("a").ImageWidth(), 200);
    EXPECT_EQ(Img("a").ImageHeight(), 50);
    EXPECT_EQ(Img("c").ImageElement(), nullptr);
    EXPECT_FALSE(Img("c").HasImage());
    // A second style pass asks for nothing more.
    DocStyle->SelectAndCompute();
    EXPECT_EQ(Images.Requests.size(), 2U);
}

TEST_F(ImageElementsTest, GeneratedContentAsksForItsImage) {
    StyleWithImages(u"<style>p::before{content:url(star.png)}</style><p id=p>text"_s);
    ASSERT_EQ(Images.Requests.size(), 1U);
    // Only the end of the address is compared, so the test holds whether or not the address was
    // resolved against a base before the request.
    EXPECT_TRUE(Images.Requests.front().endsWith(u"star.png"_s)) << Images.Requests.front().toStdString();
    // The generated box comes before the text of the paragraph, and the image inside it is an
    // ordinary TIMG_Element. The assertions stop the test before a null pointer is followed.
    const TNode* generated = ById(u"p"_s).firstChild();
    ASSERT_NE(generated, nullptr);
    ASSERT_TRUE(generated->Is_AUTO_TAG());
    const auto* image = dynamic_cast<const TIMG_Element*>(generated->firstChild());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->HasImage());
}

TEST_F(ImageElementsTest, ImagesAreAtomicAndAreasNeverShow) {
    StyleWithImages(u"<p><img id=i><img id=t style=\"display:table-cell\"><img id=n style=\"display:none\">"
                    "<map id=m name=x><area id=a shape=CIRCLE coords=\"1,2,3\" href=h.html nohref>"
                    "<area id=d></map>"_s);
    // An inline image counts as an inline node and as an inline block at once, but not as an
    // inline modifier: it stands in the line as one box.
    const TStyle& inlineImage = *Img("i").Style();
    EXPECT_TRUE(inlineImage.Sp_IsInlineNode);
    EXPECT_TRUE(inlineImage.Sp_IsInLineBlock);
    EXPECT_FALSE(inlineImage.Sp_IsInLineModifier);
    // display:table-cell does not make a cell of an image. It becomes a block, and the cell flag
    // is off in both the Sp_ and the FCo_ set.
    const TStyle& cellImage = *Img("t").Style();
    EXPECT_TRUE(cellImage.Sp_IsBlockNode);
    EXPECT_FALSE(cellImage.Sp_IsTableCell);
    EXPECT_FALSE(cellImage.FCo_IsTableCell);
    EXPECT_TRUE(Img("n").IsIgnored());

    EXPECT_FALSE(ById(u"m"_s).IsIgnored());
    EXPECT_TRUE(ById(u"m"_s).Style()->Sp_IsBlockNode);
    // An AREA is ignored for display, yet its attributes can still be read. The shape CIRCLE,
    // written in capitals, reads as 3, and the AREA without a shape further down reads as 1.
    auto& area = dynamic_cast<TAREA_Element&>(ById(u"a"_s));
    EXPECT_TRUE(area.IsIgnored());
    EXPECT_EQ(area.GetAttrib_SHAPE(), 3);
    EXPECT_EQ(area.GetAttrib_COORDS(), u"1,2,3"_s);
    EXPECT_TRUE(area.GetAttrib_NOHREF());
    EXPECT_EQ(dynamic_cast<TAREA_Element&>(ById(u"d"_s)).GetAttrib_SHAPE(), 1);
}

struct TGeneratedCase {
    const char* Html;
    bool Ignored;
    bool Block;
    bool Inline;
};

// A generated box takes no part without a content value, and its display fits its element.
TEST_F(ImageElementsTest, GeneratedBoxesFitTheirElement) {
    // On the paragraph, table and list-item turn into a block, and inline-block sets neither the
    // block nor the inline flag, hence its three false values. On the SPAN, block and table-cell
    // both turn into inline. The first row has a rule but no content, so its box exists and is
    // ignored.
    const std::vector<TGeneratedCase> cases {
        {"<style>#e::before{color:red}</style><p id=e>x", true, false, false},
        {"<style>#e::before{content:'a';display:table}</style><p id=e>x", false, true, false},
        {"<style>#e::before{content:'a';display:list-item}</style><p id=e>x", false, true, false},
        {"<style>#e::before{content:'a'}</style><p id=e>x", false, false, true},
        {"<style>#e::before{content:'a';display:inline-block}</style><p id=e>x", false, false, false},
        {"<style>#e::after{content:'a';display:block}</style><p><span id=e>x</span>", false, false, true},
        {"<style>#e::after{content:'a';display:table-cell}</style><p><span id=e>x</span>", false, false,
         true},
    };
    for (const TGeneratedCase& c : cases) {
        SCOPED_TRACE(c.Html);
        StyleWithImages(QString::fromLatin1(c.Html));
        const TElement& element = ById(u"e"_s);
        // A ::before box is the first child and an ::after box the last, so the last child is
        // taken when the first is not generated. The assertion on Is_AUTO_TAG catches a page where
        // neither is.
        const TNode* generated = element.firstChild() != nullptr && element.firstChild()->Is_AUTO_TAG()
                                     ? element.firstChild()
                                     : element.lastChild();
        ASSERT_NE(generated, nullptr);
        ASSERT_TRUE(generated->Is_AUTO_TAG());
        const auto& box = dynamic_cast<const TNodeExt&>(*generated);
        EXPECT_EQ(box.IsIgnored(), c.Ignored);
        EXPECT_EQ(box.Style()->Sp_IsBlockNode, c.Block);
        EXPECT_EQ(box.Style()->Sp_IsInlineNode, c.Inline);
        EXPECT_FALSE(box.Style()->Sp_IsTableElement);
        EXPECT_FALSE(box.Style()->Sp_IsTable);
        EXPECT_FALSE(box.Style()->Sp_IsListItem);
    }
}

// An image whose size its address names ("120x30.png"), there once it has arrived; one of no
// size is a broken one.
class TSizedImage final : public TImageResource {
public:
    TSizedImage(uint32_t aID, int32_t aWidth, int32_t aHeight) : FID(aID), FWidth(aWidth), FHeight(aHeight) {}
    [[nodiscard]] uint32_t ImageID() const override { return FID; }
    // The size and frame index depend on this answer, so an image that has not arrived and one of
    // size 0 by 0 look the same to the page: no width, no height and frame index -1.
    [[nodiscard]] bool HasImage() const override { return Arrived && FWidth > 0 && FHeight > 0; }
    [[nodiscard]] int32_t ImageWidth() const override { return HasImage() ? FWidth : 0; }
    [[nodiscard]] int32_t ImageHeight() const override { return HasImage() ? FHeight : 0; }
    [[nodiscard]] bool IsAnimated() const override { return false; }
    [[nodiscard]] int32_t FrameIndexAt(int64_t) const override { return HasImage() ? 0 : -1; }
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t) const override { return nullptr; }
    [[nodiscard]] QString GetInfoString() const override { return {}; }
    bool Arrived = true;

private:
    uint32_t FID;
    int32_t FWidth;
    int32_t FHeight;
};

class TSizedLoader final : public TImageLoader {
public:
    [[nodiscard]] TImageResource* LoadImage(const QString& aURI, bool, bool) override {
        auto& image = FImages[aURI];
        if (image == nullptr) {
            // The part before the first dot is split at the x: 200x50.1.png gives 200 and 50, and
            // the .1 only makes the address a different one. Text that is no number gives 0, and
            // so a broken image. The address has to arrive as written in src, since a folder in
            // front would spoil the first number.
            const QStringList size = aURI.section(u'.', 0, 0).split(u'x');
            image = std::make_unique<TSizedImage>(static_cast<uint32_t>(FImages.size()),
                                                  size.value(0).toInt(), size.value(1).toInt());
            // Applies to a new image only. An address already in the map keeps its state, whatever
            // ArriveAtOnce says by then.
            image->Arrived = ArriveAtOnce;
        }
        return image.get();
    }
    // Changes the flags and tells nobody. The page takes notice when the test calls ImagesArrived
    // afterwards.
    void ArriveAll() {
        for (auto& [address, image] : FImages)
            image->Arrived = true;
    }
    bool ArriveAtOnce = true;

private:
    std::map<QString, std::unique_ptr<TSizedImage>> FImages;
};

class ImageLayoutTest : public ControlPageFixture {
protected:
    // Set in the constructor, so that the loader is in place before the first Lay. Every test has
    // its own fixture object, but the cases of one loop share the loader and its images.
    ImageLayoutTest() { Images = &Loader; }
    TSizedLoader Loader;
};

struct TSizeCase {
    const char* Html;
    const char* Box; // "x y width height" of the border box of #i
};

// The fake font: every glyph 8 px wide, lines 18 px high.
TEST_F(ImageLayoutTest, ImagesTakeTheirSizeFromAttributesStyleOrTheImage) {
    // With one dimension given, the other follows the 4 to 1 ratio of the image: width=100 gives a
    // height of 25, height=100 a width of 400, and the max-width and min-height rows scale in the
    // same way. width=50% gives 400, so the page is 800 wide, which also puts the right-aligned
    // image at 800 - 200 = 600. border=2 adds 4 in each direction.
    const std::vector<TSizeCase> cases {
        {"<img id=i src=200x50.png>", "0 0 200 50"},
        {"<img id=i src=200x50.png width=100>", "0 0 100 25"},
        {"<img id=i src=200x50.png height=100>", "0 0 400 100"},
        {"<img id=i src=200x50.png width=50 height=10>", "0 0 50 10"},
        {"<img id=i src=200x50.png width=50%>", "0 0 400 100"},
        {"<img id=i src=200x50.png style='max-width:100px'>", "0 0 100 25"},
        {"<img id=i src=200x50.png style='min-height:100px'>", "0 0 400 100"},
        {"<img id=i src=200x50.png border=2>", "0 0 204 54"},
        {"<img id=i src=200x50.png style='display:block'>", "0 0 200 50"},
        {"<img id=i src=200x50.png align=right>", "600 0 200 50"},
        {"<img id=i src=200x50.png style='position:absolute;left:10px;top:5px'>", "10 5 200 50"},
        {"<img id=i alt=abc>", "0 0 26 20"},
        {"<img id=i alt=abc width=40>", "0 0 40 20"},
        {"<img id=i src=200x50.png alt=abc>", "0 0 200 50"},
        {"<img id=i src=0x0.png alt=abc>", "0 0 26 20"},
    };
    // The rows with alternative text: abc is 3 * 8 = 24 wide and 18 high, and 2 more in each
    // direction make 26 by 20. The text gives the size only while there is no usable image, so
    // 200x50.png wins over it and the broken 0x0.png does not.
    for (const TSizeCase& c : cases) {
        SCOPED_TRACE(c.Html);
        Lay(QString::fromLatin1(c.Html));
        EXPECT_EQ(Box(u"i"_s), QString::fromLatin1(c.Box));
    }
}

TEST_F(ImageLayoutTest, AnImageWidensItsTableColumnToItsOwnWidth) {
    // The table asks for 10 px, and with spacing and padding at 0 nothing but the image is left to
    // widen it to 200.
    Lay(u"<table id=t style='width:10px;border-spacing:0'><tr><td id=c style='padding:0'>"
        "<img id=a src=200x50.png></table>"_s);
    EXPECT_EQ(Box(u"t"_s), u"0 0 200 50"_s) << "the image's width is the column's minimum";
}

TEST_F(ImageLayoutTest, AnArrivingImageLaysThePageOutOnceWhenItSizesItsElement) {
    Loader.ArriveAtOnce = false;
    // Image i has no size of its own, so its arrival changes the layout. Image f names both
    // dimensions and would not call for a new layout by itself.
    Lay(u"<p id=p style='margin:0'><img id=i src=200x50.png alt=abc><span id=s>x</span>"
        "<img id=f src=30x30.png width=30 height=30></p><div id=d style='height:5px'></div>"_s);
    EXPECT_EQ(Box(u"i"_s), u"0 0 26 20"_s) << "the alternative text while there is no image";
    Loader.ArriveAll();
    EXPECT_TRUE(ImagesArrived());
    EXPECT_EQ(Box(u"i"_s), u"0 0 200 50"_s);
    EXPECT_EQ(Box(u"s"_s).section(u' ', 0, 0), u"200"_s) << "what follows moves aside";
    const QStringList paragraph = Box(u"p"_s).split(u' ');
    // At least 50 and not exactly 50, because the line may need more height than the image in it.
    EXPECT_GE(paragraph.value(3).toFloat(), 50) << "the paragraph holds the image";
    EXPECT_EQ(Box(u"d"_s).section(u' ', 1, 1).toFloat(),
              paragraph.value(1).toFloat() + paragraph.value(3).toFloat())
        << "what follows moves below";
    EXPECT_FALSE(ImagesArrived()) << "an image is laid out once";
}

TEST_F(ImageLayoutTest, AnImageOfGivenSizeOnlyRepaints) {
    Loader.ArriveAtOnce = false;
    // The attributes differ from the 30 by 30 image on purpose: a height of 20 after the arrival
    // shows that they stand.
    Lay(u"<img id=f src=30x30.png width=30 height=20>"_s);
    Loader.ArriveAll();
    EXPECT_FALSE(ImagesArrived());
    EXPECT_EQ(Box(u"f"_s), u"0 0 30 20"_s);
}

// An image input is sized by its alternative text until its image arrives; then the page is laid
// out again when the image gives the input a size, and only repainted when the page gave both.
// Its border box has the input's 1 px of padding left and right.
TEST_F(ImageLayoutTest, AnImageInputTakesItsImagesSizeWhenItArrives) {
    // Worked through: the alternative text takes 26, and 2 of padding make 28. After the arrival
    // 200 + 2 gives 202 by 50. With width=100 the height is 100 / 4 = 25. With a height of 10 the
    // width is 40 + 2 = 42. With max-width:80px the box is 80 + 2 by 20, while the text before it
    // was too narrow to reach the limit.
    const struct {
        const char* Input;
        const char* Before; // "x y width height" of the input's border box
        const char* After;
        bool LaidOutAgain;
    } cases[] = {
        {"<input id=i type=image src=200x50.1.png alt=abc>", "0 0 28 20", "0 0 202 50", true},
        {"<input id=i type=image src=200x50.2.png alt=abc width=100>", "0 0 102 20", "0 0 102 25", true},
        {"<input id=i type=image src=200x50.3.png alt=abc style='height:10px'>", "0 0 28 10", "0 0 42 10",
         true},
        {"<input id=i type=image src=200x50.4.png alt=abc style='max-width:80px'>", "0 0 28 20", "0 0 82 20",
         true},
        {"<input id=i type=image src=200x50.5.png alt=abc width=30 height=20>", "0 0 32 20", "0 0 32 20",
         false},
    };
    // Each case has an address of its own, whose image has not arrived yet.
    Loader.ArriveAtOnce = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Input);
        Lay(QString::fromLatin1(c.Input) + u"<span id=s>x</span>"_s);
        EXPECT_EQ(Box(u"i"_s), QString::fromLatin1(c.Before));
        // Also marks the images of earlier cases, so a row that reused an address would find its
        // image there at the first layout and its Before value would not hold.
        Loader.ArriveAll();
        EXPECT_EQ(ImagesArrived(), c.LaidOutAgain);
        EXPECT_EQ(Box(u"i"_s), QString::fromLatin1(c.After));
        // The third number of the expected box is its width. The input starts at x 0, so that is
        // also where the span must start, 202 in the first row.
        EXPECT_EQ(Box(u"s"_s).section(u' ', 0, 0), QString::fromLatin1(c.After).section(u' ', 2, 2))
            << "what follows stands beside the input";
        EXPECT_FALSE(ImagesArrived()) << "the image is laid out once";
    }
}

TEST(NonTableDisplay, TableDisplaysCountAsBlock) {
    struct TCase {
        uint8_t Display;
        uint8_t Result;
    };
    // 1, 2, 3, 12 and 18 come back unchanged; 4, 10, 11 and 16 become 1, and 17 becomes 12. Plain
    // numbers are used, so renumbering the codes shows up here. The cast to int makes a failure
    // print a number, since a uint8_t would be printed as a character.
    for (const TCase c : {TCase {1, 1}, TCase {2, 2}, TCase {3, 3}, TCase {4, 1}, TCase {10, 1},
                          TCase {11, 1}, TCase {12, 12}, TCase {16, 1}, TCase {17, 12}, TCase {18, 18}})
        EXPECT_EQ(NonTableDisplay(c.Display), c.Result) << int(c.Display);
}

} // namespace
