/*
 * Checks that very wide and very deep trees can be built, walked, copied and freed without running
 * out of stack. BuildWalkCopyFree does the work and returns plain counts, which ExpectComplete
 * compares with the node count of the shape. Both shapes run once on the test's own thread and
 * once on a thread with the engine's stack size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QThread>

#include "TestNodes.h"
#include "engine/dom/EngineThreadStack.h"

namespace {

constexpr int32_t kSiblings = 200000;
// Code that recursed once per level would need 100000 nested calls here.
constexpr int32_t kDepth = 100000;

enum class TShape { Wide, Deep };

// Builds the shape, walks it with several steps, copies it and frees both; answers what it saw so
// the test can check the walks reached every node.
struct TRunResult {
    // These defaults fail ExpectComplete, so work that did not run cannot pass.
    int32_t Numbered = 0;
    int32_t Counted = 0;
    int32_t CopiedCounted = 0;
    bool FoundLast = false;
    qsizetype TextLength = 0;
};

TRunResult BuildWalkCopyFree(TShape aShape) {
    TRunResult result;
    auto document = std::make_unique<TTestDocument>();
    auto* body = AddChild<TTestElement>(document.get(), document.get(), QStringLiteral("body"));
    TNode* parent = body;
    TNodeExt* last = nullptr;
    const int32_t count = aShape == TShape::Wide ? kSiblings : kDepth;
    for (int32_t i = 0; i < count; ++i) {
        if (aShape == TShape::Wide) {
            last = AddChild<TTestText>(parent, document.get(), QStringLiteral("x"));
        } else {
            last = AddChild<TTestElement>(parent, document.get(), QStringLiteral("span"));
            parent = last;
        }
    }
    // The deep chain gets one text at its bottom, so its text length is 1; last still points to
    // the innermost span.
    if (aShape == TShape::Deep)
        AddChild<TTestText>(parent, document.get(), QStringLiteral("x"));

    // SetInternalID advances next once per node: the wide tree takes it from 2 to 200003, giving
    // 200001 nodes.
    int32_t next = 2;
    body->SetInternalID(next);
    result.Numbered = next - 2;
    TStatisticsRecord statistics;
    body->FillStatisticsInfo(statistics);
    result.Counted = statistics.NumberOfNodes;
    // Needs the numbering above, since the search goes by the ID that last was given there.
    result.FoundLast = body->SearchNodeExt({.InternalID = last->InternalID, .LineID = -2, .Left = 0}) == last;
    QString text;
    body->GetTextFromChildren(text);
    result.TextLength = text.size();
    body->ResetConfig_SelectRulesReRun();
    body->SetAllIgnoredSpaces(true);

    std::unique_ptr<TNode> copy = body->CloneTree();
    TStatisticsRecord copied;
    copy->FillStatisticsInfo(copied);
    result.CopiedCounted = copied.NumberOfNodes;
    // The copy goes first, while the original is intact, so each free has a full tree to take
    // down.
    copy.reset();
    document.reset();
    return result;
}

void ExpectComplete(TShape aShape, const TRunResult& aResult) {
    const int32_t nodes = aShape == TShape::Wide ? 1 + kSiblings : 1 + kDepth + 1;
    EXPECT_EQ(aResult.Numbered, nodes);
    EXPECT_EQ(aResult.Counted, nodes);
    EXPECT_EQ(aResult.CopiedCounted, nodes);
    EXPECT_TRUE(aResult.FoundLast);
    EXPECT_EQ(aResult.TextLength, aShape == TShape::Wide ? kSiblings : 1);
}

// Runs aWork on a thread with the engine thread's stack size and waits for it.
void RunOnEngineSizedThread(const std::function<void()>& aWork) {
    std::unique_ptr<QThread> thread(QThread::create(aWork));
    // The size takes effect when the thread starts, so it must be set before start().
    thread->setStackSize(static_cast<uint>(EngineThreadStackSize));
    thread->start();
    ASSERT_TRUE(thread->wait());
}

class LargeTreeTest : public ::testing::TestWithParam<TShape> {};

TEST_P(LargeTreeTest, BuildsWalksCopiesAndFreesOnTheDefaultStack) {
    ExpectComplete(GetParam(), BuildWalkCopyFree(GetParam()));
}

TEST_P(LargeTreeTest, BuildsWalksCopiesAndFreesOnAnEngineThread) {
    TRunResult result;
    // The thread writes result by reference; RunOnEngineSizedThread waits for it, so reading
    // afterwards needs no lock.
    RunOnEngineSizedThread([&] { result = BuildWalkCopyFree(GetParam()); });
    ExpectComplete(GetParam(), result);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LargeTreeTest, ::testing::Values(TShape::Wide, TShape::Deep),
                         [](const ::testing::TestParamInfo<TShape>& aInfo) {
                             return aInfo.param == TShape::Wide ? "TwoHundredThousandSiblings"
                                                                : "HundredThousandLevels";
                         });

} // namespace
