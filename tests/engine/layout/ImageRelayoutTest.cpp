// An image that arrives after the first layout: the page laid out again, alone the block that holds
// the image where that suffices, must give every box and text piece a fresh layout of the page with
// the image already there gives.
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "BoxDump.h"
#include "core/images/ImageResource.h"
#include "engine/layout/LayoutPipeline.h"

using namespace Qt::StringLiterals;

namespace {

// An image whose size its address names ("120x30.png"), there once the loader says so.
class TArrivingImage final : public TImageResource {
public:
    TArrivingImage(const std::set<QString>& aArrived, const QString& aName, int32_t aWidth, int32_t aHeight)
        : FArrived(aArrived), FName(aName), FWidth(aWidth), FHeight(aHeight) {}
    [[nodiscard]] uint32_t ImageID() const override { return 1; }
    [[nodiscard]] bool HasImage() const override { return FArrived.contains(FName); }
    [[nodiscard]] int32_t ImageWidth() const override { return HasImage() ? FWidth : 0; }
    [[nodiscard]] int32_t ImageHeight() const override { return HasImage() ? FHeight : 0; }
    [[nodiscard]] bool IsAnimated() const override { return false; }
    [[nodiscard]] int32_t FrameIndexAt(int64_t) const override { return HasImage() ? 0 : -1; }
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t) const override { return nullptr; }
    [[nodiscard]] QString GetInfoString() const override { return {}; }

private:
    const std::set<QString>& FArrived;
    QString FName;
    int32_t FWidth;
    int32_t FHeight;
};

// The images by their file names; those in Arrived are there.
class TArrivingImages final : public TImageLoader {
public:
    explicit TArrivingImages(std::set<QString> aArrived = {}) : Arrived(std::move(aArrived)) {}
    [[nodiscard]] TImageResource* LoadImage(const QString& aURI, bool, bool) override {
        const QString file = aURI.section(u'/', -1);
        auto& image = FImages[file];
        if (image == nullptr) {
            const QString name = file.section(u'.', 0, 0);
            image = std::make_unique<TArrivingImage>(Arrived, file, name.section(u'x', 0, 0).toInt(),
                                                     name.section(u'x', 1, 1).toInt());
        }
        return image.get();
    }
    // The file names of the images that are there.
    std::set<QString> Arrived;

private:
    std::map<QString, std::unique_ptr<TArrivingImage>> FImages;
};

// The images arrive: the page is laid out again as a document does.
TImageRelayout Arrive(TBoxDump& aDump, TArrivingImages& aImages, const std::set<QString>& aFiles) {
    aImages.Arrived.insert(aFiles.begin(), aFiles.end());
    const TImageRelayout relayout = aDump.Pipeline().PrepareImageRelayout();
    if (relayout == TImageRelayout::Layout)
        aDump.Pipeline().Layout();
    aDump.Pipeline().ImagesProcessed();
    return relayout;
}

QString Dump(const TBoxDump& aDump) {
    return (aDump.Lines() + aDump.TextLines()).join(u'\n');
}

// Text long enough to wrap at the viewport's 400 px in the fake font's 8 px a glyph.
const QString Words = u"words that wrap over more than one line of the narrow viewport used here"_s;

