#include "engine/parser/OpenElements.h"

#include <memory>

#include <gtest/gtest.h>

#include "ParserFixture.h"
#include "engine/elements/ElementClasses.h"

using namespace Qt::StringLiterals;

namespace {

using OpenElementsTest = ParserFixture;

// The counts follow the insertion point down into new elements, up to open ones and across to
// another branch; a node that is left is no longer counted, so it may then leave the tree.
TEST_F(OpenElementsTest, CountsTheNamesOnThePathToTheInsertionPoint) {
    TDocumentProcessor document(ElementClasses());
    const auto add = [&document](TNode* aParent, const QString& aName) {
        return aParent->appendChild(std::make_unique<TElement>(&document, aName, HtmlTag::Unknown));
    };
    TNode* a = add(&document, u"a"_s);
    TNode* b = add(a, u"b"_s);
    TNode* innerA = add(b, u"a"_s);
    TNode* d = add(a, u"d"_s);

    const struct {
        const char* name;
        TNode* parent;
        int a;
        int b;
        int d;
    } steps[] = {
        {"DownTwoLevelsAtOnce", innerA, 2, 1, 0}, {"UpToAnOpenElement", b, 1, 1, 0},
        {"AcrossToAnotherBranch", d, 1, 0, 1},    {"UpToTheDocument", &document, 0, 0, 0},
        {"DownAgain", innerA, 2, 1, 0},
    };
    TOpenElements open;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        open.Follow(step.parent);
        EXPECT_EQ(open.Count(u"a"_s), step.a);
        EXPECT_EQ(open.Count(u"b"_s), step.b);
        EXPECT_EQ(open.Count(u"d"_s), step.d);
        EXPECT_EQ(open.Count(u"#document"_s), 1);
    }

    // The branch that was left goes; the path to the new insertion point is counted afresh.
    open.Follow(a);
    (void)a->removeChild(b);
    TNode* e = add(a, u"e"_s);
    open.Follow(e);
    EXPECT_EQ(open.Count(u"a"_s), 1);
    EXPECT_EQ(open.Count(u"b"_s), 0);
    EXPECT_EQ(open.Count(u"e"_s), 1);
}

} // namespace
