/*
 * Checks how a response body becomes text: whether a byte order mark, the header's character set
 * or a test for UTF-8 decides the encoding, and which text, code page and mark the decoder reports
 * afterwards. Most tests are tables of named rows run through one loop, and where a row decodes,
 * it gets a new decoder so that no state passes between rows. Tests on the fixture hold the lookup
 * lists that turn charset names into numbers; the tests of static functions at the end do without
 * them. Where one decoder is called twice, the point is what the second call replaces and what it
 * keeps.
 */
#include "resources/TextResourceDecoder.h"

#include <string_view>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

// The code page reported when none was settled on, as for high bytes that form no UTF-8 sequence
// or a mark that has no converter.
constexpr int32_t None = TTextResourceDecoder::NoCodePage;

class TextResourceDecoder : public ::testing::Test {
protected:
    // Google Test builds a new fixture for each test, so the lists are set up before the body runs
    // and released after it. CharSetNumber depends on them.
    TScopedLookupLists FTables;

    // The number the response's charset parameter gives the element; 0xFFFF for none or unknown.
    static int32_t CharSetNumber(const char* aName) {
        // A null name skips the lookup, so a row without a charset does not depend on what the
        // list answers for an empty name.
        return aName == nullptr ? TCharSetList::Unknown
                                : CharSetList()->GetCharSetByName(QString::fromLatin1(aName));
    }
};

// Unlike QString::fromUtf16, keeps a leading U+FEFF.
QString Wide(std::u16string_view aText) {
    // The length comes from the view and not from a terminator, so an expected text with a zero
    // inside, such as the five units of ab\0cd, is compared in full.
    return QStringView(aText.data(), static_cast<qsizetype>(aText.size())).toString();
}

// The size is passed by hand because bodies may hold zero bytes. Without it QByteArray would stop
// at the first one and cut FF FE 41 00 42 00 to three bytes.
QByteArray Bytes(const char* aBytes, qsizetype aSize) {
    return QByteArray(aBytes, aSize);
}

