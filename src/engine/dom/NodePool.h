#pragma once

#include <cstddef>

// Pooled storage for the tree's small objects (nodes, their styles and attribute lists). A parse
// makes hundreds of thousands of them: taken one by one from the general heap, each first touch of a
// fresh heap page costs a fault, and that was most of the time of a page parsed on a fresh heap.
// The pool hands out blocks of fixed sizes from slabs whose pages it fills a run at a time. A slab
// whose last block is freed goes back to a shared stock for the next tree; the stock has a limit,
// beyond which slabs are unmapped. A stock running low is topped up ahead, off the caller's thread.
//
// Blocks may be freed on another thread than the one that took them. A size above LargestBlock goes
// to the general heap.
class TNodePool {
public:
    static constexpr std::size_t LargestBlock = 1152;

    [[nodiscard]] static void* Allocate(std::size_t aSize);
    // aSize is the size given to Allocate.
    static void Release(void* aBlock, std::size_t aSize) noexcept;
    // The bytes of the slabs in use now (the stock left out): the general heap's counters do not
    // see them.
    [[nodiscard]] static std::size_t MappedBytes();
    // The bytes of the stock: slabs freed, or made ready ahead, for the next blocks.
    [[nodiscard]] static std::size_t StockBytes();
};

// The base that gives a class, and its subclasses, the pool's storage. A subclass freed through a
// base pointer needs a virtual destructor, which passes its own size on to operator delete.
struct TPooledAllocation {
    static void* operator new(std::size_t aSize) { return TNodePool::Allocate(aSize); }
    static void operator delete(void* aBlock, std::size_t aSize) noexcept {
        TNodePool::Release(aBlock, aSize);
    }
};
