#include "core/text/Encodings.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

using namespace Qt::StringLiterals;

QByteArray Bytes(const char* aBytes, qsizetype aSize) {
    return QByteArray(aBytes, aSize);
}

// An open in-memory stream; its content is read back whole.
class TMemoryStream {
public:
    explicit TMemoryStream(const QByteArray& aContent = QByteArray()) {
        FBuffer.setData(aContent);
        FBuffer.open(QIODevice::ReadWrite);
    }
    QIODevice* Device() { return &FBuffer; }
    QByteArray Content() const { return FBuffer.data(); }
    qint64 Position() const { return FBuffer.pos(); }

private:
    QBuffer FBuffer;
};

TEST(Encodings, TextToCodePageBytes) {
    const struct {
        const char* Name;
        QString Text;
        uint32_t CodePage;
        bool Ok;
        QByteArray Expected;
    } rows[] = {
        {"Windows1252", u"\u20AC\u00e9"_s, 1252, true, "\x80\xE9"},
        {"Utf8", u"\u00e9"_s, 65001, true, "\xC3\xA9"},
        {"Utf16NoByteOrderMark", u"A"_s, 1200, true, Bytes("A\0", 2)},
        {"MissingCharacterBecomesDefault", u"a\u4E2D"_s, 1252, true, "a?"},
        {"NoCodePage", u"a"_s, 65535, false, {}},
        {"EmptyText", QString(), 65001, false, {}},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        QByteArray array = "stale";
        EXPECT_EQ(StringToCodePageByteArray(c.Text, c.CodePage, array, 0), c.Ok);
        EXPECT_EQ(array, c.Expected);
        QString byteString = u"stale"_s;
        EXPECT_EQ(StringToCodePageBytes(c.Text, c.CodePage, byteString, 0), c.Ok);
        EXPECT_EQ(byteString, QString::fromLatin1(c.Expected));
    }
}

TEST(Encodings, ZeroTerminatedBytesKeepTheirTerminator) {
    QString text = u"stale"_s;
    ASSERT_TRUE(AnsiZToString("ab", 65001, text, 0));
    EXPECT_EQ(text, u"ab"_s + QChar(0));

    ASSERT_TRUE(AnsiBytesToString(u"\u00e9x"_s + QChar(0) + u"tail"_s, 1252, text, 0));
    EXPECT_EQ(text, u"\u00e9x"_s + QChar(0));

    // The low byte counts: U+0141 carries 0x41.
    ASSERT_TRUE(AnsiBytesToString(u"\u0141"_s, 1252, text, 0));
    EXPECT_EQ(text, u"A"_s + QChar(0));

    EXPECT_FALSE(AnsiZToString("ab", 65535, text, 0));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(AnsiZToString(nullptr, 65001, text, 0));
}

TEST(Encodings, CodePageBytesFromAnOffset) {
    const QByteArray buffer = Bytes("xx\xC3\xA9z\0rest", 10);
    const struct {
        const char* Name;
        int32_t Offset;
        uint32_t CodePage;
        bool Ok;
        QString Expected;
    } rows[] = {
        {"FromOffsetToZero", 2, 65001, true, u"\u00e9z"_s + QChar(0)},
        {"AtTheZero", 5, 65001, true, QString(QChar(0))},
        // The last bytes hold no 0: the end of the buffer ends the text.
        {"UnterminatedTail", 6, 65001, true, u"rest"_s + QChar(0)},
        {"AtTheEnd", 10, 65001, true, QString(QChar(0))},
        {"PastTheEnd", 11, 65001, false, QString()},
        {"NegativeOffset", -1, 65001, false, QString()},
        {"Utf16Refused", 0, 1200, false, QString()},
        {"Utf32Refused", 0, 12000, false, QString()},
        {"NoCodePage", 0, 65535, false, QString()},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        QString text = u"stale"_s;
        EXPECT_EQ(CodePageBytesToString(buffer, c.Offset, c.CodePage, 0, text), c.Ok);
        EXPECT_EQ(text, c.Expected);
    }
}

