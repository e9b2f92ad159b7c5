/*
 * Checks a layout oracle against block pages on disk whose boxes were worked out by hand, then
 * checks the oracle's comparison on its own with in-memory boxes. One run takes the whole list of
 * page paths and fills a hash keyed by those same paths, from which the known boxes are then
 * looked up. Failures come back as a false result with an error text, while mismatches come back
 * as a list of strings that is empty when the boxes agree.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "LayoutOracle.h"

namespace {

using namespace Qt::StringLiterals;

QString BlockPage(const QString& aName) {
    // ORACLE_PAGES must be a string literal, since it is joined to "/block" at compile time. The
    // path must equal the one AllBlockPages builds, because it serves as the lookup key.
    return QDir(QStringLiteral(ORACLE_PAGES "/block")).filePath(aName + QStringLiteral(".html"));
}

QStringList AllBlockPages() {
    QStringList pages;
    const QDir folder(QStringLiteral(ORACLE_PAGES "/block"));
    for (const QString& name : folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name))
        pages.append(folder.filePath(name));
    return pages;
}

// Boxes that CSS 2 fixes for the block pages (body margin 8, viewport 800 x 600), worked out by
// hand: the oracle must report them before its other answers can be trusted.
struct TKnownPage {
    const char* Page;
    // Each box is an id, then left, top, width and height. In 15-float-right the left edge is 8 +
    // 784 - 100 = 692.
    TOracleBoxes Boxes;
};

const std::vector<TKnownPage>& KnownPages() {
    static const std::vector<TKnownPage> pages = {
        {"01-normal-flow", {{u"a"_s, 8, 8, 784, 40}, {u"b"_s, 8, 48, 784, 30}, {u"c"_s, 8, 78, 784, 20}}},
        // The larger of two adjoining margins wins.
        {"03-sibling-margins-collapse", {{u"a"_s, 8, 8, 784, 20}, {u"b"_s, 8, 58, 784, 20}}},
        // The body's, the parent's and the child's top margins collapse into the largest, 40.
        {"05-parent-child-top", {{u"p"_s, 8, 40, 784, 30}, {u"c"_s, 8, 40, 784, 30}}},
        {"10-box-model-edges", {{u"a"_s, 15, 8, 126, 56}}},
        // A block box ignores the float beside it.
        {"14-float-left", {{u"f"_s, 8, 8, 100, 50}, {u"b"_s, 8, 8, 784, 20}}},
        {"15-float-right", {{u"f"_s, 692, 8, 100, 50}, {u"b"_s, 8, 8, 784, 20}}},
        {"18-clear-left", {{u"f"_s, 8, 8, 100, 50}, {u"c"_s, 8, 58, 784, 20}}},
        {"25-absolute-in-relative",
         {{u"p"_s, 28, 20, 300, 100}, {u"a"_s, 38, 35, 50, 40}, {u"b"_s, 288, 95, 30, 20}}},
        {"27-absolute-stretch", {{u"p"_s, 8, 8, 300, 200}, {u"a"_s, 18, 38, 270, 130}}},
        {"28-fixed", {{u"x"_s, 8, 8, 784, 30}, {u"f"_s, 750, 560, 50, 40}}},
        // Percentages of padding and margin are of the containing block's width, 400.
        {"30-percent-padding-margin", {{u"p"_s, 8, 8, 400, 60}, {u"c"_s, 48, 8, 240, 60}}},
    };
    return pages;
}

TEST(LayoutOracle, ChromiumReportsTheBoxesCSSFixesForTheBlockPages) {
    const QStringList pages = AllBlockPages();
    // Guards against a wrong or empty folder, with which the loop over the pages would pass
    // without checking anything.
    ASSERT_GE(pages.size(), 30);
    QHash<QString, TOracleBoxes> boxes;
    QString error;
    ASSERT_TRUE(TLayoutOracle::Run(pages, boxes, error)) << error.toStdString();
    // QHash::value gives an empty list for an absent key, so a page left out of the result fails
    // here too.
    for (const QString& page : pages)
        EXPECT_FALSE(boxes.value(page).isEmpty()) << page.toStdString() << " reported no box";
    for (const TKnownPage& known : KnownPages()) {
        // The tolerance is far tighter than the default, as these boxes are whole pixels.
        const QStringList differences = TLayoutOracle::Differences(
            known.Boxes, boxes.value(BlockPage(QString::fromLatin1(known.Page))), 0.01);
        EXPECT_TRUE(differences.isEmpty())
            << known.Page << ": " << differences.join(QStringLiteral("; ")).toStdString();
    }
}

TEST(LayoutOracle, AMissingPageIsAnErrorNotAnEmptyLayout) {
    QHash<QString, TOracleBoxes> boxes;
    QString error;
    EXPECT_FALSE(TLayoutOracle::Run({BlockPage(QStringLiteral("no-such-page"))}, boxes, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(LayoutOracle, DifferencesNameMissingBoxesAndEdgesBeyondTheTolerance) {
    const TOracleBoxes expected = {{u"a"_s, 10, 10, 100, 50}, {u"b"_s, 0, 60, 100, 20}};
    struct TCase {
        const char* Name;
        TOracleBoxes Actual;
        int Differences;
    };
    // The first case swaps the order, so boxes must be matched by id. An edge off by exactly 1
    // passes the default tolerance, while 11.5 against 10 counts as one difference.
    const TCase cases[] = {
        {"same", {{u"b"_s, 0, 60, 100, 20}, {u"a"_s, 10, 10, 100, 50}}, 0},
        {"within one pixel", {{u"a"_s, 11, 9, 100.5, 51}, {u"b"_s, 0, 60, 100, 20}}, 0},
        {"left beyond", {{u"a"_s, 11.5, 10, 100, 50}, {u"b"_s, 0, 60, 100, 20}}, 1},
        {"height beyond", {{u"a"_s, 10, 10, 100, 50}, {u"b"_s, 0, 60, 100, 22}}, 1},
        {"missing", {{u"a"_s, 10, 10, 100, 50}}, 1},
        {"extra boxes are not compared",
         {{u"a"_s, 10, 10, 100, 50}, {u"b"_s, 0, 60, 100, 20}, {u"c"_s, 0, 0, 1, 1}},
         0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TLayoutOracle::Differences(expected, c.Actual).size(), c.Differences) << c.Name;
}

} // namespace
