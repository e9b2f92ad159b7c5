#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// The formats pages may show, by the number the image element keeps: raster formats and SVG, which
// is drawn once at its own size.
enum class TImageFileType : int32_t {
    Unknown = 0,
    GIF = 1,
    PNG = 2,
    JPEG = 3,
    BMP = 4,
    ICO = 5,
    WebP = 6,
    SVG = 7
};

// Each format's answer to its content type; the caller's content type object answers these.
struct TImageContentType {
    bool JPEG = false;
    bool PNG = false;
    bool BMP = false;
    bool ICO = false;
    bool GIF = false;
    bool WebP = false;
    bool SVG = false;
};

// The format of an image: by its first bytes, else by its content type, else by the extension of
// the file name of its address. A JPEG is known by its start-of-image marker followed by any
// marker, not only by a JFIF or Exif segment. An SVG is known by its bytes only when they begin
// with its root element.
[[nodiscard]] TImageFileType
DetectImageFileType(const QByteArray& aHead, const TImageContentType& aContentType, const QString& aFileName);
// ".gif" ... ".svg"; empty for an unknown format.
[[nodiscard]] QString ImageFileExtension(TImageFileType aType);
// "GIF" ... "SVG", "UNKNOWN".
[[nodiscard]] QString ImageFileTypeName(TImageFileType aType);
