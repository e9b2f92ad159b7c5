// Addresses as the safe-browsing lists see them: the published canonical forms, expressions and
// hashes of the v4 interface.
#include "broker/safebrowsing/SafeBrowsingURL.h"

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// Address is held as bytes so that a row can carry input that is not valid UTF-8, such as the lone
// \x80 in one host name. The expected side is text, because whatever is not printable ASCII has
// been escaped or converted by then.
struct TCanonicalCase {
    QByteArray Address;
    QString Canonical;
};

// Holds no state: the parameter is the whole input, so further groups of rows can be added with
// another INSTANTIATE_TEST_SUITE_P without touching the test body.
class SafeBrowsingCanonicalForm : public ::testing::TestWithParam<TCanonicalCase> {};

// The canonical form is compared as one string, so a wrong scheme, host, path or query fails the
// row alike. The raw address is printed beside it, since the parameter's index alone would not
// show which row broke.
TEST_P(SafeBrowsingCanonicalForm, MatchesThePublishedExample) {
    EXPECT_EQ(TSafeBrowsingURL::Canonicalize(GetParam().Address), GetParam().Canonical)
        << GetParam().Address.toStdString();
}

// Unescaping repeats until nothing changes, and escaping then runs once: "%25%32%35" becomes
// "%25", then "%", and is written as "%25". A percent sign without two hex digits after it stays
// literal and is escaped at the end. The fragment has to go before unescaping, otherwise "ab%23cd"
// would lose "#cd"; instead it keeps its %23. Double slashes collapse in the path but stay in the
// query. The host 3279880203 is one 32-bit number, 195*2^24 + 127*2^16 + 0*2^8 + 11, hence
// 195.127.0.11.
INSTANTIATE_TEST_SUITE_P(
    PublishedExamples, SafeBrowsingCanonicalForm,
    ::testing::Values(
        TCanonicalCase {"http://host/%25%32%35", u"http://host/%25"_s},
        TCanonicalCase {"http://host/%25%32%35%25%32%35", u"http://host/%25%25"_s},
        TCanonicalCase {"http://host/%2525252525252525", u"http://host/%25"_s},
        TCanonicalCase {"http://host/asdf%25%32%35asd", u"http://host/asdf%25asd"_s},
        TCanonicalCase {"http://host/%%%25%32%35asd%%", u"http://host/%25%25%25asd%25%25"_s},
        TCanonicalCase {"http://www.google.com/", u"http://www.google.com/"_s},
        TCanonicalCase {"http://%31%36%38%2e%31%38%38%2e%39%39%2e%32%36/%2E%73%65%63%75%72%65/"
                        "%77%77%77%2E%65%62%61%79%2E%63%6F%6D/",
                        u"http://168.188.99.26/.secure/www.ebay.com/"_s},
        TCanonicalCase {
            "http://195.127.0.11/uploads/%20%20%20%20/.verify/"
            ".eBaysecure=updateuserdataxplimnbqmn-xplmvalidateinfoswqpcmlx=hgplmcx/",
            u"http://195.127.0.11/uploads/%20%20%20%20/.verify/.eBaysecure=updateuserdataxplimnbqmn-xplmvalidateinfoswqpcmlx=hgplmcx/"_s},
        TCanonicalCase {"http://host%23.com/"
                        "%257Ea%2521b%2540c%2523d%2524e%25f%255E00%252611%252A22%252833%252944_55%252B",
                        u"http://host%23.com/~a!b@c%23d$e%25f^00&11*22(33)44_55+"_s},
        TCanonicalCase {"http://3279880203/blah", u"http://195.127.0.11/blah"_s},
        TCanonicalCase {"http://www.google.com/blah/..", u"http://www.google.com/"_s},
        TCanonicalCase {"www.google.com/", u"http://www.google.com/"_s},
        TCanonicalCase {"www.google.com", u"http://www.google.com/"_s},
        TCanonicalCase {"http://www.evil.com/blah#frag", u"http://www.evil.com/blah"_s},
        TCanonicalCase {"http://www.GOOgle.com/", u"http://www.google.com/"_s},
        TCanonicalCase {"http://www.google.com.../", u"http://www.google.com/"_s},
        TCanonicalCase {"http://www.google.com/foo\tbar\rbaz\n2", u"http://www.google.com/foobarbaz2"_s},
        TCanonicalCase {"http://www.google.com/q?", u"http://www.google.com/q?"_s},
        TCanonicalCase {"http://www.google.com/q?r?", u"http://www.google.com/q?r?"_s},
        TCanonicalCase {"http://www.google.com/q?r?s", u"http://www.google.com/q?r?s"_s},
        TCanonicalCase {"http://evil.com/foo#bar#baz", u"http://evil.com/foo"_s},
        TCanonicalCase {"http://evil.com/foo;", u"http://evil.com/foo;"_s},
        TCanonicalCase {"http://evil.com/foo?bar;", u"http://evil.com/foo?bar;"_s},
        TCanonicalCase {"http://\x01\x80.com/", u"http://%01%80.com/"_s},
        TCanonicalCase {"http://notrailingslash.com", u"http://notrailingslash.com/"_s},
        TCanonicalCase {"http://www.gotaport.com:1234/", u"http://www.gotaport.com/"_s},
        TCanonicalCase {"  http://www.google.com/  ", u"http://www.google.com/"_s},
        TCanonicalCase {"http:// leadingspace.com/", u"http://%20leadingspace.com/"_s},
        TCanonicalCase {"http://%20leadingspace.com/", u"http://%20leadingspace.com/"_s},
        TCanonicalCase {"%20leadingspace.com/", u"http://%20leadingspace.com/"_s},
        TCanonicalCase {"https://www.securesite.com/", u"https://www.securesite.com/"_s},
        TCanonicalCase {"http://host.com/ab%23cd", u"http://host.com/ab%23cd"_s},
        TCanonicalCase {"http://host.com//twoslashes?more//slashes",
                        u"http://host.com/twoslashes?more//slashes"_s}));

