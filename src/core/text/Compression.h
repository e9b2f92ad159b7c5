#pragma once

// Compressed streams (zlib, gzip, bzip2), text packed into byte arrays, and the mark that says a
// saved file came from the Internet. Streams are open, seekable QIODevices; failures are a false result.

#include <cstdint>

#include <QByteArray>
#include <QString>

class QIODevice;

// Decompression stops and fails beyond this many output bytes, so that a small input cannot fill
// memory or disk.
constexpr int64_t DefaultDecompressionLimit = int64_t(256) * 1024 * 1024;

enum : int32_t {
    DecompressZlib = 1,
    DecompressZlibOrGzip = 2,
    DecompressBzip2 = 3,
};

// The whole source (rewound first), zlib-compressed at the default level, written at the
// destination's current position; both streams are rewound afterwards.
[[nodiscard]] bool ZlibCompressStream(QIODevice* aSource, QIODevice* aDest);

// aKind is one of the values above; any other kind fails and leaves the destination untouched. The
// whole source is decompressed into the destination at its current position and both are rewound.
// Corrupt or cut data, or more than aOutputLimit output bytes, fail; the destination may then hold
// part of the output.
[[nodiscard]] bool DecompressStream(QIODevice* aSource, QIODevice* aDest, int32_t aKind,
                                    int64_t aOutputLimit = DefaultDecompressionLimit);

// The text in the code page, zlib-compressed when aCompress is set. False for an empty text.
[[nodiscard]] bool PackTextToBytes(const QString& aText, uint32_t aCodePage, QByteArray& aBytes,
                                   bool aCompress);
// The reverse of PackTextToBytes. False for empty bytes.
[[nodiscard]] bool UnpackBytesToText(const QByteArray& aBytes, uint32_t aCodePage, QString& aText,
                                     bool aDecompress, int64_t aOutputLimit = DefaultDecompressionLimit);

// Marks a saved download with the address it came from (and the referring page, when one is
// known) in the extended attributes "user.xdg.origin.url" and "user.xdg.referrer.url". A user name
// and password in an address are left out. False when the file is missing or its file system keeps
// no extended attributes.
[[nodiscard]] bool MarkDownloadedFile(const QString& aFileName, const QString& aOriginUrl,
                                      const QString& aReferrerUrl = QString());
