#include "core/URI.h"

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/FormDataSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/tables/NameTableNumbers.h"
#include "core/text/StringHash.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

class URITest : public ::testing::Test {
protected:
    TScopedLookupLists FTables;
};

TURI Read(const QString& aText) {
    TURI uri;
    uri.SetURI(aText);
    return uri;
}

// The written text (credentials included) reads back as the same components: a text that merely
// reads back as itself could still name another host, port or path than the address it came from.
// The scheme's default port is not written, so only the port in use is compared.
void ExpectReadsBack(const TURI& aURI) {
    const QString text = aURI.URI(TUserInfo::Included);
    SCOPED_TRACE(text.toStdString());
    TURI again;
    again.SetURI(text);
    EXPECT_EQ(again.URI(TUserInfo::Included), text);
    EXPECT_EQ(again.HasScheme(), aURI.HasScheme());
    EXPECT_EQ(again.SchemeStr(), aURI.SchemeStr());
    EXPECT_EQ(again.Username(), aURI.Username());
    EXPECT_EQ(again.Password(), aURI.Password());
    EXPECT_EQ(again.HasHost(), aURI.HasHost());
    EXPECT_EQ(again.Labels(), aURI.Labels());
    EXPECT_EQ(again.RealPort(), aURI.RealPort());
    EXPECT_EQ(again.HasPath(), aURI.HasPath());
    EXPECT_EQ(again.AbsPath(), aURI.AbsPath());
    EXPECT_EQ(again.Path(), aURI.Path());
    EXPECT_EQ(again.HasQuery(), aURI.HasQuery());
    EXPECT_EQ(again.Query(), aURI.Query());
    EXPECT_EQ(again.HasFragment(), aURI.HasFragment());
    EXPECT_EQ(again.Fragment(), aURI.Fragment());
}

// Reading, then writing the own text back (credentials included) must change nothing.
void ExpectStable(const TURI& aURI) {
    ExpectReadsBack(aURI);
    TURI again;
    again.SetURI(aURI.URI(TUserInfo::Included));
    EXPECT_EQ(again.Hash(), aURI.Hash());
    EXPECT_EQ(again.SHA256Hash(), aURI.SHA256Hash());
}

struct ReadCase {
    const char* name;
    QString text;
    QString uri;
    int32_t scheme;
    bool hasHost;
    QString host;
    int32_t port;
    QString path;
    bool complete;
};

const QString Cafe = QStringLiteral(u"caf\u00E9");

