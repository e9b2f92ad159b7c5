/*
 * Turns an engine index and a query into a search address and compares the whole string. Engine 0
 * needs a host set by the caller, while the others tested have fixed ones; an index outside the
 * table or a missing host gives an empty address.
 */
#include "ui/SearchEngineTable.h"

#include <memory>
#include <gtest/gtest.h>

#include "core/tables/GlobalLookupLists.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

using namespace Qt::StringLiterals;

// The address reader needs the program's scheme table.
class SearchEngineTable : public testing::Test {
protected:
    // Held as a member so that the lists exist from before the test body until after it.
    const TScopedLookupLists FTables;
};

struct TCase {
    const char* Name;
    int32_t Engine;
    QString Query;
    QString Expected;
};

TEST_F(SearchEngineTable, BuildsTheQueryAddressOfEachEngine) {
    TSearchEngineTable table;
    table.SetHost(0, QStringLiteral("search.example.net"));
    // Trimming touches the ends only, and an inner space becomes "+". The "&" and "=" of a query
    // turn into %26 and %3D, so they cannot start another parameter, and "é" becomes its two UTF-8
    // bytes, %C3%A9.
    const TCase cases[] = {
        {"OwnService", 0, u"corvalune"_s, u"https://search.example.net/search?q=corvalune"_s},
        {"Google", 1, u"a b"_s, u"https://www.google.com/search?q=a+b"_s},
        {"Bing", 2, u"x"_s, u"https://www.bing.com/search?q=x"_s},
        {"Yandex", 3, u"x"_s, u"https://yandex.com/search?text=x"_s},
        {"BaiduKeepsItsFixedQuery", 4, u"x"_s, u"https://www.baidu.com/s?ie=utf-8&wd=x"_s},
        {"Yahoo", 5, u"x"_s, u"https://search.yahoo.com/search?p=x"_s},
        {"DuckDuckGo", 6, u"x"_s, u"https://duckduckgo.com/?q=x"_s},
        {"Startpage", 7, u"x"_s, u"https://www.startpage.com/do/search?query=x"_s},
        {"Qwant", 8, u"x"_s, u"https://www.qwant.com/?q=x"_s},
        {"TrimsSpacesAndControls", 1, u" \t\r\nx y\n "_s, u"https://www.google.com/search?q=x+y"_s},
        {"EncodesUtf8AndSeparators", 6, u"café&a=b"_s, u"https://duckduckgo.com/?q=caf%C3%A9%26a%3Db"_s},
        {"BelowTheTable", -1, u"x"_s, QString()},
        {"BeyondTheTable", 9, u"x"_s, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(table.SearchQueryURL(c.Engine, c.Query), c.Expected);
    }
}

TEST_F(SearchEngineTable, OwnServiceWithoutAHostGivesNoAddress) {
    TSearchEngineTable table;
    EXPECT_TRUE(table.Host(0).isEmpty());
    EXPECT_TRUE(table.SearchQueryURL(0, QStringLiteral("x")).isEmpty());
    // A host for an unknown index is dropped, and reading it back gives an empty string.
    table.SetHost(42, QStringLiteral("ignored.example"));
    EXPECT_TRUE(table.Host(42).isEmpty());
}

} // namespace