TEST(Encodings, ByteStringsToText) {
    const struct {
        const char* Name;
        QString Bytes;
        uint32_t CodePage;
        int32_t Offset;
        QString Expected;
    } rows[] = {
        {"DropsTheTerminator", u"ab"_s, 1252, 0, u"ab"_s},
        {"AnsiIsUtf8", u"\u00c3\u00a9"_s, 0, 0, u"\u00e9"_s},
        {"Offset", u"abc"_s, 1252, 1, u"bc"_s},
        {"StopsAtZero", u"a"_s + QChar(0) + u"b"_s, 1252, 0, u"a"_s},
        {"Empty", QString(), 1252, 0, QString()},
        {"UnknownCodePage", u"ab"_s, 65535, 0, QString()},
        {"OffsetPastEnd", u"ab"_s, 1252, 5, QString()},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        QString result = u"stale"_s;
        BytesStringToCodePage(c.Bytes, c.CodePage, c.Offset, result);
        EXPECT_EQ(result, c.Expected);
    }
}

TEST(Encodings, StreamsAreWrittenFromTheStartAndRewound) {
    TMemoryStream stream(QByteArray("old content"));
    stream.Device()->seek(4);
    ASSERT_TRUE(StringBytesToStream(u"\u00ffA\u0142"_s, stream.Device()));
    EXPECT_EQ(stream.Content().left(3), QByteArray("\xFF"
                                                   "AB"));
    EXPECT_EQ(stream.Position(), 0);

    QString byteString;
    stream.Device()->seek(5);
    ASSERT_TRUE(StreamToByteString(stream.Device(), byteString));
    EXPECT_EQ(byteString, QString::fromLatin1(stream.Content()));
    EXPECT_EQ(stream.Position(), 0);

    TMemoryStream utf16;
    ASSERT_TRUE(TextToCodePageStream(u"A\u20AC"_s, 1200, utf16.Device()));
    EXPECT_EQ(utf16.Content(), Bytes("A\0\xAC\x20", 4));
    QString text;
    ASSERT_TRUE(StreamToCodePageString(utf16.Device(), 1200, text));
    EXPECT_EQ(text, u"A\u20AC"_s);

    QByteArray bytes;
    ASSERT_TRUE(StreamWriteBytes(QByteArray("xyz"), utf16.Device()));
    ASSERT_TRUE(StreamToBytes(utf16.Device(), bytes));
    EXPECT_EQ(bytes, Bytes("xyz\x20", 4));
    EXPECT_EQ(utf16.Position(), 0);
}

TEST(Encodings, StreamRoutinesRefuseMissingOrEmptyInput) {
    TMemoryStream empty;
    QString text = u"stale"_s;
    QByteArray bytes = "stale";
    EXPECT_FALSE(StreamToByteString(nullptr, text));
    EXPECT_FALSE(StreamToByteString(empty.Device(), text));
    EXPECT_FALSE(StringBytesToStream(QString(), empty.Device()));
    EXPECT_FALSE(StringBytesToStream(u"a"_s, nullptr));
    EXPECT_FALSE(TextToCodePageStream(u"a"_s, 65001, nullptr));
    EXPECT_FALSE(TextToCodePageStream(QString(), 65001, empty.Device()));
    EXPECT_FALSE(TextToCodePageStream(u"a"_s, 65535, empty.Device()));
    EXPECT_FALSE(StreamToCodePageString(nullptr, 65001, text));
    EXPECT_FALSE(StreamToCodePageString(empty.Device(), 65001, text));
    EXPECT_FALSE(StreamToBytes(nullptr, bytes));
    EXPECT_FALSE(StreamWriteBytes(QByteArray(), empty.Device()));
    EXPECT_FALSE(StreamWriteBytes("a", nullptr));
    EXPECT_TRUE(empty.Content().isEmpty());

    // An empty stream still reads as no bytes.
    EXPECT_TRUE(StreamToBytes(empty.Device(), bytes));
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(Encodings, HexadecimalFields) {
    const struct {
        const char* Name;
        QString Text;
        bool IsHex;
        uint8_t Pair;
        uint16_t Quad;
    } rows[] = {
        {"Empty", QString(), false, 0, 0},        {"NotHex", u"g1"_s, false, 0, 0},
        {"LowerCase", u"ff"_s, true, 0xFF, 0xFF}, {"LastTwoAndLastFour", u"12345"_s, true, 0x45, 0x2345},
        {"OneDigit", u"A"_s, true, 0x0A, 0x0A},   {"FullWidthDigitIsNotHex", u"\uFF11"_s, false, 0, 0},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IsHexString(c.Text), c.IsHex);
        EXPECT_EQ(HexPairToByte(c.Text), c.Pair);
        EXPECT_EQ(HexQuadToWord(c.Text), c.Quad);
    }
}

