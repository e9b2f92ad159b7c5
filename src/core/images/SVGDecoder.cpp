#include "core/images/SVGDecoder.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace {

// The picture's default size when the document gives neither a size nor a view box.
constexpr int DefaultWidth = 300;
constexpr int DefaultHeight = 150;

// What the decoder needs to know of a document before Qt Svg reads it.
struct TSvgScan {
    // Every link stays inside the document: references to its own elements ("#id") and inline
    // data only. Qt Svg would otherwise read the file an IMAGE element names.
    bool SelfContained = true;
    // The root gives a width and a height, or a view box.
    bool Sized = false;
};

TSvgScan Scan(const QByteArray& aData) {
    TSvgScan scan;
    QXmlStreamReader reader(aData);
    bool root = true;
    while (!reader.atEnd() && scan.SelfContained) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (root)
            scan.Sized = (attributes.hasAttribute(QStringLiteral("width")) &&
                          attributes.hasAttribute(QStringLiteral("height"))) ||
                         attributes.hasAttribute(QStringLiteral("viewBox"));
        root = false;
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (attribute.name() != u"href")
                continue;
            const QStringView value = attribute.value().trimmed();
            if (!value.isEmpty() && !value.startsWith(u'#') &&
                !value.startsWith(u"data:", Qt::CaseInsensitive))
                scan.SelfContained = false;
        }
    }
    scan.SelfContained = scan.SelfContained && !reader.hasError();
    return scan;
}

} // namespace

bool DecodeSVG(const QByteArray& aData, const TImageLimits& aLimits, TDecodedImage& aImage) {
    aImage = {};
    aImage.FileType = TImageFileType::SVG;
    if (aData.isEmpty())
        return false;
    const TSvgScan scan = Scan(aData);
    if (!scan.SelfContained)
        return false;
    QSvgRenderer renderer(aData);
    if (!renderer.isValid())
        return false;
    QSize size = renderer.defaultSize();
    if (!scan.Sized) {
        // Drawn as it is, in the default box.
        size = QSize(DefaultWidth, DefaultHeight);
        renderer.setViewBox(QRect(QPoint(0, 0), size));
    }
    if (size.isEmpty() || int64_t {size.width()} * size.height() > aLimits.MaxPixels)
        return false;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return false;
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        renderer.render(&painter);
    }
    auto frame = std::make_shared<TImageFrame>();
    if (!frame->LoadFromImage(picture))
        return false;
    aImage.Width = frame->Width();
    aImage.Height = frame->Height();
    aImage.Frames.push_back(std::move(frame));
    aImage.FrameDelays.push_back(0);
    return aImage.Width > 0 && aImage.Height > 0;
}
