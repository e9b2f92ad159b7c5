#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "TestNodes.h"
#include "engine/dom/NodePool.h"
#include "support/SpinUntil.h"

namespace {

// Enough blocks of each size to fill more than one slab.
constexpr int kBlocks = 3000;

struct TBlock {
    unsigned char* Address;
    unsigned char Fill;
};

// Takes aCount blocks of aSize and fills each with a byte of its own.
std::vector<TBlock> TakeAndFill(std::size_t aSize, int aCount) {
    std::vector<TBlock> blocks;
    for (int i = 0; i < aCount; ++i) {
        auto* address = static_cast<unsigned char*>(TNodePool::Allocate(aSize));
        const auto fill = static_cast<unsigned char>(i * 7 + 1);
        std::memset(address, fill, aSize);
        blocks.push_back({address, fill});
    }
    return blocks;
}

// True when every block still holds its own byte over its whole size: no two overlap.
bool EachKeepsItsBytes(const std::vector<TBlock>& aBlocks, std::size_t aSize) {
    return std::all_of(aBlocks.begin(), aBlocks.end(), [&](const TBlock& aBlock) {
        return std::all_of(aBlock.Address, aBlock.Address + aSize,
                           [&](unsigned char aByte) { return aByte == aBlock.Fill; });
    });
}

// The alignment an object of aSize bytes may need: the largest power of two that divides the size,
// up to that of any fundamental type.
std::size_t AlignmentFor(std::size_t aSize) {
    return std::min(aSize & (~aSize + 1), alignof(std::max_align_t));
}

class NodePoolSizes : public ::testing::TestWithParam<std::size_t> {};

// Sizes at the edges of the size steps and of the largest pooled block, and one beyond it; 24, 72
// and 248 are sizes of the tree's own objects that lie between two multiples of 16.
INSTANTIATE_TEST_SUITE_P(NodePool, NodePoolSizes,
                         ::testing::Values(1, 8, 9, 16, 17, 24, 40, 72, 248, 328, 1023, 1024, 1025, 5000));

TEST_P(NodePoolSizes, BlocksAreApartAlignedAndAllGivenBack) {
    const std::size_t size = GetParam();
    const std::size_t before = TNodePool::MappedBytes();
    std::vector<TBlock> blocks = TakeAndFill(size, kBlocks);
    std::set<unsigned char*> distinct;
    for (const TBlock& block : blocks) {
        distinct.insert(block.Address);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Address) % AlignmentFor(size), 0U);
    }
    EXPECT_EQ(distinct.size(), blocks.size());
    EXPECT_TRUE(EachKeepsItsBytes(blocks, size));

    // Every other block freed and taken again: the new ones must not land on a block in use.
    std::vector<TBlock> kept;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 2 == 0)
            TNodePool::Release(blocks[i].Address, size);
        else
            kept.push_back(blocks[i]);
    }
    std::vector<TBlock> again = TakeAndFill(size, kBlocks / 2);
    EXPECT_TRUE(EachKeepsItsBytes(kept, size));
    EXPECT_TRUE(EachKeepsItsBytes(again, size));

    for (const TBlock& block : kept)
        TNodePool::Release(block.Address, size);
    for (const TBlock& block : again)
        TNodePool::Release(block.Address, size);
    EXPECT_EQ(TNodePool::MappedBytes(), before);
}

// Every block size at once: their slabs come from shared runs of mapped memory, and blocks of
// different sizes must never land on one another. All come back when freed.
TEST(NodePool, BlocksOfEverySizeTakenTogetherStayApart) {
    const std::size_t before = TNodePool::MappedBytes();
    std::vector<std::pair<std::size_t, std::vector<TBlock>>> bySize;
    for (std::size_t size = 8; size <= TNodePool::LargestBlock; size += 8)
        bySize.emplace_back(size, TakeAndFill(size, 40));
    std::set<unsigned char*> distinct;
    for (const auto& [size, blocks] : bySize) {
        EXPECT_TRUE(EachKeepsItsBytes(blocks, size)) << size;
        for (const TBlock& block : blocks)
            distinct.insert(block.Address);
    }
    EXPECT_EQ(distinct.size(), bySize.size() * 40);
    for (const auto& [size, blocks] : bySize)
        for (const TBlock& block : blocks)
            TNodePool::Release(block.Address, size);
    EXPECT_EQ(TNodePool::MappedBytes(), before);
}