TEST(Encodings, HexadecimalBytes) {
    QByteArray bytes = "stale";
    HexTextToByteArray(u"00fFzz41"_s, bytes);
    EXPECT_EQ(bytes, Bytes("\0\xFF\0A", 4));
    HexTextToByteArray(u"414"_s, bytes);
    EXPECT_TRUE(bytes.isEmpty());

    TMemoryStream stream;
    ASSERT_TRUE(HexToBytes(u"414"_s, stream.Device()));
    EXPECT_EQ(stream.Content(), QByteArray("A"));
    EXPECT_FALSE(HexToBytes(QString(), stream.Device()));

    QString hex;
    TMemoryStream source(Bytes("\x00\xab\x7f", 3));
    ASSERT_TRUE(StreamToHexString(source.Device(), hex));
    EXPECT_EQ(hex, u"00AB7F"_s);
    EXPECT_EQ(source.Position(), 0);
    TMemoryStream empty;
    EXPECT_FALSE(StreamToHexString(empty.Device(), hex));
    EXPECT_FALSE(StreamToHexString(nullptr, hex));
    EXPECT_EQ(BytesToHexText(Bytes("\x00\xab\x7f", 3)), u"00AB7F"_s);
    EXPECT_TRUE(BytesToHexText({}).isEmpty());

    QString text;
    HexTextToString(u"41002000"_s, 1200, text);
    EXPECT_EQ(text, u"A "_s);
    HexTextToString(u"C3A9"_s, 65001, text);
    EXPECT_EQ(text, u"\u00e9"_s);
    HexTextToString(u"C3A"_s, 65001, text);
    EXPECT_TRUE(text.isEmpty());
    HexTextToString(u"41"_s, 65535, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST(Encodings, Base64) {
    const struct {
        const char* Name;
        QString Encoded;
        QString Decoded;
    } rows[] = {
        {"Padded", u"YWI="_s, u"ab"_s},
        {"HighBytesOneCharacterEach", u"/+A="_s, u"\u00ff\u00e0"_s},
        {"LineBreaksSkipped", u"YW\r\nJj"_s, u"abc"_s},
        {"InvalidCharacter", u"YW*j"_s, QString()},
        {"NonAscii", u"YW\u00e9j"_s, QString()},
        {"PaddingInTheMiddle", u"YQ==YQ=="_s, QString()},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        QString decoded = u"stale"_s;
        Base64DecodeText(c.Encoded, decoded);
        EXPECT_EQ(decoded, c.Decoded);
    }

    TMemoryStream source(Bytes("\x00\xff"
                               "abc",
                               5));
    TMemoryStream destination;
    source.Device()->seek(3);
    ASSERT_TRUE(Base64EncodeStream(source.Device(), destination.Device()));
    EXPECT_EQ(destination.Content(), QByteArray("AP9hYmM="));
    EXPECT_EQ(source.Position(), 0);
    EXPECT_EQ(destination.Position(), 0);
    EXPECT_FALSE(Base64EncodeStream(nullptr, destination.Device()));
    EXPECT_FALSE(Base64EncodeStream(source.Device(), nullptr));

    QString back;
    Base64DecodeText(QString::fromLatin1(destination.Content()), back);
    EXPECT_EQ(back, QString::fromLatin1(source.Content()));
}

TEST(Encodings, QuotedPrintable) {
    const struct {
        const char* Name;
        QString Encoded;
        QString Decoded;
    } rows[] = {
        {"Escapes", u"caf=C3=A9 =3D"_s, u"caf\u00c3\u00a9 ="_s},
        {"LowerCaseHex", u"=e9"_s, u"\u00e9"_s},
        {"SoftBreakCrLf", u"ab=\r\ncd"_s, u"abcd"_s},
        {"SoftBreakLf", u"ab=\ncd"_s, u"abcd"_s},
        {"SoftBreakAfterPadding", u"ab= \t\r\ncd"_s, u"abcd"_s},
        {"HardBreakKept", u"a\r\nb"_s, u"a\r\nb"_s},
        {"MalformedKept", u"a=G1b"_s, u"a=G1b"_s},
        {"CutEscapeKept", u"a=4"_s, u"a=4"_s},
        {"EqualsAtEnd", u"a="_s, u"a="_s},
        {"OnlyASoftBreak", u"=\r\n"_s, QString()},
        {"BlanksBeforeHardBreakCrLfGo", u"ab \t \r\ncd"_s, u"ab\r\ncd"_s},
        {"BlanksBeforeHardBreakLfGo", u"ab\t\ncd \n"_s, u"ab\ncd\n"_s},
        {"BlanksAtEndOfTextGo", u"ab  "_s, u"ab"_s},
        {"BlankLineOfBlanksBecomesEmpty", u"a\r\n \t\r\nb"_s, u"a\r\n\r\nb"_s},
        {"BlanksInsideALineStay", u"a \t b"_s, u"a \t b"_s},
        {"BlankBeforeSoftBreakStays", u"hello =\r\nworld"_s, u"hello world"_s},
        {"EscapedBlankAtEndStays", u"ab=20\r\ncd=09"_s, u"ab \r\ncd\t"_s},
        {"EscapedBlankThenAddedBlanks", u"ab=20 \t\r\n"_s, u"ab \r\n"_s},
        {"BlanksBeforeLoneCrStay", u"a \rb"_s, u"a \rb"_s},
        {"MalformedKeptBeforeAddedBlanks", u"a=G1 \r\n"_s, u"a=G1\r\n"_s},
        {"EqualsThenBlanksAtEnd", u"a= \t"_s, u"a="_s},
        {"Empty", QString(), QString()},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        QString decoded = u"stale"_s;
        QuotedPrintableDecodeText(c.Encoded, decoded);
        EXPECT_EQ(decoded, c.Decoded);
    }
    TMemoryStream stream;
    EXPECT_FALSE(QuotedPrintableDecodeToStream(QString(), stream.Device()));
    EXPECT_FALSE(QuotedPrintableDecodeToStream(u"a"_s, nullptr));
}

TEST(Encodings, PercentUnescaping) {
    const struct {
        const char* Name;
        QString Escaped;
        QString Text;
    } rows[] = {
        {"Byte", u"%41b"_s, u"Ab"_s},
        {"Wide", u"%u00e9"_s, u"\u00e9"_s},
        {"WideUpperU", u"%U20AC!"_s, u"\u20AC!"_s},
        {"MalformedVanishes", u"a%zzb"_s, u"ab"_s},
        {"ZeroVanishes", u"a%00b"_s, u"ab"_s},
        {"ShortAtEnd", u"a%4"_s, u"a\u0004"_s},
        {"PercentAtEnd", u"a%"_s, u"a"_s},
        {"WideCutShort", u"%u4"_s, u"\u0004"_s},
        {"WideNothingLeft", u"%u"_s, QString()},
        {"PlusStaysPlus", u"a+b"_s, u"a+b"_s},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.Name);
        QString text = u"stale"_s;
        UnescapePercentText(c.Escaped, text);
        EXPECT_EQ(text, c.Text);
    }
}

TEST(Encodings, PercentEscaping) {
    QString escaped;
    EscapePercentText(u"a b-._~\u00e9\u20AC/"_s, escaped);
    EXPECT_EQ(escaped, u"a%20b-._~%E9%U20AC%2F"_s);

    // Every text without a 0 character comes back, surrogate pairs and "%" included.
    const QString samples[] = {u"%41 literal"_s, u"\U0001F600 x"_s, u"\u00ff\u0100\uffff"_s, u"%u0041"_s};
    for (const QString& sample : samples) {
        SCOPED_TRACE(sample.toStdString());
        QString back;
        EscapePercentText(sample, escaped);
        UnescapePercentText(escaped, back);
        EXPECT_EQ(back, sample);
    }

    EXPECT_EQ(EscapePercentOverSet(u"a/b c"_s, MakeCharSet(u"abc/")), u"a/b%20c"_s);
}

} // namespace
