// The phishing list as it is downloaded: its lines, their address fields, and the hashes they are
// listed under.
#include "broker/jobs/PhishingListReader.h"

#include <gtest/gtest.h>

#include "core/URI.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

TEST(PhishingListReader, SecondFieldsHonourQuotesAndTrimming) {
    struct TCase {
        const char* Name;
        QString Line;
        QString Field;
    };
    const TCase cases[] = {
        {.Name = "plain", .Line = u"1,http://a.example/,x,y"_s, .Field = u"http://a.example/"_s},
        {.Name = "blanks trimmed", .Line = u"1,  http://a.example/  ,x"_s, .Field = u"http://a.example/"_s},
        {.Name = "quoted with a comma inside",
         .Line = u"1,\"http://a.example/a,b\",x"_s,
         .Field = u"http://a.example/a,b"_s},
        {.Name = "quoted with blanks inside the quotes",
         .Line = u"1, \" http://a.example/ \" ,x"_s,
         .Field = u"http://a.example/"_s},
        {.Name = "a quoted first field holding commas",
         .Line = u"\"1,2\",http://a.example/,x"_s,
         .Field = u"http://a.example/"_s},
        {.Name = "only one comma", .Line = u"1,http://a.example/"_s, .Field = QString()},
        {.Name = "no comma", .Line = u"http://a.example/"_s, .Field = QString()},
        {.Name = "an empty line", .Line = QString(), .Field = QString()},
        {.Name = "an unclosed quote swallows the rest",
         .Line = u"1,\"http://a.example/,x"_s,
         .Field = QString()},
        {.Name = "a field over the cap",
         .Line = u"1,"_s + QString(TPhishingListReader::MaxFieldLength + 1, u'a') + u",x"_s,
         .Field = QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // QString treats null and empty as equal, so this doesn't tell which of the two a refused
        // line gives.
        EXPECT_EQ(TPhishingListReader::SecondField(c.Line), c.Field);
    }
}

// Entries match the lines after the header by position, so a line without an address gives an
// empty entry instead of being left out. A line break at the end starts one more, empty line: two
// addresses each followed by CR LF give three entries.
TEST(PhishingListReader, EveryLineAfterTheHeaderGivesOneEntry) {
    struct TCase {
        const char* Name;
        QByteArray CSV;
        bool Read;
        QStringList Addresses;
    };
    const TCase cases[] = {
        {.Name = "header and two lines, CR LF",
         .CSV = "id,url,x\r\n1,http://a.example/,x\r\n2,http://b.example/,x\r\n",
         .Read = true,
         .Addresses = {u"http://a.example/"_s, u"http://b.example/"_s, QString()}},
        {.Name = "the header alone still gives one empty entry",
         .CSV = "id,url,x",
         .Read = true,
         .Addresses = {QString()}},
        {.Name = "a line without the field keeps its place",
         .CSV = "id,url,x\nbroken\n1,http://a.example/,x",
         .Read = true,
         .Addresses = {QString(), u"http://a.example/"_s}},
        {.Name = "nothing at all", .CSV = QByteArray(), .Read = false, .Addresses = {u"untouched"_s}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Shows what happens to old contents: a successful read replaces them, while empty input
        // returns false and leaves the list as it was.
        QStringList addresses {u"untouched"_s};
        EXPECT_EQ(TPhishingListReader::ReadAddresses(c.CSV, addresses), c.Read);
        EXPECT_EQ(addresses, c.Addresses);
    }
}

TEST(PhishingListReader, AListWithMoreLinesThanTheCapIsRefused) {
    // One line break more than MaxLines. The list is refused whole; no shortened version of it is
    // returned.
    const QByteArray huge = QByteArray("\n").repeated(TPhishingListReader::MaxLines + 1);
    QStringList addresses;
    EXPECT_FALSE(TPhishingListReader::ReadAddresses(huge, addresses));
    EXPECT_TRUE(addresses.isEmpty());
}

TEST(PhishingListReader, ReferencesAreDecodedAndMalformedOnesKept) {
    const TScopedLookupLists tables(TScopedLookupLists::TTables::Names);
    struct TCase {
        const char* Name;
        QString Text;
        QString Decoded;
    };
    // Of hexadecimal digits only the last four count, so 10041 becomes 0041, which is "A". Each
    // body runs from the ampersand to the next semicolon: in "&b&amp;" it is "b&amp", which is no
    // name, so all of it stays and the inner reference isn't decoded. Where no semicolon follows
    // an ampersand, the rest of the text is kept as it is.
    const TCase cases[] = {
        {.Name = "named", .Text = u"a=1&amp;b=2"_s, .Decoded = u"a=1&b=2"_s},
        {.Name = "decimal", .Text = u"x&#65;y"_s, .Decoded = u"xAy"_s},
        {.Name = "hexadecimal", .Text = u"x&#x41;y"_s, .Decoded = u"xAy"_s},
        {.Name = "hexadecimal keeps its last four digits", .Text = u"&#x10041;"_s, .Decoded = u"A"_s},
        {.Name = "unknown name kept", .Text = u"&nosuch;"_s, .Decoded = u"&nosuch;"_s},
        {.Name = "zero kept", .Text = u"&#0;"_s, .Decoded = u"&#0;"_s},
        {.Name = "ten decimal digits kept", .Text = u"&#0000000065;"_s, .Decoded = u"&#0000000065;"_s},
        {.Name = "no digits kept", .Text = u"&#x;"_s, .Decoded = u"&#x;"_s},
        {.Name = "an ampersand with no semicolon after it ends the decoding",
         .Text = u"x&amp;y&z"_s,
         .Decoded = u"x&y&z"_s},
        {.Name = "a body up to the next semicolon that is no name is kept",
         .Text = u"&b&amp;"_s,
         .Decoded = u"&b&amp;"_s},
        {.Name = "nothing to decode", .Text = u"http://a.example/"_s, .Decoded = u"http://a.example/"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TPhishingListReader::DecodeReferences(c.Text), c.Decoded);
    }
}

// Both sides must arrive at the same canonical address, or a listed address would never match one
// the user opens.
TEST(PhishingListReader, AnAddressIsHashedAsTheLookUpHashesATypedAddress) {
    const TScopedLookupLists tables(TScopedLookupLists::TTables::Names);
    TURI typed;
    typed.SetURI(u"http://phish.example/q?a=1&b=2"_s);
    typed.RecalculateSHA256Hash(typed.CanonicalURI());
    // 256 bits written as 64 hexadecimal digits. Checked first because two empty hashes would also
    // compare as equal below.
    ASSERT_EQ(typed.SHA256Hash().size(), 64);
    // Blanks are trimmed, &amp; is decoded and the missing scheme is taken as http, which gives
    // the address typed above.
    EXPECT_EQ(TPhishingListReader::AddressHash(u" phish.example/q?a=1&amp;b=2 "_s), typed.SHA256Hash());
    EXPECT_NE(TPhishingListReader::AddressHash(u"http://phish.example/other"_s), typed.SHA256Hash());
    // A blank entry has no hash, so the empty entries that ReadAddresses keeps for lines without
    // an address give an empty result here.
    EXPECT_TRUE(TPhishingListReader::AddressHash(u"   "_s).isEmpty());
}

} // namespace