const ReadCase ReadCases[] = {
    {"MixedCaseDotsAndBlanks", u"  HTTP://Ab.CD:0080/x/./y/../z?q=1#f  "_s, u"http://ab.cd/x/z?q=1#f"_s,
     SchemeNumber::Http, true, u"ab.cd"_s, 80, u"/x/z"_s, true},
    {"EmptyLabelsDropped", u"http://a..b./"_s, u"http://a.b/"_s, SchemeNumber::Http, true, u"a.b"_s, 0,
     u"/"_s, true},
    {"BracketedHostWithPort", u"http://[::1]:8080/"_s, u"http://[::1]:8080/"_s, SchemeNumber::Http, true,
     u"[::1]"_s, 8080, u"/"_s, true},
    {"SlashesWithoutHost", u"http://"_s, u"http:/"_s, SchemeNumber::Http, false, QString(), 0, u"/"_s, false},
    {"OneSlash", u"http:/a"_s, u"http:/a"_s, SchemeNumber::Http, false, QString(), 0, u"/a"_s, false},
    {"EmptyUserInfoIsNone", u"http://@h/x"_s, u"http://h/x"_s, SchemeNumber::Http, true, u"h"_s, 0, u"/x"_s,
     true},
    {"EmptyPortIsNoPort", u"http://h:/x"_s, u"http://h/x"_s, SchemeNumber::Http, true, u"h"_s, 0, u"/x"_s,
     true},
    {"BadPortLeavesNoHostBehind", u"http://u@h:8a/x"_s, u"http:/u@h:8a/x"_s, SchemeNumber::Http, false,
     QString(), 0, u"/u@h:8a/x"_s, false},
    {"PortBeyond32BitsIsBadPort", u"http://h:99999999999/x"_s, u"http:/h:99999999999/x"_s, SchemeNumber::Http,
     false, QString(), 0, u"/h:99999999999/x"_s, false},
    {"FileWithDriveLetter", u"file:///C:/a b.txt"_s, u"file:///C:/a%20b.txt"_s, SchemeNumber::File, true,
     QString(), 0, u"/C:/a%20b.txt"_s, true},
    {"MailTo", u"mailto:n@h"_s, u"mailto:n@h"_s, SchemeNumber::Mailto, false, QString(), 0, u"n@h"_s, false},
    {"UnlistedScheme", u"foo:bar"_s, u"foo:bar"_s, SchemeNumber::Unknown, false, QString(), 0, u"bar"_s,
     false},
    {"DriveLetterReadsAsScheme", u"c:\\x"_s, u"c:%5Cx"_s, SchemeNumber::Unknown, false, QString(), 0,
     u"%5Cx"_s, false},
    {"InternationalHost", u"http://"_s + Cafe + u".b/"_s, u"http://xn--caf-dma.b/"_s, SchemeNumber::Http,
     true, u"xn--caf-dma.b"_s, 0, u"/"_s, true},
    {"FailedInternationalLabelFailsTheHost", u"http://"_s + QStringLiteral(u"\u00E9_x") + u".example.com/"_s,
     u"http:/%C3%A9_x.example.com/"_s, SchemeNumber::Http, false, QString(), 0, u"/%C3%A9_x.example.com/"_s,
     false},
    {"UserInfoLeftOutOfText", u"http://u:p@h/x"_s, u"http://h/x"_s, SchemeNumber::Http, true, u"h"_s, 0,
     u"/x"_s, true},
    {"SegmentsEscapedCanonically", u"http://h/%7e+"_s + QStringLiteral(u"\u00E9\u20AC"),
     u"http://h/~+%C3%A9%E2%82%AC"_s, SchemeNumber::Http, true, u"h"_s, 0, u"/~+%C3%A9%E2%82%AC"_s, true},
    {"TrailingDotDotKeepsSlash", u"http://h/a/b/.."_s, u"http://h/a/"_s, SchemeNumber::Http, true, u"h"_s, 0,
     u"/a/"_s, true},
    {"HostOnly", u"http://h"_s, u"http://h/"_s, SchemeNumber::Http, true, u"h"_s, 0, u"/"_s, true},
    {"QueryRightAfterHost", u"http://h?x"_s, u"http://h/?x"_s, SchemeNumber::Http, true, u"h"_s, 0, u"/"_s,
     true},
    {"FragmentKeepsLaterHashes", u"http://h/#a#b"_s, u"http://h/#a%23b"_s, SchemeNumber::Http, true, u"h"_s,
     0, u"/"_s, true},
    {"DataKeepsRawPath", u"data:text/plain,a b%20"_s, u"data:text/plain,a b%20"_s, SchemeNumber::Data, false,
     QString(), 0, u"text/plain,a b%20"_s, true},
    {"EmptyText", QString(), QString(), SchemeNumber::Unknown, false, QString(), 0, QString(), false},
    {"DotsStayForOtherSchemes", u"foo://h/a/../b"_s, u"foo://h/a/../b"_s, SchemeNumber::Unknown, true, u"h"_s,
     0, u"/a/../b"_s, true},
    {"HostEscapesCanonical", u"http://a%zzb%2e%41%2F%/"_s, u"http://ab.a%2F/"_s, SchemeNumber::Http, true,
     u"ab.a%2F"_s, 0, u"/"_s, true},
    {"AsciiLabelsNotCheckedAsIdna", u"http://a_b.com/"_s, u"http://a_b.com/"_s, SchemeNumber::Http, true,
     u"a_b.com"_s, 0, u"/"_s, true},
    {"CharactersAllowedInAPathStay", u"http://h/a;b=c,d(e)!$&'*+:@f/g"_s, u"http://h/a;b=c,d(e)!$&'*+:@f/g"_s,
     SchemeNumber::Http, true, u"h"_s, 0, u"/a;b=c,d(e)!$&'*+:@f/g"_s, true},
    {"EscapedReservedCharactersStayEscaped", u"http://h/a%3Bb%3db%2Fc%40"_s, u"http://h/a%3Bb%3Db%2Fc%40"_s,
     SchemeNumber::Http, true, u"h"_s, 0, u"/a%3Bb%3Db%2Fc%40"_s, true},
    {"EscapedUnreservedCharactersDecoded", u"http://h/%41%7e%2d%c3%a9"_s, u"http://h/A~-%C3%A9"_s,
     SchemeNumber::Http, true, u"h"_s, 0, u"/A~-%C3%A9"_s, true},
    {"LonePercentKeptAsEscape", u"http://h/100%/a%zz?q=5%#f%"_s, u"http://h/100%25/a%25zz?q=5%25#f%25"_s,
     SchemeNumber::Http, true, u"h"_s, 0, u"/100%25/a%25zz"_s, true},
    {"EscapedNulKept", u"http://h/a%00b"_s, u"http://h/a%00b"_s, SchemeNumber::Http, true, u"h"_s, 0,
     u"/a%00b"_s, true},
    {"WideEscapesOfOlderVersionsReadAsUtf8", u"http://h/%U20AC%uD83D%uDE00%u0041"_s,
     u"http://h/%E2%82%AC%F0%9F%98%80A"_s, SchemeNumber::Http, true, u"h"_s, 0, u"/%E2%82%AC%F0%9F%98%80A"_s,
     true},
    {"CharacterBeyondSixteenBitsAsUtf8", u"http://h/"_s + QStringLiteral(u"\U0001F600"),
     u"http://h/%F0%9F%98%80"_s, SchemeNumber::Http, true, u"h"_s, 0, u"/%F0%9F%98%80"_s, true},
    {"LoneSurrogateAsReplacementCharacter", u"http://h/"_s + QChar(0xD800) + u"x"_s, u"http://h/%EF%BF%BDx"_s,
     SchemeNumber::Http, true, u"h"_s, 0, u"/%EF%BF%BDx"_s, true},
    {"QueryAndFragmentEscapeOnlyWhatMayNotStandThere",
     u"http://h/?a=b c&d="_s + QStringLiteral(u"\u00E9") + u"|[x]&e=%3d/?#s p/?"_s,
     u"http://h/?a=b%20c&d=%C3%A9%7C%5Bx%5D&e=%3d/?#s%20p/?"_s, SchemeNumber::Http, true, u"h"_s, 0, u"/"_s,
     true},
    {"DefaultPortNotWritten", u"HTTPS://H:443/x"_s, u"https://h/x"_s, SchemeNumber::Https, true, u"h"_s, 443,
     u"/x"_s, true},
    {"OtherSchemesPortWritten", u"https://h:80/x"_s, u"https://h:80/x"_s, SchemeNumber::Https, true, u"h"_s,
     80, u"/x"_s, true},
    {"FtpDefaultPortNotWritten", u"ftp://h:21/x"_s, u"ftp://h/x"_s, SchemeNumber::Ftp, true, u"h"_s, 21,
     u"/x"_s, true},
    {"FileHostStaysHost", u"file://Server/share/x"_s, u"file://server/share/x"_s, SchemeNumber::File, true,
     u"server"_s, 0, u"/share/x"_s, true},
    {"FileRelativePathNotReadBackAsHost", u"file:x/y"_s, u"file:///x/y"_s, SchemeNumber::File, true,
     QString(), 0, u"/x/y"_s, true},
    {"FileWithoutPathGetsRoot", u"file:"_s, u"file:///"_s, SchemeNumber::File, true, QString(), 0, u"/"_s,
     true},
    {"FileQueryWithoutPathGetsRoot", u"file:?q"_s, u"file:///?q"_s, SchemeNumber::File, true, QString(), 0,
     u"/"_s, true},
    {"EscapedColonInHostStaysEscaped", u"http://a%3ab/"_s, u"http://a%3Ab/"_s, SchemeNumber::Http, true,
     u"a%3Ab"_s, 0, u"/"_s, true},
    {"EscapedColonsBeforePortStayEscaped", u"http://A%3A%3a:81/"_s, u"http://a%3A%3A:81/"_s,
     SchemeNumber::Http, true, u"a%3A%3A"_s, 81, u"/"_s, true},
    {"EscapedBracketsInHostStayEscaped", u"http://%5Bx%5D.y/"_s, u"http://%5Bx%5D.y/"_s, SchemeNumber::Http,
     true, u"%5Bx%5D.y"_s, 0, u"/"_s, true},
    {"EscapedBracketsAroundColonStayEscaped", u"http://%5B%3A%5D.x/"_s, u"http://%5B%3A%5D.x/"_s,
     SchemeNumber::Http, true, u"%5B%3A%5D.x"_s, 0, u"/"_s, true},
    {"EscapeInAddressLiteralFailsTheHost", u"http://[a%3Ab]:1/"_s, u"http:/%5Ba%3Ab%5D:1/"_s,
     SchemeNumber::Http, false, QString(), 0, u"/%5Ba%3Ab%5D:1/"_s, false},
    {"EscapedPercentInHostStaysEscaped", u"http://a%2541/"_s, u"http://a%2541/"_s, SchemeNumber::Http, true,
     u"a%2541"_s, 0, u"/"_s, true},
    {"WideEscapedColonInHostStaysEscaped", u"http://a%u003Ab/"_s, u"http://a%u003ab/"_s, SchemeNumber::Http,
     true, u"a%u003ab"_s, 0, u"/"_s, true},
    {"EscapedDelimitersInHostStayEscaped", u"http://a%2Fb%3Fc%23d%40e/"_s, u"http://a%2Fb%3Fc%23d%40e/"_s,
     SchemeNumber::Http, true, u"a%2Fb%3Fc%23d%40e"_s, 0, u"/"_s, true},
    {"LabelsThatEscapesEmptyAreDropped", u"http://a.%00.b%2e%2e.%zz/"_s, u"http://a.b/"_s, SchemeNumber::Http,
     true, u"a.b"_s, 0, u"/"_s, true},
    {"HostOfNothingButEmptyLabelsIsPath", u"http://%00/x"_s, u"http:/%00/x"_s, SchemeNumber::Http, false,
     QString(), 0, u"/%00/x"_s, false},
    {"ColonInFirstSegmentOfRelativePathEscaped", u"%61:b/c:d"_s, u"a%3Ab/c:d"_s, SchemeNumber::Unknown, false,
     QString(), 0, u"a%3Ab/c:d"_s, false},
    {"DataQueryKeptAsWritten", u"data:text/html,<b>?x y</b>#z w"_s, u"data:text/html,<b>?x y</b>#z w"_s,
     SchemeNumber::Data, false, QString(), 0, u"text/html,<b>"_s, true},
};

class URIReadTable : public URITest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(URIReadTable, ReadsComponentsAndComposesText) {
    const ReadCase& c = GetParam();
    const TURI uri = Read(c.text);
    EXPECT_EQ(uri.URI(), c.uri);
    EXPECT_EQ(uri.Scheme(), c.scheme);
    EXPECT_EQ(uri.HasHost(), c.hasHost);
    EXPECT_EQ(uri.Host(), c.host);
    EXPECT_EQ(uri.Port(), c.port);
    EXPECT_EQ(uri.Path(), c.path);
    EXPECT_EQ(uri.IsComplete(), c.complete);
    EXPECT_EQ(uri.Hash(), StringHash64(c.uri));
    ExpectStable(uri);
    // A reused object gives what a fresh one gives.
    TURI reused = Read(u"ftp://user:pw@other:21/some/path?q#f"_s);
    reused.SetURI(c.text);
    EXPECT_EQ(reused.URI(TUserInfo::Included), uri.URI(TUserInfo::Included));
    EXPECT_EQ(reused.Hash(), uri.Hash());
    EXPECT_EQ(reused.SHA256Hash(), uri.SHA256Hash());
}

