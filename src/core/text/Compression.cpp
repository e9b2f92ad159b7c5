/*
 * Streams data through zlib or bzip2 in 64 KiB pieces, packs text to bytes and back on top of
 * that, and writes origin marks as extended attributes. The decompression loops share one pattern:
 * the chunk reader supplies input, the library fills a fixed buffer, and the total is checked
 * against the limit before the buffer is written. The text functions run through in-memory buffers
 * and rely on the stream functions rewinding both ends, so one step's output can be read as the
 * next one's input.
 */
#include "core/text/Compression.h"

#include <QBuffer>
#include <QFile>
#include <QIODevice>
#include <QUrl>

#include <array>

#include <bzlib.h>
#include <sys/xattr.h>
#include <zlib.h>

#include "core/text/Encodings.h"

namespace {

constexpr qsizetype ChunkSize = 65536;

bool WriteAll(QIODevice& aDest, const char* aData, qsizetype aSize) {
    return aSize == 0 || aDest.write(aData, aSize) == aSize;
}

void Rewind(QIODevice& aStream) {
    static_cast<void>(aStream.seek(0));
}

bool Usable(QIODevice* aSource, QIODevice* aDest) {
    return aSource != nullptr && aDest != nullptr && aSource->isReadable() && aDest->isWritable();
}

// Hands out the source in chunks and can look ahead a few bytes, to see whether another member
// follows the end of a compressed stream.
class TChunkReader {
public:
    explicit TChunkReader(QIODevice& aSource) : FSource(aSource) {}

    // False when fewer than aCount bytes are left in the source.
    bool Fill(qsizetype aCount) {
        if (FBuffer.size() - FPos >= aCount) {
            return true;
        }
        // Dropping the consumed bytes moves the rest, so a pointer taken from Data() is stale
        // after a Fill that gets this far. The loops below therefore set next_in again on each
        // turn.
        FBuffer.remove(0, FPos);
        FPos = 0;
        while (FBuffer.size() < aCount && !FEnd) {
            const QByteArray more = FSource.read(ChunkSize);
            // An empty read is taken as the end and remembered, so later calls stop asking. With 1
            // byte left and 2 wanted, one full read leaves 65537 available.
            FEnd = more.isEmpty();
            FBuffer += more;
        }
        return FBuffer.size() >= aCount;
    }
    [[nodiscard]] const char* Data() const { return FBuffer.constData() + FPos; }
    [[nodiscard]] qsizetype Available() const { return FBuffer.size() - FPos; }
    void Consume(qsizetype aCount) { FPos += aCount; }
    [[nodiscard]] bool StartsWith(QByteArrayView aMagic) {
        return Fill(aMagic.size()) && QByteArrayView(Data(), aMagic.size()) == aMagic;
    }

private:
    QIODevice& FSource;
    QByteArray FBuffer;
    qsizetype FPos {0};
    bool FEnd {false};
};

// Owns a zlib stream for the time of one call.
class TZlibInflater {
public:
    explicit TZlibInflater(int aWindowBits) { FReady = inflateInit2(&FStream, aWindowBits) == Z_OK; }
    // zlib's internal state points back at its z_stream, so the object must stay where it was
    // initialised.
    TZlibInflater(const TZlibInflater&) = delete;
    TZlibInflater& operator=(const TZlibInflater&) = delete;
    ~TZlibInflater() {
        if (FReady) {
            inflateEnd(&FStream);
        }
    }
    [[nodiscard]] bool Ready() const { return FReady; }
    z_stream& Stream() { return FStream; }

private:
    z_stream FStream {};
    bool FReady {false};
};

class TBzip2Decompressor {
public:
    TBzip2Decompressor() { FReady = BZ2_bzDecompressInit(&FStream, 0, 0) == BZ_OK; }
    TBzip2Decompressor(const TBzip2Decompressor&) = delete;
    TBzip2Decompressor& operator=(const TBzip2Decompressor&) = delete;
    ~TBzip2Decompressor() { End(); }
    [[nodiscard]] bool Ready() const { return FReady; }
    bz_stream& Stream() { return FStream; }
    // A new stream for the next of several concatenated ones.
    [[nodiscard]] bool Restart() {
        // The old state is released before a fresh one is made; if that fails, FReady stays false
        // and the destructor releases nothing.
        End();
        FStream = bz_stream {};
        FReady = BZ2_bzDecompressInit(&FStream, 0, 0) == BZ_OK;
        return FReady;
    }

private:
    void End() {
        if (FReady) {
            BZ2_bzDecompressEnd(&FStream);
            FReady = false;
        }
    }

