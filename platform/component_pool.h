#pragma once

#include <array>
#include <cstddef>
#include <vector>

/// Memory for components, kept by their World: a freed component's block goes on a free list by size and
/// the next component of that size takes it, so a game that makes and frees the same kinds of objects every
/// frame stops asking the heap for memory. Blocks carry their pool, so they return to it from anywhere. A
/// size whose list runs dry gets as many new blocks as it has so far in one piece, so a World whose number of
/// live objects creeps up to new highs asks the heap less and less often.
class ComponentPool {
public:
    ComponentPool() = default;
    ComponentPool(const ComponentPool&) = delete;
    ComponentPool& operator=(const ComponentPool&) = delete;
    /// Frees every block (every component is gone by then).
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
    static constexpr std::size_t kMostPerSlab = 256;
    // Pooled blocks start on a cache line: a component's first bytes (its object, its flags) are read every
    // frame, for hundreds of objects, and then cost one line each.
    static constexpr std::size_t kLine = 64;
    static std::size_t ClassOf(std::size_t newSize) { return (newSize + kGrain - 1) / kGrain; }
    // A block's header follows its bytes, so that the block itself can start a line.
    static Header* HeaderOf(void* newBlock, std::size_t newSize) {
        return reinterpret_cast<Header*>(static_cast<unsigned char*>(newBlock) + ClassOf(newSize) * kGrain);
    }
    // Puts a new piece of blocks of class newType on its free list.
    void Grow(std::size_t newType);

    std::array<FreeBlock*, kClasses> free{};
    std::array<std::size_t, kClasses> made{};  // blocks made so far, by class
    std::vector<void*> slabs;
};