INSTANTIATE_TEST_SUITE_P(URI, URIReadTable, ::testing::ValuesIn(ReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& aInfo) {
                             return std::string(aInfo.param.name);
                         });

// ReadBack must give what reading the address's own text again gives (the element keys its cache
// rows by that address): every component, the texts and both hashes.
void ExpectReadBackAsText(const TURI& aURI) {
    TURI text;
    text.SetURI(aURI.URI(TUserInfo::Included));
    text.SetRawPath(aURI.RawPath());
    const TURI back = aURI.ReadBack();
    EXPECT_EQ(back.URI(), text.URI());
    EXPECT_EQ(back.URI(TUserInfo::Included), text.URI(TUserInfo::Included));
    EXPECT_EQ(back.Hash(), text.Hash());
    EXPECT_EQ(back.SHA256Hash(), text.SHA256Hash());
    EXPECT_EQ(back.Scheme(), text.Scheme());
    EXPECT_EQ(back.SchemeStr(), text.SchemeStr());
    EXPECT_EQ(back.HasScheme(), text.HasScheme());
    EXPECT_EQ(back.HasUsername(), text.HasUsername());
    EXPECT_EQ(back.Username(), text.Username());
    EXPECT_EQ(back.HasPassword(), text.HasPassword());
    EXPECT_EQ(back.Password(), text.Password());
    EXPECT_EQ(back.HasHost(), text.HasHost());
    EXPECT_EQ(back.Labels(), text.Labels());
    EXPECT_EQ(back.HasPort(), text.HasPort());
    EXPECT_EQ(back.Port(), text.Port());
    EXPECT_EQ(back.HasPath(), text.HasPath());
    EXPECT_EQ(back.AbsPath(), text.AbsPath());
    EXPECT_EQ(back.Segments(), text.Segments());
    EXPECT_EQ(back.RawPath(), text.RawPath());
    EXPECT_EQ(back.HasQuery(), text.HasQuery());
    EXPECT_EQ(back.Query(), text.Query());
    EXPECT_EQ(back.HasFragment(), text.HasFragment());
    EXPECT_EQ(back.Fragment(), text.Fragment());
    EXPECT_EQ(back.IsComplete(), text.IsComplete());
}

TEST_P(URIReadTable, ReadsBackAsItsTextReadsAgain) {
    ExpectReadBackAsText(Read(GetParam().text));
}

// Forms whose text leaves something out, or that were not read whole.
TEST_F(URITest, ReadBackOfAddressesTheirTextDoesNotDescribeWhole) {
    struct Case {
        const char* name;
        TURI uri;
    };
    TURI written = Read(u"http://h/a"_s);
    written.SetPort(80);
    written.SetHost(u"A.b"_s);
    written.SetFragment(u"f"_s);
    TURI merged = Read(u"../c?q"_s);
    const TURI base = Read(u"http://u:p@h:80/a/b/"_s);
    merged.MergeBaseURI(&base);
    TURI mergedOverEmptyUser = Read(u"x"_s);
    const TURI baseWithEmptyUser = Read(u"http://%00@h/"_s);
    mergedOverEmptyUser.MergeBaseURI(&baseWithEmptyUser);
    const Case cases[] = {
        {"UserAndPassword", Read(u"ftp://Us%65r:p%40ss@h/x"_s)},
        {"HttpDefaultPortWritten", Read(u"http://h:80/x"_s)},
        {"FtpDefaultPortWritten", Read(u"ftp://h:021/"_s)},
        {"UnlistedSchemeZeroPort", Read(u"foo://h:0/x"_s)},
        {"OtherPort", Read(u"http://h:8080"_s)},
        {"InternationalHost", Read(u"http://b"_s + QStringLiteral(u"\u00FC") + u"cher.Example/"_s)},
        {"FullStopMadeByTheMapping", Read(u"http://a"_s + QStringLiteral(u"\u3002") + u"b.example/"_s)},
        {"FullWidthCapitals", Read(u"http://"_s + QStringLiteral(u"\uFF21\uFF22\u00E9") + u".example/"_s)},
        {"EscapesAndFragment", Read(u"https://h/%7e/a%2fb/?x=%41#F%20"_s)},
        {"EmptyPathWithQuery", Read(u"ftp://h?x"_s)},
        {"EmptyQueryAndFragment", Read(u"http://h/p?#"_s)},
        {"AddressLiteral", Read(u"http://[::FFFF:1.2.3.4]:443/"_s)},
        {"ComponentsWritten", written},
        {"Merged", merged},
        {"MergedUserThatEscapesEmpty", mergedOverEmptyUser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectReadBackAsText(c.uri);
    }
}

TEST_F(URITest, ComposedTextsOfOneAddress) {
    const TURI uri = Read(u"  HTTP://Ab.CD:0080/x/./y/../z?q=1#f  "_s);
    EXPECT_EQ(uri.SchemeStr(), u"http"_s);
    EXPECT_EQ(uri.Labels(), (QStringList {u"ab"_s, u"cd"_s}));
    EXPECT_EQ(uri.Segments(), (QStringList {u"x"_s, u"z"_s}));
    EXPECT_EQ(uri.Query(), u"q=1"_s);
    EXPECT_EQ(uri.Fragment(), u"f"_s);
    EXPECT_EQ(uri.CanonicalURI(), u"http://ab.cd/x/z?q=1"_s);
    EXPECT_EQ(uri.PartialURI(), u"http://ab.cd/"_s);
    EXPECT_EQ(uri.URI_NoFrag(), u"http://ab.cd/x/z?q=1"_s);
}

// Texts that name one page must give one address (one text, one hash, one cache entry), and texts
// that a server may tell apart must not.
TEST_F(URITest, OnePageHasOneAddress) {
    struct Case {
        const char* name;
        QString a;
        QString b;
        bool same;
    };
    const Case cases[] = {
        {"HostCase", u"http://WWW.Example.COM/x"_s, u"http://www.example.com/x"_s, true},
        {"SchemeCase", u"HTTP://h/x"_s, u"http://h/x"_s, true},
        {"DefaultPortSpelledOut", u"http://h:80/x"_s, u"http://h/x"_s, true},
        {"EmptyPathOfAWebAddress", u"https://h"_s, u"https://h/"_s, true},
        {"EmptyPathBeforeQuery", u"http://h?q"_s, u"http://h/?q"_s, true},
        {"EscapedTilde", u"http://h/%7Eu/"_s, u"http://h/~u/"_s, true},
        {"EscapeInLowerCase", u"http://h/a%3bb"_s, u"http://h/a%3Bb"_s, true},
        {"CharacterOrItsUtf8Escapes", u"http://h/"_s + QStringLiteral(u"caf\u00E9"), u"http://h/caf%c3%a9"_s,
         true},
        {"SemicolonOrItsEscape", u"http://h/a;b"_s, u"http://h/a%3Bb"_s, false},
        {"SlashOrItsEscape", u"http://h/a/b"_s, u"http://h/a%2Fb"_s, false},
        {"PlusOrItsEscape", u"http://h/a+b"_s, u"http://h/a%2Bb"_s, false},
        {"AmpersandInQueryOrItsEscape", u"http://h/?a=1&b"_s, u"http://h/?a=1%26b"_s, false},
        {"OtherPort", u"https://h/"_s, u"https://h:444/"_s, false},
        {"PathCase", u"http://h/A"_s, u"http://h/a"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TURI a = Read(c.a);
        const TURI b = Read(c.b);
        EXPECT_EQ(a.URI() == b.URI(), c.same) << a.URI().toStdString() << " / " << b.URI().toStdString();
        EXPECT_EQ(a.Hash() == b.Hash(), c.same);
        ExpectStable(a);
        ExpectStable(b);
    }
}

// Decoded texts give back what was escaped, whichever way the escapes were written.
TEST_F(URITest, DecodedFormsReadUtf8AndOlderEscapes) {
    struct Case {
        const char* name;
        QString text;
        QString decodedPath;
    };
    const Case cases[] = {
        {"Utf8", u"http://h/caf%C3%A9/%E2%82%AC"_s, QStringLiteral(u"/caf\u00E9/\u20AC")},
        {"Latin1OfOlderVersions", u"http://h/caf%E9"_s, QStringLiteral(u"/caf\u00E9")},
        {"WideEscapeOfOlderVersions", u"http://h/%U20AC"_s, QStringLiteral(u"/\u20AC")},
        {"LonePercent", u"http://h/100%"_s, u"/100%"_s},
        {"EscapedPercentBeforeDigits", u"http://h/%2541"_s, u"/%41"_s},
        {"EscapedNulDropped", u"http://h/a%00b"_s, u"/ab"_s},
        {"EscapedSlashInSegment", u"http://h/a%2Fb"_s, u"/a/b"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.text).DecodedPath(), c.decodedPath);
    }

    TURI uri;
    uri.SetScheme(SchemeNumber::Http);
    uri.SetHost(u"h"_s);
    uri.SetUsername(QStringLiteral(u"j\u00F6rg"));
    uri.SetPassword(u"100%"_s);
    EXPECT_EQ(uri.Username(), u"j%C3%B6rg"_s);
    EXPECT_EQ(uri.DecodedUsername(), QStringLiteral(u"j\u00F6rg"));
    EXPECT_EQ(uri.Password(), u"100%25"_s);
    EXPECT_EQ(uri.DecodedPassword(), u"100%"_s);
}

TEST_F(URITest, CredentialsOnlyInTextsThatAskForThem) {
    const TURI uri = Read(u"http://u:p%40ss@h:81/x#f"_s);
    EXPECT_EQ(uri.Username(), u"u"_s);
    EXPECT_EQ(uri.Password(), u"p%40ss"_s);
    EXPECT_EQ(uri.DecodedPassword(), u"p@ss"_s);
    for (const QString& shown : {uri.URI(), uri.URI_NoFrag(), uri.PartialURI(), uri.CanonicalURI(),
                                 uri.DecodedURI(), uri.Authority(), uri.DecodedAuthority()}) {
        SCOPED_TRACE(shown.toStdString());
        EXPECT_FALSE(shown.contains(u"p%40ss"_s) || shown.contains(u"p@ss"_s) || shown.contains(u"u:"_s));
    }
    EXPECT_EQ(uri.URI(TUserInfo::Included), u"http://u:p%40ss@h:81/x#f"_s);
    EXPECT_EQ(uri.DecodedURI(TUserInfo::Included), u"http://u:p@ss@h:81/x#f"_s);
    EXPECT_EQ(uri.PartialURI(TUserInfo::Included), u"http://u:p%40ss@h:81/"_s);
    // The hash is that of the shown text, so the credentials do not make a second cache entry.
    EXPECT_EQ(uri.Hash(), Read(u"http://h:81/x#f"_s).Hash());
}

TEST_F(URITest, FileAddressesAndLocalPaths) {
    const TURI drive = Read(u"file:///C:/a b.txt"_s);
    EXPECT_TRUE(drive.HasHost());
    EXPECT_TRUE(drive.Labels().isEmpty());
    EXPECT_EQ(drive.FilePath(), u"/C:/a b.txt"_s);

    const QString paths[] = {u"/home/u/a b.txt"_s,  u"/tmp/back\\slash #1?.txt"_s,
                             u"/C:/a b.txt"_s,      u"/tmp/100%.txt"_s,
                             u"/tmp/a%41%zz;b=c"_s, QStringLiteral(u"/home/j\u00F6rg/\u20AC \U0001F600.txt")};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        TURI uri;
        uri.SetFilePath(path);
        EXPECT_EQ(uri.Scheme(), SchemeNumber::File);
        EXPECT_EQ(uri.FilePath(), path);
        TURI again;
        again.SetFilePath(uri.FilePath());
        EXPECT_EQ(again.URI(), uri.URI());
    }
    TURI uri;
    uri.SetFilePath(u"/C:/a b.txt"_s);
    EXPECT_EQ(uri.URI(), drive.URI());
    EXPECT_EQ(Read(u"http://h/a"_s).FilePath(), QString());
}

