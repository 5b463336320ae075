#include "platform/component_pool.h"

#include <algorithm>
#include <new>

ComponentPool::~ComponentPool() {
    for (void* slab : slabs) ::operator delete (slab, std::align_val_t{alignof(Header)});
}

void ComponentPool::Grow(std::size_t newType) {
    const std::size_t count = std::clamp<std::size_t>(made[newType], 4, kMostPerSlab);
    const std::size_t bytes = sizeof(Header) + newType * kGrain;
    slabs.reserve(slabs.size() + 1);
    auto* slab =
        static_cast<unsigned char*>(::operator new (count* bytes, std::align_val_t{alignof(Header)}));
    slabs.push_back(slab);
    made[newType] += count;
    for (std::size_t i = count; i-- > 0;) {
        auto* header = reinterpret_cast<Header*>(slab + i * bytes);
        header->pool = this;
        auto* block = reinterpret_cast<FreeBlock*>(header + 1);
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
    auto* header = static_cast<Header*>(::operator new(sizeof(Header) + newSize));
    header->pool = nullptr;
    return header + 1;
}

void ComponentPool::Release(void* newBlock, std::size_t newSize) noexcept {
    if (newBlock == nullptr) return;
    Header* header = static_cast<Header*>(newBlock) - 1;
    ComponentPool* pool = header->pool;
    if (pool == nullptr) {
        ::operator delete(header);
        return;
    }
    auto* block = static_cast<FreeBlock*>(newBlock);
    const std::size_t type = ClassOf(newSize);
    block->next = pool->free[type];
    pool->free[type] = block;
}
