#include "core/URI.h"

#include <QString>

#include <gtest/gtest.h>

#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

// Addresses as every browser reads them: the pages the program shows, the hosts it connects to and
// the links it resolves must be the ones the page's author meant. Each row reads a text (resolved
// against a base when the row has one) and expects the composed text with credentials, or no host
// at all where browsers refuse the address. Ordinary addresses are pinned in the form the stores
// key them by.

namespace {

struct BrowserCase {
    const char* name;
    QString text;
    QString uri; // null: the address has no host, as browsers refuse it
    QString base {};
};

const QString Refused;
const QString PageBase = u"http://u:p@h:81/a/b?x#y"_s;

const BrowserCase BrowserCases[] = {
    // Ordinary addresses keep the form the stores key them by.
    {"OrdinaryPageStays", u"https://www.example.com/a/b?c=d#e"_s, u"https://www.example.com/a/b?c=d#e"_s},
    {"OrdinaryQueryStays", u"https://example.com/search?q=a+b&x=%20&y=%2F#top"_s,
     u"https://example.com/search?q=a+b&x=%20&y=%2F#top"_s},
    {"OrdinaryHostOnly", u"http://www.example.com"_s, u"http://www.example.com/"_s},
    {"OrdinaryLogin", u"ftp://user:secret@files.example.com/pub/x.tar.gz"_s,
     u"ftp://user:secret@files.example.com/pub/x.tar.gz"_s},

    // Scheme, case and blanks.
    {"SchemeAndHostFolded", u"HtTpS://Example.COM/A"_s, u"https://example.com/A"_s},
    {"OuterBlanksAndControlsTrimmed", u" \t\u0001http://h/x \n"_s, u"http://h/x"_s},
    {"TabsAndLineBreaksInsideDropped", u"ht\ntp://h/a\tb\r\nc?d\te#f\ng"_s, u"http://h/abc?de#fg"_s},

    // User information.
    {"UserAndPassword", u"http://user:pass@h/"_s, u"http://user:pass@h/"_s},
    {"EmptyUserInfoIsNone", u"http://@h/x"_s, u"http://h/x"_s},
    {"EmptyUserAndPasswordAreNone", u"http://:@h/x"_s, u"http://h/x"_s},
    {"EmptyPasswordIsNone", u"http://u:@h/"_s, u"http://u@h/"_s},
    {"PasswordWithoutUser", u"http://:p@h/"_s, u"http://:p@h/"_s},
    {"HostFollowsLastAt", u"http://a@b@h/"_s, u"http://a%40b@h/"_s},
    {"AtAndColonInPassword", u"http://a:b@c:d@h/"_s, u"http://a:b%40c%3Ad@h/"_s},
    {"SpacesInUserInfoEscaped", u"http://us er:p w@h/"_s, u"http://us%20er:p%20w@h/"_s},
    {"UserOutsideAsciiEscaped", u"http://\u00FC@h/"_s, u"http://%C3%BC@h/"_s},
    {"EscapedNulUserKept", u"http://%00@h/"_s, u"http://%00@h/"_s},
    {"UserWithoutHostRefused", u"http://u@/x"_s, Refused},

    // Hosts: names.
    {"EscapedLetterInHostDecoded", u"http://a%41b/"_s, u"http://aab/"_s},
    {"InternationalHostInAsciiForm", u"http://caf\u00E9.com/"_s, u"http://xn--caf-dma.com/"_s},
    {"EscapedInternationalHostInAsciiForm", u"http://caf%C3%A9.com/"_s, u"http://xn--caf-dma.com/"_s},
    {"AsciiFormLowerCased", u"http://XN--CAF-DMA.com/"_s, u"http://xn--caf-dma.com/"_s},
    {"SpaceInHostRefused", u"http://a b/"_s, Refused},
    {"AngleBracketInHostRefused", u"http://a<b/"_s, Refused},
    {"CaretInHostRefused", u"http://a^b/"_s, Refused},
    {"BarInHostRefused", u"http://a|b/"_s, Refused},
    {"ControlInHostRefused", u"http://a\u0001b/"_s, Refused},

    // Hosts: IPv4 in the forms a resolver reads.
    {"DottedDecimalStays", u"http://192.168.0.1/"_s, u"http://192.168.0.1/"_s},
    {"HexadecimalParts", u"http://0x7f.0X0.0x0.0x1/"_s, u"http://127.0.0.1/"_s},
    {"OctalPart", u"http://0177.0.0.01/"_s, u"http://127.0.0.1/"_s},
    {"OneNumber", u"http://2130706433/"_s, u"http://127.0.0.1/"_s},
    {"OneHexadecimalNumber", u"http://0x7F000001/"_s, u"http://127.0.0.1/"_s},
    {"TwoParts", u"http://127.1/"_s, u"http://127.0.0.1/"_s},
    {"ThreeParts", u"http://10.0.258/"_s, u"http://10.0.1.2/"_s},
    {"LargestAddress", u"http://4294967295/"_s, u"http://255.255.255.255/"_s},
    {"TrailingDotAfterAddress", u"http://1.2.3.4./"_s, u"http://1.2.3.4/"_s},
    {"EscapedDigitsRead", u"http://%31%32%37.0.0.1/"_s, u"http://127.0.0.1/"_s},
    {"NumberBeyond32BitsRefused", u"http://4294967296/"_s, Refused},
    {"HexadecimalBeyond32BitsRefused", u"http://0x100000000/"_s, Refused},
    {"PartAbove255Refused", u"http://256.0.0.1/"_s, Refused},
    {"LastPartTooBigForItsBytesRefused", u"http://1.2.65536/"_s, Refused},
    {"FiveNumbersRefused", u"http://1.2.3.4.5/"_s, Refused},
    {"NineNotOctalRefused", u"http://1.2.3.09/"_s, Refused},
    {"EmptyPartRefused", u"http://1..2/"_s, Refused},
    {"NameBeforeNumberRefused", u"http://example.1/"_s, Refused},
    {"NameBeforeHexadecimalRefused", u"http://foo.0x4/"_s, Refused},
    {"NumberInsideNameStays", u"http://1.example/"_s, u"http://1.example/"_s},

    // Hosts: IPv6 literals in one form.
    {"IPv6Stays", u"http://[2001:db8::1]:8080/"_s, u"http://[2001:db8::1]:8080/"_s},
    {"IPv6ZerosCompressed", u"http://[0:0:0:0:0:0:0:1]/"_s, u"http://[::1]/"_s},
    {"IPv6FirstLongestRunCompressed", u"http://[1:0:0:2::3:0]/"_s, u"http://[1::2:0:0:3:0]/"_s},
    {"IPv6LongerRunCompressed", u"http://[2001:DB8:0:0:1:0:0:0]/"_s, u"http://[2001:db8:0:0:1::]/"_s},
    {"IPv6SingleZeroNotCompressed", u"http://[1:2:3:4:5:6:0:8]/"_s, u"http://[1:2:3:4:5:6:0:8]/"_s},
    {"IPv6LeadingZerosDropped", u"http://[0001:00AB::]/"_s, u"http://[1:ab::]/"_s},
    {"IPv6AllZeros", u"http://[::]/"_s, u"http://[::]/"_s},
    {"IPv6EmbeddedIPv4", u"http://[::FFFF:1.2.3.4]/"_s, u"http://[::ffff:102:304]/"_s},
    {"IPv6UnclosedRefused", u"http://[::1/"_s, Refused},
    {"IPv6TripleColonRefused", u"http://[:::1]/"_s, Refused},
    {"IPv6TwoCompressionsRefused", u"http://[1::2::3]/"_s, Refused},
    {"IPv6NonHexRefused", u"http://[g::1]/"_s, Refused},
    {"IPv6NinePiecesRefused", u"http://[1:2:3:4:5:6:7:8:9]/"_s, Refused},
    {"IPv6SevenPiecesRefused", u"http://[1:2:3:4:5:6:7]/"_s, Refused},
    {"IPv6TextAfterBracketRefused", u"http://[::1]x/"_s, Refused},
    {"IPv6BareIPv4Refused", u"http://[1.2.3.4]/"_s, Refused},
    {"IPv6EmbeddedOctetTooBigRefused", u"http://[::1.2.3.256]/"_s, Refused},
    {"IPv6EmbeddedLeadingZeroRefused", u"http://[::1.2.3.04]/"_s, Refused},
    {"IPv6NameRefused", u"http://[www.example.com]/"_s, Refused},

    // Ports.
    {"HttpDefaultPortDropped", u"http://h:80/"_s, u"http://h/"_s},
    {"HttpsDefaultPortDropped", u"https://h:443/"_s, u"https://h/"_s},
    {"FtpDefaultPortDropped", u"ftp://h:21/"_s, u"ftp://h/"_s},
    {"WebSocketDefaultPortDropped", u"ws://h:80/"_s, u"ws://h/"_s},
    {"SecureWebSocketDefaultPortDropped", u"wss://h:443/x"_s, u"wss://h/x"_s},
    {"LeadingZerosOfDefaultPort", u"http://h:0080/"_s, u"http://h/"_s},
    {"OtherSchemesDefaultPortKept", u"https://h:80/"_s, u"https://h:80/"_s},
    {"HighestPort", u"http://h:65535/"_s, u"http://h:65535/"_s},
    {"EmptyPortIsNone", u"http://h:/x"_s, u"http://h/x"_s},
    {"PortAboveRangeRefused", u"http://h:65536/"_s, Refused},
    {"NegativePortRefused", u"http://h:-1/"_s, Refused},
    {"LetterInPortRefused", u"http://h:8a/"_s, Refused},

    // Paths.
    {"DotSegments", u"http://h/a/./b/../c"_s, u"http://h/a/c"_s},
    {"EscapedDot", u"http://h/a/%2e/b"_s, u"http://h/a/b"_s},
    {"EscapedDotDot", u"http://h/a/b/%2E%2e/c"_s, u"http://h/a/c"_s},
    {"HalfEscapedDotDot", u"http://h/a/b/.%2e/c"_s, u"http://h/a/c"_s},
    {"TrailingDotDotKeepsSlash", u"http://h/a/b/.."_s, u"http://h/a/"_s},
    {"DotDotAboveRoot", u"http://h/../../x"_s, u"http://h/x"_s},
    {"WebSocketDotSegments", u"ws://h/a/../b"_s, u"ws://h/b"_s},
    {"WebSocketEmptyPath", u"ws://h"_s, u"ws://h/"_s},
    {"BackslashesSeparate", u"http://h/a\\b\\..\\c"_s, u"http://h/a/c"_s},
    {"BackslashEndsHost", u"http://h\\a\\b"_s, u"http://h/a/b"_s},
    {"BackslashesBeforeHost", u"https:\\\\h\\a"_s, u"https://h/a"_s},
    {"ExtraSlashesBeforeHost", u"http:///h/a"_s, u"http://h/a"_s},
    {"PathCharactersEscaped", u"http://h/a b\"c<d>e`f{g}h"_s, u"http://h/a%20b%22c%3Cd%3Ee%60f%7Bg%7Dh"_s},
    {"PathOutsideAsciiEscaped", u"http://h/caf\u00E9"_s, u"http://h/caf%C3%A9"_s},
    {"PathControlsEscaped", u"http://h/a\u0001b\u007Fc"_s, u"http://h/a%01b%7Fc"_s},
    {"QueryCharactersEscaped", u"http://h/?a b\"c<d>e"_s, u"http://h/?a%20b%22c%3Cd%3Ee"_s},
    {"FragmentCharactersEscaped", u"http://h/#a b\"c<d>e`f"_s, u"http://h/#a%20b%22c%3Cd%3Ee%60f"_s},

    // Resolution against a base.
    {"SchemeRelative", u"//g/p"_s, u"http://g/p"_s, PageBase},
    {"SchemeRelativeWithBackslashes", u"\\\\g\\p"_s, u"http://g/p"_s, PageBase},
    {"SchemeRelativeMixedSlashes", u"/\\g/p"_s, u"http://g/p"_s, PageBase},
    {"SchemeRelativeIPv6", u"//[0::1]/"_s, u"http://[::1]/"_s, PageBase},
    {"QueryOnly", u"?q"_s, u"http://u:p@h:81/a/b?q"_s, PageBase},
    {"FragmentOnly", u"#f"_s, u"http://u:p@h:81/a/b?x#f"_s, PageBase},
    {"EmptyReference", QString(), u"http://u:p@h:81/a/b?x"_s, PageBase},
    {"SiblingKeepsLoginAndPort", u"c"_s, u"http://u:p@h:81/a/c"_s, PageBase},
    {"DotDotAboveBaseRoot", u"../../../c"_s, u"http://u:p@h:81/c"_s, PageBase},
    {"BackslashDotDot", u"..\\c"_s, u"http://h/a/c"_s, u"http://h/a/b/c"_s},
    {"SameSchemeWithoutSlashes", u"http:g"_s, u"http://u:p@h:81/a/g"_s, PageBase},
    {"BaseWithEscapedNulUser", u"x"_s, u"http://%00@h/x"_s, u"http://%00@h/"_s},
    {"BaseWithEscapedNulPassword", u"x"_s, u"http://u:%00@h/x"_s, u"http://u:%00@h/"_s},
    {"BaseWithPasswordOnly", u"x"_s, u"http://:p@h/d/x"_s, u"http://:p@h/d/"_s},
    {"BaseWithIPv6AndPort", u"x"_s, u"http://[::1]:8080/x"_s, u"http://[0:0::1]:8080/a"_s},
    {"BaseWithShortIPv4", u"x"_s, u"http://127.0.0.1/a/x"_s, u"http://127.1/a/b"_s},

    // Empty path segments are part of the path: a server may answer them otherwise.
    {"EmptySegmentsKept", u"http://h/a//b/"_s, u"http://h/a//b/"_s},
    {"EmptySegmentFirst", u"http://h//x"_s, u"http://h//x"_s},
    {"ArchivedAddressInPath", u"https://h/web/2020/http://x.org/p"_s, u"https://h/web/2020/http://x.org/p"_s},
    {"DotDotRemovesAnEmptySegment", u"http://h/a//../b"_s, u"http://h/a/b"_s},
    {"ReferenceWithEmptySegment", u"c//d"_s, u"http://h/a/c//d"_s, u"http://h/a/b"_s},
    {"FileEmptySegmentKept", u"file:///tmp//x"_s, u"file:///tmp//x"_s},

    // Local files.
    {"FileEscapeStays", u"file:///tmp/a%20b"_s, u"file:///tmp/a%20b"_s},
    {"FileSpaceEscaped", u"file:///tmp/a b"_s, u"file:///tmp/a%20b"_s},
    {"FileLocalhostIsThisMachine", u"file://localhost/x"_s, u"file:///x"_s},
    {"FileLocalhostAnyCase", u"file://LocalHost/x"_s, u"file:///x"_s},
    {"FileHostKept", u"file://server/share"_s, u"file://server/share"_s},
    {"FileDotDotAboveRoot", u"file:///a/../../x"_s, u"file:///x"_s},
    {"FileEscapedDotDot", u"file:///a/b/%2e%2e/c"_s, u"file:///a/c"_s},
    {"FileOneSlash", u"file:/x"_s, u"file:///x"_s},
    {"FileBackslashes", u"file:\\\\server\\x"_s, u"file://server/x"_s},
    {"FileSibling", u"x"_s, u"file:///tmp/x"_s, u"file:///tmp/a"_s},

    // Other schemes keep their text.
    {"MailToKeepsCase", u"mailto:Joe@Example.COM"_s, u"mailto:Joe@Example.COM"_s},
    {"MailToQueryEscaped", u"mailto:a@b?subject=x y"_s, u"mailto:a@b?subject=x%20y"_s},
    {"AboutBlank", u"about:blank"_s, u"about:blank"_s},
    {"DataKeptAsWritten", u"data:text/plain,a b"_s, u"data:text/plain,a b"_s},
    {"DataBase64", u"data:image/png;base64,iVBORw0KGgo="_s, u"data:image/png;base64,iVBORw0KGgo="_s},
    {"Script", u"javascript:alert(1)"_s, u"javascript:alert(1)"_s},
};

class URIBrowserReading : public ::testing::TestWithParam<BrowserCase> {
protected:
    TScopedLookupLists FTables;
};

TEST_P(URIBrowserReading, ReadsAsBrowsersDo) {
    const BrowserCase& c = GetParam();
    TURI uri;
    uri.SetURI(c.text);
    if (!c.base.isNull()) {
        TURI base;
        base.SetURI(c.base);
        uri.MergeBaseURI(&base);
    }
    const QString text = uri.URI(TUserInfo::Included);
    if (c.uri.isNull()) {
        EXPECT_FALSE(uri.HasHost()) << text.toStdString();
        EXPECT_FALSE(uri.IsComplete());
    } else {
        EXPECT_EQ(text, c.uri);
    }
    // Whatever the reading made of it, the text reads back as the same address with the same key.
    TURI again;
    again.SetURI(text);
    EXPECT_EQ(again.URI(TUserInfo::Included), text);
    EXPECT_EQ(again.HasHost(), uri.HasHost());
    EXPECT_EQ(again.Labels(), uri.Labels());
    EXPECT_EQ(again.Hash(), uri.Hash());
}

INSTANTIATE_TEST_SUITE_P(URI, URIBrowserReading, ::testing::ValuesIn(BrowserCases),
                         [](const ::testing::TestParamInfo<BrowserCase>& aInfo) {
                             return std::string(aInfo.param.name);
                         });

} // namespace
