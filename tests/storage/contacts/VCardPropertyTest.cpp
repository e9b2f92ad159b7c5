/*
 * Checks a single vCard property on its own, without a card or parser around it. A helper builds
 * the property from its name, the text of its parameters and its raw value; the tests then read it
 * through typed accessors or write through them and look at the text that results. Which accessor
 * applies depends on the property's kind and often on its VALUE parameter, and several tests show
 * that a write that does not fit leaves the property as it was. The last test covers the functions
 * for escaping and splitting values.
 */
#include <gtest/gtest.h>

#include "core/text/DateTime.h"
#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// A property of the named kind from the text of its parameters and its value.
TVCardProperty Property(const QString& aName, const QString& aParameters, const QString& aValue) {
    // The kind is looked up by the name in upper case, while Name keeps the spelling it was given.
    // The value is set raw, with its escapes and any encoding still in place.
    TVCardProperty property(VCardPropertyList::GetValueByName(aName.toUpper()));
    property.Name = aName;
    property.SetParameters(aParameters);
    property.Value = aValue;
    return property;
}

} // namespace

TEST(VCardProperty, ParametersReadAndWriteBackAsGiven) {
    struct TCase {
        QString Text;
        QStringList Names;
    };
    // The last row has nothing between two semicolons. That gap is kept as a parameter with an
    // empty name, so the text can be written back unchanged.
    const std::vector<TCase> cases = {
        {u"TYPE=work;VALUE=uri"_s, {u"TYPE"_s, u"VALUE"_s}},
        {u"type=work"_s, {u"type"_s}},
        // A bare vCard 2.1 parameter stays bare.
        {u"HOME;VOICE"_s, {u"HOME"_s, u"VOICE"_s}},
        {u"LABEL=\"Main St; 5\";TYPE=home"_s, {u"LABEL"_s, u"TYPE"_s}},
        {u"X-A=1;;X-B"_s, {u"X-A"_s, u""_s, u"X-B"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TVCardProperty property(VCardPropertyList::Tel);
        property.SetParameters(c.Text);
        QStringList names;
        for (const TVCardParameter& parameter : property.Parameters)
            names.push_back(parameter.Name());
        EXPECT_EQ(names, c.Names);
        // The text comes with a leading semicolon, ready to follow the property's name.
        EXPECT_EQ(property.ParametersText(), u';' + c.Text);
    }
    TVCardProperty property(VCardPropertyList::Tel);
    property.SetParameters(u"TYPE=home"_s);
    // Setting parameters replaces the earlier ones, so an empty text clears them all.
    property.SetParameters({});
    EXPECT_EQ(property.ParameterCount(), 0);
}

// The TYPE words each property reads, from TYPE lists and from bare 2.1 types.
TEST(VCardProperty, TypeBitsDependOnTheProperty) {
    struct TCase {
        QString Name;
        QString Parameters;
        uint32_t Bits;
    };
    // Home is 0x1, work 0x2, voice 0x8 and cell 0x20, so "work,voice" on a TEL makes 0xA. EMAIL
    // knows no voice and keeps only 0x2, and URL knows neither cell nor voice and gives 0. A word
    // foreign to the property is passed over without spoiling its neighbours, as cell is on
    // RELATED. PREF and DOM set no bit either.
    const std::vector<TCase> cases = {
        {u"TEL"_s, u"TYPE=work,voice"_s, 0xA},
        {u"EMAIL"_s, u"TYPE=work,voice"_s, 0x2},
        {u"TEL"_s, u"TYPE=\"voice,home\""_s, 0x9},
        {u"TEL"_s, u"TYPE=home;TYPE=voice"_s, 0x9},
        {u"TEL"_s, u"TYPE=cell,voice"_s, 0x28},
        {u"URL"_s, u"TYPE=cell,voice"_s, 0},
        {u"RELATED"_s, u"TYPE=friend,emergency,cell"_s, 0x10000800},
        {u"TEL"_s, u"HOME;VOICE;PREF"_s, 0x9},
        {u"ADR"_s, u"WORK;DOM"_s, 0x2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Name + u';' + c.Parameters).toStdString());
        EXPECT_EQ(Property(c.Name, c.Parameters, u"x"_s).TypeParam(), c.Bits);
    }
    TVCardProperty tel = Property(u"TEL"_s, u"HOME;TYPE=x-custom"_s, u"1"_s);
    // 0x22 is work and cell. The write replaces the bare HOME as well as the TYPE list, and the
    // unknown word "x-custom" goes with them.
    tel.SetTypeParam(0x22);
    EXPECT_EQ(tel.ParametersText(), u";TYPE=work,cell"_s);
    EXPECT_TRUE(tel.TypeWork());
    EXPECT_FALSE(tel.TypeHome());
    // TypeToStr names one bit at a time: two bits at once, or a bit the property does not use,
    // give an empty string.
    EXPECT_EQ(tel.TypeToStr(0x20), u"cell"_s);
    EXPECT_EQ(tel.TypeToStr(0x22), QString());
    EXPECT_EQ(Property(u"URL"_s, {}, {}).TypeToStr(0x20), QString());
}

// Each parameter accessor's write: the parameters of its code replaced, or none left.
TEST(VCardProperty, ParameterAccessorsWriteOneParameterOrNone) {
    // Write is a plain function pointer, so the lambdas in the table must not capture anything.
    struct TCase {
        const char* Name;
        void (*Write)(TVCardProperty&);
        QString Parameters;
    };
    // Values that say nothing beyond the default remove the parameter: PREF 100 is the lowest
    // preference and ALTID 0 is none. The time zone is given in minutes, so -300 is five hours
    // west and is written as "-0500". GEO and LABEL are quoted because their text holds a colon or
    // a comma.
    const std::vector<TCase> cases = {
        {"PREF 1", [](TVCardProperty& p) { p.SetPreferredParam(1); }, u";PREF=1"_s},
        {"PREF 100 leaves none", [](TVCardProperty& p) { p.SetPreferredParam(100); }, u""_s},
        {"PREF 0 leaves none", [](TVCardProperty& p) { p.SetPreferredParam(0); }, u""_s},
        {"TZ 0", [](TVCardProperty& p) { p.SetTZOffsetParam(0); }, u";TZ=Z"_s},
        {"TZ -300", [](TVCardProperty& p) { p.SetTZOffsetParam(-300); }, u";TZ=-0500"_s},
        {"ALTID 2", [](TVCardProperty& p) { p.SetAltIDParam(2); }, u";ALTID=2"_s},
        {"ALTID 0 leaves none", [](TVCardProperty& p) { p.SetAltIDParam(0); }, u""_s},
        {"VALUE uri", [](TVCardProperty& p) { p.SetValueParam(2); }, u";VALUE=uri"_s},
        {"ENCODING b", [](TVCardProperty& p) { p.SetEncodingParam(1); }, u";ENCODING=B"_s},
        {"GEO", [](TVCardProperty& p) { p.SetGeoParam(u"geo:1,2"_s); }, u";GEO=\"geo:1,2\""_s},
        {"LABEL", [](TVCardProperty& p) { p.SetLabelParam(u"a,b"_s); }, u";LABEL=\"a,b\""_s},
        {"CHARSET none", [](TVCardProperty& p) { p.SetCharset({}); }, u""_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The property starts with eight parameters, one for each accessor in the table, so a
        // write always has an old one to replace.
        TVCardProperty property = Property(
            u"EMAIL"_s, u"PREF=5;TZ=+0100;ALTID=1;VALUE=text;ENCODING=Q;GEO=x;LABEL=y;CHARSET=z"_s, u"a"_s);
        const int32_t before = property.ParameterCount();
        c.Write(property);
        // Of the eight, one goes and one or none comes, leaving 8 or 7. This is the check that
        // counts for the rows with an empty text, as any string ends with an empty one.
        EXPECT_EQ(property.ParameterCount(), before - 1 + (c.Parameters.isEmpty() ? 0 : 1));
        EXPECT_TRUE(property.ParametersText().endsWith(c.Parameters));
    }
    TVCardProperty email = Property(u"EMAIL"_s, {}, u"a"_s);
    EXPECT_EQ(email.PreferredParam(), TVCardProperty::NoPreference);
    email.SetPreferredParam(1);
    EXPECT_EQ(email.PreferredParam(), 1);
    // A preference of 100 is not stored, so it reads back as NoPreference and not as 100.
    email.SetPreferredParam(100);
    EXPECT_EQ(email.PreferredParam(), TVCardProperty::NoPreference);
}

// Levels are numbers from outside and words in the text, and the words belong to the property:
// "expert" is level 3 of EXPERTISE but unknown to HOBBY, where it reads as 0. Writing 0 removes
// the parameter, and "Medium" shows that case does not matter.
TEST(VCardProperty, LevelsUseThePropertysWords) {
    TVCardProperty expertise = Property(u"EXPERTISE"_s, {}, u"chess"_s);
    expertise.SetLevel(3);
    EXPECT_EQ(expertise.ParametersText(), u";LEVEL=expert"_s);
    EXPECT_EQ(expertise.Level(), 3);
    expertise.SetLevel(0);
    EXPECT_EQ(expertise.ParameterCount(), 0);
    TVCardProperty hobby = Property(u"HOBBY"_s, u"LEVEL=Medium"_s, u"reading"_s);
    EXPECT_EQ(hobby.Level(), 2);
    EXPECT_EQ(Property(u"HOBBY"_s, u"LEVEL=expert"_s, u"x"_s).Level(), 0);
}

TEST(VCardProperty, WhatAPropertyHasToSay) {
    struct TCase {
        QString Name;
        QString Parameters;
        QString Value;
        bool Contents;
    };
    // A structured value counts only if some component has text, so six semicolons, or an N
    // holding just an escaped line break, say nothing. A parameter such as LANGUAGE is enough to
    // keep an empty NOTE, and BEGIN and VERSION count even without a value. CLIENTPIDMAP needs a
    // number above 0 in front of its address.
    const std::vector<TCase> cases = {
        {u"NOTE"_s, {}, u"hello"_s, true},
        {u"NOTE"_s, {}, u"  "_s, false},
        {u"NOTE"_s, u"LANGUAGE=en"_s, u""_s, true},
        {u"ADR"_s, {}, u";;;;;;"_s, false},
        {u"ADR"_s, {}, u";;Main St;;;;"_s, true},
        {u"N"_s, {}, u";;\\n;;"_s, false},
        {u"ORG"_s, {}, u"Acme"_s, true},
        {u"BEGIN"_s, {}, u""_s, true},
        {u"VERSION"_s, {}, u""_s, true},
        {u"CLIENTPIDMAP"_s, {}, u"1;urn:uuid:3df403f4-5924-4bb7-b077-3c711d9eb34b"_s, true},
        {u"CLIENTPIDMAP"_s, {}, u"0;urn:uuid:3df403f4-5924-4bb7-b077-3c711d9eb34b"_s, false},
        // Reduced and extended dates keep what they say.
        {u"BDAY"_s, {}, u"--0412"_s, true},
        {u"BDAY"_s, {}, u"1985-04-12"_s, true},
        {u"BDAY"_s, u"VALUE=text"_s, u"circa 1800"_s, true},
        // A comment without a sex code, as the standard's own example writes it.
        {u"GENDER"_s, {}, u";it's complicated"_s, true},
        {u"KIND"_s, {}, u"x-robot"_s, true},
        // Properties of the older versions are kept, not silently dropped.
        {u"LABEL"_s, {}, u"Main St"_s, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Name + u':' + c.Value).toStdString());
        EXPECT_EQ(Property(c.Name, c.Parameters, c.Value).HasContents(), c.Contents);
    }
}

TEST(VCardProperty, StructuredValuesSplitIntoComponents) {
    // Seven components are expected, one for each field of an ADR. The backslash before the comma
    // stays, since splitting does not unescape, and an empty field is a list with one empty string
    // rather than an empty list.
    const TVCardProperty adr = Property(u"ADR"_s, {}, u";;Main St\\, 5;Springfield;;12345;USA"_s);
    const std::vector<QStringList> components = adr.Components();
    ASSERT_EQ(components.size(), 7u);
    EXPECT_EQ(components[0], QStringList {QString()});
    EXPECT_EQ(components[2], QStringList {u"Main St\\, 5"_s});
    EXPECT_EQ(components[3], QStringList {u"Springfield"_s});
    EXPECT_EQ(components[6], QStringList {u"USA"_s});
    TVCardProperty edited = adr;
    // Changing one component and setting all of them must leave the other fields as they were,
    // escapes included.
    std::vector<QStringList> region = components;
    region[4] = {u"IL"_s};
    edited.SetComponents(region);
    EXPECT_EQ(edited.Value, u";;Main St\\, 5;Springfield;IL;12345;USA"_s);

    // Three fields are given and seven written: the missing ones are added as empty, which makes
    // six semicolons.
    TVCardProperty shortAdr = Property(u"ADR"_s, {}, u";;Main St"_s);
    shortAdr.SetComponents(shortAdr.Components());
    EXPECT_EQ(shortAdr.Value, u";;Main St;;;;"_s);

    // In N a comma separates values within a component. ORG and CATEGORIES below come as one
    // component holding all their parts, cut at semicolons for the first and at commas for the
    // second; the escaped comma in "b\,c" does not cut.
    const TVCardProperty name = Property(u"N"_s, {}, u"Doe;John;Q.,R.;Dr.;Jr."_s);
    EXPECT_EQ(name.Components()[2], (QStringList {u"Q."_s, u"R."_s}));
    EXPECT_EQ(name.Components()[4], QStringList {u"Jr."_s});
    EXPECT_EQ(Property(u"ORG"_s, {}, u"Acme;Sales"_s).Components().front(),
              (QStringList {u"Acme"_s, u"Sales"_s}));
    EXPECT_EQ(Property(u"CATEGORIES"_s, {}, u"a,b\\,c"_s).Components().front(),
              (QStringList {u"a"_s, u"b\\,c"_s}));
}

TEST(VCardProperty, DatesReadTheirValueOrStayText) {
    TDateTime birthday = 0;
    // The expected dates are encoded from their parts, so the test does not rely on how a
    // TDateTime counts.
    ASSERT_TRUE(TryEncodeDateTime({1985, 4, 12, 0, 0, 0, 0}, birthday));
    TDateTime revised = 0;
    ASSERT_TRUE(TryEncodeDateTime({1995, 10, 31, 22, 27, 10, 0}, revised));
    struct TCase {
        QString Name;
        QString Parameters;
        QString Value;
        TDateTime Expected;
    };
    // 0 means that there is no full date. It is the answer for "--0412", which lacks the year, for
    // a REV without seconds, for a value declared as text and for a property that is no date at
    // all.
    const std::vector<TCase> cases = {
        {u"BDAY"_s, {}, u"19850412"_s, birthday},
        {u"BDAY"_s, {}, u"1985-04-12"_s, birthday},
        {u"BDAY"_s, {}, u"--0412"_s, 0},
        {u"BDAY"_s, u"VALUE=text"_s, u"19850412"_s, 0},
        {u"ANNIVERSARY"_s, {}, u"19850412"_s, birthday},
        {u"REV"_s, {}, u"19951031T222710Z"_s, revised},
        {u"REV"_s, {}, u"1995-10-31T22:27:10Z"_s, revised},
        {u"REV"_s, {}, u"19951031T2227"_s, 0},
        {u"NOTE"_s, {}, u"19850412"_s, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Name + u':' + c.Value).toStdString());
        EXPECT_EQ(Property(c.Name, c.Parameters, c.Value).DateTimeValue(), c.Expected);
    }
    TVCardProperty bday = Property(u"BDAY"_s, {}, {});
    // The write uses the full form with time and zone, even for a birthday at midnight. With
    // VALUE=text it does nothing, so "circa 1800" is not lost.
    bday.SetDateTimeValue(birthday);
    EXPECT_EQ(bday.Value, u"19850412T000000Z"_s);
    TVCardProperty text = Property(u"BDAY"_s, u"VALUE=text"_s, u"circa 1800"_s);
    text.SetDateTimeValue(birthday);
    EXPECT_EQ(text.Value, u"circa 1800"_s);
}

