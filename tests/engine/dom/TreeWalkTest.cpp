/*
 * Checks the order in which the chain walks visit a small tree, how a callback's answer steers
 * them, and that freeing subtrees destroys their nodes. The fixture builds the same eight-node
 * tree before each test, and Walk records the visited names while a per-test function picks the
 * step. Node lifetimes are followed through one static counter shared by the tests, which returns
 * to zero between them because each fixture owns its whole tree through root.
 */
#include "engine/dom/TreeWalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TestNodes.h"
#include "engine/dom/Node.h"
#include "support/Printers.h"

namespace {

// A node that counts how many of its kind are alive, to show that freeing frees every node.
class TCountedNode final : public TNode {
public:
    explicit TCountedNode(const QString& aName) : TNode(nullptr, aName) { ++FAlive; }
    ~TCountedNode() override { --FAlive; }
    static int FAlive;
};
int TCountedNode::FAlive = 0;

TCountedNode* Add(TNode* aParent, const char* aName) {
    return static_cast<TCountedNode*>(
        aParent->appendChild(std::make_unique<TCountedNode>(QString::fromLatin1(aName))));
}

// root > [a > [a1 > [a11], a2], b, c > [c1]]
class TreeWalkTest : public ::testing::Test {
protected:
    // The stored pointers own nothing: each node belongs to its parent and in the end to root, so
    // they hold only as long as their branch stays alive.
    void SetUp() override {
        a = Add(root.get(), "a");
        a1 = Add(a, "a1");
        Add(a1, "a11");
        Add(a, "a2");
        b = Add(root.get(), "b");
        c = Add(root.get(), "c");
        Add(c, "c1");
    }

    // Walks from aStart; aAnswer(name) gives each node's step.
    template <typename TAnswer> QStringList Walk(TNode* aStart, TAnswer aAnswer, bool* aCompleted = nullptr) {
        QStringList visited;
        const bool completed = WalkChain(aStart, [&](TNode* n) {
            visited << n->nodeName();
            return aAnswer(n->nodeName());
        });
        if (aCompleted != nullptr)
            *aCompleted = completed;
        return visited;
    }

    std::unique_ptr<TNode> root = std::make_unique<TCountedNode>(QStringLiteral("root"));
    TNode* a = nullptr;
    TNode* a1 = nullptr;
    TNode* b = nullptr;
    TNode* c = nullptr;
};

TEST_F(TreeWalkTest, StepsDecideTheWayOn) {
    const struct {
        const char* Name;
        QString Special; // the node answering Step; every other node descends
        TWalkStep Step;
        std::vector<const char*> Visited;
        bool Completed;
    } cases[] = {
        {"AllDescend", QString(), TWalkStep::Descend, {"a", "a1", "a11", "a2", "b", "c", "c1"}, true},
        {"SkipLeavesChildrenOut", QStringLiteral("a"), TWalkStep::Skip, {"a", "b", "c", "c1"}, true},
        {"EndChainEndsOnlyItsLevel",
         QStringLiteral("a1"),
         TWalkStep::EndChain,
         {"a", "a1", "b", "c", "c1"},
         true},
        {"EndChainAtTheTop", QStringLiteral("b"), TWalkStep::EndChain, {"a", "a1", "a11", "a2", "b"}, true},
        {"FinishEndsEverything", QStringLiteral("a11"), TWalkStep::Finish, {"a", "a1", "a11"}, false},
    };
    // With EndChain at a1, its child a11 and its later sibling a2 both drop out, but the level
    // above goes on with b. Skip at a loses only what is below a.
    for (const auto& t : cases) {
        SCOPED_TRACE(t.Name);
        // Starts as the opposite of the expected answer, so a result that is never written fails
        // the check.
        bool completed = !t.Completed;
        const QStringList visited = Walk(
            a, [&](const QString& aName) { return aName == t.Special ? t.Step : TWalkStep::Descend; },
            &completed);
        EXPECT_EQ(visited, Strings(t.Visited));
        EXPECT_EQ(completed, t.Completed);
    }
}

TEST_F(TreeWalkTest, WalkStaysWithinTheStartingChain) {
    // From a1: a1, its subtree, then a2; never climbs to b or c.
    EXPECT_EQ(Walk(a1, [](const QString&) { return TWalkStep::Descend; }), Strings({"a1", "a11", "a2"}));
}

TEST_F(TreeWalkTest, NodesInsertedByAShareAreWalked) {
    QStringList visited;
    WalkChain(root->firstChild(), [&](TNode* n) {
        visited << n->nodeName();
        // The child is added while the callback still stands on b, so it is visited only if the
        // walk looks for b's children after the callback has answered.
        if (n == b)
            Add(b, "new");
        return TWalkStep::Descend;
    });
    EXPECT_EQ(visited, Strings({"a", "a1", "a11", "a2", "b", "new", "c", "c1"}));
}

TEST_F(TreeWalkTest, LevelValuesReachChildrenButNotSiblings) {
    QStringList visited;
    WalkChainWithLevel(root->firstChild(), 0, [&](TNode* n, const int& aLevel, int& aChildLevel) {
        // Name and level run together: "a11" is a1 at level 1, while "a112" is a11 at level 2.
        // That b is back at 0 shows that the value a set for its children did not leak to its
        // sibling.
        visited << n->nodeName() + QString::number(aLevel);
        aChildLevel = aLevel + 1;
        return TWalkStep::Descend;
    });
    EXPECT_EQ(visited, Strings({"a0", "a11", "a112", "a21", "b0", "c0", "c11"}));
}

TEST_F(TreeWalkTest, FreeingFreesEveryNode) {
    EXPECT_EQ(TCountedNode::FAlive, 8);
    std::unique_ptr<TNode> removed = root->removeChild(a);
    // Removing only hands the branch over to the caller; a, a1, a11 and a2 die with the reset
    // below, which leaves root, b, c and c1.
    EXPECT_EQ(TCountedNode::FAlive, 8);
    removed.reset();
    EXPECT_EQ(TCountedNode::FAlive, 4);
    c->DestroyChildNodes();
    EXPECT_EQ(TCountedNode::FAlive, 3);
    EXPECT_FALSE(c->hasChildNodes());
    root.reset();
    EXPECT_EQ(TCountedNode::FAlive, 0);
}

} // namespace
