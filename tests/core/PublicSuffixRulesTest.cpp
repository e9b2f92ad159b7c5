#include "core/PublicSuffixRules.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

const char* const SystemSuffixFile = "/usr/share/publicsuffix/public_suffix_list.dat";

// Writes aText as a rules file in a temporary folder.
class RulesFile {
public:
    explicit RulesFile(const QByteArray& aText) {
        QFile file(Path());
        if (file.open(QIODevice::WriteOnly))
            file.write(aText);
    }
    [[nodiscard]] QString Path() const { return FFolder.filePath(u"rules.dat"_s); }

private:
    QTemporaryDir FFolder;
};

// A small list with every kind of line: plain, wildcard, exception, international, comment,
// blanks around a rule and a remark after it.
const QByteArray SmallList = "// ===BEGIN ICANN DOMAINS===\n"
                             "\n"
                             "com\n"
                             "uk\n"
                             "co.uk\n"
                             "  *.ck  \n"
                             "!shop.ck\n"
                             "\xe5\x85\xac\xe5\x8f\xb8.cn\n" // 公司.cn
                             "github.io the rest of this line is no part of the rule\n";

// The same rules, the exception before its wildcard.
const QByteArray SmallListReordered =
    "!shop.ck\n*.ck\ngithub.io\n\xe5\x85\xac\xe5\x8f\xb8.cn\nco.uk\nuk\ncom\n";
// The same rules with CR LF line ends and no line end after the last.
const QByteArray SmallListCrLf =
    "com\r\nuk\r\nco.uk\r\n*.ck\r\n!shop.ck\r\n\xe5\x85\xac\xe5\x8f\xb8.cn\r\ngithub.io";

struct TDomainCase {
    const char* Domain;
    bool MayCarryCookies;
};

const TDomainCase SmallListCases[] = {
    {"com", false},
    {"example.com", true},
    {"COM", false},
    {".com", false},
    {"com.", false},
    {"uk", false},
    {"co.uk", false},
    {"example.co.uk", true},
    {"ck", false},      // the wildcard's own name
    {"one.ck", false},  // one label under the wildcard
    {"a.one.ck", true}, // two labels under it
    {"shop.ck", true},  // the exception wins
    {"SHOP.CK", true},
    {"xn--55qx5d.cn", false}, // 公司.cn in ASCII form
    {"\xe5\x85\xac\xe5\x8f\xb8.cn", false},
    {"example.xn--55qx5d.cn", true},
    {"github.io", false},
    {"user.github.io", true},
    {"example.org", true}, // no rule names it, whatever its top level
    {"org", true},
    {"", false},                    // nothing to carry a cookie
    {"bad\xef\xbf\xbd.com", false}, // does not convert to an ASCII name
};

TEST(PublicSuffixRules, SmallListAnswersAlikeInEitherOrder) {
    for (const QByteArray& text : {SmallList, SmallListReordered, SmallListCrLf}) {
        const RulesFile file(text);
        TPublicSuffixRules rules;
        rules.LoadRules(file.Path());
        ASSERT_EQ(rules.RuleCount(), 7);
        for (const TDomainCase& c : SmallListCases) {
            SCOPED_TRACE(c.Domain);
            EXPECT_EQ(rules.CheckDomain(QString::fromUtf8(c.Domain)), c.MayCarryCookies);
            EXPECT_EQ(rules.IsPublicSuffix(QString::fromUtf8(c.Domain)), !c.MayCarryCookies);
        }
    }
}

TEST(PublicSuffixRules, KeepsRulesAsWrittenWithInternationalNamesInAsciiForm) {
    const RulesFile file(SmallList);
    TPublicSuffixRules rules;
    rules.LoadRules(file.Path());
    EXPECT_TRUE(rules.HasRule(u"*.ck"));
    EXPECT_FALSE(rules.HasRule(u"ck")) << "only the wildcard names it";
    EXPECT_TRUE(rules.HasRule(u"!shop.ck"));
    EXPECT_FALSE(rules.HasRule(u"shop.ck"));
    EXPECT_TRUE(rules.HasRule(u"xn--55qx5d.cn"));
    EXPECT_TRUE(rules.HasRule(u"\u516c\u53f8.cn"));
    EXPECT_TRUE(rules.HasRule(u"github.io"));
    EXPECT_FALSE(rules.HasRule(u"// ===BEGIN ICANN DOMAINS==="));
}

TEST(PublicSuffixRules, LoadingReplacesTheRulesAndAMissingFileKeepsThem) {
    TPublicSuffixRules rules;
    EXPECT_TRUE(rules.CheckDomain(u"com")) << "no rules allow every domain";

    const RulesFile first("com\n");
    rules.LoadRules(first.Path());
    EXPECT_FALSE(rules.CheckDomain(u"com"));

    rules.LoadRules(u"/nonexistent/effective_tld_names.dat"_s);
    EXPECT_FALSE(rules.CheckDomain(u"com")) << "a missing file changes nothing";

    const RulesFile second("org\n");
    rules.LoadRules(second.Path());
    EXPECT_TRUE(rules.CheckDomain(u"com"));
    EXPECT_FALSE(rules.CheckDomain(u"org"));

    const RulesFile comments("// only a comment\n\n   \n");
    rules.LoadRules(comments.Path());
    EXPECT_EQ(rules.RuleCount(), 0);
    EXPECT_TRUE(rules.CheckDomain(u"org"));
}

// The list as Debian ships it, with its wildcard and exception rules and the private section.
TEST(PublicSuffixRules, DebianListRows) {
    TPublicSuffixRules rules;
    rules.LoadRules(QString::fromLatin1(SystemSuffixFile));
    ASSERT_GT(rules.RuleCount(), 5000) << "the publicsuffix package is not installed";
    const TDomainCase cases[] = {
        {"com", false},
        {"example.com", true},
        {"co.uk", false},
        {"bbc.co.uk", true},
        {"kawasaki.jp", false},
        {"anything.kawasaki.jp", false},
        {"city.kawasaki.jp", true},
        {"ck", false},
        {"www.ck", true},
        {"other.ck", false},
        {"xn--55qx5d.cn", false},
        {"\xe5\x85\xac\xe5\x8f\xb8.cn", false},
        {"example.xn--55qx5d.cn", true},
        {"github.io", false},
        {"corvalune.github.io", true},
        {"s3.amazonaws.com", false},
        {"bucket.s3.amazonaws.com", true},
    };
    for (const TDomainCase& c : cases) {
        SCOPED_TRACE(c.Domain);
        EXPECT_EQ(rules.CheckDomain(QString::fromUtf8(c.Domain)), c.MayCarryCookies);
    }
}

} // namespace
