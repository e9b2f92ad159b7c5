// The anonymous boxes that complete a table structure, made by the selection step.
#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "CascadeFixture.h"
#include "engine/dom/Style.h"
#include "engine/layout/LayoutPipeline.h"

using namespace Qt::StringLiterals;

namespace {

// Loads small pages, runs only the pipeline's rule selection on them and checks the boxes it
// inserts into the node tree to complete table structures. The inserted boxes are ordinary
// children in that tree, so Tree() can print them beside the page's own elements and the tests can
// reach them with firstChild(). One test compares printed trees, one looks at the boxes' styles
// and at reruns, and one checks generated nestings against placement rules. In each test the page
// is loaded first, because the pipeline is built on the loaded Document and DocStyle.
class AnonymousTableBoxesTest : public CascadeFixture {
protected:
    // The element tree below aNode: tag names, anonymous boxes by kind with "*" (T* table, IT*
    // inline table, R* row, C* cell), children in parentheses; other nodes are left out.
    static QString Tree(const TNode& aNode) {
        QStringList parts;
        for (const TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
            const auto* element = dynamic_cast<const TElement*>(child);
            // A skipped node takes its whole subtree with it, since the recursion below is reached
            // only past this check.
            if (element == nullptr || child->nodeType() != NodeType::Element)
                continue;
            QString name = element->StoredNodeName().toLower();
            // Only a generated box is named by its kind: a page's <b class=t> prints as "b"
            // although it displays as a table. The inline table is tested before the table, so a
            // box with both flags reads IT*, and C* is what remains when no other flag is set.
            if (StyleInfoOf(*element).SelfManagedStyle()) {
                const TStyle& s = *element->Style();
                name = s.Sp_IsInLineTable ? u"IT*"_s
                       : s.Sp_IsTable     ? u"T*"_s
                       : s.Sp_IsTableRow  ? u"R*"_s
                                          : u"C*"_s;
            }
            // A box without element children prints without parentheses, so a cell holding only
            // text is just "i".
            const QString inner = Tree(*child);
            parts << (inner.isEmpty() ? name : name + u'(' + inner + u')');
        }
        return parts.join(u' ');
    }
};

TEST_F(AnonymousTableBoxesTest, BoxesCompleteTheTableStructure) {
    struct TCase {
        const char* Name;
        const char16_t* Body; // inside <div id=x>
        const char16_t* Tree; // of #x
    };
    // The displays come from classes on B and I, so no TABLE, TR or TD tag takes part. In the
    // expected trees a plain letter is thus the page's own element and a starred name an inserted
    // box.
    const TCase cases[] = {
        {"stray cells share one table and row", u"<i class=c>a</i><i class=c>b</i><i class=c>c</i>",
         u"T*(R*(i i i))"},
        {"cell after a row joins it", u"<b class=t><b class=r><i class=c>a</i></b><i class=c>b</i></b>",
         u"b(b(i i))"},
        {"cells in a table get a row", u"<b class=t><i class=c>a</i><i class=c>b</i></b>", u"b(R*(i i))"},
        {"empty table gets a row and a cell", u"<b class=t></b>", u"b(R*(C*))"},
        {"empty row gets a cell and a table", u"<b class=r></b>", u"T*(b(C*))"},
        {"content of a row goes into a cell",
         u"<b class=t><b class=r><s>x</s><u>y</u><i class=c>z</i></b></b>", u"b(b(C*(s u) i))"},
        {"a block in a table gets a cell, the row after it stays",
         u"<b class=t><p>x</p><b class=r><i class=c>a</i></b></b>", u"b(R*(C*(p)) b(i))"},
        {"rows and groups outside a table share one",
         u"<b class=r><i class=c>a</i></b><b class=g></b><b class=r><i class=c>b</i></b><p>x</p>",
         u"T*(b(i) b b(i)) p"},
        {"a column outside a table", u"<b class=col></b>", u"T*(b)"},
        {"a row in a row gets a table in a cell",
         u"<b class=t><b class=r><b class=r><i class=c>a</i></b></b></b>", u"b(b(C*(T*(b(i)))))"},
        {"a caption in a row group gets a table in a cell of a row",
         u"<b class=t><b class=g><b class=cap>x</b></b></b>", u"b(b(R*(C*(T*(b)))))"},
        {"a column in its group stays", u"<b class=t><b class=cg><b class=col></b></b></b>", u"b(b(b))"},
        {"hidden cells are left alone", u"<i class=c style='display:none'>a</i>", u"i"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Load(u"<style>.t{display:table} .r{display:table-row} .c{display:table-cell}"
             u" .g{display:table-row-group} .cg{display:table-column-group} .col{display:table-column} "
             u".cap{display:table-caption}"
             u"</style><div id=x>"_s +
             QString::fromUtf16(c.Body) + u"</div>"_s);
        // Made anew for each case, after Load, so no box or count carries over from the page
        // before.
        TLayoutPipeline pipeline(*Document, *DocStyle);
        pipeline.SelectRules();
        // Tree() starts with the children of #x, so #x itself is not in the expected text.
        EXPECT_EQ(Tree(ById(u"x"_s)).toStdString(), QString::fromUtf16(c.Tree).toStdString());
    }
}

TEST_F(AnonymousTableBoxesTest, BoxesTakeTheirStyleFromTheirDisplayOnly) {
    // The DIV rule is bait: if it applied to the boxes, its display: inline would take away the
    // table displays checked below. P and SPAN give one block and one in-line parent for the same
    // stray cell.
    Load(u"<style>div { color: red; display: inline } .c { display: table-cell }</style>"
         u"<p id=x><i class=c>a</i></p><span id=y><i class=c>b</i></span>"_s);
    TLayoutPipeline pipeline(*Document, *DocStyle);
    pipeline.SelectRules();
    // Each of the two stray cells needs a table and a row around it: 2 * 2 = 4.
    EXPECT_EQ(pipeline.AnonymousBoxCount(), 4);
    const auto& table = static_cast<const TElement&>(*ById(u"x"_s).firstChild());
    // The author's DIV rules select nothing for a box.
    EXPECT_TRUE(StyleInfoOf(table).SelectedRules.empty());
    EXPECT_TRUE(table.Style()->FCo_IsTable);
    EXPECT_TRUE(table.Style()->FCo_IsBlockNode);
    EXPECT_TRUE(table.NodeInfo && table.NodeInfo->IsTableInfo());
    // Table, then the inserted row, then the page's own I, which is a cell through its .c rule.
    const auto& cell = static_cast<const TElement&>(*table.firstChild()->firstChild());
    EXPECT_TRUE(cell.Style()->FCo_IsTableCell);
    // In in-line content the table is an inline table.
    const auto& inlineTable = static_cast<const TElement&>(*ById(u"y"_s).firstChild());
    EXPECT_TRUE(inlineTable.Style()->Co_IsInLineTable);

    // A rerun keeps the boxes, and makes none while sheets are still to come.
    pipeline.SelectRulesReRun(false);
    EXPECT_EQ(pipeline.AnonymousBoxCount(), 4);
    EXPECT_EQ(Tree(*Document->BODYNode()).toStdString(), "p(T*(R*(i))) span(IT*(R*(i)))");
    // Four steps down from #x: table, row, cell and the cell's text, which Tree() would not show
    // if it were lost.
    EXPECT_TRUE(ById(u"x"_s).firstChild()->firstChild()->firstChild()->firstChild() != nullptr);
    pipeline.SelectRulesReRun(true);
    // The structure is already complete, so another run with the other argument adds nothing
    // either.
    EXPECT_EQ(pipeline.AnonymousBoxCount(), 4);
}

// Whatever the nesting of table parts and other boxes, afterwards every cell is in a row, every
// row in a table or row group, every other part in a table, and nothing but cells in rows and
// rows in tables and groups. Pages made from a fixed seed.
TEST_F(AnonymousTableBoxesTest, EveryNestingComesOutAsWholeTables) {
    // The standard fixes this generator's sequence for a given seed, and plain remainders are used
    // on it, so the pages are the same on every platform.
    std::mt19937 random(7);
    // "i" has no rule in the sheet below and stays an in-line SPAN. The number of entries must
    // match the % 10 in make.
    const char* kinds[] = {"t", "r", "c", "g", "cg", "col", "cap", "i", "b", "it"};
    std::string body;
    const std::function<void(int)> make = [&](int aDepth) {
        // Zero to three siblings on a level, and levels 0 to 4, so spans nest at most five deep. A
        // page can also come out empty.
        for (int count = static_cast<int>(random() % 4); count > 0; --count) {
            body += std::string("<span class=") + kinds[random() % 10] + ">";
            if (random() % 3 == 0)
                body += "x";
            if (aDepth < 4)
                make(aDepth + 1);
            // The occasional space puts white space between table parts, where it must not upset
            // their placement.
            body += random() % 4 == 0 ? "</span> " : "</span>";
        }
    };
    for (int page = 0; page < 400; ++page) {
        body.clear();
        make(0);
        SCOPED_TRACE(body);
        Load(u"<style>.t{display:table} .r{display:table-row} .c{display:table-cell}"
             u" .g{display:table-row-group} .cg{display:table-column-group} .col{display:table-column}"
             u" .cap{display:table-caption} .b{display:block} .it{display:inline-table}</style><div>"_s +
             QString::fromStdString(body) + u"</div>"_s);
        TLayoutPipeline pipeline(*Document, *DocStyle);
        pipeline.SelectRules();
        int misplaced = 0;
        WalkChain(static_cast<TNode*>(Document->HTMLNode()), [&misplaced](TNode* aNode) {
            const auto* node = dynamic_cast<const TNodeExt*>(aNode);
            // Text has no placement of its own to judge, and the checks come before Style() is
            // read.
            if (node == nullptr || aNode->nodeType() != NodeType::Element || node->IsIgnored())
                return TWalkStep::Skip;
            const TStyle& s = *node->Style();
            const TStyle& p = *static_cast<const TNodeExt*>(aNode->parentNode())->Style();
            // The starting answer is for a box that is no table part: it may stand anywhere but
            // directly in a table, section or row. An in-line span straight in a row counts as
            // misplaced, while one in a cell inside that row does not. The branches below replace
            // this answer for table parts, and the specific kinds must come before
            // Sp_IsTableElement, which takes the remaining ones.
            bool placed = !(p.Sp_IsTable || p.Sp_IsTableSection || p.Sp_IsTableRow);
            if (s.Sp_IsTableCell)
                placed = p.Sp_IsTableRow;
            else if (s.Sp_IsTableRow)
                placed = p.Sp_IsTable || p.Sp_IsTableSection;
            else if (s.Sp_IsTableColumn)
                placed = p.Sp_IsTable || p.Sp_IsTableColumnGroup;
            else if (s.Sp_IsTableElement)
                placed = p.Sp_IsTable;
            misplaced += placed ? 0 : 1;
            return TWalkStep::Descend;
        });
        // An expectation, not an assertion, so the remaining pages are still tried, and the trace
        // prints the markup of each failing one.
        EXPECT_EQ(misplaced, 0);
    }
}

} // namespace
