/*
 * Builds small node trees by hand, changes, copies or queries them, and compares the links and
 * values that result. Children are handed to their parent as unique_ptr, while the tests keep raw
 * pointers to them for later calls and comparisons. Tests that change the child list read it back
 * through ChildNames, which checks parent and sibling links during the walk, so a right order with
 * a wrong back link still fails. Later tests cover cloning, the climb from a node through its
 * owner documents, and the match between the tag name list and the tag numbers.
 */
#include "engine/dom/Node.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestNodes.h"
#include "core/FastStringList.h"
#include "core/tables/HtmlTagList.h"
#include "support/Printers.h"

namespace {

// The children of aParent, by name, in order, checked against the backward links too.
QStringList ChildNames(const TNode& aParent) {
    // The checks here are EXPECTs, so a broken link is reported and the walk still returns the
    // names for the caller's comparison. After the loop, previous holds the last child visited, or
    // null for a parent without children, which is just what lastChild() must return in both
    // cases.
    QStringList forward;
    const TNode* previous = nullptr;
    for (const TNode* child = aParent.firstChild(); child != nullptr; child = child->nextSibling()) {
        EXPECT_EQ(child->parentNode(), &aParent);
        EXPECT_EQ(child->previousSibling(), previous);
        forward << child->nodeName();
        previous = child;
    }
    EXPECT_EQ(aParent.lastChild(), previous);
    return forward;
}

// The node has no owner document, and the caller owns it until it is passed on to appendChild,
// insertBefore or replaceChild.
std::unique_ptr<TNode> Plain(const QString& aName) {
    return std::make_unique<TNode>(nullptr, aName);
}

TEST(NodeTreeTest, InsertionsKeepLinksConsistent) {
    struct TCase {
        const char* Name;
        std::vector<const char*> Start;
        int RefIndex; // -1: no reference node
        std::vector<const char*> Expected;
    };
    const TCase cases[] = {
        {.Name = "NoReferenceAppends", .Start = {"a", "b"}, .RefIndex = -1, .Expected = {"a", "b", "new"}},
        {.Name = "BeforeFirstBecomesFirst",
         .Start = {"a", "b"},
         .RefIndex = 0,
         .Expected = {"new", "a", "b"}},
        {.Name = "BeforeLastGoesBetween", .Start = {"a", "b"}, .RefIndex = 1, .Expected = {"a", "new", "b"}},
        {.Name = "IntoEmptyParent", .Start = {}, .RefIndex = -1, .Expected = {"new"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNode parent(nullptr, QStringLiteral("p"));
        std::vector<TNode*> children;
        for (const char* name : c.Start)
            children.push_back(parent.appendChild(Plain(QString::fromLatin1(name))));
        // The sign is tested before the cast: -1 turned into size_t would be a huge index. A null
        // ref asks insertBefore to append, which also covers the parent that starts empty.
        TNode* ref = c.RefIndex < 0 ? nullptr : children[static_cast<size_t>(c.RefIndex)];
        parent.insertBefore(Plain(QStringLiteral("new")), ref);
        EXPECT_EQ(ChildNames(parent), Strings(c.Expected));
    }
}

TEST(NodeTreeTest, RemovingTheOnlyChildEmptiesBothEnds) {
    TNode parent(nullptr, QStringLiteral("p"));
    TNode* only = parent.appendChild(Plain(QStringLiteral("a")));
    // The returned pointer owns the node from here on, so its parent link can still be read after
    // the parent has let go of it.
    std::unique_ptr<TNode> removed = parent.removeChild(only);
    EXPECT_EQ(parent.firstChild(), nullptr);
    EXPECT_EQ(parent.lastChild(), nullptr);
    EXPECT_FALSE(parent.hasChildNodes());
    EXPECT_EQ(removed->parentNode(), nullptr);
}

TEST(NodeTreeTest, RemovalAndReplacementDetachTheOldNode) {
    struct TCase {
        const char* Name;
        int Index;
        bool Replace;
        std::vector<const char*> Expected;
    };
    const TCase cases[] = {
        {.Name = "RemoveFirst", .Index = 0, .Replace = false, .Expected = {"b", "c"}},
        {.Name = "RemoveMiddle", .Index = 1, .Replace = false, .Expected = {"a", "c"}},
        {.Name = "RemoveLast", .Index = 2, .Replace = false, .Expected = {"a", "b"}},
        {.Name = "ReplaceFirst", .Index = 0, .Replace = true, .Expected = {"new", "b", "c"}},
        {.Name = "ReplaceMiddle", .Index = 1, .Replace = true, .Expected = {"a", "new", "c"}},
        {.Name = "ReplaceLast", .Index = 2, .Replace = true, .Expected = {"a", "b", "new"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNode parent(nullptr, QStringLiteral("p"));
        std::vector<TNode*> children;
        for (const char* name : {"a", "b", "c"})
            children.push_back(parent.appendChild(Plain(QString::fromLatin1(name))));
        TNode* old = children[static_cast<size_t>(c.Index)];
        // One branch runs per case, and both hand back ownership of the old node. For
        // ReplaceMiddle, b comes back detached and the parent reads a, new, c.
        std::unique_ptr<TNode> detached =
            c.Replace ? parent.replaceChild(Plain(QStringLiteral("new")), old) : parent.removeChild(old);
        EXPECT_EQ(ChildNames(parent), Strings(c.Expected));
        // Compares addresses, so a copy of the old node would not pass. It is an ASSERT because
        // the lines after it dereference detached.
        ASSERT_EQ(detached.get(), old);
        EXPECT_EQ(detached->parentNode(), nullptr);
        EXPECT_EQ(detached->previousSibling(), nullptr);
        EXPECT_EQ(detached->nextSibling(), nullptr);
    }
}

TEST(NodeTreeTest, MoveChildrenAppendsInOrder) {
    TNode from(nullptr, QStringLiteral("from"));
    TNode to(nullptr, QStringLiteral("to"));
    // A child already in the target shows that moved nodes go after existing ones: x stays first,
    // then a, b, c.
    to.appendChild(Plain(QStringLiteral("x")));
    for (const char* name : {"a", "b", "c"})
        from.appendChild(Plain(QString::fromLatin1(name)));
    from.MoveChildren(&to);
    EXPECT_FALSE(from.hasChildNodes());
    EXPECT_EQ(ChildNames(to), Strings({"x", "a", "b", "c"}));
}

TEST(NodeTreeTest, InspectorTextsQuoteValues) {
    TNode node(nullptr, QStringLiteral("name"));
    // The quote inside the value shows the escaping: it's is wrapped in single quotes and its own
    // quote doubled, giving 'it''s'. The inspector string leaves the node name bare, while the
    // property list quotes it as well.
    node.SetNodeValue(QStringLiteral("it's"));
    EXPECT_EQ(node.DOMInspectorString(), QStringLiteral("name : 'it''s'"));

    TFastStringList names;
    TFastStringList values;
    node.GetAllPropertiesAsText(names, values);
    // Both counts must hold before Items is indexed below, so a mismatch ends the test here.
    ASSERT_EQ(names.Count(), 2);
    ASSERT_EQ(values.Count(), 2);
    EXPECT_EQ(names.Items[0], QStringLiteral("NodeName"));
    EXPECT_EQ(values.Items[0], QStringLiteral("'name'"));
    EXPECT_EQ(names.Items[1], QStringLiteral("NodeValue"));
    EXPECT_EQ(values.Items[1], QStringLiteral("'it''s'"));
}

// root > [a > [a1, a2], b > [b1], c]: statistics from b count b, b1 and c only.
TEST(NodeTreeTest, StatisticsCountTheNodeItsSubtreeAndFollowingSiblings) {
    TNode root(nullptr, QStringLiteral("root"));
    TNode* a = root.appendChild(Plain(QStringLiteral("a")));
    a->appendChild(Plain(QStringLiteral("a1")));
    a->appendChild(Plain(QStringLiteral("a2")));
    TNode* b = root.appendChild(Plain(QStringLiteral("b")));
    b->appendChild(Plain(QStringLiteral("b1")));
    root.appendChild(Plain(QStringLiteral("c")));

    // From root the count takes in root, a, a1, a2, b, b1 and c, which makes 7. Starting at a
    // drops root and gives 6; starting at b also drops a, a1 and a2 and leaves 3.
    const struct {
        const char* Name;
        TNode* Start;
        int32_t Expected;
    } cases[] = {{"FromRoot", &root, 7}, {"FromFirstChild", a, 6}, {"FromMiddleChild", b, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new record for each case, so no count can carry over from the one before.
        TStatisticsRecord statistics;
        c.Start->FillStatisticsInfo(statistics);
        EXPECT_EQ(statistics.NumberOfNodes, c.Expected);
    }
}

TEST(NodeTreeTest, PlainNodesEndSearchesEmpty) {
    TNode root(nullptr, QStringLiteral("root"));
    // The searches start at a node with a sibling after it, so one that moves on along the
    // siblings must also end with nothing found.
    TNode* first = root.appendChild(Plain(QStringLiteral("a")));
    root.appendChild(Plain(QStringLiteral("b")));
    TSearchPageBreakParams pageBreak;
    EXPECT_EQ(first->SearchNodeExt({}), nullptr);
    EXPECT_EQ(first->SearchAnchorNode(QStringLiteral("x")), nullptr);
    EXPECT_FALSE(first->SearchPageBreak(pageBreak));
    EXPECT_FALSE(first->KnownDocID(1));
    EXPECT_FALSE(first->ExistsTargetName(QStringLiteral("x")));
}

TEST(NodeTreeTest, ResetConfigOnAPlainNodeDoesNotReachItsSiblings) {
    TNode root(nullptr, QStringLiteral("root"));
    TNode* plain = root.appendChild(Plain(QStringLiteral("a")));
    auto* layout = AddChild<TNodeExt>(&root, nullptr, QStringLiteral("b"));
    // A value other than 0 makes a reset visible. It must survive the reset of the sibling before
    // it, and the node's own reset must then bring it back to 0, which proves that the value can
    // be reset at all.
    layout->Layout().top = 12;
    plain->ResetConfig();
    EXPECT_EQ(layout->LayoutValues().top, 12);
    layout->ResetConfig();
    EXPECT_EQ(layout->LayoutValues().top, 0);
}

TEST(NodeTreeTest, CloneTreeCopiesStructureValuesAndAttributes) {
    TTestDocument document;
    auto* body = AddChild<TTestElement>(&document, &document, QStringLiteral("body"));
    body->setAttributeNode(std::make_unique<TID_Attr>(&document))->SetValue(QStringLiteral("main"));
    auto* p = AddChild<TTestElement>(body, &document, QStringLiteral("p"));
    AddChild<TTestText>(p, &document, QStringLiteral("one"));
    AddChild<TTestText>(body, &document, QStringLiteral("two"));

    // Cloning starts at body, not at the document, so the copy must come out without a parent
    // although body has one.
    std::unique_ptr<TNode> copy = body->CloneTree();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parentNode(), nullptr);
    EXPECT_TRUE(copy->Is_BODY_TAG());
    QString id;
    EXPECT_TRUE(copy->getAttributeByTagNumber(66, QString(), id));
    EXPECT_EQ(id, QStringLiteral("main"));
    // The copy needs an attribute node of its own, whose parent is the copied element; a shared
    // one would still point at body.
    EXPECT_NE(copy->attributes()->firstNode(), body->attributes()->firstNode());
    EXPECT_EQ(copy->attributes()->firstNode()->parentNode(), copy.get());
    ASSERT_EQ(ChildNames(*copy), Strings({"p", "#text"}));
    EXPECT_EQ(copy->lastChild()->nodeValue(), QStringLiteral("two"));
    // One level further down: the text under p must be copied too, not just the direct children of
    // body.
    ASSERT_NE(copy->firstChild()->firstChild(), nullptr);
    EXPECT_EQ(copy->firstChild()->firstChild()->nodeValue(), QStringLiteral("one"));
    EXPECT_NE(copy->firstChild(), p);
}

TEST(NodeTreeTest, RootDocumentClimbsSubDocuments) {
    // Declared from the outermost inwards, since locals are destroyed in reverse order and each
    // owner must outlive what points to it. From inInner the climb goes through inner and frame to
    // top. The one in inDangling has an owner, but that subdocument has nothing above it, so the
    // result is null, as for a node with no owner.
    TTestDocument top(true);
    TTestSubDocument frame(&top);
    TTestSubDocument inner(&frame);
    TNode inTop(&top, QStringLiteral("a"));
    TNode inInner(&inner, QStringLiteral("b"));
    TNode orphan(nullptr, QStringLiteral("c"));
    TTestSubDocument dangling(nullptr);
    TNode inDangling(&dangling, QStringLiteral("d"));

    EXPECT_EQ(inTop.RootDocument(), &top);
    EXPECT_EQ(inInner.RootDocument(), &top);
    EXPECT_EQ(orphan.RootDocument(), nullptr);
    EXPECT_EQ(inDangling.RootDocument(), nullptr);
}

TEST(NodeTreeTest, InsideBrowserTabAsksTheOwnerDocument) {
    TTestDocument inTab(true);
    TTestDocument outside(false);
    // An owner is passed as a plain TNode pointer, so it need not be a document; such an owner
    // must give false, just as a null one does.
    TNode plainOwner(nullptr, QStringLiteral("x"));
    const struct {
        const char* Name;
        TNode* Owner;
        bool Expected;
    } cases[] = {{"DocumentInTab", &inTab, true},
                 {"DocumentOutside", &outside, false},
                 {"OwnerIsNoDocument", &plainOwner, false},
                 {"NoOwner", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TNode node(c.Owner, QStringLiteral("n"));
        EXPECT_EQ(node.InsideBrowserTab(), c.Expected);
    }
}

// The per-tag predicates and statistics counters come from one list of tag names, whose order must
// be the tag numbering.
TEST(NodeTreeTest, TagListFollowsTheTagNumbering) {
    const THtmlTagList tags;
    // The macro turns each entry of the tag list into a string, in list order, so an entry added,
    // dropped or moved there shows up here.
    const char* names[] = {
#define TEST_TAG_NAME(Tag) #Tag,
        CORVALUNE_HTML_TAGS(TEST_TAG_NAME)
#undef TEST_TAG_NAME
    };
    // Guards the loop below, which reads names[0] to names[99]: tag numbers start at 1, so tag 1
    // is compared with names[0].
    ASSERT_EQ(std::size(names), 100u);
    for (int32_t number = 1; number <= 100; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(QString::fromLatin1(names[number - 1]).toLower(), tags.GetNameByTag(number));
    }
    // Ties a tag name to its predicate: a table element must answer to its own and not to that of
    // another tag.
    TTestElement table(nullptr, QStringLiteral("table"));
    EXPECT_TRUE(table.Is_TABLE_TAG());
    EXPECT_FALSE(table.Is_TBODY_TAG());
}

} // namespace
