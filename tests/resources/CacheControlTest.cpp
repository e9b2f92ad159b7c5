/*
 * Checks how a Cache-Control header is split into directives, mostly through one table of header
 * texts. Parse copies what TCacheControl read into a plain TDirectives, and With builds the
 * expected one from the defaults, so a directive that turns up uninvited fails its row too. Two
 * tests at the end cover writing a second text, clearing, and the raw text.
 */
#include "resources/CacheControl.h"

#include <ostream>
#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "support/Printers.h"

namespace {

// Expected wherever a number was not given or could not be read.
constexpr int32_t None = TCacheControl::Absent;

// Every parsed directive, so that a row also shows what must stay absent.
struct TDirectives {
    int32_t MaxAge = None;
    int32_t MinFresh = None;
    int32_t SMaxAge = None;
    // Kept apart from the MaxStale flag, because the directive may come without a number: then the
    // flag is set and this stays absent.
    int32_t MaxStaleValue = None;
    bool NoCache = false;
    bool NoStore = false;
    bool NoTransform = false;
    bool OnlyIfCached = false;
    bool Public = false;
    bool Private = false;
    bool MustRevalidate = false;
    bool ProxyRevalidate = false;
    bool MaxStale = false;
    const char16_t* NoCacheField = u"";
    const char16_t* PrivateField = u"";

