/*
 * Checks the conversions between code page bytes and UTF-16 against fixed byte sequences. Decode
 * and Encode wrap the plat calls in a measure-then-fill pattern and turn a refusal into a marker
 * text that the tests can compare with. Other tests call plat directly, where the buffer size, a
 * terminated input or the default character matters.
 */
#include "platform/base/CodePage.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Both calls as callers make them: the length first, then a buffer of exactly that length.
// "<failed>" stands for a 0 result of either call.
std::u16string Decode(uint32_t aCodePage, const std::string& aBytes, uint32_t aFlags = 0) {
    // An explicit count keeps zero bytes inside the input and leaves the terminator out. Empty
    // input gives a count of 0, which the conversion refuses.
    const auto count = static_cast<int32_t>(aBytes.size());
    const int32_t needed = plat::MultiByteToWideChar(aCodePage, aFlags, aBytes.data(), count, nullptr, 0);
    if (needed == 0) {
        return u"<failed>";
    }
    std::u16string text(static_cast<size_t>(needed), u'\0');
    if (plat::MultiByteToWideChar(aCodePage, aFlags, aBytes.data(), count, text.data(), needed) != needed) {
        return u"<failed>";
    }
    return text;
}

std::string Encode(uint32_t aCodePage, const std::u16string& aText, uint32_t aFlags = 0) {
    const auto count = static_cast<int32_t>(aText.size());
    // The last two arguments stay null because CP_UTF8 refuses a pointer for the used-default
    // flag, and this helper serves the Unicode code pages as well as the others.
    const int32_t needed =
        plat::WideCharToMultiByte(aCodePage, aFlags, aText.data(), count, nullptr, 0, nullptr, nullptr);
    if (needed == 0) {
        return "<failed>";
    }
    std::string bytes(static_cast<size_t>(needed), '\0');
    if (plat::WideCharToMultiByte(aCodePage, aFlags, aText.data(), count, bytes.data(), needed, nullptr,
                                  nullptr) != needed) {
        return "<failed>";
    }
    return bytes;
}

// Name also ends up in the generated test's name, so it must be unique and free of spaces and
// punctuation.
struct TCodePageCase {
    const char* Name;
    uint32_t CodePage;
    std::u16string Text;
    std::string Bytes;
};

// Rows with zero bytes pass an explicit length, or the string would end at the first zero: in code
// page 1200, U+20AC is AC 20 after the 41 00 of "A". The byte order mark row splits its literal
// because \xBFa would be read as one hex escape. In the ISO-2022-JP row, ESC $B switches to the
// Japanese set for the two bytes F| and ESC (B switches back before the plain a.
const TCodePageCase CodePageCases[] = {
    {"AnsiIsUtf8", plat::CP_ACP, u"\u00e9", "\xC3\xA9"},
    {"Utf8", plat::CP_UTF8, u"a\u20AC", "a\xE2\x82\xAC"},
    {"Utf8KeepsByteOrderMark", plat::CP_UTF8, u"\uFEFFa",
     "\xEF\xBB\xBF"
     "a"},
    {"Utf16LittleEndian", 1200, u"A\u20AC", std::string("A\0\xAC\x20", 4)},
    {"Utf16BigEndian", 1201, u"A", std::string("\0A", 2)},
    {"UsAscii", 20127, u"Az~", "Az~"},
    {"Latin1", 28591, u"\u00e9\u00ff", "\xE9\xFF"},
    {"Windows1252Euro", 1252, u"\u20AC\u201C", "\x80\x93"},
    {"Windows1251", 1251, u"\u0416", "\xC6"},
    {"SimplifiedChinese", 936, u"\u4E2D", "\xD6\xD0"},
    {"Japanese", 932, u"\u65E5\u672C", "\x93\xFA\x96\x7B"},
    {"Korean", 949, u"\uD55C", "\xC7\xD1"},
    {"TraditionalChinese", 950, u"\u4E2D", "\xA4\xA4"},
    {"Gb18030FourByte", 54936, u"\u00E9\u20AC", "\xA8\xA6\xA2\xE3"},
    {"Iso2022JpEscapes", 50220, u"\u65E5a", "\x1B$BF|\x1B(Ba"},
    {"Koi8R", 20866, u"\u0416", "\xF6"},
};

class CodePageRoundTrip : public testing::TestWithParam<TCodePageCase> {};

TEST_P(CodePageRoundTrip, EncodesAndDecodes) {
    const TCodePageCase& c = GetParam();
    EXPECT_EQ(Encode(c.CodePage, c.Text), c.Bytes);
    EXPECT_TRUE(Decode(c.CodePage, c.Bytes) == c.Text);
}

INSTANTIATE_TEST_SUITE_P(CodePages, CodePageRoundTrip, testing::ValuesIn(CodePageCases),
                         [](const testing::TestParamInfo<TCodePageCase>& aInfo) { return aInfo.param.Name; });

struct TRefusalCase {
    const char* Name;
    uint32_t CodePage;
    uint32_t Flags;
    std::string Bytes;
};

