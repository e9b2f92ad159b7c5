/*
 * Checks the life of the global lookup tables: creating them, creating them again, freeing them,
 * and reading them from several threads. Most tests set up a TScopedEngineLists first, then call
 * CreateGlobalLookupLists with a data folder and read the tables through accessors such as
 * ColorList(). The tables are shared by the whole process, so the guard frees them at the end of
 * its scope and the next test starts without them. The public suffix rules come from the data
 * folder's file if it has one, else from the system file given to the guard.
 */
#include "engine/dom/EngineLookupLists.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include <QFile>
#include <QThread>
#include <QTemporaryDir>

#include "engine/dom/CSSPorpertiesList.h"
#include "engine/dom/CSSSystemFontList.h"
#include "engine/dom/ColorList.h"
#include "engine/dom/HtmlAttribList.h"
#include "engine/dom/LinkTypeList.h"
#include "engine/dom/PublicSuffixList.h"
#include "support/Printers.h"

namespace {

// Registers an engine extension for one test and frees every table at its end.
class TScopedEngineLists {
public:
    // Registers without creating any table, so that the test picks the data folder itself in its
    // later call to CreateGlobalLookupLists.
    explicit TScopedEngineLists(const QString& aSystemSuffixFile) : FLists(aSystemSuffixFile) {
        RegisterGlobalLookupListsExtension(&FLists);
    }
    // FLists is destroyed after this body, so the registered address is still valid during both
    // calls.
    ~TScopedEngineLists() {
        FreeGlobalLookupLists();
        UnregisterGlobalLookupListsExtension(&FLists);
    }
    // A copy would free the shared tables a second time and unregister an address that was not
    // registered.
    TScopedEngineLists(const TScopedEngineLists&) = delete;
    TScopedEngineLists& operator=(const TScopedEngineLists&) = delete;

private:
    TEngineLookupLists FLists;
};

// The null checks come first because a failed ASSERT leaves this function before a null table is
// used. It does not end the calling test, which goes on after the call.
void ExpectAllTablesExceptSuffixes() {
    ASSERT_NE(ColorList(), nullptr);
    ASSERT_NE(HtmlAttribList(), nullptr);
    ASSERT_NE(CSSPorpertiesList(), nullptr);
    ASSERT_NE(CSSSystemFontList(), nullptr);
    ASSERT_NE(LinkTypeList(), nullptr);
    EXPECT_EQ(ColorList()->GetTagByName(u"red"), 0x000000FF);
    EXPECT_EQ(HtmlAttribList()->GetTagByName(1, u"href"), 62);
    EXPECT_EQ(CSSPorpertiesList()->GetPropertyByName(u"color"), 33);
    EXPECT_EQ(CSSSystemFontList()->GetTagByName(u"menu"), 3);
    EXPECT_EQ(LinkTypeList()->GetValueByName(u"stylesheet"), 19);
}

TEST(EngineLookupListsTest, CreatesFromTheRealPublicSuffixFileAndFreesOnce) {
    const QTemporaryDir folder; // a data folder without a suffix file of its own
    {
        const TScopedEngineLists lists(QStringLiteral(SYSTEM_PUBLIC_SUFFIX_FILE));
        CreateGlobalLookupLists(folder.path());
        ASSERT_NE(PublicSuffixList(), nullptr);
        // A lower bound instead of an exact count, since the number of rules depends on the
        // installed file.
        EXPECT_GT(PublicSuffixList()->RuleCount(), 1000);
        EXPECT_TRUE(PublicSuffixList()->HasRule(u"com"));
        EXPECT_TRUE(PublicSuffixList()->HasRule(u"co.uk"));
        // HasRule asks for the rule itself, not whether a host falls under one: com is a rule,
        // example.com is not.
        EXPECT_FALSE(PublicSuffixList()->HasRule(u"example.com"));
        EXPECT_FALSE(PublicSuffixList()->HasRule(u"// ===BEGIN ICANN DOMAINS==="));
        ExpectAllTablesExceptSuffixes();

        // A second creation keeps the tables it finds.
        const TColorList* colours = ColorList();
        const TPublicSuffixList* suffixes = PublicSuffixList();
        CreateGlobalLookupLists(folder.path());
        EXPECT_EQ(ColorList(), colours);
        EXPECT_EQ(PublicSuffixList(), suffixes);

        FreeGlobalLookupLists();
        EXPECT_EQ(PublicSuffixList(), nullptr);
        EXPECT_EQ(ColorList(), nullptr);
        EXPECT_EQ(HtmlAttribList(), nullptr);
        EXPECT_EQ(CSSPorpertiesList(), nullptr);
        EXPECT_EQ(CSSSystemFontList(), nullptr);
        EXPECT_EQ(LinkTypeList(), nullptr);
    } // freeing again at the end of the scope finds nothing left to free
    EXPECT_EQ(PublicSuffixList(), nullptr);
}

TEST(EngineLookupListsTest, MissingSuffixFileLeavesAnEmptyList) {
    const QTemporaryDir folder;
    const TScopedEngineLists lists(folder.filePath(QStringLiteral("absent.dat")));
    CreateGlobalLookupLists(folder.path());
    // With no file in either place the list still exists and holds zero rules, so a missing file
    // does not show up as a null table.
    ASSERT_NE(PublicSuffixList(), nullptr);
    EXPECT_EQ(PublicSuffixList()->RuleCount(), 0);
    ExpectAllTablesExceptSuffixes();
}

TEST(EngineLookupListsTest, DataFolderFileComesFirst) {
    const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("effective_tld_names.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Of the six lines, two are comments and one is blank, which leaves three rules; the spaces
    // around the wildcard rule must be trimmed for HasRule to find it.
    file.write("// a comment\n\ncorvalune.test\n  *.wild.test  \n// another\nx.y\n");
    // Closing flushes the buffered text to disk before the loader opens the file.
    file.close();
    const TScopedEngineLists lists(QStringLiteral(SYSTEM_PUBLIC_SUFFIX_FILE));
    CreateGlobalLookupLists(folder.path());
    ASSERT_NE(PublicSuffixList(), nullptr);
    EXPECT_EQ(PublicSuffixList()->RuleCount(), 3);
    EXPECT_TRUE(PublicSuffixList()->HasRule(u"corvalune.test"));
    EXPECT_TRUE(PublicSuffixList()->HasRule(u"*.wild.test"));
    EXPECT_TRUE(PublicSuffixList()->HasRule(u"x.y"));
    // The system file is not merged in: its rule com is absent once the data folder has a file of
    // its own.
    EXPECT_FALSE(PublicSuffixList()->HasRule(u"com"));
}

TEST(PublicSuffixListTest, UnreadableFileKeepsTheListUsable) {
    TPublicSuffixList list;
    list.LoadRules(QStringLiteral("/nonexistent/effective_tld_names.dat"));
    EXPECT_EQ(list.RuleCount(), 0);
    EXPECT_FALSE(list.HasRule(u""));
    const QTemporaryDir folder;
    list.LoadRules(folder.path()); // a folder, not a file
    EXPECT_EQ(list.RuleCount(), 0);
}

// Reader threads share the tables without locks while they exist; the owner frees them once every
// reader has ended.
TEST(EngineLookupListsTest, ReaderThreadsShareTheTablesUntilTheyEnd) {
    const QTemporaryDir folder;
    const TScopedEngineLists lists(QStringLiteral(SYSTEM_PUBLIC_SUFFIX_FILE));
    CreateGlobalLookupLists(folder.path());
    std::atomic<int> wrongAnswers {0};
    std::vector<std::unique_ptr<QThread>> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back(QThread::create([&wrongAnswers] {
            for (int round = 0; round < 2000; ++round) {
                // Readers count bad rounds in an atomic and leave the check to the test's thread.
                // A round counts once however many of its five lookups fail.
                const bool right = ColorList()->GetTagByName(u"navy") == 0x00800000 &&
                                   HtmlAttribList()->GetTagByName(48, u"maxlength") == 78 &&
                                   CSSPorpertiesList()->GetPropertyByName(u"z-index") == 117 &&
                                   LinkTypeList()->GetValueByName(u"icon") == 11 &&
                                   PublicSuffixList()->HasRule(u"org");
                if (!right)
                    ++wrongAnswers;
            }
        }));
        readers.back()->start();
    }
    // All readers must have ended before the free below, or one could still be looking into a
    // deleted table.
    for (const auto& reader : readers)
        ASSERT_TRUE(reader->wait());
    EXPECT_EQ(wrongAnswers.load(), 0);
    FreeGlobalLookupLists();
    EXPECT_EQ(ColorList(), nullptr);
}

} // namespace
