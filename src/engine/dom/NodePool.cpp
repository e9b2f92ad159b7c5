#include "engine/dom/NodePool.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

// A slab is aligned to its size, so a block finds its slab by masking its address.
constexpr std::size_t SlabBytes = 256 * 1024;
// Block sizes step by 8 bytes: most node classes and the style record are 8 more than a multiple
// of 16, and rounding them up to 16 left 8 bytes of each block unused. Blocks start at multiples of
// their size from a 16-aligned header, so a block whose size is a multiple of 16 is 16-aligned and
// any other is 8-aligned, which is all an object of that size can need.
constexpr std::size_t Granule = 8;
constexpr std::size_t HeaderAlignment = 16;
// Sixteen pages filled per call: few calls, and a slab that stays nearly empty costs little.
constexpr std::size_t FillBytes = 64 * 1024;
constexpr std::size_t ClassCount = TNodePool::LargestBlock / Granule;

struct TSlab;

// The slabs of one block size that still have a free block, most recent first.
struct TSizeClass {
    std::mutex Mutex;
    TSlab* Open = nullptr;
};

struct TFreeBlock {
    TFreeBlock* Next;
};

// The slab's header sits in its first bytes; the blocks follow it.
struct TSlab {
    TSizeClass* Owner;
    TSlab* Previous = nullptr;
    TSlab* Next = nullptr;
    TFreeBlock* Free = nullptr;
    // Blocks never handed out start here; the slab is full once it passes End and Free is empty.
    char* Untouched;
    // The pages below Filled are in place; they are filled a run at a time as blocks reach them.
    char* Filled;
    char* End;
    std::size_t BlockBytes;
    std::size_t Live = 0;
    bool IsOpen = false;

    [[nodiscard]] bool Full() const { return Free == nullptr && Untouched + BlockBytes > End; }
};

std::array<TSizeClass, ClassCount>& Classes() {
    // Never destroyed: nodes of static lifetime may be freed after every other static.
    static auto* classes = new std::array<TSizeClass, ClassCount>;
    return *classes;
}

std::atomic<std::size_t> gMappedBytes {0};

std::size_t ClassIndex(std::size_t aSize) {
    return (aSize + Granule - 1) / Granule - 1;
}

void Open(TSlab& aSlab) {
    TSizeClass& owner = *aSlab.Owner;
    aSlab.Previous = nullptr;
    aSlab.Next = owner.Open;
    if (owner.Open != nullptr)
        owner.Open->Previous = &aSlab;
    owner.Open = &aSlab;
    aSlab.IsOpen = true;
}

void Close(TSlab& aSlab) {
    TSizeClass& owner = *aSlab.Owner;
    if (aSlab.Previous != nullptr)
        aSlab.Previous->Next = aSlab.Next;
    else
        owner.Open = aSlab.Next;
    if (aSlab.Next != nullptr)
        aSlab.Next->Previous = aSlab.Previous;
    aSlab.Previous = aSlab.Next = nullptr;
    aSlab.IsOpen = false;
}

// Fills the slab's next run of pages in one call rather than by one fault each. Older kernels refuse
// the advice; the pages then come by faults as usual.
void FillNextRun(TSlab& aSlab) {
    const std::size_t bytes =
        std::min<std::size_t>(FillBytes, static_cast<std::size_t>(aSlab.End - aSlab.Filled));
    static_cast<void>(madvise(aSlab.Filled, bytes, MADV_POPULATE_WRITE));
    aSlab.Filled += bytes;
}

// Slabs freed in full, kept as they are for the next tree: a page touched for the first time costs
// a fault, and under a hypervisor that keeps its own page tables so does one whose mapping changed,
// so neither unmapping nor handing the pages back to the kernel pays while trees come and go. Up to
// 256 MB; beyond that a freed slab is unmapped.
constexpr std::size_t KeptSlabLimit = 1024;
// Below one run of slabs in the stock, runs are made ready ahead until it holds four.
constexpr std::size_t StockLowSlabs = 8;
constexpr std::size_t StockReadySlabs = 32;

