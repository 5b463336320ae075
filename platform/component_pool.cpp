#include "platform/component_pool.h"

#include <new>

ComponentPool::~ComponentPool() {
    for (FreeBlock*& list : free) {
        while (list != nullptr) {
            FreeBlock* next = list->next;
            ::operator delete(reinterpret_cast<Header*>(list) - 1);
            list = next;
        }
    }
}

void* ComponentPool::Allocate(ComponentPool* newPool, std::size_t newSize) {
    const std::size_t type = ClassOf(newSize);
    if (newPool != nullptr && type < kClasses && newPool->free[type] != nullptr) {
        FreeBlock* block = newPool->free[type];
        newPool->free[type] = block->next;
        return block;
    }
    // Sized by class, so that any later block of the class fits.
    const std::size_t bytes = sizeof(Header) + (type < kClasses ? type * kGrain : newSize);
    auto* header = static_cast<Header*>(::operator new(bytes));
    header->pool = type < kClasses ? newPool : nullptr;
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
