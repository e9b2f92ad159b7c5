/*
 * Checks the conversions behind internationalized host names: NFKC normalization, a label to and
 * from its xn-- form, and a whole host name. A table gives each routine inputs with the expected
 * success flag and output, and one parameterized test calls the routine a row names. A second test
 * chains the two label conversions to show that they undo each other.
 */
#include "core/text/IdnHelpers.h"

#include <QString>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

enum class TRoutine { NFKC, ToASCII, ToUnicode, HostName };

// When ok is false the rows expect an empty output, so a routine must clear its result on failure
// as well as return false.
struct IdnCase {
    const char* name;
    TRoutine routine;
    QString input;
    bool ok;
    QString output;
};

// Holds the composed form, with a single U+00E9, which is what the row with a separate accent
// U+0301 must turn into. It has to stay above Cases: objects in one file are initialized in order
// of definition, and the rows copy it.
const QString Cafe = QStringLiteral(u"caf\u00E9");

const IdnCase Cases[] = {
    {"NfkcFullWidthBecomesAscii", TRoutine::NFKC, QStringLiteral(u"\uFF41\uFF42\uFF23\uFF11"), true,
     u"abC1"_s},
    {"NfkcAsciiUntouched", TRoutine::NFKC, u"Ab-c.D"_s, true, u"Ab-c.D"_s},
    {"NfkcEmptyIsFine", TRoutine::NFKC, QString(), true, QString()},
    {"NfkcComposesDecomposedAccent", TRoutine::NFKC, QStringLiteral(u"cafe\u0301"), true, Cafe},
    {"NfkcLigatureSplits", TRoutine::NFKC, QStringLiteral(u"\uFB01x"), true, u"fix"_s},
    {"NfkcUnpairedSurrogateFails", TRoutine::NFKC, QString(QChar(0xD800)) + u"a"_s, false, QString()},

    {"AsciiCafe", TRoutine::ToASCII, Cafe, true, u"xn--caf-dma"_s},
    {"AsciiCapitalCafeLowered", TRoutine::ToASCII, QStringLiteral(u"CAF\u00C9"), true, u"xn--caf-dma"_s},
    {"AsciiPlainLabel", TRoutine::ToASCII, u"example"_s, true, u"example"_s},
    {"AsciiAlreadyEncoded", TRoutine::ToASCII, u"xn--caf-dma"_s, true, u"xn--caf-dma"_s},
    {"AsciiEmptyFails", TRoutine::ToASCII, QString(), false, QString()},
    {"AsciiUnderscoreFails", TRoutine::ToASCII, u"a_b"_s, false, QString()},
    {"AsciiSpaceFails", TRoutine::ToASCII, u"a b"_s, false, QString()},
    {"AsciiLeadingHyphenFails", TRoutine::ToASCII, u"-ab"_s, false, QString()},
    {"AsciiTrailingHyphenFails", TRoutine::ToASCII, u"ab-"_s, false, QString()},
    {"AsciiIdeographicStopSeparatesLabels", TRoutine::ToASCII, QStringLiteral(u"a\u3002b"), true, u"a.b"_s},
    {"AsciiEmptyLabelAfterStopFails", TRoutine::ToASCII, QStringLiteral(u"a\u3002\u3002b"), false, QString()},
    {"AsciiBrokenPunycodeFails", TRoutine::ToASCII, u"xn--zz"_s, false, QString()},
    {"AsciiLabelTooLongFails", TRoutine::ToASCII, QString(64, u'a'), false, QString()},

    {"UnicodeCafe", TRoutine::ToUnicode, u"xn--caf-dma"_s, true, Cafe},
    {"UnicodePrefixAnyCase", TRoutine::ToUnicode, u"Xn--caf-dma"_s, true, Cafe},
    {"UnicodeWithoutPrefixUnchanged", TRoutine::ToUnicode, u"Example"_s, true, u"Example"_s},
    {"UnicodeNonAsciiWithoutPrefixUnchanged", TRoutine::ToUnicode, Cafe, true, Cafe},
    {"UnicodeEmptyUnchanged", TRoutine::ToUnicode, QString(), true, QString()},
    {"UnicodeBrokenPunycodeFails", TRoutine::ToUnicode, u"xn--zz"_s, false, QString()},
    {"UnicodeBarePrefixFails", TRoutine::ToUnicode, u"xn--"_s, false, QString()},
    {"UnicodeDecodesToNothingFails", TRoutine::ToUnicode, u"xn--abc"_s, false, QString()},

    {"HostPlain", TRoutine::HostName, u"a.b"_s, true, u"a.b"_s},
    {"HostEmptyFails", TRoutine::HostName, QString(), false, QString()},
    {"HostDoubledDotStays", TRoutine::HostName, u"a..b"_s, true, u"a..b"_s},
    {"HostLeadingDotStays", TRoutine::HostName, u".a"_s, true, u".a"_s},
    {"HostTrailingDotStays", TRoutine::HostName, u"a.b."_s, true, u"a.b."_s},
    {"HostUnicodeLabel", TRoutine::HostName, QStringLiteral(u"www.caf\u00E9.fr"), true,
     u"www.xn--caf-dma.fr"_s},
    {"HostFullWidthDotSplits", TRoutine::HostName, QStringLiteral(u"a\uFF0Eb"), true, u"a.b"_s},
    {"HostUnderscoreFails", TRoutine::HostName, u"www.a_b.com"_s, false, QString()},
    {"HostSpaceFails", TRoutine::HostName, u"a b.com"_s, false, QString()},
};

