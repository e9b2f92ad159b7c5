#include <gtest/gtest.h>

#include "storage/contacts/VCardParameter.h"
#include "storage/contacts/VCardProperty.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

// The value items of a parameter: split at commas outside double quotes, quotes kept, written
// back unchanged.
TEST(VCardParameter, SplitsItsValueAtCommasOutsideQuotes) {
    struct TCase {
        QString Value;
        QStringList Items;
    };
    const std::vector<TCase> cases = {
        {u"work,voice"_s, {u"work"_s, u"voice"_s}},
        {u"\"voice,home\""_s, {u"\"voice,home\""_s}},
        {u"\"a,b\",c"_s, {u"\"a,b\""_s, u"c"_s}},
        {u""_s, {u""_s}},
        {u"a,"_s, {u"a"_s, u""_s}},
        {u",,"_s, {u""_s, u""_s, u""_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        const TVCardParameter parameter(u"TYPE"_s, c.Value);
        EXPECT_EQ(parameter.Items(), c.Items);
        EXPECT_EQ(parameter.ValueCount(), c.Items.size());
        EXPECT_EQ(parameter.Value(), c.Value);
        EXPECT_EQ(parameter.AsString(), u"TYPE="_s + c.Value);
    }
}

// Each parameter name's typed reading of its value.
TEST(VCardParameter, ReadsTypedValues) {
    struct TCase {
        QString Name;
        QString Value;
        int32_t Code;
        // The typed reading, as a number or a text.
        int32_t Number;
        QString Text;
    };
    const std::vector<TCase> cases = {
        {u"PREF"_s, u"1"_s, VCardParameterList::Pref, 1, {}},
        {u"PREF"_s, u"0"_s, VCardParameterList::Pref, 0, {}},
        {u"PREF"_s, u"100"_s, VCardParameterList::Pref, 100, {}},
        {u"PREF"_s, u"+5"_s, VCardParameterList::Pref, 100, {}},
        {u"PREF"_s, u"101"_s, VCardParameterList::Pref, 100, {}},
        {u"pref"_s, u"abc"_s, VCardParameterList::Pref, 100, {}},
        {u"ALTID"_s, u"-3"_s, VCardParameterList::AltID, -3, {}},
        {u"ALTID"_s, u"3a"_s, VCardParameterList::AltID, 0, {}},
        {u"ALTID"_s, u"\"7\""_s, VCardParameterList::AltID, 7, {}},
        {u"ENCODING"_s,
         u"quoted-printable"_s,
         VCardParameterList::Encoding,
         TVCardParameter::EncodingQuotedPrintable,
         {}},
        {u"ENCODING"_s, u"b"_s, VCardParameterList::Encoding, TVCardParameter::EncodingBase64, {}},
        {u"ENCODING"_s, u"BASE64"_s, VCardParameterList::Encoding, TVCardParameter::EncodingBase64, {}},
        {u"ENCODING"_s, u"8bit"_s, VCardParameterList::Encoding, TVCardParameter::EncodingNone, {}},
        {u"VALUE"_s, u"URL"_s, VCardParameterList::Value, TVCardParameter::ValueURI, {}},
        {u"VALUE"_s, u"utc-offset"_s, VCardParameterList::Value, TVCardParameter::ValueUTCOffset, {}},
        {u"VALUE"_s, u"binary"_s, VCardParameterList::Value, 0, {}},
        {u"TZ"_s, u"-0500"_s, VCardParameterList::TZ, -300, {}},
        {u"TZ"_s, u"Z"_s, VCardParameterList::TZ, 0, {}},
        {u"TZ"_s, u"\"+05:30\""_s, VCardParameterList::TZ, 330, {}},
        {u"CHARSET"_s, u"\"UTF-8\""_s, VCardParameterList::Charset, 0, u"UTF-8"_s},
        {u"LABEL"_s, u"\"Main St; 5\""_s, VCardParameterList::Label, 0, u"Main St; 5"_s},
        {u"SORT-AS"_s, u"Doe,John"_s, VCardParameterList::SortAs, 0, u"Doe"_s},
        {u"X-FOO"_s, u"bar"_s, VCardParameterList::Unknown, 0, u"bar"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Name + u'=' + c.Value).toStdString());
        const TVCardParameter parameter(c.Name, c.Value);
        EXPECT_EQ(parameter.NameCode(), c.Code);
        EXPECT_EQ(parameter.Name(), c.Name);
        switch (c.Code) {
        case VCardParameterList::Pref:
            EXPECT_EQ(parameter.Pref(), c.Number);
            break;
        case VCardParameterList::AltID:
            EXPECT_EQ(parameter.Integer(), c.Number);
            break;
        case VCardParameterList::Encoding:
            EXPECT_EQ(parameter.Encoding(), c.Number);
            break;
        case VCardParameterList::Value:
            EXPECT_EQ(parameter.ValueCode(), c.Number);
            break;
        case VCardParameterList::TZ:
            EXPECT_EQ(parameter.Offset(), c.Number);
            break;
        default:
            EXPECT_EQ(parameter.Text(), c.Text);
        }
    }
}

TEST(VCardParameter, TypedWritesSetTheFirstItemOrChangeNothing) {
    struct TCase {
        const char* Name;
        void (*Write)(TVCardParameter&);
        QString Before;
        QString After;
    };
    const std::vector<TCase> cases = {
        {"PREF 7", [](TVCardParameter& p) { p.SetPref(7); }, u"PREF=100"_s, u"PREF=7"_s},
        {"PREF 0 ignored", [](TVCardParameter& p) { p.SetPref(0); }, u"PREF=3"_s, u"PREF=3"_s},
        {"PREF 101 ignored", [](TVCardParameter& p) { p.SetPref(101); }, u"PREF=3"_s, u"PREF=3"_s},
        {"ENCODING Q", [](TVCardParameter& p) { p.SetEncoding(2); }, u"ENCODING=quoted-printable"_s,
         u"ENCODING=Q"_s},
        {"VALUE 13 ignored", [](TVCardParameter& p) { p.SetValueCode(13); }, u"VALUE=text"_s,
         u"VALUE=text"_s},
        {"VALUE uri", [](TVCardParameter& p) { p.SetValueCode(2); }, u"VALUE=url"_s, u"VALUE=uri"_s},
        {"TZ zero", [](TVCardParameter& p) { p.SetOffset(0); }, u"TZ=-0500"_s, u"TZ=Z"_s},
        {"TZ -300", [](TVCardParameter& p) { p.SetOffset(-300); }, u"TZ=Z"_s, u"TZ=-0500"_s},
        {"LABEL quoted, its own quotes and line breaks as carets",
         [](TVCardParameter& p) { p.SetText(u"a;\"b\"\r\n^c"_s); }, u"LABEL=x"_s,
         u"LABEL=\"a;^'b^'^n^^c\""_s},
        {"GEO always quoted", [](TVCardParameter& p) { p.SetQuotedText(u"geo:1,2"_s); }, u"GEO=x"_s,
         u"GEO=\"geo:1,2\""_s},
        {"TYPE rebuilt in bit order", [](TVCardParameter& p) { p.SetTypeBits(0x22); },
         u"TYPE=cell,pref,x-a"_s, u"TYPE=work,cell"_s},
        {"later items stay", [](TVCardParameter& p) { p.SetPref(2); }, u"PREF=1,x"_s, u"PREF=2,x"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const qsizetype equals = c.Before.indexOf(u'=');
        TVCardParameter parameter(c.Before.left(equals), c.Before.mid(equals + 1));
        c.Write(parameter);
        EXPECT_EQ(parameter.AsString(), c.After);
    }
}

TEST(VCardParameter, QuotesAreAddedAndRemovedOnlyWhereNeeded) {
    EXPECT_TRUE(TVCardParameter::NeedsQuotes(u"a,b"_s));
    EXPECT_TRUE(TVCardParameter::NeedsQuotes(u"geo:1"_s));
    EXPECT_TRUE(TVCardParameter::NeedsQuotes(u"a;b"_s));
    EXPECT_FALSE(TVCardParameter::NeedsQuotes(u"a b"_s));
    struct TCase {
        QString Text;
        QString Unquoted;
    };
    const std::vector<TCase> cases = {{u"\"a\""_s, u"a"_s},
                                      {u"  \"a b\"  "_s, u"a b"_s},
                                      {u"\""_s, u""_s},
                                      {u" a "_s, u" a "_s},
                                      {u"\"a"_s, u"\"a"_s}};
    for (const TCase& c : cases)
        EXPECT_EQ(TVCardParameter::UnquoteValue(c.Text), c.Unquoted) << c.Text.toStdString();
}

TEST(VCardParameter, TheNameTableMapsEveryName) {
    for (int32_t code = 0; code < VCardParameterList::Unknown; ++code)
        EXPECT_EQ(VCardParameterList::GetValueByName(VCardParameterList::GetNameByValue(code)), code);
    EXPECT_EQ(VCardParameterList::GetValueByName(u"type"_s), VCardParameterList::Unknown);
    EXPECT_EQ(VCardParameterList::GetNameByValue(16), QString());
    EXPECT_EQ(VCardParameterList::GetNameByValue(-1), QString());
    TVCardParameter renamed(u"TYPE"_s, u"home"_s);
    renamed.SetName({});
    EXPECT_EQ(renamed.Name(), u"TYPE"_s);
}
