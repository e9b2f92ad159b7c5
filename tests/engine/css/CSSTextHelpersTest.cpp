#include <gtest/gtest.h>

#include "engine/css/CSSTextHelpers.h"
#include "support/Printers.h"

namespace {

TEST(CSSTextHelpersTest, EscapeAwareSearches) {
    EXPECT_EQ(CSSCharPos(u':', u"a\\:b:c"_qs), 5) << "the escaped colon does not count";
    EXPECT_EQ(CSSCharPos(u':', u"\\3a :x"_qs), 5) << "a hexadecimal escape with its space";
    EXPECT_EQ(CSSCharPos(u':', u"abc"_qs), 0);
    EXPECT_EQ(CSSCharPosFrom(u'a', u"abab"_qs, 2), 3);
    EXPECT_EQ(CSSCharPos2From(u'x', u'b', u"aab"_qs, 1), 3);
    EXPECT_EQ(CSSLastCharPos(u'a', u"aba\\a"_qs), 3);
    EXPECT_EQ(CSSLastCharPos3(u'x', u'y', u'z', u"zyx\\x"_qs), 3);
    EXPECT_EQ(CSSTextPos(u"url("_qs, u"a url(b)"_qs), 3);
    EXPECT_EQ(CSSTextPos(u"ab"_qs, u"\\ab ab"_qs), 5) << "a match inside an escape does not count";
    EXPECT_EQ(CSSTextPos(u"aab"_qs, u"aaab"_qs), 0) << "no backtracking after a partial match";
    EXPECT_EQ(CSSTextPos(u"abc"_qs, u"ab"_qs), 0);
}

TEST(CSSTextHelpersTest, Replacements) {
    EXPECT_EQ(ReplaceCSSChar(u"a;b\\;c"_qs, u';', u'\r'), u"a\rb\\;c"_qs);
    const struct {
        const char* Name;
        const char16_t* Text;
        const char16_t* Expected;
    } cases[] = {
        {"Plain", u"a;b", u"a\rb"},
        {"DoubleQuoted", u"a:\"x;y\";b", u"a:\"x;y\"\rb"},
        {"SingleQuoted", u"a:'x;\"y';b", u"a:'x;\"y'\rb"},
        {"UrlGroup", u"a:URL(x;y);b", u"a:URL(x;y)\rb"},
        {"QuoteInUrlGroup", u"a:url(x\";y);b", u"a:url(x\";y)\rb"},
        {"Escaped", u"a\\;b;c", u"a\\;b\rc"},
        {"RgbIsNotAGroup", u"a:rgb(1;2)", u"a:rgb(1\r2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceCSSCharOutsideStrings(QString::fromUtf16(c.Text), u';', u'\r'),
                  QString::fromUtf16(c.Expected))
            << c.Name;
}

TEST(CSSTextHelpersTest, Unescaping) {
    const struct {
        const char* Name;
        const char16_t* Text;
        const char16_t* Expected;
    } cases[] = {
        {"HexWithSpace", u"\\41 B", u"AB"},
        {"HexWithoutSpace", u"\\41-", u"A-"},
        {"SixDigitsGiveAnAstralCharacter", u"\\10004142",
         u"\U00100041"
         u"42"},
        {"SeventhDigitIsText", u"\\0000411", u"A1"},
        {"ZeroIsReplaced", u"a\\0 b", u"a\uFFFDb"},
        {"SurrogateIsReplaced", u"\\DFFF", u"\uFFFD"},
        {"BeyondUnicodeIsReplaced", u"\\FFFFFF", u"\uFFFD"},
        {"OtherCharacter", u"\\;x", u";x"},
        {"BackslashAtTheEnd", u"ab\\", u"ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnescapeCSSHex(QString::fromUtf16(c.Text)), QString::fromUtf16(c.Expected)) << c.Name;
}

TEST(CSSTextHelpersTest, CommentsAndControlCharacters) {
    const struct {
        const char* Name;
        const char16_t* Text;
        const char16_t* Expected;
    } cases[] = {
        {"Comment", u"a/* x */b", u"ab"},
        {"CommentInString", u"a:\"/*x*/\"", u"a:\"/*x*/\""},
        {"Unterminated", u"a/* x", u"a"},
        {"ControlCharacters", u"a\tb\r\nc\fd", u"a b c d"},
        {"EscapedQuoteDoesNotOpenAString", u"\\\"/**/x", u"\\\"x"},
        // A string never spans lines: one left open is closed at the line break.
        {"DoubleQuotedStringEndsAtALineBreak", u"a:\"x\ny", u"a:\"x\" y"},
        {"SingleQuotedStringEndsAtCrLf", u"a:'x\r\n}", u"a:'x' }"},
        {"StringEndsAtAFormFeed", u"a:'x\fb", u"a:'x' b"},
        {"CommentAfterAStringClosedByALineBreak", u"a:\"x\n/* y */b", u"a:\"x\" b"},
        {"EscapedLineBreakContinuesAString", u"a:\"x\\\r\ny\"", u"a:\"xy\""},
        {"EscapedLineBreakOutsideAStringStays", u"a\\\nb", u"a\\ b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StripCSSComments(QString::fromUtf16(c.Text)), QString::fromUtf16(c.Expected)) << c.Name;
    QString out = u"keep"_qs;
    AppendWithoutCSSComments(u"/**/x"_qs, out);
    EXPECT_EQ(out, u"keepx"_qs);
}

TEST(CSSTextHelpersTest, SmallStringHelpers) {
    EXPECT_EQ(ExpandTabs(u"a\tb"_qs), u"a        b"_qs);
    EXPECT_TRUE(IsQuoted(u"\"a\""_qs));
    EXPECT_TRUE(IsQuoted(u"'"_qs));
    EXPECT_FALSE(IsQuoted(u"'a\""_qs));
    EXPECT_FALSE(IsQuoted(QString()));
    EXPECT_TRUE(IsWhiteSpaceOnly(u" \t\r\n"_qs));
    EXPECT_FALSE(IsWhiteSpaceOnly(QString()));
    EXPECT_TRUE(EndsWithSpace(u"a "_qs));
    EXPECT_TRUE(EndsWithNoBreakChar(u"a"_qs));
    EXPECT_FALSE(EndsWithNoBreakChar(u"a "_qs));
    EXPECT_EQ(FindWhiteSpace(u"ab\tc d"_qs, 1), 3);
    EXPECT_EQ(FindWhiteSpace(u"ab\tc d"_qs, 4), 5);
    EXPECT_EQ(LastCharIndex(u'a', u"abca"_qs), 4);
    EXPECT_EQ(LastIndexOfEither(u'b', u'c', u"abca"_qs), 3);
    EXPECT_EQ(CountChar2(u'a', u'b', u"abca"_qs), 3);
    EXPECT_EQ(TrimControl(u"\x01 a \x1f"_qs), u"a"_qs);
}

} // namespace
