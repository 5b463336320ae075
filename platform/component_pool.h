#pragma once

#include <array>
#include <cstddef>

/// Memory for components, kept by their World: a freed component's block goes on a free list by size and
/// the next component of that size takes it, so a game that makes and frees the same kinds of objects every
/// frame stops asking the heap for memory. Blocks carry their pool, so they return to it from anywhere.
class ComponentPool {
public:
    ComponentPool() = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;
    /// Frees the blocks on the free lists (every component is gone by then).
    ~ComponentPool();

    /// A block of at least newSize bytes, aligned for any component, from newPool (nullptr: the heap,
    /// not recycled).
    static void* Allocate(ComponentPool* newPool, std::size_t newSize);
    /// Gives back a block that Allocate gave for newSize bytes.
    static void Release(void* newBlock, std::size_t newSize) noexcept;

private:
    struct alignas(16) Header {
        ComponentPool* pool;
    };
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kGrain = 16;
    static constexpr std::size_t kClasses = 64;  // blocks up to 1 KB are recycled
    static std::size_t ClassOf(std::size_t newSize) { return (newSize + kGrain - 1) / kGrain; }

    std::array<FreeBlock*, kClasses> free{};
};