TEST_F(URITest, PathPiecesAndDecodedForms) {
    const TURI uri = Read(u"http://xn--caf-dma.b/a/b%20c/d.txt"_s);
    EXPECT_EQ(uri.DecodedHost(), Cafe + u".b"_s);
    EXPECT_EQ(uri.DecodedURI(), u"http://"_s + Cafe + u".b/a/b%20c/d.txt"_s);
    EXPECT_EQ(uri.FolderPath(), u"/a/b%20c"_s);
    EXPECT_EQ(uri.DecodedFolderPath(), u"/a/b c"_s);
    EXPECT_EQ(uri.DecodedPath(), u"/a/b c/d.txt"_s);
    EXPECT_EQ(uri.FileName(), u"d.txt"_s);
    EXPECT_EQ(uri.GetDecodedSegment(1), u"b c"_s);
    EXPECT_EQ(uri.GetDecodedSegment(3), QString());
    EXPECT_EQ(uri.GetDecodedSegment(-1), QString());

    const TURI mail = Read(u"mailto:n@h"_s);
    EXPECT_TRUE(mail.IsCompleteMailTo());
    EXPECT_EQ(mail.DecodedPath(), u"n@h"_s);
    EXPECT_FALSE(Read(u"mailto:"_s).IsCompleteMailTo());

    // A label that is not valid IDNA is shown percent-decoded.
    EXPECT_EQ(Read(u"http://xn--zz%41.b/"_s).DecodedHost(), u"xn--zza.b"_s);
}

