/*
 * Drives the reading and writing of vCards, through a parser that cuts text, bytes or a file into
 * cards and through a single card that loads itself. Most tests walk a table: each row is loaded,
 * then the resulting cards are asked for names, addresses, preferences or lines. The writing tests
 * go round in a circle: they turn cards or lines into text or a file, load that with a second
 * parser and compare. The yardstick for such comparisons is AsString, which gives a card's
 * unfolded lines joined by CR LF with no break after the last. The tests reach the cards through
 * the parser that loaded them, so it has to stay alive, and must not load again, while a reference
 * to one of its cards is in use.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "storage/contacts/VCard.h"
#include "storage/contacts/VCardParser.h"
#include "storage/contacts/VCardValue.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

// One name for each card, in the order the parser holds them, so comparing the list with an
// expected one checks the number and the order of the cards as well as their names.
QStringList FullNames(const TVCardParser& aParser) {
    QStringList names;
    for (const auto& card : aParser.Cards())
        names.push_back(card->PreferredFullName());
    return names;
}

// The raw values of a card's lines of one property name, in card order.
QStringList Values(const TVCard& aCard, const QString& aName) {
    // A card without such a line gives an empty list, which is how the tables below express "no
    // telephone" or "no postal address". The values stay as written: escapes, semicolons and
    // base64 are not decoded here.
    QStringList values;
    // PropertyCount takes in the BEGIN and END lines too, so the index runs over the whole card
    // and not just over its contents. Names compare without regard to case, since a file may write
    // "tel" for "TEL".
    for (int32_t i = 0; i < aCard.PropertyCount(); ++i)
        if (aCard.GetPropertyItem(i).Name.compare(aName, Qt::CaseInsensitive) == 0)
            values.push_back(aCard.GetPropertyItem(i).Value);
    return values;
}

// The cards of a file cut by hand: folded lines joined, then every line from a BEGIN to its END.
std::vector<QStringList> CardBlocks(const QByteArray& aFile) {
    // A fold is a line break and exactly one blank after it. With "Ann", a break and two blanks
    // before "Marie", the first blank goes with the fold and the second stays as the space in "Ann
    // Marie".
    static const QRegularExpression fold(QStringLiteral("\\r?\\n[ \\t]"));
    static const QRegularExpression lineBreak(QStringLiteral("\\r?\\n"));
    // The folds have to go before the split. The other way round, a continuation would stand as a
    // line of its own, and one that goes on with "END:" after its blank could no longer be told
    // from its neighbours.
    const QStringList lines = QString::fromUtf8(aFile).remove(fold).split(lineBreak);
    std::vector<QStringList> blocks;
    // Keeps lines before the first BEGIN and between two cards out of the blocks. It also guards
    // blocks.back(), which may only be called once a block exists.
    bool open = false;
    for (const QString& line : lines) {
        // A BEGIN opens a new block even while one is open, and the unfinished block stays in the
        // result. The parser drops such a card instead, so the two agree only on files whose cards
        // all have their END.
        if (line.startsWith(u"BEGIN:"_s, Qt::CaseInsensitive)) {
            blocks.emplace_back();
            open = true;
        }
        // Standing between the two checks, this takes in the BEGIN line that has just opened the
        // block and the END line that is about to close it. AsString gives both lines as well, so
        // the blocks can be compared with it directly.
        if (open)
            blocks.back().push_back(line);
        if (line.startsWith(u"END:"_s, Qt::CaseInsensitive))
            open = false;
    }
    return blocks;
}

} // namespace

// How a file of cards is cut into cards: only lines between a BEGIN and its END count.
TEST(VCardParser, CutsAFileIntoItsCompleteCards) {
    // Result is what the load returns, true as soon as one complete card was found. Names lists
    // the full names of the cards kept, so a dropped card shows as a missing name.
    struct TCase {
        const char* Name;
        QString Text;
        bool Result;
        QStringList Names;
    };
    // The rows on names fix an order of choice: the FN lines by preference with blank ones passed
    // over, then N put together as given name and family name. With a blank FN at PREF=1 and
    // "Johnny" at PREF=2 the answer is "Johnny", and "John Smith" from N is used only when no FN
    // has text. The two quoted-printable rows end a line in "=", which normally joins the next
    // line to it. A following BEGIN or END must not be swallowed that way, or Ann's card would
    // lose its end and Bob's its start.
    const std::vector<TCase> cases = {
        {"three cards in file order",
         u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Bob\r\nEND:VCARD\r\n"
         u"BEGIN:VCARD\r\nFN:Cid\r\nEND:VCARD\r\n"_s,
         true,
         {u"Ann"_s, u"Bob"_s, u"Cid"_s}},
        {"a BEGIN before the END drops the first card",
         u"BEGIN:VCARD\nFN:Lost\nBEGIN:VCARD\nFN:Kept\nEND:VCARD\n"_s,
         true,
         {u"Kept"_s}},
        {"the last card without its END is dropped",
         u"BEGIN:VCARD\nFN:Ann\nEND:VCARD\nBEGIN:VCARD\nFN:Open\n"_s,
         true,
         {u"Ann"_s}},
        {"the only card without its END", u"BEGIN:VCARD\nFN:Open\n"_s, false, {}},
        {"lines outside cards are left out",
         u"FN:Outside\nBEGIN:VCARD\nFN:Ann\nEND:VCARD\nNOTE:between\nBEGIN:VCARD\nFN:Bob\nEND:VCARD\n"_s,
         true,
         {u"Ann"_s, u"Bob"_s}},
        {"names in lower case", u"begin:vcard\nfn:Ann\nend:vcard\n"_s, true, {u"Ann"_s}},
        {"CR line ends", u"BEGIN:VCARD\rFN:Ann\rEND:VCARD\r"_s, true, {u"Ann"_s}},
        {"folded lines", u"BEGIN:VCARD\r\nFN:Ann\r\n  Marie\r\nEND:VCARD\r\n"_s, true, {u"Ann Marie"_s}},
        {"no name but N", u"BEGIN:VCARD\nN:Smith;John;;;\nEND:VCARD\n"_s, true, {u"John Smith"_s}},
        {"a blank FN and N", u"BEGIN:VCARD\nFN: \nN:Smith;John;;;\nEND:VCARD\n"_s, true, {u"John Smith"_s}},
        {"a blank preferred FN and another",
         u"BEGIN:VCARD\nFN;PREF=1:\nFN;PREF=2:Johnny\nN:Smith;John;;;\nEND:VCARD\n"_s,
         true,
         {u"Johnny"_s}},
        {"a quoted-printable value ending in \"=\" before END",
         u"BEGIN:VCARD\nFN:Ann\nNOTE;QUOTED-PRINTABLE:x=0D=0A=\nEND:VCARD\nBEGIN:VCARD\nFN:Bob\nEND:VCARD\n"_s,
         true,
         {u"Ann"_s, u"Bob"_s}},
        {"a quoted-printable line ending in \"=\" before BEGIN",
         u"BEGIN:VCARD\nFN:Ann\nEND:VCARD\nNOTE;QUOTED-PRINTABLE:x=\r\nbegin:VCARD\nFN:Bob\nEND:VCARD\n"_s,
         true,
         {u"Ann"_s, u"Bob"_s}},
        {"an empty text", QString(), false, {}},
    };
    // The parser is made anew for each row, so no cards are carried over from the row before.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCardParser parser;
        EXPECT_EQ(parser.LoadFromString(c.Text), c.Result);
        EXPECT_EQ(FullNames(parser), c.Names);
        // Cards that come from a load count as new, and the two states are expected to exclude
        // each other.
        for (const auto& card : parser.Cards())
            EXPECT_TRUE(card->IsNew() && !card->IsOld());
    }
}

// The first text holds two cards and the second only one. Had the second load added to the list,
// three names would come back; had it overwritten only the front, "Bob" would remain behind "Cid".
TEST(VCardParser, ASecondLoadReplacesTheCardsOfTheFirst) {
    TVCardParser parser;
    ASSERT_TRUE(parser.LoadFromString(u"BEGIN:VCARD\nFN:Ann\nEND:VCARD\nBEGIN:VCARD\nFN:Bob\nEND:VCARD\n"_s));
    ASSERT_TRUE(parser.LoadFromString(u"BEGIN:VCARD\nFN:Cid\nEND:VCARD\n"_s));
    EXPECT_EQ(FullNames(parser), QStringList {u"Cid"_s});
}

// The values as the reader means them, from the forms vCard 2.1, 3.0 and 4.0 write them in.
TEST(VCard, ReadsValuesInEveryWrittenForm) {
    // Emails holds address and preference in the order of the lines in the card, not sorted by
    // preference: the row with three addresses expects 3, 101 and 1 one after the other.
    struct TCase {
        const char* Name;
        QByteArray File;
        QString FullName;
        std::vector<std::pair<QString, int32_t>> Emails;
    };
    const std::vector<TCase> cases = {
        {"quoted-printable UTF-8 with a soft break",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen "
         "=\r\nM=C3=BCller\r\n"
         "EMAIL;PREF;INTERNET:j@example.org\r\nEND:VCARD\r\n",
         u"J\u00FCrgen M\u00FCller"_s,
         {{u"j@example.org"_s, 1}}},
        {"quoted-printable in a single-byte code page",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:Ren=E9\r\nEND:VCARD\r\n",
         u"Ren\u00E9"_s,
         {}},
        {"escapes and preferences",
         "BEGIN:VCARD\nVERSION:4.0\nFN;PREF=2:Second\nFN;PREF=1:Smith\\, "
         "Ann\nEMAIL;PREF=3:a@x.org\nEMAIL:b@x.org\n"
         "item1.EMAIL;TYPE=INTERNET,pref:c@x.org\nEND:VCARD\n",
         u"Smith, Ann"_s,
         {{u"a@x.org"_s, 3}, {u"b@x.org"_s, 101}, {u"c@x.org"_s, 1}}},
        {"UTF-8 with a byte-order mark",
         "\xEF\xBB\xBF"
         "BEGIN:VCARD\nFN:\xC3\x85sa\nEND:VCARD\n",
         u"\u00C5sa"_s,
         {}},
        {"Latin-1 bytes that are no UTF-8", "BEGIN:VCARD\nFN:\xC5sa\nEND:VCARD\n", u"\u00C5sa"_s, {}},
        {"UTF-16 by its byte-order mark",
         QByteArray("\xFF\xFE", 2) +
             QByteArray(reinterpret_cast<const char*>(u"BEGIN:VCARD\nFN:Zo\u00EB\nEND:VCARD\n"), 2 * 28),
         u"Zo\u00EB"_s,
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCardParser parser;
        // The load and the size are asserted, not just expected, because front() on an empty list
        // would be undefined behaviour. A failed ASSERT leaves the whole test, so the rows after
        // it do not run.
        ASSERT_TRUE(parser.LoadFromBytes(c.File));
        ASSERT_EQ(parser.Cards().size(), 1u);
        const TVCard& card = *parser.Cards().front();
        EXPECT_EQ(card.PreferredFullName(), c.FullName);
        // Asserted before the loop, since the loop counts by the card but also indexes the
        // expected list, which would be read past its end if the card held more addresses.
        ASSERT_EQ(card.EmailCount(), static_cast<int32_t>(c.Emails.size()));
        for (int32_t i = 0; i < card.EmailCount(); ++i) {
            QString address;
            int32_t preference = 0;
            ASSERT_TRUE(card.GetEmailInfo(i, address, preference));
            EXPECT_EQ(address, c.Emails[i].first);
            EXPECT_EQ(preference, c.Emails[i].second);
        }
        // The index one past the last address must be refused with false. Callers can therefore
        // walk the addresses until the call fails, without asking for the count first.
        QString address;
        int32_t preference = 0;
        EXPECT_FALSE(card.GetEmailInfo(card.EmailCount(), address, preference));
    }
}

// A card written out and read again has the same lines: nothing of what the file said is lost.
TEST(VCard, WrittenCardsReadBackWithTheSameLines) {
    // The card gathers what a rewrite could easily change: a group, a quoted parameter, escapes,
    // colons inside a value, an unknown property and letters outside ASCII. The text stops at
    // "END:VCARD" without a line break because AsString does too, and the comparison is exact.
    const QString text =
        u"BEGIN:VCARD\r\nVERSION:3.0\r\nitem1.EMAIL;TYPE=\"INTERNET,HOME\":a@x.org\r\nN:Doe;Jane;Q.;Dr.;\r\n"
        u"FN:Jane Doe\r\nNOTE:line one\\nline two\\, and a comma: and a colon\r\n"
        u"PHOTO;VALUE=uri:http://example.org/jane.png\r\nX-CUSTOM;X-PARAM=1:\u00FCml\u00E4ut\r\nEND:VCARD"_s;
    TVCardParser parser;
    ASSERT_TRUE(parser.LoadFromString(text));
    ASSERT_EQ(parser.Cards().size(), 1u);
    EXPECT_EQ(parser.Cards().front()->AsString(), text);
    // The address is returned as the line gives it; VALUE=uri marks the PHOTO as a link and not as
    // inline data.
    EXPECT_EQ(parser.Cards().front()->PhotoURIs(), QStringList {u"http://example.org/jane.png"_s});

    // The folder and the file in it are removed when this object goes out of scope, so it has to
    // outlive every use of the path.
    QTemporaryDir folder;
    const QString file = folder.filePath(u"cards.vcf"_s);
    // The parser keeps ownership of the cards, and the save gets plain pointers to them. Passing
    // one card twice is allowed and writes it twice, which is why two cards are expected when the
    // file is read again.
    ASSERT_TRUE(TVCardParser::SaveToFile(file, {parser.Cards().front().get(), parser.Cards().front().get()}));
    QFile written(file);
    // Opened without the text flag, so Qt leaves the line ends alone and the CR LF checked below
    // is what the file really holds.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // Other address books take a byte-order mark for part of the first line.
    EXPECT_TRUE(bytes.startsWith("BEGIN:VCARD\r\n"));
    // The file is written as UTF-8 although the card names no charset.
    EXPECT_TRUE(bytes.contains(u"\u00FCml\u00E4ut"_s.toUtf8()));
    TVCardParser again;
    ASSERT_TRUE(again.LoadFromFile(file));
    ASSERT_EQ(again.Cards().size(), 2u);
    EXPECT_EQ(again.Cards().back()->AsString(), text);
    // An empty list of cards is refused with false.
    EXPECT_FALSE(TVCardParser::SaveToFile(file, {}));
}

// A file from outside cannot make a card without end: the first line over the cap ends the read.
TEST(VCard, ACardTakesOnlyACappedNumberOfLines) {
    // A complete card comes first, so the load has something to return when the second card runs
    // over the cap.
    QString text = u"BEGIN:VCARD\nFN:Kept\nEND:VCARD\nBEGIN:VCARD\n"_s;
    // BEGIN counts as a property of the card, as the expected counts in the next test show. BEGIN
    // and MaxProperties notes are thus already one line too many, before END is reached.
    for (int32_t i = 0; i < TVCard::MaxProperties; ++i)
        text += u"NOTE:x\n"_s;
    // The card "After" is well formed, yet it must not appear: going over the cap ends the reading
    // of the whole text and not just of the card at fault. The load still returns true because
    // "Kept" was complete by then.
    text += u"END:VCARD\nBEGIN:VCARD\nFN:After\nEND:VCARD\n"_s;
    TVCardParser parser;
    EXPECT_TRUE(parser.LoadFromString(text));
    EXPECT_EQ(FullNames(parser), QStringList {u"Kept"_s});
}

// Odd lines written back and read again keep their number and meaning.
TEST(VCard, OddLinesKeepTheirMeaningWhenWrittenBack) {
    // Properties is the count after writing and reading again. It is 3 in each row, for BEGIN, the
    // EMAIL line and END, so a line that fell apart or vanished on the way would change it.
    struct TCase {
        const char* Name;
        QString Text;
        int32_t Properties;
    };
    const std::vector<TCase> cases = {
        {"blanks after a group's dot", u"BEGIN:VCARD\n.  EMAIL:a@x.org\n b\nEND:VCARD\n"_s, 3},
        {"blanks around a group", u"BEGIN:VCARD\nitem1 . EMAIL:a@x.orgb\nEND:VCARD\n"_s, 3},
        {"a quoted colon in a parameter", u"BEGIN:VCARD\nEMAIL;X=\"a:b\":a@x.orgb\nEND:VCARD\n"_s, 3},
        {"a name with a trailing blank", u"BEGIN:VCARD\nEMAIL :a@x.orgb\nEND:VCARD\n"_s, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCardParser parser;
        ASSERT_TRUE(parser.LoadFromString(c.Text));
        // The text compared is the one first written, not the source, as blanks around a group or
        // a name need not survive. What must hold is that writing is stable: reading "written" and
        // writing it again gives the same text.
        const QString written = parser.Cards().front()->AsString();
        TVCardParser again;
        ASSERT_TRUE(again.LoadFromString(written));
        ASSERT_EQ(again.Cards().size(), 1u);
        const TVCard& card = *again.Cards().front();
        EXPECT_EQ(card.AsString(), written);
        EXPECT_EQ(card.PropertyCount(), c.Properties);
        QString address;
        int32_t preference = 0;
        ASSERT_TRUE(card.GetEmailInfo(0, address, preference));
        EXPECT_EQ(address, u"a@x.orgb"_s);
    }
}

// Files that other programs wrote (tests/fixtures/vcard/README.md names them): every line of every
// card is kept as the file gave it, and the names, addresses, telephones, postal addresses and
// photos read from them are those the files hold.
TEST(VCardParser, ReadsRealFilesWithoutLosingTheirFields) {
    // Index is the card's place in the file, counted from 0. Tels and Adrs are raw values in line
    // order, so the ADR strings keep their semicolons, including those of empty leading
    // components.
    struct TCard {
        size_t Index;
        QString FullName;
        std::vector<std::pair<QString, int32_t>> Emails;
        QStringList Tels;
        QStringList Adrs;
        // The size of the inline photo; empty without one.
        QSize Photo;
    };
    // Cards is the number of cards in the whole file, while Checked names only those whose fields
    // are looked at one by one. The lines of the others are compared as well.
    struct TCase {
        const char* File;
        size_t Cards;
        std::vector<TCard> Checked;
    };
    // In the file of 27 cards the picks include the first and the last, at 0 and 26, so a card
    // lost or gained on the way would shift the later ones onto the wrong names. NoPreference
    // stands for an address that carries no mark of preference, and an empty size for a card
    // without an inline photo.
    const std::vector<TCase> cases = {
        {"rolo-contacts.vcf",
         27,
         {{0,
           u"Mr. John Q. Public, Esq."_s,
           {{u"jqpublic@xyz.dom1.com"_s, TVCard::NoPreference}},
           {u"+1-213-555-1234"_s},
           {u";;123 Main Street;Any Town;CA;91921-1234"_s},
           {}},
          {1,
           u"Frank Dawson"_s,
           {{u"Frank_Dawson@Lotus.com"_s, 1}, {u"fdawson@earthlink.net"_s, TVCard::NoPreference}},
           {u"+1-919-676-9515"_s, u"+1-919-676-9564"_s},
           {u";;6544 Battleford Drive;Raleigh;NC;27613-3502;U.S.A."_s},
           {}},
          {8,
           u"James Kirk"_s,
           {{u"jtk@enterprise.earth.net"_s, TVCard::NoPreference}},
           {u"+123-4567-39492"_s},
           {},
           {}},
          {11,
           u"Stephen Martin"_s,
           {{u"marty@i.have.no.email.address"_s, TVCard::NoPreference}},
           {u"+1 (210) 555-1357"_s, u"+1 (210) 555-0864"_s},
           {u"123 Cliff Ave.;Big Town;CA;97531"_s},
           {}},
          {26,
           u"Ronald McDonald"_s,
           {{u"ron@mcdonald.com"_s, TVCard::NoPreference}},
           {u"+1-422-555-8768"_s},
           {},
           {}}}},
        {"eds-photo-1.vcf",
         1,
         {{0, u"photo"_s, {{u"photo@no.where"_s, TVCard::NoPreference}}, {}, {}, QSize(64, 64)}}},
        {"eds-custom-3.vcf",
         1,
         {{0,
           u"Bobby Brown"_s,
           {{u"bobby@brown.org"_s, TVCard::NoPreference}, {u"bobby@brown.com"_s, TVCard::NoPreference}},
           {u"+9999999"_s},
           {},
           {}}}},
        {"eds-sorted-1.vcf",
         1,
         {{0,
           u"First Name bad"_s,
           {{u"micheal@jackson.com"_s, TVCard::NoPreference}},
           {u"+1-221-5423789"_s},
           {},
           {}}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        // The file is read twice, once here as bytes for the cut by hand and once by the parser
        // itself, so that the expected lines do not pass through the code under test.
        QFile file(TestPath(VCARD_FIXTURES "/") + QString::fromLatin1(c.File));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        TVCardParser parser;
        ASSERT_TRUE(parser.LoadFromFile(file.fileName()));
        ASSERT_EQ(parser.Cards().size(), c.Cards);
        // Both counts are asserted before the loop that follows, because it indexes the parser's
        // cards and the blocks with the same number. The blocks are joined with CR LF whatever
        // line ends the file uses, as that is what AsString puts between lines.
        const std::vector<QStringList> blocks = CardBlocks(bytes);
        ASSERT_EQ(blocks.size(), c.Cards);
        for (size_t i = 0; i < c.Cards; ++i)
            EXPECT_EQ(parser.Cards()[i]->AsString(), blocks[i].join(u"\r\n"_s)) << "card " << i;
        for (const TCard& expected : c.Checked) {
            // Adds the card's index to a failure message, on top of the file name traced above.
            SCOPED_TRACE(expected.Index);
            // at() throws for an index outside the list, where the plain index operator would read
            // beyond it.
            const TVCard& card = *parser.Cards().at(expected.Index);
            EXPECT_EQ(card.PreferredFullName(), expected.FullName);
            std::vector<std::pair<QString, int32_t>> emails;
            for (int32_t i = 0; i < card.EmailCount(); ++i) {
                QString address;
                int32_t preference = 0;
                ASSERT_TRUE(card.GetEmailInfo(i, address, preference));
                emails.emplace_back(address, preference);
            }
            EXPECT_EQ(emails, expected.Emails);
            EXPECT_EQ(Values(card, u"TEL"_s), expected.Tels);
            EXPECT_EQ(Values(card, u"ADR"_s), expected.Adrs);
            // Runs in both directions: a card with an expected size must have a photo, and a card
            // without one must not.
            EXPECT_EQ(card.HasPhotoProperty(), !expected.Photo.isEmpty());
            if (expected.Photo.isEmpty())
                continue;
            // The folds are joined by now, so the value is one run of base64. value(0) gives an
            // empty string if there is no PHOTO line, which ends in a null image and a failed size
            // comparison instead of a crash. Decoding the picture shows that the data came through
            // usable, not merely that the line exists.
            const QImage photo =
                QImage::fromData(QByteArray::fromBase64(Values(card, u"PHOTO"_s).value(0).toLatin1()));
            EXPECT_EQ(photo.size(), expected.Photo);
        }
    }
}

// The preference of an address from each way the versions write it: PREF with or without a number,
// and "pref" in a TYPE list, whether the types come in one parameter or in several.
TEST(VCard, ReadsThePreferenceFromEveryTypeParameter) {
    // Line is put between BEGIN, VERSION and END by the loop, so a row holds just the property it
    // is about.
    struct TCase {
        const char* Name;
        QString Line;
        int32_t Preference;
    };
    // A number is taken as it stands, while the bare word and the TYPE value both mean 1, the
    // highest preference. The rows with "type=INTERNET;type=WORK;type=pref" matter because a
    // reader that stopped at the first TYPE parameter would miss the mark and answer NoPreference.
    const std::vector<TCase> cases = {
        {"a numbered PREF", u"EMAIL;PREF=3:a@x.org"_s, 3},
        {"a bare PREF", u"EMAIL;INTERNET;PREF:a@x.org"_s, 1},
        {"pref in one TYPE list", u"EMAIL;TYPE=home,pref:a@x.org"_s, 1},
        {"pref in a quoted TYPE list", u"EMAIL;TYPE=\"home,pref\":a@x.org"_s, 1},
        {"pref in a later TYPE", u"EMAIL;TYPE=INTERNET;TYPE=pref:a@x.org"_s, 1},
        {"pref in the last of three types", u"item1.EMAIL;type=INTERNET;type=WORK;type=pref:a@x.org"_s, 1},
        {"several types without pref", u"EMAIL;TYPE=home;TYPE=work:a@x.org"_s, TVCard::NoPreference},
        {"no parameter", u"EMAIL:a@x.org"_s, TVCard::NoPreference},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCard card;
        // A card can load itself from the text of one card, without a parser around it. The text
        // ends right at "END:VCARD", so no closing line break is needed.
        ASSERT_TRUE(card.LoadFromString(u"BEGIN:VCARD\r\nVERSION:3.0\r\n"_s + c.Line + u"\r\nEND:VCARD"_s));
        QString address;
        int32_t preference = 0;
        ASSERT_TRUE(card.GetEmailInfo(0, address, preference));
        EXPECT_EQ(address, u"a@x.org"_s);
        EXPECT_EQ(preference, c.Preference);
    }
}

// The full name built from N: an escaped semicolon stays inside its component, an escaped
// backslash before a semicolon does not hide the separator.
TEST(VCard, NameComponentsKeepTheirEscapedSeparators) {
    // FullName is what the card makes of N alone, since the rows have no FN that would take
    // precedence.
    struct TCase {
        const char* Name;
        QString Line;
        QString FullName;
    };
    // A doubled backslash in these literals is one backslash in the line. "Smith\;Jones;John"
    // splits only at the second semicolon, giving family "Smith;Jones" and given "John", shown as
    // "John Smith;Jones". In "Doe\\;Jane" the first backslash escapes the second, so the semicolon
    // is free to separate and the family name is "Doe\". Looking only at the character before a
    // semicolon would get this row wrong; the backslashes have to be read in pairs from the left.
    const std::vector<TCase> cases = {
        {"plain components", u"N:Smith;John;;;"_s, u"John Smith"_s},
        {"an escaped semicolon in the family name", u"N:Smith\\;Jones;John;;;"_s, u"John Smith;Jones"_s},
        {"an escaped semicolon in the given name", u"N:Doe;Ann\\;Marie;;;"_s, u"Ann;Marie Doe"_s},
        {"an escaped comma", u"N:O\\,Brien;Pat;;;"_s, u"Pat O,Brien"_s},
        {"an escaped backslash before a separator", u"N:Doe\\\\;Jane;;;"_s, u"Jane Doe\\"_s},
        {"quoted-printable components",
         u"N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=BCrgen;;;"_s,
         u"J\u00FCrgen M\u00FCller"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCard card;
        ASSERT_TRUE(card.LoadFromString(u"BEGIN:VCARD\r\n"_s + c.Line + u"\r\nEND:VCARD"_s));
        EXPECT_EQ(card.PreferredFullName(), c.FullName);
    }
}

// A quoted-printable value without a charset follows the rule of the file's text: UTF-8 where
// the bytes are UTF-8, each byte one Latin-1 character where they are not.
TEST(VCard, QuotedPrintableWithoutACharsetKeepsEveryByte) {
    struct TCase {
        const char* Name;
        QString Line;
        QString FullName;
    };
    // E9 opens a sequence of three octets in UTF-8. In "Ren=E9 M=FCller" the blank after it shows
    // at once that this is no UTF-8. In the last row the value simply stops after E9, so a decoder
    // sees an unfinished sequence and not a wrong one; that has to count as a misfit too, or the
    // final letter would be lost.
    const std::vector<TCase> cases = {
        {"UTF-8 bytes", u"FN;ENCODING=QUOTED-PRINTABLE:Ren=C3=A9"_s, u"Ren\u00E9"_s},
        {"single-byte code page", u"FN;ENCODING=QUOTED-PRINTABLE:Ren=E9 M=FCller"_s,
         u"Ren\u00E9 M\u00FCller"_s},
        {"bare QUOTED-PRINTABLE", u"FN;QUOTED-PRINTABLE:=C5sa"_s, u"\u00C5sa"_s},
        {"a single-byte character at the end", u"FN;QUOTED-PRINTABLE:Ren=E9"_s, u"Ren\u00E9"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCard card;
        ASSERT_TRUE(card.LoadFromString(u"BEGIN:VCARD\r\nVERSION:2.1\r\n"_s + c.Line + u"\r\nEND:VCARD"_s));
        EXPECT_EQ(card.PreferredFullName(), c.FullName);
    }
}

// A quoted-printable value is read in the charset its line names, whichever code page that is; a
// charset nobody knows, or one the bytes do not fit, reads them as if none were named.
TEST(VCard, QuotedPrintableIsReadInTheNamedCharset) {
    struct TCase {
        const char* Name;
        QString Line;
        QString FullName;
    };
    // The same four letters are reached from three charsets, by C8 E2 E0 ED in Windows-1251 and E9
    // D7 C1 CE in KOI8-R, so a name that was ignored would show as wrong letters. In the Shift_JIS
    // row the octet 7B is the second half of a character although it is "{" in ASCII, so octets
    // cannot be decoded one at a time. The octet 80 is the euro sign in windows-1252 but a control
    // character in Latin-1. An unknown charset still tries UTF-8 before Latin-1, as C3 A9 giving
    // one letter shows.
    const std::vector<TCase> cases = {
        {"UTF-8", u"FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=D0=98=D0=B2=D0=B0=D0=BD"_s,
         u"\u0418\u0432\u0430\u043D"_s},
        {"Windows-1251", u"FN;CHARSET=WINDOWS-1251;ENCODING=QUOTED-PRINTABLE:=C8=E2=E0=ED"_s,
         u"\u0418\u0432\u0430\u043D"_s},
        {"KOI8-R in lower case", u"FN;charset=koi8-r;encoding=quoted-printable:=E9=D7=C1=CE"_s,
         u"\u0418\u0432\u0430\u043D"_s},
        {"ISO-8859-2", u"FN;CHARSET=ISO-8859-2;ENCODING=QUOTED-PRINTABLE:=A3ukasz"_s, u"\u0141ukasz"_s},
        {"Shift_JIS", u"FN;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:=93=FA=96=7B"_s, u"\u65E5\u672C"_s},
        {"a quoted charset", u"FN;CHARSET=\"windows-1252\";QUOTED-PRINTABLE:=80 5"_s, u"\u20AC 5"_s},
        {"an unknown charset", u"FN;CHARSET=X-NOBODY;ENCODING=QUOTED-PRINTABLE:Ren=E9"_s, u"Ren\u00E9"_s},
        {"an unknown charset over UTF-8", u"FN;CHARSET=X-NOBODY;ENCODING=QUOTED-PRINTABLE:Ren=C3=A9"_s,
         u"Ren\u00E9"_s},
        {"US-ASCII holding a Latin-1 byte", u"FN;CHARSET=US-ASCII;ENCODING=QUOTED-PRINTABLE:Ren=E9"_s,
         u"Ren\u00E9"_s},
        {"UTF-8 holding a Latin-1 byte", u"FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Ren=E9"_s,
         u"Ren\u00E9"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCard card;
        ASSERT_TRUE(card.LoadFromString(u"BEGIN:VCARD\r\nVERSION:2.1\r\n"_s + c.Line + u"\r\nEND:VCARD"_s));
        EXPECT_EQ(card.PreferredFullName(), c.FullName);
    }
}

// Written files keep every physical line within 75 octets without cutting a character in two,
// quoted-printable values broken by soft breaks that never cut an "=XX" in two, and read back to
// the same lines.
TEST(VCardParser, WrittenLinesAreFoldedAndReadBackTheSame) {
    // Line is one unfolded line, whatever its length. FullName may differ from its value, because
    // the card's full name comes back without the blanks at its ends.
    struct TCase {
        const char* Name;
        QString Line;
        // The plain value of the card's full name once read back.
        QString FullName;
        // A quoted-printable value goes on in lines that begin without a blank.
        bool SoftBreaks = false;
    };
    // This character takes three octets in UTF-8, so the forty make 120 octets and need at least
    // one fold.
    const QString cjk = QString(40, QChar(0x674E));
    // 34 octets before the first one, so the fold point falls inside a character.
    const QString emoji = QString(31, QLatin1Char('x')) + QString::fromUcs4(U"\U0001F600").repeated(12);
    // The part before the value takes 43 octets and each of the eight repeats 24, so the line has
    // 235 octets and cannot fit into fewer than four physical lines.
    const QString qp =
        u"FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:"_s + u"J=C3=BCrgen M=C3=BCller "_s.repeated(8);
    // "FN:" and 72 letters make exactly 75 octets and fit on one line; a 73rd letter is the first
    // to need a fold. The rows of three-octet characters shift the limit: after "FN:" 24
    // characters end exactly at octet 75, after "FN:a" 23 of them end at 73, and after "FN:ab" at
    // 74, so the next would cross it. The row of 300 blanks expects just "z" as the name, while
    // the comparison of lines further down still demands all 300.
    std::vector<TCase> cases = {
        {"a short line", u"FN:Ann"_s, u"Ann"_s},
        {"exactly 75 octets", u"FN:"_s + QString(72, QLatin1Char('a')), QString(72, QLatin1Char('a'))},
        {"76 octets", u"FN:"_s + QString(73, QLatin1Char('a')), QString(73, QLatin1Char('a'))},
        {"a long ASCII value", u"FN:"_s + QString(400, QLatin1Char('b')), QString(400, QLatin1Char('b'))},
        {"blanks at the fold points", u"FN:"_s + QString(300, QLatin1Char(' ')) + u"z"_s, u"z"_s},
        {"three-octet characters", u"FN:"_s + cjk, cjk},
        {"three-octet characters one octet later", u"FN:a"_s + cjk, u"a"_s + cjk},
        {"three-octet characters two octets later", u"FN:ab"_s + cjk, u"ab"_s + cjk},
        {"four-octet characters", u"FN:"_s + emoji, emoji},
        {"a long quoted-printable value", qp, u"J\u00FCrgen M\u00FCller "_s.repeated(8).trimmed(), true},
        {"a long quoted-printable value one octet later",
         qp.left(qp.indexOf(u':')) + u":x"_s + qp.mid(qp.indexOf(u':') + 1),
         u"xJ\u00FCrgen M\u00FCller "_s + u"J\u00FCrgen M\u00FCller "_s.repeated(7).trimmed(), true},
    };
    // A soft break before text that reads as an END or a BEGIN line would end the value there.
    for (const QString& lead : {u""_s, u"x"_s, u"xx"_s, u"xxx"_s})
        for (const QString& boundary : {u"END:"_s, u"begin:"_s})
            cases.push_back({"a quoted-printable value full of END and BEGIN",
                             u"FN;QUOTED-PRINTABLE:"_s + lead + boundary.repeated(40),
                             lead + boundary.repeated(40), true});
    QTemporaryDir folder;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The line is traced as well because the rows added by the loop above share one name.
        SCOPED_TRACE(c.Line.toStdString());
        // The lines go in whole; folding and soft breaks are left to SaveLinesToFile.
        const QStringList lines = {u"BEGIN:VCARD"_s, u"VERSION:3.0"_s, c.Line, u"END:VCARD"_s};
        const QString file = folder.filePath(u"folded.vcf"_s);
        ASSERT_TRUE(TVCardParser::SaveLinesToFile(file, lines));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        ASSERT_TRUE(bytes.startsWith("BEGIN:VCARD\r\n"));
        ASSERT_TRUE(bytes.endsWith("END:VCARD\r\n"));
        // The final line feed is taken off first, otherwise the split would yield an empty last
        // piece that fails the check for a closing CR.
        const QList<QByteArray> physical = bytes.chopped(1).split('\n');
        for (const QByteArray& line : physical) {
            ASSERT_TRUE(line.endsWith('\r'));
            // The CR is still part of the piece and is taken off the size, since the limit of 75
            // does not count the line end.
            EXPECT_LE(line.size() - 1, 75) << line.constData();
            QStringDecoder utf8(QStringConverter::Utf8);
            static_cast<void>(utf8.decode(line));
            EXPECT_FALSE(utf8.hasError()) << "a character cut in " << line.constData();
            if (c.SoftBreaks) {
                // A line that began with a blank would be read as a fold and lose that blank, so a
                // soft break must not come right before one of the value's own blanks.
                EXPECT_FALSE(line.startsWith(' ') || line.startsWith('\t')) << line.constData();
                const QByteArray text = line.chopped(1);
                // A soft break is an "=" at the end of the line. After a whole escape, as in
                // "=C3=", the two characters before it are "C3" and the line passes. After a cut
                // one, as in "=C=", they are "=C" and the "=" among them gives it away.
                EXPECT_FALSE(text.endsWith('=') && text.chopped(1).right(2).contains('='))
                    << "an =XX cut in " << line.constData();
            }
        }
        // BEGIN, VERSION and END take three lines, so more than five means that the value was
        // spread over at least three. Without this, the checks on soft breaks could pass with
        // nothing to look at.
        EXPECT_TRUE(!c.SoftBreaks || physical.size() > 5) << "no soft breaks";
        TVCardParser parser;
        ASSERT_TRUE(parser.LoadFromFile(file));
        ASSERT_EQ(parser.Cards().size(), 1u);
        EXPECT_EQ(parser.Cards().front()->AsString(), lines.join(u"\r\n"_s));
        EXPECT_EQ(parser.Cards().front()->PreferredFullName(), c.FullName);
    }
}

// Cards that address books and a phone tool wrote (tests/fixtures/vcard/README.md names them), in
// vCard 2.1, 3.0, 4.0 and abook's version-less "vCard 2": once in the forms of 4.0, every property
// keeps its value, its parameters and its components as the file's version defines them.
TEST(VCardParser, RealFilesOfEveryVersionTurnIntoTheSameFourPointZeroForms) {
    // Cards holds the expected lines of each card in file order, BEGIN and END included.
    struct TCase {
        const char* File;
        std::vector<QStringList> Cards;
    };
    // The rows are pulled in as text inside the braces, so the included file has to consist of
    // initialisers for this TCase.
    const std::vector<TCase> cases = {
#include "RealVCardForms.inc"
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        TVCardParser parser;
        ASSERT_TRUE(parser.LoadFromFile(TestPath(VCARD_FIXTURES "/") + QString::fromLatin1(c.File)));
        // Asserted because the loop takes its range from the expected cards and indexes the
        // parser's list with it.
        ASSERT_EQ(parser.Cards().size(), c.Cards.size());
        for (size_t i = 0; i < c.Cards.size(); ++i) {
            SCOPED_TRACE(i);
            // Taken by non-const reference because CheckIntegrity may change the card. It has to
            // run before ContentLines, so that the lines compared are those of the card it leaves
            // behind.
            TVCard& card = *parser.Cards()[i];
            ASSERT_TRUE(card.CheckIntegrity());
            QStringList lines;
            card.ContentLines(lines);
            EXPECT_EQ(lines, c.Cards[i]);
        }
    }
}

// What other writers put in a line and the standards define: TYPE lists in quotes (RFC 6350's own
// author card), RFC 6868's carets, 2.1's plain commas in name parts, a CHARSET over 8-bit text and
// a UTF-8 character cut by a fold.
TEST(VCard, ReadsLinesAsTheirStandardsDefineThem) {
    // Shown is the meaning read from the property: the type words of a TEL, the label of an ADR,
    // or the first two name parts with a bar between them.
    struct TCase {
        const char* Name;
        QByteArray File;
        // The line of the second property once in the forms of 4.0.
        QString Line;
        QString Shown;
    };
    // The 3.0 row turns "home,cell,pref" into the types "home,cell" and a separate PREF=1, as 4.0
    // has no "pref" type. In a parameter ^' stands for a quote, ^n for a line break and ^^ for one
    // caret; the "Main^St" of the value is left alone, since carets have no such meaning there. A
    // comma in a 2.1 name is plain text and must gain a backslash in 4.0, where it would separate
    // values. CHARSET disappears because 4.0 is always UTF-8. In the row with the cut character,
    // D0 and B2 lie on either side of the fold, so folds have to be joined before the octets are
    // decoded.
    const std::vector<TCase> cases = {
        {"a quoted TYPE list",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nTEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254\r\nEND:"
         "VCARD\r\n",
         u"TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254"_s, u"work voice"_s},
        {"a quoted 3.0 TYPE list",
         "BEGIN:VCARD\r\nVERSION:3.0\r\nTEL;TYPE=\"home,cell,pref\":+1 555\r\nEND:VCARD\r\n",
         u"TEL;TYPE=home,cell;PREF=1:+1 555"_s, u"home cell"_s},
        {"carets in a parameter",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nADR;LABEL=\"Mr. John Q. ^'Jack^' Public^n123 Main^^St\":;;123 "
         "Main^St;;;;\r\nEND:VCARD\r\n",
         u"ADR;LABEL=\"Mr. John Q. ^'Jack^' Public^n123 Main^^St\":;;123 Main^St;;;;"_s,
         u"Mr. John Q. \"Jack\" Public\n123 Main^St"_s},
        {"an unknown caret stays", "BEGIN:VCARD\r\nVERSION:4.0\r\nADR;LABEL=\"a^b\":;;x;;;;\r\nEND:VCARD\r\n",
         u"ADR;LABEL=\"a^b\":;;x;;;;"_s, u"a^b"_s},
        {"a 2.1 comma inside a name part",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN:M\xC3\xBCller, Jr.;J\xC3\xBCrgen\r\nEND:VCARD\r\n",
         u"N:M\u00FCller\\, Jr.;J\u00FCrgen"_s, u"M\u00FCller, Jr.|J\u00FCrgen"_s},
        {"8-bit windows-1251",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=windows-1251:\xCF\xE5\xF2\xF0\xEE\xE2;"
         "\xC8\xE2\xE0\xED\r\nEND:VCARD\r\n",
         u"N:\u041F\u0435\u0442\u0440\u043E\u0432;\u0418\u0432\u0430\u043D"_s,
         u"\u041F\u0435\u0442\u0440\u043E\u0432|\u0418\u0432\u0430\u043D"_s},
        {"8-bit ISO-8859-8",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-8;LANGUAGE=he:\xEB\xE4\xEF;\xE3\xF0\xE4\r\nEND:"
         "VCARD\r\n",
         u"N;LANGUAGE=he:\u05DB\u05D4\u05DF;\u05D3\u05E0\u05D4"_s,
         u"\u05DB\u05D4\u05DF|\u05D3\u05E0\u05D4"_s},
        {"a UTF-8 character cut by a fold",
         "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Petrov;\xD0\x98\xD0\r\n \xB2\xD0\xB0\xD0\xBD\r\nEND:VCARD\r\n",
         u"N:Petrov;\u0418\u0432\u0430\u043D"_s, u"Petrov|\u0418\u0432\u0430\u043D"_s},
        {"a windows-1251 fold",
         "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=WINDOWS-1251:\xCF\xE5\xF2\r\n "
         "\xF0\xEE\xE2;\r\nEND:VCARD\r\n",
         u"N:\u041F\u0435\u0442\u0440\u043E\u0432;"_s, u"\u041F\u0435\u0442\u0440\u043E\u0432|"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TVCard card;
        ASSERT_TRUE(card.LoadFromBytes(c.File));
        ASSERT_TRUE(card.CheckIntegrity());
        QStringList lines;
        card.ContentLines(lines);
        // BEGIN and VERSION come first, so index 2 is the property the row is about, both in the
        // lines and in the card's items below.
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[2], c.Line);
        const TVCardProperty& property = card.GetPropertyItem(2);
        QString shown;
        if (property.Code == VCardPropertyList::Tel) {
            QStringList types;
            // The words come out in the order of their bits and not in that of the text, so
            // "voice,work" would be shown as "work voice" too.
            for (int32_t bit = 0; bit < VCardType::Count; ++bit)
                if ((property.TypeParam() & (1u << bit)) != 0)
                    types.push_back(VCardType::Name(bit));
            shown = types.join(u' ');
        } else if (property.Code == VCardPropertyList::Adr) {
            shown = property.LabelParam();
        } else {
            QStringList parts;
            // A component is itself a list, because commas may separate several values in one name
            // part.
            for (const QStringList& component : property.Components()) {
                QStringList text;
                // The result is dropped on purpose: an empty component must still add its part,
                // which is why the row with an empty given name shows nothing after the bar.
                static_cast<void>(VCardValue::UnescapeValueList(component, text));
                parts.push_back(text.join(u','));
            }
            // Only family and given name are compared; mid also copes with a list of fewer than
            // two parts.
            shown = parts.mid(0, 2).join(u'|');
        }
        EXPECT_EQ(shown, c.Shown);
    }
}