// 0xFF cannot occur in UTF-8, E2 82 is the euro sign without its last byte AC, and 93 is a lead
// byte in code page 932 with nothing after it.
const TRefusalCase RefusalCases[] = {
    {"NoCodePage", 65535, 0, "a"},
    {"UnknownNumber", 12345, 0, "a"},
    {"EmptyInput", plat::CP_UTF8, 0, ""},
    {"UnknownFlag", plat::CP_UTF8, 0x1000, "a"},
    {"InvalidUtf8UnderErrorFlag", plat::CP_UTF8, plat::MB_ERR_INVALID_CHARS, "a\xFF"},
    {"TruncatedSequenceUnderErrorFlag", plat::CP_UTF8, plat::MB_ERR_INVALID_CHARS, "\xE2\x82"},
    {"CutDoubleByteUnderErrorFlag", 932, plat::MB_ERR_INVALID_CHARS, "a\x93"},
};

TEST(CodePage, RefusesWhatItCannotConvert) {
    for (const TRefusalCase& c : RefusalCases) {
        SCOPED_TRACE(c.Name);
        EXPECT_TRUE(Decode(c.CodePage, c.Bytes, c.Flags) == u"<failed>");
    }
}

TEST(CodePage, EveryListedNumberHasAConverter) {
    for (uint32_t codePage : {0u,     1u,     3u,     37u,    437u,   850u,   866u,   874u,   1047u,  1149u,
                              1250u,  1258u,  10000u, 10007u, 12000u, 12001u, 20932u, 20936u, 21866u, 28599u,
                              28603u, 28605u, 38598u, 50225u, 51932u, 51936u, 51949u, 52936u, 65000u}) {
        SCOPED_TRACE(codePage);
        EXPECT_TRUE(plat::IsValidCodePage(codePage));
    }
    EXPECT_FALSE(plat::IsValidCodePage(65535));
    // Null is the answer for a number without a converter, so callers have to test for it.
    EXPECT_EQ(plat::CodePageConverterName(65535), nullptr);
}

TEST(CodePage, InvalidBytesAreReplacedWithoutTheErrorFlag) {
    EXPECT_TRUE(Decode(plat::CP_UTF8, "a\xFF"
                                      "b") == u"a\uFFFDb");
}

TEST(CodePage, TerminatedInputCountsAndKeepsItsTerminator) {
    char16_t out[8] = {};
    // A length of -1 means zero-terminated input: a, b and the terminator make 3 units.
    ASSERT_EQ(plat::MultiByteToWideChar(plat::CP_UTF8, 0, "ab", -1, out, 8), 3);
    EXPECT_TRUE(std::u16string(out, 3) == std::u16string(u"ab\0", 3));

    // In UTF-16 the terminator is a zero code unit, not the zero high byte of "a".
    const char utf16[] = {'a', 0, 'b', 0, 0, 0};
    ASSERT_EQ(plat::MultiByteToWideChar(1200, 0, utf16, -1, out, 8), 3);
    EXPECT_TRUE(std::u16string(out, 3) == std::u16string(u"ab\0", 3));

    char bytes[8] = {};
    ASSERT_EQ(plat::WideCharToMultiByte(plat::CP_UTF8, 0, u"\u00e9", -1, bytes, 8, nullptr, nullptr), 3);
    EXPECT_EQ(std::string(bytes, 3), std::string("\xC3\xA9\0", 3));
}

TEST(CodePage, TooSmallBufferFails) {
    char16_t out[2] = {};
    EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_UTF8, 0, "abc", 3, out, 2), 0);
    char bytes[1] = {};
    // U+00E9 needs two bytes, so a one-byte buffer yields 0 and not a partial count.
    EXPECT_EQ(plat::WideCharToMultiByte(plat::CP_UTF8, 0, u"\u00e9", 1, bytes, 1, nullptr, nullptr), 0);
    // Exactly the needed size succeeds, though no terminator fits.
    EXPECT_EQ(plat::MultiByteToWideChar(plat::CP_UTF8, 0, "ab", 2, out, 2), 2);
}

TEST(CodePage, UnencodableCharactersTakeTheDefaultAndSaySo) {
    char bytes[8] = {};
    bool used = false;
    ASSERT_EQ(plat::WideCharToMultiByte(28591, 0, u"a\u20AC", 2, bytes, 8, nullptr, &used), 2);
    EXPECT_EQ(std::string(bytes, 2), "a?");
    EXPECT_TRUE(used);

    ASSERT_EQ(plat::WideCharToMultiByte(28591, 0, u"a\u20AC", 2, bytes, 8, "*", &used), 2);
    EXPECT_EQ(std::string(bytes, 2), "a*");

    ASSERT_EQ(plat::WideCharToMultiByte(28591, 0, u"ab", 2, bytes, 8, nullptr, &used), 2);
    // The flag is still true from the call before, so this shows that a conversion without loss
    // resets it.
    EXPECT_FALSE(used);

    // The Unicode code pages take no default character.
    EXPECT_EQ(plat::WideCharToMultiByte(plat::CP_UTF8, 0, u"a", 1, bytes, 8, nullptr, &used), 0);
}

TEST(CodePage, LoneSurrogate) {
    const std::u16string lone(1, char16_t(0xD800));
    // Without the flag a lone surrogate becomes U+FFFD, whose UTF-8 form is EF BF BD; with it the
    // conversion fails.
    EXPECT_EQ(Encode(plat::CP_UTF8, lone), "\xEF\xBF\xBD");
    EXPECT_EQ(Encode(plat::CP_UTF8, lone, plat::WC_ERR_INVALID_CHARS), "<failed>");
}

} // namespace