    bz_stream FStream {};
    bool FReady {false};
};

// Adds aProduced to aTotal; false once the total passes the limit.
bool WithinLimit(int64_t& aTotal, qsizetype aProduced, int64_t aLimit) {
    // The count includes the piece not yet written, so callers refuse it before it reaches the
    // destination. With a limit of 100000, a first piece of 65536 is written and a second one of
    // that size makes 131072 and fails.
    aTotal += aProduced;
    return aTotal <= aLimit;
}

const QByteArrayView GzipMagic("\x1F\x8B", 2);
const QByteArrayView Bzip2Magic("BZh", 3);

bool InflateAll(QIODevice& aSource, QIODevice& aDest, int aWindowBits, int64_t aLimit) {
    TZlibInflater inflater(aWindowBits);
    if (!inflater.Ready()) {
        return false;
    }
    z_stream& stream = inflater.Stream();
    TChunkReader input(aSource);
    // Tested before any input is consumed, because the header is gone by the time the first member
    // ends.
    const bool gzip = input.StartsWith(GzipMagic);
    std::array<char, ChunkSize> buffer {};
    int64_t total = 0;
    while (true) {
        // The result does not matter here: with no input left, inflate may still hold output to
        // deliver, and it reports Z_BUF_ERROR once it can make no progress.
        input.Fill(1);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.Data()));
        stream.avail_in = uInt(input.Available());
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        const int result = inflate(&stream, Z_NO_FLUSH);
        input.Consume(input.Available() - stream.avail_in);
        const qsizetype produced = qsizetype(buffer.size()) - stream.avail_out;
        if (!WithinLimit(total, produced, aLimit) || !WriteAll(aDest, buffer.data(), produced)) {
            return false;
        }
        if (result == Z_STREAM_END) {
            // A gzip file may hold several members, which together are its content.
            if (gzip && input.StartsWith(GzipMagic)) {
                // The reset keeps the window setting and readies the stream for the next header;
                // the output total runs on across members.
                if (inflateReset(&stream) != Z_OK) {
                    return false;
                }
                continue;
            }
            // Bytes after the last member that do not start another one are ignored.
            return true;
        }
        // Z_BUF_ERROR: no input left before the end, the data is cut short.
        if (result != Z_OK) {
            return false;
        }
    }
}

bool Bunzip2All(QIODevice& aSource, QIODevice& aDest, int64_t aLimit) {
    TBzip2Decompressor decompressor;
    if (!decompressor.Ready()) {
        return false;
    }
    TChunkReader input(aSource);
    std::array<char, ChunkSize> buffer {};
    int64_t total = 0;
    while (true) {
        // Kept for the stall test below, because BZ2_bzDecompress can return BZ_OK even when it
        // gets no input.
        const bool sourceLeft = input.Fill(1);
        bz_stream& stream = decompressor.Stream();
        stream.next_in = const_cast<char*>(input.Data());
        stream.avail_in = unsigned(input.Available());
        stream.next_out = buffer.data();
        stream.avail_out = unsigned(buffer.size());
        const int result = BZ2_bzDecompress(&stream);
        const qsizetype consumed = input.Available() - stream.avail_in;
        input.Consume(consumed);
        const qsizetype produced = qsizetype(buffer.size()) - stream.avail_out;
        if (!WithinLimit(total, produced, aLimit) || !WriteAll(aDest, buffer.data(), produced)) {
            return false;
        }
        if (result == BZ_STREAM_END) {
            // The bzip2 tools read concatenated streams as one content, and so do we.
            if (input.StartsWith(Bzip2Magic)) {
                // Input read ahead stays in the chunk reader, so the new stream starts exactly at
                // its magic.
                if (!decompressor.Restart()) {
                    return false;
                }
                continue;
            }
            return true;
        }
        // Neither input taken nor output given before the end: the data is cut short.
        if (result != BZ_OK || (produced == 0 && (consumed == 0 || !sourceLeft))) {
            return false;
        }
    }
}

bool SetAttribute(const QByteArray& aPath, const char* aName, const QByteArray& aValue) {
    return ::setxattr(aPath.constData(), aName, aValue.constData(), size_t(aValue.size()), 0) == 0;
}

// Credentials in an address are not for the file system to keep.
QByteArray AddressForMark(const QString& aUrl) {
    const QUrl url(aUrl);
    // An empty result means there is no usable address: the caller fails for the origin but skips
    // the referrer.
    if (!url.isValid() || url.isEmpty()) {
        return {};
    }
    return url.adjusted(QUrl::RemoveUserInfo).toEncoded();
}

} // namespace

