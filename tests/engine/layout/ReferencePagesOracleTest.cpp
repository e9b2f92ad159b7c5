// Real pages nobody here wrote (see ReferencePages.h), laid out by the own engine through the box
// dump's pipeline and by Chromium in a view 800 or 1200 wide, both in the fake font's metrics: per
// page, the share of block-level boxes whose border boxes agree within 2 pixels, printed as a
// table. The own engine decodes the pages' images with the program's decoders. An element of a
// block tag that a sheet makes in-line is no block box and is not counted. The boxes of both are
// drawn side by side into the build folder ("screenshots/reference-<page>.png": the own engine's
// left, a box that disagrees in red). Each page must keep at least the share it reaches now, less
// three points.

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "BoxDump.h"
#include "ChromiumBoxes.h"
#include "FakeFont.h"
#include "ReferencePages.h"
#include "core/images/ImageDecoder.h"
#include "core/images/ImageResource.h"
#include "engine/dom/Style.h"
#include "engine/parser/Element.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// A picture the own engine decoded from a data address.
class TDecodedPicture final : public TImageResource {
public:
    explicit TDecodedPicture(TDecodedImage aImage) : FImage(std::move(aImage)) {}
    [[nodiscard]] uint32_t ImageID() const override { return 1; }
    [[nodiscard]] bool HasImage() const override { return !FImage.Frames.empty(); }
    [[nodiscard]] int32_t ImageWidth() const override { return FImage.Width; }
    [[nodiscard]] int32_t ImageHeight() const override { return FImage.Height; }
    [[nodiscard]] bool IsAnimated() const override { return false; }
    [[nodiscard]] int32_t FrameIndexAt(int64_t) const override { return HasImage() ? 0 : -1; }
    [[nodiscard]] std::shared_ptr<const TImageFrame> FrameAt(int64_t) const override {
        return HasImage() ? FImage.Frames.front() : nullptr;
    }
    [[nodiscard]] QString GetInfoString() const override { return u"decoded"_s; }

private:
    TDecodedImage FImage;
};

// The page's images, decoded from their data addresses by the program's own decoders.
class TInlineImages final : public TImageLoader {
public:
    [[nodiscard]] TImageResource* LoadImage(const QString& aURI, bool, bool) override {
        std::unique_ptr<TDecodedPicture>& picture = FPictures[aURI];
        if (picture == nullptr) {
            const qsizetype comma = aURI.indexOf(u',');
            if (!aURI.startsWith(u"data:"_s) || comma < 0)
                return nullptr;
            const QByteArray bytes = QByteArray::fromBase64(aURI.mid(comma + 1).toLatin1());
            const TImageFileType type =
                aURI.startsWith(u"data:image/svg+xml"_s) ? TImageFileType::SVG : TImageFileType::PNG;
            TDecodedImage decoded;
            if (!DecodeImage(bytes, type, {}, decoded))
                return nullptr;
            picture = std::make_unique<TDecodedPicture>(std::move(decoded));
        }
        return picture.get();
    }

private:
    std::map<QString, std::unique_ptr<TDecodedPicture>> FPictures;
};

bool InLine(const TElement& aElement) {
    return aElement.Style() != nullptr && aElement.Style()->FCo_IsInLineModifier;
}

TEST(ReferencePagesOracleTest, BlockBoxesOfRealManualsAgainstChromium) {
    using namespace ReferencePages;
    const QString fontFace = TChromiumBoxes::FakeFontFace();
    ASSERT_FALSE(fontFace.isEmpty()) << TestPath(FAKE_FONT_FILE).toStdString();
    QStringList texts;
    for (const TPage& page : Pages()) {
        const QString path = u"/usr/share/doc/"_s + QString::fromLatin1(page.Path);
        texts << PreparedPage(path, fontFace, u"F"_s);
        ASSERT_FALSE(texts.constLast().isEmpty())
            << path.toStdString() << " (scripts/install-deps.sh installs the manuals)";
    }
    QList<QStringList> chromium;
    QString error;
    // The fake measurer's character width: its advance, wider than its x width.
    ASSERT_TRUE(ChromiumBoxesOfPages(texts, u"s => s / 2"_s, chromium, error)) << error.toStdString();

    PrintHead();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TPage& page = Pages()[static_cast<std::size_t>(i)];
        SCOPED_TRACE(page.Path);
        // The own engine reads the page without the font face: the fake font measures its text.
        QString own = texts[i];
        own.remove(fontFace);
        TFakeFont font(true);
        TInlineImages images;
        // Chromium's view keeps the room of its vertical bar on a tall page: the same room.
        const TBoxDump dump(own, ViewportWidth(chromium[i], page.ViewWidth), 600, 0, true, &images, &font,
                            static_cast<float>(page.ViewWidth));
        int blocks = 0;
        const int percent = Compare(
            QFileInfo(QString::fromLatin1(page.Path)).completeBaseName(), u"reference"_s, page.ViewWidth,
            BoxesById(dump.IdLines()), BoxesById(chromium[i]),
            [&](const QString& aId) { return InLine(dump.ById(aId)); }, blocks);
        // Vim's help pages are one preformatted block below a heading and a rule.
        EXPECT_GT(blocks, QByteArray(page.Path).startsWith("vim/") ? 3 : 10) << "a real page has blocks";
        EXPECT_GE(percent, page.MinPercent);
    }
}

} // namespace