TEST_F(URITest, PortsAndAddressLiterals) {
    struct Case {
        const char* name;
        QString text;
        int32_t realPort;
        bool ipv4;
    };
    const Case cases[] = {
        {"HttpDefault", u"http://h/"_s, 80, false},
        {"HttpsDefault", u"https://h/"_s, 443, false},
        {"FtpDefault", u"ftp://h/"_s, 21, false},
        {"Explicit", u"https://h:8443/"_s, 8443, false},
        {"OtherScheme", u"irc://h/"_s, 0, false},
        {"IPv4", u"http://10.0.0.255/"_s, 80, true},
        {"OctetTooBig", u"http://10.0.0.256/"_s, 80, false},
        {"ThreeOctetsShortForm", u"http://10.0.1/"_s, 80, true},
        {"LetterInOctet", u"http://10.0.0.1a/"_s, 80, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TURI uri = Read(c.text);
        EXPECT_EQ(uri.RealPort(), c.realPort);
        EXPECT_EQ(uri.IsIPv4(), c.ipv4);
    }
}

TEST_F(URITest, HashesDescribeTheText) {
    const TURI uri = Read(u"http://a/"_s);
    EXPECT_EQ(uri.SHA256Hash(), u"282A35D7A0DA6AE48EEE116AD6193FA861BD88958A4C38A8042F6712ED9474F7"_s);
    // The cache tables keep an address under the halves of the string hash of its text, the login
    // left out; only a text of 32 or more characters fills the upper half.
    EXPECT_EQ(uri.Hash(), StringHash64(u"http://a/"));
    EXPECT_EQ(uri.Hash_high(), 0U);
    EXPECT_EQ(uri.Hash_low(), 0x5FDBA35FU);
    const TURI longer = Read(u"http://ann:secret@example.test/a/long/path/page.html"_s);
    EXPECT_EQ(longer.Hash(), StringHash64(u"http://example.test/a/long/path/page.html"));
    EXPECT_EQ(longer.Hash_high(), 0x00010000U);
    EXPECT_EQ(longer.Hash_low(), 0xF0F1BBAAU);
    // Characters outside ASCII, which only a data address keeps unescaped, are digested as "?".
    EXPECT_EQ(Read(QStringLiteral(u"data:,\u00E9")).SHA256Hash(),
              u"9828758B33F050B9ACE02524D2D9B7921157CAF695DE57923F45DE123FD677EC"_s);

    // Writes of components leave the hashes alone until the text is read again.
    TURI changed = uri;
    changed.SetPath(u"/other"_s);
    EXPECT_EQ(changed.Hash(), uri.Hash());
    changed.RecalculateSHA256Hash(u"http://a/??"_s);
    EXPECT_EQ(changed.SHA256Hash(), u"FFBE601444057FAA5134BEBCFDC9F7294B91DD56E0AB8F8081E8F4785B6D169C"_s);
}

// Long texts are digested in pieces: the digest must not depend on where a piece ends, also when a
// character outside ASCII stands at the edge of one.
TEST_F(URITest, DigestOfLongTextIsThatOfTheWholeText) {
    for (const qsizetype length : {255, 256, 257, 511, 512, 513, 2000}) {
        SCOPED_TRACE(length);
        QString text = u"http://a/"_s;
        while (text.size() < length)
            text += text.size() % 255 == 0 || text.size() % 256 == 0
                        ? QChar(u'\u00E9')
                        : QChar(char16_t(u'a' + text.size() % 26));
        QByteArray ascii;
        for (const QChar c : text)
            ascii += c.unicode() < 128 ? char(c.unicode()) : '?';
        TURI uri;
        uri.RecalculateSHA256Hash(text);
        EXPECT_EQ(uri.SHA256Hash(),
                  QString::fromLatin1(
                      QCryptographicHash::hash(ascii, QCryptographicHash::Sha256).toHex().toUpper()));
    }
}

TEST(URIWithoutSchemeTable, RecognisesNoScheme) {
    const TURI uri = Read(u"http://h/x"_s);
    EXPECT_FALSE(uri.HasScheme());
    EXPECT_EQ(uri.Scheme(), SchemeNumber::Unknown);
    EXPECT_FALSE(uri.HasHost());
    EXPECT_EQ(uri.URI(), u"http%3A//h/x"_s);
    ExpectStable(uri);
}

struct ResolveCase {
    const char* name;
    QString base;
    QString reference;
    QString result;
};

// The examples of RFC 3986 (5.4.1 and 5.4.2), and the same rules on a base with a plain query.
const QString RfcBase = u"http://a/b/c/d;p?q"_s;
const QString PlainBase = u"http://a/b/c/d?q"_s;

const ResolveCase ResolveCases[] = {
    {"OtherScheme", RfcBase, u"g:h"_s, u"g:h"_s},
    {"Sibling", RfcBase, u"g"_s, u"http://a/b/c/g"_s},
    {"DotSibling", RfcBase, u"./g"_s, u"http://a/b/c/g"_s},
    {"SiblingFolder", RfcBase, u"g/"_s, u"http://a/b/c/g/"_s},
    {"RootPath", RfcBase, u"/g"_s, u"http://a/g"_s},
    {"NetworkPath", RfcBase, u"//g"_s, u"http://g/"_s},
    {"QueryOnly", RfcBase, u"?y"_s, u"http://a/b/c/d;p?y"_s},
    {"SiblingWithQuery", RfcBase, u"g?y"_s, u"http://a/b/c/g?y"_s},
    {"FragmentOnly", RfcBase, u"#s"_s, u"http://a/b/c/d;p?q#s"_s},
    {"SiblingWithFragment", RfcBase, u"g#s"_s, u"http://a/b/c/g#s"_s},
    {"SiblingWithQueryAndFragment", RfcBase, u"g?y#s"_s, u"http://a/b/c/g?y#s"_s},
    {"ParameterOnly", RfcBase, u";x"_s, u"http://a/b/c/;x"_s},
    {"SiblingWithParameter", RfcBase, u"g;x"_s, u"http://a/b/c/g;x"_s},
    {"SiblingWithEverything", RfcBase, u"g;x?y#s"_s, u"http://a/b/c/g;x?y#s"_s},
    {"Empty", RfcBase, QString(), u"http://a/b/c/d;p?q"_s},
    {"Dot", RfcBase, u"."_s, u"http://a/b/c/"_s},
    {"DotSlash", RfcBase, u"./"_s, u"http://a/b/c/"_s},
    {"DotDot", RfcBase, u".."_s, u"http://a/b/"_s},
    {"DotDotSlash", RfcBase, u"../"_s, u"http://a/b/"_s},
    {"DotDotSibling", RfcBase, u"../g"_s, u"http://a/b/g"_s},
    {"TwoUp", RfcBase, u"../.."_s, u"http://a/"_s},
    {"TwoUpSlash", RfcBase, u"../../"_s, u"http://a/"_s},
    {"TwoUpSibling", RfcBase, u"../../g"_s, u"http://a/g"_s},
    {"ThreeUpAboveRoot", RfcBase, u"../../../g"_s, u"http://a/g"_s},
    {"FourUpAboveRoot", RfcBase, u"../../../../g"_s, u"http://a/g"_s},
    {"RootDot", RfcBase, u"/./g"_s, u"http://a/g"_s},
    {"RootDotDot", RfcBase, u"/../g"_s, u"http://a/g"_s},
    {"TrailingDotInName", RfcBase, u"g."_s, u"http://a/b/c/g."_s},
    {"LeadingDotInName", RfcBase, u".g"_s, u"http://a/b/c/.g"_s},
    {"TrailingDotsInName", RfcBase, u"g.."_s, u"http://a/b/c/g.."_s},
    {"LeadingDotsInName", RfcBase, u"..g"_s, u"http://a/b/c/..g"_s},
    {"DotThenUp", RfcBase, u"./../g"_s, u"http://a/b/g"_s},
    {"FolderThenDot", RfcBase, u"./g/."_s, u"http://a/b/c/g/"_s},
    {"DotInside", RfcBase, u"g/./h"_s, u"http://a/b/c/g/h"_s},
    {"UpInside", RfcBase, u"g/../h"_s, u"http://a/b/c/h"_s},
    {"ParameterThenDot", RfcBase, u"g;x=1/./y"_s, u"http://a/b/c/g;x=1/y"_s},
    {"ParameterThenUp", RfcBase, u"g;x=1/../y"_s, u"http://a/b/c/y"_s},
    {"DotsInQueryStay", RfcBase, u"g?y/./x"_s, u"http://a/b/c/g?y/./x"_s},
    {"UpInQueryStays", RfcBase, u"g?y/../x"_s, u"http://a/b/c/g?y/../x"_s},
    {"DotsInFragmentStay", RfcBase, u"g#s/./x"_s, u"http://a/b/c/g#s/./x"_s},
    {"UpInFragmentStays", RfcBase, u"g#s/../x"_s, u"http://a/b/c/g#s/../x"_s},
    {"SameSchemeWithoutHost", RfcBase, u"http:g"_s, u"http://a/b/c/g"_s},

    {"PlainSibling", PlainBase, u"g"_s, u"http://a/b/c/g"_s},
    {"PlainUp", PlainBase, u"../g"_s, u"http://a/b/g"_s},
    {"PlainRoot", PlainBase, u"/g"_s, u"http://a/g"_s},
    {"PlainNetworkPath", PlainBase, u"//g"_s, u"http://g/"_s},
    {"PlainQueryKeepsPath", PlainBase, u"?y"_s, u"http://a/b/c/d?y"_s},
    {"PlainFragmentKeepsQuery", PlainBase, u"#s"_s, u"http://a/b/c/d?q#s"_s},
    {"PlainEmptyIsTheBase", PlainBase, QString(), u"http://a/b/c/d?q"_s},

    {"BaseWithoutPath", u"http://a"_s, u"g"_s, u"http://a/g"_s},
    {"UnlistedSchemeKeepsName", u"foo://h/a/b"_s, u"c"_s, u"foo://h/a/c"_s},
    {"OtherUnlistedSchemeStays", u"foo://h/a/b"_s, u"bar:c"_s, u"bar:c"_s},
    {"FileBaseKeepsSlashes", u"file:///home/u/a.html"_s, u"b.png"_s, u"file:///home/u/b.png"_s},
    {"FileReferenceWithoutPath", u"file:///home/u/a.html"_s, u"file:"_s, u"file:///"_s},
    {"FileReferenceWithRelativePath", u"file:///home/u/a.html"_s, u"file:b"_s, u"file:///b"_s},
    {"EmptyAgainstFileWithoutPath", u"file:"_s, QString(), u"file:///"_s},
    {"EscapedColonOfBaseHostStaysEscaped", u"http://a%3Ab/c"_s, u"d"_s, u"http://a%3Ab/d"_s},
    {"DataBaseIgnored", u"data:text/plain,x"_s, u"g"_s, u"g"_s},
    {"BaseCredentialsTaken", u"ftp://u:p@h:2121/d/f"_s, u"g"_s, u"ftp://u:p@h:2121/d/g"_s},
    // Without a host a path starting "//" is written behind "/.", or it would read back as a host.
    {"TwoSlashPathWithoutHostNotReadAsHost", u"http:"_s, u"\x01http:.//p\nF"_s, u"http:/.//pF"_s},
    {"TwoSlashPathOverBaseWhoseHostDoesNotRead", u"http://[x]/a/"_s, u"../..//p"_s, u"http:/.//p"_s},
    {"TwoSlashPathOfUnlistedScheme", u"foo:/a/b"_s, u"..//c"_s, u"foo:/.//c"_s},
};

class URIResolveTable : public URITest, public ::testing::WithParamInterface<ResolveCase> {};

TEST_P(URIResolveTable, ResolvesAgainstBase) {
    const ResolveCase& c = GetParam();
    const TURI base = Read(c.base);
    TURI uri = Read(c.reference);
    uri.MergeBaseURI(&base);
    EXPECT_EQ(uri.URI(TUserInfo::Included), c.result);
    EXPECT_EQ(uri.Hash(), StringHash64(uri.URI()));
    ExpectStable(uri);
    // The result is absolute: resolving it again changes nothing.
    TURI again = Read(uri.URI(TUserInfo::Included));
    again.MergeBaseURI(&base);
    EXPECT_EQ(again.URI(TUserInfo::Included), c.result);
    EXPECT_EQ(again.Hash(), uri.Hash());
}

INSTANTIATE_TEST_SUITE_P(URI, URIResolveTable, ::testing::ValuesIn(ResolveCases),
                         [](const ::testing::TestParamInfo<ResolveCase>& aInfo) {
                             return std::string(aInfo.param.name);
                         });

TEST_F(URITest, MergeWithoutBaseChangesNothing) {
    TURI uri = Read(u"g"_s);
    const uint64_t hash = uri.Hash();
    uri.MergeBaseURI(nullptr);
    EXPECT_EQ(uri.URI(), u"g"_s);
    EXPECT_EQ(uri.Hash(), hash);
}

TEST_F(URITest, FixCompletesTypedAddresses) {
    struct Case {
        const char* name;
        QString typed;
        int32_t scheme;
        bool addCom;
        QString result;
    };
    const Case cases[] = {
        {"HostAndPath", u"a.b/p"_s, SchemeNumber::Http, false, u"http://a.b/p"_s},
        {"SingleLabelGetsCom", u"a"_s, SchemeNumber::Http, true, u"http://a.com/"_s},
        {"DottedHostKeepsName", u"a.b"_s, SchemeNumber::Http, true, u"http://a.b/"_s},
        {"LocalhostKeepsName", u"localhost/x"_s, SchemeNumber::Http, true, u"http://localhost/x"_s},
        {"LocalhostAnyCase", u"LocalHost"_s, SchemeNumber::Http, true, u"http://localhost/"_s},
        {"ComAlone", u"COM"_s, SchemeNumber::Http, true, u"http://com/"_s},
        {"AddressLiteral", u"10.0.0.1"_s, SchemeNumber::Http, true, u"http://10.0.0.1/"_s},
        {"BracketedLiteral", u"[::1]"_s, SchemeNumber::Http, true, u"http://[::1]/"_s},
        {"SchemeKept", u"ftp://x/y"_s, SchemeNumber::Http, true, u"ftp://x.com/y"_s},
        {"AboutNotTouched", u"about:blank"_s, SchemeNumber::Http, true, u"about:blank"_s},
        {"EscapedColonInTypedHostStaysEscaped", u"a%3Ab/x"_s, SchemeNumber::Http, false, u"http://a%3Ab/x"_s},
        {"BlankInTypedHostEscaped", u"two words"_s, SchemeNumber::Http, false, u"http://two%20words/"_s},
        {"NumberIsAnAddress", u"163/x"_s, SchemeNumber::Http, false, u"http://0.0.0.163/x"_s},
        {"NumberToCompleteIsAName", u"163/x"_s, SchemeNumber::Http, true, u"http://163.com/x"_s},
        {"ShortAddressNotCompleted", u"127.1"_s, SchemeNumber::Http, true, u"http://127.0.0.1/"_s},
        {"NoHostKeepsTheTypedText", u"1.2.3.4.5/x"_s, SchemeNumber::Http, false, u"http:1.2.3.4.5/x"_s},
        {"NoAddressLiteralKeepsTheTypedText", u"[x]/y"_s, SchemeNumber::Http, false, u"http:%5Bx%5D/y"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TURI uri = Read(c.typed);
        uri.Fix(c.scheme, c.addCom);
        EXPECT_EQ(uri.URI(), c.result);
        ExpectReadsBack(uri);
    }
}

TEST_F(URITest, SameConnectionData) {
    struct Case {
        const char* name;
        QString a;
        QString b;
        bool same;
    };
    const Case cases[] = {
        {"OtherPath", u"http://h/a"_s, u"http://h/b?x"_s, true},
        {"DefaultPortSpelledOut", u"http://h/"_s, u"http://h:80/"_s, true},
        {"OtherScheme", u"http://h/"_s, u"https://h/"_s, false},
        {"HostCaseIgnored", u"http://H/"_s, u"http://h/"_s, true},
        {"OtherUser", u"ftp://a@h/"_s, u"ftp://b@h/"_s, false},
        {"OtherPassword", u"ftp://a:1@h/"_s, u"ftp://a:2@h/"_s, false},
        {"OtherPort", u"http://h:81/"_s, u"http://h/"_s, false},
        {"HttpsDefaultPortSpelledOut", u"https://h:443/a"_s, u"https://H/b"_s, true},
        {"FtpDefaultPortSpelledOut", u"ftp://h:21/"_s, u"ftp://h/"_s, true},
        {"OtherSchemesDefaultPort", u"https://h:80/"_s, u"http://h/"_s, false},
        {"UnlistedSchemeZeroPort", u"foo://h:0/"_s, u"foo://h/"_s, true},
        {"HostCaseAndTrailingDotIgnored", u"http://WWW.Example.COM./"_s, u"http://www.example.com/"_s, true},
        {"LabelsJoinedDifferently", u"http://a.bc/"_s, u"http://ab.c/"_s, false},
        {"OneLabelMore", u"http://a.b.c/"_s, u"http://b.c/"_s, false},
        {"SameLabelsOtherOrder", u"http://a.b/"_s, u"http://b.a/"_s, false},
        {"InternationalHostAndItsAsciiForm", u"http://caf"_s + QStringLiteral(u"\u00E9") + u".b/"_s,
         u"http://xn--caf-dma.b/"_s, true},
        {"FullStopMadeByTheMappingJoinsLikeADot", u"http://a"_s + QStringLiteral(u"\u3002") + u"b.example/"_s,
         u"http://a.b.example/"_s, true},
        {"FullStopMadeByTheMappingOtherHost", u"http://a"_s + QStringLiteral(u"\u3002") + u"b.example/"_s,
         u"http://ab.example/"_s, false},
        {"EscapedLetterInHost", u"http://%41.b/"_s, u"http://a.b/"_s, true},
        {"UserCaseCounts", u"ftp://A@h/"_s, u"ftp://a@h/"_s, false},
        {"UserAgainstNone", u"ftp://a@h/"_s, u"ftp://h/"_s, false},
        {"PasswordAgainstNone", u"ftp://a:1@h/"_s, u"ftp://a@h/"_s, false},
        {"SameUserAndPassword", u"ftp://a:1@h/x"_s, u"ftp://a:1@H:21/y"_s, true},
        {"HostAgainstNone", u"file://h/a"_s, u"file:///a"_s, false},
        {"NeitherHasAHost", u"file:///a"_s, u"file:///b"_s, true},
        {"AddressLiteral", u"http://[::1]:8080/"_s, u"http://[::1]:8080/x"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TURI a = Read(c.a);
        const TURI b = Read(c.b);
        EXPECT_EQ(a.SameConnectionData(&b), c.same);
        EXPECT_EQ(a.SameConnectionData(c.b), c.same);
    }
    EXPECT_FALSE(Read(u"http://h/"_s).SameConnectionData(nullptr));
}

TEST_F(URITest, ComponentWrites) {
    TURI uri;
    uri.SetScheme(SchemeNumber::Http);
    uri.SetHost(u"h"_s);
    uri.AddSegment(u"a b"_s);
    uri.AddSegment(u"c%2Fd"_s);
    EXPECT_EQ(uri.URI(), u"http://h/a%20b/c%2Fd"_s);
    EXPECT_EQ(uri.RawPath(), u"/a b/c%2Fd"_s);

    uri.SetUsername(u"a:b@c"_s);
    EXPECT_EQ(uri.Username(), u"a%3Ab%40c"_s);
    // A password that holds a literal "%" (given escaped) decodes back to itself.
    uri.SetPassword(u"50%25off"_s);
    EXPECT_EQ(uri.Password(), u"50%25off"_s);
    EXPECT_EQ(uri.DecodedPassword(), u"50%off"_s);
    EXPECT_EQ(uri.URI(TUserInfo::Included), u"http://a%3Ab%40c:50%25off@h/a%20b/c%2Fd"_s);

    uri.SetScheme(SchemeNumber::Unknown);
    EXPECT_EQ(uri.SchemeStr(), QString());
    uri.SetScheme(SchemeNumber::Mailto);
    EXPECT_EQ(uri.SchemeStr(), u"mailto"_s);

    uri.SetFragment(u"x"_s);
    EXPECT_FALSE(uri.HasFragment());
    uri.SetSegments({u"p"_s, u"q"_s});
    EXPECT_EQ(uri.Path(), u"/p/q"_s);
    uri.DestroySegments();
    EXPECT_TRUE(uri.Segments().isEmpty());
    EXPECT_TRUE(uri.HasPath());
}

// The text read from an address is kept for URI(); every later write changes what it must say. Each
// row reads an address, makes one change and expects the text of the changed address, from the
// address, from a copy of it and without its fragment.
TEST_F(URITest, TheTextFollowsEveryKindOfChange) {
    TFormDataSetList form;
    form.AddFormDataSet(u"n"_s, u"v w"_s, 0);
    const QString full = u"http://a.b/p/q?k=1#f"_s;
    const QString withUser = u"http://u:pw@a.b/p/q?k=1#f"_s;
    struct Case {
        const char* name;
        QString read;
        std::function<void(TURI&)> change;
        QString text;
        QString withUserInfo;
    };
    const Case cases[] = {
        {"Scheme", full, [](TURI& u) { u.SetScheme(SchemeNumber::Https); }, u"https://a.b/p/q?k=1#f"_s, {}},
        {"Username", withUser, [](TURI& u) { u.SetUsername(u"v"_s); }, u"http://a.b/p/q?k=1#f"_s,
         u"http://v:pw@a.b/p/q?k=1#f"_s},
        {"Password", withUser, [](TURI& u) { u.SetPassword(u"x"_s); }, u"http://a.b/p/q?k=1#f"_s,
         u"http://u:x@a.b/p/q?k=1#f"_s},
        {"UsernameOnAnAddressWithoutOne", u"http://a.b/p"_s, [](TURI& u) { u.SetUsername(u"v"_s); },
         u"http://a.b/p"_s, u"http://v@a.b/p"_s},
        {"Host", full, [](TURI& u) { u.SetHost(u"C.d"_s); }, u"http://c.d/p/q?k=1#f"_s, {}},
        {"Port", full, [](TURI& u) { u.SetPort(8080); }, u"http://a.b:8080/p/q?k=1#f"_s, {}},
        {"Fragment", full, [](TURI& u) { u.SetFragment(u"g"_s); }, u"http://a.b/p/q?k=1#g"_s, {}},
        {"Path", full, [](TURI& u) { u.SetPath(u"/r/s"_s); }, u"http://a.b/r/s?k=1#f"_s, {}},
        {"Segments",
         full,
         [](TURI& u) {
             u.SetSegments({u"x"_s, u"y"_s});
         },
         u"http://a.b/x/y?k=1#f"_s,
         {}},
        {"SegmentsDropped", full, [](TURI& u) { u.DestroySegments(); }, u"http://a.b/?k=1#f"_s, {}},
        {"SegmentAdded", full, [](TURI& u) { u.AddSegment(u"z z"_s); }, u"http://a.b/p/q/z%20z?k=1#f"_s, {}},
        {"AbsolutePath", u"p/q"_s, [](TURI& u) { u.SetAbsPath(true); }, u"/p/q"_s, {}},
        {"RawPathOfADataAddress",
         u"data:text/plain,hi"_s,
         [](TURI& u) { u.SetRawPath(u"text/plain,ho"_s); },
         u"data:text/plain,ho"_s,
         {}},
        {"RawPathBesideSegments",
         full,
         [](TURI& u) { u.SetRawPath(u"/other"_s); },
         u"http://a.b/p/q?k=1#f"_s,
         {}},
        {"QueryPair",
         full,
         [](TURI& u) { u.AddQuery(u"n"_s, u"v"_s, 0xFFFF); },
         u"http://a.b/p/q?k=1&n=v#f"_s,
         {}},
        {"QueryForm",
         full,
         [&form](TURI& u) { u.AddQuery(&form, 0xFFFF); },
         u"http://a.b/p/q?k=1&n=v+w#f"_s,
         {}},
        {"Fix", u"a.b/p"_s, [](TURI& u) { u.Fix(SchemeNumber::Http, false); }, u"http://a.b/p"_s, {}},
        {"Merge",
         u"r?s"_s,
         [](TURI& u) {
             const TURI base = Read(u"http://a.b/p/q"_s);
             u.MergeBaseURI(&base);
         },
         u"http://a.b/p/r?s"_s,
         {}},
        {"ReadAgain", full, [](TURI& u) { u.SetURI(u"ftp://c/d"_s); }, u"ftp://c/d"_s, {}},
        {"FilePath", full, [](TURI& u) { u.SetFilePath(u"/tmp/a b"_s); }, u"file:///tmp/a%20b"_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TURI uri = Read(c.read);
        // Asked once before the change, as a caller that logs the address would.
        static_cast<void>(uri.URI());
        c.change(uri);
        EXPECT_EQ(uri.URI(), c.text);
        const TURI copy = uri;
        EXPECT_EQ(copy.URI(), c.text);
        EXPECT_EQ(uri.URI_NoFrag(), c.text.left(c.text.indexOf(u'#')));
        EXPECT_EQ(uri.URI(TUserInfo::Included), c.withUserInfo.isNull() ? c.text : c.withUserInfo);
    }
}

// The text of one address read on many threads at once is the one text; run under ThreadSanitizer
// this also shows that reading it writes nothing.
TEST_F(URITest, ThreadsReadingOneAddressAtOnceAllGetItsText) {
    const QString text = u"https://www.example.com/assets/v2/item.js?rev=7#top"_s;
    const TURI uri = Read(text);
    std::atomic<int> wrong {0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 8; ++t) {
        readers.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                if (uri.URI() != text || uri.URI(TUserInfo::Included) != text ||
                    uri.URI_NoFrag() != u"https://www.example.com/assets/v2/item.js?rev=7"_s)
                    ++wrong;
            }
        });
    }
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrong.load(), 0);
}