TEST_F(TextResourceDecoder, DecidesTheCharacterSetAndDecodes) {
    struct TCase {
        const char* Name;
        QByteArray Body;
        const char* HeaderCharSet; // nullptr: the response named none
        std::u16string_view Text;
        int32_t CodePage;
        int32_t BOMType;
        // Bytes skipped before the text starts. It stays 0 when a mark is recognised but not used:
        // F7 64 4C without a charset reports BOM_UTF_1, yet decoding starts at the first byte and
        // the d and L show up in the text.
        int32_t BOMLength;
    };
    using D = TTextResourceDecoder;
    // A mark with a converter beats the header, a known header charset beats the UTF-8 test, and
    // an unknown name counts as no name. With windows-1252 the mark F7 64 4C loses the decision
    // but is still skipped, leaving just E9. Some literals are split because a hex escape swallows
    // following hex digits: \xFE directly before A would be read as one longer escape.
    const TCase cases[] = {
        {"Utf8MarkWithoutCharset", Bytes("\xEF\xBB\xBF<p>", 6), nullptr, u"<p>", 65001, D::BOM_UTF_8, 3},
        {"Utf8SequenceWithoutMark", Bytes("caf\xC3\xA9", 5), nullptr, u"caf\u00E9", 65001, D::BOM_NONE, 0},
        {"HighBytesWithoutSequenceFallToAnsi", Bytes("\xE9 a!", 4), nullptr, u"\uFFFD a!", None, D::BOM_NONE,
         0},
        {"Utf8MarkWinsOverHeaderCharset", Bytes("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9", 8), "iso-8859-1",
         u"\u00E9t\u00E9", 65001, D::BOM_UTF_8, 3},
        {"Utf16MarkWinsOverHeaderCharset", Bytes("\xFE\xFF\0\xE9\0t", 6), "windows-1252", u"\u00E9t", 1201,
         D::BOM_UTF_16_BE, 2},
        {"HeaderCharsetWinsOverAMarkWithoutConverter", Bytes("\xF7\x64\x4C\xE9", 4), "windows-1252",
         u"\u00E9", 1252, D::BOM_UTF_1, 3},
        {"HeaderCharsetWinsOverUtf8Test", Bytes("\x93hi\x94\xC3\xA9", 6), "windows-1252",
         u"\u201Chi\u201D\u00C3\u00A9", 1252, D::BOM_NONE, 0},
        {"UnknownCharsetNameFallsToTheMark", Bytes("\xEF\xBB\xBFna\xC3\xAF", 7), "x-no-such-charset",
         u"na\u00EF", 65001, D::BOM_UTF_8, 3},
        {"UnknownCharsetNameFallsToTheUtf8Test", Bytes("na\xC3\xAFve", 6), "bogus", u"na\u00EFve", 65001,
         D::BOM_NONE, 0},
        {"ThreeBytesAreNeverTestedForAMark", Bytes("\xEF\xBB\xBF", 3), nullptr, u"\uFEFF", 65001, D::BOM_NONE,
         0},
        {"Utf16LittleEndianMark",
         Bytes("\xFF\xFE"
               "A\0B\0",
               6),
         nullptr, u"AB", 1200, D::BOM_UTF_16_LE, 2},
        {"Utf16BigEndianMark", Bytes("\xFE\xFF\0A\0\xE9", 6), nullptr, u"A\u00E9", 1201, D::BOM_UTF_16_BE, 2},
        {"Utf32LittleEndianMarkBeforeUtf16", Bytes("\xFF\xFE\0\0A\0\0\0", 8), nullptr, u"A", 12000,
         D::BOM_UTF_32_LE, 4},
        {"Utf32BigEndianMark", Bytes("\0\0\xFE\xFF\0\0\0A", 8), nullptr, u"A", 12001, D::BOM_UTF_32_BE, 4},
        {"Utf16OddByteCountEndsInReplacement",
         Bytes("\xFF\xFE"
               "A\0B",
               5),
         nullptr, u"A\uFFFD", 1200, D::BOM_UTF_16_LE, 2},
        {"Utf16MarkOutweighsByteCharset",
         Bytes("\xFF\xFE"
               "A\0B\0",
               6),
         "utf-8", u"AB", 1200, D::BOM_UTF_16_LE, 2},
        {"Utf16CharsetWithoutMark", Bytes("A\0\xE9\0", 4), "utf-16le", u"A\u00E9", 1200, D::BOM_NONE, 0},
        {"Utf16CharsetWithBigEndianMark", Bytes("\xFE\xFF\0A", 4), "utf-16", u"A", 1201, D::BOM_UTF_16_BE, 2},
        {"ZeroByteDoesNotEndTheText", Bytes("ab\0cd", 5), "windows-1252", std::u16string_view(u"ab\0cd", 5),
         1252, D::BOM_NONE, 0},
        {"ZeroByteDoesNotEndUtf8Text", Bytes("\xEF\xBB\xBF\0\xC3\xA9", 6), nullptr,
         std::u16string_view(u"\0\u00E9", 2), 65001, D::BOM_UTF_8, 3},
        {"InvalidUtf8UnderUtf8Mark",
         Bytes("\xEF\xBB\xBF"
               "a\xFF"
               "b",
               6),
         nullptr, u"a\uFFFDb", 65001, D::BOM_UTF_8, 3},
        {"MarkWithoutConverterFallsToAnsiFromTheStart",
         Bytes("\xF7\x64\x4C"
               "A",
               4),
         nullptr, u"\uFFFDdLA", None, D::BOM_UTF_1, 0},
        {"Gb18030Mark", Bytes("\x84\x31\x95\x33\xD6\xD0", 6), nullptr, u"\u4E2D", 54936, D::BOM_GB_18030, 4},
        {"Utf7Mark", Bytes("+/v8Hi", 6), nullptr, u"Hi", 65000, D::BOM_UTF_7, 4},
        {"BreakingByteMayLeadTheNextSequence", Bytes("\xE2\xC3\xA9 ", 4), nullptr, u"\uFFFD\u00E9 ", 65001,
         D::BOM_NONE, 0},
        {"SequencePastTheEndResumesAtTheNextByte", Bytes("A\xF0\xC3\xA9", 4), nullptr, u"A\uFFFD\u00E9",
         65001, D::BOM_NONE, 0},
        {"SequenceCutByTheEndIsNoUtf8", Bytes("abc\xE2\x82", 5), nullptr, u"abc\uFFFD", None, D::BOM_NONE, 0},
        {"PageDeclarationDoesNotDecide", QByteArray("<meta charset=\"windows-1251\">\xEF"), nullptr,
         u"<meta charset=\"windows-1251\">\uFFFD", None, D::BOM_NONE, 0},
        {"DeclarationInACommentDoesNotDecide", QByteArray("<!-- <meta charset=\"koi8-r\"> -->\xC3\xA9"),
         nullptr, u"<!-- <meta charset=\"koi8-r\"> -->\u00E9", 65001, D::BOM_NONE, 0},
    };
    // Two rows show how broken UTF-8 recovers. In 41 F0 C3 A9 the F0 announces four bytes but
    // three remain, so it alone becomes U+FFFD and C3 A9 still gives U+00E9. In abc E2 82 the only
    // sequence is cut off by the end, so nothing proves UTF-8 and no code page is set.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextResourceDecoder decoder;
        // A failed assertion leaves the whole test, not just this row, because the getters below
        // have nothing to report after a failed call.
        ASSERT_TRUE(decoder.DecodeText(c.Body, CharSetNumber(c.HeaderCharSet)));
        // Wide matters for the body EF BB BF: at three bytes it is too short to be tested for a
        // mark, so U+FEFF stays in the text and must survive in the expected string too.
        EXPECT_EQ(decoder.TextString(), Wide(c.Text));
        EXPECT_EQ(decoder.CodePage(), c.CodePage);
        EXPECT_EQ(decoder.BOMType(), c.BOMType);
        EXPECT_EQ(decoder.BOMLength(), c.BOMLength);
        // Counts the whole body including its mark: EF BB BF followed by <p> gives 6, although the
        // text has three characters.
        EXPECT_EQ(decoder.BufferSize(), c.Body.size());
    }
}

