#include <gtest/gtest.h>

#include "ftp/telnet/TelnetLineSplitter.h"
#include "ftp/telnet/TelnetTextCodec.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct TSplitCase {
    const char* Name;
    QStringList Blocks;
    // The parts of every block, joined: "|" starts a new line.
    QString Lines;
};

class TelnetLineSplit : public testing::TestWithParam<TSplitCase> {};

TEST_P(TelnetLineSplit, CutsAtCRLFAndDropsControlCharacters) {
    TTelnetLineSplitter splitter;
    QString lines;
    for (const QString& block : GetParam().Blocks)
        lines += splitter.Split(block).join(u'|');
    EXPECT_EQ(lines, GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, TelnetLineSplit,
    testing::Values(TSplitCase {"NoLineEnd", {u"abc"_s}, u"abc"_s},
                    TSplitCase {"LetterLineEndLetter", {u"a\r\nb"_s}, u"a|b"_s},
                    TSplitCase {"TwoEmptyLines", {u"\r\n\r\n"_s}, u"||"_s},
                    TSplitCase {"TabAndEscapeVanish", {u"a\tb\x1b[0mc"_s}, u"ab[0mc"_s},
                    TSplitCase {"LoneCRAndLFVanish", {u"a\rb\nc"_s}, u"abc"_s},
                    TSplitCase {"DeleteAndReplacementStay", {u"a\x7f\ufffd"_s}, u"a\x7f\ufffd"_s},
                    TSplitCase {"LineEndCutBetweenBlocks", {u"one\r"_s, u"\ntwo"_s}, u"one|two"_s},
                    TSplitCase {"CRAtEndThenNoLF", {u"one\r"_s, u"two"_s}, u"onetwo"_s},
                    TSplitCase {
                        "EmptyBlockBetweenCRAndLF", {u"one\r"_s, QString(), u"\ntwo"_s}, u"one|two"_s}),
    [](const testing::TestParamInfo<TSplitCase>& aInfo) { return std::string(aInfo.param.Name); });

TEST(TelnetLineSplitter, ALineWithoutEndGoesOnInANewLineAtTheLimit) {
    TTelnetLineSplitter splitter;
    const qsizetype third = TTelnetLineSplitter::MaxLineLength * 2 / 3;
    QStringList lines {QString()};
    for (const QString& block :
         {QString(third, u'x'), QString(third, u'x'), QString(third, u'x') + u"\r\nend"_s}) {
        const QStringList parts = splitter.Split(block);
        lines.back() += parts.front();
        lines += parts.mid(1);
    }
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), TTelnetLineSplitter::MaxLineLength);
    EXPECT_EQ(lines[1].size(), 3 * third - TTelnetLineSplitter::MaxLineLength) << "nothing is lost";
    EXPECT_EQ(lines[2], u"end"_s);
}

TEST(TelnetTextCodec, ReadsUTF8AndACharacterCutBetweenReads) {
    TTelnetTextCodec codec;
    const QByteArray bytes = "caf\xc3\xa9 \xe2\x9c\x93";
    QString text;
    for (const char c : bytes)
        text += codec.Decode(QByteArray(1, c));
    EXPECT_EQ(text, u"café ✓"_s);
    EXPECT_EQ(codec.Charset(), TTelnetTextCodec::TCharset::Utf8);
    EXPECT_EQ(codec.Encode(u"é"_s), QByteArray("\xc3\xa9"));
}

TEST(TelnetTextCodec, TurnsToLatin1AtTheFirstByteThatIsNoUTF8) {
    TTelnetTextCodec codec;
    EXPECT_EQ(codec.Decode("ok "), u"ok "_s);
    EXPECT_EQ(codec.Decode("caf\xe9\r\n"), u"café\r\n"_s);
    EXPECT_EQ(codec.Charset(), TTelnetTextCodec::TCharset::Latin1);
    // From now on both ways in Latin-1, even bytes that would be UTF-8.
    EXPECT_EQ(codec.Decode("\xc3\xa9"), u"Ã©"_s);
    EXPECT_EQ(codec.Encode(u"é✓"_s), QByteArray("\xe9?"));
}

TEST(TelnetTextCodec, RefusesOverlongAndSurrogateForms) {
    for (const QByteArray& bytes :
         {QByteArray("\xc0\xaf"), QByteArray("\xed\xa0\x80"), QByteArray("\xf5\x80")}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        TTelnetTextCodec codec;
        EXPECT_EQ(codec.Decode(bytes), QString::fromLatin1(bytes));
        EXPECT_EQ(codec.Charset(), TTelnetTextCodec::TCharset::Latin1);
    }
}

} // namespace