class IdnTable : public ::testing::TestWithParam<IdnCase> {};

TEST_P(IdnTable, ConvertsOrFails) {
    const IdnCase& c = GetParam();
    // A stale value in the output must not survive a failure.
    QString out = u"stale"_s;
    // Starts as false so that a routine without a case in the switch cannot pass a row that
    // expects success.
    bool ok = false;
    switch (c.routine) {
    case TRoutine::NFKC:
        ok = NormalizeNFKC(c.input, out);
        break;
    case TRoutine::ToASCII:
        ok = HostLabelToASCII(c.input, out);
        break;
    case TRoutine::ToUnicode:
        ok = HostLabelToUnicode(c.input, out);
        break;
    case TRoutine::HostName:
        ok = NormalizeHostName(c.input, out);
        break;
    }
    // Both checks are non-fatal, so a wrong flag still lets the output be reported.
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(out, c.output);
}

// Uses the row's name as the test's suffix, so names must be unique and free of anything but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Idn, IdnTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<IdnCase>& aInfo) {
                             return std::string(aInfo.param.name);
                         });

// Every label that converts to ASCII converts back to what NFKC made of it, and the ASCII form is
// a fixed point of the conversion.
TEST(IdnRoundTrip, LabelsSurviveBothDirections) {
    // The labels must already be lower case and in NFKC form, because the result is compared with
    // the label itself. A capital CAFÉ would come back as café and fail.
    const QString labels[] = {Cafe, QStringLiteral(u"m\u00FCnchen"), QStringLiteral(u"\u4F8B\u5B50"),
                              QStringLiteral(u"\u043F\u0440\u0438\u043C\u0435\u0440"), u"plain"_s};
    for (const QString& label : labels) {
        SCOPED_TRACE(label.toStdString());
        QString ascii;
        // Fatal, since the later steps take this output as their input.
        ASSERT_TRUE(HostLabelToASCII(label, ascii));
        QString asciiAgain;
        // Encoding again must leave an xn-- label alone and not encode it a second time; plain
        // passes through as itself both times.
        ASSERT_TRUE(HostLabelToASCII(ascii, asciiAgain));
        EXPECT_EQ(asciiAgain, ascii);
        QString unicode;
        ASSERT_TRUE(HostLabelToUnicode(ascii, unicode));
        EXPECT_EQ(unicode, label);
    }
}

} // namespace
