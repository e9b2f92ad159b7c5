/*
 * Checks where the public suffix rules are read from, using temporary folders: one holding its own
 * list, and an empty one that leaves the fallback list, or nothing, to load.
 */
#include "broker/cookies/PublicSuffixRulesCheck.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

// The downloaded list in the data folder comes first; the system's list stands in without it.
TEST(PublicSuffixRulesCheck, DataFolderListElseTheSystemsElseNone) {
    const QTemporaryDir withOwn;
    QFile own(withOwn.filePath(u"effective_tld_names.dat"_s));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("// own list\ncorvalune.test\n");
    own.close();
    const QTemporaryDir empty;

    TPublicSuffixRulesCheck fromOwn;
    ASSERT_TRUE(fromOwn.Load(withOwn.path()));
    EXPECT_TRUE(fromOwn.IsPublicSuffix(u"corvalune.test"_s));
    // The own list replaces the system's instead of adding to it, so com is unknown here.
    EXPECT_FALSE(fromOwn.IsPublicSuffix(u"com"_s));

    TPublicSuffixRulesCheck fromSystem;
    ASSERT_TRUE(fromSystem.Load(empty.path())) << "the publicsuffix package is not installed";
    EXPECT_TRUE(fromSystem.IsPublicSuffix(u"com"_s));
    EXPECT_TRUE(fromSystem.IsPublicSuffix(u"co.uk"_s));
    EXPECT_FALSE(fromSystem.IsPublicSuffix(u"example.co.uk"_s));

    TPublicSuffixRulesCheck none;
    // The second argument names the fallback list; it is missing as well, so Load fails.
    EXPECT_FALSE(none.Load(empty.path(), empty.filePath(u"absent.dat"_s)));
}

} // namespace
