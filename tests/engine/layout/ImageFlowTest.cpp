// Images in the flow of text, laid out end to end with the fake font: their boxes and the lines
// and blocks around them.
#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "BoxDump.h"
#include "core/images/ImageResource.h"

using namespace Qt::StringLiterals;

namespace {

// An image whose size its address names ("120x30.png").
class TNamedSizeImage final : public TImageResource {
public:
    TNamedSizeImage(int32_t aWidth, int32_t aHeight) : FWidth(aWidth), FHeight(aHeight) {}
    [[nodiscard]] uint32_t ImageID() const override { return 1; }
    [[nodiscard]] bool HasImage() const override { return true; }
    [[nodiscard]] int32_t ImageWidth() const override { return FWidth; }
    [[nodiscard]] int32_t ImageHeight() const override { return FHeight; }
    [[nodiscard]] bool IsAnimated() const override { return false; }
    [[nodiscard]] int32_t FrameIndexAt(int64_t) const override { return 0; }
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t) const override { return nullptr; }
    [[nodiscard]] QString GetInfoString() const override { return {}; }

private:
    int32_t FWidth;
    int32_t FHeight;
};

class TNamedSizeImages final : public TImageLoader {
public:
    [[nodiscard]] TImageResource* LoadImage(const QString& aURI, bool, bool) override {
        auto& image = FImages[aURI];
        if (image == nullptr) {
            const QString name = aURI.section(u'/', -1).section(u'.', 0, 0);
            image = std::make_unique<TNamedSizeImage>(name.section(u'x', 0, 0).toInt(),
                                                      name.section(u'x', 1, 1).toInt());
        }
        return image.get();
    }

private:
    std::map<QString, std::unique_ptr<TNamedSizeImage>> FImages;
};

// The pages have no document type: a line of images only keeps no room below their baseline.
TEST(ImageFlow, ImagesOnLinesHoldTheirBlocksOpen) {
    struct TCase {
        const char* Name;
        QString Body;
        QString Boxes; // of the elements with an id
    };
    const TCase cases[] = {
        {"an image alone in a paragraph",
         u"<p id=p style='margin:0'><img id=i src=300x120.png></p><div id=d></div>"_s,
         u"p#p 0 0 800 120; img#i 0 0 300 120; div#d 0 120 800 0"_s},
        {"two images on a line",
         u"<p id=p style='margin:0'><img id=a src=30x10.png><img id=b src=20x40.png></p>"_s,
         u"p#p 0 0 800 40; img#a 0 30 30 10; img#b 30 0 20 40"_s},
    };
    for (const TCase& c : cases) {
        TNamedSizeImages images;
        const TBoxDump dump(u"<body style='margin:0'>"_s + c.Body, 800, 600, 0, true, &images);
        EXPECT_EQ(dump.IdLines().join(u"; "_s).toStdString(), c.Boxes.toStdString()) << c.Name;
    }
}

} // namespace
