#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Counted while at least one AllocationCounter exists; atomics because test frameworks and
// the code under test may allocate from other threads.
std::atomic<int> counters{0};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    if (counters.load(std::memory_order_relaxed) > 0) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* AllocateNoThrow(std::size_t size) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

namespace velmora::support {

AllocationCounter::AllocationCounter() {
    counters.fetch_add(1);
    start_ = allocations.load();
}

AllocationCounter::~AllocationCounter() {
    counters.fetch_sub(1);
}

long AllocationCounter::Count() const {
    return allocations.load() - start_;
}

} // namespace velmora::support

// The replaced forms take their memory from malloc, so free is the matching release; GCC
// cannot see that through the replacement. The aligned forms are left to the library: nothing
// here allocates over-aligned types.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateNoThrow(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