// A name outside ASCII hashes in its IDNA form, as the program writes it everywhere else.
INSTANTIATE_TEST_SUITE_P(NamesOutsideASCII, SafeBrowsingCanonicalForm,
                         ::testing::Values(TCanonicalCase {"http://B\xC3\xBC"
                                                           "cher.Example/",
                                                           u"http://xn--bcher-kva.example/"_s},
                                           TCanonicalCase {"http://b%C3%BCcher.example/x",
                                                           u"http://xn--bcher-kva.example/x"_s}));

// The last part of a short numeric host fills the bytes that remain: in 10.0.258 the value 258 is
// 1*256 + 2, which gives 10.0.1.2. A leading 0x reads as hex and a leading 0 as octal, so 0x7f and
// 0177 are both 127. With 256 in a one-byte place the host is no address and stays as written. The
// last row drops user, password and port and resolves the dot segments: /a/./b/../c becomes /a/c.
INSTANTIATE_TEST_SUITE_P(NumericHosts, SafeBrowsingCanonicalForm,
                         ::testing::Values(TCanonicalCase {"http://0x7f.1/", u"http://127.0.0.1/"_s},
                                           TCanonicalCase {"http://0177.0.0.01/", u"http://127.0.0.1/"_s},
                                           TCanonicalCase {"http://10.0.258/", u"http://10.0.1.2/"_s},
                                           TCanonicalCase {"http://256.1.1.1/", u"http://256.1.1.1/"_s},
                                           TCanonicalCase {"http://user:pw@Example.com:8080/a/./b/../c",
                                                           u"http://example.com/a/c"_s}));

// The order matters as well as the content, because the lists are compared element by element. For
// one host the exact path with its query comes first, then the path without it, then the folders
// from "/" downwards; after that the next shorter host repeats the sequence.
TEST(SafeBrowsingExpressions, HostSuffixesByPathPrefixesInThePublishedOrder) {
    struct TCase {
        QString Address;
        QStringList Expressions;
    };
    // With seven labels the full host is followed by suffixes of at most five labels, so
    // b.c.d.e.f.g is skipped, and the bare last label is not tried. A numeric address has no
    // suffixes. Folders stop at four counting "/", so the last row ends at /1/2/3/ and leaves out
    // /1/2/3/4/. A path that equals one of its folders, such as /1/, appears once.
    const TCase cases[] = {
        {u"http://a.b.c/1/2.html?param=1"_s,
         {u"a.b.c/1/2.html?param=1"_s, u"a.b.c/1/2.html"_s, u"a.b.c/"_s, u"a.b.c/1/"_s,
          u"b.c/1/2.html?param=1"_s, u"b.c/1/2.html"_s, u"b.c/"_s, u"b.c/1/"_s}},
        {u"http://a.b.c.d.e.f.g/1.html"_s,
         {u"a.b.c.d.e.f.g/1.html"_s, u"a.b.c.d.e.f.g/"_s, u"c.d.e.f.g/1.html"_s, u"c.d.e.f.g/"_s,
          u"d.e.f.g/1.html"_s, u"d.e.f.g/"_s, u"e.f.g/1.html"_s, u"e.f.g/"_s, u"f.g/1.html"_s, u"f.g/"_s}},
        {u"http://1.2.3.4/1/"_s, {u"1.2.3.4/1/"_s, u"1.2.3.4/"_s}},
        {u"http://a.b/1/2/3/4/5/6.html"_s,
         {u"a.b/1/2/3/4/5/6.html"_s, u"a.b/"_s, u"a.b/1/"_s, u"a.b/1/2/"_s, u"a.b/1/2/3/"_s}},
    };
    // Expressions is given a canonical address, so these rows rest on Canonicalize as well; a
    // failure here may start there.
    for (const TCase& c : cases)
        EXPECT_EQ(TSafeBrowsingURL::Expressions(TSafeBrowsingURL::Canonicalize(c.Address)), c.Expressions)
            << c.Address.toStdString();
}

// The two digests are the well-known SHA-256 examples for these messages, written as upper-case
// hex. A change of letter case would break the comparison just as a change of algorithm would.
TEST(SafeBrowsingExpressions, FullHashesAreThePublishedDigests) {
    EXPECT_EQ(TSafeBrowsingURL::FullHash(u"abc"_s),
              u"BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"_s);
    EXPECT_EQ(TSafeBrowsingURL::FullHash(u"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"_s),
              u"248D6A61D20638B8E5C026930C3E6039A33CE45964FF2167F6ECEDD419DB06C1"_s);
    // FullHashes takes the raw address and canonicalizes it itself: scheme and host are lowered
    // and "#top" is dropped before hashing. Two hosts times three paths make the 6 hashes.
    const QStringList hashes = TSafeBrowsingURL::FullHashes(u"HTTP://www.Example.com/a/b.html#top"_s);
    ASSERT_EQ(hashes.size(), 6) << "www.example.com and example.com by the path, \"/\" and \"/a/\"";
    // The first hash belongs to the most exact expression, which carries no scheme.
    EXPECT_EQ(hashes.first(), TSafeBrowsingURL::FullHash(u"www.example.com/a/b.html"_s));
    EXPECT_TRUE(TSafeBrowsingURL::FullHashes(u"http:///path"_s).isEmpty()) << "no host, no expressions";
}

} // namespace
