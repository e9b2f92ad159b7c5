#include "core/text/Compression.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/xattr.h>
#include <zlib.h>

#include "support/Printers.h"

namespace {

// Runs a compression tool of the system on aInput and answers what it printed.
QByteArray RunTool(const QString& aProgram, const QByteArray& aInput) {
    QProcess process;
    process.start(aProgram, {QStringLiteral("-c")});
    if (!process.waitForStarted(60000)) {
        ADD_FAILURE() << "cannot start " << aProgram.toStdString();
        return {};
    }
    process.write(aInput);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << aProgram.toStdString() << " failed";
        return {};
    }
    return process.readAllStandardOutput();
}

struct TDecoded {
    bool Ok {false};
    QByteArray Output;
};

TDecoded Decompress(const QByteArray& aInput, int32_t aKind, int64_t aLimit = DefaultDecompressionLimit) {
    QBuffer source;
    source.setData(aInput);
    QBuffer dest;
    if (!source.open(QIODevice::ReadOnly) || !dest.open(QIODevice::ReadWrite)) {
        return {};
    }
    const bool ok = DecompressStream(&source, &dest, aKind, aLimit);
    EXPECT_EQ(source.pos(), 0);
    EXPECT_EQ(dest.pos(), 0);
    return {ok, dest.data()};
}

QByteArray Compress(const QByteArray& aInput) {
    QBuffer source;
    source.setData(aInput);
    QBuffer dest;
    if (!source.open(QIODevice::ReadOnly) || !dest.open(QIODevice::ReadWrite) ||
        !ZlibCompressStream(&source, &dest)) {
        ADD_FAILURE() << "compression failed";
        return {};
    }
    return dest.data();
}

QByteArray RandomBytes(qsizetype aSize) {
    QByteArray bytes(aSize, '\0');
    QRandomGenerator generator(7);
    for (char& byte : bytes) {
        byte = char(generator.bounded(256));
    }
    return bytes;
}

// Counts what is written and keeps nothing, so a large output costs no memory.
class TCountingSink : public QIODevice {
public:
    int64_t Count {0};

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 aSize) override {
        Count += aSize;
        return aSize;
    }
};