// A kept slab and how far its pages are already filled.
struct TKeptSlab {
    char* Base;
    std::size_t FilledBytes;
};

struct TKeptSlabs {
    std::mutex Mutex;
    std::vector<TKeptSlab> Slabs;
};

TKeptSlabs& KeptSlabs() {
    static auto* kept = new TKeptSlabs;
    return *kept;
}

std::size_t StockSize() {
    TKeptSlabs& kept = KeptSlabs();
    const std::lock_guard lock(kept.Mutex);
    return kept.Slabs.size();
}

void WakeRunMaker();

TKeptSlab TakeKeptSlab() {
    TKeptSlab slab {nullptr, 0};
    bool low = false;
    {
        TKeptSlabs& kept = KeptSlabs();
        const std::lock_guard lock(kept.Mutex);
        if (!kept.Slabs.empty()) {
            slab = kept.Slabs.back();
            kept.Slabs.pop_back();
        }
        low = kept.Slabs.size() < StockLowSlabs;
    }
    if (low)
        WakeRunMaker();
    return slab;
}

// Slabs are mapped eight at a time, in a run aligned to and as large as a huge page, which the
// kernel is asked to back with one: a fresh 4 KB page costs a fault of its own (about 25 us under
// this kind of hypervisor), a huge page one fault for 512 of them. Where the kernel has no huge page
// to give, the run is filled by ordinary pages as before.
constexpr std::size_t RunBytes = 2 * 1024 * 1024;
static_assert(RunBytes % SlabBytes == 0);

// Maps twice the size and keeps the aligned middle.
char* MapAlignedRun() {
    void* mapped = mmap(nullptr, 2 * RunBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + RunBytes - 1) & ~(RunBytes - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (const std::uintptr_t tail = start + 2 * RunBytes - (aligned + RunBytes); tail > 0)
        munmap(reinterpret_cast<void*>(aligned + RunBytes), tail);
    // Only advice: a kernel without transparent huge pages refuses it and the run stays as it is.
    static_cast<void>(madvise(reinterpret_cast<void*>(aligned), RunBytes, MADV_HUGEPAGE));
    return reinterpret_cast<char*>(aligned);
}

// Puts the slabs of a run filled already into the stock, ahead of use: the first touch of a fresh run
// (a huge page the kernel clears, and under a hypervisor backs anew) costs milliseconds, and a long
// page's styling took dozens of them in a row on the engine's thread. A thread of the pool's own
// makes them meanwhile. Like the stock it is never destroyed: trees of static lifetime may take
// blocks until the very end.
class TRunMaker {
public:
    TRunMaker() {
        std::thread([this] { Run(); }).detach();
    }

    void Wake() {
        {
            const std::lock_guard lock(FMutex);
            FWanted = true;
        }
        FWake.notify_one();
    }

private:
    void Run() {
        for (;;) {
            {
                std::unique_lock lock(FMutex);
                FWake.wait(lock, [this] { return FWanted; });
                FWanted = false;
            }
            while (StockSize() < StockReadySlabs && MakeReadyRun()) {
            }
        }
    }

    static bool MakeReadyRun() {
        char* run = MapAlignedRun();
        if (run == nullptr)
            return false;
        // A kernel that refuses the advice fills the pages by the touch of each.
        if (madvise(run, RunBytes, MADV_POPULATE_WRITE) != 0)
            for (std::size_t offset = 0; offset < RunBytes; offset += 4096)
                reinterpret_cast<volatile char*>(run)[offset] = 0;
        TKeptSlabs& kept = KeptSlabs();
        const std::lock_guard lock(kept.Mutex);
        for (std::size_t offset = 0; offset < RunBytes; offset += SlabBytes)
            kept.Slabs.push_back({run + offset, SlabBytes});
        return true;
    }

    std::mutex FMutex;
    std::condition_variable FWake;
    bool FWanted = false;
};

void WakeRunMaker() {
    static auto* maker = new TRunMaker;
    maker->Wake();
}

// The first slab of a freshly mapped run; the others join the stock. The stock may then hold more
// than its limit, by at most one run: the limit is checked when a slab is freed.
char* MapSlabFromNewRun() {
    char* run = MapAlignedRun();
    if (run == nullptr)
        return nullptr;
    TKeptSlabs& kept = KeptSlabs();
    const std::lock_guard lock(kept.Mutex);
    for (std::size_t offset = RunBytes - SlabBytes; offset > 0; offset -= SlabBytes)
        kept.Slabs.push_back({run + offset, 0});
    return run;
}

TSlab* NewSlab(TSizeClass& aOwner, std::size_t aBlockBytes) {
    TKeptSlab kept = TakeKeptSlab();
    if (kept.Base == nullptr)
        kept.Base = MapSlabFromNewRun();
    if (kept.Base == nullptr)
        return nullptr;
    char* base = kept.Base;
    gMappedBytes += SlabBytes;
    constexpr std::size_t header = (sizeof(TSlab) + HeaderAlignment - 1) / HeaderAlignment * HeaderAlignment;
    auto* slab = new (base) TSlab {&aOwner};
    slab->Untouched = base + header;
    slab->Filled = base + kept.FilledBytes;
    slab->End = base + SlabBytes;
    slab->BlockBytes = aBlockBytes;
    return slab;
}

void FreeSlab(TSlab* aSlab) {
    auto* base = reinterpret_cast<char*>(aSlab);
    const auto filledBytes = static_cast<std::size_t>(aSlab->Filled - base);
    aSlab->~TSlab();
    gMappedBytes -= SlabBytes;
    {
        TKeptSlabs& kept = KeptSlabs();
        const std::lock_guard lock(kept.Mutex);
        if (kept.Slabs.size() < KeptSlabLimit) {
            kept.Slabs.push_back({base, filledBytes});
            return;
        }
    }
    munmap(base, SlabBytes);
}

} // namespace