// A tree of nodes of several classes, with styles and attribute lists, lives in the pool; freeing the
// document frees every block, so none of the pool's slabs stays in use for it.
TEST(NodePool, AFreedTreeLeavesNoSlabInUse) {
    const std::size_t before = TNodePool::MappedBytes();
    auto document = std::make_unique<TTestDocument>();
    TNode* parent = document.get();
    for (int i = 0; i < kBlocks; ++i) {
        auto* element = AddChild<TTestElement>(parent, document.get(), QStringLiteral("div"));
        element->SetPlainAttribute(QStringLiteral("class"), QStringLiteral("c%1").arg(i));
        AddChild<TTestText>(element, document.get(), QStringLiteral("text"));
        AddChild<TTestComment>(element, document.get(), QStringLiteral("note"));
        if (i % 3 == 0)
            parent = element;
    }
    EXPECT_GT(TNodePool::MappedBytes(), before);
    std::unique_ptr<TNode> copy = document->CloneTree();
    document.reset();
    ASSERT_NE(copy, nullptr);
    EXPECT_GT(TNodePool::MappedBytes(), before);
    copy.reset();
    EXPECT_EQ(TNodePool::MappedBytes(), before);
}

// Trees built on one thread are freed on another while both threads keep building: the blocks stay
// apart and all come back.
TEST(NodePool, BlocksTakenOnOneThreadAreFreedOnAnother) {
    const std::size_t before = TNodePool::MappedBytes();
    constexpr int kThreads = 4;
    constexpr std::size_t kSize = 96;
    std::vector<std::vector<TBlock>> taken(kThreads);
    std::vector<std::thread> builders;
    for (int t = 0; t < kThreads; ++t)
        builders.emplace_back(
            [&taken, t] { taken[static_cast<std::size_t>(t)] = TakeAndFill(kSize, kBlocks); });
    for (std::thread& builder : builders)
        builder.join();
    for (const auto& blocks : taken)
        EXPECT_TRUE(EachKeepsItsBytes(blocks, kSize));

    // Each thread frees the blocks another took, and takes new ones in between.
    std::vector<std::vector<TBlock>> retaken(kThreads);
    std::vector<std::thread> swappers;
    for (int t = 0; t < kThreads; ++t)
        swappers.emplace_back([&taken, &retaken, t] {
            auto& others = taken[static_cast<std::size_t>((t + 1) % kThreads)];
            for (std::size_t i = 0; i < others.size(); ++i) {
                TNodePool::Release(others[i].Address, kSize);
                if (i % 4 == 0) {
                    auto* address = static_cast<unsigned char*>(TNodePool::Allocate(kSize));
                    const auto fill = static_cast<unsigned char>(t + 1);
                    std::memset(address, fill, kSize);
                    retaken[static_cast<std::size_t>(t)].push_back({address, fill});
                }
            }
        });
    for (std::thread& swapper : swappers)
        swapper.join();
    for (const auto& blocks : retaken) {
        EXPECT_TRUE(EachKeepsItsBytes(blocks, kSize));
        for (const TBlock& block : blocks)
            TNodePool::Release(block.Address, kSize);
    }
    EXPECT_EQ(TNodePool::MappedBytes(), before);
}

// Once taking slabs has left the stock low, runs are made ready ahead without a caller waiting for
// them, and blocks from those slabs are as good as any.
TEST(NodePool, AStockRunningLowIsToppedUpAhead) {
    constexpr std::size_t kSize = 1024;
    constexpr std::size_t kRun = 2 * 1024 * 1024;
    // A slab at least, and whatever earlier trees left in the stock, to at most a few hundred MB.
    std::vector<TBlock> taken;
    do {
        std::vector<TBlock> more = TakeAndFill(kSize, 256);
        taken.insert(taken.end(), more.begin(), more.end());
    } while (TNodePool::StockBytes() >= kRun && taken.size() < 300000);
    EXPECT_TRUE(SpinUntil([&] { return TNodePool::StockBytes() >= 4 * kRun; }, 30000));
    std::vector<TBlock> fromReady = TakeAndFill(kSize, 2000);
    EXPECT_TRUE(EachKeepsItsBytes(taken, kSize));
    EXPECT_TRUE(EachKeepsItsBytes(fromReady, kSize));
    for (const auto* blocks : {&taken, &fromReady})
        for (const TBlock& block : *blocks)
            TNodePool::Release(block.Address, kSize);
}

} // namespace
