#include "bench/support/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> allocations{0};

}  // namespace

long long AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t newSize) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(newSize == 0 ? 1 : newSize)) return memory;
    throw std::bad_alloc();
}
// The replaced operator new allocates with malloc, so free is the matching release here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* newMemory) noexcept {
    std::free(newMemory);
}
void operator delete(void* newMemory, std::size_t) noexcept {
    std::free(newMemory);
}
#pragma GCC diagnostic pop