void* TNodePool::Allocate(std::size_t aSize) {
    if (aSize == 0 || aSize > LargestBlock)
        return ::operator new(aSize);
    const std::size_t index = ClassIndex(aSize);
    TSizeClass& sizeClass = Classes()[index];
    const std::lock_guard lock(sizeClass.Mutex);
    TSlab* slab = sizeClass.Open;
    if (slab == nullptr) {
        slab = NewSlab(sizeClass, (index + 1) * Granule);
        if (slab == nullptr)
            throw std::bad_alloc();
        Open(*slab);
    }
    void* block = nullptr;
    if (slab->Free != nullptr) {
        block = slab->Free;
        slab->Free = slab->Free->Next;
    } else {
        block = slab->Untouched;
        slab->Untouched += slab->BlockBytes;
        if (slab->Untouched > slab->Filled)
            FillNextRun(*slab);
    }
    ++slab->Live;
    if (slab->Full())
        Close(*slab);
    return block;
}

void TNodePool::Release(void* aBlock, std::size_t aSize) noexcept {
    if (aBlock == nullptr)
        return;
    if (aSize == 0 || aSize > LargestBlock) {
        ::operator delete(aBlock);
        return;
    }
    auto* slab = reinterpret_cast<TSlab*>(reinterpret_cast<std::uintptr_t>(aBlock) & ~(SlabBytes - 1));
    TSizeClass& sizeClass = *slab->Owner;
    const std::lock_guard lock(sizeClass.Mutex);
    auto* free = static_cast<TFreeBlock*>(aBlock);
    free->Next = slab->Free;
    slab->Free = free;
    if (--slab->Live == 0) {
        if (slab->IsOpen)
            Close(*slab);
        FreeSlab(slab);
        return;
    }
    if (!slab->IsOpen)
        Open(*slab);
}

std::size_t TNodePool::MappedBytes() {
    return gMappedBytes.load();
}

std::size_t TNodePool::StockBytes() {
    return StockSize() * SlabBytes;
}