TEST(VCardProperty, CodedValuesReadCaseInsensitively) {
    struct TCase {
        QString Name;
        QString Value;
        int32_t Code;
    };
    // Code 0 means unknown or not given, as for a GENDER with a comment alone. Both "application"
    // and the spelling "aplication" read as 5, and a version that is none of the three known ones
    // reads as 4.
    const std::vector<TCase> cases = {
        {u"GENDER"_s, u"F"_s, 2},     {u"GENDER"_s, u"m;x"_s, 1},       {u"GENDER"_s, u";x"_s, 0},
        {u"KIND"_s, u"GROUP"_s, 2},   {u"KIND"_s, u"application"_s, 5}, {u"KIND"_s, u"aplication"_s, 5},
        {u"KIND"_s, u"x-robot"_s, 0}, {u"VERSION"_s, u"2.1"_s, 1},      {u"VERSION"_s, u"3.0"_s, 2},
        {u"VERSION"_s, u"4.0"_s, 3},  {u"VERSION"_s, u"5"_s, 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Name + u':' + c.Value).toStdString());
        const TVCardProperty property = Property(c.Name, {}, c.Value);
        // Picks the accessor that belongs to the row's property, as each of the three kinds has
        // its own.
        EXPECT_EQ(c.Name == u"GENDER"_s ? property.Gender()
                  : c.Name == u"KIND"_s ? property.Kind()
                                        : property.Version(),
                  c.Code);
    }
    TVCardProperty gender = Property(u"GENDER"_s, {}, u"F"_s);
    gender.SetGender(2, u"x"_s);
    EXPECT_EQ(gender.Value, u"F;x"_s);
    // 6 is no sex code, so the whole write is refused and the comment "y" is not taken over
    // either.
    gender.SetGender(6, u"y"_s);
    EXPECT_EQ(gender.Value, u"F;x"_s);
    TVCardProperty kind = Property(u"KIND"_s, {}, u"GROUP"_s);
    // Writing a kind uses its proper word in lower case, whatever the value looked like before.
    kind.SetKind(5);
    EXPECT_EQ(kind.Value, u"application"_s);
}

