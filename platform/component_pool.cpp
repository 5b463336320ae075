/*
 * Recycles component memory through one free list per size class. Grow carves a slab into blocks
 * and stamps each with its pool; Allocate pops a block and Release pushes it back, with the heap
 * serving requests that have no pool or are too big. Slabs are freed only with the pool, so its
 * blocks must not outlive it.
 */
#include "platform/component_pool.h"

#include <algorithm>
#include <new>

ComponentPool::~ComponentPool() {
    for (void* slab : slabs) ::operator delete (slab, std::align_val_t{kLine});
}

void ComponentPool::Grow(std::size_t newType) {
    // A class doubles its total as it grows: 4 blocks, then 4, then 8, until kMostPerSlab caps the
    // slab.
    const std::size_t count = std::clamp<std::size_t>(made[newType], 4, kMostPerSlab);
    const std::size_t bytes = (newType * kGrain + sizeof(Header) + kLine - 1) / kLine * kLine;
    // Reserving first means push_back cannot throw and leak the new slab.
    slabs.reserve(slabs.size() + 1);
    auto* slab = static_cast<unsigned char*>(::operator new (count* bytes, std::align_val_t{kLine}));
    slabs.push_back(slab);
    made[newType] += count;
    for (std::size_t i = count; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * bytes);
        HeaderOf(block, newType * kGrain)->pool = this;
        block->next = free[newType];
        free[newType] = block;
    }
}

void* ComponentPool::Allocate(ComponentPool* newPool, std::size_t newSize) {
    const std::size_t type = ClassOf(newSize);
    if (newPool != nullptr && type < kClasses) {
        if (newPool->free[type] == nullptr) newPool->Grow(type);
        FreeBlock* block = newPool->free[type];
        newPool->free[type] = block->next;
        return block;
    }
    // Without a pool, or too big to keep: straight from the heap and back to it.
    void* block = ::operator new(type* kGrain + sizeof(Header));
    HeaderOf(block, newSize)->pool = nullptr;
    return block;
}

void ComponentPool::Release(void* newBlock, std::size_t newSize) noexcept {
    if (newBlock == nullptr) return;
    // newSize must match the size allocated, because it locates the header.
    ComponentPool* pool = HeaderOf(newBlock, newSize)->pool;
    if (pool == nullptr) {
        ::operator delete(newBlock);
        return;
    }
    auto* block = static_cast<FreeBlock*>(newBlock);
    const std::size_t type = ClassOf(newSize);
    block->next = pool->free[type];
    pool->free[type] = block;
}
