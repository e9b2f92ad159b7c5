#pragma once

#include <atomic>
#include <cstdint>

// A number that changes whenever final coordinates are set or paint lists are built, in any
// document: what painting keeps from one paint to the next is valid only while it stands still.
class TLayoutGeneration {
public:
    [[nodiscard]] static uint64_t Current() { return Counter().load(std::memory_order_acquire); }
    static void Advance() { Counter().fetch_add(1, std::memory_order_acq_rel); }

private:
    static std::atomic<uint64_t>& Counter() {
        static std::atomic<uint64_t> counter {1};
        return counter;
    }
};
