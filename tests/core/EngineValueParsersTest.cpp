/*
 * Checks two text parsers with strict input rules, one for decimal numbers with a point and one
 * turning a media name into a bit value. Neither trims or repairs its input.
 */
#include "core/EngineValueParsers.h"

#include <QString>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Refused text gives 0, the same result as a real zero, so a caller cannot tell them apart by the
// value.
TEST(StrToFloatDot, ReadsOnlyDotNumbers) {
    const struct {
        const char* name;
        QString text;
        double value;
    } cases[] = {
        {"Fraction", u"1.5"_s, 1.5},
        {"LeadingPoint", u".5"_s, 0.5},
        {"PlusAndLeadingPoint", u"+.5"_s, 0.5},
        {"MinusAndLeadingPoint", u"-.5"_s, -0.5},
        {"Integer", u"-3"_s, -3},
        {"TrailingPoint", u"5."_s, 5},
        {"LeadingZeros", u"007"_s, 7},
        {"DoublePrecision", u"0.123456789012"_s, 0.123456789012},
        {"BeyondDoubleRange", u"1"_s + QString(400, u'0'), 0},
        {"Empty", QString(), 0},
        {"PointAlone", u"."_s, 0},
        {"SignAlone", u"+"_s, 0},
        {"Exponent", u"1e3"_s, 0},
        {"Comma", u"1,5"_s, 0},
        {"LeadingBlank", u" 1"_s, 0},
        {"TwoPoints", u"1.2.3"_s, 0},
        {"TwoSigns", u"+-1"_s, 0},
        {"TrailingSign", u"1-"_s, 0},
        {"Hexadecimal", u"0x10"_s, 0},
        {"ArabicIndicDigit", u"\u0661"_s, 0},
        {"Infinity", u"inf"_s, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(StrToFloatDot(c.text), c.value);
    }
}

TEST(StrToMediaType, NamesToBits) {
    const struct {
        const char* name;
        QString text;
        int32_t bit;
    } cases[] = {
        {"All", u"all"_s, 511},
        {"Screen", u"screen"_s, 32},
        {"PrintInUpperCase", u"PRINT"_s, 8},
        {"Handheld", u"handheld"_s, 4},
        {"Tv", u"tv"_s, 256},
        {"Projection", u"projection"_s, 16},
        {"Speech", u"speech"_s, 64},
        {"Tty", u"tty"_s, 128},
        {"Braille", u"Braille"_s, 1},
        {"Embossed", u"embossed"_s, 2},
        {"Empty", QString(), 0},
        {"UnknownName", u"aural"_s, 8192},
        {"NotTrimmed", u" screen"_s, 8192},
        {"TwoNames", u"screen,print"_s, 8192},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrToMediaType(c.text), c.bit);
    }
}

} // namespace