TEST(ImageRelayout, ArrivalGivesTheBoxesOfAFreshLayout) {
    enum class TExpect { Repaint, Alone, Whole };
    struct TCase {
        const char* Name;
        QString Page;
        TExpect Expect;
    };
    const QString strict = u"<!DOCTYPE html><html><body>"_s;
    const QString after = u"<p>"_s + Words + u"</p><div style='float:left;width:50px'>f</div><p>"_s + Words +
                          u"</p><span style='display:inline-block;width:60px'>ib</span><table><tr><td>c</td>"
                          u"</tr></table><p>"_s +
                          Words + u"</p>"_s;
    const TCase cases[] = {
        {"an image without a size in a line",
         strict + u"<p>"_s + Words + u" <img src=120x90.png> "_s + Words + u"</p>"_s + after, TExpect::Alone},
        {"an image in the first block, bold text beside it",
         strict + u"<p><img src=30x50.png> <b>bold</b> "_s + Words + u"</p>"_s + after, TExpect::Alone},
        {"an image in a block nested in blocks with edges",
         strict + u"<div style='padding:3px;border:2px solid'><div style='margin:7px'><p>"_s + Words +
             u"<img src=40x100.png></p><p>"_s + Words + u"</p></div><p>below</p></div>"_s + after,
         TExpect::Alone},
        {"an image in the last block of the page",
         strict + u"<p>"_s + Words + u"</p><p>"_s + Words + u"<img src=20x70.png></p>"_s, TExpect::Alone},
        {"an image straight in the body, text and a paragraph after it",
         strict + Words + u"<img src=50x60.png> "_s + Words + u"<p>"_s + Words + u"</p>"_s, TExpect::Alone},
        {"an image straight in a body that holds a float and a table",
         strict + Words + u"<img src=50x60.png>"_s + after, TExpect::Whole},
        {"an image in a link, text and a block after the paragraph in its parent",
         strict + u"<div><p>"_s + Words + u"<a href=x><img src=50x60.png></a></p>loose "_s + Words +
             u"<p>"_s + Words + u"</p></div>"_s + after,
         TExpect::Alone},
        {"an image that lowers a line in the middle of its paragraph",
         strict + u"<p>"_s + Words + u" "_s + Words + u"<img src=8x40.png style='vertical-align:top'> "_s +
             Words + u"</p>"_s + after,
         TExpect::Alone},
        {"an image wider than the viewport",
         strict + u"<p>"_s + Words + u"<img src=500x20.png></p>"_s + after, TExpect::Alone},
        {"an image in a paragraph between margins that collapse",
         strict +
             u"<div style='margin:20px 0'><p style='margin:30px 0'><img src=10x20.png></p></div>"
             u"<p style='margin-top:40px'>"_s +
             Words + u"</p>"_s + after,
         TExpect::Alone},
        {"an image whose width is given, not its height",
         strict + u"<p>"_s + Words + u"<img src=120x90.png width=60></p>"_s + after, TExpect::Alone},
        {"an image with both sizes in its attributes",
         strict + u"<p>"_s + Words + u"<img src=120x90.png width=60 height=45></p>"_s + after,
         TExpect::Repaint},
        {"an image with both sizes in its style",
         strict + u"<p>"_s + Words + u"<img src=120x90.png style='width:6em;height:20px'></p>"_s + after,
         TExpect::Repaint},
        {"an image in a float",
         strict + u"<div style='float:left'><img src=120x90.png></div><p>"_s + Words + u"</p>"_s + after,
         TExpect::Whole},
        {"an image in a box that shrinks to fit",
         strict + u"<span style='display:inline-block'><img src=120x90.png></span><p>"_s + Words + u"</p>"_s +
             after,
         TExpect::Whole},
        {"an image beside a float that came before it",
         strict + u"<div style='float:right;width:80px;height:200px'></div><p>"_s + Words +
             u"<img src=120x90.png></p>"_s + after,
         TExpect::Whole},
        {"an image in a block of fixed height",
         strict + u"<div style='height:60px'><p>"_s + Words + u"<img src=120x90.png></p></div>"_s + after,
         TExpect::Whole},
        {"an image on a page in quirks mode",
         u"<html><body><p>"_s + Words + u"<img src=120x90.png></p>"_s + after, TExpect::Whole},
        {"an image in a table cell",
         strict + u"<table><tr><td><img src=120x30.png></td><td>"_s + Words + u"</td></tr></table>"_s + after,
         TExpect::Whole},
        {"two images in two blocks",
         strict + u"<p><img src=10x40.png></p><p><img src=10x30.png></p>"_s + after, TExpect::Whole},
    };
    for (const TCase& c : cases) {
        TArrivingImages images;
        TBoxDump dump(c.Page, 400, 300, 0, true, &images);
        const int64_t full = dump.Pipeline().LaidOutElements();
        std::set<QString> files;
        for (qsizetype at = c.Page.indexOf(u"src="_s); at >= 0; at = c.Page.indexOf(u"src="_s, at + 1))
            files.insert(c.Page.mid(at + 4, c.Page.indexOf(u".png"_s, at) + 4 - at - 4));
        const TImageRelayout relayout = Arrive(dump, images, files);

        TArrivingImages there(files);
        const TBoxDump fresh(c.Page, 400, 300, 0, true, &there);
        EXPECT_EQ(Dump(dump).toStdString(), Dump(fresh).toStdString()) << c.Name;
        switch (c.Expect) {
        case TExpect::Repaint:
            EXPECT_EQ(relayout, TImageRelayout::Repaint) << c.Name;
            break;
        case TExpect::Alone:
            // The block, the image and what the block holds beside it.
            EXPECT_EQ(relayout, TImageRelayout::LaidOut) << c.Name;
            EXPECT_LE(dump.Pipeline().LaidOutElements(), 3) << c.Name;
            EXPECT_GT(full, 3) << c.Name;
            break;
        case TExpect::Whole:
            EXPECT_EQ(relayout, TImageRelayout::Layout) << c.Name;
            break;
        }
    }
}

} // namespace