// Which properties hold an address and which text, by their VALUE parameter.
TEST(VCardProperty, AddressValuedPropertiesFollowTheirValueType) {
    struct TCase {
        QString Name;
        QString Parameters;
        bool Text;
    };
    // Without VALUE each property has its own default: URL, UID and TZ hold an address, TEL,
    // BIRTHPLACE and NOTE text. VALUE turns a TEL into an address and a UID into text, but a PHOTO
    // does not become text even when the parameter says so.
    const std::vector<TCase> cases = {
        {u"URL"_s, {}, false},
        {u"TEL"_s, {}, true},
        {u"TEL"_s, u"VALUE=uri"_s, false},
        {u"UID"_s, {}, false},
        {u"UID"_s, u"VALUE=text"_s, true},
        {u"BIRTHPLACE"_s, {}, true},
        {u"BIRTHPLACE"_s, u"VALUE=uri"_s, false},
        {u"PHOTO"_s, u"VALUE=text"_s, false},
        {u"TZ"_s, u"VALUE=utc-offset"_s, true},
        {u"TZ"_s, {}, false},
        {u"NOTE"_s, {}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE((c.Name + u';' + c.Parameters).toStdString());
        EXPECT_EQ(Property(c.Name, c.Parameters, u"x"_s).TextValue(), c.Text);
    }
    TVCardProperty url = Property(u"URL"_s, {}, u"http://example.org/"_s);
    EXPECT_EQ(url.URI(), u"http://example.org/"_s);
    url.SetURI(u"http://example.com/"_s);
    EXPECT_EQ(url.Value, u"http://example.com/"_s);
    // This TEL has no VALUE=uri and is therefore text: it has no address to give, and SetURI
    // leaves its number alone.
    TVCardProperty tel = Property(u"TEL"_s, {}, u"+1 555 0100"_s);
    EXPECT_EQ(tel.URI(), QString());
    tel.SetURI(u"tel:+1-555-0199"_s);
    EXPECT_EQ(tel.Value, u"+1 555 0100"_s);
    // The decoded path drops the "tel:" scheme and turns %20 into a space.
    EXPECT_EQ(Property(u"TEL"_s, u"VALUE=uri"_s, u"tel:+1-555%20555-0100"_s).DecodedURIPath(),
              u"+1-555 555-0100"_s);
}

TEST(VCardProperty, TextValuesUnescapeAndDecode) {
    struct TCase {
        QString Parameters;
        QString Value;
        QString Text;
    };
    // An escaped line break becomes CR LF, and blanks at both ends are cut. In the second row "\;"
    // gives a semicolon and the doubled backslash one, so the result is "a;b\". "Q" is accepted as
    // a short form of QUOTED-PRINTABLE.
    const std::vector<TCase> cases = {
        {{}, u"a\\nb\\,c"_s, u"a\r\nb,c"_s},
        {{}, u"  a\\;b\\\\  "_s, u"a;b\\"_s},
        {u"ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8"_s, u"J=C3=BCrgen=0D=0AM=C3=BCller"_s,
         u"J\u00FCrgen\r\nM\u00FCller"_s},
        {u"QUOTED-PRINTABLE"_s, u"Ren=E9"_s, u"Ren\u00E9"_s},
        {u"CHARSET=KOI8-R;ENCODING=Q"_s, u"=E9=D7=C1=CE"_s, u"\u0418\u0432\u0430\u043D"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value.toStdString());
        const TVCardProperty property = Property(u"NOTE"_s, c.Parameters, c.Value);
        EXPECT_EQ(property.UnEscapedValue(), c.Text);
    }
    const TVCardProperty grouped = Property(u"NOTE"_s, {}, u"hello"_s);
    TVCardProperty withGroup = grouped;
    // The group is written before the name with a dot between them.
    withGroup.Group = u"item1"_s;
    EXPECT_EQ(withGroup.AsString(), u"item1.NOTE:hello"_s);
}

TEST(VCardValue, EscapesReadAndWrite) {
    struct TCase {
        QString Text;
        bool Result;
        QStringList Lines;
    };
    // The text is cut into lines at each escaped break, written with a small or a capital n. A
    // lone backslash at the end is dropped, and two breaks give two empty lines, not three, since
    // nothing follows the last one. False goes with an empty list.
    const std::vector<TCase> cases = {
        {u"a\\,b\\nc\\"_s, true, {u"a,b"_s, u"c"_s}},
        {u"\\n\\n"_s, true, {u""_s, u""_s}},
        {u"\\t"_s, false, {}},
        {u""_s, false, {}},
        {u"a\\Nb"_s, true, {u"a"_s, u"b"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        QStringList lines;
        EXPECT_EQ(VCardValue::UnescapeValue(c.Text, lines), c.Result);
        EXPECT_EQ(lines, c.Lines);
    }
    // EscapeValueLines joins its lines with an escaped break, whereas EscapeValue leaves a real
    // line feed as it is. A caller with text of several lines has to split it first.
    EXPECT_EQ(VCardValue::EscapeValueLines({u"a;b"_s, u"c"_s}), u"a\\;b\\nc"_s);
    EXPECT_EQ(VCardValue::EscapeValue(u"a,b\\c\nd"_s), u"a\\,b\\\\c\nd"_s);
    // Splitting an empty value yields one empty part, so the result has a first element even then.
    EXPECT_EQ(VCardValue::SplitValue(u""_s, u';'), QStringList {QString()});
    EXPECT_EQ(VCardValue::SplitValue(u"a\\;b;c"_s, u';'), (QStringList {u"a\\;b"_s, u"c"_s}));
    QStringList lines;
    // A break inside one value makes two lines, and an empty value adds none: three values give
    // the lines a, b and c.
    EXPECT_TRUE(VCardValue::UnescapeValueList({u"a\\nb"_s, u""_s, u"c"_s}, lines));
    EXPECT_EQ(lines, (QStringList {u"a"_s, u"b"_s, u"c"_s}));
}