// A gzip member holding aSize zero bytes, built without holding them.
QByteArray GzipOfZeros(int64_t aSize) {
    z_stream stream {};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY),
              Z_OK);
    QByteArray zeros(1 << 20, '\0');
    QByteArray output;
    QByteArray buffer(1 << 16, '\0');
    int64_t left = aSize;
    int result = Z_OK;
    do {
        const qsizetype take = qsizetype(std::min<int64_t>(left, zeros.size()));
        left -= take;
        stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
        stream.avail_in = uInt(take);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
            stream.avail_out = uInt(buffer.size());
            result = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            output.append(buffer.constData(), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (left > 0);
    EXPECT_EQ(result, Z_STREAM_END);
    deflateEnd(&stream);
    return output;
}

const QByteArray Text = QByteArrayLiteral("The quick brown fox jumps over the lazy dog.\n"
                                          "Pack my box with five dozen liquor jugs.\n");

TEST(CompressionTest, ZlibCompressionRoundTrips) {
    const struct {
        const char* Name;
        QByteArray Input;
    } cases[] = {
        {"Empty", QByteArray()},
        {"ShortText", Text},
        {"EveryByteValue",
         [] {
             QByteArray all;
             for (int i = 0; i < 256; ++i) {
                 all.append(char(i));
             }
             return all;
         }()},
        {"RandomAcrossManyChunks", RandomBytes(300000)},
        {"LongRunOfZeros", QByteArray(1 << 20, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArray packed = Compress(c.Input);
        ASSERT_GE(packed.size(), 2);
        EXPECT_EQ(uint8_t(packed[0]), 0x78) << "zlib header";
        const TDecoded zlib = Decompress(packed, DecompressZlib);
        EXPECT_TRUE(zlib.Ok);
        EXPECT_EQ(zlib.Output, c.Input);
        const TDecoded automatic = Decompress(packed, DecompressZlibOrGzip);
        EXPECT_TRUE(automatic.Ok);
        EXPECT_EQ(automatic.Output, c.Input);
    }
}

TEST(CompressionTest, CompressionWritesAtTheDestinationPositionAndRewindsBoth) {
    QBuffer source;
    source.setData(Text);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    ASSERT_TRUE(source.seek(10)) << "compression starts from the beginning anyway";
    QBuffer dest;
    ASSERT_TRUE(dest.open(QIODevice::ReadWrite));
    ASSERT_EQ(dest.write("HEAD"), 4);
    ASSERT_TRUE(ZlibCompressStream(&source, &dest));
    EXPECT_EQ(source.pos(), 0);
    EXPECT_EQ(dest.pos(), 0);
    EXPECT_TRUE(dest.data().startsWith("HEAD"));
    EXPECT_EQ(Decompress(dest.data().mid(4), DecompressZlib).Output, Text);
}

class ToolFixturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Gzip = RunTool(QStringLiteral("gzip"), Text);
        Bzip2 = RunTool(QStringLiteral("bzip2"), Text);
        SecondGzip = RunTool(QStringLiteral("gzip"), QByteArrayLiteral("second member\n"));
        SecondBzip2 = RunTool(QStringLiteral("bzip2"), QByteArrayLiteral("second stream\n"));
        ZerosGzip = RunTool(QStringLiteral("gzip"), QByteArray(1 << 20, '\0'));
        ZerosBzip2 = RunTool(QStringLiteral("bzip2"), QByteArray(1 << 20, '\0'));
    }

    static inline QByteArray Gzip;
    static inline QByteArray Bzip2;
    static inline QByteArray SecondGzip;
    static inline QByteArray SecondBzip2;
    static inline QByteArray ZerosGzip;
    static inline QByteArray ZerosBzip2;
};

TEST_F(ToolFixturesTest, DecompressesWhatTheToolsMadeAndRefusesTheRest) {
    ASSERT_TRUE(Gzip.startsWith("\x1F\x8B"));
    ASSERT_TRUE(Bzip2.startsWith("BZh"));
    const QByteArray zlib = Compress(Text);
    const struct {
        const char* Name;
        QByteArray Input;
        int32_t Kind;
        bool Ok;
        QByteArray Output;
    } cases[] = {
        {"GzipAsZlibOrGzip", Gzip, DecompressZlibOrGzip, true, Text},
        {"Bzip2AsBzip2", Bzip2, DecompressBzip2, true, Text},
        {"GzipMembersInARow", Gzip + SecondGzip, DecompressZlibOrGzip, true, Text + "second member\n"},
        {"Bzip2StreamsInARow", Bzip2 + SecondBzip2, DecompressBzip2, true, Text + "second stream\n"},
        {"GzipAsZlibRefused", Gzip, DecompressZlib, false, {}},
        {"Bzip2AsGzipRefused", Bzip2, DecompressZlibOrGzip, false, {}},
        {"GzipAsBzip2Refused", Gzip, DecompressBzip2, false, {}},
        {"GzipCutShort", Gzip.left(Gzip.size() - 12), DecompressZlibOrGzip, false, {}},
        {"Bzip2CutShort", Bzip2.left(Bzip2.size() - 6), DecompressBzip2, false, {}},
        {"ZlibCutShort", zlib.left(zlib.size() / 2), DecompressZlib, false, {}},
        {"ZlibCorrupted", zlib.left(2) + QByteArray(20, '\xFF'), DecompressZlib, false, {}},
        {"EmptyAsZlib", QByteArray(), DecompressZlib, false, {}},
        {"EmptyAsBzip2", QByteArray(), DecompressBzip2, false, {}},
        {"UnknownKindZero", zlib, 0, false, {}},
        {"UnknownKindFour", Bzip2, 4, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDecoded decoded = Decompress(c.Input, c.Kind);
        EXPECT_EQ(decoded.Ok, c.Ok);
        if (c.Ok) {
            EXPECT_EQ(decoded.Output, c.Output);
        }
    }
}

TEST_F(ToolFixturesTest, OutputBeyondTheLimitFails) {
    const QByteArray zeros(1 << 20, '\0');
    const QByteArray zlib = Compress(zeros);
    const struct {
        const char* Name;
        QByteArray Input;
        int32_t Kind;
    } cases[] = {
        {"Zlib", zlib, DecompressZlib},
        {"Gzip", ZerosGzip, DecompressZlibOrGzip},
        {"Bzip2", ZerosBzip2, DecompressBzip2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_LT(c.Input.size(), 10000) << "a small input that expands a hundredfold";
        const TDecoded atLimit = Decompress(c.Input, c.Kind, zeros.size());
        EXPECT_TRUE(atLimit.Ok);
        EXPECT_EQ(atLimit.Output, zeros);
        const TDecoded overLimit = Decompress(c.Input, c.Kind, zeros.size() - 1);
        EXPECT_FALSE(overLimit.Ok);
        EXPECT_LT(overLimit.Output.size(), zeros.size());
    }
}

TEST(CompressionTest, DefaultLimitStopsAGzipBomb) {
    const int64_t bombSize = DefaultDecompressionLimit + (1 << 20);
    const QByteArray bomb = GzipOfZeros(bombSize);
    ASSERT_LT(bomb.size(), 1 << 20);

    QBuffer source;
    source.setData(bomb);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    TCountingSink capped;
    ASSERT_TRUE(capped.open(QIODevice::WriteOnly));
    EXPECT_FALSE(DecompressStream(&source, &capped, DecompressZlibOrGzip));
    EXPECT_LE(capped.Count, DefaultDecompressionLimit);

    TCountingSink raised;
    ASSERT_TRUE(raised.open(QIODevice::WriteOnly));
    EXPECT_TRUE(DecompressStream(&source, &raised, DecompressZlibOrGzip, bombSize));
    EXPECT_EQ(raised.Count, bombSize);
}

TEST(CompressionTest, UnknownKindAndMissingStreamsTouchNothing) {
    QBuffer source;
    source.setData(Compress(Text));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QBuffer dest;
    dest.setData("keep");
    ASSERT_TRUE(dest.open(QIODevice::ReadWrite));
    ASSERT_TRUE(dest.seek(2));
    EXPECT_FALSE(DecompressStream(&source, &dest, 4));
    EXPECT_EQ(dest.data(), QByteArray("keep"));
    EXPECT_EQ(dest.pos(), 2);
    EXPECT_FALSE(DecompressStream(nullptr, &dest, DecompressZlib));
    EXPECT_FALSE(DecompressStream(&source, nullptr, DecompressZlib));
    EXPECT_FALSE(ZlibCompressStream(nullptr, &dest));
    EXPECT_FALSE(ZlibCompressStream(&source, nullptr));
    EXPECT_EQ(dest.data(), QByteArray("keep"));
}

TEST(CompressionTest, PackedTextUnpacksToTheSameText) {
    const struct {
        const char* Name;
        QString Text;
        uint32_t CodePage;
        bool Compress;
    } cases[] = {
        {"Utf8Plain", QStringLiteral("Gr\u00FC\u00DFe \u20AC \U0001F600"), 65001, false},
        {"Utf8Compressed", QStringLiteral("Gr\u00FC\u00DFe \u20AC \U0001F600"), 65001, true},
        {"WesternCompressed", QStringLiteral("caf\u00E9 cr\u00E8me"), 1252, true},
        {"CyrillicPlain", QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442"), 1251, false},
        {"JapaneseCompressed", QStringLiteral("\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8"), 932, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray bytes;
        ASSERT_TRUE(PackTextToBytes(c.Text, c.CodePage, bytes, c.Compress));
        EXPECT_EQ(!bytes.isEmpty() && uint8_t(bytes[0]) == 0x78, c.Compress);
        QString text;
        ASSERT_TRUE(UnpackBytesToText(bytes, c.CodePage, text, c.Compress));
        EXPECT_EQ(text, c.Text);
    }
    QByteArray latin;
    ASSERT_TRUE(PackTextToBytes(QStringLiteral("caf\u00E9"), 1252, latin, false));
    EXPECT_EQ(latin, QByteArray("caf\xE9")) << "encoded in the code page asked for";
}

TEST(CompressionTest, PackingAndUnpackingRefuseEmptyOrBadInput) {
    QByteArray bytes("stale");
    EXPECT_FALSE(PackTextToBytes(QString(), 65001, bytes, true));
    EXPECT_TRUE(bytes.isEmpty());
    QString text = QStringLiteral("stale");
    EXPECT_FALSE(UnpackBytesToText(QByteArray(), 65001, text, false));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(UnpackBytesToText(QByteArray("not zlib at all"), 65001, text, true));

    QByteArray bomb;
    ASSERT_TRUE(PackTextToBytes(QString(100000, u'a'), 65001, bomb, true));
    EXPECT_FALSE(UnpackBytesToText(bomb, 65001, text, true, 99999)) << "the limit holds here too";
    EXPECT_TRUE(UnpackBytesToText(bomb, 65001, text, true, 100000));
}

QByteArray Attribute(const QString& aFileName, const char* aName) {
    const QByteArray path = QFile::encodeName(aFileName);
    char value[4096];
    const ssize_t size = ::getxattr(path.constData(), aName, value, sizeof(value));
    return size < 0 ? QByteArray("<none>") : QByteArray(value, size);
}

TEST(CompressionTest, DownloadedFilesCarryTheirOrigin) {
    QTemporaryDir dir;
    const struct {
        const char* Name;
        QString Origin;
        QString Referrer;
        bool Ok;
        QByteArray StoredOrigin;
        QByteArray StoredReferrer;
    } cases[] = {
        {"OriginAndReferrer", QStringLiteral("https://example.org/files/a%20b.zip"),
         QStringLiteral("https://example.org/downloads.html"), true, "https://example.org/files/a%20b.zip",
         "https://example.org/downloads.html"},
        {"OriginOnly", QStringLiteral("http://example.net/x.iso"), QString(), true,
         "http://example.net/x.iso", "<none>"},
        {"CredentialsLeftOut", QStringLiteral("ftp://user:secret@ftp.example.org/pub/f.tar"),
         QStringLiteral("https://me:pw@example.org/"), true, "ftp://ftp.example.org/pub/f.tar",
         "https://example.org/"},
        {"NoOrigin", QString(), QStringLiteral("https://example.org/"), false, "<none>", "<none>"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = dir.filePath(QStringLiteral("download%1").arg(++number));
        QFile create(file);
        ASSERT_TRUE(create.open(QIODevice::WriteOnly));
        create.close();
        EXPECT_EQ(MarkDownloadedFile(file, c.Origin, c.Referrer), c.Ok);
        EXPECT_EQ(Attribute(file, "user.xdg.origin.url"), c.StoredOrigin);
        EXPECT_EQ(Attribute(file, "user.xdg.referrer.url"), c.StoredReferrer);
    }
    EXPECT_FALSE(
        MarkDownloadedFile(dir.filePath(QStringLiteral("missing")), QStringLiteral("https://a.example/")));
    EXPECT_FALSE(
        MarkDownloadedFile(QStringLiteral("/proc/self/status"), QStringLiteral("https://a.example/")))
        << "a file system without extended attributes";
}

} // namespace
