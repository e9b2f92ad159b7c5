#include "core/images/ImageFileType.h"

#include <array>

namespace {
bool BytesAt(const QByteArray& aHead, qsizetype aStart, QByteArrayView aBytes) {
    return aHead.size() >= aStart + aBytes.size() &&
           QByteArrayView(aHead).sliced(aStart, aBytes.size()) == aBytes;
}

TImageFileType ByBytes(const QByteArray& aHead) {
    if (BytesAt(aHead, 0, "GIF"))
        return TImageFileType::GIF;
    if (BytesAt(aHead, 1, "PNG"))
        return TImageFileType::PNG;
    if (BytesAt(aHead, 0, "\xFF\xD8\xFF") || BytesAt(aHead, 6, QByteArrayView("JFIF\0", 5)) ||
        BytesAt(aHead, 6, QByteArrayView("Exif\0\0", 6)))
        return TImageFileType::JPEG;
    if (BytesAt(aHead, 0, "BM"))
        return TImageFileType::BMP;
    if (BytesAt(aHead, 0, "RIFF") && BytesAt(aHead, 8, "WEBP"))
        return TImageFileType::WebP;
    if (BytesAt(aHead, 0, QByteArrayView("\0\0\1\0", 4)))
        return TImageFileType::ICO;
    if (aHead.trimmed().startsWith("<svg"))
        return TImageFileType::SVG;
    return TImageFileType::Unknown;
}

TImageFileType ByContentType(const TImageContentType& aType) {
    if (aType.JPEG)
        return TImageFileType::JPEG;
    if (aType.PNG)
        return TImageFileType::PNG;
    if (aType.BMP)
        return TImageFileType::BMP;
    if (aType.ICO)
        return TImageFileType::ICO;
    if (aType.GIF)
        return TImageFileType::GIF;
    if (aType.WebP)
        return TImageFileType::WebP;
    if (aType.SVG)
        return TImageFileType::SVG;
    return TImageFileType::Unknown;
}

TImageFileType ByExtension(const QString& aFileName) {
    const qsizetype dot = aFileName.lastIndexOf(u'.');
    if (dot < 0)
        return TImageFileType::Unknown;
    const QString extension = aFileName.mid(dot).toLower();
    struct TByName {
        const char16_t* Extension;
        TImageFileType Type;
    };
    static constexpr std::array<TByName, 11> Known {{{u".jpg", TImageFileType::JPEG},
                                                     {u".jpeg", TImageFileType::JPEG},
                                                     {u".jpe", TImageFileType::JPEG},
                                                     {u".jfif", TImageFileType::JPEG},
                                                     {u".jif", TImageFileType::JPEG},
                                                     {u".png", TImageFileType::PNG},
                                                     {u".gif", TImageFileType::GIF},
                                                     {u".bmp", TImageFileType::BMP},
                                                     {u".ico", TImageFileType::ICO},
                                                     {u".webp", TImageFileType::WebP},
                                                     {u".svg", TImageFileType::SVG}}};
    for (const TByName& known : Known)
        if (extension == QStringView(known.Extension))
            return known.Type;
    return TImageFileType::Unknown;
}
} // namespace

TImageFileType DetectImageFileType(const QByteArray& aHead, const TImageContentType& aContentType,
                                   const QString& aFileName) {
    if (const TImageFileType type = ByBytes(aHead.first(std::min<qsizetype>(aHead.size(), 12)));
        type != TImageFileType::Unknown)
        return type;
    if (const TImageFileType type = ByContentType(aContentType); type != TImageFileType::Unknown)
        return type;
    return ByExtension(aFileName);
}

QString ImageFileExtension(TImageFileType aType) {
    static constexpr std::array<const char16_t*, 8> Extensions {u"",     u".gif", u".png",  u".jpg",
                                                                u".bmp", u".ico", u".webp", u".svg"};
    return QString::fromUtf16(Extensions.at(static_cast<std::size_t>(aType)));
}

QString ImageFileTypeName(TImageFileType aType) {
    static constexpr std::array<const char16_t*, 8> Names {u"UNKNOWN", u"GIF", u"PNG",  u"JPEG",
                                                           u"BMP",     u"ICO", u"WEBP", u"SVG"};
    return QString::fromUtf16(Names.at(static_cast<std::size_t>(aType)));
}