// The user name and password writers take address text: an escape in the value is read as one, and
// what may not stand in the user information is escaped. What they store reads back from the full
// address, and a merge that hands the stored text to the writers again keeps it.
TEST_F(URITest, UserInfoWritesTakeAddressTextAndRoundTrip) {
    struct Case {
        const char* name;
        QString given;
        QString stored;
        QString decoded;
    };
    const Case cases[] = {
        {"Colon", u"a:b"_s, u"a%3Ab"_s, u"a:b"_s},
        {"At", u"a@b"_s, u"a%40b"_s, u"a@b"_s},
        {"Space", u"a b"_s, u"a%20b"_s, u"a b"_s},
        {"SubDelimitersStay", u"a!$&'()*+,;=b"_s, u"a!$&'()*+,;=b"_s, u"a!$&'()*+,;=b"_s},
        {"NonAscii", QStringLiteral(u"j\u00F6rg"), u"j%C3%B6rg"_s, QStringLiteral(u"j\u00F6rg")},
        {"LonePercent", u"100%"_s, u"100%25"_s, u"100%"_s},
        {"PercentBeforeNonHex", u"%zz"_s, u"%25zz"_s, u"%zz"_s},
        {"EscapeOfALetter", u"%41"_s, u"A"_s, u"A"_s},
        {"EscapedColonStays", u"a%3ab"_s, u"a%3Ab"_s, u"a:b"_s},
        {"EscapedPercentBeforeDigits", u"%2541"_s, u"%2541"_s, u"%41"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TURI uri = Read(u"ftp://h/p"_s);
        uri.SetUsername(c.given);
        uri.SetPassword(c.given);
        EXPECT_EQ(uri.Username(), c.stored);
        EXPECT_EQ(uri.Password(), c.stored);
        EXPECT_EQ(uri.DecodedUsername(), c.decoded);
        EXPECT_EQ(uri.DecodedPassword(), c.decoded);

        const TURI back = Read(uri.URI(TUserInfo::Included));
        EXPECT_EQ(back.URI(TUserInfo::Included), uri.URI(TUserInfo::Included));
        EXPECT_EQ(back.Username(), c.stored);
        EXPECT_EQ(back.Password(), c.stored);

        TURI merged = Read(u"q"_s);
        merged.MergeBaseURI(&uri);
        EXPECT_EQ(merged.Username(), c.stored);
        EXPECT_EQ(merged.DecodedPassword(), c.decoded);
    }
}

TEST_F(URITest, FormDataJoinsTheQuery) {
    struct Case {
        const char* name;
        QString address;
        QString formName;
        QString value;
        int32_t codePage;
        QString query;
    };
    const QString euroAcute = QStringLiteral(u"x\u20AC\u00E9~");
    const Case cases[] = {
        {"NoCodePage", u"http://h/"_s, u"a b"_s, euroAcute, 0xFFFF, u"a+b=x%E2%82%AC%C3%A9%7E"_s},
        {"Windows1252", u"http://h/"_s, u"a b"_s, euroAcute, 1252, u"a+b=x%80%E9%7E"_s},
        {"Utf8", u"http://h/"_s, u"a b"_s, euroAcute, 65001, u"a+b=x%E2%82%AC%C3%A9%7E"_s},
        {"AfterExistingQuery", u"http://h/?k=1"_s, u"n"_s, u"v"_s, 0xFFFF, u"k=1&n=v"_s},
        {"EmptyValueAddsNothing", u"http://h/?k=1"_s, u"n"_s, QString(), 0xFFFF, u"k=1"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TURI uri = Read(c.address);
        uri.AddQuery(c.formName, c.value, c.codePage);
        EXPECT_EQ(uri.Query(), c.query);
    }

    TFormDataSetList form;
    form.AddFormDataSet(u"q"_s, u"a&b"_s, 0);
    form.AddFormDataSet(u"upload"_s, u"/home/u/doc 1.txt"_s, 1);
    form.AddFormDataSet(u"empty"_s, QString(), 0);
    TURI uri = Read(u"http://h/s"_s);
    uri.AddQuery(&form, 0xFFFF);
    EXPECT_TRUE(uri.HasQuery());
    EXPECT_EQ(uri.URI(), u"http://h/s?q=a%26b&upload=doc+1.txt&empty="_s);
}

TEST_F(URITest, DecodedQuery) {
    QStringList names {u"stale"_s};
    QStringList values;
    ASSERT_TRUE(Read(u"http://h/?a=1&b&&c=%41+&"_s).GetDecodedQuery(names, values));
    EXPECT_EQ(names, (QStringList {u"a"_s, u"b"_s, QString(), u"c"_s}));
    EXPECT_EQ(values, (QStringList {u"1"_s, QString(), QString(), u"A+"_s}));
    EXPECT_FALSE(Read(u"http://h/"_s).GetDecodedQuery(names, values));
}

TEST_F(URITest, HashedExpressions) {
    QStringList uris;
    QStringList hashes;
    ASSERT_TRUE(Read(u"http://A.b.c/1/2.html?param=1#frag"_s).HashedExpressions(uris, hashes));
    EXPECT_EQ(uris,
              (QStringList {u"a.b.c/1/2.html?param=1"_s, u"a.b.c/1/2.html"_s, u"a.b.c/"_s, u"a.b.c/1/"_s,
                            u"b.c/1/2.html?param=1"_s, u"b.c/1/2.html"_s, u"b.c/"_s, u"b.c/1/"_s}));
    ASSERT_EQ(hashes.size(), uris.size());
    EXPECT_EQ(hashes.at(2), u"F9C142C4C0C9E669E0924B45F5B1B8DD1FDF85D182B674A4EC415B1F58AC2667"_s);

    // Address literals give no host suffixes; entries already in the list are not added again.
    QStringList ipUris {u"1.2.3.4/"_s};
    QStringList ipHashes {u"kept"_s};
    ASSERT_TRUE(Read(u"http://1.2.3.4/x/"_s).HashedExpressions(ipUris, ipHashes));
    EXPECT_EQ(ipUris, (QStringList {u"1.2.3.4/"_s, u"1.2.3.4/x/"_s}));
    EXPECT_EQ(ipHashes.size(), 2);

    QStringList none;
    QStringList noHashes;
    EXPECT_FALSE(Read(u"mailto:n@h"_s).HashedExpressions(none, noHashes));
    EXPECT_TRUE(none.isEmpty());
}

} // namespace
