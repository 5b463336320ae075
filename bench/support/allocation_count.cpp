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

// Over-aligned types (objects kept on cache lines) and the component pool's slabs come this way.
void* operator new(std::size_t newSize, std::align_val_t newAlignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(newAlignment);
    const std::size_t size = (newSize + alignment - 1) / alignment * alignment;
    if (void* memory = std::aligned_alloc(alignment, size == 0 ? alignment : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* newMemory, std::align_val_t) noexcept {
    std::free(newMemory);
}
void operator delete(void* newMemory, std::size_t, std::align_val_t) noexcept {
    std::free(newMemory);
}
