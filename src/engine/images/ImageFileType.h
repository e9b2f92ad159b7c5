#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

// The raster formats pages may show, by the number the image element keeps.
enum class TImageFileType : int32_t { Unknown = 0, GIF = 1, PNG = 2, JPEG = 3, BMP = 4, ICO = 5, WebP = 6 };

// Each format's answer to its content type; the caller's content type object answers these.
struct TImageContentType {
    bool JPEG = false;
    bool PNG = false;
    bool BMP = false;
    bool ICO = false;
    bool GIF = false;
    bool WebP = false;
};

// The format of an image: by its first bytes, else by its content type, else by the extension of
// the file name of its address. A JPEG is known by its start-of-image marker followed by any
// marker, not only by a JFIF or Exif segment.
[[nodiscard]] TImageFileType
DetectImageFileType(const QByteArray& aHead, const TImageContentType& aContentType, const QString& aFileName);
// ".gif" ... ".webp"; empty for an unknown format.
[[nodiscard]] QString ImageFileExtension(TImageFileType aType);
// "GIF" ... "WEBP", "UNKNOWN".
[[nodiscard]] QString ImageFileTypeName(TImageFileType aType);