    // The two texts are compared through views, since comparing the pointers would compare
    // addresses and fail for equal texts.
    bool operator==(const TDirectives& aOther) const {
        return MaxAge == aOther.MaxAge && MinFresh == aOther.MinFresh && SMaxAge == aOther.SMaxAge &&
               MaxStaleValue == aOther.MaxStaleValue && NoCache == aOther.NoCache &&
               NoStore == aOther.NoStore && NoTransform == aOther.NoTransform &&
               OnlyIfCached == aOther.OnlyIfCached && Public == aOther.Public && Private == aOther.Private &&
               MustRevalidate == aOther.MustRevalidate && ProxyRevalidate == aOther.ProxyRevalidate &&
               MaxStale == aOther.MaxStale && QStringView(NoCacheField) == QStringView(aOther.NoCacheField) &&
               QStringView(PrivateField) == QStringView(aOther.PrivateField);
    }
};

// GoogleTest finds this by its name and argument type and uses it when a row fails. Flags show as
// 0 or 1, so max-stale=-7 prints as max-stale 1/-7.
void PrintTo(const TDirectives& d, std::ostream* aStream) {
    *aStream << "{max-age " << d.MaxAge << ", min-fresh " << d.MinFresh << ", s-maxage " << d.SMaxAge
             << ", max-stale " << d.MaxStale << "/" << d.MaxStaleValue << ", no-cache " << d.NoCache << " '"
             << QString::fromUtf16(d.NoCacheField).toStdString() << "', no-store " << d.NoStore
             << ", no-transform " << d.NoTransform << ", only-if-cached " << d.OnlyIfCached << ", public "
             << d.Public << ", private " << d.Private << " '"
             << QString::fromUtf16(d.PrivateField).toStdString() << "', must-revalidate " << d.MustRevalidate
             << ", proxy-revalidate " << d.ProxyRevalidate << "}";
}

// The field texts must outlive the comparison: they point into the parsed object.
struct TParsed {
    TDirectives Directives;
    QString NoCacheField;
    QString PrivateField;
};

TParsed Parse(const QString& aText) {
    TCacheControl cc;
    cc.SetRawValue(aText);
    TParsed p;
    // Stored in the result because cc is gone when this function returns, while the pointers set
    // at the end must still have text to point to.
    p.NoCacheField = cc.cc_No_Cache_Field();
    p.PrivateField = cc.cc_Private_Field();
    TDirectives& d = p.Directives;
    d.MaxAge = cc.cc_Max_Age();
    d.MinFresh = cc.cc_Min_Fresh();
    d.SMaxAge = cc.cc_SMax_Age();
    d.MaxStaleValue = cc.cc_Max_Stale_Value();
    d.NoCache = cc.cc_No_Cache();
    d.NoStore = cc.cc_No_Store();
    d.NoTransform = cc.cc_No_Transform();
    d.OnlyIfCached = cc.cc_Only_If_Cached();
    d.Public = cc.cc_Public();
    d.Private = cc.cc_Private();
    d.MustRevalidate = cc.cc_Must_Revalidate();
    d.ProxyRevalidate = cc.cc_Proxy_Revalidate();
    d.MaxStale = cc.cc_Max_Stale();
    // Taken only after the strings have their final text, since a later change could move it.
    // Returning p keeps the pointers valid: a QString holds its text outside the object, so moving
    // or sharing it leaves the text where it is.
    d.NoCacheField = reinterpret_cast<const char16_t*>(p.NoCacheField.utf16());
    d.PrivateField = reinterpret_cast<const char16_t*>(p.PrivateField.utf16());
    return p;
}

// Takes a plain function pointer, so the lambdas in the table cannot capture anything.
TDirectives With(void (*aSet)(TDirectives&)) {
    TDirectives d;
    aSet(d);
    return d;
}

struct TCase {
    const char* Name;
    const char16_t* Header;
    TDirectives Expected;
};

// An empty Expected means that nothing may be read from the header. Numbers are judged by value,
// not by length: 000000000060 has twelve digits and is 60, while 12345678901 is held at the
// largest 32-bit value. A negative number out of range, trailing junk or a fraction leaves the
// number absent instead.
const TCase Cases[] = {
    {"Empty", u"", {}},
    {"MaxAgeThenNoCache", u"max-age=0,no-cache", With([](TDirectives& d) {
         // Zero is a number like any other and must not be taken for a missing one.
         d.MaxAge = 0;
         d.NoCache = true;
     })},
    {"EveryFlag",
     u"no-store, no-transform, only-if-cached, public, private, must-revalidate, proxy-revalidate",
     With([](TDirectives& d) {
         d.NoStore = d.NoTransform = d.OnlyIfCached = d.Public = d.Private = true;
         d.MustRevalidate = d.ProxyRevalidate = true;
     })},
    {"EveryNumber", u"max-age=60, min-fresh=5, s-maxage=+120, max-stale=-7", With([](TDirectives& d) {
         // Either sign is accepted: +120 reads as 120, and -7 is kept as a negative value.
         d.MaxAge = 60;
         d.MinFresh = 5;
         d.SMaxAge = 120;
         d.MaxStale = true;
         d.MaxStaleValue = -7;
     })},
    {"UpperCaseNames", u"MAX-AGE=30, No-Store, Private, S-MaxAge=9", With([](TDirectives& d) {
         d.MaxAge = 30;
         d.NoStore = true;
         d.Private = true;
         d.SMaxAge = 9;
     })},
    {"QuotedNumber", u"max-age=\"3600\"", With([](TDirectives& d) { d.MaxAge = 3600; })},
    {"QuotedNumberOfMaxStale", u"max-stale=\"10\"", With([](TDirectives& d) {
         // The quotes around a number are dropped, but only as a pair: with the opening one alone,
         // as in the next row, nothing is read.
         d.MaxStale = true;
         d.MaxStaleValue = 10;
     })},
    {"HalfQuotedNumberIsNotRead", u"max-age=\"3600", {}},
    {"MaxStaleWithoutValue", u"max-stale", With([](TDirectives& d) { d.MaxStale = true; })},
    {"BlanksAndEmptyItems", u" ,\t max-age = 12 ,, , no-cache = \"set-cookie\" ,", With([](TDirectives& d) {
         // Empty items are skipped, and blanks or tabs around names, equals signs and values do
         // not count. Unlike a number, a field text keeps its quotes.
         d.MaxAge = 12;
         d.NoCache = true;
         d.NoCacheField = u"\"set-cookie\"";
     })},
    {"PrivateFieldListKeepsItsCommas", u"private=\"a, public\"", With([](TDirectives& d) {
         // The comma inside the quotes does not end the item, so public is part of the text and
         // its flag stays false.
         d.Private = true;
         d.PrivateField = u"\"a, public\"";
     })},
    {"DirectiveNameInsideAQuotedListIsNoDirective", u"private=\"X-Tag, Public, X-User\", max-age=5",
     With([](TDirectives& d) {
         // Splitting goes on behind the closing quote, so the max-age after the list is still
         // found.
         d.Private = true;
         d.PrivateField = u"\"X-Tag, Public, X-User\"";
         d.MaxAge = 5;
     })},
    {"EscapedQuoteDoesNotEndTheArgument", u"no-cache=\"a\\\",public,b\", no-store", With([](TDirectives& d) {
         // The header holds a backslash before the second quote, so the text runs on to the third
         // one. The backslash stays in the field, and no-store behind it is a directive again.
         d.NoCache = true;
         d.NoCacheField = u"\"a\\\",public,b\"";
         d.NoStore = true;
     })},
    {"PrivateFieldListWhoseSecondItemIsADirective", u"private=\"x,no-store", With([](TDirectives& d) {
         // Without a closing quote the comma does split: the field is the opening quote and x, and
         // no-store becomes a directive of its own.
         d.Private = true;
         d.PrivateField = u"\"x";
         d.NoStore = true;
     })},
    {"ElevenDigitsReadAsTheLargestValue", u"max-age=12345678901",
     With([](TDirectives& d) { d.MaxAge = 2147483647; })},
    {"BeyondThirtyTwoBitsReadsAsTheLargestValue", u"max-age=2147483648",
     With([](TDirectives& d) { d.MaxAge = 2147483647; })},
    {"TwentyFiveDigitsOfEveryNumberReadAsTheLargestValue",
     u"s-maxage=9999999999999999999999999, min-fresh=\"18446744073709551616\", max-stale=+4294967296",
     With([](TDirectives& d) {
         // The values passed include 2 to the power of 64 and of 32, which would both wrap to 0 if
         // the upper bits were dropped. They must end at 2147483647 instead, quoted or with a plus
         // sign.
         d.SMaxAge = d.MinFresh = d.MaxStaleValue = 2147483647;
         d.MaxStale = true;
     })},
    {"LeadingZerosDoNotMakeANumberLarge", u"max-age=000000000060",
     With([](TDirectives& d) { d.MaxAge = 60; })},
    {"HugeNegativeIsNotRead", u"max-age=-99999999999", {}},
    {"DigitsFollowedByJunkAreNotRead", u"max-age=99999999999x", {}},
    {"LargestThirtyTwoBitValue", u"max-age=2147483647", With([](TDirectives& d) { d.MaxAge = 2147483647; })},
    {"NotANumber", u"max-age=soon, min-fresh=1.5", {}},
    {"RepeatedDirectiveKeepsItsFirstValue", u"max-age=1, max-age=2, s-maxage=3, S-MaxAge=4",
     With([](TDirectives& d) {
         // Names match in any letter case, so S-MaxAge=4 is a repeat of s-maxage=3 and is ignored.
         d.MaxAge = 1;
         d.SMaxAge = 3;
     })},
    {"NumberInsideAQuotedValueIsNotTheFirst", u"ext=\"a, max-age=999, b\", max-age=5",
     With([](TDirectives& d) { d.MaxAge = 5; })},
    {"UnreadableLaterValueKeepsEarlier", u"max-age=1, max-age=x", With([](TDirectives& d) { d.MaxAge = 1; })},
    {"UnknownDirectivesAreIgnored", u"immutable, stale-while-revalidate=30, no-cachex", {}},
    {"ControlCharactersAreTrimmed", u"\r\nno-store\r\n", With([](TDirectives& d) { d.NoStore = true; })},
};

class CacheControlParse : public ::testing::TestWithParam<TCase> {};

TEST_P(CacheControlParse, GivesTheDirectivesOfTheHeader) {
    const TCase& c = GetParam();
    const TParsed parsed = Parse(QString::fromUtf16(c.Header));
    EXPECT_EQ(parsed.Directives, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, CacheControlParse, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TCase>& aInfo) {
                             // Becomes part of the test's name, so each row needs its own, made of
                             // letters, digits and underscores.
                             return std::string(aInfo.param.Name);
                         });

TEST(CacheControl, WritingAgainForgetsTheFirstText) {
    TCacheControl cc;
    cc.SetRawValue(QStringLiteral("max-age=60, private=\"a\", no-store"));
    // Shares no directive with the first text, so anything left over from that one shows up below.
    cc.SetRawValue(QStringLiteral("public"));
    EXPECT_EQ(cc.RawValue(), QStringLiteral("public"));
    EXPECT_TRUE(cc.cc_Public());
    EXPECT_EQ(cc.cc_Max_Age(), None);
    EXPECT_FALSE(cc.cc_Private());
    EXPECT_TRUE(cc.cc_Private_Field().isEmpty());
    EXPECT_FALSE(cc.cc_No_Store());
}

TEST(CacheControl, KeepsTheTextAsWritten) {
    TCacheControl cc;
    const QString header = QStringLiteral(" Max-Age=\"5\" ,junk ");
    cc.SetRawValue(header);
    // Parsing must not tidy the stored text: case, quotes, outer blanks and the unknown item all
    // stay.
    EXPECT_EQ(cc.RawValue(), header);
    cc.Clear();
    EXPECT_TRUE(cc.RawValue().isEmpty());
    EXPECT_EQ(cc.cc_Max_Age(), None);
}

} // namespace