bool ZlibCompressStream(QIODevice* aSource, QIODevice* aDest) {
    if (!Usable(aSource, aDest) || !aSource->seek(0)) {
        return false;
    }
    z_stream stream {};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK) {
        return false;
    }
    std::array<char, ChunkSize> buffer {};
    bool ok = true;
    bool finished = false;
    while (ok && !finished) {
        QByteArray chunk = aSource->read(ChunkSize);
        // An empty read switches to Z_FINISH, which makes deflate write out what it still holds
        // and the trailer. An empty source thus still gives a complete zlib stream.
        const int flush = chunk.isEmpty() ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_in = uInt(chunk.size());
        // A full output buffer may mean more is waiting, so deflate runs again until it leaves
        // room. If 65536 bytes were exactly all, the extra round returns Z_BUF_ERROR with nothing
        // produced, which is harmless.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            const int result = deflate(&stream, flush);
            ok = (result == Z_OK || result == Z_STREAM_END || result == Z_BUF_ERROR) &&
                 WriteAll(*aDest, buffer.data(), qsizetype(buffer.size()) - stream.avail_out);
            finished = result == Z_STREAM_END;
        } while (ok && !finished && stream.avail_out == 0);
    }
    // The loop has no early return, so the deflate state is released on failure too.
    deflateEnd(&stream);
    Rewind(*aDest);
    Rewind(*aSource);
    return ok && finished;
}

bool DecompressStream(QIODevice* aSource, QIODevice* aDest, int32_t aKind, int64_t aOutputLimit) {
    if (!Usable(aSource, aDest)) {
        return false;
    }
    if (aKind != DecompressZlib && aKind != DecompressZlibOrGzip && aKind != DecompressBzip2) {
        return false;
    }
    if (!aSource->seek(0)) {
        return false;
    }
    bool ok = false;
    switch (aKind) {
    case DecompressZlib:
        ok = InflateAll(*aSource, *aDest, MAX_WBITS, aOutputLimit);
        break;
    case DecompressZlibOrGzip:
        // Adding 32 makes zlib detect a zlib or gzip header by itself; plain MAX_WBITS accepts the
        // zlib header alone.
        ok = InflateAll(*aSource, *aDest, MAX_WBITS + 32, aOutputLimit);
        break;
    default:
        ok = Bunzip2All(*aSource, *aDest, aOutputLimit);
        break;
    }
    Rewind(*aDest);
    Rewind(*aSource);
    return ok;
}

bool PackTextToBytes(const QString& aText, uint32_t aCodePage, QByteArray& aBytes, bool aCompress) {
    aBytes.clear();
    if (aText.isEmpty()) {
        return false;
    }
    QBuffer encoded;
    if (!encoded.open(QIODevice::ReadWrite) || !TextToCodePageStream(aText, aCodePage, &encoded)) {
        return false;
    }
    if (!aCompress) {
        return StreamToBytes(&encoded, aBytes);
    }
    // Each step runs only if the one before it succeeded. ZlibCompressStream rewinds its source,
    // so the position left by the encoding does not matter.
    QBuffer compressed;
    return compressed.open(QIODevice::ReadWrite) && ZlibCompressStream(&encoded, &compressed) &&
           StreamToBytes(&compressed, aBytes);
}

bool UnpackBytesToText(const QByteArray& aBytes, uint32_t aCodePage, QString& aText, bool aDecompress,
                       int64_t aOutputLimit) {
    aText.clear();
    if (aBytes.isEmpty()) {
        return false;
    }
    QBuffer packed;
    if (!packed.open(QIODevice::ReadWrite) || !StreamWriteBytes(aBytes, &packed)) {
        return false;
    }
    // The bytes carry no flag of their own, so aDecompress and the code page must match what
    // PackTextToBytes was given.
    if (!aDecompress) {
        return StreamToCodePageString(&packed, aCodePage, aText);
    }
    QBuffer plain;
    return plain.open(QIODevice::ReadWrite) &&
           DecompressStream(&packed, &plain, DecompressZlib, aOutputLimit) &&
           StreamToCodePageString(&plain, aCodePage, aText);
}

bool MarkDownloadedFile(const QString& aFileName, const QString& aOriginUrl, const QString& aReferrerUrl) {
    const QByteArray origin = AddressForMark(aOriginUrl);
    if (aFileName.isEmpty() || origin.isEmpty()) {
        return false;
    }
    const QByteArray path = QFile::encodeName(aFileName);
    // The origin is written first; if the referrer then fails, the result is false although the
    // origin mark remains.
    if (!SetAttribute(path, "user.xdg.origin.url", origin)) {
        return false;
    }
    const QByteArray referrer = AddressForMark(aReferrerUrl);
    return referrer.isEmpty() || SetAttribute(path, "user.xdg.referrer.url", referrer);
}