// An empty body must not wipe an earlier result. The size stays 6, three bytes of mark and three
// of text, as the first call left it.
TEST_F(TextResourceDecoder, EmptyBodyFailsAndChangesNothing) {
    TTextResourceDecoder decoder;
    ASSERT_TRUE(decoder.DecodeText(QByteArray("\xEF\xBB\xBFold"), TCharSetList::Unknown));
    EXPECT_FALSE(decoder.DecodeText(QByteArray(), TCharSetList::Unknown));
    EXPECT_EQ(decoder.TextString(), QStringLiteral("old"));
    EXPECT_EQ(decoder.CodePage(), 65001);
    EXPECT_EQ(decoder.BOMLength(), 3);
    EXPECT_EQ(decoder.BufferSize(), 6);
}

// A body under four bytes is not tested for a mark, so type and length have to be reset
// explicitly. A length of 3 left over from the first call would swallow all of abc.
TEST_F(TextResourceDecoder, ShortBodyDoesNotInheritTheLastMark) {
    TTextResourceDecoder decoder;
    ASSERT_TRUE(decoder.DecodeText(QByteArray("\xEF\xBB\xBF<p>"), TCharSetList::Unknown));
    ASSERT_TRUE(decoder.DecodeText(QByteArray("abc"), TCharSetList::Unknown));
    EXPECT_EQ(decoder.TextString(), QStringLiteral("abc"));
    EXPECT_EQ(decoder.BOMType(), TTextResourceDecoder::BOM_NONE);
    EXPECT_EQ(decoder.BOMLength(), 0);
}

// Passes a charset number other than Unknown while the lists are gone. Decoding must still
// succeed, with the mark giving 65001.
TEST_F(TextResourceDecoder, DecodesWithoutTheCharacterSetTable) {
    FreeGlobalLookupLists();
    TTextResourceDecoder decoder;
    ASSERT_TRUE(decoder.DecodeText(QByteArray("\xEF\xBB\xBFok"), 0));
    EXPECT_EQ(decoder.TextString(), QStringLiteral("ok"));
    EXPECT_EQ(decoder.CodePage(), 65001);
}