namespace {

// Images of several blocks arrive one after another, each block laid out alone in turn: every
// block after the first relies on what the moves before it left.
TEST(ImageRelayout, ImagesArrivingOneByOneEachLayOutTheirBlock) {
    const QString page = u"<!DOCTYPE html><body><p>"_s + Words + u"<img src=300x40.png></p><div><p>"_s +
                         Words + u"<img src=250x20.png> "_s + Words + u"</p></div><p>"_s + Words +
                         u"<img src=10x90.png></p><p>"_s + Words + u"</p>"_s;
    TArrivingImages images;
    TBoxDump dump(page, 400, 300, 0, true, &images);
    std::set<QString> there;
    for (const QString& file : {u"250x20.png"_s, u"300x40.png"_s, u"10x90.png"_s}) {
        SCOPED_TRACE(file.toStdString());
        there.insert(file);
        EXPECT_EQ(Arrive(dump, images, {file}), TImageRelayout::LaidOut);
        EXPECT_LE(dump.Pipeline().LaidOutElements(), 2);
        TArrivingImages freshImages(there);
        const TBoxDump fresh(page, 400, 300, 0, true, &freshImages);
        EXPECT_EQ(Dump(dump).toStdString(), Dump(fresh).toStdString());
    }
}

} // namespace

namespace {

// A resize that kept the layout of a column of a fixed width, then an image arrives: in the column
// or after it, the boxes are those of a fresh layout at the new width with the image there.
TEST(ImageRelayout, AnImageArrivesAfterAResizeThatKeptAColumn) {
    const QString column =
        u"<!DOCTYPE html><body style='margin:0'><div id=c style='width:300px;margin:0 auto'><p>"_s + Words +
        u"</p><p>"_s + Words + u"%1</p></div><p>"_s + Words + u"%2</p><p>"_s + Words + u"</p>"_s;
    struct TCase {
        const char* Name;
        QString Page;
        TImageRelayout Relayout;
    };
    const TCase cases[] = {
        {"an image in the kept column", column.arg(u"<img src=120x30.png>"_s, QString()),
         TImageRelayout::Layout},
        {"an image after the column", column.arg(QString(), u"<img src=120x30.png>"_s),
         TImageRelayout::LaidOut},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TArrivingImages images;
        TBoxDump dump(c.Page, 400, 300, 0, true, &images);
        const int64_t full = dump.Pipeline().LaidOutElements();
        dump.Resize(350, 300);
        ASSERT_LT(dump.Pipeline().LaidOutElements(), full) << "the column keeps its layout";
        EXPECT_EQ(Arrive(dump, images, {u"120x30.png"_s}), c.Relayout);
        TArrivingImages there({u"120x30.png"_s});
        const TBoxDump fresh(c.Page, 350, 300, 0, true, &there);
        EXPECT_EQ(Dump(dump).toStdString(), Dump(fresh).toStdString());
    }
}

} // namespace

namespace {

// A list-style image that arrives after the markers were measured: an inside marker as wide as the
// image pushes its line's text, as a layout with the image there from the start has it; an
// outside one only paints beside the text.
TEST(ImageRelayout, ALateMarkerImageIsLaidOutAsIfItHadBeenThere) {
    const QString list =
        u"<!DOCTYPE html><body><ul style='list-style-position:%1;list-style-image:url(60x20.png)'>"
        u"<li>"_s +
        Words + u"</li><li>short</li></ul><p>"_s + Words + u"</p>"_s;
    struct TCase {
        const char* Name;
        QString Position;
        TImageRelayout Relayout;
    };
    const TCase cases[] = {
        {"inside", u"inside"_s, TImageRelayout::Layout},
        {"outside", u"outside"_s, TImageRelayout::Repaint},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString page = list.arg(c.Position);
        TArrivingImages images;
        TBoxDump dump(page, 400, 300, 0, true, &images);
        EXPECT_EQ(Arrive(dump, images, {u"60x20.png"_s}), c.Relayout);
        TArrivingImages there({u"60x20.png"_s});
        const TBoxDump fresh(page, 400, 300, 0, true, &there);
        EXPECT_EQ(Dump(dump).toStdString(), Dump(fresh).toStdString());
    }
}

} // namespace
