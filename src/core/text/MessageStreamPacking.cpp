#include "core/text/MessageStreamPacking.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include <zlib.h>

namespace {

constexpr int FastLevel = 1;
// A line of an encoded body is 76 characters as mail programs write it; shorter runs of letters
// and digits are text.
constexpr qsizetype MinEncodedLine = 40;
// Each change of codes ends a deflate block; a short run is not worth one.
constexpr int MinEncodedLines = 4;
// Output room kept free before each call into zlib.
constexpr qsizetype MinRoom = 4096;
// The most output buffer a thread keeps between messages.
constexpr qsizetype MaxKeptRoom = qsizetype {1} << 20;
// zlib counts its input in 32-bit lengths.
constexpr qsizetype MaxFeed = qsizetype {1} << 30;

constexpr std::array<bool, 256> Base64Characters = [] {
    std::array<bool, 256> table {};
    for (const char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="))
        table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool IsEncodedLine(const char* aBegin, const char* aEnd) {
    return aEnd - aBegin >= MinEncodedLine && std::all_of(aBegin, aEnd, [](char aChar) {
               return Base64Characters[static_cast<unsigned char>(aChar)];
           });
}

struct TRun {
    qsizetype Begin;
    qsizetype End;
};

// The runs of base64 lines, each from the start of its first line to after its last line's end.
std::vector<TRun> EncodedRuns(const QByteArray& aPlain) {
    std::vector<TRun> runs;
    const char* data = aPlain.constData();
    const qsizetype size = aPlain.size();
    TRun run {0, 0};
    int lines = 0;
    const auto close = [&] {
        if (lines >= MinEncodedLines)
            runs.push_back(run);
        lines = 0;
    };
    for (qsizetype at = 0; at < size;) {
        const auto* feed =
            static_cast<const char*>(std::memchr(data + at, '\n', static_cast<size_t>(size - at)));
        const qsizetype end = feed == nullptr ? size : feed - data;
        const qsizetype next = feed == nullptr ? size : end + 1;
        const qsizetype content = end > at && data[end - 1] == '\r' ? end - 1 : end;
        if (IsEncodedLine(data + at, data + content)) {
            if (lines++ == 0)
                run.Begin = at;
            run.End = next;
        } else {
            close();
        }
        at = next;
    }
    close();
    return runs;
}

// One thread's compressor, reset for each message.
class TDeflater {
public:
    TDeflater() { FReady = deflateInit(&FStream, FastLevel) == Z_OK; }
    ~TDeflater() {
        if (FReady)
            deflateEnd(&FStream);
    }
    TDeflater(const TDeflater&) = delete;
    TDeflater& operator=(const TDeflater&) = delete;

    [[nodiscard]] QByteArray Pack(const QByteArray& aPlain) {
        if (!FReady || aPlain.isEmpty() || deflateReset(&FStream) != Z_OK)
            return {};
        // The output goes to the thread's own buffer and the packed bytes are copied out: a buffer
        // of the bound for each message was a large block for malloc to consolidate each time.
        QByteArray& out = FOut;
        out.resize(std::max(
            out.size(),
            static_cast<qsizetype>(deflateBound(&FStream, static_cast<uLong>(aPlain.size()))) + MinRoom));
        const char* data = aPlain.constData();
        qsizetype at = 0;
        for (const TRun& run : EncodedRuns(aPlain)) {
            if (!Use(Z_DEFAULT_STRATEGY, out) || !Feed(data + at, run.Begin - at, Z_NO_FLUSH, out) ||
                !Use(Z_HUFFMAN_ONLY, out) || !Feed(data + run.Begin, run.End - run.Begin, Z_NO_FLUSH, out))
                return {};
            at = run.End;
        }
        if ((at < aPlain.size() && !Use(Z_DEFAULT_STRATEGY, out)) ||
            !Feed(data + at, aPlain.size() - at, Z_FINISH, out))
            return {};
        QByteArray packed(out.constData(), static_cast<qsizetype>(FStream.total_out));
        if (out.size() > MaxKeptRoom)
            out = QByteArray();
        return packed;
    }

private:
    // Points zlib at the free end of aOut, grown when little or, with aGrow, nothing more is left.
    void Room(QByteArray& aOut, bool aGrow = false) {
        const auto used = static_cast<qsizetype>(FStream.total_out);
        if (aGrow || aOut.size() - used < MinRoom)
            aOut.resize(std::max(aOut.size() * 2, used + MinRoom));
        FStream.next_out = reinterpret_cast<Bytef*>(aOut.data() + used);
        FStream.avail_out = static_cast<uInt>(std::min(aOut.size() - used, MaxFeed));
    }

    bool Feed(const char* aData, qsizetype aSize, int aFlush, QByteArray& aOut) {
        do {
            const qsizetype part = std::min(aSize, MaxFeed);
            const int flush = part == aSize ? aFlush : Z_NO_FLUSH;
            FStream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aData));
            FStream.avail_in = static_cast<uInt>(part);
            for (;;) {
                Room(aOut);
                const int result = deflate(&FStream, flush);
                if (result == Z_STREAM_END)
                    return true;
                if (result != Z_OK && result != Z_BUF_ERROR)
                    return false;
                // Without a flush deflate stops only when the input is taken or the output full.
                if (FStream.avail_out != 0 && flush == Z_NO_FLUSH) {
                    if (FStream.avail_in != 0)
                        return false;
                    break;
                }
                if (FStream.avail_out != 0 && result == Z_BUF_ERROR)
                    return false;
            }
            aData += part;
            aSize -= part;
        } while (aSize > 0);
        return true;
    }

    // Changing the codes first packs what zlib holds with the ones before; it asks for more output
    // room when that does not fit.
    bool Use(int aStrategy, QByteArray& aOut) {
        if (aStrategy == FStrategy)
            return true;
        for (bool grow = false;; grow = true) {
            Room(aOut, grow);
            const int result = deflateParams(&FStream, FastLevel, aStrategy);
            if (result == Z_OK) {
                FStrategy = aStrategy;
                return true;
            }
            if (result != Z_BUF_ERROR)
                return false;
        }
    }

    z_stream FStream {};
    QByteArray FOut;
    bool FReady = false;
    int FStrategy = Z_DEFAULT_STRATEGY;
};

} // namespace

QByteArray PackMessageStream(const QByteArray& aPlain) {
    thread_local TDeflater deflater;
    return deflater.Pack(aPlain);
}