// The order is DecodeText, SetCodePage, ReDecodeText: the second decoding uses the code page set
// in between and skips the mark found by the first. A two-byte code page, an unknown one, none at
// all and an empty body are refused.
TEST_F(TextResourceDecoder, RedecodesWithTheNewCodePageOverTheSameMark) {
    struct TCase {
        const char* Name;
        QByteArray Body;
        int32_t NewCodePage;
        bool Result;
        const char16_t* Text;
    };
    // The first decoding takes the UTF-8 mark and turns the Cyrillic bytes into replacements.
    const QByteArray cyrillic("\xEF\xBB\xBF\xEF\xF0\xE8");
    // As UTF-8, EF F0 E8 are three lead bytes without continuation bytes, so each becomes one
    // U+FFFD. Read as 1251 they are U+043F, U+0440 and U+0438.
    const QString firstText = QStringLiteral(u"\uFFFD\uFFFD\uFFFD");
    const TCase cases[] = {
        {"DeclaredCodePage", cyrillic, 1251, true, u"\u043F\u0440\u0438"},
        {"WideCodePageIsRefusedAndTextKept", cyrillic, 1200, false, u"\uFFFD\uFFFD\uFFFD"},
        {"UnknownCodePageIsRefusedAndTextKept", cyrillic, 4242, false, u"\uFFFD\uFFFD\uFFFD"},
        {"NoCodePageIsRefusedAndTextKept", cyrillic, None, false, u"\uFFFD\uFFFD\uFFFD"},
        {"EmptyBodyIsRefused", QByteArray(), 1251, false, u"\uFFFD\uFFFD\uFFFD"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTextResourceDecoder decoder;
        ASSERT_TRUE(decoder.DecodeText(cyrillic, TCharSetList::Unknown));
        ASSERT_EQ(decoder.TextString(), firstText);
        decoder.SetCodePage(c.NewCodePage);
        EXPECT_EQ(decoder.ReDecodeText(c.Body), c.Result);
        EXPECT_EQ(decoder.TextString(), Wide(c.Text));
        // A refusal does not bring the former code page back: after 4242 is refused the decoder
        // reports 4242, not 65001, while the text is still the first one.
        EXPECT_EQ(decoder.CodePage(), c.NewCodePage);
        EXPECT_EQ(decoder.BOMLength(), 3);
    }
}

TEST_F(TextResourceDecoder, OwnTextIsReadAsUtf16) {
    const QString page = QStringLiteral(u"<html>\u00E9\u4E2D\U0001F600</html>");
    // size() counts UTF-16 units, so it is doubled for bytes. U+1F600 takes two units, which makes
    // 17 units and 34 bytes here. There is no mark in front; the encoding is taken as given.
    const QByteArray bytes(reinterpret_cast<const char*>(page.utf16()), page.size() * 2);
    TTextResourceDecoder decoder;
    ASSERT_TRUE(decoder.DecodeOwnText(bytes));
    EXPECT_EQ(decoder.TextString(), page);
    EXPECT_EQ(decoder.CodePage(), 1200);
}

// Numbers outside the table, here 12 and -1, must give UNKNOWN and no code page. A mark can have a
// name and still no code page, as UTF_EBCDIC and BOCU_1 do.
TEST(TextResourceDecoderMarks, NamesAndCodePagesOfTheMarks) {
    struct TCase {
        const char* Name;
        int32_t BOMType;
        const char16_t* TypeName;
        int32_t CodePage;
    };
    using D = TTextResourceDecoder;
    const TCase cases[] = {
        {"None", D::BOM_NONE, u"NONE", None},
        {"Utf32LittleEndian", D::BOM_UTF_32_LE, u"UTF_32_LE", 12000},
        {"Utf7", D::BOM_UTF_7, u"UTF_7", 65000},
        {"Ebcdic", D::BOM_UTF_EBCDIC, u"UTF_EBCDIC", None},
        {"Bocu", D::BOM_BOCU_1, u"BOCU_1", None},
        {"Gb18030", D::BOM_GB_18030, u"GB_18030", 54936},
        {"PastTheTable", 12, u"UNKNOWN", None},
        {"Negative", -1, u"UNKNOWN", None},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(D::BOMTypeName(c.BOMType), Wide(c.TypeName));
        EXPECT_EQ(D::BOMCodePage(c.BOMType), c.CodePage);
    }
}

// Longer marks have to be tried before shorter ones they begin with: FF FE 00 00 is UTF-32, while
// FF FE 41 00 is UTF-16. The UTF-7 mark also depends on its fourth byte, so +/v+ counts and +/vA
// does not.
TEST(TextResourceDecoderMarks, DetectsEachMarkByItsBytes) {
    struct TCase {
        const char* Name;
        QByteArray Body;
        int32_t BOMType;
        int32_t BOMLength;
    };
    using D = TTextResourceDecoder;
    const TCase cases[] = {
        {"Utf7WithPlus", Bytes("+/v+x", 5), D::BOM_UTF_7, 4},
        {"Utf7WithOtherFourthByte", Bytes("+/vAx", 5), D::BOM_NONE, 0},
        {"Ebcdic", Bytes("\xDD\x73\x66\x73x", 5), D::BOM_UTF_EBCDIC, 4},
        {"Scsu", Bytes("\x0E\xFE\xFFx", 4), D::BOM_SCSU, 3},
        {"Bocu", Bytes("\xFB\xEE\x28x", 4), D::BOM_BOCU_1, 3},
        {"Utf16LittleEndianNotUtf32",
         Bytes("\xFF\xFE"
               "A\0",
               4),
         D::BOM_UTF_16_LE, 2},
        {"FourBytesOfUtf32MarkAlone", Bytes("\0\0\xFE\xFF", 4), D::BOM_UTF_32_BE, 4},
        {"ThreeBytesOfAMark", Bytes("\xFF\xFE\0", 3), D::BOM_NONE, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Neither output can legitimately be -1, so a call that left one of them unset would fail
        // the row.
        int32_t type = -1;
        int32_t length = -1;
        D::DetectBOM(c.Body, type, length);
        EXPECT_EQ(type, c.BOMType);
        EXPECT_EQ(length, c.BOMLength);
    }
}

} // namespace
