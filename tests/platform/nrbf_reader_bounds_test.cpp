// The reader's memory bound, checked on the heap itself: this test binary counts every byte allocated through
// operator new, and hostile streams of growing size must stay within the bound the reader's header states.
#include "platform/nrbf_reader.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

namespace {

// Bytes now held through operator new, and the highest such total since the last reset. Their
// constant initialisation matters: the replaced operators may run while other globals are still
// being constructed.
std::atomic<int64_t> liveBytes{0};
std::atomic<int64_t> peakBytes{0};

void* Allocate(size_t newSize) {
    // malloc may answer a request for 0 bytes with null, which the next line would take for
    // exhausted memory, so at least 1 byte is asked for.
    void* block = std::malloc(newSize == 0 ? 1 : newSize);
    if (block == nullptr) throw std::bad_alloc();
    // The usable size can exceed the requested one. Release measures the same way, so a block
    // takes off exactly what it added.
    int64_t live = liveBytes += static_cast<int64_t>(malloc_usable_size(block));
    int64_t peak = peakBytes.load();
    // A failed exchange reloads peak with the current value, so the loop ends once this thread has
    // stored its total or another has stored one at least as high.
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void Release(void* newBlock) {
    if (newBlock == nullptr) return;
    // The size has to be read before free, after which the block may no longer be examined.
    liveBytes -= static_cast<int64_t>(malloc_usable_size(newBlock));
    std::free(newBlock);
}

}  // namespace

void* operator new(size_t newSize) {
    return Allocate(newSize);
}
void* operator new[](size_t newSize) {
    return Allocate(newSize);
}
void operator delete(void* newBlock) noexcept {
    Release(newBlock);
}
void operator delete[](void* newBlock) noexcept {
    Release(newBlock);
}
// The size passed in is the requested one, which can be smaller than the usable size that was
// counted, so it is ignored.
void operator delete(void* newBlock, size_t) noexcept {
    Release(newBlock);
}
void operator delete[](void* newBlock, size_t) noexcept {
    Release(newBlock);
}
// The nothrow forms too (std::stable_sort's buffer comes this way): left to a sanitizer's own allocator,
// their blocks would come back through Release.
void* operator new(size_t newSize, const std::nothrow_t&) noexcept {
    try {
        return Allocate(newSize);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t newSize, const std::nothrow_t& newTag) noexcept {
    return operator new(newSize, newTag);
}
void operator delete(void* newBlock, const std::nothrow_t&) noexcept {
    Release(newBlock);
}
void operator delete[](void* newBlock, const std::nothrow_t&) noexcept {
    Release(newBlock);
}

namespace {

struct Stream {
    std::vector<uint8_t> b;
    Stream& U8(int v) {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Stream& I32(int64_t v) {
        // Writes the low four bytes, lowest first. The 64-bit parameter lets computed counts be
        // passed without a cast.
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Stream& Empty() { return U8(0); }
    // Takes 23 bytes: a 17-byte stream header naming root 1, then library 1 with an empty name.
    // Class records below refer to that library, and further library ids start at 2 to avoid a
    // duplicate.
    Stream& Header() { return U8(0).I32(1).I32(-1).I32(1).I32(0).U8(12).I32(1).Empty(); }
};

// Hostile shapes: each fills about `newSize` bytes with the cheapest records that make the reader keep
// something.
struct Shape {
    const char* name;
    std::function<std::vector<uint8_t>(size_t)> make;
};

std::vector<Shape> Shapes() {
    return {
        {"library records",
         [](size_t n) {
             Stream s;
             s.Header();
             for (int id = 2; s.b.size() < n; ++id) s.U8(12).I32(id).Empty();
             return s.U8(11).b;
         }},
        {"one class with a huge member count",
         [](size_t n) {
             Stream s;
             s.Header();
             // The rest of the stream takes 38 bytes, so it ends at n - 2 bytes, nearly all of
             // them one-byte empty member names.
             int64_t count = static_cast<int64_t>(n) - 40;
             s.U8(3).I32(1).Empty().I32(count);
             for (int64_t i = 0; i < count; ++i) s.Empty();
             return s.I32(1).U8(11).b;
         }},
        {"tiny objects",
         [](size_t n) {
             Stream s;
             s.Header().U8(3).I32(1).Empty().I32(0).I32(1);
             // Each object costs 9 bytes: a record code, its own id and the id of the class record
             // it reuses.
             for (int id = 2; s.b.size() < n; ++id) s.U8(1).I32(id).I32(1);
             return s.U8(11).b;
         }},
        {"empty strings",
         [](size_t n) {
             Stream s;
             s.Header();
             for (int id = 1; s.b.size() < n; ++id) s.U8(6).I32(id).Empty();
             return s.U8(11).b;
         }},
        {"null runs over wide objects",
         [](size_t n) {
             Stream s;
             s.Header().U8(3).I32(1).Empty().I32(250);
             for (int i = 0; i < 250; ++i) s.Empty();
             s.I32(1).U8(13).U8(250);
             // Here 11 bytes of stream stand for an object of 250 members, the steepest growth
             // from input to values among these shapes.
             for (int id = 2; s.b.size() < n; ++id) s.U8(1).I32(id).I32(1).U8(13).U8(250);
             return s.U8(11).b;
         }},
        {"member references",
         [](size_t n) {
             Stream s;
             s.Header();
             // A member costs 6 bytes, one for its empty name and five for its reference, which
             // points back at the object itself.
             int64_t count = static_cast<int64_t>(n / 6);
             s.U8(3).I32(1).Empty().I32(count);
             for (int64_t i = 0; i < count; ++i) s.Empty();
             s.I32(1);
             for (int64_t i = 0; i < count; ++i) s.U8(9).I32(1);
             return s.U8(11).b;
         }},
    };
}

TEST(NrbfReaderBounds, HostileStreamsStayWithinTheStatedMemory) {
    for (const Shape& shape : Shapes()) {
        for (size_t size : {size_t{1} << 20, size_t{4} << 20, size_t{10} << 20}) {
            std::vector<uint8_t> bytes = shape.make(size);
            int64_t before = liveBytes.load();
            // Starting the peak at the current total leaves the input and earlier allocations out,
            // so the difference is what the read itself added at its height.
            peakBytes = before;
            NrbfReadResult result = ReadNrbf(bytes);
            int64_t used = peakBytes.load() - before;
            uint64_t bound = kNrbfBytesPerStreamByte * bytes.size() + kNrbfFixedAllowance;
            EXPECT_LE(static_cast<uint64_t>(used), bound)
                << shape.name << ", " << bytes.size() << " bytes: " << used << " bytes of heap";
            // Either outcome is accepted, since the bound has to hold for a refused stream as
            // well; a refusal must still name its offset.
            if (!result.graph) {
                EXPECT_EQ(result.error.rfind("at byte ", 0), 0u) << result.error;
            }
            std::printf("%-36s %9zu bytes: heap peak %10lld (%.1f per byte), %s\n", shape.name, bytes.size(),
                        static_cast<long long>(used), static_cast<double>(used) / bytes.size(),
                        result.graph ? "read" : result.error.c_str());
        }
    }
}

}  // namespace
