/*
 * Runs the cookie matching rules over tables of inputs: host against domain, request path against
 * cookie path, the default path, the clean-up of a Domain attribute and the verdict on one. A test
 * walks its table and traces the row's inputs, so a failure names the row that broke. The verdict
 * also depends on a suffix list, which its test first writes to a temporary file and loads.
 * Verdict rows give domains already in the lower-case ASCII form that normalising produces, since
 * that step comes first.
 */
#include "core/CookieRules.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/PublicSuffixRules.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;
using CookieRules::TDomainVerdict;

namespace {

TEST(CookieRules, DomainMatchRows) {
    const struct {
        const char* Host;
        const char* Domain;
        bool Matches;
        bool Inside;
    } cases[] = {
        {"example.com", "example.com", true, false},
        {"www.example.com", "example.com", true, true},
        {"a.b.example.com", "example.com", true, true},
        {"WWW.Example.COM", "example.com", true, true},
        {"badexample.com", "example.com", false, false}, // no label boundary
        {"example.com", "www.example.com", false, false},
        {"com", "com", true, false},
        {"1.2.3.4", "1.2.3.4", true, false},
        {"1.2.3.4", "2.3.4", false, false}, // an address has no parent domains
        {"[::1]", "1]", false, false},
        {"", "", false, false},
        {"example.com", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Host) + " / " + c.Domain);
        EXPECT_EQ(CookieRules::DomainMatches(QString::fromUtf8(c.Host), QString::fromUtf8(c.Domain)),
                  c.Matches);
        EXPECT_EQ(CookieRules::HostInsideDomain(QString::fromUtf8(c.Host), QString::fromUtf8(c.Domain)),
                  c.Inside);
    }
}

TEST(CookieRules, PathMatchRows) {
    const struct {
        const char* Request;
        const char* Cookie;
        bool Matches;
    } cases[] = {
        {"/docs", "/docs", true},          {"/docs/", "/docs", true},
        {"/docs/x.html", "/docs", true},   {"/docs/sub/y.html", "/docs", true},
        {"/docsx/y.html", "/docs", false}, {"/x.html", "/docs", false},
        {"/Docs/x.html", "/docs", false}, // paths keep their letter case
        {"/docs/x.html", "/docs/", true},  {"/docs", "/docs/", false},
        {"/anything", "/", true},          {"/", "/", true},
        {"/anything", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Request) + " / " + c.Cookie);
        EXPECT_EQ(CookieRules::PathMatches(QString::fromUtf8(c.Request), QString::fromUtf8(c.Cookie)),
                  c.Matches);
    }
}

TEST(CookieRules, DefaultPathRows) {
    const struct {
        const char* Request;
        // What stands before the last slash: /docs/page.html gives /docs and /a/b/ gives /a/b.
        // When nothing stands before it, as in /page, or the request does not start with a slash,
        // as in rel/x, the answer is "/".
        const char* Path;
    } cases[] = {
        {"", "/"},         {"/", "/"},     {"/page", "/"}, {"/docs/page.html", "/docs"},
        {"/a/b/", "/a/b"}, {"rel/x", "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Request);
        EXPECT_EQ(CookieRules::DefaultPath(QString::fromUtf8(c.Request)), QString::fromUtf8(c.Path));
    }
}

TEST(CookieRules, DomainAttributeBecomesLowerCaseAsciiWithoutLeadingDots) {
    // One literal below is split in two because a hex escape takes in as many hex digits as
    // follow: the "c" of "cher" would otherwise become part of it.
    const struct {
        const char* Value;
        bool Converts;
        const char* Domain;
    } cases[] = {
        {".Example.COM", true, "example.com"},
        {"..example.com", true, "example.com"},
        {"B\xc3\xbc"
         "cher.example",
         true, "xn--bcher-kva.example"},
        {"\xef\xbc\xa5xample.com", true, "example.com"}, // a full-width letter
        {"", false, ""},
        {".", false, ""},
        {"bad\xef\xbf\xbd.example", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        // Filled beforehand to show that a refusal clears the output too: for "." the call answers
        // false and the old text must be gone.
        QString domain = u"left over"_s;
        EXPECT_EQ(CookieRules::NormalizeDomainAttribute(QString::fromUtf8(c.Value), domain), c.Converts);
        EXPECT_EQ(domain, QString::fromUtf8(c.Domain));
    }
}

TEST(CookieRules, DomainAttributeVerdictRows) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"rules.dat"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("com\nuk\nco.uk\ngithub.io\n\xe5\x85\xac\xe5\x8f\xb8.cn\n");
    // QFile buffers what is written, so the file has to be closed before LoadRules reads it by
    // path.
    file.close();
    TPublicSuffixRules suffixes;
    suffixes.LoadRules(path);

    const struct {
        const char* Host;
        const char* Domain;
        // A public suffix is refused for a host below it, but gives HostOnly when it is the host
        // itself, as with github.io on github.io. An address is accepted for the identical address
        // and not for its tail.
        TDomainVerdict Verdict;
    } cases[] = {
        {"a.example.com", "example.com", TDomainVerdict::Accept},
        {"a.example.com", "a.example.com", TDomainVerdict::Accept},
        {"example.com", "a.example.com", TDomainVerdict::Refuse},
        {"a.example.com", "other.com", TDomainVerdict::Refuse},
        {"a.example.com", "com", TDomainVerdict::Refuse},
        {"a.example.co.uk", "co.uk", TDomainVerdict::Refuse},
        {"github.io", "github.io", TDomainVerdict::HostOnly},
        {"user.github.io", "github.io", TDomainVerdict::Refuse},
        // International: the host comes in ASCII form, and so does the normalised attribute.
        {"shop.xn--55qx5d.cn", "xn--55qx5d.cn", TDomainVerdict::Refuse},
        {"a.shop.xn--55qx5d.cn", "shop.xn--55qx5d.cn", TDomainVerdict::Accept},
        {"10.1.2.3", "10.1.2.3", TDomainVerdict::Accept},
        {"10.1.2.3", "2.3", TDomainVerdict::Refuse},
        {"a.example.com", "192.168.0.1", TDomainVerdict::Refuse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Host) + " / " + c.Domain);
        EXPECT_EQ(CookieRules::CheckDomainAttribute(QString::fromUtf8(c.Host), QString::fromUtf8(c.Domain),
                                                    suffixes),
                  c.Verdict);
    }
}

} // namespace
