/*
 * The tests load cards from text, bytes, files and compressed streams, write them out again, and
 * compare the result with exact lines or with the card they came from. Loading and then writing
 * keeps a card in the version it had, while CheckIntegrity, called between the two, turns it into
 * vCard 4.0 and completes its frame. Tests that need both forms therefore copy the card with
 * CopyToVCard first and check the copy. Three helpers serve the comparisons: one collects a card's
 * written lines, one joins folded lines, and one judges whether lines have the form of vCard 4.0.
 * Most tests run a table of cases, with SCOPED_TRACE naming the case that failed.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "storage/contacts/VCard.h"
#include "storage/contacts/VCardParser.h"
#include "support/Printers.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// A text's lines with folded lines joined, for comparing written text after normalisation.
QStringList Unfolded(const QStringList& aLines) {
    // Just one leading blank is the fold mark, so a second one belongs to the text: "NOTE:ab"
    // followed by "  c" gives "NOTE:ab c". A first line that starts with a blank has nothing to be
    // joined to and is kept as a line of its own.
    QStringList lines;
    for (const QString& line : aLines) {
        if (!lines.isEmpty() && line.startsWith(u' '))
            lines.back() += line.mid(1);
        else
            lines.push_back(line);
    }
    return lines;
}

// Gives the lines as written, still folded, so callers that compare content pass them through
// Unfolded. The return value of SaveToStrings is dropped because the tests judge the lines
// themselves.
QStringList Written(const TVCard& aCard) {
    QStringList lines;
    static_cast<void>(aCard.SaveToStrings(lines));
    return lines;
}

// Lines as vCard 4.0 takes them: a name of letters, digits and "-", parameters of the form
// name=value (no bare 2.1 ones, none of the 2.1 and 3.0 encodings), VERSION 4.0, BEGIN and END
// first and last.
void ExpectValidVersion4(const QStringList& aLines) {
    // An optional group such as "item1." may stand before the name. Each parameter needs a "=", so
    // "TEL;WORK:1" fails and "TEL;TYPE=work:1" matches. A quoted value may hold ":" and ";", as in
    // TYPE="work,voice", while an unquoted one ends at them. The pattern stops at the colon before
    // the value, so the value itself is not judged. A folded continuation line cannot match
    // because it starts with a blank; pass unfolded lines.
    static const QRegularExpression contentLine(QStringLiteral(
        R"(^([A-Za-z0-9-]+\.)?[A-Za-z0-9-]+(;[A-Za-z0-9-]+=("[^"]*"|[^";:]*)(,("[^"]*"|[^";:,]*))*)*:)"));
    // This guards front(), at(1) and back() below. A failed ASSERT leaves this function alone; the
    // test that called it carries on.
    ASSERT_GE(aLines.size(), 3);
    EXPECT_EQ(aLines.front(), u"BEGIN:VCARD"_s);
    EXPECT_EQ(aLines.at(1), u"VERSION:4.0"_s);
    EXPECT_EQ(aLines.back(), u"END:VCARD"_s);
    for (const QString& line : aLines) {
        EXPECT_TRUE(contentLine.match(line).hasMatch()) << line.toStdString();
        // Both searches cover the whole line, value included, so a test card whose text holds
        // "ENCODING=" or "CHARSET=" fails here even if its parameters are right.
        EXPECT_FALSE(line.contains(u"ENCODING="_s, Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_FALSE(line.contains(u"CHARSET="_s, Qt::CaseInsensitive)) << line.toStdString();
    }
}

} // namespace

// The examples of the vCard 4.0 standard (RFC 6350) read and written back unchanged once the
// folded lines are joined.
TEST(VCard, StandardExamplesRoundTripUnchanged) {
    // The order of the entries matters, since the written lines are compared one by one. REV
    // stands right before END because the writer puts it there; higher up in the list it would
    // come back in another place and fail the comparison.
    const QStringList card = {
        u"BEGIN:VCARD"_s,
        u"VERSION:4.0"_s,
        u"FN:Simon Perreault"_s,
        u"N:Perreault;Simon;;;ing. jr,M.Sc."_s,
        u"BDAY:--0203"_s,
        u"ANNIVERSARY:20090808T1430-0500"_s,
        u"GENDER:M"_s,
        u"LANG;PREF=1:fr"_s,
        u"LANG;PREF=2:en"_s,
        u"ORG;TYPE=work:Viagenie"_s,
        u"ADR;TYPE=work:;Suite D2-630;2875 Laurier;Quebec;QC;G1V 2M2;Canada"_s,
        u"TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254;ext=102"_s,
        u"TEL;VALUE=uri;TYPE=\"work,cell,voice,video,text\":tel:+1-418-262-6501"_s,
        u"EMAIL;TYPE=work:simon.perreault@viagenie.ca"_s,
        u"GEO;TYPE=work:geo:46.772673,-71.282945"_s,
        u"KEY;TYPE=work;VALUE=uri:http://www.viagenie.ca/simon.perreault/simon.asc"_s,
        u"TZ:-0500"_s,
        u"URL;TYPE=home:http://nomis80.org"_s,
        u"KIND:individual"_s,
        u"NICKNAME:Jim,Jimmie"_s,
        u"PHOTO:data:image/jpeg;base64,MIICajCCAdOgAwIBAgICBEUwDQYJKoZIhv"_s,
        u"GENDER:;it's complicated"_s,
        u"ADR;GEO=\"geo:12.3457,78.910\";LABEL=\"Mr. John Q. Public, Esq.\\nMail Drop: TNE QB\\n123 Main "
        u"Street\\n"
        u"Any Town, CA  91921-1234\\nU.S.A.\":;;123 Main Street;Any Town;CA;91921-1234;U.S.A."_s,
        u"IMPP;PREF=1:xmpp:alice@example.com"_s,
        u"TZ;VALUE=utc-offset:-0500"_s,
        u"TITLE:Research Scientist"_s,
        u"ROLE:Project Leader"_s,
        u"LOGO:http://www.example.com/pub/logos/abccorp.jpg"_s,
        u"ORG:ABC\\, Inc.;North American Division;Marketing"_s,
        u"MEMBER:urn:uuid:03a0e51f-d1aa-4385-8a53-e29025acd8af"_s,
        u"RELATED;TYPE=friend:urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6"_s,
        u"RELATED;TYPE=contact;VALUE=text:Please contact my assistant Jane Doe for any inquiries."_s,
        u"CATEGORIES:INTERNET,IETF,INDUSTRY,INFORMATION TECHNOLOGY"_s,
        u"NOTE:This fax number is operational 0800 to 1715 EST\\, Mon-Fri."_s,
        u"PRODID:-//ONLINE DIRECTORY//NONSGML Version 1//EN"_s,
        u"SOUND:CID:JOHNQPUBLIC.part8.19960229T080000.xyzMail@example.com"_s,
        u"UID:urn:uuid:f81d4fae-7dec-11d0-a765-00a0c91e6bf6"_s,
        u"CLIENTPIDMAP:1;urn:uuid:3df403f4-5924-4bb7-b077-3c711d9eb34b"_s,
        u"EMAIL;PID=4.1,5.2:jdoe@example.com"_s,
        u"FBURL;PREF=1:http://www.example.com/busy/janedoe"_s,
        u"CALADRURI;PREF=1:mailto:janedoe@example.com"_s,
        u"CALURI;MEDIATYPE=text/calendar:ftp://ftp.example.com/calA.ics"_s,
        u"SOURCE:ldap://ldap.example.com/cn=Babs%20Jensen,%20o=Babsco,%20c=US"_s,
        u"BDAY;VALUE=text:circa 1800"_s,
        u"ANNIVERSARY:19960415"_s,
        u"X-ABC-VIDEO;MEDIATYPE=video/x-abc:http://www.example.org/mycard.abc"_s,
        u"item1.EMAIL;ALTID=1;LANGUAGE=ja:x@example.jp"_s,
        u"REV:19951031T222710Z"_s,
        u"END:VCARD"_s,
    };
    TVCard read;
    // The joined text has no line break after END:VCARD, so this also shows that the last line
    // needs none.
    ASSERT_TRUE(read.LoadFromString(card.join(u"\r\n"_s)));
    // BEGIN, VERSION and END count as properties too, which is why the count equals the number of
    // lines.
    EXPECT_EQ(read.PropertyCount(), card.size());
    // AsString gives long lines whole and adds no line break after END, whereas the lines from
    // SaveToStrings are folded and have to be joined before they equal the list.
    EXPECT_EQ(read.AsString(), card.join(u"\r\n"_s));
    const QStringList written = Written(read);
    EXPECT_EQ(Unfolded(written), card);
    ExpectValidVersion4(Unfolded(written));
    // A 4.0 card is already whole: the integrity check changes nothing.
    TVCard checked;
    // The check changes the card it is called on, so it runs on a copy and the original stays as
    // read for the comparisons that follow.
    read.CopyToVCard(checked);
    ASSERT_TRUE(checked.CheckIntegrity());
    EXPECT_EQ(Written(checked), written);
    // Of the two TEL lines the one with PREF=1 wins. The "tel:" scheme is taken off the URI, but
    // what follows the number, here ";ext=102", stays.
    EXPECT_EQ(read.PreferredTelephone(), u"+1-418-656-9254;ext=102"_s);
    EXPECT_EQ(read.PreferredPhotoURI(), u"data:image/jpeg;base64,MIICajCCAdOgAwIBAgICBEUwDQYJKoZIhv"_s);
}

// Cards of the older versions read and written back as valid vCard 4.0 that says the same.
TEST(VCard, OlderVersionsAreWrittenAsVersion4) {
    struct TCase {
        const char* Name;
        QString Text;
        QStringList Expected;
    };
    // The 2.1 card covers bare parameters (WORK becomes TYPE=work, PREF becomes PREF=1),
    // quoted-printable text (=C3=BC is one "ü" in UTF-8, =0D=0A becomes \n, a "=" at the line end
    // joins the next line) and base64 over indented lines, which turns into a data URI. The 3.0
    // card, with bare line feeds, covers "pref" among the types, dates losing their hyphens
    // (1985-04-12 to 19850412) and a position changing from "37.386013;-122.082932" to
    // "geo:37.386013,-122.082932". In both, names such as LABEL and MAILER get an "X-" prefix
    // instead of being dropped.
    const std::vector<TCase> cases = {
        {"2.1",
         u"BEGIN:VCARD\r\nVERSION:2.1\r\nN:Gump;Forrest\r\nFN:Forrest Gump\r\nORG:Bubba Gump Shrimp Co.\r\n"
         u"PHOTO;GIF:http://www.example.com/dir_photos/my_photo.gif\r\nTEL;WORK;VOICE:(111) 555-1212\r\n"
         u"ADR;WORK;DOM:;;100 Waters Edge;Baytown;LA;30314;United States of America\r\n"
         u"LABEL;WORK;ENCODING=QUOTED-PRINTABLE:100 Waters Edge=0D=0ABaytown, LA 30314=0D=0A=\r\n"
         u"United States of America\r\nEMAIL;PREF;INTERNET:forrestgump@example.com\r\n"
         u"NOTE;CHARSET=UTF-8;QUOTED-PRINTABLE:J=C3=BCrgen, a \\ and a ;\r\n"
         u"PHOTO;ENCODING=BASE64;TYPE=GIF:\r\n    R0lGODdh\r\n    AQABAA==\r\n\r\n"
         u"REV:20080424T195243Z\r\nEND:VCARD\r\n"_s,
         {u"BEGIN:VCARD"_s, u"VERSION:4.0"_s, u"N:Gump;Forrest"_s, u"FN:Forrest Gump"_s,
          u"ORG:Bubba Gump Shrimp Co."_s,
          u"PHOTO;MEDIATYPE=image/gif:http://www.example.com/dir_photos/my_photo.gif"_s,
          u"TEL;TYPE=work,voice:(111) 555-1212"_s,
          u"ADR;TYPE=work,dom:;;100 Waters Edge;Baytown;LA;30314;United States of America"_s,
          u"X-LABEL;TYPE=work:100 Waters Edge\\nBaytown\\, LA 30314\\nUnited States of America"_s,
          u"EMAIL;TYPE=internet;PREF=1:forrestgump@example.com"_s, u"NOTE:J\u00FCrgen\\, a \\\\ and a \\;"_s,
          u"PHOTO:data:image/gif;base64,R0lGODdhAQABAA=="_s, u"REV:20080424T195243Z"_s, u"END:VCARD"_s}},
        {"3.0",
         u"BEGIN:VCARD\nVERSION:3.0\nPROFILE:VCARD\nN:Doe;John;;;\nFN:John Doe\nNICKNAME:Johnny,JD\n"
         u"BDAY:1985-04-12\nTEL;TYPE=WORK,VOICE,pref:+1 555 0100\nEMAIL;type=INTERNET:john@example.org\n"
         u"TZ:-05:00\nGEO:37.386013;-122.082932\nPHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQ\n"
         u"MAILER:PigeonMail 2.1\nNOTE:a\\, b\\nc\nCLASS:PUBLIC\nAGENT:BEGIN:VCARD\\nFN:Jane\\nEND:VCARD\n"
         u"URL;VALUE=url:http://example.org/\nREV:1995-10-31T22:27:10Z\nEND:VCARD\n"_s,
         {u"BEGIN:VCARD"_s, u"VERSION:4.0"_s, u"X-PROFILE:VCARD"_s, u"N:Doe;John;;;"_s, u"FN:John Doe"_s,
          u"NICKNAME:Johnny,JD"_s, u"BDAY:19850412"_s, u"TEL;TYPE=WORK,VOICE;PREF=1:+1 555 0100"_s,
          u"EMAIL;TYPE=INTERNET:john@example.org"_s, u"TZ;VALUE=utc-offset:-0500"_s,
          u"GEO:geo:37.386013,-122.082932"_s, u"PHOTO:data:image/jpeg;base64,/9j/4AAQ"_s,
          u"X-MAILER:PigeonMail 2.1"_s, u"NOTE:a\\, b\\nc"_s, u"X-CLASS:PUBLIC"_s,
          u"X-AGENT:BEGIN:VCARD\\nFN:Jane\\nEND:VCARD"_s, u"URL;VALUE=uri:http://example.org/"_s,
          u"REV:19951031T222710Z"_s, u"END:VCARD"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCard card;
        ASSERT_TRUE(card.LoadFromString(c.Text));
        // This step does the conversion. Without it the card would be written with its old VERSION
        // and parameters.
        ASSERT_TRUE(card.CheckIntegrity());
        const QStringList written = Unfolded(Written(card));
        EXPECT_EQ(written, c.Expected);
        ExpectValidVersion4(written);
        // The 4.0 text reads back to a card that writes it again unchanged.
        TVCard again;
        // A second pass through reading, checking and writing must change nothing. It would show,
        // for example, a backslash escaped twice or a second "X-" put before a name.
        ASSERT_TRUE(again.LoadFromString(written.join(u"\r\n"_s)));
        ASSERT_TRUE(again.CheckIntegrity());
        EXPECT_EQ(Unfolded(Written(again)), written);
    }
}

// Written lines are cut into chunks of 74 characters, continuation lines starting with a blank;
// a character outside the basic plane is never cut in two.
TEST(VCard, LongLinesFoldWithoutCuttingACharacter) {
    // This one character takes two UTF-16 units in a QString, a high and a low surrogate, and the
    // lengths below count units.
    const QString face = QString::fromUcs4(U"\U0001F600");
    struct TCase {
        const char* Name;
        QString Line;
        // The expected size of each written chunk, counting the blank that starts a continuation
        // line. That is why later chunks may reach 75 while the first stops at 74.
        std::vector<qsizetype> Lengths;
    };
    // "NOTE:" takes 5 units. With 144 letters the line has 149: 74, then 74 plus the blank, then 1
    // plus the blank. With 68 letters the pair sits on units 74 and 75, so the first chunk gives
    // way to 73 and the next holds blank, pair and "b", which is 4. With 80 pairs the first chunk
    // takes 5 + 34 pairs = 73, the second the blank + 37 pairs = 75, and the last the blank + 9
    // pairs = 19.
    const std::vector<TCase> cases = {
        {"74 characters", u"NOTE:"_s + QString(69, u'a'), {74}},
        {"75 characters", u"NOTE:"_s + QString(70, u'a'), {74, 2}},
        {"149 characters", u"NOTE:"_s + QString(144, u'a'), {74, 75, 2}},
        {"a pair across the first cut", u"NOTE:"_s + QString(68, u'a') + face + u"b"_s, {73, 4}},
        {"a pair right before the cut", u"NOTE:"_s + QString(67, u'a') + face + u"b"_s, {74, 2}},
        {"only pairs", u"NOTE:"_s + face.repeated(80), {73, 75, 19}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCard card;
        ASSERT_TRUE(card.LoadFromString(u"BEGIN:VCARD\r\nVERSION:4.0\r\n"_s + c.Line + u"\r\nEND:VCARD"_s));
        const QStringList written = Written(card);
        // BEGIN, VERSION (the header), then the line's chunks, then END.
        const QStringList chunks = written.mid(2, written.size() - 3);
        std::vector<qsizetype> lengths;
        for (const QString& chunk : chunks) {
            lengths.push_back(chunk.size());
            EXPECT_FALSE(chunk.back().isHighSurrogate()) << "a pair cut";
            // On a continuation line the first unit is the blank, so the second one is looked at
            // as well; a low surrogate there would mean that its high half ended the chunk before.
            EXPECT_FALSE(chunk.front().isLowSurrogate() || chunk.mid(1, 1).front().isLowSurrogate())
                << "a pair cut";
        }
        EXPECT_EQ(lengths, c.Lengths);
        EXPECT_EQ(Unfolded(chunks), QStringList {c.Line});
        TVCard again;
        ASSERT_TRUE(again.LoadFromString(written.join(u"\r\n"_s)));
        // The first 5 characters, "NOTE:", are cut off to leave the value. Reading has to join the
        // chunks by itself here, because the written lines are passed in still folded.
        EXPECT_EQ(again.SearchPropertyCode(VCardPropertyList::Note)->Value, c.Line.mid(5));
    }
}

// Reading skips what stands before the first BEGIN and stops at the END that closes it, so a
// second card in the text is ignored. Success needs an END and at least one line between the two;
// a VERSION alone is enough.
TEST(VCard, ReadsOnlyItsFirstCompleteCard) {
    struct TCase {
        const char* Name;
        QString Text;
        bool Result;
        QString FullName;
    };
    const std::vector<TCase> cases = {
        {"lines before BEGIN", u"NOTE:x\nFN:Before\nBEGIN:VCARD\nFN:Ann\nEND:VCARD\n"_s, true, u"Ann"_s},
        {"two cards", u"BEGIN:VCARD\nFN:Ann\nEND:VCARD\nBEGIN:VCARD\nFN:Bob\nEND:VCARD\n"_s, true, u"Ann"_s},
        {"no END", u"BEGIN:VCARD\nFN:Ann\n"_s, false, {}},
        {"nothing between BEGIN and END", u"BEGIN:VCARD\nEND:VCARD\n"_s, false, {}},
        {"only a VERSION between", u"BEGIN:VCARD\nVERSION:4.0\nEND:VCARD\n"_s, true, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCard card;
        EXPECT_EQ(card.LoadFromString(c.Text), c.Result);
        // This is asked after failed loads too: with no END the FN line was there to be read, yet
        // the card must not give "Ann" as its name.
        EXPECT_EQ(card.PreferredFullName(), c.FullName);
    }
}

// The properties go in out of order on purpose. The writer puts BEGIN and VERSION first and REV
// and END last, and keeps the others, here FN and EMAIL, in the order they were added.
TEST(VCard, WritesItsFrameOnceAroundTheOtherProperties) {
    TVCard card;
    ASSERT_TRUE(card.AddContentLine({}, u"BEGIN"_s, VCardPropertyList::Begin, u"first"_s, {}));
    ASSERT_TRUE(card.AddContentLine({}, u"REV"_s, VCardPropertyList::Rev, u"19951031T222710Z"_s, {}));
    ASSERT_TRUE(card.AddContentLine({}, u"BEGIN"_s, VCardPropertyList::Begin, u"second"_s, {}));
    ASSERT_TRUE(card.AddContentLine({}, u"FN"_s, VCardPropertyList::FullName, u"Ann"_s, {}));
    ASSERT_TRUE(card.AddContentLine({}, u"NOTE"_s, VCardPropertyList::Note, {}, {}));
    ASSERT_TRUE(card.AddContentLine({}, u"VERSION"_s, VCardPropertyList::Version, u"4.0"_s, {}));
    ASSERT_TRUE(card.AddContentLine({}, u"EMAIL"_s, VCardPropertyList::Email, u"a@x.org"_s, {}));
    ASSERT_TRUE(card.AddContentLine({}, u"END"_s, VCardPropertyList::End, u"VCARD"_s, {}));
    // The later BEGIN is written, once; the empty NOTE is not.
    EXPECT_EQ(Written(card), (QStringList {u"BEGIN:second"_s, u"VERSION:4.0"_s, u"FN:Ann"_s,
                                           u"EMAIL:a@x.org"_s, u"REV:19951031T222710Z"_s, u"END:VCARD"_s}));
    // The integrity check keeps the earlier one.
    ASSERT_TRUE(card.CheckIntegrity());
    // The duplicate is removed for good, not just left out when writing. The survivor is the
    // property with id 1, whose value "first" has been set to "VCARD", so the check repairs the
    // value as well as the count.
    EXPECT_EQ(card.CountProperties(VCardPropertyList::Begin), 1);
    EXPECT_EQ(Written(card).front(), u"BEGIN:VCARD"_s);
    EXPECT_EQ(card.GetPropertyItem(0).ID, 1);

    TVCard fresh;
    // The header call adds BEGIN and VERSION and the footer call adds END, so a card built by hand
    // calls them around its own properties.
    ASSERT_TRUE(fresh.AddHeaderProperties());
    ASSERT_TRUE(fresh.AddFullNameProperty(u"Ann Example"_s));
    ASSERT_TRUE(fresh.AddFooterProperties());
    EXPECT_EQ(Written(fresh),
              (QStringList {u"BEGIN:VCARD"_s, u"VERSION:4.0"_s, u"FN:Ann Example"_s, u"END:VCARD"_s}));

    // A card without its frame and name gets them.
    TVCard bare;
    ASSERT_TRUE(bare.AddContentLine({}, u"NOTE"_s, VCardPropertyList::Note, u"x"_s, {}));
    // VERSION, BEGIN, FN and END are all supplied. FN is written even though it is empty, unlike
    // the empty NOTE further up.
    ASSERT_TRUE(bare.CheckIntegrity());
    EXPECT_EQ(Written(bare),
              (QStringList {u"BEGIN:VCARD"_s, u"VERSION:4.0"_s, u"NOTE:x"_s, u"FN:"_s, u"END:VCARD"_s}));
}

TEST(VCard, PreferredPropertiesSkipDeletedOnes) {
    TVCard card;
    // The text has no VERSION, so the items are BEGIN at 0, the four addresses at 1 to 4, TEL at 5
    // and END at 6. The calls to GetPropertyItem below depend on these places.
    ASSERT_TRUE(card.LoadFromString(u"BEGIN:VCARD\nEMAIL:none@x.org\nEMAIL;PREF=100:hundred@x.org\n"
                                    u"EMAIL;PREF=3:three@x.org\nEMAIL;PREF=3:later@x.org\n"
                                    u"TEL;VALUE=uri:tel:+1-555-0100\nEND:VCARD\n"_s));
    // The lowest PREF wins, and of two equal ones the earlier: both "three" and "later" have 3. An
    // address without PREF ranks behind even PREF=100.
    EXPECT_EQ(card.PreferredEmail(), u"three@x.org"_s);
    EXPECT_EQ(card.PreferredTelephone(), u"+1-555-0100"_s);
    EXPECT_EQ(card.EmailCount(), 4);
    const int32_t three = card.GetPropertyItem(3).ID;
    ASSERT_TRUE(card.DeleteProperty(three));
    EXPECT_FALSE(card.DeleteProperty(-1));
    EXPECT_EQ(card.PreferredEmail(), u"later@x.org"_s);
    EXPECT_EQ(card.EmailCount(), 3);
    ASSERT_TRUE(card.DeleteProperty(card.GetPropertyItem(4).ID));
    EXPECT_EQ(card.PreferredEmail(), u"hundred@x.org"_s);

    struct TCase {
        int32_t Index;
        bool Result;
        QString Address;
        int32_t Preference;
    };
    // The index counts the addresses that are not deleted, so 1 is "hundred" with both later
    // addresses gone. An address without PREF reports 101, one past the range of PREF, which
    // places it last. An index out of range returns false, clears the address and sets the
    // preference to 100; the "stale" text and the 0 put in beforehand show that both are really
    // overwritten.
    const std::vector<TCase> cases = {{0, true, u"none@x.org"_s, 101},
                                      {1, true, u"hundred@x.org"_s, 100},
                                      {2, false, {}, 100},
                                      {-1, false, {}, 100}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Index);
        QString address = u"stale"_s;
        int32_t preference = 0;
        EXPECT_EQ(card.GetEmailInfo(c.Index, address, preference), c.Result);
        EXPECT_EQ(address, c.Address);
        EXPECT_EQ(preference, c.Preference);
    }
    // Deleted properties are not written.
    EXPECT_FALSE(Written(card).join(u'\n').contains(u"three@x.org"_s));
}

// Ids start at 1 and rise by one with each property added: BEGIN 1, VERSION 2, NOTE 3, EMAIL 4,
// END 5. They name a property independently of its position, which may differ in a copy.
TEST(VCard, PropertiesHaveIdsThatCopiesKeep) {
    TVCard card;
    ASSERT_TRUE(card.AddHeaderProperties());
    const int32_t note = card.AddEmptyProperty(VCardPropertyList::Note);
    const int32_t email = card.AddEmptyProperty(VCardPropertyList::Email);
    ASSERT_TRUE(card.AddFooterProperties());
    EXPECT_EQ(card.GetPropertyItem(0).ID, 1);
    EXPECT_EQ(card.GetPropertyItem(1).ID, 2);
    EXPECT_EQ(note, 3);
    EXPECT_EQ(email, 4);
    ASSERT_NE(card.SearchProperty(email), nullptr);
    // SearchProperty returns a pointer into the card, so a value set through it changes the card
    // itself. An unknown id gives a null pointer, which has to be tested for where the id may be
    // gone.
    card.SearchProperty(email)->Value = u"a@x.org"_s;
    EXPECT_EQ(card.SearchProperty(email)->Name, u"EMAIL"_s);
    EXPECT_EQ(card.SearchProperty(99), nullptr);
    card.FID = 7;
    card.SetModified(true);
    TVCard copy;
    // This property must vanish: copying replaces what the target held and does not add to it. The
    // count of 4 below is BEGIN, VERSION, EMAIL and END.
    ASSERT_TRUE(copy.AddFullNameProperty(u"replaced"_s));
    card.CopyToVCard(copy);
    // The empty NOTE is left out of the copy; everything else keeps its id.
    ASSERT_EQ(copy.PropertyCount(), 4);
    // EMAIL moves from place 3 to place 2 because the NOTE before it was left out, but it is still
    // found by id 4.
    EXPECT_EQ(copy.GetPropertyItem(2).ID, email);
    EXPECT_EQ(copy.FID, 7);
    EXPECT_TRUE(copy.IsModified());
    // The numbering goes on after the source's highest id, 5. Counting the four copied properties
    // instead would give 5 again, which END already has.
    EXPECT_EQ(copy.AddEmptyProperty(VCardPropertyList::Note), 6);
}

// New properties are added to a card that already has its END. As reading stops at END, they would
// be lost if the text placed them after it, so END has to come out last.
TEST(VCard, PropertiesAddedToAFinishedCardSurviveItsText) {
    TVCard card;
    ASSERT_TRUE(card.LoadFromString(u"BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nEND:VCARD\r\n"_s));
    const int32_t tel = card.AddEmptyProperty(VCardPropertyList::Tel);
    card.SearchProperty(tel)->Value = u"+1 555 0100"_s;
    ASSERT_TRUE(card.AddEmailProperty(u"ann@x.org"_s));
    TVCard read;
    ASSERT_TRUE(read.LoadFromString(card.AsString()));
    EXPECT_EQ(read.PreferredTelephone(), u"+1 555 0100"_s);
    EXPECT_EQ(read.PreferredEmail(), u"ann@x.org"_s);
    EXPECT_EQ(read.GetPropertyItem(read.PropertyCount() - 1).Code, VCardPropertyList::End);
}

// A fresh card counts as old. Setting old or new clears the other of the two, while the modified
// and deleted bits are independent and stay as they were through either change.
TEST(VCard, StatusBitsOldAndNewExcludeEachOther) {
    TVCard card;
    EXPECT_TRUE(card.IsOld());
    card.SetNew(true);
    EXPECT_TRUE(card.IsNew());
    EXPECT_FALSE(card.IsOld());
    card.SetModified(true);
    card.SetDeleted(true);
    card.SetOld(true);
    EXPECT_EQ(card.Status(), TVCard::StatusOld | TVCard::StatusModified | TVCard::StatusDeleted);
    card.SetModified(false);
    EXPECT_EQ(card.Status(), TVCard::StatusOld | TVCard::StatusDeleted);
}

TEST(VCard, StreamsFilesAndTheCompressedForm) {
    TVCard card;
    ASSERT_TRUE(card.LoadFromString(u"BEGIN:VCARD\nVERSION:4.0\nFN:\u00C5sa \U0001F600\nEND:VCARD\n"_s));
    QByteArray bytes;
    QBuffer stream(&bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadWrite));
    ASSERT_TRUE(card.SaveToStream(&stream));
    // The stream form is UTF-8 with a byte order mark in front and a line break after every line,
    // the last included. AsString has no break at the end, so the two forms are not
    // interchangeable byte for byte.
    EXPECT_EQ(bytes,
              u"\uFEFFBEGIN:VCARD\r\nVERSION:4.0\r\nFN:\u00C5sa \U0001F600\r\nEND:VCARD\r\n"_s.toUtf8());

    QByteArray packed;
    QBuffer compressed(&packed);
    ASSERT_TRUE(compressed.open(QIODevice::ReadWrite));
    ASSERT_TRUE(card.SaveToCompressedStream(&compressed));
    // 0x78 is the usual first byte of a zlib stream. It shows that the data starts directly with
    // the zlib header, without the four length bytes that qCompress puts in front.
    EXPECT_EQ(static_cast<uchar>(packed.at(0)), 0x78);
    TVCard unpacked;
    // The same buffer is read right after it was written, with no seek in between, so getting back
    // to the start of the data is left to the two calls themselves.
    ASSERT_TRUE(unpacked.LoadFromCompressedStream(&compressed));
    EXPECT_EQ(unpacked.AsString(), card.AsString());

    // A gzip stream, and a zlib stream of no card, read as nothing.
    QByteArray gzip("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00", 20);
    QBuffer gzipStream(&gzip);
    ASSERT_TRUE(gzipStream.open(QIODevice::ReadOnly));
    TVCard none;
    EXPECT_FALSE(none.LoadFromCompressedStream(&gzipStream));
    // qCompress puts a four-byte length before the zlib data. With it cut off the stream unpacks
    // properly, so the load fails over the text inside and not over the compression.
    QByteArray text = qCompress(QByteArray("no card here")).mid(4);
    QBuffer textStream(&text);
    ASSERT_TRUE(textStream.open(QIODevice::ReadOnly));
    EXPECT_FALSE(none.LoadFromCompressedStream(&textStream));

    QTemporaryDir folder;
    const QString file = folder.filePath(u"ann.vcf"_s);
    ASSERT_TRUE(card.SaveToFile(file));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file holds the same bytes as the stream, byte order mark included.
    EXPECT_EQ(written.readAll(), bytes);
    // A card that writes nothing leaves no file and says so.
    const QString empty = folder.filePath(u"empty.vcf"_s);
    EXPECT_FALSE(TVCard().SaveToFile(empty));
    EXPECT_FALSE(QFile::exists(empty));
    // An empty file name is reported as failure, even for a card that has something to write.
    EXPECT_FALSE(card.SaveToFile({}));
}

// Files that other programs wrote (tests/fixtures/vcard/README.md names them) keep every property
// when written back as they are, and every property's text when turned into vCard 4.0.
TEST(VCard, RealFilesWriteBackWithoutLosingAProperty) {
    const QStringList files = QDir(TestPath(VCARD_FIXTURES)).entryList({u"*.vcf"_s}, QDir::Files);
    // Without this a missing or empty folder would let the test pass with the loop never entered.
    ASSERT_GE(files.size(), 4);
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        TVCardParser parser;
        ASSERT_TRUE(parser.LoadFromFile(TestPath(VCARD_FIXTURES "/") + name));
        for (const auto& card : parser.Cards()) {
            SCOPED_TRACE(card->PreferredFullName().toStdString());
            // As they are: every property that says something is written and read back the same.
            TVCard again;
            ASSERT_TRUE(again.LoadFromString(Written(*card).join(u"\r\n"_s)));
            // Properties without contents are left out of this list because the writer leaves them
            // out too; otherwise the two lists could not match.
            QStringList said;
            for (int32_t i = 0; i < card->PropertyCount(); ++i)
                if (card->GetPropertyItem(i).HasContents())
                    said.push_back(card->GetPropertyItem(i).AsString());
            QStringList reread;
            for (int32_t i = 0; i < again.PropertyCount(); ++i)
                reread.push_back(again.GetPropertyItem(i).AsString());
            // Writing may move properties, such as REV to the end, so both lists are sorted. Order
            // is ignored, but a property that is lost, changed or doubled still shows.
            said.sort();
            reread.sort();
            EXPECT_EQ(reread, said);

            // As 4.0: the same properties, each with the same text.
            TVCard converted;
            // The conversion works on a copy, since the loop below needs the card's old names and
            // values to compare against.
            card->CopyToVCard(converted);
            ASSERT_TRUE(converted.CheckIntegrity());
            const QStringList lines = Unfolded(Written(converted));
            ExpectValidVersion4(lines);
            TVCard four;
            ASSERT_TRUE(four.LoadFromString(lines.join(u"\r\n"_s)));
            for (int32_t i = 0; i < card->PropertyCount(); ++i) {
                const TVCardProperty& before = card->GetPropertyItem(i);
                if (!before.HasContents() || before.Code == VCardPropertyList::Version)
                    continue;
                // The frame is made whole, and zones, positions, dates and pictures change form.
                const int32_t code = before.Code;
                if (code == VCardPropertyList::Begin || code == VCardPropertyList::End)
                    continue;
                // For the codes listed here the text is expected to differ, such as 1985-04-12
                // against 19850412, so it is enough that a property of that name is there. The
                // others must keep their value as well.
                const bool sameForm = code != VCardPropertyList::TZ && code != VCardPropertyList::Geo &&
                                      code != VCardPropertyList::Photo && code != VCardPropertyList::Rev &&
                                      code != VCardPropertyList::BDay;
                bool found = false;
                for (int32_t j = 0; j < four.PropertyCount() && !found; ++j) {
                    const TVCardProperty& candidate = four.GetPropertyItem(j);
                    // A name that vCard 4.0 no longer has comes back with "X-" before it, so LABEL
                    // is also looked for as X-LABEL.
                    const bool sameName =
                        candidate.Name.compare(before.Name, Qt::CaseInsensitive) == 0 ||
                        candidate.Name.compare(u"X-"_s + before.Name, Qt::CaseInsensitive) == 0;
                    // Values are compared unescaped because the conversion may add escapes: a 2.1
                    // note "a, b" is written as "a\, b" and still says the same.
                    found = sameName && (!sameForm || candidate.UnEscapedValue() == before.UnEscapedValue());
                }
                EXPECT_TRUE(found) << before.AsString().left(200).toStdString();
            }
            EXPECT_EQ(four.PreferredFullName(), card->PreferredFullName());
            EXPECT_EQ(four.EmailCount(), card->EmailCount());
        }
    }
}

// Inputs that once broke a round trip: each card reads back from its own text the same, and its
// vCard 4.0 text reads back to a card that writes that text again.
TEST(VCard, OddInputsRoundTripAsVersion4) {
    // Base64 keeps the exact bytes of an input, line ends and unprintable bytes included, whatever
    // an editor does to the source. Another input is added as one more entry.
    const std::vector<QByteArray> inputs = {
        QByteArray::fromBase64(
            "QkVHSU46VkNBUkQNClZFUlNJT046Mi4xDQpOO0NIQVJTRVQ9VVRGLTg7RU5DT0TJTkc9UVVPVEVELVBSSU5UQUJMRTpN"
            "PUMzZXI7Sj0tUFJJTlRBQkxFOk09Q1BSSU5UQUJMRTpKPUMzPUJDcmdlbiA9HQpNPUMzPUJDbGxlcg0KRSA9SUw7"
            "UFJFRjtJTlRFUk5FVDpqQGV4YW1wbGUub3JnDQpURUw7V09SAQAAAAAAAAArNDkgMzAgMTIzNA0KRU5EOlZDQVJE"
            "DQo="),
    };
    for (const QByteArray& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        TVCardParser parser;
        // The bytes go in undecoded, so finding the character set is part of what is tested.
        ASSERT_TRUE(parser.LoadFromBytes(input));
        for (const auto& card : parser.Cards()) {
            const QString text = card->AsString();
            TVCardParser again;
            ASSERT_TRUE(again.LoadFromString(text));
            // Exactly one card must come back. Text inside a value that was taken for a BEGIN or
            // END line would change this number.
            ASSERT_EQ(again.Cards().size(), 1u);
            EXPECT_EQ(again.Cards().front()->AsString(), text);
            TVCard converted;
            card->CopyToVCard(converted);
            ASSERT_TRUE(converted.CheckIntegrity());
            const QStringList lines = Written(converted);
            // The extra 1 is the blank in front of a continuation line, which the fold length does
            // not count.
            for (const QString& line : lines)
                EXPECT_LE(line.size(), TVCard::FoldLength + 1);
            TVCard reread;
            ASSERT_TRUE(reread.LoadFromString(lines.join(u"\r\n"_s)));
            ASSERT_TRUE(reread.CheckIntegrity());
            // The lines are compared still folded, so the places of the cuts have to agree as well
            // as the text.
            EXPECT_EQ(Written(reread), lines);
        }
    }
}
